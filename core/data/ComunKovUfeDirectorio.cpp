#include "core/data/ComunKovUfeDirectorio.h"

#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"
#include "platform/os/Text.h"

#include <optional>
#include <vector>

namespace ModSQL = kovra::ModSQL;
namespace db = kovra::db;
using kovra::CadenaConexionEmpreKovra;
using kovra::CadenaConexionEmpresa;

namespace ComunKovUfe {
namespace {

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

std::int64_t aNumeroDireccion(const std::string& texto)
{
    const std::string t = recorta(texto);
    try {
        std::size_t usados = 0;
        const long long n = std::stoll(t, &usados);
        if (usados == t.size()) return n;
    } catch (const std::exception&) {
    }
    throw kovra::ErrorConversion("El número de dirección no es un número: " + texto);
}

std::string datoDireccion(const std::string& columna, const std::string& nif, const std::string& numero)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT " + columna + " FROM DirKov WHERE dir_nif = ? AND dir_ndir = ?", 0,
                          CadenaConexionEmpreKovra, {nif, aNumeroDireccion(numero)});
    std::optional<db::Value> v;
    if (!rs.eof()) v = rs.value(columna);
    ModSQL::CierraRecordset(rs);
    if (!v) return {};
    return db::toText(*v);
}

// The first character of the column is that of a natural person's NIF
// (X, Y, Z or a digit); an expression over the column, fit for any backend.
std::string condicionPersonaFisica(const std::string& columna)
{
    const std::string p = "left(" + columna + ", 1)";
    return "(" + p + " = 'X' or " + p + " = 'Y' or " + p + " = 'Z' or (" + p + " >= '0' and " + p + " <= '9'))";
}

} // namespace

std::string ExpNombre(const std::string& alias, const std::string& prefijo)
{
    const std::string t = (prefijo.empty() ? std::string("DirKov") : prefijo) + ".";
    // A missing part reads as empty (a null would blank the whole name).
    std::string r = "(coalesce(" + t + "dir_ape1, '') || ' ' || coalesce(" + t + "dir_ape2, '') || ' ' || coalesce(" +
                    t + "dir_nom, ''))";
    if (!alias.empty()) r += " As " + alias;
    return r;
}

std::string JoinDirKov(const std::string& modo, const std::string& alias)
{
    const std::string a = alias.empty() ? std::string("dirkov") : alias;
    const std::string tabla = "INNER JOIN EmpreKovra.dirkov " + a;
    if (modo == "E") return tabla + " ON empkovra.emp_cif = " + a + ".dir_nif AND empkovra.ndir = " + a + ".dir_ndir ";
    if (modo == "D") return tabla + " ON diario.dia_nif = " + a + ".Dir_Nif AND diario.ndir = " + a + ".dir_ndir ";
    return tabla + " ON mayor.may_nif = " + a + ".Dir_Nif AND mayor.ndir = " + a + ".dir_ndir ";
}

bool EsNifPersonaFisica(const std::string& nif)
{
    if (nif.empty()) return false;
    const char c = nif[0];
    return (c >= '0' && c <= '9') || c == 'X' || c == 'Y' || c == 'Z' || c == 'K' || c == 'L' || c == 'M';
}

void SeparaApellidosNombre(kovra::Directorio::EntradaDirectorio& e, const std::string& nombreCompleto)
{
    std::string nif = e.Nif;
    e.Nie = kovra::Directorio::Cal_Ipf(nif, "ES");
    if (e.Nie == "9") {
        e.Ape1 = nombreCompleto;
        return;
    }
    auto parte = [](const std::string& texto, std::string& resto) {
        const std::string t = recorta(texto);
        const auto blanco = t.find(' ');
        if (blanco == std::string::npos) {
            resto.clear();
            return t;
        }
        resto = recorta(t.substr(blanco + 1));
        return recorta(t.substr(0, blanco));
    };
    std::string resto, final;
    e.Ape1 = parte(nombreCompleto, resto);
    e.Ape2 = parte(resto, final);
    e.Nombre = recorta(final);
    if (e.Nombre.empty()) {
        e.Nombre = e.Ape2;
        e.Ape2.clear();
    }
}

std::string DameTipoNif(const std::string& nif, const std::string& numeroDireccion)
{
    if (recorta(numeroDireccion) == "-1") return "1";
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Dir_TipNif FROM DirKov WHERE dir_nif = ? AND dir_ndir = ?", 0,
                          CadenaConexionEmpreKovra, {nif, aNumeroDireccion(numeroDireccion)});
    std::string r = "1";
    if (!rs.eof()) {
        const std::string t = recorta(rs.text("Dir_TipNif"));
        r = t.empty() ? "0" : t;
    }
    ModSQL::CierraRecordset(rs);
    return r;
}

