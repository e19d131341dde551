// The VAT data dialog and the withholding prompt as windows: shown through
// the modal runner, their frames in order, keyed by a scripted user, and
// opened by posting a line.
#include "journal/vatline/window/FrmCtaIva.h"
#include "journal/vatline/window/FrmPideRet.h"

#include "journal/vatline/tests/AyudaIva.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtNum2.h"
#include "testing/Motores.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace kovra::vatline::pruebas {
namespace {

FrmCtaIva& Ventana(QDialog& d) { return static_cast<FrmCtaIva&>(d); }

// With KOVRA_CAPTURAS naming a folder, each layout is saved there as a picture.
void Captura(QWidget& w, const std::string& nombre)
{
    const char* carpeta = std::getenv("KOVRA_CAPTURAS");
    if (!carpeta) return;
    w.adjustSize();
    QApplication::processEvents();
    w.grab().save(QString::fromStdString((std::filesystem::path(carpeta) / (nombre + ".png")).string()));
}

// The frames shown, top to bottom, as the layout places them.
std::vector<std::string> MarcosEnPantalla(FrmCtaIva& v)
{
    v.layout()->activate();
    v.adjustSize();
    QApplication::processEvents();
    std::vector<std::pair<int, std::string>> vistos;
    for (C m : {C::FraRet, C::FraTipoFac, C::FraFec, C::FraAgr, C::FraRect, C::fraRefCat, C::FraCoste}) {
        QWidget* w = v.control(m);
        if (w->isVisibleTo(&v)) vistos.emplace_back(w->mapTo(&v, QPoint(0, 0)).y(), w->objectName().toStdString());
    }
    std::sort(vistos.begin(), vistos.end());
    std::vector<std::string> r;
    for (auto& [y, n] : vistos) r.push_back(n);
    return r;
}

// Presses a key in the control that has the form's focus.
void Pulsa(FrmCtaIva& v, Qt::Key tecla)
{
    QWidget* w = v.control(v.form().foco());
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, tecla);
}

// Typing goes to the field that has the focus, as for a user.
void Enfoca(QWidget* w)
{
    QApplication::setActiveWindow(w->window());
    w->setFocus();
}

void Teclea(FrmCtaIva& v, const QString& texto)
{
    auto* e = qobject_cast<QLineEdit*>(v.control(v.form().foco()));
    ASSERT_NE(e, nullptr);
    Enfoca(e);
    e->clear();
    QTest::keyClicks(e, texto);
}

class Ventanas : public Caso {
protected:
    Ventanas()
    {
        ui::ModalRunner::resetScripts();
        entorno.altaSii = Date::ymd(2022, 1, 1);
    }
    ~Ventanas() override { ui::ModalRunner::resetScripts(); }
};

TEST_F(Ventanas, EachLayoutOpensAndClosesThroughTheModalRunner)
{
    struct Caso_ {
        const char* nombre;
        const char* cuenta;
        double debe, haber;
        const char* tipo;
        const char* regimen;
        std::vector<std::string> marcos;
        const char* cabecera;
    };
    const Caso_ casos[] = {
        {"compra", "47200001", 21, 0, "F1", "01", {"FraTipoFac", "FraFec"}, "Datos Del IVA"},
        {"compra-rectificativa", "47200001", 21, 0, "R1", "01", {"FraTipoFac", "FraFec", "FraRect"}, "Datos Del IVA"},
        {"venta", "47700001", 0, 21, "F4", "06", {"FraTipoFac", "FraFec", "FraAgr", "FraCoste"}, "Datos Del IVA"},
        {"retencion", "47510001", 0, 15, "", "", {"FraRet"}, "Datos de RETENCIÓN"},
    };
    for (const Caso_& c : casos) {
        ClsDiario d = Linea(c.cuenta, c.debe, c.haber);
        d.Anadir = false;
        d.Tipofact = c.tipo;
        d.ClRegEspecial = c.regimen;
        d.Cl190 = "A";
        bool visto = false;
        ui::ModalRunner::expect("FrmCtaIva", [&](QDialog& dlg) {
            FrmCtaIva& v = Ventana(dlg);
            visto = true;
            EXPECT_EQ(MarcosEnPantalla(v), c.marcos) << c.nombre;
            EXPECT_EQ(static_cast<QLabel*>(v.control(C::LblCabe))->text().toStdString(), c.cabecera);
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Mantenimiento Ctas iva/Retención"));
            Captura(v, c.nombre);
            usuario.respuestas = {6};
            QTest::keyClick(&v, Qt::Key_Escape);
        });
        EXPECT_FALSE(MuestraDialogoIva(d, true, [&] { ++escrituras; }, &entorno)) << c.nombre;
        EXPECT_TRUE(visto) << c.nombre;
        EXPECT_TRUE(ui::ModalRunner::pendingScripts().isEmpty());
    }
    EXPECT_EQ(escrituras, 0); // existing lines closed with Yes write nothing
}

