#!/usr/bin/env bash
# Builds Vellumo (installing what is missing) and starts it; arguments are
# passed on (a database path may be given).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
exec "$VELLUMO_BUILD/vellumo" "$@"
