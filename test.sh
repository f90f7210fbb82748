#!/usr/bin/env bash
# Builds Vellumo (installing what is missing) and runs every test.
set -euo pipefail
# The RTF reader test opens generated bibliographies in LibreOffice Writer;
# the formatting test runs clang-format.
extra_packages=(libreoffice-writer-nogui clang-format)
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
cd "$VELLUMO_BUILD"
QT_QPA_PLATFORM=offscreen LC_ALL=C ctest --output-on-failure -j"$(nproc)"
