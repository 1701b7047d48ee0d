#!/usr/bin/env bash
# Plants each fault the layer check must catch, in a scratch copy of src/ or
# in tiny built objects, and expects the check to fail with the matching
# report; expects it to pass on the real tree and on sound objects.
# Usage: bash tests/scripts/check-layers-test.sh [C++ compiler]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-layers.sh
cxx=${1:-c++}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
# expect NAME STATUS TEXT ARGS...: the check run with ARGS ends with STATUS
# and says TEXT.
expect() {
    local name=$1 status=$2 text=$3 output actual
    shift 3
    output=$(bash "$check" "$@" 2>&1)
    actual=$?
    if [[ $actual != "$status" || $output != *"$text"* ]]; then
        echo "FAIL $name: wanted status $status and \"$text\", got status $actual:"
        echo "$output" | head -20
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

# Faults in the sources: each planted in a fresh copy of src/.
plant_new_folder() {   # core reaches project through a folder that is no layer
    mkdir "$1/bridge"
    echo '#include "project/Pgn.h"' >"$1/bridge/Bridge.h"
    echo '#include "bridge/Bridge.h"' >>"$1/core/Text.cpp"
}
plant_two_line_link() {
    printf 'target_link_libraries(core\n  PUBLIC project)\n' >>"$1/CMakeLists.txt"
}
plant_link_name_on_next_line() {
    printf 'target_link_libraries(\n  core PUBLIC project)\n' >>"$1/CMakeLists.txt"
}
plant_new_ui_folder() {
    mkdir "$1/ui/extras"
    echo '#pragma once' >"$1/ui/extras/Extra.h"
}
appended_line=$(($(wc -l <"$root/src/CMakeLists.txt") + 1))
source_faults=(
    "plant_new_folder|src/bridge: neither a layer folder"
    "plant_two_line_link|src/CMakeLists.txt:$appended_line: core links project"
    "plant_link_name_on_next_line|src/CMakeLists.txt:$appended_line: core links project"
    "plant_new_ui_folder|src/ui/extras: a ui folder that is neither"
)
for fault in "${source_faults[@]}"; do
    plant=${fault%%|*}
    rm -rf "$scratch/src"
    cp -r "$root/src" "$scratch/src"
    "$plant" "$scratch/src"
    expect "$plant" 1 "${fault#*|}" "$scratch/src"
done
expect real_tree 0 "Layers hold" "$root/src"
expect missing_source_root 2 "layer check itself failed" "$scratch/nothing"

# Faults in the built objects: one-line sources compiled into objects laid
# out as CMake lays them out; each fault is one more object in the list.
objects=$scratch/objects
# Sources with nothing to find, so these cases check the symbols alone.
empty_src=$scratch/empty
mkdir "$empty_src"
touch "$empty_src/CMakeLists.txt"
# object LAYER PATH SOURCE: compiles SOURCE to PATH below $objects and prints
# its line for the list.
object() {
    mkdir -p "$(dirname "$objects/$2")"
    echo "$3" | "$cxx" -x c++ -c -o "$objects/$2" - || exit 2
    echo "$1 $objects/$2"
}
sound=$scratch/sound.txt
{
    object core core.dir/core/Count.cpp.o 'int coreCount() { return 1; }'
    object project project.dir/project/Count.cpp.o 'int coreCount(); int projectCount() { return coreCount() + 1; }'
    object ui kordane_ui.dir/./main/MainWindow.cpp.o 'void showForm() {}'
    object ui kordane_ui.dir/./styleeditor/Editor.cpp.o \
        'void showForm(); int projectCount(); void openEditor() { showForm(); projectCount(); }'
    object ui kordane_ui.dir/./main/WindowLinks.cpp.o 'void openEditor(); void linkWindows() { openEditor(); }'
} >"$sound"
expect sound_objects 0 "no built object uses a symbol" --symbols "$sound" "$empty_src"

symbol_faults=(
    "core_calls_project|core core.dir/core/Hand.cpp.o|int projectCount(); int coreTwice() { return projectCount() * 2; }|uses projectCount(), defined only in project"
    "feature_calls_feature|ui kordane_ui.dir/./options/Options.cpp.o|void openEditor(); void openOptions() { openEditor(); }|not reachable from feature:options"
    "main_calls_feature|ui kordane_ui.dir/./main/Frame.cpp.o|void openEditor(); void startFrame() { openEditor(); }|not reachable from main"
)
for fault in "${symbol_faults[@]}"; do
    IFS='|' read -r name place source text <<<"$fault"
    { cat "$sound"; object $place "$source"; } >"$scratch/$name.txt"
    expect "$name" 1 "$text" --symbols "$scratch/$name.txt" "$empty_src"
done
{ cat "$sound"; echo "core $objects/core.dir/core/Gone.cpp.o"; } >"$scratch/missing.txt"
expect missing_object 2 "no built file" --symbols "$scratch/missing.txt" "$empty_src"

((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
