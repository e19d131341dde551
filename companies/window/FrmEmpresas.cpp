#include "companies/window/FrmEmpresas.h"

#include "accounts/directory/window/CtrlDireccion.h"
#include "companies/BorraEmpresa.h"
#include "companies/FichaEmpresa.h"
#include "companies/PanelesImpresos.h"
#include "companies/window/FElegirEmpresa.h"
#include "core/common/MMainInicio.h"
#include "core/common/ModNBDSql.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunCEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/ZraRCom.h"
#include "core/dialogs/ComGrid.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/FElegir.h"
#include "core/dialogs/Frmtodo.h"
#include "core/windows/ComunKovUfeElegir.h"
#include "core/windows/ComunKovUfeElegirBancos.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/shell/Comandos.h"
#include "core/shell/Frmini1.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "platform/os/Interaction.h"
#include "platform/report/Listing.h"
#include "platform/report/Output.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Pictures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace kovra::companies {

// The address control as the record's directory entry.
class DireccionControl : public DireccionEmpresa {
public:
    explicit DireccionControl(CtrlDireccion& c) : c_(c) {}
    std::string nif() const override { return c_.Modelo().DevuelveNif(); }
    std::string pais() const override { return c_.Modelo().Pais; }
    std::string codigoPostal() const override { return c_.Modelo().T("txtCpo"); }
    std::string contacto() const override { return c_.Modelo().PersonaContacto(); }
    void ponContacto(const std::string& contacto) override
    {
        c_.Modelo().PersonaContacto(contacto);
        c_.Refresca();
    }
    void carga(const std::string& nif, std::int64_t ndir) override
    {
        if (nif.empty()) {
            c_.IniciarControles();
            return;
        }
        int n = static_cast<int>(ndir);
        c_.CargarDatos(nif, n, "");
    }
    bool valida() override { return c_.Modelo().ValidaCampos(1, true); }
    std::int64_t graba() override
    {
        if (!c_.Grabar()) throw std::runtime_error("La dirección de la empresa no se ha podido grabar");
        return c_.Direccion().Ndir;
    }

private:
    CtrlDireccion& c_;
};

namespace {

QPointer<FrmEmpresas>& unica()
{
    static QPointer<FrmEmpresas> f;
    return f;
}

enum class Tipo { Texto, Marca, Fecha, Lista };
constexpr int kGenerales = 0, kImpresos = 1, kFiscales = 2, kNotas = 3, kSii = 4;

std::string fechaATexto(const db::Date& d) { return ZraRCom::EsFechaVacia(d) ? std::string() : ZraRCom::TextoFecha(d); }

db::Date textoAFecha(const std::string& t)
{
    std::string s = t;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    if (s.empty() || s == "__/__/____") return ZraRCom::FechaVacia();
    int d = 0, m = 0, a = 0;
    if (std::sscanf(s.c_str(), "%d/%d/%d", &d, &m, &a) != 3) return db::Date{0, 0, 0};
    if (a < 100) a += 2000;
    return db::Date::ymd(a, m, d);
}

std::string numeroATexto(double v)
{
    char b[64];
    std::snprintf(b, sizeof b, "%.2f", v);
    std::string s = b;
    for (char& c : s)
        if (c == '.') c = ',';
    return s;
}

double textoANumero(std::string s)
{
    for (char& c : s)
        if (c == ',') c = '.';
    try {
        return std::stod(s);
    } catch (const std::exception&) {
        return 0;
    }
}

int paginaDe(const std::string& pagina)
{
    if (pagina == "&Impresos hacienda") return kImpresos;
    if (pagina == "Datos &fiscales") return kFiscales;
    if (pagina == "S.I.I.") return kSii;
    if (pagina == "Notas") return kNotas;
    return kGenerales;
}

std::string fila(int n) { return std::to_string(n); }

} // namespace

struct FrmEmpresas::Campo {
    QString control;
    QString etiqueta;
    Tipo tipo = Tipo::Texto;
    int numero = 0;           // the field number of its check, 0 none
    std::string columna;      // the name the record enables it by
    std::function<std::string(FichaEmpresa&)> lee;
    std::function<void(FichaEmpresa&, const std::string&)> pon;
    QStringList items;        // lists: the entries (the record keeps the first letter)
    QString ayuda;
    QWidget* widget = nullptr;
};

FrmEmpresas* FrmEmpresas::instancia() { return unica().data(); }

FrmEmpresas* FrmEmpresas::Muestra(const std::string& emp, bool impresos)
{
    FrmEmpresas* f = unica().data();
    if (!f) {
        f = new FrmEmpresas();
        unica() = f;
        if (Frmini1* principal = Frmini1::instancia()) {
            QMdiSubWindow* marco = principal->AnadeHija(f);
            marco->showNormal();
            marco->resize(dialogs::px(12600), dialogs::px(9400));
        } else {
            f->resize(dialogs::px(12600), dialogs::px(9400));
            f->show();
        }
        ComunKovUfe::CentrarFormulario(f, true);
    } else {
        dialogs::frameOf(f)->raise();
    }
    f->Emp = emp;
    f->Etiqueta = impresos ? QStringLiteral("impresos") : QString();
    f->activado_ = false;
    QTimer::singleShot(0, f, [f] {
        if (!f->activado_ && !f->Emp.empty()) {
            f->activado_ = true;
            f->txtCod_->setText(QString::fromStdString(f->Emp));
            f->EnterCodigo();
            // The company the command line asked for: its NIF and address go into the address control.
            if (CrearEmpresa || NifNuevaEmpresa.find_first_not_of(' ') != std::string::npos) {
                f->direccion_->CargaDatos(NifNuevaEmpresa, static_cast<int>(DireccionNuevaEmpresa), "ES");
                // A NIF the directory does not hold yet is typed in for the user.
                if (f->direccion_->Modelo().DevuelveNif().empty()) f->direccion_->RellenaNif(NifNuevaEmpresa);
                if (QWidget* w = f->Control(QStringLiteral("TCodAdm"))) w->setFocus();
            }
        }
    });
    return f;
}

FrmEmpresas::FrmEmpresas()
{
    setObjectName(QStringLiteral("FrmEmpresas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Mantenimiento de empresas"));

    direccion_ = new CtrlDireccion(1, false, true, this);
    direccion_->setObjectName(QStringLiteral("ctrlDireccion"));
    direccion_->IniciarControles();
    // The control places its boxes itself: the page gives it the room of its mode.
    direccion_->setMinimumSize(direccion_->size());
    adaptador_ = std::make_unique<DireccionControl>(*direccion_);
    // The address entered: on to the tax office code.
    connect(direccion_, &CtrlDireccion::GrabarDatos, this, [this] {
        if (tabs_->currentIndex() == kGenerales)
            if (QWidget* w = Control(QStringLiteral("TCodAdm"))) w->setFocus();
    });
    Servicios servicios;
    servicios.eligeCnae = [] {
        Ventanas::Propiedades p;
        if (!Ventanas::Muestra("FrmCnae", p)) return std::string();
        return p["ValDev"];
    };
    servicios.oficinaHacienda = [](std::string& codigo, const std::string& codigoPostal) {
        QLineEdit campo(QString::fromStdString(codigo));
        ComunKovUfe::EligeAdministracion(&campo, codigoPostal);
        codigo = campo.text().toStdString();
    };
    servicios.eligeTipoActividad = [] {
        Frmtodo lista;
        lista.CargarTipoActividad();
        lista.Muestra();
        return lista.ValRet.toStdString();
    };
    servicios.abreComuneros = [](std::int32_t codigo, const std::string& nombre) {
        Ventanas::Propiedades p{{"CodEmp", std::to_string(codigo)}, {"NomEmp", nombre}};
        Ventanas::Muestra("frmComuneros", p);
    };
    ficha_ = std::make_unique<FichaEmpresa>(*adaptador_, servicios);
    paneles_ = std::make_unique<PanelesImpresos>(*ficha_);

    barra_ = new QToolBar(this);
    barra_->setObjectName(QStringLiteral("Zrtool"));
    const std::pair<const char*, const char*> botones[] = {
        {"Nuevo", "Nueva empresa"},        {"Borrar", "Borrar la empresa"},
        {"Grabar", "Grabar la empresa"},   {"Anterior", "Empresa anterior"},
        {"Siguiente", "Empresa siguiente"}, {"Comuner", "Gestión de Comuneros"},
        {"Ver Diario", "Entrar en el Diario de la Empresa"}, {"Listar", "Generar Listado de Empresas"},
        {"Salir", "Salir"}};
    for (const auto& [texto, ayuda] : botones) {
        QAction* a = barra_->addAction(QString::fromUtf8(texto));
        a->setObjectName(QStringLiteral("Zrtool_") + QString::fromUtf8(texto).remove(QLatin1Char(' ')));
        a->setToolTip(QString::fromUtf8(ayuda));
        acciones_[QString::fromUtf8(texto)] = a;
    }
    connect(acciones_["Nuevo"], &QAction::triggered, this, &FrmEmpresas::Nuevo);
    connect(acciones_["Borrar"], &QAction::triggered, this, &FrmEmpresas::Borra);
    connect(acciones_["Grabar"], &QAction::triggered, this, &FrmEmpresas::Graba);
    connect(acciones_["Anterior"], &QAction::triggered, this, [this] { Mueve(false); });
    connect(acciones_["Siguiente"], &QAction::triggered, this, [this] { Mueve(true); });
    connect(acciones_["Comuner"], &QAction::triggered, this, &FrmEmpresas::Comuneros);
    connect(acciones_["Ver Diario"], &QAction::triggered, this, &FrmEmpresas::VerDiario);
    connect(acciones_["Listar"], &QAction::triggered, this, [] {
        if (!Comandos::Ejecuta(QStringLiteral("FrmLgenEmp")))
            os::interaction().message("La ventana FrmLgenEmp no está disponible en este programa.", 64, "");
    });
    connect(acciones_["Salir"], &QAction::triggered, this, &FrmEmpresas::Salir);

    txtCod_ = new QLineEdit(this);
    txtCod_->setObjectName(QStringLiteral("TxtCod"));
    txtCod_->setMaxLength(4);
    txtCod_->setMaximumWidth(80);
    txtCod_->setToolTip(QStringLiteral("Código de la empresa. [Enter] -> Elegir.   [Caracter]-> Selec. Especifíca.  "
                                       "[F2] -> Primer código libre a crear."));
    txtCod_->installEventFilter(this);
    txtNombre_ = new QLineEdit(this);
    txtNombre_->setObjectName(QStringLiteral("txtNombre"));
    txtNombre_->setEnabled(false);
    txtNombre_->setToolTip(QStringLiteral("Nombre de la Empresa"));
    verBaja_ = new QPushButton(QStringLiteral("Ver empresas de baja"), this);
    verBaja_->setObjectName(QStringLiteral("cmdVerEmpBaja"));
    verBaja_->setToolTip(QStringLiteral("Ver las empresas que han causado baja"));
    confEmail_ = new QPushButton(QStringLiteral("Configuración Email"), this);
    confEmail_->setObjectName(QStringLiteral("cmdConfEmail"));
    connect(confEmail_, &QPushButton::clicked, this, [this] {
        Ventanas::Propiedades p{{"CodEmp", txtCod_->text().toStdString()}};
        Ventanas::Muestra("FrmConfMail", p);
    });
    connect(verBaja_, &QPushButton::clicked, this, [this] {
        Elegir::EligeEmpresa(txtCod_, false, false, true);
        txtCod_->setFocus();
        if (!txtCod_->text().trimmed().isEmpty()) EnterCodigo();
    });

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("TabEmpresa"));
    creaPaginas();
    connect(tabs_, &QTabWidget::currentChanged, this, &FrmEmpresas::ActivaPagina);

    auto* cabecera = new QHBoxLayout;
    cabecera->addWidget(new QLabel(QStringLiteral("Empresa:"), this));
    cabecera->addWidget(txtCod_);
    cabecera->addWidget(txtNombre_, 1);
    cabecera->addWidget(verBaja_);
    cabecera->addWidget(confEmail_);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(barra_);
    ayuda_ = new QLabel(this);
    ayuda_->setObjectName(QStringLiteral("LineaAyuda"));
    ayuda_->setFrameShape(QFrame::StyledPanel);
    ayuda_->setMinimumHeight(ayuda_->fontMetrics().height() + 6);
    todo->addWidget(ayuda_);
    todo->addLayout(cabecera);
    todo->addWidget(tabs_, 1);

    ponLupas();
    connect(qApp, &QApplication::focusChanged, this, &FrmEmpresas::alSalirDe);
    ficha_->HabilitaPantalla(false);
    estadoCodigo();
    Pinta();
}

