#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing) and builds
# Vellumo into build/. Sourced by run.sh and test.sh; test.sh adds the
# packages only its tests need in extra_packages.
set -euo pipefail

VELLUMO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VELLUMO_BUILD="${VELLUMO_BUILD:-$VELLUMO_ROOT/build}"

packages=(g++ make cmake pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev)
packages+=(${extra_packages[@]+"${extra_packages[@]}"})
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

cmake -S "$VELLUMO_ROOT" -B "$VELLUMO_BUILD" -DCMAKE_BUILD_TYPE="${VELLUMO_BUILD_TYPE:-RelWithDebInfo}" \
  -DVELLUMO_WERROR="${VELLUMO_WERROR:-OFF}" -DVELLUMO_SANITIZE="${VELLUMO_SANITIZE:-OFF}" >/dev/null
cmake --build "$VELLUMO_BUILD" -j"$(nproc)"
