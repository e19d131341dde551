#include "reports/FrmLplan.h"

#include "core/data/Globales.h"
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
#include <QToolBar>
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
    connect(a[3], &QAction::triggered, this, [this] { close(); });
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
    f->addRow(QStringLiteral("Fecha del listado..."), Txtfec);
    f->addRow(QStringLiteral("Orden del Listado.."), CmbOrd);
    f->addRow(LblFil, CmbFil);
    v->addLayout(f);
    Grid = new kovra::ui::Grid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    v->addWidget(Grid, 1);
    Data = new kovra::ui::GridDataSource(Grid, this);
    connect(TNiv, &QLineEdit::textChanged, this, [this] { CambiaNivel(); });
    resize(640, 520);
}

FrmLplan::~FrmLplan() = default;

void FrmLplan::CambiaNivel()
{
    const bool subcuentas = TNiv->text().toInt() >= 6;
    CmbFil->setVisible(subcuentas);
    LblFil->setVisible(subcuentas);
}

bool FrmLplan::Listar(const std::string& modo)
{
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

void FrmLplan::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
