#include "banks/cash/window/FrmLven.h"

#include "banks/cash/Listados.h"
#include "core/data/Globales.h"
#include "core/dialogs/ComGrid.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/dialogs/Elegir.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/os/Interaction.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"
#include "reports/MICristal.h"

#include <QComboBox>
#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra::cash {
namespace {

std::string txt(const ui::txtLetras2* c) { return c->text().trimmed().toStdString(); }

const char* kEstados[] = {"Pendientes", "Contabilizados", "Marcados", "Todos"};
const char* kLetras[] = {"P", "C", "M", "T"};

} // namespace

FrmLven::FrmLven(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLven"));
    setWindowTitle(QStringLiteral("Listado de vencimientos"));
    cabecera_ = new QLabel(this);
    cabecera_->setObjectName(QStringLiteral("lblCabecera"));
    TfecIni_ = new ui::txtFec2(QStringLiteral("TfecIni"), this);
    Tfecfin_ = new ui::txtFec2(QStringLiteral("Tfecfin"), this);
    TctaIni_ = new ui::txtLetras2(QStringLiteral("TctaIni"), this);
    TctaFin_ = new ui::txtLetras2(QStringLiteral("TctaFin"), this);
    Tpag1_ = new ui::txtLetras2(QStringLiteral("Tpag1"), this);
    Tpag2_ = new ui::txtLetras2(QStringLiteral("Tpag2"), this);
    txtCenI_ = new ui::txtLetras2(QStringLiteral("txtCenI"), this);
    txtCenF_ = new ui::txtLetras2(QStringLiteral("txtCenF"), this);
    for (auto* c : {txtCenI_, txtCenF_}) {
        c->setMaxlength(3);
        c->setToolTip(QStringLiteral("Teclee el Centro.   | Enter |  ->  Elegir"));
    }
    // Enter in an account or centre field checks it through its chooser; a
    // failed check keeps the key and the focus.
    {
        int i = 0;
        for (auto* c : {TctaIni_, TctaFin_, Tpag1_, Tpag2_, txtCenI_, txtCenF_}) {
            const int campo = i++;
            connect(c, &ui::txtLetras2::keyDown, this, [this, campo](int& k, Qt::KeyboardModifiers) {
                if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !CompruebaCampo(campo)) k = 0;
            });
        }
    }
    CmbEst_ = new QComboBox(this);
    CmbEst_->setObjectName(QStringLiteral("CmbEst"));
    for (const char* e : kEstados) CmbEst_->addItem(QString::fromUtf8(e));
    chkNeg_ = new ui::ZrCheck2(QStringLiteral("chkNeg"), QStringLiteral("Sólo Negativos ...."), this);
    Txtfec_ = new ui::txtFec2(QStringLiteral("Txtfec"), this);
    Tpag_ = new ui::txtNum2(QStringLiteral("Tpag"), this);
    Tpag_->setDecimales(0);
    Tpag_->setGroupThousands(false);
    ChkTot_ = new ui::ZrCheck2(QStringLiteral("ChkTot"), QStringLiteral("Totales Cliente ..."), this);
    ChkNom_ = new ui::ZrCheck2(QStringLiteral("ChkNom"), QStringLiteral("Imprimir Nombre de Subcuenta..."), this);
    chkTotDia_ = new ui::ZrCheck2(QStringLiteral("chkTotDia"), QStringLiteral("Totales Día ..."), this);

    auto* rangos = new QGroupBox(QStringLiteral("Rangos Listado "), this);
    auto* g = new QGridLayout(rangos);
    const auto par = [&](int fila, int col, const QString& caption, QWidget* w) {
        auto* l = new QLabel(caption, rangos);
        l->setObjectName(QStringLiteral("lbl") + w->objectName());
        g->addWidget(l, fila, col * 2);
        g->addWidget(w, fila, col * 2 + 1);
    };
    par(0, 0, QStringLiteral("Fecha Inicial................."), TfecIni_);
    par(1, 0, QStringLiteral("Fecha Final...................."), Tfecfin_);
    par(0, 1, QStringLiteral("Subcuenta Inicial........"), TctaIni_);
    par(1, 1, QStringLiteral("Subcuenta Final.........."), TctaFin_);
    par(0, 2, QString(), Tpag1_);
    par(1, 2, QString(), Tpag2_);
    par(0, 3, QStringLiteral("Centro Inicial......"), txtCenI_);
    par(1, 3, QStringLiteral("Centro Final......."), txtCenF_);

    auto* opciones = new QGridLayout;
    opciones->addWidget(new QLabel(QStringLiteral("Estado .........."), this), 0, 0);
    opciones->addWidget(CmbEst_, 0, 1);
    opciones->addWidget(chkNeg_, 0, 2);
    opciones->addWidget(new QLabel(QStringLiteral("Fecha del listado............."), this), 1, 0);
    opciones->addWidget(Txtfec_, 1, 1);
    opciones->addWidget(new QLabel(QStringLiteral("Comenzar en Página Nº ......."), this), 2, 0);
    opciones->addWidget(Tpag_, 2, 1);
    opciones->addWidget(ChkTot_, 1, 2);
    opciones->addWidget(ChkNom_, 2, 2);
    opciones->addWidget(chkTotDia_, 3, 2);

    auto* botones = new QHBoxLayout;
    const auto boton = [&](const char* nombre, const QString& texto, char modo) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromUtf8(nombre));
        connect(b, &QPushButton::clicked, this, [this, modo] {
            Ejecuta(modo);
            if (modo == 'V') grid_->setFocus();
        });
        botones->addWidget(b);
    };
    boton("cmdImprimir", QStringLiteral("Imprimir"), 'I');
    boton("cmdVista", QStringLiteral("Vista Previa"), 'P');
    boton("cmdPantalla", QStringLiteral("Pantalla"), 'V');
    auto* salir = new QPushButton(QStringLiteral("Salir"), this);
    salir->setObjectName(QStringLiteral("cmdSalir"));
    connect(salir, &QPushButton::clicked, this, &QWidget::close);
    botones->addWidget(salir);

    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    struct Col {
        const char *campo, *titulo;
    } cols[] = {{"Ven_Num", "Número"},     {"Ven_Plazo", "Plazo"},       {"Ven_Cta_08", "Subcuenta"},
                {"Ven_Desc", "Descripción"}, {"Ven_cen", "Cen"},         {"Ven_Impore", "Importe"},
                {"Ven_Contra_08", "Cta. Cobro"}, {"Ven_Ven", "Fecha"}};
    for (const auto& c : cols) grid_->addColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo));
    grid_->column(5).setNumberFormat(QStringLiteral("###,###,##0.00"));
    grid_->setColumnFooters(true);

    auto* v = new QVBoxLayout(this);
    v->addWidget(cabecera_);
    v->addWidget(rangos);
    v->addLayout(opciones);
    v->addLayout(botones);
    v->addWidget(grid_, 1);
    // The due-date window waits while its listing is loaded.
    ::ComunKovUfe::HabilitaFormularioAnterior(false, this);
}

