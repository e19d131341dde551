// The selection lists of masters on a real database: what typing in a field
// lists, what is accepted, and the creation offers through the registered
// windows.
#include "core/data/AperturaVentanas.h"
#include "testing/InstalacionCuentas.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/FElegir.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace pruebas = kovra::pruebas;
namespace Elegir = kovra::Elegir;
namespace Ventanas = kovra::Ventanas;
using kovra::dialogs::tagControl;
using kovra::ui::ModalRunner;
using pruebas::InstalacionCuentas;
using pruebas::Motor;
using pruebas::UsuarioRespuestas;

namespace {

// The rows the list shows, column by column joined with "|".
std::vector<std::string> filas(FElegir& f, int columnas)
{
    std::vector<std::string> r;
    for (int i = 0; i < f.grid().rowCount(); ++i) {
        std::string fila;
        for (int c = 0; c < columnas; ++c) fila += (c ? "|" : "") + kovra::db::toText(f.grid().value(i, c));
        r.push_back(fila);
    }
    return r;
}

// Answers the next selection window: checks the rows, then picks one (or closes it with -1).
void responde(std::vector<std::string> esperadas, int columnas, int fila, std::string* cabecera = nullptr)
{
    ModalRunner::expect("FElegir", [=](QDialog& d) {
        auto& f = static_cast<FElegir&>(d);
        EXPECT_EQ(filas(f, columnas), esperadas);
        if (cabecera) *cabecera = f.Cabecera;
        if (fila < 0) {
            ModalRunner::click(d, "Cmdcerrar");
            return;
        }
        f.grid().setRow(fila);
        ModalRunner::click(d, "Cmdcopiar");
    });
}

class ElegirDb : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<InstalacionCuentas>(GetParam());
        campo.setObjectName("TxtCuenta");
    }
    void TearDown() override
    {
        for (const char* v : {"FrmSubCta", "FrmSubCrea", "FrmPlan", "Frmconce"}) Ventanas::Quita(v);
    }
    std::string cuenta(const std::string& tecleado, bool validar = true, bool crear = true, bool sinLista = false)
    {
        campo.setText(QString::fromStdString(tecleado));
        return Elegir::EligeCuenta(&campo, validar, crear, false, sinLista);
    }
    std::string tagCampo() const { return tagControl(&campo).toStdString(); }

    UsuarioRespuestas usuario; // before the installation: it outlives the installation's state
    std::unique_ptr<InstalacionCuentas> inst;
    QLineEdit campo;
};

TEST_P(ElegirDb, ShortNumberListsVisibleSubaccountsOfThatPrefix)
{
    inst->subcuenta("43000002", "Álvarez", "B12345674");
    inst->subcuenta("43000001", "Ñandú SL");
    inst->subcuenta("43000005", "Oculta", "", 0, "S");
    inst->subcuenta("57200001", "Banco");
    InstalacionCuentas::ejecuta(inst->varnel(), "INSERT INTO notas (Emp, Aux, Apli, Texto) VALUES ('1', '43000002', 'C', 'x')");

    responde({"43000001|Ñandú SL||", "43000002|Álvarez|B12345674|*"}, 4, 1);
    EXPECT_EQ(cuenta("430"), "43000002");
    EXPECT_EQ(tagCampo(), "B12345674 - Álvarez");
    EXPECT_TRUE(usuario.mensajes.empty());

    // Nothing under 431: the code is completed with zeros and taken as it stands.
    EXPECT_EQ(cuenta("431", false), "43100000");
    // A short number with the prefix list switched off is taken as typed.
    EXPECT_EQ(cuenta("430", false, false, true), "430");
    // A full code is looked up without a list.
    EXPECT_EQ(cuenta("43.1"), "43000001");
    EXPECT_EQ(tagCampo(), "Ñandú SL");
}

TEST_P(ElegirDb, TitleSearchesFindSpanishLettersAndSortByTitle)
{
    inst->subcuenta("43000003", "Garrido");
    inst->subcuenta("43000001", "GARCÍA");
    inst->subcuenta("43000002", "garaje");
    inst->subcuenta("40000001", "ñoño");
    inst->subcuenta("40000002", "Ñandú SL");
    inst->subcuenta("40000003", "Nuñez");
    inst->subcuenta("40000004", "%descuento");
    inst->subcuenta("40000005", "Xdescuento");

    responde({"43000002|garaje", "43000001|GARCÍA", "43000003|Garrido"}, 2, 2);
    EXPECT_EQ(cuenta("gar"), "43000003");
    responde({"40000002|Ñandú SL", "40000001|ñoño"}, 2, 0);
    EXPECT_EQ(cuenta("ñ"), "40000002");
    // The typed "%" is a character, not a wildcard.
    responde({"40000004|%descuento"}, 2, 0);
    EXPECT_EQ(cuenta("%des"), "40000004");
}

