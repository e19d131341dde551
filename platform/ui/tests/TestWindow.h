#pragma once
// A shown, active window holding the controls under test, so that focus,
// Enter and the keyboard behave as for the user.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <ostream>

// Failure messages show a QString as its text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// QTest::keyClicks for any text: characters outside ASCII (ñ, á) are sent
// with their text, as a Spanish keyboard does.
inline void typeText(QWidget* widget, const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}

class TestWindow {
public:
    TestWindow()
    {
        layout = new QVBoxLayout(&window);
        window.setObjectName("FrmPrueba");
    }

    template <class Control>
    Control* add(Control* control)
    {
        layout->addWidget(control);
        return control;
    }

    // Shows the window with a plain field after the controls, where the focus
    // goes to leave them.
    void show()
    {
        after = add(new QLineEdit(&window));
        after->setObjectName("after");
        window.show();
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }

    void leave() { after->setFocus(); }

    QWidget window;
    QVBoxLayout* layout;
    QLineEdit* after = nullptr;
};
