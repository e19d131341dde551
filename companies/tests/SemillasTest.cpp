// The seed data as the build embeds it: the three charts keep the chart's
// invariants, and every seed table fits the table it fills.
#include "companies/Semillas.h"
#include "core/data/TablasMaestras.h"
#include "core/data/TextosUtf8.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace kovra::companies;
namespace tablas = kovra::tablas;
using semillas::PlanContable;

namespace {

std::map<std::string, semillas::CuentaPlan> porCodigo(PlanContable v)
{
    std::map<std::string, semillas::CuentaPlan> r;
    for (const auto& c : semillas::plan(v)) EXPECT_TRUE(r.emplace(c.cuenta, c).second) << "repetida " << c.cuenta;
    return r;
}

struct Variante {
    const char* nombre;
    PlanContable plan;
};

class PlanSemilla : public ::testing::TestWithParam<Variante> {};

} // namespace

TEST_P(PlanSemilla, KeepsTheInvariantsOfAChart)
{
    const auto plan = porCodigo(GetParam().plan);
    ASSERT_GT(plan.size(), 300u);
    for (const auto& [codigo, c] : plan) {
        EXPECT_TRUE(codigo.find_first_not_of("0123456789") == std::string::npos && codigo.size() <= 5 &&
                    codigo[0] != '0')
            << codigo;
        // Every prefix of a code is itself an account.
        for (std::size_t n = 1; n < codigo.size(); ++n)
            EXPECT_TRUE(plan.count(codigo.substr(0, n))) << codigo << " sin " << codigo.substr(0, n);
        const auto largo = kovra::utf8::longitud(c.nombre);
        EXPECT_TRUE(largo > 0 && largo <= 50) << codigo << " '" << c.nombre << "'";
        // Accounts that own nothing below them reach five digits, so every
        // subaccount has its chart account.
        const bool tieneHijas = plan.upper_bound(codigo) != plan.end() &&
                                plan.upper_bound(codigo)->first.rfind(codigo, 0) == 0;
        if (codigo.size() >= 3) {
            EXPECT_TRUE(tieneHijas || codigo.size() == 5) << codigo;
        }
        // The flags only where the chart window allows them.
        if (c.personal) {
            EXPECT_TRUE(codigo.size() >= 3 && std::string("1245").find(codigo[0]) != std::string::npos &&
                        codigo.rfind("47", 0) != 0)
                << codigo;
        }
        if (c.amortizacion) {
            EXPECT_TRUE(codigo.size() >= 3 && (codigo[0] == '2' || codigo.rfind("130", 0) == 0 ||
                                               codigo.rfind("131", 0) == 0 || codigo.rfind("132", 0) == 0))
                << codigo;
        }
    }
    // The template subaccounts hang from accounts of every chart.
    for (const auto& fila : semillas::leeTabla("subcuentas.tsv").filas)
        EXPECT_TRUE(plan.count(fila[0].substr(0, 5))) << fila[0];
}

INSTANTIATE_TEST_SUITE_P(Semillas, PlanSemilla,
                         ::testing::Values(Variante{"General", PlanContable::General},
                                           Variante{"Pymes", PlanContable::Pymes},
                                           Variante{"SinAnimoLucro", PlanContable::SinAnimoLucro}),
                         [](const auto& info) { return std::string(info.param.nombre); });

