#include "core/dialogs/FrmVerCalen.h"

#include "core/dialogs/MsgFrm.h"
#include "core/dialogs/ProgramIcons.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/txtFec2.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>

using kovra::dialogs::frameOf;
using kovra::dialogs::px;
using kovra::dialogs::tw;

namespace {

QDate& hoyFijado()
{
    static QDate d;
    return d;
}

const QColor ColorFondo(246, 245, 242);
const QColor ColorMarco(192, 64, 0);
const QColor RojoOscuro(139, 0, 0);

QLabel* etiqueta(QWidget* parent, const char* name, const QString& text, bool bold)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(bold);
    l->setFont(f);
    return l;
}

QPushButton* botonImagen(QWidget* parent, const char* name, const QPixmap& pm, int left, int top)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon(pm));
    b->setIconSize(pm.size());
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(px(left), px(top), pm.width() + 4, pm.height() + 2);
    return b;
}

// Clicks on the "today" label.
class EtiquetaPulsable : public QObject {
public:
    explicit EtiquetaPulsable(QObject* parent, std::function<void()> f)
        : QObject(parent)
        , f_(std::move(f))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            f_();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> f_;
};

} // namespace

FrmVerCalen::FrmVerCalen(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("FrmVerCalen"));
    setFixedSize(px(3330), px(2805));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ColorFondo);
    setPalette(pal);
    setAutoFillBackground(true);

    cmbMes_ = new QComboBox(this);
    cmbMes_->setObjectName(QStringLiteral("cmbMes"));
    cmbMes_->addItems({QStringLiteral("Enero"), QStringLiteral("Febrero"), QStringLiteral("Marzo"),
                       QStringLiteral("Abril"), QStringLiteral("Mayo"), QStringLiteral("Junio"),
                       QStringLiteral("Julio"), QStringLiteral("Agosto"), QStringLiteral("Septiempre"),
                       QStringLiteral("Octubre"), QStringLiteral("Noviembre"), QStringLiteral("Diciembre")});
    cmbMes_->setGeometry(px(75), px(135), px(1305), px(315));
    lblDe_ = etiqueta(this, "lblDe", QStringLiteral("de "), false);
    lblDe_->move(px(1500), px(180));
    lblAnio_ = etiqueta(this, "lblAnio", QString(), true);
    lblAnio_->setGeometry(px(1770), px(180), px(700), px(225));
    cmdAnterior_ = botonImagen(this, "cmdAnterior", kovra::dialogs::triangleArrow(true, RojoOscuro, 14, 13), 2520, 165);
    cmdSiguiente_ = botonImagen(this, "cmdSiguiente", kovra::dialogs::triangleArrow(false, RojoOscuro, 14, 13), 2925, 165);

    grid_ = new QTableWidget(7, 7, this);
    grid_->setObjectName(QStringLiteral("grdCalen"));
    grid_->setGeometry(px(75), px(525), px(3120), px(1785));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setWordWrap(false);
    QFont fg(QStringLiteral("Tahoma"));
    fg.setPixelSize(11);
    grid_->setFont(fg);
    const int anchoCol = (grid_->width() - 2) / 7, altoFila = (grid_->height() - 2) / 7;
    for (int i = 0; i < 7; ++i) {
        grid_->setColumnWidth(i, anchoCol);
        grid_->setRowHeight(i, altoFila);
    }

    lblHoyTit_ = etiqueta(this, "lblHoyTit", QStringLiteral("Hoy:"), true);
    lblHoyTit_->move(px(165), px(2415));
    lblHoy_ = etiqueta(this, "lblHoy", QString(), true);
    lblHoy_->setGeometry(px(690), px(2415), px(1600), px(225));
    QPalette hp = lblHoy_->palette();
    hp.setColor(QPalette::WindowText, QColor(128, 0, 0));
    lblHoy_->setPalette(hp);
    lblHoy_->setCursor(Qt::PointingHandCursor);
    lblHoy_->installEventFilter(new EtiquetaPulsable(this, [this] { irAHoy(); }));
    cmdAceptar_ = botonImagen(this, "cmdAceptar", kovra::dialogs::tickMark(QColor(0, 70, 200), 18, 15), 2415, 2400);
    cmdCerrar_ = botonImagen(this, "cmdCerrar", kovra::dialogs::crossMark(RojoOscuro, 18, 15), 2835, 2400);

    connect(cmbMes_, &QComboBox::currentIndexChanged, this, [this] { llena(); });
    connect(cmdAnterior_, &QPushButton::clicked, this, &FrmVerCalen::mesAnterior);
    connect(cmdSiguiente_, &QPushButton::clicked, this, &FrmVerCalen::mesSiguiente);
    connect(cmdAceptar_, &QPushButton::clicked, this, &FrmVerCalen::acepta);
    connect(cmdCerrar_, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { acepta(); });

    kovra::dialogs::LoadedForms::add(this);
    // Opening: today's year, today's date, today's month.
    const QDate h = hoy();
    lblHoy_->setText(h.toString(QStringLiteral("dd/MM/yyyy")));
    muestraMes(h.month(), h.year());
}

