#!/bin/sh
# kovra-admin empresa with a code already taken: refused with a clear
# message, never reported as created; of two runs at once with one code,
# exactly one creates the company. Usage: empresa-duplicada.sh KOVRA_ADMIN
set -u
ADMIN=$1
RAIZ=$(mktemp -d /tmp/kovra-empresa.XXXXXX)
trap 'rm -rf "$RAIZ"' EXIT
fallo() { echo "FALLO: $*"; exit 1; }

"$ADMIN" create --root "$RAIZ" >/dev/null 2>&1 || fallo "create"
"$ADMIN" empresa --root "$RAIZ" --codigo 5 --nombre "Primera, S.L." --nif B12345674 >/dev/null 2>&1 ||
    fallo "first company"

# The same code again, for another company and for the same one.
for nif in A12345807 B12345674; do
    if "$ADMIN" empresa --root "$RAIZ" --codigo 5 --nombre "Otra, S.L." --nif $nif >"$RAIZ/out" 2>"$RAIZ/err"; then
        fallo "a second company 5 ($nif) was reported as created: $(cat "$RAIZ/out")"
    fi
    grep -q "ya existe la empresa 5" "$RAIZ/err" || fallo "no clear message ($nif): $(cat "$RAIZ/err")"
    grep -q "creada" "$RAIZ/out" && fallo "success printed ($nif)"
done

# Two runs at once with one code.
"$ADMIN" empresa --root "$RAIZ" --codigo 6 --nombre "Uno, S.L." --nif A12345807 >"$RAIZ/o1" 2>"$RAIZ/e1" &
P1=$!
"$ADMIN" empresa --root "$RAIZ" --codigo 6 --nombre "Dos, S.L." --nif B00000000 >"$RAIZ/o2" 2>"$RAIZ/e2" &
P2=$!
wait $P1; R1=$?
wait $P2; R2=$?
[ $((R1 + R2)) -eq 1 ] || fallo "exit codes $R1 and $R2: $(cat "$RAIZ/e1" "$RAIZ/e2")"
cat "$RAIZ/e1" "$RAIZ/e2" | grep -q "ya existe la empresa 6" || fallo "the loser's message: $(cat "$RAIZ/e1" "$RAIZ/e2")"
cat "$RAIZ/e1" "$RAIZ/e2" | grep -qi "unique" && fallo "a raw database error reached the user"
echo "ok"
