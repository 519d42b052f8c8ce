#!/bin/bash
# End-to-end tests of the Windows program as users get it: unpacks the zip
# into a fresh folder and drives Rivoline.scr under Wine on a private Xvfb,
# the way Windows drives a screen saver (/s, /p HWND from a control-panel-like
# host, /c), with real X input.
#
#   tests/windows/run_windows_e2e.sh ZIP [CASE...]
#
# Without CASE names every case runs. A case is a function named case_NAME
# below, listed in all_cases; it runs in a folder of its own ($dir) holding a
# fresh copy of the unzipped program, and fails by calling `fail MESSAGE`.
# All cases share one Wine prefix, and with it the user's profile folders
# (appdata_dir): a case that writes there removes what it wrote, and a case
# that changes the prefix's settings or display puts them back.
#
# RIVOLINE_WIN_SHOTS: a folder where the screenshots taken are kept.
# Environment overrides: WINE, WINESERVER, CXX_MINGW.
set -uo pipefail

started_ns=$(date +%s%N)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
CXX_MINGW=${CXX_MINGW:-x86_64-w64-mingw32-g++-posix}
width=1024
height=768

all_cases="resources saver_moves saver_key preview preview_resized preview_minimised preview_without_host settings_dialog
settings_in_german settings_keep_count malformed_settings settings_for_user settings_read_only monitors monitors_left_of_primary
without_opengl without_opengl2"

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 ZIP [CASE...]; cases: $(echo $all_cases)" >&2
    exit 2
fi
zip=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
cases=${*:-$all_cases}

