#include "journal/window/Frmdiario.h"

#include "core/common/ComunKovUfeEscaneo.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/common/ModApli.h"
#include "core/common/ModEncrP.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/ComunCEnganches.h"
#include "core/data/ComunCFechas.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeVencimientos.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/dialogs/Zrtip.h"
#include "core/shell/Comandos.h"
#include "core/shell/Frmini1.h"
#include "core/shell/MMain.h"
#include "core/windows/ComunCVentanas.h"
#include "journal/ClsDiario.h"
#include "journal/PostingUi.h"
#include "journal/vatline/window/FrmCtaIva.h"
#include "journal/vatline/window/FrmPideRet.h"
#include "journal/window/FrmPunMasDia.h"
#include "journal/window/FrmSitu.h"
#include "journal/window/MarcoLinea.h"
#include "platform/os/Interaction.h"
#include "platform/os/Number.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtLetras2.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kovra::journal {
namespace {
// The journal window that serves the refresh hook.
Frmdiario* enganchado_ = nullptr;

QPointer<Frmdiario>& actual()
{
    static QPointer<Frmdiario> ventana;
    return ventana;
}

QString texto(const std::string& s) { return QString::fromStdString(s); }

QString importe(double v) { return ui::formatNumber(v, QStringLiteral("#,##0.00")); }

const char* const kAyuda = "| Enter |-> Modifica línea actual   | Ins |-> Añadir.  | Supr |-> Borrar.   | F3 |-> Agregar otra "
                           "línea a este asiento.   | F7 |-> Nueva Conciliación bancaria.";
const char* const kAyudaCaja = "| Enter |-> Modifica línea actual   | Ins |-> Añadir.  | Supr |-> Borrar.   | F3 |-> Agregar "
                               "otra línea a este asiento.   | F9 |-> Gestionar Cobros Efectivo.";

const std::array<const char*, NumEnlaces> kEnlaces = {"Datos Iva",          "Datos Retención", "Plazos Vencimiento",
                                                      "&Extracto Subcuenta", "Factura Gastos",  "Factura Ingresos",
                                                      "Ver Subcuenta. [F8]", "Adjuntar Documento"};

bool conModificador(const QKeyEvent* k)
{
    return k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

bool tieneAdjunto(const std::string& tipo)
{
    return tipo == "G" || tipo == "E" || tipo == "S" || tipo == "q" || tipo == "X";
}

// The small pictures of the document column: one per kind of attached
// document ("V" and the blank have none).
QPixmap dibujoDocumento(const std::string& tipo)
{
    static std::map<std::string, QPixmap> dibujos;
    static const std::map<std::string, std::pair<const char*, QRgb>> kinds = {
        {"E", {"e", 0x2e7d32}}, {"G", {"G", 0x1565c0}}, {"S", {"S", 0x6a1b9a}},
        {"q", {"q", 0xef6c00}}, {"T", {"T", 0x00838f}}, {"X", {"X", 0xc62828}}};
    const auto k = kinds.find(tipo);
    if (k == kinds.end()) return {};
    QPixmap& p = dibujos[tipo];
    if (p.isNull()) {
        p = QPixmap(16, 16);
        p.fill(Qt::transparent);
        QPainter pintor(&p);
        pintor.setRenderHint(QPainter::Antialiasing);
        pintor.setBrush(QColor(k->second.second));
        pintor.setPen(Qt::NoPen);
        pintor.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        pintor.setPen(Qt::white);
        QFont f = pintor.font();
        f.setPixelSize(11);
        f.setBold(true);
        pintor.setFont(f);
        pintor.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromLatin1(k->second.first));
    }
    return p;
}

} // namespace

PuertosDiario& puertosDiario()
{
    static PuertosDiario p;
    return p;
}

// ---- the grid's rows ------------------------------------------------------------

ModeloDiario::ModeloDiario(const CargaDiario& pager, QObject* parent) : QAbstractTableModel(parent), pager_(pager) {}

int ModeloDiario::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(pager_.Tb().size());
}

int ModeloDiario::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 10; }

QVariant ModeloDiario::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const JournalRow& r = pager_.Tb()[static_cast<std::size_t>(index.row())];
    if (role == Qt::BackgroundRole)
        return QBrush(r.bandaAlterna ? QColor(255, 255, 255) : QColor(226, 236, 248));
    if (role == Qt::DecorationRole && index.column() == ColTipoFic) {
        const QPixmap p = dibujoDocumento(r.Dia_TipoFic);
        return p.isNull() ? QVariant() : QVariant(p);
    }
    if (role == Qt::ToolTipRole && index.column() == ColTipoFic && !r.Dia_TipoFic.empty())
        return texto(r.Dia_NomFic);
    if (role == Qt::TextAlignmentRole && (index.column() == ColDebe || index.column() == ColHaber))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case ColAsien: return r.dia_asien;
    case ColFecha: return ui::formatDate(r.dia_fecha, QStringLiteral("dd/mm"));
    case ColAno: return r.dia_ano;
    case ColCuent: return texto(r.dia_cuent);
    case ColDebe: return ui::formatNumber(r.dia_debe, QStringLiteral("###,###,##0.00"));
    case ColHaber: return ui::formatNumber(r.dia_haber, QStringLiteral("###,###,##0.00"));
    case ColMarca: return texto(r.dia_marca);
    case ColCen: return texto(r.dia_cen);
    case ColDescr: return texto(r.dia_descr);
    default: return {};
    }
}

QVariant ModeloDiario::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const titulos[] = {"Apte", "Fec", "Año", "Subcuenta", "Debe", "Haber", "M", "Cen", "Concepto", ""};
    if (section == ColFecha) return captionFecha_;
    return section >= 0 && section < 10 ? QString::fromUtf8(titulos[section]) : QVariant();
}

void ModeloDiario::recarga()
{
    beginResetModel();
    endResetModel();
}

void ModeloDiario::filaCambiada(int fila)
{
    emit dataChanged(index(fila, 0), index(fila, 9));
}

// ---- the search's view of the window ---------------------------------------------

