#include "accounts/directory/window/FrmBusCli.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

FrmBusCli::FrmBusCli(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmBusCli");
    setWindowTitle(QString::fromUtf8("Escriba el nombre, N.I.F., Telefono, Población... del dato a buscar."));
    setFixedSize(kovra::ui::twips::toPixels(7365), kovra::ui::twips::toPixels(630));
    txtNif_ = new QLineEdit(this);
    txtNif_->setObjectName("txtNif");
    QFont letra("Verdana");
    letra.setPointSizeF(9.75);
    txtNif_->setFont(letra);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(txtNif_);
    txtNif_->installEventFilter(this);
    if (const QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

int FrmBusCli::Muestra() { return kovra::ui::ModalRunner::exec(*this); }

bool FrmBusCli::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == txtNif_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            intro();
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            busqueda_.Escape();
            MNif.clear();
            Mndir.clear();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmBusCli::intro()
{
    std::string texto = txtNif_->text().toStdString();
    const std::string antes = texto;
    if (busqueda_.Intro(texto)) {
        MNif = busqueda_.MNif;
        Mndir = busqueda_.Mndir;
        MPais = busqueda_.MPais;
        accept();
        return;
    }
    if (texto != antes) txtNif_->setText(QString::fromStdString(texto));
    txtNif_->setCursorPosition(txtNif_->text().size());
    txtNif_->setFocus();
}
