#!/usr/bin/env bash
# Builds the release programs and packs them into a Debian package:
# build/release/quendal-vode_<version>_<arch>.deb (install with apt install ./FILE.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh release quendal-vode quendal-cli quendal-sim
(cd build/release && cpack -G DEB)
ls -l build/release/*.deb
