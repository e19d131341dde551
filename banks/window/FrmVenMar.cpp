#include "banks/window/FrmVenMar.h"

#include "banks/window/DialogosVenci.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "core/dialogs/Elegir.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "core/windows/ModPdf.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kovra::vencimientos {
namespace {

bool esEnter(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

} // namespace

FrmVenMar* FrmVenMar::Abre(const std::string& cobPag, bool tipoCp, bool marcar, bool cambEst, bool pend)
{
    auto* f = new FrmVenMar;
    f->Cob_pag = cobPag;
    f->TipoCp = tipoCp;
    f->Marcar = marcar;
    f->CambEst = cambEst;
    f->Pend = pend;
    f->Carga();
    f->show();
    f->Txtfec_[0]->setFocus();
    return f;
}

FrmVenMar::FrmVenMar()
{
    setObjectName(QStringLiteral("FrmVenMar"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* raiz = new QVBoxLayout(this);
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    for (int b : {ui::Zrtool::Add, ui::Zrtool::Modify, ui::Zrtool::Delete, ui::Zrtool::Save})
        tool_->setButtonVisible(b, false);
    tool_->setVisiblebot1(true);
    tool_->setBot1caption(QStringLiteral("Aceptar"));
    tool_->setBot1tool(QStringLiteral("Realizar la acción"));
    tool_->HabiBoton(true, ui::Zrtool::Extra1);
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int b) {
        if (b == ui::Zrtool::Extra1) Aceptar();
        if (b == ui::Zrtool::Close) close();
    });
    raiz->addWidget(tool_);
    LblCabe_ = new QLabel(this);
    LblCabe_->setObjectName(QStringLiteral("LblCabe"));
    LblCabe_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: #000080"));
    raiz->addWidget(LblCabe_);

    auto* marco = new QGroupBox(QStringLiteral("Rango"), this);
    auto* g = new QGridLayout(marco);
    const auto fila = [&](int f, const QString& caption, QWidget* w) {
        auto* l = new QLabel(caption, marco);
        l->setObjectName(QStringLiteral("lbl") + w->objectName());
        g->addWidget(l, f, 0);
        g->addWidget(w, f, 1);
        return l;
    };
    for (int i = 0; i < 2; ++i) {
        Txtfec_[i] = new ui::txtFec2(QStringLiteral("Txtfec_%1").arg(i), marco);
        Txtfec_[i]->setMaximumWidth(110);
    }
    fila(0, QStringLiteral("Fecha Inicial......."), Txtfec_[0]);
    fila(1, QStringLiteral("Fecha Final........"), Txtfec_[1]);
    TxtNumIni_ = new ui::txtNum2(QStringLiteral("TxtNumIni"), marco);
    txtNumFin_ = new ui::txtNum2(QStringLiteral("txtNumFin"), marco);
    for (auto* n : {TxtNumIni_, txtNumFin_}) {
        n->setEnteros(6);
        n->setDecimales(0);
        n->setNegativos(false);
        n->setGroupThousands(false);
        n->setMaximumWidth(80);
        n->clear();
    }
    fila(2, QStringLiteral("Número Inicial......"), TxtNumIni_);
    fila(3, QStringLiteral("Número Final......"), txtNumFin_);
    chkNegativos_ = new ui::ZrCheck2(QStringLiteral("chkNegativos"), QStringLiteral("Incluir apuntes negativos"), marco);
    chkNegativos_->setTextoayuda(QStringLiteral("X-> Incluir los apuntes negativos"));
    g->addWidget(chkNegativos_, 4, 1);
    Tcontra_ = new ui::txtLetras2(QStringLiteral("Tcontra"), marco);
    Tcontra_->setLupa(true);
    Tcontra_->setTextoayuda(QStringLiteral("Teclee Nº de cuenta de cobro  ( comienzo de cta o nombre para elegir )"));
    fila(5, QString(), Tcontra_);
    txtCenI_ = new ui::txtLetras2(QStringLiteral("txtCenI"), marco);
    txtCenF_ = new ui::txtLetras2(QStringLiteral("txtCenF"), marco);
    for (auto* c : {txtCenI_, txtCenF_}) {
        c->setMaxlength(3);
        c->setMaximumWidth(50);
        c->setTextoayuda(QStringLiteral("Teclee el Centro.   | Enter |  ->  Elegir"));
    }
    centros_[0] = fila(6, QStringLiteral("Centro Inicial...."), txtCenI_);
    centros_[1] = fila(7, QStringLiteral("Centro Final......"), txtCenF_);
    centros_[2] = txtCenI_;
    centros_[3] = txtCenF_;
    raiz->addWidget(marco);
    raiz->addStretch(1);

    for (ui::EntryField* e : std::initializer_list<ui::EntryField*>{TxtNumIni_, txtNumFin_, Tcontra_, txtCenI_, txtCenF_})
        connect(e, &ui::EntryField::keyDown, this, [this, e](int& k, Qt::KeyboardModifiers) {
            if (esEnter(k) && !EnterCampo(e)) k = 0;
        });
    connect(Tcontra_, &ui::txtLetras2::searchRequested, this, [this] {
        Tcontra_->clear();
        cuenta();
    });
}

FrmVenMar::~FrmVenMar() = default;

void FrmVenMar::Carga()
{
    CargaSobreVenci(this);
    const bool cobros = Cob_pag == "C";
    findChild<QLabel*>(QStringLiteral("lblTcontra"))
        ->setText(cobros ? QStringLiteral("Cta Cobro..........") : QStringLiteral("Cta Pago..........."));
    Tcontra_->setMaxlength(NivelSubcuenta);
    Txtfec_[0]->setValue(InicioEjercicio);
    Txtfec_[1]->setValue(FinEjercicio);
    Txtfec_[0]->setAñoValidacion(InicioEjercicio.year);
    Txtfec_[1]->setAñoValidacion(FinEjercicio.year);
    txtCenI_->setText(QStringLiteral("001"));
    txtCenF_->setText(QStringLiteral("999"));
    for (QWidget* w : centros_) w->setVisible(CentrosHabilitados);
    QString cabecera = CentrosHabilitados ? QStringLiteral("Marcar Apuntes por fechas y centros")
                                          : QStringLiteral("Marcar Apuntes por fechas");
    if (!CambEst && !Marcar) cabecera = QStringLiteral("Desmarcar Apuntes por fechas");
    if (CambEst)
        cabecera = QStringLiteral("Cambiar Estado de Vtos a ") +
                   (Pend ? QStringLiteral("pendientes") : QStringLiteral("contabilizados"));
    LblCabe_->setText(cabecera);
    setWindowTitle(cabecera);
    adjustSize();
}

RangoVenci FrmVenMar::rango() const
{
    RangoVenci r;
    r.desde = Txtfec_[0]->value();
    r.hasta = Txtfec_[1]->value();
    r.numIni = static_cast<std::int64_t>(TxtNumIni_->value());
    r.numFin = static_cast<std::int64_t>(txtNumFin_->value());
    r.contra = Tcontra_->text().trimmed().toStdString();
    r.centros = CentrosHabilitados;
    r.cenIni = txtCenI_->text().trimmed().toStdString();
    r.cenFin = txtCenF_->text().trimmed().toStdString();
    r.negativos = chkNegativos_->value() == 1;
    return r;
}

bool FrmVenMar::centro(ui::txtLetras2* campo)
{
    const std::string c = ComunKovUfe::EligeCentro(campo, false, false);
    campo->setText(QString::fromStdString(c));
    if (!c.empty()) return true;
    campo->setFocus();
    return false;
}

bool FrmVenMar::cuenta()
{
    std::string c = Elegir::EligeCuenta(Tcontra_, true, true, false, false);
    if (c == "-1") c.clear();
    Tcontra_->setText(QString::fromStdString(c));
    if (!c.empty()) return true;
    Tcontra_->setFocus();
    return false;
}

bool FrmVenMar::EnterCampo(QWidget* campo)
{
    if (campo == TxtNumIni_) {
        txtNumFin_->setFocus();
        return false;
    }
    if (campo == txtNumFin_) {
        chkNegativos_->setFocus();
        return false;
    }
    if (campo == Tcontra_) {
        if (!Tcontra_->text().trimmed().isEmpty() && !cuenta()) return false;
        if (CentrosHabilitados) {
            txtCenI_->setFocus();
        } else {
            Aceptar();
        }
        return false;
    }
    if (campo == txtCenI_) {
        if (!centro(txtCenI_)) {
            txtCenI_->setText(QStringLiteral("001"));
            return false;
        }
        txtCenF_->setFocus();
        return false;
    }
    if (campo == txtCenF_) {
        if (!centro(txtCenF_)) {
            txtCenF_->setText(QStringLiteral("999"));
            return false;
        }
        Aceptar();
        return false;
    }
    return true;
}

void FrmVenMar::Aceptar()
{
    if (cerrado_) return;
    OperacionesVenci op(Cob_pag, TipoCp, preguntasVentana());
    if (const int f = op.FechaRangoIncompleta(rango())) {
        Txtfec_[f - 1]->setFocus();
        return;
    }
    if (CentrosHabilitados && (!centro(txtCenI_) || !centro(txtCenF_))) return;
    if (!Tcontra_->text().trimmed().isEmpty() && !cuenta()) return;
    const AccionRango accion = CambEst ? (Pend ? AccionRango::APendiente : AccionRango::AContabilizado)
                                       : (Marcar ? AccionRango::Marcar : AccionRango::Desmarcar);
    try {
        if (!op.CambiaRango(accion, rango())) return;
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
        return;
    }
    cambiado_ = true;
    close();
}

} // namespace kovra::vencimientos