log() { echo "windows-e2e: $*"; }
. "$here/wine_stage.sh"
require_tools "$WINE" "$WINESERVER" "$CXX_MINGW" Xvfb xdotool xwininfo import convert unzip python3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rivoline-windows-e2e.XXXXXX")
xvfb_pid=""
xephyr_pid=""
cleanup() {
    # Stop whatever still runs in the prefix while the displays exist.
    [ -d "$scratch/prefix" ] && WINEPREFIX="$scratch/prefix" "$WINESERVER" -k >/dev/null 2>&1
    [ -n "$xephyr_pid" ] && kill "$xephyr_pid" 2>/dev/null && wait "$xephyr_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The program exactly as the user unpacks it.
unzip -q "$zip" -d "$scratch/unzipped" || { log "cannot unpack $zip"; exit 1; }
[ -f "$scratch/unzipped/Rivoline.scr" ] || { log "no Rivoline.scr in $zip"; exit 1; }

build_wintool || exit 1

start_display || exit 1

# A prefix of its own, offline and quiet: no Mono or Gecko download prompts,
# no debugger that would wait on a crash instead of letting it end the run.
mkdir -p "$scratch/home" "$scratch/prefix"
export HOME="$scratch/home" WINEPREFIX="$scratch/prefix"
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d" WINEDEBUG=-all
export XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config"
export XDG_CACHE_HOME="$scratch/home/.cache"
unset WINEARCH WINELOADER WINESERVER_ARGS 2>/dev/null
# The dialog speaks the user's language, and the cases look for its English
# titles: English whatever the developer's locale (a case sets another).
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES 2>/dev/null
prefix_ns=$(date +%s%N)
"$WINE" wineboot --init >"$scratch/wineboot.log" 2>&1
"$WINESERVER" -w
log "Wine prefix ready in $(seconds "$(ms_since "$prefix_ns")") ($("$WINE" --version))"


# The Linux path of %APPDATA% in the prefix (Wine names the user after the
# Linux one).
appdata_dir() { echo "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming"; }

# ---- helpers for cases ------------------------------------------------------


# Starts the program of the case's folder in the background; sets $pid.
start() { wine_start "$dir/Rivoline.scr" "$@"; }




write_ini() { printf '%s' "$1" >"$dir/Rivoline.ini"; }

# The file as written, without the carriage returns that Windows line ends add.
ini_text() { tr -d '\r' <"$dir/Rivoline.ini"; }


# Starts the saver with the current settings and waits until its window
# covers the screen and has drawn for a while.
start_saver() {
    xdotool mousemove 5 5
    start /s
    if ! window=$(find_window Rivoline 30); then
        fail "no saver window appeared"
        return 1
    fi
    echo "    window after $(ms_since "$started_at") ms"
    # Until its first frames are drawn the program is busy compiling shaders;
    # input queued meanwhile could be merged.
    sleep 3
    xdotool windowfocus --sync "$window" 2>/dev/null
    return 0
}

# Opens the dialog of the case's folder and closes it with Escape.
close_dialog_with_escape() {
    start /c
    window=$(find_window Settings 30) || { fail "no Settings dialog"; stop_if_running; return 1; }
    sleep 1
    xdotool mousemove 5 5
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_0 10 "Escape in the dialog"
}

# The priority class of the process whose window has that title: ours gives
# way to the user's programs while it draws for nobody, and keeps the normal
# class in the dialog.
expect_priority() { # TITLE CLASS
    local got
    got=$("$WINE" "$scratch/wintool.exe" priority "$1" 2>&1 | tr -d '\r')
    echo "    $1: $got"
    [ "$got" = "priority $2" ] || fail "the window \"$1\" runs at \"$got\", not at the $2 class"
}

stop_if_running() {
    kill -0 "$pid" 2>/dev/null || return 0
    xdotool key Escape
    wait_exit 10
}

# ---- cases ------------------------------------------------------------------

case_resources() {
    "$WINE" "$scratch/wintool.exe" resources "$(winpath "$dir/Rivoline.scr")" >"$dir/check.log" 2>&1
    local status=$?
    sed 's/^/    /' "$dir/check.log"
    [ $status -eq 0 ] || fail "the version record or the icon is missing"
}

# One window covering the screen, showing the three layers; eleven moves of
# the mouse leave it running, the twelfth ends it.
case_saver_moves() {
    write_ini $'[General]\r\nColor=#ffff00ff\r\nCount=30\r\nPlasma=true\r\nRotate=false\r\n'
    start_saver || return
    "$WINE" "$scratch/wintool.exe" windows >"$dir/windows.log" 2>&1
    sed 's/^/    /' "$dir/windows.log"
    local windows
    windows=$(grep -c '^window ' "$dir/windows.log")
    [ "$windows" = 1 ] || fail "$windows visible toolkit windows instead of one"
    grep -q "^window \"Rivoline\" ${width}x${height}+0+0 " "$dir/windows.log" \
        || fail "the saver's window does not cover the ${width}x${height} screen"
    import -window root "$dir/saver.png"
    python3 "$here/check_saver_shot.py" "$dir/saver.png" $width $height | sed 's/^/    /'
    [ "${PIPESTATUS[0]}" = 0 ] || fail "the screenshot lacks floor, grid or ribbons"
    keep_shot "$dir/saver.png" saver.png

    local i
    for i in $(seq 11); do
        xdotool mousemove $((100 + i * 37)) $((80 + i * 23))
        sleep 0.5
    done
    sleep 2
    kill -0 "$pid" 2>/dev/null || { fail "eleven mouse moves ended the saver"; return; }
    xdotool mousemove 700 600
    expect_exit_0 10 "the twelfth mouse move"
}

case_saver_key() {
    start_saver || return
    expect_priority Rivoline below-normal
    xdotool key space
    expect_exit_0 10 "a key press"
}

# The display control panel's preview: the saver in a 152 x 112 child window
# of another process, ended by destroying that window. Wine does not show GL
# drawn into a child window on the X display: it renders it into an X window
# of its own, which its GL trace names ("<hwnd> created child <xid> drawable
# ..."). The picture is grabbed from there while the host holds the preview
# running, and its frames are counted in the same trace.
case_preview() {
    # The most walkers, so that their ribbons show even at this size.
    write_ini $'[General]\r\nColor=#ffff00ff\r\nCount=100\r\nPlasma=true\r\nRotate=false\r\n'
    WINEDEBUG=-all,+wgl "$WINE" "$scratch/wintool.exe" preview "$(winpath "$dir/Rivoline.scr")" \
        --hold "$(winpath "$dir/grabbed")" >"$dir/check.log" 2>"$dir/trace.log" &
    pid=$!
    local from status frames hwnd="" xid="" size
    from=$(date +%s%N)
    while kill -0 "$pid" 2>/dev/null && ! grep -q '^holding' "$dir/check.log" \
            && [ "$(ms_since "$from")" -lt 60000 ]; do
        sleep 0.2
    done
    hwnd=$(tr -d '\r' <"$dir/check.log" | sed -n 's/^embedded-window \(0x[0-9a-f]*\)$/\1/p')
    while [ -n "$hwnd" ] && [ -z "$xid" ] && [ "$(ms_since "$from")" -lt 70000 ]; do
        xid=$(sed -n "s/^.*:create_gl_drawable $hwnd created child \([0-9a-f]*\) drawable .*/\1/p" \
            "$dir/trace.log" | tail -n 1)
        [ -n "$xid" ] || sleep 0.2
    done
    if [ -n "$xid" ]; then
        echo "    the embedded window $hwnd renders into X window 0x$xid"
        sleep 2 # the walkers grow ribbons of some length
        size=$(xwininfo -id "0x$xid" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
        [ "$size" = 152x112 ] || fail "the preview renders at $size, not at the host's 152x112"
        # It sits at (-1, -1) in a parent of Wine's: the grab loses the first
        # row and column.
        timeout 20 import -window "0x$xid" "$dir/preview.png"
        keep_shot "$dir/preview.png" preview.png
        python3 "$here/check_saver_shot.py" "$dir/preview.png" 151 111 | sed 's/^/    /'
        [ "${PIPESTATUS[0]}" = 0 ] || fail "the preview's picture lacks floor, grid or ribbons"
    else
        fail "no X window for the embedded window ${hwnd:-(none)} in Wine's GL trace"
    fi
    : >"$dir/grabbed"

    wait "$pid"
    status=$?
    sed 's/^/    /' "$dir/check.log"
    [ $status -eq 0 ] || fail "the preview was not embedded, or did not end, as a host expects"
    frames=$(awk '/wintool-marker: watching/ { on = 1 } /wintool-marker: watched/ { on = 0 }
                  on && /wglSwapBuffers/ { n++ } END { print n + 0 }' "$dir/trace.log")
    echo "    $frames frames drawn in the 2 s watched"
    # 25 ms a frame would give 80; anything like animation is enough here.
    [ "$frames" -ge 20 ] || fail "the embedded preview is not rendering frames"
    rm -f "$dir/trace.log"
}

# A host whose child window changes size while the preview runs in it: the
# preview's window must fill it again each time (read through Win32: Wine
# does not show GL drawn into a child window).
case_preview_resized() {
    "$WINE" "$scratch/wintool.exe" preview "$(winpath "$dir/Rivoline.scr")" --resize \
        >"$dir/check.log" 2>&1
    local status=$?
    sed 's/^/    /' "$dir/check.log"
    [ $status -eq 0 ] || fail "the preview did not follow its host's size, or did not end as a host expects"
}

# Frames (buffer swaps in Wine's GL trace $1) drawn between the helper's
# markers $2 and $3.
swaps_between() {
    awk -v from="wintool-marker: $2 at" -v to="wintool-marker: $3 at" '
        index($0, from) { on = 1; next } index($0, to) { on = 0 }
        on && /wglSwapBuffers/ { n++ } END { print n + 0 }' "$1"
}

# A preview nobody can see rests: its host's top-level window minimised (the
# settings dialog, while its user works elsewhere), it draws nothing; restored,
# it draws again within a second, and ends with its host as ever.
case_preview_minimised() {
    WINEDEBUG=-all,+timestamp,+wgl "$WINE" "$scratch/wintool.exe" preview \
        "$(winpath "$dir/Rivoline.scr")" --minimise >"$dir/check.log" 2>"$dir/trace.log"
    local status=$? seen resting restored after first_ms
    sed 's/^/    /' "$dir/check.log"
    [ $status -eq 0 ] || fail "the preview was not embedded, or did not end, as a host expects"
    seen=$(awk '/wintool-marker: minimised at/ { exit } /wglSwapBuffers/ { n++ } END { print n + 0 }' \
        "$dir/trace.log")
    resting=$(swaps_between "$dir/trace.log" resting rested)
    restored=$(swaps_between "$dir/trace.log" restored restored-1s)
    after=$(swaps_between "$dir/trace.log" watching watched)
    # The trace's timestamps are the system's tick count, which the markers
    # carry too: the time from the restore to the first frame.
    first_ms=$(tr -d '\r' <"$dir/trace.log" | awk '
        /wintool-marker: restored at/ { at = $NF; next }
        at != "" && /wglSwapBuffers/ { split($1, t, ":"); print int(t[1] * 1000) - at; exit }')
    echo "    frames: $seen before the minimise, $resting in the 2 s minimised," \
        "$restored in the 1 s after the restore (the first after ${first_ms:-?} ms), $after in the 2 s after"
    # It has drawn for 1.5 s or so by then, part of it making its context.
    [ "$seen" -ge 10 ] || fail "the preview was not drawing before its host was minimised"
    [ "$resting" -eq 0 ] || fail "the preview drew $resting frames while its host was minimised"
    [ "$restored" -ge 1 ] || fail "the preview drew nothing in the second after its host was restored"
    [ "$after" -ge 20 ] || fail "the preview did not go on drawing after its host was restored"
    rm -f "$dir/trace.log"
}

case_preview_without_host() {
    local handle status
    # 0, a number that names no window, and no number at all.
    for handle in 0 4000000 abc; do
        "$WINE" "$scratch/wintool.exe" preview "$(winpath "$dir/Rivoline.scr")" "$handle" \
            >"$dir/check.log" 2>&1
        status=$?
        sed 's/^/    /' "$dir/check.log"
        [ $status -eq 0 ] || fail "/p $handle did not end cleanly"
    done
}

# The dialog for "/c", "/c:HWND" (the control panel's Settings button) and a
# double click (no argument); Escape closes it and saves the defaults.
case_settings_dialog() {
    local args expected
    expected=$'[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false'
    for args in /c /c:65552 ""; do
        rm -f "$dir/Rivoline.ini"
        start $args
        if ! window=$(find_window Settings 30); then
            fail "no Settings dialog for '$args'"
            stop_if_running
            continue
        fi
        sleep 1
        if [ "$args" = /c ]; then
            expect_priority Settings normal
            import -window root "$dir/settings.png"
            keep_shot "$dir/settings.png" settings.png
        fi
        xdotool mousemove 5 5
        xdotool windowfocus --sync "$window" key Escape
        expect_exit_0 10 "Escape in the dialog of '$args'"
        if [ "$(ini_text 2>/dev/null)" != "$expected" ]; then
            fail "Rivoline.ini after '$args' is not the four default lines:"
            ini_text 2>&1 | sed 's/^/        /'
        fi
    done
}

# A German user (Wine takes the user's language from LANG where the system
# has that locale): the dialog, and the toolkit's colour dialog it opens, speak
# German. The colour button is found by its swatch, the default colour over
# the button's face.
case_settings_in_german() {
    if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
        fail "no de_DE.UTF-8 locale on this machine (scripts/setup.sh makes it)"
        return
    fi
    local saved_lang=${LANG-} had_lang=${LANG+set} window swatch
    export LANG=de_DE.UTF-8
    start /c
    if [ -n "$had_lang" ]; then LANG=$saved_lang; else unset LANG; fi
    if ! window=$(find_window Einstellungen 30); then
        fail "no dialog titled Einstellungen; windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ' ')"
        stop_if_running
        return
    fi
    sleep 1
    import -window root "$dir/settings-de.png"
    keep_shot "$dir/settings-de.png" settings-de.png
    swatch=$(convert "$dir/settings-de.png" -depth 8 rgb:- | python3 -c '
import sys
raw = sys.stdin.buffer.read()
width = int(sys.argv[1])
spots = [(i // 3 % width, i // 3 // width) for i in range(0, len(raw), 3)
         if raw[i:i + 3] == bytes((205, 255, 205))]
if len(spots) > 100:
    print(sum(x for x, _ in spots) // len(spots), sum(y for _, y in spots) // len(spots))
' "$width")
    if [ -z "$swatch" ]; then
        fail "the colour button's swatch is not in the picture"
    else
        # shellcheck disable=SC2086
        xdotool mousemove $swatch click 1
        if find_window Farbauswahl 15 >/dev/null; then
            sleep 1
            import -window root "$dir/colordialog-de.png"
            keep_shot "$dir/colordialog-de.png" colordialog-de.png
            xdotool key Escape
            sleep 1
        else
            fail "no colour dialog titled Farbauswahl; windows: $(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | tr '\n' ' ')"
        fi
    fi
    xdotool mousemove 5 5
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_0 10 "Escape in the German dialog"
}

case_settings_keep_count() {
    write_ini $'[General]\nCount=12\n'
    close_dialog_with_escape || return
    # The toolkit keeps the keys it found first on Windows, so only the set of
    # lines is compared.
    [ "$(ini_text | LC_ALL=C sort)" = $'Color=#ff000000\nCount=12\nPlasma=false\nRotate=false\n[General]' ] \
        || { fail "the stored count did not survive:"; ini_text | sed 's/^/        /'; }
}

# Hand-edited files the program must survive in both modes that read them;
# where the dialog can read what a file says, Escape saves it.
case_malformed_settings() {
    local kind expected
    for kind in garbage huge directory variant variant_beside_count utf16; do
        # Each kind on its own: the directory's save leaves a copy in the
        # user's folder, which would win over the next kind's file.
        rm -rf "$dir/Rivoline.ini" "$(appdata_dir)/Rivoline"
        expected=""
        case $kind in
            garbage) head -c 4096 /dev/urandom >"$dir/Rivoline.ini"
                     printf '\n[General\n=\0\xff\nCount=\x80\x81\n' >>"$dir/Rivoline.ini" ;;
            huge) write_ini $'[General]\r\nCount=2147483647\r\nPlasma=false\r\n' ;;
            directory) mkdir "$dir/Rivoline.ini" ;;
            # What crashed the toolkit's own INI reader (the backslashes are
            # characters of the file), alone and under a key nobody reads.
            variant) printf '[General]\nColor=@Variant(\\0\\0\\0\\[Gener[%%0)' >"$dir/Rivoline.ini"
                     expected=$'[General]\nColor=#ff000000\nCount=0\nPlasma=false\nRotate=false' ;;
            variant_beside_count)
                printf '[General]\r\nCount=12\r\nX=@Variant(\\0\\0\\0\\[Gener[%%0)\r\n' \
                    >"$dir/Rivoline.ini"
                expected=$'[General]\nColor=#ff000000\nCount=12\nPlasma=false\nRotate=false' ;;
            # As Notepad saves a file when "Unicode" is chosen; saved as UTF-8,
            # marked as such.
            utf16) printf '[General]\r\nColor=#80ff0000\r\nCount=17\r\nPlasma=false\r\nRotate=true\r\n' \
                       | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$dir/Rivoline.ini"
                   expected=$'\xef\xbb\xbf[General]\nColor=#80ff0000\nCount=17\nPlasma=false\nRotate=true' ;;
        esac
        echo "    $kind:"
        if [ "$kind" != utf16 ]; then
            if start_saver; then
                xdotool key space
                expect_exit_0 10 "a key press in the saver"
            else
                stop_if_running
            fi
        fi
        close_dialog_with_escape || continue
        if [ -n "$expected" ] && [ "$(ini_text)" != "$expected" ]; then
            fail "$kind: Escape in the dialog saved"
            ini_text | sed 's/^/        /'
        fi
    done
}

# Installed where Rivoline.ini cannot be written (a directory of that name in
# its place): closing the dialog keeps the settings in the user's %APPDATA%,
# and the saver started from the same folder shows them.
case_settings_for_user() {
    local copy expected
    copy="$(appdata_dir)/Rivoline/Rivoline.ini"
    rm -rf "$dir/Rivoline.ini" "$(appdata_dir)/Rivoline"
    mkdir "$dir/Rivoline.ini"

    # Nothing of the directory can be read: the defaults are saved.
    close_dialog_with_escape || return
    expected=$'Color=#3200ff00\nCount=5\nPlasma=true\nRotate=false\n[General]'
    [ "$(tr -d '\r' <"$copy" 2>/dev/null | LC_ALL=C sort)" = "$expected" ] \
        || fail "no settings saved in %APPDATA%\\Rivoline\\Rivoline.ini"

    # A copy left by an earlier run wins over the unreadable file, is written
    # again in full, and the saver shows it: an opaque magenta grid, walkers.
    printf '[General]\r\nColor=magenta\r\nCount=30\r\nPlasma=true\r\nRotate=false\r\n' >"$copy"
    close_dialog_with_escape || return
    expected=$'Color=#ffff00ff\nCount=30\nPlasma=true\nRotate=false\n[General]'
    [ "$(tr -d '\r' <"$copy" | LC_ALL=C sort)" = "$expected" ] \
        || { fail "the user's copy was not saved again:"; sed 's/^/        /' "$copy"; }
    [ -d "$dir/Rivoline.ini" ] || fail "the directory beside the program was replaced"

    start_saver || { rm -rf "$(appdata_dir)/Rivoline"; return; }
    import -window root "$dir/saver.png"
    python3 "$here/check_saver_shot.py" "$dir/saver.png" $width $height | sed 's/^/    /'
    [ "${PIPESTATUS[0]}" = 0 ] || fail "the saver does not show the settings saved for the user"
    keep_shot "$dir/saver.png" saver-user-settings.png
    xdotool key space
    expect_exit_0 10 "a key press"
    rm -rf "$(appdata_dir)/Rivoline"
}

# A Rivoline.ini that cannot be written or replaced (mounted read-only on
# itself; root, as the stage runs, would write through permission bits):
# closing the dialog leaves the stored file byte for byte, the temporary file
# it wrote beside it is gone, and the settings are kept in %APPDATA% instead.
case_settings_read_only() {
    local copy stored
    copy="$(appdata_dir)/Rivoline/Rivoline.ini"
    rm -rf "$(appdata_dir)/Rivoline"
    # A colour name, which the save would write as a number.
    stored=$'[General]\r\nColor=red\r\nCount=12\r\nPlasma=false\r\nRotate=true\r\nMine=kept\r\n'
    write_ini "$stored"
    if ! { mount --bind "$dir/Rivoline.ini" "$dir/Rivoline.ini" \
               && mount -o remount,bind,ro "$dir/Rivoline.ini"; } 2>"$dir/mount.log"; then
        fail "could not mount Rivoline.ini read-only (the stage runs as root): $(cat "$dir/mount.log")"
        return
    fi
    close_dialog_with_escape
    ls -A "$dir" | grep -q '\.tmp$' && fail "a temporary file was left: $(ls -A "$dir")"
    umount -l "$dir/Rivoline.ini"
    printf '%s' "$stored" | cmp -s - "$dir/Rivoline.ini" \
        || { fail "the stored Rivoline.ini was changed:"; ini_text | sed 's/^/        /'; }
    [ "$(tr -d '\r' <"$copy" 2>/dev/null | LC_ALL=C sort)" \
        = $'Color=#ffff0000\nCount=12\nMine=kept\nPlasma=false\nRotate=true\n[General]' ] \
        || fail "the settings were not kept in %APPDATA%\\Rivoline\\Rivoline.ini"
    rm -rf "$(appdata_dir)/Rivoline"
}

# ---- several monitors -------------------------------------------------------
# Told not to use XRandR, Wine takes its monitors from Xinerama; Xvfb puts
# every Xinerama head at (0, 0), so the monitors come from a nested X server
# on the stage's display: two heads of different sizes side by side. Wine's
# desktop process reads the monitors when it starts, so the prefix's server is
# stopped once the settings are made (it keeps them), and the next program
# starts it on that display; afterwards the same puts back the stage's display
# and Wine's defaults.

stage_display=$DISPLAY

# Sets values in the prefix's HKCU\Software\Wine\X11 Driver: NAME=VALUE, or
# NAME= to remove one. Programs started afterwards see them.
x11_driver() {
    local reg="$scratch/x11-driver.reg" pair
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\r\n' >"$reg"
    for pair in "$@"; do
        if [ -n "${pair#*=}" ]; then
            printf '"%s"="%s"\r\n' "${pair%%=*}" "${pair#*=}" >>"$reg"
        else
            printf '"%s"=-\r\n' "${pair%%=*}" >>"$reg"
        fi
    done
    "$WINE" reg import "$(winpath "$reg")" >>"$scratch/x11-driver.log" 2>&1 \
        || { fail "cannot set $* in the prefix"; return 1; }
}

restart_wine() {
    "$WINESERVER" -k >/dev/null 2>&1
    "$WINESERVER" -w
}

# Starts the nested server, which one_monitor_again stops. Its first head
# is 1024x768 at (0, 0), the second 800x600 at (1024, 0).
start_xephyr() {
    [ -n "$xephyr_pid" ] && kill -0 "$xephyr_pid" 2>/dev/null && return 0
    command -v Xephyr >/dev/null 2>&1 || { fail "Xephyr is not installed"; return 1; }
    rm -f "$scratch/xephyr-display"
    exec 3>"$scratch/xephyr-display"
    DISPLAY=$stage_display Xephyr -displayfd 3 -nolisten tcp +xinerama \
        -screen 1024x768+0+0 -origin 1024,0 -screen 800x600+1030+0 >"$scratch/xephyr.log" 2>&1 &
    xephyr_pid=$!
    exec 3>&-
    for _ in $(seq 50); do [ -s "$scratch/xephyr-display" ] && break; sleep 0.1; done
    [ -s "$scratch/xephyr-display" ] || { fail "Xephyr did not start"; return 1; }
    xephyr_display=":$(cat "$scratch/xephyr-display")"
}

# Wine on the two heads; $1 is the monitor Wine makes primary (0 or 1). Windows
# that Wine manages itself (Managed=N) are hidden without its ~2 s wait for a
# window manager, so exit times are the program's own.
use_two_monitors() {
    start_xephyr || return 1
    x11_driver UseXRandR=N PrimaryMonitor="$1" Managed=N || return 1
    restart_wine
    export DISPLAY=$xephyr_display
}

one_monitor_again() {
    x11_driver UseXRandR= PrimaryMonitor= Managed=
    restart_wine
    export DISPLAY=$stage_display
    # Its window covers the stage's screen: later cases must see their own.
    if [ -n "$xephyr_pid" ]; then
        kill "$xephyr_pid" 2>/dev/null
        wait "$xephyr_pid" 2>/dev/null
        xephyr_pid=""
    fi
}

# The saver's X windows of real size (Wine keeps 1x1 helpers of the same
# name), as sorted "WxH+X+Y" on the X screen.
saver_x_windows() {
    xwininfo -root -children | sed -n 's/^ *0x[0-9a-f]* "Rivoline": .*  \([0-9]*x[0-9]*+-*[0-9]*+-*[0-9]*\)  .*$/\1/p' \
        | grep -v '^1x1+' | LC_ALL=C sort | tr '\n' ' '
}

# Waits up to $1 seconds for the saver to end with 0 after $2, like
# expect_exit_0; a saver still running then is reported with what X shows of
# it: its windows still there (the input did not end it) or gone (it is slow
# to exit).
expect_saver_exit_0() {
    local from
    from=$(date +%s%N)
    while kill -0 "$pid" 2>/dev/null && [ "$(ms_since "$from")" -lt $(($1 * 1000)) ]; do
        sleep 0.05
    done
    kill -0 "$pid" 2>/dev/null && echo "    still running; its X windows: $(saver_x_windows)"
    wait_exit 0
    if [ "$code" = 124 ]; then
        fail "still running $1 s after $2"
    elif [ "$code" != 0 ]; then
        fail "exit code $code after $2"
    else
        echo "    ended with 0, $(ms_since "$from") ms after $2"
    fi
}

# The saver on the two monitors Wine reports as $1 and $2 (lines "WxH+X+Y",
# " primary" after the primary one): a window covering each monitor exactly,
# by Win32 and by X, each showing the scene, and a key ends it; then eleven
# mouse moves over each window leave it running, and one more over head $3
# (0 or 1) ends it. The screenshot is kept as $4.png.
saver_on_two_monitors() {
    local expected_monitors expected_x head i x
    expected_monitors=$(printf '%s\n%s\n' "$1" "$2" | LC_ALL=C sort)
    write_ini $'[General]\r\nColor=#ffff00ff\r\nCount=30\r\nPlasma=true\r\nRotate=false\r\n'
    start_saver || return
    "$WINE" "$scratch/wintool.exe" monitors >"$dir/monitors.log" 2>&1
    local status=$?
    sed 's/^/    /' "$dir/monitors.log"
    [ "$(tr -d '\r' <"$dir/monitors.log" | sed -n 's/^monitor //p' | LC_ALL=C sort)" = "$expected_monitors" ] \
        || fail "Wine does not report the two monitors expected"
    [ $status -eq 0 ] || fail "the saver's windows do not cover the monitors one each"
    # On X both layouts are the same: the heads at (0, 0) and (1024, 0).
    expected_x="1024x768+0+0 800x600+1024+0 "
    [ "$(saver_x_windows)" = "$expected_x" ] \
        || fail "the saver's X windows are $(saver_x_windows)instead of $expected_x"

    import -window root "$dir/saver.png"
    keep_shot "$dir/saver.png" "$4.png"
    for head in 1024x768+0+0 800x600+1024+0; do
        convert "$dir/saver.png" -crop "$head" +repage "$dir/head.png"
        echo "    head $head:"
        python3 "$here/check_saver_shot.py" "$dir/head.png" $(echo "${head%%+*}" | tr x ' ') \
            | sed 's/^/      /'
        [ "${PIPESTATUS[0]}" = 0 ] || fail "the saver's picture on the head $head lacks floor, grid or ribbons"
    done
    xdotool key space
    expect_saver_exit_0 10 "a key press"

    # The program counts the mouse-move messages it gets, and the system
    # merges moves that queue up while it is busy; without the plasma its
    # frames are cheap enough, even on a busy machine, to take each move
    # before the next.
    write_ini $'[General]\r\nColor=#ffff00ff\r\nCount=30\r\nPlasma=false\r\nRotate=false\r\n'
    start_saver || return
    for x in 0 1024; do
        for i in $(seq 11); do
            xdotool mousemove $((x + 100 + i * 37)) $((80 + i * 23))
            sleep 0.5
        done
        kill -0 "$pid" 2>/dev/null || { fail "eleven mouse moves over the head at x=$x ended the saver"; return; }
    done
    sleep 2
    kill -0 "$pid" 2>/dev/null || { fail "the eleven moves over each window ended the saver"; return; }
    xdotool mousemove $(($3 * 1024 + 500)) 400
    # Windows keeps only the latest of the mouse moves waiting in a thread's
    # queue, so two of the moves above can reach the program as one message:
    # here about one run in three counts one move fewer over the first head.
    # A saver still running then gets one more move; eleven alone never end
    # it, as checked above.
    local from_twelfth
    from_twelfth=$(date +%s%N)
    while kill -0 "$pid" 2>/dev/null && [ "$(ms_since "$from_twelfth")" -lt 5000 ]; do
        sleep 0.05
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "    still running 5 s after the twelfth move: one move was merged; one more"
        xdotool mousemove $(($3 * 1024 + 540)) 430
        expect_saver_exit_0 10 "a thirteenth mouse move, over head $3"
    else
        expect_saver_exit_0 10 "the twelfth mouse move, over head $3"
    fi
}

case_monitors() {
    use_two_monitors 0 \
        && saver_on_two_monitors "1024x768+0+0 primary" "800x600+1024+0" 0 monitors
    one_monitor_again
}

# The primary monitor on the right: the left one has negative coordinates.
case_monitors_left_of_primary() {
    use_two_monitors 1 \
        && saver_on_two_monitors "1024x768+-1024+0" "800x600+0+0 primary" 1 monitors-left-of-primary
    one_monitor_again
}

# ---- machines that cannot draw the scene ------------------------------------

# What a machine without OpenGL 2 must still get, on the current display
# and environment: a whole dialog that saves, a black screen that ends on a
# key, a black preview that ends with its host, and a line in Rivoline.log
# that starts with $1. A crash ends the program with a non-zero code, since
# the prefix has no debugger to wait in.
nogl_checks() {
    local log_start=$1 shape=$2 status
    rm -f "$dir/Rivoline.ini" "$dir/Rivoline.log"

    start /c
    if window=$(find_window Settings 30); then
        sleep 1
        import -window "$window" "$dir/dialog.png"
        keep_shot "$dir/dialog.png" "settings-$shape.png"
        python3 "$here/check_blank_shot.py" dialog "$dir/dialog.png" | sed 's/^/    dialog: /'
        [ "${PIPESTATUS[0]}" = 0 ] || fail "the dialog is not drawn whole"
        xdotool mousemove 5 5
        xdotool windowfocus --sync "$window" key Escape
        expect_exit_0 10 "Escape in the dialog"
        if [ "$(ini_text 2>/dev/null)" != $'[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false' ]
        then
            fail "Rivoline.ini is not the four default lines:"
            ini_text 2>&1 | sed 's/^/        /'
        fi
    else
        wait_exit 10
        fail "no Settings dialog (exit code $code)"
    fi

    # A grey desktop, so that covering it in black shows. Windows that were
    # just closed can take a moment to leave the screen on a busy machine.
    convert -size 16x16 xc:'#808080' "$dir/grey.png"
    local tries=0
    display -window root "$dir/grey.png" 2>/dev/null
    until import -window root "$dir/desktop.png" \
            && python3 "$here/check_blank_shot.py" desktop "$dir/desktop.png" >"$dir/desktop.log"; do
        if [ $((tries += 1)) -ge 10 ]; then
            fail "could not make the desktop grey: $(cat "$dir/desktop.log")"
            break
        fi
        sleep 0.5
    done
    xdotool mousemove 5 5
    start /s
    if find_window Rivoline 30 >/dev/null; then
        sleep 2
        "$WINE" "$scratch/wintool.exe" windows >"$dir/windows.log" 2>&1
        grep -q "^window \"Rivoline\" ${width}x${height}+0+0 " "$dir/windows.log" \
            || { fail "no saver window covers the screen:"; sed 's/^/      /' "$dir/windows.log"; }
        import -window root "$dir/saver.png"
        python3 "$here/check_blank_shot.py" black "$dir/saver.png" | sed 's/^/    saver: /'
        [ "${PIPESTATUS[0]}" = 0 ] || fail "the saver does not cover the screen in black"
        xdotool key space
        expect_exit_0 10 "a key press in the saver"
    else
        wait_exit 10
        fail "no saver window (exit code $code)"
    fi

    # The preview in a host of another process, ended by destroying the
    # host. Wine shows nothing a process draws into a child window of
    # another process's window, so only the window and its end are checked
    # here; the Linux tests look at its pixels.
    "$WINE" "$scratch/wintool.exe" preview "$(winpath "$dir/Rivoline.scr")" >"$dir/check.log" 2>&1
    status=$?
    sed 's/^/    /' "$dir/check.log"
    [ $status -eq 0 ] || fail "the preview was not embedded, or did not end, as a host expects"

    if [ "$(wc -l 2>/dev/null <"$dir/Rivoline.log")" = 1 ] \
        && [[ $(cat "$dir/Rivoline.log") == "$log_start"* ]]; then
        echo "    log: $(cat "$dir/Rivoline.log")"
    else
        fail "Rivoline.log is not one line starting with '$log_start':"
        cat "$dir/Rivoline.log" 2>&1 | sed 's/^/        /'
    fi
}

# A machine without an OpenGL driver: an X server without GLX offers Wine no
# pixel format at all. It runs on a display of its own, with a fresh Wine
# session there and one on the shared display again afterwards.
case_without_opengl() {
    local xvfb display_file="$dir/display"
    exec 4>"$display_file"
    Xvfb -displayfd 4 -screen 0 "${width}x${height}x24" -nolisten tcp -extension GLX \
        >"$dir/xvfb.log" 2>&1 &
    xvfb=$!
    exec 4>&-
    for _ in $(seq 50); do [ -s "$display_file" ] && break; sleep 0.1; done
    if [ ! -s "$display_file" ]; then
        fail "Xvfb without GLX did not start"
        kill $xvfb 2>/dev/null
        return
    fi
    "$WINESERVER" -k; "$WINESERVER" -w
    local -x DISPLAY=":$(cat "$display_file")"
    nogl_checks "No OpenGL context could be made;" no-opengl
    "$WINESERVER" -k; "$WINESERVER" -w
    kill $xvfb; wait $xvfb 2>/dev/null
}

# Microsoft's own OpenGL 1.1, what Remote Desktop sessions and virtual
# machines without a graphics driver offer: version 1.1 and no newer entry
# points.
case_without_opengl2() {
    local -x MESA_GL_VERSION_OVERRIDE=1.1
    nogl_checks "OpenGL 1.1 (" opengl11
}

# ---- runner -----------------------------------------------------------------

# The program exactly as unpacked, in every case's folder.
before_case() { cp "$scratch/unzipped/"* "$dir/"; }
run_cases
