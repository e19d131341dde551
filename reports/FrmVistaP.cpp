#include "reports/FrmVistaP.h"

#include "core/data/ModSQL.h"
#include "core/dialogs/FrmCreaFiltro.h"
#include "core/windows/ModPdfAbridor.h"
#include "platform/os/Paths.h"
#include "platform/report/Hoja.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/report/Layout.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/GridPrint.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

using kovra::ui::Grid;

FrmVistaP::FrmVistaP(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmVistaP"));
    auto* v = new QVBoxLayout(this);
    Zrtool1 = new QToolBar(this);
    Zrtool1->setObjectName(QStringLiteral("Zrtool1"));
    const struct {
        const char* nombre;
        const char* texto;
        const char* tip;
    } botones[] = {{"BtnFiltro", "Filtro", "Establecer Filtro"},
                   {"BorraFiltro", "BorraFiltro", "Borra el Filtro Actual"},
                   {"BtnImprimir", "Imprimir", "Imprimir"},
                   {"BtnHoja", "Exp XLS", "Exportar datos a una hoja de cálculo"},
                   {"BtnSalir", "Salir", "Salir"}};
    for (const auto& b : botones) {
        QAction* a = Zrtool1->addAction(QString::fromUtf8(b.texto));
        a->setObjectName(QString::fromLatin1(b.nombre));
        a->setToolTip(QString::fromUtf8(b.tip));
    }
    connect(Zrtool1->actions()[0], &QAction::triggered, this, [this] { Filtrar(); });
    connect(Zrtool1->actions()[1], &QAction::triggered, this, [this] { BorraFiltro(); });
    connect(Zrtool1->actions()[2], &QAction::triggered, this, [this] { Imprime(); });
    connect(Zrtool1->actions()[3], &QAction::triggered, this, [this] {
        try {
            const auto fichero = kovra::report::nombreExportacion(kovra::os::makeFolders("C:\\zudivir"),
                                                                  Titulo.toStdString(), ".xlsx");
            Exporta(fichero.string());
            kovra::ModPdf::AbreDocumento(fichero.string());
        } catch (const std::exception& e) {
            kovra::os::interaction().message(std::string("Error en la exportación. ") + e.what(), 64, "");
        }
    });
    connect(Zrtool1->actions()[4], &QAction::triggered, this, [this] { close(); });
    v->addWidget(Zrtool1);
    auto* filtro = new QLabel(QStringLiteral("Filtro.."), this);
    Tfiltro = new QLineEdit(this);
    Tfiltro->setObjectName(QStringLiteral("Tfiltro"));
    Tfiltro->setReadOnly(true);
    Tfiltro->setMaxLength(500);
    auto* h = new QHBoxLayout;
    h->addWidget(filtro);
    h->addWidget(Tfiltro);
    v->addLayout(h);
    pctPres = new QLabel(QStringLiteral("CARGANDO DATOS"), this);
    pctPres->setObjectName(QStringLiteral("pctPres"));
    v->addWidget(pctPres);
    GVistaP = new Grid(this);
    GVistaP->setObjectName(QStringLiteral("GVistaP"));
    GVistaP->setColumnFooters(false); // the preview shows no totals row
    v->addWidget(GVistaP, 1);
    DatVP = new kovra::ui::GridDataSource(GVistaP, this);
    resize(800, 500);
}

FrmVistaP::~FrmVistaP() = default;

bool FrmVistaP::Carga()
{
    setWindowTitle(Titulo);
    if (!CDatos()) return false;
    pctPres->hide();
    for (int c = 0; c < GVistaP->columnCount(); ++c) GVistaP->column(c).autoSize();
    if (Courier == QStringLiteral("S")) GVistaP->setFont(QFont(QStringLiteral("Courier"), 9));
    return true;
}

bool FrmVistaP::CDatos()
{
    DatVP->setConnectionString(Ncon);
    DatVP->setRecordSource(Ordat);
    try {
        if (Filas)
            DatVP->setRecordset(*Filas);
        else
            DatVP->refresh();
    } catch (const kovra::db::DbError&) {
        return false; // the data layer has reported it
    }
    FormatoGrid();
    if (GVistaP->rowCount() == 0) {
        kovra::os::interaction().message("No existen datos en la condicion especificada", 64, "");
        return false;
    }
    return true;
}

void FrmVistaP::FormatoGrid()
{
    for (int c = 0; c < GVistaP->columnCount(); ++c) {
        auto col = GVistaP->column(c);
        col.setNumberFormat(QString::fromStdString(kovra::ModSQL::FormatoCampo(col.fieldType())));
    }
}

void FrmVistaP::Filtrar()
{
    if (GVistaP->rowCount() == 0) return;
    FrmCreaFiltro f(this);
    f.Registros = &DatVP->recordset();
    f.Muestra();
    if (!f.Filtro.empty()) {
        Tfiltro->setText(f.TextoCondicion);
        DatVP->setFilter(f.Filtro);
    }
    GVistaP->setFocus();
}

void FrmVistaP::BorraFiltro()
{
    if (!Tfiltro->text().isEmpty()) {
        Tfiltro->clear();
        CDatos();
        FormatoGrid();
    }
    GVistaP->setFocus();
}

void FrmVistaP::Imprime()
{
    kovra::ui::GridPrintInfo info(*GVistaP);
    info.pageHeader = windowTitle();
    info.previewCaption = windowTitle();
    info.setSettingsOrientation(1);
    try {
        info.printPreview();
    } catch (const kovra::report::ReportError& e) {
        kovra::os::interaction().message(e.what(), 64, "");
    }
}

void FrmVistaP::Exporta(const std::string& fichero)
{
    kovra::ui::exportaRejilla(*GVistaP, fichero, {}, {Titulo.toStdString()});
}

void FrmVistaP::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

FrmLista::FrmLista(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLista"));
    setWindowTitle(QStringLiteral("Listado de Consulta de Selección."));
    auto* v = new QVBoxLayout(this);
    Zrtool1 = new QToolBar(this);
    Zrtool1->setObjectName(QStringLiteral("Zrtool1"));
    QAction* imprimir = Zrtool1->addAction(QStringLiteral("Imprimir"));
    imprimir->setObjectName(QStringLiteral("BtnImprimir"));
    QAction* salir = Zrtool1->addAction(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("BtnSalir"));
    connect(salir, &QAction::triggered, this, [this] { close(); });
    v->addWidget(Zrtool1);
    Texto = new QTextEdit(this);
    Texto->setObjectName(QStringLiteral("Texto"));
    Texto->setFont(QFont(QStringLiteral("Courier New"), 9));
    v->addWidget(Texto, 1);
}

void FrmLista::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
