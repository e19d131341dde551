// Account masks on a real companies database: which set a company reads per
// kind, its copy made by the first saved change (and only then), the
// normalisation of a typed list, and the rules of the income-tax lines.
#include "accounts/Mascaras.h"
#include "accounts/tests/Entorno.h"
#include "core/data/TablasMaestras.h"

#include <gtest/gtest.h>

using namespace kovra;
using pruebas::InstalacionCuentas;
using namespace kovra::mascaras;

namespace {

TEST(MascarasModelo, KindReadForTheAnnualAccountsModel)
{
    struct {
        const char *tipo, *modelo, *leido;
    } casos[] = {{"P", "A", "C"}, {"B", "A", "D"}, {"P", "S", "F"}, {"B", "S", "E"},
                 {"P", "P", "P"}, {"B", "", "B"},  {"G", "A", "G"}, {"R", "S", "R"}};
    for (const auto& k : casos) EXPECT_EQ(TipoSegunModelo(k.tipo, k.modelo), k.leido) << k.tipo << k.modelo;
    EXPECT_EQ(CompletaSubcuentas("628,6280001,62900000123,62800010", 10), "628,6280000001,6290000123,6280000010");
    EXPECT_TRUE(ValidaGrupos628629(""));
    EXPECT_TRUE(ValidaGrupos628629("628,62900001"));
    EXPECT_FALSE(ValidaGrupos628629("628,640"));
}

class Mascaras : public pruebas::EntornoPlan {
protected:
    void SetUp() override
    {
        EntornoPlan::SetUp();
        if (IsSkipped()) return;
        db::SchemaRegistry r;
        tablas::declaraMaestras(r);
        db::upgradeDatabase(inst->empreKovra(), r);
        const struct {
            const char* tipo;
            int orden;
            const char *tip, *tit, *ctas;
        } lineas[] = {{"G", 1, "P", "Proveedores", "400,410"}, {"G", 2, "C", "Gastos", "6"},
                      {"B", 1, "S", "Inmovilizado", "20,21"},   {"R", 3, "T", "Compras", "60000001"},
                      {"R", 5, "T", "Servicios", "62300001"},   {"R", 10, "T", "Manutención", ""},
                      {"R", 16, "T", "Otros", ""}};
        for (const auto& l : lineas)
            InstalacionCuentas::ejecuta(inst->empreKovra(),
                                        "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIP, TIT, CTAS, Editable) VALUES (0, ?, ?, ?, ?, ?, 'S')",
                                        {std::string(l.tipo), std::int64_t{l.orden}, std::string(l.tip), std::string(l.tit),
                                         std::string(l.ctas)});
    }
    std::string filas(long emp, const char* tipo) const
    {
        return texto(inst->empreKovra(), "SELECT COUNT(*) FROM MascarasKovra2019 WHERE Emp = ? AND TipMas = ?",
                     {std::int64_t{emp}, std::string(tipo)});
    }
};

TEST_P(Mascaras, ListsAreNormalisedOrRefused)
{
    struct Caso {
        const char* texto;
        const char* tipo;
        int maximo;
        const char* lista; // nullptr: refused
        const char* mensaje;
    };
    const Caso casos[] = {
        {"43 ,?57,6.1", "R", 10, "43,?57,6000000001", ""},
        {"4300000123", "G", 8, "43000001", ""},
        {"60,,62", "G", 8, "60,0,62", ""},
        {"60,,62", "B", 8, nullptr, "La longitud de la cuenta  (0)\ndebe estar entre el nivel contable (1 y 8).\n\nRevise las cuentas."},
        {"-603", "B", 8, nullptr, "La longitud de la cuenta  (0)\ndebe estar entre el nivel contable (1 y 8).\n\nRevise las cuentas."},
        {"12345,?1234", "E", 4, "1234,?1234", ""},
        {"", "B", 8, "", ""},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.texto + std::string("/") + k.tipo);
        usuario.olvida();
        const auto r = ValidaCuentas(k.texto, k.tipo, k.maximo);
        EXPECT_EQ(r.valida, k.lista != nullptr);
        if (k.lista) EXPECT_EQ(r.lista, k.lista);
        EXPECT_EQ(r.mensaje, k.mensaje);
    }
    usuario.olvida();
    ValidaCuentas("-603", "B", 8);
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"La cuenta está fuera de Rango"});
}

TEST_P(Mascaras, TheFirstSavedChangeCopiesThatKindOnly)
{
    EXPECT_EQ(Propietario(1, "G"), 0);
    Linea l{"G", 2, "Gastos", "6"};
    ASSERT_TRUE(GrabaLinea(l, "6", false)); // unchanged: nothing written, no copy
    EXPECT_EQ(filas(1, "G"), "0");
    l.cuentas = "60, 62";
    ASSERT_TRUE(GrabaLinea(l, "6", false));
    EXPECT_EQ(Propietario(1, "G"), 1);
    EXPECT_EQ(Propietario(1, "B"), 0);
    EXPECT_EQ(Propietario(1, ""), 1);
    EXPECT_EQ(filas(1, "G"), "2");
    EXPECT_EQ(filas(1, "B"), "0");
    const auto propias = Lineas(1, "G");
    ASSERT_EQ(propias.size(), 2u);
    EXPECT_EQ(propias[0].cuentas, "400,410");
    EXPECT_EQ(propias[1].cuentas, "60,62");
    EXPECT_EQ(Lineas(0, "G")[1].cuentas, "6") << "the general set is unchanged";
}

