#include "banks/cash/window/FrmCaja.h"

#include "banks/cash/ApuntesCaja.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "core/common/ModApli.h"
#include "core/data/AperturaVentanas.h"
#include "core/dialogs/CamposElegir.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/Zrtip.h"
#include "core/windows/ComunCVentanas.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "platform/os/Interaction.h"
#include "platform/ui/Grid.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra::cash {
namespace {

std::string txt(const ui::txtLetras2* c) { return c->text().trimmed().toStdString(); }
QString q(const std::string& s) { return QString::fromStdString(s); }

QString importe(double v) { return QString::number(v, 'f', 2).replace('.', ','); }

} // namespace

FrmCaja::FrmCaja(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmCaja"));
    setWindowTitle(QStringLiteral("Apuntes Simples"));
    auto* cab = new QLabel(QStringLiteral("Entrada de Apuntes Simples"), this);

    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("Gcaja"));
    struct Col {
        const char *campo, *titulo;
    } cols[] = {{"dia_asien", "Apte"},        {"dia_fecha", "Fecha"},     {"dia_ano", "Año"},
                {"dia_cuent", "Cta del Debe"}, {"dia_contra", "Cta del Haber"}, {"dia_debe", "Importe"},
                {"dia_efect", "Ef"},          {"Dia_EjerEfect", "Ejer"},  {"dia_cen", "Cen"},
                {"dia_descr", "Descripción"}};
    for (const auto& c : cols) grid_->addColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo));
    grid_->column(1).setNumberFormat(QStringLiteral("dd/mm"));
    grid_->column(5).setNumberFormat(QStringLiteral("###,###,##0.00"));

    FraDat_ = new QFrame(this);
    FraDat_->setObjectName(QStringLiteral("FraDat"));
    Txtapu_ = new ui::txtNum2(QStringLiteral("Txtapu"), FraDat_);
    Txtapu_->setDecimales(0);
    Txtapu_->setGroupThousands(false);
    Txtfecha_ = new ui::txtFec2(QStringLiteral("Txtfecha"), FraDat_);
    Txtano_ = new ui::txtNum2(QStringLiteral("Txtano"), FraDat_);
    Txtano_->setEnteros(4);
    Txtano_->setDecimales(0);
    Txtano_->setGroupThousands(false);
    Txtdebe_ = new ui::txtLetras2(QStringLiteral("Txtdebe"), FraDat_);
    Txthaber_ = new ui::txtLetras2(QStringLiteral("Txthaber"), FraDat_);
    Timpor_ = new ui::txtNum2(QStringLiteral("Timpor"), FraDat_);
    Timpor_->setDecimales(2);
    TxtEfec_ = new ui::txtLetras2(QStringLiteral("TxtEfec"), FraDat_);
    txtEjerEfect_ = new ui::txtNum2(QStringLiteral("txtEjerEfect"), FraDat_);
    txtEjerEfect_->setEnteros(4);
    txtEjerEfect_->setDecimales(0);
    txtEjerEfect_->setGroupThousands(false);
    TCen_ = new ui::txtLetras2(QStringLiteral("TCen"), FraDat_);
    Txtdes_ = new ui::txtLetras2(QStringLiteral("Txtdes"), FraDat_);
    Txtdebe_->setMaxlength(11);
    Txthaber_->setMaxlength(11);
    TxtEfec_->setMaxlength(1);
    TCen_->setMaxlength(3);
    Txtdes_->setMaxlength(50);
    struct Ayuda {
        QWidget* w;
        const char* texto;
    } ayudas[] = {
        {Txtfecha_, "Teclee Fecha del apunte. [Alt + E]-> Consultar extracto cuenta."},
        {Txtano_, "Teclee el año de la fecha del apunte. [Alt + E]-> Consultar extracto cuenta."},
        {Txtdebe_, "Teclee la cuenta del debe.  Nº Cuenta,Comienzo o Nombre Elegir. [Alt + E]-> Consultar extracto cuenta."},
        {Txthaber_, "Teclee cuenta del Haber.  Nº Cuenta,Comienzo o Nombre Elegir. [Alt + E]-> Consultar extracto cuenta."},
        {Timpor_, "Teclee Importe . [Alt + E]-> Consultar extracto cuenta."},
        {TxtEfec_, "[S] El cobro es en efectivo. [N] Otro tipo de cobro"},
        {txtEjerEfect_, "Teclee el Ejercicio de la factura."},
        {TCen_, "Teclee el centro. [Enter] Elegir. [Alt + E]-> Consultar extracto cuenta."},
        {Txtdes_, "Teclee concepto. [Enter] elegir ó Nº predefinido. [Alt + E]-> Consultar extracto cuenta."}};
    for (const auto& a : ayudas) a.w->setToolTip(QString::fromUtf8(a.texto));
    PicNuevo_ = new QLabel(QStringLiteral("Nuevo"), FraDat_);
    PicNuevo_->setObjectName(QStringLiteral("PicNuevo"));
    auto* fila = new QHBoxLayout(FraDat_);
    for (QWidget* w : {static_cast<QWidget*>(Txtapu_), static_cast<QWidget*>(Txtfecha_),
                       static_cast<QWidget*>(Txtano_), static_cast<QWidget*>(Txtdebe_),
                       static_cast<QWidget*>(Txthaber_), static_cast<QWidget*>(Timpor_),
                       static_cast<QWidget*>(TxtEfec_), static_cast<QWidget*>(txtEjerEfect_),
                       static_cast<QWidget*>(TCen_), static_cast<QWidget*>(Txtdes_),
                       static_cast<QWidget*>(PicNuevo_)})
        fila->addWidget(w);

    Lbldebe_ = new QLabel(this);
    Lbldebe_->setObjectName(QStringLiteral("Lbldebe"));
    Lblsaldebe_ = new QLabel(this);
    Lblsaldebe_->setObjectName(QStringLiteral("Lblsaldebe"));
    Lblhaber_ = new QLabel(this);
    Lblhaber_->setObjectName(QStringLiteral("Lblhaber"));
    Lblsalhaber_ = new QLabel(this);
    Lblsalhaber_->setObjectName(QStringLiteral("Lblsalhaber"));
    const auto imagen = [&](const char* nombre, bool debe) {
        auto* b = new QPushButton(QStringLiteral("…"), this);
        b->setObjectName(QString::fromUtf8(nombre));
        b->setFlat(true);
        b->setToolTip(QStringLiteral("Ver el extracto de la cuenta"));
        connect(b, &QPushButton::clicked, this, [this, debe] { ExtractoSaldo(debe); });
        return b;
    };
    ImgsalD_ = imagen("ImgsalD", true);
    ImgSalH_ = imagen("ImgSalH", false);
    auto* cuentas = new QGridLayout;
    cuentas->addWidget(new QLabel(QStringLiteral("Cuenta del debe:"), this), 0, 0);
    cuentas->addWidget(Lbldebe_, 0, 1);
    cuentas->addWidget(new QLabel(QStringLiteral("Saldo"), this), 0, 2);
    cuentas->addWidget(Lblsaldebe_, 0, 3);
    cuentas->addWidget(ImgsalD_, 0, 4);
    cuentas->addWidget(new QLabel(QStringLiteral("Cuenta del Haber:"), this), 1, 0);
    cuentas->addWidget(Lblhaber_, 1, 1);
    cuentas->addWidget(new QLabel(QStringLiteral("Saldo"), this), 1, 2);
    cuentas->addWidget(Lblsalhaber_, 1, 3);
    cuentas->addWidget(ImgSalH_, 1, 4);

    auto* botones = new QHBoxLayout;
    const auto boton = [&](const char* nombre, const QString& texto, auto accion) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromUtf8(nombre));
        connect(b, &QPushButton::clicked, this, accion);
        botones->addWidget(b);
        return b;
    };
    boton("cmdNuevo", QStringLiteral("Nuevo"), [this] { Nuevo(); });
    cmdModificar_ = boton("cmdModificar", QStringLiteral("Modificar"), [this] { Modificar(); });
    cmdBorrar_ = boton("cmdBorrar", QStringLiteral("Borrar"), [this] { Borrar(); });
    boton("cmdGrabar", QStringLiteral("Grabar"), [this] { Grabar(); });
    cmdDiario_ = boton("cmdDiario", QStringLiteral("Diario"), [this] { IrAlDiario(); });
    cmdDiario_->setToolTip(QStringLiteral("Ir al apunte en el diario"));
    lblExtracto_ = boton("lblExtracto", QStringLiteral("&Extracto Subcuenta"), [this] { Extracto(); });
    lblExtracto_->setFlat(true);
    boton("cmdCerrar", QStringLiteral("Cerrar"), [this] {
        if (zrAlerta_->isVisible()) zrAlerta_->hide();
        else if (panelAbierto()) Cancelar();
        else close();
    });

    auto* v = new QVBoxLayout(this);
    v->addWidget(cab);
    v->addWidget(grid_, 1);
    v->addWidget(FraDat_);
    v->addLayout(cuentas);
    v->addLayout(botones);

    connect(Txthaber_, &ui::txtLetras2::changed, this, [this] { AplicaReglasEfectivo(); });
    connect(TxtEfec_, &ui::txtLetras2::changed, this,
            [this] { txtEjerEfect_->setEnabled(TxtEfec_->text().trimmed().toUpper() == "S"); });
    connect(Txtdebe_, &ui::txtLetras2::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !CompruebaDebe(true)) k = 0;
    });
    connect(Txthaber_, &ui::txtLetras2::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && !CompruebaHaber(true)) k = 0;
    });
    connect(Txtdes_, &ui::txtLetras2::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            k = 0;
            if (CompruebaDescripcion()) Grabar();
        }
    });
    zrAlerta_ = Zrtip::creaAlerta(this);
    connect(zrAlerta_, &Zrtip::CierraClick, this, [this] { zrAlerta_->hide(); });
    // The last focused field: the grid or a field of the panel.
    grid_->installEventFilter(this);
    for (QWidget* w : FraDat_->findChildren<QWidget*>()) w->installEventFilter(this);
    connect(grid_, &ui::Grid::dblClick, this, [this] { Modificar(); });

    // A split fiscal year shows the year; centres show only when the company works with them.
    grid_->column(2).setVisible(EjercicioPartido);
    Txtano_->setVisible(EjercicioPartido);
    grid_->column(8).setVisible(CentrosHabilitados);
    Txtano_->setValue(EjercicioAbierto());
    FraDat_->hide();
    CargaLista(1);
    ActualizaBotones();
    // Loaded over the journal: the journal waits until this window goes.
    ::ComunKovUfe::HabilitaFormularioAnterior(false, this);
}

