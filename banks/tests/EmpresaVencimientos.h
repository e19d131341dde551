#pragma once
// Test company of the due dates: a company database of its own (SQLite in a
// temporary folder, or a PostgreSQL database of its own when KOVRA_TEST_PG
// names a server) with the tables the program declares for it, the open
// company and fiscal year pointed at it, a few payment methods and
// subaccounts, and everything put back afterwards. Header only, so that the
// window tests stand on it too.
#include "core/data/EsquemaCuentas.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "core/data/ZraRCom.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "testing/BaseDePruebas.h"
#include "testing/EstadoPruebas.h"
#include "testing/PostgresTestDatabase.h"
#include "testing/TestSupport.h"

#include <array>
#include <map>
#include <memory>
#include <string>

namespace kovra::pruebas {

class EmpresaVencimientos {
public:
    explicit EmpresaVencimientos(Motor motor)
    {
        if (motor == Motor::Sqlite) {
            carpeta_ = std::make_unique<testing::TempDir>();
            cadena_ = db::ConnectionString::sqlite(carpeta_->path().string(), "DaVav1").str();
        } else {
            pg_ = testing::PostgresTestDatabase::create("kovra_venci_");
            cadena_ = db::ConnectionString::postgres(pg_->keywords(), "DaVav1").str();
        }
        db::SchemaRegistry registro;
        journal::registerSchema(registro);
        tablas::declaraMaestras(registro);
        core::registerRutinasComunesSchema(registro);
        cuentas::registerSchema(registro); // the cost centres
        db::upgradeDatabase(cadena_, registro);
        // The companies database with the template payment methods.
        cadenaTipo_ = motor == Motor::Sqlite
                          ? db::ConnectionString::sqlite(carpeta_->path().string(), "EmpreKovra").str()
                          : db::ConnectionString::postgres(pg_->keywords(), "EmpreKovra").str();
        db::upgradeDatabase(cadenaTipo_, registro);
        // The tax-forms database, where the filed VAT returns are read.
        db::upgradeDatabase(motor == Motor::Sqlite
                                ? db::ConnectionString::sqlite(carpeta_->path().string(), "Modelos").str()
                                : db::ConnectionString::postgres(pg_->keywords(), "Modelos").str(),
                            registro);
        if (!db::Connection(cadenaTipo_).tableExists("fpagos")) db::Connection(cadenaTipo_).createTable(tablas::fpagos());
        CadenaConexionEmpreKovra = cadenaTipo_;
        EjercicioActual = "2021";
        CadenaConexionEmpresa = cadena_;
        CodUsuario = "001";
        CodEmpresa = 1;
        NivelSubcuenta = 8;
        // Payment methods: 30/60/90 days 33/33/34 %, 50/30 %, 50/0/50 %, cash, 30/60 days 50/50 %.
        forma(1, "A", {30, 60, 90, 0}, {33, 33, 34, 0});
        forma(2, "A", {30, 60, 0, 0}, {50, 30, 0, 0});
        forma(3, "A", {30, 60, 90, 0}, {50, 0, 50, 0});
        forma(4, "C", {0, 0, 0, 0}, {0, 0, 0, 0});
        forma(5, "A", {30, 60, 0, 0}, {50, 50, 0, 0});
        for (const auto& [cta, titulo, nif] :
             {std::tuple{"43000001", "CLIENTE UNO", "B12345674"}, std::tuple{"43000002", "CLIENTE DOS", ""},
              std::tuple{"40000001", "PROVEEDOR UNO", "A58818501"}, std::tuple{"57200001", "BANCO", ""},
              std::tuple{"57000001", "CAJA", ""}})
            conexion().execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES (?, ?, ?)",
                               {std::string(cta), std::string(titulo), std::string(nif)});
    }
    ~EmpresaVencimientos()
    {
        try {
            db::closeCachedConnections();
        } catch (...) {
        }
        pg_.reset();
    }
    EmpresaVencimientos(const EmpresaVencimientos&) = delete;
    EmpresaVencimientos& operator=(const EmpresaVencimientos&) = delete;

    const std::string& cadena() const { return cadena_; }
    const std::string& cadenaTipo() const { return cadenaTipo_; }
    db::Connection conexion() const { return db::Connection(cadena_); }

    void forma(int cod, const std::string& tipo, std::array<int, 4> dias, std::array<int, 4> por) const
    {
        conexion().execute("INSERT INTO fpagos (Fpa_cod, Fpa_des, Fpa_tipo, Fpa_fpago, Fpa_plazo1, Fpa_plazo2, "
                           "Fpa_plazo3, Fpa_plazo4, Fpa_por1, Fpa_por2, Fpa_por3, Fpa_por4) "
                           "VALUES (?, ?, ?, 'C', ?, ?, ?, ?, ?, ?, ?, ?)",
                           {std::int64_t{cod}, "FORMA " + std::to_string(cod), tipo, std::int64_t{dias[0]},
                            std::int64_t{dias[1]}, std::int64_t{dias[2]}, std::int64_t{dias[3]},
                            std::int64_t{por[0]}, std::int64_t{por[1]}, std::int64_t{por[2]},
                            std::int64_t{por[3]}});
    }
    // One instalment row with the columns given on top of its key.
    void vencimiento(std::int64_t num, std::int64_t plazo, const std::string& carte, std::int64_t eje,
                     const std::map<std::string, db::Value>& columnas = {}) const
    {
        std::string nombres = "ven_num, ven_plazo, ven_carte, ven_eje";
        std::string marcas = "?, ?, ?, ?";
        db::Params p{num, plazo, carte, eje};
        for (const auto& [k, v] : columnas) {
            nombres += ", " + k;
            marcas += ", ?";
            p.push_back(v);
        }
        conexion().execute("INSERT INTO vencim (" + nombres + ") VALUES (" + marcas + ")", p);
    }
    std::string texto(const std::string& sql, const db::Params& p = {}) const
    {
        return ZraRCom::NuloACadena(conexion().scalar(sql, p));
    }
    double numero(const std::string& sql, const db::Params& p = {}) const
    {
        return ZraRCom::ValorNumerico(ZraRCom::NuloACero(conexion().scalar(sql, p)));
    }

private:
    // First member: the process state as it was, put back last.
    testing::EstadoGuardado estado_;
    std::unique_ptr<testing::TempDir> carpeta_;
    std::unique_ptr<testing::PostgresTestDatabase> pg_;
    std::string cadena_;
    std::string cadenaTipo_;
};

} // namespace kovra::pruebas
