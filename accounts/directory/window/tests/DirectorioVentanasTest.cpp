// The directory's windows over a real directory: the address-entry widget
// driven by keys, the maintenance window in free and one-NIF mode (its close
// box is Exit) and the addresses window that cannot be left without a
// principal address. With KOVRA_CAPTURAS set to a folder, the control of each
// display mode is saved there as a picture.
#include "accounts/directory/tests/Entorno.h"
#include "accounts/directory/window/CtrlDireccion.h"
#include "accounts/directory/window/FrmDirKov.h"
#include "accounts/directory/window/FrmMDirCo.h"
#include "accounts/directory/window/Frmdatcli.h"
#include "core/common/LeeXmlAeat.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kovra;

namespace {

class Ventanas_ : public pruebas::EntornoDirectorio {
protected:
    void SetUp() override
    {
        EntornoDirectorio::SetUp();
        if (IsSkipped()) return;
        using LeeXmlAeat::EntradaCatalogo;
        LeeXmlAeat::CatPaises = std::vector<EntradaCatalogo>{{"ES", "ESPAÑA"}, {"FR", "FRANCIA"}};
        LeeXmlAeat::CatSiglas = std::vector<EntradaCatalogo>{{"CL", "CALLE"}};
        pruebas::InstalacionCuentas::ejecuta(inst->comun(),
                                             "INSERT INTO Pais (Clave, codigo, pais) VALUES ('ES', '724', 'ESPAÑA')");
        pruebas::InstalacionCuentas::ejecuta(inst->comun(), "INSERT INTO Provincias (Cod, Des) VALUES (28, 'Madrid')");
        pruebas::InstalacionCuentas::ejecuta(
            inst->varnel(), "INSERT INTO cpostal (cp_cod, cp_mun, cp_pro) VALUES ('28001', 'MADRID', 'MADRID')");
    }
    void TearDown() override
    {
        LeeXmlAeat::OlvidaCatalogos();
        EntornoDirectorio::TearDown();
    }
    static void tecla(QWidget* w, int k, QEvent::Type t = QEvent::KeyPress)
    {
        QKeyEvent e(t, k, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
    static QLineEdit* caja(QWidget& w, const char* n) { return w.findChild<QLineEdit*>(n); }
    // The user types into a box of the control.
    static void escribe(QWidget& w, const char* n, const QString& t)
    {
        auto* e = caja(w, n);
        e->setFocus();
        e->selectAll();
        e->insert(t);
    }
    std::string columna(const std::string& col, const std::string& nif, int ndir)
    {
        return texto(inst->empreKovra(), "SELECT " + col + " FROM DirKov WHERE dir_nif = ? AND dir_NDir = ?",
                     {nif, std::int64_t{ndir}});
    }
};

TEST_P(Ventanas_, NewUserTypesANifAndAnAddressAndSaves)
{
    FrmDirKov f;
    f.show();
    QApplication::setActiveWindow(&f);
    auto& c = *f.Direccion();
    int encontrados = 0;
    QObject::connect(&c, &CtrlDireccion::Encontrado, [&] { ++encontrados; });
    escribe(c, "txtNif", "12345678");
    tecla(caja(c, "txtNif"), Qt::Key_Return);
    EXPECT_EQ(caja(c, "txtNif")->text(), "12345678Z"); // the letter completed
    EXPECT_EQ(encontrados, 1);
    EXPECT_EQ(caja(c, "txtPF")->text(), "S");
    EXPECT_TRUE(f.Herramientas()->isButtonEnabled(ui::Zrtool::Save));
    EXPECT_TRUE(f.Herramientas()->isButtonEnabled(ui::Zrtool::Extra1)); // a natural person: form 190 data
    escribe(c, "txtApe1", "GARCIA");
    escribe(c, "txtNom", "ANA");
    // The help line of the host shows the hint of the focused box.
    EXPECT_EQ(f.findChild<QLabel*>("zrAyu")->text(), "Nombre");
    escribe(c, "txtClaRes", "1");
    escribe(c, "txtCpo", "28001");
    tecla(caja(c, "txtCpo"), Qt::Key_Return);
    EXPECT_EQ(caja(c, "txtPoblacion")->text(), "MADRID");
    EXPECT_EQ(caja(c, "txtPro")->text(), "MADRID");
    EXPECT_EQ(caja(c, "txtNAbre")->text(), "GAA");
    // Leaving the municipality code with a postal code offers the list of
    // the province's municipalities and keeps the focus there.
    escribe(c, "txtDom", "MAYOR");
    EXPECT_EQ(QApplication::focusWidget(), caja(c, "txtCMun"));
    // The municipality code has no help text (the line is emptied), only its tooltip.
    EXPECT_EQ(f.findChild<QLabel*>("zrAyu")->text(), "");
    EXPECT_TRUE(caja(c, "txtCMun")->toolTip().startsWith(QString::fromUtf8("Código de Municipio. [00000]")));
    if (const char* carpeta = std::getenv("KOVRA_CAPTURAS")) f.grab().save(QString("%1/direcciones.png").arg(carpeta));
    // Free maintenance: Page Down saves, clears and stays open.
    tecla(&f, Qt::Key_PageDown, QEvent::KeyRelease);
    EXPECT_EQ(columna("dir_Ape1", "12345678Z", 0), "GARCIA");
    EXPECT_EQ(columna("dir_Prin", "12345678Z", 0), "S");
    EXPECT_EQ(caja(c, "txtNif")->text(), "");
    EXPECT_TRUE(f.isVisible());
    // Exit with a NIF clears; with an empty control it closes.
    escribe(c, "txtNif", "B12345674");
    tecla(&f, Qt::Key_Escape, QEvent::KeyRelease);
    EXPECT_EQ(caja(c, "txtNif")->text(), "");
    EXPECT_TRUE(f.isVisible());
    f.close(); // the close box is Exit
    EXPECT_FALSE(f.isVisible());
}

TEST_P(Ventanas_, OneNifModeHandsBackTheSavedNifOrNothing)
{
    {
        FrmDirKov f;
        f.Minif = "B12345674";
        f.show();
        EXPECT_EQ(f.MiNdir, "0");
        auto& c = *f.Direccion();
        EXPECT_EQ(caja(c, "txtNif")->text(), "B12345674");
        EXPECT_EQ(caja(c, "txtPF")->text(), "N");
        escribe(c, "txtApe1", "FERRETERIA SL");
        escribe(c, "txtClaRes", "1");
        f.Grabar();
        EXPECT_EQ(f.Minif, "B12345674");
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(columna("dir_Ape1", "B12345674", 0), "FERRETERIA SL");
    }
    {
        // The close box in one-NIF mode: Minif comes back empty.
        FrmDirKov f;
        f.Minif = "B12345674";
        f.show();
        EXPECT_EQ(caja(*f.Direccion(), "txtApe1")->text(), "FERRETERIA SL");
        EXPECT_TRUE(f.PrincipalVisible());
        f.close();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.Minif, "");
    }
    {
        // Hiding asks, hides and leaves with nothing.
        FrmDirKov f;
        f.Minif = "B12345674";
        f.show();
        usuario.respuestas = {6};
        f.Ocultar();
        EXPECT_EQ(columna("dir_Baja", "B12345674", 0), "S");
        EXPECT_EQ(f.Minif, "");
        EXPECT_FALSE(f.isVisible());
    }
    // Form 190 data without a NIF.
    FrmDirKov f;
    f.Dat190();
    EXPECT_EQ(usuario.ultimo(), "Debe cubrir el nif antes de acceder a los datos auxiliares.");
}

TEST_P(Ventanas_, AddressesWindowStaysOpenWithoutAPrincipal)
{
    for (int n : {0, 1})
        pruebas::InstalacionCuentas::ejecuta(
            inst->empreKovra(),
            "INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_Pais, dir_Prin, dir_Baja) VALUES ('12345678Z', ?, "
            "'GARCIA', 'ES', 'N', 'N')",
            {std::int64_t{n}});
    FrmMDirCo f;
    f.Motor().Nif = "12345678Z";
    f.Motor().Todas = true;
    f.Carga();
    f.show();
    EXPECT_EQ(usuario.ultimo(), "No tiene asignada ninguna dirección principal al Nif. Debería asignar una de las "
                                "direcciones como principal.");
    tecla(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.isVisible());
    f.close();
    EXPECT_TRUE(f.isVisible());
    usuario.respuestas = {6};
    f.HacerPrincipal(); // the first row
    EXPECT_EQ(columna("dir_Prin", "12345678Z", 0), "S");
    tecla(&f, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.Motor().Tag, "0");
    EXPECT_TRUE(f.Motor().DirPrincipal);
}

TEST_P(Ventanas_, EveryDisplayModeLaysOutItsBoxes)
{
    const char* carpeta = std::getenv("KOVRA_CAPTURAS");
    for (int modo = 0; modo <= 9; ++modo) {
        SCOPED_TRACE(modo);
        QWidget host;
        auto* ayuda = new QLabel(&host);
        ayuda->setObjectName("zrAyu");
        auto* c = new CtrlDireccion(modo, false, true, &host);
        c->IniciarControles();
        for (const auto& [n, t] : {std::pair{"txtNif", "12345678Z"}, {"txtApe1", "GARCIA"}, {"txtApe2", "LOPEZ"},
                                   {"txtNom", "ANA"}, {"txtDom", "MAYOR"}, {"txtNum", "12"}, {"txtCpo", "28001"},
                                   {"txtPoblacion", "MADRID"}, {"txtPro", "MADRID"}, {"txtTel", "915551234"}})
            c->Modelo().Pon(n, t);
        c->Refresca();
        host.resize(c->width(), c->height() + 20);
        ayuda->move(0, c->height());
        host.show();
        // Every visible box stays inside the control's width.
        for (const auto& [n, k] : c->Modelo().Cajas())
            if (k.Visible && k.tipo != directorio::Caja::Tipo::Rotulo && k.Top < 4545 && c->Hijo(n))
                EXPECT_LE(c->Hijo(n)->geometry().right(), 11300 / 15 + 40) << n << " " << k.Left;
        if (carpeta) host.grab().save(QString("%1/modo%2.png").arg(carpeta).arg(modo));
    }
}

TEST_P(Ventanas_, BoxesRefuseWhatTheirEntrySettingsRefuse)
{
    struct Caso {
        int modo;
        const char* caja;
        const char* tecleado;
        const char* queda;
    } casos[] = {
        {0, "txtCpo", "2a8 0-01", "28001"},
        {0, "txtTel", "91-555 12 34", "915551234"}, // digits only, 9 at most
        {0, "txtDom", "C/ MAYOR+1-2", "C/ MAYOR12"},
        {0, "txtNif", "12.345-678 z", "12345678z"},
        {0, "txtEmail", "ana-b+c@x.es", "ana-bc@x.es"},
        {0, "txtClaRes", "7a2", "2"},
        {0, "txtPais", "e s", "es"},
        {0, "txtCMun", "28079", "28079"},
        {6, "txtCMun", "28079", "280"},
        {6, "txtTipoNum", "S/N1", "S/N"},
        {6, "txtZipCode", "AB-1'2 3", "AB123"},
        {6, "txtSexo", "vVm", "m"},
        {9, "txtSexo", "vm", "v"}, // modes 8 and 9 take V for a man
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.caja) + " " + std::to_string(k.modo));
        QWidget host;
        auto* c = new CtrlDireccion(k.modo, false, true, &host);
        c->IniciarControles();
        if (std::string(k.caja) == "txtZipCode") { // usable with residence key 2
            c->Modelo().Pon("txtClaRes", "2");
            c->Refresca();
        }
        host.show();
        QApplication::setActiveWindow(&host);
        auto* e = caja(*c, k.caja);
        ASSERT_TRUE(e->isEnabled());
        e->setFocus();
        e->clear();
        for (const QChar ch : QString::fromUtf8(k.tecleado)) {
            QKeyEvent ev(QEvent::KeyPress, ch.toUpper().unicode(), Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(e, &ev);
        }
        EXPECT_EQ(e->text().toStdString(), k.queda);
    }
    // Text the program writes is not cut to the typing limit.
    CtrlDireccion c(0);
    c.IniciarControles();
    c.Modelo().Pon("txtNum", "123456");
    c.Refresca();
    EXPECT_EQ(caja(c, "txtNum")->text(), "123456");
}

TEST_P(Ventanas_, F1OpensTheManual)
{
    QStringList vistos;
    auto espera = [&] {
        ui::ModalRunner::expect("MensajeAyuda", [&vistos](QDialog& d) {
            vistos << static_cast<QMessageBox&>(d).text();
            d.accept();
        });
    };
    espera();
    FrmDirKov f;
    f.show();
    tecla(&f, Qt::Key_F1, QEvent::KeyRelease);
    espera();
    FrmMDirCo m;
    m.Motor().Nif = "12345678Z";
    m.Carga();
    tecla(&m, Qt::Key_F1, QEvent::KeyRelease);
    ASSERT_EQ(vistos.size(), 2); // no manual installed: it is named
    for (const auto& v : vistos) EXPECT_TRUE(v.contains("ManualKovra10.pdf")) << v.toStdString();
}

TEST_P(Ventanas_, CustomerPanelShowsOneSubaccount)
{
    inst->subcuenta("43000001", "CLIENTE UNO", "12345678Z", 0);
    inst->direccion("12345678Z", 0, "GARCIA", "LOPEZ", "ANA");
    Frmdatcli f;
    f.Nif = "12345678Z";
    ASSERT_TRUE(f.Carga());
    EXPECT_EQ(f.Etiqueta("Lblnom")->text(), " GARCIA LOPEZ ANA");
    EXPECT_EQ(f.Etiqueta("Lblcontac")->toolTip(), " CLIENTE UNO");
    EXPECT_EQ(f.Etiqueta("LbldirE")->text(), " ");
    EXPECT_TRUE(f.Etiqueta("lblNDirEnv")->isHidden());
    EXPECT_FALSE(f.Boton(0)->isEnabled());
    EXPECT_FALSE(f.Boton(1)->isEnabled());
    Frmdatcli n;
    n.Nif = "87654321X";
    EXPECT_EQ(n.Muestra(), QDialog::Rejected);
    EXPECT_EQ(usuario.ultimo(), "No existen clientes con el CIF: 87654321X");
}

KOVRA_MOTORES(Ventanas_);

} // namespace