FrmCaja::~FrmCaja() { ::ComunKovUfe::HabilitaFormularioAnterior(true, this); }

void FrmCaja::ActualizaBotones()
{
    const bool modificar = !panelAbierto() && grid_->rowCount() > 0;
    cmdModificar_->setEnabled(modificar);
    cmdBorrar_->setEnabled(modificar);
    cmdDiario_->setEnabled(modificar);
    lblExtracto_->setEnabled(modificar || panelAbierto());
}

bool FrmCaja::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && o->isWidgetType()) ultimo_ = static_cast<QWidget*>(o);
    return QWidget::eventFilter(o, e);
}

std::string FrmCaja::CuentaExtracto() const
{
    if (ultimo_ == Txtdebe_) return txt(Txtdebe_);
    if (ultimo_ == Txthaber_) return txt(Txthaber_);
    std::string debe, haber;
    if (panelAbierto()) {
        debe = txt(Txtdebe_);
        haber = txt(Txthaber_);
    } else {
        const int r = grid_->row();
        if (r < 0) return {};
        debe = db::toText(grid_->value(r, 3));
        haber = db::toText(grid_->value(r, 4));
    }
    return debe.rfind('4', 0) == 0 ? debe : haber;
}

void FrmCaja::AbreExtracto(const std::string& cuenta, bool anaDiario, bool leeVuelta)
{
    if (static_cast<int>(cuenta.size()) != NivelSubcuenta) return;
    Ventanas::Propiedades p{{"mCta", cuenta}, {"Cuenta", cuenta}, {"AnaDiario", Ventanas::Bandera(anaDiario)}};
    if (!Ventanas::Muestra("FrmLextrac", p) || !leeVuelta || p["Actu"] != "S") return;
    // The extract changed the journal: the journal shows the entry it ended on.
    long asiento = 0;
    try {
        asiento = std::stol(p["Asi"].empty() ? "0" : p["Asi"]);
    } catch (const std::exception&) {
    }
    ModApli::ActualizaDiario(asiento, 0, db::Date::parseIso(p["Fec"]).value_or(db::Date::emptyDate()), false);
}

