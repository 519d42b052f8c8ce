#!/bin/sh
# The daemons' command, packaging/linux/rivoline, with the program replaced by
# a stub that prints the arguments it gets: each case is what a daemon, its
# settings program or a user runs, and the command line Rivoline must see
# (with the toolkit's platform first, where the command sets one).
#
#   daemon_command_test.sh SOURCE_ROOT
set -u
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '#!/bin/sh\n[ -z "${QT_QPA_PLATFORM:-}" ] || printf "{%%s}" "$QT_QPA_PLATFORM"\nfor a do printf "[%%s]" "$a"; done\necho\n' >"$scratch/program"
sed "s|^program=.*|program=$scratch/program|" "$1/packaging/linux/rivoline" >"$scratch/rivoline"
chmod +x "$scratch/program" "$scratch/rivoline"
grep -q "^program=$scratch/program\$" "$scratch/rivoline" || { echo "no program= line to replace"; exit 1; }

status=0
# expect WANTED_OUTPUT WANTED_STATUS XSCREENSAVER_WINDOW ARGS...
# (XSCREENSAVER_WINDOW "-" leaves it unset). QT_QPA_PLATFORM is unset, or
# what $platform says.
platform=""
expect() {
    wanted=$1 wanted_status=$2 window=$3
    shift 3
    set -- env -u QT_QPA_PLATFORM ${platform:+QT_QPA_PLATFORM=$platform} sh "$scratch/rivoline" "$@"
    if [ "$window" = - ]; then
        got=$(env -u XSCREENSAVER_WINDOW "$@" 2>&1)
    else
        got=$(env XSCREENSAVER_WINDOW="$window" "$@" 2>&1)
    fi
    got_status=$?
    if [ "$got" != "$wanted" ] || [ "$got_status" -ne "$wanted_status" ]; then
        echo "FAIL: XSCREENSAVER_WINDOW=$window rivoline $*: got '$got' ($got_status), want '$wanted' ($wanted_status)"
        status=1
    fi
}

# The daemons: --root with their window in hexadecimal (xscreensaver, MATE)
# or decimal; full screen when they name none.
expect '{xcb}[/p][48234497]' 0 0x2e00001 --root
expect '{xcb}[/p][48234497]' 0 0X2E00001 -root
expect '{xcb}[/p][42]' 0 42 --root
expect '{xcb}[/s]' 0 - --root
expect '{xcb}[/s]' 0 '' --root
# xscreensaver's settings program adds its preview window after --root.
expect '{xcb}[/p][27262979]' 0 0x2e00001 --root --window-id 0x1a00003
expect '{xcb}[/p][31]' 0 - --window-id=0x1f
expect '{xcb}[/p][123]' 0 - -window-id 123
# Leading zeros are decimal, not octal.
expect '{xcb}[/p][10]' 0 - --window-id 010
# Options the program does not know follow its own arguments unchanged.
expect '{xcb}[/s][--fps]' 0 - --root --fps
expect '{xcb}[/p][5][--fps]' 0 - --fps --window-id 5
# Without --root or --window-id, everything goes to the program as it is
# (on X11 where a daemon's window is named).
expect '{xcb}[/c]' 0 0x2e00001 /c
expect '' 0 - 
expect '[/p][12][x y]' 0 - /p 12 'x y'
# What is not a window id is refused before the program starts.
expect 'rivoline: not a window id: 0xzz' 2 - --window-id 0xzz
expect 'rivoline: not a window id: 12a' 2 - --window-id 12a
expect 'rivoline: not a window id: 0x123456789' 2 - --window-id 0x123456789
expect 'rivoline: --window-id needs a window id' 2 - --root --window-id
expect 'rivoline: --window-id needs a window id' 2 - --window-id=
expect 'rivoline: --window-id needs a window id' 2 0x2e00001 --root -window-id=
expect 'rivoline: --window-id needs a window id' 2 - --window-id '' /s
expect 'rivoline: XSCREENSAVER_WINDOW is not a window id: foo' 2 foo --root

# In a Wayland session the X11 daemons run under XWayland: the toolkit is
# kept on X11 for them, and left alone for everything else.
platform=wayland
expect '{xcb}[/p][48234497]' 0 0x2e00001 --root
expect '{xcb}[/s]' 0 - --root
expect '{xcb}[/p][5]' 0 - --window-id 5
expect '{wayland}[/s]' 0 - /s
expect '{xcb}[/c]' 0 0x2e00001 /c
expect '{wayland}[/c]' 0 - /c
platform=""

# --help is answered by the command itself, as an xscreensaver hack does,
# without the program (which would need a display): usage on standard
# output, status 0, wherever it comes and whatever the daemon set.
for args in --help -help -h "--root --help" "--window-id 5 -h" "--fps --help /s"; do
    # shellcheck disable=SC2086 # the cases are words
    got=$(env -u DISPLAY -u WAYLAND_DISPLAY XSCREENSAVER_WINDOW=0x2e00001 \
        sh "$scratch/rivoline" $args 2>"$scratch/err")
    got_status=$?
    case $got in
        "Usage: rivoline "*"rivoline(6x).") ;;
        *) echo "FAIL: rivoline $args: no usage: '$got'"; status=1 ;;
    esac
    # The stub's line begins with its platform or its first argument.
    if printf '%s\n' "$got" | grep -q '^[[{]'; then
        echo "FAIL: rivoline $args ran the program: '$got'"
        status=1
    fi
    [ "$got_status" -eq 0 ] || { echo "FAIL: rivoline $args: status $got_status"; status=1; }
    [ ! -s "$scratch/err" ] || { echo "FAIL: rivoline $args said: $(cat "$scratch/err")"; status=1; }
done
# It names every option the command and the program take.
usage=$(sh "$scratch/rivoline" --help)
for option in --root --window-id --count --color --plasma --no-plasma --rotate --no-rotate \
    --fps /s /p /c; do
    case $usage in
        *" $option"[\ ,]*) ;;
        *) echo "FAIL: --help does not name $option"; status=1 ;;
    esac
done

[ $status -eq 0 ] && echo "all cases pass"
exit $status
