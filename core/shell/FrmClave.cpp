#include "core/shell/FrmClave.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/common/ComunKovUfeUsuarios.h"
#include "core/windows/ComunKovUfeVentanas.h"
#include "core/common/FicIni.h"
#include "core/shell/MMain.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/db/DbError.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/txtLetras2.h"

#include <QComboBox>
#include <QDate>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace kovra {
namespace {

constexpr const char* kAdministrador = "001";
constexpr int kAnchoNombre = 50;

int mensaje(const QString& texto, int estilo) { return ComunKovUfe::MensajeBox(texto, estilo); }

db::Date soloFecha(db::Date d)
{
    d.hour = d.minute = d.second = 0;
    return d;
}

ui::txtLetras2* campoClave(const QString& nombre, QWidget* padre)
{
    auto* t = new ui::txtLetras2(nombre, padre);
    t->setPasswordchar(QStringLiteral("*"));
    t->setMaxlength(10);
    return t;
}

QLabel* cabecera(const QString& texto, QWidget* padre)
{
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: #1f3f7f;"));
    return l;
}

} // namespace

// ---- FrmClave ------------------------------------------------------------------

QString FrmClave::EntradaUsuario(const QString& codigo, const QString& nombre)
{
    return nombre.leftJustified(kAnchoNombre, QLatin1Char(' '), true) + codigo;
}

FrmClave::FrmClave(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmClave"));
    setWindowTitle(QStringLiteral("Inicio de Sesión"));
    // No close box: the window is left through "Salir" (or Escape).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* lblTit = cabecera(QStringLiteral("Control de Acceso"), this);
    lblTit->setObjectName(QStringLiteral("Lbltit"));
    cmb_ = new QComboBox(this);
    cmb_->setObjectName(QStringLiteral("Cmb"));
    cmb_->setEditable(false);
    cmb_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    cmb_->setMinimumContentsLength(kAnchoNombre + 4);
    cmb_->installEventFilter(this);
    txtpass_ = campoClave(QStringLiteral("Txtpass"), this);
    txtpass_->setTeclaenter(false);
    connect(txtpass_, &ui::EntryField::keyPress, this, [this](int& tecla) {
        if (tecla == 13) {
            tecla = 0;
            Aceptar();
        }
    });
    cmdAceptar_ = new ui::RaZaviv2(QStringLiteral("Cmdaceptar"), QStringLiteral("Aceptar"), this);
    cmdSal_ = new ui::RaZaviv2(QStringLiteral("Cmdsal"), QStringLiteral("Salir"), this);
    for (auto* b : {cmdAceptar_, cmdSal_}) b->setAutoDefault(false);
    cmdAceptar_->setIdImg(12);
    cmdSal_->setIdImg(6);
    connect(cmdAceptar_, &QPushButton::clicked, this, &FrmClave::Aceptar);
    connect(cmdSal_, &QPushButton::clicked, this, &FrmClave::Salir);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(QStringLiteral("Usuario........"), this), 0, 0);
    rejilla->addWidget(cmb_, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Password....."), this), 1, 0);
    rejilla->addWidget(txtpass_, 1, 1, Qt::AlignLeft);
    txtpass_->setFixedWidth(dialogs::px(1800));
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdSal_);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lblTit);
    todo->addLayout(rejilla);
    todo->addLayout(botones);

    adjustSize();
    ComunKovUfe::CentrarFormulario(this, true);

    Correcto = false;
    fallos_.clear();
    cargaUsuarios();
}

void FrmClave::cargaUsuarios()
{
    const std::string recordado = FicIni::LeerIni(MMain::kSeccionConfi, "CodUsu", MMain::kFicheroKovraFijo);
    cmb_->clear();
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT usu, nom FROM usuarios WHERE mostrar = 1 OR usu = ? ORDER BY usu", 0,
                          CadenaConexionVarnel, {db::Value{std::string(kAdministrador)}});
    int elegido = -1;
    for (; !rs.eof(); rs.moveNext()) {
        const std::string codigo = rs.text("usu");
        if (!recordado.empty() && codigo == recordado) elegido = cmb_->count();
        cmb_->addItem(EntradaUsuario(QString::fromStdString(codigo), QString::fromStdString(rs.text("nom"))));
    }
    ModSQL::CierraRecordset(rs);
    cmb_->setCurrentIndex(elegido);
    if (elegido >= 0)
        txtpass_->setFocus();
    else
        cmb_->setFocus();
}

