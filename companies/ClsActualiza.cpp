#include "companies/ClsActualiza.h"
#include "platform/os/ProcessState.h"

#include "companies/ActBd.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TablasMaestras.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace kovra {
namespace {

constexpr const char* kGestor = "VarnelE.exe";
constexpr const char* kGestorMinimo = "5.0.0.0";
constexpr const char* kSinGestor = "5.0.0.1";

ClsActualiza::FinInmediato& fin()
{
    static ClsActualiza::FinInmediato f;
    return f;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStateObject("ClsActualiza::fin", fin());
    return true;
}();

void finPorDefecto() { std::_Exit(EXIT_SUCCESS); }

ClsActualiza::AvisoGestorAntiguo& aviso()
{
    static ClsActualiza::AvisoGestorAntiguo a;
    return a;
}

[[maybe_unused]] const bool registradoAviso = [] {
    os::registerStateObject("ClsActualiza::aviso", aviso());
    return true;
}();

void avisoPorDefecto()
{
    try {
        os::interaction().message(
            "Para continuar utilizando el programa es necesario que actualice el gestor de aplicaciones.", 16,
            "Version Obsoleta");
    } catch (const os::InteractionRefused&) {
    }
}

std::filesystem::path rutaSistema(const std::string& ruta)
{
    if (!os::hasInstallation()) return std::filesystem::path(ruta);
    try {
        return os::resolvePath(ruta);
    } catch (const os::PathError&) {
        return {};
    }
}

void progreso(const std::string& texto, bool abrir = false)
{
    os::progress().report(true, texto, !abrir);
}

} // namespace

const std::vector<ActualizacionEmpresa>& ActualizacionesEmpresa()
{
    static const std::vector<ActualizacionEmpresa> lista = {
        {"20200115", "Renta: líneas de manutención y suministros de la empresa", 1, {}},
        {"20200116", "Renta: exceso de amortización y pérdidas por insolvencia", 2, {}},
    };
    return lista;
}

ClsActualiza::ClsActualiza(const db::SchemaRegistry& registro, std::vector<ActualizacionEmpresa> actualizaciones)
    : registro_(registro), actualizaciones_(std::move(actualizaciones))
{
}

void ClsActualiza::setAplicacion(int codigo)
{
    aplicacion_ = codigo;
    letra_ = codigo == 5 ? "C" : "";
    const auto barra = CarpetaPrograma.find_last_of("\\/");
    RutaApp = barra == std::string::npos ? CarpetaPrograma : CarpetaPrograma.substr(0, barra);
}

void ClsActualiza::setFinInmediato(FinInmediato f) { fin() = std::move(f); }
void ClsActualiza::setAvisoGestorAntiguo(AvisoGestorAntiguo a) { aviso() = std::move(a); }

std::string ClsActualiza::cadenaEmpresa() const
{
    return db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(std::stoll(Empresa)));
}

void ClsActualiza::PreparaDatos()
{
    if (letra_.empty()) letra_ = "C";
    versionGuardada_.clear();
}

std::string ClsActualiza::VersionFichero(const std::filesystem::path& fichero)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in) return {};
    const std::string datos((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The version resource keeps its strings in UTF-16LE: the key, its
    // terminating zero, zero padding to a 32-bit boundary, then the value.
    std::string clave;
    for (char c : std::string("FileVersion")) clave += std::string{c, '\0'};
    clave += std::string(2, '\0');
    const auto en = datos.find(clave);
    if (en == std::string::npos) return {};
    std::size_t i = en + clave.size();
    while (i + 1 < datos.size() && datos[i] == '\0' && datos[i + 1] == '\0') i += 2;
    std::string version;
    for (; i + 1 < datos.size(); i += 2) {
        const unsigned char bajo = static_cast<unsigned char>(datos[i]);
        const unsigned char alto = static_cast<unsigned char>(datos[i + 1]);
        if (bajo == 0 && alto == 0) break;
        if (alto != 0 || bajo < 0x20 || bajo > 0x7e) return {};
        version += static_cast<char>(bajo);
    }
    return version;
}

bool ClsActualiza::CompruebaGestor()
{
    const auto gestor = rutaSistema(os::joinPath(RutaApp, kGestor));
    std::error_code ec;
    const std::string version =
        !gestor.empty() && std::filesystem::is_regular_file(gestor, ec) ? VersionFichero(gestor) : kSinGestor;
    if (!(version < kGestorMinimo)) return true;
    if (!SegundaVez_) {
        if (aviso())
            aviso()(RutaApp);
        else
            avisoPorDefecto();
    }
    if (fin())
        fin()();
    else
        finPorDefecto();
    return false;
}

bool ClsActualiza::LeeVersion()
{
    versionGuardada_.clear();
    try {
        db::Connection empresas(CadenaConexionEmpreKovra);
        if (!empresas.tableExists("Actualiza")) {
            db::upgradeDatabase(CadenaConexionEmpreKovra, registro_);
            if (!empresas.tableExists("Actualiza")) empresas.createTable(tablas::actualiza());
        }
        versionGuardada_ = db::toText(
            empresas.scalar("SELECT version FROM Actualiza WHERE Apli = ? AND emp = ?", {letra_, Empresa}));
        return true;
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 64, "");
        return false;
    }
}

