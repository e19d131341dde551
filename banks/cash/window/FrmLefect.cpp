#include "banks/cash/window/FrmLefect.h"

#include "banks/cash/Listados.h"
#include "core/data/Globales.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Vnif.h"
#include "core/dialogs/ComGrid.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/windows/ComunKovUfeElegir.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/os/Interaction.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"
#include "reports/MICristal.h"

#include <QCloseEvent>
#include <QDate>

#include <cstdlib>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovra::cash {
namespace {
std::string txt(const ui::txtLetras2* c) { return c->text().trimmed().toStdString(); }
} // namespace

FrmLefect::FrmLefect(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmLefect"));
    setWindowTitle(QStringLiteral("Listado apuntes de Efectivo"));
    TxtCodIni_ = new ui::txtLetras2(QStringLiteral("TxtCodIni"), this);
    TxtCodFin_ = new ui::txtLetras2(QStringLiteral("TxtCodFin"), this);
    TxtFecIni_ = new ui::txtFec2(QStringLiteral("TxtFecIni"), this);
    TxtFecFin_ = new ui::txtFec2(QStringLiteral("TxtFecFin"), this);
    TxtCentroIni_ = new ui::txtLetras2(QStringLiteral("TxtCentroIni"), this);
    TxtCentroFin_ = new ui::txtLetras2(QStringLiteral("TxtCentroFin"), this);
    TxtNif_ = new ui::txtLetras2(QStringLiteral("TxtNif"), this);
    TxtNif_->setLupa(true);
    Txtndir_ = new ui::txtLetras2(QStringLiteral("Txtndir"), this);
    Txtndir_->hide();
    connect(TxtNif_, &ui::txtLetras2::searchRequested, this, [this] { BuscaNif(); });
    ChkAgrupado_ = new ui::ZrCheck2(QStringLiteral("ChkAgrupado"), QStringLiteral("Agrupado por C.I.F........"), this);
    Tmayor_ = new ui::txtNum2(QStringLiteral("Tmayor"), this);
    Tmayor_->setDecimales(2);
    TxtFechaListado_ = new ui::txtFec2(QStringLiteral("TxtFechaListado"), this);
    TxtCodIni_->setToolTip(QStringLiteral("Teclee la Cuenta Inicial "));
    TxtCodFin_->setToolTip(QStringLiteral("Teclee la Cuenta Final "));
    TxtFecIni_->setToolTip(QStringLiteral("Teclee la Fecha Inicial"));
    TxtFecFin_->setToolTip(QStringLiteral("Teclee la Fecha Final"));
    TxtNif_->setToolTip(QStringLiteral("Teclee el Nif a consultar. [En blanco] -> Todos los Nif"));
    ChkAgrupado_->setToolTip(QStringLiteral("Marcar si queremos los totales agrupados por Nif"));
    Tmayor_->setToolTip(QStringLiteral("Teclee el Importe a superar por la suma de facturas"));
    TxtFechaListado_->setToolTip(QStringLiteral("Teclee la Fecha del listado"));
    for (auto* c : {TxtCentroIni_, TxtCentroFin_}) c->setMaxlength(3);

    auto* marco = new QGroupBox(QStringLiteral("Rango de Datos del Informe"), this);
    auto* g = new QGridLayout(marco);
    int fila = 0;
    const auto par = [&](const QString& caption, QWidget* w) {
        auto* l = new QLabel(caption, marco);
        l->setObjectName(QStringLiteral("lbl") + w->objectName());
        g->addWidget(l, fila, 0);
        g->addWidget(w, fila++, 1);
    };
    par(QStringLiteral("Cuenta Inicial.."), TxtCodIni_);
    par(QStringLiteral("Cuenta Final ....."), TxtCodFin_);
    par(QStringLiteral("Fecha Inicial.."), TxtFecIni_);
    par(QStringLiteral("Fecha Final.."), TxtFecFin_);
    par(QStringLiteral("Centro Inicial.........."), TxtCentroIni_);
    par(QStringLiteral("Centro Final.........."), TxtCentroFin_);
    par(QStringLiteral("Nif a consultar. (En Blanco -> Todos)"), TxtNif_);
    g->addWidget(ChkAgrupado_, fila++, 0, 1, 2);
    par(QStringLiteral("Total Mayor que .."), Tmayor_);
    par(QStringLiteral("Fecha listado.."), TxtFechaListado_);
    connect(ChkAgrupado_, &ui::ZrCheck2::toggled, this, [this](bool) {
        const bool on = ChkAgrupado_->value() == 1;
        Tmayor_->setEnabled(on);
        if (!on) Tmayor_->setValue(0);
    });

    auto* botones = new QHBoxLayout;
    const auto boton = [&](const char* nombre, const QString& texto, char modo) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromUtf8(nombre));
        connect(b, &QPushButton::clicked, this, [this, modo] { Ejecuta(modo); });
        botones->addWidget(b);
    };
    boton("cmdImprimir", QStringLiteral("Imprimir"), 'I');
    boton("cmdVista", QStringLiteral("Vista Previa"), 'P');
    boton("cmdPantalla", QStringLiteral("Pantalla"), 'V');

    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    struct Col {
        const char *campo, *titulo;
    } cols[] = {{"dia_asien", "Asiento"}, {"dia_cuent", "Cuenta"}, {"dia_fecha", "Fecha"}, {"nombre", "Nombre"},
                {"may_nif", "Nif"},       {"Importe", "Importe"},  {"ejerefect", "Ejercicio"}};
    for (const auto& c : cols) grid_->addColumn(QString::fromUtf8(c.campo), QString::fromUtf8(c.titulo));
    grid_->column(2).setNumberFormat(QStringLiteral("dd/mm/yyyy"));
    grid_->column(5).setNumberFormat(QStringLiteral("###,###,##0.00"));
    grid_->setColumnFooters(true);

    auto* cab = new QLabel(QStringLiteral("Listado de Apuntes en Efectivo"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(cab);
    v->addWidget(marco);
    v->addLayout(botones);
    v->addWidget(grid_, 1);

    // Enter checks the field through its chooser; the last centre then runs
    // the preview. A failed check keeps the key and the focus.
    {
        int i = 0;
        for (auto* c : {TxtNif_, TxtCodIni_, TxtCodFin_, TxtCentroIni_, TxtCentroFin_}) {
            const int campo = i++;
            connect(c, &ui::txtLetras2::keyDown, this, [this, campo](int& k, Qt::KeyboardModifiers) {
                if (k != Qt::Key_Return && k != Qt::Key_Enter) return;
                if (!CompruebaCampo(campo)) {
                    k = 0;
                    return;
                }
                if (campo >= 3) {
                    auto* centro = campo == 3 ? TxtCentroIni_ : TxtCentroFin_;
                    if (txt(centro).empty() || std::strtol(txt(centro).c_str(), nullptr, 10) == 0)
                        centro->setText(QStringLiteral("001"));
                }
                if (campo == 4) {
                    k = 0;
                    Ejecuta('P');
                }
            });
        }
    }
    connect(grid_, &ui::Grid::dblClick, this, [this] { ExtractoFila(); });

    ReiniciaFiltros();
    ChkAgrupado_->setValue(0);
    Tmayor_->setValue(0);
    Tmayor_->setEnabled(false);
    // The window it was opened over waits until this one goes.
    ::ComunKovUfe::HabilitaFormularioAnterior(false, this);
}

FrmLefect::~FrmLefect() { ::ComunKovUfe::HabilitaFormularioAnterior(true, this); }

void FrmLefect::closeEvent(QCloseEvent* e)
{
    ::ComunKovUfe::HabilitaFormularioAnterior(true, this);
    QWidget::closeEvent(e);
}

void FrmLefect::ReiniciaFiltros()
{
    const FiltrosEfectivo f = FiltrosEfectivoIniciales(NivelSubcuenta);
    for (auto* c : {TxtCodIni_, TxtCodFin_}) c->setMaxlength(NivelSubcuenta);
    TxtCodIni_->setText(QString::fromStdString(f.TxtCodIni));
    TxtCodFin_->setText(QString::fromStdString(f.TxtCodFin));
    TxtFecIni_->setValue(f.TxtFecIni);
    TxtFecFin_->setValue(f.TxtFecFin);
    TxtCentroIni_->setText(QString::fromStdString(f.TxtCentroIni));
    TxtCentroFin_->setText(QString::fromStdString(f.TxtCentroFin));
    const QDate hoy = QDate::currentDate();
    TxtFechaListado_->setValue(db::Date::ymd(hoy.year(), hoy.month(), hoy.day()));
    for (QWidget* w : {static_cast<QWidget*>(TxtCentroIni_), static_cast<QWidget*>(TxtCentroFin_),
                       static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblTxtCentroIni"))),
                       static_cast<QWidget*>(findChild<QLabel*>(QStringLiteral("lblTxtCentroFin")))})
        w->setVisible(CentrosHabilitados);
}

FiltrosEfectivo FrmLefect::Filtros() const
{
    FiltrosEfectivo f;
    f.TxtCodIni = txt(TxtCodIni_);
    f.TxtCodFin = txt(TxtCodFin_);
    f.TxtFecIni = TxtFecIni_->value();
    f.TxtFecFin = TxtFecFin_->value();
    f.TxtCentroIni = txt(TxtCentroIni_);
    f.TxtCentroFin = txt(TxtCentroFin_);
    f.TxtNif = txt(TxtNif_);
    f.ChkAgrupado = ChkAgrupado_->value() == 1;
    f.Tmayor = Tmayor_->value();
    return f;
}

bool FrmLefect::CompruebaCampo(int campo)
{
    if (campo == 0) {
        // A short number takes its control letter; a full NIF whose letter
        // does not match is kept only when the user says so.
        const std::string nif = txt(TxtNif_);
        if (nif.empty()) return true;
        const bool numerico = nif.find_first_not_of("0123456789") == std::string::npos;
        Vnif v;
        if (numerico && nif.size() < 9) {
            TxtNif_->setText(QString::fromStdString(v.Validar(nif)));
        } else if (nif.size() >= 9 && v.Validar(nif) != nif &&
                   os::interaction().message("Nif erróneo. ¿ Desea Continuar ?", 4 + 32 + 256, "") != 6) {
            TxtNif_->setFocus();
            return false;
        }
        return true;
    }
    if (campo == 1 || campo == 2) {
        auto* c = campo == 1 ? TxtCodIni_ : TxtCodFin_;
        if (!txt(c).empty()) {
            ::ComunKovUfe::DatosSubcuenta datos;
            c->setText(QString::fromStdString(
                ::ComunKovUfe::EligeSubcuenta(c, "43,44", false, false, datos, false, "FRMLEFECT")));
        }
        if (txt(c).empty()) {
            c->setFocus();
            return false;
        }
        return true;
    }
    if (!CentrosHabilitados) return true;
    auto* c = campo == 3 ? TxtCentroIni_ : TxtCentroFin_;
    if (!txt(c).empty()) c->setText(QString::fromStdString(::ComunKovUfe::EligeCentro(c, false, false)));
    if (txt(c).empty()) c->setText(QString::fromLatin1(campo == 3 ? "001" : "999"));
    return true;
}

void FrmLefect::BuscaNif()
{
    std::string ndir;
    const std::string nif = ::ComunKovUfe::EligeNif(TxtNif_, ndir, "");
    if (!nif.empty()) {
        TxtNif_->setText(QString::fromStdString(nif));
        Txtndir_->setText(QString::fromStdString(ndir));
    }
    TxtNif_->setFocus();
}

void FrmLefect::ExtractoFila()
{
    const int r = grid_->row();
    if (r < 0) return;
    const std::string cuenta = db::toText(grid_->value(r, 1));
    if (cuenta.empty()) return;
    Ventanas::Propiedades p{{"mCta", cuenta}, {"Cuenta", cuenta}, {"AnaDiario", "S"}};
    Ventanas::Muestra("FrmLextrac", p);
}

bool FrmLefect::CompruebaTodo()
{
    for (int campo = 0; campo <= 4; ++campo)
        if (!CompruebaCampo(campo)) return false;
    const auto numero = [](const std::string& s) {
        try {
            return s.empty() ? 0.0 : std::stod(s);
        } catch (...) {
            return 0.0;
        }
    };
    const auto rango = [](const char* etiqueta) {
        os::interaction().message(std::string(etiqueta) + " Final inferior a " + etiqueta +
                                      " Inicial. Imposible realizar el proceso.",
                                  64, "");
    };
    if (numero(txt(TxtCodFin_)) < numero(txt(TxtCodIni_))) {
        rango("Cuenta");
        TxtCodIni_->setFocus();
        return false;
    }
    if (TxtFecIni_->isEmptyDate()) {
        os::interaction().message("La Fecha Inicial no es válida", 64, "");
        TxtFecIni_->setFocus();
        return false;
    }
    if (TxtFecFin_->isEmptyDate()) {
        os::interaction().message("El Feha Final no es válida", 64, "");
        TxtFecFin_->setFocus();
        return false;
    }
    if (TxtFecFin_->value().serial() < TxtFecIni_->value().serial()) {
        rango("Fecha");
        TxtFecIni_->setFocus();
        return false;
    }
    if (CentrosHabilitados && numero(txt(TxtCentroFin_)) < numero(txt(TxtCentroIni_))) {
        rango("Centro");
        TxtCodIni_->setFocus();
        return false;
    }
    return true;
}

namespace {
// Grouped, the entry and subaccount columns give their room to the name.
void CargaGrid(ui::Grid* grid_, bool agrupado, db::RowSet& rs)
{
    grid_->column(0).setVisible(true);
    grid_->column(1).setVisible(true);
    grid_->column(3).setWidthTwips(4110);
    if (agrupado) {
        grid_->column(0).setVisible(false);
        grid_->column(1).setVisible(false);
        grid_->column(3).setWidth(grid_->column(3).width() + grid_->column(0).width() + grid_->column(1).width());
    }
    grid_->setData(ui::gridDataOf(rs));
    ComGrid::SumaColumnaGrid(*grid_);
}
} // namespace

bool FrmLefect::Ejecuta(char modo)
{
    if (!CompruebaTodo()) return false;
    MICristal::LimpiaListados();
    const FiltrosEfectivo f = Filtros();
    const db::Params p = ParametrosEfectivo(f);
    // Positions 1-9 and 13 are the procedure's; 10-12 only print.
    const std::string centros = CentrosHabilitados ? "Centros: " + f.TxtCentroIni + " a " + f.TxtCentroFin : "  ";
    const db::Value tabla[] = {p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8],
                               std::to_string(CodEmpresa) + " - " + NomEmpresa, centros,
                               TxtFechaListado_->value().dmy(), p[9]};
    const int tipos[] = {0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1};
    for (int i = 0; i < 13; ++i) MICristal::ParametrosListado[i + 1] = {tipos[i], tabla[i]};
    if (!db::installProcedure("SPLstEfect11")) {
        ReiniciaFiltros();
        return false;
    }
    db::Connection c(CadenaConexionEmpresa);
    db::RowSet rs = db::procedureRegistry().call("SPLstEfect11", c, p);
    bool hecho = true;
    if (rs.eof()) {
        os::interaction().message(kMsgSinDatos, 64, "");
        CargaGrid(grid_, ChkAgrupado_->value() == 1, rs);
        hecho = false;
    } else if (modo == 'V') {
        CargaGrid(grid_, ChkAgrupado_->value() == 1, rs);
    } else {
        MICristal::FormulasListado[1] = {"Apli", std::string("C")};
        hecho = MICristal::ImprimeListado("SPLstEfect11", CadenaConexionEmpresa, "LstEfectS11.rpt", modo == 'P', "", 0,
                                          "", false);
    }
    ReiniciaFiltros();
    if (modo == 'V') {
        if (grid_->rowCount() > 0)
            grid_->setFocus();
        else
            TxtFecIni_->setFocus();
    }
    return hecho;
}

void FrmLefect::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown) {
        Ejecuta('P');
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kovra::cash
