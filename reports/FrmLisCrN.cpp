#include "reports/FrmLisCrN.h"

#include "platform/report/Document.h"

#include "platform/report/Output.h"
#include "platform/report/Preview.h"
#include "platform/ui/ModalRunner.h"
#include "reports/PageView.h"
#include "reports/RunnerSettings.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <optional>
#include <QVBoxLayout>

namespace {

struct Boton {
    const char* nombre;
    const char* tip;
};

// The toolbar by position; empty entries are separators and the three places
// that hold the page counter (4), the search text (11) and the zoom list (14).
const Boton kBotones[21] = {
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"BtnPrimero", "Primer Registro"},
    {"BtnAnterior", "Registro anterior"},
    {nullptr, nullptr},
    {"BtnSiguiente", "Registro siguiente"},
    {"BtnUltimo", "Último Registro"},
    {nullptr, nullptr},
    {"BtnImprimir", "Imprimir"},
    {"BtnImpresora", "Cambiar Impresora"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"BtnBuscar", "Buscar Texto"},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    {"BtnPdf", "Exportar a Pdf"},
    {"BtnHoja", "Exportar a Excel"},
    {"BtnExportar", "Exportar"},
    {nullptr, nullptr},
    {"BtnSalir", "Salir"},
};

std::optional<QStyle::StandardPixmap> iconoBoton(int boton)
{
    switch (boton) {
    case 2: return QStyle::SP_MediaSkipBackward;
    case 3: return QStyle::SP_MediaSeekBackward;
    case 5: return QStyle::SP_MediaSeekForward;
    case 6: return QStyle::SP_MediaSkipForward;
    case 12: return QStyle::SP_FileDialogContentsView;
    default: return std::nullopt;
    }
}

const char* const kFiltroPdf = "Documento Pdf (*.pdf)";
const char* const kFiltroHoja = "Libro Excel (*.xlsx)";

} // namespace

