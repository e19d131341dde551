#pragma once
// The window toolbar: a row of standard buttons and three buttons of the
// window's own, each raising buttonClicked(number).
//
// Standard buttons and their numbers:
//    2 Add (Generate in generate mode)   3 Modify    4 Delete    5 Filter
//    7 Print    8 Screen    9 Preview    10 Previous    11 Next
//   12, 13, 14 the window's own buttons 1 to 3
//   16 Save    17 Close
//
// Design switches (Qt properties): visibleana, visiblemod, visiblebor and
// visiblegra show add, modify, delete and save (on by default); visiblefil,
// visibleimp, visibleant and visiblesig show filter, print, previous and next
// (off by default); visiblebot1..3 show the own buttons, with bot1caption..,
// bot1img.. (picture of ImgBotones) and bot1tool.. (tooltip). anadir,
// modificar, borrar, grabar, filtro, imprimir, ante, sig and boton1..3 are the
// buttons' enabled states. generar turns the add button into "Generar".
// In listing mode the toolbar shows print, preview, screen, the own buttons
// that are switched on, and close.
//
// At run time a maintenance window tells the toolbar its state with
// setState(listEmpty, browsing): browsing enables add, and modify, delete,
// filter, print, preview, screen, previous and next when the list has rows,
// and disables save; editing enables only save (and close). Close is always
// available. HabiBoton and HabiAux switch single buttons; isButtonEnabled is
// what a window reads before acting on the key that stands for a button.
#include <QList>
#include <QString>
#include <QWidget>
#include <map>

class QToolButton;

namespace kovra::ui {

class Zrtool : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool visibleana READ visibleana WRITE setVisibleana)
    Q_PROPERTY(bool visiblemod READ visiblemod WRITE setVisiblemod)
    Q_PROPERTY(bool visiblebor READ visiblebor WRITE setVisiblebor)
    Q_PROPERTY(bool visiblegra READ visiblegra WRITE setVisiblegra)
    Q_PROPERTY(bool visiblefil READ visiblefil WRITE setVisiblefil)
    Q_PROPERTY(bool visibleimp READ visibleimp WRITE setVisibleimp)
    Q_PROPERTY(bool visibleant READ visibleant WRITE setVisibleant)
    Q_PROPERTY(bool visiblesig READ visiblesig WRITE setVisiblesig)
    Q_PROPERTY(bool visiblebot1 READ visiblebot1 WRITE setVisiblebot1)
    Q_PROPERTY(bool visiblebot2 READ visiblebot2 WRITE setVisiblebot2)
    Q_PROPERTY(bool visiblebot3 READ visiblebot3 WRITE setVisiblebot3)
    Q_PROPERTY(bool anadir READ anadir WRITE setAnadir)
    Q_PROPERTY(bool modificar READ modificar WRITE setModificar)
    Q_PROPERTY(bool borrar READ borrar WRITE setBorrar)
    Q_PROPERTY(bool grabar READ grabar WRITE setGrabar)
    Q_PROPERTY(bool filtro READ filtro WRITE setFiltro)
    Q_PROPERTY(bool imprimir READ imprimir WRITE setImprimir)
    Q_PROPERTY(bool ante READ ante WRITE setAnte)
    Q_PROPERTY(bool sig READ sig WRITE setSig)
    Q_PROPERTY(bool boton1 READ boton1 WRITE setBoton1)
    Q_PROPERTY(bool boton2 READ boton2 WRITE setBoton2)
    Q_PROPERTY(bool boton3 READ boton3 WRITE setBoton3)
    Q_PROPERTY(bool generar READ generar WRITE setGenerar)
    Q_PROPERTY(QString bot1caption READ bot1caption WRITE setBot1caption)
    Q_PROPERTY(QString bot2caption READ bot2caption WRITE setBot2caption)
    Q_PROPERTY(QString bot3caption READ bot3caption WRITE setBot3caption)
    Q_PROPERTY(int bot1img READ bot1img WRITE setBot1img)
    Q_PROPERTY(int bot2img READ bot2img WRITE setBot2img)
    Q_PROPERTY(int bot3img READ bot3img WRITE setBot3img)
    Q_PROPERTY(QString bot1tool READ bot1tool WRITE setBot1tool)
    Q_PROPERTY(QString bot2tool READ bot2tool WRITE setBot2tool)
    Q_PROPERTY(QString bot3tool READ bot3tool WRITE setBot3tool)
    Q_PROPERTY(bool listingMode READ listingMode WRITE setListingMode)