void FrmCaja::Extracto()
{
    if (!lblExtracto_->isEnabled()) return;
    const bool abierto = panelAbierto();
    QWidget* volver = abierto && ultimo_ ? ultimo_ : static_cast<QWidget*>(grid_);
    AbreExtracto(CuentaExtracto(), abierto, !abierto);
    if (volver) volver->setFocus();
}

void FrmCaja::ExtractoSaldo(bool debe) { AbreExtracto(txt(debe ? Txtdebe_ : Txthaber_), true, false); }

void FrmCaja::IrAlDiario()
{
    const int r = grid_->row();
    if (r < 0 || panelAbierto()) return;
    const long asiento = static_cast<long>(std::get<std::int64_t>(grid_->value(r, 0)));
    const db::Date fecha = ZraRCom::NuloAFecha(grid_->value(r, 1));
    close();
    ModApli::ActualizaDiario(asiento, 0, fecha, false);
}

void FrmCaja::closeEvent(QCloseEvent* e)
{
    // The journal recounts its totals when entries were written here.
    if (refrescar_) {
        refrescar_ = false;
        ModApli::ActualizaDiario(0, 0, db::Date::emptyDate(), true);
    }
    ::ComunKovUfe::HabilitaFormularioAnterior(true, this);
    QWidget::closeEvent(e);
}

