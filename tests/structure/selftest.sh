#!/bin/bash
# The structure check must catch each kind of violation: run it on small
# trees that hold one each, and on one that holds none.
set -u
check="$(dirname "$0")/check_structure.sh"
qtcore=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# tree NAME FILE TEXT: a tree with one file of the given text
tree() {
    mkdir -p "$scratch/$1/$(dirname "$2")"
    printf '%s\n' "$3" > "$scratch/$1/$2"
}
expect() { # expect NAME pass|fail [pattern]
    local output rc
    output=$(bash "$check" "$scratch/$1" "$qtcore" 2>&1); rc=$?
    if { [ "$2" = pass ] && [ $rc -ne 0 ]; } || { [ "$2" = fail ] && [ $rc -eq 0 ]; } \
        || { [ $# -ge 3 ] && ! grep -q -- "$3" <<<"$output"; }; then
        echo "FAIL: $1: expected $2 ${3:-}, got status $rc: $output"
        failures=$((failures + 1))
    fi
}

tree clean model/QvThing.h $'#include <QList>\n#include <QtCore/QString>\n#include <QColor>\n#include <list>'
tree clean scene/Scene.cpp $'#include "model/QvThing.h"\n#include "geometry/G.h"\n#include "settings/SceneSettings.h"'
tree clean app/main.cpp $'#include "ui/Dialog.h"\n#include "scene/Scene.h"'
tree clean scene/floor/QtFloor.h $'#include "scene/floor/Area.h"\n#include "scene/View.h"\n#include "geometry/G.h"'
tree clean scene/Scene.h '#include "scene/floor/QtFloor.h"'
expect clean pass

tree upward geometry/G.cpp '#include "scene/Scene.h"'
expect upward fail "geometry includes from scene"

tree settingsup settings/Store.cpp '#include "model/QvLattice.h"'
expect settingsup fail "settings includes from model"

tree scenefile scene/floor/Floor.cpp $'#include "settings/SceneSettings.h"\n#include "settings/SettingsStore.h"'
expect scenefile fail "scene includes a settings header that opens files"

tree scenelog scene/Scene.cpp '#include "settings/LogFile.h"'
expect scenelog fail "scene includes a settings header that opens files"

tree modelgl model/QvThing.h '#include <QOpenGLBuffer>'
expect modelgl fail "includes QOpenGLBuffer"

tree idleclean idle/Command.cpp $'#include "idle/Cycle.h"\n#include "settings/IdleDelay.h"'
expect idleclean pass

tree idleup idle/Command.cpp '#include "scene/QtScene.h"'
expect idleup fail "idle may use only settings, not scene"

tree usesidle ui/Control.cpp '#include "idle/Cycle.h"'
expect usesidle fail "ui includes from idle, which no layer uses"

tree idleenvironment idle/Command.cpp 'const char *d = getenv("WAYLAND_DISPLAY");'
expect idleenvironment fail "reads the environment"

tree floorinside scene/Scene.cpp '#include "scene/floor/QvFloorArea.h"'
expect floorinside fail "whose one entry is scene/floor/QtFloor.h"

tree floorup scene/floor/QtFloor.cpp '#include "ui/Dialog.h"'
expect floorup fail "scene includes from ui"

tree environment ui/Dialog.cpp 'const QByteArray v = qgetenv("HOME");'
expect environment fail "reads the environment"

[ $failures -eq 0 ] && echo "structure self-test: every violation caught"
exit $((failures > 0))
