#include "core/common/RecordsetXml.h"

#include "platform/os/Text.h"

#include <pugixml.hpp>

#include <cctype>
#include <charconv>

namespace kovra::RecordsetXml {
namespace {

std::string local(const char* nombre)
{
    const std::string n = nombre;
    const auto dos = n.find(':');
    return dos == std::string::npos ? n : n.substr(dos + 1);
}

TipoCampo tipoDe(const std::string& t)
{
    static const char* numeros[] = {"number", "int", "i1", "i2", "i4", "i8", "ui1", "ui2", "ui4", "ui8",
                                    "r4",     "r8",  "float", "fixed.14.4", "decimal", "numeric"};
    for (const char* n : numeros)
        if (t == n) return TipoCampo::Numero;
    if (t == "dateTime" || t == "date" || t == "dateTime.tz" || t == "time") return TipoCampo::Fecha;
    if (t == "boolean") return TipoCampo::Logico;
    return TipoCampo::Texto;
}

db::Value valor(const Campo& c, const std::string& texto, std::size_t fila)
{
    switch (c.tipo) {
    case TipoCampo::Texto:
        return texto;
    case TipoCampo::Logico:
        return std::int64_t{texto == "1" || texto == "true" || texto == "True" ? 1 : 0};
    case TipoCampo::Fecha: {
        if (const auto d = db::Date::parseIso(texto)) return *d;
        if (texto.size() >= 10)
            if (const auto d = db::Date::parseIso(texto.substr(0, 10))) return *d;
        throw RecordsetXmlError("La fecha '" + texto + "' del campo " + c.nombre + " (fila " + std::to_string(fila + 1) +
                                ") no es válida");
    }
    case TipoCampo::Numero: {
        const std::string t(os::trimBlanks(texto));
        bool entero = !t.empty();
        for (std::size_t i = 0; i < t.size(); ++i)
            if (!std::isdigit(static_cast<unsigned char>(t[i])) && !(i == 0 && t[i] == '-')) entero = false;
        if (entero) {
            std::int64_t n = 0;
            const auto r = std::from_chars(t.data(), t.data() + t.size(), n);
            if (r.ec == std::errc() && r.ptr == t.data() + t.size()) return n;
        }
        double d = 0;
        const auto r = std::from_chars(t.data(), t.data() + t.size(), d);
        if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
            throw RecordsetXmlError("El valor '" + texto + "' del campo " + c.nombre + " (fila " + std::to_string(fila + 1) +
                                    ") no es un número");
        return d;
    }
    }
    return texto;
}

} // namespace

int Recordset::indice(const std::string& nombre) const
{
    for (std::size_t i = 0; i < campos.size(); ++i)
        if (os::sameTextIgnoringCase(campos[i].nombre, nombre)) return static_cast<int>(i);
    return -1;
}

Recordset Lee(const std::filesystem::path& fichero)
{
    pugi::xml_document doc;
    // No DOCTYPE and no entities beyond the predefined ones.
    const auto r = doc.load_file(fichero.c_str(), pugi::parse_default & ~pugi::parse_doctype, pugi::encoding_auto);
    if (!r) throw RecordsetXmlError("El fichero " + fichero.string() + " no es un XML válido: " + r.description());
    const pugi::xml_node raiz = doc.document_element();
    pugi::xml_node esquema, datos;
    for (pugi::xml_node n : raiz.children()) {
        if (local(n.name()) == "Schema") esquema = n;
        if (local(n.name()) == "data") datos = n;
    }
    if (!esquema || !datos) throw RecordsetXmlError("El fichero " + fichero.string() + " no es un recordset guardado");
    Recordset rs;
    std::vector<std::string> atributos; // the attribute name each field is stored under
    for (pugi::xml_node tipo : esquema.children()) {
        if (local(tipo.name()) != "ElementType") continue;
        for (pugi::xml_node a : tipo.children()) {
            if (local(a.name()) != "AttributeType") continue;
            Campo c;
            const std::string atributo = a.attribute("name").value();
            const pugi::xml_attribute original = a.attribute("rs:name");
            c.nombre = original ? original.value() : atributo;
            for (pugi::xml_node d : a.children())
                if (local(d.name()) == "datatype") c.tipo = tipoDe(d.attribute("dt:type").value());
            if (const auto t = a.attribute("dt:type")) c.tipo = tipoDe(t.value());
            rs.campos.push_back(c);
            atributos.push_back(atributo);
        }
    }
    if (rs.campos.empty()) throw RecordsetXmlError("El fichero " + fichero.string() + " no describe ningún campo");
    // Rows are z:row elements, directly or inside rs:insert.
    const auto fila = [&](pugi::xml_node n) {
        std::vector<db::Value> v(rs.campos.size());
        for (std::size_t i = 0; i < rs.campos.size(); ++i)
            if (const auto a = n.attribute(atributos[i].c_str())) v[i] = valor(rs.campos[i], a.value(), rs.filas.size());
        rs.filas.push_back(std::move(v));
    };
    for (pugi::xml_node n : datos.children()) {
        if (local(n.name()) == "row")
            fila(n);
        else if (local(n.name()) == "insert")
            for (pugi::xml_node m : n.children())
                if (local(m.name()) == "row") fila(m);
    }
    return rs;
}

} // namespace kovra::RecordsetXml
