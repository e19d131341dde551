#include "journal/window/MarcoLinea.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/dialogs/Elegir.h"
#include "core/dialogs/Zrtip.h"
#include "core/windows/ComunCVentanas.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "journal/ClsDiario.h"
#include "journal/Predefinido.h"
#include "journal/window/Frmdiario.h"
#include "platform/ui/GridFormat.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

namespace kovra::journal {
namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
std::string s(const QString& t) { return t.toStdString(); }
QString importe(double v) { return ui::formatNumber(v, QStringLiteral("#,##0.00")); }

constexpr int kAlto = 22;

} // namespace

MarcoLinea::FabricaPlantillas& MarcoLinea::fabrica()
{
    static FabricaPlantillas f;
    return f;
}

MarcoLinea::MarcoLinea(Frmdiario& diario)
    : QFrame(&diario), diario_(diario), linea_(std::make_unique<LineaApunte>(CadenaConexionEmpresa, *this))
{
    setObjectName(QStringLiteral("FraDat"));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(2 * kAlto + 14);
    creaCampos();
    hide();
    diario_.Gdiario()->horizontalHeader()->installEventFilter(this);
    connect(diario_.Gdiario()->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { coloca(); });
}

MarcoLinea::~MarcoLinea() = default;

void MarcoLinea::creaCampos()
{
    auto texto = [this](const char* nombre, const char* ayuda) {
        auto* f = new ui::txtLetras2(QString::fromLatin1(nombre), this);
        f->setTextoayuda(QString::fromUtf8(ayuda));
        return f;
    };
    auto numero = [this](const char* nombre, const char* ayuda, int decimales) {
        auto* f = new ui::txtNum2(QString::fromLatin1(nombre), this);
        f->setDecimales(decimales);
        f->setTextoayuda(QString::fromUtf8(ayuda));
        if (decimales == 0) f->setGroupThousands(false);
        return f;
    };
    Txtasien = numero("Txtasien", "", 0);
    Txtasien->setLocked(true);
    Txtasien->setFocusPolicy(Qt::NoFocus);
    PicNuevo = new QLabel(QStringLiteral("Nuevo"), this);
    PicNuevo->setObjectName(QStringLiteral("PicNuevo"));
    PicNuevo->setStyleSheet(QStringLiteral("background: #fff3b0; color: #8a5a00; font-weight: bold; padding: 0 3px"));
    Txtfecha = new ui::txtFec2(QStringLiteral("Txtfecha"), this);
    Txtfecha->setFormat(QStringLiteral("dd/mm"));
    Txtfecha->setTextoayuda(
        QString::fromUtf8("Teclee Fecha o  | Enter | ->  para otro número de asiento    ( Si está cuadrado el actual )"));
    Txtano = numero("Txtano", "Teclee el año de la fecha del apunte", 0);
    Txtano->setEnteros(4);
    Txtano->setNegativos(false);
    Txtsubcta = texto("Txtsubcta", "Teclee Nº Cuenta, Comienzo o Nombre Elegir. | + |   Predefinidos.  | Enter |  Apte "
                                   "Siguiente    | F4 |  -> Utilidades ");
    Txtsubcta->setMaxlength(NivelSubcuenta);
    CmdOpc = new QPushButton(QStringLiteral("..."), this);
    CmdOpc->setObjectName(QStringLiteral("CmdOpc"));
    CmdOpc->setToolTip(QStringLiteral("Utilidades [F4]"));
    CmdOpc->setFocusPolicy(Qt::NoFocus);
    connect(CmdOpc, &QPushButton::clicked, this, [this] { CmdOpc_Click(); });
    Txtdebe = numero("Txtdebe", "Teclee Importe del Debe.  | Enter | ->  pasa al Haber", 2);
    Txthaber = numero("Txthaber", "Teclee Importe del Haber.  | [Enter |  ->  para descuadre", 2);
    Tmarca = texto("Tmarca", "");
    Tmarca->setEnabled(false);
    Txtcen = texto("Txtcen", "Teclee el Centro.   | Enter |  ->  Elegir");
    Txtdes = texto("Txtdes", "Teclee descripción del apunte .  | Enter |  -> Elegir  conceptos predefinidos  ó teclee el "
                             "número del   predefinido");
    // Carries a typed template code to its chooser.
    Txtbasu = texto("Txtbasu", "");
    Txtbasu->hide();
    Lblacc = new QLabel(this);
    Lblacc->setObjectName(QStringLiteral("Lblacc"));
    Lblacc->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f3f7a"));

    conecta(Txtfecha, Campo::Txtfecha);
    conecta(Txtano, Campo::Txtano);
    conecta(Txtsubcta, Campo::Txtsubcta);
    conecta(Txtdebe, Campo::Txtdebe);
    conecta(Txthaber, Campo::Txthaber);
    conecta(Txtcen, Campo::Txtcen);
    conecta(Txtdes, Campo::Txtdes);
    for (Campo c : {Campo::Txtfecha, Campo::Txtano, Campo::Txtsubcta, Campo::Txtdebe, Campo::Txthaber, Campo::Txtcen,
                    Campo::Txtdes})
        campo(c)->setEnabled(false);
}

