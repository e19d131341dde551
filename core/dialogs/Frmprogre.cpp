#include "core/dialogs/Frmprogre.h"

#include "core/dialogs/ProgramWindows.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QThread>
#include <vector>

using kovra::dialogs::px;

namespace {

Frmprogre* global = nullptr;
// The window the user worked in when the window showed: it gets the keyboard
// back when the window goes.
QPointer<QWidget>& activaAntes()
{
    static QPointer<QWidget> w;
    return w;
}

// Swallows the user's input to the windows that were open when a process
// started, for as long as it runs. Installed on the application once.
class GuardaProceso : public QObject {
public:
    void empieza(QWidget* progreso)
    {
        progreso_ = progreso;
        bloqueadas_.clear();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != progreso) bloqueadas_.emplace_back(w);
        nivel_ = QThread::currentThread()->loopLevel();
        if (!instalada_) {
            qApp->installEventFilter(this);
            if (auto* d = QAbstractEventDispatcher::instance())
                connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &GuardaProceso::esperando);
            instalada_ = true;
        }
        activa_ = true;
    }
    void termina()
    {
        activa_ = false;
        bloqueadas_.clear();
    }
    bool activa() const { return activa_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (!activa_ || !o->isWidgetType()) return false;
        const bool entrada = esEntrada(e->type());
        const bool cierre = e->type() == QEvent::Close && e->spontaneous();
        if (!entrada && !cierre) return false;
        QWidget* ventana = static_cast<QWidget*>(o)->window();
        if (ventana == progreso_) return false;
        for (const auto& b : bloqueadas_)
            if (b == ventana) {
                e->ignore();
                return true;
            }
        return false;
    }

private:
    static bool esEntrada(QEvent::Type t)
    {
        switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
        }
    }

    // The program waits for the user at the level the process started from:
    // the process is over, whether or not it closed the window.
    void esperando()
    {
        if (activa_ && QThread::currentThread()->loopLevel() <= nivel_) termina();
    }

    bool instalada_ = false;
    bool activa_ = false;
    int nivel_ = 0;
    QPointer<QWidget> progreso_;
    std::vector<QPointer<QWidget>> bloqueadas_;
};

GuardaProceso& guarda()
{
    static auto* g = new GuardaProceso;
    return *g;
}

QLabel* etiqueta(QWidget* parent, const char* name, const QString& text, double points)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(points);
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    l->setPalette(pal);
    return l;
}

} // namespace

Frmprogre::Frmprogre()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Frmprogre"));
    setWindowTitle(QStringLiteral("Progreso"));
    // It only shows how far the work is: the keyboard stays with the window
    // the user works in, which would otherwise be left without it when this
    // one goes.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(px(5520), px(1050));
    Label1_ = etiqueta(this, "Label1", QStringLiteral("Evolución del proceso"), 9.75);
    Label1_->setGeometry(px(105), px(30), px(5310), px(300));
    lblmensa_ = etiqueta(this, "lblmensa", QStringLiteral("Label1"), 11.25);
    lblmensa_->setGeometry(px(105), px(435), px(5310), px(360));
    lblmensa_->setAlignment(Qt::AlignCenter);
    kovra::dialogs::LoadedForms::add(this);
}

Frmprogre::~Frmprogre()
{
    if (global == this) global = nullptr;
}

Frmprogre* Frmprogre::carga()
{
    if (!global) global = new Frmprogre;
    return global;
}

Frmprogre* Frmprogre::instancia() { return global; }

bool Frmprogre::ocupado() { return guarda().activa(); }

QString Frmprogre::mensaje() const { return lblmensa_->text(); }

void Frmprogre::Inicia()
{
    Frmprogre* f = carga();
    try {
        if (QScreen* s = QGuiApplication::primaryScreen()) {
            const QRect r = s->availableGeometry();
            f->move(r.left() + (r.width() - f->width()) / 2, r.top() + (r.height() - f->height()) / 2);
        }
        if (!f->isVisible()) activaAntes() = QApplication::activeWindow();
        f->show();
        f->raise();
    } catch (...) {
    }
    guarda().empieza(f);
}

void Frmprogre::Mensa(const QString& texto)
{
    Frmprogre* f = carga();
    f->lblmensa_->setText(texto);
    f->lblmensa_->repaint();
    QCoreApplication::processEvents();
}

void Frmprogre::Fin()
{
    guarda().termina();
    delete global;
    global = nullptr;
    if (QWidget* w = activaAntes().data(); w && w->isVisible() && w != QApplication::activeWindow())
        w->activateWindow();
    activaAntes() = nullptr;
}

void Frmprogre::paintEvent(QPaintEvent*)
{
    // The background band: orange across the top, then blue fading to light
    // towards the bottom.
    QPainter p(this);
    const int banda = px(330);
    QLinearGradient naranja(0, 0, 0, banda);
    naranja.setColorAt(0, QColor(255, 160, 40));
    naranja.setColorAt(1, QColor(230, 110, 10));
    p.fillRect(QRect(0, 0, width(), banda), naranja);
    QLinearGradient azul(0, banda, 0, height());
    azul.setColorAt(0, QColor(20, 60, 150));
    azul.setColorAt(1, QColor(150, 185, 235));
    p.fillRect(QRect(0, banda, width(), height() - banda), azul);
}
