#include "core/dialogs/FrmVerCalen.h"

#include "core/dialogs/MsgFrm.h"
#include "platform/ui/txtFec2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

using kovra::ui::ModalRunner;

namespace {

class FrmVerCalenTest : public ::testing::Test {
protected:
    void SetUp() override { FrmVerCalen::fijaHoy(QDate(2021, 3, 15)); }
    void TearDown() override { FrmVerCalen::fijaHoy(QDate()); }

    static QString celda(FrmVerCalen& c, int fila, int col)
    {
        auto* it = c.rejilla()->item(fila, col);
        return it ? it->text() : QString();
    }
    static bool marcada(FrmVerCalen& c, int dia)
    {
        const QPoint p = c.celdaDia(dia);
        return c.rejilla()->item(p.y(), p.x())->background().color() == QColor(Qt::yellow);
    }
};

} // namespace

TEST_F(FrmVerCalenTest, OpensOnTodayWithTodayMarked)
{
    FrmVerCalen c;
    EXPECT_EQ(c.mes(), 3);
    EXPECT_EQ(c.anio(), 2021);
    EXPECT_EQ(c.findChild<QLabel*>("lblHoy")->text(), QString("15/03/2021"));
    EXPECT_TRUE(marcada(c, 15));
    EXPECT_FALSE(marcada(c, 14));
    EXPECT_EQ(QPoint(c.rejilla()->currentColumn(), c.rejilla()->currentRow()), c.celdaDia(15));
    for (int col = 0; col < 7; ++col)
        EXPECT_EQ(celda(c, 0, col), (QStringList{"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"})[col]);
}

TEST_F(FrmVerCalenTest, MonthGrids)
{
    struct Caso {
        const char* que;
        int mes, anio;
        QPoint celdaDel1;
        int dias;
        QPoint celdaUltimo;
    };
    const Caso casos[] = {
        {"1st on a Monday", 3, 2021, {0, 1}, 31, {2, 5}},
        {"31 days from a Sunday: six week rows", 8, 2021, {6, 1}, 31, {1, 6}},
        {"leap February", 2, 2024, {3, 1}, 29, {3, 5}},
        {"common February", 2, 2021, {0, 1}, 28, {6, 4}},
    };
    for (const auto& k : casos) {
        FrmVerCalen c;
        c.muestraMes(k.mes, k.anio);
        EXPECT_EQ(c.celdaDia(1), k.celdaDel1) << k.que;
        EXPECT_EQ(celda(c, k.celdaDel1.y(), k.celdaDel1.x()), QString("1")) << k.que;
        EXPECT_EQ(celda(c, k.celdaUltimo.y(), k.celdaUltimo.x()), QString::number(k.dias)) << k.que;
        int llenas = 0;
        for (int f = 1; f < 7; ++f)
            for (int col = 0; col < 7; ++col) llenas += !celda(c, f, col).isEmpty();
        EXPECT_EQ(llenas, k.dias) << k.que;
        // Away from today's month the 1st is preselected.
        if (k.mes != 3) {
            EXPECT_EQ(QPoint(c.rejilla()->currentColumn(), c.rejilla()->currentRow()), k.celdaDel1) << k.que;
        }
    }
}

TEST_F(FrmVerCalenTest, NavigationAcrossYears)
{
    FrmVerCalen c;
    c.muestraMes(1, 2021);
    c.mesAnterior();
    EXPECT_EQ(std::pair(c.mes(), c.anio()), std::pair(12, 2020));
    c.mesSiguiente();
    EXPECT_EQ(std::pair(c.mes(), c.anio()), std::pair(1, 2021));
    c.muestraMes(12, 2021);
    c.mesSiguiente();
    EXPECT_EQ(std::pair(c.mes(), c.anio()), std::pair(1, 2022));
    c.mesSiguiente();
    EXPECT_EQ(std::pair(c.mes(), c.anio()), std::pair(2, 2022));

    // Today's month of another year still marks and preselects today's day.
    c.muestraMes(3, 2019);
    EXPECT_TRUE(marcada(c, 15));
    EXPECT_EQ(QPoint(c.rejilla()->currentColumn(), c.rejilla()->currentRow()), c.celdaDia(15));
    c.irAHoy();
    EXPECT_EQ(std::pair(c.mes(), c.anio()), std::pair(3, 2021));
}

TEST_F(FrmVerCalenTest, AcceptWritesTheDateAndEscapeLeavesTheField)
{
    QWidget ventana;
    ventana.setObjectName("FrmListado");
    kovra::ui::txtFec2 campo("TxtFechaListado", &ventana);
    campo.setValue(kovra::db::Date::ymd(2020, 1, 1));

    ModalRunner::expect("FrmVerCalen", [](QDialog& d) {
        auto& c = static_cast<FrmVerCalen&>(d);
        // The cell after the 31st is empty.
        const QPoint vacia(c.celdaDia(31).x() + 1, c.celdaDia(31).y());
        c.rejilla()->setCurrentCell(vacia.y(), vacia.x());
        c.acepta();
        EXPECT_TRUE(d.isVisible()) << "an empty cell keeps the calendar open";
        const QPoint cinco = c.celdaDia(5);
        c.rejilla()->setCurrentCell(cinco.y(), cinco.x());
        c.acepta();
    });
    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("lblmsg")->text(), QString("La fecha especificada no es correcta"));
        EXPECT_EQ(static_cast<MsgFrm&>(d).iconoMostrado(), 3);
        MsgFrm::pulsa(1)(d);
    });
    FrmVerCalen c;
    c.Ctl = &campo;
    EXPECT_EQ(c.Muestra(), int(QDialog::Accepted));
    EXPECT_EQ(campo.value(), kovra::db::Date::ymd(2021, 3, 5));

    ModalRunner::expect("FrmVerCalen", [](QDialog& d) {
        QKeyEvent esc(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &esc);
        EXPECT_FALSE(d.isVisible());
    });
    FrmVerCalen otro;
    otro.Ctl = &campo;
    otro.Muestra();
    EXPECT_EQ(campo.value(), kovra::db::Date::ymd(2021, 3, 5)) << "closing writes nothing";
}

TEST_F(FrmVerCalenTest, PlaceBesideTheField)
{
    struct Caso {
        const char* que;
        bool padreEsOpener, superior;
        QPoint esperado;
    };
    // Opener at (1000, 600), field parent's top 600 (the window) or 300 (a
    // frame), field at (2000, 900), 300 high.
    const Caso casos[] = {
        {"field on the window, below", true, false, {3000, 600 + 900 + 300 + 500 + 600}},
        {"field in a frame, below", false, false, {3000, 300 + 900 + 300 + 500 + 300 + 600}},
        {"above the field", true, true, {3000, 600 + 900 - 300 - 175}},
        {"above, field in a frame", false, true, {3000, 300 + 900 - 300 - 175}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FrmVerCalen::posicion(1000, 600, c.padreEsOpener, c.padreEsOpener ? 600 : 300, 2000, 900, 300,
                                        c.superior),
                  c.esperado)
            << c.que;
}
