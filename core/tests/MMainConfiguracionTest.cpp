#include "core/common/MMainConfiguracion.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "core/common/ComunKovUfeUsuarios.h"
#include "core/common/FicIni.h"
#include "core/common/ModEncrP.h"
#include "core/data/ErrorLog.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/tests/InstalacionPrueba.h"
#include "platform/db/Connection.h"
#include "platform/os/Text.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace kovra {
namespace {

namespace fs = std::filesystem;
using prueba::InstalacionPrueba;

std::string desde1252(const std::string& bytes) { return os::decode(bytes, os::Encoding::Windows1252); }

TEST(CarpetaBase, CortaAntesDelUltimoDavav)
{
    struct Caso {
        const char* programa;
        std::optional<std::string> base;
        const char* datos;
        const char* kovraIni;
        const char* bloqueo;
    } casos[] = {
        {"C:\\zudivir\\DAVAV", "C:\\zudivir", "C:\\zudivir\\datos", "C:\\zudivir\\kovra.ini",
         "C:\\zudivir\\IniZra.ini"},
        {"C:\\ZUDIVIR\\davav21", "C:\\ZUDIVIR", "C:\\ZUDIVIR\\datos", "C:\\ZUDIVIR\\kovra.ini",
         "C:\\ZUDIVIR\\IniZra.ini"},
        {"D:\\x\\DAVAV\\y\\DaVaV", "D:\\x\\DAVAV\\y", "D:\\x\\DAVAV\\y\\datos", "D:\\x\\DAVAV\\y\\kovra.ini",
         "D:\\x\\DAVAV\\y\\IniZra.ini"},
        // Directly below a drive's root: the drive itself is the base folder.
        {"C:\\DAVAV", "C:", "C:\\datos", "C:\\kovra.ini", "C:\\IniZra.ini"},
        {"C:\\programas\\kovra", std::nullopt, "", "", ""},
    };
    for (const auto& c : casos) {
        const auto base = MMain::CarpetaBase(c.programa);
        EXPECT_EQ(base, c.base) << c.programa;
        if (!base) continue;
        const std::string datos = MMain::CarpetaDatosDe(*base);
        EXPECT_EQ(datos, c.datos) << c.programa;
        EXPECT_EQ(MMain::FicheroKovraIni(datos), c.kovraIni) << c.programa;
        EXPECT_EQ(MMain::FicheroIniZraBloqueo(c.programa), c.bloqueo) << c.programa;
    }
}

class Configuracion : public ::testing::Test {
protected:
    InstalacionPrueba instalacion{db::Backend::Sqlite};
    void TearDown() override { ModEncrP::PonPalabraClave(std::string(ModEncrP::kPalabraClavePorDefecto)); }
    static void graba(const char* seccion, const char* clave, const std::string& valor, const std::string& fichero)
    {
        ASSERT_TRUE(FicIni::GrabarIni(seccion, clave, valor, fichero));
    }
};

TEST_F(Configuracion, LoQueLeeElArranque)
{
    graba("Confi", "NomServidor", "SERVIDOR1", "C:\\zudivir\\IniZra.ini");
    auto c = MMain::LeeFicherosConfiguracion("C:\\zudivir\\DAVAV");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->servidorSql, "SERVIDOR1");
    EXPECT_EQ(c->carpetaDatos, "C:\\zudivir\\datos");
    EXPECT_EQ(c->carpetaImpresos, "C:\\zudivir");
    EXPECT_EQ(c->autenticacionSql, "N");
    EXPECT_EQ(c->bd.motor, db::Backend::Sqlite);
    MMain::AplicaConfiguracion(*c);
    EXPECT_EQ(CarpetaGesDoc, "C:\\zudivir\\datos") << "without RutaGesDoc the data folder";

    graba("Confi", "RutaGesDoc", "C:\\Documentos", "C:\\zudivir\\IniZra.ini");
    MMain::AplicaConfiguracion(*MMain::LeeFicherosConfiguracion("C:\\zudivir\\DAVAV"));
    EXPECT_EQ(CarpetaGesDoc, "C:\\Documentos");

    EXPECT_FALSE(MMain::LeeFicherosConfiguracion("C:\\zudivir\\programa")) << "no \\DAVAV in the folder";
}

