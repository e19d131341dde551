#pragma once
// Mail merge into an OpenDocument text: the letters of a template, one copy
// of its body for each row of data, in one document that office suites open.
//
// A template is an OpenDocument text (.odt) or text template (.ott) written
// with any office suite. Its merge fields are the suite's database fields
// (text:database-display, matched by their column name) or markers typed as
// «NOMBRE» in the text; both are matched to the field names without regard
// to case. A database field without data is left empty; a marker whose name
// is not a field stays as typed. Each row after the first starts on a new
// page. Styles, pictures and the rest of the template travel unchanged.
//
// The statement merge of the journal uses the same interface: the template,
// the field names, the rows (texts, one per field, in the order of the
// names) and the output file.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kovra::CombinacionOdt {

class ErrorCombinacion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The names of the merge fields the template uses, in the order they appear,
// each once.
std::vector<std::string> CamposPlantilla(const std::filesystem::path& plantilla);

// Writes the merged document to `salida` (replacing it only once the new one
// is complete). Throws ErrorCombinacion, naming the file, for a template that
// cannot be read or is no OpenDocument text, and for an output that cannot
// be written; a row with fewer texts than names leaves the missing ones empty.
void Combina(const std::filesystem::path& plantilla, const std::vector<std::string>& campos,
             const std::vector<std::vector<std::string>>& filas, const std::filesystem::path& salida);

} // namespace kovra::CombinacionOdt
