// The login window and the password window on a real installation.
#include "core/shell/FrmClave.h"

#include "core/common/ComunKovUfeNotas.h"
#include "core/common/ComunKovUfeUsuarios.h"
#include "core/tests/InstalacionDePruebas.h"
#include "platform/ui/txtLetras2.h"

#include <QComboBox>

#include <map>

using namespace kovra;
using kovra::ui::ModalRunner;
using pruebas::esperaMensaje;

namespace {

const QString kIncorrecta2 = QStringLiteral(
    "Clave de Acceso Incorrecta\n\n le quedan 2 Intentos \n\nCon 3 intentos fallidos el usuario se bloqueará");
const QString kIncorrecta1 = QStringLiteral(
    "Clave de Acceso Incorrecta\n\n le quedan 1 Intentos \n\nCon 3 intentos fallidos el usuario se bloqueará");
const QString kBloqueado = QStringLiteral("Usuario Bloqueado\n\nContacte con el administrador para desbloquearlo");

class Login : public ::testing::Test {
protected:
    void SetUp() override
    {
        CarpetaDatos = inst.datos();
        EjercicioActual = "2021";
        MMain::PreparaFicherosLog();
        CadenaConexionVarnel = inst.cadena(db::kVarnel);
        usuario("001", "Administrador", "Maestra", 0, std::nullopt);
        usuario("002", "Ana García", "Clave1", 1, std::nullopt);
        usuario("003", "Oculto", "Clave3", 0, std::nullopt);
        usuario("004", "Luis", "Clave4", 1, std::nullopt);
        usuario("005", "Sin Clave", "", 1, std::nullopt);
    }
    void TearDown() override { ventana.reset(); }

    void usuario(const std::string& codigo, const std::string& nombre, const std::string& clave, int mostrar,
                 std::optional<db::Date> caduca)
    {
        db::Connection c(CadenaConexionVarnel);
        c.execute("DELETE FROM usuarios WHERE usu = ?", {db::Value{codigo}});
        c.execute("INSERT INTO usuarios (usu, nom, pass, caduca, mostrar, bloqueo) VALUES (?, ?, ?, ?, ?, 0)",
                  {db::Value{codigo}, db::Value{nombre},
                   db::Value{clave.empty() ? std::string() : cifrada(clave)},
                   caduca ? db::Value{*caduca} : db::Value{}, db::Value{std::int64_t{mostrar}}});
    }
    // Hashing is slow on purpose: each password is hashed once for all the tests.
    static std::string cifrada(const std::string& clave)
    {
        static std::map<std::string, std::string> hechas;
        auto& h = hechas[clave];
        if (h.empty()) h = ComunKovUfe::CifraPassword(clave);
        return h;
    }
    std::int64_t bloqueo(const std::string& codigo)
    {
        return db::Connection(CadenaConexionVarnel)
            .query("SELECT bloqueo FROM usuarios WHERE usu = ?", {db::Value{codigo}})
            .integer("bloqueo");
    }
    FrmClave& abre()
    {
        ventana = std::make_unique<FrmClave>();
        ventana->show();
        return *ventana;
    }
    void elige(const std::string& codigo)
    {
        QComboBox* cmb = ventana->Cmb();
        for (int i = 0; i < cmb->count(); ++i)
            if (cmb->itemText(i).mid(50) == QString::fromStdString(codigo)) cmb->setCurrentIndex(i);
    }
    void intenta(const std::string& codigo, const QString& clave)
    {
        elige(codigo);
        ventana->Txtpass()->setText(clave);
        ventana->Aceptar();
    }
    std::vector<std::string> entradas() { return inst.lineas(FicheroEntradas); }

    pruebas::InstalacionDePruebas inst;
    std::unique_ptr<FrmClave> ventana;
    QStringList mensajes;
};

} // namespace

TEST_F(Login, ListsVisibleUsersAndTheAdministrator)
{
    FrmClave& w = abre();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Inicio de Sesión"));
    QStringList lista;
    for (int i = 0; i < w.Cmb()->count(); ++i) lista << w.Cmb()->itemText(i);
    EXPECT_EQ(lista, (QStringList{FrmClave::EntradaUsuario("001", "Administrador"),
                                  FrmClave::EntradaUsuario("002", QStringLiteral("Ana García")),
                                  FrmClave::EntradaUsuario("004", "Luis"), FrmClave::EntradaUsuario("005", "Sin Clave")}));
    EXPECT_EQ(lista[1].size(), 53);
    EXPECT_EQ(lista[1].left(50).trimmed(), QStringLiteral("Ana García"));
    EXPECT_EQ(w.Cmb()->currentIndex(), -1) << "no remembered user yet";
}

