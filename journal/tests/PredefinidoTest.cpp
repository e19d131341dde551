// A predefined entry run inside the line input, on a small template source:
// by lines and by cells, where it stops for the user, an empty amount,
// repeating only a balanced entry, a failure leaving the run, and a long
// template keyed without the stack growing.
#include "journal/LineaApunte.h"
#include "journal/tests/BasesCompartidas.h"
#include "journal/tests/EmpresaDiario.h"
#include "journal/tests/PuestoGrabar.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>

namespace kovra::pruebas {
namespace {

using db::Date;
using journal::Campo;

struct LineaPlantilla {
    std::string cta, debe, haber, cpto = "Linea de plantilla";
    std::string esperaEn; // "cuenta", "debe", "haber", "concepto" or ""
    bool aumenta = false;
};

// The template object of a test: lines in memory, amounts as plain numbers.
class PlantillaFicticia : public journal::PlantillaAsiento {
public:
    explicit PlantillaFicticia(std::vector<LineaPlantilla> l, int repeticiones = 0)
        : lineas(std::move(l)), repeticiones_(repeticiones)
    {
    }
    bool CargaAsiento(bool primera) override
    {
        if (primera) {
            i_ = -1;
            ++cargas;
        }
        ++i_;
        if (i_ >= static_cast<int>(lineas.size())) {
            RepitePred = cargas <= repeticiones_;
            return false;
        }
        Debe = actual().debe;
        Haber = actual().haber;
        return true;
    }
    std::string GestionaCuenta() override
    {
        int local = 0;
        const auto dir = reinterpret_cast<std::uintptr_t>(&local);
        pilaMin = std::min(pilaMin, dir);
        pilaMax = std::max(pilaMax, dir);
        Espera = actual().esperaEn == "cuenta";
        AumentaAsiento = actual().aumenta && !ya_;
        ya_ = AumentaAsiento;
        if (!AumentaAsiento) ya_ = false;
        return actual().cta;
    }
    double GestionDebe() override
    {
        Espera = actual().esperaEn == "debe";
        return Debe.empty() ? 0 : std::stod(Debe);
    }
    double GestionHaber() override
    {
        Espera = actual().esperaEn == "haber";
        return Haber.empty() ? 0 : std::stod(Haber);
    }
    std::string GestionCentro() override
    {
        Espera = false;
        return "001";
    }
    std::string GestionConcepto(bool&, std::string& anterior, std::string&) override
    {
        Espera = actual().esperaEn == "concepto";
        anterior = actual().cpto;
        return actual().cpto;
    }
    void RellenaValores(ClsDiario& d) override { escritas.push_back(d.Subcta); }

