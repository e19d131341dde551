// Shows one of the program's own dialogs as a user would see it:
//   gallery msg | msgc | opc | input | clave | numero | fecha | progre | zrtip | todo | calen | calc
// "msg" is the balloon message box aimed at a button of a window behind it.
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/dialogs/FrmCalc.h"
#include "core/dialogs/FrmVerCalen.h"
#include "core/dialogs/Frmprogre.h"
#include "core/dialogs/Frmtodo.h"
#include "core/dialogs/MsgFrm.h"
#include "core/dialogs/Zrtip.h"
#include "platform/ui/Application.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtNum2.h"

#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

// A plain window behind the dialog, so the balloon has something to point at.
QWidget* fondo(const QString& titulo)
{
    auto* w = new QWidget;
    w->setObjectName("FrmGaleria");
    w->setWindowTitle(titulo);
    w->setGeometry(40, 40, 900, 600);
    auto* l = new QLabel("Asientos del diario", w);
    l->move(20, 20);
    auto* b = new kovra::ui::RaZaviv2("cmdBorrar", "&Borrar asiento", w);
    b->setGeometry(230, 150, 140, 30);
    w->show();
    return w;
}

int uso()
{
    std::fprintf(stderr, "uso: gallery msg|msgc|opc|input|clave|numero|fecha|progre|zrtip|todo|calen|calc\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    auto app = kovra::ui::startApplication(argc, argv, QStringLiteral("Kovra"));
    if (argc < 2) return uso();
    const QString que = QString::fromLocal8Bit(argv[1]);

    if (que == "msg") {
        QWidget* w = fondo("Diario");
        const QPoint objetivo = w->mapToGlobal(QPoint(300, 165));
        MsgFrm box(w);
        box.msg_Box("¿Desea borrar el asiento 125 con todos sus apuntes?\r\nLos vencimientos del asiento se borrarán también.",
                    292, "Borrado de asientos", false, {}, {}, {}, QColor(), objetivo.x(), objetivo.y());
        return 0;
    }
    if (que == "msgc") return ComunKovUfe::MensajeBox("Proceso terminado correctamente.", 64, "", true) ? 0 : 1;
    if (que == "opc")
        return ComunKovUfe::MensajeBoxOpc("¿Dónde desea obtener el listado?", "&Pantalla", "&Impresora", "&Cancelar", 32);
    if (que == "input") {
        ComunKovUfe::PideDato("Introduzca el nombre del fichero de remesa", 0, 40, 0, 0, 32, "Remesas",
                              QString("remesa.xml"), true, false);
        return 0;
    }
    if (que == "clave") return ComunKovUfe::PideClave("Teclee la clave de borrado", 16, "Borrado") ? 0 : 1;
    if (que == "numero") {
        ComunKovUfe::PideDato("Porcentaje de prorrata", 1, 0, 3, 2, 0, "", 100.0, true, false);
        return 0;
    }
    if (que == "fecha") {
        ComunKovUfe::PideDato("Fecha del asiento", 6, 0, 0, 0, 0, "", QString("31/12/2021"), true, false);
        return 0;
    }
    if (que == "progre") {
        ComunKovUfe::MensajeProgreso(true, "Preparando informe Espere ...", false);
        QTimer::singleShot(30000, app.get(), &QCoreApplication::quit);
        return app->exec();
    }
    if (que == "zrtip") {
        QWidget* w = fondo("Diario");
        auto* z = Zrtip::creaAlerta(w);
        z->setGeometry(120, 220, 307, 101);
        z->setTitulo("Alerta Cuenta: 43000001");
        z->setTexto("Cliente con impagados. Consulte con administración antes de servir.");
        z->setTipoIcono(1);
        z->show();
        return app->exec();
    }
    if (que == "todo") {
        ComunKovUfe::EligeMes("3");
        return 0;
    }
    if (que == "calen") {
        QWidget* w = fondo("Listado");
        auto* f = new kovra::ui::txtFec2("TxtFechaListado", w);
        f->setGeometry(100, 80, 90, 22);
        f->show();
        FrmVerCalen c(w);
        c.Ctl = f;
        c.Muestra();
        return 0;
    }
    if (que == "calc") {
        QWidget* w = fondo("Asiento");
        auto* n = new kovra::ui::txtNum2("txtDebe", w);
        n->setGeometry(100, 80, 120, 22);
        n->show();
        n->setFocus();
        FrmCalc* c = FrmCalc::Muestra(w);
        for (int d : {1, 2, 5, 0}) c->pulsaDigito(d);
        c->pulsaOperador(CalculatorEngine::Op::Add);
        for (int d : {3, 7, 5}) c->pulsaDigito(d);
        c->pulsaIgual();
        return app->exec();
    }
    return uso();
}
