#include "core/dialogs/FrmCalc.h"

#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/txtNum2.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>

using kovra::dialogs::px;
using kovra::dialogs::tw;

namespace {

FrmCalc* global = nullptr;

// Places of the keys (twips): a display across the top, then five rows of
// four keys.
constexpr int Margen = 120;
constexpr int AnchoTecla = 795;
constexpr int AltoTecla = 510;
constexpr int Paso = 90;
constexpr int TopTeclas = 690;
constexpr int AnchoCliente = 3705;
constexpr int AltoCliente = 3705;
constexpr int AltoCaption = 360; // outer height less client height
constexpr int Desplazamiento = 3600;
constexpr int AltoCinta = 3360;

} // namespace

FrmCalc::FrmCalc()
    : QDialog(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FrmCalc"));
    setWindowTitle(QStringLiteral("Calculadora"));
    setFixedSize(px(AnchoCliente), px(AltoCliente));

    txtDisplay_ = new QLabel(QStringLiteral("0"), this);
    txtDisplay_->setObjectName(QStringLiteral("txtDisplay"));
    txtDisplay_->setTextFormat(Qt::PlainText);
    txtDisplay_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtDisplay_->setFrameShape(QFrame::Panel);
    txtDisplay_->setFrameShadow(QFrame::Sunken);
    txtDisplay_->setAutoFillBackground(true);
    QPalette pal = txtDisplay_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    txtDisplay_->setPalette(pal);
    QFont f = txtDisplay_->font();
    f.setPointSizeF(12);
    f.setBold(true);
    txtDisplay_->setFont(f);
    txtDisplay_->setGeometry(px(Margen), px(Margen), px(AnchoCliente - 2 * Margen), px(435));

    using Op = CalculatorEngine::Op;
    connect(tecla(QStringLiteral("cmdClear"), QStringLiteral("C"), 0, 0), &QPushButton::clicked, this,
            &FrmCalc::pulsaBorrar);
    connect(tecla(QStringLiteral("CmdLimpiaList"), QStringLiteral("Clr"), 1, 0), &QPushButton::clicked, this,
            &FrmCalc::pulsaLimpiaCinta);
    connect(tecla(QStringLiteral("cmdCinta"), QStringLiteral("..."), 2, 0), &QPushButton::clicked, this,
            &FrmCalc::alternaCinta);
    connect(tecla(QStringLiteral("CmdLlevar"), QString(QChar(0x2192)), 3, 0), &QPushButton::clicked, this,
            &FrmCalc::LlevaValor);
    const int digitos[10][2] = {{0, 4}, {0, 3}, {1, 3}, {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {1, 1}, {2, 1}};
    for (int d = 0; d <= 9; ++d)
        connect(tecla(QStringLiteral("Cmd_%1").arg(d), QString::number(d), digitos[d][0], digitos[d][1]),
                &QPushButton::clicked, this, [this, d] { pulsaDigito(d); });
    connect(tecla(QStringLiteral("CmdComma"), QStringLiteral(","), 1, 4), &QPushButton::clicked, this,
            &FrmCalc::pulsaComa);
    connect(tecla(QStringLiteral("cmdEquals"), QStringLiteral("="), 2, 4), &QPushButton::clicked, this,
            &FrmCalc::pulsaIgual);
    connect(tecla(QStringLiteral("cmdDevide"), QStringLiteral("/"), 3, 1), &QPushButton::clicked, this,
            [this] { pulsaOperador(Op::Divide); });
    connect(tecla(QStringLiteral("cmdTimes"), QStringLiteral("*"), 3, 2), &QPushButton::clicked, this,
            [this] { pulsaOperador(Op::Multiply); });
    connect(tecla(QStringLiteral("cmdTakeAway"), QStringLiteral("-"), 3, 3), &QPushButton::clicked, this,
            [this] { pulsaOperador(Op::Subtract); });
    connect(tecla(QStringLiteral("cmdAdd"), QStringLiteral("+"), 3, 4), &QPushButton::clicked, this,
            [this] { pulsaOperador(Op::Add); });

    // Outside the visible area: it holds the focus so the window keeps the keys.
    cmdIntro_ = new QPushButton(QStringLiteral("Enter"), this);
    cmdIntro_->setObjectName(QStringLiteral("cmdIntro"));
    cmdIntro_->setGeometry(-px(2000), -px(2000), px(600), px(300));
    connect(cmdIntro_, &QPushButton::clicked, this, &FrmCalc::pulsaIgual);

    lstCinta_ = new QListWidget(this);
    lstCinta_->setObjectName(QStringLiteral("lstCinta"));
    lstCinta_->setGeometry(px(Margen), px(4000), px(AnchoCliente - 2 * Margen), px(AltoCinta));
    lstCinta_->setFocusPolicy(Qt::NoFocus);

    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    // Opening: a fixed left edge, centred vertically.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.left() + px(1020), r.top() + (r.height() - height()) / 2);
    }
    kovra::dialogs::LoadedForms::add(this);
    cmdIntro_->setFocus();
}

FrmCalc::~FrmCalc()
{
    if (global == this) global = nullptr;
}

