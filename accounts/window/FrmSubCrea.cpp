#include "accounts/window/FrmSubCrea.h"

#include "core/dialogs/Elegir.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using kovra::subcuentas::ClsSubCrea;

FrmSubCrea::FrmSubCrea(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSubCrea"));
    setWindowTitle(QStringLiteral("Creación de Cuentas"));
    auto* raiz = new QVBoxLayout(this);
    LblPlan_ = new QLabel;
    LblPlan_->setObjectName(QStringLiteral("LblPlan"));
    raiz->addWidget(LblPlan_);
    auto* f = new QFormLayout;
    const auto texto = [&](const char* nombre, int largo) {
        auto* t = new QLineEdit;
        t->setObjectName(QString::fromLatin1(nombre));
        t->setMaxLength(largo);
        return t;
    };
    Tcta_ = texto("Tcta", 11);
    Tcta_->setEnabled(false);
    TDes_ = texto("TDes", 50);
    CmbIntra_ = new QComboBox;
    CmbIntra_->setObjectName(QStringLiteral("CmbIntra"));
    for (const auto& e : ClsSubCrea::TiposVenta()) CmbIntra_->addItem(QString::fromStdString(e));
    CmbProrra_ = new QComboBox;
    CmbProrra_->setObjectName(QStringLiteral("CmbProrra"));
    for (const auto& e : ClsSubCrea::ClavesProrrata()) CmbProrra_->addItem(QString::fromStdString(e));
    ChkRet_ = new QCheckBox(QStringLiteral("Desactivar Pantalla de retención.."));
    ChkRet_->setObjectName(QStringLiteral("ChkRet"));
    txtCobEfec_ = texto("txtCobEfec", 1);
    txtCobEfec_->setToolTip(QStringLiteral("Gestión de Cobros: S Marcar como Cobrado en Efectivo; N Marcar como No "
                                           "Cobrado en Efectivo; P Preguntar en cada apunte"));
    txtMedio_ = texto("txtMedio", 32);
    Tban_ = texto("Tban", 8);
    TCuenta_ = texto("TCuenta", 12);
    TIban_ = texto("TIban", 34);
    TBic_ = texto("TBic", 11);
    f->addRow(QStringLiteral("Subcuenta ...."), Tcta_);
    f->addRow(QStringLiteral("Descripción.."), TDes_);
    f->addRow(QStringLiteral("Tipo Venta.."), CmbIntra_);
    f->addRow(QStringLiteral("Clave de Prorrata .."), CmbProrra_);
    f->addRow(ChkRet_);
    f->addRow(QStringLiteral("Gestión cobros en efectivo. .."), txtCobEfec_);
    f->addRow(QStringLiteral("Criterio de Caja. Otros Med. de Cobro/Pago.."), txtMedio_);
    f->addRow(QStringLiteral("Banco ........"), Tban_);
    f->addRow(QStringLiteral("Cuenta"), TCuenta_);
    f->addRow(QStringLiteral("IBAN"), TIban_);
    f->addRow(QStringLiteral("BIC ..........."), TBic_);
    raiz->addLayout(f);
    auto* barra = new QHBoxLayout;
    auto* grabar = new QPushButton(QStringLiteral("Grabar"));
    grabar->setObjectName(QStringLiteral("cmdGrabar"));
    auto* salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("cmdSalir"));
    grabar->setAutoDefault(false);
    salir->setAutoDefault(false);
    barra->addStretch();
    barra->addWidget(grabar);
    barra->addWidget(salir);
    raiz->addLayout(barra);
    connect(grabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtCobEfec_, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString u = t.toUpper();
        txtCobEfec_->setText(u == QLatin1String("S") || u == QLatin1String("N") || u == QLatin1String("P") ? u : QString());
    });
    connect(TDes_, &QLineEdit::returnPressed, this, [this] {
        for (QWidget* w : std::initializer_list<QWidget*>{CmbIntra_, ChkRet_, txtCobEfec_, Tban_, CmbProrra_})
            if (w->isVisible()) {
                w->setFocus();
                return;
            }
        Grabar();
    });
    connect(TBic_, &QLineEdit::returnPressed, this, [this] { Grabar(); });
    connect(txtMedio_, &QLineEdit::returnPressed, this, [this] { Grabar(); });
}

int FrmSubCrea::Muestra() { return kovra::ui::ModalRunner::exec(*this); }

void FrmSubCrea::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!primera_) return;
    primera_ = false;
    sub_ = std::make_unique<ClsSubCrea>(Tcta);
    Tcta_->setText(QString::fromStdString(sub_->Cuenta()));
    TDes_->setText(QString::fromStdString(sub_->Descripcion));
    txtCobEfec_->setText(QString::fromStdString(sub_->CobEfec));
    Tban_->setText(QString::fromStdString(sub_->Banco));
    TCuenta_->setText(QString::fromStdString(sub_->CuentaBanco));
    TIban_->setText(QString::fromStdString(sub_->Iban));
    TBic_->setText(QString::fromStdString(sub_->Bic));
    txtMedio_->setText(QString::fromStdString(sub_->Medio));
    LblPlan_->setText(QString::fromStdString(sub_->Titulo()));
    CmbIntra_->setVisible(sub_->MuestraVenta());
    CmbProrra_->setVisible(sub_->MuestraProrrata());
    ChkRet_->setVisible(sub_->MuestraRetencion());
    for (QWidget* w : std::initializer_list<QWidget*>{Tban_, TCuenta_, TIban_, TBic_}) w->setVisible(sub_->MuestraBanco());
    txtCobEfec_->setVisible(sub_->MuestraCaja());
    txtMedio_->setVisible(sub_->MuestraCaja());
    if (!sub_->TienePlan()) {
        QLineEdit plan(QString::fromStdString(sub_->Cuenta().substr(0, 5)));
        if (kovra::Elegir::EligePlan(&plan, true, false, {}).empty()) {
            QTimer::singleShot(0, this, &QDialog::reject);
            return;
        }
        LblPlan_->setText(QString::fromStdString(sub_->Titulo()));
    }
    TDes_->setFocus();
}

bool FrmSubCrea::Grabar()
{
    if (!sub_) return false;
    sub_->Descripcion = TDes_->text().toStdString();
    sub_->TipoVenta = std::max(0, CmbIntra_->currentIndex());
    sub_->Prorrata = std::max(0, CmbProrra_->currentIndex());
    sub_->DesactivaRetencion = ChkRet_->isChecked();
    sub_->Banco = Tban_->text().trimmed().toStdString();
    sub_->CuentaBanco = TCuenta_->text().trimmed().toStdString();
    sub_->Iban = TIban_->text().trimmed().toStdString();
    sub_->Bic = TBic_->text().trimmed().toStdString();
    sub_->CobEfec = txtCobEfec_->text().toStdString();
    sub_->Medio = txtMedio_->text().toStdString();
    if (!sub_->Grabar()) {
        TIban_->setText(QString::fromStdString(sub_->Iban));
        (sub_->Descripcion.find_first_not_of(' ') == std::string::npos ? TDes_ : Tban_)->setFocus();
        return false;
    }
    accept();
    return true;
}

void FrmSubCrea::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown) {
        Grabar();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
