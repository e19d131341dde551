#pragma once
// The check box of the windows. Value is 0 clear, 1 ticked, 2 greyed; a click
// or Space ticks and clears (a greyed box becomes ticked). changed() is raised
// whenever Value changes, also when the program sets it.
//
// As a data control it loads ticked from "S" (any case), True or 1, and gives
// "S"/"N" when its Tag is "S", otherwise the number 1 or 0.
//
// Enter moves to the next control (teclaenter) and the Up arrow to the
// previous one (teclaanterior), after the key events, as in the text fields.
// Locked keeps the box as it is. captionOnLeft puts the caption before the box.
#include "platform/ui/DataControl.h"

#include <QCheckBox>

namespace kovra::ui {

class ZrCheck2 : public QCheckBox, public DataControl {
    Q_OBJECT
    Q_PROPERTY(int Value READ value WRITE setValue USER true)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString Tabla READ tabla WRITE setTabla)
    Q_PROPERTY(QString ValorDefecto READ valorDefecto WRITE setValorDefecto)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
    Q_PROPERTY(bool Locked READ locked WRITE setLocked)
    Q_PROPERTY(QString textoayuda READ textoayuda WRITE setTextoayuda)
    Q_PROPERTY(bool teclaenter READ teclaenter WRITE setTeclaenter)
    Q_PROPERTY(bool teclaanterior READ teclaanterior WRITE setTeclaanterior)
    Q_PROPERTY(bool captionOnLeft READ captionOnLeft WRITE setCaptionOnLeft)

public:
    explicit ZrCheck2(QWidget* parent = nullptr);
    ZrCheck2(const QString& objectName, const QString& caption, QWidget* parent);

    int value() const;
    void setValue(int value);

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    QString textoayuda() const { return m_help; }
    void setTextoayuda(const QString& help);
    bool teclaenter() const { return m_enterMoves; }
    void setTeclaenter(bool on) { m_enterMoves = on; }
    bool teclaanterior() const { return m_upMoves; }
    void setTeclaanterior(bool on) { m_upMoves = on; }
    bool captionOnLeft() const { return layoutDirection() == Qt::RightToLeft; }
    void setCaptionOnLeft(bool on) { setLayoutDirection(on ? Qt::RightToLeft : Qt::LeftToRight); }

    Kind dataKind() const override { return Kind::Check; }
    db::Value dataValue() const override;
    void setDataValue(const db::Value& value) override;
    void resetValue() override;

signals:
    void changed();
    void keyDown(int& key, Qt::KeyboardModifiers modifiers);
    void keyUp(int key, Qt::KeyboardModifiers modifiers);
    void keyPress(int& keyAscii);
    void gotFocus();
    void lostFocus();

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_tag;
    QString m_help;
    bool m_locked = false;
    bool m_enterMoves = true;
    bool m_upMoves = true;
};

} // namespace kovra::ui
