#include "banks/window/DialogosVenci.h"

#include "banks/window/FrmVenci.h"
#include "core/windows/ModPdf.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ZraRCom.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/windows/ComunKovUfeVentanas.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <cstdio>

namespace kovra::vencimientos {
namespace {

std::string fecha(const db::Date& d) { return ZraRCom::EsFechaVacia(d) ? std::string() : d.dmy(); }

std::string importe(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    return b;
}

class PreguntasVentana : public PreguntasVenci {
public:
    RespuestaCobroPago DatosCobroPago(const PeticionCobroPago& p) override
    {
        Ventanas::Propiedades v{{"Cob_pag", p.Cob_pag},
                                {"CtaBan", p.CtaBan},
                                {"TipoCob", p.TipoCob},
                                {"CtaPag", p.CtaPag},
                                {"FecControl", fecha(p.FecControl)},
                                {"VenFec", fecha(p.VenFec)},
                                {"VenMax", fecha(p.VenMax)},
                                {"Importe", importe(p.Importe)},
                                {"Ejer", std::to_string(p.Ejer)},
                                {"VenNum", std::to_string(p.VenNum)},
                                {"lblPago", Ventanas::Bandera(p.lblPago)},
                                {"VenPlazo", std::to_string(p.VenPlazo)}};
        RespuestaCobroPago r;
        if (!Ventanas::Muestra("frmDatCP", v)) return r;
        r.tag = v["Tag"];
        r.CtaBan = v["CtaBan"];
        r.TipoCob = v["TipoCob"];
        r.CtaPag = v["CtaPag"];
        return r;
    }
};

} // namespace

void CargaSobreVenci(QWidget* dialogo)
{
    // The due-date window is the one loaded before its dialogs.
    if (FrmVenci* v = FrmVenci::instancia()) dialogs::LoadedForms::add(v);
    ComunKovUfe::CentrarFormulario(dialogo, true);
    ComunKovUfe::HabilitaFormularioAnterior(false, dialogo);
}

void DescargaSobreVenci(QWidget* dialogo, bool recargar)
{
    ComunKovUfe::CierraFormulario(dialogo);
    if (!recargar) return;
    if (FrmVenci* v = FrmVenci::instancia()) v->Cargagrid(1);
}

PreguntasVenci& preguntasVentana()
{
    static PreguntasVentana p;
    return p;
}

std::string PagoACuenta(const std::string& cobPag)
{
    Ventanas::Propiedades v{{"Cob_pag", cobPag}};
    if (!Ventanas::Muestra("frmPagCta", v)) return {};
    return v["Tag"];
}

DialogoSobreVenci::DialogoSobreVenci() : QWidget(nullptr, Qt::Window) {}

void DialogoSobreVenci::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (e->key() == Qt::Key_F1) {
        ModPdf::AbreManual();
        return;
    }
    QWidget::keyPressEvent(e);
}

void DialogoSobreVenci::closeEvent(QCloseEvent* e)
{
    if (!cerrado_) {
        cerrado_ = true;
        DescargaSobreVenci(this, cambiado_);
    }
    QWidget::closeEvent(e);
}

} // namespace kovra::vencimientos
