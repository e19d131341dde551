// The chart of accounts on a real database: the walk that creates the
// missing levels of a code with the searched code's flags, the flags each
// code allows, modifying a row, deleting a subtree (refused while a
// subaccount hangs from it), and template mode on the companies database.
#include "accounts/Plan.h"
#include "accounts/tests/Entorno.h"

#include <gtest/gtest.h>

using namespace kovra;
using pruebas::InstalacionCuentas;
using pruebas::Motor;
using subcuentas::ClsPlan;

namespace {

class Plan : public pruebas::EntornoPlan {
protected:
    std::string fila(const std::string& cadena, const std::string& tabla, const std::string& cta) const
    {
        return texto(cadena,
                     "SELECT Plan_nom || '|' || Plan_niv || '|' || Plan_per || '|' || Plan_amor FROM " + tabla +
                         " WHERE Plan_cta = ?",
                     {cta});
    }
};

TEST_P(Plan, PrefixWalkCreatesEachMissingLevelWithInheritedFlags)
{
    // A chart without group 5: typing 5720 offers 5, then 57, 572 and 5720.
    ClsPlan p;
    auto e = p.Abre("5720");
    ASSERT_EQ(e.modo, 'A');
    EXPECT_EQ(e.fila.cta, "5");
    EXPECT_EQ(e.fila.niv, 1);
    e.fila.nom = "Cuentas financieras";
    e.fila.per = true; // allowed: the searched code 5720 allows the personal flag
    const char* nombres[] = {"", "Tesorería", "Bancos", "Bancos c/c"};
    const char* codigos[] = {"5", "57", "572", "5720"};
    for (int nivel = 1; nivel <= 4; ++nivel) {
        SCOPED_TRACE(nivel);
        EXPECT_EQ(e.fila.cta, codigos[nivel - 1]);
        if (nivel > 1) {
            EXPECT_TRUE(e.fila.per) << "inherited from the parent just saved";
            EXPECT_TRUE(e.fila.nom.empty());
            e.fila.nom = nombres[nivel - 1];
        }
        const auto r = p.Graba("5720", e);
        EXPECT_EQ(r, nivel < 4 ? ClsPlan::Resultado::Siguiente : ClsPlan::Resultado::Terminado);
    }
    EXPECT_EQ(fila(inst->empresa(), "Plan", "5"), "Cuentas financieras|1|S|N");
    EXPECT_EQ(fila(inst->empresa(), "Plan", "57"), "Tesorería|2|S|N");
    EXPECT_EQ(fila(inst->empresa(), "Plan", "5720"), "Bancos c/c|4|S|N");
    EXPECT_EQ(p.Prefijos("5720").size(), 4u);

    // An empty name is refused and nothing is written.
    auto f = p.Abre("5721");
    ASSERT_EQ(f.modo, 'A');
    EXPECT_EQ(f.fila.cta, "5721");
    EXPECT_EQ(p.Graba("5721", f), ClsPlan::Resultado::NombreVacio);
    EXPECT_EQ(usuario.ultimo(), "El Nombre del Plan no puede ser Vacio");
    EXPECT_EQ(p.Prefijos("5721").back().cta, "572");

    // A code beginning with 0 in an empty chart opens nothing.
    EXPECT_EQ(p.Abre("0123").modo, 'B');
}

TEST_P(Plan, FlagsAllowedBySearchedCode)
{
    struct Caso {
        const char* codigo;
        bool personal, amortizacion;
        const char* titulo;
    };
    const Caso casos[] = {{"6", false, false, "Amortización"},    {"629", false, false, "Amortización"},
                          {"4300", true, false, "Amortización"},  {"47", false, false, "Amortización"},
                          {"4750", false, false, "Amortización"}, {"43", false, false, "Amortización"},
                          {"213", true, true, "Amortización"},    {"1300", true, true, "Subvencion"},
                          {"133", true, false, "Amortización"},   {"520", true, false, "Amortización"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        bool per = true, amor = true;
        ClsPlan::MarcasPermitidas(c.codigo, per, amor);
        EXPECT_EQ(per, c.personal);
        EXPECT_EQ(amor, c.amortizacion);
        EXPECT_EQ(ClsPlan::TituloMarca(c.codigo), c.titulo);
    }
    // A flag the code does not allow is cleared on save; modifying keeps the stored level.
    ClsPlan p;
    InstalacionCuentas::ejecuta(inst->empresa(), "UPDATE Plan SET Plan_niv = 3 WHERE Plan_cta = '62900'");
    auto e = p.Abre("62900");
    ASSERT_EQ(e.modo, 'M');
    e.fila.per = e.fila.amor = true;
    e.fila.nom = "Otros servicios exteriores";
    EXPECT_EQ(p.Graba("62900", e), ClsPlan::Resultado::Terminado);
    EXPECT_EQ(fila(inst->empresa(), "Plan", "62900"), "Otros servicios exteriores|3|N|N");
}

TEST_P(Plan, DeletingASubtree)
{
    ClsPlan p;
    inst->subcuenta("43000001", "CLIENTE UNO");
    usuario.respuestas = {6};
    EXPECT_FALSE(p.Borra("4"));
    EXPECT_EQ(usuario.mensajes.front(), "¿Desea borrar el grupo: 4 ?");
    EXPECT_EQ(usuario.ultimo(), "Imposible borrar el grupo. Tiene SubCuentas");
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM Plan WHERE Plan_cta LIKE '4%'"), "11");

    usuario.respuestas = {7};
    EXPECT_FALSE(p.Borra("57"));
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM Plan WHERE Plan_cta LIKE '57%'"), "2");
    usuario.respuestas = {6};
    EXPECT_TRUE(p.Borra("57"));
    EXPECT_EQ(usuario.mensajes.back(), "¿Desea borrar el subgrupo: 57 ?");
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM Plan WHERE Plan_cta LIKE '57%'"), "0");
    usuario.respuestas = {6};
    EXPECT_FALSE(p.Borra("8"));
    EXPECT_EQ(usuario.ultimo(), "La Cuenta 8 No existe en el Plan");
}

TEST_P(Plan, TemplateModeWorksOnTheCompaniesDatabaseOnly)
{
    const std::string empresaAntes = CadenaConexionEmpresa;
    ClsPlan p(true);
    p.SinAnimoLucro = true;
    auto e = p.Abre("9");
    e.fila.nom = "Grupo nueve";
    EXPECT_EQ(p.Graba("9", e), ClsPlan::Resultado::Terminado);
    EXPECT_EQ(fila(inst->empreKovra(), "PlanSinAnimoLucro", "9"), "Grupo nueve|1|N|N");
    EXPECT_EQ(fila(inst->empreKovra(), "Plan", "9"), "");
    EXPECT_EQ(fila(inst->empresa(), "Plan", "9"), "");
    EXPECT_EQ(CadenaConexionEmpresa, empresaAntes);
    EXPECT_EQ(NivelSubcuenta, 8);
}

KOVRA_MOTORES(Plan);

} // namespace
