#include "banks/window/FrmVenci.h"

#include "banks/OperacionesVenci.h"
#include "banks/window/DialogosVenci.h"
#include "banks/window/FrmBorVen.h"
#include "banks/window/FrmVenMar.h"
#include "banks/window/FrmVenVen.h"
#include "banks/window/frmVenDev.h"
#include "core/shell/Comandos.h"

#include "core/common/ModApli.h"
#include "core/data/AperturaVentanas.h"
#include "core/dialogs/ComGrid.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "core/data/Globales.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ZraRCom.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Pictures.h"
#include "platform/ui/Zrtool.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include <filesystem>

namespace kovra::vencimientos {
namespace {

QPointer<FrmVenci> unica;

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }

db::Date fechaDe(const QLineEdit* e)
{
    const std::string t = s(e->text().trimmed());
    if (t.empty()) return db::Date{};
    try {
        return ZraRCom::NuloAFecha(db::Value(t));
    } catch (const std::exception&) {
        return db::Date{};
    }
}

QString textoFecha(const db::Date& d) { return ZraRCom::EsFechaVacia(d) ? QString() : q(d.dmy()); }

double importeDe(const QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

} // namespace

FrmVenci* FrmVenci::instancia() { return unica.data(); }

FrmVenci* FrmVenci::Muestra(Abridor abridor, std::int32_t numVenci)
{
    if (unica) {
        unica->raise();
        unica->activateWindow();
        return unica;
    }
    auto* f = new FrmVenci(ModeloVenci::Abre(abridor, numVenci));
    unica = f;
    f->show();
    return f;
}

FrmVenci::FrmVenci(ModeloVenci modelo) : QWidget(nullptr, Qt::Window), m_(std::move(modelo))
{
    setObjectName(QStringLiteral("FrmVenci"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Mantenimiento de Vencimientos"));
    construye();
    // Centred over the main window; the window loaded before this one (the
    // journal, as a rule) stays disabled while this one is open.
    ComunKovUfe::CentrarFormulario(this, true);
    ComunKovUfe::HabilitaFormularioAnterior(false, this);
    anteriorDeshabilitado_ = true;
    // Loading: the marker file shows the portfolio pair; centres normalised.
    const bool marcador = !CarpetaPrograma.empty() &&
                          std::filesystem::exists(os::resolvePath(CarpetaPrograma + "\\dir.kov"));
    optCobros_->setVisible(marcador);
    optPagos_->setVisible(marcador);
    try {
        ModeloVenci::NormalizaCentros();
    } catch (const db::DbError& e) {
        os::interaction().message(e.what(), 16, "");
    }
    if (m_.TipoCp) {
        CmbEst_->addItem(QStringLiteral("Operación"));
        findChild<QWidget*>(QStringLiteral("Picture1"))->setStyleSheet(QStringLiteral("background: #c0c0c0"));
    }
    mostrarFila_ = true;
    preparaModo();
}

FrmVenci::~FrmVenci()
{
    // Destroyed without closing (the program unloading): the window below comes back all the same.
    habilitaAnterior();
    if (unica == this) unica = nullptr;
}

void FrmVenci::habilitaAnterior()
{
    if (!anteriorDeshabilitado_) return;
    anteriorDeshabilitado_ = false;
    QWidget* yo = this;
    ComunKovUfe::CierraFormulario(yo);
}

QLabel* FrmVenci::etiqueta(const char* nombre) const { return findChild<QLabel*>(QString::fromLatin1(nombre)); }
QLineEdit* FrmVenci::campo(const char* nombre) const { return findChild<QLineEdit*>(QString::fromLatin1(nombre)); }
bool FrmVenci::editando() const { return FraDat_->isVisibleTo(this); }
bool FrmVenci::buscando() const { return PicSig_->isVisibleTo(this); }

void FrmVenci::construye()
{
    auto* raiz = new QVBoxLayout(this);
    auto* cabecera = new QFrame(this);
    cabecera->setObjectName(QStringLiteral("Picture1"));
    auto* hc = new QHBoxLayout(cabecera);
    Lbltit_ = new QLabel(cabecera);
    Lbltit_->setObjectName(QStringLiteral("Lbltit"));
    QFont f = Lbltit_->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    Lbltit_->setFont(f);
    hc->addWidget(Lbltit_, 1);
    optCobros_ = new QRadioButton(QStringLiteral("Cobros"), cabecera);
    optCobros_->setObjectName(QStringLiteral("OptCobPag_0"));
    optPagos_ = new QRadioButton(QStringLiteral("Pagos"), cabecera);
    optPagos_->setObjectName(QStringLiteral("OptCobPag_1"));
    hc->addWidget(optCobros_);
    hc->addWidget(optPagos_);
    connect(optCobros_, &QRadioButton::clicked, this, [this] { CambiaCartera("C"); });
    connect(optPagos_, &QRadioButton::clicked, this, [this] { CambiaCartera("P"); });
    raiz->addWidget(cabecera);

    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    tool_->setVisiblefil(true);
    const char* botones[][2] = {{"Título", "Activa Filtro por Título"},
                                {"Rangos", "Borrar Rangos de vencimientos"},
                                {"Buscar", "Buscar Vencimientos"}};
    for (int i = 0; i < 3; ++i) {
        tool_->setButtonVisible(ui::Zrtool::Extra1 + i, true);
        tool_->setButtonCaption(ui::Zrtool::Extra1 + i, QString::fromUtf8(botones[i][0]));
        tool_->setButtonToolTip(ui::Zrtool::Extra1 + i, QString::fromUtf8(botones[i][1]));
    }
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int b) {
        switch (b) {
        case ui::Zrtool::Add: Nuevo(); break;
        case ui::Zrtool::Modify: Modificar(); break;
        case ui::Zrtool::Delete: Borrar(); break;
        case ui::Zrtool::Save: Grabar(); break;
        case ui::Zrtool::Close: Cerrar(); break;
        case ui::Zrtool::Filter:
            if (grid_->filterBar()) {
                // The typed conditions go and the window's own query is read again.
                ComGrid::LimpiaFiltrosGrid(*grid_);
                grid_->setFilterBar(false);
                Cargagrid(1);
            } else if (datos_.isOpen() && !datos_.bofAndEof()) {
                ComGrid::ActivaGrid(*grid_, datos_);
            }
            break;
        case ui::Zrtool::Extra1: PulsaTitulo(); break;
        case ui::Zrtool::Extra2: FrmBorVen::Abre(m_.Cob_pag, CmbEst_->currentIndex(), m_.TipoCp); break;
        case ui::Zrtool::Extra3: PideBusqueda(); break;
        default: break;
        }
    });
    raiz->addWidget(tool_);

    auto* centro = new QHBoxLayout;
    auto* izquierda = new QVBoxLayout;
    auto* filtros = new QHBoxLayout;
    CmbEst_ = new QComboBox(this);
    CmbEst_->setObjectName(QStringLiteral("CmbEst"));
    for (const auto& e : ModeloVenci{}.EntradasEstado()) CmbEst_->addItem(q(e));
    CmdOrdenVenc_ = new QComboBox(this);
    CmdOrdenVenc_->setObjectName(QStringLiteral("CmdOrdenVenc"));
    CmdOrdenVenc_->addItems({QStringLiteral("Ascendente"), QStringLiteral("Descendente")});
    cmdVerTodos_ = new QPushButton(QStringLiteral("Mostrar Todos los Vencimientos"), this);
    cmdVerTodos_->setObjectName(QStringLiteral("cmdVerTodos"));
    cmdVerTodos_->setToolTip(QStringLiteral("Mostrar/Filtrar Vencimientos"));
    cmdFecLiq_ = new QPushButton(QStringLiteral("Fecha Liquidación"), this);
    cmdFecLiq_->setObjectName(QStringLiteral("cmdFecLiq"));
    cmdFecLiq_->setToolTip(QStringLiteral("Mostrar/Ocultar columna Fecha Liquidación."));
    ChkSuma_ = new QCheckBox(QStringLiteral("Suma"), this);
    ChkSuma_->setObjectName(QStringLiteral("ChkSuma"));
    ChkSuma_->setToolTip(QStringLiteral("Activar/Desactivar el total de la columna Importe"));
    filtros->addWidget(CmbEst_);
    filtros->addWidget(CmdOrdenVenc_);
    filtros->addWidget(cmdVerTodos_);
    filtros->addWidget(cmdFecLiq_);
    filtros->addWidget(ChkSuma_);
    filtros->addStretch(1);
    auto* marcados = new QGroupBox(QStringLiteral("Vtos Marcados"), this);
    auto* hm = new QHBoxLayout(marcados);
    hm->addWidget(new QLabel(QStringLiteral("Total"), marcados));
    Txttot_ = new QLineEdit(marcados);
    Txttot_->setObjectName(QStringLiteral("Txttot"));
    Txttot_->setReadOnly(true);
    Txttot_->setAlignment(Qt::AlignRight);
    hm->addWidget(Txttot_);
    filtros->addWidget(marcados);
    izquierda->addLayout(filtros);
    connect(CmbEst_, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_.estadoLista = i;
        if (mostrarFila_) {
            Cargagrid(1);
            grid_->setFocus();
        }
    });
    connect(CmdOrdenVenc_, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_.descendente = i == 1;
        if (mostrarFila_) Cargagrid(1);
    });
    connect(cmdVerTodos_, &QPushButton::clicked, this, [this] {
        m_.PulsaVerTodos();
        cmdVerTodos_->setText(q(m_.CaptionVerTodos()));
        Cargagrid(1);
    });
    connect(cmdFecLiq_, &QPushButton::clicked, this, [this] { PulsaFecLiq(); });
    connect(ChkSuma_, &QCheckBox::toggled, this, [this] { sumaImportes(); });

    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("Gven"));
    const char* columnas[][2] = {{"ven_eje", "Ejerc"},      {"ven_num", "Núm"},           {"ven_plazo", "PL"},
                                 {"ven_cta_08", "Subcuenta"}, {"may_titulo", "Título"},    {"ven_desc", "Descripción"},
                                 {"Ven_Remesa", "R"},         {"Ven_Cen", "Cen"},          {"ven_impore", "Importe"},
                                 {"ven_contra_08", "Contapart"}, {"ven_ven", "Vencim"},    {"Ven_FecLiq", "Fec. Liq."},
                                 {"ven_marca", "M"},          {"Ven_ultimo", "E"}};
    for (const auto& c : columnas) grid_->addColumn(QString::fromLatin1(c[0]), QString::fromUtf8(c[1]));
    grid_->column(8).setNumberFormat(QStringLiteral("###,###,##0.00"));
    grid_->column(10).setNumberFormat(QStringLiteral("dd/mm/yy"));
    grid_->column(11).setNumberFormat(QStringLiteral("dd/mm/yy"));
    grid_->column(11).setVisible(false);
    const int anchos[] = {45, 55, 25, 80, 145, 270, 20, 38, 90, 80, 65, 65, 20, 20};
    for (int i = 0; i < 14; ++i) grid_->column(i).setWidth(anchos[i]);
    // Mark and state show as pictures; printing keeps the stored letters.
    grid_->column(12).setValueItems({{QStringLiteral("S"), QStringLiteral("S"), ui::pictures::mark()}});
    grid_->column(13).setValueItems({{QStringLiteral("C"), QStringLiteral("C"), ui::pictures::imgLbot(12)},
                                     {QStringLiteral("X"), QStringLiteral("X"), ui::pictures::imgLbot(4)},
                                     {QStringLiteral("D"), QStringLiteral("D"), ui::pictures::imgLbot(6)}});
    for (int i : {12, 13}) grid_->column(i).setValueItemDisplay(ui::Grid::ShowPicture);
    grid_->holdFields();
    ComGrid::ConfiguraGrid(*grid_, 0, true, 0, false);
    datos_.setGrid(grid_);
    connect(grid_, &ui::Grid::filterChange, this,
            [this] { ComGrid::AplicaFiltroGrid(*grid_, datos_, consulta_, true); });
    connect(grid_, &ui::Grid::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F3 && !tool_->isButtonEnabled(ui::Zrtool::Filter)) return;
        ComGrid::TeclaGrid(k, *grid_, datos_);
    });
    datos_.setConnectionString(CadenaConexionEmpresa);
    connect(grid_, &ui::Grid::rowColChange, this, [this](int fila, int columna) {
        if (grid_->filterBar()) ComGrid::FiltroColumnaGrid(*grid_, fila, columna);
        muestraFila();
    });
    connect(grid_, &ui::Grid::dblClick, this, [this] {
        if (tool_->isButtonEnabled(ui::Zrtool::Modify)) Modificar();
    });
    grid_->installEventFilter(this);
    grid_->view()->installEventFilter(this);
    grid_->view()->viewport()->installEventFilter(this);
    izquierda->addWidget(grid_, 1);

    auto* cuentas = new QGroupBox(QStringLiteral("Cuentas"), this);
    auto* gc = new QGridLayout(cuentas);
    Lblpro_ = new QLineEdit(cuentas);
    Lblpro_->setObjectName(QStringLiteral("Lblpro"));
    Lblcontra_ = new QLineEdit(cuentas);
    Lblcontra_->setObjectName(QStringLiteral("Lblcontra"));
    for (QLineEdit* e : {Lblpro_, Lblcontra_}) e->setReadOnly(true);
    gc->addWidget(new QLabel(QStringLiteral("Subcuenta"), cuentas), 0, 0);
    gc->addWidget(Lblpro_, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Contrapartida"), cuentas), 1, 0);
    gc->addWidget(Lblcontra_, 1, 1);
    lblCriCP_ = new QLabel(QStringLiteral("[F12]-> Ver Desglose de Vencimientos"), cuentas);
    lblCriCP_->setObjectName(QStringLiteral("lblCriCP"));
    lblCriCP_->setStyleSheet(QStringLiteral("color: #0000c0"));
    lblCriCP_->hide();
    gc->addWidget(lblCriCP_, 2, 1);
    izquierda->addWidget(cuentas);

    FraDat_ = new QGroupBox(QStringLiteral("Vencimiento"), this);
    FraDat_->setObjectName(QStringLiteral("FraDat"));
    auto* gd = new QGridLayout(FraDat_);
    const char* fields[][3] = {
        {"Teje", "Ejerc", ""},
        {"Tnum", "Núm", ""},
        {"Tpla", "Plazo", "Teclee Número del plazo del vencimiento"},
        {"Tcta", "Subcuenta", "Teclee Nº de cuenta  ( comienzo de cta o nombre para elegir ) [ + ] Repite el apunte anterior."},
        {"TDes", "Descripción", "Teclee la descripción del vencimiento"},
        {"Timp", "Importe", "Teclee el importe de este plazo"},
        {"Tcontra", "Cta. Cobro", ""},
        {"Txtcen", "Cen", "Teclee el Centro.   | Enter |  ->  Elegir"},
        {"Tven", "Vencim", "Teclee la Fecha de Vencimiento de este plazo"},
        {"TFecLiq", "Fec. Liq.", "Teclee la Fecha de Liquidación de este plazo"}};
    int col = 0;
    for (const auto& c : fields) {
        auto* e = new QLineEdit(FraDat_);
        e->setObjectName(QString::fromLatin1(c[0]));
        e->setToolTip(QString::fromUtf8(c[2]));
        e->installEventFilter(this);
        campos_[c[0]] = e;
        auto* l = new QLabel(QString::fromUtf8(c[1]), FraDat_);
        etiquetas_[std::string("lbl_") + c[0]] = l;
        gd->addWidget(l, 0, col);
        gd->addWidget(e, 1, col++);
    }
    campos_["TDes"]->setMaxLength(50);
    campos_["Txtcen"]->setMaxLength(3);
    campos_["Tpla"]->setMaxLength(1);
    campos_["Tnum"]->setMaxLength(6);
    campos_["TFecLiq"]->hide();
    etiquetas_["lbl_TFecLiq"]->hide();
    FraDat_->hide();
    izquierda->addWidget(FraDat_);

    fraCriCP_ = new QGroupBox(QStringLiteral("Estado..."), this);
    fraCriCP_->setObjectName(QStringLiteral("fraCriCP"));
    auto* gk = new QGridLayout(fraCriCP_);
    const char* cobro[][3] = {{"lblTipoCobro", "Tipo Cobro:", "txtTipoCobro"},
                              {"lblMedio", "Núm. Cuenta:", "txtMedio"},
                              {"lblFecLim", "Fec. Límite:", "txtFecLim"},
                              {"lblFecCob", "Fec. Cobro:", "txtFecCob"}};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(cobro[i][1]), fraCriCP_);
        l->setObjectName(QString::fromLatin1(cobro[i][0]));
        auto* t = new QLineEdit(fraCriCP_);
        t->setObjectName(QString::fromLatin1(cobro[i][2]));
        t->setReadOnly(true);
        etiquetas_[cobro[i][0]] = l;
        campos_[cobro[i][2]] = t;
        gk->addWidget(l, i / 2, (i % 2) * 2);
        gk->addWidget(t, i / 2, (i % 2) * 2 + 1);
    }
    fraCriCP_->hide();
    izquierda->addWidget(fraCriCP_);

    PicSig_ = new QGroupBox(QStringLiteral("Opciones Búsqueda"), this);
    PicSig_->setObjectName(QStringLiteral("PicSig"));
    auto* hs = new QHBoxLayout(PicSig_);
    auto* sig = new QPushButton(QStringLiteral("Siguiente"), PicSig_);
    sig->setObjectName(QStringLiteral("Cmdsig"));
    auto* canc = new QPushButton(QStringLiteral("Cancelar"), PicSig_);
    canc->setObjectName(QStringLiteral("Cmdeste"));
    hs->addWidget(sig);
    hs->addWidget(canc);
    connect(sig, &QPushButton::clicked, this, [this] { Siguiente(); });
    connect(canc, &QPushButton::clicked, this, [this] { Cerrar(); });
    PicSig_->hide();
    izquierda->addWidget(PicSig_);
    centro->addLayout(izquierda, 1);

    // The side panel: entries with their function keys, under their headers.
    auto* lado = new QVBoxLayout;
    const struct {
        const char* cabecera;
        const char* nombre;
        const char* texto;
        int tecla;
    } entradas[] = {{"Modificar", "lblMarcar", "Marcar", 2},       {nullptr, "lblDesmarcar", "Desmarcar", 4},
                    {"Contabilizar", "LblAnot", "Anotar Cobros", 5}, {"Cambiar Estado", "LblEst", "Apunte Actual", 6},
                    {"Rangos", "lblRangos", "Rangos", 0},          {nullptr, "Lblfec", "Fecha/Cta Cobro", 7},
                    {"Varios", "lblListados", "Listados", 8},      {nullptr, "lblPagares", "Pagarés", 9},
                    {nullptr, "lblSoporte", "Soporte", 10},        {nullptr, "lblPago", "Cobros a Cuenta", 11}};
    int k = 0;
    for (const auto& e : entradas) {
        if (e.cabecera) {
            auto* c = new QLabel(QString::fromUtf8(e.cabecera), this);
            c->setStyleSheet(QStringLiteral("font-weight: bold; background: #d8d8e8; padding: 2px"));
            lado->addWidget(c);
        }
        auto* fila = new QHBoxLayout;
        auto* b = new QPushButton(QString::fromUtf8(e.texto), this);
        b->setObjectName(QString::fromLatin1(e.nombre));
        b->setFlat(true);
        b->setStyleSheet(QStringLiteral("text-align: left"));
        fila->addWidget(b, 1);
        panel_[e.tecla] = b;
        if (e.tecla >= 2 && e.tecla <= 10) {
            auto* f = new QLabel(QStringLiteral("(F%1)").arg(e.tecla), this);
            f->setObjectName(QStringLiteral("Labelf_%1").arg(k));
            Labelf_[static_cast<std::size_t>(k++)] = f;
            fila->addWidget(f);
        } else if (e.tecla == 11) {
            auto* f11 = new QLabel(QStringLiteral("(F11)"), this);
            f11->setObjectName(QStringLiteral("LblF11"));
            etiquetas_["LblF11"] = f11;
            fila->addWidget(f11);
        }
        if (e.tecla == 6) {
            LblEst_ = new QLabel(this);
            LblEst_->setObjectName(QStringLiteral("LblEstCaption"));
            fila->addWidget(LblEst_);
        }
        lado->addLayout(fila);
    }
    lado->addStretch(1);
    centro->addLayout(lado);
    connect(panel_[2], &QPushButton::clicked, this, [this] {
        if (tool_->isButtonEnabled(ui::Zrtool::Add)) FrmVenMar::Abre(m_.Cob_pag, m_.TipoCp, true, false, false);
    });
    connect(panel_[4], &QPushButton::clicked, this, [this] {
        if (navegando() && (!m_.TipoCp || hayMarcados())) FrmVenMar::Abre(m_.Cob_pag, m_.TipoCp, false, false, false);
    });
    connect(panel_[7], &QPushButton::clicked, this, [this] {
        if (navegando() && hayMarcados()) FrmVenVen::Abre(m_.Cob_pag, m_.TipoCp);
    });
    connect(panel_[11], &QPushButton::clicked, this, [this] { PagoACuenta(); });
    connect(panel_[5], &QPushButton::clicked, this, [this] { AnotaMarcados(); });
    connect(panel_[6], &QPushButton::clicked, this, [this] { PideCambioEstado(false); });
    connect(panel_[0], &QPushButton::clicked, this, [this] { PideCambioEstado(true); });
    // The due-date listing (banks/cash/window registers it), given the portfolio and the first row's due date.
    connect(panel_[8], &QPushButton::clicked, this, [this] {
        db::RowSet primera = datos_.recordset();
        if (primera.isOpen() && primera.recordCount() > 0) primera.moveFirst();
        const bool fila = primera.isOpen() && primera.recordCount() > 0 && !primera.eof();
        Ventanas::Propiedades p{{"Cob_pag", m_.Cob_pag}, {"Vencimiento", fila ? ZraRCom::NuloAFecha(primera.value("Ven_ven")).iso() : ""}};
        Ventanas::Muestra("FrmLven", p);
    });
    raiz->addLayout(centro, 1);
    mnuDevoluciones_ = new QMenu(QStringLiteral("Devoluciones"), this);
    mnuDevoluciones_->setObjectName(QStringLiteral("mnuDevoluciones"));
    mnuDevoluciones_->addAction(QStringLiteral("Gestión Devoluciones"), this, [] {
        Comandos::Ejecuta(QStringLiteral("Frmdiario.mnuGestDev_Click"));
    })->setObjectName(QStringLiteral("mnuGestDev"));
    resize(1180, 640);
}

