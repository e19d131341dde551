#include "reports/FrmLplan.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/FrmVerCalen.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/windows/ModPdf.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "platform/report/Preview.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"
#include "reports/RunnerSettings.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace kovra;

FrmLplan::FrmLplan(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLplan"));
    setWindowTitle(QStringLiteral("Listado del Plan de Cuentas"));
    auto* v = new QVBoxLayout(this);
    Zrtool1 = new QToolBar(this);
    Zrtool1->setObjectName(QStringLiteral("Zrtool1"));
    const char* const botones[][2] = {
        {"BtnImprimir", "Imprimir"}, {"BtnVista", "Vista Previa"}, {"BtnPantalla", "Pantalla"}, {"BtnSalir", "Salir"}};
    for (const auto& b : botones) Zrtool1->addAction(QString::fromUtf8(b[1]))->setObjectName(QString::fromLatin1(b[0]));
    const auto a = Zrtool1->actions();
    connect(a[0], &QAction::triggered, this, [this] { Listar("I"); });
    connect(a[1], &QAction::triggered, this, [this] { Listar("P"); });
    connect(a[2], &QAction::triggered, this, [this] {
        if (Listar("V")) Grid->setFocus();
    });
    connect(a[3], &QAction::triggered, this, [this] { dialogs::frameOf(this)->close(); });
    v->addWidget(Zrtool1);

    const auto defecto = listados::CriteriosPlanPorDefecto(NivelSubcuenta > 0 ? NivelSubcuenta : 8);
    auto* f = new QFormLayout;
    auto campo = [&](QLineEdit*& e, const char* nombre, const QString& texto) {
        e = new QLineEdit(texto, this);
        e->setObjectName(QString::fromLatin1(nombre));
    };
    campo(TctaIni, "TctaIni", QString::fromStdString(defecto.inicial));
    campo(TctaFin, "TctaFin", QString::fromStdString(defecto.final_));
    campo(TNiv, "TNiv", QStringLiteral("6"));
    campo(Txtfec, "Txtfec", QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    TctaIni->setMaxLength(NivelSubcuenta > 0 ? NivelSubcuenta : 8);
    TctaFin->setMaxLength(NivelSubcuenta > 0 ? NivelSubcuenta : 8);
    TNiv->setMaxLength(1);
    CmbOrd = new QComboBox(this);
    CmbOrd->setObjectName(QStringLiteral("CmbOrd"));
    CmbOrd->addItems({QStringLiteral("Código"), QStringLiteral("Nombre")});
    CmbFil = new QComboBox(this);
    CmbFil->setObjectName(QStringLiteral("CmbFil"));
    CmbFil->addItems({QStringLiteral("TODAS"), QStringLiteral("SOLO VISIBLES"), QStringLiteral("SOLO OCULTAS")});
    LblFil = new QLabel(QStringLiteral("Filtro Listado.."), this);
    f->addRow(QStringLiteral("Código Inicial......."), TctaIni);
    f->addRow(QStringLiteral("Código Final.........."), TctaFin);
    f->addRow(QStringLiteral("Nivel a Listar (1,2,3,4,5,6)......."), TNiv);
    CmdCalendario = BotonCalendario(this, Txtfec, QStringLiteral("CmdCalendario"));
    auto* fecha = new QHBoxLayout;
    fecha->addWidget(Txtfec);
    fecha->addWidget(CmdCalendario);
    f->addRow(QStringLiteral("Fecha del listado..."), fecha);
    f->addRow(QStringLiteral("Orden del Listado.."), CmbOrd);
    f->addRow(LblFil, CmbFil);
    v->addLayout(f);
    Grid = new kovra::ui::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    v->addWidget(Grid, 1);
    Data = new kovra::ui::GridDataSource(Grid, this);
    LblAyuda = new QLabel(this);
    LblAyuda->setObjectName(QStringLiteral("LblAyuda"));
    v->addWidget(LblAyuda);
    connect(TNiv, &QLineEdit::textChanged, this, [this] { CambiaNivel(); });
    for (QWidget* w : std::initializer_list<QWidget*>{TctaIni, TctaFin, CmbOrd, CmbFil, Grid, Grid->view()})
        w->installEventFilter(this);
    connect(Grid, &kovra::ui::Grid::dblClick, this, [this] { Extracto(); });
    // Choosing a filter while the window is shown lists again.
    connect(CmbFil, &QComboBox::activated, this, [this] {
        if (isVisible() && Listar("V")) Grid->setFocus();
    });
    Grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid->view(), &QWidget::customContextMenuRequested, this, [this](const QPoint& punto) {
        const int fila = Grid->view()->rowAt(punto.y());
        if (fila < 0) return;
        Grid->setRow(fila);
        const QStringList opciones = OpcionesMenu(fila);
        if (opciones.isEmpty()) return;
        QMenu menu(this);
        for (const QString& o : opciones) menu.addAction(o);
        if (QAction* elegida = menu.exec(Grid->view()->viewport()->mapToGlobal(punto))) EjecutaMenu(elegida->text());
    });
    resize(640, 520);
}

