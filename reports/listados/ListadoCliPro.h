#pragma once
// The customers and suppliers listing: the open company's subaccounts of the
// customer and supplier groups (40, 41, 43, 44, 49, 523, 524) within a range,
// with the columns the user picked from the catalogue (Catalogo.h) in the
// order they were ticked.
//
// The query is composed here with its values bound, and read straight: no
// procedure or script is written per run, so two workstations listing the
// same company at once do not disturb each other. The catalogue's fields are
// column expressions over the subaccount (mayor) and its directory entry
// (dirkov); the catalogue ships with the program, the user only ticks.
//
// The rows come back as one text per column (fitted to its width by
// LineaFija for the fixed-width line of print, preview and grid preview) or
// typed (the spreadsheet).
#include "platform/db/Value.h"
#include "platform/report/Hoja.h"
#include "platform/report/Report.h"
#include "reports/listados/Catalogo.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kovra::listados {

// Range and title proposed for "Clientes" or "Proveedores" at a subaccount
// length: 430 + zeros .. 440 + nines, "LISTADO DE CLIENTES"; 400 + zeros ..
// 410 + nines, "LISTADO DE PROVEEDORES".
struct RangoCliPro {
    std::string inicial, final_, titulo;
};
RangoCliPro RangoPorTipo(const std::string& tipo, int nivelSubcuenta);

struct CriteriosCliPro {
    std::string cuentaInicial, cuentaFinal;
    std::string titulo;
    db::Date fechaListado;
    bool soloAlertas = false;  // only subaccounts with an alert
    std::size_t ordenacion = 0; // position in the pick's order (SeleccionColumnas::orden)
};

// The special field: the directory entry's full name, else the subaccount's title.
inline constexpr const char* kCampoTitulo = "TITULO";
inline constexpr int kAnchoTitulo = 30;

struct ListadoLeido {
    std::vector<std::string> titulos; // caption per column
    std::vector<int> anchos;          // width per column
    std::vector<std::vector<db::Value>> filas;
    std::string cabecera; // the captions line of the fixed-width listing

    // One fixed-width line per row (nulls blank).
    std::vector<std::string> lineas() const;
};

// The statement for the pick and criteria (sql with '?' and its values).
struct ConsultaCliPro {
    std::string sql;
    db::Params params;
};
ConsultaCliPro ComponeConsulta(const SeleccionColumnas& seleccion, const CriteriosCliPro& criterios);

// Reads the listing on the company connection. Throws db::DbError.
ListadoLeido LeeListado(const std::string& cadenaConexion, const SeleccionColumnas& seleccion,
                        const CriteriosCliPro& criterios);

// The printed report: the layout (LcliproS) fed with one fixed-width line per
// row (column Resul) and its formulas: empresa, fecha (today), titulo,
// cabecera, FecLis (the listing date).
report::Report InformeCliPro(const std::filesystem::path& layout, const ListadoLeido& listado,
                             const std::string& empresa, const CriteriosCliPro& criterios, const db::Date& hoy);

// The spreadsheet: row 1 the title, a blank and the company name; row 2 the
// captions in capitals; the data from row 3, one cell per column.
report::Hoja HojaCliPro(const ListadoLeido& listado, const std::string& titulo, const std::string& nombreEmpresa);

} // namespace kovra::listados
