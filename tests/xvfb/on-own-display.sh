#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) with one screen of the
# given size, as 1280x1024, and ends with the command's status.
# The server picks a free display number itself, so runs started at the same
# moment never share a display (xvfb-run -a, which looks for a free number
# before it starts the server, now and then gave two runs the same one, and
# the command of the run that lost found no display). Only a client given
# this run's cookie may connect. The command runs once a client is let in:
# on a busy machine a server now and then gave its number and then let no
# client in; it is then started again, at most three times.
# Usage: on-own-display.sh WIDTHxHEIGHT command [argument...]
set -u
size=$1
shift
scratch=$(mktemp -d)
server=""
stop_server() {
  [[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  server=""
}
trap 'stop_server; rm -rf "$scratch"' EXIT

# A cookie for any display of this machine: the server takes it whatever the
# display's number, and clients find it before the number is known.
{
  printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'
  head -c 16 /dev/urandom
} >"$scratch/auth"

display() { [[ $(<"$scratch/display") =~ ^[0-9]+$ ]] && echo ":${BASH_REMATCH[0]}"; }
let_in() { DISPLAY=$(display) XAUTHORITY=$scratch/auth xprop -root >/dev/null 2>&1; }

# Starts the server; true once it lets a client in, within 30 s.
start_server() {
  : >"$scratch/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -auth "$scratch/auth" \
    3>"$scratch/display" 2>"$scratch/log" &
  server=$!
  SECONDS=0
  # The server writes its display's number once it takes connections.
  while kill -0 "$server" 2>/dev/null && [[ -z $(display) ]] && ((SECONDS < 30)); do
    sleep 0.1
  done
  while kill -0 "$server" 2>/dev/null && [[ -n $(display) ]] && ! let_in && ((SECONDS < 30)); do
    sleep 0.1
  done
  [[ -n $(display) ]] && let_in
}

for attempt in 1 2 3; do
  start_server && break
  echo "The X server (Xvfb) did not start or let a client in on display $(display) (attempt $attempt):" >&2
  cat "$scratch/log" >&2
  stop_server
done
if [[ -z $server ]]; then
  echo "The X server (Xvfb) did not start: the command is not run." >&2
  exit 1
fi
DISPLAY=$(display) XAUTHORITY=$scratch/auth "$@"
