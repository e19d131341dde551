#pragma once
// Notes and dated notices of the maker's shared database.
//
// A note is a free text attached to a company, a subaccount (or the account
// of an investment or subsidy record) or a journal entry. All live in table
// `notas`, shared by the maker's programs through the application letter
// ('C' here); this module owns the table. The key of a note is (Apli, Emp,
// Aux with Null counted as empty, Apte, Ejer):
//
//   note of        Emp       Aux               Apte            Ejer
//   company        company   empty             0               0
//   subaccount     company   subaccount code   0               0
//   asset record   company   its account       0               0
//   entry          company   empty             entry number    open year
//
// The year of an entry's note is always the open year (EjercicioActual),
// never an argument, so a note of entry 15 is not found while another year
// is open. Values are bound; statements run on CadenaConexionVarnel, and a
// failing one shows the unexpected-error window and reaches the caller.
//
// Dated notices (table `Avisos`, kept by the notices window) are only asked
// here: a notice is pending when it is of this application, not cancelled,
// and its date minus its days of warning is today or earlier.
#include "platform/db/Schema.h"
#include "platform/db/Value.h"

#include <string>

namespace ComunKovUfe {

// Reads the note into `texto` (emptied first). True when there is no such
// note yet (saving it must insert), False when it was read.
bool LeeNota(const std::string& empresa, const std::string& auxiliar, std::string& texto, long apunte);
// Inserts (nueva, as LeeNota answered) or updates the note.
void GrabaNota(const std::string& empresa, const std::string& auxiliar, const std::string& texto, bool nueva,
               long apunte);
// Deletes the note; unless sinPregunta, asks "¿Está seguro de Borrar las
// Notas?" first. True when the delete ran.
bool BorraNota(const std::string& empresa, const std::string& auxiliar, long apunte, bool sinPregunta);

// True when a notice of the company (−1: of any company) is pending. Users
// other than the administrator "001" do not count notices of the companies
// denied to them.
bool HayAvisos(long empresa);
// The pending rule on one notice.
bool AvisoPendiente(const kovra::db::Date& fecha, int dias, const kovra::db::Date& hoy);
kovra::db::Date Hoy();

// Opens the tax agency's web-office page of intra-community operators with
// the desktop's browser. The host is the setting SedeAeat of [Confi] in the
// installation's IniZra.ini (kSedeAeatDefecto when empty).
inline constexpr const char* kSedeAeatDefecto = "https://www2.agenciatributaria.gob.es";
inline constexpr const char* kPaginaOperadores = "/AEAT.sede/tramitacion/ZZ09.shtml";
std::string DireccionSedeAeat();
void AbreSedeAeat();

} // namespace ComunKovUfe

namespace kovra::core {
// Tables `notas` and `Avisos` of the maker's shared database.
void registerNotasSchema(db::SchemaRegistry& registry);
} // namespace kovra::core
