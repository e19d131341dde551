#include "companies/window/FElegirEmpresa.h"
#include "companies/window/FrmEmpresas.h"

#include "companies/ElegirEmpresa.h"
#include "companies/ProcesosElegir.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/common/MMainInicio.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/ModComGesDoc.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/Mutilidades.h"
#include "core/dialogs/ComGrid.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/shell/Comandos.h"
#include "core/shell/Frmini1.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/windows/ModPdf.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

namespace kovra::companies {
namespace {

QPointer<FElegirEmpresa>& unico()
{
    static QPointer<FElegirEmpresa> e;
    return e;
}

QString id(const char* control) { return QStringLiteral("FElegirEmpresa.%1_Click").arg(QString::fromLatin1(control)); }

const QString kEntrar = QStringLiteral("FElegirEmpresa.GEmp_DblClick");
const QString kCerrar = QStringLiteral("FElegirEmpresa.Cerrar");

bool abreEmpresa(std::int32_t codigo)
{
    if (MMain::enganches().AbrirEmpresa) return MMain::enganches().AbrirEmpresa(codigo, false);
    return ComunC::AbrirEmpresa(codigo, false);
}

std::string dosCifras() { return EjercicioActual.size() >= 2 ? EjercicioActual.substr(EjercicioActual.size() - 2) : ""; }

// The pictures of the notes column: a note ('S') and a warning ('A').
class DelegadoNotas : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        const QString v = i.data(Qt::DisplayRole).toString();
        QStyleOptionViewItem sin = o;
        sin.text.clear();
        QStyledItemDelegate::paint(p, sin, QModelIndex());
        if (v != QLatin1String("S") && v != QLatin1String("A")) return;
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const int lado = std::min(o.rect.height() - 4, 14);
        const QRect r(o.rect.center().x() - lado / 2, o.rect.center().y() - lado / 2, lado, lado);
        if (v == QLatin1String("S")) {
            p->setPen(QColor(0x80, 0x60, 0x00));
            p->setBrush(QColor(0xff, 0xe0, 0x70));
            p->drawRect(r.adjusted(1, 0, -1, 0));
            for (int y = r.top() + 4; y < r.bottom() - 1; y += 3) p->drawLine(r.left() + 3, y, r.right() - 3, y);
        } else {
            QPolygon t;
            t << QPoint(r.center().x(), r.top()) << r.bottomLeft() << r.bottomRight();
            p->setPen(QColor(0x90, 0x10, 0x10));
            p->setBrush(QColor(0xe5, 0x39, 0x35));
            p->drawPolygon(t);
            p->setPen(Qt::white);
            p->drawLine(r.center().x(), r.top() + 4, r.center().x(), r.bottom() - 4);
        }
        p->restore();
    }
};

struct Item {
    const char* control;   // nullptr: separator; "" with caption: submenu
    const char* texto;
    int nivel;             // 0 menu bar, 1 submenu, 2 sub-submenu
};

// The chooser's menu bar, in order.
const std::vector<Item>& items()
{
    static const std::vector<Item> i = {
        {"mnuemp", "Datos Empresa", 0},
        {"", "&Registro Mercantil", 0},
        {"mnuleglib", "Legalización de Libros", 1},
        {"mnuImpCAnu", "Cuentas Anuales", 1},
        {"mnuMod200", "Modelo 200", 0},
        {"Mnuimha", "&Impresos Hacienda", 0},
        {"", "&Listados de utilidad", 0},
        {"MnuEtiq", "Etiquetas", 1},
        {"", "&Utilidades", 0},
        {"Mnuinst", "&Datos de Instalación", 1},
        {nullptr, nullptr, 1},
        {"munCambNiv", "Cambio &Nivel Subcuentas", 1},
        {"mnutra", "&Traspaso entre Contabilidades", 1},
        {nullptr, nullptr, 1},
        {"mnuActRet", "Actualizar Retención", 1},
        {"", "&Mantenimientos", 1},
        {"mnuplant", "&Plan Tipo", 2},
        {"mnumayt", "&Subcuentas Tipo", 2},
        {"mnucont", "&Conceptos Tipo", 2},
        {"mnufpt", "&Formas Pago Tipo", 2},
        {"mnuFijT", "Astos &Fijos Tipo", 2},
        {"mnupret", "&Astos Predefinidos Tipo", 2},
        {"mnuPreNueT", "&Astos Predefinidos por Celdas Tipo", 2},
        {"mnuRefCat", "&Referencias Catastrales", 2},
        {"mnuMantBic", "Códigos Bic / Swif", 2},
        {nullptr, nullptr, 2},
        {"mnuMas", "Másca&ras", 2},
        {"mnuMascLR", "Máscaras Libros/Renta", 2},
        {"", "&Depuración de datos", 1},
        {"MnudepNif", "Eliminar Nif Duplicados", 2},
        {"MnudepEmp", "Eliminar Empresas Duplicadas", 2},
        {"mnureccta", "Crear recargo en Ctas de Iva", 2},
        {"mnuActDirPrin", "Actualizar Direccion Principal", 2},
        {nullptr, nullptr, 1},
        {"mnuConfLIva", "Configuración asiento liquidación IVA", 1},
        {nullptr, nullptr, 1},
        {"mnuconfubiquo", "Configuración Ubyquo", 1},
        {"mnuconfbrivoscan", "Configuración BrivoScan", 1},
        {nullptr, nullptr, 1},
        {"mnuActfecC", "Actualización fecha control", 1},
        {"mnubon80", "Cálculo Minoración por aplicación deducción Art. 110.3 c)", 1},
        {nullptr, nullptr, 1},
        {"mnuActTodas", "Proceso Actualización", 1},
        {"Mnuayu", "&Ayuda", 0},
        {"", "&Servicios Web", 0},
        {"mnuOperIntra", "Operadores Intracomunitarios", 1},
        {"mnuinzra", "Página Principal de Varnel", 1},
        {"mnuemail", "&Enviar Correo a Varnel", 1},
    };
    return i;
}

