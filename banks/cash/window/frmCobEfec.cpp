#include "banks/cash/window/frmCobEfec.h"

#include "journal/window/Frmdiario.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ZrCheck2.h"
#include "platform/ui/txtNum2.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace kovra::cash {

frmCobEfec::frmCobEfec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCobEfec"));
    setWindowTitle(QStringLiteral("Cobros en efectivo"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    setPalette(pal);

    chkCobEfec_ = new ui::ZrCheck2(QStringLiteral("chkCobEfec"), QStringLiteral("¿Es un Cobro en Efectivo?"), this);
    chkCobEfec_->setTextoayuda(QStringLiteral("X-> Cobro en efectivo"));
    chkCobEfec_->setToolTip(QStringLiteral("X-> Cobro en efectivo"));
    chkCobEfec_->setTeclaenter(false);
    Txtejer_ = new ui::txtNum2(QStringLiteral("Txtejer"), this);
    Txtejer_->setEnteros(4);
    Txtejer_->setDecimales(0);
    Txtejer_->setMaxlength(6);
    Txtejer_->setGroupThousands(false);
    Txtejer_->setTeclaenter(false);
    Txtejer_->setToolTip(QStringLiteral("Teclee el año en el que se realizó el cobro."));
    Txtejer_->setTextoayuda(QStringLiteral("Teclee el año en el que se realizó el cobro."));
    Cmdcopiar_ = new QPushButton(QStringLiteral("&Aceptar"), this);
    Cmdcopiar_->setObjectName(QStringLiteral("Cmdcopiar"));
    cmdCancelar_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cmdCancelar_->setObjectName(QStringLiteral("cmdCancelar"));
    Cmdcopiar_->setAutoDefault(false);
    cmdCancelar_->setAutoDefault(false);

    auto* v = new QVBoxLayout(this);
    v->addWidget(chkCobEfec_);
    auto* fila = new QHBoxLayout;
    fila->addWidget(new QLabel(QStringLiteral("Ejercicio de la factura ..."), this));
    fila->addWidget(Txtejer_);
    v->addLayout(fila);
    auto* botones = new QHBoxLayout;
    botones->addWidget(Cmdcopiar_);
    botones->addWidget(cmdCancelar_);
    v->addLayout(botones);

    connect(Cmdcopiar_, &QPushButton::clicked, this, &frmCobEfec::Aceptar);
    connect(cmdCancelar_, &QPushButton::clicked, this, &frmCobEfec::Cancelar);
    connect(Txtejer_, &ui::txtNum2::keyDown, this, [this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            Aceptar();
        }
    });
    // The box reads the keys before its controls.
    for (QWidget* w : {static_cast<QWidget*>(chkCobEfec_), static_cast<QWidget*>(Txtejer_),
                       static_cast<QWidget*>(Cmdcopiar_), static_cast<QWidget*>(cmdCancelar_)})
        w->installEventFilter(this);
}

bool frmCobEfec::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(o, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_PageDown) {
        Aceptar();
        return true;
    }
    if (k->key() == Qt::Key_Escape) {
        Cancelar();
        return true;
    }
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && o == chkCobEfec_) {
        // Enter on the unticked box answers "not in cash" at once; on the
        // ticked box it does nothing of the dialog's own.
        if (chkCobEfec_->value() != 1) {
            Txtejer_->setValue(0);
            Aceptar();
        }
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void frmCobEfec::Carga()
{
    modelo_.CobEfec = CobEfec;
    modelo_.AnoCobro = AnoCobro;
    modelo_.Carga();
    chkCobEfec_->setValue(modelo_.marcado ? 1 : 0);
    Txtejer_->setValue(modelo_.anoCampo);
}

bool frmCobEfec::Muestra()
{
    Carga();
    ui::ModalRunner::exec(*this);
    return modelo_.Tag.empty();
}

void frmCobEfec::Vuelca()
{
    modelo_.marcado = chkCobEfec_->value() == 1;
    modelo_.anoCampo = static_cast<int>(Txtejer_->value());
}

void frmCobEfec::Aceptar()
{
    Vuelca();
    const bool ok = modelo_.Acepta();
    Txtejer_->setValue(modelo_.anoCampo);
    if (!ok) {
        Txtejer_->setFocus();
        return;
    }
    CobEfec = modelo_.CobEfec;
    AnoCobro = modelo_.AnoCobro;
    done(QDialog::Accepted);
}

void frmCobEfec::Cancelar()
{
    modelo_.Cancela();
    done(QDialog::Rejected);
}

void frmCobEfec::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_PageDown) return Aceptar();
    if (e->key() == Qt::Key_Escape) return Cancelar();
    QDialog::keyPressEvent(e);
}

