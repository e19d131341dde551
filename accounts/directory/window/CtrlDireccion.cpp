#include "accounts/directory/window/CtrlDireccion.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/ui/txtLetras2.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using kovra::directorio::Caja;

namespace {
// Twips to pixels at the program's 96 dots per inch.
int px(int twips) { return twips / 15; }
constexpr int kAltoCaja = 285;
} // namespace

CtrlDireccion::CtrlDireccion(int modo, bool extranjero, bool enabled, QWidget* parent)
    : QWidget(parent), m_(modo, extranjero, enabled)
{
    setObjectName("ctrlDireccion");
    setAutoFillBackground(true);
    // The layout is measured in twips for an 8-point face.
    QFont letra = font();
    letra.setPointSize(8);
    setFont(letra);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    for (const auto& [nombre, caja] : m_.Cajas()) {
        QWidget* w = nullptr;
        const QString n = QString::fromStdString(nombre);
        switch (caja.tipo) {
        case Caja::Tipo::Texto:
        case Caja::Tipo::Fecha: {
            // Text boxes refuse what their entry settings refuse.
            QLineEdit* e = caja.tipo == Caja::Tipo::Texto ? new kovra::ui::txtLetras2(this) : new QLineEdit(this);
            if (caja.tipo == Caja::Tipo::Fecha) e->setPlaceholderText("dd/mm/aaaa");
            connect(e, &QLineEdit::textEdited, this, [this, nombre](const QString& t) {
                ejecuta([&] { m_.Pon(nombre, t.toStdString()); });
            });
            e->installEventFilter(this);
            w = e;
            break;
        }
        case Caja::Tipo::Rotulo: {
            auto* l = new QLabel(this);
            if (nombre == "lblVies") {
                // A link: the pointer and the colour tell it from the captions.
                l->setCursor(Qt::BusyCursor);
                l->setStyleSheet("QLabel:hover { color: palette(highlight); }");
                l->installEventFilter(this);
            }
            w = l;
            break;
        }
        case Caja::Tipo::Boton: {
            auto* b = new QPushButton(this);
            if (nombre == "cmdNueDir")
                connect(b, &QPushButton::clicked, this, [this] { ejecuta([&] { m_.CmdNueDir(); }); });
            else
                connect(b, &QPushButton::clicked, this, [this] { emit CdmDirRep(); });
            b->installEventFilter(this);
            w = b;
            break;
        }
        case Caja::Tipo::Lista: {
            auto* l = new QListWidget(this);
            for (const auto& e : caja.Elementos) l->addItem(QString::fromStdString(e));
            connect(l, &QListWidget::itemClicked, this, [this, l, nombre](QListWidgetItem* it) {
                if (!sincronizando_) ejecuta([&] { m_.PulsaLista(nombre, l->row(it)); });
            });
            // Moving in the list with the keys is a click as well.
            connect(l, &QListWidget::currentRowChanged, this, [this, nombre](int fila) {
                if (!sincronizando_ && fila >= 0) ejecuta([&] { m_.PulsaLista(nombre, fila); });
            });
            connect(l, &QListWidget::itemDoubleClicked, this, [this, l, nombre](QListWidgetItem* it) {
                if (!sincronizando_) ejecuta([&] { m_.EligeLista(nombre, l->row(it)); });
            });
            l->installEventFilter(this);
            w = l;
            break;
        }
        }
        w->setObjectName(n);
        hijos_[nombre] = w;
    }
    // FraCla is the frame of List1: one widget stands for both.
    m_.Encontrado = [this] { emit Encontrado(); };
    m_.GrabarDatos = [this] { emit GrabarDatos(); };
    m_.MarcaPrincipal = [this] { emit MarcaPrincipal(); };
    m_.CambioNacionalidad = [this] { emit CambioNacionalidad(); };
    m_.CdmDirRep = [this] { emit CdmDirRep(); };
    m_.CambioClaveResidencia = [this](const std::string& k) { emit CambioClaveResidencia(QString::fromStdString(k)); };
    m_.LineaAyudaHost = [this](const std::string& t) {
        if (QWidget* host = window()) {
            if (auto* l = host->findChild<QLabel*>(QString::fromStdString(m_.LineaAyuda))) l->setText(QString::fromStdString(t));
            else if (auto* e = host->findChild<QLineEdit*>(QString::fromStdString(m_.LineaAyuda)))
                e->setText(QString::fromStdString(t));
        }
    };
    m_.CopiaPortapapeles = [](const std::string& t) { QGuiApplication::clipboard()->setText(QString::fromStdString(t)); };
    m_.CampoAnfitrion = [this](const std::string& n) {
        const auto* e = window()->findChild<QLineEdit*>(QString::fromStdString(n));
        return e && !isAncestorOf(e) ? e->text().toStdString() : std::string();
    };
    m_.OpcionesDireccion = [](const std::string& texto, const std::string& titulo) {
        return ComunKovUfe::MensajeBoxOpc(QString::fromStdString(texto), "&Crear", "&Seleccionar", "Cancela&r", 0,
                                          QString::fromStdString(titulo));
    };
    // Tab order.
    QWidget* anterior = nullptr;
    for (const auto& n : kovra::directorio::ControlDireccion::OrdenTab()) {
        QWidget* w = Hijo(n);
        if (!w) continue;
        if (anterior) setTabOrder(anterior, w);
        anterior = w;
    }
    setEnabled(enabled);
    resize(11115 / 15, px(m_.Alto()) + 4);
    Refresca();
}

