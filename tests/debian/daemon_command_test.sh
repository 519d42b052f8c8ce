#!/bin/sh
# The daemons' command, packaging/linux/rivoline, with the program replaced by
# a stub that prints the arguments it gets: each case is what a daemon, its
# settings program or a user runs, and the command line Rivoline must see.
#
#   daemon_command_test.sh SOURCE_ROOT
set -u
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '#!/bin/sh\nfor a do printf "[%%s]" "$a"; done\necho\n' >"$scratch/program"
sed "s|^program=.*|program=$scratch/program|" "$1/packaging/linux/rivoline" >"$scratch/rivoline"
chmod +x "$scratch/program" "$scratch/rivoline"
grep -q "^program=$scratch/program\$" "$scratch/rivoline" || { echo "no program= line to replace"; exit 1; }

status=0
# expect WANTED_OUTPUT WANTED_STATUS XSCREENSAVER_WINDOW ARGS...
# (XSCREENSAVER_WINDOW "-" leaves it unset)
expect() {
    wanted=$1 wanted_status=$2 window=$3
    shift 3
    if [ "$window" = - ]; then
        got=$(env -u XSCREENSAVER_WINDOW sh "$scratch/rivoline" "$@" 2>&1)
    else
        got=$(env XSCREENSAVER_WINDOW="$window" sh "$scratch/rivoline" "$@" 2>&1)
    fi
    got_status=$?
    if [ "$got" != "$wanted" ] || [ "$got_status" -ne "$wanted_status" ]; then
        echo "FAIL: XSCREENSAVER_WINDOW=$window rivoline $*: got '$got' ($got_status), want '$wanted' ($wanted_status)"
        status=1
    fi
}

# The daemons: --root with their window in hexadecimal (xscreensaver, MATE)
# or decimal; full screen when they name none.
expect '[/p][48234497]' 0 0x2e00001 --root
expect '[/p][48234497]' 0 0X2E00001 -root
expect '[/p][42]' 0 42 --root
expect '[/s]' 0 - --root
expect '[/s]' 0 '' --root
# xscreensaver's settings program adds its preview window after --root.
expect '[/p][27262979]' 0 0x2e00001 --root --window-id 0x1a00003
expect '[/p][31]' 0 - --window-id=0x1f
expect '[/p][123]' 0 - -window-id 123
# Leading zeros are decimal, not octal.
expect '[/p][10]' 0 - --window-id 010
# Options the program does not know follow its own arguments unchanged.
expect '[/s][--fps]' 0 - --root --fps
expect '[/p][5][--fps]' 0 - --fps --window-id 5
# Without --root or --window-id, everything goes to the program as it is.
expect '[/c]' 0 0x2e00001 /c
expect '' 0 - 
expect '[/p][12][x y]' 0 - /p 12 'x y'
# What is not a window id is refused before the program starts.
expect 'rivoline: not a window id: 0xzz' 2 - --window-id 0xzz
expect 'rivoline: not a window id: 12a' 2 - --window-id 12a
expect 'rivoline: not a window id: 0x123456789' 2 - --window-id 0x123456789
expect 'rivoline: --window-id needs a window id' 2 - --root --window-id
expect 'rivoline: XSCREENSAVER_WINDOW is not a window id: foo' 2 foo --root

[ $status -eq 0 ] && echo "all cases pass"
exit $status
