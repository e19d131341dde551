#include "accounts/directory/window/FrmDirKov.h"

#include "accounts/directory/window/CtrlDireccion.h"
#include "core/data/AperturaVentanas.h"
#include "core/windows/ModPdf.h"
#include "platform/os/Interaction.h"
#include "platform/ui/Zrtool.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

using kovra::ui::Zrtool;

FrmDirKov::FrmDirKov(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDirKov");
    setWindowTitle("Mantenimiento de direcciones.");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* v = new QVBoxLayout(this);
    auto* tit = new QLabel("Mantenimiento de Direcciones", this);
    QFont f = tit->font();
    f.setBold(true);
    tit->setFont(f);
    v->addWidget(tit);
    tool_ = new Zrtool("Zrtool1", this);
    tool_->setButtonVisible(Zrtool::Delete, false);
    tool_->setButtonVisible(Zrtool::Modify, false);
    for (int b : {Zrtool::Extra1, Zrtool::Extra2, Zrtool::Extra3}) tool_->setButtonVisible(b, true);
    tool_->setButtonCaption(Zrtool::Extra1, "Dat 190");
    tool_->setButtonToolTip(Zrtool::Extra1, "Datos auxiliares Modelo 190. [F4] activar pantalla");
    tool_->setButtonCaption(Zrtool::Extra2, "Ocultar  ");
    tool_->setButtonToolTip(Zrtool::Extra2, "Ocultar la dirección en las búsquedas");
    tool_->setButtonCaption(Zrtool::Extra3, "Depurar");
    connect(tool_, &Zrtool::buttonClicked, this, [this](int b) {
        switch (b) {
        case Zrtool::Add: IniciaPantalla(); break;
        case Zrtool::Save: Grabar(); break;
        case Zrtool::Close: Salir(); break;
        case Zrtool::Extra1: Dat190(); break;
        case Zrtool::Extra2: Ocultar(); break;
        case Zrtool::Extra3: {
            kovra::Ventanas::Propiedades p;
            kovra::Ventanas::Muestra("frmPurgaNif", p);
            break;
        }
        default: break;
        }
    });
    v->addWidget(tool_);
    lblPrin_ = new QLabel("● Dirección principal", this);
    lblPrin_->setObjectName("LblPrin");
    v->addWidget(lblPrin_, 0, Qt::AlignRight);
    ctrl_ = new CtrlDireccion(0, false, true, this);
    ctrl_->setObjectName("Direccion");
    ctrl_->setMinimumSize(11115 / 15, 2580 / 15);
    v->addWidget(ctrl_);
    zrAyu_ = new QLabel(this);
    zrAyu_->setObjectName("zrAyu");
    v->addWidget(zrAyu_);
    connect(ctrl_, &CtrlDireccion::Encontrado, this, [this] { estadoFicha(); });
    connect(ctrl_, &CtrlDireccion::MarcaPrincipal, this, [this] { MuestraPrincipal(ctrl_->Modelo().Principal); });
    connect(ctrl_, &CtrlDireccion::GrabarDatos, this, [this] { Grabar(); });
    resize(11325 / 15, 4365 / 15);
    IniciaPantalla();
}

bool FrmDirKov::PrincipalVisible() const { return !lblPrin_->isHidden(); }

void FrmDirKov::MuestraPrincipal(bool v) { lblPrin_->setVisible(v); }

void FrmDirKov::IniciaPantalla()
{
    ctrl_->IniciarControles();
    MuestraPrincipal(false);
    // add, modify, delete, filter, print, save, previous, next, own 1..3, close
    tool_->setButtonStates({true, false, false, false, false, false, false, false, false, false, true, true});
    if (ctrl_->isVisible()) ctrl_->FocoNif();
}

void FrmDirKov::estadoFicha()
{
    const auto& m = ctrl_->Modelo();
    MuestraPrincipal(m.Principal);
    tool_->setButtonStates(
        {false, false, false, false, false, true, false, false, m.EsPersonaFisica, true, true, true});
}

void FrmDirKov::PrimeraActivacion()
{
    if (!primeraActivacion_) return;
    primeraActivacion_ = false;
    if (Minif.empty()) return;
    if (MiNdir.empty()) MiNdir = "0";
    int n = std::atoi(MiNdir.c_str());
    ctrl_->CargarDatos(Minif, n, Pais);
    ctrl_->RellenaNif(Minif);
}

void FrmDirKov::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    PrimeraActivacion();
}

void FrmDirKov::termina()
{
    terminada_ = true;
    hide();
    done(QDialog::Accepted);
}

void FrmDirKov::Grabar()
{
    if (!ctrl_->Grabar()) return;
    if (Minif.empty()) {
        IniciaPantalla();
        return;
    }
    Minif = ctrl_->Modelo().Nif();
    termina();
}

void FrmDirKov::Salir()
{
    if (!ctrl_->Modelo().Nif().empty() && Minif.empty()) {
        IniciaPantalla();
        return;
    }
    Minif.clear();
    termina();
}

void FrmDirKov::Dat190()
{
    const auto& m = ctrl_->Modelo();
    if (m.Nif().empty()) {
        kovra::os::interaction().message("Debe cubrir el nif antes de acceder a los datos auxiliares.", 64, "");
    } else {
        kovra::Ventanas::Propiedades p{{"dni", m.Nif()}, {"Nombre", m.Direccion.NombreCompleto}};
        kovra::Ventanas::Muestra("frmFamiliares", p);
    }
    ctrl_->setFocus();
}

void FrmDirKov::Ocultar()
{
    if (kovra::os::interaction().message(
            "Con esta operación se ocultará la dirección seleccionada.\n¿Desea continuar con el proceso?.", 36, "") != 6)
        return;
    ctrl_->DardeBaja();
    Salir();
}

void FrmDirKov::Direcciones()
{
    ctrl_->AbreDirecciones();
    Salir();
}

void FrmDirKov::keyPressEvent(QKeyEvent* e)
{
    // Esc acts on release, as the other keys; the dialog must not reject on press.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

void FrmDirKov::keyReleaseEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F1: kovra::ModPdf::AbreManual(); return;
    case Qt::Key_Escape: Salir(); return;
    case Qt::Key_PageDown: Grabar(); return;
    case Qt::Key_F4:
        if (tool_->isButtonEnabled(Zrtool::Extra1)) Dat190();
        return;
    case Qt::Key_F8: Direcciones(); return;
    case Qt::Key_F12: {
        kovra::Ventanas::Propiedades p;
        kovra::Ventanas::Muestra("frmDepuraNif", p);
        return;
    }
    default: QDialog::keyReleaseEvent(e);
    }
}

void FrmDirKov::closeEvent(QCloseEvent* e)
{
    // The close box is Exit: one-NIF mode hands back an empty Minif rather
    // than the caller's own NIF, and free maintenance clears a shown entry first.
    if (!terminada_) {
        e->ignore();
        Salir();
        return;
    }
    QDialog::closeEvent(e);
}

int FrmDirKov::Muestra() { return exec(); }
