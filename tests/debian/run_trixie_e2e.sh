#!/bin/bash
# The Debian stage's end-to-end cases on Debian 13 "trixie": the package
# built on Debian 12 installed into a minimal trixie chroot, with xscreensaver
# 6.09, MATE's and Xfce's screen savers, and driven there by
# tests/debian/run_package_e2e.sh (lintian has checked the same .deb on the
# host already).
#
#   tests/debian/run_trixie_e2e.sh DEB [SHOTS_DIR]
#
# Then rivoline-idle's cases there under sway 1.10 (tests/idle/run_idle_e2e.sh).
# RIVOLINE_TRIXIE_CASES picks the groups: "daemons idle" (the default), or
# either alone.
#
# The chroot is made with debootstrap from Debian's registry and kept, with
# its packages, for later runs (RIVOLINE_TRIXIE_ROOT, default: trixie-root
# beside the .deb); it is made anew when the package list below changes.
# Exit status: 0 passed, 1 failed, 77 skipped: not root, no debootstrap, or
# the chroot could not be made (no network); a skip says why on its last line.
set -uo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source_root=$(cd "$here/../.." && pwd)
[ $# -ge 1 ] && [ -f "$1" ] || { echo "usage: $0 DEB [SHOTS_DIR]" >&2; exit 2; }
deb=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shots=${2:-$(dirname "$deb")/shots-trixie}
root=${RIVOLINE_TRIXIE_ROOT:-$(dirname "$deb")/trixie-root}
started=$(date +%s)

log() { echo "debian-13: $*"; }
skip() { log "SKIPPED: $*"; exit 77; }

# What the cases need there (sway, grim, wtype, qtwayland5, Mutter and KWin
# for rivoline-idle's). MATE's daemon sets its theme through gsettings
# (libglib2.0-bin), which it does not pull in itself on Debian 13; Xvfb
# needs the core fonts and the toolkit some font of its own.
packages="xvfb xauth xfonts-base x11-utils xdotool imagemagick python3 dbus procps
libgl1-mesa-dri fonts-dejavu-core desktop-file-utils libxml2-utils man-db
xscreensaver mate-screensaver libglib2.0-bin xfce4-screensaver xfconf
sway grim wtype qtwayland5 mutter kwin-wayland"
wanted=$(echo $packages)

[ "$(id -u)" -eq 0 ] || skip "not root (the stage makes a chroot and installs packages in it)"
command -v debootstrap >/dev/null 2>&1 || skip "no debootstrap (scripts/setup.sh installs it)"

mounted=""
unmount_all() {
    local m
    for m in $mounted; do umount -l "$m" 2>/dev/null; done
    mounted=""
}
trap unmount_all EXIT
trap 'exit 130' INT TERM
mount_all() {
    local m
    for m in proc sys dev dev/pts dev/shm; do
        mkdir -p "$root/$m"
        case $m in
            proc) mount -t proc proc "$root/proc" ;;
            sys) mount -t sysfs sys "$root/sys" ;;
            *) mount --bind "/$m" "$root/$m" ;;
        esac || { log "FAIL: mounting /$m in the chroot"; exit 1; }
        mounted="$root/$m $mounted"
    done
    cp /etc/resolv.conf "$root/etc/resolv.conf"
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

if [ "$(cat "$root/.rivoline-packages" 2>/dev/null)" != "$wanted" ]; then
    # Nothing may stay mounted in a tree that is removed.
    grep -q " $root/" /proc/mounts && { log "FAIL: something is still mounted in $root"; exit 1; }
    rm -rf "$root"
    mkdir -p "$(dirname "$root")"
    made=$(date +%s)
    if ! debootstrap --variant=minbase trixie "$root" >"$root.debootstrap.log" 2>&1; then
        tail -n 5 "$root.debootstrap.log" | sed 's/^/    /'
        rm -rf "$root"
        skip "debootstrap could not make a Debian 13 chroot (no network to Debian's registry?)"
    fi
    mount_all
    if ! in_root sh -c "apt-get update -qq && DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends $wanted" >"$root.apt.log" 2>&1; then
        tail -n 10 "$root.apt.log" | sed 's/^/    /'
        unmount_all
        rm -rf "$root"
        skip "the daemons could not be installed in the Debian 13 chroot (no network?)"
    fi
    echo "$wanted" >"$root/.rivoline-packages"
    log "made the chroot in $(( $(date +%s) - made )) s: Debian $(cat "$root/etc/debian_version"), $(in_root dpkg-query -W -f='${Package} ${Version}\n' xscreensaver mate-screensaver xfce4-screensaver | tr '\n' ';')"
else
    mount_all
    log "reusing the chroot in $root: Debian $(cat "$root/etc/debian_version")"
fi

# The cases and their checkers, as in the checkout, and the .deb.
inside=/root/rivoline-e2e
rm -rf "$root$inside"
mkdir -p "$root$inside/tests/debian" "$root$inside/tests/windows"
cp "$here"/run_package_e2e.sh "$here"/check_options_shot.py "$root$inside/tests/debian/"
cp "$source_root/tests/windows/check_saver_shot.py" "$root$inside/tests/windows/"
cp "$deb" "$root$inside/"
cases=${RIVOLINE_TRIXIE_CASES:-daemons idle}
status=0
if [[ " $cases " == *" daemons "* ]]; then
    in_root env RIVOLINE_E2E_LINTIAN=no bash "$inside/tests/debian/run_package_e2e.sh" \
        "$inside/$(basename "$deb")" "$inside/shots" || status=1
fi
if [[ " $cases " == *" idle "* ]]; then
    # The inhibitor client is built here, where the compiler and the
    # protocols' descriptions are; it runs there as it is.
    protocols=/usr/share/wayland-protocols
    mkdir -p "$root$inside/tests/idle"
    cp "$source_root/tests/idle/run_idle_e2e.sh" "$root$inside/tests/idle/"
    built="$root$inside/inhibitor"
    mkdir -p "$built"
    for xml in unstable/idle-inhibit/idle-inhibit-unstable-v1 stable/xdg-shell/xdg-shell; do
        name=$(basename "$xml")
        wayland-scanner client-header "$protocols/$xml.xml" "$built/$name-client-protocol.h" \
            && wayland-scanner private-code "$protocols/$xml.xml" "$built/$name-protocol.c"
    done
    if cc -std=c11 -O2 -I"$built" -o "$built/idle_inhibitor" \
            "$source_root/tests/idle/idle_inhibitor.c" "$built"/*-protocol.c -lwayland-client; then
        in_root bash "$inside/tests/idle/run_idle_e2e.sh" "$inside/$(basename "$deb")" \
            "$inside/inhibitor/idle_inhibitor" "$inside/shots" || status=1
    else
        log "FAIL: the idle inhibitor client could not be built"
        status=1
    fi
fi
mkdir -p "$shots"
cp "$root$inside"/shots/*.png "$shots/" 2>/dev/null
rm -rf "$root$inside"
unmount_all
log "screenshots in $shots; took $(( $(date +%s) - started )) s"
exit $status
