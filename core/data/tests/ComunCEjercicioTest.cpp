#include "core/data/ComunCEjercicio.h"

#include "core/data/Globales.h"
#include "core/data/TablasMaestras.h"
#include "core/data/ZraRCom.h"
#include "testing/EmpresaDePruebas.h"
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace kovra {
namespace {

using db::Date;
using db::Value;
using pruebas::PruebaEmpresa;

using Ejercicio = PruebaEmpresa;

// Writes an EjerKovra row; columns not given are left null.
void filaEjercicio(int ejer, const std::map<std::string, Value>& columnas)
{
    std::string nombres = "ejer, emp", marcas = "?, ?";
    db::Params p{Value{std::int64_t{ejer}}, Value{std::int64_t{12}}};
    for (const auto& [k, v] : columnas) {
        nombres += ", " + k;
        marcas += ", ?";
        p.push_back(v);
    }
    db::Connection(CadenaConexionEmpreKovra).execute("INSERT INTO EjerKovra (" + nombres + ") VALUES (" + marcas + ")", p);
}

// A row whose periods and form 202 are null (no default of the table applies).
std::map<std::string, Value> nulos()
{
    std::map<std::string, Value> c{{"feci", Date::ymd(2020, 1, 1)}, {"m202", Value()}};
    for (const char* modelo : {"303", "349", "111", "115", "123"})
        for (int q = 1; q <= 4; ++q) c[std::string("Per") + modelo + std::to_string(q) + "T"] = Value();
    return c;
}

std::map<std::string, Value> trimestral()
{
    std::map<std::string, Value> c;
    for (const char* modelo : {"303", "349", "111", "115", "123"})
        for (int q = 1; q <= 4; ++q) c[std::string("Per") + modelo + std::to_string(q) + "T"] = std::string("T");
    c["ejer_devmen"] = std::string("N");
    c["CriCP"] = std::string("N");
    c["Regime"] = std::string("A");
    c["m202"] = std::string("N");
    c["EmpSII"] = std::string("N");
    c["LibRegAeat"] = std::string("N");
    return c;
}

TEST_P(Ejercicio, CreatesTheNewYearFromThePreviousOne)
{
    struct Esperado {
        Date feci, fecf;
        std::string per303, per349, m202, regime, criCP;
        bool sii;
        Date altaSii, bajaSii;
        std::string libReg;
        bool partido;
    };
    struct Caso {
        const char* nombre;
        std::optional<std::map<std::string, Value>> anterior; // the 2020 row
        Esperado esperado;
    };
    const Date vacia = ZraRCom::FechaVacia();
    auto con = [](std::map<std::string, Value> base, const std::map<std::string, Value>& cambios) {
        for (const auto& [k, v] : cambios) base[k] = v;
        return base;
    };
    const Caso casos[] = {
        {"no previous year: defaults",
         std::nullopt,
         {Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31), "T", "T", "N", "A", "N", false, vacia, vacia, "N", false}},
        {"fourth-quarter periodicity carried to every quarter",
         con(trimestral(), {{"Per3034T", std::string("M")}, {"Per3494T", std::string("M")},
                            {"feci", Date::ymd(2020, 1, 1)}, {"fecf", Date::ymd(2020, 12, 31)},
                            {"CriCP", std::string("S")}, {"Regime", std::string("E")}}),
         {Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31), "M", "M", "N", "E", "S", false, vacia, vacia, "N", false}},
        {"SII to the end of the year carries registration and dates",
         con(trimestral(), {{"EmpSII", std::string("S")}, {"FecAltaSII", Date::ymd(2020, 4, 1)},
                            {"FecBajaSII", Date::ymd(2020, 12, 31)}, {"LibRegAeat", std::string("S")},
                            {"feci", Date::ymd(2020, 2, 29)}, {"fecf", Date::ymd(2021, 2, 27)}}),
         {Date::ymd(2021, 2, 28), Date::ymd(2022, 2, 27), "T", "T", "N", "A", "N", true, Date::ymd(2021, 1, 1),
          Date::ymd(2021, 12, 31), "S", true}},
        {"SII left during the year: nothing carried, calendar dates",
         con(trimestral(), {{"EmpSII", std::string("S")}, {"FecAltaSII", Date::ymd(2019, 7, 1)},
                            {"FecBajaSII", Date::ymd(2020, 6, 30)}, {"LibRegAeat", std::string("S")},
                            {"feci", Date::ymd(2019, 7, 1)}, {"fecf", Date::ymd(2020, 6, 30)}}),
         {Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31), "T", "T", "N", "A", "N", false, vacia, vacia, "N", false}},
        {"null periods and form 202 of the previous row", nulos(),
         {Date::ymd(2021, 1, 1), Date::ymd(2021, 12, 31), "T", "T", "A", "A", "N", false, vacia, vacia, "N", false}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        db::Connection(CadenaConexionEmpreKovra).execute("DELETE FROM EjerKovra");
        if (c.anterior) filaEjercicio(2020, *c.anterior);
        std::int32_t codigo = 12;
        ConfEjercicio datos;
        ComunC::CargaEjercicio(codigo, datos);
        const Esperado& e = c.esperado;
        EXPECT_EQ(InicioEjercicio, e.feci);
        EXPECT_EQ(FinEjercicio, e.fecf);
        EXPECT_EQ(EjercicioPartido, e.partido);
        EXPECT_EQ(EmpresaSii, e.sii);
        EXPECT_EQ(FechaAltaSii, e.altaSii);
        EXPECT_EQ(FechaBajaSii, e.bajaSii);

        // What the row holds reads back into the same record.
        ConfEjercicio leido;
        ComunC::CargaEjercicio(codigo, leido);
        for (const ConfEjercicio* d : {&datos, &leido}) {
            EXPECT_EQ(d->Per3031T, e.per303);
            EXPECT_EQ(d->Per3034T, e.per303);
            EXPECT_EQ(d->Per3492T, e.per349);
            EXPECT_EQ(d->Per1113T, "T");
            EXPECT_EQ(d->M202, e.m202);
            EXPECT_EQ(d->Regime, e.regime);
            EXPECT_EQ(d->CriCP, e.criCP);
            EXPECT_EQ(d->LibRegAeat, e.libReg);
        }
        EXPECT_EQ(InicioEjercicio, e.feci);
        EXPECT_EQ(FechaAltaSii, e.altaSii);
        EXPECT_EQ(inst->cuenta(CadenaConexionEmpreKovra, "SELECT count(*) FROM EjerKovra WHERE ejer = 2021"), 1)
            << "the row is written once";
    }
}