TEST_F(Configuracion, AutenticacionSql)
{
    struct Caso {
        const char* escrito;
        const char* leido;
    } casos[] = {{"S", "S"}, {"s", "N"}, {"", "N"}, {"SI", "N"}, {"N", "N"}};
    for (const auto& c : casos) {
        graba("Confi", "AutenSql", c.escrito, "c:\\zudivir\\IniZra.ini");
        EXPECT_EQ(MMain::LeeAutenticacionSql(), c.leido) << "AutenSql=" << c.escrito;
    }
    fs::remove(instalacion.ruta("c:\\zudivir\\IniZra.ini"));
    EXPECT_EQ(MMain::LeeAutenticacionSql(), "N") << "no file";
}

TEST_F(Configuracion, MarcasEncriptadas)
{
    ModEncrP::PonPalabraClave("Abcdef");
    struct Caso {
        const char* nombre;
        std::optional<std::string> valor; // nothing: key not written
        bool activa;
    } casos[] = {
        {"scrambled S", ModEncrP::Encripta("S"), true},
        {"scrambled N", ModEncrP::Encripta("N"), false},
        {"plain S is not recognised", std::string("S"), false},
        {"empty", std::string(), false},
        {"missing", std::nullopt, false},
    };
    for (const auto& c : casos) {
        fs::remove(instalacion.ruta("C:\\zudivir\\kovra.ini"));
        fs::remove(instalacion.ruta("C:\\zudivir\\IniZra.ini"));
        if (c.valor) {
            graba("Confi", "Pedusu", *c.valor, "C:\\zudivir\\kovra.ini");
            graba("Confi", "BloqueoApli", *c.valor, "C:\\zudivir\\IniZra.ini");
        }
        EXPECT_EQ(MMain::LoginRequerido("C:\\zudivir\\datos"), c.activa) << c.nombre;
        EXPECT_EQ(MMain::AplicacionBloqueada("C:\\zudivir\\DAVAV"), c.activa) << c.nombre;
    }
}

TEST_F(Configuracion, ProgramaBajoLaRaizDeUnaUnidad)
{
    // C:\DAVAV: base "C:", data "C:\datos", the edition file in C:\.
    graba("Confi", "NomServidor", "S2", "C:\\IniZra.ini");
    graba("Confi", "Pedusu", ModEncrP::Encripta("S"), "C:\\kovra.ini");
    const auto c = MMain::LeeFicherosConfiguracion("C:\\DAVAV");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->servidorSql, "S2");
    EXPECT_EQ(c->carpetaDatos, "C:\\datos");
    EXPECT_TRUE(MMain::LoginRequerido(c->carpetaDatos));
    EXPECT_EQ(instalacion.ruta(c->carpetaDatos), instalacion.raiz() / "datos");
}

TEST_F(Configuracion, PalabraClaveEsUnAjuste)
{
    MMain::CargaPalabraClave();
    EXPECT_EQ(ModEncrP::PalabraClave(), ModEncrP::kPalabraClavePorDefecto) << "default without the setting";
    const std::string conDefecto = ModEncrP::Encripta("S");

    graba("Confi", "PalabraClave", "Qwerty", MMain::kFicheroIniZraFijo);
    MMain::CargaPalabraClave();
    EXPECT_EQ(ModEncrP::PalabraClave(), "Qwerty");
    EXPECT_NE(ModEncrP::Encripta("S"), conDefecto);

    graba("Confi", "PalabraClave", "corta", MMain::kFicheroIniZraFijo);
    EXPECT_THROW(MMain::CargaPalabraClave(), ErrorConfiguracion);
    EXPECT_EQ(ModEncrP::PalabraClave(), "Qwerty") << "a refused word leaves the one in force";
}

TEST_F(Configuracion, ClaveDeConfirmacion)
{
    const QString antes = ComunKovUfe::ClaveConfirmacion();
    MMain::CargaClaveConfirmacion();
    EXPECT_EQ(ComunKovUfe::ClaveConfirmacion(), antes) << "without the setting the key stays";
    graba("Confi", "ClaveBorrado", "zorro", "C:\\zudivir\\IniZra.ini");
    MMain::CargaClaveConfirmacion();
    EXPECT_EQ(ComunKovUfe::ClaveConfirmacion(), "ZORRO");
    graba("Confi", "ClaveBorrado", "ab1", "C:\\zudivir\\IniZra.ini");
    EXPECT_THROW(MMain::CargaClaveConfirmacion(), ErrorConfiguracion);
    ComunKovUfe::setClaveConfirmacion(antes);
}

