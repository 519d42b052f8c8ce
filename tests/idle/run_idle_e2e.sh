#!/bin/bash
# rivoline-idle end to end, as an ordinary user under sway's headless
# backend (sway refuses root) with two outputs, on the package as installed:
#
#   run_idle_e2e.sh DEB IDLE_INHIBITOR SHOTS_DIR
#
# IDLE_INHIBITOR is tests/idle/idle_inhibitor.c built for this system. Run as
# root (it installs DEB, makes a user, and purges the package at the end).
# Cases: the saver on both outputs within a few seconds of idleness (checked
# on a screenshot of each), ended by a key, back after the next idle time; a
# second instance that says so and does nothing; an idle inhibitor on a
# visible window that keeps the saver away, until it goes; --stop; the
# settings dialog's switch, and what it says when it cannot write the
# autostart entry; and the compositor's end, after which the command ends
# with 0 (also under Mutter and KWin, with the session bus still there) and
# the next compositor's instance starts.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
[ $# -eq 3 ] || { echo "usage: $0 DEB IDLE_INHIBITOR SHOTS_DIR" >&2; exit 2; }
deb=$(realpath "$1")
inhibitor=$(realpath "$2")
mkdir -p "$3"
shots=$(realpath "$3")
# The checkout may lie in a folder only root can enter (mode 700): what runs
# as the user starts in /, reads and writes only its own folders ($home,
# $work, $rundir), and root copies back what is kept.
cd /
check_shot="$here/../windows/check_saver_shot.py"
user=rivoline-idle-e2e
home=/home/$user
started=$(date +%s)
status=0

log() { echo "idle: $*"; }
fail() { log "FAIL: $*"; status=1; }

mkdir -p "$shots"
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/tmp/idle-install.log 2>&1; then
    tail -n 20 /tmp/idle-install.log
    log "FAIL: apt-get install $deb"
    exit 1
fi
log "$(dpkg-query -W -f='sway ${Version}' sway)"
userdel -f -r "$user" >/dev/null 2>&1
useradd -m -d "$home" -s /bin/sh "$user" || { log "FAIL: useradd"; exit 1; }
rundir=$(mktemp -d)
chown "$user" "$rundir"
chmod 700 "$rundir"
work=$(mktemp -d)
chown "$user" "$work"
cp "$inhibitor" "$work/idle_inhibitor"
chmod 755 "$work/idle_inhibitor"
# The user's scene: what the shot checker looks for.
install -d -o "$user" "$home/.config" "$home/.config/Rivoline"
printf '[General]\nColor=#ffff00ff\nCount=30\nPlasma=true\nRotate=false\n' \
    >"$home/.config/Rivoline/Rivoline.ini"
chown -R "$user" "$home/.config"
cat >"$work/sway.conf" <<'CONF'
output HEADLESS-1 mode 1024x768 position 0 0
output HEADLESS-2 mode 800x600 position 1024 0
CONF

as_user() {
    setpriv --reuid="$user" --regid="$user" --init-groups \
        env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin USER="$user" LOGNAME="$user" \
        XDG_RUNTIME_DIR="$rundir" LANG=C.UTF-8 ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY=$WAYLAND_DISPLAY} \
        ${SWAYSOCK:+SWAYSOCK=$SWAYSOCK} "$@"
}
savers() { pgrep -u "$user" -f '^/usr/lib/rivoline/Rivoline.scr -platform wayland /s' | wc -l; }
# wait_for SECONDS COMMAND...: until COMMAND succeeds; the seconds it took.
wait_for() {
    local limit=$1 from
    shift
    from=$(date +%s%N)
    while ! "$@"; do
        [ $(( ($(date +%s%N) - from) / 1000000 )) -ge $((limit * 1000)) ] && return 1
        sleep 0.2
    done
    waited_ms=$(( ($(date +%s%N) - from) / 1000000 ))
}
saver_running() { [ "$(savers)" -ge 1 ]; }
no_saver() { [ "$(savers)" -eq 0 ]; }
key() { as_user wtype -s 300 -P space -s 100 -p space || log "wtype failed"; }
# Takes the shot NAME of both outputs and checks each for the scene, again
# every 2 s for up to 16 s: the saver's first frames with the plasma come
# slowly on a loaded machine.
both_drawn() {
    local name=$1 tries=0 out1 out2
    while :; do
        as_user grim "$work/$name.png" 2>"$work/grim.log" || { cat "$work/grim.log"; return 1; }
        convert "$work/$name.png" -crop 1024x768+0+0 +repage "$work/$name-1.png"
        convert "$work/$name.png" -crop 800x600+1024+0 +repage "$work/$name-2.png"
        out1=$(python3 "$check_shot" "$work/$name-1.png" 1024 768) \
            && out2=$(python3 "$check_shot" "$work/$name-2.png" 800 600) && break
        tries=$((tries + 1))
        [ $tries -ge 8 ] && break
        sleep 2
    done
    cp "$work/$name.png" "$shots/"
    echo "$out1" | sed 's/^/    output 1: /'
    echo "${out2:-not drawn}" | sed 's/^/    output 2: /'
    [ $tries -lt 8 ]
}

