#include "core/ModApli.h"

#include "core/data/Globales.h"

#include <gtest/gtest.h>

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
    EXPECT_TRUE(ModApli::SqlLibroIva("P", 5).vacia());
}

TEST_F(ModApliTest, LetrasExactas)
{
    std::string recargado;
    ModApli::enganches().recargaInversiones = [&] { recargado = "inversiones"; };
    ModApli::enganches().recargaSubvenciones = [&] { recargado = "subvenciones"; };
    ModApli::enganches().sqlIvaSoportado = [](long a) { return CondicionSql{"472", {std::int64_t{a}}}; };
    ModApli::enganches().sqlIvaRepercutido = [](long a) { return CondicionSql{"477", {std::int64_t{a}}}; };
    struct Caso {
        const char* tipo;
        const char* recarga;
        const char* libro;
    } casos[] = {
        {"I", "inversiones", "477"}, {"i", "subvenciones", "477"}, {"S", "subvenciones", "477"},
        {"P", "subvenciones", "472"}, {"p", "subvenciones", "477"},
    };
    for (const auto& c : casos) {
        ModApli::RecargaInversiones(c.tipo);
        EXPECT_EQ(recargado, c.recarga) << c.tipo;
        const auto consulta = ModApli::SqlLibroIva(c.tipo, 12);
        EXPECT_EQ(consulta.texto, c.libro) << c.tipo;
        EXPECT_EQ(consulta.parametros, db::Params{std::int64_t{12}}) << c.tipo;
    }
}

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
