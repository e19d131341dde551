#include "journal/window/FrmBuscaDoc.h"

#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"
#include "journal/AdjuntosDiario.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QStyle>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kovra::journal {

namespace {

const QString kOtrosSitios = QStringLiteral("Otros sitios…");
const QString kEscritorio = QStringLiteral("Escritorio");
const QString kDocumentos = QStringLiteral("Mis Documentos");
constexpr int kClave = Qt::UserRole + 1;

QIcon icono(IconoDoc i, const QStyle* s)
{
    switch (i) {
    case IconoDoc::Programa: return s->standardIcon(QStyle::SP_ComputerIcon);
    case IconoDoc::BaseDatos: return s->standardIcon(QStyle::SP_DriveHDIcon);
    case IconoDoc::Archivo: return s->standardIcon(QStyle::SP_DirIcon);
    case IconoDoc::Generico: return s->standardIcon(QStyle::SP_FileIcon);
    default: return s->standardIcon(QStyle::SP_FileDialogContentsView);
    }
}

std::string rutaSistema(const std::string& carpeta)
{
    if (carpeta.empty()) return {};
    try {
        return os::resolvePath(carpeta).string();
    } catch (const std::exception&) {
        return carpeta;
    }
}

} // namespace

FrmBuscaDoc::FrmBuscaDoc(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBuscaDoc"));
    setWindowTitle(QStringLiteral("Seleccione el documento a adjuntar"));
    auto* caja = new QVBoxLayout(this);
    auto* cuerpo = new QHBoxLayout;
    caja->addLayout(cuerpo, 1);

    marcoCarpetas_ = new QGroupBox(QStringLiteral("Carpetas"), this);
    auto* mc = new QVBoxLayout(marcoCarpetas_);
    CmbUbicaciones = new QComboBox(marcoCarpetas_);
    CmbUbicaciones->setObjectName(QStringLiteral("CmbUbicaciones"));
    mc->addWidget(CmbUbicaciones);
    modeloCarpetas_ = new QFileSystemModel(this);
    modeloCarpetas_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    modeloCarpetas_->setRootPath(QDir::rootPath());
    ArbolCarpetas = new QTreeView(marcoCarpetas_);
    ArbolCarpetas->setObjectName(QStringLiteral("ArbolCarpetas"));
    ArbolCarpetas->setModel(modeloCarpetas_);
    for (int c = 1; c < modeloCarpetas_->columnCount(); ++c) ArbolCarpetas->hideColumn(c);
    ArbolCarpetas->setHeaderHidden(true);
    mc->addWidget(ArbolCarpetas);
    cuerpo->addWidget(marcoCarpetas_, 1);

    auto* marcoFicheros = new QGroupBox(QStringLiteral("Ficheros"), this);
    auto* mf = new QVBoxLayout(marcoFicheros);
    LstFicheros = new QTreeWidget(marcoFicheros);
    LstFicheros->setObjectName(QStringLiteral("LstFicheros"));
    LstFicheros->setColumnCount(3);
    LstFicheros->setHeaderLabels({QString(), QStringLiteral("Fichero"), QStringLiteral("Fecha")});
    LstFicheros->setRootIsDecorated(false);
    LstFicheros->setSelectionMode(QAbstractItemView::ExtendedSelection);
    LstFicheros->header()->setSectionsClickable(true);
    LstFicheros->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    mf->addWidget(LstFicheros);
    auto* tipos = new QHBoxLayout;
    const char* textos[] = {"  .Doc", "  .Pdf", "  .Txt", "  .Tif"};
    for (int i = 0; i < 4; ++i) {
        ChkTipo[i] = new QCheckBox(QString::fromUtf8(textos[i]), marcoFicheros);
        ChkTipo[i]->setObjectName(QStringLiteral("ChkTipo%1").arg(i));
        tipos->addWidget(ChkTipo[i]);
        connect(ChkTipo[i], &QCheckBox::toggled, this, [this] { CargarFicheros(); });
    }
    mf->addLayout(tipos);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Buscar"), marcoFicheros));
    TxtBuscar = new QLineEdit(marcoFicheros);
    TxtBuscar->setObjectName(QStringLiteral("TxtBuscar"));
    TxtBuscar->installEventFilter(this);
    busca->addWidget(TxtBuscar);
    mf->addLayout(busca);
    cuerpo->addWidget(marcoFicheros, 1);

    auto* botones = new QHBoxLayout;
    auto boton = [&](const QString& texto, const QString& nombre) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        botones->addWidget(b);
        return b;
    };
    CmdVer = boton(QStringLiteral("&Ver documento"), QStringLiteral("CmdVer"));
    CmdAdjuntar = boton(QStringLiteral("&Adjuntar"), QStringLiteral("CmdAdjuntar"));
    CmdCopiar = boton(QStringLiteral("&Copiar"), QStringLiteral("CmdCopiar"));
    CmdMover = boton(QStringLiteral("&Mover"), QStringLiteral("CmdMover"));
    CmdModo = boton(QStringLiteral("&Otras ubicaciones"), QStringLiteral("CmdModo"));
    CmdSalir = boton(QStringLiteral("&Salir"), QStringLiteral("CmdSalir"));
    caja->addLayout(botones);

    connect(CmdVer, &QPushButton::clicked, this, &FrmBuscaDoc::VerDocumento);
    connect(CmdAdjuntar, &QPushButton::clicked, this, [this] { Elige("ADJUNTAR"); });
    connect(CmdCopiar, &QPushButton::clicked, this, [this] { Elige("COPIAR"); });
    connect(CmdMover, &QPushButton::clicked, this, [this] { Elige("MOVER"); });
    connect(CmdSalir, &QPushButton::clicked, this, [this] { Elige("ESC"); });
    connect(CmdModo, &QPushButton::clicked, this, [this] {
        if (modoGestor_) {
            otrasUbicaciones();
        } else {
            PonModoGestor(true);
            carpetaActual_ = CarpetaTercero();
            CargarFicheros();
        }
    });
    connect(LstFicheros, &QTreeWidget::itemDoubleClicked, this, [this] { VerDocumento(); });
    connect(LstFicheros->header(), &QHeaderView::sectionClicked, this, &FrmBuscaDoc::OrdenaColumna);
    connect(ArbolCarpetas->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { carpetaCambiada(modeloCarpetas_->filePath(i)); });
    connect(CmbUbicaciones, qOverload<int>(&QComboBox::activated), this, &FrmBuscaDoc::IrAUbicacion);
}