void MarcoLinea::conecta(ui::EntryField* f, Campo c)
{
    // Enter and the Up arrow belong to the controller, never to the
    // field's own moves.
    f->setTeclaenter(false);
    f->setTeclaanterior(false);
    connect(f, &ui::EntryField::keyDown, this, [this, c](int& key, Qt::KeyboardModifiers m) {
        if (m & (Qt::ControlModifier | Qt::AltModifier)) return;
        if (key == Qt::Key_Up) {
            key = 0;
            arriba(c);
        } else if (key == Qt::Key_F4 && c == Campo::Txtsubcta) {
            key = 0;
            if (!linea_->EnPredefinido && CmdOpc->isVisible()) CmdOpc_Click();
        }
    });
    connect(f, &ui::EntryField::keyPress, this, [this, c](int& code) {
        if (code != 13) return;
        // A date that is no real date stays with its field (which beeps).
        if (c == Campo::Txtfecha && !Txtfecha->isDate()) return;
        code = 0;
        enter(c);
    });
    connect(f, &QLineEdit::textEdited, this, [this] {
        if (!refrescando_) recoge();
    });
    connect(f, &ui::EntryField::gotFocus, this, [this, c] {
        if (c == Campo::Txtsubcta && !linea_->EnPredefinido)
            CmdOpc->setEnabled(linea_->campos.Txtasien == 0);
    });
    connect(f, &ui::EntryField::lostFocus, this, [this, c] {
        if (c != Campo::Txtsubcta || linea_->EnPredefinido) return;
        QWidget* activo = QApplication::focusWidget();
        if (activo && activo->objectName().toUpper() != QStringLiteral("CMDOPC") && !qobject_cast<QMenu*>(activo))
            CmdOpc->setEnabled(false);
    });
}

ui::EntryField* MarcoLinea::campo(Campo c) const
{
    switch (c) {
    case Campo::Txtfecha: return Txtfecha;
    case Campo::Txtano: return Txtano;
    case Campo::Txtsubcta: return Txtsubcta;
    case Campo::Txtdebe: return Txtdebe;
    case Campo::Txthaber: return Txthaber;
    case Campo::Txtcen: return Txtcen;
    case Campo::Txtdes: return Txtdes;
    default: return nullptr;
    }
}

Campo MarcoLinea::campoDe(const QObject* o) const
{
    for (Campo c : {Campo::Txtfecha, Campo::Txtano, Campo::Txtsubcta, Campo::Txtdebe, Campo::Txthaber, Campo::Txtcen,
                    Campo::Txtdes})
        if (campo(c) == o) return c;
    return Campo::Ninguno;
}

void MarcoLinea::recoge()
{
    LineaApunte& l = *linea_;
    switch (l.foco()) {
    case Campo::Txtfecha:
        if (Txtfecha->isDate() && !Txtfecha->isEmptyDate()) l.TecleaFecha(Txtfecha->value());
        break;
    case Campo::Txtano: l.TecleaImporte(Txtano->value()); break;
    case Campo::Txtdebe: l.TecleaImporte(Txtdebe->value()); break;
    case Campo::Txthaber: l.TecleaImporte(Txthaber->value()); break;
    case Campo::Txtsubcta: l.Teclea(s(Txtsubcta->text())); break;
    case Campo::Txtcen: l.Teclea(s(Txtcen->text())); break;
    case Campo::Txtdes: l.Teclea(s(Txtdes->text())); break;
    default: break;
    }
}