TEST_F(Ventanas, ReadOnlyLineSavesNothingAndClosesWithoutAQuestion)
{
    ClsDiario d = Linea("47200001", 21, 0);
    ui::ModalRunner::expect("FrmCtaIva", [&](QDialog& dlg) {
        FrmCtaIva& v = Ventana(dlg);
        EXPECT_FALSE(v.control(C::Frame1)->isEnabled());
        EXPECT_FALSE(v.toolbar()->isButtonEnabled(ui::Zrtool::Save));
        QTest::keyClick(&v, Qt::Key_Escape);
    });
    EXPECT_FALSE(MuestraDialogoIva(d, false, [&] { ++escrituras; }, &entorno));
    EXPECT_EQ(escrituras, 0);
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_F(Ventanas, WithholdingPromptKindsAndHandBack)
{
    ui::ModalRunner::expect("FrmPideRet", [](QDialog& dlg) {
        auto* claves = dlg.findChild<QComboBox*>("cmbClaRet");
        EXPECT_EQ(claves->currentText(), QStringLiteral("E - Actividades Económicas"));
        EXPECT_TRUE(dlg.findChild<QWidget*>("TxtBirpf")->isVisibleTo(&dlg));
        QTest::keyClick(claves, Qt::Key_Down); // the arrows never move the key
        EXPECT_EQ(claves->currentIndex(), 1);
        auto* base = dlg.findChild<ui::txtNum2*>("TxtBirpf");
        Enfoca(base);
        base->clear();
        QTest::keyClicks(base, "250");
        Captura(dlg, "retencion-pregunta");
        QTest::keyClick(&dlg, Qt::Key_PageDown);
    });
    const RespuestaRetencion r = MuestraPideRetencion("R", "", 100, 15, 15);
    EXPECT_EQ(r.Clave, "E");
    EXPECT_EQ(r.Bret, 250);
    EXPECT_EQ(r.Pret, 15);

    ui::ModalRunner::expect("FrmPideRet", [](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Operación intracomunitaria"));
        EXPECT_TRUE(dlg.findChild<QWidget*>("lblIntra")->isVisibleTo(&dlg));
        EXPECT_FALSE(dlg.findChild<QWidget*>("TxtBirpf")->isVisibleTo(&dlg));
        dlg.close(); // the close box hands the values back too
    });
    EXPECT_EQ(MuestraPideRetencion("E", "M", 0, 0, 0).Clave, "M");
    ui::ModalRunner::expect("FrmPideRet", [](QDialog& dlg) { QTest::keyClick(&dlg, Qt::Key_Escape); });
    EXPECT_EQ(MuestraPideRetencion("A", "X", 0, 0, 0).Clave, "A");
}

// ---------------- posting opens the dialog ----------------

// The program's answers: the dialog and the prompt through the modal runner.
class PersonaConVentanas : public PostingUi {
public:
    explicit PersonaConVentanas(EntornoIva& e) : entorno_(e) { setPostingUi(this); }
    ~PersonaConVentanas() override { setPostingUi(nullptr); }
    int Pregunta(const std::string& texto, int estilo, const std::string& titulo) override
    {
        return os::interaction().message(texto, estilo, titulo);
    }
    bool DialogoIvaEscribe(ClsDiario& d, bool modifIva, const std::function<void()>& escribe) override
    {
        return MuestraDialogoIva(d, modifIva, escribe, &entorno_);
    }

private:
    EntornoIva& entorno_;
};

// The directory and catalogues of the case; the journal is the company's.
class EntornoEmpresa : public EntornoIva {
public:
    std::string RazonNif(const std::string&, int) override { return "TALLERES PÉREZ SL"; }
    std::string PaisTercero(const std::string&) override { return "ES"; }
    bool PaisIntracomunitario(const std::string&) override { return false; }
    bool EnPeriodoSii(const Date&) override { return false; }
    bool ExistePais(const std::string& p) override { return p == "ES"; }
    bool CompruebaNif(std::string&, const std::string&, int& ndir, std::string& nombre) override
    {
        ndir = 1;
        nombre = "TALLERES PÉREZ SL";
        return true;
    }
    std::string RefCatCuenta(const std::string&) override { return {}; }
};

class Contabilizar : public testing::PruebaMotores {
protected:
    void SetUp() override
    {
        testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        ui::ModalRunner::resetScripts();
        empresa = std::make_unique<EmpresaIva>(GetParam());
        errores = std::make_unique<testing::ErroresGrabados>();
        usuario.preguntasGuionadas = true;
    }
    void TearDown() override
    {
        ui::ModalRunner::resetScripts();
        errores.reset();
        empresa.reset();
    }
    testing::UsuarioGuionado usuario;
    std::unique_ptr<EmpresaIva> empresa;
    std::unique_ptr<testing::ErroresGrabados> errores;
};

// A purchase VAT line keyed with Enter, Up, F4 and Page Down only; the same
// invoice number keyed again asks before it is posted.
TEST_P(Contabilizar, ScriptedUserKeysAPurchaseLine)
{
    EntornoEmpresa entorno;
    PersonaConVentanas persona(entorno);
    auto teclea = [&](const QString& factura) {
        return [&, factura](QDialog& dlg) {
            FrmCtaIva& v = Ventana(dlg);
            ASSERT_EQ(v.form().foco(), C::TxtNif);
            Pulsa(v, Qt::Key_Return); // NIF found
            EXPECT_EQ(v.form().foco(), C::Txtnom);
            Pulsa(v, Qt::Key_Return);
            ASSERT_EQ(v.form().foco(), C::Txtfac);
            Teclea(v, factura);
            Pulsa(v, Qt::Key_Return);
            ASSERT_EQ(v.form().foco(), C::TxtIva);
            Pulsa(v, Qt::Key_Return);
            ASSERT_EQ(v.form().foco(), C::Txtbase);
            Pulsa(v, Qt::Key_Up);
            EXPECT_EQ(v.form().foco(), C::TxtIva);
            Pulsa(v, Qt::Key_Return);
            Teclea(v, "100");
            for (C siguiente : {C::TxtBaseF, C::TxtcuoF, C::Chk347, C::Chkbien, C::chkArt72_61, C::CmTiva}) {
                Pulsa(v, Qt::Key_Return);
                ASSERT_EQ(v.form().foco(), siguiente) << Nombre(siguiente);
            }
            QTest::keyRelease(v.control(C::CmTiva), Qt::Key_F4);
            static_cast<QComboBox*>(v.control(C::CmTiva))->hidePopup();
            QTest::keyClick(v.control(C::CmTiva), Qt::Key_PageDown); // a list keeps its choice...
            EXPECT_EQ(v.form().clave(C::CmTiva, 1), "1");
            EXPECT_FALSE(v.isVisible()); // ...and the dialog saves on Page Down
        };
    };
    ClsDiario d = Linea("47200001", 21, 0);
    d.Asto = 0;
    d.Factura.clear();
    d.PedRet = false;
    ui::ModalRunner::expect("FrmCtaIva", teclea("FAC-2021-000123"));
    ASSERT_TRUE(d.Grabar(false, false, false, false, true, 0, 0, 0, 0)) << usuario.ultimo();
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_fact = 'FAC-2021-000123' AND dia_nif = "
                              "'B12345674' AND dia_cuent = '47200001'"),
              1);
    const std::int64_t primero = d.Asto;

    ClsDiario e = Linea("47200001", 21, 0);
    e.Asto = 0;
    e.Factura.clear();
    usuario.respuestas = {6};
    ui::ModalRunner::expect("FrmCtaIva", teclea("FAC-2021-000123"));
    ASSERT_TRUE(e.Grabar(false, false, false, false, true, 0, 0, 0, 0)) << usuario.ultimo();
    EXPECT_EQ(usuario.ultimo(), "La Factura: FAC-2021-000123 del proveedor: B12345674 está contabilizada en el "
                                "apunte: " + std::to_string(primero) + ". ¿Desea continuar?");
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_fact = 'FAC-2021-000123'"), 2);
}