FrmEmpresas::~FrmEmpresas()
{
    // The record goes before the widgets do, and taking them down moves the
    // focus: nothing may reach the record from here on.
    disconnect(qApp, &QApplication::focusChanged, this, &FrmEmpresas::alSalirDe);
    // The chooser's list shows what was saved here.
    if (Etiqueta != QLatin1String("impresos"))
        if (auto* e = FElegirEmpresa::instancia()) e->Cargar(0, false);
}

QWidget* FrmEmpresas::Control(const QString& nombre) const
{
    const auto it = controles_.find(nombre);
    return it == controles_.end() ? nullptr : it->second;
}

// ---- the pages -------------------------------------------------------------------

void FrmEmpresas::anade(Campo c)
{
    QWidget* w = nullptr;
    switch (c.tipo) {
    case Tipo::Marca: {
        auto* b = new QCheckBox(c.etiqueta);
        const QString nombre = c.control;
        connect(b, &QCheckBox::clicked, this, [this, nombre] { alCambiarMarca(nombre); });
        w = b;
        break;
    }
    case Tipo::Lista: {
        auto* l = new QComboBox;
        l->addItems(c.items);
        l->installEventFilter(this);
        connect(l, &QComboBox::activated, this, [this] {
            Recoge();
            Pinta();
        });
        w = l;
        break;
    }
    default: {
        auto* t = new QLineEdit;
        t->installEventFilter(this);
        w = t;
        break;
    }
    }
    w->setObjectName(c.control);
    if (!c.ayuda.isEmpty()) w->setToolTip(c.ayuda);
    c.widget = w;
    controles_[c.control] = w;
    campos_.push_back(std::move(c));
}

QWidget* FrmEmpresas::paginaGenerales()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->addWidget(direccion_, 0, 0, 1, 2);
    const auto columna = [this](const char* control, const char* etiqueta, const char* col, Tipo t, int numero,
                                const char* ayuda = "") {
        Campo c;
        c.control = QString::fromLatin1(control);
        c.etiqueta = QString::fromUtf8(etiqueta);
        c.tipo = t;
        c.numero = numero;
        c.columna = col;
        c.ayuda = QString::fromUtf8(ayuda);
        const std::string k = col;
        if (t == Tipo::Marca) {
            c.lee = [k](FichaEmpresa& f) { return std::string(f.empresa.marca(k) ? "S" : "N"); };
            c.pon = [k](FichaEmpresa& f, const std::string& v) { f.empresa.ponMarca(k, v == "S"); };
        } else if (t == Tipo::Fecha) {
            c.lee = [k](FichaEmpresa& f) { return fechaATexto(f.empresa.fecha(k)); };
            c.pon = [k](FichaEmpresa& f, const std::string& v) { f.empresa.pon(k, textoAFecha(v)); };
        } else {
            c.lee = [k](FichaEmpresa& f) { return f.empresa.texto(k); };
            c.pon = [k](FichaEmpresa& f, const std::string& v) { f.empresa.pon(k, v); };
        }
        anade(std::move(c));
        return campos_.back().widget;
    };
    const auto marco = [](const char* titulo, std::initializer_list<std::pair<const char*, QWidget*>> filas) {
        auto* m = new QGroupBox(QString::fromUtf8(titulo));
        auto* f = new QFormLayout(m);
        for (const auto& [e, w] : filas) {
            if (auto* b = qobject_cast<QCheckBox*>(w)) f->addRow(b);
            else f->addRow(QString::fromUtf8(e), w);
        }
        return m;
    };

    // The fiscal year (EjerKovra).
    Campo ini;
    ini.control = QStringLiteral("TEjeIni");
    ini.tipo = Tipo::Fecha;
    ini.numero = 34;
    ini.ayuda = QStringLiteral("Fecha de Inicio del Ejercicio");
    ini.lee = [](FichaEmpresa& f) { return fechaATexto(f.ejercicio.feci); };
    ini.pon = [](FichaEmpresa& f, const std::string& v) { f.ejercicio.feci = textoAFecha(v); };
    anade(ini);
    Campo fin = ini;
    fin.control = QStringLiteral("TejeFin");
    fin.numero = 35;
    fin.ayuda = QStringLiteral("Fecha Final del Ejercicio");
    fin.lee = [](FichaEmpresa& f) { return fechaATexto(f.ejercicio.fecf); };
    fin.pon = [](FichaEmpresa& f, const std::string& v) { f.ejercicio.fecf = textoAFecha(v); };
    anade(fin);
    g->addWidget(marco("Ejercicio ", {{"Inicio", Control("TEjeIni")}, {"Final", Control("TejeFin")}}), 1, 0);

    g->addWidget(marco("Fechas", {{"Fec.Control..", columna("TfecCtl", "", "emp_fec", Tipo::Fecha, 36, "Fecha de cierre trimestral")},
                                 {"Fec.Alta..", columna("TfecAlta", "", "emp_alta", Tipo::Fecha, 37, "Fecha de alta de la empresa")},
                                 {"Fec.Baja..", columna("TFecBaja", "", "emp_baja", Tipo::Fecha, 38, "Fecha de Baja")}}),
                 1, 1);
    g->addWidget(marco("Agencia tributaria",
                       {{"Admon..", columna("TCodAdm", "", "emp_chc", Tipo::Texto, 2, "Código de Administración de Hacienda")},
                        {"Persona de contacto ....", columna("TFirma", "", "emp_nomcon", Tipo::Texto, 0,
                                                             "Apellidos y nombre de la persona de contacto")},
                        {"Cargo..", columna("Tcargo", "", "emp_cargo", Tipo::Texto, 0,
                                            "Cargo del Firmante para el envio de los impresos.")},
                        {"Firmante ................", columna("TFirmante", "", "emp_pcon", Tipo::Texto, 0,
                                                              "Nombre de la persona que firmará los impresos.")},
                        {"Teléfono.", columna("Ttelcon", "", "emp_telcon", Tipo::Texto, 0, "Teléfono de la persona de contacto")}}),
                 2, 0);

    Campo tipCta;
    tipCta.control = QStringLiteral("CmbTipCta");
    tipCta.tipo = Tipo::Lista;
    tipCta.columna = "emp_tipbal";
    tipCta.items = {QStringLiteral("P - Pymes"), QStringLiteral("A - Abreviado"), QStringLiteral("S - Sin Animo Lucro")};
    tipCta.ayuda = QStringLiteral("Seleccione el Modelo de Cuentas Anuales que realizará la empresa");
    tipCta.lee = [](FichaEmpresa& f) { return f.empresa.texto("emp_tipbal"); };
    tipCta.pon = [](FichaEmpresa& f, const std::string& v) { f.empresa.pon("emp_tipbal", v); };
    anade(tipCta);
    g->addWidget(
        marco("Opciones",
              {{"Cuentas anuales ...", Control("CmbTipCta")},
               {"Longitud de subcuenta.......", columna("TxtNivel", "", "emp_niv_08", Tipo::Texto, 3,
                                                       "Nº de dígitos de subcuenta a trabajar")},
               {"", columna("ChkCom", "Complementar concepto......", "emp_cmpc", Tipo::Marca, 0,
                            "X-> Añade a los apuntes de Compras, Ventas e I.V.A. el nombre de la Cuenta Personal")},
               {"", columna("chkComPer", "Incluir nombre cta personal en todas las líneas del apunte", "emp_cmpcper",
                            Tipo::Marca, 0)},
               {"", columna("ChkCen", "Habilitar centros de trabajo...", "emp_regpr2", Tipo::Marca, 0)},
               {"", columna("ChkCb", "Comunidad bienes..", "emp_cb", Tipo::Marca, 0)},
               {"Cuenta bancaria remesas", columna("TBanEmp", "", "emp_ban", Tipo::Texto, 0, "Código del Banco de la empresa")},
               {"Cuenta", columna("TCtaEmp", "", "emp_cta", Tipo::Texto, 5, "Cuenta del Banco de la empresa")},
               {"Sufijo", columna("txtSufijo", "", "emp_suf", Tipo::Texto, 0, "Sufijo")},
               {"Iban", columna("TxtIban", "", "iban", Tipo::Texto, 0, "Iban cuenta de remesas")},
               {"Bic", columna("TxtBic", "", "bic", Tipo::Texto, 43, "Código Bic del banco para las remesas")}}),
        2, 1);
    auto* refCat = new QPushButton(QStringLiteral("Ref. Catastrales"));
    refCat->setObjectName(QStringLiteral("cmdRefCat"));
    controles_[refCat->objectName()] = refCat;
    connect(refCat, &QPushButton::clicked, this, [this] {
        // The real-estate register of this company (or the general one without a NIF).
        const std::string nif = direccion_->Modelo().DevuelveNif();
        Ventanas::Propiedades p{{"General", nif.empty() ? "S" : "N"}};
        if (!nif.empty()) {
            p["DesdeEmpresa"] = "S";
            p["CodEmp"] = std::to_string(ficha_->empresa.codigo);
            p["NifTit"] = nif;
            p["NifEmpresa"] = nif;
        }
        Ventanas::Muestra("frmInmueble", p);
    });
    g->addWidget(refCat, 3, 0, Qt::AlignLeft);
    g->setRowStretch(4, 1);
    auto* s = new QScrollArea;
    s->setWidgetResizable(true);
    s->setWidget(p);
    return s;
}

