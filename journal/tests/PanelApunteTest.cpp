// The line panel's rules: the entry's imbalance from the loaded rows, the
// links a line enables, and where the modification of a line goes.
#include "journal/PanelApunte.h"
#include "journal/tests/EmpresaDiario.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kovra::pruebas {
namespace {

using journal::JournalRow;
using journal::RutaModificacion;

JournalRow linea(std::int32_t asiento, const std::string& cuenta, double debe, double haber)
{
    JournalRow r;
    r.dia_asien = asiento;
    r.dia_cuent = cuenta;
    r.dia_debe = debe;
    r.dia_haber = haber;
    r.dia_t_dia = "G";
    return r;
}

TEST(PanelApunte, ImbalanceAtFourDecimalsFromTheLoadedRows)
{
    const std::vector<JournalRow> tb = {linea(1, "57000000", 10, 0), linea(1, "70000000", 0, 10),
                                        linea(2, "57000000", 100.004, 0), linea(2, "70000000", 0, 100.00),
                                        linea(3, "57000000", 5, 0)};
    EXPECT_EQ(journal::DescuadreAsiento(tb, 1), 0.0);
    EXPECT_NE(journal::DescuadreAsiento(tb, 2), 0.0); // 0.004 shows as 0,00 yet it is an imbalance
    EXPECT_NEAR(journal::DescuadreAsiento(tb, 2), 0.004, 1e-9);
    EXPECT_EQ(journal::DescuadreAsiento(tb, 3), 5.0);
    EXPECT_EQ(journal::DescuadreAsiento(tb, 9), 0.0);
}

class Enlaces : public PruebaDiario {};

TEST_P(Enlaces, WhichLinksALineEnables)
{
    empresa->apunte(7, 1, 2021, {{"dia_cuent", std::string("47700021")}, {"Dia_BloqueoFac", std::string("S")}});
    using E = std::array<bool, journal::NumEnlaces>;
    struct Caso {
        const char* nombre;
        JournalRow l;
        bool personal, sii;
        E esperado; // Iva, Ret, Plazos, Extracto, Gastos, Ingresos, VerSubcuenta, Adjunto
    };
    auto con = [](JournalRow r, const char* tipo, const char* contra, bool cierre) {
        r.dia_t_dia = tipo;
        r.dia_ctacv = contra;
        if (cierre) r.cierrei = db::Date::ymd(2021, 3, 31);
        return r;
    };
    const std::vector<Caso> casos = {
        {"withholding", linea(1, "47510001", 0, 1), false, false, {0, 1, 0, 1, 0, 0, 0, 0}},
        {"output VAT on income", con(linea(1, "47700021", 0, 1), "G", "70500000", false), false, false, {1, 0, 0, 1, 0, 1, 0, 0}},
        {"output VAT, invoice locked", con(linea(7, "47700021", 0, 1), "G", "70500000", false), false, false, {1, 0, 0, 1, 0, 0, 0, 0}},
        {"output VAT on a customer", con(linea(1, "47700021", 0, 1), "G", "43000001", false), false, false, {1, 0, 0, 1, 0, 0, 0, 0}},
        {"input VAT of a regularisation", con(linea(1, "47200021", 1, 0), "C1", "", false), false, false, {0, 0, 0, 1, 0, 0, 0, 0}},
        {"input VAT closed in the SII period", con(linea(1, "47200021", 1, 0), "G", "", true), false, true, {1, 0, 0, 1, 0, 0, 0, 0}},
        {"input VAT closed before the SII", con(linea(1, "47200021", 1, 0), "G", "", true), false, false, {1, 0, 0, 1, 1, 0, 0, 0}},
        {"loan 523", linea(1, "52300001", 0, 1), false, false, {0, 0, 1, 1, 0, 0, 0, 0}},
        {"supplier, personal", linea(1, "40000001", 0, 1), true, false, {0, 0, 1, 1, 0, 0, 0, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(journal::EnlacesDeLinea(empresa->cadena(), c.l, c.personal, c.sii), c.esperado);
    }
}

TEST(PanelApunte, CashCriterionAndVatClosingIndicator)
{
    JournalRow l = linea(1, "47200021", 1, 0);
    EXPECT_EQ(journal::IndicadorCriterioCaja(l, "31/03/2021"), "");
    l.Dia_CriCP = "Z";
    EXPECT_EQ(journal::IndicadorCriterioCaja(l, "31/03/2021"), "APUNTE EN RECC");
    l.cierrei = db::Date::ymd(2021, 3, 31);
    EXPECT_EQ(journal::IndicadorCriterioCaja(l, "31/03/2021"), "APUNTE EN RECC    Cierre IVA: 31/03/2021");
}

// Records what the routing asked and answers from its tables.
class LibrosGrabados : public journal::LibrosFactura {
public:
    std::map<std::int32_t, std::string> libros;
    bool encontrada = true;
    bool encaja = true;
    std::vector<std::string> preguntas;
    std::string TipoLibro(std::int32_t a, std::int32_t l) override
    {
        preguntas.push_back("libro " + std::to_string(a) + "/" + std::to_string(l));
        return libros.count(a) ? libros[a] : "-1";
    }
    bool FacturaEncontrada(const std::string& k, std::int32_t a) override
    {
        preguntas.push_back("factura " + k + " " + std::to_string(a));
        return encontrada;
    }
    bool EncajaPantalla(const std::string& k, std::int32_t a) override
    {
        preguntas.push_back("mascaras " + k + " " + std::to_string(a));
        return encaja;
    }
};

TEST(PanelApunte, ModificationRouting)
{
    struct Caso {
        const char* nombre;
        std::function<void(JournalRow&, LibrosGrabados&)> prepara;
        bool prorrata, desdeFactura, sii;
        RutaModificacion::Destino destino;
        bool aviso;
        std::int32_t asiento;
    };
    const std::vector<Caso> casos = {
        {"ordinary line", [](JournalRow&, LibrosGrabados&) {}, false, false, false, RutaModificacion::LineaDiario, false, 0},
        {"ordinary line VAT-closed in the SII period", [](JournalRow& l, LibrosGrabados&) { l.cierrei = db::Date::ymd(2021, 3, 31); },
         false, false, true, RutaModificacion::CierreIva, false, 0},
        {"same line before the SII", [](JournalRow& l, LibrosGrabados&) { l.cierrei = db::Date::ymd(2021, 3, 31); },
         false, false, false, RutaModificacion::LineaDiario, false, 0},
        {"received invoice accepted by the SII", [](JournalRow& l, LibrosGrabados& b) { l.Dia_EtdoSII = "A"; b.libros[5] = "G"; },
         false, false, false, RutaModificacion::FacturaGastos, false, 5},
        {"issued invoice under pro-rata", [](JournalRow&, LibrosGrabados& b) { b.libros[5] = "I"; },
         true, false, false, RutaModificacion::FacturaIngresos, false, 5},
        {"cash-criterion payment of invoice 3", [](JournalRow& l, LibrosGrabados& b) { l.Dia_CriCP = "Z"; b.libros[5] = "3"; b.libros[3] = "G"; b.encaja = false; },
         false, false, false, RutaModificacion::FacturaGastos, false, 3},
        {"accepted payment that does not fit", [](JournalRow& l, LibrosGrabados& b) { l.Dia_EtdoSII = "A"; b.libros[5] = "3"; b.libros[3] = "G"; b.encaja = false; },
         false, false, false, RutaModificacion::LineaDiario, false, 0},
        {"link asked, no VAT book", [](JournalRow&, LibrosGrabados&) {}, false, true, false, RutaModificacion::LineaDiario, true, 0},
        {"link asked, invoice not found", [](JournalRow&, LibrosGrabados& b) { b.libros[5] = "G"; b.encontrada = false; },
         false, true, false, RutaModificacion::LineaDiario, true, 0},
        {"collection state K", [](JournalRow& l, LibrosGrabados& b) { l.Dia_EtdoSIICobroMet = "K"; b.libros[5] = "I"; },
         false, false, false, RutaModificacion::FacturaIngresos, false, 5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        JournalRow l = linea(5, "47200021", 1, 0);
        l.dia_lin = 2;
        LibrosGrabados libros;
        c.prepara(l, libros);
        const RutaModificacion r = journal::DecideModificacion(l, c.prorrata, c.desdeFactura, c.sii, libros);
        EXPECT_EQ(r.destino, c.destino);
        EXPECT_EQ(r.avisoSoloDiario, c.aviso);
        EXPECT_EQ(r.asiento, c.asiento);
    }
}

KOVRA_MOTORES(Enlaces);

} // namespace
} // namespace kovra::pruebas
