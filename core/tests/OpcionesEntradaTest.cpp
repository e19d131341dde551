// Invoice-entry settings and e-invoice import settings of a company.
#include "core/common/ModComKovUfeRenEntrada.h"
#include "core/common/FicIni.h"
#include "core/data/ComunKovUfeConfFacturaE.h"
#include "core/data/Globales.h"
#include "core/tests/EntornoEntradas.h"

namespace kovra::prueba {
namespace {

using ModComKovUfeRen::OpcionesEntrada;

class OpcionesEntradaBd : public PruebaEntradas {
protected:
    std::int64_t filas(const std::string& condicion = "")
    {
        return std::get<std::int64_t>(entorno->empre().scalar("SELECT count(*) FROM Configuracion" + condicion));
    }
};

TEST_P(OpcionesEntradaBd, SinFilaTodoNoYCuentasVacias)
{
    OpcionesEntrada o;
    o.CtaGto = "antes";
    o.GasVenci = "S"; // kept only in the .ini file: untouched
    ModComKovUfeRen::LeeConfiguracionEntrada(7, o, true);
    for (const std::string* f : {&o.Operacion, &o.FecOper, &o.BaseDed, &o.CuoIva, &o.PedSup, &o.Inc347, &o.CobEfe,
                                 &o.Cla303, &o.PClaRen, &o.PReten, &o.IFacCuo, &o.PDes, &o.PedTipoFac, &o.PedClRegEsp,
                                 &o.PlaVen, &o.PBaseCuo, &o.CodIncr, &o.PedCod})
        EXPECT_EQ(*f, "N");
    EXPECT_EQ(o.CtaGto, "");
    EXPECT_EQ(o.CtaSup, "");
    EXPECT_EQ(o.GasVenci, "S");
}

TEST_P(OpcionesEntradaBd, GrabarDosVecesDejaUnaFilaYCadaLadoLaSuya)
{
    OpcionesEntrada o;
    o.Operacion = "S";
    o.CtaGto = "62900000";
    o.PedCod = "S";
    ModComKovUfeRen::GrabaConfiguracionEntrada(7, o, true);
    o.Operacion = "N";
    ModComKovUfeRen::GrabaConfiguracionEntrada(7, o, true);
    EXPECT_EQ(filas(), 1);
    OpcionesEntrada ingresos;
    ingresos.PDes = "S";
    ModComKovUfeRen::GrabaConfiguracionEntrada(7, ingresos, false);
    EXPECT_EQ(filas(), 2);

    OpcionesEntrada leido;
    ModComKovUfeRen::LeeConfiguracionEntrada(7, leido, true);
    EXPECT_EQ(leido.Operacion, "N");
    EXPECT_EQ(leido.CtaGto, "62900000");
    EXPECT_EQ(leido.PedCod, "S");
    EXPECT_EQ(leido.IFacCuo, "N"); // saved empty, read back as "N"
    ModComKovUfeRen::LeeConfiguracionEntrada(7, leido, false);
    EXPECT_EQ(leido.PDes, "S");
    EXPECT_EQ(leido.Operacion, "N");
}

TEST_P(OpcionesEntradaBd, UnFalloAlGrabarConservaLaFilaAnterior)
{
    OpcionesEntrada o;
    o.CtaGto = "62900000";
    ModComKovUfeRen::GrabaConfiguracionEntrada(7, o, true);
    o.CtaGto = "629000000000000000000000"; // longer than the column holds
    EXPECT_THROW(ModComKovUfeRen::GrabaConfiguracionEntrada(7, o, true), db::DbError);
    OpcionesEntrada leido;
    ModComKovUfeRen::LeeConfiguracionEntrada(7, leido, true);
    EXPECT_EQ(leido.CtaGto, "62900000");
}

TEST_P(OpcionesEntradaBd, BaseSinLasColumnasNuevas)
{
    auto e = entorno->empre();
    e.execute("DROP TABLE Configuracion");
    e.execute("CREATE TABLE Configuracion (Apli VARCHAR(1), Emp INT, Tipo VARCHAR(1), Operacion VARCHAR(1), "
              "Inc347 VARCHAR(1), Cla303 VARCHAR(1), CobEfe VARCHAR(1), FecOper VARCHAR(1), BaseDed VARCHAR(1), "
              "CuoIva VARCHAR(1), PlaVen VARCHAR(1), PedSup VARCHAR(1), CtaGto VARCHAR(11), CtaSup VARCHAR(11), "
              "PClaRen VARCHAR(1), PReten VARCHAR(1), IFacCuo VARCHAR(1), PDes VARCHAR(1), PBaseCuo VARCHAR(1))");
    e.execute("INSERT INTO Configuracion (Apli, Emp, Tipo, Operacion, IFacCuo) VALUES ('C', 7, 'G', 'S', NULL)");
    OpcionesEntrada o;
    ModComKovUfeRen::LeeConfiguracionEntrada(7, o, true);
    EXPECT_EQ(o.Operacion, "S");
    EXPECT_EQ(o.IFacCuo, "N");
    EXPECT_EQ(o.PedCod, "N");
    o.PedCod = "S";
    ModComKovUfeRen::GrabaConfiguracionEntrada(7, o, true);
    EXPECT_EQ(filas(" WHERE Operacion = 'S'"), 1);
}

TEST_P(OpcionesEntradaBd, OpcionesAntiguasDelIni)
{
    FicIni::GrabarIni("Emp7", "GasOpe", "N", ModComKovUfeRen::kFicheroOpciones);
    FicIni::GrabarIni("Emp7", "GasCtaG", "62100000", ModComKovUfeRen::kFicheroOpciones);
    OpcionesEntrada o;
    o.PDes = "X";
    ModComKovUfeRen::LeeOpcionesVencimientos(7, o, true);
    EXPECT_EQ(o.Operacion, "N");
    EXPECT_EQ(o.Inc347, "S");
    EXPECT_EQ(o.BaseDed, "N");
    EXPECT_EQ(o.CtaGto, "62100000");
    EXPECT_EQ(o.GasVenci, "S");
    EXPECT_EQ(o.PDes, "X");
    ModComKovUfeRen::LeeOpcionesVencimientos(8, o, false);
    EXPECT_EQ(o.PlaVen, "S");
    EXPECT_EQ(o.GasPBaseVen, "N");
}

TEST_P(OpcionesEntradaBd, ImportacionDeFacturaeConValoresPorDefecto)
{
    ComunKovUfe::ConfFacturaE c;
    ComunKovUfe::LeeConfFacturaE(7, c, 10);
    EXPECT_EQ(c.Gtos, "6000000000");
    EXPECT_EQ(c.TasasSop, "5550000000");
    EXPECT_EQ(c.Ingresos, "7000000000");
    EXPECT_EQ(c.TasasRep, "4400000000");
    EXPECT_EQ(c.Centro, "001");
    EXPECT_EQ(c.RetSop + c.ClaRet + c.SubClaRet + c.RetRep + c.Marca, "");

    c.Gtos = "6290000001"; // already of the subaccount length
    c.Marca = "F";
    ComunKovUfe::GrabaConfFacturaE(7, c);
    c.ClaRet = "G";
    ComunKovUfe::GrabaConfFacturaE(7, c);
    EXPECT_EQ(std::get<std::int64_t>(entorno->empre().scalar("SELECT count(*) FROM ConfImpFacturaE")), 1);
    ComunKovUfe::ConfFacturaE leido;
    ComunKovUfe::LeeConfFacturaE(7, leido, 10);
    EXPECT_EQ(leido.Gtos, "6290000001");
    EXPECT_EQ(leido.ClaRet, "G");
    EXPECT_EQ(leido.Marca, "F");
}

KOVRA_MOTORES(OpcionesEntradaBd);

} // namespace
} // namespace kovra::prueba
