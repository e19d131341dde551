#include "platform/ui/EntryField.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

namespace kovra::ui {
namespace {

// The character code a key types, as the key-press event reports it; 0 for
// keys that type nothing (arrows, shortcuts with Control).
int typedCode(const QKeyEvent& e)
{
    switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Backspace: return 8;
    default: break;
    }
    const QString text = e.text();
    if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127) return 0;
    return text[0].unicode();
}

} // namespace

EntryField::EntryField(QWidget* parent) : QLineEdit(parent) {}

void EntryField::setTextoayuda(const QString& help)
{
    if (toolTip().isEmpty() || toolTip() == m_help) setToolTip(help);
    m_help = help;
}

void EntryField::keyPressEvent(QKeyEvent* event)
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

    if (event == QKeySequence::Paste && !isReadOnly()) {
        event->accept();
        insert(adaptPasted(QGuiApplication::clipboard()->text()));
        return;
    }

    int code = typedCode(*event);
    if (code == 0) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (code == 13) {
        if (enterTakenOver()) {
            event->accept();
            return;
        }
        const bool committed = isReadOnly() || commitEdit();
        emit keyPress(code);
        if (code == 0) {
            event->accept();
            return;
        }
        if (!committed) {
            QApplication::beep();
            selectAll();
            event->accept();
            return;
        }
        if (m_enterMoves) {
            event->accept();
            focusNextChild();
            return;
        }
        QLineEdit::keyPressEvent(event);
        return;
    }

    const int typedBefore = code;
    emit keyPress(code);
    if (code == 0) {
        event->accept();
        return;
    }
    if (code < 32) { // Backspace and Escape keep their own meaning
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = code == typedBefore ? event->text() : QString(QChar(code));
    const QString adapted = isReadOnly() ? typed : adaptTyped(typed);
    if (adapted.isEmpty()) {
        QApplication::beep();
        event->accept();
        return;
    }
    if (adapted == event->text()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent replaced(event->type(), event->key(), event->modifiers(), adapted, event->isAutoRepeat(),
                       static_cast<ushort>(event->count()));
    QLineEdit::keyPressEvent(&replaced);
    event->setAccepted(replaced.isAccepted());
}

void EntryField::keyReleaseEvent(QKeyEvent* event)
{
    emit keyUp(event->key(), event->modifiers());
    QLineEdit::keyReleaseEvent(event);
}

void EntryField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    emit gotFocus();
}

void EntryField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit lostFocus();
}

void EntryField::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    emit clicked();
}

} // namespace kovra::ui
