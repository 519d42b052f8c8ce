#!/bin/sh
# The version's one place is the project() line of CMakeLists.txt; the
# builds take it from there, but dpkg takes the Debian package's from
# debian/changelog, whose newest entry must therefore name the same.
#
#   version_test.sh SOURCE_ROOT
set -u
root=$1
version=$("$root/scripts/version.sh") || exit 1
if command -v dpkg-parsechangelog >/dev/null 2>&1; then
    deb_version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
else
    deb_version=$(sed -n '1s/^rivoline (\([^)]*\)).*/\1/p' "$root/debian/changelog")
fi
echo "project $version, debian/changelog $deb_version"
[ "$deb_version" = "$version" ] || { echo "FAIL: debian/changelog's newest entry is not $version"; exit 1; }
