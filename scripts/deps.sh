#!/bin/sh
# Installs the Debian 12 packages needed to build, run and test the program.
set -e
PKGS="build-essential cmake ninja-build ccache pkg-config qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libqt6svg6-dev libgl-dev libsqlite3-dev sqlite3 libpq-dev postgresql-15 libsodium-dev libxlsxwriter-dev libpugixml-dev libzip-dev libfreexl-dev libqpdf-dev qpdf libxslt1-dev libxml2-dev libxml2-utils libcurl4-openssl-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb x11-apps imagemagick poppler-utils xdg-utils fonts-dejavu-core python3-csb43 python3-stdnum"
SUDO=""
[ "$(id -u)" = 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive
if ! $SUDO apt-get install -y -qq $PKGS >/dev/null 2>&1; then
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq $PKGS
fi
