#include "core/common/ModApli.h"

#include "core/data/Globales.h"
#include "testing/EmpresaDePruebas.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

#include <vector>

namespace kovra {
namespace {

class ModApliTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        ModApli::enganches() = {};
        CriterioCajaEjercicio = criterio_;
    }
    std::string criterio_ = CriterioCajaEjercicio;
};

TEST_F(ModApliTest, SinVentanasNoHaceNada)
{
    ModApli::ActualizaDiario(1, 1, db::Date::ymd(2021, 1, 1), true);
    ModApli::RecargaInversiones("I");
    ModApli::MenuDevoluciones();
}

TEST_F(ModApliTest, LetrasExactas)
{
    std::string recargado;
    ModApli::enganches().recargaInversiones = [&] { recargado = "inversiones"; };
    ModApli::enganches().recargaSubvenciones = [&] { recargado = "subvenciones"; };
    struct Caso {
        const char* tipo;
        const char* recarga;
    } casos[] = {
        {"I", "inversiones"}, {"i", "subvenciones"}, {"S", "subvenciones"}, {"P", "subvenciones"},
    };
    for (const auto& c : casos) {
        ModApli::RecargaInversiones(c.tipo);
        EXPECT_EQ(recargado, c.recarga) << c.tipo;
    }
}

// The VAT-book query runs on the open company's journal, with no window open.
class LibroIva : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->creaBaseEmpresa(12);
        CodEmpresa = 12;
        NivelSubcuenta = 8;
        CadenaConexionEmpresa = inst->cadena("DaVav12");
        const auto f = db::Date::ymd(2021, 5, 10);
        // Entry 10: a received invoice; entry 20: an issued one.
        inst->insertaApunte(12, 10, 1, {{"dia_fecha", f}, {"dia_cuent", std::string("40000001")}});
        inst->insertaApunte(12, 10, 2,
                            {{"dia_fecha", f}, {"dia_cuent", std::string("47200001")}, {"Dia_basei", 100.0},
                             {"dia_tiva", std::string("1")}, {"Dia_debe", 21.0}});
        inst->insertaApunte(12, 20, 1,
                            {{"dia_fecha", f}, {"dia_cuent", std::string("47700001")}, {"Dia_basei", 100.0},
                             {"dia_ctacv", std::string("70000001")}, {"Dia_haber", 21.0}});
    }

    std::vector<std::string> lineas(const ComunC::SqlConParametros& consulta)
    {
        db::RowSet rs = db::Connection(CadenaConexionEmpresa).query(consulta.sql, consulta.params);
        std::vector<std::string> v;
        for (; !rs.eof(); rs.moveNext())
            v.push_back(std::to_string(rs.integer("Dia_Asien")) + "/" + std::to_string(rs.integer("dia_lin")));
        return v;
    }
};

TEST_P(LibroIva, SoloLaPMayusculaEsElLibroDeRecibidas)
{
    struct Caso {
        const char* tipo;
        std::int64_t asiento;
        std::vector<std::string> esperadas;
    } casos[] = {
        {"P", 10, {"10/2"}}, // input VAT of the received invoice
        {"P", 20, {}},       // an issued invoice has no input VAT
        {"p", 20, {"20/1"}}, // lower case is the issued-invoice book
        {"p", 10, {}},
        {"C", 20, {"20/1"}},
        {"", 20, {"20/1"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(lineas(ModApli::SqlLibroIva(c.tipo, c.asiento)), c.esperadas) << c.tipo << " " << c.asiento;

    // The condition as the invoice windows write it: entry and year.
    const ComunC::SqlConParametros condicion{"Dia_Asien = ? AND Ejer = ?",
                                             {db::Value{std::int64_t{10}}, db::Value{std::int64_t{2021}}}};
    EXPECT_EQ(lineas(ModApli::SqlLibroIva("P", condicion)), std::vector<std::string>{"10/2"});
    const ComunC::SqlConParametros otroAno{"Dia_Asien = ? AND Ejer = ?",
                                           {db::Value{std::int64_t{10}}, db::Value{std::int64_t{2020}}}};
    EXPECT_TRUE(lineas(ModApli::SqlLibroIva("P", otroAno)).empty());
}

KOVRA_MOTORES(LibroIva);

TEST_F(ModApliTest, ActualizaDiarioPasaLosValores)
{
    long asiento = 0, linea = 0;
    db::Date fecha;
    bool recalcula = false;
    ModApli::enganches().actualizaDiario = [&](long a, long l, const db::Date& f, bool r) {
        asiento = a;
        linea = l;
        fecha = f;
        recalcula = r;
    };
    ModApli::ActualizaDiario(41, 3, db::Date::ymd(2021, 6, 30), true);
    EXPECT_EQ(asiento, 41);
    EXPECT_EQ(linea, 3);
    EXPECT_EQ(fecha, db::Date::ymd(2021, 6, 30));
    EXPECT_TRUE(recalcula);
}

TEST_F(ModApliTest, CriterioDeCaja)
{
    for (const auto& [valor, esperado] : {std::pair{"S", true}, {"Z", false}, {"N", false}, {"", false}}) {
        CriterioCajaEjercicio = valor;
        EXPECT_EQ(ModApli::EsCriterioCaja(), esperado) << valor;
    }
}

} // namespace
} // namespace kovra
