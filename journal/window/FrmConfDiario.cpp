#include "journal/window/FrmConfDiario.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/ZraRCom.h"
#include "journal/ComandosDiario.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra::journal {

FrmConfDiario::FrmConfDiario(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmConfDiario"));
    setWindowTitle(QStringLiteral("Configuración Diario"));
    auto* raiz = new QVBoxLayout(this);
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    for (int b : {ui::Zrtool::Add, ui::Zrtool::Modify, ui::Zrtool::Delete, ui::Zrtool::Filter, ui::Zrtool::Print,
                  ui::Zrtool::Previous, ui::Zrtool::Next})
        tool_->setButtonVisible(b, false);
    tool_->setState(false, false);
    tool_->HabiBoton(true, ui::Zrtool::Save);
    tool_->HabiBoton(true, ui::Zrtool::Close);
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int n) {
        if (n == ui::Zrtool::Save) Graba();
        if (n == ui::Zrtool::Close) reject();
    });
    raiz->addWidget(tool_);
    auto* titulo = new QLabel(QStringLiteral("Configuración Diario"), this);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 13pt"));
    raiz->addWidget(titulo);

    auto* marco = new QGroupBox(QStringLiteral("Opciones de configuración"), this);
    auto* lm = new QVBoxLayout(marco);
    auto caja = [&](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), marco);
        c->setObjectName(QString::fromLatin1(nombre));
        lm->addWidget(c);
        return c;
    };
    ChkCompConce = caja("ChkCompConce", "Complementar concepto");
    ChkIncNomCta = caja("ChkIncNomCta", "En todas las líneas del apunte");
    ChkIncNomCta->setContentsMargins(20, 0, 0, 0);
    ChkHabiCen = caja("ChkHabiCen", "Habilitar centros de trabajo");
    chkCambFis = caja("chkCambFis", "Habilitar modificación automática de datos fiscales al variar una cuenta personal");
    ChkModPla = caja("ChkModPla", "Habilitar pantalla de modificación de plazos al grabar el apunte");
    ChkAnaImp0 = caja("ChkAnaImp0", "Ocultar alerta de introducción de apuntes con importe 0");
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Fecha de control"), marco));
    TfecCtl = new ui::txtFec2(QStringLiteral("TfecCtl"), marco);
    TfecCtl->setFormat(QStringLiteral("dd/mm/yyyy"));
    TfecCtl->setTextoayuda(QStringLiteral("Fecha de cierre trimestral"));
    TfecCtl->setToolTip(QStringLiteral("Fecha de cierre trimestral"));
    fila->addWidget(TfecCtl);
    fila->addStretch(1);
    lm->addLayout(fila);
    ChkVer = caja("ChkVer", "Ver sólo el apunte a añadir o modificar");
    raiz->addWidget(marco);

    auto enlace = [&](const char* nombre, const char* texto, const char* prefijo) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("QPushButton { color: #0645ad; text-align: left }"));
        connect(b, &QPushButton::clicked, this, [this, prefijo] { this->enlace(prefijo); });
        raiz->addWidget(b);
        return b;
    };
    LblDesPanRet = enlace("LblDesPanRet", "Configurar pantalla de retención de gastos (4751)", "4751");
    LblDesPanRetVen = enlace("LblDesPanRetVen", "Configurar pantalla de retención de ingresos (473)", "473");
    LblCobEfec = enlace("LblCobEfec", "Configurar gestión de cobros en efectivo", "57");

    connect(ChkCompConce, &QCheckBox::toggled, this, [this](bool on) {
        ChkIncNomCta->setEnabled(on);
        if (!on) ChkIncNomCta->setChecked(false);
    });

    const OpcionesDiario o = LeeOpcionesDiario();
    ChkVer->setChecked(o.verSoloApunte);
    ChkCompConce->setChecked(o.complementarConcepto);
    ChkIncNomCta->setChecked(o.nombreCuentaTodasLineas);
    ChkIncNomCta->setEnabled(o.complementarConcepto);
    ChkHabiCen->setChecked(o.centrosHabilitados);
    chkCambFis->setChecked(o.modificaDatosFiscales);
    ChkModPla->setChecked(o.pantallaPlazos);
    ChkAnaImp0->setChecked(o.ocultarAlertaImporteCero);
    if (!ZraRCom::EsFechaVacia(o.fechaControl)) TfecCtl->setValue(o.fechaControl);
}

int FrmConfDiario::Muestra() { return ui::ModalRunner::exec(*this); }

void FrmConfDiario::Graba()
{
    OpcionesDiario o;
    o.nombreCuentaTodasLineas = ChkIncNomCta->isChecked();
    o.complementarConcepto = ChkCompConce->isChecked();
    o.centrosHabilitados = ChkHabiCen->isChecked();
    o.modificaDatosFiscales = chkCambFis->isChecked();
    o.pantallaPlazos = ChkModPla->isChecked();
    o.ocultarAlertaImporteCero = ChkAnaImp0->isChecked();
    o.fechaControl = TfecCtl->isEmptyDate() ? db::Date() : TfecCtl->value();
    o.verSoloApunte = ChkVer->isChecked();
    GrabaOpcionesDiario(o);
    accept();
}

void FrmConfDiario::enlace(const char* prefijo)
{
    Ventanas::Propiedades p{{"MiSubCta", PrimeraSubcuenta(prefijo)}, {"EsTipo", "N"}};
    Ventanas::Muestra("FrmSubCta", p);
}

void FrmConfDiario::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && TfecCtl->hasFocus()) {
        Graba();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kovra::journal