int FrmClave::Fallos(const std::string& codigoUsuario) const
{
    const auto it = fallos_.find(codigoUsuario);
    return it == fallos_.end() ? 0 : it->second;
}

void FrmClave::anotaEntrada(const QString& entrada, bool aceptado)
{
    try {
        MMain::AnotaEntrada(entrada.toStdString(), aceptado);
    } catch (const std::exception&) {
        // A log that has disappeared since the start-up loses the line only.
    }
}

void FrmClave::Aceptar()
{
    const int i = cmb_->currentIndex();
    if (i < 0) {
        mensaje(QStringLiteral("Seleccione el usuario."), 64);
        cmb_->setFocus();
        return;
    }
    const QString entrada = cmb_->itemText(i);
    const std::string codigo = entrada.mid(kAnchoNombre).trimmed().toStdString();
    const std::string nombre = entrada.left(kAnchoNombre).trimmed().toStdString();
    CodUsuario = codigo;
    NomUsuario = nombre;

    try {
        struct Fila {
            std::string guardado;
            db::Date caduca;
            bool bloqueado = false;
        };
        const auto lee = [&codigo]() -> std::optional<Fila> {
            db::RowSet rs;
            ModSQL::AbreRecordset(rs, "SELECT pass, caduca, bloqueo FROM usuarios WHERE usu = ?", 0,
                                  CadenaConexionVarnel, {db::Value{codigo}});
            std::optional<Fila> f;
            if (!rs.eof())
                f = Fila{rs.text("pass"), ZraRCom::NuloAFecha(rs.value("caduca")), rs.integer("bloqueo") == 1};
            ModSQL::CierraRecordset(rs);
            return f;
        };
        std::optional<Fila> fila = lee();
        if (!fila) {
            mensaje(QStringLiteral("El usuario ya no existe."), 16);
            cmb_->setFocus();
            return;
        }

        if (fila->guardado.empty()) {
            FrmcambClave cambio(this);
            cambio.CodU = QString::fromStdString(codigo);
            cambio.Nombre = QString::fromStdString(nombre);
            ui::ModalRunner::exec(cambio);
            txtpass_->setText(cambio.MPass);
            if (cambio.MPass.isEmpty()) return;
            // The expiry that goes with the password just saved, not the one
            // an earlier password left in the row.
            fila = lee();
            if (!fila) return;
            comprueba(codigo, nombre, entrada, cambio.MPass.toStdString(), fila->bloqueado, fila->caduca);
            return;
        }
        comprueba(codigo, nombre, entrada, txtpass_->text().toStdString(), fila->bloqueado, fila->caduca);
    } catch (const db::DbError&) {
        // The error window has been shown: this acceptance ends without a login.
        txtpass_->setFocus();
    }
}

void FrmClave::comprueba(const std::string& codigo, const std::string& nombre, const QString& entrada,
                         const std::string& tecleado, bool bloqueado, const db::Date& caduca)
{
    if (bloqueado) {
        mensaje(QStringLiteral("EL usuario está bloqueado\n\nConsulte con el administrador para desbloquearlo"), 16);
        txtpass_->setFocus();
        return;
    }
    if (!ComunKovUfe::PasswordCorrecto(codigo, tecleado)) {
        int& fallos = fallos_[codigo];
        ++fallos;
        if (fallos > 2) {
            if (codigo != kAdministrador) {
                ModSQL::EjecutaSql("UPDATE usuarios SET bloqueo = 1 WHERE usu = ?", CadenaConexionVarnel, true,
                                   {db::Value{codigo}});
                mensaje(QStringLiteral("Usuario Bloqueado\n\nContacte con el administrador para desbloquearlo"), 64);
            }
            Correcto = false;
            done(QDialog::Rejected);
            return;
        }
        QString texto = QStringLiteral("Clave de Acceso Incorrecta\n\n le quedan %1 Intentos ").arg(3 - fallos);
        if (codigo != kAdministrador) texto += QStringLiteral("\n\nCon 3 intentos fallidos el usuario se bloqueará");
        mensaje(texto, 16);
        anotaEntrada(entrada, false);
        txtpass_->setFocus();
        return;
    }
    if (codigo != kAdministrador && !ZraRCom::EsFechaVacia(caduca) && soloFecha(caduca) <= ComunKovUfe::Hoy()) {
        if (mensaje(QStringLiteral("La contraseña está caducada\n\nDesea renobarla ahora"), 36) == 6) {
            FrmcambClave cambio(this);
            cambio.CodU = QString::fromStdString(codigo);
            cambio.Nombre = QString::fromStdString(nombre);
            ui::ModalRunner::exec(cambio);
        }
        txtpass_->setFocus();
        return;
    }
    Correcto = true;
    anotaEntrada(entrada, true);
    FicIni::GrabarIni(MMain::kSeccionConfi, "CodUsu", codigo, MMain::kFicheroKovraFijo);
    accept();
}