cleanup() {
    [ -n "${idle_pid:-}" ] && kill "$idle_pid" 2>/dev/null
    [ -n "${inhibitor_pid:-}" ] && kill "$inhibitor_pid" 2>/dev/null
    [ -n "${sway_pid:-}" ] && kill "$sway_pid" 2>/dev/null
    wait 2>/dev/null
    userdel -f -r "$user" >/dev/null 2>&1
    rm -rf "$rundir" "$work"
}
trap cleanup EXIT

# --- sway, headless, without a GPU.
as_user env WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_HEADLESS_OUTPUTS=2 sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pid=$!
socket_up() { ls "$rundir" | grep -qx 'wayland-[0-9]*' && ls "$rundir" | grep -q '^sway-ipc'; }
if ! wait_for 20 socket_up; then
    tail -n 20 "$work/sway.log"
    log "FAIL: sway did not start"
    exit 1
fi
export WAYLAND_DISPLAY SWAYSOCK
sway_pid=$(pgrep -u "$user" -x sway)
WAYLAND_DISPLAY=$(ls "$rundir" | grep -x 'wayland-[0-9]*' | head -n 1)
SWAYSOCK=$rundir/$(ls "$rundir" | grep '^sway-ipc' | head -n 1)
log "sway runs on $WAYLAND_DISPLAY: $(as_user swaymsg -t get_outputs | python3 -c '
import json, sys
print(", ".join("%s %dx%d" % (o["name"], o["rect"]["width"], o["rect"]["height"]) for o in json.load(sys.stdin)))')"
check_out=$(as_user rivoline-idle --check 2>&1)
echo "$check_out" | grep -q 'ext-idle-notify-v1' || fail "rivoline-idle --check: $check_out"

# --- Idle for 3 s: the saver on both outputs.
as_user rivoline-idle --delay 3 >"$work/idle.log" 2>&1 &
idle_pid=$!
if wait_for 15 saver_running; then
    log "the saver started $waited_ms ms after rivoline-idle (delay 3 s): $(savers) process"
    both_drawn idle-saver || fail "the saver started by idleness does not show the scene on both outputs"
else
    fail "no saver 15 s after rivoline-idle --delay 3 started"
fi

# --- A key ends it; 3 s later it is back.
key
if wait_for 5 no_saver; then
    log "a key ended the saver after $waited_ms ms"
else
    fail "the saver still runs 5 s after a key"
fi
if wait_for 15 saver_running; then
    log "the saver came back $waited_ms ms after it ended"
    both_drawn idle-saver-again || fail "the saver that came back does not show the scene"
else
    fail "the saver did not come back after another 3 s without input"
fi
key
wait_for 5 no_saver || fail "the saver that came back still runs 5 s after a key"

# --- A second instance in the same session does nothing, and says so.
second=$(as_user timeout 20 rivoline-idle --delay 3 2>&1)
second_status=$?
if [ $second_status -eq 0 ] && echo "$second" | grep -q 'already running in this session'; then
    log "a second instance: status 0, \"$second\""
else
    fail "a second instance: status $second_status, \"$second\""
fi

# --- An idle inhibitor on a visible window keeps the saver away.
as_user "$work/idle_inhibitor" >"$work/inhibitor.log" 2>&1 &
inhibiting() { grep -qx inhibiting "$work/inhibitor.log"; }
if wait_for 10 inhibiting; then
    # The client itself, not the shell that started it.
    inhibitor_pid=$(pgrep -u "$user" -x idle_inhibitor)
    sleep 9
    if no_saver; then
        log "with the inhibitor's window shown: no saver after 9 s (delay 3 s)"
        as_user grim "$work/idle-inhibited.png" 2>/dev/null && cp "$work/idle-inhibited.png" "$shots/"
    else
        fail "the saver started although a visible window holds an idle inhibitor"
        key
    fi
    kill "$inhibitor_pid"
    wait "$inhibitor_pid" 2>/dev/null
    inhibitor_pid=""
    if wait_for 15 saver_running; then
        log "the inhibitor gone, the saver started after $waited_ms ms"
        # The key goes to the saver's window once it is shown: sent while the
        # program still starts, it reaches no window (the compositor counts it
        # as the user's return all the same, and rivoline-idle ends the saver
        # 5 s later, which is not what this case checks).
        both_drawn idle-saver-uninhibited \
            || fail "the saver after the inhibitor went does not show the scene"
    else
        fail "no saver within 15 s after the inhibitor went"
    fi
    key
    wait_for 5 no_saver || fail "the saver still runs 5 s after a key"