FrmLplan::~FrmLplan() = default;

void FrmLplan::CambiaNivel()
{
    const bool subcuentas = TNiv->text().toInt() >= 6;
    CmbFil->setVisible(subcuentas);
    LblFil->setVisible(subcuentas);
}

bool FrmLplan::ValidaRango(int cual, bool ambos)
{
    const auto valida = [](QLineEdit* campo) {
        const std::string cuenta = Elegir::EligeCuenta(campo, false, false, false, false);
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

bool FrmLplan::Listar(const std::string& modo)
{
    if (!ValidaRango(1, true)) return false;
    listados::CriteriosPlan c;
    c.inicial = TctaIni->text().trimmed().toStdString();
    c.final_ = TctaFin->text().trimmed().toStdString();
    if (c.inicial.empty() || c.final_.empty()) {
        (c.inicial.empty() ? TctaIni : TctaFin)->setFocus();
        return false;
    }
    c.nivel = std::clamp(TNiv->text().toInt(), 1, 6);
    c.filtro = CmbFil->currentText().toStdString();
    c.ordenNombre = CmbOrd->currentIndex() == 1;
    report::Table filas;
    try {
        filas = listados::LeePlan(CadenaConexionEmpresa, c);
    } catch (const db::DbError&) {
        return false; // the data layer has reported it
    }
    if (filas.rows.empty()) {
        os::interaction().message("No existen datos para el listado", 64, "");
        return false;
    }
    if (modo == "V") {
        kovra::ui::GridData d;
        for (const auto& n : {"cuenta", "Nombre", "Baja"}) d.fields.push_back({QString::fromLatin1(n), db::FieldType::WChar, 0});
        for (auto& r : filas.rows) d.rows.push_back({r[0], r[1], r[3]});
        Grid->setData(std::move(d));
        Grid->column(0).setCaption(QStringLiteral("Cuenta"));
        Grid->column(1).setCaption(QStringLiteral("Título"));
        Grid->column(2).setCaption(QStringLiteral("Ocultas"));
        Grid->column(2).setVisible(c.nivel >= 6);
        nivelListado_ = c.nivel;
        return true;
    }
    try {
        auto doc = std::make_shared<report::Document>(listados::InformePlan(
            reports::layoutFile("LplanS.rpt"), std::move(filas), std::to_string(CodEmpresa) + " - " + NomEmpresa,
            Txtfec->text().toStdString(), c));
        if (modo == "P") {
            report::preview(doc);
        } else {
            QPrinter impresora;
            QPrintDialog dialogo(&impresora, this);
            if (dialogo.exec() == QDialog::Accepted) report::printOn(*doc, impresora);
        }
    } catch (const report::ReportError& e) {
        os::interaction().message(e.what(), 64, "");
        return false;
    }
    return true;
}

void FrmLplan::Extracto()
{
    const int fila = Grid->row();
    if (nivelListado_ < 6 || Grid->rowCount() == 0 || fila < 0) return;
    Ventanas::Propiedades p{{"AnaDiario", "S"}, {"Cuenta", db::toText(Grid->value(fila, 0))}};
    Ventanas::Muestra("FrmExtracto", p);
}

QStringList FrmLplan::OpcionesMenu(int fila) const
{
    if (nivelListado_ < 6 || fila < 0 || fila >= Grid->rowCount()) return {};
    const std::string cuenta = db::toText(Grid->value(fila, 0));
    if (db::toText(Grid->value(fila, 2)) == "S") return {QStringLiteral("Mostrar")};
    // Cash and partners' accounts are never hidden from here.
    if (cuenta.rfind("47", 0) == 0 || cuenta.rfind("555", 0) == 0) return {};
    return {QStringLiteral("Ocultar")};
}

void FrmLplan::EjecutaMenu(const QString& opcion)
{
    const int fila = Grid->row();
    if (!OpcionesMenu(fila).contains(opcion)) return;
    const std::string cuenta = db::toText(Grid->value(fila, 0));
    try {
        if (opcion == QLatin1String("Ocultar"))
            ComunKovUfe::BajaSubcuenta(cuenta, CadenaConexionEmpresa);
        else
            Elegir::ReactivaSubcuenta(cuenta);
    } catch (const db::DbError&) {
        return; // the data layer has reported it
    }
    // Listed again whatever the answer, and back on the same code.
    if (Listar("V")) colocaEn(cuenta);
}

void FrmLplan::colocaEn(const std::string& cuenta)
{
    int destino = 0;
    for (int i = 0; i < Grid->rowCount(); ++i)
        if (db::toText(Grid->value(i, 0)) >= cuenta) {
            destino = i;
            break;
        }
    if (Grid->rowCount()) Grid->setRow(destino);
}

bool FrmLplan::eventFilter(QObject* o, QEvent* e)
{
    if ((o == Grid || o == Grid->view()) && e->type() == QEvent::FocusIn)
        LblAyuda->setText(nivelListado_ >= 6 ? QStringLiteral("Enter o Doble Click en la Subcuenta para ver el Extracto")
                                             : QString());
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(o, e);
    const int k = static_cast<QKeyEvent*>(e)->key();
    const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
    if (o == Grid || o == Grid->view()) {
        if (!enter) return false;
        Extracto();
        return true;
    }
    if (o == TctaIni || o == TctaFin) {
        if (!enter) return false;
        // A code that does not check keeps the focus in its field.
        if (ValidaRango(o == TctaIni ? 1 : 2, false)) (o == TctaIni ? TctaFin : TNiv)->setFocus();
        return true;
    }
    if (o == CmbOrd || o == CmbFil) {
        if (enter) {
            if (o == CmbOrd && CmbFil->isVisible())
                CmbFil->setFocus();
            else if (Listar("V"))
                Grid->setFocus();
            return true;
        }
        if (k == Qt::Key_Up) {
            (o == CmbOrd ? static_cast<QWidget*>(Txtfec) : CmbOrd)->setFocus();
            return true;
        }
        return k == Qt::Key_PageDown || k == Qt::Key_End || k == Qt::Key_Home || k == Qt::Key_Down ||
               k == Qt::Key_Left || k == Qt::Key_Right;
    }
    return QWidget::eventFilter(o, e);
}

void FrmLplan::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        dialogs::frameOf(this)->close();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        ModPdf::AbreManual();
        return;
    }
    QWidget::keyPressEvent(event);
}

void FrmLplan::closeEvent(QCloseEvent* event)
{
    QWidget* yo = this;
    ComunKovUfe::CierraFormulario(yo);
    QWidget::closeEvent(event);
}
