#!/bin/sh
# Creates a local installation on SQLite (once) and starts the 2021 edition as
# the administrator at the company chooser.
set -e
cd "$(dirname "$0")/.."
ROOT="${KOVRA_ROOT:-$PWD/kovra-local}"
if [ ! -d "$ROOT" ]; then
  ./build/app/kovra-admin create --root "$ROOT" --backend sqlite
fi
exec ./build/app/kovra21 --root "$ROOT" "001;Administrador;0"