else
    cat "$work/inhibitor.log"
    fail "the inhibitor client did not start"
fi

# --- --stop ends the session's instance.
stop_out=$(as_user timeout 20 rivoline-idle --stop 2>&1)
stop_status=$?
if [ $stop_status -eq 0 ] && wait "$idle_pid"; then
    log "--stop: status 0, \"$stop_out\"; the instance ended with 0"
else
    fail "--stop: status $stop_status, \"$stop_out\"; the instance: $(cat "$work/idle.log")"
fi
idle_pid=""

# --- The settings dialog's switch (Alt+S) starts the command for the session
# and writes the autostart entry; again, it removes the entry and ends it.
entry=$home/.config/autostart/rivoline-idle.desktop
idle_runs() { pgrep -u "$user" -x rivoline-idle >/dev/null; }
entry_written() { grep -qx 'Exec=/usr/lib/rivoline/rivoline-idle' "$entry" 2>/dev/null; }
switched_on() { entry_written && idle_runs; }
switched_off() { [ ! -e "$entry" ] && ! idle_runs; }
alt_s() { as_user wtype -s 300 -M alt -P s -s 100 -p s -m alt || log "wtype failed"; }
as_user /usr/lib/rivoline/Rivoline.scr -platform wayland /c >"$work/dialog.log" 2>&1 &
dialog_pid=$!
dialog_up() { as_user swaymsg -t get_tree | grep -Eq '"name": ?"Settings"'; }
if wait_for 20 dialog_up; then
    sleep 1
    as_user grim "$work/idle-dialog.png" 2>/dev/null && cp "$work/idle-dialog.png" "$shots/"
    alt_s
    if wait_for 10 switched_on; then
        log "the dialog's switch on: the autostart entry written, rivoline-idle runs"
    else
        fail "the dialog's switch on: entry $(cat "$entry" 2>&1 | grep Exec), rivoline-idle $(pgrep -u "$user" -a rivoline-idle)"
    fi
    alt_s
    if wait_for 15 switched_off; then
        log "the dialog's switch off: the entry removed, rivoline-idle ended"
    else
        fail "the dialog's switch off: entry $(ls "$entry" 2>&1), rivoline-idle $(pgrep -u "$user" -a rivoline-idle)"
    fi
    # A folder the user cannot write: the box stays clear, nothing starts,
    # and the dialog says why below the switch (seen on the shot).
    chmod 500 "$home/.config/autostart"
    alt_s
    sleep 3
    as_user grim "$work/idle-dialog-refused.png" 2>/dev/null && cp "$work/idle-dialog-refused.png" "$shots/"
    if [ ! -e "$entry" ] && ! idle_runs && grep -q 'autostart entry could not be written' "$work/dialog.log"; then
        log "the switch with the autostart folder read-only: no entry, no rivoline-idle, \"$(grep 'autostart entry' "$work/dialog.log" | tail -n 1)\""
    else
        fail "the switch with the autostart folder read-only: entry $(ls "$entry" 2>&1), rivoline-idle $(pgrep -u "$user" -a rivoline-idle), $(cat "$work/dialog.log")"
    fi
    chmod 700 "$home/.config/autostart"
else
    fail "the settings dialog did not come up: $(cat "$work/dialog.log")"
fi
kill "$dialog_pid" 2>/dev/null
wait "$dialog_pid" 2>/dev/null

# --- The compositor goes: the command ends with 0.
as_user rivoline-idle --delay 3 >"$work/idle-last.log" 2>&1 &
idle_pid=$!
sleep 1
as_user swaymsg exit >/dev/null 2>&1
for _ in $(seq 50); do kill -0 "$idle_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$idle_pid" 2>/dev/null; then
    fail "rivoline-idle still runs 5 s after the compositor ended"
else
    wait "$idle_pid"
    last_status=$?
    [ $last_status -eq 0 ] || fail "rivoline-idle ended with $last_status when the compositor went"
    log "the compositor ended: rivoline-idle ended with $last_status, \"$(tail -n 1 "$work/idle-last.log")\""
fi
idle_pid=""
wait "$sway_pid" 2>/dev/null
sway_pid=""