void FrmVenci::CambiaCartera(const std::string& cobPag)
{
    m_.Cob_pag = cobPag;
    optCobros_->setChecked(cobPag == "C");
    optPagos_->setChecked(cobPag != "C");
    preparaModo();
}

void FrmVenci::preparaModo()
{
    optCobros_->setChecked(m_.Cob_pag == "C");
    optPagos_->setChecked(m_.Cob_pag != "C");
    cmdVerTodos_->setVisible(m_.VerTodosVisible());
    cmdVerTodos_->setText(q(m_.CaptionVerTodos()));
    grid_->column(7).setVisible(CentrosHabilitados);
    campos_["Txtcen"]->setVisible(CentrosHabilitados);
    etiquetas_["lbl_Txtcen"]->setVisible(CentrosHabilitados);
    Lbltit_->setText(q(m_.Titulo()));
    grid_->column(2).setCaption(q(m_.CaptionPlazo()));
    grid_->column(9).setCaption(q(m_.CaptionContrapartida()));
    grid_->column(6).setVisible(m_.Cob_pag == "C");
    panel_[11]->setText(q(m_.TextoPagoCuenta()));
    panel_[5]->setText(q(m_.TextoAnotar()));
    panel_[7]->setText(q(m_.TextoFechaCta()));
    campos_["Tcontra"]->setToolTip(q(m_.AyudaContrapartida()));
    Cargagrid(1);
    db::RowSet& rs = datos_.recordset();
    if (rs.isOpen() && rs.recordCount() > 0) {
        db::RowSet primera = rs;
        primera.moveFirst();
        if (s(q(primera.text("Ven_ultimo")).trimmed()) == "A") CmbEst_->setCurrentIndex(ConcAcreedores);
    }
    grid_->column(4).setVisible(m_.TipoCp);
    // The account columns as wide as the company's subaccounts.
    const int anchoCuenta = 14 + 8 * std::max(NivelSubcuenta, 8);
    grid_->column(3).setWidth(anchoCuenta);
    grid_->column(9).setWidth(anchoCuenta);
    cmdFecLiq_->setVisible(m_.TipoCp);
    // The cash-criterion mode has the on-account entry in place of "Marcar".
    panel_[2]->setVisible(!m_.TipoCp);
    Labelf_[0]->setVisible(!m_.TipoCp);
    panel_[11]->setVisible(m_.TipoCp);
    etiquetas_["LblF11"]->setVisible(m_.TipoCp);
}