QWidget* FrmEmpresas::paginaImpresos()
{
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    auto* modelos = new QGroupBox(QStringLiteral("Marcar los modelos a realizar por la empresa"));
    auto* mg = new QGridLayout(modelos);
    const std::vector<std::pair<const char*, const char*>> casillas = {
        {"Chk111", "emp_m110"}, {"Chk115", "emp_m115"}, {"Chk123", "emp_m123"}, {"Chk130", "emp_m130"},
        {"Chk300", "emp_m300"}, {"Chk349", "emp_m349"}, {"Chk180", "emp_m180"}, {"Chk190", "emp_m190"},
        {"Chk193", "emp_m193"}, {"Chk201", "emp_m201"}, {"Chk390", "emp_m390"}, {"ChkEx390", "emp_ex390"},
        {"Chk347", "emp_m347"}, {"Chk184", "emp_m184"}, {"Chk1301T", "emp_m1301t"}, {"Chk1302T", "emp_m1302t"},
        {"Chk1303T", "emp_m1303t"}, {"Chk1304T", "emp_m1304t"}};
    int n = 0;
    for (const auto& [control, col] : casillas) {
        std::string nombre = control + 3;
        QString texto = QStringLiteral("Mod %1").arg(QString::fromStdString(nombre == "300" ? "303" : nombre == "201" ? "200" : nombre));
        if (nombre == "Ex390") texto = QStringLiteral("Exonerado modelo 390");
        if (nombre.size() == 5 && nombre.substr(0, 3) == "130") texto = QString::fromStdString(nombre.substr(3, 2));
        Campo c;
        c.control = QString::fromLatin1(control);
        c.etiqueta = texto;
        c.tipo = Tipo::Marca;
        c.columna = col;
        const std::string k = col;
        c.lee = [k](FichaEmpresa& f) { return std::string(f.empresa.marca(k) ? "S" : "N"); };
        c.pon = [k](FichaEmpresa& f, const std::string& v) { f.empresa.ponMarca(k, v == "S"); };
        anade(std::move(c));
        mg->addWidget(campos_.back().widget, n / 6, n % 6);
        ++n;
    }
    g->addWidget(modelos, 0, 0, 1, 2);

    // The period panels with their buttons.
    auto* periodos = new QGroupBox(QStringLiteral("Periodicidad"));
    auto* pg = new QHBoxLayout(periodos);
    const char* botones[] = {"Periodicidad 303", "Periodicidad 349", "Periodicidad 111", "Periodicidad 115",
                             "Periodicidad 123"};
    for (int f = 0; f < 5; ++f) {
        const DatosPeriodico& d = Datos(Periodico(f));
        auto* b = new QPushButton(QString::fromUtf8(botones[f]));
        b->setObjectName(QString::fromLatin1(d.boton));
        controles_[b->objectName()] = b;
        pg->addWidget(b);
        // The panel lies over the page below its button, outside every layout,
        // so opening it moves nothing else on the page.
        auto* panel = new QFrame(p);
        panel->setObjectName(QString::fromLatin1(d.panel));
        panel->setFrameShape(QFrame::Box);
        panel->setAutoFillBackground(true);
        auto* pl = new QHBoxLayout(panel);
        pl->setContentsMargins(4, 4, 4, 4);
        for (int q = 1; q <= 4; ++q) {
            Campo c;
            c.control = QString::fromLatin1(d.campos[std::size_t(q - 1)]);
            c.ayuda = QStringLiteral("Indique la periodicidad: [M]- Mensual.  [T] Trimestral.");
            c.lee = [f, q](FichaEmpresa& fi) { return fi.ejercicio.periodo(f, q); };
            c.pon = [f, q](FichaEmpresa& fi, const std::string& v) { fi.ejercicio.periodo(f, q) = v; };
            anade(std::move(c));
            auto* t = static_cast<QLineEdit*>(campos_.back().widget);
            t->setMaxLength(1);
            t->setMaximumWidth(30);
            connect(t, &QLineEdit::textEdited, this, [this, f, q, t](const QString& texto) {
                const QString v = texto.toUpper();
                if (!v.isEmpty() && v != QLatin1String("M") && v != QLatin1String("T")) {
                    t->setText(QString::fromStdString(ficha_->ejercicio.periodo(f, q)));
                    return;
                }
                t->setText(v);
                paneles_->CambiaTrimestre(Periodico(f), q, v.toStdString());
                Pinta();
            });
            pl->addWidget(new QLabel(QString::number(q)));
            pl->addWidget(t);
        }
        paneles5_[panel->objectName()] = panel;
        controles_[panel->objectName()] = panel;
        panel->hide();
        connect(b, &QPushButton::clicked, this, [this, f] {
            Recoge();
            const std::string foco = paneles_->PulsaBoton(Periodico(f));
            Pinta();
            if (!foco.empty())
                if (QWidget* w = Control(QString::fromStdString(foco))) w->setFocus();
        });
    }
    pg->addStretch(1);
    g->addWidget(periodos, 1, 0, 1, 2);
    paginaImp_ = p;
    p->installEventFilter(this);

    Campo m202;
    m202.control = QStringLiteral("Cmb202");
    m202.tipo = Tipo::Lista;
    m202.ayuda = QStringLiteral("Seleccione la opción del Modelo 202");
    for (const auto& e : Entradas202()) m202.items << QString::fromStdString(e);
    m202.lee = [](FichaEmpresa& f) { return f.ejercicio.m202; };
    m202.pon = [](FichaEmpresa& f, const std::string& v) { f.ejercicio.m202 = v; };
    anade(m202);
    Campo reg;
    reg.control = QStringLiteral("CmbReg");
    reg.tipo = Tipo::Lista;
    reg.numero = 42;
    reg.ayuda = QStringLiteral("Seleccione el Régimen");
    for (const auto& e : EntradasRegimen()) reg.items << QString::fromStdString(e);
    reg.lee = [](FichaEmpresa& f) { return f.ejercicio.regime; };
    reg.pon = [](FichaEmpresa& f, const std::string& v) { f.ejercicio.regime = v; };
    anade(reg);
    Campo cri;
    cri.control = QStringLiteral("chkCriCP");
    cri.etiqueta = QStringLiteral("R.E.C.C. ");
    cri.tipo = Tipo::Marca;
    cri.ayuda = QStringLiteral("X -> Régimen Especial Criterio de Caja");
    cri.lee = [](FichaEmpresa& f) { return f.ejercicio.criCP; };
    cri.pon = [](FichaEmpresa& f, const std::string& v) { f.ejercicio.criCP = v; };
    anade(cri);
    Campo dev = cri;
    dev.control = QStringLiteral("chkDevIvaMen");
    dev.etiqueta = QStringLiteral("Devolucion I.V.A. Mensual .......................");
    dev.ayuda = QStringLiteral("X -> Sujeta a devolución de I.V.A. Mensual");
    dev.lee = [](FichaEmpresa& f) { return f.ejercicio.devMen; };
    dev.pon = [](FichaEmpresa& f, const std::string& v) { f.ejercicio.devMen = v; };
    anade(dev);
    auto* otros = new QGroupBox(QStringLiteral("Régimen y cuenta de los modelos"));
    auto* of = new QFormLayout(otros);
    of->addRow(QStringLiteral("Modelo 202"), Control("Cmb202"));
    of->addRow(QStringLiteral("Régimen"), Control("CmbReg"));
    of->addRow(Control("chkCriCP"));
    of->addRow(Control("chkDevIvaMen"));
    for (const auto& [control, col, numero, ayuda] :
         std::vector<std::tuple<const char*, const char*, int, const char*>>{
             {"TBanAeat", "emp_ban2", 0, "Banco para los modelos de hacienda"},
             {"TCtaAeat", "emp_cta2", 4, "Cuenta para los modelos de hacienda"},
             {"TIbanAeat", "iban2", 0, "Iban cuenta modelos"},
             {"TbicAeat", "bic2", 44, "Código Bic del banco para modelos"}}) {
        Campo c;
        c.control = QString::fromLatin1(control);
        c.numero = numero;
        c.columna = col;
        c.ayuda = QString::fromUtf8(ayuda);
        const std::string k = col;
        c.lee = [k](FichaEmpresa& f) { return f.empresa.texto(k); };
        c.pon = [k](FichaEmpresa& f, const std::string& v) { f.empresa.pon(k, v); };
        anade(std::move(c));
        of->addRow(QString::fromUtf8(ayuda), campos_.back().widget);
    }
    g->addWidget(otros, 2, 0);

    auto* presentados = new QGroupBox(QStringLiteral("Relación de modelos presentados"));
    auto* pv = new QVBoxLayout(presentados);
    pv->addWidget(new QLabel(QStringLiteral(" Modelos trimestrales")));
    gimp_ = new ui::Grid;
    gimp_->setObjectName(QStringLiteral("Gimp"));
    ComGrid::ConfiguraGrid(*gimp_, 0, true, 0, false);
    pv->addWidget(gimp_);
    pv->addWidget(new QLabel(QStringLiteral(" Modelos anuales")));
    ganu_ = new ui::Grid;
    ganu_->setObjectName(QStringLiteral("Ganu"));
    ComGrid::ConfiguraGrid(*ganu_, 0, true, 0, false);
    ganu_->setMaximumHeight(70);
    pv->addWidget(ganu_);
    g->addWidget(presentados, 2, 1);
    g->setRowStretch(3, 1);
    auto* s = new QScrollArea;
    s->setWidgetResizable(true);
    s->setWidget(p);
    return s;
}