TEST_F(Configuracion, Colaborador)
{
    graba("Confi", "TelSoporte", "Soporte: 900 000 000", "C:\\zudivir\\IniZra.ini");
    testing::writeFile(instalacion.ruta("C:\\zudivir\\datos\\logo.bmp"), "BM");
    struct Caso {
        const char* nombre;
        bool fichero;
        const char* empresa;
        const char* logo;
        bool marca;         // the window is branded
        bool iconoPropio;   // RM83's own picture
        bool esColaborador; // ModEncrP::EsColaborador
        const char* logoEsperado;
        const char* telEsperado;
    } casos[] = {
        {"no branding file", false, "", "", false, false, false, "", "Soporte: 900 000 000"},
        {"a distributor", true, "Asesoría Pérez", "logo.bmp", true, false, true, "C:\\zudivir\\datos\\logo.bmp",
         "91 123"},
        {"RM83 has its own picture", true, "RM83", "falta.bmp", true, true, true, "", "91 123"},
        {"the maker's own name brands but is no distributor", true, "Varnel", "", true, false, false, "", "91 123"},
    };
    for (const auto& c : casos) {
        fs::remove(instalacion.ruta("C:\\zudivir\\datos\\colabora.ini"));
        if (c.fichero) {
            const std::string f = "C:\\zudivir\\datos\\colabora.ini";
            graba("Confi", "empresa", c.empresa, f);
            graba("Confi", "mail", "correo@ejemplo.es", f);
            graba("Confi", "http", "www.ejemplo.es", f);
            graba("Confi", "tel", "91 123", f);
            graba("Confi", "pkovra", c.logo, f);
        }
        std::string panel;
        bool icono = false, marcada = false;
        const bool leido = MMain::CargaColaborador([&](const std::string& p, bool propio) {
            marcada = true;
            panel = p;
            icono = propio;
        });
        EXPECT_EQ(leido, c.fichero) << c.nombre;
        EXPECT_EQ(marcada, c.marca) << c.nombre;
        if (c.marca) {
            EXPECT_EQ(panel, std::string(c.empresa) + " - Rizovuvovizu") << c.nombre;
        }
        EXPECT_EQ(icono, c.iconoPropio) << c.nombre;
        EXPECT_EQ(ModEncrP::EsColaborador(), c.esColaborador) << c.nombre;
        EXPECT_EQ(TelColaborador, c.telEsperado) << c.nombre;
        if (c.fichero) {
            EXPECT_EQ(LogoColaborador, c.logoEsperado) << c.nombre;
            EXPECT_EQ(MailColaborador, "correo@ejemplo.es") << c.nombre;
            EXPECT_EQ(WebColaborador, "www.ejemplo.es") << c.nombre;
        }
    }
}

TEST_F(Configuracion, BaseDeEmpresasPresente)
{
    EXPECT_FALSE(MMain::ExisteBdEmpresas()) << "a fresh data folder";
    instalacion.creaBases();
    EXPECT_TRUE(MMain::ExisteBdEmpresas());
}

TEST(ParametrosServidor, IdaYVuelta)
{
    const auto p = MMain::LeeParametrosServidor("host=/run/pg  port = 5432 dbname='mi base' user=o\\'k");
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[0], (std::pair<std::string, std::string>{"host", "/run/pg"}));
    EXPECT_EQ(p[1], (std::pair<std::string, std::string>{"port", "5432"}));
    EXPECT_EQ(p[2], (std::pair<std::string, std::string>{"dbname", "mi base"}));
    EXPECT_EQ(p[3], (std::pair<std::string, std::string>{"user", "o'k"}));
    EXPECT_EQ(MMain::LeeParametrosServidor(MMain::TextoParametrosServidor(p)), p);
    for (const char* malo : {"host", "host=x port", "dbname='sin cerrar"})
        EXPECT_THROW(MMain::LeeParametrosServidor(malo), ErrorConfiguracion) << malo;
}

