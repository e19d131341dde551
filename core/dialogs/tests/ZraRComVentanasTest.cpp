#include "core/dialogs/ZraRComVentanas.h"

#include "core/dialogs/ProgramWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>

using kovra::dialogs::LoadedForms;
using kovra::dialogs::px;
namespace Z = kovra::ZraRCom;

namespace {

std::unique_ptr<QWidget> cargada(const char* nombre, QRect geometria = QRect(0, 0, 300, 200))
{
    auto w = std::make_unique<QWidget>();
    w->setObjectName(nombre);
    w->setGeometry(geometria);
    LoadedForms::add(w.get());
    return w;
}

} // namespace

TEST(PosicionFormulario, FirstLoadedWindowOfTheNameWithoutRegardToCase)
{
    const int base = LoadedForms::count();
    auto principal = cargada("Frmini1");
    auto diario = cargada("FrmDiario");
    auto avisos = cargada("FrmMavisos");
    auto otroDiario = cargada("frmdiario");

    struct Caso {
        const char* nombre;
        int esperada;
    } casos[] = {
        {"FrmDiario", base + 1},
        {"FRMDIARIO", base + 1}, // the first of two of the same name
        {"frmmavisos", base + 2},
        {"FrmTraspasoErrores", 0}, // not loaded
        {"", 0},
    };
    for (const auto& c : casos) EXPECT_EQ(Z::PosicionFormulario(c.nombre), c.esperada) << c.nombre;
    // The first loaded window reads as not loaded: its position is 0.
    if (base == 0) {
        EXPECT_EQ(Z::PosicionFormulario("FRMINI1"), 0);
    }

    avisos.reset();
    EXPECT_EQ(Z::PosicionFormulario("FrmMavisos"), 0) << "a closed window leaves the list";
}

TEST(ColocaFormulario, CentredOverTheReferenceLessTheFixedOffsets)
{
    // Main window 800 x 600 pixels at (100, 50): 12000 x 9000 twips.
    auto principal = cargada("Frmini1", QRect(100, 50, 800, 600));

    struct Caso {
        const char* que;
        QSize tamano;  // pixels
        QPoint twips;  // expected left and top over the reference, in twips
    } casos[] = {
        {"smaller window", {400, 300}, {(12000 - 6000) / 2 - 100, (9000 - 4500) / 2 - 350}},
        {"odd difference: the remainder is dropped", {399, 301}, {(12000 - 5985) / 2 - 100, (9000 - 4515) / 2 - 350}},
        {"wider than the main window: a negative left", {1000, 200}, {-1600, 2650}},
    };
    for (const auto& c : casos) {
        auto avisos = cargada("FrmMavisos", QRect(QPoint(0, 0), c.tamano));
        const int posicion = Z::PosicionFormulario("FrmMavisos");
        ASSERT_GT(posicion, 0) << c.que;
        Z::ColocaFormulario(posicion, principal.get());
        EXPECT_EQ(avisos->pos(), QPoint(100, 50) + QPoint(px(c.twips.x()), px(c.twips.y()))) << c.que;
    }

    // A window inside the main window's MDI area is placed in its client area.
    QMdiArea area;
    auto* hijo = new QWidget;
    hijo->setObjectName("FrmTraspasoErrores");
    QMdiSubWindow* sub = area.addSubWindow(hijo);
    sub->resize(400, 300);
    LoadedForms::add(hijo);
    Z::ColocaFormulario(Z::PosicionFormulario("FrmTraspasoErrores"), principal.get());
    EXPECT_EQ(sub->pos(), QPoint(px(2900), px(1900)));

    EXPECT_THROW(Z::ColocaFormulario(LoadedForms::count(), principal.get()), std::out_of_range);
    EXPECT_THROW(Z::ColocaFormulario(-1, principal.get()), std::out_of_range);
}