    const LineaPlantilla& actual() const { return lineas[static_cast<std::size_t>(i_)]; }
    std::vector<LineaPlantilla> lineas;
    std::vector<std::string> escritas;
    int cargas = 0;
    std::uintptr_t pilaMin = UINTPTR_MAX, pilaMax = 0;

private:
    int i_ = -1;
    int repeticiones_;
    bool ya_ = false;
};

class VentanaConPlantillas : public journal::EntornoLinea {
public:
    explicit VentanaConPlantillas(std::string nconn) : pager(std::move(nconn)) {}
    std::string EligeCuenta(const std::string& texto, std::string& titulo) override
    {
        if (texto == "falla") throw ErrorDiario("subcuenta ilegible");
        const auto v = db::Connection(pager.nconn).scalar("SELECT may_titulo FROM mayor WHERE may_cuenta = ?", {texto});
        if (db::isNull(v)) return "";
        titulo = ZraRCom::NuloACadena(v);
        return texto;
    }
    std::string EligePredefinido(const std::string& codigo, bool nuevo) override
    {
        pedidos.push_back((nuevo ? "N" : "L") + codigo);
        return plantillas.count(codigo) ? codigo : "";
    }
    std::unique_ptr<journal::PlantillaAsiento> NuevaPlantilla(const std::string& codigo, bool) override
    {
        auto& p = plantillas[codigo];
        auto copia = std::make_unique<PlantillaFicticia>(*p);
        p->cargas++; // each start is a new object; the count of starts stays here
        copia->cargas = p->cargas - 1;
        ultima = copia.get();
        return copia;
    }
    const journal::JournalRow* FilaSeleccionada() override
    {
        return pager.Tb().empty() ? nullptr : &pager.Tb().back();
    }
    void FormaSqlDia(int tipo, std::int32_t asto, const Date& fecha) override
    {
        if (tipo == 1) pager.CargaDiaNuevo(asto);
        if (tipo == 7) pager.CargaDiaMedio(fecha, asto);
    }
    journal::CargaDiario pager;
    std::map<std::string, std::unique_ptr<PlantillaFicticia>> plantillas;
    std::vector<std::string> pedidos;
    PlantillaFicticia* ultima = nullptr;
};

class Predefinido : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        compartidas = std::make_unique<BasesCompartidas>(*empresa);
        empresaAntes = estado::empresa;
        ejercicioAntes = estado::ejercicio;
        NivelSubcuenta = 8;
        InicioEjercicio = Date::ymd(2021, 1, 1);
        FinEjercicio = Date::ymd(2021, 12, 31);
        EjercicioPartido = false;
        CentrosHabilitados = false;
        for (const char* cta : {"62800001", "57200001", "60000001"})
            empresa->conexion().execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES (?, 'T')", {std::string(cta)});
        ventana = std::make_unique<VentanaConPlantillas>(empresa->cadena());
        linea = std::make_unique<journal::LineaApunte>(empresa->cadena(), *ventana);
    }
    void TearDown() override
    {
        linea.reset();
        ventana.reset();
        compartidas.reset();
        if (!IsSkipped()) {
            estado::empresa = empresaAntes;
            estado::ejercicio = ejercicioAntes;
        }
        PruebaDiario::TearDown();
    }
    void plantilla(const std::string& codigo, std::vector<LineaPlantilla> l, int repeticiones = 0)
    {
        ventana->plantillas[codigo] = std::make_unique<PlantillaFicticia>(std::move(l), repeticiones);
    }
    // Opens adding, accepts the proposed date and types the text in the subaccount.
    void arranca(const std::string& texto)
    {
        linea->ModoEdicion("A");
        ASSERT_TRUE(linea->Enter());
        linea->Teclea(texto);
        linea->Enter();
    }
    std::int64_t lineas() { return empresa->cuenta("SELECT COUNT(*) FROM diario"); }

    std::unique_ptr<BasesCompartidas> compartidas;
    EmpresaAbierta empresaAntes;
    EjercicioAbierto ejercicioAntes;
    PersonaFicticia persona;
    testing::UsuarioGuionado usuario;
    std::unique_ptr<VentanaConPlantillas> ventana;
    std::unique_ptr<journal::LineaApunte> linea;
};

TEST_P(Predefinido, ByLinesRunsToTheEndAndKeyingGoesOnByHand)
{
    plantilla("5", {{"62800001", "100", ""}, {"57200001", "", "100"}});
    arranca("+5");
    EXPECT_EQ(ventana->pedidos, std::vector<std::string>{"L5"});
    EXPECT_EQ(lineas(), 2);
    EXPECT_FALSE(linea->EnPredefinido);
    EXPECT_EQ(linea->foco(), Campo::Txtsubcta);
    EXPECT_EQ(ventana->ultima->escritas, (std::vector<std::string>{"62800001", "57200001"}));
    EXPECT_DOUBLE_EQ(linea->Lbldescu, 0);
    EXPECT_TRUE(persona.llamadas.empty()) << "no zero question: each line has an amount";
}

