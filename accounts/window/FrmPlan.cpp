#include "accounts/window/FrmPlan.h"

#include "core/dialogs/Elegir.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using kovra::subcuentas::ClsPlan;

namespace {

bool numerico(const QString& s)
{
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!c.isDigit()) return false;
    return true;
}

} // namespace

FrmPlan::FrmPlan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPlan"));
    setWindowTitle(QStringLiteral("Mantenimiento de Plan Contable"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    TxtPlan_ = new QLineEdit;
    TxtPlan_->setObjectName(QStringLiteral("TxtPlan"));
    TxtPlan_->setMaxLength(5);
    TxtPlan_->setToolTip(QStringLiteral("Teclee Grupo, Subgrupo, Cuenta o presione [Enter] para Elegir"));
    ChkSinLucro_ = new QCheckBox(QStringLiteral("Sin Ánimo de Lucro"));
    ChkSinLucro_->setObjectName(QStringLiteral("ChkSinLucro"));
    LblTipo_ = new QLabel(QStringLiteral("PLAN TIPO"));
    LblTipo_->setObjectName(QStringLiteral("LblTipo"));
    cabeza->addWidget(new QLabel(QStringLiteral("Cuenta ....")));
    cabeza->addWidget(TxtPlan_);
    cabeza->addWidget(ChkSinLucro_);
    cabeza->addStretch();
    cabeza->addWidget(LblTipo_);
    raiz->addLayout(cabeza);
    GPlan_ = new QTableWidget(0, 5);
    GPlan_->setObjectName(QStringLiteral("GPlan"));
    GPlan_->setHorizontalHeaderLabels({QStringLiteral("Plan"), QStringLiteral("Nombre"), QStringLiteral("Nivel"),
                                       QStringLiteral("Personal"), QStringLiteral("Amortización")});
    GPlan_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GPlan_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GPlan_->setToolTip(QStringLiteral("Presione [Enter] para Modificar"));
    raiz->addWidget(GPlan_, 1);
    FraDat_ = new QWidget;
    FraDat_->setObjectName(QStringLiteral("FraDat"));
    auto* f = new QFormLayout(FraDat_);
    TxtMPlan_ = new QLineEdit;
    TxtMPlan_->setObjectName(QStringLiteral("TxtMPlan"));
    TxtMPlan_->setEnabled(false);
    TxtMNivel_ = new QLineEdit;
    TxtMNivel_->setObjectName(QStringLiteral("TxtMNivel"));
    TxtMNivel_->setEnabled(false);
    TxtMNom_ = new QLineEdit;
    TxtMNom_->setObjectName(QStringLiteral("TxtMNom"));
    TxtMNom_->setMaxLength(50);
    ChkMPers_ = new QCheckBox(QStringLiteral("Personal"));
    ChkMPers_->setObjectName(QStringLiteral("ChkMPers"));
    ChkMAmor_ = new QCheckBox(QStringLiteral("Amortización"));
    ChkMAmor_->setObjectName(QStringLiteral("ChkMAmor"));
    f->addRow(QStringLiteral("Cuenta"), TxtMPlan_);
    f->addRow(QStringLiteral("Nivel"), TxtMNivel_);
    f->addRow(QStringLiteral("Nombre"), TxtMNom_);
    f->addRow(ChkMPers_);
    f->addRow(ChkMAmor_);
    raiz->addWidget(FraDat_);
    auto* barra = new QHBoxLayout;
    const auto boton = [&](const char* nombre, const QString& titulo) {
        auto* b = new QPushButton(titulo);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setAutoDefault(false);
        barra->addWidget(b);
        return b;
    };
    cmdModificar_ = boton("cmdModificar", QStringLiteral("Modificar"));
    cmdBorrar_ = boton("cmdBorrar", QStringLiteral("Borrar"));
    cmdGrabar_ = boton("cmdGrabar", QStringLiteral("Grabar"));
    barra->addStretch();
    cmdSalir_ = boton("cmdSalir", QStringLiteral("Salir"));
    raiz->addLayout(barra);

    connect(TxtPlan_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.startsWith(QLatin1Char('0'))) {
            TxtPlan_->setText(t.mid(1));
            return;
        }
        if (t.isEmpty() || numerico(t)) Cargagrid();
    });
    connect(TxtPlan_, &QLineEdit::returnPressed, this, [this] { Abre(); });
    connect(TxtMNom_, &QLineEdit::returnPressed, this, [this] {
        if (TxtMNom_->text().trimmed().isEmpty() && edicion_.modo == 'A' && GPlan_->rowCount() > 0)
            TxtMNom_->setText(GPlan_->item(GPlan_->rowCount() - 1, 1)->text());
        else
            Grabar();
    });
    connect(GPlan_, &QTableWidget::cellDoubleClicked, this, [this] { Abre(); });
    connect(ChkSinLucro_, &QCheckBox::toggled, this, [this](bool b) {
        if (plan_) plan_->SinAnimoLucro = b;
        Cargagrid();
    });
    connect(cmdModificar_, &QPushButton::clicked, this, [this] { Abre(); });
    connect(cmdBorrar_, &QPushButton::clicked, this, [this] { Borra(); });
    connect(cmdGrabar_, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(cmdSalir_, &QPushButton::clicked, this, [this] { Salir(); });
}