bool ClsActualiza::pregunta()
{
    return os::interaction().message("Ha ocurrido un error al actualizar las bases de datos.\r\n"
                                     "¿ Desea repetir el proceso ?",
                                     36, "") == 6;
}

bool ClsActualiza::aplicaEsquema()
{
    try {
        db::upgradeDatabase(cadenaEmpresa(), registro_);
        return true;
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        return false;
    }
}

bool ClsActualiza::aplicaActualizacion(const ActualizacionEmpresa& a)
{
    const db::Params fila = {letra_, Empresa};
    // The built-in processes run their statements through ModSQL, which has
    // shown any error it met; everything else here (a batch, the version
    // row, the commit) talks to the connection directly and is shown below,
    // so that the user sees what failed before being asked to repeat and the
    // error log keeps it.
    bool mostrado = false;
    try {
        db::TransactionScope tx;
        db::Connection empresas(CadenaConexionEmpreKovra);
        // Taking the row first makes another workstation that is applying
        // this same update wait here until it is done.
        empresas.execute("UPDATE Actualiza SET version = version WHERE Apli = ? AND emp = ?", fila);
        const std::string hecha =
            db::toText(empresas.scalar("SELECT version FROM Actualiza WHERE Apli = ? AND emp = ?", fila));
        if (hecha < a.version) {
            if (a.proceso != 0) {
                mostrado = true;
                ActBd::EjecutaProceso(a.proceso, letra_, std::stoll(Empresa));
                mostrado = false;
            } else if (a.lote) {
                db::Connection empresa(cadenaEmpresa());
                a.lote(empresa);
            }
            empresas.execute("UPDATE Actualiza SET version = ? WHERE Apli = ? AND emp = ? AND "
                             "(version IS NULL OR version < ?)",
                             {a.version, letra_, Empresa, a.version});
        }
        tx.commit();
        return true;
    } catch (const db::DbError& e) {
        if (!mostrado) ModSQL::ReportaError(e.number(), e.message(), e.sql());
        return false;
    } catch (const std::exception&) {
        // Not a database error: the question that follows is all the user
        // needs to decide what comes next.
        return false;
    }
}

bool ClsActualiza::Actualiza()
{
    PreparaDatos();
    // Without a company code there is no database to bring up to date.
    if (Empresa.empty() || Empresa.find_first_not_of("0123456789") != std::string::npos) return false;
    if (!CompruebaGestor()) return false;
    // A version that cannot be read (the companies database locked beyond
    // the wait, a damaged table) is a failed update, never a finished one.
    if (!LeeVersion()) return false;

    bool esquemaPendiente = true;
    try {
        const auto hechas = db::appliedMigrations(cadenaEmpresa());
        esquemaPendiente = false;
        for (const db::Migration* m : registro_.migrations(db::kCompanyPrefix))
            if (std::find(hechas.begin(), hechas.end(), m->id) == hechas.end()) esquemaPendiente = true;
    } catch (const db::DbError&) {
        // A database that cannot be read is left to the schema step, which
        // reports what is wrong.
    }
    bool pendientes = false;
    for (const auto& a : actualizaciones_) pendientes = pendientes || versionGuardada_ < a.version;
    if (!esquemaPendiente && !pendientes) return true;

    progreso("", true);
    const double total = static_cast<double>(std::max<std::size_t>(actualizaciones_.size(), 1));
    auto abandona = [] {
        os::progress().report(false, "Actualizando bases de datos", true);
        return false;
    };
    if (esquemaPendiente) {
        progreso("Actualizando bases de datos 0%");
        while (!aplicaEsquema())
            if (!pregunta()) return abandona();
    }

    if (pendientes) {
        // The row the updates record themselves in; another workstation may
        // insert it first, which is as good.
        db::Connection empresas(CadenaConexionEmpreKovra);
        if (!empresas.exists("SELECT 1 FROM Actualiza WHERE Apli = ? AND emp = ?", {letra_, Empresa}))
            empresas.tryExecute("INSERT INTO Actualiza (version, Apli, emp) VALUES (?, ?, ?)",
                                {versionGuardada_, letra_, Empresa});
    }
    for (std::size_t i = 0; i < actualizaciones_.size(); ++i) {
        const auto& a = actualizaciones_[i];
        if (!(versionGuardada_ < a.version)) continue;
        const long porcentaje = std::lround(static_cast<double>(i) / total * 100.0);
        progreso("Actualizando bases de datos " + a.version + " " + std::to_string(porcentaje) + "%");
        while (!aplicaActualizacion(a))
            if (!pregunta()) return abandona();
        versionGuardada_ = a.version;
    }
    os::progress().report(false, {}, true);
    return true;
}

bool ClsActualiza::RepetirTodasLasActualizaciones(bool& SegundaVez)
{
    PreparaDatos();
    SegundaVez_ = SegundaVez;
    try {
        db::Connection empresas(CadenaConexionEmpreKovra);
        if (empresas.tableExists("Actualiza"))
            empresas.execute("UPDATE Actualiza SET version = '' WHERE Apli = ? AND emp = ?", {letra_, Empresa});
    } catch (const db::DbError& e) {
        ModSQL::ReportaError(e.number(), e.message(), e.sql());
        throw;
    }
    const bool r = Actualiza();
    SegundaVez_ = false;
    return r;
}

} // namespace kovra
