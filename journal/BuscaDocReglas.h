#pragma once
// The rules of the document browser that do not need a window: which files
// a folder lists under the ticked type boxes, the icon of a file, the
// chronological key of a listed date, the search of the search box, and the
// folder remembered per company.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kovra::journal {

// The patterns of the ticked boxes in box order (".Pdf" brings "*.fdf" with
// it); none ticked: "*.*".
std::vector<std::string> PatronesTipo(bool doc, bool pdf, bool txt, bool tif);
// A file name matches a pattern "*.ext" (or "*.*") without regard to case.
bool CoincidePatron(const std::string& nombre, const std::vector<std::string>& patrones);

enum class IconoDoc { Word, Oficina, Pdf, Tiff, Hoja, BaseDatos, Bitmap, Foto, Programa, Archivo, Texto, Generico };
// By the last three characters of the name in capitals.
IconoDoc IconoFichero(const std::string& nombre);

struct FicheroListado {
    std::string nombre;
    std::string fecha; // "dd/mm/yy", the date of last change
    std::int64_t instante = 0; // seconds, for a chronological sort
};
// The files of the folder that match, ascending by name; empty when the
// folder does not exist.
std::vector<FicheroListado> ListaFicheros(const std::filesystem::path& carpeta, const std::vector<std::string>& patrones);

// "dd/mm/yy" (or "dd/mm/yyyy", with an optional " hh:mm:ss") as
// "YYYYMMDDHhNnSs"; "" for a text that is no date. Two-digit years are
// 1930-2029.
std::string ClaveFecha(const std::string& texto);

// The search of the search box: a leading "%" is removed from `texto`; an
// empty text finds the first row; a text that began with "%" the first name
// that holds the rest anywhere; any other the first name that, trimmed,
// begins with it; all without regard to case. -1 when none matches or the
// list is empty.
int BuscarValor(std::string& texto, const std::vector<std::string>& nombres);

// The search box after a key: a "%" at the end of a text of more than one
// character is dropped; true when the text changed.
bool QuitaPorcientoFinal(std::string& texto);

// The folder from which the user last copied or moved a document, per
// company, in the user's settings file (section "AdjDoc", key "Emp" + code).
// "" when none was stored.
std::string CarpetaRecordada(std::int32_t empresa);
void RecuerdaCarpeta(std::int32_t empresa, const std::string& carpeta);

} // namespace kovra::journal
