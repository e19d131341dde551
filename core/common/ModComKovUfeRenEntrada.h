#pragma once
// Invoice-entry settings: which fields the purchase (expense, 'G') and sales
// (income, 'I') invoice screens ask for, and which accounts they propose,
// per company. Stored per application, company and kind in Configuracion of
// the companies database; an older copy of part of it, per company in section
// "Emp<code>" of "c:\zudivir\Kovra.ini", is still read by the self-employed
// record books.
//
// Columns added in later versions of the database (codIncr, PedCod,
// PedTipoFac, pedClRegEsp) are read and written only where they exist; their
// fields read "N" otherwise.
//
// Saving replaces the row of the kind in one transaction: when the insert
// fails the old row is still there. Values are bound. A failing statement
// shows the unexpected-error window (ModSQL) and reaches the caller; a
// missing .ini file or key gives the defaults.
#include <cstdint>
#include <string>

namespace ModComKovUfeRen {

// Every field is a text; all but CtaGto and CtaSup are "S"/"N" flags.
struct OpcionesEntrada {
    std::string Operacion;
    std::string FecOper;
    std::string BaseDed;
    std::string CuoIva;
    std::string PedSup;
    std::string Inc347;
    std::string CtaGto;
    std::string GasVenci;
    std::string GasPBase;
    std::string CobEfe;
    std::string Cla303;
    std::string CtaSup;
    std::string PClaRen;
    std::string PReten;
    std::string IFacCuo;
    std::string PDes;
    std::string PedTipoFac;
    std::string PedClRegEsp;
    std::string PlaVen;
    std::string GasPBaseVen;
    std::string PBaseCuo;
    std::string CodIncr;
    std::string PedCod;
};

// The .ini file of the older storage.
inline constexpr const char* kFicheroOpciones = "c:\\zudivir\\Kovra.ini";

void LeeConfiguracionEntrada(std::int32_t empresa, OpcionesEntrada& opciones, bool gastos);
void GrabaConfiguracionEntrada(std::int32_t empresa, const OpcionesEntrada& opciones, bool gastos);
// Reads the fields of the older .ini storage of the side; the others are left alone.
void LeeOpcionesVencimientos(std::int32_t empresa, OpcionesEntrada& opciones, bool gastos);

} // namespace ModComKovUfeRen
