#!/bin/sh
# The saver on Wayland, as the toolkit runs it there (QT_QPA_PLATFORM=wayland),
# under sway without a GPU, with outputs that come, go and change size while
# it runs:
#
#   run_wayland_e2e.sh RIVOLINE_SCR SHOTS_DIR
#
# Debian 12's sway (1.7, wlroots 0.15) cannot remove an output of its
# headless backend (disabling one fails to commit), but one sway can run
# inside another: the inner sway's outputs are windows of the outer, headless
# one, and closing such a window unplugs the output. So the saver runs under
# the inner sway, whose outputs the stage adds (swaymsg create_output),
# resizes (output NAME mode WxH) and unplugs (the outer sway closes its
# window). Cases:
#   two outputs      a full-screen window on each, the scene drawn on each;
#   added output     its window (the time is printed), the scene drawn on it;
#   resized output   its window follows, the scene drawn;
#   unplugged output its window gone, one window per output left;
#   no output left   the saver keeps running; the next output gets a window;
#   workspace away   the saver rests (its CPU and wake-ups), and draws again
#                    once its workspace is back;
#   a key            (wtype) ends the saver with 0;
#   starts, again    the saver started 10 times more (or as many as
#                    RIVOLINE_WAYLAND_STARTS says), each under a headless
#                    sway of its own: both outputs covered and drawn, an
#                    output added and drawn, and set to 640x480 and drawn at
#                    that size; a fault in a start's order shows in some
#                    starts only.
# The headless seat has no pointer, so moves and clicks are left to the X11
# tests.
#
# sway refuses to run as root: as root the stage runs everything as the
# ordinary user rivoline-wl (created when missing). Exits 77 with one line
# where it cannot run (no sway, grim, wtype or the toolkit's Wayland plugin).
set -u
executable=$1
shots=$2
here=$(cd "$(dirname "$0")" && pwd)
check_shot="$here/../windows/check_saver_shot.py"
user=rivoline-wl

for tool in sway swaymsg grim wtype python3 convert setpriv; do
    command -v "$tool" >/dev/null || { echo "wayland: skipped, no $tool (scripts/setup.sh installs it)"; exit 77; }