void FrmVenci::Cargagrid(int orden)
{
    const ModeloVenci::Consulta c = m_.ConsultaGrid(orden);
    consulta_ = ui::GridQuery{c.sql, c.parametros};
    datos_.setConnectionString(CadenaConexionEmpresa);
    datos_.setRecordSource(consulta_);
    try {
        datos_.refresh();
    } catch (const db::DbError& e) {
        os::interaction().message(e.what(), 16, "");
        return;
    }
    if (!editando()) estadoBotones();
    ChkSuma_->setChecked(false);
    grid_->setColumnFooters(false);
    totalMarcados();
    if (grid_->isEnabled() && grid_->isVisible()) grid_->setFocus();
    panel_[11]->setEnabled(m_.HabilitaPagoCuenta(datos_.recordset()));
    muestraFila();
}

void FrmVenci::estadoBotones()
{
    estado_ = ModeloVenci::Comandos(m_.Situacion(datos_.recordset(), editando(), SoloLectura));
    tool_->setState(!datos_.isOpen() || datos_.bofAndEof(), !editando());
    tool_->HabiBoton(estado_.anadir, ui::Zrtool::Add);
    tool_->HabiBoton(estado_.modificar, ui::Zrtool::Modify);
    tool_->HabiBoton(estado_.borrar, ui::Zrtool::Delete);
    tool_->HabiBoton(estado_.grabar, ui::Zrtool::Save);
    tool_->HabiBoton(estado_.titulo, ui::Zrtool::Extra1);
    tool_->HabiBoton(estado_.rangos, ui::Zrtool::Extra2);
    tool_->HabiBoton(estado_.buscar, ui::Zrtool::Extra3);
    panel_[2]->setEnabled(estado_.marcar);
    panel_[4]->setEnabled(estado_.desmarcar);
    panel_[5]->setEnabled(estado_.anotar);
    panel_[6]->setEnabled(estado_.apunteActual);
    panel_[0]->setEnabled(!m_.TipoCp && !SoloLectura);
    panel_[7]->setEnabled(estado_.fechaCta);
    panel_[9]->setEnabled(m_.Cob_pag == "P" && !SoloLectura);
    panel_[10]->setEnabled(!SoloLectura);
    LblEst_->setText(q(estado_.captionApunte));
}