TEST_P(ElegirDb, DigitsAndTitleSearch)
{
    inst->cuentaPlan("43000", "Clientes", true);
    inst->subcuenta("43000001", "Garrido");
    inst->subcuenta("43000007", "Pérez");
    inst->subcuenta("44000001", "Garaje");

    responde({"43000001|Garrido"}, 2, 0);
    EXPECT_EQ(cuenta("430gar"), "43000001");

    // No match: the next free 430 subaccount is offered for creation.
    usuario.respuestas = {7};
    EXPECT_EQ(cuenta("430lop"), "");
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mensajes[0], "La Subcuenta 43000008 no Existe, ¿Desea crearla?");
    EXPECT_EQ(usuario.estilos[0], 68);

    // Ending in a digit: refused.
    usuario.olvida();
    EXPECT_EQ(cuenta("430gar2"), "-1");
    EXPECT_EQ(usuario.ultimo(), "La cuenta especificada es incorrecta.");
    EXPECT_EQ(campo.text(), "");

    // A prefix without any subaccount proposes its first one.
    inst->cuentaPlan("41000", "Acreedores", true);
    usuario.olvida();
    usuario.respuestas = {7};
    EXPECT_EQ(cuenta("410acr"), "");
    EXPECT_EQ(usuario.ultimo(), "La Subcuenta 41000001 no Existe, ¿Desea crearla?");
}

TEST_P(ElegirDb, RefusalsAndMessages)
{
    struct Caso {
        const char* tecleado;
        const char* resultado;
        const char* mensaje;
    } casos[] = {
        {"43'1", "", "La cuenta especificada es incorrecta"},
        {"0", "", "La cuenta está fuera de Rango"},
        {"", "-1", "No existen datos en la condición especificada."},
        {"zz", "-1", "No existen datos en la condición especificada."},
    };
    for (const auto& c : casos) {
        usuario.olvida();
        EXPECT_EQ(cuenta(c.tecleado), c.resultado) << c.tecleado;
        EXPECT_EQ(usuario.ultimo(), c.mensaje) << c.tecleado;
    }
}

TEST_P(ElegirDb, HiddenSubaccountTypedInFull)
{
    inst->subcuenta("43000005", "Oculta", "", 0, "S");
    usuario.respuestas = {7};
    EXPECT_EQ(cuenta("43000005"), "");
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mensajes[0], "43000005-Oculta\nLa subcuenta esta oculta. \n\n¿Desea mostrarla nuevamente?.");
    EXPECT_EQ(usuario.estilos[0], 292);
    EXPECT_TRUE(Elegir::CompruebaSubcuentaOculta("43000005", false));

    usuario.respuestas = {6};
    EXPECT_EQ(cuenta("43000005"), "43000005");
    EXPECT_FALSE(Elegir::CompruebaSubcuentaOculta("43000005", false));
}

TEST_P(ElegirDb, CreationThroughTheChartAndSubaccountWindows)
{
    inst->cuentaPlan("43000", "Clientes", true);
    inst->cuentaPlan("57200", "Bancos", false);
    Ventanas::Propiedades recibidas;
    Ventanas::Registra("FrmSubCta", [&](Ventanas::Propiedades& p) {
        recibidas = p;
        inst->subcuenta(p["MiSubCta"], "Nuevo cliente", "B12345674");
    });

    // A personal account: the full subaccount window.
    usuario.respuestas = {6};
    EXPECT_EQ(cuenta("430.9"), "43000009");
    EXPECT_EQ(usuario.mensajes.at(0), "La Subcuenta 43000009 no Existe, ¿Desea crearla?");
    EXPECT_EQ(recibidas["MiSubCta"], "43000009");
    EXPECT_EQ(recibidas["EsTipo"], "N");
    EXPECT_EQ(tagCampo(), "B12345674 - Nuevo cliente");

    // Any other account: the quick creation window, which is not there yet.
    usuario.olvida();
    usuario.respuestas = {6};
    EXPECT_EQ(cuenta("572.3"), "");
    ASSERT_EQ(usuario.mensajes.size(), 2u);
    EXPECT_EQ(usuario.mensajes[0], "La Subcuenta no Existe, ¿Desea crearla?");
    EXPECT_EQ(usuario.mensajes[1], "La ventana FrmSubCrea no está disponible en este programa.");

    // The chart account is missing: the chart window first; declining stops everything.
    usuario.olvida();
    usuario.respuestas = {7};
    EXPECT_EQ(cuenta("629.1"), "");
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"La Cuenta 62900 No Existe en el Plan de Cuentas\n\n¿ Desea Crearla ?"});
    EXPECT_EQ(campo.text(), "629.1") << "the typed text is put back";

    // Inside the subaccount window its own code field creates the subaccount itself.
    QWidget subcuentas;
    subcuentas.setObjectName("FrmSubCta");
    kovra::dialogs::LoadedForms::add(&subcuentas);
    campo.setObjectName("TCta");
    usuario.olvida();
    EXPECT_EQ(cuenta("430.77"), "43000077");
    EXPECT_TRUE(usuario.mensajes.empty());
    campo.setObjectName("TxtCuenta");
    usuario.respuestas = {6};
    EXPECT_EQ(cuenta("430.78"), "");
    EXPECT_EQ(usuario.ultimo(), "La Subcuenta es Personal, no se puede crear desde esta opción");
    kovra::dialogs::LoadedForms::remove(&subcuentas);
}

