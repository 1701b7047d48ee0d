#!/usr/bin/env bash
# Checks that the layers of src/ hold: every folder under src/ is a known
# layer, every source file includes only headers of its own layer and the
# layers below it, and the model libraries link only downwards. Given the
# built objects (--symbols), it also checks that no library or ui object uses
# a symbol that only a higher layer (or, inside ui, a part it may not reach)
# defines, which catches a call declared by hand instead of included.
# Qt stays in ui: no model file includes a Qt header and no model library
# links a Qt library. Given the built objects, it judges what was built as
# well: no model object uses a symbol that a Qt library defines, and the
# generated link line of no model program names a Qt library, however the
# sources or the CMake files brought Qt in.
# Prints each offence as "where: what (why)" and exits 1 when there is any;
# an error of the check itself (a missing tool, a file it cannot read, a
# shell error) prints only that error and exits 2, so the check never passes
# by accident: it says the layers hold only once it has read everything.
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
# The symbols check holds the ui objects to the same parts: a shared folder
# uses no main or feature symbol, a feature none of another feature, and main
# a feature's only in WIRING_FILE.
# Usage: bash scripts/check-layers.sh [--symbols LIST] [source root, default: the repository's src]
#   LIST: a file of "layer object-or-archive" lines, written by the build
#   (build/layer-objects.txt); ui objects are placed by their path below
#   CMake's "CMakeFiles/<target>.dir/" folder. Besides them, "qt LIBRARY"
#   lines name the Qt libraries the build found, and "links TARGET BUILD"
#   lines the model's programs, whose link lines the check reads from the
#   build folder BUILD (build.ninja, or link.txt of a Makefile build). Paths
#   may hold blanks.
set -uo pipefail

symbols_list=""
if [[ ${1:-} == --symbols ]]; then
    [[ $# -ge 2 ]] || { echo "--symbols needs the list of built objects" >&2; exit 2; }
    symbols_list=$2
    shift 2
fi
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

LAYERS=(platform core css styles project ui)
declare -A rank_of
for i in "${!LAYERS[@]}"; do rank_of[${LAYERS[$i]}]=$i; done
# Build targets that stand for a layer when a library links them.
declare -A target_layer=([model]=project [kordane_ui]=ui [kordane_browser]=ui [kordane]=ui)
declare -A interface
for h in "${MAIN_INTERFACES[@]}"; do interface[$h]=1; done

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}
# An error of the check itself: everything on stderr fails the whole check.
error() {
    echo "$1" >&2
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

# Every folder must be placed, or nothing would check what it includes and
# what includes it.
check_folders() {
    local entry name
    [[ -d $src ]] || { echo "no source folder $src" >&2; return; }
    for entry in "$src"/*; do
        name=${entry##*/}
        [[ -f $entry && $name == CMakeLists.txt ]] && continue
        [[ -d $entry && -n ${rank_of[$name]+x} ]] && continue
        fail "src/$name: neither a layer folder nor src/CMakeLists.txt (place it among the layers in this script)"
    done
    for entry in "$src"/ui/*/; do
        [[ -d $entry ]] || continue
        name=${entry%/}
        ui_part_of "ui/${name##*/}/x"
        [[ $part == unplaced ]] &&
            fail "src/ui/${name##*/}: a ui folder that is neither main, a feature nor shared (place it in this script)"
    done
}

