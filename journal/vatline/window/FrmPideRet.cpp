#include "journal/vatline/window/FrmPideRet.h"

#include "core/windows/ModPdf.h"
#include "journal/vatline/PideRetForm.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/txtNum2.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kovra::vatline {
namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }
} // namespace

FrmPideRet::FrmPideRet(PideRetForm& form, QWidget* parent) : QDialog(parent), form_(form)
{
    setObjectName(QStringLiteral("FrmPideRet"));
    auto* col = new QVBoxLayout(this);
    cabe_ = new QLabel(this);
    cabe_->setObjectName(QStringLiteral("LblCabe"));
    col->addWidget(cabe_);
    titulo_ = new QLabel(QStringLiteral("Claves para traspaso a Renta"), this);
    titulo_->setObjectName(QStringLiteral("lblTitulo"));
    col->addWidget(titulo_);
    marco_ = new QGroupBox(this);
    marco_->setObjectName(QStringLiteral("FraPre"));
    col->addWidget(marco_);
    auto* g = new QGridLayout(marco_);
    lblBase_ = new QLabel(QStringLiteral("Base Irpf......"), marco_);
    lblBase_->setObjectName(QStringLiteral("lblBase"));
    base_ = new ui::txtNum2(marco_);
    base_->setObjectName(QStringLiteral("TxtBirpf"));
    base_->setMaxlength(19);
    base_->setToolTip(QStringLiteral("Teclee la base de Retención de la factura."));
    cuota_ = new ui::txtNum2(marco_);
    cuota_->setObjectName(QStringLiteral("txtCuoIRPF"));
    cuota_->setLocked(true);
    lblPor_ = new QLabel(QStringLiteral("% Retención....."), marco_);
    lblPor_->setObjectName(QStringLiteral("lblPor"));
    por_ = new ui::txtNum2(marco_);
    por_->setObjectName(QStringLiteral("TxtPret"));
    por_->setEnteros(2);
    por_->setDecimales(1);
    por_->setMaxlength(5);
    por_->setToolTip(QStringLiteral("Teclee el porcentaje de Retención de la factura"));
    lblClave_ = new QLabel(marco_);
    lblClave_->setObjectName(QStringLiteral("lblClaRet"));
    claves_ = new QComboBox(marco_);
    claves_->setObjectName(QStringLiteral("cmbClaRet"));
    claves_->setToolTip(QStringLiteral("Seleccione el Tipo de Retención."));
    g->addWidget(lblBase_, 0, 0);
    g->addWidget(base_, 0, 1);
    g->addWidget(cuota_, 0, 2);
    g->addWidget(lblPor_, 1, 0);
    g->addWidget(por_, 1, 1);
    g->addWidget(lblClave_, 2, 0);
    g->addWidget(claves_, 2, 1, 1, 2);
    aviso_ = new QLabel(QStringLiteral("Las claves: M y H sólo son válidas a partir del 01/07/2011"), this);
    aviso_->setObjectName(QStringLiteral("lblIntra"));
    col->addWidget(aviso_);
    auto* pie = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral("Av Pág para Grabar"), this);
    hint->setObjectName(QStringLiteral("Label1"));
    pie->addWidget(hint);
    pie->addStretch();
    auto* aceptar = new ui::RaZaviv2(this);
    aceptar->setObjectName(QStringLiteral("Cmdaceptar"));
    aceptar->setText(QStringLiteral("&Aceptar"));
    pie->addWidget(aceptar);
    col->addLayout(pie);

    connect(aceptar, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(claves_, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) {
        if (refrescando_) return;
        form_.Elige(i);
        Refresca();
    });
    connect(base_, &ui::EntryField::changed, this, [this] {
        if (!refrescando_) form_.PonBase(base_->value());
    });
    connect(por_, &ui::EntryField::changed, this, [this] {
        if (!refrescando_) form_.PonPorcentaje(por_->value());
    });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    installEventFilter(this);
    Refresca();
}

void FrmPideRet::Refresca()
{
    refrescando_ = true;
    setWindowTitle(q(form_.tipo() == "A" || form_.tipo() == "E" ? form_.titulo() : "Retención"));
    cabe_->setText(q(form_.titulo()));
    marco_->setTitle(q(form_.marco()));
    lblClave_->setText(q(form_.etiquetaClave()));
    if (claves_->count() != static_cast<int>(form_.claves().size())) {
        claves_->clear();
        for (const auto& k : form_.claves()) claves_->addItem(q(k));
    }
    claves_->setCurrentIndex(form_.seleccion());
    for (QWidget* w : {static_cast<QWidget*>(lblBase_), static_cast<QWidget*>(base_), static_cast<QWidget*>(cuota_),
                       static_cast<QWidget*>(lblPor_), static_cast<QWidget*>(por_)})
        w->setVisible(form_.importesVisibles());
    if (base_->value() != form_.base()) base_->setValue(form_.base());
    if (por_->value() != form_.porcentaje()) por_->setValue(form_.porcentaje());
    cuota_->setValue(form_.cuota());
    titulo_->setVisible(form_.tituloRentaVisible());
    aviso_->setVisible(form_.avisoVisible());
    refrescando_ = false;
}

void FrmPideRet::Acepta()
{
    form_.Acepta();
    done(QDialog::Accepted);
}

bool FrmPideRet::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* ke = static_cast<QKeyEvent*>(event);
        const bool suelta = event->type() == QEvent::KeyRelease;
        if (ke->key() == Qt::Key_PageDown) {
            if (suelta) Acepta();
            return true;
        }
        if (ke->key() == Qt::Key_F1) {
            if (suelta) ModPdf::AbreManual();
            return true;
        }
        if (obj == claves_) {
            if (!suelta && (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter)) {
                Acepta();
                return true;
            }
            const int k = ke->key();
            if (k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Left || k == Qt::Key_Up ||
                k == Qt::Key_Right || k == Qt::Key_Down)
                return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

// There is no cancel: Esc and the close box hand the values back too.
void FrmPideRet::reject() { Acepta(); }

void FrmPideRet::closeEvent(QCloseEvent* event)
{
    form_.Acepta();
    setResult(QDialog::Accepted);
    event->accept();
}

RespuestaRetencion MuestraPideRetencion(const std::string& tipo, const std::string& clave, double bret, double pret,
                                        double cuoret)
{
    PideRetForm form(tipo, clave, bret, pret, cuoret);
    FrmPideRet ventana(form);
    ui::ModalRunner::exec(ventana);
    return {form.Clave(), form.Bret(), form.Pret()};
}

} // namespace kovra::vatline
