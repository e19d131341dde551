#include "core/windows/FrmErrorPortal.h"

#include "core/common/MMainConfiguracion.h"
#include "core/data/Mutilidades.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>

namespace kovra {
namespace {

constexpr const char* kPrograma = "VarnelE.exe";

} // namespace

FrmErrorPortal::FrmErrorPortal(QWidget* parent) : QDialog(parent)
{
    setObjectName("FrmErrorPortal");
    setWindowTitle(QStringLiteral("Version Obsoleta"));
    auto* caja = new QVBoxLayout(this);

    auto* titulo = new QLabel(QStringLiteral("APLICACIÓN SIN ACTUALIZAR"), this);
    titulo->setObjectName("LblTitulo");
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    auto* texto = new QLabel(
        QStringLiteral("Para continuar utilizando el programa es necesario que actualice el gestor de aplicaciones."),
        this);
    texto->setObjectName("LblTexto");
    texto->setWordWrap(true);
    auto* pregunta = new QLabel(QStringLiteral("¿Cómo desea actualizar el gestor?...."), this);
    pregunta->setObjectName("LblPregunta");

    cmbMetodo_ = new QComboBox(this);
    cmbMetodo_->setObjectName("CmbMetodo");
    cmbMetodo_->addItems({QStringLiteral("Desde el Programa"), QStringLiteral("A través de la web")});

    lblAyuda_ = new QLabel(this);
    lblAyuda_->setObjectName("LblAyuda");
    lblAyuda_->setWordWrap(true);
    lblAyuda_->setCursor(Qt::PointingHandCursor);
    lblAyuda_->installEventFilter(this);

    cmdAceptar_ = new QPushButton(QStringLiteral("Aceptar"), this);
    cmdAceptar_->setObjectName("CmdAceptar");

    caja->addWidget(titulo);
    caja->addWidget(texto);
    caja->addWidget(pregunta);
    caja->addWidget(cmbMetodo_);
    caja->addWidget(lblAyuda_);
    caja->addWidget(cmdAceptar_, 0, Qt::AlignRight);

    connect(cmbMetodo_, &QComboBox::currentIndexChanged, this, &FrmErrorPortal::metodoCambiado);
    connect(cmdAceptar_, &QPushButton::clicked, this, &FrmErrorPortal::aceptar);
    cmbMetodo_->setCurrentIndex(0);
    metodoCambiado(0);
}

std::string FrmErrorPortal::DireccionDescarga() { return MMain::DireccionDescargaGestor(); }

void FrmErrorPortal::metodoCambiado(int indice)
{
    if (indice == 0)
        lblAyuda_->setText(QStringLiteral("Para actualizar desde el programa, utilice la opción actualizador del menú "
                                          "del propio gestor de aplicaciones"));
    else if (indice == 1)
        lblAyuda_->setText(QStringLiteral("Pulse aquí para descargar el gestor de aplicaciones. (Recuerde que debe "
                                          "cerrar el programa)"));
}

bool FrmErrorPortal::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lblAyuda_ && event->type() == QEvent::MouseButtonRelease) {
        ayudaPulsada();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmErrorPortal::ayudaPulsada()
{
    if (cmbMetodo_->currentIndex() != 1) return;
    const std::string direccion = DireccionDescarga();
    if (!direccion.empty()) Mutilidades::AbrirFichero(direccion, 1);
}

void FrmErrorPortal::aceptar()
{
    accept();
    if (os::isProgramRunning(kPrograma)) return;
    try {
        const std::filesystem::path programa =
            os::hasInstallation() ? os::resolvePath(os::joinPath(RutaAplicacion, kPrograma))
                                  : std::filesystem::path(RutaAplicacion) / kPrograma;
        std::error_code ec;
        if (std::filesystem::is_regular_file(programa, ec)) os::startDetached(os::Command{programa, {}, {}, {}});
    } catch (const std::exception&) {
        // A launcher that cannot be found or started: nothing to tell.
    }
}

} // namespace kovra
