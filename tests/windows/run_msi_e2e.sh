#!/bin/bash
# End-to-end tests of Rivoline's Windows installer under Wine: the package is
# installed with msiexec as Windows installs it, the installed program is
# driven on a private Xvfb, and upgrades, removal and a damaged package are
# checked against the prefix's registry and files.
#
#   tests/windows/run_msi_e2e.sh MSI [CASE...]
#
# Without CASE names every case runs. A case is a function named case_NAME
# below; each starts from a fresh Wine prefix of its own (a copy of one made
# by wineboot for this run and never used) and fails by calling `fail MESSAGE`.
# Windows Installer's exit codes (1603 and the like) reach Linux modulo 256.
#
# RIVOLINE_WIN_SHOTS: a folder where the screenshots taken are kept.
# Environment overrides: WINE, WINESERVER, CXX_MINGW.
set -uo pipefail

started_ns=$(date +%s%N)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
WINE=${WINE:-/usr/lib/wine/wine64}
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver}
CXX_MINGW=${CXX_MINGW:-x86_64-w64-mingw32-g++-posix}
width=1024
height=768

all_cases="install current_saver settings_for_user upgrade upgrade_keeps_choice refused uninstall damaged"

if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 MSI [CASE...]; cases: $(echo $all_cases)" >&2
    exit 2
fi
msi=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
shift
cases=${*:-$all_cases}

log() { echo "msi-e2e: $*"; }
. "$here/wine_stage.sh"
require_tools "$WINE" "$WINESERVER" "$CXX_MINGW" Xvfb xdotool import convert python3 msiinfo \
    msiextract wixl msibuild mount umount