RespuestaCobro PreguntaCobroEfectivo(int anoCobro, const std::string& cobEfec)
{
    frmCobEfec f;
    f.AnoCobro = anoCobro;
    f.CobEfec = cobEfec;
    RespuestaCobro r;
    r.aceptado = f.Muestra();
    if (r.aceptado) {
        r.AnoCobro = f.AnoCobro;
        r.CobEfec = f.CobEfec;
    }
    return r;
}

namespace {

// Answers the cash-collection question with the dialog and hands every other
// request to the implementation that was installed before it.
class ConCobroEfectivo : public PostingUi {
public:
    explicit ConCobroEfectivo(PostingUi& base) : base_(base) {}
    int Pregunta(const std::string& t, int e, const std::string& ti) override { return base_.Pregunta(t, e, ti); }
    void Aviso(const std::string& t, int e) override { base_.Aviso(t, e); }
    bool DialogoIva(ClsDiario& d, bool m) override { return base_.DialogoIva(d, m); }
    RespuestaRetencion PideRetencion(const std::string& t, const std::string& c, double b, double p,
                                     double q) override
    {
        return base_.PideRetencion(t, c, b, p, q);
    }
    RespuestaCobro CobroEfectivo(int ano, const std::string& cob) override { return PreguntaCobroEfectivo(ano, cob); }
    void EditorPlazos(ClsDiario& d) override { base_.EditorPlazos(d); }
    void FichaInversion(RegistroInversion& r, bool c, const db::Date& f, bool n, const std::string& t) override
    {
        base_.FichaInversion(r, c, f, n, t);
    }
    void PideAmortizacion(RegistroInversion& r, bool n, const std::string& t) override
    {
        base_.PideAmortizacion(r, n, t);
    }
    void LibroSubvenciones(bool a, const std::string& f, const std::string& i, const std::string& s,
                           const std::string& l) override
    {
        base_.LibroSubvenciones(a, f, i, s, l);
    }

private:
    PostingUi& base_;
};

} // namespace

void CobroEfectivoDiario(std::int64_t asiento, const std::string& cuenta)
{
    if (cuenta.rfind("570", 0) != 0) return;
    std::string cob;
    int ano = 0;
    if (!LeeCobroAsiento(asiento, cob, ano)) return;
    const RespuestaCobro r = PreguntaCobroEfectivo(ano, cob);
    if (r.aceptado) GrabaCobroAsiento(asiento, r.CobEfec, r.AnoCobro);
}

void InstalaCobroEfectivo()
{
    journal::puertosDiario().CobrosEfectivo = [](journal::Frmdiario& f, std::int32_t asiento) {
        const auto* l = f.LineaActual();
        if (l) CobroEfectivoDiario(asiento, l->dia_cuent);
    };
    static PostingUi* envuelta = nullptr;
    static std::unique_ptr<ConCobroEfectivo> actual;
    PostingUi& instalada = postingUi();
    if (&instalada == actual.get()) return;
    envuelta = &instalada;
    actual = std::make_unique<ConCobroEfectivo>(*envuelta);
    setPostingUi(actual.get());
}

} // namespace kovra::cash