// The command an item runs: the labels keep the name the application gave them.
QString comandoDe(const char* control)
{
    if (QLatin1String(control) == QLatin1String("MnuEtiq")) return QStringLiteral("FElegirEmpresa.MnuEtiq");
    if (QLatin1String(control) == QLatin1String("Mnuayu")) return QStringLiteral("FrmPanAyuda");
    return id(control);
}

} // namespace

FElegirEmpresa* FElegirEmpresa::instancia() { return unico().data(); }

FElegirEmpresa* FElegirEmpresa::Muestra()
{
    if (FElegirEmpresa* e = unico().data()) {
        dialogs::frameOf(e)->raise();
        return e;
    }
    auto* e = new FElegirEmpresa();
    unico() = e;
    if (Frmini1* principal = Frmini1::instancia()) {
        QMdiSubWindow* marco = principal->AnadeHija(e);
        marco->showNormal();
        marco->resize(dialogs::px(12600), dialogs::px(6600));
        principal->EstadoSinEmpresa();
    } else {
        e->show();
    }
    ComunKovUfe::CentrarFormulario(e, true);
    e->grid_->setFocus();
    QTimer::singleShot(0, e, [e] { e->PrimeraActivacion(); });
    return e;
}

FElegirEmpresa::FElegirEmpresa()
{
    setObjectName(QStringLiteral("FElegirEmpresa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Colaborador.empty() ? QStringLiteral("Empresas") : QString::fromStdString(Colaborador));

    auto* titulo = new QLabel(QStringLiteral("CONTABILIDAD"), this);
    titulo->setObjectName(QStringLiteral("Label2"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titulo->setFont(f);
    label3_ = new QLabel(QString::fromStdString(EjercicioActual), this);
    label3_->setObjectName(QStringLiteral("Label3"));
    label3_->setFont(f);
    label3_->setStyleSheet(QStringLiteral("color: #1f3f7f;"));

    // The version label: the first line of Verkov<yy>.txt of the program folder.
    lblver_ = new QLabel(this);
    lblver_->setObjectName(QStringLiteral("Lblver"));
    lblver_->setToolTip(QStringLiteral("Mostrar Histórico de Versiones"));
    lblver_->setCursor(Qt::PointingHandCursor);
    {
        std::ifstream in(os::resolvePath(os::joinPath(CarpetaPrograma, "Verkov" + dosCifras() + ".txt")));
        std::string linea;
        if (in && std::getline(in, linea)) {
            while (!linea.empty() && (linea.back() == ' ' || linea.back() == '\r')) linea.pop_back();
            while (!linea.empty() && linea.front() == ' ') linea.erase(0, 1);
            lblver_->setText(QString::fromStdString(linea));
        }
    }
    lblver_->installEventFilter(this);

    recientes_ = new QCheckBox(QStringLiteral("Ver Recientes"), this);
    recientes_->setObjectName(QStringLiteral("chkRecientes"));
    connect(recientes_, &QCheckBox::clicked, this, [this] {
        Cargar(0, false);
        if (grid_->isEnabled()) grid_->setFocus();
    });

    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("GEmp"));
    datos_ = new ui::GridDataSource(grid_, this);
    datos_->setObjectName(QStringLiteral("DatEmp"));
    ComGrid::ConfiguraGrid(*grid_, 0, true, 0, false);
    const auto& campos = CamposElegir();
    const char* titulos[] = {"Código", "Nombre", "Cif", "Nivel", "Tipo", "Notas"};
    const int anchos[] = {900, 4500, 1400, 800, 1500, 700};
    for (std::size_t i = 0; i < campos.size(); ++i)
        grid_->addColumn(QString::fromStdString(campos[i]), QString::fromUtf8(titulos[i])).setWidthTwips(anchos[i]);
    grid_->column(3).setNumberFormat(QStringLiteral("#,##0"));
    std::vector<ui::GridValueItem> tipos;
    for (const char* t : {"A", "P", "S"})
        tipos.push_back({QString::fromLatin1(t), QString::fromStdString(TipoBalance(t)), {}});
    grid_->column(4).setValueItems(std::move(tipos));
    grid_->holdFields();
    grid_->view()->setItemDelegateForColumn(5, new DelegadoNotas(grid_));

    connect(grid_, &ui::Grid::dblClick, this, [this] {
        if (!datos_->bofAndEof()) AbreEmp();
    });
    connect(grid_, &ui::Grid::headClick, this, [this](int c) { Cargar(c, true); });
    connect(grid_, &ui::Grid::filterChange, this,
            [this] { ComGrid::AplicaFiltroGrid(*grid_, *datos_, datos_->recordSource(), false); });
    connect(grid_, &ui::Grid::keyDown, this, [this](int& tecla, Qt::KeyboardModifiers) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            tecla = 0;
            if (!datos_->bofAndEof()) AbreEmp();
            return;
        }
        ComGrid::TeclaGrid(tecla, *grid_, *datos_);
    });
    connect(grid_, &ui::Grid::rowColChange, this, [this](int fila, int columna) {
        ComGrid::FiltroColumnaGrid(*grid_, fila, columna);
        const int r = grid_->row();
        grid_->setToolTip(r >= 0 && r < grid_->rowCount()
                              ? QString::fromStdString(AvisoCnae(db::toText(grid_->fieldValue(r, QStringLiteral("notap")))))
                              : QString());
    });

    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("MenuElegir"));
    menu_->setNativeMenuBar(false);
    creaMenus();

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(titulo);
    cabecera->addSpacing(20);
    cabecera->addWidget(recientes_);
    cabecera->addStretch(1);
    cabecera->addWidget(lblver_);
    cabecera->addSpacing(12);
    cabecera->addWidget(label3_);
    auto* todo = new QVBoxLayout(this);
    todo->setMenuBar(menu_);
    todo->addLayout(cabecera);
    todo->addWidget(grid_, 1);

    // The user's restriction of the tax forms.
    if (!TieneAccesoModelos()) AccesoModelos = false;

    Cargar(0, false);
    ComGrid::OrdenaGridCampo(*grid_, 0);
    Comandos::Registra(kEntrar, [] {
        if (auto* e = FElegirEmpresa::instancia()) e->AbreEmp();
    });
    Comandos::Registra(kCerrar, [] {
        if (auto* e = FElegirEmpresa::instancia()) e->Cerrar();
    });
}

