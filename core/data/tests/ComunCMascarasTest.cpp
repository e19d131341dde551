// Entry-screen masks: prefix lists, customer and supplier accounts, and the
// invoice layout of journal entries.
#include "core/data/ComunCMascaras.h"
#include "testing/InstalacionCuentas.h"

#include <gtest/gtest.h>

namespace pruebas = kovra::pruebas;
namespace ComunC = kovra::ComunC;
using pruebas::InstalacionCuentas;
using pruebas::Motor;

namespace {

TEST(CuentaEnMascara, PrefixListMatching)
{
    struct Caso {
        const char* cuenta;
        const char* lista;
        bool esperado;
    } casos[] = {
        {"43000001", "430", true},
        {"43000001", "400,430", true},
        {"44000001", "400,430", false},
        {"4", "430", true},             // the account is the beginning of the prefix
        {"43000001", "", true},         // an empty list matches everything
        {"57200001", "430,,400", true}, // so does an empty element
        {"57200001", "430,400,", false},  // a trailing comma adds nothing
        {"57200001", "430, 572", false},  // elements are not trimmed
        {"57200001", "430,572", true},
        {"70000001", "7,72", true},
        {"43000001", "43a", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ComunC::CuentaEnMascara(c.cuenta, c.lista), c.esperado) << c.cuenta << " in \"" << c.lista << "\"";
}

class MascarasDb : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<InstalacionCuentas>(GetParam());
    }
    void mascara(int emp, const char* pantalla, const char* tip, const char* ctas, int orden)
    {
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO MascarasKovra2019 (Emp, TipMas, TIP, CTAS, Orden) VALUES (?, ?, ?, ?, ?)",
                                    {std::int64_t{emp}, std::string(pantalla), std::string(tip), std::string(ctas),
                                     std::int64_t{orden}});
    }
    std::unique_ptr<InstalacionCuentas> inst;
};

TEST_P(MascarasDb, CustomerOrSupplierAccount)
{
    bool ingreso = false;
    EXPECT_TRUE(ComunC::EsCuentaClienteProveedor("57200001", ingreso)) << "no customer masks: everything matches";
    EXPECT_TRUE(ingreso);

    mascara(0, "I", "c", " 430,431 ", 1);
    mascara(0, "I", "C", "7", 2); // the income accounts: upper-case C, not customers
    mascara(0, "G", "P", "400,410", 1);
    struct Caso {
        const char* cuenta;
        bool resultado;
        bool ingreso;
    } casos[] = {{"43100001", true, true}, {"41000001", true, false}, {"70000001", false, false},
                 {"57200001", false, false}};
    for (const auto& c : casos) {
        bool flag = false;
        EXPECT_EQ(ComunC::EsCuentaClienteProveedor(c.cuenta, flag), c.resultado) << c.cuenta;
        EXPECT_EQ(flag, c.ingreso) << c.cuenta;
    }

    // A company with masks of its own uses them, not the general set.
    mascara(1, "I", "c", "440", 1);
    bool flag = false;
    EXPECT_FALSE(ComunC::EsCuentaClienteProveedor("43000001", flag));
    EXPECT_TRUE(ComunC::EsCuentaClienteProveedor("44000001", flag));
    EXPECT_TRUE(flag);
}

struct Linea {
    long lin;
    const char* cuenta;
    double debe, haber;
};
struct CasoFactura {
    const char* nombre;
    bool ingreso;
    std::vector<Linea> lineas;
    bool sinFormato;
};

