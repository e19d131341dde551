#include "banks/window/FrmPago.h"

#include "core/data/Globales.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kovra::vencimientos {
namespace {

QLineEdit* numero(QWidget* padre, const char* nombre, int digitos, const char* ayuda)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setMaxLength(digitos);
    e->setValidator(new QIntValidator(0, digitos == 2 ? 99 : 999, e));
    e->setToolTip(QString::fromUtf8(ayuda));
    e->setAlignment(Qt::AlignRight);
    return e;
}

int entero(const QLineEdit* e) { return e->text().trimmed().toInt(); }

} // namespace

FrmPago::FrmPago(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmPago"));
    setWindowTitle(QStringLiteral("Mantenimiento Formas de Pago"));
    auto* raiz = new QVBoxLayout(this);
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    tool_->setVisiblemod(false);
    raiz->addWidget(tool_);
    auto* titulo = new QLabel(QStringLiteral("Mantenimiento de Formas de Pago"), this);
    titulo->setObjectName(QStringLiteral("Lbltit"));
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 3);
    titulo->setFont(f);
    raiz->addWidget(titulo);
    LblTipo_ = new QLabel(QStringLiteral("FORMAS PAGO TIPO"), this);
    LblTipo_->setObjectName(QStringLiteral("LblTipo"));
    LblTipo_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    LblTipo_->hide();
    raiz->addWidget(LblTipo_);

    auto* marco = new QGroupBox(QStringLiteral("Valores "), this);
    auto* g = new QGridLayout(marco);
    Tcod_ = numero(marco, "Tcod", 2, "Código forma de  pago. [Enter] -> Elegir.");
    Tdes_ = new QLineEdit(marco);
    Tdes_->setObjectName(QStringLiteral("Tdes"));
    Tdes_->setMaxLength(50);
    Tdes_->setToolTip(QStringLiteral("Descripción de la forma de Pago"));
    CmbTip_ = new QComboBox(marco);
    CmbTip_->setObjectName(QStringLiteral("CmbTip"));
    CmbTip_->addItems({QStringLiteral("C - Contado"), QStringLiteral("A - Aplazado")});
    CmbTip_->setToolTip(QStringLiteral("Elija el tipo de la forma de pago"));
    Cmbfp_ = new QComboBox(marco);
    Cmbfp_->setObjectName(QStringLiteral("Cmbfp"));
    Cmbfp_->addItems({QStringLiteral("C - Caja"), QStringLiteral("T -  Talón/Cheque"), QStringLiteral("G -  Giro")});
    Cmbfp_->setToolTip(QStringLiteral("Elija la Foma de Pago correspondiente"));
    ChkEfec_ = new QCheckBox(QStringLiteral("Modificar plazos al grabar el apunte."), marco);
    ChkEfec_->setObjectName(QStringLiteral("ChkEfec"));
    ChkEfec_->setToolTip(QStringLiteral("Marcar si pedimos modificar los plazos"));
    g->addWidget(new QLabel(QStringLiteral("Código..."), marco), 0, 0);
    g->addWidget(Tcod_, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Descripción..."), marco), 1, 0);
    g->addWidget(Tdes_, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Tipos..."), marco), 2, 0);
    g->addWidget(CmbTip_, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Formas de Pago.."), marco), 3, 0);
    g->addWidget(Cmbfp_, 3, 1);
    g->addWidget(ChkEfec_, 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Días Aplazamiento"), marco), 5, 1);
    g->addWidget(new QLabel(QStringLiteral("Porcentaje"), marco), 5, 2);
    const char* ordinal[] = {"primer", "segundo", "tercer", "cuarto"};
    const char* ayudaPor[] = {"% del primer plazo", "% del segundo plazo", "% del tercer plazo", "% del Cuarto plazo"};
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        const std::string ayuda = std::string("Indique los días de aplazamiento del ") + ordinal[i] + " plazo";
        Tapla_[i] = numero(marco, ("Tapla" + n).c_str(), 3, ayuda.c_str());
        Tpor_[i] = numero(marco, ("Tpor" + n).c_str(), 3, ayudaPor[i]);
        Tpor_[i]->setValidator(new QIntValidator(0, 100, Tpor_[i]));
        g->addWidget(new QLabel(QString::fromStdString("Plazo " + n), marco), 6 + i, 0);
        g->addWidget(Tapla_[i], 6 + i, 1);
        g->addWidget(Tpor_[i], 6 + i, 2);
    }
    raiz->addWidget(marco);
    ayuda_ = new QLabel(this);
    ayuda_->setObjectName(QStringLiteral("LblAyuda"));
    raiz->addWidget(ayuda_);

    for (QWidget* w : std::initializer_list<QWidget*>{Tcod_, Tdes_, CmbTip_, Cmbfp_, ChkEfec_}) w->installEventFilter(this);
    for (int i = 0; i < 4; ++i) {
        Tapla_[i]->installEventFilter(this);
        Tpor_[i]->installEventFilter(this);
    }
    connect(CmbTip_, &QComboBox::activated, this, [this] { ClickTipo(); });
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int b) {
        switch (b) {
        case ui::Zrtool::Add: Nuevo(); break;
        case ui::Zrtool::Save: Grabar(); break;
        case ui::Zrtool::Delete: Borrar(); break;
        case ui::Zrtool::Close: Cerrar(); break;
        default: break;
        }
    });
    resize(560, 440);
}

