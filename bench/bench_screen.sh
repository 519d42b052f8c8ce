#!/bin/bash
# The frames a user sees: the real Rivoline.scr /s, full screen on an Xvfb of
# each size, 100 walkers, plasma on and off, still and turning, with its
# buffer swaps counted by the GL probe preloaded into it; by turns with the
# two yardsticks of bench_widget (the floor drawn directly every frame, and a
# multisampled widget that only clears).
#
#   bench/bench_screen.sh BUILD_DIR [SECONDS] [ROUNDS] [SIZE...]
#       e.g. bench/bench_screen.sh build 10 3 3840x2160 2560x1440 1920x1080 800x600
#   BEFORE=/path/to/an/older/Rivoline.scr bench/bench_screen.sh ...
#       also runs that executable in every round, as "before".
#   CASES="clear floor-on saver-true-true" bench/bench_screen.sh ...
#       only these cases (names as printed: saver-PLASMA-ROTATE); the cases
#       fps-PLASMA-ROTATE, run only when named, are the saver with --fps, and
#       preview-PLASMA-ROTATE (before-preview-... with BEFORE), also run only
#       when named, are Rivoline.scr /p in a full-screen host window (as the
#       daemons run it), with its ratio to /s of the same round.
#
# Each case runs SECONDS (default 10); the swaps of its first SKIP seconds
# (default 2; at 3840 x 2160 the first frames with the plasma take about 4 s)
# are left out. A round is every case once at one size, under the machine lock
# (MACHINE_LOCK, by default /tmp/rivoline-machine.lock), which is released
# between rounds. Prints one line per case and round, then per size the
# medians over the rounds: ms between swaps, frames a second, and the ratios
# of the round (saver against the floor widget with the same plasma, and
# against the clear widget; and plasma on against plasma off for the same
# executable and turn). Without SIZE: all four sizes, largest first.
set -u
build=$(cd "${1:?usage: bench_screen.sh BUILD_DIR [SECONDS] [ROUNDS] [SIZE...]}" && pwd)
seconds=${2:-10}
rounds=${3:-3}
shift $(( $# < 3 ? $# : 3 ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(3840x2160 2560x1440 1920x1080 800x600)
skip=${SKIP:-2}
lock=${MACHINE_LOCK:-/tmp/rivoline-machine.lock}

probe=$build/tests/soak/gl_error_probe.so
widget=$build/bench/bench_widget
for file in "$probe" "$widget" "$build/Rivoline.scr"; do
    [ -e "$file" ] || { echo "missing $file (build the targets Rivoline, gl_error_probe, bench_widget)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A saver reads Rivoline.ini beside itself: one copy per kind of executable
# and setting, so that neither the build nor the user's settings are touched.
saver_dir() { # NAME EXECUTABLE PLASMA ROTATE
    local dir=$work/$1-$3-$4
    if [ ! -d "$dir" ]; then
        mkdir -p "$dir"
        cp "$2" "$dir/Rivoline.scr"
        printf '[General]\nColor=#3200ff00\nCount=100\nPlasma=%s\nRotate=%s\n' "$3" "$4" >"$dir/Rivoline.ini"
    fi
    echo "$dir"
}

# Runs a command for $seconds on $display and prints its mean ms between swaps.
run_case() {
    local log=$work/log
    env DISPLAY=":$display" XDG_CONFIG_HOME="$work/config" GL_PROBE_SKIP_SECONDS=$skip \
        LD_PRELOAD="$probe" "$@" >/dev/null 2>"$log" &
    local pid=$!
    sleep "$seconds"
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    local line
    line=$(grep 'swap interval' "$log")
    if [ -z "$line" ]; then
        echo "no swaps counted: $*" >&2
        tail -n 5 "$log" >&2
        echo nan
        return
    fi
    echo "$line" | sed -E 's/.*interval ([0-9.]+) ms mean.*/\1/'
}

# The same for Rivoline.scr /p in a full-screen host window of bench_widget's.
run_preview_case() { # EXECUTABLE
    local fifo=$work/host
    rm -f "$fifo"
    mkfifo "$fifo"
    DISPLAY=":$display" "$widget" host >"$fifo" 2>/dev/null &
    local host=$! id
    read -r id <"$fifo"
    run_case "$1" /p "$id"
    kill -TERM "$host" 2>/dev/null
    wait "$host" 2>/dev/null
}

results=$work/results
: >"$results"
cases=(clear floor-on floor-off)
for plasma in true false; do
    for rotate in false true; do
        cases+=("saver-$plasma-$rotate")
        [ -n "${BEFORE:-}" ] && cases+=("before-$plasma-$rotate")
    done
done

if [ -n "${CASES:-}" ]; then
    read -r -a cases <<<"$CASES"
fi

for size in "${sizes[@]}"; do
    display=90
    while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    for round in $(seq "$rounds"); do
        exec 9>"$lock"
        flock 9
        for c in "${cases[@]}"; do
            case $c in
            clear) ms=$(run_case "$widget" clear) ;;
            floor-on) ms=$(run_case "$widget" floor plasma) ;;
            floor-off) ms=$(run_case "$widget" floor noplasma) ;;
            saver-*) IFS=- read -r _ p r <<<"$c"
                ms=$(run_case "$(saver_dir saver "$build/Rivoline.scr" "$p" "$r")/Rivoline.scr" /s) ;;
            fps-*) IFS=- read -r _ p r <<<"$c"
                ms=$(run_case "$(saver_dir saver "$build/Rivoline.scr" "$p" "$r")/Rivoline.scr" /s --fps) ;;
            preview-*) IFS=- read -r _ p r <<<"$c"
                ms=$(run_preview_case "$(saver_dir saver "$build/Rivoline.scr" "$p" "$r")/Rivoline.scr") ;;
            before-preview-*) IFS=- read -r _ _ p r <<<"$c"
                ms=$(run_preview_case "$(saver_dir before "$BEFORE" "$p" "$r")/Rivoline.scr") ;;
            before-*) IFS=- read -r _ p r <<<"$c"
                ms=$(run_case "$(saver_dir before "$BEFORE" "$p" "$r")/Rivoline.scr" /s) ;;
            esac
            echo "$size round $round $c: $ms ms between swaps"
            echo "$size $round $c $ms" >>"$results"
        done
        flock -u 9
        exec 9>&-
    done
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=
done

