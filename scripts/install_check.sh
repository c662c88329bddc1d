#!/usr/bin/env bash
# Installs the release build into a temporary prefix as a user's system would
# get it, checks that every file is there and valid, and starts the installed
# programs. Usage: scripts/install_check.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

app=de.brightfell.QuendalVode
for file in bin/quendal-vode bin/quendal-cli bin/quendal-sim \
    share/applications/$app.desktop share/metainfo/$app.metainfo.xml \
    share/icons/hicolor/scalable/apps/quendal-vode.svg \
    share/man/man1/quendal-vode.1 share/man/man1/quendal-cli.1 share/man/man1/quendal-sim.1 \
    share/quendal-vode/Parameter/E_QRA.PAR share/quendal-vode/Parameter/D_VKL.PAR \
    share/quendal-vode/help/help_en.html share/quendal-vode/help/help_de.html; do
  [ -f "$prefix/$file" ] || { echo "install_check: not installed: $file" >&2; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$app.desktop"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$app.metainfo.xml" >/dev/null

# The installed programs start: the desktop program without any display.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/quendal-vode" --version
# The other two must answer --version once their help offers it, --help until then.
for program in quendal-cli quendal-sim; do
  if "$prefix/bin/$program" --help 2>&1 | grep -qE -- '--version([^-]|$)'; then
    "$prefix/bin/$program" --version
  else
    "$prefix/bin/$program" --help >/dev/null
  fi
done
echo "install_check: installed files and programs are in order"
