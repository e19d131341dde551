#include "core/dialogs/ZraRComVentanas.h"

#include "core/dialogs/ProgramWindows.h"

#include <QWidget>
#include <stdexcept>

namespace kovra::ZraRCom {
namespace {

// Outer size of a window as the user sees it (its MDI frame's when it has one).
QSize tamanoExterior(QWidget* w)
{
    QWidget* f = dialogs::frameOf(w);
    return f->isWindow() ? f->frameGeometry().size() : f->size();
}

} // namespace

int PosicionFormulario(const QString& nombre)
{
    const int i = dialogs::LoadedForms::indexOf(nombre, Qt::CaseInsensitive);
    return i < 0 ? 0 : i;
}

void ColocaFormulario(int posicion, QWidget* referencia)
{
    QWidget* ventana = dialogs::LoadedForms::at(posicion);
    if (!ventana) throw std::out_of_range("no hay ninguna ventana cargada en la posición " + std::to_string(posicion));
    if (!referencia) throw std::invalid_argument("falta la ventana de referencia");
    const QSize grande = tamanoExterior(referencia);
    const QSize pequena = tamanoExterior(ventana);
    // Twips, divided the integer way the layout has always used.
    const int left = (dialogs::tw(grande.width()) - dialogs::tw(pequena.width())) / 2 - 100;
    const int top = (dialogs::tw(grande.height()) - dialogs::tw(pequena.height())) / 2 - 350;
    QPoint pos(dialogs::px(left), dialogs::px(top));
    QWidget* marco = dialogs::frameOf(ventana);
    if (marco->isWindow()) {
        // A top-level window is placed on the screen, over the reference.
        QWidget* ref = dialogs::frameOf(referencia);
        const QPoint origen = ref->isWindow() ? ref->frameGeometry().topLeft()
                                              : ref->parentWidget()->mapToGlobal(ref->pos());
        pos += origen;
    }
    marco->move(pos);
}

} // namespace kovra::ZraRCom