QWidget* FrmEmpresas::paginaFiscales()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* act = new QGroupBox(QStringLiteral("Actividades"));
    auto* ag = new QGridLayout(act);
    const char* cabeceras[] = {"Tipo", "Iae", "Descripción", "Cnae-09", "Principal", "Activa", "Iva Deduc", "% Iva"};
    for (int c = 0; c < 8; ++c) ag->addWidget(new QLabel(QString::fromUtf8(cabeceras[c])), 0, c);
    const char* cnae[] = {"emp_cnae_4", "emp_cnae2_4", "emp_cnae3_4", "emp_cnae4_4", "emp_cnae5_4", "emp_cnae6_4"};
    const int numerosCnae[] = {24, 29, 30, 31, 32, 33};
    for (int r = 1; r <= 6; ++r) {
        const std::string n = fila(r);
        const std::vector<std::tuple<std::string, std::string, Tipo, int>> columnas = {
            {"TTip" + n, "emp_cact" + n, Tipo::Texto, 6 + (r - 1) * 3},
            {"Tiae" + n, "emp_iae" + n, Tipo::Texto, 7 + (r - 1) * 3},
            {"Tdes" + n, "emp_act" + n, Tipo::Texto, 8 + (r - 1) * 3},
            {"Tcnae" + n, cnae[r - 1], Tipo::Texto, numerosCnae[r - 1]},
            {"ChkPrin" + n, "ActPrinc" + n, Tipo::Marca, 0},
            {"ChkAct" + n, "ActActiv" + n, Tipo::Marca, 0},
            {"ChkIvaD" + n, "IvaDeduc" + n, Tipo::Marca, 0}};
        int c = 0;
        for (const auto& [control, col, tipo, numero] : columnas) {
            Campo k;
            k.control = QString::fromStdString(control);
            k.tipo = tipo;
            k.numero = numero;
            k.columna = col;
            const std::string cc = col;
            if (tipo == Tipo::Marca) {
                k.lee = [cc](FichaEmpresa& f) { return std::string(f.empresa.marca(cc) ? "S" : "N"); };
                k.pon = [cc](FichaEmpresa& f, const std::string& v) { f.empresa.ponMarca(cc, v == "S"); };
            } else {
                k.lee = [cc](FichaEmpresa& f) { return f.empresa.texto(cc); };
                k.pon = [cc](FichaEmpresa& f, const std::string& v) { f.empresa.pon(cc, v); };
            }
            if (control.rfind("Tcnae", 0) == 0) k.ayuda = QStringLiteral("CNAE de la actividad.");
            anade(std::move(k));
            ag->addWidget(campos_.back().widget, r, c++);
        }
        Campo piva;
        piva.control = QString::fromStdString("TPiva" + n);
        piva.columna = "PorcIva" + n;
        const std::string cc = "PorcIva" + n;
        piva.lee = [cc](FichaEmpresa& f) { return numeroATexto(f.empresa.numero(cc)); };
        piva.pon = [cc](FichaEmpresa& f, const std::string& v) { f.empresa.pon(cc, textoANumero(v)); };
        anade(std::move(piva));
        ag->addWidget(campos_.back().widget, r, c);
    }
    v->addWidget(act);

    auto* rep = new QGroupBox(QStringLiteral("Datos representate de personas físicas, comunidades de bienes y deducciones "));
    auto* rf = new QGridLayout(rep);
    Campo nifRep;
    nifRep.control = QStringLiteral("TnifRep");
    nifRep.numero = 25;
    nifRep.columna = "Emp_nifrep";
    nifRep.ayuda = QStringLiteral("Nif del Representante si la empresa es una Persona Física");
    nifRep.lee = [](FichaEmpresa& f) { return f.empresa.texto("Emp_nifrep"); };
    nifRep.pon = [](FichaEmpresa& f, const std::string& v) { f.empresa.pon("Emp_nifrep", v); };
    anade(nifRep);
    rf->addWidget(new QLabel(QStringLiteral("Nif........")), 0, 0);
    rf->addWidget(Control("TnifRep"), 0, 1);
    Campo hip;
    hip.control = QStringLiteral("CmbHip");
    hip.tipo = Tipo::Lista;
    hip.ayuda = QStringLiteral("Seleccione el Tipo de deducción de vivienda habitual");
    for (const auto& e : EntradasHip()) hip.items << QString::fromStdString(e);
    hip.lee = [](FichaEmpresa& f) { return f.art80.hip; };
    hip.pon = [](FichaEmpresa& f, const std::string& v) { f.art80.hip = v; };
    anade(hip);
    rf->addWidget(new QLabel(QStringLiteral("Ded. Inversión vivienda habitual..")), 1, 0);
    rf->addWidget(Control("CmbHip"), 1, 1);
    rf->addWidget(new QLabel(QStringLiteral("Ded. art.110.3C) 1T / 2T / 3T / 4T")), 2, 0);
    auto* ded = new QHBoxLayout;
    for (int q = 1; q <= 4; ++q) {
        Campo c;
        c.control = QStringLiteral("txt400%1t").arg(q);
        c.lee = [q](FichaEmpresa& f) { return numeroATexto(f.art80.importes[std::size_t(q - 1)]); };
        c.pon = [q](FichaEmpresa& f, const std::string& v) { f.art80.importes[std::size_t(q - 1)] = textoANumero(v); };
        anade(std::move(c));
        ded->addWidget(campos_.back().widget);
    }
    rf->addLayout(ded, 2, 1);
    auto* dirRep = new QPushButton(QStringLiteral("Ver datos dirección"));
    dirRep->setObjectName(QStringLiteral("cmdDirRep"));
    controles_[dirRep->objectName()] = dirRep;
    connect(dirRep, &QPushButton::clicked, this, [this] {
        Recoge();
        const std::string nif = ficha_->empresa.texto("Emp_nifrep");
        if (!nif.empty()) {
            Ventanas::Propiedades p{{"Minif", nif}, {"MiNdir", ficha_->empresa.texto("ndirrep")}};
            Ventanas::Muestra("frmDirKov", p);
        }
        if (QWidget* w = Control("TnifRep"); w && w->isEnabled()) w->setFocus();
    });
    rf->addWidget(dirRep, 0, 2);
    v->addWidget(rep);

    auto* leg = new QGroupBox(QStringLiteral("Representantes legales"));
    auto* lg = new QGridLayout(leg);
    const char* titulos[] = {"Nif", "Fecha poder", "Notaría"};
    for (int c = 0; c < 3; ++c) lg->addWidget(new QLabel(QString::fromUtf8(titulos[c])), 0, c);
    for (int r = 1; r <= 3; ++r) {
        const std::string n = fila(r);
        Campo nif;
        nif.control = QString::fromStdString("TnifL" + n);
        nif.numero = 25 + r;
        nif.columna = "emp_nifpo" + n;
        nif.ayuda = QStringLiteral("Nif representante");
        const std::string cn = "emp_nifpo" + n, cf = "emp_fpode" + n, cno = "emp_notar" + n;
        nif.lee = [cn](FichaEmpresa& f) { return f.empresa.texto(cn); };
        nif.pon = [cn](FichaEmpresa& f, const std::string& v) { f.empresa.pon(cn, v); };
        anade(std::move(nif));
        lg->addWidget(campos_.back().widget, r, 0);
        Campo fec;
        fec.control = QString::fromStdString("TfecL" + n);
        fec.tipo = Tipo::Fecha;
        fec.columna = cf;
        fec.lee = [cf](FichaEmpresa& f) { return fechaATexto(f.empresa.fecha(cf)); };
        fec.pon = [cf](FichaEmpresa& f, const std::string& v) { f.empresa.pon(cf, textoAFecha(v)); };
        anade(std::move(fec));
        lg->addWidget(campos_.back().widget, r, 1);
        Campo no;
        no.control = QString::fromStdString("Tnota" + n);
        no.columna = cno;
        no.lee = [cno](FichaEmpresa& f) { return f.empresa.texto(cno); };
        no.pon = [cno](FichaEmpresa& f, const std::string& v) { f.empresa.pon(cno, v); };
        anade(std::move(no));
        lg->addWidget(campos_.back().widget, r, 2);
    }
    auto* dirPo = new QPushButton(QStringLiteral("Ver datos dirección"));
    dirPo->setObjectName(QStringLiteral("cmdDirPo"));
    controles_[dirPo->objectName()] = dirPo;
    connect(dirPo, &QPushButton::clicked, this, [this] {
        Recoge();
        const std::string n = fila(filaRepresentante_ == 2 || filaRepresentante_ == 3 ? filaRepresentante_ : 1);
        const std::string nif = ficha_->empresa.texto("emp_nifpo" + n);
        if (!nif.empty()) {
            Ventanas::Propiedades p{{"Minif", nif}, {"MiNdir", ficha_->empresa.texto("emp_ndirpo" + n)}};
            Ventanas::Muestra("frmDirKov", p);
        }
        if (QWidget* w = Control(QString::fromStdString("TnifL" + n)); w && w->isEnabled()) w->setFocus();
    });
    lg->addWidget(dirPo, 4, 0, Qt::AlignLeft);
    v->addWidget(leg);

    auto* reg = new QGroupBox(QStringLiteral("Datos registrales"));
    auto* rg = new QHBoxLayout(reg);
    for (const auto& [control, col, etiqueta] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"Ttomo", "emp_tomo", "Tomo"}, {"Tfol", "emp_folio", "Folio"}, {"Thoja", "emp_hoja", "Hoja"},
             {"Tregmer", "Emp_regmer", "Registro"}, {"txtLei", "emp_lei", "LEI"}}) {
        Campo c;
        c.control = QString::fromLatin1(control);
        c.columna = col;
        const std::string k = col;
        c.lee = [k](FichaEmpresa& f) { return f.empresa.texto(k); };
        c.pon = [k](FichaEmpresa& f, const std::string& v) { f.empresa.pon(k, v); };
        anade(std::move(c));
        rg->addWidget(new QLabel(QString::fromUtf8(etiqueta)));
        rg->addWidget(campos_.back().widget);
    }
    v->addWidget(reg);

    auto* pro = new QGroupBox(QStringLiteral("Prorrata"));
    auto* ph = new QHBoxLayout(pro);
    Campo chkPro;
    chkPro.control = QStringLiteral("ChkPro");
    chkPro.etiqueta = QStringLiteral("Aplicar regla prorrata");
    chkPro.tipo = Tipo::Marca;
    chkPro.columna = "emp_regpro";
    chkPro.ayuda = QStringLiteral("Marcar si la empresa está en régimen de prorrata");
    chkPro.lee = [](FichaEmpresa& f) { return std::string(f.empresa.marca("emp_regpro") ? "S" : "N"); };
    chkPro.pon = [](FichaEmpresa& f, const std::string& v) { f.empresa.ponMarca("emp_regpro", v == "S"); };
    anade(chkPro);
    ph->addWidget(Control("ChkPro"));
    auto* prorra = new QPushButton(QStringLiteral("Prorratas anuales"));
    prorra->setObjectName(QStringLiteral("CmdProrra"));
    controles_[prorra->objectName()] = prorra;
    connect(prorra, &QPushButton::clicked, this, [this] {
        Ventanas::Propiedades p{{"CodEmp", txtCod_->text().toStdString()}, {"NombreEmpresa", txtNombre_->text().toStdString()}};
        Ventanas::Muestra("FrmProrrata", p);
    });
    ph->addWidget(prorra);
    ph->addStretch(1);
    v->addWidget(pro);
    v->addStretch(1);
    auto* s = new QScrollArea;
    s->setWidgetResizable(true);
    s->setWidget(p);
    return s;
}

