#include "TestWindow.h"

#include "platform/ui/DataControl.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QFrame>
#include <gtest/gtest.h>

using namespace kovra::ui;
using kovra::db::Date;
using kovra::db::Value;

namespace {

// A maintenance window's frame with one bound control of each kind, found the
// way form binding finds them: by walking the children.
struct BoundFrame {
    BoundFrame()
    {
        frame.setObjectName("FraDat");
        auto* name = new txtLetras2("Tnom", &frame);
        name->setDataField("cen_nom");
        name->setTabla("Centros");
        name->setValorDefecto("SIN NOMBRE");
        auto* rate = new txtNum2("Tpor", &frame);
        rate->setDataField("cen_por");
        auto* since = new txtFec2("Tfec", &frame);
        since->setDataField("cen_fec");
        auto* active = new ZrCheck2("Chkact", "Activo", &frame);
        active->setDataField("cen_act");
        active->setTag("S");
        new RaZaviv2("CmdSal", "&Salir", &frame); // not a data control
    }

    DataControl* control(const char* name) { return dataControl(frame.findChild<QWidget*>(name)); }

    QFrame frame;
};

std::string show(const Value& v)
{
    if (std::holds_alternative<std::monostate>(v)) return "null";
    if (const auto* d = std::get_if<double>(&v)) return "double " + std::to_string(*d);
    if (const auto* i = std::get_if<std::int64_t>(&v)) return "int " + std::to_string(*i);
    if (const auto* s = std::get_if<std::string>(&v)) return "text '" + *s + "'";
    return "date " + std::get<Date>(v).iso();
}

} // namespace

TEST(DataControl, EveryKindTakesAndGivesItsValue)
{
    struct Case {
        const char* control;
        Value in;
        Value out;
    };
    const Case cases[] = {
        {"Tnom", std::string("Peña"), std::string("Peña")},
        {"Tnom", Value{}, std::string("")},
        {"Tnom", std::int64_t{12}, std::string("12")},
        {"Tpor", 21.5, 21.5},
        {"Tpor", Value{}, 0.0},
        {"Tpor", std::string(""), 0.0},
        {"Tpor", std::string("1.234,5"), 1234.5},
        {"Tpor", std::string("12.5"), 12.5},
        {"Tpor", std::int64_t{7}, 7.0},
        {"Tfec", Date::ymd(2021, 3, 15), Date::ymd(2021, 3, 15)},
        {"Tfec", Date{2021, 3, 15, 10, 30, 0}, Date::ymd(2021, 3, 15)},
        {"Tfec", std::string("2021-03-15"), Date::ymd(2021, 3, 15)},
        {"Tfec", std::string("15/03/2021"), Date::ymd(2021, 3, 15)},
        {"Tfec", Value{}, Date::emptyDate()},
        {"Tfec", std::string(""), Date::emptyDate()},
        {"Tfec", std::string("31/12/1899"), Date::emptyDate()},
        {"Tfec", std::string("0:00:00"), Date::emptyDate()},
        {"Tfec", Date::ymd(1900, 1, 1), Date::emptyDate()},
        {"Chkact", std::string("S"), std::string("S")},
        {"Chkact", std::string("s"), std::string("S")},
        {"Chkact", std::string("N"), std::string("N")},
        {"Chkact", std::int64_t{1}, std::string("S")},
        {"Chkact", std::int64_t{-1}, std::string("S")},
        {"Chkact", std::int64_t{0}, std::string("N")},
        {"Chkact", Value{}, std::string("N")},
    };
    BoundFrame f;
    for (const auto& c : cases) {
        DataControl* d = f.control(c.control);
        ASSERT_NE(d, nullptr) << c.control;
        d->setDataValue(c.in);
        EXPECT_EQ(show(d->dataValue()), show(c.out)) << c.control << " loaded with " << show(c.in);
    }
}

TEST(DataControl, CheckWithoutTagSGivesANumber)
{
    ZrCheck2 c("Chkcon", "Conciliado", nullptr);
    c.setDataValue(std::string("S"));
    EXPECT_EQ(show(c.dataValue()), "int 1");
    c.setDataValue(std::string("N"));
    EXPECT_EQ(show(c.dataValue()), "int 0");
}

TEST(DataControl, FoundByWalkingTheWindowWithTheirBinding)
{
    BoundFrame f;
    QStringList bound;
    for (QWidget* w : f.frame.findChildren<QWidget*>()) {
        if (const DataControl* d = dataControl(w)) bound << w->objectName() + "=" + d->dataField();
    }
    bound.sort();
    EXPECT_EQ(bound, QStringList({"Chkact=cen_act", "Tfec=cen_fec", "Tnom=cen_nom", "Tpor=cen_por"}));
    // The binding properties are Qt properties too, by their names.
    QWidget* name = f.frame.findChild<QWidget*>("Tnom");
    EXPECT_EQ(name->property("DataField").toString(), QString("cen_nom"));
    EXPECT_EQ(name->property("Tabla").toString(), QString("Centros"));
    EXPECT_EQ(name->property("ValorDefecto").toString(), QString("SIN NOMBRE"));
}

TEST(DataControl, ResetGivesTheNewRecordValue)
{
    BoundFrame f;
    f.control("Tnom")->setDataValue(std::string("Almacén"));
    f.control("Tpor")->setDataValue(16.0);
    f.control("Tfec")->setDataValue(Date::ymd(2021, 1, 1));
    f.control("Chkact")->setDataValue(std::string("S"));
    for (const char* name : {"Tnom", "Tpor", "Tfec", "Chkact"}) f.control(name)->resetValue();
    EXPECT_EQ(show(f.control("Tnom")->dataValue()), "text 'SIN NOMBRE'") << "the text field's default";
    EXPECT_EQ(show(f.control("Tpor")->dataValue()), "double 0.000000");
    EXPECT_EQ(show(f.control("Tfec")->dataValue()), "date 1899-12-30");
    EXPECT_EQ(show(f.control("Chkact")->dataValue()), "text 'N'");
}
