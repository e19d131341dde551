#include "core/dialogs/ProgramWindows.h"

#include <QGuiApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>

namespace kovra::dialogs {
namespace {

std::vector<QPointer<QWidget>>& forms()
{
    static std::vector<QPointer<QWidget>> list;
    // Windows destroyed without leaving the list leave a null pointer behind.
    std::erase_if(list, [](const QPointer<QWidget>& p) { return p.isNull(); });
    return list;
}

MainWindowMetricsSource& metricsSource()
{
    static MainWindowMetricsSource source;
    return source;
}

} // namespace

void LoadedForms::add(QWidget* form)
{
    if (!form) return;
    auto& list = forms();
    if (std::find(list.begin(), list.end(), form) != list.end()) return;
    list.emplace_back(form);
    QObject::connect(form, &QObject::destroyed, [form] { LoadedForms::remove(form); });
}

void LoadedForms::remove(QWidget* form)
{
    auto& list = forms();
    std::erase_if(list, [form](const QPointer<QWidget>& p) { return p.data() == form; });
}

std::vector<QWidget*> LoadedForms::list()
{
    std::vector<QWidget*> out;
    for (const auto& p : forms()) out.push_back(p.data());
    return out;
}

int LoadedForms::count() { return int(forms().size()); }

int LoadedForms::indexOf(const QString& name, Qt::CaseSensitivity cs)
{
    const auto& list = forms();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->objectName().compare(name, cs) == 0) return int(i);
    return -1;
}

int LoadedForms::indexOf(const QWidget* form)
{
    const auto& list = forms();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].data() == form) return int(i);
    return -1;
}

QWidget* LoadedForms::at(int index)
{
    const auto& list = forms();
    if (index < 0 || index >= int(list.size())) return nullptr;
    return list[size_t(index)].data();
}

void setMainWindowMetricsSource(MainWindowMetricsSource source) { metricsSource() = std::move(source); }

MainWindowMetrics mainWindowMetrics()
{
    if (metricsSource()) return metricsSource()();
    MainWindowMetrics m;
    if (auto* screen = QGuiApplication::primaryScreen()) m.outer = screen->availableGeometry();
    return m;
}

QPoint centredPosition(int mainWidth, int mainHeight, int toolBand, int statusBar, int width, int height,
                       bool centre, bool centreHorizontally, bool centreVertically)
{
    // Integer division, truncating towards zero.
    const int left = (mainWidth - width) / 2 - 100;
    const int top = (mainHeight - height - toolBand - statusBar) / 2 - 420;
    if (centre) return {left, top};
    return {centreHorizontally ? left : 0, centreVertically ? top : 0};
}

QWidget* frameOf(QWidget* w)
{
    if (!w) return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
    return w;
}

void placeInMainWindow(QWidget* window, bool centre, bool centreHorizontally, bool centreVertically)
{
    if (!window) return;
    QWidget* frame = frameOf(window);
    const MainWindowMetrics m = mainWindowMetrics();
    const QSize size = frame->isWindow() ? frame->frameGeometry().size() : frame->size();
    const QPoint t = centredPosition(tw(m.outer.width()), tw(m.outer.height()), tw(m.toolBandHeight),
                                     tw(m.statusBarHeight), tw(size.width()), tw(size.height()), centre,
                                     centreHorizontally, centreVertically);
    QPoint pos(px(t.x()), px(t.y()));
    // A top-level window is placed on the screen relative to the main window;
    // a child (an MDI sub-window) relative to its parent's client area.
    if (frame->isWindow()) pos += m.outer.topLeft();
    frame->move(pos);
}

} // namespace kovra::dialogs
