#!/bin/sh
# Checks that every shipped language is complete: each .ts, brought up to
# date with the code's texts first (as lupdate would), has no text left
# unfinished or untranslated. A text added to the code without its
# translations fails here, as does an entry a translator did not finish.
#
# Usage: check_translations.sh SOURCE_ROOT LUPDATE LRELEASE LANGUAGE...
set -u
root=$1 lupdate=$2 lrelease=$3
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for language in "$@"; do
    ts="$root/translations/rivoline_$language.ts"
    if [ ! -f "$ts" ]; then
        echo "$language: no $ts"
        status=1
        continue
    fi
    cp "$ts" "$work/rivoline_$language.ts"
    (cd "$root" && "$lupdate" -silent -I . -no-obsolete app scene ui -ts "$work/rivoline_$language.ts") \
        >"$work/lupdate.log" 2>&1 || { cat "$work/lupdate.log"; status=1; continue; }
    report=$("$lrelease" "$work/rivoline_$language.ts" -qm "$work/out.qm" 2>&1)
    # "Generated 32 translation(s) (32 finished and 0 unfinished)", and
    # "Ignored 1 untranslated source text(s)" for empty ones.
    if ! echo "$report" | grep -q 'finished and 0 unfinished' \
        || echo "$report" | grep -q 'untranslated'; then
        echo "$language: not complete:"
        echo "$report"
        # Which ones: lupdate marks what it brought in, lrelease skips empty ones.
        grep -B3 'type="unfinished"' "$work/rivoline_$language.ts" | grep '<source>'
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "complete: $*"
exit $status
