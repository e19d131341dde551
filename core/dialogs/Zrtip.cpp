#include "core/dialogs/Zrtip.h"

#include "core/dialogs/ProgramIcons.h"
#include "core/dialogs/ProgramWindows.h"
#include "core/dialogs/MsgFrmLayout.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using kovra::dialogs::px;
using kovra::dialogs::tw;

namespace {

constexpr int AnchoCara = 240; // close face, twips
constexpr int TopTexto = 390;

QLabel* etiqueta(QWidget* parent, const char* name, const QString& text, double points, bool bold,
                 const QColor& colour)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    l->setAttribute(Qt::WA_TranslucentBackground);
    return l;
}

// Stored values that a window's layout leaves out.
const QString ClaveTitulo = QStringLiteral("Titulo");
const QString ClaveTexto = QStringLiteral("Texto");
const QString ClaveBtnCerrar = QStringLiteral("BtnCerrar");
const QString ClaveTipoIcono = QStringLiteral("TipoIcono");
const QString ClaveTextoClick = QStringLiteral("TextoClick");
constexpr int TipoIconoDefecto = 3;

} // namespace

Zrtip::Zrtip(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Zrtip"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::ToolTipBase));
    setPalette(pal);

    imgDisplayIcon_ = new QLabel(this);
    imgDisplayIcon_->setObjectName(QStringLiteral("imgDisplayIcon"));
    imgDisplayIcon_->setGeometry(px(90), px(75), px(240), px(240));
    imgDisplayIcon_->setScaledContents(true);
    LblTitulo_ = etiqueta(this, "LblTitulo", QStringLiteral("<Title>"), 8.25, true, QColor(128, 0, 0));
    LblTitulo_->setGeometry(px(435), px(105), px(3795), px(255));
    Lbltexto_ = etiqueta(this, "Lbltexto", QStringLiteral("<Caption>"), 9, false, QColor(0, 0, 255));
    Lbltexto_->setGeometry(px(180), px(TopTexto), px(2415), px(360));
    Lbltexto_->setWordWrap(true);
    Lbltexto_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Lbltexto_->setCursor(Qt::PointingHandCursor);
    imgX_ = new QLabel(this);
    imgX_->setObjectName(QStringLiteral("imgX"));
    imgX_->setGeometry(px(4455), px(75), px(AnchoCara), px(AnchoCara));
    imgX_->setPixmap(kovra::dialogs::closeFace(false));
    lblX_ = new QLabel(this);
    lblX_->setObjectName(QStringLiteral("lblX"));
    lblX_->setGeometry(px(4470), px(120), px(240), px(240));
    lblX_->setPixmap(kovra::dialogs::closeGlyph());
    lblX_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblX_->setToolTip(QStringLiteral("Close"));
    lblX_->setAttribute(Qt::WA_TranslucentBackground);
    imgX_->installEventFilter(this);
    lblX_->installEventFilter(this);

    resize(px(4800), px(1650));
    recoloca();
}

Zrtip* Zrtip::creaAlerta(QWidget* host)
{
    auto* z = new Zrtip(host);
    z->setObjectName(QStringLiteral("zrAlerta"));
    z->LeePropiedades({{ClaveBtnCerrar, false}});
    z->hide();
    return z;
}

void Zrtip::setTitulo(const QString& v)
{
    titulo_ = v;
    recoloca();
}

void Zrtip::setTexto(const QString& v)
{
    texto_ = v;
    recoloca();
}

void Zrtip::setBtnCerrar(bool v)
{
    btnCerrar_ = v;
    recoloca();
}

void Zrtip::setTipoIcono(int v)
{
    tipoIcono_ = v;
    recoloca();
}

void Zrtip::setTextoClick(bool v) { textoClick_ = v; }

void Zrtip::LeePropiedades(const QVariantMap& g)
{
    titulo_ = g.value(ClaveTitulo, QString()).toString();
    texto_ = g.value(ClaveTexto, QString()).toString();
    btnCerrar_ = g.value(ClaveBtnCerrar, true).toBool();
    tipoIcono_ = g.value(ClaveTipoIcono, TipoIconoDefecto).toInt();
    textoClick_ = g.value(ClaveTextoClick, true).toBool();
    recoloca();
}

QVariantMap Zrtip::GuardaPropiedades() const
{
    QVariantMap g;
    if (!titulo_.isEmpty()) g.insert(ClaveTitulo, titulo_);
    if (!texto_.isEmpty()) g.insert(ClaveTexto, texto_);
    if (!btnCerrar_) g.insert(ClaveBtnCerrar, false);
    if (tipoIcono_ != TipoIconoDefecto) g.insert(ClaveTipoIcono, tipoIcono_);
    if (!textoClick_) g.insert(ClaveTextoClick, false);
    return g;
}

void Zrtip::recoloca()
{
    LblTitulo_->setText(titulo_);
    Lbltexto_->setText(texto_);
    imgX_->setVisible(btnCerrar_);
    lblX_->setVisible(btnCerrar_);

    if (tipoIcono_ >= 1 && tipoIcono_ <= 3) {
        imgDisplayIcon_->setPixmap(kovra::dialogs::tipIcon(tipoIcono_));
        imgDisplayIcon_->show();
        LblTitulo_->move(px(435), LblTitulo_->y());
    } else {
        imgDisplayIcon_->hide();
        LblTitulo_->move(imgDisplayIcon_->x(), LblTitulo_->y());
    }

    const int ancho = tw(width()), alto = tw(height());
    int altoTexto = alto - TopTexto - 90;
    if (altoTexto < 0) altoTexto = 10;
    Lbltexto_->resize(px(ancho - 360), qMax(1, px(altoTexto)));
    LblTitulo_->resize(px(ancho - AnchoCara - 210), LblTitulo_->height());
    imgX_->move(px(ancho - AnchoCara - 110), imgX_->y());
    lblX_->move(imgX_->x(), lblX_->y());

    setMask(MsgFrmLayout::regionRedondeada(0, 0, width() + 1, height() + 1, 28, 28));
    if (!textoClick_) Lbltexto_->setCursor(Qt::ArrowCursor);
    update();
}

void Zrtip::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    recoloca();
}

void Zrtip::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1.5, height() - 1.5), 13, 13);
}

void Zrtip::mouseReleaseEvent(QMouseEvent* e)
{
    // A click on the surface, the icon, the title or the body (the labels
    // pass their clicks on to the control).
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) pulsacion(false);
}

bool Zrtip::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != lblX_ && watched != imgX_) return QWidget::eventFilter(watched, e);
    if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease &&
        e->type() != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, e);
    if (watched == imgX_) return true; // the face itself does nothing
    auto* m = static_cast<QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return true;
    if (e->type() == QEvent::MouseButtonPress) {
        muestraCara(true);
    } else if (e->type() == QEvent::MouseButtonRelease) {
        muestraCara(false);
        if (lblX_->rect().contains(m->position().toPoint())) pulsacion(true);
    }
    return true;
}

void Zrtip::muestraCara(bool pulsada)
{
    pulsada_ = pulsada;
    imgX_->setPixmap(kovra::dialogs::closeFace(pulsada));
}

void Zrtip::pulsacion(bool cierre)
{
    if (cierre) emit CierraClick();
    else if (textoClick_) emit TextoClicked();
}