QWidget* FrmEmpresas::paginaNotas()
{
    auto* p = new QWidget;
    auto* v = new QVBoxLayout(p);
    auto* barra = new QToolBar;
    barra->setObjectName(QStringLiteral("ToolNotas"));
    QAction* borrar = barra->addAction(QStringLiteral("Borrar"));
    QAction* grabar = barra->addAction(QStringLiteral("Grabar"));
    borrar->setObjectName(QStringLiteral("ToolNotas_Borrar"));
    borraNota_ = borrar;
    grabar->setObjectName(QStringLiteral("ToolNotas_Grabar"));
    QAction* imprimir = barra->addAction(QStringLiteral("Imprimir"));
    imprimir->setObjectName(QStringLiteral("ToolNotas_Imprimir"));
    connect(imprimir, &QAction::triggered, this, [this] {
        QPrinter impresora(QPrinter::HighResolution);
        if (ImprimeNota(impresora)) os::interaction().message("Impresión Finalizada", 64, "");
    });
    connect(grabar, &QAction::triggered, this, [this] {
        ficha_->nota = nota_->toPlainText().toStdString();
        ficha_->GrabaNotaEmpresa();
        notaCargada_ = ficha_->nota;
        Pinta();
    });
    connect(borrar, &QAction::triggered, this, [this] {
        ficha_->BorraNotaEmpresa();
        notaCargada_ = ficha_->nota;
        nota_->setPlainText(QString::fromStdString(ficha_->nota));
        Pinta();
    });
    v->addWidget(new QLabel(QStringLiteral("Notas de la empresa:")));
    v->addWidget(barra);
    nota_ = new QPlainTextEdit;
    nota_->setObjectName(QStringLiteral("txtNota"));
    v->addWidget(nota_, 1);
    return p;
}

QWidget* FrmEmpresas::paginaSii()
{
    auto* p = new QWidget;
    auto* f = new QFormLayout(p);
    Campo sii;
    sii.control = QStringLiteral("ChkEmpSII");
    sii.etiqueta = QStringLiteral("Empresa en el Suministro Inmediato de Información ....");
    sii.tipo = Tipo::Marca;
    sii.lee = [](FichaEmpresa& fi) { return std::string(fi.ejercicio.empSii ? "S" : "N"); };
    sii.pon = [](FichaEmpresa& fi, const std::string& v) { fi.ejercicio.empSii = v == "S"; };
    anade(sii);
    f->addRow(Control("ChkEmpSII"));
    const auto marca = [this, f](const char* control, const char* texto, const char* col) {
        Campo c;
        c.control = QString::fromLatin1(control);
        c.etiqueta = QString::fromUtf8(texto);
        c.tipo = Tipo::Marca;
        c.columna = col;
        const std::string k = col;
        c.lee = [k](FichaEmpresa& fi) { return std::string(fi.empresa.marca(k) ? "S" : "N"); };
        c.pon = [k](FichaEmpresa& fi, const std::string& v) { fi.empresa.ponMarca(k, v == "S"); };
        anade(std::move(c));
        f->addRow(campos_.back().widget);
    };
    marca("ChkEmpEmitTerc", "Marcar las facturas emitidas como emitidas por terceros. ..........", "Emp_EmitTerc");
    marca("ChkEmpFecRegCont", "Variar fecha del registro contable al añadir el apunte", "Emp_ModFecRegCont");
    Campo cert;
    cert.control = QStringLiteral("TCertifSII");
    cert.columna = "emp_RefCert";
    cert.ayuda = QStringLiteral("Certificado digital SII");
    cert.lee = [](FichaEmpresa& fi) { return fi.empresa.texto("emp_RefCert"); };
    cert.pon = [](FichaEmpresa& fi, const std::string& v) { fi.empresa.pon("emp_RefCert", v); };
    anade(cert);
    f->addRow(QStringLiteral("Certificado digital SII"), Control("TCertifSII"));
    Campo alta;
    alta.control = QStringLiteral("TFecAltaSII");
    alta.tipo = Tipo::Fecha;
    alta.numero = 45;
    alta.ayuda = QStringLiteral("Fecha de alta de la empresa en el Suministro Inmediato de Información");
    alta.lee = [](FichaEmpresa& fi) { return fechaATexto(fi.ejercicio.altaSii); };
    alta.pon = [](FichaEmpresa& fi, const std::string& v) { fi.ejercicio.altaSii = textoAFecha(v); };
    anade(alta);
    f->addRow(QStringLiteral("Fecha de incorporación al SII en el ejercicio ...."), Control("TFecAltaSII"));
    Campo baja = alta;
    baja.control = QStringLiteral("TFecBajaSII");
    baja.numero = 46;
    baja.ayuda = QStringLiteral("Fecha de baja de la empresa en el Suministro Inmediato de Información");
    baja.lee = [](FichaEmpresa& fi) { return fechaATexto(fi.ejercicio.bajaSii); };
    baja.pon = [](FichaEmpresa& fi, const std::string& v) { fi.ejercicio.bajaSii = textoAFecha(v); };
    anade(baja);
    f->addRow(QStringLiteral("Fecha de baja en SII en el ejercicio ....."), Control("TFecBajaSII"));
    Campo suc;
    suc.control = QStringLiteral("txtNifSucedida");
    suc.numero = 47;
    suc.columna = "Emp_nifsucedida";
    suc.ayuda = QStringLiteral("Nif de la entidad sucedida");
    suc.lee = [](FichaEmpresa& fi) { return fi.empresa.texto("Emp_nifsucedida"); };
    suc.pon = [](FichaEmpresa& fi, const std::string& v) { fi.empresa.pon("Emp_nifsucedida", v); };
    anade(suc);
    f->addRow(QStringLiteral("Nif de la entidad sucedida"), Control("txtNifSucedida"));
    marca("ChkEmpGas",
          "Usar marca especial que identifique registros D.Adicional 3ª y 6ª Real Decreto 1619/2012 y Mercado "
          "Organizado del Gas ....",
          "Emp_Gas");
    marca("ChkGGEE",
          "Usar marca especial que identifique registros respecto de los que no ha sido posible el cumplimiento del "
          "plazo de envío ......",
          "Emp_GGEE");
    Campo lib;
    lib.control = QStringLiteral("ChkLibRegAeat");
    lib.etiqueta = QStringLiteral("LLeva  voluntariamente los Libros registro del IVA a través de la Sede electrónica de la AEAT ....");
    lib.tipo = Tipo::Marca;
    lib.lee = [](FichaEmpresa& fi) { return fi.ejercicio.libRegAeat; };
    lib.pon = [](FichaEmpresa& fi, const std::string& v) { fi.ejercicio.libRegAeat = v; };
    anade(lib);
    f->addRow(Control("ChkLibRegAeat"));
    return p;
}