void FrmVerCalen::fijaHoy(const QDate& d) { hoyFijado() = d; }

QDate FrmVerCalen::hoy() { return hoyFijado().isValid() ? hoyFijado() : QDate::currentDate(); }

int FrmVerCalen::mes() const { return cmbMes_->currentIndex() + 1; }

int FrmVerCalen::anio() const { return lblAnio_->text().toInt(); }

void FrmVerCalen::muestraMes(int mes, int anio)
{
    lblAnio_->setText(QString::number(anio));
    const QSignalBlocker b(cmbMes_);
    cmbMes_->setCurrentIndex(mes - 1);
    llena();
}

void FrmVerCalen::mesAnterior()
{
    if (mes() == 1) muestraMes(12, anio() - 1);
    else muestraMes(mes() - 1, anio());
}

void FrmVerCalen::mesSiguiente()
{
    if (mes() == 12) muestraMes(1, anio() + 1);
    else muestraMes(mes() + 1, anio());
}

void FrmVerCalen::irAHoy() { muestraMes(hoy().month(), hoy().year()); }

QPoint FrmVerCalen::celdaDia(int dia) const
{
    const int col0 = QDate(anio(), mes(), 1).dayOfWeek() - 1; // Monday 0 .. Sunday 6
    const int k = col0 + dia - 1;
    return QPoint(k % 7, 1 + k / 7);
}

void FrmVerCalen::llena()
{
    grid_->clear();
    static const char* Cabecera[7] = {"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"};
    QFont negrita = grid_->font();
    negrita.setBold(true);
    for (int c = 0; c < 7; ++c) {
        auto* it = new QTableWidgetItem(QString::fromUtf8(Cabecera[c]));
        it->setTextAlignment(Qt::AlignCenter);
        it->setFlags(Qt::ItemIsEnabled);
        it->setBackground(QColor(224, 224, 224));
        grid_->setItem(0, c, it);
    }
    const int m = mes(), a = anio();
    const QDate primero(a, m, 1);
    if (!primero.isValid()) return;
    const QDate h = hoy();
    int fila = 1, col = primero.dayOfWeek() - 1;
    QPoint seleccion(col, fila);
    for (int d = 1; d <= primero.daysInMonth(); ++d) {
        if (col > 6) {
            ++fila;
            col = 0;
        }
        auto* it = new QTableWidgetItem(QString::number(d));
        it->setTextAlignment(Qt::AlignCenter);
        it->setBackground(Qt::white);
        it->setForeground(Qt::black);
        // Today's day number is marked in today's month of any year.
        if (m == h.month() && d == h.day()) {
            it->setBackground(Qt::yellow);
            it->setForeground(Qt::red);
            it->setFont(negrita);
            seleccion = QPoint(col, fila);
        }
        grid_->setItem(fila, col, it);
        ++col;
    }
    grid_->setCurrentCell(seleccion.y(), seleccion.x());
    if (grid_->isVisible()) grid_->setFocus();
}

