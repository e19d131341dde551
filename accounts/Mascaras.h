#pragma once
// Account masks: the lines of a report or of a set of proposals with the
// accounts that feed each line (MascarasKovra2019 of the companies database).
// Owner 0 is the general set; a company gets its own copy of a kind when the
// first change of one of its lines of that kind is saved, and uses the
// general set for every kind it has not changed.
//
// MascaraLinea::Graba is the editor's save: it checks and normalises the
// list, creates the company's copy of the kind when needed and writes the
// line, in one transaction (a copy never stays without the change that made
// it). Questions and messages go through os::interaction(); values enter the
// statements bound.
#include <string>
#include <vector>

namespace kovra::mascaras {

// The kind a report reads for a kind asked and the company's annual-accounts
// model (emp_tipbal): "A" abridged turns B into D and P into C, "S"
// non-profit B into E and P into F.
std::string TipoSegunModelo(const std::string& tipo, const std::string& modelo);

// The owner of a company's kind: the company when it has any row of the
// kind (any kind at all when `tipo` is empty), else 0.
long Propietario(long empresa, const std::string& tipo);

// The longest element of a list: 4 for kinds E and F, else the subaccount
// length given.
int LongitudMaxima(const std::string& tipo, int nivelSubcuenta);

// Checks and normalises a typed list (ValidaCuentas): elements trimmed,
// a longer number cut to the maximum, a point expanded with zeros (kind R),
// "?" kept in front (one character more allowed), an empty element "0" for
// kinds G and I and a failure for the others. On failure `mensaje` holds the
// text shown to the user.
struct ResultadoLista {
    bool valida = false;
    std::string lista;
    std::string mensaje;
};
ResultadoLista ValidaCuentas(const std::string& texto, const std::string& tipo, int maximo);

// Kind R: every element of groups 628 or 629 (lines 10 and 14).
bool ValidaGrupos628629(const std::string& lista);
// Kind R: the subaccounts of lines 3, 4, 10 and 14 brought to the length.
std::string CompletaSubcuentas(const std::string& lista, int nivel);

struct Linea {
    std::string tipo; // TipMas
    long orden = 0;
    std::string titulo;
    std::string cuentas;
};

// The lines of a kind of an owner, by Orden.
std::vector<Linea> Lineas(long propietario, const std::string& tipo);

// The editor's save of one line: `general` for the general set, else the
// open company (CodEmpresa, NivelSubcuenta, or 8 with `desdePrincipal`).
// Kind R lines pass their own checks first (628/629 on lines 10 and 14, an
// account on one line only, line 16 may repeat 3, 4, 10 and 14). Nothing is
// written when the list did not change. False, after telling the user,
// when a check fails; `linea.cuentas` then keeps the text typed.
bool GrabaLinea(Linea& linea, const std::string& antes, bool general, bool desdePrincipal = false);

// Restore (FrmResMas): a company's own rows of the kinds are deleted (all of
// them with `borrarTodas`), so the general set applies again; the general
// set of each kind is rebuilt by the factory procedure
// SPRestauraMascarasKovra2019 (a kind whose procedure is not installed is
// told and skipped). One transaction per call.
void Restaura(long empresa, const std::vector<std::string>& tipos, bool borrarTodas);

// Copy: the origin company's own rows of the kinds replace the destination's
// (a kind the origin has not changed leaves the destination on the general
// set too); with `todas` every own row of the origin is copied. One
// transaction.
void Copia(long origen, long destino, const std::vector<std::string>& tipos, bool todas);

// The kinds of a company's own rows, in the order met.
std::vector<std::string> TiposPropios(long empresa);

// The summary of a company's own masks: "Máscaras Específicas: " and a line
// per kind that has a name (the non-profit kinds E and F have none).
std::string ResumenPropias(const std::vector<std::string>& tipos);

// The older mask table MascarasKov: of the companies database for the
// general set (empresa 0), of the open company's database for a company
// (there it counts only with its A_P column). HayAntiguas answers whether
// there is anything to import; for the general set a missing table is a
// database error, reported and answered False.
bool HayAntiguas(long empresa);
// Every row of the owner is replaced by the older table's rows (TipMas to
// Orden; Editable left empty); a company's older table is dropped after.
// One transaction.
void ImportaAntiguas(long empresa);

} // namespace kovra::mascaras
