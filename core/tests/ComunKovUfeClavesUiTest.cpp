// The tax-key controls of the invoice and subaccount windows.
#include "core/windows/ComunKovUfeClavesUi.h"
#include "core/windows/ComunKovUfeRetencionesUi.h"
#include "core/data/Globales.h"
#include "core/dialogs/MsgFrm.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QWidget>

namespace {

using kovra::ui::ModalRunner;
using namespace ComunKovUfe;

// A window with the withholding controls, named as the windows name them.
struct VentanaRetencion {
    explicit VentanaRetencion(const char* nombre)
    {
        w.setObjectName(nombre);
        for (auto [c, n] : {std::pair{cla, "CmbCla"}, {subCla, "CmbSubCla"}, {cla193, "CmbCla193"}, {tip193, "CmbTip193"}}) {
            c->setObjectName(n);
            c->setParent(&w);
        }
        for (auto [l, n] : {std::pair{lblSub, "Lblsubcla"}, {lbl193, "Lblcl193"}, {lblTip, "Lbltip193"}}) {
            l->setObjectName(n);
            l->setParent(&w);
        }
        CargaClavesPercepcion(*cla, false);
        CargaClavesCapital(*cla193);
        cla193->setCurrentIndex(-1);
        w.show();
    }
    void elige(const QString& clave)
    {
        const QString anterior = cla->currentText().left(1);
        SeleccionaClave(*cla, clave);
        ConfiguraClavesRetencion(w, anterior);
    }
    QWidget w;
    QComboBox* cla = new QComboBox;
    QComboBox* subCla = new QComboBox;
    QComboBox* cla193 = new QComboBox;
    QComboBox* tip193 = new QComboBox;
    QLabel* lblSub = new QLabel;
    QLabel* lbl193 = new QLabel;
    QLabel* lblTip = new QLabel;
};

class ClavesRetencionUi : public ::testing::Test {
protected:
    ClavesRetencionUi()
    {
        setCargaSubclaves([this](QComboBox& l, const QString& clave, const QString& c193) {
            ++cargas;
            l.clear();
            l.addItem("01 - " + clave + c193);
            l.addItem("02 - " + clave + c193);
        });
    }
    ~ClavesRetencionUi() override { setCargaSubclaves(nullptr); }
    int cargas = 0;
};

TEST_F(ClavesRetencionUi, ClavesSinSubclavesOcultanLaSubclave)
{
    VentanaRetencion v("FrmCompras");
    for (const char* clave : {"J", "U"}) {
        v.elige(clave);
        EXPECT_FALSE(v.subCla->isVisible()) << clave;
        EXPECT_FALSE(v.lblSub->isVisible()) << clave;
        EXPECT_FALSE(v.subCla->isEnabled()) << clave;
        EXPECT_FALSE(v.cla193->isVisible()) << clave;
    }
    EXPECT_EQ(cargas, 0);
}

TEST_F(ClavesRetencionUi, ClaveCYClaveA)
{
    VentanaRetencion v("FrmCompras");
    v.elige("C");
    EXPECT_TRUE(v.cla193->isVisible());
    EXPECT_TRUE(v.lbl193->isVisible());
    EXPECT_EQ(v.cla193->currentIndex(), 0);
    EXPECT_EQ(cargas, 1);
    EXPECT_TRUE(v.subCla->isVisible());
    EXPECT_EQ(v.lblSub->text(), "Subclave........");
    v.elige("A");
    EXPECT_EQ(v.lblSub->text(), "Mod 190.........");
    EXPECT_FALSE(v.cla193->isVisible());
    EXPECT_EQ(v.cla193->currentIndex(), -1);
    EXPECT_EQ(v.subCla->currentIndex(), 0);
    EXPECT_EQ(cargas, 2);
    v.subCla->setCurrentIndex(1);
    v.elige("A"); // the same key again: the chosen subkey stays
    EXPECT_EQ(cargas, 2);
    EXPECT_EQ(v.subCla->currentIndex(), 1);
}

TEST_F(ClavesRetencionUi, FaltaLaClaveDel193OLaSubclave)
{
    VentanaRetencion v("FrmCompras");
    v.elige("G");
    v.subCla->setCurrentIndex(-1);
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    EXPECT_FALSE(CompruebaClaveRetencion193(v.w));
    v.subCla->setCurrentIndex(0);
    EXPECT_TRUE(CompruebaClaveRetencion193(v.w));
    v.elige("C");
    v.cla193->setCurrentIndex(-1);
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    EXPECT_FALSE(CompruebaClaveRetencion193(v.w));
    EXPECT_EQ(ModalRunner::shownLog().size() >= 2, true);
}

// Without a loader put in its place, the window gets the subkeys that go with
// the key: an empty subkey combo would refuse every withholding line.
TEST(ClavesRetencionSubclaves, LaClaveNuevaTraeSusSubclaves)
{
    VentanaRetencion v("FrmCompras");
    v.elige("G");
    ASSERT_EQ(v.subCla->count(), 3);
    EXPECT_TRUE(v.subCla->itemText(2).startsWith("03 - "));
    EXPECT_EQ(v.subCla->currentIndex(), 0);
    EXPECT_TRUE(CompruebaClaveRetencion193(v.w));
    v.elige("L");
    ASSERT_EQ(v.subCla->count(), 5);
    EXPECT_TRUE(v.subCla->itemText(4).startsWith("30 - "));
}

// In the subaccount window the subkey and form-193 kind wait until a key is chosen.
TEST(ClavesRetencionSubclaves, VentanaDeSubcuentaSinClaveElegida)
{
    VentanaRetencion v("FrmSubCta");
    v.cla->setCurrentIndex(-1);
    ConfiguraClavesRetencion(v.w, "");
    EXPECT_FALSE(v.subCla->isEnabled());
    EXPECT_FALSE(v.subCla->isVisible());
    EXPECT_FALSE(v.tip193->isEnabled());
    EXPECT_FALSE(v.lblTip->isVisible());
    v.elige("A");
    EXPECT_TRUE(v.subCla->isEnabled());
    EXPECT_TRUE(v.tip193->isEnabled());
    EXPECT_TRUE(v.lblTip->isVisible());
}

TEST_F(ClavesRetencionUi, ClavesAdicionalesMuestranUOcultanSuCombo)
{
    QWidget w;
    auto* combo = new QComboBox(&w);
    auto* etiqueta = new QLabel(&w);
    w.show();
    CargaClavesRegimenTipo(*combo, "06", *etiqueta, true);
    EXPECT_TRUE(combo->isVisible());
    EXPECT_TRUE(etiqueta->isVisible());
    EXPECT_EQ(combo->count(), 6);
    CargaClavesRegimenTipo(*combo, "01", *etiqueta, true);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_FALSE(etiqueta->isVisible());
    EXPECT_EQ(combo->count(), 0);
}

TEST(RetencionLineaUi, EscribeClaveYSubclaveEnLaFilaActual)
{
    kovra::ui::Grid lineas;
    lineas.setColumnCount(22);
    lineas.setRowCount(2);
    lineas.setCellText(1, 1, "62300001");
    lineas.setRow(1);
    QComboBox regimen;
    regimen.addItem("01 - Op. régimen general");
    ValidaRetencionLinea(kovra::db::Date::ymd(2015, 7, 1), kovra::db::Date::ymd(2015, 7, 1), lineas, 15, 1, 17, 21,
                         regimen);
    EXPECT_EQ(lineas.text(1, 17), "G");
    EXPECT_EQ(lineas.text(1, 21), "04");
    EXPECT_EQ(lineas.text(0, 17), "");
}

} // namespace
