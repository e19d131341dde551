#include "platform/ui/RaZaviv2.h"

#include "platform/ui/Pictures.h"

#include <QKeyEvent>

namespace kovra::ui {

RaZaviv2::RaZaviv2(QWidget* parent) : QPushButton(parent) { setAutoDefault(false); }

RaZaviv2::RaZaviv2(const QString& objectName, const QString& caption, QWidget* parent) : RaZaviv2(parent)
{
    setObjectName(objectName);
    setText(caption);
}

void RaZaviv2::setIdImg(int picture)
{
    m_picture = picture;
    showPicture();
}

void RaZaviv2::setTipoIcon(int list)
{
    m_pictureList = list;
    showPicture();
}

void RaZaviv2::showPicture() { setIcon(pictures::buttonPicture(m_picture, m_pictureList)); }

QChar RaZaviv2::accelerator() const { return acceleratorOf(text()); }

QChar RaZaviv2::acceleratorOf(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return QChar();
}

void RaZaviv2::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the button that has the focus; no other button of the
    // window is a default one unless the window says so (setDefault).
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void RaZaviv2::enterEvent(QEnterEvent* event)
{
    // Keep the window's own caption colour (some windows colour a caption) to
    // give it back when the mouse leaves.
    QPalette pal = palette();
    m_captionColour = pal.color(QPalette::ButtonText);
    m_hovered = true;
    pal.setColor(QPalette::ButtonText, QColor(0, 0, 192));
    setPalette(pal);
    QPushButton::enterEvent(event);
}

void RaZaviv2::leaveEvent(QEvent* event)
{
    if (m_hovered) {
        QPalette pal = palette();
        pal.setColor(QPalette::ButtonText, m_captionColour);
        setPalette(pal);
        m_hovered = false;
    }
    QPushButton::leaveEvent(event);
}

} // namespace kovra::ui
