#!/bin/sh
# kovra-admin and the batch modes need neither a display nor Qt:
#   sin-pantalla.sh KOVRA_ADMIN KOVRA_EDITION
set -eu
admin=$1
edicion=$2
falla() { echo "FALLO: $*" >&2; exit 1; }

if ldd "$admin" | grep -i 'libQt'; then
    falla "kovra-admin carga bibliotecas de Qt"
fi

raiz=$(mktemp -d)
trap 'rm -rf "$raiz"' EXIT
sinpantalla() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }

sinpantalla "$admin" create --root "$raiz/inst" >/dev/null || falla "kovra-admin create"
sinpantalla "$admin" empresa --root "$raiz/inst" --codigo 7 --nombre "Prueba sin pantalla, S.L." --nif B12345674 \
    >/dev/null || falla "kovra-admin empresa"
sinpantalla "$admin" check --root "$raiz/inst" >/dev/null || falla "kovra-admin check"

# The invoicing program's hand-over of kind "S" asks for nothing more than
# the company: the run writes its result file and ends, without a window.
sinpantalla "$edicion" --root "$raiz/inst" "FENBOR;S;7;" || falla "el modo por lotes no termina bien"
resultado=$(find "$raiz/inst" -iname KovraFenbor.log | head -n 1)
[ -n "$resultado" ] || falla "el modo por lotes no deja su fichero de resultado"
grep -q Correcto "$resultado" || falla "el modo por lotes no acaba Correcto: $(cat "$resultado")"
echo "sin pantalla: correcto"