class NavegacionVentana : public ComunC::NavegacionDiario {
public:
    explicit NavegacionVentana(Frmdiario& v) : v_(v) {}
    void FormaSqlDia(int tipo, std::int64_t asiento, const db::Date& fecha) override
    {
        const auto a = static_cast<std::int32_t>(asiento);
        v_.FormaSqlDia(tipo, a, a, fecha);
    }
    void PosicionArray(const ComunC::LineaDiario& l) override
    {
        std::int32_t a = static_cast<std::int32_t>(l.asiento);
        db::Date f = l.fecha;
        v_.pager_.PosicionArray(a, static_cast<std::int32_t>(l.linea), f, true, false, {});
    }
    std::optional<ComunC::LineaDiario> FilaActual() const override
    {
        const JournalRow* r = v_.LineaActual();
        if (!r) return std::nullopt;
        return ComunC::LineaDiario{r->dia_asien, r->dia_lin, r->dia_fecha};
    }
    const ComunC::SqlConParametros& CondicionBusqueda() const override { return v_.condicionBusqueda_; }
    void PonCondicionBusqueda(const ComunC::SqlConParametros& c) override { v_.condicionBusqueda_ = c; }
    void MuestraIndicadorBusqueda(bool visible) override { v_.PicSig->setVisible(visible); }
    void FocoRejilla() override { v_.FocoRejilla(); }
    bool Habilitada() const override { return v_.isEnabled() && v_.grid_->isEnabled(); }
    void Escape() override
    {
        v_.PicSig->hide();
        v_.FocoRejilla();
    }

private:
    Frmdiario& v_;
};

// ---- the window -----------------------------------------------------------------

std::string TituloSinEmpresa()
{
    if (ModEncrP::EsColaborador()) return "Rizovuvovizu - " + EjercicioActual + " - " + Colaborador + " -";
    return "Rizovuvovizu - " + EjercicioActual + " - Varnel - ";
}

