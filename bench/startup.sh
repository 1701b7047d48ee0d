#!/usr/bin/env bash
# Start-up benchmark: starts a private X server (no window manager) and times
# the built program against an empty QMainWindow program until each is ready
# for the user's first command (its File menu open on Alt+F, pressed as its
# main window maps), best of N runs. Exits non-zero when the program needs more than
# 1.5 times the time of the empty one. The program starts as on every day after
# its first: from a copy of its application folder with a configuration file.
#   bash bench/startup.sh [build-dir] [runs] [display] [program]
# The build dir must be configured with -DKORDANE_BENCH=ON (default: build-bench);
# program times another build's kordane instead of the build dir's own.
set -u
build=${1:-build-bench}
runs=${2:-15}
display=${3:-:44}
program=${4:-$build/bin/kordane}
cmake --build "$build" --target startup_bench >/dev/null || exit 2
app=$(mktemp -d /tmp/kordane-startup-XXXXXX)
trap 'rm -rf "$app"' EXIT
from=$(dirname "$program")
cp -r "$from"/{Resource,help,CrossCss,IframCss,Backup,Images} "$program" "$app"/
cp "$from"/*.so "$app"/ 2>/dev/null
printf '%%\r\nsPathVantrel=/bin/true\r\n' > "$app/Resource/kordane.cfg"
# A display already in use (perhaps with a window manager) would time something else.
if xdpyinfo -display "$display" >/dev/null 2>&1; then
  echo "startup.sh: display $display is in use; pick a free one" >&2
  exit 2
fi
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done
uptime
DISPLAY=$display "$build/bin/startup_bench" "$runs" "$app/kordane"
rc=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
exit $rc
