#include "banks/window/FrmBorVen.h"

#include "banks/OperacionesVenci.h"
#include "banks/window/DialogosVenci.h"
#include "core/data/Globales.h"
#include "core/windows/ComunKovUfeDatos.h"
#include "core/windows/ComunKovUfeElegirCuentas.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/windows/ModPdf.h"
#include "platform/os/Interaction.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/Zrtool.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace kovra::vencimientos {
namespace {

bool esEnter(int k) { return k == Qt::Key_Return || k == Qt::Key_Enter; }

} // namespace

FrmBorVen* FrmBorVen::Abre(const std::string& cobPag, int tipo, bool tipoCp)
{
    auto* f = new FrmBorVen;
    f->Cob_pag = cobPag;
    f->Tipo = tipo;
    f->TipoCp = tipoCp;
    f->Carga();
    f->show();
    return f;
}

FrmBorVen::FrmBorVen()
{
    setObjectName(QStringLiteral("FrmBorVen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Borrado de Vencimientos"));
    auto* raiz = new QVBoxLayout(this);
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    for (int b : {ui::Zrtool::Add, ui::Zrtool::Modify, ui::Zrtool::Save}) tool_->setButtonVisible(b, false);
    tool_->HabiBoton(true, ui::Zrtool::Delete);
    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int b) {
        if (b == ui::Zrtool::Delete) Borrar();
        if (b == ui::Zrtool::Close) close();
    });
    raiz->addWidget(tool_);
    LblCabe_ = new QLabel(this);
    LblCabe_->setObjectName(QStringLiteral("LblCabe"));
    LblCabe_->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 12pt; color: #000080"));
    raiz->addWidget(LblCabe_);

    auto* rango = new QGroupBox(QStringLiteral("Rango"), this);
    auto* ho = new QHBoxLayout(rango);
    const char* opciones[] = {"Por &Fechas", "Por &Número", "Por Marcados"};
    for (int i = 0; i < 3; ++i) {
        Optorden_[i] = new ui::OptionButton(QStringLiteral("Optorden_%1").arg(i), QString::fromUtf8(opciones[i]), rango);
        Optorden_[i]->installEventFilter(this);
        ho->addWidget(Optorden_[i]);
        connect(Optorden_[i], &QRadioButton::clicked, this, [this, i] { EligeOpcion(i); });
    }
    raiz->addWidget(rango);

    auto* campos = new QGridLayout;
    const auto fila = [&](QGridLayout* g, int f, const QString& caption, QWidget* w, QWidget* padre) {
        auto* l = new QLabel(caption, padre);
        l->setObjectName(QStringLiteral("lbl") + w->objectName());
        g->addWidget(l, f, 0);
        g->addWidget(w, f, 1);
    };
    for (int i = 0; i < 2; ++i) {
        Txtfec_[i] = new ui::txtFec2(QStringLiteral("Txtfec_%1").arg(i), this);
        Txtfec_[i]->setMaximumWidth(110);
        Txtapu_[i] = new ui::txtNum2(QStringLiteral("Txtapu_%1").arg(i), this);
        Txtapu_[i]->setEnteros(7);
        Txtapu_[i]->setDecimales(0);
        Txtapu_[i]->setNegativos(false);
        Txtapu_[i]->setGroupThousands(false);
        Txtapu_[i]->setMaximumWidth(90);
        Txtapu_[i]->clear();
    }
    fila(campos, 0, QStringLiteral("Fecha Inicial......."), Txtfec_[0], this);
    fila(campos, 1, QStringLiteral("Fecha Final......."), Txtfec_[1], this);
    fila(campos, 2, QStringLiteral("Número Inicial......"), Txtapu_[0], this);
    fila(campos, 3, QStringLiteral("Número Final...."), Txtapu_[1], this);
    raiz->addLayout(campos);
    fraCentros_ = new QWidget(this);
    fraCentros_->setObjectName(QStringLiteral("fraCentros"));
    auto* gc = new QGridLayout(fraCentros_);
    gc->setContentsMargins(0, 0, 0, 0);
    txtCenI_ = new ui::txtLetras2(QStringLiteral("txtCenI"), fraCentros_);
    txtCenF_ = new ui::txtLetras2(QStringLiteral("txtCenF"), fraCentros_);
    for (auto* c : {txtCenI_, txtCenF_}) {
        c->setMaxlength(3);
        c->setMaximumWidth(50);
        c->setTextoayuda(QStringLiteral("Teclee el Centro.   | Enter |  ->  Elegir"));
    }
    fila(gc, 0, QStringLiteral("Centro Inicial......"), txtCenI_, fraCentros_);
    fila(gc, 1, QStringLiteral("Centro Final......"), txtCenF_, fraCentros_);
    raiz->addWidget(fraCentros_);
    raiz->addStretch(1);

    // Enter in the last field of a range: on to the centres, or the deletion.
    for (ui::EntryField* e : std::initializer_list<ui::EntryField*>{Txtfec_[1], Txtapu_[1]})
        connect(e, &ui::EntryField::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
            if (!esEnter(k)) return;
            k = 0;
            if (fraCentros_->isVisible()) {
                txtCenI_->setFocus();
            } else {
                Borrar();
            }
        });
    connect(txtCenI_, &ui::EntryField::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if (esEnter(k) && !centro(txtCenI_, "001")) k = 0;
    });
    connect(txtCenF_, &ui::EntryField::keyDown, this, [this](int& k, Qt::KeyboardModifiers) {
        if (!esEnter(k)) return;
        k = 0;
        if (!centro(txtCenF_, "999")) return;
        Borrar();
    });
}

