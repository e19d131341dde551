// What the VAT data dialog reads or opens outside the line, on the open
// company.
#include "journal/vatline/VatDataForm.h"

#include "accounts/directory/ModDir.h"
#include "core/common/LeeXmlAeat.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCFechas.h"
#include "core/data/ComunCProrrata.h"
#include "core/data/ComunKovUfeInmuebles.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ServiciosDirectorio.h"
#include "core/data/ZraRCom.h"

#include <chrono>
#include <ctime>

namespace kovra::vatline {

std::string EntornoIva::RazonNif(const std::string& nif, int ndir) { return Directorio::DameRazonNif(nif, ndir); }

std::string EntornoIva::PaisTercero(const std::string& nif)
{
    if (nif.empty()) return {};
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT MAX(ndir) AS n FROM mayor WHERE may_nif = ?", 0, CadenaConexionEmpresa, {nif});
    const db::Value n = rs.eof() ? db::Value{} : rs.value("n");
    ModSQL::CierraRecordset(rs);
    if (std::holds_alternative<std::monostate>(n)) return {};
    ModSQL::AbreRecordset(rs, "SELECT dir_pair FROM DirKov WHERE dir_nif = ? AND dir_ndir = ?", 0,
                          CadenaConexionEmpreKovra, {nif, n});
    const std::string pais = rs.eof() ? std::string() : ZraRCom::NuloACadena(rs.value("dir_pair"));
    ModSQL::CierraRecordset(rs);
    return pais;
}

bool EntornoIva::PaisIntracomunitario(const std::string& pais)
{
    std::string descripcion;
    return LeeXmlAeat::ExistePaisIntracomunitario(pais, descripcion, false);
}

bool EntornoIva::EnPeriodoSii(const db::Date& fecha) { return ComunC::EnPeriodoSii(fecha); }

std::string EntornoIva::RefCatCuenta(const std::string& subcta)
{
    return subcta.empty() ? std::string() : ComunKovUfe::DameRefCatCuenta(subcta);
}

bool EntornoIva::ExistePais(const std::string& pais)
{
    std::string descripcion;
    return LeeXmlAeat::ExistePais(pais, descripcion, true);
}

std::string EntornoIva::ElegirPais()
{
    std::string tipo = "PAISES";
    return directorio::ModDir::ElegirListaXml(tipo);
}

bool EntornoIva::CompruebaNif(std::string& nif, const std::string& pais, int& ndir, std::string& nombre)
{
    int leida = ndir;
    nombre = Directorio::DameRazonNif(nif, ndir > 0 ? ndir : 0, &leida);
    if (nombre.empty() && Directorio::EsPseudoNif(nif)) return true;
    if (nombre.empty()) {
        // A NIF the directory does not know: its address form, to create it.
        const std::string guardado = Directorio::AbreFormularioDireccion(nif, ndir > 0 ? std::to_string(ndir) : "0", pais);
        if (guardado.empty()) return false;
        nombre = Directorio::DameRazonNif(guardado, 0, &leida);
        if (nombre.empty()) return false;
    }
    ndir = leida;
    return true;
}

std::optional<EntornoIva::EleccionNif> EntornoIva::EligeNifDireccion(const std::string& texto)
{
    const auto a = texto.find_first_not_of(' ');
    const std::string t = a == std::string::npos ? std::string() : texto.substr(a, texto.find_last_not_of(' ') - a + 1);
    if (t.size() > 6 || (!t.empty() && t.find_first_not_of("0123456789") == std::string::npos)) return std::nullopt;
    const auto elegido = BuscaTercero();
    if (!elegido) return std::nullopt;
    EleccionNif e;
    e.nif = elegido->first;
    e.ndir = elegido->second;
    e.nombre = Directorio::DameRazonNif(e.nif, e.ndir);
    return e;
}

std::optional<std::pair<std::string, int>> EntornoIva::BuscaTercero()
{
    Ventanas::Propiedades p{{"MNif", ""}, {"Mndir", "0"}};
    if (!Ventanas::Muestra("frmBusCli", p) || p["MNif"].empty()) return std::nullopt;
    return std::make_pair(p["MNif"], std::atoi(p["Mndir"].c_str()));
}

std::optional<std::int64_t> EntornoIva::FacturaRepetida(const std::string& factura, const std::string& nif,
                                                        const std::string& prefijo, std::int64_t asiento)
{
    std::string sql = "SELECT dia_asien FROM diario WHERE dia_fact = ? AND dia_asien <> ? AND dia_cuent LIKE ? "
                      "AND ejer = ?";
    db::Params p{factura, asiento, prefijo + "%", std::int64_t{journal::EjercicioEdicion()}};
    if (prefijo == "472") {
        sql += " AND dia_nif = ?";
        p.emplace_back(nif);
    } else {
        sql += " AND COALESCE(dia_intra, '') NOT IN ('A', 'I', 'N', 'J')";
    }
    sql += " ORDER BY dia_asien";
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpresa, p);
    std::optional<std::int64_t> r;
    if (!rs.eof()) r = rs.integer("dia_asien");
    ModSQL::CierraRecordset(rs);
    return r;
}

void EntornoIva::ActualizaFechasAsiento(std::int64_t asiento, const db::Date& expe, const db::Date& ope,
                                        const db::Date& regCont, const db::Date& deduccion)
{
    const std::int64_t ejer = journal::EjercicioEdicion();
    if (journal::EdicionConFechaDeduccion())
        ModSQL::EjecutaSql("UPDATE diario SET dia_fecE = ?, dia_fecO = ?, Dia_FecRegCont = ?, Dia_FecDeduccion = ? "
                           "WHERE dia_asien = ? AND ejer = ?",
                           CadenaConexionEmpresa, true, {expe, ope, regCont, deduccion, asiento, ejer});
    else
        ModSQL::EjecutaSql("UPDATE diario SET dia_fecE = ?, dia_fecO = ?, Dia_FecRegCont = ? "
                           "WHERE dia_asien = ? AND ejer = ?",
                           CadenaConexionEmpresa, true, {expe, ope, regCont, asiento, ejer});
}

void EntornoIva::AnotaCambioPeriodo303(bool nuevo, const db::Date& cierreI, const db::Date& fecha,
                                       const std::string& accion, const std::string& apunte)
{
    ComunKovUfe::AnotaCambioPeriodo303(nuevo, cierreI, fecha, accion, apunte);
}

db::Date EntornoIva::Hoy()
{
    const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&t, &tm);
    return db::Date::ymd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

std::string EntornoIva::EligeRefCatastral(const std::string& referencia, const std::string&, const std::string&,
                                          const std::string&)
{
    return referencia;
}

std::string EntornoIva::OtroTitular(const std::string& referencia, const std::string& nif, const db::Date& fecha)
{
    return ComunKovUfe::DamePorcentajeOtrosTitulares(referencia, nif, fecha);
}

std::string EntornoIva::SiguienteRefSinCatastro() { return ComunKovUfe::SiguienteRefSinCatastro(); }

void EntornoIva::AbreDatosRefCatastral(const std::string&, const std::string&, const db::Date&, const std::string&,
                                       const std::string&)
{
}

std::optional<std::string> EntornoIva::EditaTextoSii(const std::string& tipo, const std::string& texto)
{
    Ventanas::Propiedades p{{"TextoDesc", texto}, {"Desde", "FRMCTAIVA"}, {"Tipo", tipo}};
    if (!Ventanas::Muestra("FrmDescSII", p)) return std::nullopt;
    return p["TextoDesc"];
}

} // namespace kovra::vatline