TEST_P(Ejercicio, AnExistingRowIsReadAsStoredAndNeverChanged)
{
    auto fila = trimestral();
    fila["feci"] = Date::ymd(2021, 2, 1);
    fila["fecf"] = Date::ymd(2022, 1, 31);
    fila["Per1111T"] = Value{};
    fila["Regime"] = std::string("X");
    filaEjercicio(2021, fila);
    std::int32_t codigo = 12;
    ComunC::CargaEjercicio(codigo, DatosEjercicio);
    EXPECT_TRUE(EjercicioPartido);
    EXPECT_EQ(InicioEjercicio, Date::ymd(2021, 2, 1));
    EXPECT_EQ(DatosEjercicio.Per1111T, "") << "no default for a stored null";
    EXPECT_EQ(DatosEjercicio.Regime, "X");
    EXPECT_EQ(CriterioCajaEjercicio, "N");

    db::Connection(CadenaConexionEmpreKovra)
        .execute("UPDATE EjerKovra SET feci = NULL, fecf = NULL WHERE ejer = 2021");
    ComunC::CargaEjercicio(codigo, DatosEjercicio);
    EXPECT_EQ(InicioEjercicio, Date::ymd(2021, 1, 1));
    EXPECT_EQ(FinEjercicio, Date::ymd(2021, 12, 31));
    EXPECT_FALSE(EjercicioPartido);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpreKovra, "SELECT count(*) FROM EjerKovra WHERE feci IS NULL"), 1);
}

TEST_P(Ejercicio, TheUpgradeAddsTheVoluntaryRecordBooksColumnOnce)
{
    db::Connection empre(CadenaConexionEmpreKovra);
    empre.execute("DROP TABLE EjerKovra");
    empre.execute("CREATE TABLE EjerKovra (ejer INT, emp INT, feci DATE, fecf DATE, Per3031T NVARCHAR(1), "
                  "Per3032T NVARCHAR(1), Per3033T NVARCHAR(1), Per3034T NVARCHAR(1), Per3491T NVARCHAR(1), "
                  "Per3492T NVARCHAR(1), Per3493T NVARCHAR(1), Per3494T NVARCHAR(1), Per1111T NVARCHAR(1), "
                  "Per1112T NVARCHAR(1), Per1113T NVARCHAR(1), Per1114T NVARCHAR(1), Per1151T NVARCHAR(1), "
                  "Per1152T NVARCHAR(1), Per1153T NVARCHAR(1), Per1154T NVARCHAR(1), Per1231T NVARCHAR(1), "
                  "Per1232T NVARCHAR(1), Per1233T NVARCHAR(1), Per1234T NVARCHAR(1), ejer_devmen NVARCHAR(1), "
                  "CriCP NVARCHAR(1), Regime NVARCHAR(1), m202 NVARCHAR(1), EmpSII NVARCHAR(1), FecAltaSII DATE, "
                  "FecBajaSII DATE)");
    auto fila = trimestral();
    fila.erase("LibRegAeat");
    fila["EmpSII"] = std::string("S");
    filaEjercicio(2020, fila);
    fila["Per3032T"] = std::string("M");
    db::Connection(CadenaConexionEmpreKovra).execute("UPDATE EjerKovra SET emp = 13");
    filaEjercicio(2020, fila);

    // The upgrade of an installation that has not run the step adds the column.
    empre.execute("DELETE FROM KovraMigraciones WHERE id = ?", {std::string("007.010 EjerKovra LibRegAeat")});
    db::SchemaRegistry registro;
    tablas::declara(registro, tablas::Tabla::EjerKovra);
    EXPECT_EQ(db::upgradeDatabase(CadenaConexionEmpreKovra, registro).applied,
              std::vector<std::string>{"007.010 EjerKovra LibRegAeat"});

    std::int32_t codigo = 12;
    ComunC::CargaEjercicio(codigo, DatosEjercicio);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpreKovra,
                           "SELECT count(*) FROM EjerKovra WHERE ejer = 2020 And emp = 13 And LibRegAeat = 'S'"),
              1)
        << "SII and quarterly 303";
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpreKovra,
                           "SELECT count(*) FROM EjerKovra WHERE ejer = 2020 And emp = 12 And LibRegAeat = 'N'"),
              1)
        << "a monthly quarter";
    ComunC::CargaEjercicio(codigo, DatosEjercicio);
}

