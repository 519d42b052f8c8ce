#!/bin/sh
# Builds the Debian package of Rivoline with Debian's own tools (debhelper,
# dpkg-buildpackage) from a copy of this checkout, so that the build's files
# stay out of the tree. The last line of output is the .deb's absolute path.
#
# RIVOLINE_DEB_BUILD_DIR: output folder (default build-deb/).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh" test
out="${RIVOLINE_DEB_BUILD_DIR:-$root/build-deb}"

say() { echo "build-deb: $*"; }
fail() { echo "build-deb: $*" >&2; exit 1; }

# One version for every platform, the project's: dpkg takes the package's
# from debian/changelog, whose newest entry must name it.
version=$("$root/scripts/version.sh")
deb_version=$(cd "$root" && dpkg-parsechangelog -S Version)
[ "$deb_version" = "$version" ] \
    || fail "debian/changelog's newest entry is $deb_version, the project's version (CMakeLists.txt) is $version"

# Tracked files and new ones not ignored, as they are now: the package is
# built from what the checkout holds, including changes not yet committed.
source="$out/rivoline-$version"
rm -rf "$source"
mkdir -p "$source"
(cd "$root" && git ls-files -z --cached --others --exclude-standard \
    | xargs -0 sh -c 'for f do [ -e "$f" ] && printf "%s\0" "$f"; done' sh \
    | tar --null -T - -cf -) | tar -xf - -C "$source"

rm -f "$out"/rivoline_*.deb "$out"/rivoline-dbgsym_*.deb "$out"/rivoline_*.buildinfo \
    "$out"/rivoline_*.changes
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
log="$out/dpkg-buildpackage.log"
say "building rivoline $version for $arch (log: $log)"
if ! (cd "$source" && DEB_BUILD_OPTIONS="parallel=2 ${DEB_BUILD_OPTIONS:-}" \
        dpkg-buildpackage -b -us -uc) >"$log" 2>&1; then
    tail -n 40 "$log" >&2
    fail "dpkg-buildpackage failed"
fi
deb="$out/rivoline_${version}_$arch.deb"
[ -f "$deb" ] || fail "no $deb after the build"
say "$(stat -c %s "$deb") bytes; depends: $(dpkg-deb -f "$deb" Depends)"
echo "$deb"