bool FrmCaja::CompruebaDescripcion()
{
    const std::string t = txt(Txtdes_);
    if (t.size() >= 6) return true;
    std::string especial;
    Elegir::EligeConcepto(Txtdes_, false, especial, false);
    const std::string texto = dialogs::elegir::tag(Txtdes_);
    if (texto.empty()) {
        Txtdes_->clear();
        Txtdes_->setFocus();
        return false;
    }
    Txtdes_->setText(q(texto));
    if (especial == "S") {
        // A concept to be completed: the user goes on typing after its text.
        Txtdes_->setFocus();
        Txtdes_->setCursorPosition(static_cast<int>(Txtdes_->text().size()));
        return false;
    }
    return true;
}

bool FrmCaja::panelAbierto() const { return !FraDat_->isHidden(); }

void FrmCaja::CargaLista(int columna, bool cambia)
{
    static bool descendente[10] = {};
    if (cambia) descendente[columna] = !descendente[columna];
    else if (columna == 1) descendente[1] = false;
    const auto filas = ListaApuntesCaja(columna, descendente[columna]);
    ui::GridData d;
    d.fields = {{"dia_asien", db::FieldType::Integer}, {"dia_fecha", db::FieldType::Date},
                {"dia_ano", db::FieldType::Integer},   {"dia_cuent"},
                {"dia_contra"},                        {"dia_debe", db::FieldType::Double},
                {"dia_efect"},                         {"Dia_EjerEfect", db::FieldType::Integer},
                {"dia_cen"},                           {"dia_descr"}};
    for (const auto& f : filas)
        d.rows.push_back({f.dia_asien, f.dia_fecha, std::int64_t{f.dia_ano}, f.dia_cuent, f.dia_contra, f.dia_debe,
                          std::string(f.dia_efect == "N" ? "" : f.dia_efect), std::int64_t{f.Dia_EjerEfect},
                          f.dia_cen, f.dia_descr});
    grid_->setData(std::move(d));
    if (grid_->rowCount() > 0) {
        grid_->setRow(grid_->rowCount() - 1);
        FilaActual();
    }
    ActualizaBotones();
}

void FrmCaja::FilaActual()
{
    const int r = grid_->row();
    if (r < 0) return;
    Txtdebe_->setText(q(db::toText(grid_->value(r, 3))));
    Txthaber_->setText(q(db::toText(grid_->value(r, 4))));
    MuestraCuenta(true, txt(Txtdebe_));
    MuestraCuenta(false, txt(Txthaber_));
}

void FrmCaja::MuestraCuenta(bool debe, const std::string& cuenta)
{
    const double saldo = SaldoCuenta(cuenta);
    const std::string titulo = ComunKovUfe::DameTituloCuenta(cuenta, CadenaConexionEmpresa, true);
    (debe ? Lbldebe_ : Lblhaber_)->setText(q(titulo));
    (debe ? Lblsaldebe_ : Lblsalhaber_)->setText(importe(saldo));
    if (ComunKovUfe::EsCuentaPersonalPlan(cuenta)) ComunC::AlertaCuenta(cuenta, *this);
}