void FrmVenci::muestraFila()
{
    if (!mostrarFila_) return;
    Lblpro_->setText(QStringLiteral(" "));
    Lblcontra_->setText(QStringLiteral(" "));
    lblCriCP_->hide();
    db::RowSet& rs = datos_.recordset();
    if (!rs.isOpen() || rs.eof() || rs.bof()) {
        fraCriCP_->hide();
        return;
    }
    const std::string cta = rs.text("ven_cta_08");
    Lblpro_->setText(cta == "*" ? QStringLiteral(" VENTAS CONTADO ") : q(ModeloVenci::CuentaEnLetras(cta) + " "));
    Lblcontra_->setText(q(ModeloVenci::CuentaEnLetras(rs.text("ven_contra_08")) + " "));
    if (!editando()) estadoBotones();
    const DatosCobro d = ModeloVenci::Cobro(rs, m_.Cob_pag);
    lblCriCP_->setVisible(d.hint);
    if (d.hint) {
        if (!d.tipo.empty()) {
            campos_["txtTipoCobro"]->setText(q(d.tipo));
            etiquetas_["lblMedio"]->setText(q(d.etiquetaMedio));
        }
        fraCriCP_->setVisible(d.marco && !editando());
        campos_["txtMedio"]->setText(q(d.medio));
        campos_["txtFecLim"]->setText(q(d.fecLimite));
        etiquetas_["lblFecCob"]->setText(q(d.etiquetaFecCobro));
        campos_["txtFecCob"]->setText(q(d.fecCobro));
        etiquetas_["lblFecCob"]->setVisible(!d.fecCobro.empty());
        campos_["txtFecCob"]->setVisible(!d.fecCobro.empty());
    } else {
        fraCriCP_->hide();
    }
}

