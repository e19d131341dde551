#include "core/dialogs/MutilidadesUi.h"

#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <unistd.h>

namespace kovra {
namespace Mutilidades {
namespace {

// Where network shares are mounted on this system: the desktop's own mounts
// first, then the usual mount folders.
QString carpetaDeRed()
{
    const QString candidatas[] = {QStringLiteral("/run/user/%1/gvfs").arg(getuid()), QStringLiteral("/mnt"),
                                  QStringLiteral("/media")};
    for (const auto& c : candidatas)
        if (QFileInfo(c).isDir()) return c;
    return QDir::rootPath();
}

QWidget* ultimoFormulario()
{
    const auto formularios = dialogs::LoadedForms::list();
    for (auto it = formularios.rbegin(); it != formularios.rend(); ++it)
        if (*it) return *it;
    return QApplication::activeWindow();
}

void pulsa(int tecla)
{
    QWidget* formulario = ultimoFormulario();
    if (!formulario) return;
    QWidget* destino = formulario->focusWidget() ? formulario->focusWidget() : formulario;
    QCoreApplication::postEvent(destino, new QKeyEvent(QEvent::KeyPress, tecla, Qt::NoModifier));
}

} // namespace

std::string EligeCarpeta(QWidget* propietario, const std::string& titulo, long indicadores, bool desdeRed)
{
    QFileDialog dialogo(propietario, QString::fromStdString(titulo),
                        desdeRed ? carpetaDeRed() : QDir::homePath());
    dialogo.setObjectName(QStringLiteral("EligeCarpeta"));
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly, true);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    if (ui::ModalRunner::exec(dialogo) != QDialog::Accepted) return {};
    const QStringList elegidas = dialogo.selectedFiles();
    if (elegidas.isEmpty()) return {};
    const QFileInfo carpeta(elegidas.front());
    if (!carpeta.isDir()) return {};
    return QDir::cleanPath(carpeta.absoluteFilePath()).toStdString();
}

bool FormularioCargado(const std::string& nombre)
{
    const QString buscado = QString::fromStdString(nombre);
    for (QWidget* f : dialogs::LoadedForms::list()) {
        if (!f) continue;
        if (f->objectName().compare(buscado, Qt::CaseInsensitive) == 0) return true;
        QString clase = QString::fromLatin1(f->metaObject()->className());
        clase = clase.mid(clase.lastIndexOf(QLatin1Char(':')) + 1);
        if (clase.compare(buscado, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
}

void PulsaTab() { pulsa(Qt::Key_Tab); }

void PulsaArriba() { pulsa(Qt::Key_Up); }

void ResaltaCampo(QWidget* campo)
{
    if (!campo) return;
    QLineEdit* linea = qobject_cast<QLineEdit*>(campo);
    if (!linea) {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(campo))
            spin->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(campo); combo && combo->lineEdit())
            linea = combo->lineEdit();
        else if (auto* texto = qobject_cast<QTextEdit*>(campo))
            texto->selectAll();
        else if (auto* plano = qobject_cast<QPlainTextEdit*>(campo))
            plano->selectAll();
        else
            linea = campo->findChild<QLineEdit*>(); // the maker's controls wrap a line edit
    }
    if (linea) linea->setSelection(0, linea->text().size());

    QPalette paleta = campo->palette();
    paleta.setColor(QPalette::Base, QColor(192, 255, 255));
    campo->setPalette(paleta);
    if (linea && linea != campo) linea->setPalette(paleta);
}

} // namespace Mutilidades
} // namespace kovra
