#!/usr/bin/env bash
# The window manager wrapper of the display tests runs its command under
# openbox and ends with the command's status; when openbox does not come up
# (it exits, it never takes the screen, another window manager has it) the
# wrapper fails without running the command, and at once (well within the
# wait for a slow start) when openbox exits; when openbox stops while the
# command runs, the wrapper fails even though the command passed.
# Usage, on a display of its own: bash tests/xvfb/on-own-display.sh 640x480 bash tests/scripts/with-window-manager-test.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
wrapper=$root/tests/xvfb/with-window-manager.sh
scratch=$(mktemp -d)
other_wm=""
trap '[[ -n $other_wm ]] && kill "$other_wm"; rm -rf "$scratch"' EXIT

# Stand-ins for openbox, each first on the PATH of one case.
mkdir "$scratch/exits" "$scratch/hangs" "$scratch/noted"
printf '#!/bin/sh\necho "openbox: cannot open display" >&2\nexit 1\n' >"$scratch/exits/openbox"
printf '#!/bin/sh\nexec sleep 60\n' >"$scratch/hangs/openbox"
# The real openbox, its process id noted for the command to end it.
printf '#!/bin/sh\necho $$ >"%s"\nexec "%s" "$@"\n' "$scratch/openbox.pid" "$(command -v openbox)" >"$scratch/noted/openbox"
chmod +x "$scratch/exits/openbox" "$scratch/hangs/openbox" "$scratch/noted/openbox"

failures=0
# expect NAME STATUS TEXT MOST_SECONDS [PATH_FIRST [ENDING]]: the wrapper,
# given a command that notes it ran, asks the display for its window manager,
# runs ENDING and ends with status 3 (with 0 when ENDING is given), ends with
# STATUS within MOST_SECONDS and says TEXT; the command ran when STATUS is 3
# or ENDING is given.
expect() {
    local name=$1 status=$2 text=$3 most=$4 first=${5:-} ending=${6:-exit 3} output actual ran=no
    rm -f "$scratch/ran"
    SECONDS=0
    output=$(PATH=$first${first:+:}$PATH bash "$wrapper" \
        sh -c 'touch "$1"; xprop -root _NET_SUPPORTING_WM_CHECK; eval "$2"' sh "$scratch/ran" "$ending" 2>&1)
    actual=$?
    local took=$SECONDS should_run=no
    [[ -e $scratch/ran ]] && ran=yes
    [[ $status == 3 || -n ${6:-} ]] && should_run=yes
    if [[ $actual != "$status" || $output != *"$text"* || $took -gt $most || $ran != "$should_run" ]]; then
        echo "FAIL $name: wanted status $status and \"$text\" within $most s; got status $actual after $took s," \
             "command run: $ran:"
        echo "$output" | head -10
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

expect "openbox comes up" 3 "window id" 30
expect "openbox exits at start" 1 "(openbox) did not start on display $DISPLAY" 5 "$scratch/exits"
expect "openbox never takes the screen" 1 "(openbox) did not start" 15 "$scratch/hangs"
expect "openbox stops while the command runs" 1 "(openbox) stopped while the command ran" 15 "$scratch/noted" \
    "kill \"\$(cat '$scratch/openbox.pid')\"; sleep 1; exit 0"

# The wrapper's openbox is gone once it ends; another one that holds the
# display keeps the wrapper's own from starting.
openbox --sm-disable >/dev/null 2>&1 &
other_wm=$!
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
done
expect "display already managed" 1 "already has a window manager (Openbox)" 5

((failures == 0)) || { echo "$failures case(s) failed"; exit 1; }
