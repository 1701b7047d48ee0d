#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) with one screen of the
# given size, as 1280x1024, and ends with the command's status.
# The server picks a free display number itself, so runs started at the same
# moment never share a display (xvfb-run -a, which looks for a free number
# before it starts the server, now and then gave two runs the same one, and
# the command of the run that lost found no display). Only a client given
# this run's cookie may connect.
# Usage: on-own-display.sh WIDTHxHEIGHT command [argument...]
set -u
size=$1
shift
scratch=$(mktemp -d)
server=""
trap '[[ -n $server ]] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; rm -rf "$scratch"' EXIT

# A cookie for any display of this machine: the server takes it whatever the
# display's number, and clients find it before the number is known.
{
  printf '\xff\xff\x00\x00\x00\x00\x00\x12MIT-MAGIC-COOKIE-1\x00\x10'
  head -c 16 /dev/urandom
} >"$scratch/auth"

Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -auth "$scratch/auth" \
  3>"$scratch/display" 2>"$scratch/log" &
server=$!
# The server writes its display's number once it takes connections.
SECONDS=0
while kill -0 "$server" 2>/dev/null && [[ ! $(cat "$scratch/display") =~ ^[0-9]+$ ]] && ((SECONDS < 30)); do
  sleep 0.1
done
if [[ ! $(cat "$scratch/display") =~ ^[0-9]+$ ]]; then
  echo "The X server (Xvfb) did not start: the command is not run." >&2
  cat "$scratch/log" >&2
  exit 1
fi
DISPLAY=:$(cat "$scratch/display") XAUTHORITY=$scratch/auth "$@"
