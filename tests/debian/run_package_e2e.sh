#!/bin/bash
# End-to-end tests of the Debian package as users get it: checks the .deb
# with lintian, installs it with apt-get, checks the files it puts where the
# daemons and the desktop look, then, as an ordinary user on a private Xvfb
# with two screens, opens the dialog from the menu entry, runs Rivoline under
# xscreensaver and under MATE's screen saver, embeds it with --window-id,
# stops and continues it, and finally purges the package.
#
#   tests/debian/run_package_e2e.sh DEB [SHOTS_DIR]
#
# Needs root (it installs the package and creates a user) on a machine where
# that is allowed: CI's throwaway one, or a developer's own. The screenshots
# taken are kept in SHOTS_DIR (default: a folder beside the .deb).
set -uo pipefail

started=$(date +%s)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -ge 1 ] && [ -f "$1" ] || { echo "usage: $0 DEB [SHOTS_DIR]" >&2; exit 2; }
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=${2:-$(dirname "$deb")/shots}
check_shot="$here/../windows/check_saver_shot.py"
check_options="$here/check_options_shot.py"

program=/usr/lib/rivoline/Rivoline.scr
command=/usr/libexec/xscreensaver/rivoline
settings_entry=/usr/share/applications/rivoline-settings.desktop
saver_entry=/usr/share/applications/screensavers/rivoline.desktop
description=/usr/share/xscreensaver/config/rivoline.xml
readme=/usr/share/doc/rivoline/README.Debian
user=rivoline-e2e
# The scene is checked at the size the shot checker counts for; the second
# screen is where xscreensaver's second process draws.
screens="-screen 0 1024x768x24 -screen 1 800x600x24"
# The user's own colour: opaque magenta, which the shot checker looks for.
user_ini=$'[General]\nColor=#ffff00ff\nCount=30\nPlasma=true\nRotate=false\n'
# Options that a daemon passes over it, each seen in the picture; --fps puts
# its box below the floor, where the checks do not look.
options="--color red --no-plasma --count 2 --fps"

status=0
log() { echo "debian-e2e: $*"; }
fail() { log "FAIL: $*"; status=1; }
ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

# RIVOLINE_E2E_LINTIAN=no leaves lintian out, where the same .deb has been
# checked already (the Debian 13 chroot, tests/debian/run_trixie_e2e.sh).
lintian_wanted=${RIVOLINE_E2E_LINTIAN:-yes}
lintian_tool=lintian
[ "$lintian_wanted" = no ] && lintian_tool=""
for tool in apt-get dpkg $lintian_tool desktop-file-validate xmllint useradd setpriv Xvfb xdotool \
        xwininfo xprop xmessage import convert identify python3 dbus-run-session xscreensaver \
        mate-screensaver man; do
    command -v "$tool" >/dev/null 2>&1 || { log "missing $tool (scripts/setup.sh installs it)"; exit 2; }
done
mkdir -p "$shots"

