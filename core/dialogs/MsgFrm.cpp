#include "core/dialogs/MsgFrm.h"

#include "core/dialogs/ProgramIcons.h"
#include "core/dialogs/ProgramWindows.h"

#include "platform/ui/RaZaviv2.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

using kovra::dialogs::px;
using kovra::dialogs::tw;
using kovra::ui::RaZaviv2;
using namespace MsgFrmLayout;

const QString MsgFrm::TituloPrograma = QStringLiteral("Kovra");

namespace {

const QColor ColorSombra(224, 224, 224);
const QColor ColorBorde(70, 70, 70);
const QColor ColorFondoDefecto(255, 255, 204);
const QColor ColorTitulo(64, 0, 0);
const QColor ColorCampo(0, 0, 192);

constexpr int AltoDiseno = 3180;
constexpr int AltoBotonInput = 360;
constexpr int AltoCampo = 300;

QFont fuente(const char* family, double points, bool bold = false)
{
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QLabel* etiqueta(QWidget* parent, const char* name, const QString& text, const QFont& font, const QColor& colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAutoFillBackground(false);
    return l;
}

RaZaviv2* boton(QWidget* parent, const QString& name)
{
    auto* b = new RaZaviv2(name, QStringLiteral("Cmd"), parent);
    b->setFont(fuente("MS Sans Serif", 8.25));
    b->setIconSize(QSize(16, 16));
    b->hide();
    return b;
}

template <class Campo>
Campo* campo(QWidget* parent, const char* name, const char* family)
{
    auto* e = new Campo(QString::fromLatin1(name), parent);
    e->setFont(fuente(family, 9.75));
    QPalette pal = e->palette();
    pal.setColor(QPalette::Text, ColorCampo);
    e->setPalette(pal);
    e->hide();
    return e;
}

kovra::db::Date aFecha(const QDate& d)
{
    return d.isValid() ? kovra::db::Date::ymd(d.year(), d.month(), d.day()) : kovra::db::Date::emptyDate();
}

QRect pantallaActual()
{
    QScreen* s = QGuiApplication::screenAt(QCursor::pos());
    if (!s) s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// Height a wrapping label takes for its width, in twips.
int altoEtiqueta(QLabel* l)
{
    int h = l->heightForWidth(l->width());
    if (h < 0) h = l->sizeHint().height();
    return tw(h);
}

QString lineas(const QString& s)
{
    QString t = s;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

} // namespace

MsgFrm::MsgFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("MsgFrm"));
    setModal(true);
    resize(px(AnchoDiseno), px(AltoDiseno));
    kovra::dialogs::LoadedForms::add(this);

    for (int i = 0; i < 2; ++i) {
        F1_[i] = new QFrame(this);
        F1_[i]->setObjectName(QStringLiteral("F1_%1").arg(i));
        F1_[i]->setFrameShape(QFrame::NoFrame);
        F1_[i]->setAutoFillBackground(true);
        F1_[i]->hide();
    }
    fijaFondo(QColor(255, 255, 192));

    const QFont texto = fuente("Tahoma", 9);
    const QFont titulo = fuente("Tahoma", 9, true);
    const QColor textoBoton = palette().color(QPalette::ButtonText);

    for (int i = 0; i < 4; ++i) {
        Cmd1_[i] = boton(F1_[0], QStringLiteral("Cmd1_%1").arg(i));
        Cmd1_[i]->setGeometry(px(std::array{75, 1125, 2205, 3285}[size_t(i)]), px(1890), px(AnchoBoton), px(AltoBoton));
        connect(Cmd1_[i], &QPushButton::clicked, this, [this, i] { pulsaBoton(i); });
    }
    lblmsg_ = etiqueta(F1_[0], "lblmsg", QStringLiteral("Texto del mensaje"), texto, textoBoton);
    lblmsg_->setWordWrap(true);
    lblmsg_->setGeometry(px(75), px(450), px(4125), px(225));
    LblTitle_ = etiqueta(F1_[0], "LblTitle", QStringLiteral("Título del MsgBox"), titulo, ColorTitulo);
    LblTitle_->setGeometry(px(375), px(45), px(4215), px(225));
    P1_ = new QLabel(F1_[0]);
    P1_->setObjectName(QStringLiteral("P1"));
    P1_->setGeometry(px(45), px(30), 16, 16);

    iMsg_ = etiqueta(F1_[1], "iMsg", QString(), texto, textoBoton);
    iMsg_->setWordWrap(true);
    iMsg_->setGeometry(px(105), px(420), px(4125), px(225));
    iTitle_ = etiqueta(F1_[1], "iTitle", QStringLiteral("Título del Input"), titulo, ColorTitulo);
    iTitle_->setGeometry(px(405), px(45), px(3285), px(225));
    iPic_ = new QLabel(F1_[1]);
    iPic_->setObjectName(QStringLiteral("iPic"));
    iPic_->setGeometry(px(45), px(30), 16, 16);

    TxtC_ = campo<kovra::ui::txtLetras2>(F1_[1], "TxtC", "Verdana");
    TxtC_->resize(px(4290), px(AltoCampo));
    TxtN_ = campo<kovra::ui::txtNum2>(F1_[1], "TxtN", "Tahoma");
    TxtN_->resize(px(2550), px(AltoCampo));
    TxtN_->setMaxlength(16);
    TxtF_ = campo<kovra::ui::txtFec2>(F1_[1], "TxtF", "Tahoma");
    TxtF_->resize(px(1245), px(AltoCampo));
    TxtF_->setFormat(QStringLiteral("dd/mm/yyyy"));

    const char* captions[2] = {"&Cancelar", "&Aceptar"};
    for (int i = 0; i < 2; ++i) {
        iCmd_[i] = boton(F1_[1], QStringLiteral("iCmd_%1").arg(i));
        iCmd_[i]->setText(QString::fromLatin1(captions[i]));
        iCmd_[i]->resize(px(AnchoBoton), px(AltoBotonInput));
        iCmd_[i]->show();
        connect(iCmd_[i], &QPushButton::clicked, this, [this, i] { pulsaInput(i); });
    }
    // Enter in a field moves on to "&Aceptar", then "&Cancelar".
    setTabOrder(TxtC_, TxtN_);
    setTabOrder(TxtN_, TxtF_);
    setTabOrder(TxtF_, iCmd_[1]);
    setTabOrder(iCmd_[1], iCmd_[0]);

    // The box sees every key before its controls do.
    vigilaTeclas(this);
    for (QWidget* w : findChildren<QWidget*>()) vigilaTeclas(w);
}

MsgFrm::~MsgFrm() = default;

void MsgFrm::vigilaTeclas(QWidget* w) { w->installEventFilter(this); }

void MsgFrm::fijaFondo(const QColor& c)
{
    fondo_ = c;
    for (QFrame* f : F1_) {
        QPalette pal = f->palette();
        pal.setColor(QPalette::Window, c);
        f->setPalette(pal);
    }
}

// --- message mode ---------------------------------------------------------

void MsgFrm::preparaMensaje(const QString& texto, int estilo, const QString& titulo, bool centrado,
                            const std::array<QString, 4>& captions, const QColor& colorFondo, double x, double y,
                            int factorAncho)
{
    modoInput_ = false;
    const int W = px(anchoVentana(factorAncho));
    resize(W, height());

    LblTitle_->setText(titulo);
    lblmsg_->setText(lineas(texto));
    fijaFondo(!colorFondo.isValid() || colorFondo.rgb() == QColor(Qt::black).rgb() ? ColorFondoDefecto : colorFondo);

    QFrame* panel = F1_[0];
    F1_[1]->hide();
    const int anchoPanel = W - 30;
    const int P = tw(anchoPanel);
    lblmsg_->setFixedWidth(px(P - 130));
    lblmsg_->setFixedHeight(px(altoEtiqueta(lblmsg_)));
    const int altoPanel = px(450 + tw(lblmsg_->height()) + 900);
    panel->setGeometry(8, 30, anchoPanel, altoPanel);
    panel->show();
    resize(W, altoPanel + 65);

    DrawBalloon(centrado, x, y);

    botones_ = SetupButtons(estilo, captions, P);
    const int top = px(tw(altoPanel) - AltoBoton - 100);
    for (int i = 0; i < 4; ++i) {
        const Boton& b = botones_[size_t(i)];
        RaZaviv2* c = Cmd1_[i];
        c->setText(b.caption);
        c->setTag(QString::number(b.codigo));
        c->setTipoIcon(0);
        c->setIdImg(b.imagen);
        c->setGeometry(px(b.left), top, px(b.width), px(AltoBoton));
        c->setVisible(b.visible);
    }

    SetDisplayIcon(estilo, P1_, LblTitle_, 75);
    defecto_ = botonDefecto(estilo);
}

int MsgFrm::msg_Box(const QString& texto, int estilo, const QString& titulo, bool centrado, const QString& caption1,
                    const QString& caption2, const QString& caption3, const QColor& colorFondo, double x, double y,
                    const QString& caption4, int factorAncho)
{
    // Laying the box out never stops it from showing: a step that cannot be
    // done is skipped.
    try {
        preparaMensaje(texto, estilo, titulo, centrado, {caption1, caption2, caption3, caption4}, colorFondo, x, y,
                       factorAncho);
    } catch (...) {
    }
    resultado_ = 0;
    kovra::ui::ModalRunner::exec(*this);
    return resultado_;
}

void MsgFrm::pulsaBoton(int indice)
{
    if (modoInput_) return;
    resultado_ = Cmd1_[indice]->tag().toInt();
    done(resultado_);
}

// --- input mode -----------------------------------------------------------

void MsgFrm::preparaInput(const QString& prompt, int estilo, const QString& titulo, int tipo,
                          const QVariant& valorDefecto, int longitudMaxima, int enteros, int decimales,
                          bool centrado, const QColor& colorFondo, double x, double y, bool enmascarado)
{
    modoInput_ = true;
    tipo_ = tipo;
    enmascarado_ = enmascarado;
    const int W = px(AnchoDiseno);
    resize(W, height());

    iTitle_->setText(titulo);
    iMsg_->setText(lineas(prompt));
    fijaFondo(!colorFondo.isValid() || colorFondo.rgb() == QColor(Qt::black).rgb() ? ColorFondoDefecto : colorFondo);

    QFrame* panel = F1_[1];
    F1_[0]->hide();
    const int anchoPanel = W - 30;
    const int anchoMsg = tw(anchoPanel) - 130;
    iMsg_->setFixedWidth(px(anchoMsg));
    iMsg_->setFixedHeight(px(altoEtiqueta(iMsg_)));

    TxtC_->hide();
    TxtN_->hide();
    TxtF_->hide();
    const int topCampo = 420 + tw(iMsg_->height()) + 300;
    TxtC_->setGeometry(px(105), px(topCampo), px(anchoMsg), px(AltoCampo));
    TxtN_->move(px(105), px(topCampo));
    TxtF_->move(px(105), px(topCampo));

    const bool hayDefecto = valorDefecto.isValid() && !(valorDefecto.typeId() == QMetaType::QString &&
                                                        valorDefecto.toString().isEmpty());
    QWidget* visible = nullptr;
    if (tipo == Fecha) {
        visible = TxtF_;
        if (hayDefecto) {
            const QDate d = valorDefecto.typeId() == QMetaType::QDate
                                ? valorDefecto.toDate()
                                : QDate::fromString(valorDefecto.toString(), QStringLiteral("dd/MM/yyyy"));
            TxtF_->setValue(aFecha(d));
        }
    } else if (tipo != Texto) {
        visible = TxtN_;
        TxtN_->setDecimales(decimales);
        TxtN_->setEnteros(enteros);
        if (hayDefecto) TxtN_->setValue(valorDefecto.toDouble());
    } else {
        visible = TxtC_;
        TxtC_->setMaxlength(longitudMaxima);
        if (hayDefecto) {
            TxtC_->setText(valorDefecto.toString());
            TxtC_->setCursorPosition(int(TxtC_->text().size()));
        }
    }
    // Only the text field is ever masked.
    TxtC_->setPasswordchar(enmascarado ? QStringLiteral("*") : QString());
    visible->show();
    visible->setFocus();

    const int topBotones = topCampo + AltoCampo + 70;
    const int leftAceptar = 105 + anchoMsg - AnchoBoton;
    iCmd_[1]->setGeometry(px(leftAceptar), px(topBotones), px(AnchoBoton), px(AltoBotonInput));
    iCmd_[0]->setGeometry(px(leftAceptar - AnchoBoton - 70), px(topBotones), px(AnchoBoton), px(AltoBotonInput));
    iCmd_[0]->setIdImg(6);
    iCmd_[1]->setIdImg(12);

    const int altoPanel = px(topBotones + AltoBotonInput + 115);
    panel->setGeometry(8, 30, anchoPanel, altoPanel);
    panel->show();
    resize(W, altoPanel + 65);

    DrawBalloon(centrado, x, y);
    SetDisplayIcon(estilo, iPic_, iTitle_, 105);
    defecto_.reset();
}

QVariant MsgFrm::input_box(const QString& prompt, int estilo, const QString& titulo, int tipo,
                           const QVariant& valorDefecto, int longitudMaxima, int enteros, int decimales,
                           bool centrado, const QColor& colorFondo, double x, double y, bool enmascarado,
                           bool palabraEscape)
{
    palabraEscape_ = palabraEscape;
    preparaInput(prompt, estilo, titulo, tipo, valorDefecto, longitudMaxima, enteros, decimales, centrado,
                 colorFondo, x, y, enmascarado);
    resultado_ = -1;
    kovra::ui::ModalRunner::exec(*this);
    if (resultado_ == -1) return resultadoCancelado(enmascarado_, palabraEscape_);
    return valorInput();
}

QVariant MsgFrm::valorInput() const
{
    if (tipo_ == Fecha) {
        const kovra::db::Date d = TxtF_->value();
        return d == kovra::db::Date::emptyDate() ? QDate() : QDate(d.year, d.month, d.day);
    }
    if (tipo_ != Texto) return TxtN_->value();
    return TxtC_->text();
}

void MsgFrm::pulsaInput(int indice)
{
    if (!modoInput_) return;
    resultado_ = indice == 0 ? -1 : 0;
    done(indice == 0 ? QDialog::Rejected : QDialog::Accepted);
}

void MsgFrm::reject()
{
    // Escape cancels an input box; a message box is answered with a button.
    if (modoInput_ && isVisible()) pulsaInput(0);
}

// --- icon, balloon and drag -----------------------------------------------

void MsgFrm::SetDisplayIcon(int estilo, QLabel* imagen, QLabel* titulo, int leftTexto)
{
    icono_ = icono(estilo);
    if (icono_ == 0) {
        imagen->hide();
        titulo->move(px(leftTexto), titulo->y());
        return;
    }
    imagen->setPixmap(kovra::dialogs::stripIcon(icono_, fondo_));
    imagen->show();
}

void MsgFrm::DrawBalloon(bool centrado, double x, double y)
{
    const int W = width(), H = height();
    const QRect pantalla = pantallaActual();
    Colocacion c;
    if (centrado) {
        c = centrada(pantalla, W, H);
    } else {
        const QPoint objetivo = (x != 0 && y != 0) ? QPoint(qRound(x), qRound(y)) : QCursor::pos();
        c = GetPointerStyle(objetivo, pantalla, W, H);
    }
    puntero_ = c.esquina;
    move(c.posicion);
    forma_ = regionSombra(W, H) | regionCuerpo(W, H);
    if (puntero_) forma_ |= QRegion(punteroExterior(puntero_, W, H), Qt::OddEvenFill);
    arrastre_ = Arrastre::Ninguno;
    setMask(forma_);
    update();
}

void MsgFrm::n_RefreshShadow()
{
    forma_ = regionCuerpo(width(), height()) | regionSombra(width(), height());
    setMask(forma_);
    update();
}

void MsgFrm::paintEvent(QPaintEvent*)
{
    const int W = width(), H = height();
    QPainter p(this);
    p.fillRect(rect(), ColorSombra);

    const QRegion cuerpo = regionCuerpo(W, H);
    p.save();
    p.setClipRegion(cuerpo);
    p.fillRect(rect(), ColorBorde);
    p.restore();

    p.setRenderHint(QPainter::Antialiasing, true);
    const QRect r = rectanguloCuerpoPintado(W, H);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(fondo_);
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.setRenderHint(QPainter::Antialiasing, false);

    if (puntero_ && arrastre_ == Arrastre::Ninguno) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawPolygon(punteroExterior(puntero_, W, H));
        p.setBrush(fondo_);
        p.drawPolygon(punteroInterior(puntero_, W, H));
    }
    if (arrastre_ != Arrastre::Ninguno) {
        p.setPen(QPen(Qt::black, 1));
        p.drawLine(5, 20, W - 5, 20);
        p.drawLine(5, H - 25, W - 5, H - 25);
    }
}