KOVRA_MOTORES(Contabilizar);

} // namespace
} // namespace kovra::vatline::pruebas

namespace kovra::vatline::pruebas {
namespace {

// Records what a standing entry is asked to do with its line.
struct FijosGrabados : PuertoFijos {
    std::vector<std::string> hecho;
    void GraApteIva(LineaFija& l) override { hecho.push_back("grabar " + l.Factura); }
    void ActualizaClaveOperacion(LineaFija&, const std::string& clave) override { hecho.push_back("clave " + clave); }
};

TEST_F(Ventanas, StandingEntryLineThroughTheModalRunner)
{
    FijosGrabados puerto;
    LineaFija l;
    l.Anadir = true;
    l.Subcta = "47200001";
    l.CliNif = "B12345674";
    l.Factura = "F-7";
    l.Debe = 21;
    l.BaseIva = 100;
    l.PorIva = 21;
    ui::ModalRunner::expect("FrmCtaIva", [&](QDialog& dlg) {
        FrmCtaIva& v = Ventana(dlg);
        EXPECT_FALSE(v.control(C::Lblded)->isVisibleTo(&v));
        EXPECT_TRUE(v.control(C::Txtrec)->isVisibleTo(&v));
        EXPECT_FALSE(v.control(C::chkExenta)->isVisibleTo(&v));
        v.toolbar()->click(ui::Zrtool::Save);
    });
    EXPECT_TRUE(MuestraDialogoIvaFijo(l, puerto, &entorno)) << usuario.ultimo();
    EXPECT_EQ(puerto.hecho, (std::vector<std::string>{"grabar F-7"}));
}

} // namespace
} // namespace kovra::vatline::pruebas
