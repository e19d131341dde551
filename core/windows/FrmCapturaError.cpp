#include "core/windows/FrmCapturaError.h"
#include "platform/os/ProcessState.h"

#include "core/data/ErrorLog.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kovra {
namespace {

FrmCapturaError::ExitHook& exitHook()
{
    static FrmCapturaError::ExitHook hook;
    return hook;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStateObject("FrmCapturaError::exitHook", exitHook());
    return true;
}();

void defaultExit()
{
    // Leaving every event loop ends the program the usual way: the failing
    // operation unwinds (its transaction rolls back) and main() returns.
    if (QCoreApplication::instance() && QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(1);
    else
        std::exit(1);
}

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The window to name: the one loaded just before this one, or the one before
// the progress window when that is the last.
QString ventanaActiva(const QWidget* self)
{
    std::vector<QWidget*> otras;
    for (QWidget* w : dialogs::LoadedForms::list())
        if (w && w != self) otras.push_back(w);
    if (otras.empty()) return {};
    QWidget* ultima = otras.back();
    if (ultima->objectName().toUpper() == QLatin1String("FRMPROGRE") && otras.size() >= 2)
        ultima = otras[otras.size() - 2];
    return ultima->objectName();
}

class VentanaErrores : public ModSQL::ErrorReporter {
public:
    void hideWindows() override
    {
        if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread())
            return;
        std::vector<QWidget*> candidatas = dialogs::LoadedForms::list();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (std::find(candidatas.begin(), candidatas.end(), w) == candidatas.end()) candidatas.push_back(w);
        for (auto it = candidatas.rbegin(); it != candidatas.rend(); ++it) {
            QWidget* w = *it;
            if (!w || !w->isVisible() || qobject_cast<FrmCapturaError*>(w)) continue;
            w->hide();
            ocultas_.emplace_back(w);
        }
    }

    void showError(const ModSQL::ErrorInesperado& error) override
    {
        // Windows live on the user-interface thread only; elsewhere the error
        // is logged as the plain data layer does.
        if (!QCoreApplication::instance() || QThread::currentThread() != QCoreApplication::instance()->thread()) {
            errorlog::appendWithoutWindow(error.numero, error.descripcion, error.instruccion);
            return;
        }
        FrmCapturaError frm;
        frm.carga(error);
        ui::ModalRunner::exec(frm);
        const bool fin = frm.cerrarPrograma();
        // Unloading the window shows again the windows hidden for it.
        auto ocultas = std::move(ocultas_);
        ocultas_.clear();
        if (fin) return;
        for (auto it = ocultas.rbegin(); it != ocultas.rend(); ++it)
            if (*it) (*it)->show();
    }

private:
    std::vector<QPointer<QWidget>> ocultas_;
};

VentanaErrores& ventanaErrores()
{
    static VentanaErrores v;
    return v;
}

} // namespace

FrmCapturaError::FrmCapturaError(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCapturaError"));
    setWindowTitle(QStringLiteral("Error en el programa"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);

    lblApp_ = new QLabel(QStringLiteral("Aplicación: "), this);
    lblApp_->setObjectName(QStringLiteral("LblApp"));
    lblDescripcion_ = new QLabel(QStringLiteral("Descripción: "), this);
    lblDescripcion_->setObjectName(QStringLiteral("LblDescripcion"));
    lblDescripcion_->setWordWrap(true);
    lblDescripcion_->setMinimumHeight(dialogs::px(735));
    lblDescripcion_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblError_ = new QLabel(QStringLiteral("Error: "), this);
    lblError_->setObjectName(QStringLiteral("LblError"));
    auto* label1 = new QLabel(QStringLiteral("Instrucción "), this);
    label1->setObjectName(QStringLiteral("Label1"));
    instruccion_ = new QPlainTextEdit(this);
    instruccion_->setObjectName(QStringLiteral("Instruccion"));
    instruccion_->setLineWrapMode(QPlainTextEdit::NoWrap);
    instruccion_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    instruccion_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cmdCont_ = new QPushButton(QStringLiteral("Continuar"), this);
    cmdCont_->setObjectName(QStringLiteral("CmdCont"));
    cmdCont_->setAutoDefault(false);
    cmdSalir_ = new QPushButton(QStringLiteral("Cerrar el programa"), this);
    cmdSalir_->setObjectName(QStringLiteral("CmdSalir"));
    cmdSalir_->setAutoDefault(false);

    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdCont_);
    botones->addWidget(cmdSalir_);
    auto* capa = new QVBoxLayout(this);
    capa->addWidget(lblApp_);
    capa->addWidget(lblDescripcion_);
    capa->addWidget(lblError_);
    capa->addWidget(label1);
    capa->addWidget(instruccion_, 1);
    capa->addLayout(botones);
    resize(dialogs::px(9000), dialogs::px(6000));
    setFixedSize(size());

    connect(cmdCont_, &QPushButton::clicked, this, &FrmCapturaError::continuar);
    connect(cmdSalir_, &QPushButton::clicked, this, &FrmCapturaError::salir);

    // The window sees every key before its controls do (Escape ends the program).
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void FrmCapturaError::carga(const ModSQL::ErrorInesperado& error)
{
    instruccion_->setPlainText(qs(errorlog::maskPasswords(error.instruccion)));
    QString app = QStringLiteral("Aplicación: ") + qs(errorlog::programName());
    const QString pantalla = ventanaActiva(this);
    if (!pantalla.isEmpty()) app += QStringLiteral("   Pantalla: ") + pantalla;
    lblApp_->setText(app);
    lblError_->setText(QStringLiteral("Error: ") + QString::number(error.numero));
    lblDescripcion_->setText(QStringLiteral("Descripción: ") + qs(errorlog::maskPasswords(error.descripcion)));
}

std::string FrmCapturaError::lineaRegistro() const
{
    return errorlog::entry(errorlog::timestamp(), lblApp_->text().toStdString(), lblError_->text().toStdString(),
                           lblDescripcion_->text().toStdString(), instruccion_->toPlainText().toStdString());
}

void FrmCapturaError::setExitHook(ExitHook hook) { exitHook() = std::move(hook); }

void FrmCapturaError::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* pantalla = screen()) {
        const QRect r = pantalla->availableGeometry();
        move(r.center() - rect().center());
    }
    errorlog::append(lineaRegistro());
}

bool FrmCapturaError::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        salir();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmCapturaError::continuar() { accept(); }

void FrmCapturaError::salir()
{
    if (cerrarPrograma_) return;
    cerrarPrograma_ = true;
    if (exitHook())
        exitHook()();
    else
        defaultExit();
    done(QDialog::Rejected);
}

void installErrorWindow() { ModSQL::setErrorReporter(&ventanaErrores()); }
void uninstallErrorWindow() { ModSQL::setErrorReporter(nullptr); }

} // namespace kovra