Frmdiario::Frmdiario() : pager_(CadenaConexionEmpresa)
{
    setObjectName(QStringLiteral("Frmdiario"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setWindowTitle(texto("Diario de la Empresa: " + std::to_string(CodEmpresa) + " - " + NomEmpresa +
                         " - Ejercicio: " + EjercicioActual));
    auto* capa = new QVBoxLayout(this);

    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    tool_->setVisiblebot1(true);
    tool_->setBot1caption(QStringLiteral("Buscar  "));
    tool_->setBot1tool(QStringLiteral("Buscar Apuntes"));
    connect(tool_, &ui::Zrtool::buttonClicked, this, &Frmdiario::BotonToolbar);
    capa->addWidget(tool_);

    lblEmpresa_ = new QLabel(texto("Empresa: " + std::to_string(CodEmpresa) + " - " + NomEmpresa + "   Ejercicio: " +
                                   EjercicioActual),
                             this);
    lblEmpresa_->setObjectName(QStringLiteral("LblEmpresa"));
    capa->addWidget(lblEmpresa_);

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("Gdiario"));
    modelo_ = new ModeloDiario(pager_, this);
    grid_->setModel(modelo_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->verticalHeader()->hide();
    grid_->setColumnWidth(ColAsien, 60);
    grid_->setColumnWidth(ColFecha, 52);
    grid_->setColumnWidth(ColAno, 44);
    grid_->setColumnWidth(ColCuent, 90);
    grid_->setColumnWidth(ColDebe, 100);
    grid_->setColumnWidth(ColHaber, 100);
    grid_->setColumnWidth(ColMarca, 24);
    grid_->setColumnWidth(ColCen, 36);
    grid_->setColumnWidth(ColTipoFic, 24);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);
    grid_->setContextMenuPolicy(Qt::NoContextMenu);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { cambioFila(); });
    connect(grid_, &QTableView::doubleClicked, this, [this] {
        if (tool_->modificar()) BotonToolbar(ui::Zrtool::Modify);
    });
    capa->addWidget(grid_, 1);

    // The panel of the current line, the links and the year totals.
    auto* abajo = new QHBoxLayout;
    auto* apunte = new QGroupBox(QStringLiteral("Apunte"), this);
    auto* ga = new QGridLayout(apunte);
    auto etiqueta = [this](const char* nombre, QWidget* padre) {
        auto* l = new QLabel(padre);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setMinimumWidth(80);
        return l;
    };
    lblades = etiqueta("lblades", apunte);
    Lbldescu = etiqueta("Lbldescu", apunte);
    // The banner of a predefined entry being keyed, over the entry's figures.
    PicPred = new QWidget(apunte);
    PicPred->setObjectName(QStringLiteral("PicPred"));
    PicPred->setAutoFillBackground(true);
    PicPred->setStyleSheet(QStringLiteral("background: #fff3b0"));
    auto* lp = new QVBoxLayout(PicPred);
    lp->setContentsMargins(4, 2, 4, 2);
    lp->setSpacing(0);
    LblPred = new QLabel(PicPred);
    LblPred->setObjectName(QStringLiteral("LblPred"));
    LblPred->setStyleSheet(QStringLiteral("color: #8a1c00; font-weight: bold"));
    LblNumAsiPred = new QLabel(PicPred);
    LblNumAsiPred->setObjectName(QStringLiteral("LblNumAsiPred"));
    lp->addWidget(LblPred);
    lp->addWidget(LblNumAsiPred);
    PicPred->hide();
    ga->addWidget(PicPred, 0, 0, 1, 2);
    ga->addWidget(new QLabel(QStringLiteral("Apunte.."), apunte), 1, 0);
    ga->addWidget(lblades, 1, 1);
    ga->addWidget(new QLabel(QStringLiteral("Descuadre.."), apunte), 2, 0);
    ga->addWidget(Lbldescu, 2, 1);
    abajo->addWidget(apunte);

    auto* sub = new QGroupBox(QStringLiteral("Subcuenta"), this);
    auto* gs = new QGridLayout(sub);
    Lbllincta = etiqueta("Lbllincta", sub);
    Lbllindebe = etiqueta("Lbllindebe", sub);
    Lbllinhaber = etiqueta("Lbllinhaber", sub);
    Lbllinsaldo = etiqueta("Lbllinsaldo", sub);
    gs->addWidget(Lbllincta, 0, 0, 1, 2);
    gs->addWidget(new QLabel(QStringLiteral("Debe.."), sub), 1, 0);
    gs->addWidget(Lbllindebe, 1, 1);
    gs->addWidget(new QLabel(QStringLiteral("Haber.."), sub), 2, 0);
    gs->addWidget(Lbllinhaber, 2, 1);
    gs->addWidget(new QLabel(QStringLiteral("Saldo.."), sub), 3, 0);
    gs->addWidget(Lbllinsaldo, 3, 1);
    for (QLabel* l : {Lbllindebe, Lbllinhaber, Lbllinsaldo}) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCriCP = etiqueta("lblCriCP", sub);
    lblProrra = etiqueta("lblProrra", sub);
    lblProrra->setText(QStringLiteral("APUNTE EN PRORRATA"));
    lblCriCP->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    lblProrra->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    gs->addWidget(lblCriCP, 4, 0, 1, 2);
    gs->addWidget(lblProrra, 5, 0, 1, 2);
    lblCriCP->hide();
    lblProrra->hide();
    abajo->addWidget(sub, 1);

    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    auto* go = new QGridLayout(opciones);
    for (int i = 0; i < NumEnlaces; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(kEnlaces[static_cast<std::size_t>(i)]), opciones);
        b->setObjectName(QStringLiteral("LblDiva%1").arg(i));
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QStringLiteral("QPushButton { color: #0645ad; text-align: left } QPushButton:disabled { color: #999 }"));
        connect(b, &QPushButton::clicked, this, [this, i] { PulsaEnlace(i); });
        go->addWidget(b, i % 4, i / 4);
        enlaces_[static_cast<std::size_t>(i)] = b;
    }
    auto* configura = new QPushButton(QStringLiteral("Opciones de configuración"), opciones);
    configura->setObjectName(QStringLiteral("Label"));
    configura->setFlat(true);
    configura->setFocusPolicy(Qt::NoFocus);
    connect(configura, &QPushButton::clicked, this, [this] {
        if (auto& f = puertosDiario().ConfiguracionDiario) f(*this);
    });
    go->addWidget(configura, 4, 0, 1, 2);
    abajo->addWidget(opciones);

    auto* totales = new QGroupBox(QStringLiteral("Totales"), this);
    auto* gt = new QGridLayout(totales);
    ChkSuma = new QCheckBox(QStringLiteral("Sumar"), totales);
    ChkSuma->setObjectName(QStringLiteral("ChkSuma"));
    ChkSuma->setChecked(true);
    Lbltotdebe = etiqueta("Lbltotdebe", totales);
    Lbltothaber = etiqueta("Lbltothaber", totales);
    Lbltotdescu = etiqueta("Lbltotdescu", totales);
    gt->addWidget(ChkSuma, 0, 0, 1, 2);
    gt->addWidget(new QLabel(QStringLiteral("Debe"), totales), 1, 0);
    gt->addWidget(Lbltotdebe, 1, 1);
    gt->addWidget(new QLabel(QStringLiteral("Haber"), totales), 2, 0);
    gt->addWidget(Lbltothaber, 2, 1);
    gt->addWidget(new QLabel(QStringLiteral("Saldo"), totales), 3, 0);
    gt->addWidget(Lbltotdescu, 3, 1);
    connect(ChkSuma, &QCheckBox::toggled, this, [this] {
        CalculaTotalesDiario();
        // The focus goes back where it was: the line's field while keying.
        if (Editando())
            marco_->Refresca();
        else
            grid_->setFocus();
    });
    abajo->addWidget(totales);
    capa->addLayout(abajo);

    // The search panel: "Siguiente" continues the last search, "Cancelar" ends it.
    PicSig = new QWidget(this);
    PicSig->setObjectName(QStringLiteral("PicSig"));
    auto* ls = new QHBoxLayout(PicSig);
    ls->setContentsMargins(0, 0, 0, 0);
    Cmdsig = new QPushButton(QStringLiteral("Siguiente"), PicSig);
    Cmdsig->setObjectName(QStringLiteral("Cmdsig"));
    Cmdeste = new QPushButton(QStringLiteral("Cancelar"), PicSig);
    Cmdeste->setObjectName(QStringLiteral("Cmdeste"));
    ls->addWidget(Cmdsig);
    ls->addWidget(Cmdeste);
    ls->addStretch(1);
    connect(Cmdsig, &QPushButton::clicked, this, [this] { Cmdsig_Click(); });
    connect(Cmdeste, &QPushButton::clicked, this, [this] { Cmdeste_Click(); });
    PicSig->hide();
    capa->addWidget(PicSig);

    zrAlerta = Zrtip::creaAlerta(this);
    connect(zrAlerta, &Zrtip::CierraClick, this, [this] {
        zrAlerta->hide();
        focusNextChild();
    });

    LblAyuda = new QLabel(this);
    LblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    capa->addWidget(LblAyuda);

    // The line commands' pop-up; its commands act on this window.
    menuNotas_ = new QMenu(QStringLiteral("VerNotas"), this);
    menuNotas_->setObjectName(QStringLiteral("mnuVNotas"));
    QAction* notasAsto = menuNotas_->addAction(QStringLiteral("Notas Apunte"));
    notasAsto->setObjectName(QStringLiteral("mnuVNotasAsto"));
    // The notes of entries have no window yet.
    notasAsto->setEnabled(false);
    notasAsto->setToolTip(QStringLiteral("No disponible todavía"));
    menuNotas_->setToolTipsVisible(true);
    mnuVerFactura = menuNotas_->addAction(QStringLiteral("Visualizar Factura"));
    mnuVerFactura->setObjectName(QStringLiteral("mnuVerFactura"));
    connect(mnuVerFactura, &QAction::triggered, this, [this] {
        if (const JournalRow* l = LineaActual())
            ComunKovUfe::VerDocumentoEscaneado(l->Dia_TipoFic, l->Dia_NomFic, l->Dia_RutaFic, l->dia_asien);
    });
    mnuAdjDoc = menuNotas_->addAction(QStringLiteral("Adjuntar Documento"));
    mnuAdjDoc->setObjectName(QStringLiteral("mnuAdjDoc"));
    connect(mnuAdjDoc, &QAction::triggered, this, [this] { PulsaEnlace(EnlaceAdjunto); });
    mnuSepVen = menuNotas_->addSeparator();
    mnuVerVenci = menuNotas_->addAction(QStringLiteral("Ver Vencimientos"));
    mnuVerVenci->setObjectName(QStringLiteral("mnuVerVenci"));
    connect(mnuVerVenci, &QAction::triggered, this, [this] { VerVenciGas(); });

    // The editing frame sits between the grid and the panel.
    marco_ = new MarcoLinea(*this);
    capa->insertWidget(capa->indexOf(grid_) + 1, marco_);

    navegacion_ = std::make_unique<NavegacionVentana>(*this);
    pager_.PonVista(this);
    // A calendar year shows no year column and captions the date "Fecha".
    if (!EjercicioPartido) {
        grid_->setColumnHidden(ColAno, true);
        grid_->setColumnWidth(ColFecha, 52 + 44);
        modelo_->ponCaptionFecha(QStringLiteral("Fecha"));
    }
    creaMenu();
    capa->setMenuBar(menuBar_);
    AplicaOpciones();
    FormaSqlDia(0, 0, 0, db::Date());
    CalculaTotalesDiario();
    // An empty year may take the chart and subaccounts of another company.
    PermiteItem("mnuImpSCtas", pager_.Tb().empty());
    registraComandos();
    // Windows and processes that change the journal refresh it through the
    // shared hook while this window is open.
    ModApli::enganches().actualizaDiario = [this](long asiento, long linea, const db::Date& fecha, bool recalcular) {
        Actualiza(static_cast<std::int32_t>(asiento), static_cast<std::int32_t>(linea), fecha, recalcular);
    };
    enganchado_ = this;
    resize(980, 620);
}

Frmdiario::~Frmdiario()
{
    if (enganchado_ == this) {
        ModApli::enganches().actualizaDiario = nullptr;
        enganchado_ = nullptr;
    }
    pager_.PonVista(nullptr);
    for (const QString& id : registrados_) Comandos::Quita(id);
}

