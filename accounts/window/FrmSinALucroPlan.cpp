#include "accounts/window/FrmSinALucroPlan.h"

#include "accounts/SinAnimoLucro.h"
#include "core/data/Globales.h"
#include "core/windows/ModPdf.h"
#include "core/dialogs/Elegir.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace kovra;

namespace {
void informa(const std::string& t) { os::interaction().message(t, 64, ""); }
}

FrmSinALucroPlan::FrmSinALucroPlan(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmSinALucroPlan"));
    setWindowTitle(QStringLiteral("Conversión Sin Ánimo de Lucro"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral(" Plan y subcuentas")));
    auto* e = new QHBoxLayout;
    e->addWidget(new QLabel(QStringLiteral("Empresa..")));
    TxtEmp_ = new QLineEdit;
    TxtEmp_->setObjectName(QStringLiteral("TxtEmp"));
    TxtEmp_->setMaxLength(4);
    TxtEmp_->setToolTip(QStringLiteral("Código de la empresa origen"));
    e->addWidget(TxtEmp_);
    Lblemp_ = new QLabel;
    Lblemp_->setObjectName(QStringLiteral("Lblemp"));
    e->addWidget(Lblemp_, 1);
    auto* borrar = new QPushButton(QStringLiteral("Borrar"));
    borrar->setObjectName(QStringLiteral("cmdBorrar"));
    borrar->setAutoDefault(false);
    e->addWidget(borrar);
    connect(borrar, &QPushButton::clicked, this, [this] { BorraTodo(); });
    CmbTip_ = new QComboBox;
    CmbTip_->setObjectName(QStringLiteral("CmbTip"));
    CmbTip_->addItems({QStringLiteral("1 - Simple"), QStringLiteral("2 - Avanzada")});
    e->addWidget(new QLabel(QStringLiteral("Tipo conversión")));
    e->addWidget(CmbTip_);
    v->addLayout(e);
    auto* f = new QHBoxLayout;
    ChkSinAsin_ = new QCheckBox(QStringLiteral("Sin Asignación"));
    ChkSinAsin_->setObjectName(QStringLiteral("ChkSinAsin"));
    ChkSinAsin_->setChecked(true);
    ChkAsig_ = new QCheckBox(QStringLiteral("Asignaciones realizadas"));
    ChkAsig_->setObjectName(QStringLiteral("ChkAsig"));
    f->addWidget(ChkSinAsin_);
    f->addWidget(ChkAsig_);
    v->addLayout(f);
    GPlan_ = new QTableWidget(0, 4);
    GPlan_->setObjectName(QStringLiteral("GPlan"));
    GPlan_->setHorizontalHeaderLabels({QStringLiteral("Plan"), QStringLiteral("Nombre"), QStringLiteral("Plan"), QStringLiteral("Nombre")});
    GPlan_->horizontalHeader()->setStretchLastSection(true);
    GPlan_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GPlan_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GPlan_->setToolTip(QStringLiteral("Presione [Enter] para Modificar"));
    v->addWidget(GPlan_, 1);
    FraDat_ = new QWidget;
    FraDat_->setObjectName(QStringLiteral("FraDat"));
    auto* d = new QHBoxLayout(FraDat_);
    TxtMPlan_ = new QLineEdit;
    TxtMPlan_->setObjectName(QStringLiteral("TxtMPlan"));
    TxtMPlan_->setReadOnly(true);
    TxtMPlan2_ = new QLineEdit;
    TxtMPlan2_->setObjectName(QStringLiteral("TxtMPlan2"));
    TxtMPlan2_->setToolTip(QStringLiteral("Código"));
    TxtMNom2_ = new QLineEdit;
    TxtMNom2_->setObjectName(QStringLiteral("TxtMNom2"));
    TxtMNom2_->setReadOnly(true);
    for (auto* w : {TxtMPlan_, TxtMPlan2_, TxtMNom2_}) d->addWidget(w);
    v->addWidget(FraDat_);
    FraDat_->hide();
    auto* b = new QHBoxLayout;
    const auto boton = [&](QBoxLayout* l, const char* n, const QString& t) {
        auto* p = new QPushButton(t);
        p->setObjectName(QString::fromLatin1(n));
        p->setAutoDefault(false);
        l->addWidget(p);
        return p;
    };
    auto* modificar = boton(b, "cmdModificar", QStringLiteral("Modificar"));
    cmdGrabar_ = boton(b, "cmdGrabar", QStringLiteral("Grabar"));
    cmdConvertir_ = boton(b, "cmdConvertir", QStringLiteral("Convertir"));
    cmdConvertir_->setToolTip(QStringLiteral("Mostrar vista previa de la conversión"));
    auto* salir = boton(b, "cmdSalir", QStringLiteral("Salir"));
    v->addLayout(b);
    FrmBot_ = new QWidget;
    FrmBot_->setObjectName(QStringLiteral("FrmBot"));
    auto* bot = new QHBoxLayout(FrmBot_);
    bot->addWidget(new QLabel(QStringLiteral("Para finalizar la conversión de subcuentas pulse aceptar")));
    auto* aceptar = boton(bot, "Cmdaceptar", QStringLiteral("&Aceptar"));
    auto* cancelar = boton(bot, "Cmdsalir", QStringLiteral("&Cancelar"));
    v->addWidget(FrmBot_);
    FrmBot_->hide();
    cmdGrabar_->setEnabled(false);
    cmdConvertir_->setEnabled(false);

    connect(TxtEmp_, &QLineEdit::returnPressed, this, [this] { IntroEmpresa(); });
    connect(ChkSinAsin_, &QCheckBox::clicked, this, [this] {
        ChkAsig_->setChecked(false);
        CargaConversion();
    });
    connect(ChkAsig_, &QCheckBox::clicked, this, [this] {
        ChkSinAsin_->setChecked(false);
        CargaConversion();
    });
    connect(CmbTip_, qOverload<int>(&QComboBox::activated), this, [this] { CargaConversion(); });
    const auto edita = [this] {
        const int f = GPlan_->currentRow();
        if (f < 0 || origen() == 0) return;
        TxtMPlan_->setText(GPlan_->item(f, 0)->text());
        TxtMPlan2_->setText(GPlan_->item(f, 2)->text());
        TxtMNom2_->setText(GPlan_->item(f, 3)->text());
        FraDat_->show();
        GPlan_->setEnabled(false);
        cmdGrabar_->setEnabled(true);
        TxtMPlan2_->setFocus();
    };
    connect(modificar, &QPushButton::clicked, this, edita);
    connect(GPlan_, &QTableWidget::cellDoubleClicked, this, edita);
    connect(cmdGrabar_, &QPushButton::clicked, this, [this] { GrabaAsignacion(); });
    connect(TxtMPlan2_, &QLineEdit::returnPressed, this, [this] {
        if (TxtMPlan2_->text().trimmed().isEmpty()) {
            Elegir::EligePlan(TxtMPlan2_, true, false, {});
            return;
        }
        GrabaAsignacion();
    });
    connect(cmdConvertir_, &QPushButton::clicked, this, [this] { GeneraVistaPrevia(); });
    connect(aceptar, &QPushButton::clicked, this, [this] { Acepta(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(salir, &QPushButton::clicked, this, [this] { reject(); });

    // Takes up the mapping a previous session left.
    db::RowSet rs = db::Connection(CadenaConexionEmpresa).query("SELECT emp_cod FROM PlanSinAnimoLucroConver ORDER BY emp_cod");
    if (!rs.eof()) {
        TxtEmp_->setText(QString::fromStdString(rs.text("emp_cod")));
        IntroEmpresa();
    }
}

int FrmSinALucroPlan::Muestra() { return ui::ModalRunner::exec(*this); }
long FrmSinALucroPlan::origen() const { return TxtEmp_->isReadOnly() ? TxtEmp_->text().trimmed().toLong() : 0; }
bool FrmSinALucroPlan::simple() const { return CmbTip_->currentIndex() == 0; }

bool FrmSinALucroPlan::IntroEmpresa()
{
    if (TxtEmp_->text().trimmed().toLong() == CodEmpresa) {
        informa("El código de origen debe ser distinta de la empresa actual.");
        TxtEmp_->clear();
        Lblemp_->clear();
    }
    Elegir::EligeEmpresa(TxtEmp_, false, true, false);
    if (TxtEmp_->text().trimmed().isEmpty()) {
        TxtEmp_->setFocus();
        return false;
    }
    const std::string mensaje = subcuentas::CompruebaOrigen(TxtEmp_->text().trimmed().toLong());
    if (!mensaje.empty()) {
        informa(mensaje);
        TxtEmp_->clear();
        Lblemp_->clear();
        TxtEmp_->setFocus();
        return false;
    }
    Lblemp_->setText(TxtEmp_->property("Tag").toString());
    TxtEmp_->setReadOnly(true);
    subcuentas::SiembraConversion(origen());
    ChkSinAsin_->setChecked(true);
    ChkAsig_->setChecked(false);
    CargaConversion();
    return true;
}

void FrmSinALucroPlan::CargaConversion()
{
    GPlan_->setRowCount(0);
    const long o = origen();
    if (o == 0) return;
    std::string sql = "SELECT Plan_cta, Plan_nom, Plan_cta2, Plan_nom2 FROM PlanSinAnimoLucroConver c WHERE emp_cod = ?";
    if (ChkSinAsin_->isChecked()) sql += " AND (Plan_cta2 IS NULL OR Plan_cta2 = '')";
    if (ChkAsig_->isChecked()) sql += " AND Grabado = 'S'";
    if (simple())
        sql += " AND length(Plan_cta) = 5 AND EXISTS (SELECT 1 FROM " + db::companyDatabase(o) +
               ".mayor m WHERE substr(m.may_cuenta, 1, 5) = c.Plan_cta)";
    sql += " ORDER BY Plan_cta";
    db::RowSet rs = db::Connection(CadenaConexionEmpresa).query(sql, {std::int64_t{o}});
    for (; !rs.eof(); rs.moveNext()) {
        const int f = GPlan_->rowCount();
        GPlan_->insertRow(f);
        int k = 0;
        for (const char* c : {"Plan_cta", "Plan_nom", "Plan_cta2", "Plan_nom2"})
            GPlan_->setItem(f, k++, new QTableWidgetItem(QString::fromStdString(rs.text(c))));
    }
    if (GPlan_->rowCount() > 0) GPlan_->setCurrentCell(0, 0);
    cmdConvertir_->setEnabled(subcuentas::CuentasAsignadas(o, simple()));
}

bool FrmSinALucroPlan::GrabaAsignacion()
{
    const std::string mensaje = subcuentas::GrabaAsignacion(origen(), TxtMPlan_->text().toStdString(),
                                                            TxtMPlan2_->text().trimmed().toStdString());
    if (!mensaje.empty()) {
        informa(mensaje);
        TxtMPlan2_->setFocus();
        return false;
    }
    FraDat_->hide();
    GPlan_->setEnabled(true);
    cmdGrabar_->setEnabled(false);
    CargaConversion();
    GPlan_->setFocus();
    return true;
}

bool FrmSinALucroPlan::GeneraVistaPrevia()
{
    try {
        const auto vista = subcuentas::GeneraVistaPrevia(origen(), simple());
        GPlan_->setRowCount(0);
        GPlan_->setHorizontalHeaderLabels({QStringLiteral("Origen"), QString(), QStringLiteral("Resultante"), QStringLiteral("Nombre")});
        GPlan_->setColumnHidden(1, true);
        for (const auto& s : vista) {
            const int f = GPlan_->rowCount();
            GPlan_->insertRow(f);
            GPlan_->setItem(f, 0, new QTableWidgetItem(QString::fromStdString(s.cuenta)));
            GPlan_->setItem(f, 1, new QTableWidgetItem(QString::fromStdString(s.titulo)));
            GPlan_->setItem(f, 2, new QTableWidgetItem(QString::fromStdString(s.nueva)));
            GPlan_->setItem(f, 3, new QTableWidgetItem(QString::fromStdString(s.titulo)));
        }
    } catch (const subcuentas::ErrorRenumeracion& e) {
        informa(e.what());
        return false;
    } catch (const db::DbError&) {
        return false;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ChkSinAsin_, ChkAsig_, CmbTip_}) w->hide();
    cmdConvertir_->setEnabled(false);
    cmdGrabar_->setEnabled(false);
    FrmBot_->show();
    informa("Proceso terminado.\n\nVista previa de la conversión generada.");
    return true;
}

bool FrmSinALucroPlan::Acepta()
{
    if (os::interaction().message("¿Desea realizar el proceso de conversión?", 292, "") != 6) return false;
    try {
        subcuentas::Convierte(origen(), Registro ? *Registro : db::schemaRegistry());
    } catch (const db::DbError&) {
        return false;
    }
    informa("Proceso terminado");
    accept();
    return true;
}

bool FrmSinALucroPlan::BorraTodo()
{
    if (os::interaction().message("Se borrará los todos los datos para la conversión al plan sin ánimo de lucro ¿Desea continuar?",
                                  4 + 256, "") != 6)
        return false;
    try {
        subcuentas::BorraConversiones();
    } catch (const db::DbError&) {
        return false;
    }
    TxtEmp_->clear();
    Lblemp_->clear();
    TxtEmp_->setReadOnly(false);
    GPlan_->setRowCount(0);
    cmdConvertir_->setEnabled(false);
    TxtEmp_->setFocus();
    return true;
}

void FrmSinALucroPlan::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        ModPdf::AbreManual();
        return;
    }
    QDialog::keyPressEvent(e);
}
