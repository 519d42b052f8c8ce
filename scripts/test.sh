#!/bin/sh
# Sets the machine up, builds Rivoline with warnings as errors and runs the
# whole test suite on a virtual X display; then runs the suite again built
# with AddressSanitizer and UndefinedBehaviorSanitizer, and runs each libFuzzer
# target for a bounded time; last, as root, builds, installs and drives the
# Debian package, and drives the Windows zip and installer under Wine where
# the Windows toolkit is found; the saver under Wayland runs between the fuzzers
# and the Debian stage. Arguments go to both CTest runs.
#
# RIVOLINE_BUILD_DIR: build directory (default build/); the sanitizer and
#   fuzzing builds go beside it, named with -asan and -fuzz appended.
# RIVOLINE_FUZZ_SECONDS: how long each fuzz target runs (default 45; 0 skips
#   building and running them).
# RIVOLINE_FUZZ_SEED: the seed of every fuzz run (default: a random one,
#   printed with each target's result, so that a finding can be repeated).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="${RIVOLINE_BUILD_DIR:-$root/build}"
asan_build="$build-asan"
fuzz_build="$build-fuzz"
fuzz_seconds="${RIVOLINE_FUZZ_SECONDS:-45}"

"$root/scripts/setup.sh" test

# (The tests and benchmarks on: a build folder that run-saver.sh made has them off.)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVOLINE_WERROR=ON \
    -DRIVOLINE_TESTS=ON -DRIVOLINE_BENCH=ON >/dev/null
cmake --build "$build" -j2

# -O1 keeps the sanitizer build's tests fast enough and its stacks exact.
cmake -S "$root" -B "$asan_build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
    -DRIVOLINE_SANITIZE=ON -DRIVOLINE_BENCH=OFF -DRIVOLINE_WERROR=ON >/dev/null
cmake --build "$asan_build" -j2

if [ "$fuzz_seconds" -gt 0 ]; then
    cmake -S "$root" -B "$fuzz_build" -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRIVOLINE_FUZZ=ON -DRIVOLINE_TESTS=OFF \
        -DRIVOLINE_BENCH=OFF -DRIVOLINE_WERROR=ON >/dev/null
    cmake --build "$fuzz_build" -j2 --target fuzz_settings_text fuzz_settings fuzz_runmode
fi

# The in-process GL and widget tests share one Xvfb; the end-to-end tests
# start Xvfb servers of their own with the screens they need. Both runs are
# in a D-Bus session of their own, as a desktop session is: without one, the
# toolkit's first use of the session bus in every program has libdbus start
# a bus for each X display (a child forked from a threaded process, which in
# the sanitizer build can deadlock in the allocator and keep the program
# from ending).
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
# Scenes that cannot save beside the executable keep a copy in the user's
# configuration folder: in tests, a scratch one.
export XDG_CONFIG_HOME="$(mktemp -d)"
status=0

# Three tests at a time: most of them wait on programs and X servers of
# their own; those that share the display take turns (tests/CMakeLists.txt).
cd "$build"
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    ctest --output-on-failure --timeout 300 -j3 "$@" || status=1

# Every process of the sanitizer run stops at its first error with a stack,
# and checks for leaks when it exits; that includes the program itself, which
# the end-to-end tests start with this environment. Only leaks that belong to
# system libraries are suppressed. The Wine test runs no code of this build,
# and the soak test is shortened: the sanitizers make every frame slower.
# (strict_string_checks stays off: libxkbcommon hands strndup counted strings
# that are not NUL-terminated, which is valid.)
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
cd "$asan_build"
asan_ctest() {
    RIVOLINE_SOAK_SECONDS=20 dbus-run-session -- xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
        ctest --output-on-failure --timeout 300 -j3 -E '^win32_hostwindow$' "$@"
}
# A failed test with no sanitizer report in its log runs once more, and the
# second run must pass whole; a report (an AddressSanitizer error, a leak,
# undefined behaviour) fails the stage at once. This stage is for those
# reports: the same checks have just passed in the normal build, and here
# every process is several times slower. The leak checker itself can crash
# ("LeakSanitizer has encountered a fatal error") in a test or in a program
# an end-to-end test started, which then exits with 1 where 0 is expected;
# the end-to-end tests put such a program's output in their logs.
without_sanitizer_reports() {
    failed=$(sed 's/^[0-9]*://' Testing/Temporary/LastTestsFailed.log 2>/dev/null) || return 1
    [ -n "$failed" ] || return 1
    for name in $failed; do
        awk -v name="$name" '
            /^[0-9]+\/[0-9]+ Test: / { inside = ($0 ~ (" Test: " name "$")) }
            !inside { next }
            /ERROR: AddressSanitizer|ERROR: LeakSanitizer: detected|runtime error:/ { report = 1 }
            END { exit report }' Testing/Temporary/LastTest.log || return 1
    done
    echo "$failed"
}
if ! asan_ctest "$@"; then
    if retry=$(without_sanitizer_reports); then
        echo "Failed without a sanitizer report: $(echo $retry); running these once more."
        asan_ctest -R "^($(echo $retry | tr ' ' '|'))\$" || status=1
    else
        status=1
    fi