void FrmCaja::AbrePanel(char modo)
{
    if (ComunC::CompruebaCierre(true)) return;
    nuevo_ = modo == 'A';
    FraDat_->setVisible(modo != 'B');
    grid_->setEnabled(modo == 'B');
    TCen_->setVisible(CentrosHabilitados);
    if (modo == 'B') {
        CargaLista(1);
        PicNuevo_->hide();
        ActualizaBotones();
        grid_->setFocus();
        return;
    }
    if (modo == 'M') {
        const int r = grid_->row();
        if (r < 0) {
            // Nothing to modify: the panel does not stay open on an empty list.
            FraDat_->hide();
            grid_->setEnabled(true);
            ActualizaBotones();
            return;
        }
        Txtapu_->setValue(static_cast<double>(std::get<std::int64_t>(grid_->value(r, 0))));
        Txtfecha_->setValue(ZraRCom::NuloAFecha(grid_->value(r, 1)));
        Txtdebe_->setText(q(db::toText(grid_->value(r, 3))));
        Txthaber_->setText(q(db::toText(grid_->value(r, 4))));
        Timpor_->setValue(std::get<double>(grid_->value(r, 5)));
        const std::string ef = db::toText(grid_->value(r, 6));
        TxtEfec_->setText(q(ef.empty() ? "N" : ef));
        txtEjerEfect_->setValue(static_cast<double>(std::get<std::int64_t>(grid_->value(r, 7))));
        TCen_->setText(q(db::toText(grid_->value(r, 8))));
        Txtdes_->setText(q(db::toText(grid_->value(r, 9))));
        AplicaReglasEfectivo();
    } else {
        CargaLista(0);
        Txtapu_->setValue(0);
        Txtdebe_->clear();
        Txthaber_->clear();
        Timpor_->setValue(0);
        TxtEfec_->setText(QStringLiteral("N"));
        TCen_->clear();
        Txtdes_->clear();
        Lbldebe_->clear();
        Lblhaber_->clear();
        Lblsaldebe_->setText(importe(0));
        Lblsalhaber_->setText(importe(0));
        txtEjerEfect_->setValue(EjercicioAbierto());
        txtEjerEfect_->setEnabled(false);
    }
    Txtapu_->setEnabled(false);
    PicNuevo_->setVisible(Txtapu_->value() == 0);
    if (Txtano_->value() < EjercicioAbierto() || !EjercicioPartido) Txtano_->setValue(EjercicioAbierto());
    ActualizaBotones();
    Txtfecha_->setFocus();
}

void FrmCaja::Nuevo() { AbrePanel('A'); }
void FrmCaja::Modificar() { AbrePanel('M'); }
void FrmCaja::Cancelar() { AbrePanel('B'); }

void FrmCaja::AplicaReglasEfectivo()
{
    const bool habilitado = CampoEfectivoHabilitado(txt(Txtdebe_), txt(Txthaber_));
    TxtEfec_->setEnabled(habilitado);
    if (!habilitado) {
        txtEjerEfect_->setEnabled(false);
        return;
    }
    if (nuevo_ && tipoCobro_ != "P") TxtEfec_->setText(q(tipoCobro_));
    txtEjerEfect_->setEnabled(TxtEfec_->text().trimmed().toUpper() == "S");
}

bool FrmCaja::CompruebaDebe(bool enter)
{
    const std::string c = Elegir::EligeCuenta(Txtdebe_, true, false, false, false);
    if (!c.empty()) Txtdebe_->setText(q(c));
    if (txt(Txtdebe_).empty()) return false;
    MuestraCuenta(true, txt(Txtdebe_));
    if (enter && nuevo_ && TxtEfec_->isEnabled()) {
        tipoCobro_ = TipoCobroCuenta(txt(Txtdebe_));
        AplicaReglasEfectivo();
    }
    return true;
}

bool FrmCaja::CompruebaHaber(bool enter)
{
    const std::string c = Elegir::EligeCuenta(Txthaber_, true, false, false, false);
    if (!c.empty()) Txthaber_->setText(q(c));
    if (txt(Txthaber_).empty()) return false;
    MuestraCuenta(false, txt(Txthaber_));
    if (enter) AplicaReglasEfectivo();
    return true;
}

