#include "core/dialogs/MsgFrm.h"

#include "platform/ui/RaZaviv2.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <gtest/gtest.h>

using kovra::ui::ModalRunner;

namespace {

MsgFrm& box(QDialog& d) { return static_cast<MsgFrm&>(d); }

template <class T>
T* hijo(QDialog& d, const char* name)
{
    T* w = d.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

QStringList botonesVisibles(QDialog& d)
{
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        auto* b = hijo<kovra::ui::RaZaviv2>(d, qPrintable(QStringLiteral("Cmd1_%1").arg(i)));
        if (b && b->isVisible()) out << b->text();
    }
    return out;
}

void sueltaTecla(QWidget* w, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, key < 128 ? QString(QChar(key)) : QString());
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, key < 128 ? QString(QChar(key)) : QString());
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

QRect pantalla() { return QGuiApplication::primaryScreen()->geometry(); }

} // namespace

TEST(MsgFrmMensaje, ButtonsFocusAndResultPerStyle)
{
    struct Caso {
        int estilo;
        QStringList botones;
        const char* foco;
        int pulsa;
    };
    const Caso casos[] = {
        {0, {"&Aceptar"}, "Cmd1_0", 1},
        {2, {"&Aceptar"}, "Cmd1_0", 1},
        {1, {"&Aceptar", "&Cancelar"}, "Cmd1_0", 2},
        {3, {"&Si", "&No", "&Cancelar"}, "Cmd1_0", 2},
        {36, {"&Si", "&No"}, "Cmd1_0", 6},
        {292, {"&Si", "&No"}, "Cmd1_1", 7},
        {324, {"&Si", "&No"}, "Cmd1_1", 6},
        {5 + 48, {"&Reintentar", "&Cancelar"}, "Cmd1_0", 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE("style " + std::to_string(c.estilo));
        ModalRunner::expect("MsgFrm", [&c](QDialog& d) {
            EXPECT_EQ(botonesVisibles(d), c.botones);
            ASSERT_NE(d.focusWidget(), nullptr);
            EXPECT_EQ(d.focusWidget()->objectName(), QString(c.foco));
            MsgFrm::pulsa(c.pulsa)(d);
        });
        MsgFrm m;
        EXPECT_EQ(m.msg_Box("¿Desea continuar?", c.estilo, "Kovra", true), c.pulsa);
    }
}

TEST(MsgFrmMensaje, AcceleratorKeysPressTheirButtonAndEscapeDoesNothing)
{
    struct Caso {
        int tecla;
        int resultado;
    };
    for (const Caso& c : {Caso{'N', 7}, Caso{'C', 2}, Caso{'S', 6}}) {
        ModalRunner::expect("MsgFrm", [&c](QDialog& d) {
            QWidget* foco = d.focusWidget();
            sueltaTecla(foco, 'X');           // no caption has it
            sueltaTecla(foco, Qt::Key_Escape); // a message box is answered with a button
            EXPECT_TRUE(d.isVisible());
            sueltaTecla(foco, c.tecla);
            EXPECT_FALSE(d.isVisible());
        });
        MsgFrm m;
        EXPECT_EQ(m.msg_Box("¿Grabar los cambios?", 3 + 32, "", true), c.resultado) << char(c.tecla);
    }
}

TEST(MsgFrmMensaje, IconAndTitlePlace)
{
    struct Caso {
        int estilo;
        int icono;
        int leftTitulo; // pixels inside the panel
    };
    for (const Caso& c : {Caso{0, 0, 5}, Caso{64, 3, 25}, Caso{16, 1, 25}, Caso{48, 2, 25}, Caso{32, 4, 25}}) {
        ModalRunner::expect("MsgFrm", [&c](QDialog& d) {
            EXPECT_EQ(box(d).iconoMostrado(), c.icono) << "style " << c.estilo;
            EXPECT_EQ(hijo<QLabel>(d, "P1")->isVisible(), c.icono != 0) << "style " << c.estilo;
            EXPECT_EQ(hijo<QLabel>(d, "LblTitle")->x(), c.leftTitulo) << "style " << c.estilo;
            EXPECT_EQ(hijo<QLabel>(d, "LblTitle")->text(), QString("Aviso"));
            MsgFrm::pulsa(1)(d);
        });
        MsgFrm m;
        m.msg_Box("Texto", c.estilo, "Aviso", true);
    }
}

TEST(MsgFrmMensaje, WidthFactorTextAndColour)
{
    for (auto [factor, ancho] : {std::pair{0, 320}, {1, 320}, {2, 448}, {15, 960}}) {
        MsgFrm m;
        m.preparaMensaje("Una línea\r\nY otra", 64, "T", true, {}, QColor(), 0, 0, factor);
        EXPECT_EQ(m.width(), ancho) << "factor " << factor;
        EXPECT_EQ(m.findChild<QLabel*>("lblmsg")->text(), QString("Una línea\nY otra"));
        EXPECT_EQ(m.colorFondo(), QColor(255, 255, 204));
    }
    // A long text makes the box taller, and the buttons stay at its bottom.
    MsgFrm corto, largo;
    corto.preparaMensaje("Corto", 0, "", true, {}, QColor(), 0, 0, 0);
    largo.preparaMensaje(QString("palabra ").repeated(80), 0, "", true, {}, QColor(), 0, 0, 0);
    EXPECT_GT(largo.height(), corto.height());
    auto* b = largo.findChild<QWidget*>("Cmd1_0");
    auto* panel = largo.findChild<QWidget*>("F1_0");
    EXPECT_NEAR(b->geometry().bottom(), panel->height() - 7, 2);
    EXPECT_GT(b->y(), largo.findChild<QLabel*>("lblmsg")->geometry().bottom());

    MsgFrm verde;
    verde.preparaMensaje("x", 0, "", true, {}, QColor(200, 255, 200), 0, 0, 0);
    EXPECT_EQ(verde.colorFondo(), QColor(200, 255, 200));
}

TEST(MsgFrmGlobo, CentredBoxHasNoPointerAndTargetsGetOne)
{
    const QRect s = pantalla();
    MsgFrm centrado;
    centrado.preparaMensaje("x", 0, "", true, {}, QColor(), 0, 0, 0);
    EXPECT_EQ(centrado.esquina(), MsgFrmLayout::SinPuntero);
    EXPECT_EQ(centrado.pos(), QPoint(s.left() + (s.width() - centrado.width()) / 2,
                                     s.top() + (s.height() - centrado.height()) / 2));
    EXPECT_EQ(centrado.forma(), MsgFrmLayout::regionCuerpo(centrado.width(), centrado.height()) |
                                    MsgFrmLayout::regionSombra(centrado.width(), centrado.height()));

    struct Caso {
        QPoint objetivo;
        int esquina;
    };
    const Caso casos[] = {{{s.left() + 50, s.top() + 60}, MsgFrmLayout::ArribaIzquierda},
                          {{s.right() - 50, s.top() + 60}, MsgFrmLayout::ArribaDerecha},
                          {{s.right() - 50, s.bottom() - 60}, MsgFrmLayout::AbajoDerecha},
                          {{s.left() + 50, s.bottom() - 60}, MsgFrmLayout::AbajoIzquierda}};
    for (const auto& c : casos) {
        MsgFrm m;
        m.preparaMensaje("x", 0, "", false, {}, QColor(), c.objetivo.x(), c.objetivo.y(), 0);
        EXPECT_EQ(m.esquina(), c.esquina);
        const QPoint punta = m.pos() + MsgFrmLayout::puntaPuntero(c.esquina, m.width(), m.height());
        EXPECT_LE((punta - c.objetivo).manhattanLength(), 15) << "corner " << c.esquina;
        const QPolygon p = MsgFrmLayout::punteroExterior(c.esquina, m.width(), m.height());
        const QPoint centro = (p.at(0) + p.at(1) + p.at(2)) / 3;
        EXPECT_TRUE(m.forma().contains(centro)) << "the pointer is part of the shape, corner " << c.esquina;
    }
}

TEST(MsgFrmGlobo, AZeroCoordinateAimsAtTheMouseCursor)
{
    const QRect s = pantalla();
    const QPoint raton(s.left() + 70, s.bottom() - 80);
    QCursor::setPos(raton);
    if (QCursor::pos() != raton) GTEST_SKIP() << "the platform does not let the cursor be moved";
    struct Caso {
        const char* que;
        double x, y;
    } casos[] = {{"x = 0", 0, double(s.top() + 10)}, {"y = 0", double(s.right() - 10), 0}, {"both 0", 0, 0}};
    for (const auto& c : casos) {
        MsgFrm m;
        m.preparaMensaje("x", 0, "", false, {}, QColor(), c.x, c.y, 0);
        EXPECT_EQ(m.esquina(), MsgFrmLayout::AbajoIzquierda) << c.que;
        const QPoint punta = m.pos() + MsgFrmLayout::puntaPuntero(m.esquina(), m.width(), m.height());
        EXPECT_LE((punta - raton).manhattanLength(), 15) << c.que;
    }
}

TEST(MsgFrmGlobo, DragDropsThePointerForGood)
{
    const QRect s = pantalla();
    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        MsgFrm& m = box(d);
        ASSERT_NE(m.esquina(), MsgFrmLayout::SinPuntero);
        const QPoint dentro(m.width() / 2, 25);
        QMouseEvent derecho(QEvent::MouseButtonPress, dentro, m.mapToGlobal(dentro), Qt::RightButton, Qt::RightButton,
                            Qt::NoModifier);
        QApplication::sendEvent(&m, &derecho);
        EXPECT_FALSE(m.arrastrado()) << "only the left button drags";

        QMouseEvent pulsa(QEvent::MouseButtonPress, dentro, m.mapToGlobal(dentro), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&m, &pulsa);
        EXPECT_EQ(m.forma(), MsgFrmLayout::regionCuerpo(m.width(), m.height())) << "body alone while moving";
        const QPoint antes = m.pos();
        QMouseEvent mueve(QEvent::MouseMove, dentro + QPoint(30, 20), m.mapToGlobal(dentro) + QPoint(30, 20),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&m, &mueve);
        EXPECT_EQ(m.pos(), antes + QPoint(30, 20));
        QMouseEvent suelta(QEvent::MouseButtonRelease, dentro, m.mapToGlobal(dentro), Qt::LeftButton, Qt::NoButton,
                           Qt::NoModifier);
        QApplication::sendEvent(&m, &suelta);
        EXPECT_EQ(m.forma(), MsgFrmLayout::regionCuerpo(m.width(), m.height()) |
                                 MsgFrmLayout::regionSombra(m.width(), m.height()))
            << "the shadow comes back, the pointer does not";
        MsgFrm::pulsa(1)(d);
    });
    MsgFrm m;
    m.msg_Box("Arrástrame", 64, "", false, {}, {}, {}, QColor(), s.left() + 100, s.top() + 100);
}