int FrmPlan::Muestra() { return kovra::ui::ModalRunner::exec(*this); }

void FrmPlan::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!primera_) return;
    primera_ = false;
    plan_ = std::make_unique<ClsPlan>(EsTipo);
    LblTipo_->setVisible(EsTipo);
    ChkSinLucro_->setVisible(EsTipo);
    cambiaModo('B');
    TxtPlan_->setText(QString::fromStdString(TxtPlan));
    Cargagrid();
}

void FrmPlan::Cargagrid()
{
    if (!plan_) return;
    const std::string codigo = TxtPlan_->text().trimmed().toStdString();
    const auto filas = plan_->Prefijos(numerico(TxtPlan_->text().trimmed()) ? codigo : std::string());
    GPlan_->setRowCount(static_cast<int>(filas.size()));
    for (int i = 0; i < static_cast<int>(filas.size()); ++i) {
        const auto& f = filas[i];
        const QString valores[] = {QString::fromStdString(f.cta), QString::fromStdString(f.nom), QString::number(f.niv),
                                   f.per ? QStringLiteral("S") : QStringLiteral("N"),
                                   f.amor ? QStringLiteral("S") : QStringLiteral("N")};
        for (int c = 0; c < 5; ++c) GPlan_->setItem(i, c, new QTableWidgetItem(valores[c]));
    }
    GPlan_->horizontalHeaderItem(4)->setText(QString::fromStdString(ClsPlan::TituloMarca(codigo)));
    ChkSinLucro_->setEnabled(filas.empty());
    cmdBorrar_->setEnabled(!filas.empty());
    cmdModificar_->setEnabled(!codigo.empty());
}

void FrmPlan::cambiaModo(char modo)
{
    const bool edita = modo != 'B';
    FraDat_->setVisible(edita);
    TxtPlan_->setEnabled(!edita);
    GPlan_->setEnabled(!edita);
    ChkSinLucro_->setEnabled(!edita && GPlan_->rowCount() == 0);
    cmdGrabar_->setEnabled(edita);
    cmdModificar_->setEnabled(!edita);
    cmdBorrar_->setEnabled(!edita && GPlan_->rowCount() > 0);
    if (!edita) {
        TxtPlan_->setFocus();
        return;
    }
    TxtMPlan_->setText(QString::fromStdString(edicion_.fila.cta));
    TxtMNivel_->setText(QString::number(edicion_.fila.niv));
    TxtMNom_->setText(QString::fromStdString(edicion_.fila.nom));
    ChkMPers_->setChecked(edicion_.fila.per);
    ChkMAmor_->setChecked(edicion_.fila.amor);
    bool per = false, amor = false;
    ClsPlan::MarcasPermitidas(TxtPlan_->text().trimmed().toStdString(), per, amor);
    ChkMPers_->setEnabled(per);
    ChkMAmor_->setEnabled(amor);
    ChkMAmor_->setText(QString::fromStdString(ClsPlan::TituloMarca(TxtPlan_->text().trimmed().toStdString())));
    TxtMNom_->setFocus();
}

void FrmPlan::Abre()
{
    if (!plan_) return;
    const QString t = TxtPlan_->text().trimmed();
    if (!numerico(t)) {
        // A name: the chart pick list by the beginning of the name.
        kovra::Elegir::EligePlan(TxtPlan_, false, EsTipo, ChkSinLucro_->isChecked() ? "S" : "");
        return;
    }
    edicion_ = plan_->Abre(t.toStdString());
    if (edicion_.modo == 'B') {
        TxtPlan_->clear();
        return;
    }
    cambiaModo(edicion_.modo);
}

bool FrmPlan::Grabar()
{
    if (!plan_ || edicion_.modo == 'B') return false;
    edicion_.fila.nom = TxtMNom_->text().toStdString();
    edicion_.fila.per = ChkMPers_->isChecked();
    edicion_.fila.amor = ChkMAmor_->isChecked();
    const auto r = plan_->Graba(TxtPlan_->text().trimmed().toStdString(), edicion_);
    if (r == ClsPlan::Resultado::NombreVacio) {
        TxtMNom_->setFocus();
        return false;
    }
    Cargagrid();
    cambiaModo(r == ClsPlan::Resultado::Terminado ? 'B' : 'A');
    return true;
}

void FrmPlan::Borra()
{
    if (plan_ && plan_->Borra(TxtPlan_->text().trimmed().toStdString())) {
        TxtPlan_->clear();
        TxtPlan_->setFocus();
    }
}

void FrmPlan::Salir()
{
    if (FraDat_->isVisible()) {
        edicion_ = {};
        cambiaModo('B');
    } else if (!TxtPlan_->text().isEmpty()) {
        TxtPlan_->clear();
    } else {
        reject();
    }
}

void FrmPlan::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Salir();
    } else if (e->key() == Qt::Key_PageDown && FraDat_->isVisible()) {
        Grabar();
    } else {
        QDialog::keyPressEvent(e);
        return;
    }
    e->accept();
}
