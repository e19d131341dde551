#include "core/shell/Frmini1.h"

#include "core/shell/Comandos.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/shell/FrmPanAyuda.h"
#include "core/shell/MMain.h"
#include "core/windows/ModPdf.h"
#include "core/data/Globales.h"
#include "core/dialogs/FrmCalc.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/os/Paths.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWindowStateChangeEvent>

#include <algorithm>

namespace kovra {
namespace {

QPointer<Frmini1>& unica()
{
    static QPointer<Frmini1> f;
    return f;
}

constexpr const char* kCaption = "Rizovuvovizu";

const QString kAvisos = QStringLiteral("Frmini1.AbreAvisos");
const QString kCalculadora = QStringLiteral("FrmCalc");
const QString kAyuda = QStringLiteral("FrmPanAyuda");
const QString kManual = QStringLiteral("ModPdf.AbreManual");

struct DefBoton {
    int indice;
    const char* comando; // nullptr: separator
    const char* tooltip;
    const char* menu;
    const char* texto;  // caption in the menu
    const char* letras; // the picture's letters
    QRgb color;
};

// The buttons of the three toolbars, as the design numbers them.
const std::vector<DefBoton>& botonesBarra1()
{
    static const std::vector<DefBoton> b = {
        {1, "Frmdiario.mnufaccom_Click", "Facturas de Ingresos", "&Contabilidad", "Facturas de Ingresos", "FI", 0x2e7d32},
        {2, "Frmdiario.mnufacgas_Click", "Facturas de Gastos", "&Contabilidad", "Facturas de Gastos", "FG", 0xc62828},
        {3, "Frmdiario.MnuCaja_Click", "Asientos Simples", "&Contabilidad", "Asientos Simples", "AS", 0x1565c0},
        {4, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        {5, "Frmdiario.mnuconmay_Click", "Acumulados Mensuales", "&Contabilidad", "Acumulados Mensuales", "AM", 0x6a1b9a},
        {6, "Frmdiario.mnuconext_Click", "Extractos", "&Contabilidad", "Extractos", "EX", 0x6a1b9a},
        {7, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        {8, "Frmdiario.MnulPergan_Click", "Perdidas y Ganancias", "&Contabilidad", "Perdidas y Ganancias", "PG", 0x00838f},
        {9, "Frmdiario.Mnulbalan_Click", "Balance", "&Contabilidad", "Balance", "BA", 0x00838f},
        {10, "Frmdiario.mnuLibIva_Click", "Libros Iva", "&Contabilidad", "Libros Iva", "IVA", 0xef6c00},
        {11, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        {12, "Frmdiario.mnuInversiones_Click", "Inversiones", "&Contabilidad", "Inversiones", "IN", 0x4e342e},
        {13, "Frmdiario.mnuSubvenciones_Click", "Subvenciones", "&Contabilidad", "Subvenciones", "SU", 0x4e342e},
        {14, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        {15, "Frmdiario.mnuvenco_Click", "Vencimientos de Cobros", "&Contabilidad", "Vencimientos de Cobros", "VC", 0x283593},
        {16, "Frmdiario.mnuvenpa_Click", "Vencimientos de Pagos", "&Contabilidad", "Vencimientos de Pagos", "VP", 0x283593},
        {17, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        {18, "Frmdiario.AbrirGestorDocumental", nullptr, "&Contabilidad", "Gestor documental", "GD", 0x546e7a},
    };
    return b;
}

const std::vector<DefBoton>& botonesBarra6()
{
    static const std::vector<DefBoton> b = {
        {1, "FElegirEmpresa.GEmp_DblClick", "Entrar en la empresa seleccionada", "&Empresas",
         "Entrar en la empresa seleccionada", "ENT", 0x2e7d32},
        {2, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        {3, "FElegirEmpresa.mnuemp_Click", "Mantenimiento de Empresas", "&Empresas", "Mantenimiento de Empresas", "EMP",
         0x1565c0},
        {4, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        {5, "FElegirEmpresa.Mnuimha_Click", "Modelos de Hacienda", "&Empresas", "Modelos de Hacienda", "MH", 0xef6c00},
        {6, "FElegirEmpresa.mnuMod200_Click", "Modelo 200", "&Empresas", "Modelo 200", "200", 0xef6c00},
    };
    return b;
}

const std::vector<DefBoton>& botonesBarra3()
{
    static const std::vector<DefBoton> b = {
        {1, "FElegirEmpresa.mnuRefCat_Click", "Referencias catastrales", "&Empresas", "Referencias catastrales", "RC",
         0x4e342e},
        {2, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
        {3, "Frmini1.AbreAvisos", "Avisos", "&Utilidades", "Avisos", "AV", 0xf9a825},
        {4, "FrmCalc", "Calculadora", "&Utilidades", "Calculadora", "CAL", 0x455a64},
        {5, "FrmPanAyuda", "Ayuda", "A&yuda", "Ayuda", "?", 0x0277bd},
        {6, "FElegirEmpresa.Cerrar", "Salir o cancelar", "&Empresas", "Salir o cancelar", "X", 0xb71c1c},
    };
    return b;
}

QIcon dibujaIcono(const QString& letras, const QColor& color)
{
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(140));
    p.setBrush(color);
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    QFont f = p.font();
    f.setBold(true);
    f.setPixelSize(letras.size() > 2 ? 10 : 13);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pm.rect(), Qt::AlignCenter, letras);
    return QIcon(pm);
}

} // namespace

Frmini1* Frmini1::instancia() { return unica().data(); }

Frmini1* Frmini1::carga()
{
    if (!unica()) unica() = new Frmini1();
    return unica().data();
}

Frmini1::Frmini1()
{
    setObjectName(QStringLiteral("Frmini1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8(kCaption));
    setWindowIcon(dibujaIcono(QStringLiteral("K"), QColor(0x1f, 0x3f, 0x7f)));
    QApplication::setWindowIcon(windowIcon());
    // The whole screen, also where no window manager maximises it.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        setGeometry(pantalla->availableGeometry());
    else
        resize(1024, 700);

    area_ = new QMdiArea(this);
    area_->setObjectName(QStringLiteral("MDIClient"));
    area_->setBackground(QColor(0x5f, 0x7f, 0x9f));
    setCentralWidget(area_);
    txtBus_ = new QLineEdit(this);
    txtBus_->setObjectName(QStringLiteral("txtBus"));
    txtBus_->hide();

    Comandos::Registra(kAvisos, [] {
        if (auto* f = Frmini1::instancia()) f->AbreAvisos();
    });
    Comandos::Registra(kCalculadora, [] {
        if (auto* f = Frmini1::instancia()) f->AbreCalculadora();
    });
    Comandos::Registra(kAyuda, [] {
        if (auto* f = Frmini1::instancia()) f->AbreAyuda();
    });
    Comandos::Registra(kManual, [] { ModPdf::AbreManual(); });

    creaBarras();
    creaMenus();
    creaEstado();
    connect(&Comandos::avisador(), &Comandos::Avisador::cambiado, this, &Frmini1::actualizaComando);

    MuestraBanda(1, false);
    MuestraBanda(2, true);
    MuestraBoton(Barra3, 4, false);

    ComunC::setVentanaPrincipal(this);

    // The main window is the first of the loaded windows, and the one the
    // others centre themselves in.
    dialogs::LoadedForms::add(this);
    dialogs::setMainWindowMetricsSource([this] {
        dialogs::MainWindowMetrics m;
        m.outer = frameGeometry();
        int bandas = menuBar() ? menuBar()->height() : 0;
        for (const auto& [n, barra] : barras_)
            if (!barra->isHidden()) bandas = std::max(bandas, barra->geometry().bottom() + 1);
        m.toolBandHeight = bandas;
        m.statusBarHeight = statusBar()->height();
        return m;
    });
}

Frmini1::~Frmini1()
{
    if (ComunC::ventanaPrincipal() == this) ComunC::setVentanaPrincipal(nullptr);
    dialogs::setMainWindowMetricsSource(nullptr);
    for (const QString& id : {kAvisos, kCalculadora, kAyuda, kManual}) Comandos::Quita(id);
}

void Frmini1::creaBarras()
{
    const std::pair<int, const std::vector<DefBoton>*> barras[] = {
        {Barra1, &botonesBarra1()}, {Barra6, &botonesBarra6()}, {Barra3, &botonesBarra3()}};
    for (const auto& [numero, botones] : barras) {
        auto* barra = new QToolBar(this);
        barra->setObjectName(QStringLiteral("Toolbar%1").arg(numero));
        barra->setMovable(false);
        barra->setFloatable(false);
        barra->setIconSize(QSize(28, 28));
        barra->toggleViewAction()->setVisible(false);
        addToolBar(Qt::TopToolBarArea, barra);
        barras_[numero] = barra;
        for (const DefBoton& b : *botones) {
            QAction* a = nullptr;
            if (!b.comando) {
                a = barra->addSeparator();
            } else {
                a = barra->addAction(dibujaIcono(QString::fromUtf8(b.letras), QColor(b.color)), QString());
                a->setObjectName(QStringLiteral("Toolbar%1_%2").arg(numero).arg(b.indice));
                if (b.tooltip) a->setToolTip(QString::fromUtf8(b.tooltip));
                const QString id = QString::fromUtf8(b.comando);
                comandoDe_[a] = id;
                accionesDe_[id].push_back(a);
                connect(a, &QAction::triggered, this, [id] { Comandos::Ejecuta(id); });
                a->setEnabled(Comandos::Disponible(id));
                Comandos::Declara(id, QString::fromUtf8(b.menu), QString::fromUtf8(b.texto));
            }
            botones_[numero][b.indice] = a;
        }
    }
    Comandos::Declara(kManual, QStringLiteral("A&yuda"), QStringLiteral("Manual del programa"));
}

void Frmini1::creaMenus()
{
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MenuPrincipal"));
    // The order of the menu bar: the chooser's, the journal's, the tools, the help.
    for (const char* nombre : {"&Empresas", "&Contabilidad", "&Utilidades", "A&yuda"})
        menus_[QString::fromUtf8(nombre)] = barra->addMenu(QString::fromUtf8(nombre));
    for (const Comandos::Comando& c : Comandos::Declarados()) anadeAMenu(c);
    connect(&Comandos::avisador(), &Comandos::Avisador::declarado, this, &Frmini1::anadeAMenu);
}

void Frmini1::anadeAMenu(const Comandos::Comando& c)
{
    if (c.menu.isEmpty()) return;
    QMenu*& m = menus_[c.menu];
    if (!m) m = menuBar()->addMenu(c.menu);
    QAction* a = m->addAction(c.texto);
    a->setObjectName(QStringLiteral("mnu_%1").arg(c.id));
    const QString id = c.id;
    connect(a, &QAction::triggered, this, [id] { Comandos::Ejecuta(id); });
    a->setEnabled(Comandos::Disponible(id));
    comandoDe_[a] = id;
    accionesDe_[id].push_back(a);
}

void Frmini1::creaEstado()
{
    QStatusBar* stb = statusBar();
    stb->setObjectName(QStringLiteral("Stb"));
    stb->setSizeGripEnabled(false);
    // Panel 4 is the widest, panel 7 the narrowest.
    const int minimos[] = {190, 150, 90, 260, 210, 80, 50};
    for (int i = 0; i < 7; ++i) {
        auto* l = new QLabel(stb);
        l->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(minimos[i]);
        l->setContentsMargins(3, 0, 3, 0);
        stb->addPermanentWidget(l, i == 3 ? 1 : 0);
        paneles_.push_back(l);
    }
    actualizaHora();
    auto* reloj = new QTimer(this);
    reloj->setObjectName(QStringLiteral("Reloj"));
    connect(reloj, &QTimer::timeout, this, &Frmini1::actualizaHora);
    reloj->start(1000);
}

void Frmini1::actualizaHora()
{
    const QDateTime ahora = QDateTime::currentDateTime();
    paneles_[5]->setText(ahora.date().toString(QStringLiteral("dd/MM/yyyy")));
    paneles_[6]->setText(ahora.time().toString(QStringLiteral("HH:mm")));
}

void Frmini1::actualizaComando(const QString& id)
{
    const auto it = accionesDe_.find(id);
    if (it == accionesDe_.end()) return;
    for (QAction* a : it->second) a->setEnabled(Comandos::Disponible(id));
}

// ---- status bar ----

void Frmini1::PonPanel(int panel, const QString& texto)
{
    if (panel >= 1 && panel <= 7) paneles_[std::size_t(panel - 1)]->setText(texto);
}

QString Frmini1::Panel(int panel) const
{
    return panel >= 1 && panel <= 7 ? paneles_[std::size_t(panel - 1)]->text() : QString();
}

void Frmini1::MuestraPanel(int panel, bool visible)
{
    if (panel >= 1 && panel <= 7) paneles_[std::size_t(panel - 1)]->setVisible(visible);
}

bool Frmini1::PanelVisible(int panel) const
{
    return panel >= 1 && panel <= 7 && !paneles_[std::size_t(panel - 1)]->isHidden();
}

// ---- bands and buttons ----

namespace {
int barraDeBanda(int banda)
{
    switch (banda) {
    case 1: return Frmini1::Barra1;
    case 2: return Frmini1::Barra6;
    case 3: return Frmini1::Barra3;
    default: return 0;
    }
}
} // namespace

void Frmini1::MuestraBanda(int banda, bool visible)
{
    const auto it = barras_.find(barraDeBanda(banda));
    if (it != barras_.end()) it->second->setVisible(visible);
}

bool Frmini1::BandaVisible(int banda) const
{
    const auto it = barras_.find(barraDeBanda(banda));
    return it != barras_.end() && !it->second->isHidden();
}

void Frmini1::HabilitaBoton(int barra, int indice, bool habilitar)
{
    QAction* a = Boton(barra, indice);
    if (!a) return;
    const auto id = comandoDe_.find(a);
    a->setEnabled(habilitar && id != comandoDe_.end() && Comandos::Disponible(id->second));
}

QAction* Frmini1::Boton(int barra, int indice) const
{
    const auto b = botones_.find(barra);
    if (b == botones_.end()) return nullptr;
    const auto a = b->second.find(indice);
    if (a == b->second.end() || a->second->isSeparator()) return nullptr;
    return a->second;
}

void Frmini1::MuestraBoton(int barra, int indice, bool visible)
{
    const auto b = botones_.find(barra);
    if (b == botones_.end()) return;
    const auto a = b->second.find(indice);
    if (a != b->second.end()) a->second->setVisible(visible);
}

bool Frmini1::BotonVisible(int barra, int indice) const
{
    const auto b = botones_.find(barra);
    if (b == botones_.end()) return false;
    const auto a = b->second.find(indice);
    return a != b->second.end() && a->second->isVisible();
}

void Frmini1::PulsaBoton(int barra, int indice)
{
    if (QAction* a = Boton(barra, indice); a && a->isEnabled()) a->trigger();
}

void Frmini1::EstadoSinEmpresa()
{
    MuestraBanda(2, true);
    MuestraBanda(1, false);
    for (int i : {1, 2, 3, 5, 6}) MuestraBoton(Barra3, i, true);
    MuestraBoton(Barra3, 4, false);
    PonPanel(4, QString());
    PonPanel(5, QString::fromStdString("Usuario: " + CodUsuario + " - " + NomUsuario));
}

void Frmini1::EstadoEmpresa(const QString& nombre, long codigo)
{
    PonPanel(4, nombre + QStringLiteral(" - ") + QString::number(codigo));
    MuestraBarrasEmpresa();
}

void Frmini1::MuestraBarrasEmpresa()
{
    MuestraBanda(2, false);
    MuestraBanda(1, true);
    for (int i : {1, 2, 6}) MuestraBoton(Barra3, i, false);
    for (int i : {3, 4, 5}) MuestraBoton(Barra3, i, true);
}

void Frmini1::PonPanelEmpresa(const std::string& texto) { PonPanel(4, QString::fromStdString(texto)); }

void Frmini1::PonTitulo(const std::string& titulo) { setWindowTitle(QString::fromStdString(titulo)); }

void Frmini1::Marca(const QString& textoPanel, bool iconoPropio)
{
    PonPanel(1, textoPanel);
    MuestraPanel(2, false);
    // The distributor's logo, when the branding names one, is the one icon
    // for both cases (the branded icon and the distributor's own picture).
    (void)iconoPropio;
    if (!LogoColaborador.empty()) {
        try {
            const QIcon logo(QString::fromStdString(os::resolvePath(LogoColaborador).string()));
            if (!logo.isNull()) setWindowIcon(logo);
        } catch (const std::exception&) {
        }
    }
}

// ---- children and actions ----

QMdiSubWindow* Frmini1::AnadeHija(QWidget* ventana)
{
    QMdiSubWindow* sub = area_->addSubWindow(ventana);
    sub->setObjectName(ventana->objectName() + QStringLiteral("_marco"));
    // Ctrl+F4 closes a child window on every desktop, not only where the
    // desktop's own key scheme says so.
    const QKeySequence ctrlF4(Qt::CTRL | Qt::Key_F4);
    const QList<QKeySequence> cerrar = QKeySequence::keyBindings(QKeySequence::Close);
    if (QMenu* menu = sub->systemMenu())
        for (QAction* a : menu->actions())
            if (!cerrar.isEmpty() && a->shortcuts() == cerrar && !cerrar.contains(ctrlF4))
                a->setShortcuts(QList<QKeySequence>{ctrlF4} + cerrar);
    ventana->show();
    return sub;
}

void Frmini1::AbreAvisos()
{
    // With the chooser's band hidden a company is open: its notices only.
    const std::string codEmp = BandaVisible(2) ? std::string() : std::to_string(CodEmpresa);
    if (MMain::enganches().MuestraAvisos) MMain::enganches().MuestraAvisos(false, codEmp);
}

void Frmini1::AbreCalculadora()
{
    QWidget* activa = nullptr;
    if (QMdiSubWindow* sub = area_->activeSubWindow()) activa = sub->widget();
    FrmCalc::Muestra(activa ? activa : this);
}

void Frmini1::AbreAyuda() { FrmPanAyuda::Muestra(); }

// ---- closing ----

bool Frmini1::hayOtrasVentanas() const
{
    for (QWidget* w : dialogs::LoadedForms::list())
        if (w && w != this) return true;
    return !area_->subWindowList().isEmpty();
}

void Frmini1::descargaTodo()
{
    descargando_ = true;
    std::vector<QWidget*> cargadas = dialogs::LoadedForms::list();
    std::reverse(cargadas.begin(), cargadas.end());
    for (QWidget* w : cargadas) {
        if (!w || w == this) continue;
        QPointer<QWidget> v(w);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(dialogs::frameOf(w)); sub && sub != w) {
            sub->close();
            if (sub) sub->deleteLater();
        } else {
            w->close();
            if (v) v->deleteLater();
        }
        if (v) dialogs::LoadedForms::remove(v);
    }
    area_->closeAllSubWindows();
}

void Frmini1::MDIForm_QueryUnload(int& cancel, int modo)
{
    (void)modo;
    if (descargando_) return;
    if (!hayOtrasVentanas()) return;
    if (SinEmpresaInicial && !ComunKovUfe::ProgramaFinalizando()) {
        if (ComunKovUfe::MensajeBox(QStringLiteral("¿ Desea cerrar la aplicación ?"), 64 + 4) != 6) {
            cancel = 1;
            return;
        }
    }
    MMain::EntregaEscritorio(DesdeFacturacion);
    descargaTodo();
    if (!enCierre_) close();
}

void Frmini1::Descarga()
{
    if (!enCierre_) close();
}

void Frmini1::closeEvent(QCloseEvent* event)
{
    if (!descargando_) {
        int cancel = 0;
        enCierre_ = true;
        MDIForm_QueryUnload(cancel, 0);
        enCierre_ = false;
        if (cancel) {
            event->ignore();
            return;
        }
        if (!descargando_) descargaTodo();
    }
    event->accept();
    emit cerrada();
}

void Frmini1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange) return;
    const auto* cambio = static_cast<QWindowStateChangeEvent*>(event);
    if ((windowState() & Qt::WindowMaximized) && !(cambio->oldState() & Qt::WindowMaximized)) RevisaBloqueo();
}

bool Frmini1::RevisaBloqueo()
{
    bool bloqueada = false;
    try {
        std::string carpeta = CarpetaPrograma;
        if (carpeta.empty() && os::hasInstallation()) carpeta = os::installation().programFolder();
        bloqueada = !carpeta.empty() && MMain::AplicacionBloqueada(carpeta);
    } catch (const std::exception& e) {
        // An unreadable settings file does not lock the program.
        qWarning().noquote() << QString::fromUtf8(e.what());
    }
    if (!bloqueada) return false;
    ComunKovUfe::MensajeBox(
        QStringLiteral("La aplicación está bloqueada.\nDebe desbloquearla desde la pantalla de inicio."), 64);
    showMinimized();
    return true;
}

} // namespace kovra
