#pragma once
// The help line at the foot of a window (`zrAyu` in most of them): while a
// control of the same window has the focus it shows that control's help text
// (its "textoayuda" property), and it is emptied for a control without one.
// A window may also set the text itself; the next change of focus replaces it.
#include <QLabel>

namespace kovra::ui {

class ZrMensa2 : public QLabel {
    Q_OBJECT

public:
    explicit ZrMensa2(QWidget* parent = nullptr);
    ZrMensa2(const QString& objectName, QWidget* parent);

private:
    void focusMoved(QWidget* now);
};

} // namespace kovra::ui
