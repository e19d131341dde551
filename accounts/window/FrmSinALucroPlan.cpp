#include "accounts/window/FrmSinALucroPlan.h"

#include "accounts/SinAnimoLucro.h"
#include "core/data/Globales.h"
#include "core/dialogs/ComGrid.h"
#include "core/dialogs/ProgramIcons.h"
#include "core/windows/ModPdf.h"
#include "core/dialogs/Elegir.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/os/Interaction.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kovra;

namespace {
void informa(const std::string& t) { os::interaction().message(t, 64, ""); }
const char* const kCampos[] = {"Plan_cta", "Plan_nom", "Plan_cta2", "Plan_nom2"};
} // namespace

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
    tipo_ = new QWidget;
    auto* t = new QHBoxLayout(tipo_);
    t->setContentsMargins(0, 0, 0, 0);
    CmbTip_ = new QComboBox;
    CmbTip_->setObjectName(QStringLiteral("CmbTip"));
    CmbTip_->addItems({QStringLiteral("1 - Simple"), QStringLiteral("2 - Avanzada")});
    auto* lblTip = new QLabel(QStringLiteral("Tipo conversión"));
    lblTip->setObjectName(QStringLiteral("LblTip"));
    t->addWidget(lblTip);
    t->addWidget(CmbTip_);
    e->addWidget(tipo_);
    v->addLayout(e);
    auto* f = new QHBoxLayout;
    ChkSinAsin_ = new QCheckBox(QStringLiteral("Sin Asignación"));
    ChkSinAsin_->setObjectName(QStringLiteral("ChkSinAsin"));
    ChkSinAsin_->setChecked(true);
    ChkAsig_ = new QCheckBox(QStringLiteral("Asignaciones realizadas"));
    ChkAsig_->setObjectName(QStringLiteral("ChkAsig"));
    f->addWidget(ChkSinAsin_);
    f->addWidget(ChkAsig_);
    f->addStretch(1);
    // The help document, by its label or the picture beside it.
    picAyu_ = new QLabel;
    picAyu_->setObjectName(QStringLiteral("PicAyu"));
    picAyu_->setPixmap(dialogs::stripIcon(4, palette().color(QPalette::Window)));
    lblAyu_ = new QLabel(QStringLiteral("Ayuda."));
    lblAyu_->setObjectName(QStringLiteral("lblAyu"));
    for (QLabel* l : {picAyu_, lblAyu_}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        f->addWidget(l);
    }
    v->addLayout(f);
    titulos_ = new QWidget;
    auto* tt = new QHBoxLayout(titulos_);
    tt->setContentsMargins(0, 0, 0, 0);
    for (const char* n : {"  Plan empresa de origen", "  Plan sin ánimo de lucro"}) {
        auto* l = new QLabel(QString::fromUtf8(n));
        l->setObjectName(QStringLiteral("lblTit"));
        tt->addWidget(l, 1);
    }
    v->addWidget(titulos_);
    GPlan_ = new ui::Grid(this);
    GPlan_->setObjectName(QStringLiteral("GPlan"));
    GPlan_->setToolTip(QStringLiteral("Presione [Enter] para Modificar"));
    ComGrid::ConfiguraGrid(*GPlan_, 0, true, 0, false);
    columnasPlan();
    datos_.setGrid(GPlan_);
    datos_.setConnectionString(CadenaConexionEmpresa);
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
    TxtMNom2_->setToolTip(QStringLiteral("Nombre del Grupo, Subgrupo o Cuenta"));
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
    cmdModificar_ = boton(b, "cmdModificar", QStringLiteral("Modificar"));
    cmdFiltro_ = boton(b, "cmdFiltro", QStringLiteral("Filtro"));
    cmdImprimir_ = boton(b, "cmdImprimir", QStringLiteral("Imprimir"));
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
    connect(cmdModificar_, &QPushButton::clicked, this, [this] { ModoEdicion(); });
    connect(GPlan_, &ui::Grid::dblClick, this, [this] {
        if (!GPlan_->filterActive()) ModoEdicion();
    });
    connect(GPlan_, &ui::Grid::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !GPlan_->filterActive()) {
            k = 0;
            ModoEdicion();
            return;
        }
        ComGrid::TeclaGrid(k, *GPlan_, datos_);
    });
    connect(GPlan_, &ui::Grid::filterChange, this,
            [this] { ComGrid::AplicaFiltroGrid(*GPlan_, datos_, datos_.recordSource(), false); });
    connect(GPlan_, &ui::Grid::rowColChange, this, [this](int fila, int columna) {
        if (GPlan_->filterBar()) ComGrid::FiltroColumnaGrid(*GPlan_, fila, columna);
    });
    connect(cmdFiltro_, &QPushButton::clicked, this, [this] { Filtro(); });
    connect(cmdImprimir_, &QPushButton::clicked, this, [this] { Imprimir(); });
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
    connect(salir, &QPushButton::clicked, this, [this] { Cierra(); });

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
bool FrmSinALucroPlan::editando() const { return !FraDat_->isHidden(); }