TEST_P(Ejercicio, ClosedYearIsOneWithAClosingLine)
{
    inst->creaBaseEmpresa(12);
    CadenaConexionEmpresa = inst->cadena("DaVav12");
    inst->insertaApunte(12, 2, 1, {{"dia_cuent", std::string("57000001")}, {"dia_t_dia", std::string("G")}});
    EXPECT_FALSE(ComunC::CompruebaCierre(true));
    inst->insertaApunte(12, 90, 1, {{"dia_cuent", std::string("12900001")}, {"dia_t_dia", std::string("C")},
                                    {"ejer", std::int64_t{2020}}});
    EXPECT_FALSE(ComunC::CompruebaCierre(true)) << "another year's closing";
    EXPECT_TRUE(ComunC::EjercicioCerrado(2020));
    EXPECT_FALSE(ComunC::EjercicioCerrado(2021));
    EXPECT_TRUE(usuario->mostrados.empty());

    inst->insertaApunte(12, 91, 1, {{"dia_cuent", std::string("12900001")}, {"dia_t_dia", std::string("C2")}});
    EXPECT_TRUE(ComunC::CompruebaCierre(false));
    EXPECT_TRUE(usuario->mostrados.empty()) << "no message without the flag";
    EXPECT_TRUE(ComunC::CompruebaCierre(true));
    ASSERT_EQ(usuario->mostrados.size(), 1u);
    EXPECT_EQ(usuario->mostrados[0].texto, "Rizovuvovizu CERRADA. Imposible realizar la acción");
}

TEST_P(Ejercicio, NeighbouringAccountOfTheJournalComparesPrefixesAsNumbers)
{
    inst->creaBaseEmpresa(12);
    CadenaConexionEmpresa = inst->cadena("DaVav12");
    int linea = 1;
    for (const char* c : {"43000001", "57000001", "62900001", "10000001"})
        inst->insertaApunte(12, 2, linea++, {{"dia_cuent", std::string(c)}});
    inst->insertaApunte(12, 2, 9, {{"dia_cuent", std::string("99000001")}, {"ejer", std::int64_t{2020}}});

    struct Caso {
        bool siguiente;
        const char* cuenta;
        const char* ejercicio;
        const char* esperado;
        const char* mensaje;
    };
    const Caso casos[] = {
        {true, "430", "", "570", nullptr},      {false, "570", "", "430", nullptr},
        {true, " 57 ", "", "62", nullptr},      {false, "100", "", "", "LLegamos a la primera Cuenta"},
        {true, "629", "", "", "LLegamos a la última Cuenta"}, {true, "629", "2020", "990", nullptr},
    };
    for (const Caso& c : casos) {
        usuario->olvida();
        EXPECT_EQ(ComunC::CuentaSiguienteDiario(c.siguiente, c.cuenta, c.ejercicio), c.esperado)
            << (c.siguiente ? "next of " : "previous of ") << c.cuenta;
        if (c.mensaje) {
            ASSERT_EQ(usuario->mostrados.size(), 1u);
            EXPECT_EQ(usuario->mostrados[0].texto, c.mensaje);
        } else {
            EXPECT_TRUE(usuario->mostrados.empty());
        }
    }
    EXPECT_THROW(ComunC::CuentaSiguienteDiario(true, "43' OR 1=1", ""), ErrorConversion);
}

KOVRA_MOTORES(Ejercicio);

} // namespace
} // namespace kovra
