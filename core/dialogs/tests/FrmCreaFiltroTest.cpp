// The filter builder: the expression and words it hands back, the typed
// conditions that narrow the row set, and the way its rows enable and clear.
#include "core/dialogs/FrmCreaFiltro.h"

#include "core/dialogs/MsgFrm.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QKeyEvent>
#include <QPushButton>
#include <gtest/gtest.h>

namespace FieldType = kovra::db::FieldType;
using kovra::db::Date;
using kovra::db::FieldInfo;
using kovra::db::RowSet;
using kovra::db::Value;
using kovra::ui::ModalRunner;

namespace {

RowSet registros()
{
    std::vector<FieldInfo> campos = {{"Importe", FieldType::Double, 0},
                                     {"Nombre", FieldType::WChar, 40},
                                     {"Fecha", FieldType::Date, 0},
                                     {"Cod", FieldType::Integer, 0}};
    std::vector<std::vector<Value>> filas = {
        {50.0, std::string("abc Uno"), Date::ymd(2021, 1, 10), std::int64_t{1}},
        {150.0, std::string("xabcx"), Date::ymd(2021, 2, 1), std::int64_t{2}},
        {250.0, std::string("Otro"), Date::ymd(2021, 3, 1), std::int64_t{3}},
        {300.0, std::string("50% dto"), Date::ymd(2021, 3, 1), std::int64_t{4}},
        {10.0, std::string("O'Neill"), Date::ymd(2020, 3, 1), std::int64_t{5}},
        {20.0, std::string("Lote 500"), Date::ymd(2019, 3, 1), std::int64_t{6}},
    };
    return RowSet(campos, filas);
}

// One row of the window as the user fills it.
struct Fila {
    const char* campo;
    const char* comparacion;
    QString valor;
    const char* union_ = "Y"; // join to the next row
};

void rellena(FrmCreaFiltro& f, const std::vector<Fila>& filas)
{
    for (size_t i = 0; i < filas.size(); ++i) {
        const auto& r = filas[i];
        f.cboCampo1(i)->setCurrentText(r.campo);
        f.cbotxtComp1(i)->setCurrentText(QString::fromUtf8(r.comparacion));
        if (f.Tfec(i)->isVisibleTo(&f))
            f.Tfec(i)->setText(r.valor);
        else if (f.Tnum(i)->isVisibleTo(&f))
            f.Tnum(i)->setValueText(r.valor);
        else
            f.Txtvalor(i)->setText(r.valor);
        if (i + 1 < filas.size()) f.cboUnion1(i)->setCurrentText(r.union_);
    }
}

std::vector<std::int64_t> codigosFiltrados(RowSet rs, const kovra::db::RowFilter& filtro)
{
    rs.setFilter(filtro);
    std::vector<std::int64_t> out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) out.push_back(rs.integer("Cod"));
    return out;
}

struct Caso {
    const char* nombre;
    std::vector<Fila> filas;
    const char* expresion;
    const char* palabras;
    std::vector<std::int64_t> codigos;
};

