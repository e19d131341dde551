// Quick creation of a subaccount per account group: what each group asks
// and what the row gets; an existing code is updated; a blank description
// or refused bank digits write nothing. Then the template masters import.
#include "accounts/ImportaTipo.h"
#include "accounts/SubCrea.h"
#include "accounts/tests/Entorno.h"

#include <gtest/gtest.h>

using namespace kovra;
using pruebas::InstalacionCuentas;
using pruebas::Motor;
using subcuentas::ClsSubCrea;

namespace {

class SubCrea : public pruebas::EntornoPlan {};

TEST_P(SubCrea, PerGroup)
{
    struct Caso {
        const char* codigo;
        bool prorrataEmpresa;
        int tipoVenta, prorrata;
        bool retencion;
        const char* visibles; // venta prorrata retencion banco caja
        const char* fila;     // may_intra|may_Prorra|may_pr
    };
    const Caso casos[] = {
        {"70000001", false, 1, 0, false, "10000", "E||N"},
        {"70000002", false, 0, 0, false, "10000", "||N"},   // "  - Exenta art. 20" stores a blank
        {"75900001", false, 3, 0, false, "00000", "||N"},   // hidden list: blank
        {"62900001", true, 0, 3, false, "01000", "|C|N"},
        {"62900002", false, 0, 3, false, "00000", "||N"},   // no pro-rata company: blank
        {"47510001", false, 0, 0, true, "00100", "||S"},
        {"47510002", false, 0, 0, false, "00100", "||N"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        AplicaProrrata = c.prorrataEmpresa;
        ClsSubCrea s(c.codigo);
        EXPECT_TRUE(s.Nuevo());
        EXPECT_TRUE(s.TienePlan());
        const bool v[] = {s.MuestraVenta(), s.MuestraProrrata(), s.MuestraRetencion(), s.MuestraBanco(), s.MuestraCaja()};
        std::string vis;
        for (bool b : v) vis += b ? '1' : '0';
        EXPECT_EQ(vis, c.visibles);
        s.Descripcion = "CUENTA " + std::string(c.codigo);
        s.TipoVenta = c.tipoVenta;
        s.Prorrata = c.prorrata;
        s.DesactivaRetencion = c.retencion;
        ASSERT_TRUE(s.Grabar());
        EXPECT_EQ(empresa("SELECT COALESCE(may_intra, '') || '|' || COALESCE(may_Prorra, '') || '|' || may_pr FROM mayor "
                          "WHERE may_cuenta = ?",
                          {std::string(c.codigo)}),
                  c.fila);
    }
    EXPECT_EQ(ClsSubCrea("70000001").Titulo(), "( 70000 ) Ventas de mercaderías");
    EXPECT_FALSE(ClsSubCrea("99000001").TienePlan());
}

TEST_P(SubCrea, BankAndCash)
{
    // Bank code and account, IBAN empty: IBAN computed, BIC from the bank table.
    const auto [banco, cuenta] = cuentaBancaria("21000418", "0200051332");
    ClsSubCrea b("57200001");
    EXPECT_EQ(std::string(b.MuestraBanco() ? "1" : "0") + (b.MuestraCaja() ? "1" : "0"), "10");
    b.Descripcion = "CAIXA";
    b.Banco = banco;
    b.CuentaBanco = cuenta;
    ASSERT_TRUE(b.Grabar());
    EXPECT_EQ(columna("iban", "57200001"), Mutilidades::CalculaIban(banco + cuenta, true));
    EXPECT_EQ(columna("bic", "57200001"), "CAIXESBBXXX");
    EXPECT_EQ(columna("may_banco", "57200001"), banco);

    // Only a Spanish IBAN and no bank code: the BIC ends empty. A foreign one keeps its BIC.
    ClsSubCrea e("57200002");
    e.Descripcion = "BANCO SIN CODIGO";
    e.Iban = Mutilidades::CalculaIban(banco + cuenta, true);
    e.Bic = "XXXXESXX";
    ASSERT_TRUE(e.Grabar());
    EXPECT_EQ(columna("bic", "57200002"), "");
    ClsSubCrea f("57200003");
    f.Descripcion = "BANCO FRANCES";
    f.Iban = "FR7630006000011234567890189";
    f.Bic = "AGRIFRPPXXX";
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(columna("bic", "57200003"), "AGRIFRPPXXX");

    // Wrong control digits answered No: nothing written.
    ClsSubCrea m("57200004");
    m.Descripcion = "MAL";
    m.Banco = "21000418";
    m.CuentaBanco = "990200051332";
    usuario.respuestas = {7};
    EXPECT_FALSE(m.Grabar());
    EXPECT_EQ(columna("may_titulo", "57200004"), "");

    // Cash: the collection mode and other means.
    ClsSubCrea c("57000001");
    c.Descripcion = "CAJA";
    c.CobEfec = "P";
    c.Medio = "CHEQUE 12";
    ASSERT_TRUE(c.Grabar());
    EXPECT_EQ(columna("May_CobEfec", "57000001") + columna("May_DesOM", "57000001"), "PCHEQUE 12");

    // A blank description is refused; an existing code is loaded and updated.
    ClsSubCrea vacia("57000002");
    vacia.Descripcion = "   ";
    EXPECT_FALSE(vacia.Grabar());
    EXPECT_EQ(usuario.ultimo(), "Debe especificar la descripción");
    EXPECT_EQ(columna("may_titulo", "57000002"), "");
    ClsSubCrea x("57000001");
    EXPECT_FALSE(x.Nuevo());
    EXPECT_EQ(x.Descripcion, "CAJA");
    EXPECT_EQ(x.CobEfec, "P");
    x.Descripcion = "CAJA CENTRAL";
    ASSERT_TRUE(x.Grabar());
    EXPECT_EQ(columna("may_titulo", "57000001"), "CAJA CENTRAL");
}

TEST_P(SubCrea, TemplateImport)
{
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO Plan (Plan_cta, Plan_nom, Plan_niv) VALUES ('1', 'Financiación básica', 1)");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO concecta (con_cod, con_nom) VALUES (1, 'Pago')");
    {
        subcuentas::ClsImportaTipo i;
        EXPECT_FALSE(i.PlanBloqueado());
        EXPECT_FALSE(i.Importar());
        EXPECT_EQ(usuario.ultimo(), "Debe Seleccionar algún fichero a importar");
        i.Plan = true;
        usuario.respuestas = {7};
        EXPECT_FALSE(i.Importar());
        EXPECT_EQ(empresa("SELECT COUNT(*) FROM Plan"), "17");
        usuario.respuestas = {6};
        EXPECT_TRUE(i.Importar());
        EXPECT_EQ(usuario.ultimo(), "Proceso de Importación Terminado");
        EXPECT_EQ(empresa("SELECT Plan_nom FROM Plan"), "Financiación básica");
    }
    // With journal lines the chart and the subaccounts stay; the concepts may go.
    apunte(2020, "57000000");
    subcuentas::ClsImportaTipo j;
    EXPECT_TRUE(j.PlanBloqueado());
    j.Plan = j.Conceptos = true;
    usuario.respuestas = {6};
    EXPECT_TRUE(j.Importar());
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM Plan"), "1");
    EXPECT_EQ(empresa("SELECT con_nom FROM concecta"), "Pago");
}

KOVRA_MOTORES(SubCrea);

} // namespace
