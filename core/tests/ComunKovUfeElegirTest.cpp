// The pick lists of shared routines on a real database: subaccount fields with
// their prefix lists, VAT subaccounts, centres, payment methods, BICs,
// statement layouts, the NIF lists and checks, tax offices and co-owners.
#include "core/windows/ComunKovUfeCuentasUi.h"
#include "core/windows/ComunKovUfeElegir.h"
#include "core/windows/ComunKovUfeElegirBancos.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ServiciosDirectorio.h"
#include "testing/InstalacionCuentas.h"
#include "core/dialogs/FElegir.h"
#include "core/dialogs/MsgFrm.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <algorithm>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace pruebas = kovra::pruebas;
namespace Ventanas = kovra::Ventanas;
namespace Directorio = kovra::Directorio;
using kovra::dialogs::tagControl;
using kovra::ui::ModalRunner;
using pruebas::InstalacionCuentas;
using pruebas::Motor;
using pruebas::UsuarioRespuestas;

namespace {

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

// Answers the next selection window: checks its rows (and its column count),
// then picks one, or closes it with -1.
void responde(std::vector<std::string> esperadas, int columnas, int fila, int totalColumnas = -1)
{
    ModalRunner::expect("FElegir", [=](QDialog& d) {
        auto& f = static_cast<FElegir&>(d);
        EXPECT_EQ(filas(f, columnas), esperadas);
        if (totalColumnas >= 0) {
            EXPECT_EQ(f.grid().columnCount(), totalColumnas);
        }
        if (fila < 0) {
            ModalRunner::click(d, "Cmdcerrar");
            return;
        }
        f.grid().setRow(fila);
        ModalRunner::click(d, "Cmdcopiar");
    });
}

class PickListsDb : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<InstalacionCuentas>(GetParam());
        Directorio::Restaura();
    }
    void TearDown() override
    {
        Directorio::Restaura();
        for (const char* v : {"FrmSubCta", "FrmSubCrea", "FrmCentros", "FrmPago", "frmDirKov", "FrmLextrac"})
            Ventanas::Quita(v);
    }
    std::string subcuenta(const std::string& tecleado, const std::string& prefijos, bool cargar = false,
                          bool crear = false, const std::string& ventana = {}, bool siguiente = false)
    {
        campo.setText(QString::fromStdString(tecleado));
        return ComunKovUfe::EligeSubcuenta(&campo, prefijos, cargar, crear, datos, siguiente, ventana);
    }
    std::string tagCampo() const { return tagControl(&campo).toStdString(); }

    UsuarioRespuestas usuario; // before the installation: it outlives the installation's state
    std::unique_ptr<InstalacionCuentas> inst;
    QLineEdit campo;
    ComunKovUfe::DatosSubcuenta datos;
};