FElegirEmpresa::~FElegirEmpresa()
{
    Comandos::Quita(kEntrar);
    Comandos::Quita(kCerrar);
}

void FElegirEmpresa::creaMenus()
{
    QMenu* padres[3] = {nullptr, nullptr, nullptr};
    for (const Item& it : items()) {
        QMenu* padre = it.nivel == 0 ? nullptr : padres[it.nivel - 1];
        if (!it.control) {
            if (padre) padre->addSeparator();
            continue;
        }
        const QString texto = QString::fromUtf8(it.texto);
        if (!*it.control) {
            QMenu* m = padre ? padre->addMenu(texto) : menu_->addMenu(texto);
            padres[it.nivel] = m;
            continue;
        }
        QAction* a = padre ? padre->addAction(texto) : menu_->addAction(texto);
        a->setObjectName(QString::fromLatin1(it.control));
        const QString cmd = comandoDe(it.control);
        connect(a, &QAction::triggered, this, [cmd] { Comandos::Ejecuta(cmd); });
        a->setEnabled(Comandos::Disponible(cmd));
        connect(&Comandos::avisador(), &Comandos::Avisador::cambiado, a, [a, cmd](const QString& cambiado) {
            if (cambiado == cmd) a->setEnabled(Comandos::Disponible(cmd));
        });
    }
    // Not in this edition, and hidden when the launcher started the program.
    for (QMenu* m : menu_->findChildren<QMenu*>())
        if (m->title() == QLatin1String("&Registro Mercantil")) m->menuAction()->setEnabled(false);
    for (QAction* a : menu_->findChildren<QAction*>()) {
        if (a->objectName() == QLatin1String("mnuMod200")) a->setEnabled(false);
        if (a->objectName() == QLatin1String("Mnuimha")) a->setEnabled(a->isEnabled() && AccesoModelos);
        if (a->objectName() == QLatin1String("Mnuinst") && !ParametrosInicio.empty()) a->setVisible(false);
    }
}

