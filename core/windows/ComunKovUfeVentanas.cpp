#include "core/windows/ComunKovUfeVentanas.h"

#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/RaZaviv2.h"

#include <QComboBox>
#include <QLabel>
#include <QWidget>
#include <cmath>

using kovra::dialogs::frameOf;
using kovra::dialogs::LoadedForms;
using kovra::dialogs::px;
using kovra::dialogs::tw;

namespace ComunKovUfe {
namespace {

// A window's outer rectangle on the screen (its MDI frame's, when it has one).
QRect rectanguloGlobal(QWidget* w)
{
    QWidget* f = frameOf(w);
    if (f->isWindow()) return f->frameGeometry();
    return QRect(f->parentWidget()->mapToGlobal(f->pos()), f->size());
}

void colocaGlobal(QWidget* w, const QPoint& global)
{
    QWidget* f = frameOf(w);
    if (f->isWindow()) {
        // move() places the frame's top left corner for top-level windows.
        f->move(global);
        return;
    }
    f->move(f->parentWidget()->mapFromGlobal(global));
}

} // namespace

QPoint PosicionCentrada(int anchoPrincipal, int altoPrincipal, int altoBandas, int altoBarraEstado, int ancho,
                        int alto, bool centrar, bool centrarHorizontal, bool centrarVertical)
{
    return kovra::dialogs::centredPosition(anchoPrincipal, altoPrincipal, altoBandas, altoBarraEstado, ancho, alto,
                                           centrar, centrarHorizontal, centrarVertical);
}

QPoint PosicionFactura(const QString& nombreAbajo, const QRect& abajo, int anchoEntrada, int altoEntrada)
{
    static const QString Listas[] = {QStringLiteral("FrmFacIng"), QStringLiteral("FrmFacGas"),
                                     QStringLiteral("FrmFacGasUFE")};
    for (const QString& l : Listas)
        if (nombreAbajo.compare(l, Qt::CaseInsensitive) == 0)
            return QPoint(abajo.left() + abajo.width() - anchoEntrada, abajo.top());
    return QPoint(int(std::lround(abajo.left() + (abajo.width() - anchoEntrada) / 2.0)),
                  int(std::lround(abajo.top() + (abajo.height() - altoEntrada) / 2.0)));
}

void PonIconoFormulario(QWidget* ventana)
{
    if (!ventana) return;
    for (auto* b : ventana->findChildren<kovra::ui::RaZaviv2*>()) {
        if (b->idImg() == 0) continue;
        b->setIcon(kovra::ui::pictures::buttonPicture(b->idImg(), b->tipoIcon()));
    }
    for (auto* l : ventana->findChildren<QLabel*>()) {
        bool ok = false;
        const int n = l->property("DataField").toString().trimmed().toInt(&ok);
        if (!ok || n == 0) continue;
        const QIcon imagen = kovra::ui::pictures::imgLbot(n);
        if (imagen.isNull()) continue; // a picture the program does not have: keep the design's
        l->setPixmap(imagen.pixmap(l->size().isEmpty() ? QSize(16, 16) : l->size()));
    }
}

void CentrarFormulario(QWidget* ventana, bool centrar, bool centrarHorizontal, bool centrarVertical)
{
    if (!ventana) return;
    LoadedForms::add(ventana);
    PonIconoFormulario(ventana);
    kovra::dialogs::placeInMainWindow(ventana, centrar, centrarHorizontal, centrarVertical);
}

void HabilitaFormularioAnterior(bool habilitado, QWidget* ventana)
{
    if (!ventana) return;
    LoadedForms::add(ventana);
    if (LoadedForms::count() <= 1) return;
    const int pos = LoadedForms::indexOf(ventana);
    // The whole frame of a child window: a click on a greyed window's title
    // bar would otherwise bring it over the window that greyed it.
    if (QWidget* anterior = LoadedForms::at(pos - 1)) frameOf(anterior)->setEnabled(habilitado);
}

void CierraFormulario(QWidget*& ventana)
{
    HabilitaFormularioAnterior(true, ventana);
    ventana = nullptr;
}

void AjustaFormularioFactura(QWidget* ventana)
{
    if (!ventana) return;
    LoadedForms::add(ventana);
    const int n = LoadedForms::count();
    if (n < 2) return;
    QWidget* abajo = LoadedForms::at(n - 2);
    if (!abajo || abajo == ventana) return;
    const QRect r = rectanguloGlobal(abajo);
    const QRect e = rectanguloGlobal(ventana);
    const QRect rt(tw(r.left()), tw(r.top()), tw(r.width()), tw(r.height()));
    const QPoint p = PosicionFactura(abajo->objectName(), rt, tw(e.width()), tw(e.height()));
    colocaGlobal(ventana, QPoint(px(p.x()), px(p.y())));
}

void DespliegaCombo(QComboBox* combo)
{
    if (!combo) return;
    combo->showPopup();
    combo->setFocus();
}

} // namespace ComunKovUfe