TEST(FrmCreaFiltro, BuildsExpressionWordsAndTypedFilter)
{
    const Caso casos[] = {
        {"the example of two rows",
         {{"Importe", "Mayor que", "100"}, {"Nombre", "Que contenga", "abc"}},
         "([Importe] > 100 AND [Nombre] LIKE '%abc%')",
         "Importe Mayor que  100 Y Nombre Que contenga  abc",
         {2}},
        {"five rows joined Y, O, Y, Y: AND binds closer",
         {{"Cod", "Igual", "1", "Y"},
          {"Importe", "Menor que", "100", "O"},
          {"Cod", "Mayor que", "2", "Y"},
          {"Importe", "Menor igual que", "300", "Y"},
          {"Nombre", "Distinto", "Otro"}},
         "([Cod] = 1 AND [Importe] < 100 OR [Cod] > 2 AND [Importe] <= 300 AND [Nombre] <> 'Otro')",
         "Cod Igual  1 Y Importe Menor que  100 O Cod Mayor que  2 Y Importe Menor igual que  300 Y Nombre Distinto  Otro",
         {1, 4, 5, 6}},
        {"a date that should contain becomes greater or equal",
         {{"Fecha", "Que contenga", "01/03/2021"}},
         "([Fecha] >= '01/03/2021')",
         "Fecha Mayor igual que  01/03/2021",
         {3, 4}},
        {"a text with blanks around is trimmed in the expression only",
         {{"Nombre", "Igual", "  Otro  "}},
         "([Nombre] = 'Otro')",
         "Nombre Igual    Otro  ",
         {3}},
        {"a number with a decimal comma", {{"Importe", "Mayor igual que", "1234,5"}}, "([Importe] >= 1234.5)",
         "Importe Mayor igual que  1234,5", {}},
        {"an apostrophe is doubled in the expression and found as it is",
         {{"Nombre", "Igual", "O'Neill"}},
         "([Nombre] = 'O''Neill')",
         "Nombre Igual  O'Neill",
         {5}},
        {"a percent sign typed is a percent sign", {{"Nombre", "Que contenga", "50%"}}, "([Nombre] LIKE '%50%%')",
         "Nombre Que contenga  50%", {4}},
    };
    for (const auto& c : casos) {
        RowSet rs = registros();
        FrmCreaFiltro f;
        f.Registros = &rs;
        ModalRunner::expect("FrmCreaFiltro", [&](QDialog& d) {
            auto& w = static_cast<FrmCreaFiltro&>(d);
            rellena(w, c.filas);
            ModalRunner::click(d, "cmdAceptar");
        });
        EXPECT_EQ(f.Muestra(), QDialog::Accepted) << c.nombre;
        EXPECT_EQ(f.Tag().toStdString(), c.expresion) << c.nombre;
        EXPECT_EQ(f.TextoCondicion.toStdString(), c.palabras) << c.nombre;
        EXPECT_EQ(codigosFiltrados(registros(), f.Filtro), c.codigos) << c.nombre;
    }
}

TEST(FrmCreaFiltro, WildcardCharactersTypedAreFoundAsThemselves)
{
    const std::vector<FieldInfo> campos = {{"Nombre", FieldType::WChar, 40}, {"Cod", FieldType::Integer, 0}};
    const std::vector<std::vector<Value>> filas = {{std::string("50% dto"), std::int64_t{1}},
                                                   {std::string("3*4 cajas"), std::int64_t{2}},
                                                   {std::string("caja_grande"), std::int64_t{3}},
                                                   {std::string("Otro"), std::int64_t{4}}};
    const struct {
        const char* tecleado;
        std::vector<std::int64_t> codigos;
    } casos[] = {{"*", {2}}, {"%", {1}}, {"_", {3}}, {"3*4", {2}}};
    for (const auto& c : casos) {
        RowSet rs(campos, filas);
        FrmCreaFiltro f;
        f.Registros = &rs;
        ModalRunner::expect("FrmCreaFiltro", [&](QDialog& d) {
            rellena(static_cast<FrmCreaFiltro&>(d), {{"Nombre", "Que contenga", c.tecleado}});
            ModalRunner::click(d, "cmdAceptar");
        });
        ASSERT_EQ(f.Muestra(), QDialog::Accepted) << c.tecleado;
        EXPECT_EQ(codigosFiltrados(RowSet(campos, filas), f.Filtro), c.codigos) << c.tecleado;
    }
}

TEST(FrmCreaFiltro, NothingChosenOrEscapeGivesNoFilter)
{
    RowSet rs = registros();
    {
        FrmCreaFiltro f;
        f.Registros = &rs;
        ModalRunner::expect("FrmCreaFiltro", [](QDialog& d) { ModalRunner::click(d, "cmdAceptar"); });
        f.Muestra();
        EXPECT_EQ(f.Tag(), "");
        EXPECT_TRUE(f.Filtro.empty());
    }
    {
        FrmCreaFiltro f;
        f.Registros = &rs;
        ModalRunner::expect("FrmCreaFiltro", [](QDialog& d) {
            auto& w = static_cast<FrmCreaFiltro&>(d);
            rellena(w, {{"Importe", "Mayor que", "100"}});
            QKeyEvent suelta(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &suelta);
        });
        EXPECT_EQ(f.Muestra(), QDialog::Rejected);
        EXPECT_EQ(f.Tag(), "");
    }
}

