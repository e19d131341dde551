#include "core/windows/frmSelRuta.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "core/common/FicIni.h"
#include "core/data/Globales.h"
#include "core/dialogs/MutilidadesUi.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/txtLetras2.h"

#include <QHBoxLayout>

#include <filesystem>

namespace kovra {
namespace {

constexpr const char* kSeccion = "General";
constexpr const char* kClave = "RutaConf";

bool existeCarpeta(const QString& carpeta)
{
    try {
        std::error_code ec;
        return std::filesystem::is_directory(FicIni::RutaSistema(carpeta.toStdString()), ec);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

std::string frmSelRuta::FicheroAjustes()
{
    const auto p = CarpetaDatos.rfind('\\');
    return (p == std::string::npos ? CarpetaDatos : CarpetaDatos.substr(0, p)) + "\\Kovra.ini";
}

frmSelRuta::frmSelRuta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSelRuta"));
    setWindowTitle(QStringLiteral("Seleccione la carpeta"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    txtCarpeta_ = new ui::txtLetras2(QStringLiteral("txtCarpeta"), this);
    txtCarpeta_->setLupa(true);
    txtCarpeta_->setTeclaenter(false);
    txtCarpeta_->setMinimumWidth(dialogs::px(6000));
    connect(txtCarpeta_, &ui::txtLetras2::searchRequested, this, &frmSelRuta::Busca);
    connect(txtCarpeta_, &ui::EntryField::keyPress, this, [this](int& tecla) {
        if (tecla == 13) {
            tecla = 0;
            Intro();
        }
    });
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(4, 4, 4, 4);
    fila->addWidget(txtCarpeta_);

    // 1000 twips below the top of the window loaded before it, 1000 from the left.
    const auto cargadas = dialogs::LoadedForms::list();
    int arriba = 0;
    if (!cargadas.empty() && cargadas.back()) arriba = dialogs::frameOf(cargadas.back())->geometry().top();
    move(dialogs::px(1000), arriba + dialogs::px(1000));
    dialogs::LoadedForms::add(this);

    Miruta = QString::fromStdString(FicIni::LeerIni(kSeccion, kClave, FicheroAjustes()));
    txtCarpeta_->setText(Miruta);
}

void frmSelRuta::guarda(const QString& carpeta)
{
    Miruta = carpeta;
    if (!FicIni::GrabarIni(kSeccion, kClave, carpeta.toStdString(), FicheroAjustes()))
        ComunKovUfe::MensajeBox(QStringLiteral("No se puede escribir en el Fichero INI"), 16);
    done(QDialog::Accepted);
}

void frmSelRuta::Intro()
{
    const QString carpeta = txtCarpeta_->text();
    if (carpeta.isEmpty()) {
        Busca();
        return;
    }
    if (existeCarpeta(carpeta)) {
        guarda(carpeta);
        return;
    }
    ComunKovUfe::MensajeBox(QStringLiteral("La ruta especificada no existe."), 64);
    txtCarpeta_->clear();
}

void frmSelRuta::Busca()
{
    const QString elegida = QString::fromStdString(Mutilidades::EligeCarpeta(this, "Directorio Facturas"));
    if (elegida.isEmpty()) {
        Sale();
        return;
    }
    txtCarpeta_->setText(elegida);
    guarda(elegida);
}

void frmSelRuta::Sale()
{
    Miruta.clear();
    done(QDialog::Rejected);
}

void frmSelRuta::reject() { Sale(); }

} // namespace kovra