done
if ! ls /usr/lib/*/qt5/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1; then
    echo "wayland: skipped, the toolkit has no Wayland plugin (qtwayland5)"
    exit 77
fi

start=$(date +%s)
mkdir -p "$shots"
work=$(mktemp -d "${TMPDIR:-/tmp}/rivoline-wayland-e2e.XXXXXX")
status=0
log() { echo "wayland: $*"; }
fail() {
    log "FAIL: $*"
    status=1
}

if [ "$(id -u)" -eq 0 ]; then
    id "$user" >/dev/null 2>&1 || useradd -M -d /nonexistent -s /usr/sbin/nologin "$user" \
        || { log "FAIL: useradd $user"; exit 1; }
    chown "$user" "$work"
    run_as() { setpriv --reuid="$user" --regid="$user" --init-groups "$@"; }
else
    run_as() { "$@"; }
fi
chmod 755 "$work"
rundir="$work/run"
# The user's shots go into a folder of its own: SHOTS_DIR may lie in a
# checkout that only root can enter. They are copied there at the end.
own_shots="$work/shots"
mkdir -m 700 "$rundir" "$work/home" "$own_shots"
[ "$(id -u)" -ne 0 ] || chown "$user" "$rundir" "$work/home" "$own_shots"

# A private copy: the saver reads Rivoline.ini beside itself. An opaque
# magenta grid and some dozens of walkers, as the shot check wants.
cp "$executable" "$work/Rivoline.scr"
printf '[General]\nColor=#ffff00ff\nCount=30\nPlasma=true\nRotate=false\n' >"$work/Rivoline.ini"

# Runs a command in the user's Wayland session: SESSION is outer or inner.
in_session() {
    session=$1
    shift
    display=wayland-1
    [ "$session" = inner ] && display=wayland-2
    [ "$session" = starts ] && display=wayland-3
    run_as env -i HOME="$work/home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        XDG_RUNTIME_DIR="$rundir" WAYLAND_DISPLAY=$display SWAYSOCK="$rundir/$session.sock" \
        WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 "$@"
}
inner() { in_session inner "$@"; }

cat >"$work/outer.conf" <<'EOF'
output HEADLESS-1 mode 1920x1080 position 0 0
default_border none
for_window [app_id="wlroots"] floating enable
EOF
cat >"$work/inner.conf" <<'EOF'
output WL-1 mode 1024x768 position 0 0
output WL-2 mode 800x600 position 1024 0
default_border none
EOF

# The shells in the background that run the two sways and the saver; each
# runs its program as a child.
pids=""
cleanup() {
    for pid in $pids; do
        pkill -P "$pid" 2>/dev/null
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    cp -R "$own_shots/." "$shots/" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A fresh runtime folder: the outer sway makes wayland-1, the inner wayland-2.
in_session outer env WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=1 \
    sway -c "$work/outer.conf" >"$work/outer.log" 2>&1 &
pids="$!"
for _ in $(seq 50); do [ -S "$rundir/outer.sock" ] && [ -S "$rundir/wayland-1" ] && break; sleep 0.1; done
# Without direct scan-out: with it, wlroots 0.15 hands a screenshot the
# output's last composed picture, which can be the grey from before the
# saver's window came (seen in about one shot of five), while the screen
# itself shows the window's buffer.
in_session outer env WAYLAND_DISPLAY=wayland-1 WLR_BACKENDS=wayland WLR_WL_OUTPUTS=2 \
    SWAYSOCK="$rundir/inner.sock" sway -D noscanout -c "$work/inner.conf" >"$work/inner.log" 2>&1 &
pids="$pids $!"
for _ in $(seq 50); do [ -S "$rundir/inner.sock" ] && [ -S "$rundir/wayland-2" ] && break; sleep 0.1; done
if ! inner swaymsg -t get_outputs >/dev/null 2>&1; then
    log "FAIL: sway did not start; end of its logs:"
    tail -n 20 "$work/outer.log" "$work/inner.log"
    exit 1
fi

# Each asks the inner sway, or the one in $asked.
outputs() { in_session "${asked:-inner}" swaymsg -r -t get_outputs | python3 "$here/sway_state.py" outputs; }
windows() { in_session "${asked:-inner}" swaymsg -r -t get_tree | python3 "$here/sway_state.py" windows; }
# Waits up to SECONDS for the saver's windows to be exactly one per output,
# each filling its output; prints the seconds it took.
wait_covered() {
    t0=$(date +%s%N)
    end=$(( $(date +%s) + $1 ))
    while :; do
        want=$(outputs | sort)
        got=$(windows | sort)
        if [ -n "$want" ] && [ "$want" = "$got" ]; then
            echo "$(( ($(date +%s%N) - t0) / 1000000 )) ms"
            return 0
        fi
        [ "$(date +%s)" -lt "$end" ] || break
        sleep 0.1
    done
    echo "outputs: $(echo $want); the saver's windows: $(echo $got)"
    return 1
}
# Takes the output NAME's picture as SHOT until it shows the scene (for up to
# 12 s: on a loaded machine the first frames with the plasma come slowly);
# prints the check's figures.
drawn() {
    name=$1 shot=$2
    end=$(( $(date +%s) + 12 ))
    size=$(outputs | awk -v n="$name" '$1 == n { sub(/\+.*/, "", $2); print $2 }')
    while :; do
        # (A sway that hangs must not hold the stage up for ever.)
        [ -n "$name" ] && in_session "${asked:-inner}" timeout 10 grim -o "$name" "$own_shots/$shot.png" 2>/dev/null
        if figures=$(python3 "$check_shot" "$own_shots/$shot.png" "${size%x*}" "${size#*x}"); then
            echo "    $name: $figures"
            return 0
        fi
        [ "$(date +%s)" -lt "$end" ] || break
        sleep 1
    done
    echo "$figures" | sed 's/^/    /'
    return 1
}

# --- Two outputs.
inner env QT_QPA_PLATFORM=wayland "$work/Rivoline.scr" /s >"$work/saver.log" 2>&1 &
saver=$!
pids="$pids $saver"
if took=$(wait_covered 15); then
    log "two outputs: a full-screen window on each after $took"