// The mapping's columns: origin account and name, target account and name.
void FrmSinALucroPlan::columnasPlan()
{
    GPlan_->removeAllColumns();
    const QString titulos[] = {QStringLiteral("Plan"), QStringLiteral("Nombre"), QStringLiteral("Plan"), QStringLiteral("Nombre")};
    const int anchos[] = {1200, 3600, 1200, 3600};
    for (int c = 0; c < 4; ++c) GPlan_->addColumn(QString::fromLatin1(kCampos[c]), titulos[c]).setWidthTwips(anchos[c]);
}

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
    const long o = origen();
    if (o == 0) {
        datos_.close();
        cmdConvertir_->setEnabled(false);
        return;
    }
    // The filter bar adds its conditions after these; the statement keeps a
    // single WHERE of its own so that they join it.
    std::string sql = "SELECT Plan_cta, Plan_nom, Plan_cta2, Plan_nom2 FROM PlanSinAnimoLucroConver WHERE emp_cod = ?";
    if (ChkSinAsin_->isChecked()) sql += " AND (Plan_cta2 IS NULL OR Plan_cta2 = '')";
    if (ChkAsig_->isChecked()) sql += " AND Grabado = 'S'";
    if (simple())
        sql += " AND len(Plan_cta) = 5 AND Plan_cta IN (SELECT left(may_cuenta, 5) FROM " + db::companyDatabase(o) + ".mayor)";
    // By the first two digits of the target (of the origin account while it has none), then by the target.
    sql += " ORDER BY CASE WHEN Plan_cta2 IS NULL OR Plan_cta2 = '' THEN left(Plan_cta, 2) ELSE left(Plan_cta2, 2) END, "
           "coalesce(Plan_cta2, Plan_cta), Plan_cta";
    consulta_ = {sql, {std::int64_t{o}}};
    datos_.setConnectionString(CadenaConexionEmpresa);
    datos_.setRecordSource(consulta_);
    datos_.refresh();
    if (GPlan_->rowCount() > 0) GPlan_->setRow(0);
    cmdConvertir_->setEnabled(subcuentas::CuentasAsignadas(o, simple()));
}

bool FrmSinALucroPlan::ModoEdicion()
{
    const int f = GPlan_->row();
    if (f < 0 || origen() == 0 || editando() || !FrmBot_->isHidden()) return false;
    TxtMPlan_->setText(QString::fromStdString(db::toText(GPlan_->fieldValue(f, QStringLiteral("Plan_cta")))));
    TxtMPlan2_->setText(QString::fromStdString(db::toText(GPlan_->fieldValue(f, QStringLiteral("Plan_cta2")))));
    TxtMNom2_->setText(QString::fromStdString(db::toText(GPlan_->fieldValue(f, QStringLiteral("Plan_nom2")))));
    for (QWidget* w : std::initializer_list<QWidget*>{ChkSinAsin_, ChkAsig_, CmbTip_, GPlan_, cmdModificar_, cmdFiltro_})
        w->setEnabled(false);
    FraDat_->show();
    cmdGrabar_->setEnabled(true);
    TxtMPlan2_->setFocus();
    return true;
}

void FrmSinALucroPlan::terminaEdicion()
{
    FraDat_->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{ChkSinAsin_, ChkAsig_, CmbTip_, GPlan_, cmdModificar_, cmdFiltro_})
        w->setEnabled(true);
    cmdGrabar_->setEnabled(false);
}

// The typed filter texts applied again after the rows were read again.
void FrmSinALucroPlan::reaplicaFiltro()
{
    if (!GPlan_->filterBar()) return;
    ComGrid::AplicaFiltroGrid(*GPlan_, datos_, datos_.recordSource(), false);
}

