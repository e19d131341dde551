#include "journal/window/FrmNotApuntes.h"

#include "core/data/Globales.h"
#include "journal/window/Frmdiario.h"
#include "platform/os/Number.h"
#include "platform/report/Document.h"
#include "platform/report/Listing.h"
#include "platform/report/Output.h"
#include "platform/report/Preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cstdio>

namespace kovra::journal {

namespace {

std::string fechaCorta(const db::Date& d)
{
    if (d.year == 0) return {};
    char b[16];
    std::snprintf(b, sizeof b, "%02d/%02d/%02d", d.day, d.month, d.year % 100);
    return b;
}

// The seven columns of a row as the grid and the listing show them.
std::vector<std::string> textos(const FilaNota& f)
{
    return {os::formatNumberPicture(static_cast<double>(f.asiento), "#,###,##0"), fechaCorta(f.fecha), f.cuenta,
            f.descripcion, os::formatNumberPicture(f.debe, "###,###,##0.00"),
            os::formatNumberPicture(f.haber, "###,###,##0.00"), f.texto};
}

const char* const kColumnas[] = {"Apte", "Fecha", "Subcuenta", "Descripcion", "Debe", "Haber", "texto"};
constexpr bool kSoloApuntes[] = {true, true, false, false, true, true, false};

} // namespace

FrmNotApuntes::FrmNotApuntes(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmNotApuntes"));
    setWindowTitle(QStringLiteral("Notas Apuntes / SubCuenta"));
    auto* caja = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    CmdIrDiario = new QPushButton(QStringLiteral("Ir al Diario"), this);
    CmdIrDiario->setObjectName(QStringLiteral("CmdIrDiario"));
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("CmdImprimir"));
    auto* vista = new QPushButton(QStringLiteral("Vista Previa"), this);
    vista->setObjectName(QStringLiteral("CmdVista"));
    auto* salir = new QPushButton(QStringLiteral("Salir"), this);
    salir->setObjectName(QStringLiteral("CmdSalir"));
    for (auto* b : {CmdIrDiario, imprimir, vista, salir}) barra->addWidget(b);
    barra->addStretch();
    caja->addLayout(barra);
    LblCabe = new QLabel(this);
    LblCabe->setObjectName(QStringLiteral("LblCabe"));
    caja->addWidget(LblCabe);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Tipo Nota:"), this));
    CmbTipo = new QComboBox(this);
    CmbTipo->setObjectName(QStringLiteral("CmbTipo"));
    CmbTipo->addItems({QStringLiteral("Apuntes"), QStringLiteral("SubCuentas")});
    fila->addWidget(CmbTipo);
    fila->addStretch();
    caja->addLayout(fila);
    GNotAp = new QTableWidget(0, 7, this);
    GNotAp->setObjectName(QStringLiteral("GNotAp"));
    QStringList cab;
    for (const char* c : kColumnas) cab << QString::fromUtf8(c);
    GNotAp->setHorizontalHeaderLabels(cab);
    GNotAp->setSelectionBehavior(QAbstractItemView::SelectRows);
    GNotAp->setSelectionMode(QAbstractItemView::SingleSelection);
    GNotAp->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GNotAp->verticalHeader()->hide();
    GNotAp->horizontalHeader()->setSectionResizeMode(6, QHeaderView::Stretch);
    caja->addWidget(GNotAp, 1);
    TxtNot = new QPlainTextEdit(this);
    TxtNot->setObjectName(QStringLiteral("TxtNot"));
    TxtNot->setReadOnly(true);
    TxtNot->setMaximumHeight(90);
    caja->addWidget(new QLabel(QStringLiteral("Nota"), this));
    caja->addWidget(TxtNot);
    resize(820, 520);

    connect(CmbTipo, qOverload<int>(&QComboBox::currentIndexChanged), this, &FrmNotApuntes::CambiaTipo);
    connect(GNotAp, &QTableWidget::currentCellChanged, this, [this](int f) {
        TxtNot->setPlainText(f >= 0 && f < static_cast<int>(filas_.size())
                                 ? QString::fromStdString(filas_[static_cast<std::size_t>(f)].texto)
                                 : QString());
    });
    connect(GNotAp, &QTableWidget::cellDoubleClicked, this, [this] { IrAlDiario(); });
    connect(CmdIrDiario, &QPushButton::clicked, this, &FrmNotApuntes::IrAlDiario);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprime(false); });
    connect(vista, &QPushButton::clicked, this, [this] { Imprime(true); });
    connect(salir, &QPushButton::clicked, this, &QDialog::close);
    CambiaTipo(0);
}

