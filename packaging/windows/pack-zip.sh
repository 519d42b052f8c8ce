#!/bin/sh
# Packs Rivoline's portable zip: Rivoline.scr and README.txt (with the version
# and the toolkit's version filled in, in Windows line ends).
#
#   pack-zip.sh RIVOLINE.SCR VERSION QT_VERSION OUTPUT.zip
#
# The same program gives the same zip, byte for byte: each file's time is
# SOURCE_DATE_EPOCH (default: the time of this checkout's last commit), and
# its permissions, the order and the time zone are fixed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 4 ] || { echo "usage: $0 RIVOLINE.SCR VERSION QT_VERSION OUTPUT.zip" >&2; exit 2; }
scr=$1
version=$2
qt_version=$3
out=$4
[ -f "$scr" ] || { echo "pack-zip: no $scr" >&2; exit 2; }
epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || date +%s)}
echo "$epoch" | grep -Eq '^[0-9]+$' \
    || { echo "pack-zip: SOURCE_DATE_EPOCH '$epoch' is not a number of seconds" >&2; exit 2; }

out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$scr" "$stage/Rivoline.scr"
# Notepad on older Windows shows a file without carriage returns as one line.
sed -e "s/@VERSION@/$version/g" -e "s/@QT_VERSION@/$qt_version/g" -e 's/$/\r/' \
    "$here/README.txt" >"$stage/README.txt"
# A zip keeps each file's permissions and its time, in local time: both set
# here and packed in UTC, without the extra fields of owners and exact times
# (-X).
chmod 755 "$stage/Rivoline.scr"
chmod 644 "$stage/README.txt"
touch -d "@$epoch" "$stage/Rivoline.scr" "$stage/README.txt"
rm -f "$out"
(cd "$stage" && TZ=UTC zip -q -X -9 "$out" Rivoline.scr README.txt)
