// The intra-community operations book row of a journal entry.
#include "journal/ClsDiario.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kovra::pruebas {
namespace {

using db::Date;

class LibroIntra : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        compartidas = std::make_unique<BasesCompartidas>(*empresa);
        db::Connection(CadenaConexionEmpreKovra)
            .execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, Dir_dom, dir_num) "
                     "VALUES ('FR123', 1, 'DUPONT', 'ET', 'FILS', ' RUE DE LA PAIX', '7 ')");
    }
    void TearDown() override
    {
        compartidas.reset();
        PruebaDiario::TearDown();
    }
    // The VAT line of entry `asto` and an object ready to write its operation.
    ClsDiario operacion(std::int64_t asto, int ano = 2021)
    {
        empresa->apunte(asto, 2, ano, {{"dia_cuent", std::string("47200021")}, {"dia_fecha", Date::ymd(ano, 4, 1)}});
        ClsDiario d;
        d.Asto = asto;
        d.Lin = 2;
        d.Fecha = Date::ymd(ano, 4, 1);
        d.Factura = "F-" + std::to_string(asto);
        d.CliNif = "FR123";
        d.Ndir = 1;
        d.BaseImpOpIntra = 1000;
        d.IntraOpe = "A";
        d.IntraCla = "D";
        d.IntraPai = "FR";
        d.IntraPla = 30;
        d.IntraDes = "MAQUINA";
        d.IntraDoc = "CMR";
        return d;
    }
    std::string texto(const std::string& sql, const db::Params& p = {})
    {
        return ZraRCom::NuloACadena(empresa->valor(sql, p));
    }
    std::unique_ptr<BasesCompartidas> compartidas;
};

TEST_P(LibroIntra, NumbersCountPerYearAndARewriteKeepsNumberAndSiiColumns)
{
    auto c = empresa->conexion();
    c.execute("INSERT INTO LibOpIntra (NumOp, Ejer, Asto) VALUES (5, 2020, 3)");
    ClsDiario a = operacion(20);
    a.GrabarLibIntra(false);
    ClsDiario b = operacion(21);
    b.GrabarLibIntra(false);
    EXPECT_EQ(empresa->cuenta("SELECT NumOp FROM LibOpIntra WHERE Ejer = 2021 AND Asto = 20"), 1);
    EXPECT_EQ(empresa->cuenta("SELECT NumOp FROM LibOpIntra WHERE Ejer = 2021 AND Asto = 21"), 2);
    EXPECT_EQ(texto("SELECT Operador FROM LibOpIntra WHERE Asto = 20"), "DUPONT ET FILS");
    EXPECT_EQ(texto("SELECT Direccion FROM LibOpIntra WHERE Asto = 20"), "RUE DE LA PAIX 7");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 20 AND dia_intraope = 'A' "
                              "AND dia_intrapla = 30 AND dia_intradoc = 'CMR'"),
              1);

    // The SII work sent it and the agency accepted it.
    c.execute("UPDATE LibOpIntra SET EtdoSII = 'A', marcasii = 1, ErrSII = 'E7', VudirAZI = ? WHERE Asto = 20",
              {Date::ymd(2021, 5, 2)});
    a.IntraOpe = "B";
    a.IntraDes = "MAQUINA REVISADA";
    a.GrabarLibIntra(false);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM LibOpIntra WHERE Ejer = 2021 AND Asto = 20"), 1);
    EXPECT_EQ(empresa->cuenta("SELECT NumOp FROM LibOpIntra WHERE Ejer = 2021 AND Asto = 20"), 1);
    EXPECT_EQ(texto("SELECT TipoOpe FROM LibOpIntra WHERE Asto = 20"), "B");
    EXPECT_EQ(texto("SELECT Descr FROM LibOpIntra WHERE Asto = 20"), "MAQUINA REVISADA");
    EXPECT_EQ(texto("SELECT EtdoSII FROM LibOpIntra WHERE Asto = 20") + texto("SELECT ErrSII FROM LibOpIntra WHERE Asto = 20"),
              "AE7");
    EXPECT_EQ(empresa->cuenta("SELECT marcasii FROM LibOpIntra WHERE Asto = 20"), 1);

    ClsDiario leida;
    leida.Asto = 20;
    EXPECT_TRUE(leida.CargaLibIntra());
    EXPECT_EQ(leida.IntraOpe + leida.IntraCla + leida.IntraPai + leida.IntraDes + leida.IntraDoc,
              "BDFRMAQUINA REVISADACMR");
    EXPECT_EQ(leida.IntraPla, 30);
}