# --- GNOME's Mutter and KDE's KWin, headless in a session bus of their own:
# the source each offers, and a saver started by 3 s of idleness. (Neither
# takes wtype's keys here, so --stop ends the saver.)
other_compositor() {
    local name=$1 source=$2 start=$3
    rm -rf "$rundir"/*
    cat >"$work/$name.sh" <<CASE
$start >"$work/$name.log" 2>&1 &
compositor=\$!
for _ in \$(seq 100); do ls "$rundir" | grep -qx 'wayland-[0-9a-z]*' && break; sleep 0.1; done
export WAYLAND_DISPLAY=\$(ls "$rundir" | grep -x 'wayland-[0-9a-z]*' | head -n 1)
rivoline-idle --check 2>&1
rivoline-idle --delay 3 >"$work/$name-idle.log" 2>&1 &
for _ in \$(seq 150); do pgrep -u $user -f '^/usr/lib/rivoline/Rivoline.scr -platform wayland /s' >/dev/null && break; sleep 0.1; done
echo "savers: \$(pgrep -c -u $user -f '^/usr/lib/rivoline/Rivoline.scr -platform wayland /s')"
rivoline-idle --stop >/dev/null 2>&1
echo "after --stop: \$(pgrep -c -u $user -f '^/usr/lib/rivoline/Rivoline.scr -platform wayland /s')"
# The compositor ends, the session bus stays (a logout and a new login, a
# crash): the instance ends with 0, and the next compositor's starts.
rivoline-idle --delay 3 >"$work/$name-idle2.log" 2>&1 &
idle=\$!
for _ in \$(seq 100); do grep -q 'starting Rivoline' "$work/$name-idle2.log" && break; sleep 0.1; done
kill \$compositor
wait \$compositor 2>/dev/null
for _ in \$(seq 50); do kill -0 \$idle 2>/dev/null || break; sleep 0.1; done
if kill -0 \$idle 2>/dev/null; then
    echo "after the compositor: still runs"
    kill \$idle
else
    wait \$idle
    echo "after the compositor: status \$?, \$(grep -m 1 'compositor has gone' "$work/$name-idle2.log" || tail -n 1 "$work/$name-idle2.log")"
fi
$start >>"$work/$name.log" 2>&1 &
compositor=\$!
for _ in \$(seq 100); do ls "$rundir" | grep -qx 'wayland-[0-9a-z]*' && break; sleep 0.1; done
export WAYLAND_DISPLAY=\$(ls "$rundir" | grep -x 'wayland-[0-9a-z]*' | head -n 1)
rivoline-idle --delay 3 >"$work/$name-idle3.log" 2>&1 &
idle=\$!
for _ in \$(seq 100); do [ -s "$work/$name-idle3.log" ] && break; sleep 0.1; done
echo "the next one on \$WAYLAND_DISPLAY: \$(head -n 1 "$work/$name-idle3.log")"
kill \$idle
wait \$idle 2>/dev/null
kill \$compositor
wait \$compositor 2>/dev/null
CASE
    chown "$user" "$work/$name.sh"
    local out
    out=$(WAYLAND_DISPLAY="" SWAYSOCK="" as_user timeout 90 dbus-run-session -- bash "$work/$name.sh" 2>&1)
    if echo "$out" | grep -q "idleness comes from $source" && echo "$out" | grep -qx 'savers: 1' \
            && echo "$out" | grep -qx 'after --stop: 0' \
            && echo "$out" | grep -qx 'after the compositor: status 0, rivoline-idle: the Wayland compositor has gone; ending' \
            && echo "$out" | grep -q '^the next one on .*: rivoline-idle: starting Rivoline after 3 s'; then
        log "$name: $(echo "$out" | tr '\n' ';')"
    else
        fail "$name: $out; its log: $(tail -n 5 "$work/$name.log" | tr '\n' ';')"
    fi
}
if command -v mutter >/dev/null; then
    other_compositor "mutter $(dpkg-query -W -f='${Version}' mutter)" \
        "GNOME's org.gnome.Mutter.IdleMonitor" \
        "mutter --headless --wayland --no-x11 --virtual-monitor 1024x768"
fi
if command -v kwin_wayland >/dev/null; then
    other_compositor "kwin $(dpkg-query -W -f='${Version}' kwin-wayland)" \
        "the compositor's ext-idle-notify-v1" \
        "kwin_wayland --virtual --no-lockscreen --width 1024 --height 768 --socket wayland-k"
fi

log "rivoline-idle's lines: $(grep '^rivoline-idle' "$work/idle.log" | tr '\n' '|')"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq rivoline >/dev/null 2>&1 || fail "apt-get purge rivoline"
log "screenshots in $shots; took $(( $(date +%s) - started )) s"
exit $status
