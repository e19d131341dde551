#include "testing/EmpresaDePruebas.h"
#include "testing/EstadoPruebas.h"
#include "platform/os/ProcessState.h"

#include "core/data/ComunCDiario.h"
#include "core/data/ComunCEsquema.h"
#include "core/data/DeclaracionTablas.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/ModComGesDoc.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"

#include <stdexcept>

namespace kovra::pruebas {

using db::Value;

// ---- the installation --------------------------------------------------------------

Instalacion::Instalacion(Motor motor) : base_(motor)
{
    EjercicioActual = "2021";
    CodUsuario = "001";
    ServidorSql = "S1";
    SufijoPuesto = "PUESTO1";
    Colaborador.clear();
    ModoFenbor = ModoRentaLibros = false;
    base_.apuntaBasesCompartidas();
    ModComGesDoc::setFicheroRecientes(raiz() / "Recientes.ini");

    for (auto t : {tablas::Tabla::EmpKovra, tablas::Tabla::EjerKovra, tablas::Tabla::DirKov, tablas::Tabla::Comuneros,
                   tablas::Tabla::Mayor})
        tablas::declara(registro_, t);
    journal::registerSchema(registro_);
    tablas::declara(registro_, tablas::Tabla::Permisos);
    tablas::declara(registro_, tablas::Tabla::Notas);
    cuentas::registerSchema(registro_);
    core::registerRutinasComunesSchema(registro_);
    ComunC::registerSchema(registro_);
    ComunC::registraProcedimientos(db::procedureRegistry());
    base_.creaBases(registro_, {db::kEmpreKovra, db::kVarnel, db::kModelos});

    // Without the update driver of companies/, the company database is
    // brought to this fixture's schema.
    ComunC::enganches() = {};
    ComunC::enganches().Actualiza = [this](const std::string&, const std::string& empresa, int, bool, bool) {
        db::upgradeDatabase(cadena(db::companyDatabase(std::stoll(empresa))), registro_);
        return true;
    };
    ComunC::setVentanaPrincipal(nullptr);
}

Instalacion::~Instalacion()
{
    try {
        db::closeCachedConnections();
    } catch (...) {
    }
    ModComGesDoc::setFicheroRecientes(std::nullopt);
}

void Instalacion::insertaEmpresa(std::int32_t codigo, const std::map<std::string, Value>& columnas)
{
    std::map<std::string, Value> c{{"Apli", std::string("C")},
                                   {"emp_cod", std::int64_t{codigo}},
                                   {"emp_cif", std::string("12345678Z")},
                                   {"ndir", std::int64_t{0}},
                                   {"emp_niv_08", std::int64_t{8}}};
    for (const auto& [k, v] : columnas) c[k] = v;
    std::string nombres, marcas;
    db::Params p;
    for (const auto& [k, v] : c) {
        nombres += (nombres.empty() ? "" : ", ") + k;
        marcas += marcas.empty() ? "?" : ", ?";
        p.push_back(v);
    }
    db::Connection e(CadenaConexionEmpreKovra);
    e.execute("INSERT INTO EmpKovra (" + nombres + ") VALUES (" + marcas + ")", p);
    const std::string nif = db::toText(c["emp_cif"]);
    if (!e.exists("SELECT dir_nif FROM DirKov WHERE dir_nif = ? And dir_NDir = ?", {Value{nif}, c["ndir"]}))
        e.execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom) VALUES (?, ?, 'GARCIA', "
                  "'LOPEZ', 'ANA')",
                  {Value{nif}, c["ndir"]});
}

void Instalacion::creaBaseEmpresa(std::int32_t codigo)
{
    base_.creaBases(registro_, {db::companyDatabase(codigo)});
}

void Instalacion::insertaApunte(std::int32_t codigo, std::int64_t asiento, std::int64_t linea,
                                std::map<std::string, Value> columnas)
{
    columnas["dia_asien"] = asiento;
    columnas["dia_lin"] = linea;
    if (!columnas.count("ejer")) columnas["ejer"] = std::int64_t{2021};
    std::string nombres, marcas;
    db::Params p;
    for (const auto& [k, v] : columnas) {
        nombres += (nombres.empty() ? "" : ", ") + k;
        marcas += marcas.empty() ? "?" : ", ?";
        p.push_back(v);
    }
    db::Connection(cadena(db::companyDatabase(codigo)))
        .execute("INSERT INTO diario (" + nombres + ") VALUES (" + marcas + ")", p);
}

std::int64_t Instalacion::cuenta(const std::string& c, const std::string& sql, const db::Params& p) const
{
    const Value v = db::Connection(c).scalar(sql, p);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    return 0;
}

// ---- the usual frame --------------------------------------------------------------------

void PruebaEmpresa::SetUp()
{
    ::kovra::testing::PruebaMotores::SetUp();
    if (IsSkipped()) return;
    inst = std::make_unique<Instalacion>(GetParam());
    usuario = std::make_unique<Usuario>();
    errores = std::make_unique<ErroresGrabados>();
    auto& e = ComunC::enganches();
    e.MensajeProgreso = [this](bool mostrar, const std::string& texto, bool yaAbierta) {
        progreso.push_back((mostrar ? (yaAbierta ? "=" : "+") : "-") + texto);
    };
    e.MuestraDiario = [this] {
        ++diariosMostrados;
        return diarioConApuntes;
    };
    e.MuestraAlertas = [this](const std::string& procedimiento, const db::Params&) { alertas.push_back(procedimiento); };
}

void PruebaEmpresa::TearDown()
{
    errores.reset();
    usuario.reset();
    inst.reset();
}

} // namespace kovra::pruebas
