#!/bin/sh
# Sets the machine up, builds Rivoline with warnings as errors and runs the
# whole test suite on a virtual X display.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${RIVOLINE_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVOLINE_WERROR=ON >/dev/null
cmake --build "$build" -j2

# The in-process GL and widget tests share one Xvfb; the end-to-end tests
# start Xvfb servers of their own with the screens they need.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --output-on-failure --timeout 300 "$@"