TEST_P(ElegirDb, CompaniesActiveAllowedAndFound)
{
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO EmpKovra (emp_cod, Apli, emp_cif, ndir, emp_baja) VALUES "
                                "(1, 'C', 'B11111111', 0, NULL), (2, 'C', 'B22222222', 0, NULL), "
                                "(3, 'O', 'B33333333', 0, NULL), (4, 'C', 'B44444444', 0, ?), "
                                "(5, 'C', 'B55555555', 0, NULL)",
                                {kovra::db::Date::ymd(2019, 5, 1)});
    const char* nombres[] = {"ALFA", "BETA", "OTRA", "DELTA", "GAMMA"};
    for (int i = 0; i < 5; ++i) inst->direccion("B" + std::string(8, static_cast<char>('1' + i)), 0, nombres[i], "SL", "");
    InstalacionCuentas::ejecuta(inst->varnel(), "INSERT INTO notas (Emp, Aux, Apli, Texto) VALUES ('2', '', 'C', 'x')");
    InstalacionCuentas::ejecuta(inst->varnel(), "INSERT INTO permisos (usu, emp, apli, deneg) VALUES ('002', 5, 'C', 1)");

    const auto empresa = [&](const char* t, bool crear, bool acceso, bool bajas) {
        campo.setText(t);
        return Elegir::EligeEmpresa(&campo, crear, acceso, bajas);
    };
    std::string cabecera;
    responde({"1|ALFA SL |B11111111|", "2|BETA SL |B22222222|*", "5|GAMMA SL |B55555555|"}, 4, 1, &cabecera);
    EXPECT_EQ(empresa("", false, true, false), "2");
    EXPECT_EQ(cabecera, "Selección de Empresas");
    EXPECT_EQ(tagCampo(), "BETA SL ");
    responde({"4|DELTA SL |B44444444|"}, 4, 0);
    EXPECT_EQ(empresa("0", false, true, true), "4");
    responde({"2|BETA SL |B22222222|*"}, 4, 0);
    EXPECT_EQ(empresa("bet", false, true, false), "2");

    EXPECT_EQ(empresa("Ferreteria", false, true, false), "") << "five letters or more: no list";
    EXPECT_EQ(usuario.ultimo(), "La Empresa no Existe");

    kovra::CodUsuario = "002";
    responde({"1|ALFA SL |B11111111|", "2|BETA SL |B22222222|*"}, 4, -1);
    EXPECT_EQ(empresa("", false, true, false), "");
    EXPECT_EQ(empresa("5", false, true, false), "");
    EXPECT_EQ(usuario.ultimo(), "No tiene acceso a la empresa: 5");
    EXPECT_EQ(empresa("5", false, false, false), "5");
}

TEST_P(ElegirDb, CompanyNameSearchCountsLettersNotBytes)
{
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO EmpKovra (emp_cod, Apli, emp_cif, ndir, emp_baja) VALUES "
                                "(1, 'C', 'B11111111', 0, NULL), (2, 'C', 'B22222222', 0, NULL)");
    inst->direccion("B11111111", 0, "PEÑALARA", "SL", "");
    inst->direccion("B22222222", 0, "PERAL", "SL", "");
    const auto empresa = [&](const char* t) {
        campo.setText(QString::fromUtf8(t));
        return Elegir::EligeEmpresa(&campo, false, false, false);
    };
    // Four letters, five bytes: still a name search.
    responde({"1|PEÑALARA SL |B11111111|"}, 4, 0);
    EXPECT_EQ(empresa("PEÑA"), "1");
    EXPECT_EQ(tagCampo(), "PEÑALARA SL ");
    // Five letters: no list, and no company has that code.
    EXPECT_EQ(empresa("PEÑAL"), "");
    EXPECT_EQ(usuario.ultimo(), "La Empresa no Existe");
}