TipoNota FrmNotApuntes::tipo() const { return CmbTipo->currentIndex() == 1 ? TipoNota::SubCuentas : TipoNota::Apuntes; }

void FrmNotApuntes::CambiaTipo(int item)
{
    const bool apuntes = item == 0;
    CmdIrDiario->setVisible(apuntes);
    for (int c = 0; c < 7; ++c) GNotAp->setColumnHidden(c, kSoloApuntes[c] && !apuntes);
    LblCabe->setText(QString::fromStdString(CabeceraNotas(apuntes ? TipoNota::Apuntes : TipoNota::SubCuentas)));
    Carga();
}

void FrmNotApuntes::Carga()
{
    filas_ = ListaNotas(tipo());
    const auto bandas = BandasNotas(filas_);
    GNotAp->setRowCount(0);
    GNotAp->setRowCount(static_cast<int>(filas_.size()));
    const QColor colores[] = {QColor(0xe3, 0xf2, 0xfd), QColor(0xff, 0xff, 0xff)};
    for (int f = 0; f < static_cast<int>(filas_.size()); ++f) {
        const auto t = textos(filas_[static_cast<std::size_t>(f)]);
        for (int c = 0; c < 7; ++c) {
            auto* item = new QTableWidgetItem(QString::fromStdString(t[static_cast<std::size_t>(c)]));
            if (c == 0 || c == 4 || c == 5) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setBackground(colores[bandas[static_cast<std::size_t>(f)] ? 0 : 1]);
            GNotAp->setItem(f, c, item);
        }
    }
    const bool hay = !filas_.empty();
    GNotAp->setEnabled(hay);
    CmdIrDiario->setEnabled(hay && tipo() == TipoNota::Apuntes);
    if (hay) GNotAp->setCurrentCell(0, 2);
    else TxtNot->clear();
    if (hay && GNotAp->isVisible()) GNotAp->setFocus();
}

void FrmNotApuntes::IrAlDiario()
{
    const int f = GNotAp->currentRow();
    if (f < 0 || f >= static_cast<int>(filas_.size())) return;
    const std::int64_t asiento = filas_[static_cast<std::size_t>(f)].asiento;
    // A subaccount's row names no entry: nothing to show in the journal.
    if (asiento <= 0) return;
    if (Frmdiario* d = Frmdiario::instancia()) {
        d->FormaSqlDia(6, 0, static_cast<std::int32_t>(asiento), {});
        if (d->isEnabled()) d->Gdiario()->setFocus();
    }
    close();
}

report::Listing FrmNotApuntes::Listado() const
{
    const bool apuntes = tipo() == TipoNota::Apuntes;
    report::Listing l;
    l.title = CabeceraNotas(tipo());
    l.page.landscape = true;
    l.header = {std::to_string(CodEmpresa) + " - " + NomEmpresa, l.title, "Página \\p"};
    l.repeatColumnHeaders = true;
    const double anchos[] = {18, 18, 24, 60, 25, 25, 100};
    for (int c = 0; c < 7; ++c) {
        report::ListingColumn col;
        col.caption = kColumnas[c];
        col.width = kSoloApuntes[c] && !apuntes ? 0 : anchos[c];
        col.numbers = c == 0 || c == 4 || c == 5;
        col.align = col.numbers ? report::Align::Right : report::Align::Left;
        l.columns.push_back(col);
    }
    for (const auto& f : filas_) l.rows.push_back(textos(f));
    return l;
}

void FrmNotApuntes::ImprimePdf(const std::filesystem::path& fichero)
{
    report::Document doc(report::listingReport(Listado()));
    report::writePdf(doc, fichero);
}

void FrmNotApuntes::Imprime(bool vista)
{
    auto doc = std::make_shared<report::Document>(report::listingReport(Listado()));
    if (vista) {
        report::preview(doc);
        return;
    }
    QPrinter impresora(QPrinter::HighResolution);
    report::printOn(*doc, impresora);
}

void FrmNotApuntes::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_PageDown: Carga(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: IrAlDiario(); return;
    default: QDialog::keyPressEvent(e);
    }
}

} // namespace kovra::journal
