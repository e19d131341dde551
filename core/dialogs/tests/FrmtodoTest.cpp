#include "core/dialogs/Frmtodo.h"

#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <stdexcept>

using kovra::dialogs::px;
using kovra::ui::ModalRunner;

namespace {

// Selects the row whose first column reads `primera` and presses a button.
ModalRunner::Script eligeFila(const QString& primera, const char* boton = "cmdSeleccionar")
{
    return [primera, boton](QDialog& d) {
        auto& t = static_cast<Frmtodo&>(d);
        bool hallada = false;
        for (int i = 0; i < t.lista()->topLevelItemCount(); ++i) {
            if (t.lista()->topLevelItem(i)->text(0) != primera) continue;
            t.lista()->topLevelItem(i)->setSelected(true);
            hallada = true;
        }
        EXPECT_TRUE(hallada) << primera.toStdString();
        ModalRunner::click(d, boton);
    };
}

QStringList columna(Frmtodo& t, int c)
{
    QStringList out;
    for (int i = 0; i < t.lista()->topLevelItemCount(); ++i) out << t.lista()->topLevelItem(i)->text(c);
    return out;
}

} // namespace

TEST(Frmtodo, ValuesHandedBackByEachList)
{
    struct Caso {
        const char* que;
        std::function<void(Frmtodo&)> carga;
        QString fila;
        QString valRet, valRet2, valret3;
    };
    const QStringList cuentas{"", "43000001", "43000002"};
    const QStringList titulos{"", "CLIENTE UNO", "CLIENTE DOS"};
    const std::vector<QVariant> contras{QVariant(), QVariant(), QString("70000000")};
    const Caso casos[] = {
        {"month", [](Frmtodo& t) { t.CargarNormal("Mes"); }, " 7", "7", "", ""},
        {"form 190 key", [](Frmtodo& t) { t.Cargar190(); }, "A", "A", "Empleados por cuenta Ajena", ""},
        {"activity kind", [](Frmtodo& t) { t.CargarTipoActividad(); }, "3", "3", "Arrendamientos de locales de negocios", ""},
        {"own shares", [](Frmtodo& t) { t.CargarAcciones(); }, "AO", "AO",
         "Adquisión originaria de acciones o participaciones (art. 135 y siguientes de S.C.)", ""},
        {"subaccount with counterpart",
         [&](Frmtodo& t) { t.CargaManual("Cuenta", "Titulo", "Contrapartida", cuentas, titulos, contras, "x"); },
         "43000002", "43000002", "CLIENTE DOS", "70000000"},
        {"subaccount with a null counterpart",
         [&](Frmtodo& t) { t.CargaManual("Cuenta", "Titulo", "Contrapartida", cuentas, titulos, contras, "x"); },
         "43000001", "43000001", "CLIENTE UNO", ""},
        {"two columns, second not returned",
         [](Frmtodo& t) { t.CargarDos("Periodo", {"", "1", "2"}, {"", "Mensual", "Trimestral"}); }, "2", "2", "", ""},
        {"payroll months with registration",
         [](Frmtodo& t) { t.CargarTres("MesNomina", {"", "01"}, {"", "Enero"}, {"", "M1"}, true); }, "01", "1", "Enero", "M1"},
    };
    for (const auto& c : casos) {
        ModalRunner::expect("Frmtodo", eligeFila(c.fila));
        Frmtodo t;
        c.carga(t);
        t.Muestra();
        EXPECT_EQ(t.ValRet, c.valRet) << c.que;
        EXPECT_EQ(t.ValRet2, c.valRet2) << c.que;
        EXPECT_EQ(t.Valret3, c.valret3) << c.que;
    }
}

TEST(Frmtodo, LeavingReturnsNothing)
{
    // "&Salir" after a selection.
    ModalRunner::expect("Frmtodo", eligeFila("A", "cmdSalir"));
    Frmtodo salir;
    salir.Cargar190();
    salir.Muestra();
    EXPECT_TRUE(salir.ValRet.isEmpty());
    EXPECT_TRUE(salir.ValRet2.isEmpty());

    // Escape after a selection that was not confirmed.
    ModalRunner::expect("Frmtodo", [](QDialog& d) {
        static_cast<Frmtodo&>(d).lista()->topLevelItem(2)->setSelected(true);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(static_cast<Frmtodo&>(d).lista(), &esc);
        EXPECT_FALSE(d.isVisible());
    });
    Frmtodo esc;
    esc.CargarNormal("Mes");
    esc.Muestra();
    EXPECT_TRUE(esc.ValRet.isEmpty());

    // Selecting with no row chosen closes with empty values; a double click
    // on a row chooses it.
    ModalRunner::expect("Frmtodo", [](QDialog& d) { ModalRunner::click(d, "cmdSeleccionar"); });
    Frmtodo nada;
    nada.CargarNormal("Mes");
    nada.Muestra();
    EXPECT_TRUE(nada.ValRet.isEmpty());

    ModalRunner::expect("Frmtodo", [](QDialog& d) {
        auto* l = static_cast<Frmtodo&>(d).lista();
        l->topLevelItem(11)->setSelected(true);
        emit l->itemDoubleClicked(l->topLevelItem(11), 0);
    });
    Frmtodo doble;
    doble.CargarNormal("Mes");
    doble.Muestra();
    EXPECT_EQ(doble.ValRet, QString("12"));
}

