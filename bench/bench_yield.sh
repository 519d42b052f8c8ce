#!/bin/bash
# How much of the user's work the saver leaves: a job of two bench_busy
# processes counts its rounds for SECONDS alone, and again beside the real
# Rivoline.scr /s (1920 x 1080 by default, 100 walkers, plasma on, turning),
# both pinned to the same two processors, in the ways a saver and a job
# meet:
#   across   the job's processes each in a session of its own (a terminal's
#            jobs), the saver in a session of its own (as a daemon starts it);
#   within   the job and the saver in one session, which the saver can leave;
#   leader   the job in sessions of its own, the saver leading a process
#            group in a session it shares (as a shell with job control starts
#            it from a terminal), which it cannot leave;
#   leader-within  the same, with the job in the saver's session (a job of the
#            same terminal);
# and, with BEFORE set, the older executable in the same ways, plain and
# started by `nice -n NICE` (default 19) and by `chrt -i 0 nice -n NICE` (its
# threads lowered from outside, its autogroup not).
#
#   bench/bench_yield.sh BUILD_DIR [SECONDS] [ROUNDS]
#   BEFORE=/path/to/an/older/Rivoline.scr CPUS=0,1 SIZE=1920x1080 CASES="..."
#
# Each saver runs WARMUP seconds (default 4) before the job starts, so that
# its start-up is not counted. Prints per case and round the job's share of
# its speed alone (the round's alone run) and the saver's frames a second
# beside it, then the medians over the rounds. Each round holds the machine
# lock (MACHINE_LOCK, by default /tmp/rivoline-machine.lock).
set -u
build=$(cd "${1:?usage: bench_yield.sh BUILD_DIR [SECONDS] [ROUNDS]}" && pwd)
seconds=${2:-10}
rounds=${3:-3}
cpus=${CPUS:-0,1}
size=${SIZE:-1920x1080}
warmup=${WARMUP:-4}
lock=${MACHINE_LOCK:-/tmp/rivoline-machine.lock}

busy=$build/bench/bench_busy
probe=$build/tests/soak/gl_error_probe.so
for file in "$busy" "$probe" "$build/Rivoline.scr"; do
    [ -e "$file" ] || { echo "missing $file (build the targets Rivoline, bench_busy, gl_error_probe)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

saver_dir() { # NAME EXECUTABLE
    local dir=$work/$1
    if [ ! -d "$dir" ]; then
        mkdir -p "$dir"
        cp "$2" "$dir/Rivoline.scr"
        printf '[General]\nColor=#3200ff00\nCount=100\nPlasma=true\nRotate=true\n' >"$dir/Rivoline.ini"
    fi
    echo "$dir/Rivoline.scr"
}

# Starts the job's two processes, each in a session of its own.
start_job_apart() {
    setsid taskset -c "$cpus" "$busy" "$seconds" >"$work/job1" &
    setsid taskset -c "$cpus" "$busy" "$seconds" >"$work/job2" &
}

job_rounds() {
    wait_job
    echo $(( $(cat "$work/job1") + $(cat "$work/job2") ))
}

wait_job() {
    while [ ! -s "$work/job1" ] || [ ! -s "$work/job2" ]; do sleep 0.2; done
}

# Runs one case: ARRANGEMENT PREFIX... -- EXECUTABLE. Prints the job's
# rounds and the saver's ms between swaps.
run_case() {
    local arrangement=$1
    shift
    local prefix=()
    while [ "$1" != -- ]; do prefix+=("$1"); shift; done
    local exe=$2
    rm -f "$work/job1" "$work/job2" "$work/pid" "$work/log"
    local saver=(env DISPLAY=":$display" XDG_CONFIG_HOME="$work/config"
                 GL_PROBE_SKIP_SECONDS=$warmup LD_PRELOAD="$probe"
                 taskset -c "$cpus" "${prefix[@]}" "$exe" /s)
    case $arrangement in
    across)
        setsid "${saver[@]}" >/dev/null 2>"$work/log" &
        echo $! >"$work/pid"
        sleep "$warmup"
        start_job_apart
        ;;
    leader)
        # perl's setpgrp makes the saver lead a process group, as a shell
        # with job control does for each job, in the shell's session.
        setsid sh -c 'perl -e "setpgrp(0, 0); exec @ARGV" "$@" & echo $! >"$0"; wait' \
            "$work/pid" "${saver[@]}" >/dev/null 2>"$work/log" &
        sleep "$warmup"
        start_job_apart
        ;;
    leader-within)
        setsid sh -c 'perl -e "setpgrp(0, 0); exec @ARGV" "$@" & echo $! >"$0"; sleep '"$warmup"'
            taskset -c '"$cpus"' '"$busy"' '"$seconds"' >'"$work/job1"' &
            taskset -c '"$cpus"' '"$busy"' '"$seconds"' >'"$work/job2"' &
            wait' "$work/pid" "${saver[@]}" >/dev/null 2>"$work/log" &
        sleep "$warmup"
        ;;
    within)
        # One session: the saver, then after the warm-up the job, all
        # children of one shell without job control.
        setsid sh -c '"$@" & echo $! >"$0"; sleep '"$warmup"'
            taskset -c '"$cpus"' '"$busy"' '"$seconds"' >'"$work/job1"' &
            taskset -c '"$cpus"' '"$busy"' '"$seconds"' >'"$work/job2"' &
            wait' "$work/pid" "${saver[@]}" >/dev/null 2>"$work/log" &
        sleep "$warmup"
        ;;
    alone)
        start_job_apart
        ;;
    esac
    local rounds_done
    rounds_done=$(job_rounds)
    local ms=nan
    if [ "$arrangement" != alone ]; then
        kill -TERM "$(cat "$work/pid")" 2>/dev/null
        while kill -0 "$(cat "$work/pid")" 2>/dev/null; do sleep 0.2; done
        local line
        line=$(grep 'swap interval' "$work/log")
        [ -n "$line" ] && ms=$(echo "$line" | sed -E 's/.*interval ([0-9.]+) ms mean.*/\1/')
    fi
    wait 2>/dev/null
    echo "$rounds_done $ms"
}