TEST_F(Login, SuccessRemembersTheUserAndWritesTheLog)
{
    FrmClave& w = abre();
    intenta("002", "clave1");
    EXPECT_TRUE(w.Correcto) << "passwords do not depend on letter case";
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(CodUsuario, "002");
    EXPECT_EQ(NomUsuario, "Ana García");
    EXPECT_EQ(FicIni::LeerIni("Confi", "CodUsu", MMain::kFicheroKovraFijo), "002");
    const auto log = entradas();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log.back().substr(18), "  ANA GARCÍA    ACEPTADO");

    // The next showing starts on the remembered user.
    FrmClave otra;
    EXPECT_EQ(otra.Cmb()->currentText().mid(50), QStringLiteral("002"));
}

TEST_F(Login, ThirdWrongPasswordBlocksThatUserOnly)
{
    FrmClave& w = abre();
    esperaMensaje(mensajes);
    intenta("002", "mala");
    esperaMensaje(mensajes);
    intenta("002", "otra mala");
    // Another user's mistake counts for that user alone.
    esperaMensaje(mensajes);
    intenta("004", "mala");
    EXPECT_EQ(w.Fallos("002"), 2);
    EXPECT_EQ(w.Fallos("004"), 1);
    EXPECT_EQ(bloqueo("004"), 0);
    EXPECT_TRUE(w.isVisible());

    esperaMensaje(mensajes);
    intenta("002", "la tercera");
    EXPECT_EQ(mensajes, (QStringList{kIncorrecta2, kIncorrecta1, kIncorrecta2, kBloqueado}));
    EXPECT_EQ(bloqueo("002"), 1);
    EXPECT_EQ(bloqueo("004"), 0);
    EXPECT_FALSE(w.Correcto);
    EXPECT_FALSE(w.isVisible()) << "the window closes after the third wrong password";

    const auto log = entradas();
    ASSERT_EQ(log.size(), 4u + 3u) << "refused attempts are logged, the blocking one is not";
    EXPECT_EQ(log[4].substr(18), "  ANA GARCÍA    RECHAZADO");
    EXPECT_EQ(log[6].substr(18), "  LUIS          RECHAZADO");
}

