#include "banks/window/FrmVenVen.h"

#include "banks/OperacionesVenci.h"
#include "banks/window/DialogosVenci.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "core/dialogs/Elegir.h"
#include "core/windows/ModPdf.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kovra::vencimientos {
namespace {

bool esEnter(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

} // namespace

FrmVenVen* FrmVenVen::Abre(const std::string& cobPag, bool tipoCp)
{
    auto* f = new FrmVenVen;
    f->Cob_pag = cobPag;
    f->TipoCp = tipoCp;
    f->Carga();
    f->show();
    f->Txtfec_->setFocus();
    return f;
}

FrmVenVen::FrmVenVen()
{
    setObjectName(QStringLiteral("FrmVenVen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Modificar Apuntes Marcados"));
    auto* raiz = new QVBoxLayout(this);
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    for (int b : {ui::Zrtool::Add, ui::Zrtool::Modify, ui::Zrtool::Delete}) tool_->setButtonVisible(b, false);
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int b) {
        if (b == ui::Zrtool::Save) Grabar();
        if (b == ui::Zrtool::Close) close();
    });
    raiz->addWidget(tool_);
    auto* cabecera = new QLabel(QStringLiteral("Modificar Apuntes Marcados"), this);
    cabecera->setObjectName(QStringLiteral("LblCabe"));
    cabecera->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: #000080"));
    raiz->addWidget(cabecera);
    auto* marco = new QGroupBox(QStringLiteral("Valores"), this);
    auto* g = new QGridLayout(marco);
    chkFecha_ = new ui::ZrCheck2(QStringLiteral("chkFecha"), QStringLiteral("Fecha Vencimiento ..."), marco);
    Txtfec_ = new ui::txtFec2(QStringLiteral("Txtfec"), marco);
    Txtfec_->setMaximumWidth(110);
    chkCta_ = new ui::ZrCheck2(QStringLiteral("chkCta"), QStringLiteral("Cta. Cobro .............."), marco);
    TxtContra_ = new ui::txtLetras2(QStringLiteral("TxtContra"), marco);
    TxtContra_->setMaximumWidth(140);
    g->addWidget(chkFecha_, 0, 0);
    g->addWidget(Txtfec_, 0, 1);
    g->addWidget(chkCta_, 1, 0);
    g->addWidget(TxtContra_, 1, 1);
    raiz->addWidget(marco);
    raiz->addStretch(1);
    for (ui::ZrCheck2* c : {chkFecha_, chkCta_}) connect(c, &ui::ZrCheck2::changed, this, [this] { casillas(); });
    connect(TxtContra_, &ui::EntryField::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if (esEnter(k) && !cuenta()) k = 0;
    });
    connect(Txtfec_, &ui::EntryField::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if (!esEnter(k)) return;
        if (!OperacionesVenci(Cob_pag, TipoCp, preguntasVentana()).FechaMarcadosCorrecta(Txtfec_->value())) k = 0;
    });
}

FrmVenVen::~FrmVenVen() = default;

void FrmVenVen::Carga()
{
    CargaSobreVenci(this);
    TxtContra_->setMaxlength(NivelSubcuenta);
    const QDate hoy = QDate::currentDate();
    Txtfec_->setValue(db::Date::ymd(hoy.year(), hoy.month(), hoy.day()));
    chkFecha_->setValue(1);
    chkCta_->setValue(1);
    casillas();
    adjustSize();
}

void FrmVenVen::casillas()
{
    const bool fecha = chkFecha_->value() == 1;
    const bool cta = chkCta_->value() == 1;
    Txtfec_->setEnabled(fecha);
    TxtContra_->setEnabled(cta);
    tool_->setState(false, false);
    tool_->HabiBoton(fecha || cta, ui::Zrtool::Save);
}

bool FrmVenVen::cuenta()
{
    std::string c = Elegir::EligeCuenta(TxtContra_, true, true, false, false);
    if (c == "-1") c.clear();
    TxtContra_->setText(QString::fromStdString(c));
    if (!c.empty()) return true;
    TxtContra_->setFocus();
    return false;
}

void FrmVenVen::Grabar()
{
    if (cerrado_ || !tool_->isButtonEnabled(ui::Zrtool::Save)) return;
    const bool conFecha = chkFecha_->value() == 1;
    const bool conCuenta = chkCta_->value() == 1;
    if (conCuenta) cuenta();
    OperacionesVenci op(Cob_pag, TipoCp, preguntasVentana());
    try {
        if (!op.CambiaFechaCuentaMarcados(conFecha, Txtfec_->value(), conCuenta,
                                          TxtContra_->text().trimmed().toStdString())) {
            // The date's message wins the focus over the account's.
            if (conFecha && ZraRCom::EsFechaVacia(Txtfec_->value())) Txtfec_->setFocus();
            return;
        }
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
        return;
    }
    cambiado_ = true;
    close();
}

} // namespace kovra::vencimientos