else
    fail "two outputs: $took"
fi
for name in WL-1 WL-2; do
    drawn "$name" "two-outputs-$name" || fail "two outputs: the scene is not drawn on $name"
done
inner timeout 10 grim "$own_shots/two-outputs.png" # both, side by side, for people to look at

# --- An output added: a window within a second. sway lists the window once
# its first frame is there, which takes the first frame's shading too (1.5 s
# here when idle): the limit leaves room for a loaded machine. The output
# itself is listed a moment after the command: until then the two count as
# covered.
inner swaymsg create_output >/dev/null
end=$(( $(date +%s) + 5 ))
while [ "$(outputs | wc -l)" -lt 3 ] && [ "$(date +%s)" -lt "$end" ]; do sleep 0.1; done
if took=$(wait_covered 6); then
    log "added output: covered after $took"
else
    fail "added output: not covered within 6 s: $took"
fi
added=$(outputs | awk '$1 != "WL-1" && $1 != "WL-2" { print $1 }' | head -n 1)
drawn "$added" added-output || fail "added output: the scene is not drawn on $added"

# --- An output that changes size: its window follows.
inner swaymsg output "$added" mode 640x480 >/dev/null
if took=$(wait_covered 3); then
    log "resized output: the window follows after $took"
else
    fail "resized output: $took"
fi
drawn "$added" resized-output || fail "resized output: the scene is not drawn on $added"

# --- An output unplugged: its window goes, and no other output gets it.
in_session outer swaymsg '[title="wlroots - WL-2"] kill' >/dev/null
if took=$(wait_covered 3); then
    log "unplugged output: one window per output left after $took ($(windows | wc -l) windows)"
else
    fail "unplugged output: $took"
fi

# --- Every output unplugged: the saver waits, and covers the next one.
in_session outer swaymsg '[app_id="wlroots"] kill' >/dev/null
sleep 1
if [ -n "$(outputs)" ] || [ -n "$(windows)" ]; then
    fail "no output left: still outputs ($(echo $(outputs))) or windows ($(echo $(windows)))"
elif ! kill -0 "$saver" 2>/dev/null; then
    fail "no output left: the saver ended"
else
    inner swaymsg create_output >/dev/null
    if took=$(wait_covered 6); then
        log "no output left: the saver ran on, and the next output was covered after $took"
    else
        fail "no output left, then one added: $took"
    fi
    next=$(outputs | awk '{ print $1 }' | head -n 1)
    drawn "$next" next-output || fail "no output left, then one added: the scene is not drawn"
fi