fi

# Every target at once, each on a copy of its seed corpus in a scratch
# directory (memory-backed where possible: the end-to-end settings target
# saves a file per input); the two settings targets share theirs. Whatever
# they find is kept in $fuzz_build/findings.
if [ "$fuzz_seconds" -gt 0 ]; then
    scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
    targets="settings_text:settings settings:settings runmode:runmode"
    pids=""
    for target in $targets; do
        name=${target%%:*}
        corpus=${target#*:}
        seed=${RIVOLINE_FUZZ_SEED:-$(( $(od -An -N4 -tu4 /dev/urandom) % 2147483646 + 1 ))}
        echo "$seed" >"$scratch/seed-$name"
        mkdir -p "$scratch/$name/tmp"
        cp -R "$root/fuzz/corpus/$corpus" "$scratch/$name/corpus"
        dict=""
        [ -f "$root/fuzz/$corpus.dict" ] && dict="-dict=$root/fuzz/$corpus.dict"
        (cd "$scratch/$name" && TMPDIR="$scratch/$name/tmp" \
            "$fuzz_build/fuzz/fuzz_$name" -seed="$seed" -max_total_time="$fuzz_seconds" \
            -timeout=10 -rss_limit_mb=4096 $dict corpus >log 2>&1) &
        pids="$pids $!"
    done
    set -- $pids
    for target in $targets; do
        name=${target%%:*}
        seed=$(cat "$scratch/seed-$name")
        if wait "$1"; then
            # "Done 123 runs in 46 second(s)"
            done_line=$(grep -E '^Done [0-9]+ runs' "$scratch/$name/log")
            runs=$(echo "$done_line" | awk '{ print $2 }')
            secs=$(echo "$done_line" | awk '{ print $5 }')
            echo "fuzz_$name: seed $seed, $done_line ($((runs / (secs > 0 ? secs : 1))) inputs/s), nothing found"
        else
            status=1
            mkdir -p "$fuzz_build/findings"
            for kind in crash leak timeout oom; do
                for found in "$scratch/$name/$kind"-*; do
                    if [ -f "$found" ]; then
                        cp "$found" "$fuzz_build/findings/$name-$(basename "$found")"
                    fi
                done
            done
            echo "fuzz_$name FAILED with seed $seed (RIVOLINE_FUZZ_SEED=$seed repeats the run);" \
                "inputs in $fuzz_build/findings; end of its log:"
            tail -n 60 "$scratch/$name/log"
        fi
        shift
    done
    rm -rf "$scratch"
fi

# --- Wayland: the saver under sway without a GPU, with outputs added,
# resized and unplugged while it runs, and ended by a key (as an ordinary
# user: sway refuses root). Skipped with one line where sway is missing.
wayland_start=$(date +%s)
# (Each stage's status is taken with ||: under set -e a failing stage would
# otherwise end the whole command before the stages after it ran.)
wayland_status=0
"$root/tests/wayland/run_wayland_e2e.sh" "$build/Rivoline.scr" "$build-wayland/shots" \
    || wayland_status=$?
case $wayland_status in
    0) ;;
    77) ;;
    *) status=1 ;;
esac
echo "wayland: stage took $(( $(date +%s) - wayland_start )) s"
# --- end of the Wayland stage

