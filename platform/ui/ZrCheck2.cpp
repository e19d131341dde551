#include "platform/ui/ZrCheck2.h"

#include <QKeyEvent>

namespace kovra::ui {

ZrCheck2::ZrCheck2(QWidget* parent) : QCheckBox(parent)
{
    connect(this, &QCheckBox::stateChanged, this, &ZrCheck2::changed);
}

ZrCheck2::ZrCheck2(const QString& objectName, const QString& caption, QWidget* parent) : ZrCheck2(parent)
{
    setObjectName(objectName);
    setText(caption);
}

int ZrCheck2::value() const
{
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

void ZrCheck2::setValue(int value)
{
    if (value == 2) setTristate(true);
    setCheckState(value == 1 ? Qt::Checked : value == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
}

void ZrCheck2::setTextoayuda(const QString& help)
{
    if (toolTip().isEmpty() || toolTip() == m_help) setToolTip(help);
    m_help = help;
}

db::Value ZrCheck2::dataValue() const
{
    const bool ticked = value() == 1;
    if (m_tag.trimmed().compare(QLatin1String("S"), Qt::CaseInsensitive) == 0)
        return std::string(ticked ? "S" : "N");
    return std::int64_t{ticked ? 1 : 0};
}

void ZrCheck2::setDataValue(const db::Value& value)
{
    bool ticked = false;
    if (const auto* s = std::get_if<std::string>(&value)) {
        const QString t = QString::fromStdString(*s).trimmed().toUpper();
        ticked = t == QLatin1String("S") || t == QLatin1String("1") || t == QLatin1String("-1") ||
                 t == QLatin1String("TRUE");
    } else if (const auto* i = std::get_if<std::int64_t>(&value)) {
        ticked = *i == 1 || *i == -1; // stored data keeps True as 1 or -1
    } else if (const auto* d = std::get_if<double>(&value)) {
        ticked = *d == 1.0 || *d == -1.0;
    }
    setValue(ticked ? 1 : 0);
}

void ZrCheck2::resetValue()
{
    setValue(0);
    if (!valorDefecto().isEmpty()) setDataValue(valorDefecto().toStdString());
}

void ZrCheck2::nextCheckState()
{
    if (m_locked) return;
    setValue(value() == 1 ? 0 : 1);
}

void ZrCheck2::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    emit keyDown(key, event->modifiers());
    if (key == 0) {
        event->accept();
        return;
    }
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (key == Qt::Key_Up && plain && m_upMoves) {
        event->accept();
        focusPreviousChild();
        return;
    }
    int code = 0;
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        code = 13;
    else if (key == Qt::Key_Escape)
        code = 27;
    else if (!event->text().isEmpty() && event->text()[0].unicode() >= 32)
        code = event->text()[0].unicode();
    if (code != 0) {
        emit keyPress(code);
        if (code == 0) {
            event->accept();
            return;
        }
        if (code == 13 && m_enterMoves) {
            event->accept();
            focusNextChild();
            return;
        }
    }
    QCheckBox::keyPressEvent(event);
}

void ZrCheck2::keyReleaseEvent(QKeyEvent* event)
{
    emit keyUp(event->key(), event->modifiers());
    QCheckBox::keyReleaseEvent(event);
}

void ZrCheck2::focusInEvent(QFocusEvent* event)
{
    QCheckBox::focusInEvent(event);
    emit gotFocus();
}

void ZrCheck2::focusOutEvent(QFocusEvent* event)
{
    QCheckBox::focusOutEvent(event);
    emit lostFocus();
}

} // namespace kovra::ui
