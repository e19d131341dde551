#include "reports/FrmLgenEmp.h"

#include "core/data/Globales.h"
#include "core/dialogs/Elegir.h"
#include "core/shell/Comandos.h"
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
#include "reports/VentanasListados.h"
#include "core/dialogs/ProgramWindows.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace kovra;

namespace {
const char* const kBotones[][3] = {{"BtnImprimir", "Imprimir", "Imprimir el listado"},
                                   {"BtnVista", "Vista Previa", "Vista previa del listado"},
                                   {"BtnPantalla", "Pantalla", "Ver el listado en pantalla"},
                                   {"BtnHoja", "Exp XLS", "Exportar datos a Excel"},
                                   {"BtnSalir", "Salir", "Salir"}};
constexpr const char* kComando = "FrmLgenEmp";
constexpr const char* kCatalogo = "empreKovra.ini";

QPointer<FrmLgenEmp>& abierta()
{
    static QPointer<FrmLgenEmp> v;
    return v;
}
} // namespace

FrmLgenEmp::FrmLgenEmp(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLgenEmp"));
    setWindowTitle(QStringLiteral("Generación de Informes"));
    auto* v = new QVBoxLayout(this);
    Zrtool1 = new QToolBar(this);
    Zrtool1->setObjectName(QStringLiteral("Zrtool1"));
    for (const auto& b : kBotones) {
        QAction* a = Zrtool1->addAction(QString::fromUtf8(b[1]));
        a->setObjectName(QString::fromLatin1(b[0]));
        a->setToolTip(QString::fromUtf8(b[2]));
    }
    const auto acciones = Zrtool1->actions();
    connect(acciones[0], &QAction::triggered, this, [this] { GeneraListado("I"); });
    connect(acciones[1], &QAction::triggered, this, [this] { GeneraListado("P"); });
    connect(acciones[2], &QAction::triggered, this, [this] { GeneraListado("V"); });
    connect(acciones[3], &QAction::triggered, this, [this] { ExportaHoja(); });
    connect(acciones[4], &QAction::triggered, this, [this] { dialogs::frameOf(this)->close(); });
    v->addWidget(Zrtool1);
    auto* cabecera = new QLabel(QStringLiteral("Listado de Empresas"), this);
    cabecera->setObjectName(QStringLiteral("LblCabecera"));
    QFont f = cabecera->font();
    f.setBold(true);
    cabecera->setFont(f);
    v->addWidget(cabecera);

    auto* listas = new QHBoxLayout;
    LstCampos = new QListWidget(this);
    LstCampos->setObjectName(QStringLiteral("LstCampos"));
    LstSel = new QListWidget(this);
    LstSel->setObjectName(QStringLiteral("LstSel"));
    LstSel->setFocusPolicy(Qt::NoFocus);
    auto columna = [&](const char* titulo, QListWidget* lista) {
        auto* c = new QVBoxLayout;
        c->addWidget(new QLabel(QString::fromUtf8(titulo), this));
        c->addWidget(lista);
        listas->addLayout(c);
    };
    columna("Campos Disponibles ", LstCampos);
    columna("Seleccionados", LstSel);
    v->addLayout(listas, 1);

    FrRangos = new QGroupBox(QStringLiteral("Rangos Listado"), this);
    FrRangos->setObjectName(QStringLiteral("FrRangos"));
    auto* form = new QFormLayout(FrRangos);
    TctaIni = new QLineEdit(QStringLiteral("1"), FrRangos);
    TctaIni->setObjectName(QStringLiteral("TctaIni"));
    TctaFin = new QLineEdit(QStringLiteral("9999"), FrRangos);
    TctaFin->setObjectName(QStringLiteral("TctaFin"));
    for (QLineEdit* e : {TctaIni, TctaFin}) {
        e->setMaxLength(4);
        e->setMaximumWidth(80);
    }
    auto* rango = new QHBoxLayout;
    rango->addWidget(new QLabel(QStringLiteral("Inicial"), FrRangos));
    rango->addWidget(TctaIni);
    rango->addWidget(new QLabel(QStringLiteral("Final"), FrRangos));
    rango->addWidget(TctaFin);
    rango->addStretch(1);
    CmbBaja = new QComboBox(FrRangos);
    CmbBaja->setObjectName(QStringLiteral("CmbBaja"));
    CmbBaja->addItems({QStringLiteral("1 - Todas las empresas"), QStringLiteral("2 - Empresas de alta"),
                       QStringLiteral("3 - Empresas de baja")});
    CmbBaja->setCurrentIndex(0);
    CmbOrd = new QComboBox(FrRangos);
    CmbOrd->setObjectName(QStringLiteral("CmbOrd"));
    Ttit = new QLineEdit(QString::fromLatin1(listados::kTituloEmpresas), FrRangos);
    Ttit->setObjectName(QStringLiteral("Ttit"));
    txtLLin = new QLineEdit(FrRangos);
    txtLLin->setObjectName(QStringLiteral("txtLLin"));
    txtLLin->setReadOnly(true);
    txtLLin->setFocusPolicy(Qt::NoFocus);
    txtLLin->setMaximumWidth(80);
    form->addRow(QStringLiteral("  Rangos Empresas"), rango);
    form->addRow(QStringLiteral("  Empresas de Baja"), CmbBaja);
    form->addRow(QStringLiteral("  Ordenación"), CmbOrd);
    form->addRow(QStringLiteral("  Titulo Listado"), Ttit);
    form->addRow(QStringLiteral("Longitud del detalle............"), txtLLin);
    v->addWidget(FrRangos);
    lblTamano = new QLabel(
        QStringLiteral("Límite de tamaño maximo alcanzado. Solo podrá hacer vista previa o exportar a excel."), this);
    lblTamano->setObjectName(QStringLiteral("lblTamano"));
    lblTamano->setStyleSheet(QStringLiteral("color: #c00000"));
    v->addWidget(lblTamano);
    for (QWidget* w : std::initializer_list<QWidget*>{TctaIni, TctaFin, CmbBaja, CmbOrd}) w->installEventFilter(this);

    const auto catalogo =
        os::hasInstallation() ? listados::LeeCatalogo(os::resolvePath(os::joinPath(CarpetaPrograma, kCatalogo)))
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
    CargaSeleccionados();
    resize(720, 600);
}

