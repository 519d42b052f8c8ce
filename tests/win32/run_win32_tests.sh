#!/bin/bash
# Builds the Win32 HostWindow test with MinGW-w64, links the Windows resources
# into it, and runs it under Wine on an X display (a private Xvfb when
# $DISPLAY is unset).
#
# Usage: tests/win32/run_win32_tests.sh [build-output-dir]
#   Without a directory the build goes to a temporary one, removed afterwards.
#
# Environment overrides: CXX_MINGW, WINDRES, WINE, WINESERVER, TEST_TIMEOUT.
# Exit status: 0 when everything passed, non-zero otherwise.
set -euo pipefail

started_ns=$(date +%s%N)

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$script_dir/../.." && pwd)

CXX_MINGW=${CXX_MINGW:-x86_64-w64-mingw32-g++-posix}
WINDRES=${WINDRES:-x86_64-w64-mingw32-windres}
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
TEST_TIMEOUT=${TEST_TIMEOUT:-120}

# Wine keeps state in the prefix and under $HOME; both go to a scratch
# directory so that runs neither share state nor depend on the caller's home.
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rivoline-win32-test.XXXXXX")
if [ $# -ge 1 ] && [ -n "$1" ]; then
    out=$1
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
else
    out=$scratch/build
    mkdir -p "$out"
fi

elapsed() {
    local now_ns
    now_ns=$(date +%s%N)
    local ms=$(( (now_ns - started_ns) / 1000000 ))
    printf '%d.%03d s' $((ms / 1000)) $((ms % 1000))
}

cleanup() {
    local status=$?
    # wineserver lingers a few seconds after the last process by default;
    # stop it (and anything left in this prefix) now.
    if [ -d "$scratch/prefix" ]; then
        WINEPREFIX="$scratch/prefix" "$WINESERVER" -k >/dev/null 2>&1 || true
    fi
    rm -rf "$scratch"
    echo "run_win32_tests: $( [ $status -eq 0 ] && echo passed || echo "FAILED (status $status)" ) in $(elapsed)"
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT TERM

tools=("$CXX_MINGW" "$WINDRES" "$WINE" "$WINESERVER" timeout)
[ -n "${DISPLAY:-}" ] || tools+=(xvfb-run xauth Xvfb)
for tool in "${tools[@]}"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "run_win32_tests: missing tool: $tool" >&2
        exit 2
    fi
done

icon="$root/resources/icon/rivoline.ico"
if [ ! -f "$icon" ]; then
    echo "run_win32_tests: missing $icon (referenced by resources/rivoline.rc)" >&2
    exit 2
fi

exe="$out/hostwindow_win32_test.exe"

echo "run_win32_tests: building into $out"
# The version header, made from the project's version as CMake makes it.
version=$("$root/scripts/version.sh")
IFS=. read -r major minor patch <<<"$version"
sed -e "s/@PROJECT_VERSION_MAJOR@/$major/" -e "s/@PROJECT_VERSION_MINOR@/$minor/" \
    -e "s/@PROJECT_VERSION_PATCH@/$patch/" -e "s/@PROJECT_VERSION@/$version/" \
    "$root/resources/rivoline_version.h.in" >"$out/rivoline_version.h"
# The .rc names its files relative to itself; windres looks them up in the
# include path, so the .rc's directory goes there.
"$WINDRES" --input-format=rc --output-format=coff \
    -I "$root/resources" -I "$out" \
    -i "$root/resources/rivoline.rc" -o "$out/rivoline_res.o"

# Static so that Wine needs none of the MinGW runtime DLLs.
"$CXX_MINGW" -std=c++17 -Wall -Wextra -Wpedantic -Werror -static \
    -I "$root" -I "$out" \
    "$script_dir/hostwindow_win32_test.cpp" "$root/app/HostWindowWin32.cpp" \
    "$root/app/ProcessPriorityWin32.cpp" \
    "$out/rivoline_res.o" \
    -luser32 -lgdi32 -lversion -luuid \
    -o "$exe"

mkdir -p "$scratch/home" "$scratch/prefix"
export HOME="$scratch/home"
export WINEPREFIX="$scratch/prefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
# Keeps Wine from registering file associations and menu entries with the
# desktop session of whoever runs this.
export XDG_DATA_HOME="$scratch/home/.local/share"
export XDG_CONFIG_HOME="$scratch/home/.config"
export XDG_CACHE_HOME="$scratch/home/.cache"
unset WINEARCH WINELOADER WINESERVER_ARGS 2>/dev/null || true

# Runs the test, then stops the prefix's wineserver while the display still
# exists: with a private Xvfb, the display goes away as soon as this returns.
# The exit status is the test's (124 on timeout).
run_in_wine='
    status=0
    timeout -k 10 "$TEST_TIMEOUT" "$WINE" "$EXE" </dev/null || status=$?
    "$WINESERVER" -k >/dev/null 2>&1 || true
    exit $status
'
export WINE WINESERVER EXE="$exe" TEST_TIMEOUT

echo "run_win32_tests: running $(basename "$exe") under Wine ($("$WINE" --version 2>/dev/null || echo wine))"
status=0
if [ -n "${DISPLAY:-}" ]; then
    bash -c "$run_in_wine" </dev/null || status=$?
else
    xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" \
        bash -c "$run_in_wine" </dev/null || status=$?
fi

if [ $status -eq 124 ] || [ $status -eq 137 ]; then
    echo "run_win32_tests: test timed out after ${TEST_TIMEOUT} s" >&2
elif [ $status -ne 0 ]; then
    echo "run_win32_tests: test exited with status $status" >&2
fi
exit $status
