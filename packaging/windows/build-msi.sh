#!/bin/sh
# Builds Rivoline's Windows installer from rivoline.wxs beside this script:
#
#   build-msi.sh RIVOLINE.SCR VERSION OUTPUT.msi
#
# VERSION is major.minor.build (each a number; Windows Installer compares
# only these three). Needs wixl and msibuild (Debian's wixl and msitools) and
# python3.
#
# The same program and version give the same package, byte for byte: its times
# are SOURCE_DATE_EPOCH (default: the time of this checkout's last commit),
# and its product and package codes are name-based UUIDs (version 5, in the
# namespace of the upgrade code) of the version and of what is packed: the
# program, its icon, the package's description and this script.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
[ $# -eq 3 ] || { echo "usage: $0 RIVOLINE.SCR VERSION OUTPUT.msi" >&2; exit 2; }
scr=$1
version=$2
out=$3
echo "$version" | grep -Eq '^[0-9]+\.[0-9]+\.[0-9]+$' \
    || { echo "build-msi: version '$version' is not major.minor.build" >&2; exit 2; }
[ -f "$scr" ] || { echo "build-msi: no $scr" >&2; exit 2; }

epoch=${SOURCE_DATE_EPOCH:-$(git -C "$here" log -1 --format=%ct 2>/dev/null || date +%s)}
echo "$epoch" | grep -Eq '^[0-9]+$' \
    || { echo "build-msi: SOURCE_DATE_EPOCH '$epoch' is not a number of seconds" >&2; exit 2; }

out=$(cd "$(dirname "$out")" && pwd)/$(basename "$out")
rm -f "$out"
# wixl finds sources only by relative names. The cabinet inside keeps the
# program's modification time, in local time: a copy with the build's time,
# packed in UTC.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
cp "$scr" "$stage/Rivoline.scr"
touch -d "@$epoch" "$stage/Rivoline.scr"
ln -s "$here/../../resources/icon/rivoline.ico" "$stage/rivoline.ico"
# Apps & features shows the installed size in kilobytes.
size_kb=$(( ($(stat -L -c %s "$scr") + 1023) / 1024 ))

# A Windows Installer product is its product code: the same version of the
# same program, packed from the same description, is the same product, and
# any other has a code of its own.
namespace=$(sed -n 's/^<?define UpgradeCode = "\([0-9A-Fa-f-]*\)"?>$/\1/p' "$here/rivoline.wxs")
[ -n "$namespace" ] || { echo "build-msi: no UpgradeCode defined in rivoline.wxs" >&2; exit 2; }
name_uuid() {
    python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
        "$namespace" "$1"
}
packed_sha=$(cat "$scr" "$here/../../resources/icon/rivoline.ico" "$here/rivoline.wxs" "$0" \
    | sha256sum | cut -d' ' -f1)
product_code=$(name_uuid "ProductCode $version $packed_sha")
(cd "$stage" && TZ=UTC wixl -a x64 -D Version="$version" -D ProductCode="$product_code" \
    -D Source=Rivoline.scr -D Icon=rivoline.ico -D SizeKb="$size_kb" -o "$out" "$here/rivoline.wxs")

# What wixl cannot say, written with msibuild and read back: an UPDATE that
# finds no row changes nothing and still succeeds, and a package without
# these would quietly lose the user's choice of saver.
fail() {
    rm -f "$out"
    echo "build-msi: $*" >&2
    exit 1
}
# The column $3 (from 1) of the row of table $1 whose key is $2; fails
# without such a row.
cell() {
    msiinfo export "$out" "$1" 2>/dev/null | tr -d '\r' \
        | awk -F '\t' -v key="$2" -v column="$3" 'NR > 3 && $1 == key { print $column; found = 1 }
                                                 END { exit !found }'
}
set_cell() {
    msibuild "$out" -q "UPDATE \`$1\` SET \`$4\` = '$5' WHERE \`$2\` = '$3'" \
        || fail "msibuild could not update $1 $3"
}

# The saver becomes the current one when SETCURRENT=1, and by default on a
# first install. An upgrade keeps the user's choice whatever SETCURRENT says
# (but 1): the older Rivoline's removal deletes the values while they name
# it, so the newer one writes them again where Rivoline was current.
condition='SETCURRENT="1" OR (RIVOLINE_OLDER_FOUND AND RivolineWasCurrent) OR (NOT SETCURRENT AND NOT RIVOLINE_OLDER_FOUND)'
cell Component CurrentSaver 1 >/dev/null \
    || fail "no component CurrentSaver in the package to set its condition on"
set_cell Component Component CurrentSaver Condition "$condition"
[ "$(cell Component CurrentSaver 5)" = "$condition" ] \
    || fail "the component CurrentSaver did not take its condition"

# SETCURRENT is passed from an installer's interface to its elevated part only
# as a secure property; wixl lists there the Upgrade table's properties.
secure=$(cell Property SecureCustomProperties 2) \
    || fail "no SecureCustomProperties row in the package to add SETCURRENT to"
case ";$secure;" in
    *";SETCURRENT;"*) ;;
    *) secure="$secure;SETCURRENT" ;;
esac
set_cell Property Property SecureCustomProperties Value "$secure"
[ "$(cell Property SecureCustomProperties 2)" = "$secure" ] \
    || fail "SecureCustomProperties did not take SETCURRENT"

# Last, what wixl takes from the clock: the summary information's times and
# package code (it honours neither SOURCE_DATE_EPOCH nor a Package Id). The
# package code names these very bytes, so it is taken from the package made
# with a placeholder code and the build's times.
"$here/msi-summary.py" "$out" 00000000-0000-0000-0000-000000000000 "$epoch" \
    || fail "cannot set the package's times"
package_code=$(name_uuid "PackageCode $version $(sha256sum <"$out" | cut -d' ' -f1)")
"$here/msi-summary.py" "$out" "$package_code" "$epoch" || fail "cannot set the package code"
