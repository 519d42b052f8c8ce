# What the Wine stage's scripts share: timing, a private Xvfb, the test
# helper program, and starting, waiting for and finding Windows programs.
# Sourced, not run; the script defines log() and sets $here, $WINE,
# $WINESERVER and $CXX_MINGW first, and $scratch, $width and $height before
# it calls what needs them.

# Exits with 2 when one of the tools named is missing.
require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || { log "missing $tool" >&2; exit 2; }
    done
}

ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
seconds() { printf '%d.%d s' $(($1 / 1000)) $(($1 % 1000 / 100)); }

# Builds the helper program (wintool.exe) into $scratch.
build_wintool() {
    "$CXX_MINGW" -std=c++17 -municode -O1 -Wall -Wextra -Wpedantic -Werror -static \
        "$here/wintool.cpp" -lversion -lgdi32 -lole32 -luuid -o "$scratch/wintool.exe"
}

# Starts an Xvfb of $width x $height for the stage and exports DISPLAY; sets
# $xvfb_pid for the script's cleanup.
start_display() {
    exec 3>"$scratch/display"
    Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 50); do [ -s "$scratch/display" ] && break; sleep 0.1; done
    [ -s "$scratch/display" ] || { log "Xvfb did not start"; return 1; }
    export DISPLAY=":$(cat "$scratch/display")"
}

# Wine sees the whole Linux tree as drive Z:.
winpath() { echo "Z:${1//\//\\}"; }

failures=""
fail() {
    echo "    FAIL: $*"
    case_failed=1
}

# Runs a Windows program under Wine in the background, its output added to
# the case's output.log; sets $pid and $started_at.
wine_start() {
    "$WINE" "$@" >>"$dir/output.log" 2>&1 &
    pid=$!
    started_at=$(date +%s%N)
}

# Waits up to $1 seconds for $pid to end; sets $code and $ended_ms. A process
# still running then is killed and counts as code 124.
wait_exit() {
    local limit_ms=$(($1 * 1000)) from
    from=$(date +%s%N)
    while kill -0 "$pid" 2>/dev/null && [ "$(ms_since "$from")" -lt "$limit_ms" ]; do
        sleep 0.05
    done
    ended_ms=$(ms_since "$from")
    if kill -0 "$pid" 2>/dev/null; then
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        code=124
    else
        wait "$pid"
        code=$?
    fi
}

# Expects $pid to end with 0 within $1 seconds; $2 says what ended it.
expect_exit_0() {
    wait_exit "$1"
    if [ "$code" = 124 ]; then
        fail "still running $1 s after $2"
    elif [ "$code" != 0 ]; then
        fail "exit code $code after $2"
    else
        echo "    ended with 0, $ended_ms ms after $2"
    fi
}

# Waits up to $2 seconds for a visible X window named exactly $1; prints its
# X id. It gives up as soon as $pid ends, unless $window_needs_pid is 0 (for
# programs started through another that may end first).
window_needs_pid=1
find_window() {
    local from
    from=$(date +%s%N)
    while [ "$(ms_since "$from")" -lt $(($2 * 1000)) ]; do
        [ "$window_needs_pid" = 0 ] || kill -0 "$pid" 2>/dev/null || return 1
        xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 | grep . && return 0
        sleep 0.2
    done
    return 1
}

keep_shot() {
    [ -n "${RIVOLINE_WIN_SHOTS:-}" ] || return 0
    mkdir -p "$RIVOLINE_WIN_SHOTS" && cp "$1" "$RIVOLINE_WIN_SHOTS/$2"
}

# Runs each case named in $cases (a function case_NAME), in a folder of its
# own ($dir), and exits 1 if any failed. The script may define before_case
# and after_case, run around every case; case names are printed after
# $case_label.
before_case() { :; }
after_case() { :; }
case_label=""
run_cases() {
    local name passed=0 case_ns
    for name in $cases; do
        if ! declare -F "case_$name" >/dev/null; then
            log "no such case: $name"
            failures="$failures $name"
            continue
        fi
        dir="$scratch/cases/$name"
        mkdir -p "$dir"
        pid=""
        case_failed=0
        case_ns=$(date +%s%N)
        echo "--- $case_label$name"
        before_case
        "case_$name"
        [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null && { kill -9 "$pid"; wait "$pid" 2>/dev/null; }
        after_case
        if [ $case_failed -eq 0 ]; then
            echo "PASS $case_label$name ($(seconds "$(ms_since "$case_ns")"))"
            passed=$((passed + 1))
        else
            echo "FAIL $case_label$name ($(seconds "$(ms_since "$case_ns")"))"
            [ -s "$dir/output.log" ] && { echo "    its output:"; tail -n 20 "$dir/output.log" | sed 's/^/    /'; }
            failures="$failures $name"
        fi
    done

    local total
    total=$(ms_since "$started_ns")
    if [ -n "$failures" ]; then
        log "FAILED:$failures ($passed passed) in $(seconds "$total")"
        exit 1
    fi
    log "all $passed cases passed in $(seconds "$total")"
}