TEST_F(Configuracion, BaseDeDatosDeLaInstalacion)
{
    const std::string ini = "C:\\zudivir\\IniZra.ini";
    auto bd = MMain::LeeConfiguracionBd(ini);
    EXPECT_EQ(bd.motor, db::Backend::Sqlite) << "SQLite when nothing is said";
    EXPECT_EQ(bd.usuarioSql, "sa");
    EXPECT_EQ(bd.ficheroClaveSql, "C:\\zudivir\\ClaveSql.pwd");

    graba("BaseDatos", "Motor", "PostgreSQL", ini);
    graba("BaseDatos", "Servidor", "host=db1 dbname=kovra", ini);
    graba("BaseDatos", "UsuarioSql", "contable", ini);
    bd = MMain::LeeConfiguracionBd(ini);
    EXPECT_EQ(bd.motor, db::Backend::Postgres);
    EXPECT_EQ(bd.usuarioSql, "contable");
    EXPECT_EQ(bd.servidor.size(), 2u);

    graba("BaseDatos", "Servidor", "host=db1 password=abc", ini);
    EXPECT_THROW(MMain::LeeConfiguracionBd(ini), ErrorConfiguracion) << "no password in the settings";
    graba("BaseDatos", "Motor", "mssql", ini);
    EXPECT_THROW(MMain::LeeConfiguracionBd(ini), ErrorConfiguracion);
}

TEST_F(Configuracion, CadenasDeConexion)
{
    testing::writeFile(instalacion.ruta("C:\\zudivir\\ClaveSql.pwd"), "s3cr3to7\n");
    fs::permissions(instalacion.ruta("C:\\zudivir\\ClaveSql.pwd"), fs::perms::owner_read | fs::perms::owner_write);

    // SQLite: one file per logical database in the data folder.
    AutenticacionSql = "S";
    MMain::CreaCadenasConexion();
    auto empre = db::ConnectionString::parse(CadenaConexionEmpreKovra);
    EXPECT_EQ(empre.backend, db::Backend::Sqlite);
    EXPECT_EQ(empre.database, "EmpreKovra");
    EXPECT_EQ(fs::path(empre.folder), instalacion.raiz() / "zudivir" / "datos");
    EXPECT_EQ(db::ConnectionString::parse(CadenaConexionVarnel).database, "Varnel");
    EXPECT_EQ(db::ConnectionString::parse(CadenaConexionComun).database, "Comun");
    EXPECT_EQ(db::ConnectionString::parse(CadenaConexionModelos).database, "Modelos");
    EXPECT_EQ(CadenasConexion[0], CadenaConexionEmpreKovra);
    EXPECT_EQ(CadenasConexion[1], CadenaConexionModelos);
    EXPECT_EQ(CadenaConexionDirectorio, CadenaConexionEmpreKovra);

    ComunKovUfe::FormaConexionEmpresa(7);
    EXPECT_EQ(db::ConnectionString::parse(CadenaConexionEmpresa).database, "DaVav7");

    // PostgreSQL: integrated security keeps the installation's own user; SQL
    // authentication takes the login and the protected password file.
    MMain::BaseDatosInstalacion().motor = db::Backend::Postgres;
    MMain::BaseDatosInstalacion().servidor = {{"host", "db1"}, {"dbname", "kovra"}, {"user", "oficina"}};
    struct Caso {
        const char* autenticacion;
        const char* usuario;
        bool ficheroClave;
    } casos[] = {{"N", "oficina", false}, {"s", "oficina", false}, {"S", "sa", true}};
    for (const auto& c : casos) {
        AutenticacionSql = c.autenticacion;
        MMain::CreaCadenasConexion();
        ComunKovUfe::FormaConexionEmpresa(7);
        for (const std::string* cadena : {&CadenaConexionVarnel, &CadenaConexionComun, &CadenaConexionEmpreKovra,
                                          &CadenaConexionModelos, &CadenaConexionEmpresa}) {
            const auto cs = db::ConnectionString::parse(*cadena);
            EXPECT_EQ(cs.backend, db::Backend::Postgres);
            EXPECT_EQ(cs.serverValue("user"), c.usuario) << c.autenticacion;
            EXPECT_EQ(!cs.serverValue("passwordfile").empty(), c.ficheroClave) << c.autenticacion;
            EXPECT_EQ(cadena->find("s3cr3to7"), std::string::npos) << "the password itself never: " << *cadena;
        }
        EXPECT_EQ(db::ConnectionString::parse(CadenaConexionEmpresa).database, "DaVav7");
    }
}

