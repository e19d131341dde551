#pragma once
// Recordsets persisted as XML (the "rowset" form other programs of the same
// family export tables in): a schema of fields with their data types, then
// one z:row element per row whose attributes are the non-null values.
//
// Read with pugixml, entities off; a file that is not such a recordset
// throws RecordsetXmlError. Values come typed from the schema: texts stay
// texts; numbers must be numbers (a value that is not one throws, naming
// the field and row, rather than becoming 0); dates and date-times become
// dates; a missing attribute is null.
#include "platform/db/Value.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kovra::RecordsetXml {

struct RecordsetXmlError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class TipoCampo { Texto, Numero, Fecha, Logico };

struct Campo {
    std::string nombre;
    TipoCampo tipo = TipoCampo::Texto;
};

struct Recordset {
    std::vector<Campo> campos;
    // One value per field, in the fields' order.
    std::vector<std::vector<db::Value>> filas;
    // The field's position, -1 when the recordset has no such field (names
    // compared without regard to case).
    int indice(const std::string& nombre) const;
};

Recordset Lee(const std::filesystem::path& fichero);

} // namespace kovra::RecordsetXml
