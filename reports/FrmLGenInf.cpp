#include "reports/FrmLGenInf.h"

#include "core/data/Globales.h"
#include "core/dialogs/FrmVerCalen.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/windows/ModPdfAbridor.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/report/Document.h"
#include "platform/report/Hoja.h"
#include "platform/report/Output.h"
#include "platform/report/Preview.h"
#include "reports/FrmVistaP.h"
#include "reports/RunnerSettings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kovra;

namespace {
const char* const kBotones[][2] = {{"BtnImprimir", "Imprimir"}, {"BtnVista", "Vista Previa"},
                                   {"BtnPantalla", "Pantalla"}, {"BtnHoja", "Hoja de cálculo"},
                                   {"BtnSalir", "Salir"}};
}

FrmLGenInf::FrmLGenInf(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLGenInf"));
    setWindowTitle(QStringLiteral("Generación de Informes"));
    auto* v = new QVBoxLayout(this);
    Zrtool1 = new QToolBar(this);
    Zrtool1->setObjectName(QStringLiteral("Zrtool1"));
    for (const auto& b : kBotones) Zrtool1->addAction(QString::fromUtf8(b[1]))->setObjectName(QString::fromLatin1(b[0]));
    const auto acciones = Zrtool1->actions();
    connect(acciones[0], &QAction::triggered, this, [this] { GeneraListado("I"); });
    connect(acciones[1], &QAction::triggered, this, [this] { GeneraListado("P"); });
    connect(acciones[2], &QAction::triggered, this, [this] { GeneraListado("V"); });
    connect(acciones[3], &QAction::triggered, this, [this] { ExportaHoja(); });
    connect(acciones[4], &QAction::triggered, this, [this] { dialogs::frameOf(this)->close(); });
    v->addWidget(Zrtool1);
    v->addWidget(new QLabel(QStringLiteral("Listado de Clientes Proveedores"), this));

    auto* listas = new QHBoxLayout;
    LstCampos = new QListWidget(this);
    LstCampos->setObjectName(QStringLiteral("LstCampos"));
    LstSel = new QListWidget(this);
    LstSel->setObjectName(QStringLiteral("LstSel"));
    auto columna = [&](const char* titulo, QListWidget* lista) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(QString::fromUtf8(titulo), this));
        c->addWidget(lista);
        listas->addLayout(c);
    };
    columna("Campos Disponibles ", LstCampos);
    columna("Seleccionados", LstSel);
    v->addLayout(listas);

    FrRangos = new QGroupBox(QStringLiteral("Rangos Listado"), this);
    FrRangos->setObjectName(QStringLiteral("FrRangos"));
    auto* f = new QFormLayout(FrRangos);
    CmbTip = new QComboBox(FrRangos);
    CmbTip->setObjectName(QStringLiteral("CmbTip"));
    CmbTip->addItems({QStringLiteral("Clientes"), QStringLiteral("Proveedores")});
    TctaIni = new QLineEdit(FrRangos);
    TctaIni->setObjectName(QStringLiteral("TctaIni"));
    TctaFin = new QLineEdit(FrRangos);
    TctaFin->setObjectName(QStringLiteral("TctaFin"));
    CmbOrd = new QComboBox(FrRangos);
    CmbOrd->setObjectName(QStringLiteral("CmbOrd"));
    Ttit = new QLineEdit(FrRangos);
    Ttit->setObjectName(QStringLiteral("Ttit"));
    TxtFechaListado = new QLineEdit(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), FrRangos);
    TxtFechaListado->setObjectName(QStringLiteral("TxtFechaListado"));
    chkAlerta = new QCheckBox(QStringLiteral("Mostrar sólo Cuentas con alertas ...."), FrRangos);
    chkAlerta->setObjectName(QStringLiteral("chkAlerta"));
    txtLLin = new QLineEdit(FrRangos);
    txtLLin->setObjectName(QStringLiteral("txtLLin"));
    txtLLin->setReadOnly(true);
    f->addRow(QStringLiteral("  Tipo de Listado"), CmbTip);
    f->addRow(QStringLiteral("  Subcuenta Inicial"), TctaIni);
    f->addRow(QStringLiteral("  Subcuenta Final"), TctaFin);
    f->addRow(QStringLiteral("  Ordenación"), CmbOrd);
    f->addRow(QStringLiteral("  Titulo Listado"), Ttit);
    ImgCalendario = BotonCalendario(FrRangos, TxtFechaListado, QStringLiteral("ImgCalendario"));
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(TxtFechaListado);
    fecha->addWidget(ImgCalendario);
    f->addRow(QStringLiteral("Fecha listado.."), fecha);
    f->addRow(chkAlerta);
    f->addRow(QStringLiteral("Longitud del detalle............"), txtLLin);
    v->addWidget(FrRangos);
    lblTamano = new QLabel(QStringLiteral("Límite de tamaño maximo alcanzado. Solo podrá hacer vista previa."), this);
    lblTamano->setObjectName(QStringLiteral("lblTamano"));
    v->addWidget(lblTamano);

    const int nivel = NivelSubcuenta > 0 ? NivelSubcuenta : 8;
    TctaIni->setMaxLength(nivel);
    TctaFin->setMaxLength(nivel);
    connect(CmbTip, &QComboBox::currentIndexChanged, this, [this] { CambiaTipo(); });
    for (QWidget* w : std::initializer_list<QWidget*>{CmbTip, TctaIni, TctaFin, CmbOrd}) w->installEventFilter(this);

    const auto catalogo =
        os::hasInstallation() ? listados::LeeCatalogo(os::resolvePath(os::joinPath(CarpetaPrograma, "cliproKov.ini")))
                              : std::nullopt;
    if (!catalogo) {
        os::interaction().message("Faltan los datos de configuración para poder sacar el listado", 64, "");
        FaltaConfiguracion = true;
        sel_ = std::make_unique<listados::SeleccionColumnas>(std::vector<listados::EntradaCatalogo>{});
    } else {
        sel_ = std::make_unique<listados::SeleccionColumnas>(*catalogo);
        for (const auto& e : *catalogo) {
            auto* it = new QListWidgetItem(QString::fromStdString(e.descripcion), LstCampos);
            it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
            it->setCheckState(Qt::Unchecked);
        }
    }
    connect(LstCampos, &QListWidget::itemChanged, this, [this](QListWidgetItem* it) {
        sel_->marca(static_cast<std::size_t>(LstCampos->row(it)), it->checkState() == Qt::Checked);
        CargaSeleccionados();
    });
    CambiaTipo();
    CargaSeleccionados();
}