void FrmVenci::totalMarcados()
{
    try {
        Txttot_->setText(ui::formatNumber(m_.TotalMarcados(), QStringLiteral("###,###,##0.00")));
    } catch (const db::DbError& e) {
        os::interaction().message(e.what(), 16, "");
    }
}

void FrmVenci::sumaImportes()
{
    if (!ChkSuma_->isChecked() || !datos_.isOpen() || datos_.bofAndEof()) {
        grid_->setColumnFooters(false);
        return;
    }
    grid_->column(8).setFooterText(ui::formatNumber(ModeloVenci::SumaImportes(datos_.recordset()), QStringLiteral("###,###,##0.00")));
    grid_->setColumnFooters(true);
}

void FrmVenci::PulsaTitulo() { grid_->column(4).setVisible(!grid_->column(4).visible()); }

void FrmVenci::PulsaFecLiq()
{
    const bool vence = grid_->column(10).visible();
    grid_->column(11).setVisible(vence);
    grid_->column(10).setVisible(!vence);
    campos_["Tven"]->setVisible(!vence);
    campos_["TFecLiq"]->setVisible(vence);
    etiquetas_["lbl_Tven"]->setVisible(!vence);
    etiquetas_["lbl_TFecLiq"]->setVisible(vence);
    if (grid_->isEnabled()) grid_->setFocus();
}

CamposPlazo FrmVenci::leeCampos() const
{
    CamposPlazo c;
    c.eje = campos_.at("Teje")->text().toInt();
    c.num = campos_.at("Tnum")->text().toInt();
    c.pla = campos_.at("Tpla")->text().toInt();
    c.cta = s(campos_.at("Tcta")->text().trimmed());
    c.des = s(campos_.at("TDes")->text());
    c.imp = importeDe(campos_.at("Timp"));
    c.contra = s(campos_.at("Tcontra")->text().trimmed());
    c.cen = s(campos_.at("Txtcen")->text().trimmed());
    c.ven = fechaDe(campos_.at("Tven"));
    c.fecLiq = fechaDe(campos_.at("TFecLiq"));
    return c;
}

void FrmVenci::ponCampos(const CamposPlazo& c)
{
    campos_["Teje"]->setText(QString::number(c.eje));
    campos_["Tnum"]->setText(QString::number(c.num));
    campos_["Tpla"]->setText(c.pla ? QString::number(c.pla) : QString());
    campos_["Tcta"]->setText(q(c.cta));
    campos_["TDes"]->setText(q(c.des));
    campos_["Timp"]->setText(ui::formatNumber(c.imp, QStringLiteral("#########0.00")));
    campos_["Tcontra"]->setText(q(c.contra));
    campos_["Txtcen"]->setText(q(c.cen));
    campos_["Tven"]->setText(textoFecha(c.ven));
    campos_["TFecLiq"]->setText(textoFecha(c.fecLiq));
}