TEST_P(PickListsDb, SubaccountFieldWithPrefixLists)
{
    for (const auto& [c, t] : std::vector<std::pair<const char*, const char*>>{
             {"60000001", "Compras"}, {"64000001", "Sueldos"}, {"64900001", "Otros gastos sociales"},
             {"62900001", "Garaje"}, {"43000001", "Garrido"}, {"44000001", "García"}, {"43000002", "Pérez"},
             {"47510001", "Retención profesionales"}, {"47510002", "Retención sin pantalla"}})
        inst->subcuenta(c, t, std::string(c).substr(0, 1) == "4" ? "B12345674" : "");
    inst->subcuenta("60000002", "Compras ocultas", "", 0, "S");
    InstalacionCuentas::ejecuta(inst->empresa(), "UPDATE mayor SET may_pr = 'S' WHERE may_cuenta = '47510002'");

    // A number outside the list: refused before any list.
    EXPECT_EQ(subcuenta("43", "6"), "");
    EXPECT_EQ(usuario.ultimo(), "La cuenta no está incluida en la máscara");

    // The 6 list: hidden ones and 64 other than 649 left out.
    responde({"60000001|Compras", "62900001|Garaje", "64900001|Otros gastos sociales"}, 2, 1, 2);
    EXPECT_EQ(subcuenta("6", "6"), "62900001");

    // Two prefixes and a title: one bracket of prefixes, then the title, sorted by title; NIF column.
    responde({"44000001|García", "43000001|Garrido"}, 2, 0, 3);
    EXPECT_EQ(subcuenta("gar", "43,44"), "44000001");

    // Spanish letters: case-insensitive, accents kept.
    inst->subcuenta("43000009", "Ñandú SL", "B76543210");
    responde({"43000009|Ñandú SL"}, 2, 0);
    EXPECT_EQ(subcuenta("ñan", "43"), "43000009");
    responde({"44000001|García"}, 2, 0);
    EXPECT_EQ(subcuenta("GARCÍ", "43,44"), "44000001");

    // Digits and a title: by account.
    responde({"43000001|Garrido"}, 2, 0);
    EXPECT_EQ(subcuenta("430gar", "43,44"), "43000001");

    // A withholding list leaves out those that do not open the withholding window.
    responde({"47510001|Retención profesionales"}, 2, 0);
    EXPECT_EQ(subcuenta("", "4751"), "47510001");

    // Group 3 is never accepted outside the subsidies window.
    usuario.olvida();
    EXPECT_EQ(subcuenta("30000001", ""), "");
    EXPECT_EQ(usuario.ultimo(), "No se pueden incluir contrapartidas del Grupo 3 desde entrada de Ingresos/Gastos.");
    EXPECT_EQ(subcuenta("30000001", "3", false, false, "frmSubven"), "30000001");

    // A full code that exists returns at once; "0" ends at the expansion.
    EXPECT_EQ(subcuenta("430.2", "43", true), "43000002");
    EXPECT_EQ(datos.Cuenta, "43000002");
    EXPECT_EQ(subcuenta("0", ""), "");
    EXPECT_EQ(usuario.ultimo(), "La cuenta está fuera de Rango");

    // The next free code, without a list.
    EXPECT_EQ(subcuenta("430", "43", false, false, {}, true), "43000010");
    EXPECT_EQ(subcuenta("410", "4", false, false, {}, true), "41000001");
}

TEST_P(PickListsDb, SubaccountCreationAndHiddenSubaccounts)
{
    inst->cuentaPlan("43000", "Clientes", true);
    inst->subcuenta("62900001", "Servicios ocultos", "", 0, "S");
    Ventanas::Propiedades recibidas;
    Ventanas::Registra("FrmSubCta", [&](Ventanas::Propiedades& p) {
        recibidas = p;
        inst->subcuenta(p["MiSubCta"], "IVA nuevo");
    });

    // 472 goes through the full subaccount window, even when not personal.
    usuario.respuestas = {6};
    EXPECT_EQ(subcuenta("472.4", "", true, true), "47200004");
    EXPECT_EQ(usuario.mensajes.at(0), "La Subcuenta 47200004 no Existe, ¿Desea crearla?");
    EXPECT_EQ(recibidas["MiSubCta"], "47200004");
    EXPECT_EQ(datos.Titulo, "IVA nuevo") << "the record is read after the creation";

    // Any other non-personal account: the quick creation question.
    usuario.olvida();
    usuario.respuestas = {7};
    EXPECT_EQ(subcuenta("572.1", "", true, true), "");
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"La Subcuenta no Existe, ¿Desea crearla?"});
    // Without the load-data flag the code comes back unchecked.
    usuario.respuestas = {7};
    EXPECT_EQ(subcuenta("572.1", "", false, true), "57200001");

    // A hidden subaccount with the load-data flag: declining keeps it hidden.
    usuario.olvida();
    usuario.respuestas = {7};
    EXPECT_EQ(subcuenta("629.1", "6", true), "");
    EXPECT_EQ(usuario.ultimo(), "62900001-Servicios ocultos\nLa subcuenta esta oculta. \n\n¿Desea mostrarla nuevamente?.");
    EXPECT_TRUE(datos.Baja);
    usuario.respuestas = {6};
    EXPECT_EQ(subcuenta("629.1", "6", true), "62900001");
    EXPECT_FALSE(datos.Baja);
    EXPECT_EQ(kovra::db::toText(InstalacionCuentas::valor(inst->empresa(),
                                                          "SELECT may_baja FROM mayor WHERE may_cuenta = '62900001'")),
              "N");
}

