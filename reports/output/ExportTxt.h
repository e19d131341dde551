#pragma once
// ExportTxt: the data of a mail merge and two small text routines.
//
// The rows of a merge come from a work table of a database of the program
// (the customers chosen in the mail merge window, the marked statement
// lines); they go straight into the merged OpenDocument text
// (CombinacionOdt.h): there is no intermediate merge database, as no outside
// word processor reads the data.
#include "reports/output/CombinacionOdt.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kovra::ExportTxt {

// True when the trimmed text is not empty and occurs inside "X,Y,Z,K,L,M"
// (case-sensitive): the first letters of foreigners' and special NIFs.
bool EsLetraNifEspecial(const std::string& texto);
// Every apostrophe becomes the acute accent "´".
std::string QuitaApostrofes(const std::string& texto);
// Every apostrophe becomes a blank.
std::string CambiaApostrofes(const std::string& texto);

// The rows of a merge: the field names and, per row, one text per field
// (null as "", dates "dd/mm/yyyy").
struct DatosCombinacion {
    std::vector<std::string> campos;
    std::vector<std::vector<std::string>> filas;
};
// Every row of the table (a plain table name of the connection's database,
// optionally "Base.Tabla"; anything else is std::invalid_argument), in the
// order of the given column, or as stored when empty.
DatosCombinacion LeeTablaCombinacion(const std::string& tabla, const std::string& cadenaConexion,
                                     const std::string& orden = {});

// The merged document's file: the folder (the template's folder when empty)
// and the name plus ".odt" ("fusion.odt" when empty).
std::filesystem::path DocumentoCombinado(const std::filesystem::path& plantilla, const std::filesystem::path& carpeta,
                                         const std::string& nombre);

// Merges the table's rows into the template; answers the document written.
std::filesystem::path CombinaDocumento(const std::filesystem::path& plantilla, const std::string& tabla,
                                       const std::string& cadenaConexion, const std::string& nombre = {},
                                       const std::filesystem::path& carpeta = {}, const std::string& orden = {});

} // namespace kovra::ExportTxt