void FrmVenci::modoEdicion(char modo)
{
    anadiendo_ = modo == 'A';
    contraAnterior_.clear();
    const bool mostrar = !editando();
    FraDat_->setVisible(mostrar);
    if (mostrar) {
        fraCriCP_->hide();
    } else {
        muestraFila();
    }
    CmbEst_->setEnabled(!mostrar);
    grid_->setEnabled(!mostrar);
    ChkSuma_->setVisible(!mostrar);
    cmdFecLiq_->setEnabled(!mostrar);
    if (modo == 'B') {
        estadoBotones();
        grid_->setEnabled(true);
        grid_->setFocus();
        return;
    }
    PicSig_->hide();
    estadoBotones();
    if (modo == 'A') {
        nuevoPlazo(true);
        return;
    }
    db::RowSet& rs = datos_.recordset();
    CamposPlazo c;
    c.eje = static_cast<std::int32_t>(rs.integer("ven_eje"));
    c.num = static_cast<std::int32_t>(rs.integer("ven_num"));
    c.pla = static_cast<std::int32_t>(rs.integer("ven_plazo"));
    ModeloVenci::CargaCampos(rs, c);
    c.fecLiq = ZraRCom::NuloAFecha(rs.value("Ven_FecLiq"));
    ponCampos(c);
    campos_["TFecLiq"]->setReadOnly(
        !(m_.TipoCp && ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(rs.value("Ven_FecControl")))));
    contraAnterior_ = c.contra;
    for (const char* n : {"Teje", "Tnum", "Tpla", "Txtcen"}) campos_[n]->setReadOnly(true);
    for (const char* n : {"Tcta", "Timp"}) campos_[n]->setReadOnly(m_.TipoCp);
    (m_.TipoCp ? campos_["TDes"] : campos_["Tcta"])->setFocus();
}

void FrmVenci::nuevoPlazo(bool hoy)
{
    Cargagrid(2);
    db::RowSet& rs = datos_.recordset();
    if (rs.isOpen() && rs.recordCount() > 0) {
        rs.moveLast();
        datos_.showPosition();
    }
    campos_["Teje"]->setReadOnly(true);
    for (const char* n : {"Tnum", "Tpla", "Txtcen", "Tcta", "Timp"}) campos_[n]->setReadOnly(false);
    ponCampos(m_.NuevoPlazo(hoy, datos_.recordset()));
    Lblpro_->clear();
    Lblcontra_->clear();
    campos_["Tnum"]->setFocus();
}

void FrmVenci::Nuevo()
{
    if (!tool_->isButtonEnabled(ui::Zrtool::Add) || editando()) return;
    modoEdicion('A');
}

void FrmVenci::Modificar()
{
    if (!tool_->isButtonEnabled(ui::Zrtool::Modify) || editando()) return;
    modoEdicion('M');
}

bool FrmVenci::EnterCampo(int n)
{
    CamposPlazo c = leeCampos();
    const auto f = m_.ValidaCampo(n, false, anadiendo_, c, CentrosHabilitados, eligeCuenta());
    ponCampos(c);
    if (f) {
        if (!f->mensaje.empty()) os::interaction().message(f->mensaje, 64, "");
        static const char* orden[] = {"Tnum", "Tpla", "Tcta", "TDes", "Timp", "Tcontra", "Txtcen", "Tven"};
        campos_[orden[f->campo]]->setFocus();
        return false;
    }
    if (n == 2) Lblpro_->setText(q(ModeloVenci::CuentaEnLetras(c.cta)));
    if (n == 5) Lblcontra_->setText(q(ModeloVenci::CuentaEnLetras(c.contra)));
    return true;
}

ModeloVenci::EligeCuenta FrmVenci::eligeCuenta()
{
    // The pick lists on the field itself: what was typed becomes a subaccount or a centre.
    return [this](int n, const std::string& tecleado) {
        if (n == 6) {
            // A number is taken as a code (padded to three digits); nothing,
            // "0" or a name opens the list of centres, which may create one.
            QLineEdit* e = campos_["Txtcen"];
            e->setText(q(tecleado));
            const std::string centro = ComunKovUfe::EligeCentro(e, false, true);
            e->setText(q(centro));
            e->setFocus();
            return centro;
        }
        QLineEdit* e = campos_[n == 2 ? "Tcta" : "Tcontra"];
        e->setText(q(tecleado));
        ComunKovUfe::DatosSubcuenta datos;
        const std::string cuenta = ComunKovUfe::EligeSubcuenta(e, "", true, false, datos, false, "FrmVenci");
        e->setFocus();
        return cuenta;
    };
}

void FrmVenci::RepiteFila()
{
    CamposPlazo c = leeCampos();
    ModeloVenci::CargaCampos(datos_.recordset(), c);
    ponCampos(c);
    campos_["Tven"]->setFocus();
}

bool FrmVenci::Grabar()
{
    if (!editando()) return false;
    CamposPlazo c = leeCampos();
    if (const auto f = m_.ValidaCampo(0, true, anadiendo_, c, CentrosHabilitados, eligeCuenta())) {
        if (!f->mensaje.empty()) os::interaction().message(f->mensaje, 64, "");
        static const char* orden[] = {"Tnum", "Tpla", "Tcta", "TDes", "Timp", "Tcontra", "Txtcen", "Tven"};
        campos_[orden[f->campo]]->setFocus();
        return false;
    }
    db::RowSet& rs = datos_.recordset();
    const bool hayFilas = rs.isOpen() && rs.recordCount() != 0;
    const db::Date fecMax =
        hayFilas && !rs.eof() && !rs.bof() ? ZraRCom::NuloAFecha(rs.value("Ven_FecMax")) : db::Date{};
    try {
        m_.GrabaPlazo(c, contraAnterior_, fecMax, hayFilas);
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 64, "");
        return false;
    }
    if (anadiendo_) {
        nuevoPlazo(false);
        return true;
    }
    modoEdicion('B');
    Cargagrid(1);
    // The conditions typed in the filter bar apply again.
    if (grid_->filterBar()) ComGrid::AplicaFiltroGrid(*grid_, datos_, consulta_, true);
    db::RowSet& r = datos_.recordset();
    for (r.moveFirst(); !r.eof(); r.moveNext())
        if (r.integer("ven_num") == c.num && r.integer("ven_plazo") == c.pla) break;
    if (r.eof() && r.recordCount() > 0) r.moveLast();
    datos_.showPosition();
    muestraFila();
    return true;
}

