#include "core/common/ComunKovUfeNotas.h"

#include "core/common/FicIni.h"
#include "core/common/MMainConfiguracion.h"
#include "core/common/ModNBDSql.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Mutilidades.h"
#include "core/data/TablasMaestras.h"
#include "platform/os/Interaction.h"

#include <ctime>

namespace ComunKovUfe {
namespace {

using kovra::db::Params;
using kovra::db::Value;
namespace ModSQL = kovra::ModSQL;

constexpr const char* kAdministrador = "001";

std::int64_t ejercicioAbierto()
{
    try {
        return std::stoll(kovra::EjercicioActual);
    } catch (const std::exception&) {
        throw std::runtime_error("el ejercicio abierto no es un año: " + kovra::EjercicioActual);
    }
}

// The key condition of a note; `deEscritura` adds Ejer = 0 to the notes
// without an entry (the reader leaves it out).
std::string condicionClave(const std::string& empresa, const std::string& auxiliar, long apunte, bool deEscritura,
                           Params& p)
{
    std::string c = " WHERE Apli = 'C' AND Emp = ?";
    p.emplace_back(std::in_place_type<std::string>, empresa);
    if (!auxiliar.empty()) {
        c += " AND Aux = ?";
        p.emplace_back(std::in_place_type<std::string>, auxiliar);
    } else {
        c += " AND (Aux = '' OR Aux IS NULL)";
    }
    if (apunte != 0) {
        c += " AND Apte = ? AND Ejer = ?";
        p.emplace_back(std::in_place_type<std::int64_t>, apunte);
        p.emplace_back(std::in_place_type<std::int64_t>, ejercicioAbierto());
    } else {
        c += deEscritura ? " AND Apte = 0 AND Ejer = 0" : " AND Apte = 0";
    }
    return c;
}

} // namespace

bool LeeNota(const std::string& empresa, const std::string& auxiliar, std::string& texto, long apunte)
{
    texto.clear();
    Params p;
    const std::string sql = "SELECT Texto FROM notas" + condicionClave(empresa, auxiliar, apunte, false, p);
    kovra::db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, kovra::CadenaConexionVarnel, p);
    const bool nueva = rs.eof();
    if (!nueva) texto = rs.text("Texto");
    ModSQL::CierraRecordset(rs);
    return nueva;
}

void GrabaNota(const std::string& empresa, const std::string& auxiliar, const std::string& texto, bool nueva,
               long apunte)
{
    const std::int64_t ejer = apunte != 0 ? ejercicioAbierto() : 0;
    if (nueva) {
        ModSQL::EjecutaSql("INSERT INTO notas (emp, aux, texto, apli, Apte, Ejer, InvSub, Regimen) "
                           "VALUES (?, ?, ?, 'C', ?, ?, '', '')",
                           kovra::CadenaConexionVarnel, true,
                           {Value{empresa}, Value{auxiliar}, Value{texto}, Value{std::int64_t{apunte}}, Value{ejer}});
        return;
    }
    Params p{Value{texto}};
    const std::string sql = "UPDATE notas SET Texto = ?" + condicionClave(empresa, auxiliar, apunte, true, p);
    ModSQL::EjecutaSql(sql, kovra::CadenaConexionVarnel, true, p);
}

bool BorraNota(const std::string& empresa, const std::string& auxiliar, long apunte, bool sinPregunta)
{
    if (!sinPregunta && kovra::os::interaction().message("¿Está seguro de Borrar las Notas?", 292, "") != 6)
        return false;
    Params p;
    const std::string sql = "DELETE FROM notas" + condicionClave(empresa, auxiliar, apunte, true, p);
    ModSQL::EjecutaSql(sql, kovra::CadenaConexionVarnel, true, p);
    return true;
}

kovra::db::Date Hoy()
{
    const std::time_t t = std::time(nullptr);
    std::tm d{};
    localtime_r(&t, &d);
    return kovra::db::Date::ymd(d.tm_year + 1900, d.tm_mon + 1, d.tm_mday);
}

bool AvisoPendiente(const kovra::db::Date& fecha, int dias, const kovra::db::Date& hoy)
{
    if (!fecha.valid()) return false;
    kovra::db::Date aviso = fecha.addDays(-dias);
    aviso.hour = aviso.minute = aviso.second = 0;
    kovra::db::Date dia = hoy;
    dia.hour = dia.minute = dia.second = 0;
    return aviso <= dia;
}

bool HayAvisos(long empresa)
{
    // An installation made before the notices table existed has no notices.
    if (!ModSQL::ExisteTabla("Avisos", "linea", kovra::CadenaConexionVarnel)) return false;
    // The date arithmetic is done here rather than in SQL: it is the one
    // rule both backends must agree on, and the candidate rows are few.
    std::string sql = "SELECT Fecha, Dias FROM Avisos WHERE Apli = 'C' AND anular = 0 AND Fecha IS NOT NULL";
    Params p;
    if (empresa != -1) {
        sql += " AND Ope = ?";
        p.emplace_back(std::in_place_type<std::int64_t>, empresa);
    }
    if (kovra::CodUsuario != kAdministrador) {
        const kovra::CondicionSql denegadas = kovra::ModNBDSql::EmpresasDenegadas("Ope", true, true);
        sql += denegadas.sql;
        p.insert(p.end(), denegadas.params.begin(), denegadas.params.end());
    }
    kovra::db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, kovra::CadenaConexionVarnel, p);
    const kovra::db::Date hoy = Hoy();
    bool hay = false;
    for (; !rs.eof() && !hay; rs.moveNext())
        hay = AvisoPendiente(rs.date("Fecha"), static_cast<int>(rs.integer("Dias")), hoy);
    ModSQL::CierraRecordset(rs);
    return hay;
}

std::string DireccionSedeAeat()
{
    std::string sede;
    if (const auto base = kovra::MMain::CarpetaBase(kovra::CarpetaPrograma))
        sede = kovra::FicIni::LeerIni(kovra::MMain::kSeccionConfi, "SedeAeat", kovra::MMain::FicheroIniZra(*base));
    if (sede.empty()) sede = kSedeAeatDefecto;
    while (!sede.empty() && sede.back() == '/') sede.pop_back();
    return sede + kPaginaOperadores;
}

void AbreSedeAeat() { kovra::Mutilidades::AbrirFichero(DireccionSedeAeat(), 1); }

} // namespace ComunKovUfe

namespace kovra::core {

void registerNotasSchema(db::SchemaRegistry& registry)
{
    tablas::declara(registry, tablas::Tabla::Notas);
    // The installation creates the notices table; the notices window keeps it.
    tablas::declara(registry, tablas::Tabla::Avisos);
}

} // namespace kovra::core
