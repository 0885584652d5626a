#!/usr/bin/env bash
# Runs a program on a fresh X server of its own (Xvfb) and stops the server
# afterwards. Xvfb picks a free display number itself and names it once it
# accepts connections (-displayfd), so runs started side by side never race
# for a number. It never resets: by default an X server resets whenever its
# last client leaves and refuses the clients that come meanwhile, such as a
# window manager starting just as a probe of the display ends. If the server
# is not ready within NOTAVISTRA_DISPLAY_WAIT seconds (60 by default), this
# fails with a message and runs nothing.
# Usage: on_own_display.sh <width>x<height>x<depth> <program> [arguments...]
set -euo pipefail
screen="$1"
shift
dir="$(mktemp -d -t own-display.XXXXXX)"
Xvfb -displayfd 3 -noreset -screen 0 "$screen" -nolisten tcp 3> "$dir/display" 2> "$dir/log" &
server=$!
trap 'kill "$server" 2> /dev/null || true; wait "$server" 2> /dev/null || true; rm -rf "$dir"' EXIT

# Fails, showing what Xvfb said, unless it came up in time.
give_up() {
  echo "FAILED: Xvfb $1; the program did not run." >&2
  sed 's/^/Xvfb: /' "$dir/log" >&2
  exit 1
}

limit="${NOTAVISTRA_DISPLAY_WAIT:-60}"
deadline=$((SECONDS + limit))
until [ -s "$dir/display" ]; do
  kill -0 "$server" 2> /dev/null || give_up "exited before it was ready"
  ((SECONDS < deadline)) || give_up "was not ready within $limit s"
  sleep 0.1
done
DISPLAY=":$(head -n 1 "$dir/display")"
export DISPLAY
"$@"
