#!/usr/bin/env bash
# Runs the given command on the current X display with a window manager
# (openbox) managing its windows, as on a user's desktop, and ends with the
# command's status. When openbox does not come up and manage the display
# within 10 s (one that exits at once is started again, three times at most),
# the command is not run: the script says why and fails. When
# openbox is gone by the time the command ends, the command ran partly
# without it, so the script says so and fails even when the command passed.
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT

# The name of the display's window manager, none when no window manager runs.
window_manager() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-fA-F]*') &&
    xprop -id "$check" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'
}

if [[ -n $(window_manager) ]]; then
  echo "Display ${DISPLAY:-} already has a window manager ($(window_manager)): the command is not run." >&2
  exit 1
fi
# Starts openbox; true once it owns the screen, within 10 s.
start_window_manager() {
  openbox --sm-disable >"$log" 2>&1 &
  wm=$!
  # Wait until the manager owns the screen before the first window is mapped.
  SECONDS=0
  while kill -0 "$wm" 2>/dev/null && [[ $(window_manager) != Openbox ]] && ((SECONDS < 10)); do
    sleep 0.1
  done
  kill -0 "$wm" 2>/dev/null && [[ $(window_manager) == Openbox ]]
}

# On a busy machine openbox now and then exited at once, unable to open a
# display that had just let a client in; it is then started again, at most
# three times. One that runs without taking the screen is not waited for again.
for attempt in 1 2 3; do
  start_window_manager && break
  if kill -0 "$wm" 2>/dev/null || ((attempt == 3)); then
    echo "The window manager (openbox) did not start on display ${DISPLAY:-}: the command is not run." >&2
    cat "$log" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
done
"$@"
rc=$?
if ! kill -0 "$wm" 2>/dev/null || [[ $(window_manager) != Openbox ]]; then
  echo "The window manager (openbox) stopped while the command ran on display ${DISPLAY:-}:" \
       "its result does not count." >&2
  cat "$log" >&2
  ((rc != 0)) || rc=1
fi
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $rc