template <class F> void MarcoLinea::accion(F&& f)
{
    ++profundidad_;
    try {
        f();
    } catch (...) {
        --profundidad_;
        Refresca();
        throw;
    }
    --profundidad_;
    Refresca();
}

void MarcoLinea::enter(Campo c)
{
    if (linea_->foco() != c) return; // a field that is not the controller's
    accion([this] {
        recoge();
        linea_->Enter();
    });
}

void MarcoLinea::arriba(Campo c)
{
    if (linea_->foco() != c) return;
    accion([this] {
        recoge();
        linea_->Arriba();
    });
}

void MarcoLinea::ModoEdicion(const std::string& letra)
{
    accion([this, &letra] {
        LineaApunte& l = *linea_;
        l.AgregarApunte = diario_.AgregarApunte;
        l.PedirCentro = diario_.PedirCentro;
        l.TipoAsiento = diario_.TipoAsiento;
        l.ModificaDatosFiscales = CambioDatosFiscales;
        l.ModFecRegCont = ModificaFechaRegistro;
        l.ModoEdicion(letra);
    });
    diario_.NuevoAsiento = linea_->NuevoAsiento;
    diario_.TipoAsiento = linea_->TipoAsiento;
}

void MarcoLinea::EditaSubcuenta()
{
    accion([this] {
        recoge();
        linea_->EditaSubcuenta();
    });
}

void MarcoLinea::Predefinidos(bool celdas)
{
    accion([this, celdas] { linea_->EnterSubcuenta(celdas ? "+N" : "+"); });
}

void MarcoLinea::CmdOpc_Click()
{
    QMenu* m = diario_.Mnuemer();
    if (!m) return;
    // Below the button, at its left edge.
    m->popup(CmdOpc->mapToGlobal(QPoint(0, CmdOpc->height())));
}

void MarcoLinea::Refresca()
{
    if (profundidad_ > 0) return; // shown once the outermost action ends
    LineaApunte& l = *linea_;
    const CamposLinea& v = l.campos;
    refrescando_ = true;
    Txtasien->setValue(static_cast<double>(v.Txtasien));
    PicNuevo->setVisible(v.Txtasien == 0);
    if (Txtfecha->value() != v.Txtfecha || Txtfecha->text().isEmpty()) Txtfecha->setValue(v.Txtfecha);
    if (Txtano->value() != v.Txtano) Txtano->setValue(v.Txtano);
    if (s(Txtsubcta->text()) != v.Txtsubcta) Txtsubcta->setText(q(v.Txtsubcta));
    if (Txtdebe->value() != v.Txtdebe) Txtdebe->setValue(v.Txtdebe);
    if (Txthaber->value() != v.Txthaber) Txthaber->setValue(v.Txthaber);
    if (s(Txtcen->text()) != v.Txtcen) Txtcen->setText(q(v.Txtcen));
    if (s(Txtdes->text()) != v.Txtdes) Txtdes->setText(q(v.Txtdes));
    Txtano->setVisible(l.AnoVisible());
    Txtcen->setVisible(l.CentroVisible());
    for (Campo c : {Campo::Txtfecha, Campo::Txtano, Campo::Txtsubcta, Campo::Txtdebe, Campo::Txthaber, Campo::Txtcen,
                    Campo::Txtdes})
        campo(c)->setEnabled(l.habilitado(c));
    Lblacc->setText(q(l.Accion));
    CmdOpc->setVisible(opcionesVisibles_);
    // The options serve only the first line of a new entry, outside a template.
    CmdOpc->setEnabled(v.Txtasien == 0 && !l.EnPredefinido);
    refrescando_ = false;

    if (l.marcoVisible) {
        diario_.lblades->setText(QString::number(v.Txtasien));
        if (l.NuevoAsiento) {
            diario_.Lbldescu->setText(importe(l.Lbldescu));
            diario_.Lbllindebe->setText(importe(l.Lbllindebe));
            diario_.Lbllinhaber->setText(importe(l.Lbllinhaber));
            diario_.Lbllinsaldo->setText(importe(l.Lbllinsaldo));
        }
        if (!l.Lbllincta.empty()) diario_.Lbllincta->setText(q(l.Lbllincta + " "));
    }
    diario_.NuevoAsiento = l.NuevoAsiento;

    if (ui::EntryField* f = campo(l.foco()); f && l.marcoVisible) {
        const bool llega = f != QApplication::focusWidget() && f != focoAnterior_;
        if (isVisible() && f->isEnabled()) f->setFocus(Qt::OtherFocusReason);
        // A field reached by Enter or the Up arrow is typed over; the text
        // (and a caret request) keeps its text with the caret behind it.
        if (caret_ == l.foco() || l.foco() == Campo::Txtdes)
            f->end(false);
        else if (llega)
            f->selectAll();
        focoAnterior_ = f;
    } else if (!l.marcoVisible && diario_.Gdiario()->isEnabled()) {
        diario_.Gdiario()->setFocus(Qt::OtherFocusReason);
    }
    if (caret_ != Campo::Ninguno)
        if (ui::EntryField* f = campo(caret_)) f->end(false);
    caret_ = Campo::Ninguno;
}