void FrmEmpresas::creaPaginas()
{
    tabs_->addTab(paginaGenerales(), QStringLiteral("Datos generales"));
    tabs_->addTab(paginaImpresos(), QStringLiteral("Impresos hacienda"));
    tabs_->addTab(paginaFiscales(), QStringLiteral("Datos fiscales"));
    tabs_->addTab(paginaNotas(), QStringLiteral("Notas"));
    tabs_->addTab(paginaSii(), QStringLiteral("S.I.I."));
}

// ---- record <-> controls ---------------------------------------------------------

void FrmEmpresas::Recoge()
{
    if (pintando_) return;
    for (Campo& c : campos_) {
        if (!c.pon) continue;
        std::string v;
        if (auto* b = qobject_cast<QCheckBox*>(c.widget)) v = b->isChecked() ? "S" : "N";
        else if (auto* l = qobject_cast<QComboBox*>(c.widget)) v = l->currentText().left(1).toStdString();
        else if (auto* t = qobject_cast<QLineEdit*>(c.widget)) v = t->text().toStdString();
        c.pon(*ficha_, v);
    }
    ficha_->nota = nota_->toPlainText().toStdString();
}

void FrmEmpresas::Pinta()
{
    pintando_ = true;
    for (Campo& c : campos_) {
        const std::string v = c.lee ? c.lee(*ficha_) : std::string();
        if (auto* b = qobject_cast<QCheckBox*>(c.widget)) b->setChecked(v == "S");
        else if (auto* l = qobject_cast<QComboBox*>(c.widget)) {
            int i = 0;
            for (int k = 0; k < l->count(); ++k)
                if (l->itemText(k).startsWith(QString::fromStdString(v.substr(0, 1))) && !v.empty()) i = k;
            l->setCurrentIndex(i);
        } else if (auto* t = qobject_cast<QLineEdit*>(c.widget)) {
            if (t->text().toStdString() != v) t->setText(QString::fromStdString(v));
        }
        const std::string nombre = c.control.toStdString();
        c.widget->setEnabled(ficha_->habilitado(nombre) && (c.columna.empty() || ficha_->habilitado(c.columna)));
        c.widget->setVisible(ficha_->visible(nombre) && (c.columna.empty() || ficha_->visible(c.columna)));
    }
    // Boxes that follow other boxes.
    if (QWidget* w = Control("chkComPer")) w->setEnabled(w->isEnabled() && ficha_->empresa.marca("emp_cmpc"));
    if (QWidget* w = Control("CmdProrra")) w->setEnabled(ficha_->empresa.marca("emp_regpro"));
    for (int f = 0; f < 5; ++f) {
        const DatosPeriodico& d = Datos(Periodico(f));
        if (QWidget* b = Control(QString::fromLatin1(d.boton))) b->setEnabled(paneles_->botonHabilitado(Periodico(f)));
        if (QWidget* p = Control(QString::fromLatin1(d.panel))) p->setVisible(paneles_->panelVisible(Periodico(f)));
    }
    colocaPaneles();
    const bool editando = ficha_->habilitado("TabEmpresa");
    tabs_->setEnabled(editando);
    tabs_->setTabEnabled(kImpresos, ficha_->habilitado("&Impresos hacienda"));
    tabs_->setTabEnabled(kFiscales, ficha_->habilitado("Datos &fiscales"));
    direccion_->setEnabled(editando);
    txtCod_->setEnabled(!editando);
    verBaja_->setVisible(!editando);
    confEmail_->setVisible(editando);
    txtNombre_->setText(QString::fromStdString(ficha_->nombreEmpresa));
    for (const char* a : {"Borrar", "Grabar", "Comuner", "Ver Diario"}) acciones_[QString::fromLatin1(a)]->setEnabled(editando);
    acciones_["Ver Diario"]->setEnabled(editando && !ficha_->esNueva());
    if (nota_->toPlainText().toStdString() != ficha_->nota) nota_->setPlainText(QString::fromStdString(ficha_->nota));
    borraNota_->setEnabled(ficha_->habilitado("Zrtool1.Borrar"));
    pintando_ = false;
}

void FrmEmpresas::enfoca(const std::string& pagina, const std::string& campo)
{
    if (!pagina.empty()) tabs_->setCurrentIndex(paginaDe(pagina));
    if (campo == "ctrlDireccion") {
        direccion_->FocoNif();
        return;
    }
    QWidget* w = Control(QString::fromStdString(campo));
    if (!w)
        for (Campo& c : campos_)
            if (c.columna == campo) w = c.widget;
    if (w) w->setFocus();
}

void FrmEmpresas::estadoCodigo()
{
    txtCod_->setEnabled(true);
    txtCod_->setFocus();
}

// ---- actions -----------------------------------------------------------------------

void FrmEmpresas::EnterCodigo()
{
    Elegir::EligeEmpresa(txtCod_, true, false, false);
    const std::string codigo = txtCod_->text().trimmed().toStdString();
    if (codigo.empty()) return;
    if (!ModNBDSql::CompruebaAcceso(codigo)) {
        txtCod_->clear();
        txtCod_->setFocus();
        return;
    }
    if (codigo.find_first_not_of("0123456789") != std::string::npos || codigo.size() > 4) {
        txtCod_->clear();
        return;
    }
    if (!ficha_->CargaEmpresa(static_cast<std::int32_t>(std::stol(codigo)))) {
        direccion_->IniciarControles();
        ficha_->NuevaEmpresa(codigo);
    }
    Pinta();
    tabs_->setCurrentIndex(kGenerales);
    direccion_->FocoNif();
}

void FrmEmpresas::Nuevo()
{
    direccion_->IniciarControles();
    ficha_->NuevaEmpresa("");
    txtCod_->setText(QString::number(ficha_->empresa.codigo));
    Pinta();
    direccion_->FocoNif();
}

void FrmEmpresas::Graba()
{
    Recoge();
    const bool grabada = ficha_->GrabaEmpresa();
    // A company just created is named after its directory entry.
    if (grabada && ficha_->nombreEmpresa.empty()) ficha_->nombreEmpresa = direccion_->Direccion().NombreCompleto;
    Pinta();
    if (!grabada) {
        enfoca(ficha_->pagina(), ficha_->foco());
        return;
    }
    if (Etiqueta.compare(QLatin1String("IMPRESOS"), Qt::CaseInsensitive) == 0) Salir();
}

void FrmEmpresas::Borra()
{
    const auto codigo = static_cast<std::int32_t>(ficha_->empresa.codigo);
    PreguntasBorrado p;
    p.pideClave = [] {
        return ComunKovUfe::PideClave(QStringLiteral("Teclee la clave de borrado"), 16, QStringLiteral("Borrado"));
    };
    const ResultadoBorrado r = BorraEmpresa(codigo, p);
    if (r == ResultadoBorrado::NoConfirmado) return;
    Salir();
}

void FrmEmpresas::Salir()
{
    if (Etiqueta.compare(QLatin1String("IMPRESOS"), Qt::CaseInsensitive) == 0) {
        dialogs::frameOf(this)->close();
        return;
    }
    if (CrearEmpresa || NifNuevaEmpresa.find_first_not_of(' ') != std::string::npos) {
        dialogs::frameOf(this)->close();
        if (Frmini1* principal = Frmini1::instancia()) {
            int cancelar = 0;
            principal->MDIForm_QueryUnload(cancelar, 0);
        }
        return;
    }
    if (tabs_->currentIndex() != kGenerales) {
        tabs_->setCurrentIndex(kGenerales);
        return;
    }
    if (!ficha_->habilitado("TabEmpresa")) {
        dialogs::frameOf(this)->close();
        return;
    }
    ficha_->HabilitaPantalla(false);
    txtCod_->clear();
    Pinta();
    estadoCodigo();
}

void FrmEmpresas::Mueve(bool adelante)
{
    std::string codigo = txtCod_->text().toStdString();
    if (ficha_->SaltaEmpresa(codigo, adelante)) {
        txtCod_->setText(QString::fromStdString(codigo));
        EnterCodigo();
    }
    ActivaPagina(tabs_->currentIndex());
}