TEST(MsgFrmInput, ResultsByKind)
{
    struct Caso {
        const char* que;
        int tipo;
        QVariant defecto;
        const char* tecleado; // nullptr: cancel
        bool enmascarado;
        bool escape;
        QVariant esperado;
    };
    const Caso casos[] = {
        {"text", MsgFrm::Texto, QVariant(), "Peña", false, false, QString("Peña")},
        {"text keeps its default", MsgFrm::Texto, QString("abc"), "abc", false, false, QString("abc")},
        {"number", MsgFrm::Numero, QVariant(), "1234,56", false, false, 1234.56},
        {"date", MsgFrm::Fecha, QVariant(), "05/03/2021", false, false, QDate(2021, 3, 5)},
        {"masked key", MsgFrm::Texto, QVariant(), "abcde", true, false, QString("abcde")},
        {"cancelled", MsgFrm::Texto, QVariant(), nullptr, false, false, QString()},
        {"cancelled with the escape word", MsgFrm::Texto, QVariant(), nullptr, false, true, QString("ESCAPE")},
        {"cancelled masked", MsgFrm::Texto, QVariant(), nullptr, true, false, QString("-1")},
        {"cancelled masked with the escape word", MsgFrm::Texto, QVariant(), nullptr, true, true, QString("-1")},
    };
    for (const auto& c : casos) {
        ModalRunner::expect("MsgFrm", c.tecleado ? MsgFrm::escribe(QString::fromUtf8(c.tecleado)) : MsgFrm::cancela());
        MsgFrm m;
        const QVariant v = m.input_box("Valor", 64, "Kovra", c.tipo, c.defecto, 20, 9, 2, true, QColor(), 0, 0,
                                       c.enmascarado, c.escape);
        EXPECT_EQ(v, c.esperado) << c.que;
        EXPECT_EQ(m.cancelado(), c.tecleado == nullptr) << c.que;
    }
}

