#include "platform/ui/Zrtool.h"

#include "platform/ui/Pictures.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace kovra::ui {
namespace {

struct ButtonDesign {
    int number;
    const char* name;
    const char* caption;
    bool visible;
};

// In the order they stand in the toolbar.
const ButtonDesign kButtons[] = {
    {Zrtool::Add, "add", "Añadir", true},
    {Zrtool::Modify, "modify", "Modificar", true},
    {Zrtool::Delete, "delete", "Borrar", true},
    {Zrtool::Filter, "filter", "Filtro", false},
    {Zrtool::Save, "save", "Grabar", true},
    {Zrtool::Print, "print", "Imprimir", false},
    {Zrtool::Preview, "preview", "Vista previa", true},
    {Zrtool::Screen, "screen", "Pantalla", true},
    {Zrtool::Previous, "previous", "Anterior", false},
    {Zrtool::Next, "next", "Siguiente", false},
    {Zrtool::Extra1, "extra1", "", false},
    {Zrtool::Extra2, "extra2", "", false},
    {Zrtool::Extra3, "extra3", "", false},
    {Zrtool::Close, "close", "Salir", true},
};

bool isRecordButton(int n)
{
    return n == Zrtool::Add || n == Zrtool::Modify || n == Zrtool::Delete || n == Zrtool::Filter ||
           n == Zrtool::Save || n == Zrtool::Previous || n == Zrtool::Next;
}

bool isListingButton(int n) { return n == Zrtool::Print || n == Zrtool::Preview || n == Zrtool::Screen; }

} // namespace

Zrtool::Zrtool(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    for (const auto& design : kButtons) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(design.name));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        const QString caption = QString::fromUtf8(design.caption);
        b->setText(caption);
        b->setToolTip(caption);
        b->setIcon(pictures::toolbarButton(design.number));
        b->setIconSize(QSize(24, 24));
        const int number = design.number;
        connect(b, &QToolButton::clicked, this, [this, number] { emit buttonClicked(number); });
        if (number == Close) row->addStretch(1);
        row->addWidget(b);
        m_buttons[number] = b;
        m_designVisible[number] = design.visible;
    }
    applyVisibility();
}

Zrtool::Zrtool(const QString& objectName, QWidget* parent) : Zrtool(parent) { setObjectName(objectName); }

QToolButton* Zrtool::button(int number) const
{
    const auto it = m_buttons.find(number);
    return it == m_buttons.end() ? nullptr : it->second;
}

bool Zrtool::designVisible(int number) const
{
    const auto it = m_designVisible.find(number);
    return it != m_designVisible.end() && it->second;
}

bool Zrtool::isButtonVisible(int number) const
{
    if (!button(number)) return false;
    if (number == Close) return true;
    if (m_listing) {
        if (isRecordButton(number)) return false;
        if (isListingButton(number)) return true;
    } else if (number == Preview || number == Screen) {
        return false;
    }
    return designVisible(number);
}

void Zrtool::applyVisibility()
{
    for (const auto& [number, b] : m_buttons) b->setVisible(isButtonVisible(number));
}

void Zrtool::setButtonVisible(int number, bool visible)
{
    if (!button(number) || number == Close) return;
    m_designVisible[number] = visible;
    applyVisibility();
}

void Zrtool::setListingMode(bool on)
{
    m_listing = on;
    applyVisibility();
}

void Zrtool::HabiBoton(bool enabled, int number)
{
    if (auto* b = button(number)) b->setEnabled(enabled);
}

void Zrtool::HabiAux(int ownButton, bool enabled)
{
    if (ownButton >= 1 && ownButton <= 3) HabiBoton(enabled, Extra1 + ownButton - 1);
}

bool Zrtool::isButtonEnabled(int number) const
{
    const auto* b = button(number);
    return b && b->isEnabled();
}

void Zrtool::setState(bool listEmpty, bool browsing)
{
    const bool rows = browsing && !listEmpty;
    HabiBoton(browsing, Add);
    for (int n : {Modify, Delete, Filter, Print, Preview, Screen, Previous, Next}) HabiBoton(rows, n);
    HabiBoton(!browsing, Save);
    HabiBoton(true, Close);
}

void Zrtool::setButtonStates(const QList<bool>& states)
{
    static const int order[] = {Add, Modify, Delete, Filter, Print, Save, Previous, Next, Extra1, Extra2, Extra3, Close};
    for (qsizetype i = 0; i < states.size() && i < qsizetype(std::size(order)); ++i) HabiBoton(states[i], order[i]);
}

bool Zrtool::click(int number)
{
    auto* b = button(number);
    if (!b || !isButtonVisible(number) || !b->isEnabled()) return false;
    b->click();
    return true;
}

QString Zrtool::caption(int number) const
{
    const auto* b = button(number);
    return b ? b->text() : QString();
}

QString Zrtool::toolTipOf(int number) const
{
    const auto* b = button(number);
    return b ? b->toolTip() : QString();
}

void Zrtool::setButtonCaption(int number, const QString& caption)
{
    auto* b = button(number);
    if (!b) return;
    if (b->toolTip() == b->text()) b->setToolTip(caption);
    b->setText(caption);
}

void Zrtool::setButtonToolTip(int number, const QString& tip)
{
    if (auto* b = button(number)) b->setToolTip(tip);
}

void Zrtool::setGenerar(bool on)
{
    m_generate = on;
    setButtonCaption(Add, on ? QStringLiteral("Generar") : QStringLiteral("Añadir"));
}

void Zrtool::setOwnPicture(int index, int picture)
{
    m_ownPictures[index] = picture;
    if (auto* b = button(Extra1 + index)) b->setIcon(pictures::imgBotones(picture));
}

} // namespace kovra::ui
