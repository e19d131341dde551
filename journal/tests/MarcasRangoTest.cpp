// The export mark set and cleared over ranges of dates and entries.
#include "journal/MarcasRango.h"
#include "journal/tests/EmpresaDiario.h"

#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;

class MarcasRango : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        // Entries 1-4 of 2021 on the 10th of months 1-4, two lines each;
        // entry 2 of 2020 on the same date as 2021's entry 2.
        for (int a = 1; a <= 4; ++a)
            for (int l = 1; l <= 2; ++l)
                empresa->apunte(a, l, 2021, {{"dia_fecha", Date::ymd(2021, a, 10)}, {"dia_cuent", std::string("57000000")}, {"dia_a4", std::string(" ")}});
        empresa->apunte(2, 1, 2020, {{"dia_fecha", Date::ymd(2021, 2, 10)}, {"dia_cuent", std::string("57000000")}, {"dia_a4", std::string(" ")}});
    }
    std::string marcas() const
    {
        std::string s;
        for (int a = 1; a <= 4; ++a)
            s += db::toText(empresa->valor(
                "SELECT dia_a4 FROM diario WHERE ejer = 2021 AND dia_asien = ? AND dia_lin = 1", {std::int64_t{a}}));
        return s;
    }
    std::string otroAno() const
    {
        return db::toText(empresa->valor("SELECT dia_a4 FROM diario WHERE ejer = 2020"));
    }
};

TEST_P(MarcasRango, PorFechasYPorApuntes)
{
    testing::UsuarioGuionado usuario;
    journal::PeticionMarcas p;
    p.por = journal::RangoMarcas::Fechas;
    p.fechaInicial = Date::ymd(2021, 2, 10);
    p.fechaFinal = Date::ymd(2021, 3, 10);
    p.marca = "a"; // lower case is stored in capitals
    std::int64_t n = 0;
    ASSERT_TRUE(journal::MarcarApuntes(p, &n));
    EXPECT_EQ(p.marca, "A");
    EXPECT_EQ(n, 4);
    EXPECT_EQ(marcas(), " AA ");
    EXPECT_EQ(otroAno(), " ");

    // Another letter replaces the mark; the default entry range takes the year.
    journal::PeticionMarcas q;
    q.por = journal::RangoMarcas::Apuntes;
    q.apunteInicial = 3;
    q.marca = "B";
    ASSERT_TRUE(journal::MarcarApuntes(q));
    EXPECT_EQ(marcas(), " ABB");
    EXPECT_EQ(otroAno(), " ");

    // A first bound after the last changes nothing.
    journal::PeticionMarcas r;
    r.por = journal::RangoMarcas::Apuntes;
    r.apunteInicial = 4;
    r.apunteFinal = 1;
    r.marca = "C";
    ASSERT_TRUE(journal::MarcarApuntes(r, &n));
    EXPECT_EQ(n, 0);
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_P(MarcasRango, DesmarcarBorraSoloEsaLetra)
{
    testing::UsuarioGuionado usuario;
    journal::PeticionMarcas p;
    p.por = journal::RangoMarcas::Apuntes;
    p.apunteFinal = 2;
    p.marca = "A";
    ASSERT_TRUE(journal::MarcarApuntes(p));
    p.apunteInicial = 3;
    p.apunteFinal = 999999;
    p.marca = "B";
    ASSERT_TRUE(journal::MarcarApuntes(p));
    ASSERT_EQ(marcas(), "AABB");

    journal::PeticionMarcas d;
    d.marcar = false;
    d.por = journal::RangoMarcas::Apuntes;
    d.marca = "b";
    ASSERT_TRUE(journal::MarcarApuntes(d));
    EXPECT_EQ(marcas(), "AA  ");
}

TEST_P(MarcasRango, MarcaVaciaNoEscribe)
{
    testing::UsuarioGuionado usuario;
    for (const char* texto : {"", " ", "7", "*"}) {
        journal::PeticionMarcas p;
        p.por = journal::RangoMarcas::Apuntes;
        p.marca = texto;
        EXPECT_FALSE(journal::MarcarApuntes(p)) << texto;
    }
    ASSERT_EQ(usuario.mensajes.size(), 4u);
    EXPECT_EQ(usuario.ultimo(), "Debe especificar una marca que no sea en blanco");
    EXPECT_EQ(usuario.estilos.back(), 64);
    EXPECT_EQ(marcas(), "    ");
}

KOVRA_MOTORES(MarcasRango);

} // namespace
} // namespace kovra::pruebas
