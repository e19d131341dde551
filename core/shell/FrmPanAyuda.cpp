#include "core/shell/FrmPanAyuda.h"

#include "core/windows/ComunKovUfeVentanas.h"
#include "core/shell/Frmini1.h"
#include "core/windows/ModAyuda.h"
#include "core/dialogs/ProgramWindows.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovra {
namespace {

QPointer<FrmPanAyuda>& unico()
{
    static QPointer<FrmPanAyuda> p;
    return p;
}

} // namespace

FrmPanAyuda* FrmPanAyuda::instancia() { return unico().data(); }

FrmPanAyuda* FrmPanAyuda::Muestra()
{
    if (FrmPanAyuda* p = unico().data()) {
        dialogs::frameOf(p)->raise();
        p->setFocus();
        return p;
    }
    auto* panel = new FrmPanAyuda();
    unico() = panel;
    if (Frmini1* principal = Frmini1::instancia()) {
        QMdiSubWindow* marco = principal->AnadeHija(panel);
        marco->setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
        marco->resize(panel->sizeHint());
        marco->show();
    } else {
        panel->show();
    }
    ComunKovUfe::CentrarFormulario(panel, true);
    // The window loaded just before the panel waits until it closes; the
    // main window is its frame and stays enabled.
    const auto cargadas = dialogs::LoadedForms::list();
    const int pos = dialogs::LoadedForms::indexOf(panel);
    if (pos > 0) {
        QWidget* anterior = cargadas[std::size_t(pos - 1)];
        if (anterior && anterior != Frmini1::instancia()) {
            panel->anterior_ = anterior;
            ComunKovUfe::HabilitaFormularioAnterior(false, panel);
        }
    }
    panel->treeD_->setFocus();
    return panel;
}

FrmPanAyuda::FrmPanAyuda()
{
    setObjectName(QStringLiteral("FrmPanAyuda"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Ayuda"));
    setFrameStyle(QFrame::Box | QFrame::Plain); // ShBorde
    setLineWidth(2);
    setStyleSheet(QStringLiteral("FrmPanAyuda { background: white; }"));

    auto* lblAyu = new QLabel(QStringLiteral("Ayuda contabilidad"), this);
    lblAyu->setObjectName(QStringLiteral("lblAyu"));
    QFont grande = lblAyu->font();
    grande.setPointSizeF(grande.pointSizeF() * 1.5);
    grande.setBold(true);
    lblAyu->setFont(grande);

    imgSal_ = new QLabel(this);
    imgSal_->setObjectName(QStringLiteral("ImgSal"));
    imgSal_->setPixmap(QApplication::style()->standardIcon(QStyle::SP_TitleBarCloseButton).pixmap(20, 20));
    imgSal_->setCursor(Qt::PointingHandCursor);
    imgSal_->setToolTip(QStringLiteral("Salir"));
    imgSal_->installEventFilter(this);

    auto* linea = new QLabel(QStringLiteral("Para ver la ayuda, pulsar [F1] en el apartado correspondiente."), this);
    linea->setObjectName(QStringLiteral("Label1"));

    auto* frame1 = new QGroupBox(QStringLiteral("Documentos"), this);
    frame1->setObjectName(QStringLiteral("Frame1"));
    auto* frame2 = new QGroupBox(QStringLiteral("Vídeos"), this);
    frame2->setObjectName(QStringLiteral("Frame2"));
    treeD_ = new QTreeWidget(frame1);
    treeD_->setObjectName(QStringLiteral("TreeD"));
    treeV_ = new QTreeWidget(frame2);
    treeV_->setObjectName(QStringLiteral("TreeV"));
    (new QVBoxLayout(frame1))->addWidget(treeD_);
    (new QVBoxLayout(frame2))->addWidget(treeV_);
    ModAyuda::CargaArbolesAyuda(treeD_, treeV_);
    for (QTreeWidget* t : {treeD_, treeV_})
        connect(t, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { NodoPulsado(item); });

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(lblAyu);
    cabecera->addStretch(1);
    cabecera->addWidget(imgSal_, 0, Qt::AlignTop);
    auto* arboles = new QHBoxLayout;
    arboles->addWidget(frame1, 3);
    arboles->addWidget(frame2, 2);
    auto* todo = new QVBoxLayout(this);
    todo->addLayout(cabecera);
    todo->addWidget(linea);
    todo->addLayout(arboles, 1);
    resize(dialogs::px(9000), dialogs::px(4500));
}

FrmPanAyuda::~FrmPanAyuda() { habilitaAnterior(); }

void FrmPanAyuda::habilitaAnterior()
{
    if (cerrado_) return;
    cerrado_ = true;
    if (anterior_) anterior_->setEnabled(true);
}

void FrmPanAyuda::Cierra()
{
    habilitaAnterior();
    QWidget* marco = dialogs::frameOf(this);
    marco->close();
    if (marco != this) close();
}

void FrmPanAyuda::NodoPulsado(QTreeWidgetItem* item)
{
    if (!item) return;
    ModAyuda::AbreNodoAyuda(item->data(0, Qt::UserRole).toString().toStdString(),
                            item->data(0, Qt::UserRole + 1).toString().toStdString());
}

void FrmPanAyuda::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Cierra();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool FrmPanAyuda::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == imgSal_ && event->type() == QEvent::MouseButtonRelease) {
        Cierra();
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kovra