FrmLgenEmp::~FrmLgenEmp() = default;

void FrmLgenEmp::Registra()
{
    Comandos::Registra(QString::fromLatin1(kComando), [] {
        if (abierta()) {
            QWidget* marco = dialogs::frameOf(abierta());
            marco->raise();
            marco->activateWindow();
            return;
        }
        auto* w = new FrmLgenEmp(nullptr);
        w->setAttribute(Qt::WA_DeleteOnClose);
        abierta() = w;
        reports::MuestraListado(w);
    });
}

void FrmLgenEmp::Quita() { Comandos::Quita(QString::fromLatin1(kComando)); }

void FrmLgenEmp::CargaSeleccionados()
{
    const bool alguna = sel_->algunaMarcada();
    FrRangos->setEnabled(alguna);
    LstSel->clear();
    for (std::size_t i : sel_->seleccionados())
        LstSel->addItem(QString::fromStdString(sel_->catalogo()[i].descripcion));
    CmbOrd->clear();
    for (std::size_t i : sel_->orden()) CmbOrd->addItem(QString::fromStdString(sel_->catalogo()[i].descripcion));
    if (CmbOrd->count()) CmbOrd->setCurrentIndex(0);
    txtLLin->setText(QString::number(sel_->longitudDetalle()));
    const bool papel = alguna && sel_->cabeEnPapel();
    const auto acciones = Zrtool1->actions();
    acciones[0]->setEnabled(papel);
    acciones[1]->setEnabled(papel);
    acciones[2]->setEnabled(alguna);
    acciones[3]->setEnabled(alguna);
    lblTamano->setVisible(alguna && !sel_->cabeEnPapel());
}

bool FrmLgenEmp::ValidaRangos(int cual, bool ambos)
{
    // The whole range needs no look-up; any other code must be a company the
    // user may open.
    const auto valida = [](QLineEdit* campo, const char* libre) {
        if (campo->text().trimmed() == QLatin1String(libre)) return true;
        const std::string codigo = Elegir::EligeEmpresa(campo, false, true, false);
        campo->setText(QString::fromStdString(codigo));
        if (codigo.empty()) {
            campo->setFocus();
            return false;
        }
        return true;
    };
    if ((cual == 1 || ambos) && !valida(TctaIni, "1")) return false;
    if ((cual == 2 || ambos) && !valida(TctaFin, "9999")) return false;
    return true;
}

bool FrmLgenEmp::criterios(listados::CriteriosEmpresas& c)
{
    if (!ValidaRangos(1, true)) return false;
    c.inicial = TctaIni->text().trimmed().toLongLong();
    c.final_ = TctaFin->text().trimmed().toLongLong();
    c.bajas = CmbBaja->currentText().isEmpty() ? '1' : CmbBaja->currentText().at(0).toLatin1();
    c.titulo = Ttit->text().toStdString();
    c.ordenacion = static_cast<std::size_t>(std::max(CmbOrd->currentIndex(), 0));
    c.ejercicio = std::atoll(EjercicioActual.c_str());
    return true;
}

