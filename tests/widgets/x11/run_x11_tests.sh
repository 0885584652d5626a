#!/usr/bin/env bash
# Runs a test program on a fresh X display of its own (on_own_display.sh),
# with the openbox window manager or with none. With openbox the program
# starts only once openbox is up (run_under_openbox.sh).
# Usage: run_x11_tests.sh openbox|none <program> [arguments...]
set -euo pipefail
scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/../../../scripts" && pwd)"
mode="$1"
shift
export QT_QPA_PLATFORM=xcb
# libxkbcommon reads the X keymap names with strndup past their end, which
# strict string checks report as an overflow inside that library.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}strict_string_checks=0"
unset NOTAVISTRA_WINDOW_MANAGER
if [ "$mode" = openbox ]; then
  export NOTAVISTRA_WINDOW_MANAGER=openbox
  set -- "$scripts/run_under_openbox.sh" "$@"
fi
exec "$scripts/on_own_display.sh" 1280x1024x24 "$@"