std::chrono::system_clock::time_point momento(int anio, int mes, int dia, int h, int m, int s)
{
    std::tm tm{};
    tm.tm_year = anio - 1900;
    tm.tm_mon = mes - 1;
    tm.tm_mday = dia;
    tm.tm_hour = h;
    tm.tm_min = m;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

TEST(LineasDeLog, Columnas)
{
    const auto t = momento(2021, 3, 7, 9, 5, 4);
    struct Caso {
        const char* nombre;
        std::string linea;
        std::string esperado;
    } casos[] = {
        {"access line", MMain::LineaAcceso(t, "Ana", "7", "Empresas", "B12345678", "ANA", "2021"),
         " 07/03/21 09:05:04  ANA           7    EMPRESAS   B12345678             ANA 2021"},
        {"long texts are cut, the action and year are not",
         MMain::LineaAcceso(t, "Administrador general", "12345", "Diario de entradas", "asiento 1 al 99999999999999",
                            "borrar", "2021"),
         " 07/03/21 09:05:04  ADMINISTRADOR 1234 DIARIO DE  ASIENTO 1 AL 99999999 BORRAR 2021"},
        {"accented names in capitals", MMain::LineaAcceso(t, "josé ñúñez", "1", "emp", "r", "MOD", "2020"),
         " 07/03/21 09:05:04  JOSÉ ÑÚÑEZ    1    EMP        R                     MOD 2020"},
        {"login accepted", MMain::LineaEntrada(t, "Administrador", true),
         " 07/03/21 09:05:04  ADMINISTRADOR ACEPTADO"},
        {"login refused, name cut", MMain::LineaEntrada(t, "María de los Ángeles", false),
         " 07/03/21 09:05:04  MARÍA DE LOS  RECHAZADO"},
    };
    for (const auto& c : casos) EXPECT_EQ(c.linea, c.esperado) << c.nombre;
    // Positions of the fixed columns (counted from 1).
    const std::string acceso = casos[0].linea;
    EXPECT_EQ(acceso.substr(20, 13), "ANA          ");
    EXPECT_EQ(acceso.substr(34, 4), "7   ");
    EXPECT_EQ(acceso.substr(39, 10), "EMPRESAS  ");
    EXPECT_EQ(acceso.substr(50, 21), "B12345678            ");
    EXPECT_EQ(acceso.substr(72), "ANA 2021");
    EXPECT_EQ(casos[3].linea.substr(34), "ACEPTADO");
}

class Logs : public Configuracion {
protected:
    std::string lee(const std::string& fichero) { return desde1252(testing::readFile(instalacion.ruta(fichero))); }
};

TEST_F(Logs, CabecerasUnaVezYUnaLineaPorSuceso)
{
    EjercicioActual = "2021";
    MMain::PreparaFicherosLog();
    EXPECT_EQ(FicheroAccesos, "C:\\zudivir\\datos\\KovAcc21.acc");
    EXPECT_EQ(FicheroEntradas, "C:\\zudivir\\datos\\KovEnt21.acc");
    const std::string guiones = " " + std::string(79, '-') + "\r\n";
    EXPECT_EQ(lee(FicheroAccesos),
              " Listado Acceso a ficheros de Rizovuvovizu\r\n\r\n"
              " Fecha y Hora       Usuario       Emp  Fichero    Registro              Acc Ejer\r\n" +
                  guiones);
    const std::string entradas = lee(FicheroEntradas);
    EXPECT_EQ(entradas.substr(0, entradas.find("\r\n\r\n") + 4), " Listado de Entrada a la Rizovuvovizu\r\n\r\n");
    const std::string columnas = " Fecha y Hora       Usuario       Control";
    EXPECT_NE(entradas.find(columnas + std::string(80 - columnas.size(), ' ') + "\r\n"), std::string::npos)
        << "the column line is filled to 80 characters";

    NomUsuario = "Mañana";
    MMain::AnotaAcceso("7", "Empresas", "B12345678", "ANA");
    MMain::AnotaAcceso("7", "Empresas", "B12345678", "BOR");
    MMain::AnotaEntrada("Mañana", true);
    MMain::PreparaFicherosLog(); // an existing log keeps its lines

    const std::string accesos = lee(FicheroAccesos);
    EXPECT_EQ(accesos.find("Listado Acceso"), accesos.rfind("Listado Acceso")) << "headings once";
    EXPECT_NE(accesos.find("  MAÑANA        7    EMPRESAS   B12345678             ANA 2021\r\n"), std::string::npos);
    EXPECT_NE(accesos.find("BOR 2021\r\n"), std::string::npos);
    EXPECT_NE(lee(FicheroEntradas).find("  MAÑANA        ACEPTADO\r\n"), std::string::npos);
    EXPECT_NE(testing::readFile(instalacion.ruta(FicheroAccesos)).find("MA\xD1" "ANA"), std::string::npos)
        << "Windows-1252 on disk";

    // The 2020 edition keeps its own pair beside them.
    EjercicioActual = "2020";
    MMain::PreparaFicherosLog();
    EXPECT_EQ(FicheroAccesos, "C:\\zudivir\\datos\\KovAcc20.acc");
    EXPECT_TRUE(fs::exists(instalacion.ruta("C:\\zudivir\\datos\\KovAcc21.acc")));
    EXPECT_TRUE(fs::exists(instalacion.ruta("C:\\zudivir\\datos\\KovEnt20.acc")));

    // A log that has disappeared since the start-up is an error; it is not created again.
    fs::remove(instalacion.ruta(FicheroEntradas));
    EXPECT_THROW(MMain::AnotaEntrada("Ana", false), std::system_error);
    EXPECT_FALSE(fs::exists(instalacion.ruta(FicheroEntradas)));
}

TEST_F(Logs, NingunaClaveEnLosLogs)
{
    // SQL authentication with its password in the protected file, a user
    // whose password is checked, a refused login and a failing statement:
    // no log line may hold either password.
    testing::TempDir carpetaErrores;
    errorlog::setFolder(carpetaErrores.path());
    testing::writeFile(instalacion.ruta("C:\\zudivir\\ClaveSql.pwd"), "Sql7pass\n");
    fs::permissions(instalacion.ruta("C:\\zudivir\\ClaveSql.pwd"), fs::perms::owner_read | fs::perms::owner_write);
    AutenticacionSql = "S";
    MMain::CreaCadenasConexion();
    instalacion.creaBases();
    MMain::PreparaFicherosLog();

    db::execute(CadenaConexionVarnel, "INSERT INTO usuarios (usu, nom, pass) VALUES (?, ?, ?)",
                {"002", "Ana", ComunKovUfe::CifraPassword("Clave9")});
    EXPECT_FALSE(ComunKovUfe::PasswordCorrecto("002", "Mala1"));
    MMain::AnotaEntrada("Ana                                               002", false);
    EXPECT_TRUE(ComunKovUfe::PasswordCorrecto("002", "Clave9"));
    MMain::AnotaEntrada("Ana                                               002", true);
    MMain::AnotaAcceso("1", "Usuarios", "002", "MOD");
    EXPECT_THROW(ModSQL::EjecutaSql("SELECT nada FROM tablaQueNoExiste", CadenaConexionVarnel, true), db::DbError);

    const auto errores = errorlog::file();
    ASSERT_TRUE(errores && fs::exists(*errores)) << "the failing statement was logged";
    for (const fs::path& f : {instalacion.ruta(FicheroAccesos), instalacion.ruta(FicheroEntradas), *errores}) {
        const std::string texto = testing::readFile(f);
        for (const char* secreto : {"Sql7pass", "Clave9", "CLAVE9", "Mala1", "MALA1"})
            EXPECT_EQ(texto.find(secreto), std::string::npos) << secreto << " in " << f;
    }
    errorlog::setFolder(std::nullopt);
}

} // namespace
} // namespace kovra
