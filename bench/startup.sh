#!/usr/bin/env bash
# Start-up benchmark: starts a private X server (no window manager) and times
# the built program against an empty QMainWindow program to their mapped main
# windows, best of N runs. Exits non-zero when the program needs more than
# twice the time of the empty one.
#   bash bench/startup.sh [build-dir] [runs] [display]
# The build dir must be configured with -DKORDANE_BENCH=ON (default: build-bench).
set -eu
build=${1:-build-bench}
runs=${2:-15}
display=${3:-:44}
cmake --build "$build" --target startup_bench >/dev/null
Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null' EXIT
for _ in $(seq 50); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  sleep 0.1
done
uptime
DISPLAY=$display "$build/bin/startup_bench" "$runs"
