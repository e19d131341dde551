#pragma once
// The balloon tip control: a rounded, tooltip-coloured panel with a bold title
// behind an icon, a body text, an optional close glyph and a clickable body.
// It shows only what its five properties say; the host decides when it shows,
// where it goes and what a click does.
//
// A control made in code starts with the values of a control freshly placed
// on a window (title "Titulo", text "Texto mensaje", icon 0). The windows keep
// their balloons as stored property sets: LeePropiedades() applies one, with
// the defaults for every key that is missing (icon 3, close glyph and clickable
// body on, empty texts), and GuardaPropiedades() writes only what differs from
// those defaults. creaAlerta() makes the account-alert balloon `zrAlerta`.
#include <QVariantMap>
#include <QWidget>

class QLabel;

class Zrtip : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Titulo READ Titulo WRITE setTitulo)
    Q_PROPERTY(QString Texto READ Texto WRITE setTexto)
    Q_PROPERTY(bool BtnCerrar READ BtnCerrar WRITE setBtnCerrar)
    Q_PROPERTY(int TipoIcono READ TipoIcono WRITE setTipoIcono)
    Q_PROPERTY(bool TextoClick READ TextoClick WRITE setTextoClick)
public:
    explicit Zrtip(QWidget* parent = nullptr);

    // The account-alert balloon as the windows keep it: named "zrAlerta",
    // close glyph off, every other property at its default, hidden.
    static Zrtip* creaAlerta(QWidget* host);

    QString Titulo() const { return titulo_; }
    void setTitulo(const QString& v);
    QString Texto() const { return texto_; }
    void setTexto(const QString& v);
    bool BtnCerrar() const { return btnCerrar_; }
    void setBtnCerrar(bool v);
    int TipoIcono() const { return tipoIcono_; }
    void setTipoIcono(int v);
    bool TextoClick() const { return textoClick_; }
    // Takes effect at the next re-layout (another property written, a resize).
    void setTextoClick(bool v);

    void LeePropiedades(const QVariantMap& guardadas);
    QVariantMap GuardaPropiedades() const;

    // Whether the close face shows pressed (for the host's tests and paint).
    bool carasPulsada() const { return pulsada_; }

signals:
    void TextoClicked();
    void CierraClick();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void recoloca();
    void pulsacion(bool cierre);
    void muestraCara(bool pulsada);

    QLabel* imgDisplayIcon_;
    QLabel* LblTitulo_;
    QLabel* Lbltexto_;
    QLabel* imgX_;
    QLabel* lblX_;

    QString titulo_ = QStringLiteral("Titulo");
    QString texto_ = QStringLiteral("Texto mensaje");
    bool btnCerrar_ = true;
    int tipoIcono_ = 0;
    bool textoClick_ = true;
    bool pulsada_ = false;
};