bool FrmVenci::confirmaClave()
{
    const std::string clave = s(ComunKovUfe::ClaveConfirmacion());
    if (clave.empty()) {
        os::interaction().message(s(ComunKovUfe::MensajeSinClave), 16, "Borrado");
        return false;
    }
    for (int intento = 0; intento < 3; ++intento) {
        const auto t = os::interaction().input("Teclee la clave de borrado", "Borrado", "", true);
        if (!t) return false;
        if (q(*t).compare(q(clave), Qt::CaseInsensitive) == 0) return true;
    }
    // Three wrong keys end the command, not the program.
    os::interaction().message("Clave de borrado incorrecta. No se borra el vencimiento.", 16, "Borrado");
    return false;
}

void FrmVenci::Borrar()
{
    if (!tool_->isButtonEnabled(ui::Zrtool::Delete) || editando()) return;
    db::RowSet& rs = datos_.recordset();
    if (!rs.isOpen() || rs.eof() || rs.bof()) return;
    const auto num = static_cast<std::int32_t>(rs.integer("ven_num"));
    const auto pla = static_cast<std::int32_t>(rs.integer("ven_plazo"));
    const auto eje = static_cast<std::int32_t>(rs.integer("ven_eje"));
    if (os::interaction().message("Está seguro de borrar el vencimiento", 36, "") == 6 && confirmaClave()) {
        try {
            m_.BorraPlazo(num, pla, eje);
            datos_.requery();
            totalMarcados();
            estadoBotones();
        } catch (const db::DbError& e) {
            os::interaction().message(e.what(), 16, "");
        }
    }
    grid_->setFocus();
}

void FrmVenci::ocultaBusqueda()
{
    PicSig_->hide();
    estadoBotones();
    grid_->setFocus();
}

void FrmVenci::Cerrar()
{
    if (buscando()) {
        ocultaBusqueda();
        return;
    }
    if (editando()) {
        modoEdicion('B');
        return;
    }
    close();
}

void FrmVenci::Buscar(const Busqueda& b)
{
    busqueda_ = b;
    buscaDesde(true);
}

void FrmVenci::Siguiente() { buscaDesde(false); }

void FrmVenci::PideBusqueda()
{
    // The journal's locate dialog, by name: number, amount range, text or due date.
    Ventanas::Propiedades p{{"Desde", "VENCIMIENTOS"}};
    Busqueda b;
    if (Ventanas::Muestra("FrmSitu", p)) b = ModeloVenci::BusquedaDeSitu(p);
    if (b.tipo != 'X') Buscar(b);
    grid_->setFocus();
}

void FrmVenci::buscaDesde(bool principio)
{
    db::RowSet& rs = datos_.recordset();
    if (!rs.isOpen()) return;
    const std::int64_t actual = rs.absolutePosition();
    const std::int64_t desde = principio ? 1 : actual + 1;
    db::RowSet copia = rs;
    const auto hallada = ModeloVenci::Busca(copia, busqueda_, desde);
    if (hallada) {
        rs.setAbsolutePosition(*hallada);
        datos_.showPosition();
        muestraFila();
        if (principio && busqueda_.tipo != 'A') {
            // Searching: only close stays in the toolbar.
            QList<bool> estados(12, false);
            estados[11] = true;
            tool_->setButtonStates(estados);
            PicSig_->show();
        }
        grid_->setFocus();
        return;
    }
    if (principio) {
        // A search from the top leaves the grid on the first row.
        if (!datos_.bofAndEof()) {
            rs.moveFirst();
            datos_.showPosition();
            muestraFila();
        }
        os::interaction().message("No existen coincidencias", 64, "");
    } else if (os::interaction().message("No existen más coincidencias\r\n\r\n¿Repetimos la búsqueda desde el principio?",
                                         36, "") == 6) {
        buscaDesde(true);
        return;
    } else {
        Cerrar();
    }
    grid_->setFocus();
}

bool FrmVenci::TeclaFuncion(int tecla)
{
    if (tecla == 12) {
        // The breakdown window of the row's invoice belongs to the VAT books.
        return lblCriCP_->isVisible() && lblCriCP_->isEnabled();
    }
    auto it = panel_.find(tecla);
    if (it == panel_.end() || !it->second->isEnabled()) return false;
    if (tecla == 10 && !it->second->isVisible()) return false;
    it->second->click();
    return true;
}