# Ratios are taken within each round (the cases of a round ran minutes
# apart at most), then the median over the rounds.
echo
echo "medians over $rounds rounds of ${seconds} s per case (ms between swaps, frames a second, ratios of the round):"
awk '
function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{ ms[$1 " " $2 " " $3] = $4; sizes[$1] = 1; names[$3] = 1 }
END {
    for (size in sizes) for (name in names) {
        list = ""; floorList = ""; clearList = ""; offList = ""
        for (k in ms) {
            split(k, f, " ")
            if (f[1] != size || f[3] != name) continue
            list = list " " ms[k]
            plasma = (name ~ /-true-/) ? "on" : "off"
            fl = ms[size " " f[2] " floor-" plasma]
            cl = ms[size " " f[2] " clear"]
            off = name; sub(/-true-/, "-false-", off)
            of = ms[size " " f[2] " " off]
            if (fl > 0) floorList = floorList " " ms[k] / fl
            if (cl > 0) clearList = clearList " " ms[k] / cl
            if (name ~ /-true-/ && of > 0) offList = offList " " ms[k] / of
            sv = name; sub(/preview-/, "", sv); if (sv == name) sv = ""
            if (sv ~ /^(true|false)-/) sv = "saver-" sv
            if (sv != "" && ms[size " " f[2] " " sv] > 0) saverList = saverList " " ms[k] / ms[size " " f[2] " " sv]
        }
        m = median(list)
        line = sprintf("%s %-20s %8.1f ms %6.1f fps", size, name, m, 1000 / m)
        if (saverList != "")
            line = line sprintf(", %.3f x /s", median(saverList))
        saverList = ""
        if (name ~ /^(saver|before|fps|preview)-/ && floorList != "")
            line = line sprintf("   %.3f x floor widget", median(floorList))
        if (name ~ /^(saver|before|fps|preview)-/ && clearList != "")
            line = line sprintf(", %.2f x clear widget", median(clearList))
        if (offList != "")
            line = line sprintf(", plasma on / off %.2f", median(offList))
        offList = ""
        print line
    }
}' "$results" | sort