TEST(FrmCreaFiltro, RowsEnableAndClear)
{
    RowSet rs = registros();
    FrmCreaFiltro f;
    f.Registros = &rs;
    ModalRunner::expect("FrmCreaFiltro", [](QDialog& d) {
        auto& w = static_cast<FrmCreaFiltro&>(d);
        EXPECT_EQ(w.cboCampo1(0)->count(), 4);
        EXPECT_TRUE(w.cboCampo1(0)->isEnabled());
        EXPECT_FALSE(w.cboCampo1(1)->isEnabled());
        EXPECT_FALSE(w.cbotxtComp1(0)->isEnabled());

        rellena(w, {{"Nombre", "Distinto", "x", "O"},
                    {"Importe", "Mayor que", "5", "O"},
                    {"Fecha", "Igual", "01/01/2021", "O"},
                    {"Cod", "Igual", "3", "O"},
                    {"Nombre", "Igual", "y"}});
        // Each kind of field shows its own value field, with its start value.
        EXPECT_TRUE(w.Tnum(1)->isVisibleTo(&w));
        EXPECT_FALSE(w.Txtvalor(1)->isVisibleTo(&w));
        EXPECT_TRUE(w.Tfec(2)->isVisibleTo(&w));
        EXPECT_EQ(w.Txtvalor(0)->maxlength(), 40);

        // A new field in row 1 sets that row afresh and keeps the rows below.
        w.cboCampo1(1)->setCurrentText("Fecha");
        EXPECT_EQ(w.cbotxtComp1(1)->currentText(), "Igual");
        EXPECT_EQ(w.cboUnion1(1)->currentText(), "Y");
        const QDate hoy = QDate::currentDate();
        EXPECT_EQ(w.Tfec(1)->value().iso(), Date::ymd(hoy.year(), hoy.month(), hoy.day()).iso());
        EXPECT_EQ(w.cboCampo1(2)->currentText(), "Fecha");
        EXPECT_EQ(w.cboCampo1(4)->currentText(), "Nombre");
        EXPECT_EQ(w.Txtvalor(4)->text(), "y");

        ModalRunner::click(d, "cmdBorrar");
        for (int i = 0; i < FrmCreaFiltro::Filas; ++i) {
            EXPECT_EQ(w.cboCampo1(i)->currentIndex(), -1) << "row " << i;
            EXPECT_EQ(w.cboCampo1(i)->isEnabled(), i == 0) << "row " << i;
            EXPECT_FALSE(w.cbotxtComp1(i)->isEnabled()) << "row " << i;
            EXPECT_EQ(w.Txtvalor(i)->text(), "") << "row " << i;
        }
        EXPECT_FALSE(w.cmdAceptar()->isEnabled());
        EXPECT_FALSE(w.cmdBorrar()->isEnabled());
        ModalRunner::click(d, "cmdCancelar");
    });
    f.Muestra();
    EXPECT_EQ(f.Tag(), "");
}

TEST(FrmCreaFiltro, KindsOfFieldTypes)
{
    struct Caso {
        int tipo;
        const char* clase;
    };
    const Caso casos[] = {{2, "N"},   {3, "N"},   {4, "N"},   {5, "N"},   {18, "N"},  {205, "N"}, {7, "F"},
                          {133, "F"}, {135, "F"}, {11, "C"},  {129, "C"}, {202, "C"}, {203, "C"}, {20, ""},
                          {131, ""}};
    for (const auto& c : casos) EXPECT_EQ(FrmCreaFiltro::ClaseCampo(c.tipo).toStdString(), c.clase) << c.tipo;
    EXPECT_EQ(FrmCreaFiltro::NumeroFiltro("1234,5"), "1234.5");
}

} // namespace