bool FrmLgenEmp::lee(listados::ListadoEmpresas& l, listados::CriteriosEmpresas& c)
{
    if (!sel_->algunaMarcada() || !criterios(c)) return false;
    LstCampos->setFocus();
    try {
        l = listados::LeeListadoEmpresas(CadenaConexionEmpreKovra, *sel_, c);
    } catch (const listados::CampoNoValido& e) {
        os::interaction().message(std::string("error ") + e.what(), 64, "");
        return false;
    } catch (const db::DbError&) {
        return false; // the data layer has reported it
    }
    return true;
}

void FrmLgenEmp::GeneraListado(const std::string& modo)
{
    listados::CriteriosEmpresas c;
    listados::ListadoEmpresas l;
    if (!lee(l, c)) return;
    if (l.filas.empty()) {
        os::interaction().message("No existen datos para el listado", 64, "");
        return;
    }
    if (modo == "V") {
        std::vector<db::FieldInfo> campos(1);
        campos[0].name = "Resul";
        std::vector<db::Value> valores;
        auto lineas = l.lineas();
        auto notas = l.notas();
        if (l.conNotas) {
            campos.push_back({});
            campos[1].name = "Notas";
        }
        for (std::size_t i = 0; i < lineas.size(); ++i) {
            valores.emplace_back(std::move(lineas[i]));
            if (l.conNotas) valores.emplace_back(std::move(notas[i]));
        }
        auto* vista = new FrmVistaP(nullptr);
        vista->setAttribute(Qt::WA_DeleteOnClose);
        vista->Titulo = Ttit->text();
        vista->Courier = QStringLiteral("S");
        vista->Filas = db::RowSet::fromValues(std::move(campos), std::move(valores), db::CursorKind::Static);
        if (vista->Carga())
            vista->show();
        else
            delete vista;
        return;
    }
    const QDate hoy = QDate::currentDate();
    try {
        auto doc = std::make_shared<report::Document>(listados::InformeEmpresas(
            reports::layoutFile("LEmpKovS18.rpt"), l, c.titulo, db::Date::ymd(hoy.year(), hoy.month(), hoy.day())));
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

std::string FrmLgenEmp::ExportaHoja()
{
    listados::CriteriosEmpresas c;
    listados::ListadoEmpresas l;
    if (!lee(l, c)) return {};
    try {
        const auto carpeta = os::makeFolders("C:\\zudivir");
        const auto fichero = report::nombreExportacion(carpeta, c.titulo, ".xlsx");
        report::escribeHoja(listados::HojaEmpresas(l, c.titulo), fichero);
        ModPdf::AbreDocumento(fichero.string());
        return fichero.string();
    } catch (const std::exception& e) {
        os::interaction().message(std::string("Se ha producido un error. Para utilizar esta opción debe tener "
                                              "instalado excel 97 o superior, salvo excel 2007. Fallo: ") +
                                      e.what(),
                                  64, "");
        return {};
    }
}

bool FrmLgenEmp::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == TctaIni || o == TctaFin) {
        if (!enter) return false;
        // A code that does not check keeps the focus in its field.
        if (ValidaRangos(o == TctaIni ? 1 : 2, false)) (o == TctaIni ? TctaFin : static_cast<QWidget*>(CmbBaja))->setFocus();
        return true;
    }
    if (o == CmbBaja || o == CmbOrd) {
        if (k == Qt::Key_Up) {
            (o == CmbBaja ? static_cast<QWidget*>(CmbOrd) : TctaFin)->setFocus();
            return true;
        }
        if (enter) {
            (o == CmbBaja ? static_cast<QWidget*>(Ttit) : CmbBaja)->setFocus();
            return true;
        }
        // The choice changes with the mouse or by typing only.
        return k == Qt::Key_PageDown || k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Down ||
               k == Qt::Key_Left || k == Qt::Key_Right;
    }
    return QWidget::eventFilter(o, e);
}

void FrmLgenEmp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dialogs::frameOf(this)->close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmLgenEmp::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (FaltaConfiguracion) QTimer::singleShot(0, this, [this] { dialogs::frameOf(this)->close(); });
}

void FrmLgenEmp::closeEvent(QCloseEvent* event)
{
    QWidget* yo = this;
    ComunKovUfe::CierraFormulario(yo);
    QWidget::closeEvent(event);
}
