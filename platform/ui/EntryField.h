#pragma once
// What the text, number and date fields have in common: the one-line box with
// its binding properties, its help text, its keys and its events.
//
// Keys. Every key first raises keyDown(key, modifiers) with the Qt key code;
// a handler that sets the key to 0 swallows it. A key that types something
// (Enter is 13, Escape 27, Backspace 8) then raises keyPress(keyAscii); a
// handler that sets it to 0 swallows it, one that changes it types the other
// character instead. Unless swallowed, Enter moves the focus to the next field
// (teclaenter) and the Up arrow to the previous one (teclaanterior); both are
// on by default. Connect to these signals directly (not queued): the
// reference arguments are how a handler answers.
//
// changed() is the field's change event: it is raised whenever the value the
// field holds changes, typed by the user or set by the program, so windows
// that react to their own changes see the same cascade either way.
//
// Locked keeps the field readable and focusable but not editable; Enabled is
// the widget's own. textoayuda is the help text the window's help line
// (ZrMensa2) shows while the field has the focus; it is also the tooltip
// unless the window sets another one.
#include "platform/ui/DataControl.h"

#include <QLineEdit>

namespace kovra::ui {

class EntryField : public QLineEdit, public DataControl {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString Tabla READ tabla WRITE setTabla)
    Q_PROPERTY(QString ValorDefecto READ valorDefecto WRITE setValorDefecto)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
    Q_PROPERTY(bool Locked READ locked WRITE setLocked)
    Q_PROPERTY(QString textoayuda READ textoayuda WRITE setTextoayuda)
    Q_PROPERTY(bool teclaenter READ teclaenter WRITE setTeclaenter)
    Q_PROPERTY(bool teclaanterior READ teclaanterior WRITE setTeclaanterior)
    Q_PROPERTY(int maxlength READ maxlength WRITE setMaxlength)

public:
    explicit EntryField(QWidget* parent = nullptr);

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    bool locked() const { return isReadOnly(); }
    void setLocked(bool locked) { setReadOnly(locked); }
    QString textoayuda() const { return m_help; }
    void setTextoayuda(const QString& help);
    bool teclaenter() const { return m_enterMoves; }
    void setTeclaenter(bool on) { m_enterMoves = on; }
    bool teclaanterior() const { return m_upMoves; }
    void setTeclaanterior(bool on) { m_upMoves = on; }
    // Characters the user may type or paste; 0 is no limit. Text the program
    // sets is never cut.
    int maxlength() const { return m_maxLength; }
    void setMaxlength(int length) { m_maxLength = length < 0 ? 0 : length; }

signals:
    void changed();
    void keyDown(int& key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void keyPress(int& keyAscii);
    void gotFocus();
    void lostFocus();
    void clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

    // Called on Enter right after keyDown; true when the field used the key
    // for something of its own (nothing else happens then).
    virtual bool enterTakenOver() { return false; }
    // Called on Enter before keyPress is raised; a field that completes what
    // was typed (the date) does it here. False keeps the focus in the field.
    virtual bool commitEdit() { return true; }
    // The text one typed key inserts, after the field's own conversions; an
    // empty text refuses the key.
    virtual QString adaptTyped(const QString& typed) const { return typed; }
    // The clipboard text a paste inserts (the field's validator still checks
    // the result).
    virtual QString adaptPasted(const QString& pasted) const { return pasted; }

private:
    QString m_tag;
    QString m_help;
    bool m_enterMoves = true;
    bool m_upMoves = true;
    int m_maxLength = 0;
};

} // namespace kovra::ui
