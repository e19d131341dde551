#include "journal/window/Frmdiario.h"

#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/common/ModEncrP.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "journal/PostingUi.h"
#include "platform/os/Interaction.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

namespace kovra::journal {
namespace {

QPointer<Frmdiario>& actual()
{
    static QPointer<Frmdiario> ventana;
    return ventana;
}

QString texto(const std::string& s) { return QString::fromStdString(s); }

} // namespace

std::string TituloSinEmpresa()
{
    if (ModEncrP::EsColaborador()) return "Rizovuvovizu - " + EjercicioActual + " - " + Colaborador + " -";
    return "Rizovuvovizu - " + EjercicioActual + " - Varnel - ";
}

Frmdiario::Frmdiario()
{
    setObjectName(QStringLiteral("Frmdiario"));
    setAttribute(Qt::WA_DeleteOnClose);
    // It takes the keyboard when it opens (Escape, Ctrl+F4), even while it
    // holds no input of its own.
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(texto("Diario de la Empresa: " + std::to_string(CodEmpresa) + " - " + NomEmpresa +
                         " - Ejercicio: " + EjercicioActual));
    auto* capa = new QVBoxLayout(this);
    lblEmpresa_ = new QLabel(texto("Empresa: " + std::to_string(CodEmpresa) + " - " + NomEmpresa), this);
    lblEmpresa_->setObjectName(QStringLiteral("LblEmpresa"));
    lblEjercicio_ = new QLabel(texto("Ejercicio: " + EjercicioActual), this);
    lblEjercicio_->setObjectName(QStringLiteral("LblEjercicio"));
    capa->addWidget(lblEmpresa_);
    capa->addWidget(lblEjercicio_);
    capa->addStretch();
    resize(640, 420);
}

Frmdiario::~Frmdiario() = default;

Frmdiario* Frmdiario::instancia() { return actual().data(); }

Frmdiario* Frmdiario::Muestra()
{
    if (Frmdiario* anterior = actual().data()) {
        // Another company's journal: it goes without bringing back the chooser.
        if (auto* marco = qobject_cast<QMdiSubWindow*>(anterior->parentWidget()))
            delete marco;
        else
            delete anterior;
    }
    auto* ventana = new Frmdiario();
    actual() = ventana;
    if (Frmini1* principal = Frmini1::instancia()) {
        QMdiSubWindow* marco = principal->AnadeHija(ventana);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        // The frame takes the window's layout hint, which is only its labels.
        marco->resize(marco->size().expandedTo(QSize(660, 460)));
        principal->Area()->setActiveSubWindow(marco);
    } else {
        ventana->show();
    }
    ventana->setFocus();
    return ventana;
}

bool Frmdiario::HayApuntes() const
{
    return ModSQL::ExistenDatos("SELECT dia_asien FROM diario WHERE ejer = ?", CadenaConexionEmpresa,
                                {db::Value{std::int64_t{std::stoll(EjercicioActual)}}});
}

void Frmdiario::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted()) return;
    if (actual().data() == this) actual() = nullptr;
    // No company is open any more: the chooser that comes back must not take
    // this one for the start line's company and open it again.
    CodEmpresa = 0;
    if (Frmini1* principal = Frmini1::instancia()) principal->PonTitulo(TituloSinEmpresa());
    if (auto& elegir = MMain::enganches().MuestraElegirEmpresa) elegir();
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) marco->close();
}

namespace {
// The engine's questions as the program's message boxes, through the modal runner.
class PreguntasConVentanas : public PostingUi {
public:
    int Pregunta(const std::string& texto, int estilo, const std::string& titulo) override
    {
        return os::interaction().message(texto, estilo, titulo);
    }
};
} // namespace

void Frmdiario::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
            marco->close();
        else
            close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InstalaVentanaDiario()
{
    ComunC::enganches().MuestraDiario = [] { return Frmdiario::Muestra()->HayApuntes(); };
    static PreguntasConVentanas preguntas;
    setPostingUi(&preguntas);
}

} // namespace kovra::journal