void FrmVerCalen::acepta()
{
    QTableWidgetItem* it = grid_->currentItem();
    const int fila = grid_->currentRow();
    bool ok = false;
    const int dia = (it && fila > 0) ? it->text().toInt(&ok) : 0;
    if (!ok || dia < 1) {
        MsgFrm box(this);
        box.msg_Box(QStringLiteral("La fecha especificada no es correcta"), 64, MsgFrm::TituloPrograma, true);
        grid_->setFocus();
        return;
    }
    escribeFecha(Ctl, QDate(anio(), mes(), dia));
    accept();
}

void FrmVerCalen::escribeFecha(QWidget* campo, const QDate& fecha)
{
    if (!campo) return;
    if (auto* f = qobject_cast<kovra::ui::txtFec2*>(campo)) {
        f->setValue(kovra::db::Date::ymd(fecha.year(), fecha.month(), fecha.day()));
        return;
    }
    if (auto* de = qobject_cast<QDateEdit*>(campo)) {
        de->setDate(fecha);
        return;
    }
    const QString texto = fecha.toString(QStringLiteral("dd/MM/yyyy"));
    if (auto* le = qobject_cast<QLineEdit*>(campo)) le->setText(texto);
    else campo->setProperty("text", texto);
}

QPoint FrmVerCalen::posicion(int leftOpener, int topOpener, bool padreEsOpener, int topPadre, int leftCampo,
                             int topCampo, int altoCampo, bool superior)
{
    int top = 0;
    if (!padreEsOpener) top = topOpener;
    if (superior) {
        top = topPadre + topCampo - altoCampo - 175;
    } else {
        top = topPadre + top;
        top = topPadre + topCampo + altoCampo + 500 + top;
    }
    return QPoint(leftCampo + leftOpener, top);
}

void FrmVerCalen::coloca()
{
    if (!Ctl) return;
    QWidget* ventana = Ctl->window();
    QWidget* opener = frameOf(ventana);
    QWidget* padre = Ctl->parentWidget() ? Ctl->parentWidget() : ventana;
    const bool padreEsOpener = padre->objectName().compare(ventana->objectName(), Qt::CaseInsensitive) == 0;
    const int topPadre = padre == ventana ? opener->y() : padre->y();
    // Field places are in the coordinates of its parent.
    const QPoint t = posicion(tw(opener->x()), tw(opener->y()), padreEsOpener, tw(topPadre), tw(Ctl->x()),
                              tw(Ctl->y()), tw(Ctl->height()), Superior);
    QPoint p(px(t.x()), px(t.y()));
    // An MDI child's places are inside the main window's client area.
    if (!opener->isWindow() && opener->parentWidget()) p = opener->parentWidget()->mapToGlobal(p);
    if (QScreen* s = QGuiApplication::screenAt(p) ? QGuiApplication::screenAt(p) : QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        p.setX(qBound(r.left(), p.x(), qMax(r.left(), r.right() - width())));
        p.setY(qBound(r.top(), p.y(), qMax(r.top(), r.bottom() - height())));
    }
    move(p);
}

int FrmVerCalen::Muestra()
{
    coloca();
    return kovra::ui::ModalRunner::exec(*this);
}

void FrmVerCalen::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && isVisible()) reject();
    else QDialog::keyReleaseEvent(e);
}

void FrmVerCalen::reject() { QDialog::reject(); }

void FrmVerCalen::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(QPen(ColorMarco, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
}

QToolButton* BotonCalendario(QWidget* padre, QWidget* campo, const QString& nombre)
{
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setText(QStringLiteral("..."));
    b->setToolTip(QStringLiteral("Calendario"));
    b->setFocusPolicy(Qt::NoFocus);
    QPointer<QWidget> destino(campo);
    QObject::connect(b, &QToolButton::clicked, b, [b, destino] {
        FrmVerCalen calendario(b->window());
        calendario.Ctl = destino;
        calendario.Muestra();
        if (destino) destino->setFocus();
    });
    return b;
}