TEST(MsgFrmInput, FieldsShownForEachKind)
{
    // A number with 9 integer and 2 decimal digits; the default is shown as
    // the field's value and accepted as a number, not a text.
    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        auto* n = hijo<kovra::ui::txtNum2>(d, "TxtN");
        EXPECT_TRUE(n->isVisible());
        EXPECT_FALSE(hijo<QWidget>(d, "TxtC")->isVisible());
        EXPECT_EQ(n->enteros(), 9);
        EXPECT_EQ(n->decimales(), 2);
        EXPECT_DOUBLE_EQ(n->value(), 12.5);
        ModalRunner::click(d, "iCmd_1");
    });
    MsgFrm numero;
    EXPECT_EQ(numero.input_box("Importe", 0, "", 1, 12.5, 0, 9, 2, true, QColor(), 0, 0, true, false), QVariant(12.5));

    // A text default shows with the caret after its last character.
    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        auto* t = hijo<kovra::ui::txtLetras2>(d, "TxtC");
        EXPECT_EQ(t->text(), QString("Ejercicio"));
        EXPECT_EQ(t->cursorPosition(), 9);
        EXPECT_EQ(t->echoMode(), QLineEdit::Normal);
        // Buttons right-aligned under the field.
        auto* aceptar = hijo<QWidget>(d, "iCmd_1");
        EXPECT_NEAR(aceptar->geometry().right(), t->geometry().right(), 1);
        EXPECT_LT(hijo<QWidget>(d, "iCmd_0")->x(), aceptar->x());
        EXPECT_GT(aceptar->y(), t->geometry().bottom());
        ModalRunner::click(d, "iCmd_1");
    });
    MsgFrm texto;
    EXPECT_EQ(texto.input_box("Nombre", 0, "", 0, QString("Ejercicio"), 30, 0, 0, true), QVariant(QString("Ejercicio")));

    // A masked date prompt shows its date field unmasked; an empty default
    // leaves it as it loads.
    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        auto* f = hijo<kovra::ui::txtFec2>(d, "TxtF");
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->echoMode(), QLineEdit::Normal);
        EXPECT_TRUE(f->text().trimmed().isEmpty());
        ModalRunner::click(d, "iCmd_1");
    });
    MsgFrm fecha;
    EXPECT_EQ(fecha.input_box("Fecha", 0, "", 6, QString(), 0, 0, 0, true, QColor(), 0, 0, true, false),
              QVariant(QDate()));

    // Escape in the field cancels.
    ModalRunner::expect("MsgFrm", [](QDialog& d) {
        auto* t = hijo<kovra::ui::txtLetras2>(d, "TxtC");
        EXPECT_EQ(t->echoMode(), QLineEdit::Password);
        t->setText("abc");
        sueltaTecla(t, Qt::Key_Escape);
        EXPECT_FALSE(d.isVisible());
    });
    MsgFrm clave;
    EXPECT_EQ(clave.input_box("Clave", 16, "Borrado", 0, QString(), 5, 0, 0, true, QColor(), 0, 0, true, false),
              QVariant(QString("-1")));
}