bool FrmVenci::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::ContextMenu && (o == grid_ || o == grid_->view() || o == grid_->view()->viewport())) {
        // The returns menu, over a collected cash-criterion row with a control date.
        const db::RowSet& rs = datos_.recordset();
        if (m_.TipoCp && rs.isOpen() && !rs.eof() && !rs.bof() && q(rs.text("Ven_ultimo")).trimmed() == "X")
            mnuDevoluciones_->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
        return true;
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        const bool mod = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        if (o == grid_ || o == grid_->view()) {
            if (grid_->filterBar()) return QWidget::eventFilter(o, e);
            if (enter) {
                if (tool_->isButtonEnabled(ui::Zrtool::Modify)) Modificar();
                return true;
            }
            if (k->key() == Qt::Key_Space && !mod) {
                const db::RowSet& rs = datos_.recordset();
                if (rs.isOpen() && !rs.eof() && !rs.bof() && rs.text("Ven_ultimo") != "C" &&
                    (m_.TipoCp || tool_->isButtonEnabled(ui::Zrtool::Add)))
                    MarcaVencimiento();
                return true;
            }
            if (k->key() == Qt::Key_Insert || (mod && k->key() == Qt::Key_A)) {
                Nuevo();
                return true;
            }
            if (k->key() == Qt::Key_Delete || (mod && k->key() == Qt::Key_B)) {
                Borrar();
                return true;
            }
            if (mod && k->key() == Qt::Key_M) {
                Modificar();
                return true;
            }
            if (mod && k->key() == Qt::Key_P && tool_->isButtonEnabled(ui::Zrtool::Modify)) {
                tool_->click(ui::Zrtool::Extra3);
                return true;
            }
            return QWidget::eventFilter(o, e);
        }
        if (!enter) return QWidget::eventFilter(o, e);
        static const char* orden[] = {"Tnum", "Tpla", "Tcta", "TDes", "Timp", "Tcontra", "Txtcen"};
        for (int i = 0; i < 7; ++i)
            if (o == campos_[orden[i]]) {
                if (i == 2 && campos_["Tcta"]->text().trimmed() == QLatin1String("+")) {
                    RepiteFila();
                    return true;
                }
                if (!EnterCampo(i)) return true;
                if (i == 5 && campos_["TFecLiq"]->isVisible() && campos_["TFecLiq"]->isReadOnly()) {
                    Grabar();
                    return true;
                }
                focusNextChild();
                return true;
            }
        if (o == campos_["Tven"] || o == campos_["TFecLiq"]) {
            Grabar();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

bool FrmVenci::navegando() const
{
    const bool anadir = tool_->isButtonEnabled(ui::Zrtool::Add);
    return m_.TipoCp ? !(anadir && tool_->isButtonEnabled(ui::Zrtool::Save)) : anadir;
}

void FrmVenci::vuelveA(std::int32_t eje, std::int32_t num, std::int32_t plazo)
{
    Cargagrid(1);
    ComGrid::AplicaFiltroGrid(*grid_, datos_, consulta_, true);
    db::RowSet& rs = datos_.recordset();
    if (!rs.isOpen() || rs.recordCount() == 0 || (rs.bof() && rs.eof())) return;
    std::int64_t ultima = 0;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ultima = rs.absolutePosition();
        if (rs.integer("ven_eje") == eje && rs.integer("ven_num") == num && rs.integer("ven_plazo") == plazo) break;
    }
    if (rs.eof()) rs.setAbsolutePosition(ultima);
    datos_.showPosition();
    muestraFila();
}

void FrmVenci::MarcaVencimiento()
{
    const FilaVenci f = FilaVenci::De(datos_.recordset());
    Marcado m;
    try {
        OperacionesVenci op(m_.Cob_pag, m_.TipoCp, preguntasVentana());
        m = op.MarcaVencimiento(f, m_.PagoCuentaPosible(datos_.recordset(), ModeloVenci::ClaveFila(datos_.recordset())));
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
        return;
    }
    if (m.resultado == ResultadoMarca::Rehusado) return;
    if (m.resultado == ResultadoMarca::Dividido) {
        if (CmbEst_->currentIndex() == Operacion) CmbEst_->setCurrentIndex(-1);
        CmbEst_->setCurrentIndex(Operacion);
    } else {
        vuelveA(f.eje, f.num, f.plazo);
    }
    grid_->setFocus();
    panel_[11]->setEnabled(m_.HabilitaPagoCuenta(datos_.recordset()));
    // Confirmed to be collected or paid: on account at once when it applies.
    if (m.aCuenta && panel_[11]->isEnabled()) PagoACuenta();
}

bool FrmVenci::hayMarcados()
{
    try {
        return OperacionesVenci(m_.Cob_pag, m_.TipoCp, preguntasVentana()).HayMarcados();
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
        return false;
    }
}

void FrmVenci::PagoACuenta()
{
    if (vencimientos::PagoACuenta(m_.Cob_pag) == "DIV") {
        CmbEst_->setCurrentIndex(Operacion);
        return;
    }
    if (CmbEst_->currentIndex() != Pendientes) {
        CmbEst_->setCurrentIndex(Pendientes);
    } else {
        Cargagrid(1);
    }
}

void FrmVenci::GestionDevoluciones()
{
    const db::RowSet& rs = datos_.recordset();
    if (!rs.isOpen() || rs.eof() || rs.bof()) return;
    const FilaVenci f = FilaVenci::De(rs);
    frmVenDev d(this);
    d.Cob_pag = m_.Cob_pag;
    d.VenNum = f.num;
    d.VenPlazo = f.plazo;
    d.VenFec = f.ven;
    d.VenMax = f.fecMax;
    d.Ejer = f.eje;
    d.Muestra();
    if (d.Tag.isEmpty()) Cargagrid(0);
}

void FrmVenci::AnotaMarcados()
{
    if (!navegando()) return;
    try {
        OperacionesVenci op(m_.Cob_pag, m_.TipoCp, preguntasVentana());
        if (!op.HayMarcados()) return;
        op.AnotaMarcados();
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
    }
    ComGrid::LimpiaFiltrosGrid(*grid_);
    Cargagrid(1);
    totalMarcados();
}

void FrmVenci::PideCambioEstado(bool porRango)
{
    const db::RowSet& rs = datos_.recordset();
    const bool hayFilas = rs.isOpen() && rs.recordCount() != 0;
    const FilaVenci f = hayFilas && !rs.eof() && !rs.bof() ? FilaVenci::De(rs) : FilaVenci{};
    CambioEstado c = CambioEstado::Nada;
    bool pend = false;
    try {
        OperacionesVenci op(m_.Cob_pag, m_.TipoCp, preguntasVentana());
        c = op.PideCambioEstado(porRango, CmbEst_->currentIndex(), hayFilas, f, &pend);
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
    }
    if (c == CambioEstado::AbreRango) FrmVenMar::Abre(m_.Cob_pag, m_.TipoCp, false, true, pend);
    if (c == CambioEstado::Cambiado) vuelveA(f.eje, f.num, f.plazo);
    if (grid_->isEnabled()) grid_->setFocus();
}

void FrmVenci::keyPressEvent(QKeyEvent* e)
{
    if (grid_->filterBar() && grid_->filterActive()) return QWidget::keyPressEvent(e);
    if (e->key() == Qt::Key_Control && e->modifiers() == Qt::ControlModifier) {
        const bool ver = !Labelf_[0]->isVisible() || !Labelf_[1]->isVisible();
        for (QLabel* l : Labelf_) l->setVisible(ver && (l != Labelf_[0] || !m_.TipoCp));
        return;
    }
    static const int teclas[] = {Qt::Key_F2, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7,
                                 Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F12};
    for (int t : teclas)
        if (e->key() == t) {
            TeclaFuncion(t - Qt::Key_F1 + 1);
            return;
        }
    if (e->modifiers() == Qt::AltModifier && e->key() == Qt::Key_A) {
        Nuevo();
        return;
    }
    if (e->modifiers() == Qt::AltModifier && e->key() == Qt::Key_M) {
        if (tool_->isButtonEnabled(ui::Zrtool::Modify)) Modificar();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FrmVenci::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown && editando()) {
        Grabar();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        if (grid_->filterBar()) {
            ComGrid::LimpiaFiltrosGrid(*grid_);
            Cargagrid(1);
            grid_->setFilterBar(false);
        } else {
            Cerrar();
        }
        return;
    }
    QWidget::keyReleaseEvent(e);
}

void FrmVenci::closeEvent(QCloseEvent* e)
{
    habilitaAnterior();
    // The journal recomputes its totals and reloads its page.
    kovra::ModApli::ActualizaDiario(0, 0, db::Date{}, true);
    emit cerrada();
    QWidget::closeEvent(e);
}

} // namespace kovra::vencimientos
