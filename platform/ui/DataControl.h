#pragma once
// What every data control of the windows (text, number, date and check
// fields) offers to form binding, whatever its kind.
//
// A window binds a control to a column at design time: DataField names the
// column (or a comma list of columns, parallel to Tabla), Tabla the table and
// ValorDefecto the value a new record starts with. The binding routines walk a
// window's children, pick the ones that are data controls (dataControl()) and
// move values through dataValue()/setDataValue(), so they never need to know
// the control's class:
//   text   -> db::Value text;  null reads as ""
//   number -> db::Value double; null and "" read as 0
//   date   -> db::Value Date;   null, "", "0:00:00" and dates up to 1900 read
//                                as the empty date
//   check  -> "S"/"N" when the control's Tag is "S", otherwise 0/1 (2 greyed)
// resetValue() is what a new record does to the control: text and date
// emptied, number 0, check unticked, then ValorDefecto when it has one.
#ifndef Q_MOC_RUN
// moc of Qt 6.4 stumbles on <compare> when it is the first standard header
// it meets, as in Value.h; moc needs none of its definitions.
#include "platform/db/Value.h"
#endif

#include <QMetaType>
#include <QString>

class QObject;
class QWidget;

namespace kovra::ui {

class DataControl {
public:
    enum class Kind { Text, Number, Date, Check };

    virtual ~DataControl() = default;

    virtual Kind dataKind() const = 0;
    virtual db::Value dataValue() const = 0;
    virtual void setDataValue(const db::Value& value) = 0;
    virtual void resetValue() = 0;

    QString dataField() const { return m_dataField; }
    void setDataField(const QString& field) { m_dataField = field; }
    QString tabla() const { return m_tabla; }
    void setTabla(const QString& table) { m_tabla = table; }
    QString valorDefecto() const { return m_valorDefecto; }
    void setValorDefecto(const QString& value) { m_valorDefecto = value; }

private:
    QString m_dataField;
    QString m_tabla;
    QString m_valorDefecto;
};

// The control as a data control, or nullptr when it is none.
DataControl* dataControl(QObject* object);
const DataControl* dataControl(const QObject* object);

// Reading a loosely typed value the way the data controls do, for callers that
// need the same rules (a number typed in Spanish, a date typed "d/m/yyyy").
double valueToNumber(const db::Value& value);
db::Date valueToDate(const db::Value& value);
QString valueToText(const db::Value& value);

} // namespace kovra::ui

Q_DECLARE_METATYPE(kovra::db::Date)
