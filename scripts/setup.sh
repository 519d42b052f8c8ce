#!/bin/sh
# Installs the Debian packages that building, testing and running Rivoline need.
# Idempotent and quiet: the package manager runs only when something is missing.
set -eu

PACKAGES="
build-essential cmake pkg-config
qtbase5-dev qtbase5-dev-tools libqt5x11extras5-dev libxcb1-dev libxcb-dpms0-dev
libgl1-mesa-dri libgl-dev
xvfb xauth x11-utils xdotool imagemagick python3 xserver-xephyr
libbenchmark-dev
clang libclang-rt-14-dev llvm
g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine64 zip unzip wixl msitools
debhelper dpkg-dev fakeroot lintian desktop-file-utils libxml2-utils man-db
xscreensaver dbus-x11 dbus-daemon debootstrap
libglib2.0-dev libwayland-dev wayland-protocols plasma-wayland-protocols
sway grim wtype qtwayland5 x11-xserver-utils
at-spi2-core python3-pyatspi
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

# Installed without the packages they recommend: MATE's screen saver would
# otherwise bring much of the MATE desktop, which its tests do not need.
LEAN_PACKAGES="mate-screensaver"

missing_lean=""
for p in $LEAN_PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing_lean="$missing_lean $p"
    fi
done

if [ -n "$missing$missing_lean" ]; then
    echo "setup: installing$missing$missing_lean"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq >/dev/null
    [ -z "$missing" ] || $SUDO apt-get install -y -qq $missing >/dev/null
    [ -z "$missing_lean" ] || $SUDO apt-get install -y -qq --no-install-recommends \
        $missing_lean >/dev/null
fi