bool FrmSinALucroPlan::GrabaAsignacion()
{
    const std::string cuenta = TxtMPlan_->text().toStdString();
    const std::string mensaje = subcuentas::GrabaAsignacion(origen(), cuenta, TxtMPlan2_->text().trimmed().toStdString());
    if (!mensaje.empty()) {
        informa(mensaje);
        TxtMPlan2_->setFocus();
        return false;
    }
    terminaEdicion();
    CargaConversion();
    reaplicaFiltro();
    int fila = 0;
    if (!ChkSinAsin_->isChecked())
        for (int r = 0; r < GPlan_->rowCount(); ++r)
            if (db::toText(GPlan_->fieldValue(r, QStringLiteral("Plan_cta"))) == cuenta) {
                fila = r;
                break;
            }
    if (GPlan_->rowCount() > 0) GPlan_->setRow(fila);
    GPlan_->setFocus();
    return true;
}

void FrmSinALucroPlan::Filtro()
{
    if (editando() || !FrmBot_->isHidden()) return;
    if (GPlan_->filterBar())
        QuitaFiltros();
    else
        ComGrid::ActivaGrid(*GPlan_, datos_);
}

void FrmSinALucroPlan::QuitaFiltros()
{
    ComGrid::LimpiaFiltrosGrid(*GPlan_);
    GPlan_->leaveFilterBar();
    GPlan_->setFilterBar(false);
    CargaConversion();
}

void FrmSinALucroPlan::Imprimir()
{
    ComGrid::ImprimeGrid(*GPlan_, false, "Conversión sin ánimo de lucro", "Conversión sin ánimo de lucro", "H");
}

bool FrmSinALucroPlan::AbreAyuda() { return ModPdf::AbrePdf(CarpetaPrograma + ModPdf::kCarpetaAyuda + "\\Conv_S_A Lucro.pdf"); }

void FrmSinALucroPlan::Cierra()
{
    if (editando()) {
        terminaEdicion();
        GPlan_->setFocus();
    } else if (GPlan_->filterBar()) {
        QuitaFiltros();
    } else {
        reject();
    }
}

void FrmSinALucroPlan::reject()
{
    try {
        subcuentas::BorraVistaPrevia();
    } catch (const db::DbError&) {
        // The error window has told the user; the window closes all the same.
    }
    QDialog::reject();
}

bool FrmSinALucroPlan::GeneraVistaPrevia()
{
    try {
        subcuentas::GeneraVistaPrevia(origen(), simple());
    } catch (const subcuentas::ErrorRenumeracion& e) {
        informa(e.what());
        return false;
    } catch (const db::DbError&) {
        return false;
    }
    if (GPlan_->filterBar()) {
        ComGrid::LimpiaFiltrosGrid(*GPlan_);
        GPlan_->setFilterBar(false);
    }
    // The preview's columns: origin, its name hidden, the new code and the name.
    GPlan_->removeAllColumns();
    GPlan_->addColumn(QStringLiteral("Plan_cta"), QStringLiteral("Origen")).setWidthTwips(1500);
    GPlan_->addColumn(QStringLiteral("Plan_nom")).setVisible(false);
    GPlan_->addColumn(QStringLiteral("Plan_cta2"), QStringLiteral("Resultante")).setWidthTwips(1500);
    GPlan_->addColumn(QStringLiteral("Plan_nom2"), QStringLiteral("Nombre")).setWidthTwips(std::max(1500, GPlan_->width() * 15 - 3200));
    consulta_ = {"SELECT Plan_cta, Plan_nom, Plan_cta2, Plan_nom2 FROM SALTemp ORDER BY Plan_cta", {}};
    datos_.setRecordSource(consulta_);
    try {
        datos_.refresh();
    } catch (const db::DbError&) {
        return false;
    }
    for (QWidget* w : std::initializer_list<QWidget*>{ChkSinAsin_, ChkAsig_, tipo_, titulos_}) w->hide();
    for (QPushButton* p : {cmdConvertir_, cmdGrabar_, cmdModificar_, cmdFiltro_, findChild<QPushButton*>(QStringLiteral("cmdBorrar"))})
        p->setEnabled(false);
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
    CargaConversion();
    TxtEmp_->setFocus();
    return true;
}

void FrmSinALucroPlan::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F1) {
        ModPdf::AbreManual();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Cierra();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmSinALucroPlan::eventFilter(QObject* o, QEvent* e)
{
    if ((o == lblAyu_ || o == picAyu_) && e->type() == QEvent::MouseButtonRelease) {
        AbreAyuda();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