after=$(saver_dir after "$build/Rivoline.scr")
cases=(alone after-across after-within after-leader after-leader-within)
if [ -n "${BEFORE:-}" ]; then
    before=$(saver_dir before "$BEFORE")
    cases+=(before-across before-within nice-across nice-within idle-across idle-within)
fi
[ -n "${CASES:-}" ] && read -r -a cases <<<"alone $CASES"

display=90
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

results=$work/results
: >"$results"
for round in $(seq "$rounds"); do
    exec 9>"$lock"
    flock 9
    alone=
    for c in "${cases[@]}"; do
        arrangement=${c#*-}
        case $c in
        alone) out=$(run_case alone -- "") ;;
        after-*) out=$(run_case "$arrangement" -- "$after") ;;
        before-*) out=$(run_case "$arrangement" -- "$before") ;;
        nice-*) out=$(run_case "$arrangement" nice -n "${NICE:-19}" -- "$before") ;;
        idle-*) out=$(run_case "$arrangement" chrt -i 0 nice -n "${NICE:-19}" -- "$before") ;;
        esac
        read -r count ms <<<"$out"
        [ "$c" = alone ] && alone=$count
        share=$(awk -v c="$count" -v a="$alone" 'BEGIN { printf "%.3f", c / a }')
        fps=$(awk -v m="$ms" 'BEGIN { if (m + 0 > 0) printf "%.1f", 1000 / m; else print "-" }')
        echo "round $round $c: job $count rounds, $share of alone; saver $fps fps"
        echo "$c $share $fps" >>"$results"
    done
    flock -u 9
    exec 9>&-
done

echo
echo "medians over $rounds rounds of $seconds s, job and saver on processors $cpus, $size:"
awk '
function median(list,   n, a, i, j, t) {
    n = split(list, a, " ")
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (a[j] + 0 < a[i] + 0) { t = a[i]; a[i] = a[j]; a[j] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
}
{ share[$1] = share[$1] " " $2; fps[$1] = fps[$1] " " $3; order[$1] = NR }
END { for (c in share) printf "%-14s job at %.3f of its speed alone, saver %s fps\n", c, median(share[c]), (fps[c] ~ /[0-9]/ ? sprintf("%.1f", median(fps[c])) : "-") }
' "$results" | sort
