#pragma once
// What the tests of the VAT data dialog share: an environment whose
// directory, country catalogue and SII period are what the case says, the
// lines the cases start from, and a company database of its own for the
// cases that write.
#include "journal/vatline/VatDataForm.h"

#include "core/data/EsquemaRutinasComunes.h"
#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "testing/BaseDePruebas.h"
#include "testing/EstadoPruebas.h"
#include "testing/ErroresGrabados.h"
#include "testing/PostgresTestDatabase.h"
#include "testing/TestSupport.h"
#include "testing/UsuarioGuionado.h"

#include <map>
#include <memory>
#include <set>

namespace kovra::vatline::pruebas {

using db::Date;

// The directory and catalogues of a case: NIF -> directory country and name.
class EntornoPrueba : public EntornoIva {
public:
    std::map<std::string, std::string> paises;            // directory country of a NIF
    std::map<std::string, std::string> nombres;           // name of a NIF
    std::set<std::string> ue = {"FR", "DE", "IT", "PT", "XI"};
    std::set<std::string> catalogo = {"ES", "FR", "DE", "IT", "PT", "GB", "XI", "US"};
    Date altaSii = Date::ymd(2017, 7, 1);
    Date hoy = Date::ymd(2021, 6, 30);
    std::string paisElegido;
    int paisesPedidos = 0;
    std::vector<std::string> notas303;
    std::vector<std::string> fechasAsiento;
    std::optional<std::int64_t> repetida;
    std::vector<std::string> repetidasPedidas;

    std::string RazonNif(const std::string& nif, int) override { return nombres.count(nif) ? nombres[nif] : ""; }
    std::string PaisTercero(const std::string& nif) override { return paises.count(nif) ? paises[nif] : ""; }
    bool PaisIntracomunitario(const std::string& p) override { return ue.count(p) > 0; }
    bool EnPeriodoSii(const Date& f) override { return altaSii.year > 1900 && f >= altaSii; }
    std::string RefCatCuenta(const std::string&) override { return {}; }
    bool ExistePais(const std::string& p) override { return catalogo.count(p) > 0; }
    std::string ElegirPais() override
    {
        ++paisesPedidos;
        return paisElegido;
    }
    bool CompruebaNif(std::string& nif, const std::string&, int& ndir, std::string& nombre) override
    {
        if (!nombres.count(nif)) return false;
        nombre = nombres[nif];
        ndir = 1;
        return true;
    }
    std::optional<std::int64_t> FacturaRepetida(const std::string& f, const std::string& nif, const std::string& p,
                                                std::int64_t) override
    {
        repetidasPedidas.push_back(f + "|" + nif + "|" + p);
        return repetida;
    }
    void ActualizaFechasAsiento(std::int64_t asiento, const Date& e, const Date&, const Date&, const Date&) override
    {
        fechasAsiento.push_back(std::to_string(asiento) + " " + e.dmy());
    }
    void AnotaCambioPeriodo303(bool, const Date&, const Date&, const std::string& accion,
                               const std::string& apunte) override
    {
        notas303.push_back(accion + " " + apunte);
    }
    Date Hoy() override { return hoy; }
};

// A line of the 2021 edition dated 15/03/2021.
inline ClsDiario Linea(const std::string& subcta, double debe, double haber)
{
    ClsDiario d;
    d.Anadir = true;
    d.Fecha = d.FecAnt = Date::ymd(2021, 3, 15);
    d.Ano = 2021;
    d.Subcta = subcta;
    d.Debe = debe;
    d.Haber = haber;
    d.PaisNif = "ES";
    d.CliNif = "B12345674";
    d.Factura = "F-1";
    d.PorIva = 21;
    d.BaseIva = 100;
    d.CliProv = subcta.rfind("477", 0) == 0 ? "43000001" : "40000001";
    return d;
}

// The process state and a scripted user for a case without a database.
struct Caso : ::testing::Test {
    testing::EstadoGuardado estado;
    testing::UsuarioGuionado usuario;
    EntornoPrueba entorno;
    int escrituras = 0;
    Caso()
    {
        usuario.preguntasGuionadas = true;
        EjercicioActual = "2021";
        entorno.nombres["B12345674"] = "TALLERES PÉREZ SL";
        entorno.nombres["FR12345678901"] = "SOCIETE DUPONT";
        entorno.paises["FR12345678901"] = "FR";
        entorno.paises["B12345674"] = "ES";
    }
    std::unique_ptr<VatDataForm> Abre(ClsDiario& d, bool modifIva = true)
    {
        auto f = std::make_unique<VatDataForm>(d, modifIva, [this] { ++escrituras; }, &entorno);
        f->Carga();
        return f;
    }
};

// A company database of its own (SQLite, or PostgreSQL when KOVRA_TEST_PG
// names a server) with the journal and the masters, the open company pointed
// at it.
class EmpresaIva {
public:
    explicit EmpresaIva(kovra::pruebas::Motor motor)
    {
        std::string empresas;
        if (motor == kovra::pruebas::Motor::Sqlite) {
            carpeta_ = std::make_unique<testing::TempDir>();
            cadena_ = db::ConnectionString::sqlite(carpeta_->path().string(), "DaVav1").str();
            empresas = db::ConnectionString::sqlite(carpeta_->path().string(), "EmpreKovra").str();
        } else {
            pg_ = testing::PostgresTestDatabase::create("kovra_iva_");
            cadena_ = db::ConnectionString::postgres(pg_->keywords(), "DaVav1").str();
            empresas = db::ConnectionString::postgres(pg_->keywords(), "EmpreKovra").str();
        }
        db::SchemaRegistry registro;
        journal::registerSchema(registro);
        tablas::declaraMaestras(registro);
        core::registerRutinasComunesSchema(registro);
        db::upgradeDatabase(cadena_, registro);
        db::upgradeDatabase(empresas, registro);
        EjercicioActual = "2021";
        CadenaConexionEmpresa = cadena_;
        CadenaConexionEmpreKovra = empresas;
        empresas_ = empresas;
        CodUsuario = "001";
        CodEmpresa = 1;
    }
    ~EmpresaIva()
    {
        try {
            db::closeCachedConnections();
        } catch (...) {
        }
        pg_.reset();
    }
    db::Connection conexion() const { return db::Connection(cadena_); }
    db::Connection empresas() const { return db::Connection(empresas_); }
    std::int64_t cuenta(const std::string& sql, const db::Params& p = {}) const
    {
        const db::Value v = conexion().scalar(sql, p);
        if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
        if (const auto* x = std::get_if<double>(&v)) return static_cast<std::int64_t>(*x);
        return 0;
    }

private:
    testing::EstadoGuardado estado_;
    std::unique_ptr<testing::TempDir> carpeta_;
    std::unique_ptr<testing::PostgresTestDatabase> pg_;
    std::string cadena_;
    std::string empresas_;
};

} // namespace kovra::vatline::pruebas
