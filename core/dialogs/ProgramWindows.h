#pragma once
// What every window of the program shares with the others: the order in which
// windows were loaded (the stack that disables the window below the one that
// opened), the measures of the main window that windows centre themselves in,
// and the conversion of design measures (twips) to pixels.
//
// The main window installs its measures when it is built; until then the
// screen stands in for the main window.
#include "platform/ui/Twips.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace kovra::dialogs {

// Design places are given in twips; the program lays windows out at 15 twips
// per pixel whatever the screen's resolution.
inline int px(double twips) { return kovra::ui::twips::toPixels(twips); }
inline int tw(int pixels) { return kovra::ui::twips::toTwips(pixels); }

// The loaded windows in load order. A window is added when it registers (the
// window layout routines register the window they are given) and leaves the
// list when it is destroyed.
class LoadedForms {
public:
    static void add(QWidget* form);
    static void remove(QWidget* form);
    static std::vector<QWidget*> list();
    static int count();
    // Position (from 0) of the first loaded window whose object name equals
    // name: exactly, or without regard to case; -1 when none.
    static int indexOf(const QString& name, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
    static int indexOf(const QWidget* form);
    static QWidget* at(int index);
};

// The parts of the main window that centring uses, in pixels: its outer
// rectangle on the screen and the heights of its tool band and status bar.
struct MainWindowMetrics {
    QRect outer;
    int toolBandHeight = 0;
    int statusBarHeight = 0;
};
using MainWindowMetricsSource = std::function<MainWindowMetrics()>;
// The main window installs this; nullptr restores the default (the available
// area of the primary screen, no tool band, no status bar).
void setMainWindowMetricsSource(MainWindowMetricsSource source);
MainWindowMetrics mainWindowMetrics();

// Place of a window centred in the main window, in twips, the way every window
// of the program computes it: left = (W - w) \ 2 - 100 and
// top = (H - h - band - status) \ 2 - 420; with centre false, each axis takes
// its value only when its own flag is set and is 0 otherwise.
QPoint centredPosition(int mainWidth, int mainHeight, int toolBand, int statusBar, int width, int height,
                       bool centre, bool centreHorizontally, bool centreVertically);
// Moves the window (its MDI frame when it has one) to centredPosition computed
// from mainWindowMetrics(), relative to the main window.
void placeInMainWindow(QWidget* window, bool centre, bool centreHorizontally = false,
                       bool centreVertically = false);

// The window that is moved and sized for w: its MDI sub-window frame when it
// lives in one, otherwise w itself.
QWidget* frameOf(QWidget* w);

} // namespace kovra::dialogs