void FrmEmpresas::VerDiario()
{
    std::int32_t codigo = ficha_->empresa.codigo;
    const bool abierta = MMain::enganches().AbrirEmpresa ? MMain::enganches().AbrirEmpresa(codigo, false)
                                                         : ComunC::AbrirEmpresa(codigo, false);
    if (!abierta) return;
    if (auto* e = FElegirEmpresa::instancia()) dialogs::frameOf(e)->close();
    dialogs::frameOf(this)->close();
}

void FrmEmpresas::Comuneros()
{
    const std::string nif = direccion_->Modelo().DevuelveNif();
    if (ModComKovUfeRen::EsNifEntidad(nif)) {
        Ventanas::Propiedades p{{"CodEmp", std::to_string(ficha_->empresa.codigo)}, {"NomEmp", ficha_->nombreEmpresa}};
        Ventanas::Muestra("frmComuneros", p);
        return;
    }
    os::interaction().message("La Empresa no es una Comunidad de Bienes\n\nNo tiene Comuneros", 64, "");
    ActivaPagina(tabs_->currentIndex());
}

bool FrmEmpresas::ValidaCampo(int numero)
{
    Recoge();
    const bool valido = ficha_->ValidaCampo(numero, false);
    Pinta();
    if (!valido) enfoca(ficha_->pagina(), ficha_->foco());
    return valido;
}

void FrmEmpresas::ActivaPagina(int pagina)
{
    switch (pagina) {
    case kImpresos: {
        const FichaEmpresa::Rejillas r = ficha_->CargaModelos();
        gimp_->removeAllColumns();
        gimp_->setColumnCount(int(r.columnas.size()));
        gimp_->setRowCount(int(r.filas.size()));
        for (std::size_t c = 0; c < r.columnas.size(); ++c)
            gimp_->column(int(c)).setCaption(QString::fromStdString(r.columnas[c]));
        for (std::size_t f = 0; f < r.filas.size(); ++f)
            for (std::size_t c = 0; c < r.filas[f].size(); ++c)
                gimp_->setCellText(int(f), int(c), QString::fromStdString(r.filas[f][c]));
        const char* anuales[] = {"180", "190", "193", "347", "390", "200"};
        ganu_->removeAllColumns();
        ganu_->setColumnCount(6);
        ganu_->setRowCount(1);
        for (int c = 0; c < 6; ++c) {
            ganu_->column(c).setCaption(QString::fromLatin1(anuales[c]));
            ganu_->setCellText(0, c, QString::fromStdString(r.anuales[std::size_t(c)]));
        }
        if (QWidget* w = Control("Chk111"); w && w->isEnabled()) w->setFocus();
        break;
    }
    case kFiscales: {
        // The representative of a natural person, and the legal representatives, by the NIF.
        const bool representante = ficha_->EsPersonaOEntidad();
        const bool entidad = ModComKovUfeRen::EsNifEntidad(direccion_->Modelo().DevuelveNif());
        ficha_->habilita("TnifRep", representante);
        for (const char* c : {"CmbHip", "txt4001t", "txt4002t", "txt4003t", "txt4004t"})
            ficha_->habilita(c, representante && !entidad);
        const bool legales = ficha_->LlevaRepresentantes();
        for (int r = 1; r <= 3; ++r)
            for (const char* c : {"TnifL", "TfecL", "Tnota"}) ficha_->habilita(c + fila(r), legales);
        Pinta();
        if (QWidget* w = Control("TTip1")) w->setFocus();
        break;
    }
    case kNotas:
        ficha_->CargaNotaEmpresa();
        notaCargada_ = ficha_->nota;
        nota_->setPlainText(QString::fromStdString(ficha_->nota));
        Pinta();
        nota_->setFocus();
        ayuda_->clear();
        break;
    case kSii:
        Recoge();
        ficha_->HabilitaSii();
        ficha_->HabilitaLibRegAeat();
        Pinta();
        if (QWidget* w = Control("ChkEmpSII")) w->setFocus();
        break;
    default:
        if (ficha_->habilitado("TabEmpresa")) direccion_->FocoNif();
        break;
    }
}

// ---- events ------------------------------------------------------------------------

void FrmEmpresas::alCambiarMarca(const QString& control)
{
    Recoge();
    const std::string c = control.toStdString();
    for (int f = 0; f < 5; ++f)
        if (c == std::string("Chk") + (f == 0 ? "300" : f == 1 ? "349" : f == 2 ? "111" : f == 3 ? "115" : "123"))
            paneles_->MarcaModelo(Periodico(f));
    if (c == "Chk180") paneles_->MarcaResumen("emp_m180");
    if (c == "Chk190") paneles_->MarcaResumen("emp_m190");
    if (c == "Chk193") paneles_->MarcaResumen("emp_m193");
    if (c == "Chk390") paneles_->MarcaModelo390("emp_m390");
    if (c == "ChkEx390") paneles_->MarcaModelo390("emp_ex390");
    std::string aviso;
    if (c == "Chk130" || c == "Chk201")
        aviso = paneles_->MarcaModelo130(c == "Chk130", tabs_->currentIndex() == kImpresos,
                                         direccion_->Modelo().DevuelveNif());
    if (c == "ChkEmpSII") paneles_->MarcaSii();
    if (c.rfind("ChkPrin", 0) == 0) ficha_->MarcaActividadPrincipal(std::stoi(c.substr(7)));
    Pinta();
    if (!aviso.empty()) os::interaction().message(aviso, 64, "");
}

void FrmEmpresas::alSalirDe(QWidget* viejo, QWidget* nuevo)
{
    if (nuevo && isAncestorOf(nuevo)) {
        // The help line shows what the control is for; a control without a
        // help text leaves the line empty rather than showing the last one.
        ayuda_->setText(nuevo->toolTip());
        const QString n = nuevo->objectName();
        for (int r = 1; r <= 3; ++r)
            for (const char* p : {"TnifL", "TfecL", "Tnota"})
                if (n == QString::fromLatin1(p) + QString::number(r)) filaRepresentante_ = r;
        if (n == QLatin1String("TTip6") || n == QLatin1String("Ttomo")) filaRepresentante_ = 0;
    }
    if (!viejo || !isAncestorOf(viejo) || pintando_) return;
    // Leaving a changed note asks whether to keep it.
    if (viejo == nota_ && nota_->toPlainText().toStdString() != notaCargada_ && ficha_->habilitado("TabEmpresa")) {
        if (os::interaction().message("¿Desea Guardar los Cambios de las notas?", 4 + 32, "") == 6) {
            ficha_->nota = nota_->toPlainText().toStdString();
            ficha_->GrabaNotaEmpresa();
            notaCargada_ = ficha_->nota;
        }
        return;
    }
    const std::string destino = nuevo ? nuevo->objectName().toStdString() : std::string();
    const std::string nombre = viejo->objectName().toStdString();
    for (int f = 0; f < 5; ++f) {
        const DatosPeriodico& d = Datos(Periodico(f));
        for (int q = 1; q <= 4; ++q)
            if (nombre == d.campos[std::size_t(q - 1)]) {
                Recoge();
                paneles_->SaleDeCampo(Periodico(f), q, destino);
                Pinta();
            }
    }
}

bool FrmEmpresas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == paginaImp_ && evento->type() == QEvent::Resize) colocaPaneles();
    if (evento->type() != QEvent::KeyPress) return QWidget::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent*>(evento)->key();
    if (objeto == txtCod_) {
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            EnterCodigo();
            return true;
        }
        if (tecla == Qt::Key_F2) {
            Nuevo();
            return true;
        }
        return false;
    }
    // The lists of the tax-forms regime, form 202 and housing deduction keep
    // their entry against stray keys: only F4 opens them, Up goes back.
    if (auto* lista = qobject_cast<QComboBox*>(objeto); lista && tecla != Qt::Key_Tab && tecla != Qt::Key_Backtab) {
        const QString n = lista->objectName();
        const bool fija = n == QLatin1String("Cmb202") || n == QLatin1String("CmbReg") || n == QLatin1String("CmbHip");
        if (tecla == Qt::Key_F4) {
            lista->showPopup();
            return true;
        }
        if (tecla == Qt::Key_Up) {
            QString atras;
            if (n == QLatin1String("Cmb202")) atras = QStringLiteral("Chk193");
            else if (n == QLatin1String("CmbReg"))
                atras = Control("Chk1304T") && !Control("Chk1304T")->isHidden() ? QStringLiteral("Chk1304T") : QStringLiteral("Chk130");
            else if (n == QLatin1String("CmbHip")) atras = QStringLiteral("txt4004t");
            else if (n == QLatin1String("CmbTipCta"))
                atras = Control("ChkCb") && Control("ChkCb")->isEnabled() ? QStringLiteral("ChkCb") : QStringLiteral("ChkCen");
            if (QWidget* w = Control(atras)) w->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            QString siguiente;
            if (n == QLatin1String("Cmb202")) siguiente = QStringLiteral("Chk130");
            if (n == QLatin1String("CmbReg")) {
                ValidaCampo(42);
                siguiente = Control("chkCriCP")->isEnabled() ? QStringLiteral("chkCriCP") : QStringLiteral("TBanAeat");
            }
            if (n == QLatin1String("CmbHip")) siguiente = QStringLiteral("Ttomo");
            if (n == QLatin1String("CmbTipCta"))
                siguiente = Control("TxtNivel")->isEnabled() ? QStringLiteral("TxtNivel") : QStringLiteral("TBanEmp");
            if (QWidget* w = Control(siguiente)) w->setFocus();
            else focusNextChild();
            return true;
        }
        return fija; // every other key leaves the chosen entry alone
    }
    if (objeto == Control("TCodAdm") && tecla == Qt::Key_Up) {
        direccion_->SeleccionarUltimo();
        return true;
    }
    if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
    for (Campo& c : campos_) {
        if (c.widget != objeto) continue;
        if (c.control == QLatin1String("txtLei") || c.control == QLatin1String("TbicAeat")) {
            if (c.numero) ValidaCampo(c.numero);
            Graba();
            if (c.control == QLatin1String("TbicAeat") && !ficha_->esNueva() && ficha_->pagina().empty())
                tabs_->setCurrentIndex(kFiscales);
            return true;
        }
        if (c.numero && !ValidaCampo(c.numero)) return true;
        focusNextChild();
        return true;
    }
    return false;
}

