#!/usr/bin/env bash
# Runs a program on the X display $DISPLAY under the openbox window manager:
# starts openbox, waits until it manages the display, runs the program and
# stops openbox again. A window shown before openbox is up is mapped without
# it, so the program never starts earlier. On a loaded machine openbox may
# need many seconds; after NOTAVISTRA_WM_WAIT seconds (60 by default) without
# it, or when it exits first, this fails with a message and runs nothing.
# Usage: run_under_openbox.sh <program> [arguments...]
set -euo pipefail
log="$(mktemp -t openbox.XXXXXX)"
openbox --sm-disable > "$log" 2>&1 &
wm=$!
trap 'kill "$wm" 2> /dev/null || true; wait "$wm" 2> /dev/null || true; rm -f "$log"' EXIT

# Fails, showing what openbox said, unless it came up in time.
give_up() {
  echo "FAILED: openbox $1 on display $DISPLAY; the program did not run." >&2
  sed 's/^/openbox: /' "$log" >&2
  exit 1
}

# Openbox is up once it names itself on the root window.
limit="${NOTAVISTRA_WM_WAIT:-60}"
deadline=$((SECONDS + limit))
until xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q "window id"; do
  kill -0 "$wm" 2> /dev/null || give_up "exited before it came up"
  ((SECONDS < deadline)) || give_up "did not come up within $limit s"
  sleep 0.1
done

"$@"