QPushButton* FrmCalc::tecla(const QString& name, const QString& caption, int col, int fila)
{
    auto* b = new kovra::ui::RaZaviv2(name, caption, this);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(px(Margen + col * (AnchoTecla + Paso)), px(TopTeclas + fila * (AltoTecla + Paso)), px(AnchoTecla),
                   px(AltoTecla));
    return b;
}

FrmCalc* FrmCalc::Muestra(QWidget* frmact)
{
    if (!global) global = new FrmCalc;
    global->Frmact = frmact;
    global->show();
    global->raise();
    global->activateWindow();
    return global;
}

FrmCalc* FrmCalc::instancia() { return global; }

QString FrmCalc::pantalla() const { return txtDisplay_->text(); }

QStringList FrmCalc::cinta() const
{
    QStringList out;
    for (int i = 0; i < lstCinta_->count(); ++i) out << lstCinta_->item(i)->text();
    return out;
}

bool FrmCalc::cintaVisible() const { return lstCinta_->y() <= px(1000); }

void FrmCalc::refresca()
{
    txtDisplay_->setText(motor_.display());
    const QStringList& t = motor_.tape();
    if (lstCinta_->count() != t.size()) {
        lstCinta_->clear();
        lstCinta_->addItems(t);
    }
    // The last line is selected so the tape scrolls to it.
    if (lstCinta_->count() > 0) lstCinta_->setCurrentRow(lstCinta_->count() - 1);
    cmdIntro_->setFocus();
}

void FrmCalc::pulsaDigito(int d)
{
    motor_.digit(d);
    refresca();
}

void FrmCalc::pulsaComa()
{
    motor_.comma();
    refresca();
}

void FrmCalc::pulsaOperador(CalculatorEngine::Op o)
{
    motor_.op(o);
    refresca();
}

void FrmCalc::pulsaIgual()
{
    motor_.equals();
    refresca();
}

void FrmCalc::pulsaBorrar()
{
    motor_.clear();
    refresca();
}

void FrmCalc::pulsaLimpiaCinta()
{
    motor_.clearTape();
    lstCinta_->clear();
    refresca();
}

void FrmCalc::pulsaRetroceso()
{
    motor_.backspace();
    refresca();
}

void FrmCalc::alternaCinta()
{
    const bool oculta = lstCinta_->y() > px(1000);
    const int d = px(oculta ? Desplazamiento : -Desplazamiento);
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != cmdIntro_) w->move(w->x(), w->y() + d);
    lstCinta_->move(lstCinta_->x(), px(oculta ? 120 : 4000));
    const int altoExterior = oculta ? 7695 : 4065;
    setFixedSize(width(), px(altoExterior - AltoCaption));
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        move(x(), r.top() + (r.height() - height()) / 2);
    }
    cmdIntro_->setFocus();
}

bool FrmCalc::boolCtlValido(QWidget* ctl)
{
    if (!ctl) return false;
    QString clase = QString::fromLatin1(ctl->metaObject()->className());
    clase = clase.mid(clase.lastIndexOf(QLatin1Char(':')) + 1);
    return clase.toUpper() == QLatin1String("TXTNUM2") && ctl->isEnabled() && ctl->isVisible();
}

void FrmCalc::LlevaValor()
{
    const QString valor = motor_.display();
    QWidget* campo = nullptr;
    if (valor.size() > 13 || valor.contains(QLatin1Char('E'))) {
        QApplication::beep();
    } else if (Frmact) {
        campo = Frmact->focusWidget();
        if (boolCtlValido(campo)) static_cast<kovra::ui::txtNum2*>(campo)->setValueText(valor);
    }
    if (campo) {
        campo->window()->activateWindow();
        campo->setFocus();
    }
    close();
}

void FrmCalc::hideEvent(QHideEvent* e)
{
    // Closing releases the one calculator: the next opening starts afresh.
    QDialog::hideEvent(e);
    if (global == this) global = nullptr;
    deleteLater();
}

void FrmCalc::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() != QEvent::ActivationChange) return;
    // It closes as soon as the user activates another window.
    if (isActiveWindow()) activada_ = true;
    else if (activada_ && isVisible()) close();
}

bool FrmCalc::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    using Op = CalculatorEngine::Op;
    const QString t = k->text();
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Equal: pulsaIgual(); return true;
    case Qt::Key_Backspace: pulsaRetroceso(); return true;
    case Qt::Key_Delete: pulsaBorrar(); return true;
    case Qt::Key_PageDown: LlevaValor(); return true;
    case Qt::Key_Escape: close(); return true;
    default: break;
    }
    if (t.size() == 1) {
        const QChar c = t.at(0);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) pulsaDigito(c.unicode() - '0');
        else if (c == QLatin1Char('.') || c == QLatin1Char(',')) pulsaComa();
        else if (c == QLatin1Char('+')) pulsaOperador(Op::Add);
        else if (c == QLatin1Char('-')) pulsaOperador(Op::Subtract);
        else if (c == QLatin1Char('*') || c == QLatin1Char('x') || c == QLatin1Char('X')) pulsaOperador(Op::Multiply);
        else if (c == QLatin1Char('/')) pulsaOperador(Op::Divide);
        else if (c == QLatin1Char('=')) pulsaIgual();
        else return QDialog::eventFilter(watched, e);
        return true;
    }
    return QDialog::eventFilter(watched, e);
}
