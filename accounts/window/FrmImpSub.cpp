#include "accounts/window/FrmImpSub.h"

#include "accounts/ImportaSubcuentas.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace kovra;

FrmImpSub::FrmImpSub(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmImpSub"));
    setWindowTitle(QStringLiteral("Importar"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Importar Subcuentas")));
    v->addWidget(new QLabel(QStringLiteral("Se sobreescribirán los datos de subcuentas y direcciones que existan")));
    auto* f = new QFormLayout;
    TSubcta_ = new QLineEdit;
    TSubcta_->setObjectName(QStringLiteral("TSubcta"));
    Tdir_ = new QLineEdit;
    Tdir_->setObjectName(QStringLiteral("Tdir"));
    for (auto* c : {TSubcta_, Tdir_}) {
        auto* lupa = c->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
        connect(lupa, &QAction::triggered, this, [this, c] { elige(c); });
    }
    f->addRow(QStringLiteral("Fichero Subcuentas..."), TSubcta_);
    f->addRow(QStringLiteral("Fichero Direcciones..."), Tdir_);
    v->addLayout(f);
    auto* op = new QHBoxLayout;
    auto* kovra = new QRadioButton(QStringLiteral("Kovra"));
    kovra->setObjectName(QStringLiteral("Optprg0"));
    auto* vivev = new QRadioButton(QStringLiteral("Vivev"));
    vivev->setObjectName(QStringLiteral("Optprg1"));
    kovra->setChecked(true);
    op->addWidget(kovra);
    op->addWidget(vivev);
    v->addLayout(op);
    LblMayor_ = new QLabel;
    LblDir_ = new QLabel;
    v->addWidget(LblMayor_);
    v->addWidget(LblDir_);
    const auto pista = [this](const char* palabra) {
        LblMayor_->setText(QStringLiteral("- Mayor_%1_+[Cod.Empresa] -> Subcuentas de la empresa ").arg(QLatin1String(palabra)));
        LblDir_->setText(QStringLiteral("- Dir_%1_+[Cod.Empresa] -> Direcciones de las Subcuentas personales").arg(QLatin1String(palabra)));
        TSubcta_->setFocus();
    };
    pista("Kovra");
    connect(kovra, &QRadioButton::toggled, this, [pista](bool on) { if (on) pista("Kovra"); });
    connect(vivev, &QRadioButton::toggled, this, [pista](bool on) { if (on) pista("Pelmar"); });
    Progreso_ = new QProgressBar;
    Progreso_->setObjectName(QStringLiteral("Progreso"));
    LblMensaje_ = new QLabel(QStringLiteral("Preparando importación ..."));
    LblMensaje_->setObjectName(QStringLiteral("LblMensaje"));
    Progreso_->hide();
    LblMensaje_->hide();
    v->addWidget(Progreso_);
    v->addWidget(LblMensaje_);
    auto* b = new QHBoxLayout;
    auto* importar = new QPushButton(QStringLiteral("Importar"));
    importar->setObjectName(QStringLiteral("cmdImportar"));
    auto* salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("cmdSalir"));
    for (auto* x : {importar, salir}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    v->addLayout(b);
    connect(importar, &QPushButton::clicked, this, [this] { Importar(); });
    connect(salir, &QPushButton::clicked, this, [this] { reject(); });
}

int FrmImpSub::Muestra() { return ui::ModalRunner::exec(*this); }

void FrmImpSub::elige(QLineEdit* campo)
{
    QFileDialog d(this, QString(), QString(), QStringLiteral("Ficheros Enlace (*.xml)"));
    d.setObjectName(QStringLiteral("CdlG"));
    d.setFileMode(QFileDialog::ExistingFile);
    if (ui::ModalRunner::exec(d) == QDialog::Accepted && !d.selectedFiles().isEmpty()) campo->setText(d.selectedFiles().front());
    campo->setFocus();
}

bool FrmImpSub::Importar()
{
    subcuentas::ClsImportaSubcuentas i;
    if (!i.CompruebaDatos(TSubcta_->text().toStdString(), Tdir_->text().toStdString())) {
        (i.Campo == "Tdir" ? Tdir_ : TSubcta_)->setFocus();
        return false;
    }
    if (os::interaction().message("¿ Está seguro de realizar la importación ?", 36, "") != 6) return false;
    Progreso_->show();
    LblMensaje_->show();
    const bool hecho = i.Importar([this](int fila, int total, const std::string& mensaje) {
        Progreso_->setMaximum(total);
        Progreso_->setValue(fila);
        LblMensaje_->setText(QString::fromStdString(mensaje));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Progreso_->hide();
    LblMensaje_->hide();
    if (hecho) accept();
    return hecho;
}