work=$(mktemp -d "${TMPDIR:-/tmp}/rivoline-debian-e2e.XXXXXX")
chmod 755 "$work"
home="$work/home"
xvfb_pid=""
started_pids=""
cleanup() {
    for pid in $started_pids; do kill "$pid" 2>/dev/null; done
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    id "$user" >/dev/null 2>&1 && userdel -f -r "$user" 2>/dev/null
    if dpkg-query -W -f='${Status}' rivoline 2>/dev/null | grep -q installed; then
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq rivoline >/dev/null 2>&1
    fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- The package as a file.
if [ "$lintian_wanted" = no ]; then
    log "lintian: left out here (RIVOLINE_E2E_LINTIAN=no)"
else
    lintian_out=$(lintian --pedantic "$deb" 2>&1 | grep -v '^running with root privileges')
    errors=$(echo "$lintian_out" | grep -c '^E:')
    warnings=$(echo "$lintian_out" | grep -c '^W:')
    log "lintian: $errors errors, $warnings warnings$([ -n "$lintian_out" ] && echo "; all tags:")"
    [ -z "$lintian_out" ] || echo "$lintian_out" | sed 's/^/    /'
    [ "$errors" -eq 0 ] || fail "lintian reports errors"

fi

# --- Installed as users install it.
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/install.log" 2>&1; then
    tail -n 20 "$work/install.log"
    log "FAIL: apt-get install $deb"
    exit 1
fi
installed_files=$(dpkg -L rivoline | while read -r f; do [ -f "$f" ] && echo "$f"; done)
for f in "$program" "$command" "$settings_entry" "$saver_entry" "$description" "$readme" \
        /usr/share/doc/rivoline/copyright /usr/share/doc/rivoline/changelog.gz \
        /usr/share/man/man6/rivoline.6x.gz \
        /usr/lib/rivoline/rivoline-idle /usr/bin/rivoline-idle \
        /usr/share/man/man1/rivoline-idle.1.gz \
        /usr/share/icons/hicolor/48x48/apps/rivoline.png \
        /usr/share/icons/hicolor/256x256/apps/rivoline.png; do
    echo "$installed_files" | grep -qx "$f" || fail "the package does not install $f"
done
log "installed $(echo "$installed_files" | wc -l) files, $(du -sk /usr/lib/rivoline | cut -f1) KB in /usr/lib/rivoline"
[ -x "$command" ] && head -n 1 "$command" | grep -qx '#!/bin/sh' && sh -n "$command" \
    || fail "$command is not an executable POSIX sh script"
for entry in "$settings_entry" "$saver_entry"; do
    out=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate $entry: $out"
    # A hint is advice, not a fault: MATE's savers are in no main category.
    echo "$out" | grep -v ': hint: ' | grep -q . && fail "desktop-file-validate $entry: $out"
done
grep -qx 'Categories=Screensaver;' "$saver_entry" && grep -qx 'OnlyShowIn=MATE;' "$saver_entry" \
    && grep -qx "Exec=$command --root" "$saver_entry" && grep -qx "TryExec=$command" "$saver_entry" \
    || fail "$saver_entry is not a MATE screen-saver entry for $command --root"
xmllint --noout "$description" || fail "xmllint $description"
[ "$(xmllint --xpath 'string(/screensaver/@name)' "$description")" = rivoline ] \
    && [ "$(xmllint --xpath 'string(/screensaver/command/@arg)' "$description")" = --root ] \
    || fail "$description does not describe the saver rivoline with --root"
xmllint --xpath 'string(/screensaver/_description)' "$description" | grep -q 'Rivoline Settings' \
    || fail "$description does not say where the settings are changed"
for page in /usr/share/man/man6/rivoline.6x.gz /usr/share/man/man1/rivoline-idle.1.gz; do
    man_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$man_warnings" ] || fail "the manual page $page renders with warnings: $man_warnings"
done
# The idle command is on the PATH as a link to the program's folder, where it
# finds the saver.
[ "$(readlink -f /usr/bin/rivoline-idle)" = /usr/lib/rivoline/rivoline-idle ] \
    && rivoline-idle --help | grep -q -- '--delay SECONDS' \
    || fail "/usr/bin/rivoline-idle does not run /usr/lib/rivoline/rivoline-idle"
for size in 48 256; do
    got=$(identify -format '%wx%h' "/usr/share/icons/hicolor/${size}x${size}/apps/rivoline.png")
    [ "$got" = "${size}x$size" ] || fail "the ${size} px icon is $got"
done
xscreensaver_line=$(grep -o 'GL: rivoline --root' "$readme" | head -n 1)
[ -n "$xscreensaver_line" ] || fail "$readme does not give the line for ~/.xscreensaver"

# --- An ordinary user (xscreensaver refuses to run savers as root) on a
# display of two screens, with an environment of its own only.
userdel -f -r "$user" >/dev/null 2>&1
useradd -m -d "$home" -s /bin/sh "$user" || { log "FAIL: useradd"; exit 1; }
rundir="$work/run"
install -d -m 700 -o "$user" "$rundir"
exec 3>"$work/display"
# shellcheck disable=SC2086
Xvfb -displayfd 3 $screens -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { log "FAIL: Xvfb did not start"; exit 1; }
display=":$(cat "$work/display")"
# setpriv executes the command in its own process, so that the stage's
# signals reach the program and its exit status comes back (runuser would
# wait in a process of its own, and stop itself with a stopped child).
as_user() {
    setpriv --reuid="$user" --regid="$user" --init-groups \
        env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin USER="$user" LOGNAME="$user" \
        DISPLAY="$display" XDG_RUNTIME_DIR="$rundir" NO_AT_BRIDGE=1 LANG=C.UTF-8 "$@"
}
shot() { DISPLAY="$display" import -window root "$shots/$1.png"; }
# Checks a shot of screen 0 (or of the screen given) for floor, grid in the
# user's colour and ribbons; prints the checker's figures.
scene_shown() {
    python3 "$check_shot" "$shots/$1.png" "${2:-1024}" "${3:-768}" | sed 's/^/    /'
    return "${PIPESTATUS[0]}"
}
# Takes the shot NAME of screen 0 once the saver has drawn for 4 s, and
# again every 2 s, for up to 10 s more, until CHECK (scene_shown or
# options_shown) passes: on a loaded machine the first frames come slowly.
# The caller then runs the check once more for its figures.
shot_when() {
    local name=$1 check=$2 tries=0
    sleep 4
    while :; do
        shot "$name"
        "$check" "$name" >/dev/null 2>&1 && return
        tries=$((tries + 1))
        [ "$tries" -gt 5 ] && return
        sleep 2
    done
}
# Checks a shot of screen 0 for what $options asks for over the user's file.
options_shown() {
    python3 "$check_options" "$shots/$1.png" 1024 768 | sed 's/^/    /'
    return "${PIPESTATUS[0]}"
}
# The user's Rivoline processes (an exited one that is not yet reaped has no
# command line and does not count).
saver_pids() { pgrep -u "$user" -f "^$program" | tr '\n' ' '; }
wait_until_gone() {
    local start limit_ms=$1
    start=$(date +%s%N)
    while [ -n "$(saver_pids)" ] && [ "$(ms_since "$start")" -lt "$limit_ms" ]; do sleep 0.05; done
    [ -z "$(saver_pids)" ] && ms_since "$start"
}
ini="$home/.config/Rivoline/Rivoline.ini"
config_state() { (cd "$home/.config/Rivoline" && ls -lA --time-style=+%s.%N && sha256sum Rivoline.ini); }

# Waits for the dialog started as $dialog, takes the shot $3 if one is named,
# closes it with Escape and checks that it saved the defaults into $2 ($1
# says whose dialog it is).
dialog_escape_saves() {
    local who=$1 saved=$2 shot_name=${3:-} window="" code
    for _ in $(seq 100); do
        window=$(DISPLAY="$display" xdotool search --onlyvisible --name '^Settings$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        fail "$who: the menu entry's command ($exec_line) showed no dialog"
        return
    fi
    sleep 1
    [ -z "$shot_name" ] || shot "$shot_name"
    DISPLAY="$display" xdotool windowfocus --sync "$window" key Escape
    for _ in $(seq 50); do kill -0 "$dialog" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$dialog" 2>/dev/null; then
        fail "$who: the dialog is still open 5 s after Escape"
        return
    fi
    wait "$dialog"; code=$?
    [ "$code" -eq 0 ] || fail "$who: the dialog ended with $code"
    if grep -qx 'Color=#3200ff00' "$saved" 2>/dev/null && grep -qx 'Count=5' "$saved"; then
        log "$who: the dialog opened by the menu entry, Escape saved $saved"
    else
        fail "$who: Escape did not save the defaults to $saved: $(cat "$saved" 2>&1)"
    fi
}

# --- The menu entry opens the dialog; Escape saves to the user's folder.
exec_line=$(sed -n 's/^Exec=//p' "$settings_entry")
as_user sh -c "exec $exec_line" >"$work/dialog.log" 2>&1 &
dialog=$!
started_pids="$started_pids $dialog"
dialog_escape_saves "the user" "$ini" dialog
[ -z "$(ls -A /usr/lib/rivoline | grep -vxE 'Rivoline.scr|rivoline-idle')" ] \
    || fail "the dialog wrote into /usr/lib/rivoline: $(ls /usr/lib/rivoline)"

# --- Root's dialog, which could write into /usr/lib/rivoline: it saves into
# root's own folder (a scratch home here, ~/.config/Rivoline as for anyone),
# and nothing lands beside the program, where it would become every user's
# settings and outlive the purge.
root_home="$work/root-home"
root_run="$work/root-run"
mkdir -p "$root_home"
install -d -m 700 "$root_run"
env -i HOME="$root_home" PATH=/usr/local/bin:/usr/bin:/bin USER=root LOGNAME=root \
    DISPLAY="$display" XDG_RUNTIME_DIR="$root_run" NO_AT_BRIDGE=1 LANG=C.UTF-8 \
    sh -c "exec $exec_line" >"$work/root-dialog.log" 2>&1 &
dialog=$!
started_pids="$started_pids $dialog"
root_ini="$root_home/.config/Rivoline/Rivoline.ini"
dialog_escape_saves root "$root_ini"
[ "$(ls -A /usr/lib/rivoline | LC_ALL=C sort | tr '\n' ' ')" = "Rivoline.scr rivoline-idle " ] \
    || fail "root's dialog wrote into /usr/lib/rivoline: $(ls -A /usr/lib/rivoline | tr '\n' ' ')"

# --- rivoline-idle in an X11 session, whose daemons run the saver: one line,
# status 0, nothing started.
idle_out=$(as_user timeout 20 /usr/bin/rivoline-idle 2>&1)
idle_status=$?
if [ $idle_status -eq 0 ] && [ "$(echo "$idle_out" | wc -l)" -eq 1 ] \
        && echo "$idle_out" | grep -q 'no Wayland compositor'; then
    log "rivoline-idle in an X11 session: status 0, \"$idle_out\""
else
    fail "rivoline-idle in an X11 session: status $idle_status, \"$idle_out\""
fi
printf '%s' "$user_ini" >"$ini"
chown "$user:" "$ini"
before=$(config_state)

# --- xscreensaver, configured with README.Debian's line: one process per
# screen, each drawing the scene in the user's colour into its own window.
# Then the same line with options, as xscreensaver-settings writes them.
cat >"$work/xscreensaver.sh" <<'EOF'
xscreensaver -no-splash >"$1/xscreensaver.log" 2>&1 &
for _ in $(seq 100); do xscreensaver-command -time >/dev/null 2>&1 && break; sleep 0.1; done
xscreensaver-command -activate >/dev/null
echo activated >"$1/xscreensaver.state"
# Ends when the stage has looked.
while [ ! -e "$1/xscreensaver.done" ]; do sleep 0.1; done
xscreensaver-command -exit >/dev/null
wait
EOF
chmod 644 "$work/xscreensaver.sh"
# run_xscreensaver NAME LINE: runs xscreensaver with LINE as its only saver;
# checks both screens for the user's colour or, for a line with options,
# screen 0 for what the options ask for.
run_xscreensaver() {
    local name=$1 line=$2 session pids gone
    printf 'mode: one\nselected: 0\nlock: False\nsplash: False\ntimeout: 0:30:00\nprograms: %s \\n\\\n' \
        "$line" >"$home/.xscreensaver"
    chown "$user:" "$home/.xscreensaver"
    rm -f "$rundir/xscreensaver.done"
    as_user dbus-run-session -- sh "$work/xscreensaver.sh" "$rundir" >"$work/$name-session.log" 2>&1 &
    session=$!
    started_pids="$started_pids $session"
    pids=""
    for _ in $(seq 200); do
        pids=$(saver_pids)
        [ "$(echo $pids | wc -w)" -ge 2 ] && break
        sleep 0.1
    done
    if [ "$(echo $pids | wc -w)" -ne 2 ]; then
        fail "$name: xscreensaver runs $(echo $pids | wc -w) Rivoline processes for two screens: $pids"
    else
        if [ "$line" = "$xscreensaver_line" ]; then
            shot_when "$name" scene_shown
        else
            shot_when "$name" options_shown
        fi
        log "$name: processes $pids: $(for p in $pids; do tr '\0' ' ' </proc/$p/cmdline; echo -n '; '; done)"
        if [ "$line" = "$xscreensaver_line" ]; then
            DISPLAY="$display.1" import -window root "$shots/$name-screen1.png"
            scene_shown "$name" || fail "$name: screen 0 does not show the scene in the user's colour"
            scene_shown "$name-screen1" 800 600 \
                || fail "$name: screen 1 does not show the scene in the user's colour"
        else
            options_shown "$name" || fail "$name: screen 0 does not show the options of '$line'"
        fi
        as_user xscreensaver-command -deactivate >/dev/null
        if gone=$(wait_until_gone 2000); then
            log "$name: deactivated, processes gone after $gone ms"
        else
            fail "$name: Rivoline still runs 2 s after -deactivate: $(saver_pids)"
        fi
    fi
    touch "$rundir/xscreensaver.done"
    for _ in $(seq 50); do kill -0 "$session" 2>/dev/null || break; sleep 0.1; done
    grep -i 'rivoline' "$rundir/xscreensaver.log" | grep -iE 'crash|exited|signal' \
        && fail "$name: xscreensaver reports Rivoline ended by itself"
}
run_xscreensaver xscreensaver "$xscreensaver_line"
run_xscreensaver xscreensaver-options "$xscreensaver_line $options"

# --- MATE's screen saver, headless, with Rivoline as its theme.
cat >"$work/mate.sh" <<'EOF'
gsettings set org.mate.screensaver lock-enabled false
gsettings set org.mate.screensaver mode single
gsettings set org.mate.screensaver themes "['screensavers-rivoline']"
mate-screensaver --no-daemon >"$1/mate.log" 2>&1 &
for _ in $(seq 100); do mate-screensaver-command --query >/dev/null 2>&1 && break; sleep 0.1; done
mate-screensaver-command --activate
while [ ! -e "$1/mate.deactivate" ]; do sleep 0.1; done
mate-screensaver-command --deactivate
while [ ! -e "$1/mate.done" ]; do sleep 0.1; done
mate-screensaver-command --exit
wait
EOF
chmod 644 "$work/mate.sh"
as_user dbus-run-session -- sh "$work/mate.sh" "$rundir" >"$work/mate-session.log" 2>&1 &
session=$!
started_pids="$started_pids $session"
pids=""
for _ in $(seq 200); do pids=$(saver_pids); [ -n "$pids" ] && break; sleep 0.1; done
if [ -z "$pids" ]; then
    fail "MATE's screen saver did not start Rivoline"
    touch "$rundir/mate.deactivate"
else
    shot_when mate scene_shown
    log "mate-screensaver: process $pids: $(for p in $pids; do tr '\0' ' ' </proc/$p/cmdline; done)"
    scene_shown mate || fail "mate-screensaver does not show the scene in the user's colour"
    touch "$rundir/mate.deactivate"
    if gone=$(wait_until_gone 2000); then
        log "mate-screensaver: deactivated, process gone after $gone ms"
    else
        fail "mate-screensaver: Rivoline still runs 2 s after --deactivate: $(saver_pids)"
    fi
fi
touch "$rundir/mate.done"
for _ in $(seq 50); do kill -0 "$session" 2>/dev/null || break; sleep 0.1; done

# --- Xfce's screen saver, headless (Debian 13 has it), with Rivoline as its
# theme: first as the user set it, then with options in its arguments
# string, where its Configure dialog keeps them.
if command -v xfce4-screensaver >/dev/null 2>&1; then
    cat >"$work/xfce.sh" <<'EOF'
xfconf-query -c xfce4-screensaver -p /lock/enabled -n -t bool -s false
xfconf-query -c xfce4-screensaver -p /saver/mode -n -t int -s 2
xfconf-query -c xfce4-screensaver -p /saver/themes/list -n -a -t string -s screensavers-rivoline
if [ -n "$2" ]; then
    xfconf-query -c xfce4-screensaver -p /screensavers/rivoline/arguments -n -t string -s "$2"
fi
xfce4-screensaver --debug >"$1/xfce.log" 2>&1 &
for _ in $(seq 100); do xfce4-screensaver-command --query >/dev/null 2>&1 && break; sleep 0.1; done
xfce4-screensaver-command --activate
while [ ! -e "$1/xfce.deactivate" ]; do sleep 0.1; done
xfce4-screensaver-command --deactivate
while [ ! -e "$1/xfce.done" ]; do sleep 0.1; done
xfce4-screensaver-command --exit
wait
EOF
    chmod 644 "$work/xfce.sh"
    run_xfce() {
        local name=$1 arguments=$2 session pids gone
        rm -f "$rundir/xfce.deactivate" "$rundir/xfce.done"
        as_user dbus-run-session -- sh "$work/xfce.sh" "$rundir" "$arguments" \
            >"$work/$name-session.log" 2>&1 &
        session=$!
        started_pids="$started_pids $session"
        pids=""
        for _ in $(seq 200); do pids=$(saver_pids); [ -n "$pids" ] && break; sleep 0.1; done
        if [ -z "$pids" ]; then
            fail "$name: xfce4-screensaver did not start Rivoline; end of its log:
$(tail -n 20 "$rundir/xfce.log" 2>/dev/null)"
        else
            if [ -z "$arguments" ]; then
                shot_when "$name" scene_shown
            else
                shot_when "$name" options_shown
            fi
            log "$name: processes $pids: $(for p in $pids; do tr '\0' ' ' </proc/$p/cmdline; echo -n '; '; done)"
            if [ -z "$arguments" ]; then
                scene_shown "$name" || fail "$name: does not show the scene in the user's colour"
            else
                options_shown "$name" || fail "$name: does not show the options '$arguments'"
            fi
        fi
        touch "$rundir/xfce.deactivate"
        if [ -n "$pids" ]; then
            if gone=$(wait_until_gone 2000); then
                log "$name: deactivated, processes gone after $gone ms"
            else
                fail "$name: Rivoline still runs 2 s after --deactivate: $(saver_pids)"
            fi
        fi
        touch "$rundir/xfce.done"
        for _ in $(seq 50); do kill -0 "$session" 2>/dev/null || break; sleep 0.1; done
    }
    run_xfce xfce ""
    run_xfce xfce-options "$options"
else
    log "xfce4-screensaver: not installed (Debian 12 has no such package), its cases are left out"
fi

after=$(config_state)
[ "$before" = "$after" ] || fail "the savers changed the user's settings folder:
$before
---
$after"
[ -z "$(ls -A /usr/lib/rivoline | grep -vxE 'Rivoline.scr|rivoline-idle')" ] \
    || fail "the savers wrote into /usr/lib/rivoline: $(ls /usr/lib/rivoline)"

# --- --window-id embeds into a window of another program and ends with it.
DISPLAY="$display" xmessage -geometry 320x240+40+40 -title rivoline-host ' ' >/dev/null 2>&1 &
host=$!
started_pids="$started_pids $host"
host_id=""
for _ in $(seq 50); do
    host_id=$(DISPLAY="$display" xdotool search --onlyvisible --name '^rivoline-host$' 2>/dev/null | head -n 1)
    [ -n "$host_id" ] && break
    sleep 0.1
done
if [ -z "$host_id" ]; then
    fail "no host window for --window-id"
else
    host_hex=$(printf '0x%x' "$host_id")
    as_user "$command" --window-id "$host_hex" >"$work/window-id.log" 2>&1 &
    embedded=$!
    started_pids="$started_pids $embedded"
    sleep 4
    # The program's window, known by its process id, is now a child of the
    # host and covers it.
    pid=$(saver_pids)
    pid=${pid%% *}
    covering=""
    for child in $(DISPLAY="$display" xwininfo -children -id "$host_hex" \
            | awk '/^ +0x/ && / 320x240\+0\+0 / { print $1 }'); do
        DISPLAY="$display" xprop -id "$child" _NET_WM_PID | grep -q "= ${pid:-none}\$" \
            && covering=$child
    done
    DISPLAY="$display" import -window "$host_hex" "$shots/window-id.png"
    [ -n "$covering" ] || fail "--window-id $host_hex: no window of the program covers the host"
    scene_shown window-id 320 240 || fail "--window-id $host_hex: the host does not show the scene"
    destroyed=$(date +%s%N)
    kill "$host"
    wait "$host" 2>/dev/null
    for _ in $(seq 60); do kill -0 "$embedded" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$embedded" 2>/dev/null; then
        fail "--window-id: still running 3 s after its window was destroyed"
    else
        wait "$embedded"; code=$?
        log "--window-id $host_hex: embedded, ended with $code $(ms_since "$destroyed") ms after the window was destroyed"
        [ "$code" -eq 0 ] || fail "--window-id: ended with $code"
    fi
fi

# --- Stopped for two seconds and continued, as daemons do while their unlock
# dialog is up: it draws on, and SIGTERM still ends it with 0 within a second.
as_user "$command" --root >"$work/root.log" 2>&1 &
runner=$!
started_pids="$started_pids $runner"
pid=""
for _ in $(seq 50); do pid=$(saver_pids); [ -n "$pid" ] && break; sleep 0.1; done
pid=${pid%% *}
if [ -z "$pid" ]; then
    fail "rivoline --root did not start"
else
    sleep 3
    kill -STOP "$pid"
    sleep 2
    shot stopped
    kill -CONT "$pid"
    sleep 1
    shot continued
    sleep 1
    shot continued-later
    scene_shown continued || fail "after SIGCONT the scene is not shown"
    if [ "$(convert "$shots/stopped.png" "$shots/continued-later.png" -compose difference \
            -composite -format '%[fx:mean>0]' info:)" = 1 ] \
        && [ "$(convert "$shots/continued.png" "$shots/continued-later.png" -compose difference \
            -composite -format '%[fx:mean>0]' info:)" = 1 ]; then
        log "SIGSTOP for 2 s, SIGCONT: the picture goes on changing"
    else
        fail "after SIGCONT the picture stands still"
    fi
    termed=$(date +%s%N)
    kill -TERM "$pid"
    for _ in $(seq 40); do kill -0 "$runner" 2>/dev/null || break; sleep 0.05; done
    if kill -0 "$runner" 2>/dev/null; then
        fail "still running 2 s after SIGTERM"
    else
        wait "$runner"; code=$?
        took=$(ms_since "$termed")
        log "SIGTERM: ended with $code after $took ms"
        [ "$code" -eq 0 ] || fail "SIGTERM: ended with $code"
        [ "$took" -le 1000 ] || fail "SIGTERM: took $took ms"
    fi
fi

# --- Purged, nothing of it stays.
kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
xvfb_pid=""
userdel -f -r "$user" 2>/dev/null
if DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq rivoline >"$work/purge.log" 2>&1; then
    left=$(echo "$installed_files" | while read -r f; do [ -e "$f" ] && echo "$f"; done)
    [ -e /usr/lib/rivoline ] && left="$left /usr/lib/rivoline"
    # dpkg keeps a folder that still holds files nobody installed, and says so.
    kept=$(grep -i 'not empty so not removed' "$work/purge.log")
    [ -z "$kept" ] || fail "purge: $kept"
    [ -z "$left" ] || fail "purge left: $left"
    [ -z "$left" ] && log "purged: none of the $(echo "$installed_files" | wc -l) files is left"
else
    tail -n 20 "$work/purge.log"
    fail "apt-get purge rivoline"
fi

log "screenshots in $shots; stage took $(( $(date +%s) - started )) s"
exit $status
