#pragma once
// The option button of the windows (one choice of a group within the same
// frame). Value is whether it is the chosen one; setting it true clears the
// others of its group, and toggled()/clicked() are Qt's own. Tag is free for
// the window.
#include <QRadioButton>

namespace kovra::ui {

class OptionButton : public QRadioButton {
    Q_OBJECT
    Q_PROPERTY(bool Value READ isChecked WRITE setChecked USER true)
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)

public:
    explicit OptionButton(QWidget* parent = nullptr) : QRadioButton(parent) {}
    OptionButton(const QString& objectName, const QString& caption, QWidget* parent) : QRadioButton(caption, parent)
    {
        setObjectName(objectName);
    }

    bool value() const { return isChecked(); }
    void setValue(bool chosen) { setChecked(chosen); }
    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }

private:
    QString m_tag;
};

} // namespace kovra::ui