void FElegirEmpresa::Cargar(int columna, bool cambia)
{
    const std::string direccion = ComGrid::OrdenaGrid(columna, *grid_, cambia);
    columnaOrden_ = columna;
    OrdenElegir orden{columna, direccion == "Desc"};
    const std::string recientes = ModComGesDoc::LeerEmpresasRecientes("C");
    const db::SqlText s = SentenciaEmpresas(orden, recientes_->isChecked(), recientes);
    ComGrid::EnlazaAdodc(*datos_, s, CadenaConexionEmpreKovra, true);
    // The filter bar's texts stay through a new order or the recent list.
    if (hayFiltros()) ComGrid::AplicaFiltroGrid(*grid_, *datos_, datos_->recordSource(), false);
}

void FElegirEmpresa::AbreEmp()
{
    const int fila = grid_->row();
    if (fila < 0 || grid_->rowCount() == 0) return;
    const auto codigo = static_cast<std::int32_t>(std::stoll("0" + db::toText(grid_->fieldValue(fila, QStringLiteral("Emp_cod")))));
    if (abreEmpresa(codigo)) dialogs::frameOf(this)->close();
}

bool FElegirEmpresa::hayFiltros()
{
    try {
        return !ComGrid::CondicionFiltro(datos_->recordSource().sql, *grid_).vacia();
    } catch (const std::exception&) {
        return false;
    }
}

void FElegirEmpresa::Cerrar()
{
    switch (Escape(recientes_->isChecked(), hayFiltros())) {
    case PasoEscape::QuitaRecientes:
        recientes_->setChecked(false);
        Cargar(0, false);
        return;
    case PasoEscape::QuitaFiltros:
        ComGrid::QuitaFiltroGrid(*grid_, *datos_);
        Cargar(columnaOrden_, false);
        return;
    case PasoEscape::CierraPrograma:
        break;
    }
    if (Frmini1* principal = Frmini1::instancia()) {
        int cancelar = 0;
        principal->MDIForm_QueryUnload(cancelar, 0);
        return;
    }
    dialogs::frameOf(this)->close();
}

void FElegirEmpresa::PrimeraActivacion()
{
    if (!primera_) return;
    primera_ = false;
    switch (companies::PrimeraActivacion(CodEmpresa, CrearEmpresa, NifNuevaEmpresa)) {
    case Arranque::Nada: return;
    case Arranque::CreaEmpresa:
        NifEmpresa = NifNuevaEmpresa;
        FrmEmpresas::Muestra(std::to_string(CodEmpresa));
        return;
    case Arranque::AbreEmpresa:
        if (abreEmpresa(CodEmpresa)) dialogs::frameOf(this)->close();
        return;
    }
}

void FElegirEmpresa::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        ModPdf::AbreManual();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        Cerrar();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

bool FElegirEmpresa::eventFilter(QObject* objeto, QEvent* evento)
{
    // The version history of the program folder, when it is there.
    if (objeto == lblver_ && evento->type() == QEvent::MouseButtonRelease) {
        const std::string historia = os::joinPath(CarpetaPrograma, "kovraw" + dosCifras() + ".pdf");
        if (std::filesystem::exists(os::resolvePath(historia))) Mutilidades::AbrirFichero(historia);
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

void InstalaElegirEmpresa()
{
    MMain::enganches().MuestraElegirEmpresa = [] { FElegirEmpresa::Muestra(); };
    const auto noDisponible = [] {
        os::interaction().message("Opcion no disponible en el año " + EjercicioActual, 64, "");
    };
    Comandos::Registra(id("mnuleglib"), noDisponible);
    Comandos::Registra(id("mnuMod200"), noDisponible);
    Comandos::Registra(id("mnubon80"), [] { os::interaction().message("Opción no disponible", 64, ""); });
    Comandos::Registra(id("mnureccta"), [] { CreaRecargoIva(); });
    Comandos::Registra(id("mnuActDirPrin"), [] {
        ModComKovUfeRen::AsignaDireccionPrincipal(
            [](bool mostrar, const std::string& texto) { os::progress().report(mostrar, texto, false); });
    });
    Comandos::Registra(id("Mnuimha"), [] { AbreImpresos(); });
    Comandos::Registra(id("mnuOperIntra"), [] { ComunKovUfe::AbreSedeAeat(); });
}

} // namespace kovra::companies