Frmdiario* Frmdiario::instancia() { return actual().data(); }

Frmdiario* Frmdiario::Muestra()
{
    Frmdiario* previa = actual().data();
    if (Frmdiario* anterior = previa) {
        // Another company's journal: it goes without bringing back the chooser.
        anterior->cerrando_ = true;
        if (auto* marco = qobject_cast<QMdiSubWindow*>(anterior->parentWidget()))
            delete marco;
        else
            delete anterior;
    }
    auto* ventana = new Frmdiario();
    actual() = ventana;
    dialogs::LoadedForms::add(ventana); // loaded: a window opened over it disables it while open
    if (Frmini1* principal = Frmini1::instancia()) {
        QMdiSubWindow* marco = principal->AnadeHija(ventana);
        marco->setAttribute(Qt::WA_DeleteOnClose);
        // Centred in the main window's client area, as large as it allows.
        const QSize area = principal->Area()->viewport()->size();
        const QSize tam = QSize(1000, 680).boundedTo(area);
        marco->resize(tam);
        marco->move(std::max(0, (area.width() - tam.width()) / 2), std::max(0, (area.height() - tam.height()) / 2));
        connect(principal->Area(), &QMdiArea::subWindowActivated, ventana,
                [ventana, marco](QMdiSubWindow* activa) { ventana->Activacion(activa == marco); });
        principal->Area()->setActiveSubWindow(marco);
        ventana->Activacion(principal->Area()->activeSubWindow() == marco);
    } else {
        ventana->show();
    }
    ventana->grid_->setFocus();
    return ventana;
}

bool Frmdiario::HayApuntes() const
{
    return ModSQL::ExistenDatos("SELECT dia_asien FROM diario WHERE ejer = ?", CadenaConexionEmpresa,
                                {db::Value{std::int64_t{ComunC::AnoActual()}}});
}

int Frmdiario::FilaActual() const
{
    const QModelIndex i = grid_->currentIndex();
    return i.isValid() ? i.row() : -1;
}

const JournalRow* Frmdiario::LineaActual() const
{
    const int f = FilaActual();
    if (f < 0 || f >= static_cast<int>(pager_.Tb().size())) return nullptr;
    return &pager_.Tb()[static_cast<std::size_t>(f)];
}

void Frmdiario::PonFila(int fila)
{
    if (fila < 0 || fila >= modelo_->rowCount()) {
        grid_->setCurrentIndex({});
        return;
    }
    const int col = std::max(0, grid_->currentIndex().column());
    grid_->setCurrentIndex(modelo_->index(fila, col));
    grid_->scrollTo(modelo_->index(fila, col));
}

void Frmdiario::Rebind()
{
    modelo_->recarga();
    // An empty block has no row to change to: the panel shows the empty journal now.
    if (pager_.Tb().empty()) MuestraDatosApunte({}, false, true);
}
void Frmdiario::PonFilaActual(int fila) { PonFila(fila); }
void Frmdiario::FocoRejilla()
{
    if (grid_->isEnabled()) grid_->setFocus();
}

void Frmdiario::FormaSqlDia(int tipo, std::int32_t asto, std::int32_t astBus, const db::Date& fecBus)
{
    switch (tipo) {
    case 0: pager_.CargaDiaInicial(); break;
    case 1: pager_.CargaDiaNuevo(asto); break;
    case 4: pager_.CargarBloque(fecBus, astBus, false); break;
    case 5: pager_.CargarBloque(fecBus, astBus, true); break;
    case 6: pager_.CargaDiaPosAsto(astBus); break;
    case 7: pager_.CargaDiaMedio(fecBus, astBus); break;
    default: break;
    }
    const int filas = static_cast<int>(pager_.Tb().size());
    if (filas > 0 && tipo != 7) {
        if (tipo == 6) {
            std::int32_t a = astBus;
            db::Date f;
            pager_.PosicionArray(a, 0, f, true, true, {});
        } else {
            PonFila(tipo == 4 ? 0 : filas - 1);
        }
    }
    if (!Editando()) HabilitaOpciones(true);
}

void Frmdiario::CalculaTotalesDiario()
{
    TotalesDiario t;
    if (ChkSuma->isChecked()) t = journal::CalculaTotalesDiario(CadenaConexionEmpresa);
    Lbltotdebe->setText(importe(t.debe));
    Lbltothaber->setText(importe(t.haber));
    Lbltotdescu->setText(importe(t.debe - t.haber));
    PermiteItem("mnuImpSCtas", t.debe == 0 && t.haber == 0);
}

void Frmdiario::HabilitaOpciones(bool habilitar)
{
    tool_->setState(pager_.Tb().empty(), habilitar);
    enlaces_[EnlacePlazos]->setEnabled(true);
    if (!habilitar)
        for (int i : {0, 1, 2, 4, 5, 7}) enlaces_[static_cast<std::size_t>(i)]->setEnabled(false);
    if (Frmini1* principal = Frmini1::instancia())
        for (int i = 1; i <= 40; ++i)
            principal->HabilitaBoton(1, i, habilitar);
    for (const std::string& m : menu::MenusDeEdicion())
        if (QAction* a = ItemMenu(m)) a->setEnabled(habilitar);
    if (SoloLectura)
        for (const std::string& m : menu::MenusSoloLectura())
            if (QAction* a = ItemMenu(m)) a->setEnabled(false);
    if (SoloLectura) {
        tool_->HabiBoton(false, ui::Zrtool::Add);
        tool_->HabiBoton(false, ui::Zrtool::Modify);
        tool_->HabiBoton(false, ui::Zrtool::Delete);
    }
}

void Frmdiario::Actualiza(std::int32_t astBus, std::int32_t linBus, const db::Date& fecBus, bool calTotales)
{
    if (calTotales) CalculaTotalesDiario();
    if (astBus < 1) {
        FormaSqlDia(0, 0, 0, {});
    } else {
        std::int32_t a = astBus;
        db::Date f = fecBus;
        pager_.PosicionArray(a, linBus, f, true, false, {});
    }
    // A line being keyed keeps the subaccount field while this window is
    // the one the user works in.
    QWidget* activa = QApplication::activeWindow();
    if (marco_->Txtsubcta->isEnabled() && marco_->Txtsubcta->isVisible() && (!activa || activa == window()))
        marco_->Txtsubcta->setFocus();
    else
        FocoRejilla();
    if (!Editando()) HabilitaOpciones(true);
}

