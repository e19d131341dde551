#include "core/data/ComunCProrrata.h"

#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "testing/EmpresaDePruebas.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

using db::Date;
using db::Value;
using pruebas::PruebaEmpresa;

using Prorrata = PruebaEmpresa;

TEST_P(Prorrata, ReadersOfTheYearsProRata)
{
    CodEmpresa = 12;
    db::Connection e(CadenaConexionEmpreKovra);
    e.execute("INSERT INTO prorrata (emp, ejer, porc, Tipo) VALUES (12, 2021, 62.5, 'E'), (12, 2020, 40, ''), "
              "(13, 2021, 90, 'G')");
    e.execute("INSERT INTO ProrrataUfe (emp, ejer, Act, Porc, Tipo, Clave) VALUES (12, 2021, 2, 30, '', 'K1')");

    struct Caso {
        int ejercicio;
        int porcentaje;
        std::string tipoDame, tipoEmpresa;
    };
    const Caso casos[] = {{2021, 62, "E", "E"}, {2020, 40, "G", ""}, {2019, 0, "previo", "previo"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.ejercicio);
        std::string tipo = "previo";
        EXPECT_EQ(ComunKovUfe::DameProrrata(c.ejercicio, tipo), c.porcentaje);
        EXPECT_EQ(tipo, c.tipoDame);
        std::string clave = "previa";
        tipo = "previo";
        EXPECT_EQ(ComunKovUfe::DameProrrataEmpresa(c.ejercicio, 7, clave, tipo), c.porcentaje);
        EXPECT_EQ(tipo, c.tipoEmpresa);
        EXPECT_EQ(clave, "") << "always emptied";
    }
    std::string clave = "previa", tipo = "previo";
    EXPECT_EQ(ComunKovUfe::DameProrrataActividad(2021, 2, clave, tipo), 30);
    EXPECT_EQ(clave, "K1");
    EXPECT_EQ(tipo, "") << "no default for an empty kind";
    clave = "previa";
    tipo = "previo";
    EXPECT_EQ(ComunKovUfe::DameProrrataActividad(2021, 3, clave, tipo), 0);
    EXPECT_EQ(clave, "previa");
    EXPECT_EQ(tipo, "previo");

    ComunKovUfe::GrabaTipoProrrata("G", 0);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpreKovra, "SELECT count(*) FROM prorrata WHERE Tipo = 'G'"), 2);
    CodEmpresa = 14;
    ComunKovUfe::GrabaTipoProrrata("E", 0);
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpreKovra, "SELECT count(*) FROM prorrata"), 3) << "no row is created";
}

class Periodo303 : public PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        CodEmpresa = 12;
        db::Connection m(CadenaConexionModelos);
        m.execute("INSERT INTO Mod303 (emp, ano, apli, fecper, error) VALUES (12, 2021, 'C', ?, 'N'), "
                  "(12, 2021, 'C', ?, 'N'), (12, 2021, 'O', ?, 'N'), (12, 2020, 'C', ?, 'N'), (13, 2021, 'C', ?, 'N')",
                  {Date::ymd(2021, 3, 31), Date::ymd(2021, 6, 30), Date::ymd(2021, 9, 30), Date::ymd(2020, 12, 31),
                   Date::ymd(2021, 12, 31)});
    }
    std::int64_t marcados()
    {
        return inst->cuenta(CadenaConexionModelos, "SELECT count(*) FROM Mod303 WHERE error = 'S'");
    }
};

TEST_P(Periodo303, LastFiledPeriodOfTheCompanyAndYear)
{
    UltimoPeriodo303 = Date::ymd(2000, 1, 1);
    ComunKovUfe::LeeUltimoPeriodo303();
    EXPECT_EQ(UltimoPeriodo303, Date::ymd(2021, 6, 30));
    CodEmpresa = 14;
    ComunKovUfe::LeeUltimoPeriodo303();
    EXPECT_TRUE(ZraRCom::EsFechaVacia(UltimoPeriodo303)) << "nothing filed";
}

TEST_P(Periodo303, NoFormTableMeansNothingFiled)
{
    db::Connection(CadenaConexionModelos).execute("DROP TABLE Mod303");
    UltimoPeriodo303 = Date::ymd(2021, 6, 30);
    ComunKovUfe::LeeUltimoPeriodo303();
    EXPECT_TRUE(ZraRCom::EsFechaVacia(UltimoPeriodo303));
    EXPECT_TRUE(errores->errores.empty());
}

TEST_P(Periodo303, AFailedReadIsReportedNotTakenAsNothingFiled)
{
    db::Connection m(CadenaConexionModelos);
    m.execute("DROP TABLE Mod303");
    m.execute("CREATE TABLE Mod303 (emp INT, fecper DATE)");
    EXPECT_THROW(ComunKovUfe::LeeUltimoPeriodo303(), db::DbError);
    EXPECT_EQ(errores->errores.size(), 1u) << "the error window";
}

TEST_P(Periodo303, ChangesInAFiledPeriodFlagTheReturnsFromTheirDate)
{
    struct Caso {
        const char* nombre;
        bool nuevo;
        Date cierre;
        Date fecha;
        std::int64_t marcados;
    };
    const Date vacia = ZraRCom::FechaVacia();
    const Caso casos[] = {
        {"new entry after the filed period", true, vacia, Date::ymd(2021, 7, 1), 0},
        {"new entry on the filed period's date", true, vacia, Date::ymd(2021, 6, 30), 1},
        {"new entry in the first quarter", true, vacia, Date::ymd(2021, 2, 1), 2},
        {"changed invoice without VAT closing", false, vacia, Date::ymd(2021, 2, 1), 0},
        {"changed invoice inside its VAT closing", false, Date::ymd(2021, 3, 31), Date::ymd(2021, 3, 31), 2},
    };
    db::Connection m(CadenaConexionModelos);
    std::vector<ComunC::HistoriaModelo> historia;
    for (bool conHistoria : {false, true}) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(c.nombre) + (conHistoria ? " (history of forms)" : ""));
            m.execute("UPDATE Mod303 SET error = 'N'");
            historia.clear();
            if (conHistoria)
                ComunC::enganches().GraErrorModelo = [&](const ComunC::HistoriaModelo& h) {
                    historia.push_back(h);
                    return 0L;
                };
            ComunKovUfe::LeeUltimoPeriodo303();
            ComunKovUfe::AnotaCambioPeriodo303(c.nuevo, c.cierre, c.fecha, "INS", "27");
            if (conHistoria) {
                ASSERT_EQ(historia.size(), c.marcados ? 1u : 0u);
                if (!historia.empty()) {
                    EXPECT_EQ(historia[0].Modelo, "303");
                    EXPECT_EQ(historia[0].Emp, 12);
                    EXPECT_EQ(historia[0].AccionDiario, "INS");
                    EXPECT_EQ(historia[0].Apunte, "27");
                    EXPECT_EQ(historia[0].FechaPeriodo, c.fecha);
                }
            } else {
                EXPECT_EQ(marcados(), c.marcados);
            }
        }
    }
}

KOVRA_MOTORES(Prorrata);
KOVRA_MOTORES(Periodo303);

} // namespace
} // namespace kovra
