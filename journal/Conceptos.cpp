#include "journal/Conceptos.h"

#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/os/Interaction.h"

#include <cctype>

namespace kovra::journal {
namespace {

const char* const kColumnas[] = {"con_cod", "con_nom", "con_esp"};

std::string mayusculas(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string recorta(const std::string& s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

} // namespace

ClsConceptos::ClsConceptos(bool esTipo)
    : esTipo_(esTipo), conexion_(esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa)
{
}

std::vector<FilaConcepto> ClsConceptos::Lista(int columna, bool descendente,
                                              const std::vector<std::string>& filtros) const
{
    if (columna < 0 || columna > 2) columna = 0;
    std::string sql = "SELECT con_cod, con_nom, con_esp FROM concecta";
    db::Params p;
    std::string donde;
    for (std::size_t i = 0; i < filtros.size() && i < 3; ++i) {
        if (filtros[i].empty()) continue;
        const std::string col = i == 0 ? "CAST(con_cod AS VARCHAR(12))" : kColumnas[i];
        donde += (donde.empty() ? " WHERE " : " AND ") + std::string("UPPER(") + col + ") LIKE ?";
        p.push_back(mayusculas(filtros[i]) + "%");
    }
    sql += donde + " ORDER BY " + kColumnas[columna] + (descendente ? " DESC" : "");
    auto rs = db::Connection(conexion_).query(sql, p);
    std::vector<FilaConcepto> filas;
    for (; !rs.eof(); rs.moveNext()) filas.push_back({rs.integer(0), rs.text(1), rs.text(2)});
    return filas;
}

std::int64_t ClsConceptos::SiguienteCodigo() const
{
    const auto rs = db::Connection(conexion_).query("SELECT MAX(con_cod) FROM concecta");
    return rs.eof() ? 1 : rs.integer(0) + 1;
}

bool ClsConceptos::CompruebaCodigo(std::int64_t codigo) const
{
    if (codigo == 0) {
        os::interaction().message("No se puede utilizar el concepto 0", 64, "");
        return false;
    }
    if (db::Connection(conexion_).exists("SELECT con_cod FROM concecta WHERE con_cod = ?", {codigo})) {
        os::interaction().message("No se puede añadir el concepto: " + std::to_string(codigo) + " ya existe", 64, "");
        return false;
    }
    return true;
}

bool ClsConceptos::CompruebaTexto(const std::string& texto)
{
    if (!recorta(texto).empty()) return true;
    os::interaction().message("La descripción no puede estar en blanco", 64, "");
    return false;
}

bool ClsConceptos::Graba(bool anadiendo, FilaConcepto fila)
{
    if (anadiendo && !CompruebaCodigo(fila.con_cod)) return false;
    if (!CompruebaTexto(fila.con_nom)) return false;
    fila.con_esp = recorta(fila.con_esp).empty() ? std::string("N") : mayusculas(fila.con_esp);
    db::Connection cn(conexion_);
    if (anadiendo)
        cn.execute("INSERT INTO concecta (con_cod, con_nom, con_esp) VALUES (?, ?, ?)",
                   {fila.con_cod, fila.con_nom, fila.con_esp});
    else
        cn.execute("UPDATE concecta SET con_nom = ?, con_esp = ? WHERE con_cod = ?",
                   {fila.con_nom, fila.con_esp, fila.con_cod});
    return true;
}

bool ClsConceptos::Borra(std::int64_t codigo)
{
    if (os::interaction().message("¿Está seguro de borrar el concepto actual?", 292, "") != 6) return false;
    db::Connection(conexion_).execute("DELETE FROM concecta WHERE con_cod = ?", {codigo});
    return true;
}

} // namespace kovra::journal