FrmLGenInf::~FrmLGenInf() = default;

void FrmLGenInf::CambiaTipo()
{
    const auto r = listados::RangoPorTipo(CmbTip->currentText().toStdString(), NivelSubcuenta > 0 ? NivelSubcuenta : 8);
    TctaIni->setText(QString::fromStdString(r.inicial));
    TctaFin->setText(QString::fromStdString(r.final_));
    Ttit->setText(QString::fromStdString(r.titulo));
}

void FrmLGenInf::CargaSeleccionados()
{
    const bool alguna = sel_->algunaMarcada();
    FrRangos->setEnabled(alguna);
    LstSel->clear();
    for (std::size_t i : sel_->seleccionados())
        LstSel->addItem(QString::fromStdString(sel_->catalogo()[i].descripcion));
    CmbOrd->clear();
    for (std::size_t i : sel_->orden()) CmbOrd->addItem(QString::fromStdString(sel_->catalogo()[i].descripcion));
    if (CmbOrd->count()) CmbOrd->setCurrentIndex(0);
    if (!alguna) chkAlerta->setChecked(false);
    // Hiding keeps the tick: the alert filter still applies.
    chkAlerta->setVisible(alguna && sel_->alertaMarcada());
    txtLLin->setText(QString::number(sel_->longitudDetalle()));
    const bool papel = alguna && sel_->cabeEnPapel();
    const auto acciones = Zrtool1->actions();
    acciones[0]->setEnabled(papel);
    acciones[1]->setEnabled(papel);
    acciones[2]->setEnabled(alguna);
    acciones[3]->setEnabled(alguna);
    lblTamano->setVisible(alguna && !sel_->cabeEnPapel());
}

bool FrmLGenInf::ValidaRangos(int cual, bool ambos)
{
    // An account number is expanded; other text opens the list of the
    // customer and supplier groups.
    const auto valida = [](QLineEdit* campo) {
        ComunKovUfe::DatosSubcuenta datos;
        const std::string cuenta =
            ComunKovUfe::EligeSubcuenta(campo, "40,41,43,44,49,523,524", false, false, datos, false, "FrmLGenInf");
        campo->setText(QString::fromStdString(cuenta == "-1" ? std::string() : cuenta));
        if (campo->text().isEmpty()) {
            campo->setFocus();
            return false;
        }
        return true;
    };
    if ((cual == 1 || ambos) && !valida(TctaIni)) return false;
    if ((cual == 2 || ambos) && !valida(TctaFin)) return false;
    return true;
}