TEST_P(PickListsDb, VatSubaccountsAndGroups)
{
    kovra::NivelSubcuenta = 10;
    inst->subcuenta("4770000012", "IVA repercutido 12");
    inst->subcuenta("4770000021", "IVA repercutido 21");
    inst->subcuenta("4720000021", "IVA soportado 21");

    campo.setText("12");
    EXPECT_EQ(ComunKovUfe::EligeSubcuentaTitulo(&campo, true, "47700", false, true), "4770000012");
    EXPECT_EQ(campo.text(), "4770000012");
    EXPECT_EQ(tagCampo(), "IVA repercutido 12");
    campo.setText("4720000012");
    EXPECT_EQ(ComunKovUfe::EligeSubcuentaTitulo(&campo, true, "47700", false, true), "4770000012")
        << "the prefix takes the place of the first five digits";
    campo.setText("477.1");
    EXPECT_EQ(ComunKovUfe::EligeSubcuentaTitulo(&campo, false, "47700", false, true), "4770000001");
    campo.setText("");
    responde({"4770000012|IVA repercutido 12", "4770000021|IVA repercutido 21"}, 2, 1);
    EXPECT_EQ(ComunKovUfe::EligeSubcuentaTitulo(&campo, true, "47700", false, true), "4770000021");
    campo.setText("IVA repercutido 2");
    responde({"4770000021|IVA repercutido 21"}, 2, 0);
    EXPECT_EQ(ComunKovUfe::EligeSubcuentaTitulo(&campo, true, "47700", false, true), "4770000021");

    inst->subcuenta("6000000001", "Compras", "", 0, "S");
    inst->subcuenta("6210000001", "Arrendamientos");
    campo.setText("");
    responde({"4720000021|IVA soportado 21", "6000000001|Compras"}, 2, 1);
    EXPECT_EQ(ComunKovUfe::EligeSubcuentaGrupos(&campo, "472,600", 3), "6000000001") << "hidden ones too";
    EXPECT_EQ(tagCampo(), "Compras");
}

TEST_P(PickListsDb, CentresAndPaymentMethods)
{
    InstalacionCuentas::ejecuta(inst->empresa(),
                                "INSERT INTO Centros (Cen_Cod, Cen_Des) VALUES ('005', 'Tienda'), ('234', 'Almacén')");
    const auto centro = [&](const char* t, bool comprobar, bool crear) {
        campo.setText(t);
        return ComunKovUfe::EligeCentro(&campo, comprobar, crear);
    };
    EXPECT_EQ(centro("5", true, false), "005");
    EXPECT_EQ(tagCampo(), "Tienda");
    EXPECT_EQ(centro("1234", true, false), "234");
    responde({"005|Tienda", "234|Almacén"}, 2, 1);
    EXPECT_EQ(centro("000", true, false), "234");
    responde({"234|Almacén"}, 2, 0);
    EXPECT_EQ(centro("alm", true, false), "234");
    EXPECT_EQ(centro("7", false, false), "007") << "unchecked without the check flag";
    EXPECT_EQ(centro("7", true, false), "");
    Ventanas::Registra("FrmCentros", [&](Ventanas::Propiedades& p) {
        InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO Centros (Cen_Cod, Cen_Des) VALUES (?, 'Nuevo')", {p["CodC"]});
    });
    usuario.respuestas = {6};
    EXPECT_EQ(centro("7", true, true), "007");
    EXPECT_EQ(usuario.ultimo(), "EL Centro Especificado No Existe\n\n¿ Desea Crearlo ?");

    InstalacionCuentas::ejecuta(inst->empresa(), "INSERT INTO fpagos (Fpa_Cod, fpa_des) VALUES (1, 'Contado'), "
                                                 "(30, 'Recibo a 30'), (120, 'Interno')");
    const auto forma = [&](const char* t, bool crear) {
        campo.setText(t);
        return ComunKovUfe::EligeFormaPago(&campo, crear, false);
    };
    responde({"1|Contado", "30|Recibo a 30"}, 2, 1);
    EXPECT_EQ(forma("", false), "30");
    EXPECT_EQ(tagCampo(), "Recibo a 30");
    responde({"30|Recibo a 30"}, 2, 0);
    EXPECT_EQ(forma("rec", false), "30");
    EXPECT_EQ(forma("45", false), "");
    QWidget pagos;
    pagos.setObjectName("FrmPago");
    kovra::dialogs::LoadedForms::add(&pagos);
    usuario.olvida();
    EXPECT_EQ(forma("45", true), "45") << "inside the payment-methods window: no question";
    EXPECT_TRUE(usuario.mensajes.empty());
    kovra::dialogs::LoadedForms::remove(&pagos);
    usuario.respuestas = {7};
    EXPECT_EQ(forma("45", true), "");
    EXPECT_EQ(campo.text(), "");
}

