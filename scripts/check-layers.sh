#!/usr/bin/env bash
# Checks that every source file under src/ includes only headers of its own
# layer and the layers below it, and that the model libraries link only
# downwards. Prints each offending include as "file:line: header (why)" and
# exits non-zero when there is any.
#
# Layers, lowest first: platform < core < css < styles < project < ui.
# Inside ui:
#   - ui/common, ui/platform, ui/browser, ui/browserengine are shared lower
#     folders: any ui folder may include them; they include no feature or main header.
#   - the feature folders (styleeditor, stylelibrary, options, template,
#     pgneditor, project) include no other feature's header, and of main only
#     the small interfaces in MAIN_INTERFACES;
#   - main (and the program's main.cpp) includes a feature's header only in
#     the one wiring file, WIRING_FILE.
# Usage: bash scripts/check-layers.sh [source root, default: the repository's src]
set -uo pipefail

src=${1:-"$(cd "$(dirname "$0")/.." && pwd)/src"}
src=${src%/}

# The headers of ui/main that the feature folders may include.
MAIN_INTERFACES=(
    main/MainDialogs.h   # the dialog registry: register a form, show a form by name
    main/HelpAddress.h   # help: the help page addresses and showing a help page
    main/MainWindow.h    # the document area and active child, menus, toolbar, close queries
    main/MenuTarget.h    # the menu items and toolbar buttons that rules may change
)
# The one file that connects the main window and the features at start.
WIRING_FILE=ui/main/WindowLinks.cpp

FEATURES=" styleeditor stylelibrary options template pgneditor project "
SHARED_UI=" common platform browser browserengine "

declare -A rank_of=([platform]=0 [core]=1 [css]=2 [styles]=3 [project]=4 [ui]=5)
declare -A interface
for h in "${MAIN_INTERFACES[@]}"; do interface[$h]=1; done

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}

# The part of ui a path relative to src belongs to, in part: shared, main,
# or the feature folder's name.
ui_part_of() {
    local rest=${1#ui/}
    local folder=${rest%%/*}
    if [[ $rest != */* ]]; then
        part=main   # the program's main.cpp sits with main
    elif [[ $SHARED_UI == *" $folder "* ]]; then
        part=shared
    elif [[ $folder == main || $FEATURES == *" $folder "* ]]; then
        part=$folder
    else
        part=unplaced   # a new folder: add it to FEATURES or SHARED_UI
    fi
}

# Every file under src, relative to src, to resolve includes without a
# process per line.
declare -A exists
while IFS= read -r path; do exists[${path#"$src"/}]=1; done < <(find "$src" -type f)

# Removes "." and ".." parts from a relative path.
normalise() {
    local -a parts out=()
    local part
    IFS=/ read -ra parts <<<"$1"
    for part in "${parts[@]}"; do
        case $part in
            "" | .) ;;
            ..) ((${#out[@]})) && unset 'out[${#out[@]}-1]' ;;
            *) out+=("$part") ;;
        esac
    done
    local IFS=/
    resolved="${out[*]}"
}

# Finds the header as the compiler does: for a quoted include beside the
# including file first, then in src/ and, for ui files, in src/ui/. Sets
# resolved to the path relative to src, or to "" for a header outside src.
resolve() {
    local from=$1 header=$2 quoted=$3 dir candidate
    dir=${from%/*}
    [[ $dir == "$from" ]] && dir=.
    for candidate in "$dir/$header" "$header" "ui/$header"; do
        [[ $candidate == "$dir/$header" && $quoted != '"' ]] && continue
        [[ $candidate == "ui/$header" && $from != ui/* ]] && continue
        normalise "$candidate"
        [[ -n ${exists[$resolved]+x} ]] && return
    done
    resolved=""
}

include_pattern='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'
while IFS= read -r hit; do
    [[ $hit =~ $include_pattern ]] || continue
    from=${BASH_REMATCH[1]#"$src"/}
    line=${BASH_REMATCH[2]}
    header=${BASH_REMATCH[4]}
    resolve "$from" "$header" "${BASH_REMATCH[3]}"
    target=$resolved
    [[ -z $target ]] && continue
    from_layer=${from%%/*}
    to_layer=${target%%/*}
    [[ -z ${rank_of[$from_layer]+x} || -z ${rank_of[$to_layer]+x} ]] && continue
    where="src/$from:$line: $header"

    if ((rank_of[$to_layer] > rank_of[$from_layer])); then
        fail "$where ($from_layer includes $to_layer)"
        continue
    fi
    [[ $from_layer == ui && $to_layer == ui ]] || continue

    ui_part_of "$from"; from_part=$part
    ui_part_of "$target"; to_part=$part
    if [[ $from_part == unplaced || $to_part == unplaced ]]; then
        fail "$where (a ui folder that is neither main, a feature nor shared: place it in this script)"
        continue
    fi
    [[ $to_part == shared || $to_part == "$from_part" ]] && continue
    case $from_part in
        shared)
            fail "$where (shared ui folder includes $to_part)" ;;
        main)
            [[ $from == "$WIRING_FILE" ]] && continue
            fail "$where (main includes feature $to_part outside $WIRING_FILE)" ;;
        *)
            if [[ $to_part == main ]]; then
                [[ -n ${interface[${target#ui/}]+x} ]] && continue
                fail "$where ($from_part includes a main header that is not an interface)"
            else
                fail "$where ($from_part includes feature $to_part)"
            fi ;;
    esac
done < <(grep -rnE --include='*.h' --include='*.cpp' \
              '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$src" | sort -t: -k1,1 -k2,2n)

# The model libraries link only to lower ones: no cycle, no multiplicity setting.
cmake_file="$src/CMakeLists.txt"
while IFS=: read -r line _; do
    fail "src/CMakeLists.txt:$line: LINK_INTERFACE_MULTIPLICITY (the model libraries must not link in a cycle)"
done < <(grep -n 'LINK_INTERFACE_MULTIPLICITY' "$cmake_file")
while IFS= read -r hit; do
    line=${hit%%:*}
    words=$(sed -E 's/.*target_link_libraries[[:space:]]*\(//; s/\).*//' <<<"${hit#*:}")
    read -r lib deps <<<"$words"
    [[ -z ${rank_of[$lib]+x} || $lib == ui ]] && continue
    for dep in $deps; do
        [[ -z ${rank_of[$dep]+x} || $dep == ui ]] && continue
        if ((rank_of[$dep] >= rank_of[$lib])); then
            fail "src/CMakeLists.txt:$line: $lib links $dep (a library links only lower ones)"
        fi
    done
done < <(grep -nE '^[[:space:]]*target_link_libraries[[:space:]]*\(' "$cmake_file")

if ((failures > 0)); then
    echo "$failures layer violation(s)" >&2
    exit 1
fi
echo "Layers hold: every include and library link points downwards."