FrmPago::~FrmPago() = default;

int FrmPago::Muestra()
{
    Prepara();
    return ui::ModalRunner::exec(*this);
}

void FrmPago::Prepara()
{
    formas_ = std::make_unique<FormasPago>(EsTipo);
    LblTipo_->setVisible(EsTipo);
    limpia();
    if (CodCrear != 0) {
        Tcod_->setText(QString::number(CodCrear));
        EnterCodigo();
    }
}

DatosFormaPago FrmPago::leeCampos() const
{
    DatosFormaPago d;
    d.codigo = entero(Tcod_);
    d.descripcion = Tdes_->text().toStdString();
    d.tipo = CmbTip_->currentText().left(1).toStdString();
    d.medio = Cmbfp_->currentText().left(1).toStdString();
    d.modificarPlazos = ChkEfec_->isChecked();
    for (int i = 0; i < 4; ++i) {
        d.dias[i] = entero(Tapla_[i]);
        d.porcentajes[i] = entero(Tpor_[i]);
    }
    return d;
}

void FrmPago::ponCampos(const DatosFormaPago& d)
{
    Tdes_->setText(QString::fromStdString(d.descripcion));
    CmbTip_->setCurrentIndex(d.tipo == "A" ? 1 : 0);
    Cmbfp_->setCurrentIndex(d.medio == "T" ? 1 : d.medio == "G" ? 2 : 0);
    ChkEfec_->setChecked(d.modificarPlazos);
    for (int i = 0; i < 4; ++i) {
        Tapla_[i]->setText(QString::number(d.dias[i]));
        Tpor_[i]->setText(QString::number(d.porcentajes[i]));
    }
}

void FrmPago::aplicaTipo()
{
    DatosFormaPago d = leeCampos();
    const bool habilitados = FormasPago::TerminosHabilitados(d);
    FormasPago::ReglaTipo(d);
    for (int i = 0; i < 4; ++i) {
        Tapla_[i]->setEnabled(habilitados);
        Tpor_[i]->setEnabled(habilitados);
        if (!habilitados) {
            Tapla_[i]->setText(QStringLiteral("0"));
            Tpor_[i]->setText(QStringLiteral("0"));
        }
    }
}

void FrmPago::estadoBarra()
{
    tool_->HabiBoton(!cargada_, ui::Zrtool::Add);
    tool_->HabiBoton(cargada_, ui::Zrtool::Save);
    tool_->HabiBoton(cargada_ && !nueva_, ui::Zrtool::Delete);
    if (SoloLectura)
        for (int b : {ui::Zrtool::Add, ui::Zrtool::Modify, ui::Zrtool::Delete, ui::Zrtool::Save}) tool_->HabiBoton(false, b);
}

void FrmPago::limpia()
{
    cargada_ = nueva_ = false;
    ponCampos(FormasPago::Nueva(0));
    Tcod_->setText(QStringLiteral("0"));
    Tcod_->setEnabled(true);
    aplicaTipo();
    estadoBarra();
    Tcod_->setFocus();
    Tcod_->selectAll();
}

void FrmPago::falla(const FalloFormaPago& f)
{
    os::interaction().message(f.mensaje, f.estilo, "");
    if (QWidget* w = findChild<QWidget*>(QString::fromStdString(f.campo))) w->setFocus();
}

