#include "journal/window/FrmPunMasDia.h"

#include "journal/PunteoMascaras.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kovra::journal {

FrmPunMasDia::FrmPunMasDia(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPunMasDia"));
    setWindowTitle(QStringLiteral("Punteo de Máscaras con diario"));
    auto* raiz = new QVBoxLayout(this);
    auto* tool = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    for (int b : {ui::Zrtool::Add, ui::Zrtool::Modify, ui::Zrtool::Delete, ui::Zrtool::Save, ui::Zrtool::Filter,
                  ui::Zrtool::Print, ui::Zrtool::Previous, ui::Zrtool::Next})
        tool->setButtonVisible(b, false);
    tool->setVisiblebot1(true);
    tool->setBot1caption(QStringLiteral("Puntear"));
    connect(tool, &ui::Zrtool::buttonClicked, this, [this](int n) {
        if (n == ui::Zrtool::Extra1) Puntear();
        if (n == ui::Zrtool::Close) reject();
    });
    raiz->addWidget(tool);
    auto* cab = new QLabel(QStringLiteral("Punteo de Máscaras con el Diario"), this);
    cab->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt"));
    raiz->addWidget(cab);
    auto* marco = new QGroupBox(QStringLiteral("Selección máscara"), this);
    auto* lm = new QHBoxLayout(marco);
    lm->addWidget(new QLabel(QStringLiteral("Máscara...."), marco));
    CmbMas = new QComboBox(marco);
    CmbMas->setObjectName(QStringLiteral("CmbMas"));
    CmbMas->addItems({QStringLiteral("Pérdidas y Ganacias"), QStringLiteral("Balances")});
    CmbMas->setCurrentIndex(0);
    CmbMas->installEventFilter(this);
    lm->addWidget(CmbMas, 1);
    raiz->addWidget(marco);
}

int FrmPunMasDia::Muestra() { return ui::ModalRunner::exec(*this); }

void FrmPunMasDia::Puntear()
{
    const PunteoMascara r = CompruebaCuentasMascara(CmbMas->currentIndex() == 1 ? "B" : "P");
    os::interaction().message(r.correcto() ? std::string("Punteo de Máscaras Correcto") : r.mensaje(), 64,
                              "Rizovuvovizu");
    accept();
}

bool FrmPunMasDia::eventFilter(QObject* o, QEvent* e)
{
    if (o == CmbMas && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            Puntear();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kovra::journal