# The Debian and the Windows stages run side by side: each spends most of
# its time waiting on programs it drives on X servers of its own (the
# daemons, Wine), and neither shares a display, a folder or a user with the
# other. The Windows stage's lines come after the Debian stage's.
debian_stage() {
    stage_status=0
    # --- Debian: the package built with scripts/build-deb.sh, checked with
    # lintian, installed, driven as an ordinary user under xscreensaver and MATE's
    # screen saver, and purged; then the same in a Debian 13 chroot, also under
    # Xfce's screen saver. Installing a package and creating a user need
    # root, which CI's throwaway machine gives.
    if [ "$(id -u)" -ne 0 ]; then
        echo "debian: skipped, not root (the stage installs the package and creates a user)"
    else
        debian_start=$(date +%s)
        mkdir -p "$build-deb"
        debian_log="$build-deb/build.log"
        if RIVOLINE_DEB_BUILD_DIR="$build-deb" "$root/scripts/build-deb.sh" >"$debian_log" 2>&1; then
            deb=$(tail -n 1 "$debian_log")
            echo "debian: built $deb in $(( $(date +%s) - debian_start )) s"
            "$root/tests/debian/run_package_e2e.sh" "$deb" "$build-deb/shots" || stage_status=1
            # The same package on Debian 13, in a chroot kept for later runs;
            # where it cannot be made (no network) the stage says so and skips.
            trixie_start=$(date +%s)
            trixie_status=0
            "$root/tests/debian/run_trixie_e2e.sh" "$deb" "$build-deb/shots-trixie" \
                || trixie_status=$?
            case $trixie_status in
                0) ;;
                77) echo "debian 13: SKIPPED (see the line above)" ;;
                *) stage_status=1 ;;
            esac
            echo "debian 13: took $(( $(date +%s) - trixie_start )) s"
        else
            stage_status=1
            echo "debian: building the package FAILED; end of $debian_log:"
            tail -n 40 "$debian_log"
        fi
        echo "debian: stage took $(( $(date +%s) - debian_start )) s"
    fi
    return $stage_status
}
# --- end of the Debian stage

windows_stage() {
    stage_status=0
    # --- Windows: Rivoline.scr cross-built, packed as users get it (the
    # installer and the zip), then the zip unpacked and driven under Wine on a
    # private Xvfb, and the installer installed, upgraded and removed there, each
    # case on a fresh Wine prefix. Runs wherever the Windows toolkit can be found.
    windows_toolkit="${RIVOLINE_QT_WIN:-$root/../shared/toolkits/qt5.15-mingw64-static.tar.xz}"
    if [ -e "$windows_toolkit" ]; then
        windows_start=$(date +%s)
        mkdir -p "$build-windows"
        windows_log="$build-windows/build.log"
        if RIVOLINE_WIN_BUILD_DIR="$build-windows" "$root/scripts/build-windows.sh" \
                >"$windows_log" 2>&1; then
            windows_zip=$(tail -n 1 "$windows_log")
            windows_msi=$(tail -n 2 "$windows_log" | head -n 1)
            echo "windows: built $windows_msi and $windows_zip in $(( $(date +%s) - windows_start )) s"
            "$root/tests/windows/run_windows_e2e.sh" "$windows_zip" || stage_status=1
            msi_start=$(date +%s)
            if [ "$(id -u)" -eq 0 ]; then
                "$root/tests/windows/run_msi_e2e.sh" "$windows_msi" || stage_status=1
            else
                echo "windows: installer cases settings_for_user and uninstall skipped, not root" \
                    "(they mount System32 read-only)"
                "$root/tests/windows/run_msi_e2e.sh" "$windows_msi" install current_saver upgrade upgrade_keeps_choice \
                    refused damaged || stage_status=1
            fi
            echo "windows: installer cases took $(( $(date +%s) - msi_start )) s"
        else
            stage_status=1
            echo "windows: building the installer and the zip FAILED; end of $windows_log:"
            tail -n 40 "$windows_log"
        fi
        echo "windows: stage took $(( $(date +%s) - windows_start )) s"
    else
        echo "windows: skipped, no Windows toolkit; set RIVOLINE_QT_WIN to an unpacked Qt 5.15 for MinGW-w64 (or provide ../shared/toolkits/qt5.15-mingw64-static.tar.xz) to run it"
    fi
    return $stage_status
}
# --- end of the Windows stage

mkdir -p "$build-windows"
windows_stage >"$build-windows/stage.log" 2>&1 &
windows_pid=$!
debian_stage || status=1
wait "$windows_pid" || status=1
cat "$build-windows/stage.log"

exit $status