void FrmPago::Nuevo()
{
    if (!tool_->isButtonEnabled(ui::Zrtool::Add)) return;
    Tcod_->setText(QString::number(formas_->SiguienteCodigo()));
    EnterCodigo();
}

bool FrmPago::EnterCodigo()
{
    if (cargada_) return true;
    if (entero(Tcod_) == 0) {
        // The pick list of the window's own database puts the chosen code into the field.
        Tcod_->setText(QString());
        ComunKovUfe::EligeFormaPago(Tcod_, false, EsTipo);
    }
    const std::int32_t codigo = entero(Tcod_);
    if (codigo == 0) {
        Tcod_->setFocus();
        return false;
    }
    const std::optional<DatosFormaPago> d = formas_->Carga(codigo);
    cargada_ = true;
    nueva_ = !d;
    ponCampos(d ? *d : FormasPago::Nueva(codigo));
    aplicaTipo();
    Tcod_->setEnabled(false);
    estadoBarra();
    Tdes_->setFocus();
    return true;
}

bool FrmPago::EnterDescripcion()
{
    if (auto f = FormasPago::CompruebaDescripcion(leeCampos())) {
        falla(*f);
        return false;
    }
    return true;
}

bool FrmPago::EnterPorcentaje(int i)
{
    if (i == 4) return Grabar();
    if (auto f = FormasPago::CompruebaPorcentajes(leeCampos(), false)) {
        falla(*f);
        return false;
    }
    return true;
}

bool FrmPago::Grabar()
{
    if (!cargada_ && !EnterCodigo()) return false;
    aplicaTipo();
    const DatosFormaPago d = leeCampos();
    if (auto f = FormasPago::CompruebaGrabar(d)) {
        falla(*f);
        return false;
    }
    formas_->Graba(d, nueva_);
    if (CodCrear != 0) {
        cargada_ = false;
        accept();
        return true;
    }
    limpia();
    return true;
}

void FrmPago::Borrar()
{
    if (!cargada_ || nueva_) return;
    if (os::interaction().message("¿ Está seguro de Borrar esta forma de pago ?", 292, "") != 6) return;
    if (auto refusal = formas_->Borra(entero(Tcod_))) {
        os::interaction().message(*refusal, 64, "");
        return;
    }
    limpia();
}

void FrmPago::Cerrar()
{
    if (!cargada_ || CodCrear != 0) {
        reject();
        return;
    }
    limpia();
}

void FrmPago::ClickTipo() { aplicaTipo(); }

bool FrmPago::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn && (o == CmbTip_ || o == Cmbfp_))
        ayuda_->setText(static_cast<QWidget*>(o)->toolTip());
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool tab = k->key() == Qt::Key_Tab;
    if (o == CmbTip_ || o == Cmbfp_) {
        // The arrows move between fields; the item is chosen with the mouse.
        if (k->key() == Qt::Key_Up) {
            (o == Cmbfp_ ? static_cast<QWidget*>(CmbTip_) : Tdes_)->setFocus();
            return true;
        }
        if (enter || tab) {
            if (o == CmbTip_)
                Cmbfp_->setFocus();
            else if (ChkEfec_->isVisible() && ChkEfec_->isEnabled())
                ChkEfec_->setFocus();
            else if (Tapla_[0]->isEnabled())
                Tapla_[0]->setFocus();
            else
                Grabar();
            return true;
        }
        if (k->key() > Qt::Key_Space) return true;
        return QDialog::eventFilter(o, e);
    }
    if (o == ChkEfec_ && (enter || tab)) {
        if (Tapla_[0]->isEnabled())
            Tapla_[0]->setFocus();
        else
            Grabar();
        return true;
    }
    if (k->key() == Qt::Key_PageDown && cargada_) {
        Grabar();
        return true;
    }
    if (!enter) return QDialog::eventFilter(o, e);
    bool paso = true;
    if (o == Tcod_)
        paso = EnterCodigo();
    else if (o == Tdes_)
        paso = EnterDescripcion();
    else
        for (int i = 0; i < 4; ++i)
            if (o == Tpor_[i]) {
                if (!EnterPorcentaje(i + 1) || i == 3) return true;
            }
    if (!paso) return true;
    if (o != Tcod_) focusNextChild();
    return true;
}

void FrmPago::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Cerrar();
        return;
    }
    QDialog::keyPressEvent(e);
}

} // namespace kovra::vencimientos