FrmLisCrN::FrmLisCrN(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmLisCrN"));
    setWindowTitle(QStringLiteral("Visor de Listados."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // The whole screen, also where no window manager maximises it.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) setGeometry(pantalla->availableGeometry());
    setWindowState(Qt::WindowMaximized);

    Toolbar2 = new QToolBar(this);
    Toolbar2->setObjectName(QStringLiteral("Toolbar2"));
    Lblpag = new QLabel(this);
    Lblpag->setObjectName(QStringLiteral("Lblpag"));
    Lblpag->setAlignment(Qt::AlignCenter);
    Lblpag->setMinimumWidth(110);
    Txtbus = new QLineEdit(this);
    Txtbus->setObjectName(QStringLiteral("Txtbus"));
    Txtbus->setMaximumWidth(200);
    Cmbpor = new QComboBox(this);
    Cmbpor->setObjectName(QStringLiteral("Cmbpor"));
    Cmbpor->addItems({"400%", "200%", "150%", "100%", "75%", "50%", "Encajar"});
    Cmbpor->setCurrentIndex(-1);
    connect(Cmbpor, &QComboBox::activated, this, [this] { Cmbpor_Click(); });

    for (int i = 1; i <= 20; ++i) {
        if (i == 4) Toolbar2->addWidget(Lblpag);
        else if (i == 11) Toolbar2->addWidget(Txtbus);
        else if (i == 14) Toolbar2->addWidget(Cmbpor);
        else if (!kBotones[i].nombre) Toolbar2->addSeparator();
        else {
            QAction* a = Toolbar2->addAction(QString::fromUtf8(kBotones[i].tip));
            a->setObjectName(QString::fromLatin1(kBotones[i].nombre));
            // The moves between pages and the search show as pictures (their
            // text is the tooltip), so that on a 1280-pixel screen every
            // button, "Exportar" and "Salir" included, has its place.
            if (const auto icono = iconoBoton(i)) a->setIcon(style()->standardIcon(*icono));
            a->setToolTip(QString::fromUtf8(kBotones[i].tip));
            connect(a, &QAction::triggered, this, [this, i] { Toolbar2_ButtonClick(i); });
        }
    }

    Crviewer11 = new kovra::reports::PageView(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Toolbar2);
    layout->addWidget(Crviewer11, 1);
}

FrmLisCrN::~FrmLisCrN() = default;

void FrmLisCrN::setCrp(std::shared_ptr<kovra::report::Document> crp)
{
    crp_ = std::move(crp);
    pagina_ = 0;
    total_ = 0;
    busquedaPagina_ = busquedaIndice_ = -1;
}

void FrmLisCrN::Imprime()
{
    try {
        Crviewer11->setDocument(crp_);
        total_ = crp_ ? crp_->pageCount() : 0;
        refrescaContador();
        Cmbpor->setCurrentIndex(3);
        Cmbpor_Click();
    } catch (const std::exception& e) {
        kovra::reports::message("Error " + std::to_string(ErrorInforme) + ". " + e.what());
    }
}

double FrmLisCrN::zoom() const { return Crviewer11->zoom(); }

QRectF FrmLisCrN::resaltado() const { return Crviewer11->highlight(); }

void FrmLisCrN::refrescaContador()
{
    Lblpag->setText(QStringLiteral("Pág: %1 de %2").arg(paginaActual()).arg(total_));
}

void FrmLisCrN::irAPagina(int pagina)
{
    if (!crp_ || total_ == 0) return;
    pagina_ = std::clamp(pagina, 0, total_ - 1);
    Crviewer11->setHighlight({});
    Crviewer11->showPage(pagina_);
}

void FrmLisCrN::Cmbpor_Click()
{
    const QString t = Cmbpor->currentText();
    if (t.contains('%')) Crviewer11->setZoom(t.left(t.indexOf('%')).toDouble());
    else if (t == QStringLiteral("Encajar")) Crviewer11->setZoom(0);
}

void FrmLisCrN::Toolbar2_ButtonClick(int posicion)
{
    try {
        switch (posicion) {
        case 2: irAPagina(0); break;
        case 3: irAPagina(pagina_ - 1); break;
        case 5: irAPagina(pagina_ + 1); break;
        case 6: irAPagina(total_ - 1); break;
        case 8: imprimir(); break;
        case 9: cambiarImpresora(); break;
        case 12:
            // A page that cannot be read for the search is passed over in silence.
            try {
                buscar();
            } catch (const std::exception&) {
            }
            break;
        case 16: exportar(Formato::Pdf); break;
        case 17: exportar(Formato::Hoja); break;
        case 18: exportar(Formato::Elegir); break;
        case 20: reject(); return;
        default: return;
        }
    } catch (const std::exception& e) {
        // A failed print or export is told to the user; the window goes on.
        kovra::reports::message(e.what());
    }
    refrescaContador();
}

void FrmLisCrN::buscar()
{
    const QString texto = Txtbus->text();
    if (texto.isEmpty()) {
        kovra::reports::message("Debe especificar el texto a buscar");
        Txtbus->setFocus();
        return;
    }
    if (!crp_) return;
    // From the text found last on this page onwards, page after page.
    int desde = busquedaPagina_ == pagina_ ? busquedaIndice_ + 1 : 0;
    for (int p = pagina_; p < total_; ++p, desde = 0) {
        const auto textos = crp_->pageText(p);
        for (int i = desde; i < static_cast<int>(textos.size()); ++i) {
            if (QString::fromStdString(textos[static_cast<std::size_t>(i)].text).contains(texto, Qt::CaseInsensitive)) {
                irAPagina(p);
                busquedaPagina_ = p;
                busquedaIndice_ = i;
                Crviewer11->setHighlight(textos[static_cast<std::size_t>(i)].rect);
                return;
            }
        }
    }
    QApplication::beep();
}

void FrmLisCrN::imprimir()
{
    if (!crp_) return;
    QPrintDialog dialogo(&printer_, this);
    dialogo.setObjectName(QStringLiteral("DlgImprimir"));
    dialogo.setMinMax(1, std::max(1, total_));
    if (kovra::ui::ModalRunner::exec(dialogo) != QDialog::Accepted) return;
    int desde = 0, hasta = 0;
    if (dialogo.printRange() == QAbstractPrintDialog::PageRange) {
        desde = dialogo.fromPage();
        hasta = dialogo.toPage();
    } else if (dialogo.printRange() == QAbstractPrintDialog::CurrentPage) {
        desde = hasta = paginaActual();
    }
    kovra::reports::applyPrinterHook(printer_, {});
    kovra::report::printOn(*crp_, printer_, desde, hasta);
}

void FrmLisCrN::cambiarImpresora()
{
    QPrintDialog dialogo(&printer_, this);
    dialogo.setObjectName(QStringLiteral("DlgImpresora"));
    dialogo.setWindowTitle(QStringLiteral("Cambiar Impresora"));
    kovra::ui::ModalRunner::exec(dialogo);
}

void FrmLisCrN::exportar(Formato formato)
{
    if (!crp_) return;
    QFileDialog dialogo(this, QString(), QString::fromStdString(kovra::reports::localFolder().string()));
    dialogo.setObjectName(QStringLiteral("DlgExportar"));
    dialogo.setOption(QFileDialog::DontUseNativeDialog, true);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    QStringList filtros;
    if (formato != Formato::Hoja) filtros << QString::fromUtf8(kFiltroPdf);
    if (formato != Formato::Pdf) filtros << QString::fromUtf8(kFiltroHoja);
    dialogo.setNameFilters(filtros);
    dialogo.setDefaultSuffix(formato == Formato::Hoja ? "xlsx" : "pdf");
    connect(&dialogo, &QFileDialog::filterSelected, &dialogo, [&dialogo](const QString& f) {
        dialogo.setDefaultSuffix(f == QString::fromUtf8(kFiltroHoja) ? "xlsx" : "pdf");
    });
    dialogo.selectFile(QString());
    if (kovra::ui::ModalRunner::exec(dialogo) != QDialog::Accepted) return;
    const QStringList elegidos = dialogo.selectedFiles();
    if (elegidos.isEmpty() || elegidos.first().isEmpty()) return;
    const QString fichero = elegidos.first();
    if (QFileInfo(fichero).isDir()) return;
    const bool hoja = formato == Formato::Hoja ||
                      (formato == Formato::Elegir && (dialogo.selectedNameFilter() == QString::fromUtf8(kFiltroHoja) ||
                                                      fichero.endsWith(".xlsx", Qt::CaseInsensitive)));
    if (hoja) kovra::report::writeXlsx(*crp_, fichero.toStdString());
    else kovra::report::writePdf(*crp_, fichero.toStdString());
}

void kovra::reports::installPreview()
{
    report::setPreviewer([](std::shared_ptr<report::Document> documento, const report::PreviewOptions& opciones) {
        FrmLisCrN visor;
        if (!opciones.caption.empty()) visor.setWindowTitle(QString::fromStdString(opciones.caption));
        visor.setCrp(std::move(documento));
        visor.Imprime();
        if (opciones.zoom > 0 && opciones.zoom != visor.zoom()) {
            const QString texto = QString::number(opciones.zoom) + '%';
            const int i = visor.Cmbpor->findText(texto);
            visor.Cmbpor->setCurrentIndex(i);
            if (i < 0) visor.Crviewer11->setZoom(opciones.zoom);
            else visor.Cmbpor_Click();
        }
        if (opciones.maximized) visor.setWindowState(visor.windowState() | Qt::WindowMaximized);
        ui::ModalRunner::exec(visor);
    });
}