bool FrmLGenInf::criterios(listados::CriteriosCliPro& c)
{
    if (!ValidaRangos(1, true)) return false;
    c.cuentaInicial = TctaIni->text().trimmed().toStdString();
    c.cuentaFinal = TctaFin->text().trimmed().toStdString();
    if (c.cuentaInicial.empty() || c.cuentaFinal.empty()) {
        (c.cuentaInicial.empty() ? TctaIni : TctaFin)->setFocus();
        return false;
    }
    c.titulo = Ttit->text().toStdString();
    const QDate f = QDate::fromString(TxtFechaListado->text(), QStringLiteral("dd/MM/yyyy"));
    c.fechaListado = f.isValid() ? db::Date::ymd(f.year(), f.month(), f.day()) : db::Date{};
    c.soloAlertas = chkAlerta->isChecked();
    c.ordenacion = static_cast<std::size_t>(std::max(CmbOrd->currentIndex(), 0));
    return true;
}

void FrmLGenInf::GeneraListado(const std::string& modo)
{
    listados::CriteriosCliPro c;
    if (!sel_->algunaMarcada() || !criterios(c)) return;
    listados::ListadoLeido l;
    try {
        l = listados::LeeListado(CadenaConexionEmpresa, *sel_, c);
    } catch (const db::DbError&) {
        return; // the data layer has reported it
    }
    if (l.filas.empty()) {
        os::interaction().message("No existen datos para el listado", 64, "");
        return;
    }
    if (modo == "V") {
        std::vector<db::Value> lineas;
        for (auto& x : l.lineas()) lineas.emplace_back(std::move(x));
        db::FieldInfo campo;
        campo.name = "Resul";
        auto* v = new FrmVistaP(nullptr);
        v->setAttribute(Qt::WA_DeleteOnClose);
        v->Titulo = Ttit->text();
        v->Courier = QStringLiteral("S");
        v->Filas = db::RowSet::fromValues({campo}, std::move(lineas), db::CursorKind::Static);
        if (v->Carga())
            v->show();
        else
            delete v;
        return;
    }
    const QDate hoy = QDate::currentDate();
    try {
        auto doc = std::make_shared<report::Document>(listados::InformeCliPro(
            reports::layoutFile("LcliproS.rpt"), l, std::to_string(CodEmpresa) + " - " + NomEmpresa, c,
            db::Date::ymd(hoy.year(), hoy.month(), hoy.day())));
        if (modo == "P") {
            report::preview(doc);
        } else {
            QPrinter impresora;
            QPrintDialog dialogo(&impresora, this);
            if (dialogo.exec() == QDialog::Accepted) report::printOn(*doc, impresora);
        }
    } catch (const report::ReportError& e) {
        os::interaction().message(e.what(), 64, "");
    }
}

std::string FrmLGenInf::ExportaHoja()
{
    listados::CriteriosCliPro c;
    if (!sel_->algunaMarcada() || !criterios(c)) return {};
    try {
        const listados::ListadoLeido l = listados::LeeListado(CadenaConexionEmpresa, *sel_, c);
        const auto carpeta = os::makeFolders("C:\\zudivir");
        const auto fichero = report::nombreExportacion(carpeta, c.titulo, ".xlsx");
        report::escribeHoja(listados::HojaCliPro(l, c.titulo, NomEmpresa), fichero);
        ModPdf::AbreDocumento(fichero.string());
        return fichero.string();
    } catch (const db::DbError&) {
        return {};
    } catch (const std::exception& e) {
        os::interaction().message(std::string("Se ha producido un error. Fallo: ") + e.what(), 64, "");
        return {};
    }
}

bool FrmLGenInf::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == TctaIni || o == TctaFin) {
        if (!enter) return false;
        // A subaccount that does not check keeps the focus in its field.
        if (ValidaRangos(o == TctaIni ? 1 : 2, false)) (o == TctaIni ? TctaFin : static_cast<QWidget*>(CmbOrd))->setFocus();
        return true;
    }
    if (o == CmbTip || o == CmbOrd) {
        if (enter) {
            (o == CmbTip ? TctaIni : Ttit)->setFocus();
            return true;
        }
        if (k == Qt::Key_Up && o == CmbOrd) {
            TctaFin->setFocus();
            return true;
        }
        // The choice changes with the mouse or by typing only.
        return k == Qt::Key_PageDown || k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Down ||
               k == Qt::Key_Up || k == Qt::Key_Left || k == Qt::Key_Right;
    }
    return QWidget::eventFilter(o, e);
}

void FrmLGenInf::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dialogs::frameOf(this)->close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmLGenInf::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FaltaConfiguracion) QTimer::singleShot(0, this, [this] { dialogs::frameOf(this)->close(); });
}

void FrmLGenInf::closeEvent(QCloseEvent* event)
{
    QWidget* yo = this;
    ComunKovUfe::CierraFormulario(yo);
    QWidget::closeEvent(event);
}
