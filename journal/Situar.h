#pragma once
// The locate dialog's rules (FrmSitu), without widgets: which search kinds a
// caller is offered and in what order, which Alt key shows which kind, the
// checks of what the user typed and the journal conditions it hands back.
//
// A caller names itself ("DIARIO", "EXPORTACION", "EXTRACTO",
// "VENCIMIENTOS", "CONCILIACION", "FIJOS"). For the journal and the export the
// answer is a ready condition on the columns of diario, with every value the
// user typed bound to a placeholder: a searched text matches literally
// ("50%_off" finds that text and nothing else), an apostrophe is an ordinary
// character. Amounts compare at 4 decimals, the money scale of the journal.
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kovra::journal::situar {

enum class Llamador { Diario, Exportacion, Extracto, Vencimientos, Conciliacion, Fijos };
// Unknown names are taken as the journal's.
Llamador LlamadorDe(const std::string& desde);

// The frame a search kind shows.
enum class Marco { Fecha, Apunte, Importe, Concepto, Marca, Documento };

struct Nodo {
    std::string texto; // "Fecha", "Apunte", ...
    std::string clave; // "B1".."B6"
    Marco marco;
};

struct Disposicion {
    std::string titulo;        // the window caption (and the header label)
    std::vector<Nodo> arbol;   // position p is arbol[p - 1]
    bool rangoFechas = false;  // the date range of the amount search is shown
    int primeraPosicion = 3;   // shown at the first activation
    std::string marcoApunte;   // caption of the entry frame ("Apunte" / "Asiento")
    std::string rotuloApunte;  // its prompt
};
Disposicion DisposicionDe(Llamador llamador);

// The frame shown for tree position p (1-based); the caller's own tree
// decides (CONCILIACION's position 1 is the amount range, FIJOS's the entry).
Marco MarcoDePosicion(Llamador llamador, int posicion);
// The position an Alt+letter shows; 0 when the caller's tree lacks it.
int PosicionDeTecla(Llamador llamador, char letra);

// A mark is one letter, S excepted.
bool MarcaAdmitida(char c);

// The field a failed check sends the focus to.
enum class Campo { Ninguno, Texto, Marca, ImporteInicial, ImporteFinal };

struct Comprobacion {
    bool valida = true;
    std::string mensaje;
    Campo foco = Campo::Ninguno;
};
Comprobacion ValidaTexto(const std::string& texto);
Comprobacion ValidaMarca(const std::string& marca);
// Checks the range and normalises it in place: a bound of 0 becomes the
// smallest amount on the other bound's side (0.01 or -0.01); both 0 stay.
Comprobacion ValidaImportes(double& inicial, double& final_);

// The conditions handed back to the journal and the export (no year term:
// the caller adds its own).
db::SqlText CondicionConcepto(const std::string& texto);   // contains, as typed
db::SqlText CondicionDocumento(const std::string& texto);  // begins with, trimmed
db::SqlText CondicionMarca(const std::string& marca);
// Dates inclusive; both amounts 0: the lines with no amount that are not of VAT type 5.
db::SqlText CondicionImporte(const db::Date& desde, const db::Date& hasta, double inicial, double final_);

// What the dialog answers, by the names the callers read.
struct Respuesta {
    std::string TipoBusqueda; // "A", "F", "I", "C", "D", "DOC", "M"; "X" cancelled
    db::SqlText Busca;
    std::int32_t AstoB = 0;
    db::Date FecB;
    std::string DesB;
    std::string Marca;
    double ImpB1 = 0;
    double ImpB2 = 0;
};

// The typed values of the dialog's fields.
struct Entrada {
    std::int32_t asiento = 0;
    db::Date fecha;
    double importeInicial = 0;
    double importeFinal = 0;
    db::Date fechaDesde;
    db::Date fechaHasta;
    std::string texto;
    std::string marca;
};

// Ends a search from the visible frame: the checks of its kind, then the
// answer. `entrada` takes the normalised amounts. On a failed check the
// answer is not usable (`comprobacion.valida` false).
struct Aceptacion {
    Comprobacion comprobacion;
    Respuesta respuesta;
};
Aceptacion Acepta(Llamador llamador, Marco visible, Entrada& entrada);

} // namespace kovra::journal::situar