public:
    enum Button {
        Add = 2,
        Modify = 3,
        Delete = 4,
        Filter = 5,
        Print = 7,
        Screen = 8,
        Preview = 9,
        Previous = 10,
        Next = 11,
        Extra1 = 12,
        Extra2 = 13,
        Extra3 = 14,
        Save = 16,
        Close = 17,
    };

    explicit Zrtool(QWidget* parent = nullptr);
    Zrtool(const QString& objectName, QWidget* parent);

    // --- run time ---
    void setState(bool listEmpty, bool browsing);
    void HabiBoton(bool enabled, int number);
    void HabiAux(int ownButton, bool enabled);
    bool isButtonEnabled(int number) const;
    void setButtonVisible(int number, bool visible);
    // Shown in the toolbar (its design switch and the mode allow it).
    bool isButtonVisible(int number) const;
    void setButtonCaption(int number, const QString& caption);
    void setButtonToolTip(int number, const QString& tip);
    // The twelve enabled states at once, in this order: add, modify, delete,
    // filter, print, save, previous, next, own 1, own 2, own 3, close.
    void setButtonStates(const QList<bool>& states);
    // Presses the button as the user would; false (nothing raised) when it is
    // hidden or disabled.
    bool click(int number);
    QToolButton* button(int number) const;

    // --- design switches ---
    bool visibleana() const { return designVisible(Add); }
    void setVisibleana(bool on) { setButtonVisible(Add, on); }
    bool visiblemod() const { return designVisible(Modify); }
    void setVisiblemod(bool on) { setButtonVisible(Modify, on); }
    bool visiblebor() const { return designVisible(Delete); }
    void setVisiblebor(bool on) { setButtonVisible(Delete, on); }
    bool visiblegra() const { return designVisible(Save); }
    void setVisiblegra(bool on) { setButtonVisible(Save, on); }
    bool visiblefil() const { return designVisible(Filter); }
    void setVisiblefil(bool on) { setButtonVisible(Filter, on); }
    bool visibleimp() const { return designVisible(Print); }
    void setVisibleimp(bool on) { setButtonVisible(Print, on); }
    bool visibleant() const { return designVisible(Previous); }
    void setVisibleant(bool on) { setButtonVisible(Previous, on); }
    bool visiblesig() const { return designVisible(Next); }
    void setVisiblesig(bool on) { setButtonVisible(Next, on); }
    bool visiblebot1() const { return designVisible(Extra1); }
    void setVisiblebot1(bool on) { setButtonVisible(Extra1, on); }
    bool visiblebot2() const { return designVisible(Extra2); }
    void setVisiblebot2(bool on) { setButtonVisible(Extra2, on); }
    bool visiblebot3() const { return designVisible(Extra3); }
    void setVisiblebot3(bool on) { setButtonVisible(Extra3, on); }

    bool anadir() const { return isButtonEnabled(Add); }
    void setAnadir(bool on) { HabiBoton(on, Add); }
    bool modificar() const { return isButtonEnabled(Modify); }
    void setModificar(bool on) { HabiBoton(on, Modify); }
    bool borrar() const { return isButtonEnabled(Delete); }
    void setBorrar(bool on) { HabiBoton(on, Delete); }
    bool grabar() const { return isButtonEnabled(Save); }
    void setGrabar(bool on) { HabiBoton(on, Save); }
    bool filtro() const { return isButtonEnabled(Filter); }
    void setFiltro(bool on) { HabiBoton(on, Filter); }
    bool imprimir() const { return isButtonEnabled(Print); }
    void setImprimir(bool on) { HabiBoton(on, Print); }
    bool ante() const { return isButtonEnabled(Previous); }
    void setAnte(bool on) { HabiBoton(on, Previous); }
    bool sig() const { return isButtonEnabled(Next); }
    void setSig(bool on) { HabiBoton(on, Next); }
    bool boton1() const { return isButtonEnabled(Extra1); }
    void setBoton1(bool on) { HabiBoton(on, Extra1); }
    bool boton2() const { return isButtonEnabled(Extra2); }
    void setBoton2(bool on) { HabiBoton(on, Extra2); }
    bool boton3() const { return isButtonEnabled(Extra3); }
    void setBoton3(bool on) { HabiBoton(on, Extra3); }

    bool generar() const { return m_generate; }
    void setGenerar(bool on);
    QString bot1caption() const { return caption(Extra1); }
    void setBot1caption(const QString& c) { setButtonCaption(Extra1, c); }
    QString bot2caption() const { return caption(Extra2); }
    void setBot2caption(const QString& c) { setButtonCaption(Extra2, c); }
    QString bot3caption() const { return caption(Extra3); }
    void setBot3caption(const QString& c) { setButtonCaption(Extra3, c); }
    int bot1img() const { return m_ownPictures[0]; }
    void setBot1img(int n) { setOwnPicture(0, n); }
    int bot2img() const { return m_ownPictures[1]; }
    void setBot2img(int n) { setOwnPicture(1, n); }
    int bot3img() const { return m_ownPictures[2]; }
    void setBot3img(int n) { setOwnPicture(2, n); }
    QString bot1tool() const { return toolTipOf(Extra1); }
    void setBot1tool(const QString& t) { setButtonToolTip(Extra1, t); }
    QString bot2tool() const { return toolTipOf(Extra2); }
    void setBot2tool(const QString& t) { setButtonToolTip(Extra2, t); }
    QString bot3tool() const { return toolTipOf(Extra3); }
    void setBot3tool(const QString& t) { setButtonToolTip(Extra3, t); }

    bool listingMode() const { return m_listing; }
    void setListingMode(bool on);

signals:
    void buttonClicked(int number);

private:
    bool designVisible(int number) const;
    QString caption(int number) const;
    QString toolTipOf(int number) const;
    void setOwnPicture(int index, int picture);
    void applyVisibility();

    std::map<int, QToolButton*> m_buttons;
    std::map<int, bool> m_designVisible;
    bool m_generate = false;
    bool m_listing = false;
    int m_ownPictures[3] = {0, 0, 0};
};

} // namespace kovra::ui