TEST_P(MascarasDb, InvoiceLayoutOfEntries)
{
    const CasoFactura casos[] = {
        {"purchase: supplier, expense, VAT", false, {{1, "40000001", 0, 121}, {2, "62900001", 100, 0}, {3, "47200021", 21, 0}}, false},
        {"purchase paid: supplier debit and bank",
         false,
         {{1, "40000001", 0, 121}, {2, "62900001", 100, 0}, {3, "47200021", 21, 0}, {4, "40000001", 121, 0},
          {5, "57200001", 0, 121}},
         false},
        {"payment without its bank line",
         false,
         {{1, "40000001", 0, 121}, {2, "62900001", 100, 0}, {3, "47200021", 21, 0}, {4, "40000001", 121, 0}},
         true},
        {"VAT pair on an expense",
         false,
         {{1, "40000001", 0, 100}, {2, "60000001", 100, 0}, {3, "47200021", 21, 0}, {4, "47700021", 0, 21}},
         false},
        {"withholding between VAT lines",
         false,
         {{1, "40000001", 0, 106}, {2, "62300001", 100, 0}, {3, "47200021", 21, 0}, {4, "47510001", 0, 15},
          {5, "47200010", 0, 0}},
         false},
        {"withholding before the first VAT line",
         false,
         {{1, "40000001", 0, 106}, {2, "62300001", 100, 0}, {3, "47510001", 0, 15}, {4, "47200021", 21, 0}},
         true},
        {"gap in the line numbers", false, {{1, "40000001", 0, 121}, {2, "62900001", 100, 0}, {4, "47200021", 21, 0}}, true},
        {"purchase without supplier, paid by bank",
         false,
         {{1, "62900001", 100, 0}, {2, "47200021", 21, 0}, {3, "57200001", 0, 121}},
         false},
        {"disbursement line", false,
         {{1, "40000001", 0, 131}, {2, "62900001", 100, 0}, {3, "55500001", 10, 0}, {4, "47200021", 21, 0}}, false},
        {"sale: customer, income, VAT", true, {{1, "43000001", 121, 0}, {2, "70000001", 0, 100}, {3, "47700021", 0, 21}}, false},
        {"sale collected",
         true,
         {{1, "43000001", 121, 0}, {2, "70000001", 0, 100}, {3, "47700021", 0, 21}, {4, "43000001", 0, 121},
          {5, "57000001", 121, 0}},
         false},
        {"refund by hand: customer on the credit side",
         true,
         {{1, "43000001", 0, 121}, {2, "70000001", 100, 0}, {3, "47700021", 21, 0}},
         true},
        {"sale without customer, collected in cash",
         true,
         {{1, "70000001", 0, 100}, {2, "47700021", 0, 21}, {3, "57000001", 121, 0}},
         false},
        {"sale without VAT line", true, {{1, "43000001", 100, 0}, {2, "70000001", 0, 100}}, true},
        {"expense entry read as a sale", true, {{1, "40000001", 0, 121}, {2, "62900001", 100, 0}, {3, "47200021", 21, 0}}, true},
    };
    long asiento = 1;
    for (const auto& c : casos) {
        for (const auto& l : c.lineas) inst->apunte(asiento, l.lin, l.cuenta, l.debe, l.haber);
        EXPECT_EQ(ComunC::SinFormatoFactura(c.ingreso, asiento), c.sinFormato) << c.nombre;
        ++asiento;
    }
    EXPECT_EQ(ComunC::NumeroLineasAsiento(2), 5);
    EXPECT_EQ(ComunC::PrimeraLineaAsiento(2), 1);
    EXPECT_EQ(ComunC::PrimeraLineaAsiento(999), 0);
    EXPECT_EQ(ComunC::NumeroLineasAsiento(999), 0);
}

TEST_P(MascarasDb, CompanyMasksAndNonDeductibleExpenseAccount)
{
    // Supplier 410 and expense 631: an invoice only with the company's own masks and settings.
    const Linea lineas[] = {{1, "41000001", 0, 131}, {2, "62900001", 100, 0}, {3, "47200021", 21, 0}, {4, "63100001", 10, 0}};
    for (const auto& l : lineas) inst->apunte(7, l.lin, l.cuenta, l.debe, l.haber);

    EXPECT_TRUE(ComunC::SinFormatoFactura(false, 7));
    EXPECT_EQ(ComunC::CuentaGastoConfiguracion(), "555");

    mascara(1, "G", "P", "400,410", 1);
    mascara(1, "G", "C", "62", 2);
    mascara(0, "G", "P", "999", 1); // the general set no longer applies
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO Configuracion (Apli, Emp, Tipo, CtaGto) VALUES ('C', 1, 'G', '631')");
    EXPECT_EQ(ComunC::CuentaGastoConfiguracion(), "631");
    EXPECT_EQ(ComunC::LineasRolMascara("G", "pro", 7, 1), 1);
    EXPECT_EQ(ComunC::LineasRolMascara("G", "gnoded", 7, 4), 1);
    EXPECT_FALSE(ComunC::SinFormatoFactura(false, 7));
}

TEST_P(MascarasDb, EmptyMaskElementsAndSeveralMaskRows)
{
    // Supplier 410, expense on 631, VAT: an invoice only through the masks below.
    const Linea lineas[] = {{1, "41000001", 0, 131}, {2, "63100001", 100, 0}, {3, "47200021", 21, 0}};
    for (const auto& l : lineas) inst->apunte(3, l.lin, l.cuenta, l.debe, l.haber);
    EXPECT_TRUE(ComunC::SinFormatoFactura(false, 3));

    // The layout skips the empty element and goes on with the next prefix; the
    // counterpart rows are joined, so the second row's 631 counts too.
    mascara(0, "G", "P", "400,,410", 1);
    mascara(0, "G", "C", "62", 2);
    mascara(0, "G", "C", "631", 3);
    EXPECT_EQ(ComunC::LineasRolMascara("G", "pro", 3, 1), 1);
    EXPECT_EQ(ComunC::LineasRolMascara("G", "contra", 3, 2), 1);
    EXPECT_FALSE(ComunC::SinFormatoFactura(false, 3));

    // The same empty element makes every account a supplier account (no
    // customer mask row with text: the empty customer list matches first).
    mascara(0, "I", "c", "430", 1);
    bool ingreso = true;
    EXPECT_TRUE(ComunC::EsCuentaClienteProveedor("57200001", ingreso));
    EXPECT_FALSE(ingreso);
}

KOVRA_MOTORES(MascarasDb);

} // namespace