void Frmdiario::ActualizaLibIng_Gas(std::int32_t astBus, std::int32_t linBus, const db::Date& fecBus, bool calTotales)
{
    if (calTotales) CalculaTotalesDiario();
    if (astBus < 1)
        FormaSqlDia(0, 0, 0, {});
    else
        FormaSqlDia(6, astBus, astBus, db::Date());
    (void)linBus;
    (void)fecBus;
    if (marco_->Txtsubcta->isVisible())
        marco_->Txtsubcta->setFocus();
    else
        FocoRejilla();
    if (!Editando()) HabilitaOpciones(true);
}

bool Frmdiario::CalculaDescuadre(std::int32_t asiento)
{
    const double d = DescuadreAsiento(pager_.Tb(), asiento);
    lblades->setText(QString::number(asiento));
    Lbldescu->setText(importe(d));
    return d != 0;
}

void Frmdiario::MuestraDatosApunte(const std::string& cuenta, bool forzarDescuadre, bool calcularSaldo)
{
    const JournalRow* l = LineaActual();
    if (pager_.Tb().empty() || !l) {
        for (QPushButton* b : enlaces_) b->setEnabled(false);
        Lbldescu->setText(importe(0));
        Lbllindebe->setText(importe(0));
        Lbllinsaldo->setText(importe(0));
        lblades->setText(QStringLiteral("2"));
        return;
    }
    if (lblades->text() != QString::number(l->dia_asien) || forzarDescuadre) CalculaDescuadre(l->dia_asien);
    const std::string a = cuenta.empty() ? l->dia_cuent : cuenta;
    SaldoSubcuenta s;
    Lbllincta->clear();
    if (calcularSaldo) {
        s = SaldoDeSubcuenta(CadenaConexionEmpresa, a);
        Lbllincta->setText(texto(ComunKovUfe::DameTituloCuenta(a, CadenaConexionEmpresa, true) + " "));
    }
    SumaDebeCuenta = s.debe;
    SumaHaberCuenta = s.haber;
    Lbllindebe->setText(importe(s.debe));
    Lbllinhaber->setText(importe(s.haber));
    Lbllinsaldo->setText(importe(s.saldo()));
    const bool personal = ComunKovUfe::EsCuentaPersonalPlan(l->dia_cuent);
    // A personal account shows its alert in the balloon; any other hides it.
    if (personal)
        ComunC::AlertaCuenta(a, *this);
    else
        zrAlerta->hide();
    const auto e = EnlacesDeLinea(CadenaConexionEmpresa, *l, personal, ComunC::EnPeriodoSii(l->dia_fecha));
    for (int i = 0; i < NumEnlaces; ++i)
        if (i != EnlaceVerSubcuenta) enlaces_[static_cast<std::size_t>(i)]->setEnabled(e[static_cast<std::size_t>(i)]);
}

void Frmdiario::cambioFila()
{
    if (!Editando()) MuestraDatosApunte({}, false, true);
    LblAyuda->setText(QString::fromUtf8(kAyuda));
    const JournalRow* l = LineaActual();
    if (!l) return;
    if (l->dia_cuent.rfind("570", 0) == 0 && l->dia_debe != 0) LblAyuda->setText(QString::fromUtf8(kAyudaCaja));
    mnuVerFactura->setEnabled(tieneAdjunto(l->Dia_TipoFic));
    const QString adj = tieneAdjunto(l->Dia_TipoFic) ? QStringLiteral("Borrar Adjunto") : QStringLiteral("Adjuntar Documento");
    mnuAdjDoc->setText(adj);
    enlaces_[EnlaceAdjunto]->setText(adj);
    // Indicators of the line.
    const std::string ind = IndicadorCriterioCaja(*l, ui::formatDate(l->cierrei, QStringLiteral("dd/mm/yyyy")).toStdString());
    lblCriCP->setText(texto(ind));
    lblCriCP->setVisible(!ind.empty());
    lblProrra->setVisible(l->Dia_TieneProrra == "S");
    if (l->Dia_CriCP == "Z" && l->tieneCierreIva()) {
        tool_->HabiBoton(false, ui::Zrtool::Modify);
        tool_->HabiBoton(false, ui::Zrtool::Delete);
    } else if (!Editando()) {
        HabilitaOpciones(true);
    }
    const bool venci = l->dia_ven > 0;
    mnuSepVen->setVisible(venci);
    mnuVerVenci->setVisible(venci);
    enlaces_[EnlacePlazos]->setEnabled(venci);
}

void Frmdiario::GrabaMarca(const std::string& marca)
{
    const JournalRow* l = LineaActual();
    if (!l) return;
    ModSQL::EjecutaSql("UPDATE diario SET dia_marca = ? WHERE dia_asien = ? AND dia_lin = ? AND ejer = ?",
                       CadenaConexionEmpresa, true,
                       {db::Value{marca}, db::Value{std::int64_t{l->dia_asien}}, db::Value{std::int64_t{l->dia_lin}},
                        db::Value{std::int64_t{ComunC::AnoActual()}}});
}

bool Frmdiario::TieneNotasAsiento()
{
    const JournalRow* l = LineaActual();
    if (!l) return false;
    return ModSQL::ExistenDatos("SELECT Apte FROM Notas WHERE Emp = ? AND Apli = 'C' AND Apte = ? AND Ejer = ?",
                                CadenaConexionVarnel,
                                {db::Value{std::to_string(CodEmpresa)}, db::Value{std::int64_t{l->dia_asien}},
                                 db::Value{std::int64_t{ComunC::AnoActual()}}});
}

bool Frmdiario::teclaRejilla(QKeyEvent* k)
{
    const int key = k->key();
    if (conModificador(k)) {
        switch (key) {
        case Qt::Key_P: BotonToolbar(ui::Zrtool::Extra1); return true;
        case Qt::Key_A: if (tool_->anadir()) BotonToolbar(ui::Zrtool::Add); return true;
        case Qt::Key_M: if (tool_->modificar()) BotonToolbar(ui::Zrtool::Modify); return true;
        case Qt::Key_B: if (tool_->borrar()) BotonToolbar(ui::Zrtool::Delete); return true;
        default: return false;
        }
    }
    const bool vacia = pager_.Tb().empty();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (tool_->modificar()) BotonToolbar(ui::Zrtool::Modify);
        return true;
    case Qt::Key_Insert:
        if (tool_->anadir()) BotonToolbar(ui::Zrtool::Add);
        return true;
    case Qt::Key_Delete:
        if (tool_->borrar()) BotonToolbar(ui::Zrtool::Delete);
        return true;
    case Qt::Key_F3:
        if (!tool_->borrar()) return true;
        if (vacia)
            os::interaction().message("No se Puede Agregar. No Hay Apuntes", 64, "Rizovuvovizu");
        else
            ModificaApunte("A", false);
        return true;
    case Qt::Key_Space: {
        if (vacia) return false;
        const int f = FilaActual();
        if (f < 0) return true;
        JournalRow& r = pager_.Tb()[static_cast<std::size_t>(f)];
        if (r.dia_marca != "*" && !r.dia_marca.empty()) {
            GrabaMarca("");
            r.dia_marca = TieneNotasAsiento() ? "*" : "";
            modelo_->filaCambiada(f);
        }
        grid_->setFocus();
        return true;
    }
    case Qt::Key_Up:
    case Qt::Key_PageUp: {
        if (vacia || FilaActual() != 0) return false;
        const JournalRow r = pager_.Tb().front();
        if (pager_.HayMasDatos(true, r.dia_fecha, r.dia_asien)) FormaSqlDia(5, 0, r.dia_asien, r.dia_fecha);
        return true;
    }
    case Qt::Key_Down:
    case Qt::Key_PageDown: {
        if (vacia || FilaActual() != static_cast<int>(pager_.Tb().size()) - 1) return false;
        const JournalRow r = pager_.Tb().back();
        if (pager_.HayMasDatos(false, r.dia_fecha, r.dia_asien)) FormaSqlDia(4, 0, r.dia_asien, r.dia_fecha);
        return true;
    }
    default: break;
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z && key != Qt::Key_S && key != Qt::Key_E) {
        if (vacia) return true;
        const int f = FilaActual();
        if (f < 0) return true;
        const std::string letra(1, static_cast<char>('A' + (key - Qt::Key_A)));
        GrabaMarca(letra);
        pager_.Tb()[static_cast<std::size_t>(f)].dia_marca = letra;
        modelo_->filaCambiada(f);
        grid_->setFocus();
        return true;
    }
    return key == Qt::Key_S || key == Qt::Key_E;
}