FrmLven::~FrmLven() { ::ComunKovUfe::HabilitaFormularioAnterior(true, this); }

void FrmLven::closeEvent(QCloseEvent* e)
{
    ::ComunKovUfe::HabilitaFormularioAnterior(true, this);
    QWidget::closeEvent(e);
}

void FrmLven::Carga(const db::Date& primerVencimiento)
{
    const auto f = FiltrosVencimientosIniciales(Cob_pag.toStdString(), NivelSubcuenta, primerVencimiento);
    const bool cobros = f.Cob_pag == "C";
    cabecera_->setText(cobros ? QStringLiteral("Listado de Vencimientos de Cobros")
                              : QStringLiteral("Listado de Vencimientos de Pagos"));
    ChkTot_->setText(cobros ? QStringLiteral("Totales Cliente ...") : QStringLiteral("Totales Proveedor ."));
    const QString cobroPago = cobros ? QStringLiteral("Cobro") : QStringLiteral("Pago");
    const QString pre = CentrosHabilitados ? QStringLiteral("Cta ") : QStringLiteral("Cuenta ");
    findChild<QLabel*>(QStringLiteral("lblTpag1"))
        ->setText(pre + cobroPago + (CentrosHabilitados ? QStringLiteral(" Inicial.....") : QStringLiteral(" Inicial.........")));
    findChild<QLabel*>(QStringLiteral("lblTpag2"))
        ->setText(pre + cobroPago + (CentrosHabilitados ? QStringLiteral(" Final......") : QStringLiteral(" Final...........")));
    TfecIni_->setValue(f.TfecIni);
    Tfecfin_->setValue(f.Tfecfin);
    for (auto* c : {TctaIni_, TctaFin_, Tpag1_, Tpag2_}) c->setMaxlength(NivelSubcuenta);
    TctaIni_->setText(QString::fromStdString(f.TctaIni));
    TctaFin_->setText(QString::fromStdString(f.TctaFin));
    Tpag1_->setText(QString::fromStdString(f.Tpag1));
    Tpag2_->setText(QString::fromStdString(f.Tpag2));
    txtCenI_->setText(QString::fromStdString(f.txtCenI));
    txtCenF_->setText(QString::fromStdString(f.txtCenF));
    for (QWidget* w : {static_cast<QWidget*>(txtCenI_), static_cast<QWidget*>(txtCenF_),
                       static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lbltxtCenI"))),
                       static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lbltxtCenF")))})
        w->setVisible(CentrosHabilitados);
    grid_->column(4).setVisible(CentrosHabilitados);
    CmbEst_->setCurrentIndex(0);
    const QDate hoy = QDate::currentDate();
    Txtfec_->setValue(db::Date::ymd(hoy.year(), hoy.month(), hoy.day()));
    Tpag_->setValue(1);
}

FiltrosVencimientos FrmLven::Filtros() const
{
    FiltrosVencimientos f;
    f.Cob_pag = Cob_pag == QStringLiteral("P") ? "P" : "C";
    f.TfecIni = TfecIni_->value();
    f.Tfecfin = Tfecfin_->value();
    f.TctaIni = txt(TctaIni_);
    f.TctaFin = txt(TctaFin_);
    f.Tpag1 = txt(Tpag1_);
    f.Tpag2 = txt(Tpag2_);
    f.Estado = kLetras[std::max(0, CmbEst_->currentIndex())];
    f.txtCenI = txt(txtCenI_);
    f.txtCenF = txt(txtCenF_);
    f.chkNeg = chkNeg_->value() == 1;
    return f;
}

bool FrmLven::CompruebaCampo(int campo)
{
    ui::txtLetras2* campos[] = {TctaIni_, TctaFin_, Tpag1_, Tpag2_, txtCenI_, txtCenF_};
    for (int i = 0; i < 6; ++i) {
        if (campo >= 0 && campo != i) continue;
        if (i >= 4 && !CentrosHabilitados) continue;
        auto* c = campos[i];
        if (i < 2 && !CuentaEnRangoVencimientos(txt(c))) {
            os::interaction().message(kMsgFueraRango, 64, "");
            c->clear();
        }
        if (!txt(c).empty()) {
            const std::string elegida =
                i < 4 ? Elegir::EligeCuenta(c, false, false, false, false) : ::ComunKovUfe::EligeCentro(c, false, false);
            c->setText(QString::fromStdString(elegida));
        }
        if (txt(c).empty()) {
            c->setFocus();
            return false;
        }
    }
    return true;
}

bool FrmLven::Ejecuta(char modo)
{
    MICristal::LimpiaListados();
    if (!CompruebaCampo(-1)) return false;
    const FiltrosVencimientos f = Filtros();
    const db::Params p = ParametrosVencimientos(f);
    for (std::size_t i = 0; i < p.size(); ++i) MICristal::ParametrosListado[i + 1] = {0, p[i]};
    if (!db::installProcedure("splstvencim12")) return false;
    db::Connection c(CadenaConexionEmpresa);
    db::RowSet rs = db::procedureRegistry().call("splstvencim12", c, p);
    grid_->setData(ui::gridDataOf(rs));
    ComGrid::SumaColumnaGrid(*grid_);
    if (grid_->rowCount() == 0) {
        os::interaction().message(kMsgSinDatos, 64, "");
        return false;
    }
    if (modo == 'V') return true;
    const auto si = [](bool b) { return std::string(b ? "S" : "N"); };
    const std::pair<const char*, db::Value> formulas[] = {
        {"empresa", std::to_string(CodEmpresa) + " - " + NomEmpresa},
        {"fecha", Txtfec_->value().dmy()},
        {"Pagina", std::to_string(static_cast<int>(Tpag_->value()))},
        {"Agrup", si(ChkTot_->value() == 1)},
        {"SacaTit", si(ChkNom_->value() == 1)},
        {"titulo", TituloVencimientos(f.Cob_pag, f.Estado)},
        {"Tpc", std::string(f.Cob_pag == "C" ? "Cta Cobro" : "Cta Pago")},
        {"Ano", EjercicioActual},
        {"Centros", si(CentrosHabilitados)},
        {"TotDia", si(chkTotDia_->value() == 1)}};
    int n = 0;
    for (const auto& [nombre, valor] : formulas) MICristal::FormulasListado[++n] = {nombre, valor};
    return MICristal::ImprimeListado("splstvencim12", CadenaConexionEmpresa, "LVencimS12.rpt", modo == 'P', "", 0, "",
                                     ChkTot_->value() != 1);
}

void FrmLven::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown) {
        Ejecuta('V');
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kovra::cash