TEST_P(LibroIntra, RemovingTheOperationEmptiesTheLineAndDeletesTheRow)
{
    ClsDiario a = operacion(20);
    a.GrabarLibIntra(false);
    a.IntraOpe = a.IntraCla = a.IntraPai = a.IntraDes = a.IntraDoc = "";
    a.IntraPla = 0;
    a.GrabarLibIntra(true);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM LibOpIntra"), 0);
    EXPECT_EQ(texto("SELECT dia_intraope FROM diario WHERE dia_asien = 20") +
                  texto("SELECT dia_intrades FROM diario WHERE dia_asien = 20"),
              "");
    EXPECT_EQ(empresa->cuenta("SELECT dia_intrapla FROM diario WHERE dia_asien = 20"), 0);

    // Without a row the fields keep what they hold.
    ClsDiario sin;
    sin.Asto = 20;
    sin.IntraOpe = "A";
    EXPECT_TRUE(sin.CargaLibIntra());
    EXPECT_EQ(sin.IntraOpe, "A");
}

TEST_P(LibroIntra, PartyWithoutDirectoryRowOrWithAMissingPart)
{
    db::Connection(CadenaConexionEmpreKovra)
        .execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_nom, Dir_dom, dir_num) "
                 "VALUES ('DE9', 1, 'MUELLER', 'HANS', 'HAUPTSTR', '1')");
    for (const auto& [nif, asto] : {std::pair{"XX0", 20}, std::pair{"DE9", 21}}) {
        ClsDiario a = operacion(asto);
        a.CliNif = nif;
        a.GrabarLibIntra(false);
    }
    EXPECT_EQ(texto("SELECT Operador FROM LibOpIntra WHERE Asto = 20") + texto("SELECT Direccion FROM LibOpIntra WHERE Asto = 20"),
              "");
    EXPECT_EQ(texto("SELECT Operador FROM LibOpIntra WHERE Asto = 21"), "");
    EXPECT_EQ(texto("SELECT Direccion FROM LibOpIntra WHERE Asto = 21"), "HAUPTSTR 1");
}

TEST_P(LibroIntra, ColumnsByEdition)
{
    for (const char* edicion : {"2020", "2019"}) {
        SCOPED_TRACE(edicion);
        EjercicioActual = edicion;
        const int ano = std::stoi(edicion);
        ClsDiario a = operacion(30, ano);
        a.GrabarLibIntra(false);
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 30 AND ejer = ? AND dia_intraope = 'A'",
                                  {std::int64_t{ano}}),
                  1);
        ClsDiario leida;
        leida.Asto = 30;
        leida.Lin = 2;
        leida.CargaLibIntra();
        EXPECT_EQ(leida.IntraDes, "MAQUINA");
    }
    // 2020 keeps the name but not the address; 2019 keeps no book row.
    EXPECT_EQ(texto("SELECT Operador FROM LibOpIntra WHERE Ejer = 2020"), "DUPONT ET FILS");
    EXPECT_EQ(texto("SELECT Direccion FROM LibOpIntra WHERE Ejer = 2020"), "");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM LibOpIntra WHERE Ejer = 2019"), 0);
}

KOVRA_MOTORES(LibroIntra);

} // namespace
} // namespace kovra::pruebas
