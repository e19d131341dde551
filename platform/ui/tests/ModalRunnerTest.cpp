#include "platform/ui/ModalRunner.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using kovra::ui::ModalRunner;

namespace {

// A small dialog with a field and accept/cancel buttons, as a window of the
// program would have.
class AskName : public QDialog {
public:
    AskName()
    {
        setObjectName("AskName");
        auto* lay = new QVBoxLayout(this);
        field = new QLineEdit(this);
        field->setObjectName("txtNombre");
        auto* ok = new QPushButton("&Aceptar", this);
        ok->setObjectName("cmdAceptar");
        auto* cancel = new QPushButton("&Cancelar", this);
        cancel->setObjectName("cmdCancelar");
        lay->addWidget(field);
        lay->addWidget(ok);
        lay->addWidget(cancel);
        connect(ok, &QPushButton::clicked, this, [this] { done(6); });
        connect(cancel, &QPushButton::clicked, this, [this] { done(2); });
    }
    QLineEdit* field;
};

} // namespace

TEST(ModalRunner, ScriptAnswersDialogWithoutEventLoop)
{
    ModalRunner::expect("AskName", [](QDialog& d) {
        ModalRunner::setText(d, "txtNombre", "Peña");
        ModalRunner::click(d, "cmdAceptar");
    });
    AskName dlg;
    EXPECT_EQ(ModalRunner::exec(dlg), 6);
    EXPECT_EQ(dlg.field->text(), QString("Peña"));
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
}

TEST(ModalRunner, ScriptsAreConsumedInOrder)
{
    ModalRunner::expect("AskName", [](QDialog& d) { ModalRunner::click(d, "cmdCancelar"); });
    ModalRunner::expect("AskName", [](QDialog& d) { ModalRunner::click(d, "cmdAceptar"); });
    AskName a, b;
    EXPECT_EQ(ModalRunner::exec(a), 2);
    EXPECT_EQ(ModalRunner::exec(b), 6);
}

TEST(ModalRunner, UnexpectedWindowIsReported)
{
    QStringList reports;
    ModalRunner::setUnexpectedHandler([&](const QString& w) { reports << w; });
    AskName dlg;
    EXPECT_EQ(ModalRunner::exec(dlg), int(QDialog::Rejected));
    // A script that leaves the window open is a fault of the test too.
    ModalRunner::expect("AskName", [](QDialog&) {});
    AskName dlg2;
    ModalRunner::exec(dlg2);
    ModalRunner::setUnexpectedHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
    ASSERT_EQ(reports.size(), 2);
    EXPECT_TRUE(reports[0].contains("unexpected modal window 'AskName'"));
    EXPECT_TRUE(reports[1].contains("left it open"));
}