TEST_P(PickListsDb, BicsAndStatementLayouts)
{
    InstalacionCuentas::ejecuta(inst->varnel(), "INSERT INTO bicbanco (cod, bic, banco) VALUES "
                                                "('2100', 'CAIXESBBXXX', 'CAIXABANK'), ('0049', 'BSCHESMMXXX', "
                                                "'BANCO SANTANDER'), ('0182', 'BBVAESMMXXX', 'BANCO BILBAO')");
    const auto bic = [&](const char* t) {
        campo.setText(t);
        return ComunKovUfe::EligeBic(&campo);
    };
    responde({"BBVAESMMXXX", "BSCHESMMXXX", "CAIXESBBXXX"}, 1, 2);
    EXPECT_EQ(bic(""), "CAIXESBBXXX");
    EXPECT_EQ(tagCampo(), "CAIXABANK");
    responde({"BBVAESMMXXX|BANCO BILBAO", "BSCHESMMXXX|BANCO SANTANDER"}, 2, 0);
    EXPECT_EQ(bic("banco"), "BBVAESMMXXX");
    EXPECT_EQ(bic("1234"), "");
    EXPECT_EQ(usuario.ultimo(), "El Bic especificado no existe.");
    EXPECT_EQ(campo.text(), "");
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1)); // the selection window has no rows to show
    EXPECT_EQ(bic("CAIXESBBXXX"), "") << "a full BIC is taken as the beginning of a bank name";

    const auto formato = [&](const char* t) {
        campo.setText(t);
        return ComunKovUfe::EligeConfExcel(&campo, true);
    };
    EXPECT_EQ(formato("0"), "1") << "no layouts yet: the next free code";
    EXPECT_EQ(formato("7"), "7");
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO ConfExcN43 (Cod, Descripcion) VALUES (3, 'Banco Norte'), (5, 'Caja Sur')");
    responde({"3|Banco Norte"}, 2, 0);
    EXPECT_EQ(formato("Banco"), "3");
    EXPECT_EQ(formato("Cooperativa"), "6");
}

