// The subaccount record on a real database: typed codes, the load of new and
// existing subaccounts (defaults of a personal account, hidden rows), the
// field checks, the save with its third party and note in one transaction,
// deletion and hiding against the journal, navigation, the warning about a
// third party's other subaccounts, notes, and template mode.
#include "accounts/Subcuenta.h"
#include "accounts/tests/Entorno.h"
#include "core/common/ComunKovUfeNotas.h"

#include <gtest/gtest.h>

using namespace kovra;
using pruebas::InstalacionCuentas;
using pruebas::Motor;
using subcuentas::ClsSubcuenta;
using subcuentas::NotasSubcuenta;

namespace {

class Subcuenta : public pruebas::EntornoPlan {
protected:
    std::string nota(const std::string& cuenta) const
    {
        std::string t;
        return ComunKovUfe::LeeNota(std::to_string(CodEmpresa), cuenta, t, 0) ? std::string("<sin nota>") : t;
    }
    // A customer with its third party ready to save.
    void cliente(ClsSubcuenta& s, const std::string& codigo, const std::string& nif = "B12345674")
    {
        ASSERT_EQ(s.CargaSubcuenta(codigo), ClsSubcuenta::Carga::Nueva);
        s.Tercero.Nif = nif;
        s.Tercero.Ape1 = "FERRETERIA GARCIA SL";
        s.Tercero.Pais = "ES";
        s.pon("may_fpago", std::int64_t{1});
    }
};

TEST_P(Subcuenta, TypedCodes)
{
    inst->subcuenta("43000001", "CLIENTE UNO");
    inst->subcuenta("57200001", "BANCO OCULTO", "", 0, "S");
    ClsSubcuenta s;
    struct Caso {
        const char* tecleado;
        ClsSubcuenta::Codigo resultado;
        const char* codigo;
    };
    const Caso casos[] = {
        {"43.1", ClsSubcuenta::Codigo::Valido, "43000001"},
        {"43,25", ClsSubcuenta::Codigo::Valido, "43000025"},
        {"4300", ClsSubcuenta::Codigo::Prefijo, "4300"},      // visible subaccounts begin with it: the list
        {"5720", ClsSubcuenta::Codigo::Valido, "57200000"},   // only a hidden one: zeros
        {"4300000123", ClsSubcuenta::Codigo::Valido, "43000001"}, // cut to the length
        {"0123", ClsSubcuenta::Codigo::FueraDeRango, ""},
        {"ferre", ClsSubcuenta::Codigo::Prefijo, "ferre"},
        {"", ClsSubcuenta::Codigo::Vacio, ""},
        {"-1", ClsSubcuenta::Codigo::Vacio, ""},
        {"99.1", ClsSubcuenta::Codigo::SinPlan, "99000001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleado);
        std::string codigo = c.tecleado;
        EXPECT_EQ(s.CompruebaCodigo(codigo), c.resultado);
        EXPECT_EQ(codigo, c.codigo);
    }
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"La cuenta está fuera de Rango"});
}

TEST_P(Subcuenta, NewPersonalAccountDefaultsAndSaveWithThirdPartyAndNote)
{
    ClsSubcuenta s;
    cliente(s, "43000001");
    EXPECT_EQ(s.CuentaPersonal, "S");
    EXPECT_EQ(s.Titulo(), "( 43000 ) Clientes (euros)");
    EXPECT_EQ(s.texto("may_347"), "S");
    EXPECT_EQ(s.texto("may_tipiva"), "1 ");
    EXPECT_EQ(s.texto("may_anot"), "N");
    EXPECT_EQ(s.texto("may_190"), ""); // a customer takes no form-190 key
    EXPECT_EQ(s.texto("May_Cen"), "0");
    EXPECT_EQ(s.texto("may_baja"), "N");

    // The title is left empty: the save takes the directory entry's name.
    ASSERT_TRUE(s.GrabaSubcuenta(std::string("Paga siempre tarde")));
    EXPECT_EQ(columna("may_titulo", "43000001"), "FERRETERIA GARCIA SL");
    EXPECT_EQ(columna("may_nif", "43000001"), "B12345674");
    EXPECT_EQ(columna("may_347", "43000001"), "S");
    EXPECT_EQ(columna("may_amor", "43000001"), "N");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT Dir_Ape1 FROM DirKov WHERE dir_nif = 'B12345674'"), "FERRETERIA GARCIA SL");
    EXPECT_EQ(nota("43000001"), "Paga siempre tarde");
    EXPECT_FALSE(s.Nuevo);

    // A non-personal new code gets none of those choices.
    ClsSubcuenta b;
    ASSERT_EQ(b.CargaSubcuenta("57200001"), ClsSubcuenta::Carga::Nueva);
    EXPECT_EQ(b.texto("may_347"), "N");
    EXPECT_EQ(b.texto("may_tipiva"), "");
    // A supplier can take a form-190 key: "no key" is chosen.
    ClsSubcuenta p;
    ASSERT_EQ(p.CargaSubcuenta("40000001"), ClsSubcuenta::Carga::Nueva);
    EXPECT_EQ(p.texto("may_190"), " ");
}