bool FrmCaja::Grabar()
{
    if (!panelAbierto()) return false;
    if (!ComunC::CompruebaFechaApunte(*Txtfecha_, *Txtano_)) {
        Txtfecha_->setFocus();
        return false;
    }
    Txtano_->setValue(std::stoi(CompletaAno(QString::number(static_cast<int>(Txtano_->value())).toStdString())));
    if (!ComunC::CompruebaFechaEjercicio(*Txtfecha_, *Txtano_)) return false;
    if (!CompruebaDebe(false)) return Txtdebe_->setFocus(), false;
    if (!CompruebaHaber(false)) return Txthaber_->setFocus(), false;
    if (Timpor_->value() == 0) {
        os::interaction().message(kMsgImporte, 64, "");
        Timpor_->setFocus();
        return false;
    }
    if (CentrosHabilitados && txt(TCen_).empty()) return TCen_->setFocus(), false;
    if (txt(Txtdes_).empty()) return Txtdes_->setFocus(), false;

    ApunteCaja a;
    a.Asiento = static_cast<std::int64_t>(Txtapu_->value());
    a.Fecha = Txtfecha_->value();
    a.Ano = static_cast<int>(Txtano_->value());
    a.Debe = txt(Txtdebe_);
    a.Haber = txt(Txthaber_);
    a.Importe = Timpor_->value();
    a.Centro = txt(TCen_);
    a.Descripcion = Txtdes_->text().toStdString();
    a.Efectivo = TxtEfec_->text().trimmed().toUpper().toStdString();
    a.EjerEfect = static_cast<int>(txtEjerEfect_->value());
    const std::string error = PreparaGrabacion(a, TxtEfec_->isEnabled());
    txtEjerEfect_->setValue(a.EjerEfect);
    if (!error.empty()) {
        (error == kMsgImporte ? static_cast<QWidget*>(Timpor_) : static_cast<QWidget*>(txtEjerEfect_))->setFocus();
        return false;
    }
    refrescar_ = true;
    const std::string sufijo =
        SufijoDescripcion(nuevo_, a.Debe, Lbldebe_->text().toStdString(), a.Haber, Lblhaber_->text().toStdString());
    const std::int64_t n = GrabaApunteCaja(a, nuevo_, sufijo);
    CargaLista(nuevo_ ? 0 : 1);
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (std::get<std::int64_t>(grid_->value(r, 0)) == n) grid_->setRow(r);
    if (nuevo_) {
        Timpor_->setValue(0);
        txtEjerEfect_->setValue(EjercicioAbierto());
        MuestraCuenta(true, a.Debe);
        MuestraCuenta(false, a.Haber);
        Txtfecha_->setFocus();
    } else {
        FraDat_->hide();
        grid_->setEnabled(true);
        PicNuevo_->hide();
        ActualizaBotones();
        grid_->setFocus();
    }
    return true;
}

void FrmCaja::Borrar()
{
    if (ComunC::CompruebaCierre(true)) return;
    const int r = grid_->row();
    if (r < 0 || panelAbierto()) return;
    const auto n = std::get<std::int64_t>(grid_->value(r, 0));
    if (os::interaction().message("¿ Está seguro de borrar el apunte de caja: " + std::to_string(n) + " ?", 36, "") ==
        6) {
        BorraApunteCaja(n);
        CargaLista(1);
    }
    grid_->setFocus();
}

void FrmCaja::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (zrAlerta_->isVisible()) zrAlerta_->hide();
        else if (panelAbierto()) Cancelar();
        else close();
        return;
    }
    const bool conModificador = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (conModificador && e->key() == Qt::Key_E) return Extracto();
    if (conModificador && !panelAbierto() && grid_->hasFocus()) {
        if (e->key() == Qt::Key_D) return IrAlDiario();
        if (e->key() == Qt::Key_M) return Modificar();
    }
    if (!panelAbierto()) {
        if (e->key() == Qt::Key_Insert) return Nuevo();
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return Modificar();
        if (e->key() == Qt::Key_Delete) return Borrar();
    }
    QWidget::keyPressEvent(e);
}

} // namespace kovra::cash