TEST_P(PickListsDb, NifListsAndChecks)
{
    inst->direccion("B12345674", 0, "FERRETERIA GARCIA SL");
    inst->direccion("B76543210", 0, "FERRETERIA NORTE SL");
    inst->direccion("B11111119", 0, "FERROVIAL OCULTA", "", "", "ES", "S");
    inst->direccion("A58818501", 0, "ALMACENES SL");
    inst->direccion("CONTADO", 0, "VENTAS AL CONTADO");
    inst->direccion("CONTADO2", 0, "CONTADO TIENDA 2");
    std::string ndir, pais, residencia;

    // A short name: those beginning so, by NIF; never a hidden address.
    campo.setText("Ferr");
    responde({"B12345674|0|FERRETERIA GARCIA SL  ", "B76543210|0|FERRETERIA NORTE SL  "}, 3, 1, 5);
    EXPECT_EQ(ComunKovUfe::EligeNif(&campo, ndir, "", ""), "B76543210");
    EXPECT_EQ(ndir, "0");
    EXPECT_EQ(tagCampo(), "FERRETERIA NORTE SL  ");
    // Ten characters: everything, by name.
    campo.setText("Ferreteria");
    responde({"A58818501", "CONTADO2", "B12345674", "B76543210", "CONTADO"}, 1, -1);
    EXPECT_EQ(ComunKovUfe::EligeNif(&campo, ndir, "", ""), "");
    campo.setText("contado");
    responde({"CONTADO", "CONTADO2"}, 1, 0);
    EXPECT_EQ(ComunKovUfe::EligeNif(&campo, ndir, "", ""), "CONTADO");

    // The VAT-data list shows hidden addresses; numbers and long texts open nothing.
    campo.setText("ferro");
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& f = static_cast<FElegir&>(d);
        EXPECT_EQ(filas(f, 1), std::vector<std::string>{"B11111119"});
        f.grid().setRow(0);
        ModalRunner::click(d, "Cmdcopiar");
    });
    ComunKovUfe::EligeNifDireccion(&campo, ndir, pais);
    EXPECT_EQ(campo.text(), "B11111119");
    EXPECT_EQ(pais, "ES");
    EXPECT_EQ(ndir, "0");
    campo.setText("12345");
    ComunKovUfe::EligeNifDireccion(&campo, ndir, pais);
    campo.setText("");
    campo.setEnabled(false);
    ComunKovUfe::EligeNifDireccion(&campo, ndir, pais);
    campo.setEnabled(true);

    // Checks.
    const auto comprueba = [&](const char* t, bool solo, bool busqueda) {
        campo.setText(t);
        ndir.clear();
        pais.clear();
        return ComunKovUfe::CompruebaNif(&campo, ndir, pais, solo, busqueda, residencia);
    };
    EXPECT_TRUE(comprueba("", false, false));
    EXPECT_EQ(tagCampo(), "");
    for (const char* pseudo : {"Contado 2", "regulariz", "retencion"}) EXPECT_TRUE(comprueba(pseudo, true, false)) << pseudo;
    EXPECT_FALSE(comprueba("Ferr", true, false));
    responde({"B12345674", "B76543210"}, 1, 0);
    EXPECT_TRUE(comprueba("Ferr", false, false)) << "a name opens the NIF list";
    EXPECT_EQ(campo.text(), "B12345674");

    EXPECT_TRUE(comprueba("B12345674", true, false));
    EXPECT_EQ(tagCampo(), "FERRETERIA GARCIA SL  ");
    EXPECT_EQ(ndir, "0");
    EXPECT_EQ(pais, "ES");

    usuario.olvida();
    EXPECT_FALSE(comprueba("12345678", true, false));
    EXPECT_EQ(campo.text(), "12345678Z") << "the control letter is completed";
    EXPECT_EQ(usuario.ultimo(), "El Nif especificado No Existe");
    EXPECT_FALSE(comprueba("12345678Z", false, false)) << "the address form is not there";
    EXPECT_EQ(usuario.ultimo(), "La ventana frmDirKov no está disponible en este programa.");
    Ventanas::Registra("frmDirKov", [&](Ventanas::Propiedades& p) {
        EXPECT_EQ(p["MiNdir"], "0");
        inst->direccion(p["Minif"], 0, "GARCIA", "LOPEZ", "JUAN");
    });
    EXPECT_TRUE(comprueba("12345678Z", false, false));
    EXPECT_EQ(tagCampo(), "GARCIA LOPEZ JUAN");

    // A pseudo-NIF is loaded by its own entry; with a blank it is refused.
    campo.setText("CONTADO");
    ndir.clear();
    EXPECT_TRUE(ComunKovUfe::CompruebaNif(&campo, ndir, pais, false, false, residencia));
    EXPECT_EQ(tagCampo(), "VENTAS AL CONTADO  ");
    EXPECT_EQ(pais, "ES");
    campo.setText("CONTADO 1");
    EXPECT_FALSE(ComunKovUfe::CompruebaNifSinEspacios(&campo, ndir, pais, false));
    EXPECT_EQ(usuario.ultimo(), "El Nif no puede tener espacios");

    // Several visible addresses: giving up the choice refuses the NIF.
    inst->direccion("B12345674", 1, "FERRETERIA GARCIA SL", "", "", "ES", "N", "N");
    Directorio::Instala({{}, {}, {}, [](const std::string&, const std::string&) { return std::optional<int>(); }, {}});
    EXPECT_FALSE(comprueba("B12345674", false, false));
}