bool Frmdiario::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == grid_ && evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        // Window-level keys first.
        if (k->key() == Qt::Key_Escape || k->key() == Qt::Key_F7 || k->key() == Qt::Key_F9 || k->key() == Qt::Key_F8 ||
            (k->key() == Qt::Key_E && conModificador(k)))
            return false;
        if (teclaRejilla(k)) return true;
    }
    if (objeto == grid_ && evento->type() == QEvent::FocusIn) {
        const JournalRow* l = LineaActual();
        LblAyuda->setText(QString::fromUtf8(l && l->dia_cuent.rfind("570", 0) == 0 && l->dia_debe != 0 ? kAyudaCaja : kAyuda));
    }
    if (objeto == grid_->viewport() && evento->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(evento);
        if (m->button() == Qt::RightButton) {
            mnuAdjDoc->setEnabled(enlaces_[EnlaceAdjunto]->isEnabled());
            if (!pager_.Tb().empty()) menuNotas_->popup(m->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void Frmdiario::keyPressEvent(QKeyEvent* event)
{
    const int f = FilaActual();
    switch (event->key()) {
    case Qt::Key_Escape: Cerrar(); return;
    case Qt::Key_F7:
        // Row numbers start at 0: the first row of the block does nothing.
        if (f > 0 && puertosDiario().ConciliacionBancaria) puertosDiario().ConciliacionBancaria(*this, LineaActual()->dia_asien);
        return;
    case Qt::Key_F9:
        if (f > 0 && puertosDiario().CobrosEfectivo) puertosDiario().CobrosEfectivo(*this, LineaActual()->dia_asien);
        return;
    case Qt::Key_F8:
        if (enlaces_[EnlaceVerSubcuenta]->isEnabled()) EditaSubcuenta();
        return;
    case Qt::Key_E:
        if (conModificador(event) && enlaces_[EnlaceExtracto]->isEnabled()) {
            PulsaEnlace(EnlaceExtracto);
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

void Frmdiario::Cerrar()
{
    // One thing at a time: the balloon, then the editing, then the search
    // panel; only then does the window offer to leave the company.
    if (zrAlerta->isVisible()) {
        zrAlerta->hide();
        return;
    }
    if (Editando()) {
        ModoEdicion("B");
        return;
    }
    if (PicSig->isVisible()) {
        PicSig->hide();
        FocoRejilla();
        return;
    }
    if (os::interaction().message("¿ Está seguro de salir de la empresa actual. ?", 36, "Rizovuvovizu") != 6) return;
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget()))
        marco->close();
    else
        close();
}

void Frmdiario::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (!event->isAccepted()) return;
    if (actual().data() == this) actual() = nullptr;
    // No company is open any more: the company and its year go back whole to
    // what they were before it opened (CodEmpresa 0, so the chooser that comes
    // back does not take this one for the start line's company and open it
    // again, and nothing of it, its database first, stays behind).
    ComunC::CierraEmpresa();
    if (Frmini1* principal = Frmini1::instancia()) principal->PonTitulo(TituloSinEmpresa());
    if (auto& elegir = MMain::enganches().MuestraElegirEmpresa) elegir();
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget())) marco->close();
}

void Frmdiario::BotonToolbar(int numero)
{
    PuertosDiario& p = puertosDiario();
    switch (numero) {
    case ui::Zrtool::Add:
        AgregarApunte = false;
        PedirCentro = true;
        ModoEdicion("A");
        break;
    case ui::Zrtool::Modify: ModificaApunte("M", false); break;
    case ui::Zrtool::Delete: borrar(); break;
    case ui::Zrtool::Close: Cerrar(); break;
    case ui::Zrtool::Extra1:
        if (p.Buscar)
            p.Buscar(*this);
        else
            Buscar();
        break;
    default: break;
    }
}

void Frmdiario::borrar()
{
    const JournalRow* l = LineaActual();
    if (!l) return;
    const JournalRow linea = *l;
    bool rangos = true;
    const bool cerrado = ComunC::CompruebaCierre(false);
    if (cerrado && linea.dia_t_dia.rfind("C", 0) != 0) {
        os::interaction().message("Rizovuvovizu CERRADA. Imposible borrar", 64, "Rizovuvovizu");
        grid_->setFocus();
        return;
    }
    if (cerrado) rangos = false;
    pager_.Orden = "FECHA";
    std::int32_t astoBor = 0;
    if (auto& f = puertosDiario().BorrarApunte) astoBor = f(*this, linea.dia_asien, linea.dia_lin, rangos, linea.Dia_CriCP == "Z");
    if (astoBor != 0) {
        pager_.CargaDiaBorrar(astoBor, linea.dia_fecha);
        CalculaTotalesDiario();
    }
    grid_->setFocus();
}

void Frmdiario::ModificaApunte(const std::string& modo, bool desdeFactura)
{
    const JournalRow* l = LineaActual();
    if (!l) return;
    AgregarApunte = modo != "M";
    PedirCentro = true;
    LibrosFacturaEmpresa librosEmpresa;
    PuertosDiario& p = puertosDiario();
    const RutaModificacion r = DecideModificacion(*l, lblProrra->isVisible(), desdeFactura,
                                                  ComunC::EnPeriodoSii(l->dia_fecha), p.libros ? *p.libros : librosEmpresa);
    switch (r.destino) {
    case RutaModificacion::CierreIva:
        os::interaction().message("Cierre de Iva Ya Realizado\r\n\r\n NO se puede modificar la línea", 64, "Rizovuvovizu");
        return;
    case RutaModificacion::FacturaGastos:
    case RutaModificacion::FacturaIngresos:
        if (p.AbreFactura) p.AbreFactura(*this, r.destino, r.asiento);
        return;
    case RutaModificacion::LineaDiario:
        if (r.avisoSoloDiario) os::interaction().message("Este apunte solo es modificable por el diario", 64, "Rizovuvovizu");
        ModoEdicion(modo);
        return;
    }
}

void Frmdiario::PulsaEnlace(int i)
{
    if (i < 0 || i >= NumEnlaces || !enlaces_[static_cast<std::size_t>(i)]->isEnabled()) return;
    const JournalRow* l = LineaActual();
    if (!l) return;
    const JournalRow linea = *l;
    PuertosDiario& p = puertosDiario();
    switch (i) {
    case EnlaceDatosIva:
    case EnlaceDatosRetencion:
        if (linea.Dia_CriCP == "Z" || lblProrra->isVisible() || linea.dia_clregesp == "03" || linea.Dia_EtdoSII == "A" ||
            linea.Dia_TieneProrra == "S") {
            ModificaApunte("M", false);
        } else {
            const bool modifIva = !(ComunC::EnPeriodoSii(linea.dia_fecha) && linea.tieneCierreIva());
            if (p.RegrabaLinea)
                p.RegrabaLinea(*this, linea, modifIva);
            else
                RegrabaLinea(linea, modifIva);
        }
        break;
    case EnlacePlazos: VerVenciGas(); break;
    case EnlaceExtracto: VerExtractoSubcuenta(); break;
    case EnlaceFacturaGastos:
    case EnlaceFacturaIngresos: ModificaApunte("M", true); break;
    case EnlaceVerSubcuenta: EditaSubcuenta(); break;
    case EnlaceAdjunto:
        if (enlaces_[EnlaceAdjunto]->text().toUpper() == QStringLiteral("BORRAR ADJUNTO")) {
            if (os::interaction().message("¿Desea borrar el documento adjunto al asiento seleccionado?", 292,
                                          "Rizovuvovizu") != 6)
                return;
            enlaces_[EnlaceAdjunto]->setText(QStringLiteral("Adjuntar Documento"));
            mnuAdjDoc->setText(QStringLiteral("Adjuntar Documento"));
            if (p.BorrarAdjunto) p.BorrarAdjunto(*this, linea.dia_asien);
            FormaSqlDia(7, 0, linea.dia_asien, linea.dia_fecha);
            std::int32_t a = linea.dia_asien;
            db::Date f = linea.dia_fecha;
            pager_.PosicionArray(a, linea.dia_lin, f, true, false, {});
        } else if (p.AdjuntarDocumento) {
            p.AdjuntarDocumento(*this, linea.dia_cuent, linea.dia_asien);
        }
        break;
    default: break;
    }
}

void Frmdiario::Buscar()
{
    FrmSitu situ(this);
    situ.Desde = "DIARIO";
    situ.Muestra();
    const std::string tipo = situ.TipoBusqueda;
    if (tipo == "X" || tipo.empty()) {
        FocoRejilla();
        return;
    }
    ComunC::BuscaApunte(*navegacion_, situ.AstoB, situ.FecB, situ.Busca, tipo);
    if (tipo == "A") pager_.Orden = "APTE";
    if (!ZraRCom::EsFechaVacia(situ.FecB)) {
        const int f = pager_.PosicionArrayFec(situ.FecB);
        if (f >= 0) PonFila(f);
    }
}

bool Frmdiario::event(QEvent* e)
{
    // Without a main window the window is a top level of its own.
    if (!Frmini1::instancia() && (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate))
        Activacion(e->type() == QEvent::WindowActivate);
    return QWidget::event(e);
}

void Frmdiario::Activacion(bool activa)
{
    Frmini1* principal = Frmini1::instancia();
    if (!activa) {
        if (principal)
            for (int i = 1; i <= 40; ++i) principal->HabilitaBoton(1, i, false);
        return;
    }
    // While a line is being keyed activation changes nothing.
    if (Editando()) return;
    if (principal) {
        for (int i = 1; i <= 40; ++i) principal->HabilitaBoton(1, i, true);
        if (SoloLectura)
            for (int i : {1, 2, 3}) principal->HabilitaBoton(1, i, false);
    }
    if (primeraActivacion_) {
        primeraActivacion_ = false;
        if (ComunKovUfe::HayAvisos(CodEmpresa))
            if (auto& avisos = MMain::enganches().MuestraAvisos) avisos(true, std::to_string(CodEmpresa));
    }
}

bool Frmdiario::Editando() const { return NuevoAsiento || (marco_ && marco_->linea().marcoVisible); }

void Frmdiario::ModoEdicion(const std::string& letra)
{
    if (auto& f = puertosDiario().ModoEdicion) {
        f(*this, letra);
        return;
    }
    marco_->ModoEdicion(letra);
}

void Frmdiario::EditaSubcuenta()
{
    if (Editando()) {
        marco_->EditaSubcuenta();
        return;
    }
    const JournalRow* l = LineaActual();
    if (!l) return;
    if (auto& f = puertosDiario().VerSubcuenta) {
        f(*this, l->dia_cuent);
    } else if (static_cast<int>(l->dia_cuent.size()) == NivelSubcuenta) {
        marco_->VentanaSubcuenta(l->dia_cuent);
    }
    FocoRejilla();
}

void Frmdiario::RefrescaFilaActual(const ClsDiario& d)
{
    const int f = FilaActual();
    if (f < 0 || f >= static_cast<int>(pager_.Tb().size())) return;
    JournalRow& r = pager_.Tb()[static_cast<std::size_t>(f)];
    r.dia_cuent = d.Subcta;
    r.dia_debe = d.Debe;
    r.dia_haber = d.Haber;
    r.dia_descr = d.DesC;
    r.dia_ven = static_cast<std::int32_t>(d.NumVen);
    r.dia_amor = static_cast<std::int32_t>(d.NumAmor);
    r.dia_pais = d.PaisNif;
    r.dia_ctacv = d.Cta_Cv;
    r.dia_cl190 = d.Cl190;
    r.Dia_BaseR = d.BaseRet;
    r.Dia_Ret = d.PorRet;
    r.dia_intra = d.Intra;
    modelo_->filaCambiada(f);
}

void Frmdiario::HabilitaEnlacesEdicion()
{
    for (int i : {0, 1, 2, 4, 5, 7}) enlaces_[static_cast<std::size_t>(i)]->setEnabled(false);
}

void Frmdiario::Cmdsig_Click() { ComunC::SiguienteApunte(*navegacion_); }

void Frmdiario::MuestraAlerta(const QString& t)
{
    zrAlerta->setTexto(t);
    zrAlerta->show();
    zrAlerta->raise();
}

bool Frmdiario::AlertaVisible() const { return zrAlerta->isVisible(); }

void Frmdiario::RegrabaLinea(const JournalRow& l, bool modifIva)
{
    // A new posting object writes the line again, so posting asks once more
    // for what the line's account calls for (VAT book, withholding, due dates).
    DiarioActual_ = std::make_unique<ClsDiario>();
    ClsDiario& d = *DiarioActual_;
    d.Anadir = false;
    d.Asto = l.dia_asien;
    d.Lin = l.dia_lin;
    d.Fecha = l.dia_fecha;
    d.Subcta = l.dia_cuent;
    d.Debe = l.dia_debe;
    d.Haber = l.dia_haber;
    d.Centro = l.dia_cen;
    d.DesC = l.dia_descr;
    d.PedRet = true;
    d.BaseRet = l.Dia_BaseR;
    d.PorRet = l.Dia_Ret;
    d.Cl190 = l.dia_cl190;
    d.Grabar(false, true, false, false, modifIva, 0, 0, 0, 0);
}

void Frmdiario::VerVenciGas()
{
    const JournalRow* l = LineaActual();
    if (!l) return;
    if (puertosDiario().Vencimientos) {
        puertosDiario().Vencimientos(*this, l->dia_asien);
        return;
    }
    const std::int32_t e = l->dia_asien;
    const std::string k = ComunKovUfe::DameTipoVencimientoAsiento(e);
    const std::int32_t n = ComunKovUfe::DameVencimientoAsiento(e);
    if (l->Dia_CriCP != "Z" && n > 0) {
        // The instalments of the invoice: the posting object's values travel
        // as the window's properties.
        double suplidos = 0, retencion = 0;
        ComunKovUfe::DameRetencionSuplidos(e, ComunKovUfe::DameCuentaIvaAsiento(e), suplidos, retencion);
        Ventanas::Propiedades p{{"Asto", std::to_string(e)},       {"Subcta", l->Dia_Contra},
                                {"NumVen", std::to_string(n)},     {"DesC", l->dia_descr},
                                {"Centro", l->dia_cen},            {"CriCP", l->Dia_CriCP},
                                {"Haber", "0"},                    {"TotReten", std::to_string(retencion)},
                                {"TotSupli", std::to_string(suplidos)}, {"Cob_pag", k}};
        Ventanas::Muestra("FrmVenMod", p);
    } else if (!k.empty() && n > 0) {
        Ventanas::Propiedades p{{"TipoCp", "S"}, {"Cob_pag", k}, {"NumVenci", std::to_string(n)}};
        Ventanas::Muestra("FrmVenci", p);
    }
}

void Frmdiario::VerExtractoSubcuenta()
{
    const JournalRow* l = LineaActual();
    if (!l) return;
    if (static_cast<int>(l->dia_cuent.size()) == NivelSubcuenta) {
        if (puertosDiario().Extracto) {
            puertosDiario().Extracto(*this, l->dia_cuent, l->dia_asien);
        } else {
            Ventanas::Propiedades p{{"Cuenta", l->dia_cuent}, {"AnaDiario", "N"}, {"Apte", std::to_string(l->dia_asien)}};
            Ventanas::Muestra("FrmExtracto", p);
            PosicionaDesdeExtracto(p);
        }
    }
    grid_->setFocus();
}

bool Frmdiario::PosicionaDesdeExtracto(const std::map<std::string, std::string>& p)
{
    const auto valor = [&p](const char* k) {
        const auto it = p.find(k);
        return it == p.end() ? std::string() : it->second;
    };
    const auto fecha = [](const std::string& t) {
        int dd = 0, mm = 0, aa = 0;
        if (std::sscanf(t.c_str(), "%d/%d/%d", &dd, &mm, &aa) != 3) return db::Date();
        return db::Date::ymd(aa, mm, dd);
    };
    const auto asi = static_cast<std::int32_t>(std::atol(valor("Asi").c_str()));
    if (valor("Actu") == "S") FormaSqlDia(7, 0, asi, fecha(valor("Fec")));
    if (valor("Posicionar") != "S") return false;
    std::int32_t a = asi;
    db::Date f = fecha(valor("Fec"));
    pager_.PosicionArray(a, static_cast<std::int32_t>(std::atol(valor("Lin").c_str())), f, true, false, valor("Cuenta"));
    return true;
}

namespace {
// The engine's questions as the program's message boxes, through the modal runner.
class PreguntasConVentanas : public PostingUi {
public:
    int Pregunta(const std::string& texto, int estilo, const std::string& titulo) override
    {
        return os::interaction().message(texto, estilo, titulo);
    }
    bool DialogoIvaEscribe(ClsDiario& d, bool modifIva, const std::function<void()>& escribe) override
    {
        return vatline::MuestraDialogoIva(d, modifIva, escribe);
    }
    RespuestaRetencion PideRetencion(const std::string& tipo, const std::string& clave, double bret, double pret,
                                     double cuoret) override
    {
        return vatline::MuestraPideRetencion(tipo, clave, bret, pret, cuoret);
    }
};
} // namespace

void InstalaVentanaDiario()
{
    // The journal's own companion windows, for the menu and whoever opens them by name.
    // The locate dialog for the grids that search their own rows: the plain
    // answer travels back as properties ("EXPORTACION" and the journal take
    // the condition from FrmSitu itself).
    Ventanas::Registra("FrmSitu", [](Ventanas::Propiedades& p) {
        FrmSitu f(Frmdiario::instancia());
        f.Desde = p["Desde"];
        f.Muestra();
        p["TipoBusqueda"] = f.TipoBusqueda;
        if (f.TipoBusqueda == "X") return;
        p["AstoB"] = std::to_string(f.AstoB);
        p["FecB"] = ZraRCom::EsFechaVacia(f.FecB) ? std::string() : ui::formatDate(f.FecB, QStringLiteral("dd/mm/yyyy")).toStdString();
        p["DesB"] = f.DesB;
        p["Marca"] = f.Marca;
        p["ImpB1"] = os::formatNumberPicture(f.ImpB1, "0.00");
        p["ImpB2"] = os::formatNumberPicture(f.ImpB2, "0.00");
    });
    Ventanas::Registra("FrmPunMasDia", [](Ventanas::Propiedades&) {
        FrmPunMasDia f(Frmdiario::instancia());
        f.Muestra();
    });
    ComunC::enganches().MuestraDiario = [] { return Frmdiario::Muestra()->HayApuntes(); };
    static PreguntasConVentanas preguntas;
    setPostingUi(&preguntas);
}

} // namespace kovra::journal