// ---- layout ----------------------------------------------------------------------

void MarcoLinea::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    coloca();
}

void MarcoLinea::showEvent(QShowEvent* e)
{
    QFrame::showEvent(e);
    coloca();
}

bool MarcoLinea::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::Move) coloca();
    return QFrame::eventFilter(objeto, evento);
}

void MarcoLinea::coloca()
{
    QTableView* g = diario_.Gdiario();
    // The left edge of a grid column in this frame's coordinates.
    const QPoint origen = g->viewport()->mapTo(&diario_, QPoint(0, 0)) - mapTo(&diario_, QPoint(0, 0));
    auto x = [&](int col) { return origen.x() + g->columnViewportPosition(col); };
    auto ancho = [&](int col) { return g->isColumnHidden(col) ? 0 : g->columnWidth(col); };
    const int y = 4;
    Txtasien->setGeometry(x(ColAsien), y, ancho(ColAsien), kAlto);
    // "Nuevo" covers the entry number while the entry has none.
    PicNuevo->adjustSize();
    PicNuevo->setFixedHeight(kAlto - 4);
    PicNuevo->move(Txtasien->x() + 1, y + 2);
    PicNuevo->raise();
    Txtfecha->setGeometry(x(ColFecha), y, ancho(ColFecha), kAlto);
    if (!g->isColumnHidden(ColAno)) Txtano->setGeometry(x(ColAno), y, ancho(ColAno), kAlto);
    // The subaccount field shares its column with the options button.
    const int boton = 22;
    const int cta = ancho(ColCuent);
    Txtsubcta->setGeometry(x(ColCuent), y, opcionesVisibles_ ? cta - boton : cta + 1, kAlto);
    CmdOpc->setGeometry(x(ColCuent) + cta - boton, y, boton, kAlto);
    Txtdebe->setGeometry(x(ColDebe), y, ancho(ColDebe), kAlto);
    Txthaber->setGeometry(x(ColHaber), y, ancho(ColHaber), kAlto);
    Tmarca->setGeometry(x(ColMarca), y, ancho(ColMarca), kAlto);
    if (!g->isColumnHidden(ColCen)) Txtcen->setGeometry(x(ColCen), y, ancho(ColCen), kAlto);
    // The text runs from its column to the grid's right edge.
    const int desde = x(ColDescr);
    Txtdes->setGeometry(desde, y, std::max(80, origen.x() + g->viewport()->width() - desde), kAlto);
    Lblacc->setGeometry(x(ColFecha), y + kAlto + 2, 300, kAlto);
}

// ---- what the controller asks of the window ---------------------------------------

std::string MarcoLinea::EligeCuenta(const std::string& texto, std::string& titulo)
{
    Txtsubcta->setText(q(texto));
    const std::string r = Elegir::EligeCuenta(Txtsubcta, true, true, false, false);
    titulo = s(Txtsubcta->tag());
    return r;
}

