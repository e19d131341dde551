#include "core/data/ComunCFechas.h"
#include "platform/os/ProcessState.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "testing/EmpresaDePruebas.h"

#include <gtest/gtest.h>

#include <optional>

namespace kovra {
namespace {

using db::Date;

// The two fields of an entry window, in memory.
class Campos : public ComunC::CamposFecha {
public:
    Campos(Date fecha, int ano) : fecha_(fecha), ano_(ano) {}
    Date Fecha() const override { return fecha_; }
    void PonFecha(const Date& f) override { fecha_ = f; }
    void PonAnoValidacion(int a) override { anoValidacion = a; }
    int Ano() const override { return ano_; }
    void PonAno(int a) override { ano_ = a; }
    void FocoFecha() override { foco = "fecha"; }
    void FocoAno() override { foco = "año"; }

    Date fecha_;
    int ano_;
    int anoValidacion = 0;
    std::string foco;
};

// The open company's dates, put back after each test.
class Fechas : public ::testing::Test {
protected:
    os::ScopedState estado; // first: taken before SetUp changes anything
    void SetUp() override
    {
        EjercicioActual = "2021";
        InicioEjercicio = Date::ymd(2021, 1, 1);
        FinEjercicio = Date::ymd(2021, 12, 31);
        EjercicioPartido = false;
        HayFechaControl = false;
        FechaControl = FechaAltaEmpresa = FechaBajaEmpresa = FechaAltaSii = FechaBajaSii = ZraRCom::FechaVacia();
        NivelSubcuenta = 8;
    }
    void partido()
    {
        InicioEjercicio = Date::ymd(2021, 7, 1);
        FinEjercicio = Date::ymd(2022, 6, 30);
        EjercicioPartido = true;
    }
    pruebas::Usuario usuario;
};

TEST_F(Fechas, FiscalYearBoundsAreInclusive)
{
    struct Caso {
        Date fecha;
        int ano;
        const char* mensaje;
    };
    const Caso casos[] = {
        {Date::ymd(2021, 1, 1), 2021, nullptr},
        {Date::ymd(2021, 12, 31), 2021, nullptr},
        {Date::ymd(2020, 12, 31), 2020, "Fecha Anterior al Inicio de Ejercicio\r\n\r\nImposible Continuar"},
        {Date::ymd(2022, 1, 1), 2022, "Fecha Posterior al Final de Ejercicio\r\n\r\nImposible Continuar"},
        // day and month of the date field, year of the year field
        {Date::ymd(2021, 6, 15), 2022, "Fecha Posterior al Final de Ejercicio\r\n\r\nImposible Continuar"},
    };
    for (const Caso& c : casos) {
        usuario.olvida();
        Campos campos(c.fecha, c.ano);
        const bool bien = ComunC::CompruebaFechaEjercicio(campos);
        SCOPED_TRACE(c.fecha.dmy() + " year " + std::to_string(c.ano));
        EXPECT_EQ(bien, c.mensaje == nullptr);
        if (c.mensaje) {
            ASSERT_EQ(usuario.mostrados.size(), 1u);
            EXPECT_EQ(usuario.mostrados[0].texto, c.mensaje);
            EXPECT_EQ(usuario.mostrados[0].estilo, 64);
            EXPECT_EQ(campos.foco, "año");
        } else {
            EXPECT_TRUE(usuario.mostrados.empty());
        }
    }
    Campos bisiesto(Date::ymd(2020, 2, 29), 2021);
    EXPECT_THROW(ComunC::CompruebaFechaEjercicio(bisiesto), ErrorConversion) << "29/02/2021 does not exist";
}

TEST_F(Fechas, EntryDateChecksInOrder)
{
    struct Caso {
        const char* nombre;
        Date fecha;
        std::optional<Date> control, alta, baja;
        std::optional<int> respuesta;
        bool bien;
        const char* mensaje;
    };
    const Date vacia = ZraRCom::FechaVacia();
    const Caso casos[] = {
        {"empty date refused first", vacia, Date::ymd(2021, 6, 30), Date::ymd(2021, 3, 1), std::nullopt, std::nullopt,
         false, ComunC::kFechaIncorrecta},
        {"plain date", Date::ymd(2021, 5, 5), std::nullopt, std::nullopt, std::nullopt, std::nullopt, true, nullptr},
        {"on the control date, go on", Date::ymd(2021, 6, 30), Date::ymd(2021, 6, 30), std::nullopt, std::nullopt, 6,
         true, ComunC::kFechaControl},
        {"before the control date, stop", Date::ymd(2021, 2, 1), Date::ymd(2021, 6, 30), std::nullopt, std::nullopt, 7,
         false, ComunC::kFechaControl},
        {"after the control date", Date::ymd(2021, 7, 1), Date::ymd(2021, 6, 30), std::nullopt, std::nullopt,
         std::nullopt, true, nullptr},
        {"before the company's start", Date::ymd(2021, 2, 28), std::nullopt, Date::ymd(2021, 3, 1), std::nullopt,
         std::nullopt, false, ComunC::kFechaAlta},
        {"on the company's start", Date::ymd(2021, 3, 1), std::nullopt, Date::ymd(2021, 3, 1), std::nullopt,
         std::nullopt, true, nullptr},
        {"on the company's end", Date::ymd(2021, 9, 30), std::nullopt, std::nullopt, Date::ymd(2021, 9, 30),
         std::nullopt, true, nullptr},
        {"after the company's end", Date::ymd(2021, 10, 1), std::nullopt, std::nullopt, Date::ymd(2021, 9, 30),
         std::nullopt, false, ComunC::kFechaBaja},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        usuario.olvida();
        HayFechaControl = c.control.has_value();
        FechaControl = c.control.value_or(vacia);
        FechaAltaEmpresa = c.alta.value_or(vacia);
        FechaBajaEmpresa = c.baja.value_or(vacia);
        if (c.respuesta) usuario.respuestas.push_back(*c.respuesta);
        Campos campos(c.fecha, 2021);
        EXPECT_EQ(ComunC::CompruebaFechaApunte(campos), c.bien);
        if (c.mensaje) {
            ASSERT_EQ(usuario.mostrados.size(), 1u);
            EXPECT_EQ(usuario.mostrados[0].texto, c.mensaje);
        } else {
            EXPECT_TRUE(usuario.mostrados.empty());
        }
        if (!c.bien) {
            EXPECT_EQ(campos.foco, "fecha");
        }
    }
}

TEST_F(Fechas, ControlDateQuestionIsYesNoWithNoAsDefault)
{
    HayFechaControl = true;
    FechaControl = Date::ymd(2021, 6, 30);
    usuario.respuestas.push_back(7);
    Campos campos(Date::ymd(2021, 6, 1), 2021);
    EXPECT_FALSE(ComunC::CompruebaFechaApunte(campos));
    ASSERT_EQ(usuario.mostrados.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].estilo, 324);
}

TEST_F(Fechas, SplitYearPutsYearAndDateIntoTheFiscalYear)
{
    partido();
    struct Caso {
        Date fecha;
        int ano;
        int anoFinal;
        Date fechaFinal;
        int anoValidacion; // 0: untouched
    };
    const Caso casos[] = {
        {Date::ymd(2021, 3, 15), 2021, 2022, Date::ymd(2022, 3, 15), 2022},
        {Date::ymd(2022, 9, 15), 2022, 2021, Date::ymd(2021, 9, 15), 2021},
        {Date::ymd(2021, 9, 15), 0, 2021, Date::ymd(2021, 9, 15), 0},
        {Date::ymd(2022, 2, 10), 2019, 2021, Date::ymd(2022, 2, 10), 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha.dmy() + " year " + std::to_string(c.ano));
        Campos campos(c.fecha, c.ano);
        EXPECT_TRUE(ComunC::CompruebaFechaApunte(campos));
        EXPECT_EQ(campos.ano_, c.anoFinal);
        EXPECT_EQ(campos.fecha_, c.fechaFinal);
        EXPECT_EQ(campos.anoValidacion, c.anoValidacion);
    }
}

TEST_F(Fechas, SplitYearStillRefusesAnEmptyDateAndWarnsOnTheControlDate)
{
    partido();
    Campos vacio(ZraRCom::FechaVacia(), 2021);
    EXPECT_FALSE(ComunC::CompruebaFechaApunte(vacio));
    EXPECT_EQ(usuario.mostrados.at(0).texto, ComunC::kFechaIncorrecta);
    EXPECT_EQ(vacio.ano_, 2021) << "nothing is moved before the date is there";

    HayFechaControl = true;
    FechaControl = Date::ymd(2021, 9, 30);
    usuario.olvida();
    usuario.respuestas.push_back(7);
    Campos campos(Date::ymd(2021, 8, 1), 2021);
    EXPECT_FALSE(ComunC::CompruebaFechaApunte(campos));
    ASSERT_EQ(usuario.mostrados.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto, ComunC::kFechaControl);
}

TEST_F(Fechas, SiiPeriodIncludesBothEnds)
{
    const Date vacia = ZraRCom::FechaVacia();
    struct Caso {
        Date alta, baja, fecha;
        bool dentro;
    };
    const Caso casos[] = {
        {vacia, vacia, Date::ymd(2021, 5, 1), false},
        {Date::ymd(2021, 1, 1), vacia, Date::ymd(2020, 12, 31), false},
        {Date::ymd(2021, 1, 1), vacia, Date::ymd(2021, 1, 1), true},
        {Date::ymd(2021, 1, 1), Date::ymd(2021, 6, 30), Date::ymd(2021, 6, 30), true},
        {Date::ymd(2021, 1, 1), Date::ymd(2021, 6, 30), Date::ymd(2021, 7, 1), false},
    };
    for (const Caso& c : casos) {
        FechaAltaSii = c.alta;
        FechaBajaSii = c.baja;
        EXPECT_EQ(ComunC::EnPeriodoSii(c.fecha), c.dentro)
            << c.fecha.dmy() << " in " << c.alta.dmy() << " - " << c.baja.dmy();
    }
}

TEST_F(Fechas, AccountListLengths)
{
    const std::pair<const char*, std::optional<std::string>> casos[] = {
        {"", std::nullopt},
        {"43000001,4300-0002,430000003", std::string("430000003")},
        {"43000001, 4300 0002", std::nullopt},
        {"430,,572", std::nullopt},
    };
    for (const auto& [lista, esperado] : casos) EXPECT_EQ(ComunC::CuentaDemasiadoLarga(lista), esperado) << lista;
}

} // namespace
} // namespace kovra