std::string FrmBuscaDoc::CarpetaTercero() const
{
    const auto relativa = kovra::journal::CarpetaTercero(dni);
    return relativa ? rutaSistema(CarpetaGesDoc + *relativa) : std::string();
}

void FrmBuscaDoc::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!abierta_) {
        abierta_ = true;
        Abre();
    }
}

void FrmBuscaDoc::Abre()
{
    carpetaActual_ = CarpetaTercero();
    if (CargarFicheros())
        PonModoGestor(true);
    else
        otrasUbicaciones();
}

void FrmBuscaDoc::otrasUbicaciones()
{
    PonModoGestor(false);
    std::string recordada = CarpetaRecordada(CodEmpresa);
    if (recordada.empty()) recordada = QDir::homePath().toStdString();
    carpetaActual_ = rutaSistema(recordada);
    std::error_code ec;
    if (std::filesystem::is_directory(carpetaActual_, ec))
        IrACarpeta(carpetaActual_);
    else
        os::interaction().message("Otras: No existe la ruta " + recordada, 64, "");
    CargarFicheros();
}

void FrmBuscaDoc::PonModoGestor(bool gestor)
{
    modoGestor_ = gestor;
    marcoCarpetas_->setVisible(!gestor);
    CmdAdjuntar->setVisible(gestor);
    CmdCopiar->setVisible(!gestor);
    CmdMover->setVisible(!gestor);
    CmdModo->setText(gestor ? QStringLiteral("&Otras ubicaciones") : QStringLiteral("&Gestor documental"));
    resize(gestor ? 533 : 717, 394);
    if (!gestor) cargarUnidades();
}

