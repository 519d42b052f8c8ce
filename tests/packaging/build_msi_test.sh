#!/bin/sh
# Checks what packaging/windows/build-msi.sh adds to wixl's package, and that
# it fails, saying why in one line and leaving no package, when the package
# lacks a row it must edit. The program packed is a stand-in file: only the
# package's tables are read.
#
#   build_msi_test.sh SOURCE_ROOT
#
# Exits 77 (skipped) without wixl and msitools.
set -u
root=$1
for tool in wixl msibuild msiinfo; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: no $tool (scripts/setup.sh installs it)"; exit 77; }
done
scratch=$(mktemp -d "${TMPDIR:-/tmp}/rivoline-build-msi-test.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

head -c 4096 /dev/zero >"$scratch/Rivoline.scr"
# The table $2 of package $1 as msiinfo exports it, without the header lines.
table() { msiinfo export "$1" "$2" | tr -d '\r' | tail -n +4; }

# The package as built: the saver's condition, SETCURRENT beside the upgrade
# properties, and the older Rivoline removed before anything is installed.
msi=$scratch/built.msi
if "$root/packaging/windows/build-msi.sh" "$scratch/Rivoline.scr" 1.2.3 "$msi"; then
    [ "$(table "$msi" Property | awk -F '\t' '$1 == "ProductVersion" { print $2 }')" = 1.2.3 ] \
        || fail "ProductVersion is not 1.2.3"
    secure=$(table "$msi" Property | awk -F '\t' '$1 == "SecureCustomProperties" { print $2 }')
    for property in RIVOLINE_OLDER_FOUND RIVOLINE_SAME_OR_NEWER_FOUND SETCURRENT; do
        case ";$secure;" in *";$property;"*) ;; *) fail "$property is not secure: '$secure'" ;; esac
    done
    condition=$(table "$msi" Component | awk -F '\t' '$1 == "CurrentSaver" { print $5 }')
    [ "$condition" = 'SETCURRENT="1" OR (RIVOLINE_OLDER_FOUND AND RivolineWasCurrent) OR (NOT SETCURRENT AND NOT RIVOLINE_OLDER_FOUND)' ] \
        || fail "the component CurrentSaver's condition is '$condition'"
    sequence() { table "$msi" InstallExecuteSequence | awk -F '\t' -v a="$1" '$1 == a { print $3 }'; }
    removal=$(sequence RemoveExistingProducts)
    [ -n "$removal" ] && [ "$removal" -gt "$(sequence InstallInitialize)" ] \
        && [ "$removal" -lt "$(sequence ProcessComponents)" ] \
        || fail "RemoveExistingProducts ($removal) is not between InstallInitialize and ProcessComponents"
else
    fail "build-msi.sh failed on a good package"
fi

# The script beside a package description without what it edits: each row
# names what is taken out (a sed range of rivoline.wxs) and a word the one
# line on stderr must hold.
while IFS='|' read -r what range word; do
    tree=$scratch/$what
    mkdir -p "$tree/packaging/windows" "$tree/resources/icon"
    cp "$root/packaging/windows/build-msi.sh" "$root/packaging/windows/msi-summary.py" \
        "$tree/packaging/windows/"
    cp "$root/resources/icon/rivoline.ico" "$tree/resources/icon/"
    sed "$range" "$root/packaging/windows/rivoline.wxs" >"$tree/packaging/windows/rivoline.wxs"
    cmp -s "$root/packaging/windows/rivoline.wxs" "$tree/packaging/windows/rivoline.wxs" \
        && { fail "$what: the sed range took nothing out"; continue; }
    out=$tree/out.msi
    "$tree/packaging/windows/build-msi.sh" "$scratch/Rivoline.scr" 1.2.3 "$out" \
        >"$tree/stdout" 2>"$tree/stderr"
    code=$?
    said=$(grep -v 'Package/@Platform' "$tree/stderr")
    echo "$what: exit $code: $said"
    [ $code -ne 0 ] || fail "$what: the build succeeded"
    [ "$(printf '%s\n' "$said" | grep -c .)" = 1 ] || fail "$what: not one line on stderr"
    case $said in *"$word"*) ;; *) fail "$what: the line does not name $word" ;; esac
    [ ! -e "$out" ] || fail "$what: a package was left behind"
done <<'ROWS'
no-upgrade|/<Upgrade Id=/,/<\/Upgrade>/d|SecureCustomProperties
no-saver-component|/<Component Id="CurrentSaver"/,/<\/Component>/d; /<ComponentRef Id="CurrentSaver"\/>/d|CurrentSaver
ROWS
exit $status