TEST_P(PickListsDb, TaxOfficesAndCoOwners)
{
    InstalacionCuentas::ejecuta(inst->comun(), "INSERT INTO ADMON (cod, des) VALUES ('30001', 'Murcia'), "
                                               "('30600', 'Cartagena'), ('51600', 'Ceuta'), ('55600', 'Ceuta especial'), "
                                               "('08001', 'Barcelona'), ('28079', 'Madrid'), ('30', 'Delegación')");
    const auto oficina = [&](const char* t, const char* cp) {
        campo.setText(t);
        return ComunKovUfe::EligeAdministracion(&campo, cp);
    };
    responde({"30001", "30600", "51600"}, 1, 1);
    EXPECT_EQ(oficina("", "30500"), "");
    EXPECT_EQ(campo.text(), "30600");
    EXPECT_EQ(tagCampo(), "Cartagena");
    responde({"55600"}, 1, -1);
    oficina("ce", "51001");
    EXPECT_EQ(campo.text(), "ce") << "giving up puts the typed text back";
    responde({"08001"}, 1, 0);
    oficina("", "08001");
    oficina("28079", "");
    EXPECT_EQ(tagCampo(), "Madrid");
    oficina("28078", "");
    EXPECT_EQ(campo.text(), "") << "no such office";
    oficina("280790", "");
    EXPECT_EQ(campo.text(), "280790");

    inst->direccion("11111111H", 0, "PEREZ", "GIL", "ANA");
    inst->direccion("22222222J", 1, "RUIZ", "SOLA", "LUIS");
    InstalacionCuentas::ejecuta(inst->empreKovra(),
                                "INSERT INTO Comuneros (com_cod, com_emp, Apli, com_nif, com_NDir) VALUES "
                                "(1, 1, 'C', '11111111H', 0), (12, 1, 'C', '22222222J', 1), (3, 2, 'C', '11111111H', 0)");
    campo.setText("0");
    // No sort column: the statement's own order, which the backend chooses.
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& f = static_cast<FElegir&>(d);
        auto vistas = filas(f, 2);
        std::sort(vistas.begin(), vistas.end());
        EXPECT_EQ(vistas, (std::vector<std::string>{"12|RUIZ SOLA LUIS", "1|PEREZ GIL ANA"}));
        for (int i = 0; i < f.grid().rowCount(); ++i)
            if (kovra::db::toText(f.grid().value(i, 0)) == "12") f.grid().setRow(i);
        ModalRunner::click(d, "Cmdcopiar");
    });
    EXPECT_EQ(ComunKovUfe::EligeComunero(&campo, 1, false), "12");
    campo.setText("12");
    EXPECT_EQ(ComunKovUfe::EligeComunero(&campo, 1, false), "12");
    EXPECT_EQ(tagCampo(), "RUIZ SOLA LUIS");
    campo.setText("12 OR 1=1");
    EXPECT_EQ(ComunKovUfe::EligeComunero(&campo, 1, false), "12 OR 1=1") << "no list: five characters or more";
    EXPECT_EQ(tagCampo(), "");
    campo.setText("rui");
    responde({"12|RUIZ SOLA LUIS"}, 2, 0);
    EXPECT_EQ(ComunKovUfe::EligeComunero(&campo, 1, false), "12");
}

TEST_P(PickListsDb, WindowLaunchersAndSubkeys)
{
    std::vector<Ventanas::Propiedades> abiertas;
    Ventanas::Registra("FrmSubCta", [&](Ventanas::Propiedades& p) { abiertas.push_back(p); });
    Ventanas::Registra("FrmLextrac", [&](Ventanas::Propiedades& p) { abiertas.push_back(p); });
    ComunKovUfe::AbreSubcuenta("43000001", 1);
    ComunKovUfe::AbreExtracto("43000001", 2021);
    ASSERT_EQ(abiertas.size(), 2u);
    EXPECT_EQ(abiertas[0]["MiSubCta"], "43000001");
    EXPECT_EQ(abiertas[0]["EsTipo"], "1");
    EXPECT_EQ(abiertas[1]["miEjer"], "2021");

    QWidget subcuentas;
    subcuentas.setObjectName("FrmSubCta");
    QLineEdit descripcion(&subcuentas);
    descripcion.setObjectName("Tdes");
    descripcion.setText("Nuevo cliente");
    kovra::dialogs::LoadedForms::add(&subcuentas);
    ComunKovUfe::AbreSubcuenta("43000002", 0);
    EXPECT_EQ(abiertas.size(), 2u) << "already open: nothing";
    EXPECT_EQ(ComunKovUfe::DameTituloFrmSubCta(), "Nuevo cliente");
    kovra::dialogs::LoadedForms::remove(&subcuentas);
    EXPECT_EQ(ComunKovUfe::DameTituloFrmSubCta(), "");

    usuario.olvida();
    ComunKovUfe::AbreCombinaExtracto(true, "43000001");
    EXPECT_EQ(usuario.ultimo(), "La ventana frmCombinaExtracto no está disponible en este programa.");

    QComboBox lista;
    lista.addItem("viejo");
    kovra::ModComKovUfeRen::CargaSubclaves(lista, "A", "");
    ASSERT_EQ(lista.count(), 2);
    EXPECT_EQ(lista.itemText(1).toStdString(), "02 - Percepciones derivadas de incapacidad laboral transitoria (ILT).");
}

KOVRA_MOTORES(PickListsDb);

} // namespace
