#!/bin/sh
# Builds Rivoline's Windows installer from rivoline.wxs beside this script:
#
#   build-msi.sh RIVOLINE.SCR VERSION OUTPUT.msi
#
# VERSION is major.minor.build (each a number; Windows Installer compares
# only these three). Needs wixl and msibuild (Debian's wixl and msitools).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 3 ] || { echo "usage: $0 RIVOLINE.SCR VERSION OUTPUT.msi" >&2; exit 2; }
scr=$1
version=$2
out=$3
echo "$version" | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+$' \
    || { echo "build-msi: version '$version' is not major.minor.build" >&2; exit 2; }
[ -f "$scr" ] || { echo "build-msi: no $scr" >&2; exit 2; }

out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
rm -f "$out"
# wixl finds sources only by relative names.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
ln -s "$(cd "$(dirname "$scr")" && pwd)/$(basename "$scr")" "$stage/Rivoline.scr"
ln -s "$here/../../resources/icon/rivoline.ico" "$stage/rivoline.ico"
# Apps & features shows the installed size in kilobytes.
size_kb=$(( ($(stat -L -c %s "$scr") + 1023) / 1024 ))
(cd "$stage" && wixl -a x64 -D Version="$version" -D Source=Rivoline.scr -D Icon=rivoline.ico \
    -D SizeKb="$size_kb" -o "$out" "$here/rivoline.wxs")

# What wixl cannot say. The saver becomes the current one when SETCURRENT=1,
# and by default on a first install; an upgrade keeps whatever the user had
# chosen, so it sets Rivoline again only where the older one was current.
# SETCURRENT is passed from an installer's interface to its elevated part.
msibuild "$out" -q "UPDATE \`Component\` SET \`Condition\` = 'SETCURRENT=\"1\" OR (NOT SETCURRENT AND (NOT RIVOLINE_OLDER_FOUND OR RivolineWasCurrent))' WHERE \`Component\` = 'CurrentSaver'"
msibuild "$out" -q "UPDATE \`Property\` SET \`Value\` = 'RIVOLINE_OLDER_FOUND;RIVOLINE_SAME_OR_NEWER_FOUND;SETCURRENT' WHERE \`Property\` = 'SecureCustomProperties'"