std::string MarcoLinea::EligeCentro(const std::string& texto)
{
    Txtcen->setText(q(texto));
    return ComunKovUfe::EligeCentro(Txtcen, true, true);
}

std::string MarcoLinea::EligeConcepto(const std::string& texto, std::string& especial)
{
    Txtdes->setText(q(texto));
    const std::string r = Elegir::EligeConcepto(Txtdes, true, especial, false);
    if (r.empty()) return {};
    // A concept found by its code leaves its text in the field's Tag.
    const std::string t = s(Txtdes->tag());
    return t.empty() ? r : t;
}

std::string MarcoLinea::EligePredefinido(const std::string& codigo, bool nuevo)
{
    Txtbasu->setText(q(codigo));
    const std::string r = Elegir::EligePredefinido(Txtbasu, true, false, nuevo);
    Txtbasu->setText(q(r));
    return r;
}

std::unique_ptr<PlantillaAsiento> MarcoLinea::NuevaPlantilla(const std::string& codigo, bool nuevo)
{
    if (fabrica()) return fabrica()(codigo, nuevo, *this);
    return CreaPredefinido(CadenaConexionEmpresa, codigo, nuevo, *this);
}

const JournalRow* MarcoLinea::FilaSeleccionada() { return diario_.LineaActual(); }

void MarcoLinea::FormaSqlDia(int tipo, std::int32_t asto, const db::Date& fecha)
{
    diario_.FormaSqlDia(tipo, asto, asto, fecha);
}

void MarcoLinea::Posiciona(std::int32_t asto, std::int32_t lin, const db::Date& fecha)
{
    if (diario_.GestDiario().Tb().empty()) return;
    std::int32_t a = asto;
    db::Date f = fecha;
    diario_.GestDiario().PosicionArray(a, lin, f, true, false, {});
}

void MarcoLinea::RefrescaFila(const ClsDiario& d) { diario_.RefrescaFilaActual(d); }

void MarcoLinea::HabilitaOpciones(bool habilitar) { diario_.HabilitaOpciones(habilitar); }

void MarcoLinea::MuestraMarco(bool visible)
{
    diario_.NuevoAsiento = linea_->NuevoAsiento;
    setVisible(visible);
    diario_.Gdiario()->setEnabled(!visible);
    if (!visible) BannerPredefinido({});
    coloca();
}

void MarcoLinea::MuestraDatosApunte(const std::string& cuenta)
{
    if (!linea_->marcoVisible || cuenta.empty()) {
        diario_.MuestraDatosApunte({}, true, true);
        return;
    }
    diario_.MuestraDatosApunte(cuenta, false, true);
    // While keying the line's commands stay off.
    diario_.HabilitaEnlacesEdicion();
}

SaldoSubcuenta MarcoLinea::SaldoCuenta(const std::string& cuenta)
{
    return SaldoDeSubcuenta(CadenaConexionEmpresa, cuenta);
}

void MarcoLinea::AlertaCuenta(const std::string& cuenta)
{
    if (cuenta.empty())
        diario_.zrAlerta->hide();
    else
        ComunC::AlertaCuenta(cuenta, diario_);
}

void MarcoLinea::Foco(Campo) {}

void MarcoLinea::CaretAlFinal(Campo c) { caret_ = c; }

void MarcoLinea::MuestraOpciones(bool visible)
{
    opcionesVisibles_ = visible;
    CmdOpc->setVisible(visible);
    coloca();
}

void MarcoLinea::BannerPredefinido(const std::string& texto)
{
    diario_.LblPred->setText(q(texto));
    diario_.PicPred->setVisible(!texto.empty());
    if (texto.empty()) diario_.LblNumAsiPred->clear();
}

void MarcoLinea::LineaPredefinido(const std::string& texto) { diario_.LblNumAsiPred->setText(q(texto)); }

void MarcoLinea::VentanaSubcuenta(const std::string& cuenta)
{
    Ventanas::Propiedades p{{"MiSubCta", cuenta}, {"EsTipo", "N"}};
    Ventanas::Muestra("FrmSubCta", p);
}

} // namespace kovra::journal