TEST_P(Predefinido, ByCellsCodeAndUnknownCode)
{
    plantilla("7", {{"62800001", "5", ""}, {"57200001", "", "5"}});
    arranca("+n7");
    EXPECT_EQ(ventana->pedidos.back(), "N7");
    EXPECT_TRUE(ventana->ultima->Nuevo);
    EXPECT_EQ(lineas(), 2);
    linea->Teclea("+9");
    EXPECT_FALSE(linea->Enter()) << "no template with that code";
    EXPECT_EQ(linea->campos.Txtsubcta, "");
}

TEST_P(Predefinido, StopsWhereTheTemplateWaitsAndAnEmptyAmountIsZero)
{
    struct Caso {
        const char* espera;
        Campo campo;
    } casos[] = {{"cuenta", Campo::Txtsubcta}, {"debe", Campo::Txtdebe}, {"concepto", Campo::Txtdes}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.espera);
        empresa->conexion().execute("DELETE FROM diario");
        plantilla("5", {{"62800001", "40", "", "Gasto", c.espera}, {"57200001", "", "40"}});
        journal::LineaApunte l(empresa->cadena(), *ventana);
        l.ModoEdicion("A");
        l.Enter();
        l.Teclea("+5");
        l.Enter();
        ASSERT_TRUE(l.EnPredefinido);
        EXPECT_EQ(l.foco(), c.campo);
        EXPECT_TRUE(l.habilitado(c.campo));
        EXPECT_EQ(lineas(), 0) << "nothing written while it waits";
        if (c.campo == Campo::Txtdes) {
            EXPECT_EQ(l.campos.Txtdes, "Gasto ") << "a blank after the proposed text";
            EXPECT_DOUBLE_EQ(l.campos.Txthaber, 0) << "an empty credit formula is 0";
        }
        l.Enter(); // the user accepts what the template proposed
        EXPECT_EQ(lineas(), 2);
        EXPECT_FALSE(l.EnPredefinido);
    }
}

TEST_P(Predefinido, RepeatsOnlyABalancedEntry)
{
    plantilla("5", {{"62800001", "10", ""}, {"57200001", "", "10"}}, 2);
    arranca("+5");
    EXPECT_EQ(ventana->ultima->cargas, 3) << "started again twice";
    EXPECT_EQ(lineas(), 6);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(DISTINCT dia_asien) FROM diario"), 3) << "each run a new entry";

    empresa->conexion().execute("DELETE FROM diario");
    plantilla("6", {{"62800001", "10", ""}, {"57200001", "", "4"}}, 2);
    journal::LineaApunte l(empresa->cadena(), *ventana);
    l.ModoEdicion("A");
    l.Enter();
    l.Teclea("+6");
    l.Enter();
    EXPECT_EQ(ventana->ultima->cargas, 1) << "unbalanced: no repeat";
    EXPECT_DOUBLE_EQ(l.Lbldescu, 6);
    EXPECT_EQ(l.foco(), Campo::Txtsubcta) << "completed by hand";
    EXPECT_FALSE(l.EnPredefinido);
}

TEST_P(Predefinido, AFailingStepLeavesTheRun)
{
    plantilla("5", {{"62800001", "10", ""}, {"falla", "", "10"}});
    EXPECT_THROW(arranca("+5"), ErrorDiario);
    EXPECT_FALSE(linea->EnPredefinido);
    EXPECT_EQ(lineas(), 1) << "the line written before the failure stays";
}

TEST_P(Predefinido, ALongTemplateDoesNotGrowTheStack)
{
    std::vector<LineaPlantilla> l;
    for (int i = 0; i < 100; ++i) {
        l.push_back({"62800001", "1", ""});
        l.push_back({"57200001", "", "1"});
    }
    plantilla("9", l);
    arranca("+9");
    EXPECT_EQ(lineas(), 200);
    EXPECT_LT(ventana->ultima->pilaMax - ventana->ultima->pilaMin, 16u * 1024u)
        << "every template line is keyed from the same depth";
}

} // namespace

KOVRA_MOTORES(Predefinido);

} // namespace kovra::pruebas