TEST_P(ElegirDb, ChartConceptsPredefinedAndSalesPlans)
{
    inst->cuentaPlan("57200", "Bancos", false);
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO PlanSinAnimoLucro (plan_cta, plan_nom) VALUES ('72000', 'Cuotas de asociados')");
    InstalacionCuentas::ejecuta(inst->empreKovra(), "INSERT INTO Plan (plan_cta, plan_nom) VALUES ('70000', 'Ventas')");
    campo.setText("");
    responde({"72000|Cuotas de asociados"}, 2, 0);
    EXPECT_EQ(Elegir::EligePlan(&campo, false, true, "S"), "72000") << "the non-profit templates";
    campo.setText("");
    responde({"57200|Bancos"}, 2, 0);
    EXPECT_EQ(Elegir::EligePlan(&campo, false, false, "S"), "57200") << "without the template flag the model is ignored";
    campo.setText(" 57200 ");
    EXPECT_EQ(Elegir::EligePlan(&campo, false, false, ""), "57200");
    EXPECT_EQ(tagCampo(), "Bancos");

    Ventanas::Registra("FrmPlan", [&](Ventanas::Propiedades& p) { inst->cuentaPlan(p["TxtPlan"], "Nueva", false); });
    usuario.respuestas = {6};
    campo.setText("62900");
    EXPECT_EQ(Elegir::EligePlan(&campo, true, false, ""), "62900") << "the created account comes back in the Tag";

    InstalacionCuentas::ejecuta(inst->empresa(),
                                "INSERT INTO concecta (con_cod, con_nom, con_esp) VALUES (4, 'Pago nómina', 'S'), (5, 'Cobro', NULL)");
    std::string especial;
    campo.setText("4");
    EXPECT_EQ(Elegir::EligeConcepto(&campo, true, especial, false), "4");
    EXPECT_EQ(especial, "S");
    campo.setText("5");
    EXPECT_EQ(Elegir::EligeConcepto(&campo, true, especial, false), "5");
    EXPECT_EQ(especial, "N");
    Ventanas::Registra("Frmconce", [&](Ventanas::Propiedades& p) {
        InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO concecta (con_cod, con_nom) VALUES (?, 'Alquiler')",
                                    {std::int64_t{std::stoll(p["CodCrear"])}});
    });
    usuario.respuestas = {6};
    campo.setText("9");
    EXPECT_EQ(Elegir::EligeConcepto(&campo, true, especial, false), "Alquiler") << "a created concept returns its text";
    campo.setText("pag");
    responde({"4|Pago nómina"}, 2, -1);
    EXPECT_EQ(Elegir::EligeConcepto(&campo, true, especial, false), "") << "the user closed the list";

    InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO predefin (pre_cod, pre_lin, pre_nom) VALUES ('3', 1, 'Nómina'), ('3', 2, 'Nómina')");
    campo.setText("");
    responde({"3|Nómina"}, 2, 0);
    EXPECT_EQ(Elegir::EligePredefinido(&campo, false, false, false), "3");
    EXPECT_EQ(tagCampo(), "Nómina");
    campo.setText("8");
    EXPECT_EQ(Elegir::EligePredefinido(&campo, true, false, false), "");
    QWidget editor;
    editor.setObjectName("FrmPredefin");
    kovra::dialogs::LoadedForms::add(&editor);
    EXPECT_EQ(Elegir::EligePredefinido(&campo, true, false, false), "8") << "the editor creates it itself";
    kovra::dialogs::LoadedForms::remove(&editor);

    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO planes (cod, tip, nom) VALUES (1, 'A', 'Alimentación'), (2, 'B', 'Bazar')");
    campo.setText("1");
    responde({"1|Alimentación"}, 2, 0);
    EXPECT_EQ(Elegir::EligePlanVentas(&campo, "A"), "1") << "the list opens even with a code typed";
    EXPECT_EQ(tagCampo(), "Alimentación");
}

KOVRA_MOTORES(ElegirDb);

} // namespace
