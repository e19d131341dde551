#include "platform/ui/ZrMensa2.h"

#include <QApplication>

namespace kovra::ui {

ZrMensa2::ZrMensa2(QWidget* parent) : QLabel(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { focusMoved(now); });
}

ZrMensa2::ZrMensa2(const QString& objectName, QWidget* parent) : ZrMensa2(parent) { setObjectName(objectName); }

void ZrMensa2::focusMoved(QWidget* now)
{
    if (!now || now->window() != window()) return;
    setText(now->property("textoayuda").toString());
}

} // namespace kovra::ui
