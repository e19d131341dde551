// Which fields each account group shows: VAT, cash, bank, sales, withholding,
// pro-rata, customers and suppliers; the annotation list; the form-349 list by
// residence key; the record commands.
#include "accounts/Disposicion.h"

#include <gtest/gtest.h>

using namespace kovra::subcuentas;

namespace {

TEST(Disposicion, ByAccountGroup)
{
    struct Caso {
        const char* codigo;
        bool personal, prorrataEmpresa;
        // ivaCuenta recargoCuenta caja bancoPropio venta marcaRetencion prorrata alerta ocultable tipoIva190 recargo refCat
        const char* esperado;
    };
    const Caso casos[] = {
        {"47200021", false, false, "100000000000"}, // input VAT: its rate only
        {"47700021", false, false, "110000000000"}, // output VAT: rate and surcharge
        {"57000000", false, false, "001000001000"}, // cash
        {"57200001", false, false, "000100001000"}, // own bank
        {"57200001", true, false, "000000011100"},  // bank of a personal chart account: auxiliary tab
        {"52000001", false, false, "000100001000"},
        {"70000001", false, false, "000010001000"}, // sales
        {"47510000", false, false, "000001000000"}, // withholding
        {"47300000", false, false, "000001000000"},
        {"62900001", false, true, "000000101000"},  // pro-rata company
        {"62900001", false, false, "000000001000"}, // no pro-rata: never shown
        {"60000001", false, true, "000000101000"},
        {"43000001", true, false, "000000011011"},  // customer: no VAT kind, surcharge, cadastral reference
        {"44000001", true, false, "000000011011"},
        {"40000001", true, false, "000000011111"},  // supplier
        {"41000001", true, false, "000000011101"},  // creditor
        {"41100001", true, false, "000000011100"},
        {"55500001", false, false, "000000000000"}, // not hideable
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + (c.personal ? " personal" : "") + (c.prorrataEmpresa ? " pro-rata" : ""));
        const auto d = DisposicionDe(c.codigo, c.personal, c.prorrataEmpresa);
        const bool v[] = {d.ivaCuenta, d.recargoCuenta, d.caja,     d.bancoPropio, d.venta,   d.marcaRetencion,
                          d.prorrata,  d.alerta,        d.ocultable, d.tipoIva190, d.recargo, d.refCatastral};
        std::string s;
        for (bool b : v) s += b ? '1' : '0';
        EXPECT_EQ(s, c.esperado);
    }
    EXPECT_EQ(DisposicionDe("40000001", true, false).etiquetaDia, "Día pago...............");
    EXPECT_EQ(DisposicionDe("43000001", true, false).etiquetaDia, "Día cobro..............");
    EXPECT_TRUE(DisposicionDe("43000001", true, false).pedirNif);
    EXPECT_FALSE(DisposicionDe("52000001", true, false).pedirNif);
    EXPECT_TRUE(MuestraTabaco("40000001", 21, true));
    EXPECT_FALSE(MuestraTabaco("40000001", 10, true));
    EXPECT_FALSE(MuestraTabaco("40100001", 21, true));
}

TEST(Disposicion, ListsAndCommands)
{
    EXPECT_EQ(AnotarCobro("43000001").back(), "N - No gestiona Cobros");
    EXPECT_EQ(AnotarCobro("40000001").back(), "N - No gestiona pagos");
    EXPECT_EQ(AnotarCobro("40000001").size(), 4u);

    EXPECT_FALSE(Clave349("43000001", "2").visible);
    const auto intra = Clave349("40000001", "2");
    EXPECT_TRUE(intra.regimenForzado);
    EXPECT_EQ(intra.titulo, "Cl. 349.......");
    EXPECT_EQ(intra.entradas.size(), 4u);
    const auto otro = Clave349("40000001", "1");
    EXPECT_FALSE(otro.regimenForzado);
    EXPECT_EQ(otro.entradas, (std::vector<std::string>{" ", "I - Inversión de Sujeto Pasivo"}));

    const auto nuevo = BotonesDe(true, true, "43000001");
    EXPECT_TRUE(nuevo.grabar);
    EXPECT_FALSE(nuevo.borrar || nuevo.anterior || nuevo.siguiente || nuevo.ocultar || nuevo.extracto || nuevo.acumulados);
    const auto existente = BotonesDe(true, false, "43000001");
    EXPECT_TRUE(existente.borrar && existente.anterior && existente.ocultar && existente.acumulados);
    EXPECT_FALSE(BotonesDe(true, false, "47200021").ocultar);
    EXPECT_FALSE(BotonesDe(false, false, "43000001").grabar);
}

} // namespace