QWidget* CtrlDireccion::Hijo(const std::string& nombre) const
{
    const auto it = hijos_.find(nombre);
    return it == hijos_.end() ? nullptr : it->second;
}

std::string CtrlDireccion::nombreDe(QObject* o) const
{
    for (const auto& [n, w] : hijos_)
        if (w == o) return n;
    return {};
}

void CtrlDireccion::Refresca(bool moverFoco)
{
    const bool antes = sincronizando_;
    sincronizando_ = true;
    for (const auto& [nombre, caja] : m_.Cajas()) {
        QWidget* w = Hijo(nombre);
        if (!w) continue;
        const QString t = QString::fromStdString(caja.Text);
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (e->text() != t) e->setText(t);
            e->setReadOnly(caja.Locked);
            if (auto* x = qobject_cast<kovra::ui::txtLetras2*>(e)) {
                // Text the program writes is not cut; only typing is limited.
                x->setMaxlength(caja.MaxLength);
                x->setIncluirsolo(QString::fromStdString(caja.IncluirSolo));
                x->setExcluir(QString::fromStdString(caja.Excluir));
                x->setSolonumeros(caja.SoloNumeros);
                x->setSinblancos(caja.SinBlancos);
                x->setSimbolos(caja.Simbolos);
                x->setNumeros(caja.Numeros);
                x->setTeclaanterior(caja.TeclaAnterior);
            } else if (caja.MaxLength > 0) {
                e->setMaxLength(caja.MaxLength);
            }
            e->setToolTip(QString::fromStdString(caja.Tooltip.empty() ? caja.Ayuda : caja.Tooltip));
            e->setFocusPolicy(caja.TabStop ? Qt::StrongFocus : Qt::ClickFocus);
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            l->setText(t);
            if (!caja.Tooltip.empty()) l->setToolTip(QString::fromStdString(caja.Tooltip));
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            b->setText(t);
        }
        w->setEnabled(caja.Enabled);
        int ancho = caja.Width;
        if (auto* l = qobject_cast<QLabel*>(w)) ancho = l->sizeHint().width() * 15;
        if (nombre == "FraCla") {
            w->hide(); // List1 stands for its frame
            continue;
        }
        if (auto* l = qobject_cast<QListWidget*>(w)) {
            if (l->currentRow() != caja.Seleccionado) l->setCurrentRow(caja.Seleccionado);
            // List1 shows and moves with its frame.
            const Caja& f = nombre == "List1" ? m_.C("FraCla") : caja;
            if (nombre == "List1")
                w->setGeometry(px(f.Left), px(f.Top), 320, 110);
            else
                w->setGeometry(px(f.Left), px(f.Top), px(f.Width), px(f.Height));
            w->setVisible(f.Visible);
            if (f.Visible) w->raise();
            continue;
        }
        w->setGeometry(px(caja.Left), px(caja.Top), std::max(1, px(ancho)), px(kAltoCaja));
        w->setVisible(caja.Visible);
    }
    if (QWidget* f = Hijo(m_.Foco()); moverFoco && f && f->isVisibleTo(this) && f->isEnabled() && QApplication::focusWidget() != f)
        f->setFocus();
    sincronizando_ = antes;
}

