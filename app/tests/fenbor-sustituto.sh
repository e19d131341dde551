#!/bin/sh
# Stands in for the invoicing program: hands the accounting program a
# due-date workbook in its batch mode, as that program does after posting its
# invoices, and reads back the result file the run leaves.
#   fenbor-sustituto.sh PROGRAMA RAIZ EMPRESA LIBRO
# Exit status: 0 "Correcto", 1 "Fallido", 2 no result file.
set -u
programa=$1
raiz=$2
empresa=$3
libro=$4
"$programa" --root "$raiz" "FENBOR;V;$empresa;$libro"
resultado=$(find "$raiz" -iname KovraFenbor.log | head -n 1)
[ -n "$resultado" ] || exit 2
valor=$(sed -n 's/^Valor=//p' "$resultado" | tr -d '\r')
echo "$valor"
[ "$valor" = Correcto ]