void MsgFrm::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) return;
    // While it moves the box is its body alone; the pointer never comes back.
    arrastre_ = Arrastre::Arrastrando;
    forma_ = regionCuerpo(width(), height());
    setMask(forma_);
    desplazamiento_ = e->globalPosition().toPoint() - pos();
    update();
}

void MsgFrm::mouseMoveEvent(QMouseEvent* e)
{
    if (arrastre_ == Arrastre::Arrastrando && (e->buttons() & Qt::LeftButton))
        move(e->globalPosition().toPoint() - desplazamiento_);
}

void MsgFrm::mouseReleaseEvent(QMouseEvent* e)
{
    if (arrastre_ != Arrastre::Arrastrando || e->button() != Qt::LeftButton) return;
    arrastre_ = Arrastre::Arrastrado;
    n_RefreshShadow();
}

void MsgFrm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (modoInput_) return;
    const int i = botonConFoco(botones_, defecto_);
    if (i >= 0) Cmd1_[i]->setFocus(Qt::ActiveWindowFocusReason);
}

bool MsgFrm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyRelease && isVisible()) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->isAutoRepeat()) return false;
        if (modoInput_) {
            if (k->key() == Qt::Key_Escape) {
                pulsaInput(0);
                return true;
            }
        } else {
            const int i = botonTecla(botones_, k->key());
            if (i >= 0) {
                Cmd1_[i]->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, e);
}

// --- scripts --------------------------------------------------------------

kovra::ui::ModalRunner::Script MsgFrm::pulsa(int codigo)
{
    return [codigo](QDialog& d) {
        auto& m = static_cast<MsgFrm&>(d);
        for (int i = 0; i < 4; ++i) {
            if (m.botones_[size_t(i)].visible && m.botones_[size_t(i)].codigo == codigo) {
                m.Cmd1_[i]->click();
                return;
            }
        }
        kovra::ui::ModalRunner::click(d, QStringLiteral("no button returns %1").arg(codigo));
    };
}

kovra::ui::ModalRunner::Script MsgFrm::escribe(const QString& valor)
{
    return [valor](QDialog& d) {
        auto& m = static_cast<MsgFrm&>(d);
        if (m.tipo_ == Fecha) m.TxtF_->setText(valor);
        else if (m.tipo_ != Texto) m.TxtN_->setValueText(valor);
        else m.TxtC_->setText(valor);
        m.iCmd_[1]->click();
    };
}

kovra::ui::ModalRunner::Script MsgFrm::cancela()
{
    return [](QDialog& d) { kovra::ui::ModalRunner::click(d, QStringLiteral("iCmd_0")); };
}