void FrmClave::Salir()
{
    Correcto = false;
    done(QDialog::Rejected);
}

void FrmClave::reject() { Salir(); }

bool FrmClave::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cmb_ && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- FrmcambClave ------------------------------------------------------------------

db::Date FrmcambClave::CaducidadNueva(const db::Date& hoy)
{
    const QDate d = QDate(hoy.year, hoy.month, hoy.day).addYears(2);
    return db::Date::ymd(d.year(), d.month(), d.day());
}

FrmcambClave::FrmcambClave(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmcambClave"));
    setWindowTitle(QStringLiteral("Asignación / Cambio de Clave"));

    lbltit_ = cabecera(QStringLiteral("Teclear el Password del Usuario Administrador"), this);
    lbltit_->setObjectName(QStringLiteral("Lbltit"));
    txtPass1_ = campoClave(QStringLiteral("TxtPass1"), this);
    txtPass2_ = campoClave(QStringLiteral("TxtPass2"), this);
    auto* cmdGra = new ui::RaZaviv2(QStringLiteral("Cmdgra"), QStringLiteral("Grabar"), this);
    auto* cmdSal = new ui::RaZaviv2(QStringLiteral("Cmdsal"), QStringLiteral("Salir"), this);
    for (auto* b : {cmdGra, cmdSal}) b->setAutoDefault(false);
    connect(cmdGra, &QPushButton::clicked, this, &FrmcambClave::Grabar);
    connect(cmdSal, &QPushButton::clicked, this, &FrmcambClave::Salir);

    auto* rejilla = new QGridLayout;
    rejilla->addWidget(new QLabel(QStringLiteral("Password................"), this), 0, 0);
    rejilla->addWidget(txtPass1_, 0, 1);
    rejilla->addWidget(new QLabel(QStringLiteral("Repetir Password....."), this), 1, 0);
    rejilla->addWidget(txtPass2_, 1, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdGra);
    botones->addWidget(cmdSal);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lbltit_);
    todo->addLayout(rejilla);
    todo->addLayout(botones);
    adjustSize();
    ComunKovUfe::CentrarFormulario(this, true);
}

void FrmcambClave::showEvent(QShowEvent* event)
{
    lbltit_->setText(QStringLiteral("Teclear Password del Usuario: ") + Nombre);
    txtPass1_->setFocus();
    QDialog::showEvent(event);
}

void FrmcambClave::Grabar()
{
    const QString clave = txtPass1_->text();
    const auto vacia = [this] {
        txtPass1_->clear();
        txtPass2_->clear();
        txtPass1_->setFocus();
    };
    if (clave.trimmed().isEmpty()) {
        mensaje(QStringLiteral("El Password no puede estar en blanco."), 64);
        vacia();
        return;
    }
    if (clave != txtPass2_->text()) {
        mensaje(QStringLiteral("Las Claves no coinciden. Repita la introducción"), 64);
        vacia();
        return;
    }
    try {
        if (!ComunKovUfe::CompruebaUsuario(false, Nombre.toStdString(), CodU.toStdString(), clave.toStdString())) {
            txtPass1_->setFocus();
            return;
        }
        ComunKovUfe::GrabaPassword(CodU.toStdString(), clave.toStdString(), CaducidadNueva(ComunKovUfe::Hoy()));
    } catch (const db::DbError&) {
        txtPass1_->setFocus();
        return;
    }
    MPass = clave;
    accept();
}

void FrmcambClave::Salir()
{
    MPass.clear();
    done(QDialog::Rejected);
}

void FrmcambClave::reject() { Salir(); }

} // namespace kovra