bool CtrlDireccion::eventFilter(QObject* objeto, QEvent* evento)
{
    const std::string n = nombreDe(objeto);
    if (n.empty() || sincronizando_) return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
    case QEvent::MouseButtonRelease:
        if (n == "lblVies") ejecuta([&] { m_.PulsaVies(); });
        break;
    case QEvent::FocusIn:
        ejecuta([&] { m_.Entra(n); });
        break;
    case QEvent::FocusOut: {
        QWidget* nuevo = QApplication::focusWidget();
        std::string destino = nuevo && nuevo != objeto && isAncestorOf(nuevo) ? nombreDe(nuevo) : std::string();
        ejecuta([&] { m_.Sale(n, destino); });
        break;
    }
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (auto* l = qobject_cast<QListWidget*>(objeto)) {
                ejecuta([&] { m_.EligeLista(n, l->currentRow()); });
                return true;
            }
            const std::string focoAntes = m_.Foco();
            const bool sigue = ejecuta([&] { return m_.Intro(n); });
            if (sigue && m_.Foco() == focoAntes) focusNextChild();
            return true;
        }
        if (n == "txtNif" && k->key() == Qt::Key_Escape) m_.EnterPulsado = true;
        if (n == "txtNif" && k->key() == Qt::Key_F5) {
            ejecuta([&] {
                m_.Pon("txtNif", "");
                m_.Intro("txtNif");
            });
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(objeto, evento);
}

void CtrlDireccion::IniciarControles(const std::string& pais, bool Todos)
{
    ejecuta([&] { m_.IniciarControles(pais, Todos); });
}
void CtrlDireccion::CargarDatos(const std::string& nif, int& ndir, const std::string& pais)
{
    ejecuta([&] { m_.CargarDatos(nif, ndir, pais); });
}
void CtrlDireccion::CargaDatos(const std::string& nif, int ndir, const std::string& pais)
{
    ejecuta([&] { m_.CargaDatos(nif, ndir, pais); });
}
bool CtrlDireccion::Grabar() { return ejecuta([&] { return m_.Grabar(); }); }
bool CtrlDireccion::Recoge() { return ejecuta([&] { return m_.Recoge(); }); }
bool CtrlDireccion::DardeBaja() { return ejecuta([&] { return m_.DardeBaja(); }); }
void CtrlDireccion::HabilitaControles(bool Estado) { ejecuta([&] { m_.HabilitaControles(Estado); }); }
void CtrlDireccion::SeleccionarUltimo() { ejecuta([&] { m_.SeleccionarUltimo(); }); }
void CtrlDireccion::FocoNif() { ejecuta([&] { m_.FocoNif(); }); }
void CtrlDireccion::FocoResidencia() { ejecuta([&] { m_.FocoResidencia(); }); }
void CtrlDireccion::RellenaNif(const std::string& Minif) { ejecuta([&] { m_.RellenaNif(Minif); }); }
void CtrlDireccion::AbreDirecciones() { ejecuta([&] { m_.AbreDirecciones(); }); }
