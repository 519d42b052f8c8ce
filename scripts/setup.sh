#!/bin/sh
# Installs the Debian packages Rivoline needs, in two sets:
#
#   setup.sh run    what building and running the saver need (run-saver.sh)
#   setup.sh test   that and what the tests and the Windows and Debian
#                   packages need (test.sh, build-windows.sh, build-deb.sh);
#                   the default
#
# Idempotent: the package manager runs only when a package is missing, and
# then says what it installs and shows its progress.
set -eu

# One package a line, so that additions merge line by line.
RUN_PACKAGES="
build-essential
cmake
pkg-config
qtbase5-dev
qtbase5-dev-tools
libqt5x11extras5-dev
libxcb1-dev
libxcb-dpms0-dev
qttools5-dev
qttools5-dev-tools
qttranslations5-l10n
libgl1-mesa-dri
libgl-dev
libglib2.0-dev
libwayland-dev
wayland-protocols
plasma-wayland-protocols
xvfb
xauth
xdotool
imagemagick
"

TEST_PACKAGES="
locales
strace
at-spi2-core
python3-pyatspi
x11-utils
x11-xserver-utils
python3
xserver-xephyr
libbenchmark-dev
clang
libclang-rt-14-dev
llvm
g++-mingw-w64-x86-64-posix
binutils-mingw-w64-x86-64
wine64
zip
unzip
wixl
msitools
debhelper
dpkg-dev
fakeroot
lintian
desktop-file-utils
libxml2-utils
man-db
xscreensaver
dbus-x11
dbus-daemon
debootstrap
sway
grim
wtype
qtwayland5
"

# Installed without the packages they recommend: MATE's screen saver would
# otherwise bring much of the MATE desktop, which its tests do not need.
TEST_PACKAGES_WITHOUT_RECOMMENDS="
mate-screensaver
"

set_name=${1:-test}
case $set_name in
    run)
        packages=$RUN_PACKAGES
        lean=""
        ;;
    test)
        packages="$RUN_PACKAGES $TEST_PACKAGES"
        lean=$TEST_PACKAGES_WITHOUT_RECOMMENDS
        ;;
    *)
        echo "usage: $0 [run|test]" >&2
        exit 2
        ;;
esac

missing_of() {
    for p in $1; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" \
            || printf ' %s' "$p"
    done
}
missing=$(missing_of "$packages")
missing_lean=$(missing_of "$lean")
if [ -n "$missing$missing_lean" ]; then
    echo "setup: installing what the '$set_name' set lacks ($(echo $missing $missing_lean | wc -w) of" \
        "$(echo $packages $lean | wc -w) Debian packages):$missing$missing_lean"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update
    [ -z "$missing" ] || $SUDO apt-get install -y $missing
    [ -z "$missing_lean" ] || $SUDO apt-get install -y --no-install-recommends $missing_lean
    echo "setup: installed$missing$missing_lean"
fi

# Wine takes a Windows program's language from LANG only where the system has
# that locale: the Windows stage opens the dialog as a German user.
if [ "$set_name" = test ] && ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
    echo "setup: making the de_DE.UTF-8 locale"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO sed -i 's/^# *\(de_DE\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    $SUDO locale-gen
fi
