#!/usr/bin/env bash
# Runs player.test.mjs when what it needs is there; otherwise reports the test skipped.
#   player_test.sh [options for player.test.mjs]
set -euo pipefail
here=$(dirname "$(realpath "$0")")
command -v node >/dev/null || { echo "SKIP: node is not installed"; exit 77; }
[ -x /usr/bin/chromium ] || { echo "SKIP: /usr/bin/chromium is not installed"; exit 77; }
[ -d "$here/node_modules/playwright-core" ] ||
  { echo "SKIP: playwright-core is not installed (scripts/test-deps)"; exit 77; }
exec node "$here/player.test.mjs" "$@"
