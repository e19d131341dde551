#pragma once
// The login: FrmClave identifies the user among the users of the maker's
// shared database and checks the password; FrmcambClave sets a new password
// when the user has none yet or when it has expired.
//
// Passwords are stored and compared by core/ComunKovUfeUsuarios (salted
// hashes of the upper-case password, so they are case-insensitive).
// Wrong passwords count per user within one showing of the window: the
// third wrong password of one user blocks that user (never the
// administrator "001") and closes the window; mistakes made while another
// user was chosen do not count against this one. The program only ever sets
// the block, it never clears it.
//
// Logins and refused attempts are written to the login log (MMain); the
// code of the last user who logged in is kept in "c:\zudivir\kovra.ini"
// ([Confi] CodUsu) so the list starts on it.
#include <QDialog>
#include <map>
#include <string>

#include "platform/db/Value.h"

class QComboBox;
class QLabel;

namespace kovra {
namespace ui {
class RaZaviv2;
class txtLetras2;
} // namespace ui

class FrmClave : public QDialog {
    Q_OBJECT
public:
    explicit FrmClave(QWidget* parent = nullptr);

    // True only after a successful login.
    bool Correcto = false;

    // An entry of the list: the name padded or cut to 50 characters, then the code.
    static QString EntradaUsuario(const QString& codigo, const QString& nombre);

    void Aceptar();
    void Salir();
    // Wrong passwords typed for the user in this showing.
    int Fallos(const std::string& codigoUsuario) const;

    QComboBox* Cmb() const { return cmb_; }
    ui::txtLetras2* Txtpass() const { return txtpass_; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cargaUsuarios();
    void comprueba(const std::string& codigo, const std::string& nombre, const QString& entrada,
                   const std::string& tecleado, bool bloqueado, const db::Date& caduca);
    void anotaEntrada(const QString& entrada, bool aceptado);

    QComboBox* cmb_;
    ui::txtLetras2* txtpass_;
    ui::RaZaviv2* cmdAceptar_;
    ui::RaZaviv2* cmdSal_;
    std::map<std::string, int> fallos_;
};

class FrmcambClave : public QDialog {
    Q_OBJECT
public:
    explicit FrmcambClave(QWidget* parent = nullptr);

    // The user whose password is set, and the name the heading shows; set
    // them before showing the window.
    QString CodU;
    QString Nombre;
    // Out: the new password as typed, empty when the user left without saving.
    QString MPass;

    void Grabar();
    void Salir();

    // The expiry of a password saved on `hoy`: two years later, same day and
    // month (29 February becomes 28 February).
    static db::Date CaducidadNueva(const db::Date& hoy);

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    QLabel* lbltit_;
    ui::txtLetras2* txtPass1_;
    ui::txtLetras2* txtPass2_;
};

} // namespace kovra