# Every file under src, relative to src, to resolve includes without a
# process per line.
declare -A exists
index_files() {
    local path
    while IFS= read -r path; do exists[${path#"$src"/}]=1; done < <(find "$src" -type f)
}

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

# A header of Qt: <QString>, <QtCore>, <QtCore/qstring.h>.
qt_header() {
    [[ $1 =~ ^Q[A-Za-z0-9_]*(/|$) ]]
}

# A library of Qt: Qt6::Core, Qt::Widgets, Qt6Core.
qt_library() {
    [[ $1 =~ ^Qt[0-9]*(::|[A-Z]) ]]
}

check_includes() {
    local include_pattern='^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^">]+)[">]'
    local hit from line header target from_layer to_layer where from_part to_part
    while IFS= read -r hit; do
        [[ $hit =~ $include_pattern ]] || continue
        from=${BASH_REMATCH[1]#"$src"/}
        line=${BASH_REMATCH[2]}
        header=${BASH_REMATCH[4]}
        resolve "$from" "$header" "${BASH_REMATCH[3]}"
        target=$resolved
        from_layer=${from%%/*}
        where="src/$from:$line: $header"
        if [[ -z $target ]]; then
            [[ $from_layer != ui && -n ${rank_of[$from_layer]+x} ]] && qt_header "$header" &&
                fail "$where (a Qt header outside ui: the model is plain C++)"
            continue
        fi
        to_layer=${target%%/*}
        # A file outside the layer folders is reported by check_folders.
        [[ -z ${rank_of[$from_layer]+x} || -z ${rank_of[$to_layer]+x} ]] && continue

        if ((rank_of[$to_layer] > rank_of[$from_layer])); then
            fail "$where ($from_layer includes $to_layer)"
            continue
        fi
        [[ $from_layer == ui && $to_layer == ui ]] || continue

        ui_part_of "$from"; from_part=$part
        ui_part_of "$target"; to_part=$part
        # An unplaced folder is reported by check_folders.
        [[ $from_part == unplaced || $to_part == unplaced ]] && continue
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
    done < <(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
                  --include='*.inl' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' "$src" |
             sort -t: -k1,1 -k2,2n)
}

# Prints "line:words" for each target_link_libraries call of a CMake file,
# the words of a call written over several lines joined, comments dropped.
link_calls() {
    awk '
        { sub(/#.*/, ""); rest = $0 }
        {
            while (rest != "") {
                if (!open) {
                    if (!match(tolower(rest), /(^|[^a-z0-9_])target_link_libraries[ \t]*\(/)) break
                    open = 1; start = FNR; words = ""
                    rest = substr(rest, RSTART + RLENGTH)
                }
                if (match(rest, /\)/)) {
                    print start ":" words " " substr(rest, 1, RSTART - 1)
                    open = 0
                    rest = substr(rest, RSTART + 1)
                } else {
                    words = words " " rest
                    rest = ""
                }
            }
        }
        END { if (open) print start ":" words }
    ' "$1"
}

# The model libraries link only to lower ones and to no Qt library: no
# cycle, no multiplicity setting.
check_links() {
    local cmake_file name line words lib lib_layer deps dep dep_layer
    while IFS= read -r cmake_file; do
        name=src/${cmake_file#"$src"/}
        while IFS=: read -r line _; do
            fail "$name:$line: LINK_INTERFACE_MULTIPLICITY (the model libraries must not link in a cycle)"
        done < <(grep -n 'LINK_INTERFACE_MULTIPLICITY' "$cmake_file")
        while IFS=: read -r line words; do
            read -r lib deps <<<"$words"
            lib_layer=${target_layer[$lib]:-$lib}
            [[ -n $lib && -n ${rank_of[$lib_layer]+x} && $lib_layer != ui ]] || continue
            for dep in $deps; do
                if qt_library "$dep"; then
                    fail "$name:$line: $lib links $dep (a Qt library outside ui: the model is plain C++)"
                    continue
                fi
                # model gathers the model layers: it has no place among them.
                [[ $lib == "$lib_layer" ]] || continue
                dep_layer=${target_layer[$dep]:-$dep}
                [[ -n ${rank_of[$dep_layer]+x} ]] || continue
                if ((rank_of[$dep_layer] >= rank_of[$lib_layer])); then
                    fail "$name:$line: $lib links $dep (a library links only lower ones)"
                fi
            done
        done < <(link_calls "$cmake_file")
    done < <(find "$src" -type f \( -name CMakeLists.txt -o -name '*.cmake' \) | sort)
}

# Where each built object of the list belongs: prints "number<TAB>rank<TAB>
# part<TAB>file", part being a model layer's name, or for ui shared, main,
# wiring, feature:NAME, or generated (moc and resources, placed nowhere).
place_objects() {
    local layer file rest folder number=0
    while read -r layer file; do
        [[ -z $layer || $layer == qt || $layer == links ]] && continue
        if [[ -z ${rank_of[$layer]+x} ]]; then
            error "$symbols_list: \"$layer\" is not a layer"
            continue
        fi
        [[ -f $file ]] || { error "$symbols_list: no built file $file"; continue; }
        [[ -r $file ]] || { error "$symbols_list: cannot read the built file $file"; continue; }
        part=$layer
        if [[ $layer == ui ]]; then
            # The path below CMake's own target folder, whatever the build
            # folder's path holds.
            rest=${file##*/CMakeFiles/*.dir/}
            if [[ $rest == "$file" ]]; then
                error "$symbols_list: $file lies in no CMakeFiles/<target>.dir/ folder, so it has no place in ui"
                continue
            fi
            rest=${rest#./}
            rest=ui/${rest%.o}
            folder=${rest#ui/}; folder=${folder%%/*}
            if [[ $rest == "$WIRING_FILE" ]]; then
                part=wiring
            elif [[ $folder == *_autogen ]]; then
                part=generated
            else
                ui_part_of "$rest"
                if [[ $part == unplaced ]]; then
                    error "$file: built from src/ui/$folder, a folder that is no part of ui (place it in this script)"
                    continue
                fi
                [[ $part == main || $part == shared ]] || part=feature:$part
            fi
        fi
        number=$((number + 1))
        printf '%s\t%s\t%s\t%s\n' "$number" "${rank_of[$layer]}" "$part" "$file"
    done <"$symbols_list"
}

# The global symbols of the placed objects, in their order, as nm gives
# them: "file: symbol type ..." or "archive[member]: symbol type ...".
read_symbols() {
    cut -f4- "$1" | xargs -d '\n' nm -A -g -P 2>"$work/nm-errors"
    # nm says "no symbols" of an empty object; that is no error.
    grep -v ': no symbols$' "$work/nm-errors" >&2
}

# The symbols the listed Qt libraries define, one a line, without their
# versions (qVersion@@Qt_6). Weak ones are left out: they are copies of
# inline and template code (of the C++ library too) that any object may
# hold, not Qt's own.
read_qt_symbols() {
    local kind file found=0
    while read -r kind file; do
        [[ $kind == qt ]] || continue
        found=1
        [[ -f $file && -r $file ]] || { error "$symbols_list: cannot read the Qt library $file"; continue; }
        nm -D --defined-only -P "$file" | awk '$2 !~ /^[UVvWw]$/ { sub(/@.*/, "", $1); print $1 }' >"$work/qt-one"
        [[ -s $work/qt-one ]] || error "nm read no symbols of the Qt library $file"
        cat "$work/qt-one"
    done <"$symbols_list"
    # A build of the program always has Qt: without its libraries the uses of
    # Qt would go unseen.
    ((found)) || ! grep -q '^[[:space:]]*ui[[:space:]]' "$symbols_list" ||
        error "$symbols_list lists ui objects but no Qt library"
}

# A Qt library as a link line names it: /usr/lib/libQt6Core.so.6, -lQt6Core,
# -l:libQt6Widgets.so.
qt_link_word() {
    local word=${1##*/}
    word=${word#-l}
    word=${word#:}
    [[ $word =~ ^(lib)?Qt[0-9]*[A-Z][A-Za-z0-9]*(\.|$) ]]
}

# The command that links target, as the build generated it.
link_line() {
    local target=$1 build=$2 found
    if [[ -f $build/build.ninja ]]; then
        # The link statement and its indented variables (LINK_LIBRARIES, LINK_FLAGS).
        found=$(awk -v rule="LINKER__${target}_" '
            /^build / { split(substr($0, index($0, ": ") + 2), words, " "); inside = index(words[1], rule) > 0 }
            inside && (/^build / || /^ /) { print; next }
            { inside = 0 }
        ' "$build/build.ninja")
    else
        found=$(find "$build" -path "*/CMakeFiles/$target.dir/link.txt" -exec cat {} + 2>/dev/null)
    fi
    [[ -n $found ]] || { error "$symbols_list: no link line of $target in the build folder $build"; return; }
    printf '%s\n' "$found"
}

# The model's programs link no Qt library.
check_link_lines() {
    local kind rest target build word
    while read -r kind rest; do
        [[ $kind == links ]] || continue
        read -r target build <<<"$rest"
        while read -r word; do
            qt_link_word "$word" &&
                echo "$target: its link line names $word (a model program links no Qt library: the model is plain C++)"
        done < <(link_line "$target" "$build" | tr -s ' \t' '\n\n')
    done <"$symbols_list" | sort -u
}

# Each symbol an object uses must be defined in its own layer or a lower one;
# inside ui, in its own part, a shared folder, the generated code, or: for a
# feature, main (which main headers it may include is checked above); for the
# wiring file, any feature. Symbols defined nowhere here (Qt, the C++
# library) are not checked.
check_symbols() {
    read_symbols "$1" |
        awk -v layer_names="${LAYERS[*]}" -v ui_rank="${rank_of[ui]}" -v qt_file="$work/qt-symbols" '
            BEGIN { split(layer_names, layer_name, " ") }
            FILENAME == qt_file { qt[$0] = 1; next }
            FNR == NR {
                split($0, place, "\t")
                rank[place[1]] = place[2]; part[place[1]] = place[3]
                path[place[1]] = substr($0, length(place[1] place[2] place[3]) + 4)
                objects = place[1] + 0; object = 1
                next
            }
            function starts(text) { return substr($0, 1, length(text)) == text }
            {
                # nm names the file first, as listed, so a path may hold blanks:
                # the lines of each object follow those of the one before.
                while (object <= objects && !starts(path[object] ":") && !starts(path[object] "["))
                    object++
                if (object > objects) { print "nm named no listed file: " $0 > "/dev/stderr"; exit }
                rest = substr($0, length(path[object]) + 1)
                member = ""
                if (rest ~ /^\[/) {   # a member of an archive
                    member = substr(rest, 1, index(rest, "]: "))
                    rest = substr(rest, length(member) + 1)
                }
                split(substr(rest, 3), field, " "); symbol = field[1]; type = field[2]
                if (type == "U") { user[++uses] = path[object] member; used[uses] = symbol; from[uses] = object; next }
                if (type ~ /^[a-tv-z]$/) next   # local
                r = rank[object]
                definitions++
                if (!(symbol in lowest) || r < lowest[symbol]) lowest[symbol] = r
                if (r == ui_rank && !index(ui_parts[symbol], " " part[object] " "))
                    ui_parts[symbol] = ui_parts[symbol] " " part[object] " "
            }
            # The wiring file is main too.
            function family(p) { return p == "wiring" ? "main" : p }
            function allowed(p, parts,   n, defined_in, i, q) {
                n = split(parts, defined_in, " ")
                for (i = 1; i <= n; i++) {
                    q = defined_in[i]
                    if (q == "shared" || q == "generated" || family(q) == family(p)) return 1
                    if (p ~ /^feature:/ && family(q) == "main") return 1
                    if (p == "wiring" && q ~ /^feature:/) return 1
                }
                return 0
            }
            END {
                if (!definitions) print "nm read no symbols of the built objects" > "/dev/stderr"
                for (i = 1; i <= uses; i++) {
                    s = used[i]; c = from[i]
                    if (rank[c] < ui_rank && (s in qt)) {
                        printf "%s: uses %s, defined in a Qt library (Qt stays in ui: the model is plain C++)\n",
                               user[i], s
                        continue
                    }
                    if (!(s in lowest)) continue
                    if (lowest[s] > rank[c]) {
                        printf "%s: uses %s, defined only in %s (a layer uses only itself and lower ones)\n",
                               user[i], s, layer_name[lowest[s] + 1]
                    } else if (rank[c] == ui_rank && lowest[s] == ui_rank && part[c] != "generated" &&
                               !allowed(part[c], ui_parts[s])) {
                        printf "%s: uses %s, defined only in ui parts%s(not reachable from %s)\n",
                               user[i], s, ui_parts[s], part[c]
                    }
                }
            }
        ' "$1" "$work/qt-symbols" - | sort -u | c++filt
}

# The tools that read the built objects.
have_tools() {
    local tool found=0
    for tool in nm c++filt; do
        command -v "$tool" >/dev/null && continue
        error "no $tool on the PATH (it comes with binutils): the built objects cannot be read"
        found=1
    done
    return "$found"
}

check() {
    index_files
    check_folders
    check_includes
    check_links
    local what="every include and library link points downwards and Qt stays in ui"
    if [[ -n $symbols_list ]]; then
        have_tools || return 2
        [[ -f $symbols_list && -r $symbols_list ]] || { error "no list of built objects $symbols_list"; return 2; }
        place_objects >"$work/places"
        local objects offence
        objects=$(wc -l <"$work/places")
        ((objects > 0)) || { error "$symbols_list lists no built object: there is nothing to check"; return 2; }
        read_qt_symbols | sort -u >"$work/qt-symbols"
        while IFS= read -r offence; do fail "$offence"; done < <(check_symbols "$work/places")
        while IFS= read -r offence; do fail "$offence"; done < <(check_link_lines)
        local qt_symbols programs
        qt_symbols=$(wc -l <"$work/qt-symbols")
        programs=$(grep -c '^[[:space:]]*links[[:space:]]' "$symbols_list")
        what="every include and library link points downwards, Qt stays in ui, and no built object uses"
        what+=" a symbol it may not reach (objects read: $objects; Qt symbols: $qt_symbols;"
        what+=" model link lines read: $programs)"
    fi
    if ((failures > 0)); then
        echo "$failures layer violation(s)"
        return 1
    fi
    echo "Layers hold: $what."
}

# Any message on stderr is an error of the check itself (a missing tool, a
# file that cannot be read, a shell error): then the result cannot be
# trusted, so only the error is shown, never what the check found.
work=$(mktemp -d) || exit 2
trap 'rm -rf "$work"' EXIT
(check) >"$work/report" 2>"$work/errors"
status=$?
if [[ -s $work/errors || $status -gt 1 ]]; then
    cat "$work/errors" >&2
    echo "The layer check itself failed (status 2): its result does not count." >&2
    exit 2
fi
cat "$work/report"
exit "$status"
