#include "platform/ui/ModalRunner.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <deque>
#include <utility>

namespace kovra::ui {
namespace {

struct State {
    bool scripted = false;
    std::deque<std::pair<QString, ModalRunner::Script>> scripts;
    ModalRunner::UnexpectedHandler unexpected;
    QStringList shown;
};

State& state()
{
    static State s;
    return s;
}

void report(const QString& what)
{
    if (state().unexpected)
        state().unexpected(what);
    else
        qWarning("%s", qPrintable(what));
}

} // namespace

int ModalRunner::exec(QDialog& dialog)
{
    auto& s = state();
    if (!s.scripted) return dialog.exec();

    const QString name = dialog.objectName();
    s.shown << name;
    if (s.scripts.empty() || s.scripts.front().first != name) {
        QString expected = s.scripts.empty() ? QStringLiteral("none") : s.scripts.front().first;
        report(QStringLiteral("unexpected modal window '%1' (expected: %2)").arg(name, expected));
        return QDialog::Rejected;
    }
    Script script = std::move(s.scripts.front().second);
    s.scripts.pop_front();

    dialog.setResult(QDialog::Rejected);
    dialog.show();
    script(dialog);
    if (dialog.isVisible()) {
        report(QStringLiteral("the script for modal window '%1' left it open").arg(name));
        dialog.hide();
    }
    return dialog.result();
}

void ModalRunner::setScripted(bool on) { state().scripted = on; }
bool ModalRunner::scripted() { return state().scripted; }

void ModalRunner::expect(const QString& objectName, Script script)
{
    state().scripts.emplace_back(objectName, std::move(script));
}

QStringList ModalRunner::pendingScripts()
{
    QStringList out;
    for (const auto& [name, script] : state().scripts) out << name;
    return out;
}

void ModalRunner::resetScripts()
{
    state().scripts.clear();
    state().shown.clear();
}

void ModalRunner::setUnexpectedHandler(UnexpectedHandler handler) { state().unexpected = std::move(handler); }

QStringList ModalRunner::shownLog() { return state().shown; }

void ModalRunner::click(QDialog& dialog, const QString& buttonName)
{
    auto* b = dialog.findChild<QAbstractButton*>(buttonName);
    if (!b) {
        report(QStringLiteral("no button '%1' in '%2'").arg(buttonName, dialog.objectName()));
        return;
    }
    b->click();
}

void ModalRunner::setText(QDialog& dialog, const QString& fieldName, const QString& text)
{
    auto* e = dialog.findChild<QLineEdit*>(fieldName);
    if (!e) {
        report(QStringLiteral("no text field '%1' in '%2'").arg(fieldName, dialog.objectName()));
        return;
    }
    e->setText(text);
}

} // namespace kovra::ui
