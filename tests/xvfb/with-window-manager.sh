#!/usr/bin/env bash
# Runs the given command on the current X display with a window manager
# (openbox) managing its windows, as on a user's desktop.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# Wait until the manager owns the screen before the first window is mapped.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
