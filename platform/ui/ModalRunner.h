#pragma once
// Every modal window of the program is shown through ModalRunner::exec.
//
// In the program it is QDialog::exec(). In tests (scripted mode) no nested
// event loop runs: the window is shown, the script the test registered for it
// (matched by object name, in the order registered) plays the user, and the
// result code the window was closed with is returned. A modal window that no
// script expects is reported through the unexpected handler (the test main
// turns it into a test failure) and answers QDialog::Rejected.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

namespace kovra::ui {

class ModalRunner {
public:
    using Script = std::function<void(QDialog&)>;
    using UnexpectedHandler = std::function<void(const QString& what)>;

    static int exec(QDialog& dialog);

    // --- scripted mode (tests) ---
    static void setScripted(bool on);
    static bool scripted();
    // Queue the user's answer to the next modal window named objectName.
    static void expect(const QString& objectName, Script script);
    static QStringList pendingScripts();
    static void resetScripts();
    static void setUnexpectedHandler(UnexpectedHandler handler);
    // Titles (object names) of the modal windows shown so far in scripted mode.
    static QStringList shownLog();

    // Script helpers: press a button / fill a field by object name. They report
    // through the unexpected handler when the control does not exist.
    static void click(QDialog& dialog, const QString& buttonName);
    static void setText(QDialog& dialog, const QString& fieldName, const QString& text);
};

} // namespace kovra::ui