TEST_P(Subcuenta, AFailedRowWriteLeavesNoThirdPartyAndNoNote)
{
    ClsSubcuenta s;
    cliente(s, "43000002", "A58818501");
    s.pon("may_titulo", std::string("CLIENTE DOS"));
    // Another workstation saves the same code meanwhile: the insert fails.
    inst->subcuenta("43000002", "OTRO PUESTO");
    EXPECT_ANY_THROW(s.GrabaSubcuenta(std::string("nota")));
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT COUNT(*) FROM DirKov WHERE dir_nif = 'A58818501'"), "0");
    EXPECT_EQ(nota("43000002"), "<sin nota>");
    EXPECT_EQ(columna("may_titulo", "43000002"), "OTRO PUESTO");
}

TEST_P(Subcuenta, FieldChecks)
{
    inst->subcuenta("57000000", "CAJA");
    inst->subcuenta("47300001", "RETENCIONES CLIENTES");
    inst->subcuenta("47510001", "RETENCIONES PROFESIONALES");

    // Non-personal: an empty title is refused; only code, title and own bank are checked.
    ClsSubcuenta v;
    ASSERT_EQ(v.CargaSubcuenta("70000001"), ClsSubcuenta::Carga::Nueva);
    EXPECT_FALSE(v.GrabaSubcuenta());
    EXPECT_EQ(usuario.ultimo(), "El Título de la sucuenta no puede estar vacio");
    EXPECT_EQ(v.Foco, "may_titulo");

    // Personal without a NIF: refused, focus on the NIF, no message.
    ClsSubcuenta c;
    ASSERT_EQ(c.CargaSubcuenta("43000001"), ClsSubcuenta::Carga::Nueva);
    usuario.olvida();
    EXPECT_FALSE(c.ValidaCampo(1, true));
    EXPECT_EQ(c.Foco, "may_nif");
    EXPECT_TRUE(usuario.mensajes.empty());
    c.Tercero.Nif = "B12345674";

    // Payment method: missing fails; a deferred one sets "V" on a new subaccount and needs a collection account.
    c.pon("may_fpago", std::int64_t{9});
    EXPECT_FALSE(c.ValidaCampo(3, false));
    EXPECT_EQ(c.Foco, "may_fpago");
    c.pon("may_fpago", std::int64_t{2});
    EXPECT_TRUE(c.ValidaCampo(3, false));
    EXPECT_EQ(c.NombreFormaPago, "RECIBO 30 DIAS");
    EXPECT_EQ(c.texto("may_anot"), "V");
    EXPECT_FALSE(c.ValidaCampo(4, false));
    EXPECT_EQ(usuario.ultimo(), "Con cobro/pago aplazado debe cubrir cta.cobro/pago");
    c.pon("may_cobro", std::string("57.")); // expanded and found
    EXPECT_TRUE(c.ValidaCampo(4, false));
    EXPECT_EQ(c.texto("may_cobro"), "57000000");
    EXPECT_EQ(c.NombreCobro, "CAJA");
    // A missing collection account the user agrees to leave: deferred still fails.
    c.pon("may_cobro", std::string("57000009"));
    usuario.respuestas = {6};
    EXPECT_FALSE(c.ValidaCampo(4, false));
    EXPECT_EQ(usuario.mensajes[usuario.mensajes.size() - 2], "Cuenta de cobro no creada\n¿Creamos cliente sin cta cobro?");
    EXPECT_EQ(usuario.ultimo(), "Con Forma de Cobro/Pago Aplazado debe cubrir Cta. Cobro/Pago");
    c.pon("may_fpago", std::int64_t{1});
    c.pon("may_cobro", std::string(""));
    EXPECT_TRUE(c.ValidaCampo(4, false));
    // Counterpart missing, answered No.
    c.pon("may_contra", std::string("70000009"));
    usuario.respuestas = {7};
    EXPECT_FALSE(c.ValidaCampo(5, false));
    EXPECT_EQ(usuario.ultimo(), "Contrapartida no creada\n¿Creamos cliente sin contrapartida?");
    c.pon("may_contra", std::string(""));

    // Withholding account: a customer's among the 473 accounts only.
    c.pon("may_cueret", std::string("47510001"));
    EXPECT_FALSE(c.ValidaCampo(6, false));
    EXPECT_EQ(c.texto("may_cueret"), "");
    c.pon("may_cueret", std::string("47300001"));
    EXPECT_TRUE(c.ValidaCampo(6, false));
    EXPECT_EQ(c.NombreRetencion, "RETENCIONES CLIENTES");

    // Bank account: wrong control digits accepted with Yes; IBAN and BIC computed.
    c.pon("may_banco", std::string("21000418"));
    c.pon("may_cta", std::string("990200051332"));
    usuario.respuestas = {7};
    EXPECT_FALSE(c.ValidaCampo(2, false));
    EXPECT_EQ(c.Foco, "may_banco");
    EXPECT_EQ(usuario.ultimo(), "Código de cuenta bancaria erróneo\n¿Desea continuar de todas formas?");
    const auto [banco, cuenta] = cuentaBancaria("21000418", "0200051332");
    c.pon("may_banco", banco);
    c.pon("may_cta", cuenta);
    EXPECT_TRUE(c.ValidaCampo(2, false));
    EXPECT_EQ(c.texto("iban"), Mutilidades::CalculaIban(banco + cuenta, true));
    EXPECT_EQ(c.texto("bic"), "CAIXESBBXXX");
    // A foreign IBAN of 25 or more characters keeps its BIC.
    c.pon("may_banco", std::string(""));
    c.pon("may_cta", std::string(""));
    c.pon("iban", std::string("FR7630006000011234567890189"));
    c.pon("bic", std::string("AGRIFRPPXXX"));
    EXPECT_TRUE(c.ValidaCampo(7, false));
    EXPECT_EQ(c.texto("bic"), "AGRIFRPPXXX");

    // Cost centres: "0" passes; an unknown one fails while centres are on.
    CentrosHabilitados = true;
    c.pon("May_Cen", std::string("9"));
    EXPECT_FALSE(c.ValidaCampo(9, false));
    c.pon("May_Cen", std::string("0"));
    EXPECT_TRUE(c.ValidaCampo(9, false));
    EXPECT_TRUE(c.ValidaCampo(1, true));
}

