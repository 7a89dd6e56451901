#!/bin/bash
# Builds both programs and makes their Debian packages, "ovix" (the front
# desk) and "ovix-upd" (the maintenance tool), into BUILD/packages:
#   scripts/package.sh [BUILD]        (default BUILD: build/)
# Install them on a desk with: apt install ./ovix_VERSION_ARCH.deb
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${1:-$ROOT/build}

"$ROOT/scripts/install-deps.sh"
"$ROOT/scripts/build.sh" "$BUILD"
rm -f "$BUILD"/packages/*.deb
cpack --config "$BUILD/CPackConfig.cmake" -B "$BUILD/packages"
ls -l "$BUILD"/packages/*.deb