# --- Its workspace switched away: sway stops its frame callbacks, the
# toolkit takes the window for unexposed, and the saver rests: next to no
# CPU and no frame timer (its main thread wakes a few times a second at
# most, not forty). Switched back, it draws again within a second.
rest_case() {
    # The saver itself, below the shells and setpriv that started it.
    pid=$saver
    while [ "$(cat /proc/$pid/comm 2>/dev/null)" != Rivoline.scr ]; do
        pid=$(cat /proc/$pid/task/*/children 2>/dev/null | awk '{ print $1; exit }')
        [ -n "$pid" ] || { fail "rest: the saver's process not found"; return; }
    done
    ticks() { awk '{ sub(/.*\) /, ""); print $12 + $13 }' /proc/$pid/stat; }
    wakes() { awk '/^voluntary_ctxt_switches/ { print $2 }' /proc/$pid/status; }
    back=$(inner swaymsg -r -t get_workspaces \
        | python3 -c 'import json, sys; print([w["name"] for w in json.load(sys.stdin) if w["focused"]][0])')
    inner swaymsg workspace rest-away >/dev/null
    sleep 1
    t0=$(ticks) w0=$(wakes)
    sleep 4
    t1=$(ticks) w1=$(wakes)
    cpu=$(( (t1 - t0) * 100 / 4 ))        # hundredths of a % of one core
    wakeups=$(( (w1 - w0) / 4 ))          # a second
    inner swaymsg workspace "$back" >/dev/null
    t2=$(ticks)
    sleep 1
    t3=$(ticks)
    drawing=$(( t3 - t2 ))               # % of one core in the second after
    log "rest: workspace away $((cpu / 100)).$((cpu % 100 / 10)) % of a core, $wakeups wake-ups a second; back: $drawing % in the first second"
    # Wide margins for a loaded machine: drawing costs tens of %.
    [ "$cpu" -lt 500 ] || fail "rest: $((cpu / 100)) % of a core with its workspace away"
    [ "$wakeups" -lt 15 ] || fail "rest: $wakeups wake-ups a second with its workspace away"
    [ "$drawing" -gt 5 ] || fail "rest: drawing not again within a second of the workspace back"
}
rest_case

# --- A key ends it with 0 (wtype's keyboard enters first, then the key).
inner wtype -s 300 -P space -s 100 -p space
end=$(( $(date +%s) + 5 ))
while kill -0 "$saver" 2>/dev/null && [ "$(date +%s)" -lt "$end" ]; do sleep 0.1; done
if kill -0 "$saver" 2>/dev/null; then
    fail "a key: the saver still runs 5 s after it"
    kill "$saver"
else
    wait "$saver"
    code=$?
    [ "$code" -eq 0 ] && log "a key: the saver ended with 0" || fail "a key: the saver ended with $code"
fi
# --- The preview: no other program's window can be embedded on Wayland, so
# it ends at once, with 0 and one line, rather than wait for a host.
started=$(date +%s%N)
inner timeout 10 env QT_QPA_PLATFORM=wayland "$work/Rivoline.scr" /p 12345 \
    >"$work/preview.log" 2>&1
code=$?
took=$(( ($(date +%s%N) - started) / 1000000 ))
lines=$(grep -c . "$work/preview.log")
if [ "$code" -eq 0 ] && [ "$lines" -eq 1 ] && grep -q '^Rivoline: ' "$work/preview.log"; then
    log "preview: ended with 0 after $took ms, saying: $(cat "$work/preview.log")"
else
    fail "preview: exit $code after $took ms, $lines lines of standard error:"
    sed 's/^/    /' "$work/preview.log"
fi

# --- Starts, again and again. A start lays out every window at once, and
# the compositor configures, maps and shows them in whatever order it gets
# to them: a window that misses its first frame, or a size given while it
# rests, shows in some starts and not in others. Each start has a headless
# sway of its own with two outputs as at the first start (without direct
# scan-out, as above): both covered and drawn, an output added and drawn,
# set to 640x480 and drawn at that size (a scene left at the size before
# shows as its corner, which the shot check refuses); then SIGTERM ends the
# saver with 0, and the sway. (Not under the nested sway: wlroots 0.15's
# Wayland backend, adding an output, can read the outer sway's events in a
# round trip and then wait for more that never come, and hangs for good;
# seen once in some twenty added outputs on two busy cores.) Stops at the
# first start that fails: its shots, standard error and the sway's log tell
# why.
# The program named NAME below the shells and setpriv that started PID.
process_below() {
    pid=$1
    while [ "$(cat /proc/$pid/comm 2>/dev/null)" != "$2" ]; do
        pid=$(cat /proc/$pid/task/*/children 2>/dev/null | awk '{ print $1; exit }')
        [ -n "$pid" ] || return 1
    done
    echo "$pid"
}
# Ends the program NAME started as PID with SIGTERM (SIGKILL after 5 s);
# sets $ended to its exit code, or to "hung". (Not in a subshell: only
# this shell can wait for its children.)
end_started() {
    program=$(process_below "$1" "$2") && kill -TERM "$program"
    until=$(( $(date +%s) + 5 ))
    while kill -0 "$1" 2>/dev/null && [ "$(date +%s)" -lt "$until" ]; do sleep 0.1; done
    if kill -0 "$1" 2>/dev/null; then
        [ -z "$program" ] || kill -KILL "$program"
        pkill -KILL -P "$1"
        wait "$1"
        ended=hung
        return
    fi
    wait "$1"
    ended=$?
}
cat >"$work/starts.conf" <<'EOF'
output HEADLESS-1 mode 1024x768 position 0 0
output HEADLESS-2 mode 800x600 position 1024 0
default_border none
EOF
starts_case() {
    count=${RIVOLINE_WAYLAND_STARTS:-10}
    layout="HEADLESS-1 1024x768+0+0
HEADLESS-2 800x600+1024+0"
    asked=starts
    broke=""
    t0=$(date +%s)
    n=1
    while [ "$n" -le "$count" ]; do
        broke=""
        in_session starts env WLR_BACKENDS=headless WLR_HEADLESS_OUTPUTS=2 \
            sway -D noscanout -c "$work/starts.conf" >"$work/starts-sway.log" 2>&1 &
        compositor=$!
        pids="$pids $compositor"
        until=$(( $(date +%s) + 5 ))
        while [ "$(outputs 2>/dev/null | sort)" != "$layout" ] && [ "$(date +%s)" -lt "$until" ]; do
            sleep 0.1
        done
        [ "$(outputs 2>/dev/null | sort)" = "$layout" ] \
            || broke="sway's outputs not as asked: $(echo $(outputs 2>/dev/null))"
        # Every other start as slow as the first: without the GL driver's
        # cache of built shaders its first frames take a second or more
        # longer, which shifts its windows' first frames against what the
        # compositor does meanwhile.
        [ $((n % 2)) -eq 0 ] || rm -rf "$work/home/.cache"
        started=""
        if [ -z "$broke" ]; then
            in_session starts env QT_QPA_PLATFORM=wayland "$work/Rivoline.scr" /s \
                >"$work/start.log" 2>&1 &
            started=$!
            pids="$pids $started"
            took=$(wait_covered 15) || broke="both outputs not covered: $took"
        fi
        for name in HEADLESS-1 HEADLESS-2; do
            [ -z "$broke" ] || break
            drawn "$name" "start-$name" >"$work/start.drawn" \
                || broke="the scene not drawn on $name: $(cat "$work/start.drawn")"
        done
        if [ -z "$broke" ]; then
            in_session starts swaymsg create_output >/dev/null
            # Listed a moment later: until then the two count as covered.
            until=$(( $(date +%s) + 5 ))
            while [ "$(outputs | wc -l)" -lt 3 ] && [ "$(date +%s)" -lt "$until" ]; do sleep 0.1; done
            took=$(wait_covered 6) || broke="the added output not covered: $took"
        fi
        if [ -z "$broke" ]; then
            drawn HEADLESS-3 start-added >"$work/start.drawn" \
                || broke="the scene not drawn on the added output: $(cat "$work/start.drawn")"
        fi
        if [ -z "$broke" ]; then
            in_session starts swaymsg output HEADLESS-3 mode 640x480 >/dev/null
            took=$(wait_covered 3) || broke="the added output at 640x480 not covered: $took"
        fi
        if [ -z "$broke" ]; then
            drawn HEADLESS-3 start-resized >"$work/start.drawn" \
                || broke="the scene not drawn at 640x480: $(cat "$work/start.drawn")"
        fi
        if [ -n "$started" ]; then
            end_started "$started" Rivoline.scr
            [ -n "$broke" ] || [ "$ended" = 0 ] || broke="SIGTERM: the saver ended with $ended"
        fi
        end_started "$compositor" sway
        if [ -n "$broke" ]; then
            fail "start $n of $count: $broke"
            log "start $n's standard error, and the end of its sway's log:"
            sed 's/^/    /' "$work/start.log"
            tail -n 15 "$work/starts-sway.log" | sed 's/^/    /'
            break
        fi
        n=$((n + 1))
    done
    asked=""
    [ -n "$broke" ] \
        || log "starts: $count starts, each with both outputs, an added one and its new size drawn, in $(( $(date +%s) - t0 )) s"
}
starts_case

if [ $status -ne 0 ]; then
    log "the saver's standard error:"
    sed 's/^/    /' "$work/saver.log"
    log "the end of the sways' logs:"
    tail -n 15 "$work/outer.log" "$work/inner.log" | sed 's/^/    /'
fi
log "took $(( $(date +%s) - start )) s; shots in $shots"
exit $status
