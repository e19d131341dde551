#include "banks/window/frmVenDev.h"

#include "banks/DevolucionVenci.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kovra::vencimientos {
namespace {

bool esEnter(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

} // namespace

frmVenDev::frmVenDev(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVenDev"));
    setWindowTitle(QStringLiteral("Gestión Devoluciones."));
    auto* raiz = new QVBoxLayout(this);
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    for (int b : {ui::Zrtool::Add, ui::Zrtool::Modify, ui::Zrtool::Delete, ui::Zrtool::Save})
        tool_->setButtonVisible(b, false);
    tool_->setVisiblebot1(true);
    tool_->setBot1caption(QStringLiteral("Aceptar"));
    tool_->HabiBoton(true, ui::Zrtool::Extra1);
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int b) {
        if (b == ui::Zrtool::Extra1) Aceptar();
        if (b == ui::Zrtool::Close) Cerrar();
    });
    raiz->addWidget(tool_);
    auto* g = new QGridLayout;
    txtFecDev_ = new ui::txtFec2(QStringLiteral("txtFecDev"), this);
    txtFecVenci_ = new ui::txtFec2(QStringLiteral("txtFecVenci"), this);
    const struct {
        ui::txtFec2* campo;
        const char *caption, *ayuda;
    } campos[] = {{txtFecDev_, "Fecha de devolución .................",
                   "Teclee la Fecha de devolución del Vencimiento."},
                  {txtFecVenci_, "Fecha Proximo Vencimiento .......",
                   "Teclee la Fecha del próximo Vencimiento a crear."}};
    int f = 0;
    for (const auto& c : campos) {
        c.campo->setTextoayuda(QString::fromUtf8(c.ayuda));
        c.campo->setToolTip(QString::fromUtf8(c.ayuda));
        c.campo->setMaximumWidth(110);
        g->addWidget(new QLabel(QString::fromUtf8(c.caption), this), f, 0);
        g->addWidget(c.campo, f++, 1);
    }
    raiz->addLayout(g);
    connect(txtFecDev_, &ui::EntryField::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if (!esEnter(k)) return;
        DevolucionVenci d{Cob_pag, VenNum, VenPlazo, Ejer, VenFec, VenMax};
        if (const auto fallo = d.CompruebaFecDev(txtFecDev_->value())) {
            os::interaction().message(fallo->mensaje, 64, "");
            txtFecDev_->setFocus();
            k = 0;
        }
    });
    connect(txtFecVenci_, &ui::EntryField::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if (!esEnter(k)) return;
        k = 0;
        DevolucionVenci d{Cob_pag, VenNum, VenPlazo, Ejer, VenFec, VenMax};
        if (const auto fallo = d.CompruebaFecVenci(txtFecVenci_->value())) {
            os::interaction().message(fallo->mensaje, 64, "");
            txtFecVenci_->setFocus();
            return;
        }
        Aceptar();
    });
}

int frmVenDev::Muestra()
{
    const DevolucionVenci d{Cob_pag, VenNum, VenPlazo, Ejer, VenFec, VenMax};
    txtFecDev_->setValue(d.FecDevPropuesta());
    txtFecVenci_->setValue(d.FecVenciPropuesta());
    Tag.clear();
    setFixedSize(sizeHint());
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
    txtFecDev_->setFocus();
    return ui::ModalRunner::exec(*this);
}

void frmVenDev::Aceptar()
{
    const DevolucionVenci d{Cob_pag, VenNum, VenPlazo, Ejer, VenFec, VenMax};
    try {
        if (const auto fallo = d.Devuelve(txtFecDev_->value(), txtFecVenci_->value())) {
            os::interaction().message(fallo->mensaje, 64, "");
            (fallo->campo == 1 ? txtFecDev_ : txtFecVenci_)->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        // Nothing was written; the dialog stays for another try or to be closed.
        os::interaction().message(e.what(), 16, "");
        return;
    }
    os::interaction().message("Proceso terminado.", 64, "");
    Tag.clear();
    accept();
}

void frmVenDev::Cerrar()
{
    Tag = QStringLiteral("ESC");
    QDialog::reject();
}

void frmVenDev::reject() { Cerrar(); }

void frmVenDev::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Cerrar();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kovra::vencimientos
