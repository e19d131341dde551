#pragma once
// The text field of the windows. Its value is its text.
//
// What the user may type or paste is shaped by the entry settings:
//   maxlength      characters at most (0 no limit)
//   passwordchar   shows every character as this one ("*")
//   tipotexto      0 as typed, 1 upper case, 2 lower case
//   incluirsolo    only these characters are accepted
//   incluir        these are accepted even when another setting refuses them
//   excluir        these are refused
//   solonumeros    digits only;  numeros off refuses digits
//   sinblancos     blanks refused; simbolos off refuses what is neither a
//                  letter, a digit nor a blank
// Text the program sets is never altered by them.
//
// lupa shows the search button (the magnifier) at the right end; pressing it
// raises searchRequested(). With lupaenter on, Enter in the empty field raises
// it as well, and the focus stays (off by default).
#include "platform/ui/EntryField.h"

class QAction;
class QStyle;

namespace kovra::ui {

class txtLetras2 : public EntryField {
    Q_OBJECT
    Q_PROPERTY(QString passwordchar READ passwordchar WRITE setPasswordchar)
    Q_PROPERTY(int tipotexto READ tipotexto WRITE setTipotexto)
    Q_PROPERTY(QString incluirsolo READ incluirsolo WRITE setIncluirsolo)
    Q_PROPERTY(QString incluir READ incluir WRITE setIncluir)
    Q_PROPERTY(QString excluir READ excluir WRITE setExcluir)
    Q_PROPERTY(bool solonumeros READ solonumeros WRITE setSolonumeros)
    Q_PROPERTY(bool sinblancos READ sinblancos WRITE setSinblancos)
    Q_PROPERTY(bool simbolos READ simbolos WRITE setSimbolos)
    Q_PROPERTY(bool numeros READ numeros WRITE setNumeros)
    Q_PROPERTY(bool lupa READ lupa WRITE setLupa)
    Q_PROPERTY(bool lupaenter READ lupaenter WRITE setLupaenter)

public:
    explicit txtLetras2(QWidget* parent = nullptr);
    txtLetras2(const QString& objectName, QWidget* parent);

    QString passwordchar() const { return m_passwordChar; }
    void setPasswordchar(const QString& mask);
    int tipotexto() const { return m_case; }
    void setTipotexto(int kind) { m_case = kind; }
    QString incluirsolo() const { return m_only; }
    void setIncluirsolo(const QString& chars) { m_only = chars; }
    QString incluir() const { return m_include; }
    void setIncluir(const QString& chars) { m_include = chars; }
    QString excluir() const { return m_exclude; }
    void setExcluir(const QString& chars) { m_exclude = chars; }
    bool solonumeros() const { return m_digitsOnly; }
    void setSolonumeros(bool on) { m_digitsOnly = on; }
    bool sinblancos() const { return m_noBlanks; }
    void setSinblancos(bool on) { m_noBlanks = on; }
    bool simbolos() const { return m_symbols; }
    void setSimbolos(bool on) { m_symbols = on; }
    bool numeros() const { return m_digits; }
    void setNumeros(bool on) { m_digits = on; }
    bool lupa() const;
    void setLupa(bool on);
    bool lupaenter() const { return m_searchOnEnter; }
    void setLupaenter(bool on) { m_searchOnEnter = on; }

    // Whether the settings let the user type c.
    bool accepts(QChar c) const;

    Kind dataKind() const override { return Kind::Text; }
    db::Value dataValue() const override;
    void setDataValue(const db::Value& value) override;
    void resetValue() override;

signals:
    void searchRequested();

protected:
    bool enterTakenOver() override;
    QString adaptTyped(const QString& typed) const override;
    QString adaptPasted(const QString& pasted) const override;

private:
    QString m_passwordChar;
    int m_case = 0;
    QString m_only;
    QString m_include;
    QString m_exclude;
    bool m_digitsOnly = false;
    bool m_noBlanks = false;
    bool m_symbols = true;
    bool m_digits = true;
    bool m_searchOnEnter = false;
    QAction* m_search = nullptr;
    QStyle* m_maskStyle = nullptr;
};

} // namespace kovra::ui
