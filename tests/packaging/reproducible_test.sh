#!/bin/sh
# Packs a stand-in program twice as the Windows build packs Rivoline.scr, into
# the zip (packaging/windows/pack-zip.sh) and the installer (build-msi.sh):
# from folders of other names, in two time zones, at two clock seconds, from
# copies with other modification times. Both packs must be identical, byte
# for byte, and stamped with SOURCE_DATE_EPOCH; another program must give an
# installer with another product and package code.
#
#   reproducible_test.sh SOURCE_ROOT
#
# Exits 77 (skipped) without zip, wixl or msitools.
set -u
root=$1
for tool in zip zipinfo wixl msibuild msiinfo python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool (scripts/setup.sh installs it)"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rivoline-reproducible-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
windows=$root/packaging/windows
# 2023-11-14 22:13:20 UTC: a time no clock of a test run shows.
epoch=1700000000

head -c 300000 /dev/urandom >"$scratch/program"
# pack FOLDER ZONE MTIME: both packs of the stand-in, from a copy of it
# modified at MTIME, in FOLDER.
pack() {
    mkdir -p "$scratch/$1"
    cp "$scratch/program" "$scratch/$1/Rivoline.scr"
    touch -d "$3" "$scratch/$1/Rivoline.scr"
    (cd "$scratch/$1" && export TZ="$2" SOURCE_DATE_EPOCH=$epoch \
        && "$windows/pack-zip.sh" Rivoline.scr 1.2.3 5.15.2 out.zip \
        && "$windows/build-msi.sh" Rivoline.scr 1.2.3 out.msi 2>/dev/null)
}
pack first UTC '2001-02-03 04:05:06' || fail "the first packs failed"
sleep 1.2
pack "second one" Asia/Tokyo '2011-12-13 14:15:16' || fail "the second packs failed"
for file in out.zip out.msi; do
    if cmp -s "$scratch/first/$file" "$scratch/second one/$file"; then
        echo "$file: identical, $(sha256sum <"$scratch/first/$file" | cut -c1-16)"
    else
        fail "$file differs in $(cmp -l "$scratch/first/$file" "$scratch/second one/$file" | wc -l) bytes"
    fi
done

# The times are the epoch's: zip's in UTC, each entry's; the summary's.
times=$(TZ=UTC zipinfo -T "$scratch/first/out.zip" | awk '/^-/ { print $7 }' | sort -u)
[ "$times" = 20231114.221320 ] || fail "the zip's entries are dated $times"
[ "$(unzip -Z1 "$scratch/first/out.zip" | tr '\n' ' ')" = "Rivoline.scr README.txt " ] \
    || fail "the zip holds $(unzip -Z1 "$scratch/first/out.zip" | tr '\n' ' ')"
summary=$(TZ=UTC msiinfo suminfo "$scratch/first/out.msi")
for line in 'Created: Tue Nov 14 22:13:20 2023' 'Last saved: Tue Nov 14 22:13:20 2023'; do
    echo "$summary" | grep -qx "$line" || fail "the installer's summary lacks '$line'"
done

# Another program of the same version is another product and package.
codes() {
    printf '%s %s' "$(msiinfo suminfo "$1" | sed -n 's/^Revision number (UUID): //p')" \
        "$(msiinfo export "$1" Property | tr -d '\r' | awk -F '\t' '$1 == "ProductCode" { print $2 }')"
}
first=$(codes "$scratch/first/out.msi")
echo "$first" | grep -Eq '^\{[0-9A-F-]{36}\} \{[0-9A-F-]{36}\}$' || fail "package and product codes: '$first'"
mkdir -p "$scratch/other"
{ cat "$scratch/program"; echo other; } >"$scratch/other/Rivoline.scr"
(cd "$scratch/other" && SOURCE_DATE_EPOCH=$epoch "$windows/build-msi.sh" Rivoline.scr 1.2.3 out.msi 2>/dev/null) \
    || fail "the other program's installer failed"
other=$(codes "$scratch/other/out.msi")
echo "package and product codes: $first; another program's: $other"
[ "${first% *}" != "${other% *}" ] || fail "another program has the same package code"
[ "${first#* }" != "${other#* }" ] || fail "another program has the same product code"
exit $status