void FrmBuscaDoc::cargarUnidades()
{
    CmbUbicaciones->clear();
    const QStyle* s = style();
    CmbUbicaciones->addItem(s->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Carpeta personal"),
                            QDir::homePath());
    CmbUbicaciones->addItem(s->standardIcon(QStyle::SP_DesktopIcon), kEscritorio,
                            QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    CmbUbicaciones->addItem(s->standardIcon(QStyle::SP_DirIcon), kDocumentos,
                            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady()) continue;
        const QString raiz = v.rootPath();
        if (raiz != QStringLiteral("/") && !raiz.startsWith(QStringLiteral("/media")) &&
            !raiz.startsWith(QStringLiteral("/mnt")) && !raiz.startsWith(QStringLiteral("/run/media")))
            continue;
        CmbUbicaciones->addItem(s->standardIcon(QStyle::SP_DriveHDIcon),
                                v.displayName().isEmpty() ? raiz : v.displayName() + QStringLiteral(" (") + raiz + ")",
                                raiz);
    }
    CmbUbicaciones->addItem(s->standardIcon(QStyle::SP_DriveNetIcon), kOtrosSitios, QString());
    CmbUbicaciones->setCurrentIndex(0);
}

void FrmBuscaDoc::IrAUbicacion(int item)
{
    if (item < 0) {
        IrACarpeta(QDir::rootPath().toStdString());
        return;
    }
    if (CmbUbicaciones->itemText(item) == kOtrosSitios) {
        QFileDialog dialogo(this, QStringLiteral("Selección de fichero"), QString::fromStdString(carpetaActual_));
        dialogo.setObjectName(QStringLiteral("DlgOtrosSitios"));
        dialogo.setFileMode(QFileDialog::Directory);
        dialogo.setOption(QFileDialog::ShowDirsOnly);
        if (ui::ModalRunner::exec(dialogo) == QDialog::Accepted && !dialogo.selectedFiles().isEmpty())
            IrACarpeta(dialogo.selectedFiles().first().toStdString());
        return;
    }
    QString ruta = CmbUbicaciones->itemData(item).toString();
    if (ruta.isEmpty()) ruta = QDir::homePath();
    if (!QDir(ruta).exists()) {
        os::interaction().message("El dispositivo no está disponible", 64, "");
        return;
    }
    if (ruta.toStdString() != carpetaActual_) IrACarpeta(ruta.toStdString());
}

void FrmBuscaDoc::IrACarpeta(const std::string& carpeta)
{
    const QModelIndex i = modeloCarpetas_->index(QString::fromStdString(carpeta));
    moviendoArbol_ = true;
    if (i.isValid()) {
        ArbolCarpetas->setCurrentIndex(i);
        ArbolCarpetas->scrollTo(i);
    }
    moviendoArbol_ = false;
    carpetaCambiada(QString::fromStdString(carpeta));
}

void FrmBuscaDoc::carpetaCambiada(const QString& ruta)
{
    if (moviendoArbol_ || ruta.isEmpty()) return;
    carpetaActual_ = ruta.toStdString();
    CargarFicheros();
}

bool FrmBuscaDoc::CargarFicheros()
{
    LstFicheros->clear();
    const auto patrones = PatronesTipo(ChkTipo[0]->isChecked(), ChkTipo[1]->isChecked(), ChkTipo[2]->isChecked(),
                                       ChkTipo[3]->isChecked());
    const auto ficheros = ListaFicheros(carpetaActual_, patrones);
    const bool progreso = ficheros.size() > 30;
    if (progreso) os::progress().report(true, "Cargando Ficheros Espere...", false);
    for (const auto& f : ficheros) {
        auto* item = new QTreeWidgetItem(LstFicheros);
        item->setIcon(0, icono(IconoFichero(f.nombre), style()));
        item->setText(1, QString::fromStdString(f.nombre));
        item->setText(2, QString::fromStdString(f.fecha));
    }
    descendente_ = false;
    if (progreso) os::progress().report(false, "", true);
    return !ficheros.empty();
}

