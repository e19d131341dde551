// The notes list of entries and subaccounts.
#include "journal/NotasApuntes.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"

#include <gtest/gtest.h>

namespace kovra::pruebas {
namespace {

using db::Date;

class NotasApuntes : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        compartidas = std::make_unique<BasesCompartidas>(*empresa);
        antes = CodEmpresa;
        CodEmpresa = 7;
        // Entry 3: four lines and a note; entry 40000: one line and a note;
        // entry 5: no note; entry 9 of 2020 with a note of 2020; a note of
        // entry 77, which the journal no longer has; another company's note.
        for (int l = 4; l >= 1; --l)
            empresa->apunte(3, l, 2021, {{"dia_fecha", Date::ymd(2021, 3, 1)}, {"dia_cuent", std::string("4300000" + std::to_string(l))},
                                         {"Dia_debe", 10.0 * l}, {"dia_descr", std::string("linea ") + std::to_string(l)}});
        empresa->apunte(40000, 1, 2021, {{"dia_fecha", Date::ymd(2021, 12, 1)}, {"dia_cuent", std::string("57000000")}});
        empresa->apunte(5, 1, 2021, {{"dia_fecha", Date::ymd(2021, 4, 1)}, {"dia_cuent", std::string("57000000")}});
        empresa->apunte(9, 1, 2020, {{"dia_fecha", Date::ymd(2020, 4, 1)}, {"dia_cuent", std::string("57000000")}});
        nota("7", "", 3, 2021, "revisar factura");
        nota("7", "", 40000, 2021, "ultimo");
        nota("7", "", 9, 2020, "del año anterior");
        nota("7", "", 77, 2021, "huérfana");
        nota("8", "", 5, 2021, "de otra empresa");
        nota("7", "43000002", 0, 0, "cliente moroso");
        nota("7", "40000001", 0, 0, "sin subcuenta");
        auto c = empresa->conexion();
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('43000002', 'Cliente dos')");
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES ('43000001', 'Cliente uno')");
    }
    void TearDown() override
    {
        if (compartidas) CodEmpresa = antes;
        compartidas.reset();
        PruebaDiario::TearDown();
    }
    void nota(const std::string& emp, const std::string& aux, std::int64_t apte, std::int64_t ejer, const std::string& texto)
    {
        empresa->conexion().execute("INSERT INTO Varnel.Notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES (?, ?, ?, 'C', ?, ?)",
                                    {emp, aux, texto, apte, ejer});
    }
    std::unique_ptr<BasesCompartidas> compartidas;
    std::int32_t antes = 0;
};

TEST_P(NotasApuntes, ApuntesDelEjercicioConNota)
{
    const auto filas = journal::ListaNotas(journal::TipoNota::Apuntes);
    ASSERT_EQ(filas.size(), 5u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(filas[i].asiento, 3);
        EXPECT_EQ(filas[i].cuenta, "4300000" + std::to_string(i + 1)); // by line
        EXPECT_EQ(filas[i].texto, "revisar factura");
        EXPECT_DOUBLE_EQ(filas[i].debe, 10.0 * (i + 1));
    }
    EXPECT_EQ(filas[0].fecha, Date::ymd(2021, 3, 1));
    EXPECT_EQ(filas[4].asiento, 40000);
    EXPECT_EQ(filas[4].texto, "ultimo");

    // One band per entry, alternating.
    const auto bandas = journal::BandasNotas(filas);
    EXPECT_EQ(bandas, (std::vector<bool>{false, false, false, false, true}));
}

TEST_P(NotasApuntes, SubcuentasConNota)
{
    const auto filas = journal::ListaNotas(journal::TipoNota::SubCuentas);
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].cuenta, "43000002");
    EXPECT_EQ(filas[0].descripcion, "Cliente dos");
    EXPECT_EQ(filas[0].texto, "cliente moroso");
    EXPECT_EQ(filas[0].asiento, 0);
    EXPECT_EQ(journal::CabeceraNotas(journal::TipoNota::SubCuentas), "Utilidad Notas SubCuentas");
}

KOVRA_MOTORES(NotasApuntes);

} // namespace
} // namespace kovra::pruebas
