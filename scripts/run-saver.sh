#!/bin/sh
# Sets the machine up, builds Rivoline if needed and runs the saver. With a
# display it runs there until you press a key or move the mouse; without one
# it runs for a few seconds on a virtual display and saves a screenshot.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${RIVOLINE_BUILD_DIR:-$root/build}"

# Only what building and running the saver need; test.sh installs the rest.
"$root/scripts/setup.sh" run
# A new build folder holds the saver alone: the tests and the benchmarks need
# packages of the test set (test.sh turns them on in the same folder). One
# made before keeps its options.
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "Configuring $build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVOLINE_TESTS=OFF \
        -DRIVOLINE_BENCH=OFF >/dev/null
else
    cmake -S "$root" -B "$build" >/dev/null
fi
# Progress and errors only; the build's own status decides.
status_file="$build/.run-saver-build-status"
{ cmake --build "$build" -j2 --target Rivoline 2>&1; echo $? >"$status_file"; } \
    | grep -E '^\[ *[0-9]+%\] (Building|Linking)|error|Error' || true
if [ "$(cat "$status_file")" != 0 ]; then
    echo "run-saver: building Rivoline failed (cmake --build $build shows why)" >&2
    exit 1
fi

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
if [ -n "${DISPLAY:-}" ]; then
    exec "$build/Rivoline.scr" /s "$@"
fi

shot="$build/rivoline-saver.png"
seconds="${RIVOLINE_DEMO_SECONDS:-6}"
echo "No display: running the saver on a virtual 1280x720 display for $seconds seconds."
xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" sh -c '
    "$1" /s & pid=$!
    sleep "$2"
    import -window root "$3"
    xdotool key space
    wait $pid' sh "$build/Rivoline.scr" "$seconds" "$shot"
echo "Screenshot: $shot"
