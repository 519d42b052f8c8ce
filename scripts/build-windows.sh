#!/bin/sh
# Cross-builds Rivoline.scr for 64-bit Windows with MinGW-w64 and packs it, as
# users get it: in an installer (Rivoline-<version>-x64.msi, built with wixl
# from packaging/windows/rivoline.wxs) and in a zip with a short text file.
# The last line of output is the zip's absolute path, the line before it the
# installer's.
#
# RIVOLINE_QT_WIN: an unpacked Qt 5.15 for MinGW-w64 (static, posix threads).
#   Without it, the toolkit tarball of ../shared/toolkits is unpacked once
#   into a cache folder (RIVOLINE_CACHE_DIR, default ~/.cache/rivoline).
# RIVOLINE_WIN_BUILD_DIR: build folder (default build-windows/).
# RIVOLINE_WIN_BENCH=ON also builds the frame and start-up benchmarks (.exe).
# SOURCE_DATE_EPOCH: the time stamped into the program's resources, the zip
#   and the installer (default: the time of the checkout's last commit), so
#   that two builds of one commit give the same files, byte for byte, whatever
#   the folder, the clock or the time zone.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
build="${RIVOLINE_WIN_BUILD_DIR:-$root/build-windows}"
triple=x86_64-w64-mingw32

say() { echo "build-windows: $*"; }
fail() { echo "build-windows: $*" >&2; exit 1; }

for tool in cmake zip wixl msibuild "$triple-g++-posix" "$triple-windres" "$triple-objdump"; do
    command -v "$tool" >/dev/null 2>&1 || fail "missing $tool (scripts/setup.sh installs it)"
done

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) \
        || { SOURCE_DATE_EPOCH=$(date +%s); say "not a git checkout: the files take the time now"; }
fi
export SOURCE_DATE_EPOCH

qt="${RIVOLINE_QT_WIN:-}"
if [ -z "$qt" ]; then
    tarball="$root/../shared/toolkits/qt5.15-mingw64-static.tar.xz"
    [ -f "$tarball" ] || fail "no Windows toolkit: set RIVOLINE_QT_WIN or provide $tarball"
    # Keyed by the tarball's contents, so a new toolkit is unpacked afresh.
    key=$(sha256sum "$tarball" | cut -c1-16)
    cache="${RIVOLINE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/rivoline}"
    qt="$cache/qt5-mingw64-static-$key/qt5-mingw64-static"
    if [ ! -f "$qt/lib/cmake/Qt5/Qt5Config.cmake" ]; then
        say "unpacking the toolkit into $cache"
        mkdir -p "$cache"
        # Unpacked beside its final place and renamed, so an interrupted run
        # never leaves a half toolkit that a later run would trust.
        partial=$(mktemp -d "$cache/unpacking.XXXXXX")
        tar -xJf "$tarball" -C "$partial"
        rm -rf "$cache/qt5-mingw64-static-$key"
        mv "$partial" "$cache/qt5-mingw64-static-$key"
    fi
fi
[ -f "$qt/lib/cmake/Qt5/Qt5Config.cmake" ] || fail "$qt is not a Qt 5 folder"
qt=$(cd "$qt" && pwd)

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DRIVOLINE_QT_WIN="$qt" -DCMAKE_BUILD_TYPE=Release -DRIVOLINE_WERROR=ON \
    -DRIVOLINE_TESTS=OFF -DRIVOLINE_BENCH="${RIVOLINE_WIN_BENCH:-OFF}" >/dev/null
cmake --build "$build" -j2
scr="$build/Rivoline.scr"

# Anything but a system DLL would be missing on the user's machine.
imports=$("$triple-objdump" -p "$scr" | sed -n 's/^[[:space:]]*DLL Name: //p')
[ -n "$imports" ] || fail "no import table found in $scr"
foreign=""
for dll in $imports; do
    case $(echo "$dll" | tr 'A-Z' 'a-z') in
        advapi32.dll | comdlg32.dll | dwmapi.dll | gdi32.dll | imm32.dll | kernel32.dll | \
        msvcrt.dll | netapi32.dll | ole32.dll | oleaut32.dll | opengl32.dll | shell32.dll | \
        shlwapi.dll | user32.dll | userenv.dll | uxtheme.dll | version.dll | winmm.dll | \
        ws2_32.dll | wtsapi32.dll | mpr.dll | setupapi.dll | crypt32.dll | secur32.dll | \
        api-ms-win-*.dll) ;;
        *) foreign="$foreign $dll" ;;
    esac
done
[ -z "$foreign" ] || fail "Rivoline.scr imports DLLs that Windows does not have:$foreign"
"$triple-objdump" -p "$scr" | grep -q 'Subsystem.*(Windows GUI)' \
    || fail "Rivoline.scr is not a GUI-subsystem program"
# A link time in the header would make every build's file another.
TZ=UTC "$triple-objdump" -p "$scr" | grep -Eq '^Time/Date[[:space:]]+Thu Jan  1 00:00:00 1970$' \
    || fail "Rivoline.scr's PE header holds a link time: $("$triple-objdump" -p "$scr" | grep '^Time/Date')"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
qt_version=$(sed -n 's/^set(PACKAGE_VERSION \(.*\))$/\1/p' \
    "$qt/lib/cmake/Qt5Core/Qt5CoreConfigVersion.cmake")
zipfile="$build/Rivoline-$version-windows-x64.zip"
"$root/packaging/windows/pack-zip.sh" "$scr" "$version" "$qt_version" "$zipfile"

msi="$build/Rivoline-$version-x64.msi"
"$root/packaging/windows/build-msi.sh" "$scr" "$version" "$msi"

say "Rivoline.scr $(stat -c %s "$scr") bytes, imports:" $imports
echo "$msi"
echo "$zipfile"