TEST_P(Mascaras, IncomeTaxLinesRules)
{
    NivelSubcuenta = 10;
    Linea diez{"R", 10, "Manutención", "640"};
    EXPECT_FALSE(GrabaLinea(diez, "", false));
    EXPECT_EQ(usuario.ultimo(), "Las subcuentas deben de ser cuentas de grupos '628 o 629' ");
    EXPECT_EQ(filas(1, "R"), "0");
    Linea otros{"R", 16, "Otros", "60000001"};
    EXPECT_TRUE(GrabaLinea(otros, "", false)) << usuario.ultimo(); // line 16 may repeat line 3
    // Line 3 of the company's copy now holds 6000000001 (completed to 10 digits).
    Linea servicios{"R", 5, "Servicios", "62300001,6000000001"};
    EXPECT_FALSE(GrabaLinea(servicios, "62300001", false));
    EXPECT_EQ(usuario.ultimo(), "la cuenta 6000000001 ya está asignada en el título Compras");
    // The company's whole subaccounts of lines 3, 4, 10 and 14 follow its length.
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT CTAS FROM MascarasKovra2019 WHERE Emp = 1 AND Orden = 3"), "6000000001");
}

TEST_P(Mascaras, RestoreAndCopyOfACompanysOwnKinds)
{
    // Company 1 owns B, G and P lines; company 2 owns G and B lines.
    for (const auto& [emp, tipo] : {std::pair{1, "B"}, {1, "G"}, {1, "P"}, {2, "G"}, {2, "B"}, {2, "P"}})
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIT, CTAS) VALUES (?, ?, 1, 'L', ?)",
                                    {std::int64_t{emp}, std::string(tipo), "propia" + std::to_string(emp)});
    Restaura(1, {"B", "G"}, false);
    EXPECT_EQ(TiposPropios(1), std::vector<std::string>{"P"});
    // Copying G replaces the destination's G and keeps its B; copying a kind
    // the origin has not changed (B, now general) leaves the destination on
    // the general set for it.
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIT, CTAS) VALUES (1, 'G', 1, 'L', 'nueva1')");
    Copia(1, 2, {"G", "B"}, false);
    EXPECT_EQ(TiposPropios(2), (std::vector<std::string>{"G", "P"}));
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT CTAS FROM MascarasKovra2019 WHERE Emp = 2 AND TipMas = 'G'"), "nueva1");
    // Every own row to a company that has none.
    Copia(1, 3, {}, true);
    EXPECT_EQ(TiposPropios(3), (std::vector<std::string>{"G", "P"}));
    Restaura(1, {}, true);
    EXPECT_TRUE(TiposPropios(1).empty());
}

TEST_P(Mascaras, OwnMasksSummaryNamesTheKnownKindsOnly)
{
    EXPECT_EQ(ResumenPropias({}), "Máscaras Específicas: ");
    EXPECT_EQ(ResumenPropias({"B", "E", "G", "R"}), "Máscaras Específicas: \r  Balances Pymes\r  Facturas de Gastos\r  Renta");
    EXPECT_EQ(ResumenPropias({"C", "D", "1"}),
              "Máscaras Específicas: \r  Pérdidas y Ganancias Abreviado\r  Balances Abreviado\r  Modelo 130");
}

TEST_P(Mascaras, OlderMaskTableReplacesTheOwnersRows)
{
    const char* crea = "CREATE TABLE MascarasKov (TipMas nvarchar(1), A_P nvarchar(1), GRUP int, SGRU int, "
                       "GRUP1 nvarchar(5), TIP nvarchar(1), TIT nvarchar(150), CTAS nvarchar(250), Suma nvarchar(50), "
                       "Clsuma int, Ctaanu1 nvarchar(20), Ctaanu2 nvarchar(20), Total nvarchar(50), Orden int)";
    // A company without the older table has nothing to import.
    EXPECT_FALSE(HayAntiguas(1));
    // The company's older rows replace its own rows, with a title that would
    // break any statement built by pasting values; the older table goes.
    InstalacionCuentas::ejecuta(inst->empresa(), crea);
    InstalacionCuentas::ejecuta(inst->empresa(),
                                "INSERT INTO MascarasKov (TipMas, TIP, TIT, CTAS, Orden) VALUES ('G', 'C', 'Gastos d''O''Neill', '6,7', 4)");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIT, CTAS) VALUES (1, 'B', 1, 'L', 'x')");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, TIT, CTAS) VALUES (2, 'B', 1, 'L', 'y')");
    ASSERT_TRUE(HayAntiguas(1));
    ImportaAntiguas(1);
    EXPECT_EQ(TiposPropios(1), std::vector<std::string>{"G"});
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT TIT || '|' || CTAS || '|' || Orden FROM MascarasKovra2019 WHERE Emp = 1"),
              "Gastos d'O'Neill|6,7|4");
    EXPECT_EQ(TiposPropios(2), std::vector<std::string>{"B"});
    EXPECT_FALSE(HayAntiguas(1));
    // The general set: a missing table is a reported error; rows replace
    // every general row.
    EXPECT_FALSE(HayAntiguas(0));
    InstalacionCuentas::ejecuta(inst->empreKovra(), crea);
    EXPECT_FALSE(HayAntiguas(0));
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO MascarasKov (TipMas, TIP, TIT, CTAS, Orden) VALUES ('P', 'S', 'Ventas', '70', 1)");
    ASSERT_TRUE(HayAntiguas(0));
    ImportaAntiguas(0);
    EXPECT_EQ(TiposPropios(0), std::vector<std::string>{"P"});
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT TIT || CTAS FROM MascarasKovra2019 WHERE Emp = 0"), "Ventas70");
    EXPECT_EQ(TiposPropios(1), std::vector<std::string>{"G"});
}

KOVRA_MOTORES(Mascaras);

} // namespace