TEST_P(Subcuenta, LayoutBindsTheVatRateAndOwnBankColumns)
{
    ClsSubcuenta iva;
    ASSERT_EQ(iva.CargaSubcuenta("47700021"), ClsSubcuenta::Carga::Nueva);
    EXPECT_TRUE(iva.disposicion.ivaCuenta && iva.disposicion.recargoCuenta);
    iva.pon("may_titulo", std::string("IVA REPERCUTIDO 21"));
    iva.pon("may_tiva", 21.0);
    iva.pon("may_trec", 5.2);
    ASSERT_TRUE(iva.GrabaSubcuenta());
    EXPECT_EQ(empresa("SELECT may_tiva * 10 + may_trec * 100 FROM mayor WHERE may_cuenta = '47700021'"), "730");

    ClsSubcuenta banco;
    ASSERT_EQ(banco.CargaSubcuenta("57200001"), ClsSubcuenta::Carga::Nueva);
    EXPECT_TRUE(banco.disposicion.bancoPropio);
    const auto [b, c] = cuentaBancaria("21000418", "0200051332");
    banco.pon("may_titulo", std::string("CAIXA C/C"));
    banco.pon("may_banco", b);
    banco.pon("may_cta", c);
    ASSERT_TRUE(banco.GrabaSubcuenta());
    EXPECT_EQ(columna("may_banco", "57200001"), b);
    EXPECT_EQ(columna("bic", "57200001"), "CAIXESBBXXX");
    EXPECT_EQ(columna("iban", "57200001").size(), 24u);
}

