#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds
# Vellumo into build/. Sourced by run.sh and test.sh; test.sh adds the
# packages only its tests need in extra_packages.
set -euo pipefail

VELLUMO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELLUMO_BUILD="${VELLUMO_BUILD:-$VELLUMO_ROOT/build}"

source "$VELLUMO_ROOT/scripts/packages.sh"
packages=(g++ make cmake pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev)
install_missing_packages "${packages[@]}" ${extra_packages[@]+"${extra_packages[@]}"}

cmake -S "$VELLUMO_ROOT" -B "$VELLUMO_BUILD" -DCMAKE_BUILD_TYPE="${VELLUMO_BUILD_TYPE:-RelWithDebInfo}" \
  -DVELLUMO_WERROR="${VELLUMO_WERROR:-OFF}" -DVELLUMO_SANITIZE="${VELLUMO_SANITIZE:-OFF}" >/dev/null
cmake --build "$VELLUMO_BUILD" -j"$(nproc)"
