#!/bin/sh
# Builds the Windows toolkit that scripts/build-windows.sh links against: Qt 5.15
# qtbase cross-compiled on Debian 12 for 64-bit Windows with MinGW-w64 (GCC 12,
# posix thread model), static libraries and runtime, release, desktop OpenGL.
# About an hour on two cores.
#
#   build-qt-toolkit.sh QTBASE-SOURCE.tar.xz [OUTPUT.tar.xz]
#
# The source is a qtbase 5.15 tarball with one top folder, either the release
# (qtbase-everywhere-src-5.15.2.tar.xz from download.qt.io) or a tree that has
# the fixes below already. The fixes in qtbase/ beside this script are what
# GCC 12 and MinGW-w64 need; each is applied only where it is missing:
#   limits-include.patch       <limits> in qglobal.h, which GCC 11 and later
#                              no longer pull in through other headers;
#   gldouble-desktop-gl.patch  GLdouble also for desktop OpenGL, which MinGW's
#                              GL header leaves out under dynamic OpenGL;
#   mingw-big-obj.patch        -Wa,-mbig-obj for the OpenGL function tables,
#                              which exceed the PE object's section limit;
#   qgrayraster-exceptions.patch
#                              the raster painter's rasteriser with C++
#                              exceptions in place of setjmp/longjmp, which
#                              crash in MinGW-w64 builds: qgrayraster.c becomes
#                              qgrayraster.cpp, built with exceptions on.
# The output unpacks to qt5-mingw64-static/, which build-windows.sh takes as
# RIVOLINE_QT_WIN or, packed, from ../shared/toolkits/ beside the checkout.
#
# Needs: build-essential perl python3 g++-mingw-w64-x86-64-posix
#        binutils-mingw-w64-x86-64 xz-utils patch
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -ge 1 ] || { echo "usage: $0 QTBASE-SOURCE.tar.xz [OUTPUT.tar.xz]" >&2; exit 2; }
source_tarball=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=${2:-$PWD/qt5.15-mingw64-static.tar.xz}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/unpacked"
tar -xJf "$source_tarball" -C "$work/unpacked"
mv "$work/unpacked"/* "$work/qtbase"
src="$work/qtbase"

for p in "$here"/qtbase/*.patch; do
    if patch -d "$src" -p1 -R --dry-run -s -f <"$p" >/dev/null 2>&1; then
        echo "build-qt-toolkit: $(basename "$p") already in the source"
    else
        patch -d "$src" -p1 -s -f <"$p"
    fi
done

# configure generates the forwarding headers only in a source tree that looks like a checkout.
mkdir -p "$src/.git"

# The posix thread model, under the plain tool names that -device-option CROSS_COMPILE expects.
mkdir -p "$work/tc"
for t in gcc g++ c++ cpp; do
    ln -s "/usr/bin/x86_64-w64-mingw32-$t-posix" "$work/tc/x86_64-w64-mingw32-$t"
done
export PATH="$work/tc:$PATH"

mkdir -p "$work/build" && cd "$work/build"
../qtbase/configure -prefix /opt/qt5-mingw64-static -extprefix "$work/qt5-mingw64-static" \
    -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32- \
    -opensource -confirm-license -release -static -static-runtime -opengl desktop \
    -nomake examples -nomake tests -no-dbus -no-icu -no-openssl \
    -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-pcre -qt-harfbuzz \
    -no-sql-sqlite -no-sql-odbc -no-sql-psql -no-sql-mysql -no-pch -silent
make -j"$(nproc)"
make install
rm -rf "$work/qt5-mingw64-static/doc"
tar -C "$work" -cJf "$out" qt5-mingw64-static
echo "$out"