TEST_P(Subcuenta, ColumnsOfOtherWritersSurviveASave)
{
    inst->subcuenta("57000000", "CAJA");
    InstalacionCuentas::ejecuta(inst->empresa(),
                                "UPDATE mayor SET may_ClOp = 'X', May_CriCP = 'S', may_clamor = 7, May_ArrendLN = 'S'");
    ClsSubcuenta s;
    ASSERT_EQ(s.CargaSubcuenta("57000000"), ClsSubcuenta::Carga::Existente);
    s.pon("may_titulo", std::string("CAJA CENTRAL"));
    ASSERT_TRUE(s.GrabaSubcuenta());
    EXPECT_EQ(empresa("SELECT may_titulo || may_ClOp || May_CriCP || may_clamor || May_ArrendLN FROM mayor"),
              "CAJA CENTRALXS7S");
}

TEST_P(Subcuenta, HiddenRowsOnLoad)
{
    inst->subcuenta("57000000", "CAJA", "", 0, "S");
    ClsSubcuenta s;
    usuario.respuestas = {7};
    EXPECT_EQ(s.CargaSubcuenta("57000000"), ClsSubcuenta::Carga::Rechazada);
    EXPECT_EQ(usuario.ultimo(), "La subcuenta está oculta.\n¿Desea mostrarla nuevamente?");
    EXPECT_EQ(columna("may_baja", "57000000"), "S");
    usuario.respuestas = {6};
    ASSERT_EQ(s.CargaSubcuenta("57000000"), ClsSubcuenta::Carga::Existente);
    EXPECT_EQ(columna("may_baja", "57000000"), "S"); // stored by the save only
    ASSERT_TRUE(s.GrabaSubcuenta());
    EXPECT_EQ(columna("may_baja", "57000000"), "N");
}

TEST_P(Subcuenta, DeletionAndHidingAgainstTheJournal)
{
    inst->subcuenta("57000000", "CAJA");
    inst->subcuenta("57000001", "CAJA DOS");
    apunte(2019, "57000000"); // an earlier year only
    ComunKovUfe::GrabaNota(std::to_string(CodEmpresa), "57000001", "nota de la caja", true, 0);
    ComunKovUfe::GrabaNota(std::to_string(CodEmpresa), "57000000", "se queda", true, 0);

    ClsSubcuenta s;
    ASSERT_EQ(s.CargaSubcuenta("57000000"), ClsSubcuenta::Carga::Existente);
    usuario.respuestas = {6};
    EXPECT_FALSE(s.Borra());
    EXPECT_EQ(usuario.ultimo(), "Subcuenta: 57000000 con apuntes en algún ejercicio\n\nDebe Borrarlos antes");
    EXPECT_EQ(columna("may_titulo", "57000000"), "CAJA");
    EXPECT_EQ(nota("57000000"), "se queda");
    // Hidden without the open-year warning: one question only.
    usuario.olvida();
    usuario.respuestas = {6};
    EXPECT_TRUE(s.Oculta());
    EXPECT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(columna("may_baja", "57000000"), "S");

    // Journal lines in the open year: hiding asks again; No keeps it active.
    apunte(2021, "57000001");
    ClsSubcuenta t;
    ASSERT_EQ(t.CargaSubcuenta("57000001"), ClsSubcuenta::Carga::Existente);
    usuario.olvida();
    usuario.respuestas = {6, 7};
    EXPECT_FALSE(t.Oculta());
    EXPECT_EQ(usuario.ultimo(), "La subcuenta tiene movimientos en el diario.\n¿Desea darla de baja de todas formas");
    EXPECT_EQ(usuario.estilos.back(), 292);
    EXPECT_EQ(columna("may_baja", "57000001"), "N");

    // Without journal lines the row and its notes go.
    InstalacionCuentas::ejecuta(inst->empresa(), "DELETE FROM diario WHERE dia_cuent = '57000001'");
    usuario.respuestas = {6};
    EXPECT_TRUE(t.Borra());
    EXPECT_EQ(columna("may_titulo", "57000001"), "");
    EXPECT_EQ(nota("57000001"), "<sin nota>");
    EXPECT_EQ(nota("57000000"), "se queda");
}