std::vector<std::string> FrmBuscaDoc::Nombres() const
{
    std::vector<std::string> r;
    for (int i = 0; i < LstFicheros->topLevelItemCount(); ++i)
        r.push_back(LstFicheros->topLevelItem(i)->text(1).toStdString());
    return r;
}

void FrmBuscaDoc::OrdenaColumna(int columna)
{
    if (columna < 1) return;
    descendente_ = !descendente_;
    std::vector<QTreeWidgetItem*> filas;
    while (LstFicheros->topLevelItemCount() > 0) filas.push_back(LstFicheros->takeTopLevelItem(0));
    auto clave = [columna](const QTreeWidgetItem* i) {
        return columna == 2 ? ClaveFecha(i->text(2).toStdString()) : i->text(1).toLower().toStdString();
    };
    std::stable_sort(filas.begin(), filas.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return descendente_ ? clave(b) < clave(a) : clave(a) < clave(b);
    });
    for (auto* f : filas) LstFicheros->addTopLevelItem(f);
}

void FrmBuscaDoc::Busca(const QString& texto)
{
    std::string t = texto.toStdString();
    if (QuitaPorcientoFinal(t)) {
        TxtBuscar->setText(QString::fromStdString(t));
    }
    const int fila = BuscarValor(t, Nombres());
    if (fila < 0) return;
    QTreeWidgetItem* item = LstFicheros->topLevelItem(fila);
    LstFicheros->clearSelection();
    LstFicheros->setCurrentItem(item);
    item->setSelected(true);
    LstFicheros->scrollToItem(item);
}

void FrmBuscaDoc::VerDocumento()
{
    const auto sel = LstFicheros->selectedItems();
    if (sel.isEmpty()) {
        os::interaction().message("No hay ningún documento seleccionado.", 64, "");
        return;
    }
    QTreeWidgetItem* primero = *std::min_element(sel.begin(), sel.end(), [this](auto* a, auto* b) {
        return LstFicheros->indexOfTopLevelItem(a) < LstFicheros->indexOfTopLevelItem(b);
    });
    Mutilidades::AbrirFichero((std::filesystem::path(carpetaActual_) / primero->text(1).toStdString()).string());
}

void FrmBuscaDoc::Elige(const std::string& accion)
{
    if (accion == "ESC") {
        Accion = "ESC";
        Tag.clear();
        reject();
        return;
    }
    const auto sel = LstFicheros->selectedItems();
    if (sel.isEmpty()) {
        os::interaction().message("No hay ningún documento seleccionado.", 64, "");
        return;
    }
    QTreeWidgetItem* primero = *std::min_element(sel.begin(), sel.end(), [this](auto* a, auto* b) {
        return LstFicheros->indexOfTopLevelItem(a) < LstFicheros->indexOfTopLevelItem(b);
    });
    Accion = accion;
    Tag = primero->text(1).toStdString();
    RutaDoc = carpetaActual_;
    if (accion == "COPIAR" || accion == "MOVER") RecuerdaCarpeta(CodEmpresa, RutaDoc);
    accept();
}

void FrmBuscaDoc::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Elige("ESC");
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmBuscaDoc::eventFilter(QObject* o, QEvent* e)
{
    if (o == TxtBuscar && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            VerDocumento();
            return true;
        }
    }
    if (o == TxtBuscar && e->type() == QEvent::KeyRelease) Busca(TxtBuscar->text());
    return QDialog::eventFilter(o, e);
}

} // namespace kovra::journal
