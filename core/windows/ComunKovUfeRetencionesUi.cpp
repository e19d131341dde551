#include "core/windows/ComunKovUfeRetencionesUi.h"
#include "platform/os/ProcessState.h"

#include "core/windows/ComunKovUfeCuentasUi.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/data/ComunKovUfeRetenciones.h"
#include "platform/ui/Grid.h"

#include <QComboBox>
#include <QLabel>

namespace ComunKovUfe {
namespace {

CargaSubclavesFn cargaSubclaves;

[[maybe_unused]] const bool registrado = [] {
    kovra::os::registerStateObject("ComunKovUfe::cargaSubclaves", cargaSubclaves);
    return true;
}();

template <class T> T* Control(QWidget& ventana, const char* nombre)
{
    return ventana.findChild<T*>(QString::fromLatin1(nombre));
}

void Visible(QWidget* w, bool visible)
{
    if (w) w->setVisible(visible);
}

} // namespace

void setCargaSubclaves(CargaSubclavesFn carga) { cargaSubclaves = std::move(carga); }

void ConfiguraClavesRetencion(QWidget& ventana, const QString& claveAnterior)
{
    auto* cla = Control<QComboBox>(ventana, "CmbCla");
    auto* subCla = Control<QComboBox>(ventana, "CmbSubCla");
    auto* cla193 = Control<QComboBox>(ventana, "CmbCla193");
    auto* tip193 = Control<QComboBox>(ventana, "CmbTip193");
    if (!cla || !subCla || !cla193 || !tip193) return;

    const QString clave = cla->currentText().left(1);
    if (auto* l = Control<QLabel>(ventana, "Lblsubcla"))
        l->setText(clave == QLatin1String("A") ? QStringLiteral("Mod 190.........") : QStringLiteral("Subclave........"));

    const bool ventanaSubcuenta = ventana.objectName().toUpper() == QLatin1String("FRMSUBCTA");
    const bool seleccionada = cla->currentIndex() >= 0;
    const bool conSubclaves = ClaveConSubclaves(clave.toStdString()) && (!ventanaSubcuenta || seleccionada);
    const bool esC = clave == QLatin1String("C");

    cla193->setEnabled(esC);
    subCla->setEnabled(conSubclaves);
    tip193->setEnabled(!ventanaSubcuenta || seleccionada);

    if (conSubclaves && clave != claveAnterior) {
        const QString clave193 = cla193->currentText().left(1);
        if (cargaSubclaves)
            cargaSubclaves(*subCla, clave, clave193);
        else
            kovra::ModComKovUfeRen::CargaSubclaves(*subCla, clave.toStdString(), clave193.toStdString());
        if (esC && cla193->count() > 0) cla193->setCurrentIndex(0);
    }
    if (!esC) cla193->setCurrentIndex(-1);
    if (ventana.isVisible() && subCla->currentIndex() < 0 && conSubclaves && subCla->count() > 0)
        subCla->setCurrentIndex(0);

    Visible(Control<QLabel>(ventana, "Lblcl193"), esC);
    cla193->setVisible(esC);
    Visible(Control<QLabel>(ventana, "Lbltip193"), tip193->isEnabled());
    tip193->setVisible(tip193->isEnabled());
    Visible(Control<QLabel>(ventana, "Lblsubcla"), conSubclaves);
    subCla->setVisible(conSubclaves);
}

bool CompruebaClaveRetencion193(QWidget& ventana)
{
    auto* cla193 = Control<QComboBox>(ventana, "CmbCla193");
    auto* subCla = Control<QComboBox>(ventana, "CmbSubCla");
    if (cla193 && cla193->isEnabled() && cla193->currentIndex() < 0) {
        MensajeBox(QStringLiteral("Debe especificar la clave de retención para el 193"));
        cla193->setFocus();
        return false;
    }
    if (subCla && subCla->isEnabled() && subCla->currentIndex() < 0) {
        MensajeBox(QStringLiteral("Debe especificar la subclave de retención"));
        subCla->setFocus();
        return false;
    }
    return true;
}

void ValidaRetencionLinea(const kovra::db::Date& fechaApunte, const kovra::db::Date& fechaExpedicion,
                          kovra::ui::Grid& lineas, double tipo, int columnaCuenta, int columnaClave,
                          int columnaSubclave, const QComboBox& claveRegimen)
{
    const int fila = lineas.row();
    if (fila < 0) return;
    const auto p = PropuestaRetencionLinea(fechaApunte, fechaExpedicion, tipo,
                                           lineas.text(fila, columnaCuenta).toStdString(),
                                           claveRegimen.currentText().toStdString());
    if (p.escribeClave) lineas.setCellText(fila, columnaClave, QString::fromStdString(p.clave));
    if (p.escribeSubclave) lineas.setCellText(fila, columnaSubclave, QString::fromStdString(p.subclave));
}

} // namespace ComunKovUfe