TEST_F(Login, TheAdministratorIsNeverBlocked)
{
    FrmClave& w = abre();
    for (int i = 0; i < 2; ++i) {
        esperaMensaje(mensajes);
        intenta("001", "mala");
    }
    intenta("001", "mala");
    EXPECT_EQ(mensajes, (QStringList{QStringLiteral("Clave de Acceso Incorrecta\n\n le quedan 2 Intentos "),
                                     QStringLiteral("Clave de Acceso Incorrecta\n\n le quedan 1 Intentos ")}));
    EXPECT_EQ(bloqueo("001"), 0);
    EXPECT_FALSE(w.Correcto);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(Login, ABlockedUserIsToldBeforeThePasswordIsLookedAt)
{
    db::Connection(CadenaConexionVarnel).execute("UPDATE usuarios SET bloqueo = 1 WHERE usu = '004'");
    FrmClave& w = abre();
    ModalRunner::expect("MsgFrm", [this](QDialog& d) {
        mensajes << pruebas::textoMensaje(d);
        EXPECT_EQ(static_cast<MsgFrm&>(d).iconoMostrado(), 1) << "stop icon";
        MsgFrm::pulsa(1)(d);
    });
    intenta("004", "Clave4");
    EXPECT_EQ(mensajes, QStringList{QStringLiteral(
                            "EL usuario está bloqueado\n\nConsulte con el administrador para desbloquearlo")});
    EXPECT_FALSE(w.Correcto);
    EXPECT_EQ(w.Fallos("004"), 0);
    EXPECT_EQ(entradas().size(), 4u) << "no log line";
}

TEST_F(Login, ExpiredPasswords)
{
    struct Caso {
        const char* nombre;
        const char* codigo;
        std::optional<int> caducaEnDias; // from today; nothing: no expiry
        bool caducada;
    };
    const Caso casos[] = {
        {"caduca hoy", "004", 0, true},
        {"caducada ayer", "004", -1, true},
        {"caduca manana", "004", 1, false},
        {"sin caducidad", "004", std::nullopt, false},
        {"el administrador nunca caduca", "001", -30, false},
    };
    for (const Caso& c : casos) {
        const char* clave = std::string(c.codigo) == "001" ? "Maestra" : "Clave4";
        usuario(c.codigo, std::string(c.codigo) == "001" ? "Administrador" : "Luis", clave, 1,
                c.caducaEnDias ? std::optional(ComunKovUfe::Hoy().addDays(*c.caducaEnDias)) : std::nullopt);
        mensajes.clear();
        FrmClave& w = abre();
        if (c.caducada) esperaMensaje(mensajes, 7);
        intenta(c.codigo, clave);
        EXPECT_EQ(w.Correcto, !c.caducada) << c.nombre;
        if (c.caducada) {
            EXPECT_EQ(mensajes, QStringList{QStringLiteral("La contraseña está caducada\n\nDesea renobarla ahora")})
                << c.nombre;
            EXPECT_EQ(w.Fallos(c.codigo), 0) << c.nombre;
        }
    }
}

TEST_F(Login, RenewingAnExpiredPasswordThenLoggingIn)
{
    usuario("004", "Luis", "Clave4", 1, ComunKovUfe::Hoy());
    FrmClave& w = abre();
    esperaMensaje(mensajes, 6);
    ModalRunner::expect("FrmcambClave", [](QDialog& d) {
        EXPECT_EQ(d.findChild<QLabel*>("Lbltit")->text(), QStringLiteral("Teclear Password del Usuario: Luis"));
        ModalRunner::setText(d, "TxtPass1", "Nueva4");
        ModalRunner::setText(d, "TxtPass2", "Nueva4");
        ModalRunner::click(d, "Cmdgra");
    });
    intenta("004", "Clave4");
    EXPECT_FALSE(w.Correcto) << "the renewal does not complete the login";
    intenta("004", "NUEVA4");
    EXPECT_TRUE(w.Correcto);
    const db::RowSet rs =
        db::Connection(CadenaConexionVarnel).query("SELECT caduca FROM usuarios WHERE usu = '004'");
    EXPECT_EQ(rs.date("caduca"), FrmcambClave::CaducidadNueva(ComunKovUfe::Hoy()));
}

TEST_F(Login, AUserWithoutPasswordSetsOneFirst)
{
    FrmClave& w = abre();
    ModalRunner::expect("FrmcambClave", [](QDialog& d) { ModalRunner::click(d, "Cmdsal"); });
    intenta("005", "");
    EXPECT_FALSE(w.Correcto) << "leaving the password window leaves the user at the login";
    EXPECT_TRUE(w.isVisible());

    ModalRunner::expect("FrmcambClave", [](QDialog& d) {
        ModalRunner::setText(d, "TxtPass1", " mi clave ");
        ModalRunner::setText(d, "TxtPass2", " mi clave ");
        ModalRunner::click(d, "Cmdgra");
    });
    intenta("005", "");
    EXPECT_TRUE(w.Correcto);
    EXPECT_TRUE(ComunKovUfe::PasswordCorrecto("005", " MI CLAVE ")) << "blanks are kept, letter case is not";
    EXPECT_FALSE(ComunKovUfe::PasswordCorrecto("005", "MI CLAVE"));
}

TEST_F(Login, AFirstPasswordIsNotJudgedByTheExpiryOfAnEarlierOne)
{
    // The password was cleared outside the program; its old expiry stayed.
    usuario("006", "Marta", "", 1, ComunKovUfe::Hoy().addDays(-10));
    FrmClave& w = abre();
    ModalRunner::expect("FrmcambClave", [](QDialog& d) {
        ModalRunner::setText(d, "TxtPass1", "Nueva6");
        ModalRunner::setText(d, "TxtPass2", "Nueva6");
        ModalRunner::click(d, "Cmdgra");
    });
    intenta("006", "");
    EXPECT_TRUE(w.Correcto) << "the password just saved expires in two years";
    EXPECT_EQ(CodUsuario, "006");
}

TEST_F(Login, PasswordWindowRules)
{
    struct Caso {
        const char* nombre;
        const char* clave1;
        const char* clave2;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"vacia", "", "", "El Password no puede estar en blanco."},
        {"solo blancos", "   ", "   ", "El Password no puede estar en blanco."},
        {"distintas", "Clave", "clave", "Las Claves no coinciden. Repita la introducción"},
    };
    for (const Caso& c : casos) {
        FrmcambClave w;
        w.CodU = "004";
        w.Nombre = "Luis";
        w.show();
        mensajes.clear();
        esperaMensaje(mensajes);
        ModalRunner::setText(w, "TxtPass1", c.clave1);
        ModalRunner::setText(w, "TxtPass2", c.clave2);
        w.Grabar();
        EXPECT_EQ(mensajes, QStringList{QString::fromUtf8(c.mensaje)}) << c.nombre;
        EXPECT_TRUE(w.isVisible()) << c.nombre;
        EXPECT_TRUE(w.findChild<QLineEdit*>("TxtPass1")->text().isEmpty()) << c.nombre;
        EXPECT_TRUE(w.findChild<QLineEdit*>("TxtPass2")->text().isEmpty()) << c.nombre;
        EXPECT_TRUE(w.MPass.isEmpty()) << c.nombre;
        EXPECT_TRUE(ComunKovUfe::PasswordCorrecto("004", "Clave4")) << c.nombre << ": nothing saved";
    }

    FrmcambClave escape;
    escape.CodU = "004";
    escape.show();
    ModalRunner::setText(escape, "TxtPass1", "x");
    ModalRunner::click(escape, "Cmdsal");
    EXPECT_TRUE(escape.MPass.isEmpty());
}

TEST(Caducidad, TwoYearsLaterSameDayAndMonth)
{
    EXPECT_EQ(FrmcambClave::CaducidadNueva(db::Date::ymd(2021, 6, 15)), db::Date::ymd(2023, 6, 15));
    EXPECT_EQ(FrmcambClave::CaducidadNueva(db::Date::ymd(2024, 2, 29)), db::Date::ymd(2026, 2, 28));
}