scratch=$(mktemp -d "${TMPDIR:-/tmp}/rivoline-msi-e2e.XXXXXX")
xvfb_pid=""
read_only_mount=""
cleanup() {
    [ -d "$scratch/prefix" ] && WINEPREFIX="$scratch/prefix" "$WINESERVER" -k >/dev/null 2>&1
    [ -n "$read_only_mount" ] && umount -l "$read_only_mount" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The package's version and program, as built.
version=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductVersion\t//p')
[ -n "$version" ] || { log "no ProductVersion in $msi"; exit 1; }
mkdir -p "$scratch/extracted"
(cd "$scratch/extracted" && msiextract "$msi" >/dev/null) || { log "cannot extract $msi"; exit 1; }
packaged_scr=$(find "$scratch/extracted" -name Rivoline.scr | head -n 1)
[ -n "$packaged_scr" ] || { log "no Rivoline.scr in $msi"; exit 1; }

build_wintool || exit 1

start_display || exit 1

# Offline and quiet, as in the zip's stage; Wine's menu builder is off so that
# the Start-menu shortcut leaves nothing on the Linux side.
mkdir -p "$scratch/home"
export HOME="$scratch/home"
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d;winemenubuilder.exe=d" WINEDEBUG=-all
export XDG_DATA_HOME="$scratch/home/.local/share" XDG_CONFIG_HOME="$scratch/home/.config"
export XDG_CACHE_HOME="$scratch/home/.cache"
unset WINEARCH WINELOADER WINESERVER_ARGS 2>/dev/null
# The dialog speaks the user's language, and the cases look for its English
# titles: English whatever the developer's locale (a case sets another).
export LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES 2>/dev/null
prefix_ns=$(date +%s%N)
WINEPREFIX="$scratch/template" "$WINE" wineboot --init >"$scratch/wineboot.log" 2>&1
WINEPREFIX="$scratch/template" "$WINESERVER" -w
log "Wine prefix made in $(seconds "$(ms_since "$prefix_ns")") ($("$WINE" --version))"
export WINEPREFIX="$scratch/prefix"

drive_c() { echo "$WINEPREFIX/drive_c"; }
system32="C:\\windows\\system32"
installed_saver="$system32\\Rivoline.scr"
desktop_key='HKCU\Control Panel\Desktop'
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
appdata_dir() { echo "$(drive_c)/users/$(id -un)/AppData/Roaming"; }


# Runs msiexec with the arguments given, a verbose log in $dir/msiexec.log;
# sets $code.
msiexec() {
    "$WINE" msiexec "$@" /l*v "$(winpath "$dir/msiexec.log")" >>"$dir/output.log" 2>&1
    code=$?
}

install() {
    msiexec /i "$(winpath "$1")" /qn "${@:2}"
    [ $code -eq 0 ] || { fail "msiexec /i $(basename "$1") ${*:2} ended with $code"; return 1; }
}

remove() {
    msiexec /x "$(winpath "$1")" /qn
    [ $code -eq 0 ] || { fail "msiexec /x $(basename "$1") ended with $code"; return 1; }
}

# A value of the registry, as reg query shows it; "(none)" when it is absent.
reg_value() {
    "$WINE" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' \
        | awk -v name="$2" 'BEGIN { FS = "    " } $2 == name { print $4; found = 1 }
                            END { if (!found) print "(none)" }'
}

set_reg() { "$WINE" reg add "$1" /v "$2" /t REG_SZ /d "$3" /f >/dev/null 2>&1; }

# The Uninstall subkeys whose DisplayName is Rivoline (Wine's reg has no /f).
rivoline_entries() {
    "$WINE" reg query "$uninstall_key" /s 2>/dev/null | tr -d '\r' \
        | awk 'BEGIN { FS = "    " } /^HKEY_/ { key = $0 } $2 == "DisplayName" && $4 == "Rivoline" { print key }'
}

# Expects exactly one Rivoline entry, of version $1; prints its key.
expect_one_entry() {
    local entries count
    entries=$(rivoline_entries)
    count=$(echo -n "$entries" | grep -c .)
    if [ "$count" != 1 ]; then
        fail "$count Apps & features entries for Rivoline instead of one"
        return 1
    fi
    local shown
    shown=$(reg_value "$entries" DisplayVersion)
    [ "$shown" = "$1" ] || fail "the entry shows version $shown instead of $1"
    echo "$entries"
}

# The Start-menu shortcut: all users' Programs on Windows; Wine 8 puts a
# per-machine package's shortcuts into the installing user's Programs.
shortcut_files() {
    find "$(drive_c)/ProgramData/Microsoft/Windows/Start Menu/Programs" \
        "$(drive_c)/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs" \
        -name 'Rivoline Settings.lnk' 2>/dev/null
}

installed_file() { echo "$(drive_c)/windows/system32/Rivoline.scr"; }

# The Windows path of a file on drive C:.
c_path() {
    local relative=${1#"$(drive_c)"/}
    echo "C:\\${relative//\//\\}"
}

# A package of the same program under another version, made as the build
# makes the real one; $2 picks the program file.
build_package() {
    "$root/packaging/windows/build-msi.sh" "$2" "$1" "$3" >>"$dir/output.log" 2>&1 \
        || { fail "cannot build a package of version $1"; return 1; }
}

# The next build number: an upgrade as Windows Installer sees one.
next_version() {
    local major minor build
    IFS=. read -r major minor build <<<"$1"
    echo "$major.$minor.$((build + 1))"
}

# The registry (HKLM and HKCU as reg export writes them) and the files of
# drive C: with their sizes, into folder $1.
snapshot() {
    mkdir -p "$1"
    local hive
    for hive in HKLM HKCU; do
        "$WINE" reg export "$hive" "$(winpath "$1/$hive.reg")" /y >/dev/null 2>&1 \
            || fail "reg export $hive failed"
        iconv -f UTF-16 -t UTF-8 "$1/$hive.reg" | tr -d '\r' >"$1/$hive.txt"
    done
    (cd "$(drive_c)" && find . -printf '%y %p %s\n' | LC_ALL=C sort) >"$1/files.txt"
}

# Differences between two snapshots, as diff's "<" and ">" lines.
snapshot_diff() {
    local part
    for part in HKLM HKCU files; do
        diff "$1/$part.txt" "$2/$part.txt" | grep '^[<>]' | sed "s/^/$part /"
    done
}

# Makes System32 read-only from the Unix side, as it is for users on Windows
# (root ignores permission bits, so the folder is mounted read-only over
# itself). Undone with a lazy unmount, which keeps the prefix's server and
# its session running.
system32_read_only() {
    local folder
    folder="$(drive_c)/windows/system32"
    if ! { mount --bind "$folder" "$folder" && read_only_mount=$folder \
            && mount -o remount,ro,bind "$folder" "$folder"; }; then
        fail "cannot mount System32 read-only (needs root)"
        return 1
    fi
    touch "$folder/.probe" 2>/dev/null && { rm -f "$folder/.probe"; fail "System32 is still writable"; return 1; }
    return 0
}

system32_writable() {
    [ -n "$read_only_mount" ] || return 0
    umount -l "$read_only_mount" && read_only_mount=""
}

start() { wine_start "$@"; }
# A shortcut runs through start.exe, which need not wait for the program.
window_needs_pid=0





# Opens the installed program's dialog (through $1 when given, else the
# program itself) and closes it with Escape, which saves.
dialog_and_escape() {
    if [ -n "${1:-}" ]; then
        start start /wait "$1"
    else
        start "$installed_saver" /c
    fi
    local window
    window=$(find_window Settings 30) || { fail "no Settings dialog"; wait_exit 0; return 1; }
    sleep 1
    xdotool mousemove 5 5
    xdotool windowfocus --sync "$window" key Escape
    expect_exit_0 10 "Escape in the dialog"
}

# Wine's desktop records the display adapter anew each time it starts (new
# device keys and dates in HKLM\System): a case that compares snapshots starts
# it first and keeps the prefix's server running to the end.
start_session() {
    "$WINE" "$scratch/wintool.exe" windows >/dev/null 2>&1
}

# A prefix as wineboot made it.
fresh_prefix() {
    "$WINESERVER" -k >/dev/null 2>&1
    system32_writable
    rm -rf "$WINEPREFIX"
    cp -a "$scratch/template" "$WINEPREFIX"
}

# ---- cases ------------------------------------------------------------------

# msiexec /i /qn: the program in the 64-bit System32, its version record
# that of the package, the Apps & features entry, the saver made current, and
# a shortcut that opens the dialog.
case_install() {
    install "$msi" || return
    [ -f "$(installed_file)" ] || fail "no Rivoline.scr in C:\\windows\\system32"
    cmp -s "$(installed_file)" "$packaged_scr" || fail "the installed Rivoline.scr is not the packaged one"
    [ ! -e "$(drive_c)/windows/syswow64/Rivoline.scr" ] || fail "Rivoline.scr went to syswow64"
    # One version: the file's record says the package's.
    "$WINE" "$scratch/wintool.exe" resources "$installed_saver" "$version" >"$dir/resources.log" 2>&1 \
        || { fail "Rivoline.scr's version record does not say $version.0:"; sed 's/^/        /' "$dir/resources.log"; }
    echo "    version record: $(tr -d '\r' <"$dir/resources.log" | sed -n 's/^ok: FileVersion - //p')"

    local entry name
    entry=$(expect_one_entry "$version") || return
    for name in DisplayName DisplayVersion Publisher NoModify NoRepair Size EstimatedSize; do
        echo "    $name: $(reg_value "$entry" "$name")"
    done
    [ "$(reg_value "$entry" Publisher)" = "Rivoline developers" ] || fail "no publisher"
    [ "$(reg_value "$entry" NoModify)" = 0x1 ] || fail "Modify is offered"
    [ "$(reg_value "$entry" NoRepair)" = 0x1 ] || fail "Repair is offered"
    [ "$(reg_value "$entry" Size)" -gt 10000 ] 2>/dev/null || fail "no installed size"
    # The icon Apps & features shows for a Windows Installer product.
    local packed icon
    packed=$(echo "${entry##*\\}" | tr -d '{}' | awk -F- '{
        r = ""; for (i = 1; i <= 3; i++) { s = $i; t = ""; for (j = length(s); j >= 1; j--) t = t substr(s, j, 1); r = r t }
        for (i = 4; i <= 5; i++) { s = $i; for (j = 1; j <= length(s); j += 2) r = r substr(s, j + 1, 1) substr(s, j, 1) }
        print r }')
    icon=$(reg_value "HKLM\\Software\\Classes\\Installer\\Products\\$packed" ProductIcon)
    echo "    ProductIcon: $icon"
    local icon_file
    icon_file="$(drive_c)/$(echo "${icon#C:\\}" | tr '\\' /)"
    cmp -s "$icon_file" "$root/resources/icon/rivoline.ico" \
        || fail "the product's icon is not Rivoline.scr's own icon"

    [ "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "$installed_saver" ] \
        || fail "SCRNSAVE.EXE is $(reg_value "$desktop_key" SCRNSAVE.EXE)"
    [ "$(reg_value "$desktop_key" ScreenSaveActive)" = 1 ] || fail "ScreenSaveActive is not 1"

    local links
    links=$(shortcut_files)
    if [ "$(echo -n "$links" | grep -c .)" != 1 ]; then
        fail "not one shortcut 'Rivoline Settings': ${links:-(none)}"
        return
    fi
    echo "    shortcut: ${links#"$(drive_c)"/}"
    "$WINE" "$scratch/wintool.exe" shortcut "$(c_path "$links")" >"$dir/shortcut.log" 2>&1
    sed 's/^/    /' "$dir/shortcut.log"
    [ "$(tr -d '\r' <"$dir/shortcut.log")" = "target $installed_saver
arguments /c
working-directory $system32\\" ] || fail "the shortcut does not run '$installed_saver /c'"
    # Opened as Explorer opens it, the shortcut shows the settings dialog.
    dialog_and_escape "$(c_path "$links")"
}

# SETCURRENT=0 leaves the user's saver settings as they were, on install and
# on removal; by default the install makes Rivoline current and leaves the
# timeout and the password option; removal after the user has picked another
# saver leaves that one.
case_current_saver() {
    local other="$system32\\other.scr"
    set_reg "$desktop_key" SCRNSAVE.EXE "$other"
    set_reg "$desktop_key" ScreenSaveActive 0
    set_reg "$desktop_key" ScreenSaveTimeOut 600
    set_reg "$desktop_key" ScreenSaverIsSecure 1
    local before
    before=$(saver_settings)
    echo "    before: $before"
    install "$msi" SETCURRENT=0 || return
    [ "$(saver_settings)" = "$before" ] || fail "SETCURRENT=0 changed them: $(saver_settings)"
    remove "$msi" || return
    [ "$(saver_settings)" = "$before" ] || fail "removal changed them: $(saver_settings)"

    install "$msi" || return
    echo "    installed: $(saver_settings)"
    [ "$(saver_settings)" = "SCRNSAVE.EXE=$installed_saver ScreenSaveActive=1 ScreenSaveTimeOut=600 ScreenSaverIsSecure=1 " ] \
        || fail "the install did not make Rivoline current, or changed the timeout or password"
    set_reg "$desktop_key" SCRNSAVE.EXE "$other"
    remove "$msi" || return
    echo "    removed after picking another: $(saver_settings)"
    [ "$(saver_settings)" = "SCRNSAVE.EXE=$other ScreenSaveActive=1 ScreenSaveTimeOut=600 ScreenSaverIsSecure=1 " ] \
        || fail "removal touched the saver the user had picked"
}

# Installed where users cannot write: the dialog saves the four settings in
# %APPDATA%\Rivoline\Rivoline.ini, and the saver draws with them and ends on
# a key.
case_settings_for_user() {
    local copy
    copy="$(appdata_dir)/Rivoline/Rivoline.ini"
    install "$msi" || return
    system32_read_only || return
    dialog_and_escape || { system32_writable; return; }
    [ "$(tr -d '\r' <"$copy" 2>/dev/null)" = $'[General]\nColor=#3200ff00\nCount=5\nPlasma=true\nRotate=false' ] \
        || { fail "no four default lines in %APPDATA%\\Rivoline\\Rivoline.ini:"; cat "$copy" 2>&1 | sed 's/^/        /'; }
    [ ! -e "$(drive_c)/windows/system32/Rivoline.ini" ] || fail "Rivoline.ini appeared in System32"

    # The user's own choice, kept in full by the dialog, shown by the saver:
    # an opaque magenta grid and walkers.
    printf '[General]\r\nColor=magenta\r\nCount=30\r\nPlasma=true\r\nRotate=false\r\n' >"$copy"
    dialog_and_escape || { system32_writable; return; }
    [ "$(tr -d '\r' <"$copy" | LC_ALL=C sort)" = $'Color=#ffff00ff\nCount=30\nPlasma=true\nRotate=false\n[General]' ] \
        || { fail "the user's settings were not saved again:"; sed 's/^/        /' "$copy"; }

    xdotool mousemove 5 5
    start "$installed_saver" /s
    if find_window Rivoline 30 >/dev/null; then
        sleep 3
        import -window root "$dir/saver.png"
        keep_shot "$dir/saver.png" installed-saver.png
        python3 "$here/check_saver_shot.py" "$dir/saver.png" $width $height | sed 's/^/    /'
        [ "${PIPESTATUS[0]}" = 0 ] || fail "the installed saver does not show the user's settings"
        xdotool key space
        expect_exit_0 10 "a key press in the saver"
    else
        fail "no saver window"
        wait_exit 0
    fi
    system32_writable
}

# The program under the next version, another file than the packaged one
# (bytes past the end of its image), packed as $dir/newer.msi; sets $newer
# and $newer_scr.
newer_package() {
    newer=$(next_version "$version")
    newer_scr="$dir/newer/Rivoline.scr"
    mkdir -p "$dir/newer"
    { cat "$packaged_scr"; printf 'newer build %s\n' "$newer"; } >"$newer_scr"
    build_package "$newer" "$newer_scr" "$dir/newer.msi"
}

# A newer package replaces the older one and leaves one entry; Rivoline stays
# the current saver.
case_upgrade() {
    newer_package || return
    install "$msi" || return
    install "$dir/newer.msi" || return
    expect_one_entry "$newer" >/dev/null || return
    cmp -s "$(installed_file)" "$newer_scr" || fail "the newer Rivoline.scr was not installed"
    [ "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "$installed_saver" ] \
        || fail "after the upgrade SCRNSAVE.EXE is $(reg_value "$desktop_key" SCRNSAVE.EXE)"
    [ "$(reg_value "$desktop_key" ScreenSaveActive)" = 1 ] || fail "after the upgrade ScreenSaveActive is not 1"
}

# The saver settings the user has, as one line.
saver_settings() {
    local name
    for name in SCRNSAVE.EXE ScreenSaveActive ScreenSaveTimeOut ScreenSaverIsSecure; do
        echo "$name=$(reg_value "$desktop_key" "$name")"
    done | tr '\n' ' '
}

# An upgrade keeps the user's choice of saver, whatever SETCURRENT says,
# unless SETCURRENT=1 asks for Rivoline. Each row: the saver chosen before
# (Rivoline itself, switched off, or another), SETCURRENT on the upgrade
# ("-" for none), and whether Rivoline is to be made current (1) or every
# value is to stay as it was (=). The older Rivoline's removal during the
# upgrade deletes values that name it, so the newer one must write them back.
case_upgrade_keeps_choice() {
    newer_package || return
    local chosen setcurrent expected before after wanted
    while read -r chosen setcurrent expected; do
        # (Wine 8 drops the upgrade code's registration when it removes the
        # older product, so each upgrade starts from a fresh prefix.)
        fresh_prefix
        install "$msi" || return
        [ "$chosen" = rivoline ] || set_reg "$desktop_key" SCRNSAVE.EXE "$system32\\other.scr"
        set_reg "$desktop_key" ScreenSaveActive 0
        set_reg "$desktop_key" ScreenSaveTimeOut 600
        set_reg "$desktop_key" ScreenSaverIsSecure 1
        before=$(saver_settings)
        if [ "$setcurrent" = - ]; then
            install "$dir/newer.msi" || return
        else
            install "$dir/newer.msi" "SETCURRENT=$setcurrent" || return
        fi
        after=$(saver_settings)
        wanted=$before
        [ "$expected" = 1 ] \
            && wanted="SCRNSAVE.EXE=$installed_saver ScreenSaveActive=1 ScreenSaveTimeOut=600 ScreenSaverIsSecure=1 "
        echo "    $chosen, SETCURRENT $setcurrent: $after"
        [ "$after" = "$wanted" ] \
            || fail "upgrading over $chosen with SETCURRENT $setcurrent left $after instead of $wanted"
        cmp -s "$(installed_file)" "$newer_scr" || fail "the newer Rivoline.scr was not installed"
    done <<'ROWS'
rivoline - =
rivoline 0 =
rivoline 1 1
other - =
other 0 =
other 1 1
ROWS
}

# Over a newer Rivoline, the older package and another build of the same
# version are refused, and change nothing: run as a user runs it, the older
# one says why in a message box; run quietly, the same one fails because it
# found the newer Rivoline. (The other build packs another program: a build of
# the same files is the same package, product and package codes included.)
case_refused() {
    newer_package || return
    mkdir -p "$dir/newer-again"
    { cat "$newer_scr"; printf 'another build\n'; } >"$dir/newer-again/Rivoline.scr"
    build_package "$newer" "$dir/newer-again/Rivoline.scr" "$dir/newer-again.msi" || return
    install "$dir/newer.msi" || return

    "$WINE" msiexec /i "$(winpath "$msi")" >>"$dir/output.log" 2>&1 &
    pid=$!
    local box
    if box=$(find_window 'Install Failed' 30); then
        sleep 0.5
        import -window root "$dir/refused.png"
        keep_shot "$dir/refused.png" installer-refused.png
        "$WINE" "$scratch/wintool.exe" texts 'Install Failed' 2>&1 | tr -d '\r' >"$dir/texts.log"
        sed 's/^/    /' "$dir/texts.log"
        grep -q '^text This version of Rivoline or a newer one is already installed\. To install this one, first remove Rivoline in Settings > Apps\.$' \
            "$dir/texts.log" || fail "the message box does not say why"
        xdotool windowfocus --sync "$box" key Return
        wait_exit 20
        echo "    $(basename "$msi") over $newer, closed: exit code $code"
        [ "$code" -ne 0 ] && [ "$code" -ne 124 ] || fail "the refused install ended with $code"
    else
        fail "no message box refusing $(basename "$msi")"
        wait_exit 0
    fi

    local package
    for package in "$msi" "$dir/newer-again.msi"; do
        msiexec /i "$(winpath "$package")" /qn
        echo "    $(basename "$package") over $newer, quiet: exit code $code"
        [ $code -ne 0 ] || fail "$(basename "$package") was installed over $newer"
        grep -q '^Property(S): RIVOLINE_SAME_OR_NEWER_FOUND = {' "$dir/msiexec.log" \
            || fail "$(basename "$package") did not find the newer Rivoline"
        expect_one_entry "$newer" >/dev/null
        cmp -s "$(installed_file)" "$newer_scr" || fail "$(basename "$package") replaced the file"
    done
}

# msiexec /x removes all the install added and keeps the user's settings:
# the registry and drive C: are as before, but for %APPDATA%\Rivoline; what
# running the program leaves that is not the installer's (the toolkit's shader
# cache in %LOCALAPPDATA%\cache and empty HKCU\Software\QtProject key, and
# the empty key in which Wine keeps the session's mouse parameters once a
# program has asked for them); and the empty keys and folder that Windows
# Installer keeps for itself from its first use on (every Windows has them).
case_uninstall() {
    start_session
    snapshot "$dir/before"
    install "$msi" || return
    system32_read_only || return
    dialog_and_escape
    system32_writable
    remove "$msi" || return
    snapshot "$dir/after"

    [ ! -e "$(installed_file)" ] || fail "Rivoline.scr is still in System32"
    [ -z "$(shortcut_files)" ] || fail "the shortcut is still there"
    [ -z "$(rivoline_entries)" ] || fail "the Apps & features entry is still there"
    [ "$(reg_value "$desktop_key" SCRNSAVE.EXE)" = "(none)" ] || fail "SCRNSAVE.EXE is still set"
    [ -f "$(appdata_dir)/Rivoline/Rivoline.ini" ] || fail "%APPDATA%\\Rivoline\\Rivoline.ini was removed"

    local user="users/$(id -un)" unexpected
    snapshot_diff "$dir/before" "$dir/after" >"$dir/diff.txt"
    # Blank lines between keys come and go with the keys.
    unexpected=$(grep -v -x \
        -e "files > [df] \./$user/AppData/Roaming/Rivoline\( [0-9]*\)\?" \
        -e "files > [df] \./$user/AppData/Roaming/Rivoline/Rivoline\.ini [0-9]*" \
        -e "files > [df] \./$user/AppData/Local/cache\(/qtshadercache-[^/]*\(/[0-9a-f]*\)\?\)\? [0-9]*" \
        -e 'HKCU > \[HKEY_CURRENT_USER\\Software\\QtProject\(\\OrganizationDefaults\)\?\]' \
        -e 'HKCU > \[HKEY_CURRENT_USER\\Software\\Wine\\Temporary System Parameters\(\\Control Panel\(\\Mouse\)\?\)\?\]' \
        -e 'files > d \./windows/Installer [0-9]*' \
        -e 'HKLM > \[HKEY_LOCAL_MACHINE\\Software\\Classes\\Installer\(\\Features\|\\Products\|\\UpgradeCodes\)\?\]' \
        -e 'HKLM > \[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\Installer\\\(UpgradeCodes\|UserData\|UserData\\S-1-5-18\|UserData\\S-1-5-18\\Components\|UserData\\S-1-5-18\\Products\)\]' \
        -e '[A-Za-z]* [<>] ' "$dir/diff.txt")
    echo "    $(grep -c . "$dir/diff.txt") lines differ between before the install and after the removal"
    if [ -n "$unexpected" ]; then
        fail "the removal left other changes:"
        echo "$unexpected" | head -n 40 | sed 's/^/        /'
    fi
}

# A truncated package fails with a non-zero code and changes nothing.
case_damaged() {
    head -c $(($(stat -c %s "$msi") / 2)) "$msi" >"$dir/damaged.msi"
    start_session
    snapshot "$dir/before"
    msiexec /i "$(winpath "$dir/damaged.msi")" /qn
    echo "    exit code $code"
    [ $code -ne 0 ] || fail "the damaged package was accepted"
    rm -f "$dir/msiexec.log"
    snapshot "$dir/after"
    snapshot_diff "$dir/before" "$dir/after" >"$dir/diff.txt"
    if [ -s "$dir/diff.txt" ]; then
        fail "the damaged package changed the prefix:"
        head -n 20 "$dir/diff.txt" | sed 's/^/        /'
    fi
}

# ---- runner -----------------------------------------------------------------

# Each case on a fresh prefix, and System32 writable again after it.
case_label=msi_
before_case() { fresh_prefix; }
after_case() {
    system32_writable
    "$WINESERVER" -k >/dev/null 2>&1
    rm -rf "$WINEPREFIX"
}
run_cases
