#!/bin/sh
# Prints Rivoline's version as the project() line of CMakeLists.txt, its one
# place, gives it: major.minor.build.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
version=$(sed -n 's/^project(Rivoline VERSION \([0-9][0-9.]*\)[ )].*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "version.sh: no project(Rivoline VERSION ...) line in CMakeLists.txt" >&2; exit 1; }
echo "$version"
