#!/bin/bash
# Checks these properties of the program's own code (not tests, benchmarks,
# fuzzers or tools):
#
# - Its folders form layers that only point down: settings < model <
#   geometry < scene < ui < app. The settings files sit at the bottom and use
#   nothing of the others. A file may include headers of its own folder and of folders
#   below it, never above, so no folder depends on itself round a cycle. The
#   walk model includes nothing but Qt Core (and QColor, the type of a
#   walker's colour) and the C++ standard library. A subfolder belongs to
#   the layer of its top folder.
# - idle (rivoline-idle, a command of its own) stands beside the layers: it
#   uses the settings and nothing else of them, and none of them uses it.
# - The scene opens no file of its own: scene/ includes none of the settings
#   headers that read or write files (the store, the log, the atomic save);
#   main hands it the settings and a place for its log.
# - A subfolder that is a room of its own (the floor's cache machinery in
#   scene/floor) is entered from outside through one header only.
# - It reads no environment variable: its only configuration is Rivoline.ini.
#
# Usage: check_structure.sh SOURCE_ROOT QTCORE_INCLUDE_DIR
# Prints every violation and exits 1 when there is any.
set -u
root=$1
qtcore=$2
layers=(settings model geometry scene ui app)
# Folders beside the layers, each with the layers it may use.
declare -A beside=([idle]="settings")
# room -> its one header for the code outside it
declare -A entries=([scene/floor]=QtFloor.h)
environment_reads='\b(getenv|secure_getenv|_wgetenv|qgetenv|qEnvironmentVariable[A-Za-z]*|QProcessEnvironment|environ|GetEnvironmentVariable[AW]?|ExpandEnvironmentStrings[AW]?)\b'
status=0

rank() {
    local i
    for i in "${!layers[@]}"; do
        [ "${layers[$i]}" = "$1" ] && { echo "$i"; return; }
    done
    echo -1
}

violation() {
    echo "$1"
    status=1
}

for folder in "${layers[@]}" "${!beside[@]}"; do
    [ -d "$root/$folder" ] || continue
    own=$(rank "$folder")
    while IFS= read -r file; do
        rel=${file#"$root"/}
        while IFS= read -r line; do
            if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
                included=${BASH_REMATCH[1]}
                for room in "${!entries[@]}"; do
                    if [[ $included == "$room"/* && $rel != "$room"/* \
                          && $included != "$room/${entries[$room]}" ]]; then
                        violation "$rel: includes $included from inside $room, whose one entry is $room/${entries[$room]}"
                    fi
                done
            fi
            if [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([a-z]+)/ ]]; then
                target=${BASH_REMATCH[1]}
                theirs=$(rank "$target")
                if [ -n "${beside[$folder]+set}" ]; then
                    if [ "$target" != "$folder" ] && [[ " ${beside[$folder]} " != *" $target "* ]]; then
                        violation "$rel: $folder may use only ${beside[$folder]}, not $target: $line"
                    fi
                elif [ -n "${beside[$target]+set}" ]; then
                    violation "$rel: $folder includes from $target, which no layer uses: $line"
                elif [ "$theirs" -gt "$own" ]; then
                    violation "$rel: $folder includes from $target, a layer above it: $line"
                fi
                if [ "$folder" = scene ] \
                    && [[ $line =~ \"settings/(SettingsStore|LogFile|AtomicFile)\.h\" ]]; then
                    violation "$rel: the scene includes a settings header that opens files: $line"
                fi
            elif [ "$folder" = model ] && [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\<([^>]+)\> ]]; then
                header=${BASH_REMATCH[1]}
                if [[ $header =~ ^[a-z_]+$ ]] || [ "$header" = QColor ] \
                    || [ -f "$qtcore/$header" ] || [ -f "$qtcore/${header#QtCore/}" ]; then
                    :
                else
                    violation "$rel: the walk model includes $header, which is not Qt Core or the standard library"
                fi
            fi
        done < "$file"
        reading=$(grep -nE "$environment_reads" "$file" | head -n 1)
        [ -z "$reading" ] || violation "$rel reads the environment: $reading"
    done < <(find "$root/$folder" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
done

[ $status -eq 0 ] && echo "structure: layers point down, the scene opens no file, no environment read"
exit $status