TEST(PlanSemillaVariantes, DifferWhereTheirDecreesDiffer)
{
    const auto general = porCodigo(PlanContable::General);
    const auto pymes = porCodigo(PlanContable::Pymes);
    const auto esfl = porCodigo(PlanContable::SinAnimoLucro);

    EXPECT_EQ(general.at("572").nombre, "Bancos e instituciones de crédito c/c vista, euros");
    EXPECT_EQ(general.at("57200").nombre, general.at("572").nombre) << "carried down under its own title";
    EXPECT_TRUE(general.at("43000").personal);
    EXPECT_TRUE(general.at("21300").amortizacion);
    EXPECT_FALSE(general.at("21000").amortizacion) << "land is not depreciated";

    // The SME plan has no hedging or held-for-sale accounts.
    for (const char* fuera : {"134", "1340", "58", "580", "599"}) {
        EXPECT_TRUE(general.count(fuera)) << fuera;
        EXPECT_FALSE(pymes.count(fuera)) << fuera;
    }
    EXPECT_LT(pymes.size(), general.size());
    // Nor reserves of the parent's shares, actuarial reserves, deferred tax
    // income, long-term staff, restructuring or share-based provisions.
    for (const char* fuera : {"1140", "115", "137", "1370", "140", "146", "147", "5290", "5296", "5297", "645",
                              "7950", "7956", "7957"}) {
        EXPECT_TRUE(general.count(fuera)) << fuera;
        EXPECT_FALSE(pymes.count(fuera)) << fuera;
    }

    // Expenses and income recognised in equity (groups 8 and 9): the SME plan
    // keeps the income tax and the grants.
    EXPECT_EQ(general.at("8").nombre, "GASTOS IMPUTADOS AL PATRIMONIO NETO");
    EXPECT_EQ(general.at("9").nombre, "INGRESOS IMPUTADOS AL PATRIMONIO NETO");
    EXPECT_EQ(general.at("8300").nombre, "Impuesto corriente");
    EXPECT_EQ(general.at("820").nombre, "Diferencias de conversión negativas");
    EXPECT_EQ(general.at("950").nombre, "Ganancias actuariales");
    for (const char* dentro : {"8", "83", "8300", "8301", "833", "838", "84", "840", "841", "842", "9", "94", "940",
                               "941", "942"})
        EXPECT_TRUE(pymes.count(dentro)) << dentro;
    for (const char* fuera : {"800", "810", "820", "834", "850", "860", "891", "900", "910", "920", "950", "960",
                              "991", "994"}) {
        EXPECT_TRUE(general.count(fuera)) << fuera;
        EXPECT_FALSE(pymes.count(fuera)) << fuera;
    }

    // The non-profit adaptation: foundation capital, historic heritage,
    // own income and grants to the activity.
    EXPECT_EQ(esfl.at("100").nombre, "Dotación fundacional");
    EXPECT_EQ(esfl.at("24").nombre, "BIENES DEL PATRIMONIO HISTÓRICO");
    EXPECT_FALSE(esfl.count("2403"));
    EXPECT_TRUE(esfl.count("24000")) << "240 is a leaf there";
    EXPECT_EQ(esfl.at("720").nombre, "Cuotas de asociados y afiliados");
    EXPECT_TRUE(esfl.at("412").personal);
    EXPECT_FALSE(esfl.count("102"));
    EXPECT_FALSE(general.count("720"));
}

TEST(SemillaTablas, EveryColumnBelongsToItsTableAndEveryRowIsComplete)
{
    const struct {
        const char* fichero;
        kovra::db::TableDef tabla;
    } casos[] = {
        {"subcuentas.tsv", tablas::mayor()},         {"conceptos.tsv", tablas::concecta()},
        {"formaspago.tsv", tablas::fpagos()},        {"predefinidos.tsv", tablas::predefin()},
        {"prednuevo.tsv", tablas::prednuevo()},
    };
    for (const auto& caso : casos) {
        const auto t = semillas::leeTabla(caso.fichero);
        EXPECT_FALSE(t.filas.empty()) << caso.fichero;
        for (const auto& c : t.columnas)
            EXPECT_TRUE(c.front() == '#' || caso.tabla.column(c)) << caso.fichero << ": " << c;
    }
    // The template subaccounts are eight digits long.
    for (const auto& fila : semillas::leeTabla("subcuentas.tsv").filas) EXPECT_EQ(fila[0].size(), 8u) << fila[0];
    // Payment methods: the terms of a deferred method add up to 100.
    const auto fp = semillas::leeTabla("formaspago.tsv");
    for (const auto& fila : fp.filas) {
        int suma = 0;
        for (std::size_t i = 0; i < fp.columnas.size(); ++i)
            if (fp.columnas[i].rfind("Fpa_por", 0) == 0) suma += std::stoi(fila[i]);
        EXPECT_EQ(suma, 100) << fila[1];
    }
}

TEST(SemillaTablas, UnknownSeedIsAFaultOfTheProgram)
{
    EXPECT_THROW(semillas::texto("no-existe.tsv"), std::logic_error);
}