void FrmEmpresas::keyReleaseEvent(QKeyEvent* evento)
{
    switch (evento->key()) {
    case Qt::Key_Escape: Salir(); return;
    case Qt::Key_F11:
        if (txtCod_->text().isEmpty()) FichaEmpresa::CambiaDesCen();
        return;
    case Qt::Key_PageDown:
        if (ficha_->habilitado("TabEmpresa")) {
            Recoge();
            if (ficha_->GrabaEmpresa()) {
                const int siguiente[] = {1, 2, 3, 1, 0};
                tabs_->setCurrentIndex(siguiente[tabs_->currentIndex()]);
            }
            Pinta();
        }
        return;
    default: QWidget::keyReleaseEvent(evento);
    }
}

void FrmEmpresas::showEvent(QShowEvent* evento)
{
    QWidget::showEvent(evento);
    if (!ficha_->habilitado("TabEmpresa")) txtCod_->setFocus();
}

} // namespace kovra::companies

namespace kovra::companies {

// ---- magnifiers, period panels, printing the note ---------------------------------

QAction* FrmEmpresas::Lupa(const QString& control) const
{
    const auto it = lupas_.find(control);
    return it == lupas_.end() ? nullptr : it->second;
}

void FrmEmpresas::ponLupas()
{
    const auto lupa = [this](QLineEdit* campo, std::function<void()> accion) {
        if (!campo) return;
        QAction* a = campo->addAction(ui::pictures::magnifier(), QLineEdit::TrailingPosition);
        a->setObjectName(campo->objectName() + QStringLiteral("_Lupa"));
        a->setToolTip(QStringLiteral("Elegir"));
        connect(a, &QAction::triggered, this, std::move(accion));
        lupas_[campo->objectName()] = a;
    };
    const auto campo = [this](const QString& nombre) { return qobject_cast<QLineEdit*>(Control(nombre)); };

    // The code's magnifier only chooses: the name shows, nothing is loaded.
    lupa(txtCod_, [this] {
        Elegir::EligeEmpresa(txtCod_, true, false, false);
        const std::string codigo = txtCod_->text().trimmed().toStdString();
        if (!codigo.empty() && !ModNBDSql::CompruebaAcceso(codigo)) {
            txtCod_->clear();
            txtCod_->setFocus();
            return;
        }
        txtNombre_->setText(dialogs::tagControl(txtCod_));
        txtCod_->setFocus();
    });

    // Fields whose check offers the list when they are empty: the magnifier
    // empties the field and runs that check.
    // (The registry code gets its magnifier with the registry catalogue's pick list.)
    std::vector<QString> porComprobacion = {QStringLiteral("TCodAdm")};
    for (int r = 1; r <= 6; ++r) {
        porComprobacion.push_back(QStringLiteral("TTip%1").arg(r));
        porComprobacion.push_back(QStringLiteral("Tcnae%1").arg(r));
    }
    for (const QString& nombre : porComprobacion) {
        QLineEdit* t = campo(nombre);
        int numero = 0;
        for (const Campo& c : campos_)
            if (c.control == nombre) numero = c.numero;
        if (!t || numero == 0) continue;
        lupa(t, [this, t, numero] {
            if (!t->isEnabled()) return;
            t->clear();
            if (ValidaCampo(numero)) t->setFocus();
        });
    }

    for (const char* nombre : {"TxtBic", "TbicAeat"}) {
        QLineEdit* t = campo(QString::fromLatin1(nombre));
        lupa(t, [this, t] {
            if (!t->isEnabled()) return;
            t->clear();
            t->setText(QString::fromStdString(ComunKovUfe::EligeBic(t)));
            Recoge();
            t->setFocus();
        });
    }

    const std::tuple<const char*, int, const char*> nifs[] = {
        {"TnifRep", 25, "ndirrep"},  {"TnifL1", 26, "emp_ndirpo1"}, {"TnifL2", 27, "emp_ndirpo2"},
        {"TnifL3", 28, "emp_ndirpo3"}, {"txtNifSucedida", 47, "ndirsuc"}};
    for (const auto& [nombre, numero, colNdir] : nifs) {
        QLineEdit* t = campo(QString::fromLatin1(nombre));
        const int n = numero;
        const std::string col = colNdir;
        lupa(t, [this, t, n, col] { lupaNif(t, n, col); });
    }
}

void FrmEmpresas::lupaNif(QLineEdit* campo, int numero, const std::string& colNdir)
{
    if (!campo->isEnabled()) return;
    campo->clear();
    Recoge();
    Ventanas::Propiedades p;
    if (Ventanas::Muestra("frmBusCli", p) && !p["MNif"].empty()) {
        campo->setText(QString::fromStdString(p["MNif"]));
        const std::string ndir = p["Mndir"];
        ficha_->empresa.pon(colNdir, std::int64_t{ndir.empty() ? 0 : std::atoll(ndir.c_str())});
    }
    campo->setFocus();
    // The directory check names the entry (and refuses a NIF it does not hold).
    if (!campo->text().isEmpty()) ValidaCampo(numero);
    campo->setFocus();
}

void FrmEmpresas::colocaPaneles()
{
    if (!paginaImp_) return;
    for (int f = 0; f < 5; ++f) {
        const DatosPeriodico& d = Datos(Periodico(f));
        QWidget* panel = Control(QString::fromLatin1(d.panel));
        if (!panel || panel->isHidden()) continue;
        // 303, 349 and 111 share one place (under the 303 button): their
        // buttons close each other's panels; 115 and 123 open under their own.
        const Periodico sitio = (Periodico(f) == Periodico::M115 || Periodico(f) == Periodico::M123)
                                    ? Periodico(f)
                                    : Periodico::M303;
        QWidget* boton = Control(QString::fromLatin1(Datos(sitio).boton));
        if (!boton) continue;
        panel->adjustSize();
        QPoint en = boton->mapTo(paginaImp_, QPoint(0, boton->height() + 2));
        en.setX(std::max(0, std::min(en.x(), paginaImp_->width() - panel->width())));
        panel->move(en);
        panel->raise();
    }
}

bool FrmEmpresas::ImprimeNota(QPrinter& impresora)
{
    using namespace kovra::report;
    try {
        const QPageLayout hoja = impresora.pageLayout();
        const QSizeF mm = hoja.pageSize().size(QPageSize::Millimeter);
        const QMarginsF margenes = hoja.margins(QPageLayout::Millimeter);
        PageSetup pagina;
        pagina.width = std::min(mm.width(), mm.height());
        pagina.height = std::max(mm.width(), mm.height());
        pagina.landscape = hoja.orientation() == QPageLayout::Landscape;
        pagina.left = std::max(margenes.left(), 10.0);
        pagina.right = std::max(margenes.right(), 10.0);
        pagina.top = std::max(margenes.top(), 10.0);
        pagina.bottom = std::max(margenes.bottom(), 10.0);
        FontDef letra;
        letra.family = "Courier";
        letra.size = 10;
        const std::string texto = nota_->toPlainText().toStdString();
        Listing listado = textListing(texto, pagina, letra);
        listado.title = "Notas empresa " + txtCod_->text().trimmed().toStdString();
        Report informe = listingReport(listado);
        Layout& l = informe.layout();
        // An empty line, the heading, a rule; the note; an empty line, a rule.
        const double linea = letra.size * 25.4 / 72.0 * 1.3;
        const double alto = 3 * linea;
        for (Item& i : l.reportHeader.items) i.y += alto;
        Item cabecera;
        cabecera.type = Item::Type::Text;
        cabecera.y = linea;
        cabecera.h = linea;
        cabecera.text = " NOTAS EMPRESA: " + txtCod_->text().trimmed().toStdString() + " " +
                        txtNombre_->text().trimmed().toStdString();
        cabecera.font = letra;
        Item raya;
        raya.type = Item::Type::Line;
        raya.y = 2.5 * linea;
        raya.h = 0;
        l.reportHeader.items.insert(l.reportHeader.items.begin(), {cabecera, raya});
        l.reportHeader.height += alto;
        Item rayaFinal = raya;
        rayaFinal.y = 1.5 * linea;
        for (Item& i : l.reportFooter.items) i.y += 2 * linea;
        l.reportFooter.items.insert(l.reportFooter.items.begin(), rayaFinal);
        l.reportFooter.height += 2 * linea;
        Document documento(std::move(informe));
        printOn(documento, impresora);
        return true;
    } catch (const ReportError& e) {
        os::interaction().message(e.what(), 16, "");
        return false;
    }
}

void InstalaFrmEmpresas()
{
    Comandos::Registra(QStringLiteral("FElegirEmpresa.mnuemp_Click"), [] { FrmEmpresas::Muestra(); });
    Ventanas::Registra("FrmEmpresas", [](Ventanas::Propiedades& p) {
        FrmEmpresas::Muestra(p["Emp"], QString::fromStdString(p["Tag"]).compare(QLatin1String("impresos"), Qt::CaseInsensitive) == 0);
    });
}

} // namespace kovra::companies