std::string DamePaisNif(const std::string& nif, const std::string& numeroDireccion)
{
    return datoDireccion("Dir_pais", nif, numeroDireccion);
}

void RevisaDireccionPrincipal()
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT Dir_Nif, min(Dir_Ndir) AS NDir FROM DirKov WHERE dir_prin = 'S' "
                          "GROUP BY Dir_Nif HAVING count(*) > 1",
                          0, CadenaConexionEmpreKovra);
    std::vector<std::pair<std::string, std::int64_t>> duplicados;
    for (; !rs.eof(); rs.moveNext()) duplicados.emplace_back(rs.text("Dir_Nif"), rs.integer("NDir"));
    ModSQL::CierraRecordset(rs);
    if (duplicados.empty()) return;
    db::TransactionScope tx;
    for (const auto& [nif, ndir] : duplicados)
        ModSQL::EjecutaSql("UPDATE DirKov SET Dir_Prin = 'N' WHERE Dir_Nif = ? AND dir_Ndir <> ?",
                           CadenaConexionEmpreKovra, true, {nif, ndir});
    tx.commit();
}

void RevisaDatosDirectorio(std::int32_t empresa)
{
    const std::string sql = "SELECT May_PCon FROM Mayor WHERE coalesce(may_PCon, '') <> ''" +
                            db::Connection(CadenaConexionEmpresa).dialect().limit(1);
    if (ModSQL::ExistenDatos(sql, CadenaConexionEmpresa)) return;
    const std::string base = db::companyDatabase(empresa);
    if (!ModSQL::ExisteBaseDatos(base, CadenaConexionEmpreKovra)) return;
    const std::string cadena = db::connectionFor(CadenaConexionEmpreKovra, base);

    db::TransactionScope tx;
    ModSQL::EjecutaSql("UPDATE Mayor SET may_PCon = (SELECT d.Dir_Raz FROM EmpreKovra.DirKov d "
                       "WHERE d.Dir_Nif = Mayor.may_nif AND d.Dir_Ndir = Mayor.ndir AND Mayor.May_titulo <> d.dir_Raz) "
                       "WHERE NOT " +
                           condicionPersonaFisica("may_nif"),
                       cadena, true);
    ModSQL::EjecutaSql("UPDATE EmpreKovra.DirKov SET Dir_Raz = '' "
                       "WHERE EXISTS (SELECT 1 FROM " +
                           base +
                           ".Mayor m WHERE coalesce(m.may_nif, '') <> '' "
                           "AND m.may_nif = DirKov.Dir_nif AND m.ndir = DirKov.Dir_NDir) "
                           "AND " +
                           condicionPersonaFisica("dir_nif") + " AND Dir_Raz = " + ExpNombre("", "DirKov"),
                       cadena, true);
    tx.commit();
}

void LimpiaGuionesNif()
{
    // Row by row with the key: replace() cannot work on the case-insensitive
    // text columns of every backend, and the rows to mend are few.
    struct Limpieza {
        const char* tabla;
        const char* columna;
        std::vector<const char*> clave;
    };
    const Limpieza limpiezas[] = {{"Mayor", "May_Nif", {"may_cuenta"}},
                                  {"Diario", "Dia_Nif", {"ejer", "dia_asien", "dia_lin"}}};
    db::TransactionScope tx;
    for (const auto& l : limpiezas) {
        std::string columnas, donde;
        for (const char* k : l.clave) {
            columnas += std::string(k) + ", ";
            donde += std::string(donde.empty() ? " WHERE " : " AND ") + k + " = ?";
        }
        db::RowSet rs;
        ModSQL::EjecutaConexion(rs,
                                "SELECT " + columnas + std::string(l.columna) + " AS nif FROM " + l.tabla + " WHERE " +
                                    l.columna + " LIKE ? OR " + l.columna + " LIKE ?",
                                CadenaConexionEmpresa, 5, {std::string("%-%"), std::string("%.%")});
        for (; !rs.eof(); rs.moveNext()) {
            std::string nif;
            for (char c : rs.text("nif"))
                if (c != '-' && c != '.') nif += c;
            db::Params p{nif};
            for (const char* k : l.clave) p.push_back(rs.value(k));
            ModSQL::EjecutaSql("UPDATE " + std::string(l.tabla) + " SET " + l.columna + " = ?" + donde,
                               CadenaConexionEmpresa, true, p);
        }
        ModSQL::CierraRecordset(rs);
    }
    tx.commit();
}

std::string TextoActividad(const std::string& centroInicial, const std::string& centroFinal)
{
    if (!kovra::CentrosHabilitados) return "  ";
    if (centroInicial != centroFinal) return "Del Centro " + centroInicial + " al " + centroFinal;
    return "Centro: " + DameNombreCentro(centroInicial);
}

} // namespace ComunKovUfe
