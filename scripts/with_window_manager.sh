#!/usr/bin/env bash
# Runs a test program on its own X display (on_own_display.sh) under the
# openbox window manager, so that window activation and focus behave as on a
# desktop. Exits 77 (CTest's skip code) when Xvfb is not installed, and fails
# without running the program when the display or openbox does not come up.
# Usage: with_window_manager.sh <program> [arguments...]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if ! command -v Xvfb > /dev/null; then
  echo "SKIPPED: Xvfb is not installed (scripts/install-deps.sh installs it); the focus tests need an X display"
  exit 77
fi
for tool in openbox xdotool xprop; do
  command -v "$tool" > /dev/null || { echo "$tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
# The X keymap library copies bounded strings with strndup, which the strict
# string checks read as unterminated; that option is off for these programs.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS//strict_string_checks=1/strict_string_checks=0}"
fi
export QT_QPA_PLATFORM=xcb
exec "$here/on_own_display.sh" 1024x768x24 "$here/run_under_openbox.sh" "$@"
