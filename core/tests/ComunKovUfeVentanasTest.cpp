#include "core/windows/ComunKovUfeVentanas.h"

#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/RaZaviv2.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>

using kovra::dialogs::px;

namespace {

std::unique_ptr<QWidget> ventana(const char* nombre, QRect geometria = QRect(0, 0, 300, 200))
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(nombre);
    w->setGeometry(geometria);
    return w;
}

} // namespace

TEST(ComunKovUfeVentanas, CentredPositionInTwips)
{
    struct Caso {
        const char* que;
        bool centrar, h, v;
        QPoint esperado;
    };
    // Main window 12000 x 9000 with a 600 tool band and a 300 status bar; the
    // window 6000 x 4000.
    const Caso casos[] = {
        {"centred", true, false, false, {2900, 1630}},
        {"not centred", false, false, false, {0, 0}},
        {"horizontally only", false, true, false, {2900, 0}},
        {"vertically only", false, false, true, {0, 1630}},
        {"the centre flag wins", true, false, true, {2900, 1630}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ComunKovUfe::PosicionCentrada(12000, 9000, 600, 300, 6000, 4000, c.centrar, c.h, c.v), c.esperado)
            << c.que;
    // Integer division drops the remainder; a wider window goes left of the main window.
    EXPECT_EQ(ComunKovUfe::PosicionCentrada(12001, 9001, 0, 0, 14000, 0, true, false, false), QPoint(-1099, 4080));
}

TEST(ComunKovUfeVentanas, CentresInTheMainWindow)
{
    kovra::dialogs::setMainWindowMetricsSource([] {
        return kovra::dialogs::MainWindowMetrics{QRect(100, 50, 800, 600), 40, 20};
    });
    auto w = ventana("FrmCentros", QRect(0, 0, 400, 300));
    ComunKovUfe::CentrarFormulario(w.get(), true);
    const QPoint tw = ComunKovUfe::PosicionCentrada(12000, 9000, 600, 300, 6000, 4500, true, false, false);
    EXPECT_EQ(w->pos(), QPoint(100, 50) + QPoint(px(tw.x()), px(tw.y())));
    ComunKovUfe::CentrarFormulario(w.get(), false);
    EXPECT_EQ(w->pos(), QPoint(100, 50));

    // An MDI child is placed inside the main window's client area.
    QMdiArea area;
    auto* hijo = new QWidget;
    hijo->setObjectName("FrmConceptos");
    QMdiSubWindow* sub = area.addSubWindow(hijo);
    sub->resize(400, 300);
    ComunKovUfe::CentrarFormulario(hijo, true);
    EXPECT_EQ(sub->pos(), QPoint(px(tw.x()), px(tw.y())));
    kovra::dialogs::setMainWindowMetricsSource(nullptr);
}

TEST(ComunKovUfeVentanas, WindowsOpenAsAStack)
{
    auto principal = ventana("Frmini1");
    ComunKovUfe::HabilitaFormularioAnterior(false, principal.get());
    EXPECT_TRUE(principal->isEnabled()) << "the only window: nothing to disable";

    auto diario = ventana("FrmDiario");
    ComunKovUfe::CentrarFormulario(diario.get(), true);
    ComunKovUfe::HabilitaFormularioAnterior(false, diario.get());
    EXPECT_FALSE(principal->isEnabled());

    auto vencimientos = ventana("FrmVenci");
    ComunKovUfe::HabilitaFormularioAnterior(false, vencimientos.get());
    EXPECT_FALSE(diario->isEnabled());
    EXPECT_FALSE(principal->isEnabled());

    QWidget* ref = vencimientos.get();
    ComunKovUfe::CierraFormulario(ref);
    EXPECT_EQ(ref, nullptr) << "the caller's reference is dropped";
    EXPECT_TRUE(diario->isEnabled());
    vencimientos.reset();

    // Closing re-enables the predecessor even when something else disabled it.
    diario->setEnabled(false);
    principal->setEnabled(false);
    ref = diario.get();
    ComunKovUfe::CierraFormulario(ref);
    EXPECT_TRUE(principal->isEnabled());
}

TEST(ComunKovUfeVentanas, InvoiceEntryWindowOverTheWindowBelow)
{
    struct Caso {
        const char* abajo;
        QRect rect;
        int ancho, alto;
        QPoint esperado;
    };
    const Caso casos[] = {
        {"FrmFacIng", {1500, 1500, 12000, 7500}, 9000, 6000, {4500, 1500}},
        {"frmfacgas", {1500, 1500, 12000, 7500}, 9000, 6000, {4500, 1500}},
        {"FrmFacGasUFE", {0, 0, 9000, 6000}, 9000, 6000, {0, 0}},
        {"FrmDiario", {1500, 1500, 12000, 7500}, 9000, 6000, {3000, 2250}},
        {"FrmDiario", {0, 0, 6000, 4001}, 9000, 6000, {-1500, -1000}}, // wider: a negative left
    };
    for (const auto& c : casos)
        EXPECT_EQ(ComunKovUfe::PosicionFactura(c.abajo, c.rect, c.ancho, c.alto), c.esperado) << c.abajo;

    auto lista = ventana("FrmFacIng", QRect(100, 100, 800, 500));
    kovra::dialogs::LoadedForms::add(lista.get());
    auto entrada = ventana("FrmFacturaVentas", QRect(0, 0, 600, 400));
    ComunKovUfe::AjustaFormularioFactura(entrada.get());
    EXPECT_EQ(entrada->pos(), QPoint(300, 100));
    entrada.reset();

    auto diario = ventana("FrmDiario", QRect(100, 100, 800, 500));
    kovra::dialogs::LoadedForms::add(diario.get());
    auto compras = ventana("FrmFacturaCompras", QRect(0, 0, 600, 400));
    ComunKovUfe::AjustaFormularioFactura(compras.get());
    EXPECT_EQ(compras->pos(), QPoint(200, 150));
}

TEST(ComunKovUfeVentanas, PicturesByNumber)
{
    auto w = ventana("FrmListado");
    auto* aceptar = new kovra::ui::RaZaviv2("cmdAceptar", "&Aceptar", w.get());
    aceptar->setIdImg(12);
    aceptar->setIcon(QIcon());
    auto* propia = new kovra::ui::RaZaviv2("cmdPropia", "&Propia", w.get());
    QPixmap diseno(16, 16);
    diseno.fill(Qt::magenta);
    propia->setTipoIcon(2);
    propia->setIcon(QIcon(diseno));
    const qint64 claveDiseno = propia->icon().cacheKey();
    auto* calendario = new QLabel(w.get());
    calendario->setProperty("DataField", "4");
    calendario->resize(16, 16);
    auto* banda = new QLabel(w.get());
    banda->setProperty("DataField", "20");
    auto* sinNada = new QLabel(w.get());

    ComunKovUfe::PonIconoFormulario(w.get());
    EXPECT_FALSE(aceptar->icon().isNull());
    EXPECT_EQ(propia->icon().cacheKey(), claveDiseno) << "IdImg 0 keeps the design's picture";
    EXPECT_FALSE(calendario->pixmap().isNull());
    EXPECT_TRUE(banda->pixmap().isNull());
    EXPECT_TRUE(sinNada->pixmap().isNull());
}

TEST(ComunKovUfeVentanas, DropDownOpensItsList)
{
    auto w = ventana("FrmEmpresa");
    auto* combo = new QComboBox(w.get());
    combo->addItems({"G - General", "E - Especial"});
    w->show();
    ComunKovUfe::DespliegaCombo(combo);
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_EQ(w->focusWidget(), combo);
    combo->hidePopup();
}
