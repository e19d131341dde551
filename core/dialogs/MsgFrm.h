#pragma once
// The program's own message box and input box: a borderless window cut to the
// shape of a speech balloon (a rounded body, a soft shadow and, when it is not
// centred, a pointer aimed at a point of the screen), in the box's own colours,
// with the program's icons and Spanish button captions.
//
// Every use starts from a fresh instance: create one, call msg_Box or
// input_box (which lay the window out and show it modally through the modal
// runner), read the result. The computations (buttons per style, widths,
// balloon geometry) live in MsgFrmLayout.h.
//
// Tests answer the box with the scripts at the end of this class:
//     ModalRunner::expect("MsgFrm", MsgFrm::pulsa(MsgFrmLayout::No));
//     ModalRunner::expect("MsgFrm", MsgFrm::escribe("ABCDE"));
#include "core/dialogs/MsgFrmLayout.h"
#include "platform/ui/ModalRunner.h"

#include <QColor>
#include <QDialog>
#include <QRegion>
#include <QVariant>
#include <array>

class QFrame;
class QLabel;
namespace kovra::ui {
class RaZaviv2;
class txtFec2;
class txtLetras2;
class txtNum2;
} // namespace kovra::ui

class MsgFrm : public QDialog {
    Q_OBJECT
public:
    // The application's title, which the wrappers put on a box without one.
    static const QString TituloPrograma;
    // Kinds of value the input box asks for (any other number is a number).
    enum Tipo { Texto = 0, Numero = 1, Fecha = 6 };

    explicit MsgFrm(QWidget* parent = nullptr);
    ~MsgFrm() override;

    // Message mode. Returns the code of the pressed button (1 Aceptar,
    // 2 Cancelar, 4 Reintentar, 6 Si, 7 No; 1 to 4 for the caller's captions).
    // An invalid or black back colour gives the standard pale yellow; x = 0 or
    // y = 0 aims a balloon that is not centred at the mouse cursor.
    int msg_Box(const QString& texto, int estilo, const QString& titulo, bool centrado,
                const QString& caption1 = {}, const QString& caption2 = {}, const QString& caption3 = {},
                const QColor& colorFondo = {}, double x = 0, double y = 0, const QString& caption4 = {},
                int factorAncho = 0);

    // Input mode. Accepting returns the visible field's value: a QString for a
    // text, a double for a number, a QDate for a date (null when left empty).
    // Cancelling returns "-1" when masked, else "ESCAPE" with the escape word,
    // else the empty text; cancelado() tells a cancel apart from any value.
    QVariant input_box(const QString& prompt, int estilo, const QString& titulo, int tipo,
                       const QVariant& valorDefecto = {}, int longitudMaxima = 0, int enteros = 0,
                       int decimales = 0, bool centrado = true, const QColor& colorFondo = {}, double x = 0,
                       double y = 0, bool enmascarado = false, bool palabraEscape = false);

    // The layout steps of the two operations without the modal showing.
    void preparaMensaje(const QString& texto, int estilo, const QString& titulo, bool centrado,
                        const std::array<QString, 4>& captions, const QColor& colorFondo, double x, double y,
                        int factorAncho);
    void preparaInput(const QString& prompt, int estilo, const QString& titulo, int tipo,
                      const QVariant& valorDefecto, int longitudMaxima, int enteros, int decimales, bool centrado,
                      const QColor& colorFondo, double x, double y, bool enmascarado);

    int resultado() const { return resultado_; }
    bool cancelado() const { return modoInput_ && resultado_ == -1; }
    bool modoInput() const { return modoInput_; }
    const MsgFrmLayout::Botones& botones() const { return botones_; }
    int esquina() const { return puntero_; }
    QColor colorFondo() const { return fondo_; }
    // The window's visible shape (body, shadow and pointer) in window pixels.
    QRegion forma() const { return forma_; }
    int iconoMostrado() const { return icono_; }
    bool arrastrado() const { return arrastre_ != Arrastre::Ninguno; }

    // --- scripts for tests ---
    // Presses the shown button that returns this code.
    static kovra::ui::ModalRunner::Script pulsa(int codigo);
    // Types the value into the input box's visible field and accepts.
    static kovra::ui::ModalRunner::Script escribe(const QString& valor);
    // Cancels the input box.
    static kovra::ui::ModalRunner::Script cancela();

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    enum class Arrastre { Ninguno, Arrastrando, Arrastrado };

    void DrawBalloon(bool centrado, double x, double y);
    void SetDisplayIcon(int estilo, QLabel* imagen, QLabel* titulo, int leftTexto);
    void n_RefreshShadow();
    void pulsaBoton(int indice);
    void pulsaInput(int indice);
    QVariant valorInput() const;
    void fijaFondo(const QColor& c);
    void vigilaTeclas(QWidget* w);

    QFrame* F1_[2];
    kovra::ui::RaZaviv2* Cmd1_[4];
    QLabel* lblmsg_;
    QLabel* LblTitle_;
    QLabel* P1_;
    QLabel* iMsg_;
    QLabel* iTitle_;
    QLabel* iPic_;
    kovra::ui::txtLetras2* TxtC_;
    kovra::ui::txtNum2* TxtN_;
    kovra::ui::txtFec2* TxtF_;
    kovra::ui::RaZaviv2* iCmd_[2];

    int resultado_ = 0;
    bool modoInput_ = false;
    int tipo_ = Texto;
    bool enmascarado_ = false;
    bool palabraEscape_ = false;
    MsgFrmLayout::Botones botones_{};
    std::optional<int> defecto_;
    QColor fondo_;
    int puntero_ = MsgFrmLayout::SinPuntero;
    int icono_ = 0;
    QRegion forma_;
    Arrastre arrastre_ = Arrastre::Ninguno;
    QPoint desplazamiento_;
};
