#include "journal/tests/EmpresaDiario.h"

#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"

namespace kovra::pruebas {

struct EmpresaDiario::Guardado {
    std::string ejercicio = EjercicioActual, cadena = CadenaConexionEmpresa, usuario = CodUsuario;
    std::int32_t empresa = CodEmpresa;
    void restaura() const
    {
        EjercicioActual = ejercicio;
        CadenaConexionEmpresa = cadena;
        CodUsuario = usuario;
        CodEmpresa = empresa;
    }
};

EmpresaDiario::EmpresaDiario(Motor motor, const std::string& ejercicio) : guardado_(std::make_unique<Guardado>())
{
    if (motor == Motor::Sqlite) {
        carpeta_ = std::make_unique<testing::TempDir>();
        cadena_ = db::ConnectionString::sqlite(carpeta_->path().string(), "DaVav1").str();
    } else {
        pg_ = testing::PostgresTestDatabase::create("kovra_diario_");
        cadena_ = db::ConnectionString::postgres(pg_->keywords(), "DaVav1").str();
    }
    db::SchemaRegistry registro;
    journal::registerSchema(registro);
    tablas::declaraMaestras(registro);
    core::registerRutinasComunesSchema(registro);
    db::upgradeDatabase(cadena_, registro);
    EjercicioActual = ejercicio;
    CadenaConexionEmpresa = cadena_;
    CodUsuario = "001";
    CodEmpresa = 1;
}

EmpresaDiario::~EmpresaDiario()
{
    try {
        db::closeCachedConnections();
    } catch (...) {
    }
    guardado_->restaura();
    pg_.reset();
}

void EmpresaDiario::apunte(std::int64_t asiento, std::int64_t linea, std::int64_t ejer,
                           const std::map<std::string, db::Value>& columnas)
{
    std::string nombres = "dia_asien, dia_lin, ejer";
    std::string marcas = "?, ?, ?";
    db::Params p{asiento, linea, ejer};
    for (const auto& [k, v] : columnas) {
        nombres += ", " + k;
        marcas += ", ?";
        p.push_back(v);
    }
    conexion().execute("INSERT INTO diario (" + nombres + ") VALUES (" + marcas + ")", p);
}

std::int64_t EmpresaDiario::cuenta(const std::string& sql, const db::Params& p) const
{
    const db::Value v = conexion().scalar(sql, p);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    return 0;
}

db::Value EmpresaDiario::valor(const std::string& sql, const db::Params& p) const { return conexion().scalar(sql, p); }

} // namespace kovra::pruebas
