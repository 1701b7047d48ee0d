#!/usr/bin/env bash
# Plants each fault the layer check must catch, in a scratch copy of src/ or
# in tiny built objects, and expects the check to fail with the matching
# report; plants each way the check could go green without having read
# everything, and expects it to fail as a check that could not run; expects it
# to pass on the real tree and on sound objects, wherever they lie.
# Usage: bash tests/scripts/check-layers-test.sh [C++ compiler]
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check=$root/scripts/check-layers.sh
cxx=${1:-c++}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

failures=0
check_path=$PATH   # the PATH the check runs with
# expect NAME STATUS TEXT ARGS...: the check run with ARGS ends with STATUS
# and says TEXT. A check that fails never says the layers hold, and one that
# could not run shows only why, not what it found.
expect() {
    local name=$1 status=$2 text=$3 output actual
    shift 3
    output=$(PATH=$check_path "$BASH" "$check" "$@" 2>&1)
    actual=$?
    local wrong=""
    [[ $actual != "$status" || $output != *"$text"* ]] && wrong="wanted status $status and \"$text\""
    [[ $status != 0 && $output == *"Layers hold"* ]] && wrong="a failed check said the layers hold"
    [[ $status == 2 && ($output == *violation* || $output != *"failed (status 2)"*) ]] &&
        wrong="a check that could not run said more than its error and status 2"
    if [[ -n $wrong ]]; then
        echo "FAIL $name: $wrong; got status $actual:"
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
plant_qt_include_in_core() {
    echo '#include <QString>' >>"$1/core/Text.cpp"
}
plant_qt_module_header_in_css() {
    echo '#  include <QtCore/qstring.h>' >>"$1/css/CssSheet.h"
}
plant_qt_link_in_core() {
    printf 'target_link_libraries(core PRIVATE\n  Qt6::Core)\n' >>"$1/CMakeLists.txt"
}
appended_line=$(($(wc -l <"$root/src/CMakeLists.txt") + 1))
text_line=$(($(wc -l <"$root/src/core/Text.cpp") + 1))
sheet_line=$(($(wc -l <"$root/src/css/CssSheet.h") + 1))
source_faults=(
    "plant_new_folder|src/bridge: neither a layer folder"
    "plant_two_line_link|src/CMakeLists.txt:$appended_line: core links project"
    "plant_link_name_on_next_line|src/CMakeLists.txt:$appended_line: core links project"
    "plant_new_ui_folder|src/ui/extras: a ui folder that is neither"
    "plant_qt_include_in_core|src/core/Text.cpp:$text_line: QString (a Qt header outside ui"
    "plant_qt_module_header_in_css|src/css/CssSheet.h:$sheet_line: QtCore/qstring.h (a Qt header outside ui"
    "plant_qt_link_in_core|src/CMakeLists.txt:$appended_line: core links Qt6::Core (a Qt library outside ui"
)
for fault in "${source_faults[@]}"; do
    plant=${fault%%|*}
    rm -rf "$scratch/src"
    cp -r "$root/src" "$scratch/src"
    "$plant" "$scratch/src"
    expect "$plant" 1 "${fault#*|}" "$scratch/src"
done
expect real_tree 0 "Layers hold" "$root/src"
expect missing_source_root 2 "no source folder" "$scratch/nothing"

# Faults in the built objects: one-line sources compiled into objects laid
# out as CMake lays them out, below a build folder; each fault is one more
# object in the list.
# Sources with nothing to find, so these cases check the symbols alone.
empty_src=$scratch/empty
mkdir "$empty_src"
touch "$empty_src/CMakeLists.txt"
ui_dir=src/ui/CMakeFiles/kordane_ui.dir/.
# object BUILD LAYER PATH SOURCE: compiles SOURCE to PATH below the build
# folder BUILD, or for PATH "ARCHIVE[MEMBER]" to an archive of that one
# member, and prints its line for the list.
object() {
    local build=$1 layer=$2 path=$3 source=$4 file=$1/$3 member
    if [[ $path == *.a\[*\] ]]; then
        file=$build/${path%%\[*}
        member=${path##*\[}
        member=$scratch/members/${member%\]}
        mkdir -p "$scratch/members"
        rm -f "$member"
    else
        member=$file
    fi
    mkdir -p "$(dirname "$file")"
    echo "$source" | "$cxx" -x c++ -c -o "$member" - || exit 2
    [[ $member == "$file" ]] || ar rcs "$file" "$member" || exit 2
    echo "$layer $file"
}
# A stand-in for a Qt library, which ui objects may use and the model may not.
mkdir "$scratch/qt"
echo 'extern "C" const char* qVersion() { return "6"; }' |
    "$cxx" -x c++ -shared -fPIC -o "$scratch/qt/libQt6Core.so" - || exit 2
# A sound program in each of three build folders: a plain one, one in a
# folder whose name holds blanks, and one below a folder named like CMake's
# target folders.
builds=("$scratch/build" "$scratch/My Projects/kordane build" "$scratch/site.dir/build")
for build in "${builds[@]}"; do
    mkdir -p "$build"
    {
        echo "qt $scratch/qt/libQt6Core.so"
        object "$build" core 'src/libcore.a[Count.cpp.o]' 'int coreCount() { return 1; }'
        object "$build" project src/CMakeFiles/project.dir/project/Count.cpp.o \
            'int coreCount(); int projectCount() { return coreCount() + 1; }'
        object "$build" ui $ui_dir/main/MainWindow.cpp.o \
            'extern "C" const char* qVersion(); void showForm() { qVersion(); }'
        object "$build" ui $ui_dir/styleeditor/Editor.cpp.o \
            'void showForm(); int projectCount(); void openEditor() { showForm(); projectCount(); }'
        object "$build" ui $ui_dir/main/WindowLinks.cpp.o 'void openEditor(); void linkWindows() { openEditor(); }'
        object "$build" ui $ui_dir/kordane_ui_autogen/mocs_compilation.cpp.o 'void openEditor(); void moc() { openEditor(); }'
    } >"$build/sound.txt"
    expect "sound objects in ${build#"$scratch"/}" 0 "no built object uses a symbol" --symbols "$build/sound.txt" "$empty_src"
done
plain=${builds[0]} blanks=${builds[1]} dir_named=${builds[2]}

core_calls_project='int projectCount(); int coreTwice() { return projectCount() * 2; }'
feature_calls_feature='void openEditor(); void openOptions() { openEditor(); }'
symbol_faults=(
    "core calls project|$plain|core|src/CMakeFiles/core.dir/core/Hand.cpp.o|$core_calls_project|Hand.cpp.o: uses projectCount(), defined only in project"
    "core archive calls project, blanks in the path|$blanks|core|src/libhand.a[Hand.cpp.o]|$core_calls_project|kordane build/src/libhand.a[Hand.cpp.o]: uses projectCount(), defined only in project"
    "feature calls feature|$plain|ui|$ui_dir/options/Options.cpp.o|$feature_calls_feature|not reachable from feature:options"
    "feature calls feature, blanks in the path|$blanks|ui|$ui_dir/options/Options.cpp.o|$feature_calls_feature|kordane build/$ui_dir/options/Options.cpp.o: uses openEditor(), defined only in ui parts feature:styleeditor (not reachable from feature:options"
    "feature calls feature, below a .dir folder|$dir_named|ui|$ui_dir/options/Options.cpp.o|$feature_calls_feature|not reachable from feature:options"
    "main calls feature|$plain|ui|$ui_dir/main/Frame.cpp.o|void openEditor(); void startFrame() { openEditor(); }|not reachable from main"
    "core calls a Qt function declared by hand|$blanks|core|src/libqt.a[Version.cpp.o]|extern \"C\" const char* qVersion(); const char* coreVersion() { return qVersion(); }|kordane build/src/libqt.a[Version.cpp.o]: uses qVersion, defined in a Qt library (Qt stays in ui"
)
for fault in "${symbol_faults[@]}"; do
    IFS='|' read -r name build layer path source text <<<"$fault"
    { cat "$build/sound.txt"; object "$build" "$layer" "$path" "$source"; } >"$scratch/fault.txt"
    expect "$name" 1 "$text" --symbols "$scratch/fault.txt" "$empty_src"
done

# The check cannot read everything: it fails as a check that could not run.
# Each case writes the list of built objects.
list_missing_object() { cat "$blanks/sound.txt"; echo "core $blanks/src/libgone.a"; }
list_unreadable_object() {
    cat "$plain/sound.txt"
    echo 'not an object' >"$plain/Broken.cpp.o"
    echo "core $plain/Broken.cpp.o"
}
list_ui_object_outside_target_folder() {
    cat "$plain/sound.txt"
    object "$plain" ui src/ui/Loose.cpp.o 'void loose() {}'
}
list_ui_object_of_unknown_folder() {
    cat "$plain/sound.txt"
    object "$plain" ui $ui_dir/extras/Extra.cpp.o 'void extra() {}'
}
list_ui_without_qt() { grep -v '^qt ' "$plain/sound.txt"; }
list_qt_library_missing() { cat "$plain/sound.txt"; echo "qt $scratch/qt/libQt6Gone.so"; }
list_qt_library_unreadable() {
    cat "$plain/sound.txt"
    echo 'not a library' >"$scratch/qt/libQt6Broken.so"
    echo "qt $scratch/qt/libQt6Broken.so"
}
list_link_line_missing() { cat "$plain/sound.txt"; echo "links core_tests $plain"; }
list_empty() { :; }
list_blank() { printf '\n  \n\t\n'; }
list_errors=(
    "list_missing_object|no built file $blanks/src/libgone.a"
    "list_unreadable_object|Broken.cpp.o: file format not recognized"
    "list_ui_object_outside_target_folder|Loose.cpp.o lies in no CMakeFiles/<target>.dir/ folder"
    "list_ui_object_of_unknown_folder|built from src/ui/extras, a folder that is no part of ui"
    "list_ui_without_qt|lists ui objects but no Qt library"
    "list_qt_library_missing|cannot read the Qt library $scratch/qt/libQt6Gone.so"
    "list_qt_library_unreadable|libQt6Broken.so: file format not recognized"
    "list_link_line_missing|no link line of core_tests in the build folder $plain"
    "list_empty|lists no built object"
    "list_blank|lists no built object"
)
for case in "${list_errors[@]}"; do
    write=${case%%|*}
    "$write" >"$scratch/list.txt"
    expect "$write" 2 "${case#*|}" --symbols "$scratch/list.txt" "$empty_src"
done
expect missing_list 2 "no list of built objects" --symbols "$scratch/none.txt" "$empty_src"

# Each tool that reads the objects missing from the PATH: a PATH of the
# tools the check runs, less that one (with all of them the check passes).
tools=(awk cat cut find grep mktemp rm sort tr wc xargs nm c++filt)
for missing in "" nm c++filt; do
    bin=$scratch/bin-${missing:-all}
    mkdir "$bin"
    for tool in "${tools[@]}"; do
        [[ $tool == "$missing" ]] || ln -s "$(command -v "$tool")" "$bin/$tool"
    done
    check_path=$bin
    if [[ -z $missing ]]; then
        expect "every tool there" 0 "no built object uses a symbol" --symbols "$plain/sound.txt" "$empty_src"
    else
        expect "no $missing" 2 "no $missing on the PATH" --symbols "$plain/sound.txt" "$empty_src"
    fi
    check_path=$PATH
done

# Qt in a build of the model: a scratch copy of the tree, configured without
# the program (the model, its test programs and the list of built objects),
# built once sound and once with each fault planted, however the fault
# brings Qt in. The check judges the built objects and link lines, not the
# way the sources spell it.
tree=$scratch/tree
mkdir "$tree"
cp -r "$root/CMakeLists.txt" "$root/src" "$root/tests" "$root/fuzz" "$root/scripts" "$tree"
cp -r "$root/src" "$scratch/sound-src"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# The same relative paths every run, so that the compiler cache serves them.
export CCACHE_BASEDIR=$tree CCACHE_NOHASHDIR=1
build_model() {
    cmake --build "$tree/build" --target platform core css styles project >"$scratch/build.log" 2>&1 ||
        { echo "FAIL the scratch model did not build:"; tail -20 "$scratch/build.log"; failures=$((failures + 1)); return 1; }
}
# Puts every file of src/ that a fault changed back as it was (newer than
# what was built from it, so that it is built again) and removes added ones.
restore_src() {
    local line file
    while IFS= read -r line; do
        case $line in
            "Files "*) file=${line#Files "$scratch/sound-src/"}; file=${file%% and *}
                       cp "$scratch/sound-src/$file" "$tree/src/$file" ;;
            "Only in $tree/src"*) file=${line#Only in }; rm -rf "${file%%: *}/${file#*: }" ;;
        esac
    done < <(diff -rq "$scratch/sound-src" "$tree/src")
}
# Unoptimised and without debug information: the symbols are the same, and the
# builds take a fraction of the time where no compiler cache serves them.
if cmake -S "$tree" -B "$tree/build" -G Ninja -DKORDANE_GUI=OFF -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 \
        -DCMAKE_CXX_COMPILER="$cxx" "${launcher[@]}" >"$scratch/configure.log" 2>&1 && build_model; then
    list=$tree/build/layer-objects.txt
    expect "sound model build" 0 "model link lines read: 4" --symbols "$list" "$tree/src"

    find_qt='find_package(Qt6 REQUIRED COMPONENTS Core)'
    plant_qstring_h_through_link_libraries() {
        sed -i "s/^kordane_model_library(project)$/$find_qt\nlink_libraries(Qt6::Core)\n&/" "$1/CMakeLists.txt"
        printf '#include <qstring.h>\nint QtLength() { return int(QString::number(7).size()); }\n' >>"$1/project/Pgn.cpp"
    }
    plant_macro_include_linked_through_a_variable() {
        printf '%s\nset(qt_core Qt6::Core)\ntarget_link_libraries(css PRIVATE ${qt_core})\n' "$find_qt" >>"$1/CMakeLists.txt"
        printf '#define KD_QT_HEADER <QtCore/qstring.h>\n#include KD_QT_HEADER\n' >>"$1/css/CssSheet.cpp"
        printf 'int QtLength() { return int(QString::number(7).size()); }\n' >>"$1/css/CssSheet.cpp"
    }
    plant_include_next_qglobal_h_linked_by_a_generator_expression() {
        printf '%s\ntarget_link_libraries(styles PRIVATE $<$<BOOL:ON>:Qt6::Core>)\n' "$find_qt" >>"$1/CMakeLists.txt"
        printf '#include_next <qglobal.h>\nconst char* QtVersionText() { return qVersion(); }\n' >>"$1/styles/Layouts.cpp"
    }
    plant_link_inside_the_model_library_function() {
        sed -i "1i $find_qt" "$1/CMakeLists.txt"
        sed -i 's/^  add_library(${name} STATIC ${sources})$/&\n  target_link_libraries(${name} PUBLIC Qt6::Core)/' "$1/CMakeLists.txt"
    }
    plant_minus_l_qt6core() {
        echo 'target_link_libraries(project PUBLIC -lQt6Core)' >>"$1/CMakeLists.txt"
    }
    plant_hand_declared_qt_function() {
        printf 'extern "C" const char* qVersion() noexcept;\nconst char* QtVersionText() { return qVersion(); }\n' \
            >>"$1/core/Text.cpp"
    }
    qt_symbol="defined in a Qt library (Qt stays in ui"
    qt_link="link line names"
    build_faults=(
        "plant_qstring_h_through_link_libraries|libproject.a[Pgn.cpp.o]: uses QString::number(int, int), $qt_symbol"
        "plant_macro_include_linked_through_a_variable|libcss.a[CssSheet.cpp.o]: uses QString::number(int, int), $qt_symbol"
        "plant_include_next_qglobal_h_linked_by_a_generator_expression|libstyles.a[Layouts.cpp.o]: uses qVersion, $qt_symbol"
        "plant_link_inside_the_model_library_function|core_tests: its $qt_link"
        "plant_minus_l_qt6core|project_tests: its $qt_link -lQt6Core"
        "plant_hand_declared_qt_function|libcore.a[Text.cpp.o]: uses qVersion, $qt_symbol"
    )
    for fault in "${build_faults[@]}"; do
        plant=${fault%%|*}
        "$plant" "$tree/src"
        build_model && expect "$plant" 1 "${fault#*|}" --symbols "$list" "$tree/src"
        restore_src
    done
    build_model && expect "sound model built again" 0 "model link lines read: 4" --symbols "$list" "$tree/src"
else
    echo "FAIL the scratch copy of the tree did not configure:"
    tail -20 "$scratch/configure.log"
    failures=$((failures + 1))
fi

((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
