#include "core/windows/ComunKovUfeMensajes.h"
#include "core/common/MMainConfiguracion.h"
#include "platform/os/ProcessState.h"

#include "core/dialogs/Frmprogre.h"
#include "core/dialogs/Frmtodo.h"
#include "core/dialogs/MsgFrm.h"
#include "platform/os/Interaction.h"

#include <QApplication>
#include <QWidget>

namespace ComunKovUfe {
namespace {

FinPrograma& fin()
{
    static FinPrograma f;
    return f;
}

bool& finalizando()
{
    static bool f = false;
    return f;
}

[[maybe_unused]] const bool registrado = [] {
    kovra::os::registerStateObject("ComunKovUfe::finPrograma", fin());
    kovra::os::registerStateObject("ComunKovUfe::finalizando", finalizando());
    return true;
}();

void finPorDefecto()
{
    // The normal shutdown: every window closes the way it does when the user
    // closes it, then the event loops end.
    QApplication::closeAllWindows();
    QCoreApplication::exit(0);
}

QString titulo(const QString& t) { return t.isEmpty() ? MsgFrm::TituloPrograma : t; }
int estilo(int e) { return e == 0 ? 64 : e; }
// The box belongs to the active window; never to the progress window, which
// a process may close while the box is still in use.
QWidget* propietario()
{
    QWidget* w = QApplication::activeWindow();
    return w && w == Frmprogre::instancia() ? nullptr : w;
}

} // namespace

int MensajeBox(const QString& texto, int e, const QString& t, bool centrado, int factorAncho)
{
    MsgFrm box(propietario());
    return box.msg_Box(texto, estilo(e), titulo(t), centrado, {}, {}, {}, QColor(), 0, 0, {}, factorAncho);
}

int MensajeBoxOpc(const QString& texto, const QString& c1, const QString& c2, const QString& c3, int e,
                  const QString& t, bool centrado, const QString& c4, int factorAncho)
{
    MsgFrm box(propietario());
    return box.msg_Box(texto, estilo(e) + 6, titulo(t), centrado, c1, c2, c3, QColor(), 0, 0, c4, factorAncho);
}

QVariant PideDato(const QString& prompt, int tipo, int longitudMaxima, int enteros, int decimales, int e,
                  const QString& t, const QVariant& valorDefecto, bool centrado, bool palabraEscape)
{
    MsgFrm box(propietario());
    return box.input_box(prompt, estilo(e), titulo(t), tipo, valorDefecto, longitudMaxima, enteros, decimales,
                         centrado, QColor(), 0, 0, false, palabraEscape);
}

bool PideClave(const QString& prompt, int tipo, int longitudMaxima, int enteros, int decimales, int e,
               const QString& t, const QVariant& valorDefecto, bool centrado, const QString& claveEsperada)
{
    const QString tit = titulo(t);
    const QString esperada = claveEsperada.trimmed().toUpper();
    if (esperada.isEmpty()) {
        // Asking would only lead to three failures and the end of the program.
        MensajeBox(MensajeSinClave, 48, tit);
        return false;
    }
    for (int intentos = 0; intentos < 3;) {
        MsgFrm box(propietario());
        const QVariant v = box.input_box(prompt, estilo(e), tit, tipo, valorDefecto, longitudMaxima, enteros,
                                         decimales, centrado, QColor(), 0, 0, true, false);
        const QString respuesta = v.toString();
        if (respuesta == QLatin1String("-1")) return false;
        if (respuesta.toUpper() == esperada) return true;
        ++intentos;
        if (intentos == 3) {
            MensajeBox(QStringLiteral("Falló en los tres intentos posibles. Finalizamos la aplicación."), 64);
            finalizando() = true;
            if (fin()) fin()();
            else finPorDefecto();
            return false;
        }
        MensajeBox(QStringLiteral("La clave es Incorrecta. Tiene %1 intentos.").arg(3 - intentos), 64);
    }
    return false;
}

bool PideClave(const QString& prompt, int e, const QString& t)
{
    return PideClave(prompt, 0, 5, 0, 0, e, t, QString(), true, ClaveConfirmacion());
}

QString EligeMes(const QString& defecto)
{
    Frmtodo lista(propietario());
    lista.CargarNormal(QStringLiteral("Mes"));
    lista.Muestra();
    return lista.ValRet.isEmpty() ? defecto : lista.ValRet;
}

void MensajeProgreso(bool mostrar, const QString& texto, bool yaAbierta)
{
    if (mostrar && !yaAbierta) Frmprogre::Inicia();
    Frmprogre::Mensa(texto);
    if (!mostrar) Frmprogre::Fin();
}

QString ClaveConfirmacion() { return QString::fromStdString(kovra::MMain::ClaveConfirmacion()); }
void setClaveConfirmacion(const QString& c) { kovra::MMain::setClaveConfirmacion(c.toStdString()); }

void setFinPrograma(FinPrograma f)
{
    // Installing (or restoring) the end hook starts afresh: no end asked for yet.
    fin() = std::move(f);
    finalizando() = false;
}
bool ProgramaFinalizando() { return finalizando(); }

} // namespace ComunKovUfe

namespace kovra::core {
namespace {

class PreguntasPrograma : public kovra::os::Interaction {
public:
    int message(const std::string& text, int style, const std::string& title) override
    {
        return ComunKovUfe::MensajeBox(QString::fromStdString(text), style, QString::fromStdString(title));
    }

    std::optional<std::string> input(const std::string& prompt, const std::string& title,
                                     const std::string& defaultValue, bool password) override
    {
        QWidget* activa = QApplication::activeWindow();
        MsgFrm box(activa && activa != Frmprogre::instancia() ? activa : nullptr);
        const QString t = title.empty() ? MsgFrm::TituloPrograma : QString::fromStdString(title);
        const QVariant v = box.input_box(QString::fromStdString(prompt), 64, t, MsgFrm::Texto,
                                         QString::fromStdString(defaultValue), 0, 0, 0, true, QColor(), 0, 0,
                                         password, false);
        if (box.cancelado()) return std::nullopt;
        return v.toString().toStdString();
    }
};

class ProgresoPrograma : public kovra::os::Progress {
public:
    void report(bool show, const std::string& text, bool alreadyOpen) override
    {
        ComunKovUfe::MensajeProgreso(show, QString::fromStdString(text), alreadyOpen);
    }
};

} // namespace

void installProgramInteraction()
{
    static PreguntasPrograma preguntas;
    static ProgresoPrograma progreso;
    kovra::os::setInteraction(&preguntas);
    kovra::os::setProgress(&progreso);
}

} // namespace kovra::core