FrmBorVen::~FrmBorVen() = default;

void FrmBorVen::Carga()
{
    CargaSobreVenci(this);
    const char* palabras[] = {"Pendientes", "Contabilizados", "Marcados"};
    LblCabe_->setText(QStringLiteral("Borrado de Vencimientos ") +
                      (Tipo >= 0 && Tipo <= 2 ? QString::fromUtf8(palabras[Tipo]) : QString()));
    fraCentros_->setVisible(CentrosHabilitados);
    adjustSize();
    txtCenI_->setText(QStringLiteral("001"));
    txtCenF_->setText(QStringLiteral("999"));
}

void FrmBorVen::EligeOpcion(int opcion)
{
    opcion_ = opcion;
    Optorden_[opcion]->setChecked(true);
    const QString ano = QString::fromStdString(EjercicioActual);
    const auto fechas = [&] {
        Txtfec_[0]->setText(QStringLiteral("01/01/") + ano);
        Txtfec_[1]->setText(QStringLiteral("31/12/") + ano);
    };
    txtCenI_->setEnabled(true);
    txtCenF_->setEnabled(true);
    switch (opcion) {
    case 0:
        for (auto* f : Txtfec_) f->setEnabled(true);
        fechas();
        for (auto* n : Txtapu_) {
            n->setEnabled(false);
            n->setValue(0);
        }
        Txtfec_[0]->setFocus();
        break;
    case 1:
        for (auto* f : Txtfec_) {
            f->setEnabled(false);
            f->clear();
        }
        for (auto* n : Txtapu_) {
            n->setEnabled(true);
            n->setValue(0);
        }
        Txtapu_[0]->setFocus();
        break;
    default:
        for (auto* f : Txtfec_) f->setEnabled(false);
        fechas();
        for (auto* n : Txtapu_) n->setEnabled(false);
        Txtapu_[0]->setValue(1);
        Txtapu_[1]->setValue(999999);
        txtCenI_->setEnabled(false);
        txtCenF_->setEnabled(false);
        break;
    }
    txtCenI_->setText(QStringLiteral("001"));
    txtCenF_->setText(QStringLiteral("999"));
}

bool FrmBorVen::centro(ui::txtLetras2* campo, const char* defecto)
{
    if (!fraCentros_->isVisible()) return true;
    const std::string c = ComunKovUfe::EligeCentro(campo, false, false);
    campo->setText(QString::fromStdString(c));
    campo->setFocus();
    if (c.empty()) {
        campo->setText(QString::fromLatin1(defecto));
        return false;
    }
    if (campo == txtCenF_ && campo->text().toInt() == 0) campo->setText(QStringLiteral("999"));
    return true;
}

bool FrmBorVen::centros()
{
    if (!fraCentros_->isVisible()) return true;
    if (!centro(txtCenI_, "001") || !centro(txtCenF_, "999")) return false;
    if (!ComunKovUfe::CompruebaDesdeHasta(txtCenI_, txtCenF_, QStringLiteral("Centro"), true)) {
        txtCenI_->setFocus();
        return false;
    }
    return true;
}

void FrmBorVen::Borrar()
{
    if (cerrado_ || !centros()) return;
    if (os::interaction().message("¿ Esta seguro de borrar el rango de vencimientos especificado ?\r\n\r\n"
                                  "Los vencimientos Contabilizados no se borrarán.\r\n",
                                  292, "") != 6)
        return;
    if (!ComunKovUfe::PideClave(QStringLiteral("Teclee la clave de borrado"), 16, QStringLiteral("Borrado"))) return;
    cambiado_ = true;
    RangoBorrado r;
    // No option chosen deletes the marked ones, as "Por Marcados" does.
    r.por = opcion_ == 0 ? BorradoPor::Fechas : opcion_ == 1 ? BorradoPor::Numeros : BorradoPor::Marcados;
    r.desde = Txtfec_[0]->value();
    r.hasta = Txtfec_[1]->value();
    r.numIni = static_cast<std::int64_t>(Txtapu_[0]->value());
    r.numFin = static_cast<std::int64_t>(Txtapu_[1]->value());
    r.centros = fraCentros_->isVisible();
    r.cenIni = txtCenI_->text().trimmed().toStdString();
    r.cenFin = txtCenF_->text().trimmed().toStdString();
    r.soloMarcados = Tipo == 2;
    try {
        OperacionesVenci(Cob_pag, TipoCp, preguntasVentana()).BorraRango(r);
    } catch (const std::exception& e) {
        os::interaction().message(e.what(), 16, "");
        return;
    }
    os::interaction().message("Borrado de vencimientos realizado", 64, "");
    close();
}

bool FrmBorVen::eventFilter(QObject* o, QEvent* e)
{
    for (int i = 0; i < 3; ++i) {
        if (o != Optorden_[i]) continue;
        // The option under the focus is drawn in purple.
        if (e->type() == QEvent::FocusIn) Optorden_[i]->setStyleSheet(QStringLiteral("color: #800080"));
        if (e->type() == QEvent::FocusOut) Optorden_[i]->setStyleSheet(QString());
        if (e->type() == QEvent::KeyPress && esEnter(static_cast<QKeyEvent*>(e)->key())) {
            EligeOpcion(i);
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace kovra::vencimientos