TEST_P(Subcuenta, NavigationSkipsHiddenSubaccounts)
{
    inst->subcuenta("43000001", "UNO");
    inst->subcuenta("43000002", "DOS", "", 0, "S");
    inst->subcuenta("43000003", "TRES");
    InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO mayor (may_cuenta, may_titulo, may_baja) VALUES ('43000004', 'CUATRO', NULL)");
    ClsSubcuenta s;
    EXPECT_EQ(s.BuscaSiguiente("43000001", true), "43000003");
    EXPECT_EQ(s.BuscaSiguiente("43000003", false), "43000001");
    EXPECT_EQ(s.BuscaSiguiente("43000003", true), "43000004");
    EXPECT_EQ(s.BuscaSiguiente("43000004", true), "");
    EXPECT_EQ(usuario.ultimo(), "Llegamos a la última subcuenta");
    EXPECT_EQ(s.BuscaSiguiente("43000001", false), "");
    EXPECT_EQ(usuario.ultimo(), "Llegamos a la primera subcuenta");
}

TEST_P(Subcuenta, ThirdPartyAlreadyUsed)
{
    inst->subcuenta("43000001", "GARCIA CLIENTE", "B12345674", 0);
    inst->subcuenta("41000001", "GARCIA ACREEDOR", "B12345674", 0);
    inst->subcuenta("43000009", "OTRA DIRECCION", "B12345674", 1);
    ClsSubcuenta s;
    ASSERT_EQ(s.CargaSubcuenta("40000001"), ClsSubcuenta::Carga::Nueva);
    s.Tercero.Nif = "B12345674";
    EXPECT_TRUE(s.AvisaNifUsado());
    EXPECT_EQ(usuario.ultimo(),
              "Nif B12345674 asignado en la/s subcuenta/s:\n\n41000001  GARCIA ACREEDOR\n43000001  GARCIA CLIENTE\n");
    s.Tercero.Nif = "A58818501";
    EXPECT_FALSE(s.AvisaNifUsado());
}

TEST_P(Subcuenta, NotesAreKeyedByTheLoadedCode)
{
    NotasSubcuenta n;
    n.Carga("43000001");
    EXPECT_TRUE(n.SinNota());
    EXPECT_FALSE(n.Graba("")); // unchanged: nothing written
    EXPECT_TRUE(n.Graba("primera"));
    EXPECT_FALSE(n.SinNota());
    EXPECT_TRUE(n.Graba("segunda")); // now an update
    EXPECT_EQ(nota("43000001"), "segunda");
    // The code on screen changes; the note still belongs to the loaded one.
    EXPECT_TRUE(n.Graba("tercera"));
    EXPECT_EQ(nota("43000001"), "tercera");
    usuario.respuestas = {7};
    EXPECT_FALSE(n.Borra());
    EXPECT_EQ(nota("43000001"), "tercera");
    usuario.respuestas = {6};
    EXPECT_TRUE(n.Borra());
    EXPECT_TRUE(n.SinNota());
    EXPECT_EQ(n.Texto(), "");
}

TEST_P(Subcuenta, TemplateModeUsesTheCompaniesDatabaseAndEightDigits)
{
    NivelSubcuenta = 10; // the open company's length; put back by the fixture
    plan("57200", "Bancos", false, false, inst->empreKovra());
    ClsSubcuenta s(true);
    EXPECT_EQ(s.Nivel(), 8);
    std::string codigo = "572.1";
    ASSERT_EQ(s.CompruebaCodigo(codigo), ClsSubcuenta::Codigo::Valido);
    EXPECT_EQ(codigo, "57200001");
    ASSERT_EQ(s.CargaSubcuenta(codigo), ClsSubcuenta::Carga::Nueva);
    s.pon("may_titulo", std::string("BANCO TIPO"));
    ASSERT_TRUE(s.GrabaSubcuenta());
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT may_titulo FROM mayor WHERE may_cuenta = '57200001'"), "BANCO TIPO");
    EXPECT_EQ(columna("may_titulo", "57200001"), "");
    EXPECT_EQ(NivelSubcuenta, 10);
    EXPECT_EQ(CadenaConexionEmpresa, inst->empresa());
    // A template subaccount is deleted without a journal check and leaves the company's notes.
    ComunKovUfe::GrabaNota(std::to_string(CodEmpresa), "57200001", "de la empresa", true, 0);
    usuario.respuestas = {6};
    EXPECT_TRUE(s.Borra());
    EXPECT_EQ(nota("57200001"), "de la empresa");
}

KOVRA_MOTORES(Subcuenta);

} // namespace
