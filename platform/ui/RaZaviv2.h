#pragma once
// The push button of the windows. Its caption carries "&" before the
// accelerator letter ("&Aceptar": Alt+A presses it); "&&" shows one "&".
// IdImg is the number of its picture and TipoIcon the list it is taken from
// (0 ImgLbot, any other ImgBotones; see Pictures.h); IdImg 0 shows none.
// Tag is free for the window (the message box keeps the answer code there).
// Pressing it (also Enter while it has the focus) raises clicked(), as any
// Qt button. Under the mouse its caption turns dark blue.
#include <QColor>
#include <QPushButton>

namespace kovra::ui {

class RaZaviv2 : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ text WRITE setText)
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
    Q_PROPERTY(int IdImg READ idImg WRITE setIdImg)
    Q_PROPERTY(int TipoIcon READ tipoIcon WRITE setTipoIcon)

public:
    explicit RaZaviv2(QWidget* parent = nullptr);
    RaZaviv2(const QString& objectName, const QString& caption, QWidget* parent);

    QString tag() const { return m_tag; }
    void setTag(const QString& tag) { m_tag = tag; }
    int idImg() const { return m_picture; }
    void setIdImg(int picture);
    int tipoIcon() const { return m_pictureList; }
    void setTipoIcon(int list);

    // The letter after the first single "&" of the caption, upper case; a
    // null QChar when the caption has none.
    QChar accelerator() const;
    static QChar acceleratorOf(const QString& caption);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showPicture();

    QString m_tag;
    int m_picture = 0;
    int m_pictureList = 0;
    QColor m_captionColour;
    bool m_hovered = false;
};

} // namespace kovra::ui
