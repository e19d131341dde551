#pragma once
// The pictures of buttons and toolbars, drawn by the program itself on a
// 16-unit grid (so they stay sharp at any size).
//
// Pictures are chosen by number, as the windows' design gives them: a button
// names its picture with IdImg and the list it comes from with TipoIcon (0 the
// main window's list ImgLbot, any other value ImgBotones). A number the
// program has no picture for gives a null icon: the button shows its caption
// alone.
#include <QIcon>

namespace kovra::ui::pictures {

// ImgLbot: 4 calendar, 6 cancel / no (red cross), 12 accept / yes (green
// tick), 17 the third answer (grey stop), 18 ascending and 19 descending sort
// marks.
QIcon imgLbot(int number);
// ImgBotones: no picture of this list is drawn yet.
QIcon imgBotones(int number);
// The picture of a button from its IdImg and TipoIcon (IdImg 0: none).
QIcon buttonPicture(int idImg, int tipoIcon);
// The standard buttons of the window toolbar, by their numbers (Zrtool.h).
QIcon toolbarButton(int number);
// The search button of the text fields.
QIcon magnifier();
// A marked row of a list (a small red flag).
QIcon mark();

} // namespace kovra::ui::pictures