TEST(Frmtodo, ListsAndSizing)
{
    Frmtodo mes;
    mes.CargarNormal("Mes");
    EXPECT_EQ(mes.windowTitle(), QString("Elección de Mes"));
    EXPECT_EQ(mes.lista()->headerItem()->text(0), QString("Mes"));
    EXPECT_EQ(mes.lista()->headerItem()->text(1), QString("Nombre Mes"));
    EXPECT_EQ(columna(mes, 0).first(), QString(" 1"));
    EXPECT_EQ(columna(mes, 0).last(), QString(" 12"));
    EXPECT_EQ(columna(mes, 1),
              (QStringList{"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
                           "Octubre", "Noviembre", "Diciembre"}));
    EXPECT_EQ(mes.lista()->height(), px((12 + 1) * 255 + 350));
    EXPECT_EQ(mes.findChild<QWidget*>("cmdSeleccionar")->y(), px((12 + 1) * 255 + 350 + 210));

    struct Vacia {
        const char* que;
        std::function<void(Frmtodo&)> carga;
    };
    const Vacia vacias[] = {
        {"normal list other than months", [](Frmtodo& t) { t.CargarNormal("Dias"); }},
        {"three columns other than payroll months", [](Frmtodo& t) { t.CargarTres("Otra", {"", "1"}, {"", "a"}, {"", "b"}, false); }},
        {"arrays never filled", [](Frmtodo& t) { t.CargarDos("Mes", {}, {}); }},
        {"only element 0", [](Frmtodo& t) { t.CargarDos("Mes", {"cero"}, {"cero"}); }},
    };
    for (const auto& v : vacias) {
        ModalRunner::expect("Frmtodo", [](QDialog& d) { ModalRunner::click(d, "cmdSeleccionar"); });
        Frmtodo t;
        v.carga(t);
        EXPECT_EQ(t.lista()->topLevelItemCount(), 0) << v.que;
        EXPECT_EQ(t.lista()->height(), px(605)) << v.que;
        t.Muestra();
        EXPECT_TRUE(t.ValRet.isEmpty()) << v.que;
    }
    Frmtodo sel;
    sel.CargarNormal("Dias");
    EXPECT_EQ(sel.windowTitle(), QString("Selección"));

    Frmtodo manual;
    manual.CargaManual("Cuenta", "Titulo", "Contrapartida", {"", "1"}, {"", "a"}, {QVariant(), QVariant()},
                       "B12345678 - Seleccione cliente de la factura 7");
    auto* mensaje = manual.findChild<QLabel*>("lblMensaje");
    EXPECT_FALSE(mensaje->isHidden());
    EXPECT_EQ(mensaje->text(), QString("B12345678 - Seleccione cliente de la factura 7"));
    EXPECT_EQ(mensaje->y(), manual.findChild<QWidget*>("cmdSeleccionar")->y() + px(90));
    EXPECT_EQ(manual.lista()->columnWidth(2), px(2160));
}

TEST(Frmtodo, ShortSecondListStopsTheLoad)
{
    Frmtodo t;
    EXPECT_THROW(t.CargarDos("Periodo", {"", "1", "2", "3"}, {"", "uno"}), std::out_of_range);
    EXPECT_EQ(columna(t, 0), QStringList{"1"}) << "the rows added so far stay";
    Frmtodo m;
    EXPECT_THROW(m.CargaManual("a", "b", "c", {"", "1", "2"}, {"", "x", "y"}, {QVariant(), QVariant()}, ""),
                 std::out_of_range);
}

TEST(Frmtodo, FirstColumnValue)
{
    const std::pair<const char*, const char*> casos[] = {
        {" 7", "7"},   {" 12", "12"}, {"05", "5"},   {"0042", "42"},       {"12A", "12"},
        {"43000001", "43000001"},     {"AO", "AO"},  {"A", "A"},           {"0", "0"},
        {"-3", "-3"},  {"", ""},      {"1.5", "1.5"}, {"2E3", "2000"},     {" 1 2", "12"},
    };
    for (auto [texto, valor] : casos)
        EXPECT_EQ(Frmtodo::valorPrimeraColumna(QString::fromUtf8(texto)), QString::fromUtf8(valor)) << texto;
}
