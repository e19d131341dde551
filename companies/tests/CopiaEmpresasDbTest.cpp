// Copies between companies on a real installation: the checks, the master
// files, the whole database (keys kept, destination-only tables kept, one
// transaction), the tax-form rows and the Mercantile Registry folders, and
// the logs of a copy.
#include "PruebasEmpresas.h"

#include "companies/CopiaEmpresas.h"
#include "companies/UsoEmpresa.h"
#include "core/data/Globales.h"
#include "platform/os/Paths.h"
#include "testing/TestSupport.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

using namespace kovra;
using namespace kovra::companies;
using kovra::pruebas::PruebaEmpresas;
namespace fs = std::filesystem;

namespace {

class CopiaEmpresas : public PruebaEmpresas {
protected:
    void SetUp() override
    {
        PruebaEmpresas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        preparaInstalacion();
        const int anterior = CodEmpresa;
        for (int c : {1, 2}) {
            altaEmpresa(c, 8);
            db::createDatabase(cs(db::companyDatabase(c)));
            db::Connection e = empresa(c);
            e.execute("CREATE TABLE concecta (Con_cod INTEGER PRIMARY KEY, Con_nom TEXT, Con_esp TEXT)");
            e.execute("CREATE TABLE diario (ejer INTEGER, dia_asien INTEGER, dia_lin INTEGER, dia_cuent TEXT, "
                      "PRIMARY KEY (ejer, dia_asien, dia_lin))");
            e.execute("INSERT INTO concecta VALUES (?, ?, 'N')", {std::int64_t{c * 10}, "CONCEPTO " + std::to_string(c)});
            e.execute("INSERT INTO diario VALUES (2021, 2, 1, ?)", {std::to_string(57000000 + c)});
        }
        empresa(1).execute("CREATE TABLE dtpropiedad (x INTEGER)");
        empresa(2).execute("CREATE TABLE solodestino (x INTEGER)");
        CodEmpresa = anterior;
    }
    std::vector<std::string> col(int c, const std::string& sql) { return columna(empresa(c), sql); }
};

TEST_P(CopiaEmpresas, ChecksComeInTheirOrder)
{
    std::string campo;
    Traspaso t{1, 1};
    t.conceptos = true;
    EXPECT_EQ(ValidaTraspaso(t, campo), "Las empresa Origen y Destino no pueden ser la misma");
    EXPECT_EQ(campo, "TxtEmp1");
    t = {1, 2};
    EXPECT_EQ(ValidaTraspaso(t, campo), "Debe seleccionar alguno de los ficheros a trapasar");
    EXPECT_EQ(campo, "ChkPre");
    t.conceptos = true;
    t.destino = 3;
    EXPECT_EQ(ValidaTraspaso(t, campo), "La Empresa Destino  NO tiene estructura del diaro\n\nImposible continuar");
    EXPECT_EQ(campo, "TxtEmp2");
    t.destino = 2;
    empreKovra().execute("UPDATE EmpKovra SET emp_niv_08 = 10 WHERE emp_cod = 2");
    EXPECT_EQ(ValidaTraspaso(t, campo), "") << "texts and payment methods need no equal length";
    t.fijos = true;
    EXPECT_EQ(ValidaTraspaso(t, campo), "Las empresas tiene distinto Nivel de Subcuentas\n\nImposible continuar");
    EXPECT_EQ(DameNifEmpresa(2), "B10000002");
    EXPECT_EQ(DameNifEmpresa(9), "0");
}

TEST_P(CopiaEmpresas, MasterFilesReplaceTheDestinationsRows)
{
    Traspaso t{1, 2};
    t.conceptos = true;
    CopiaFicheros(t);
    EXPECT_EQ(col(2, "SELECT Con_nom FROM concecta"), std::vector<std::string>{"CONCEPTO 1"});
    EXPECT_EQ(col(2, "SELECT dia_cuent FROM diario"), std::vector<std::string>{"57000002"}) << "only the ticked files";
}

TEST_P(CopiaEmpresas, WholeDatabaseKeepsKeysAndTheDestinationsOwnTables)
{
    ASSERT_TRUE(CopiaBaseDatos(1, 2));
    EXPECT_EQ(col(2, "SELECT dia_cuent FROM diario"), std::vector<std::string>{"57000001"});
    EXPECT_EQ(col(2, "SELECT Con_nom FROM concecta"), std::vector<std::string>{"CONCEPTO 1"});
    EXPECT_TRUE(empresa(2).tableExists("solodestino"));
    EXPECT_FALSE(empresa(2).tableExists("dtpropiedad")) << "dtp tables are not copied";
    // The key came along: a second line with the same key is refused.
    EXPECT_THROW(empresa(2).execute("INSERT INTO diario VALUES (2021, 2, 1, 'X')"), db::DbError);
}

TEST_P(CopiaEmpresas, TaxFormRowsGoOverAsTheDestinations)
{
    db::createDatabase(cs(db::kModelos));
    db::Connection m(cs(db::kModelos));
    m.execute("CREATE TABLE Mod303 (Emp INTEGER, apli TEXT, cif TEXT, ano INTEGER, per INTEGER, ingre REAL)");
    m.execute("CREATE TABLE Junta (CodEmp INTEGER, texto TEXT)");
    m.execute("CREATE TABLE linsop (Emp INTEGER, x TEXT)");
    m.execute("CREATE TABLE Libre (x TEXT)");
    m.execute("INSERT INTO Mod303 VALUES (1, 'C', 'B10000001', 2021, 1, 10), (1, 'N', 'B10000001', 2021, 1, 20), "
              "(2, 'C', 'B10000002', 2020, 4, 30), (2, 'N', 'B10000002', 2020, 4, 40)");
    m.execute("INSERT INTO Junta VALUES (1, 'junta uno'), (2, 'junta dos')");
    m.execute("INSERT INTO linsop VALUES (1, 'a'), (2, 'b')");
    m.execute("INSERT INTO Libre VALUES ('libre')");
    CopiaModelos(1, 2, "B10000002");
    EXPECT_EQ(columna(m, "SELECT cif || ' ' || ano || ' ' || CAST(ingre AS INTEGER) FROM Mod303 WHERE Emp = 2 AND apli = 'C'"),
              std::vector<std::string>{"B10000002 2021 10"});
    EXPECT_EQ(columna(m, "SELECT CAST(ingre AS INTEGER) FROM Mod303 WHERE Emp = 2 AND apli = 'N'"), std::vector<std::string>{"40"});
    EXPECT_EQ(columna(m, "SELECT count(*) FROM Mod303 WHERE Emp = 1"), std::vector<std::string>{"2"});
    EXPECT_EQ(columna(m, "SELECT texto FROM Junta WHERE CodEmp = 2"), std::vector<std::string>{"junta uno"});
    EXPECT_EQ(columna(m, "SELECT x FROM linsop WHERE Emp = 2"), std::vector<std::string>{"b"}) << "never touched";
}

TEST_P(CopiaEmpresas, RegistryFoldersAreSetAsideThenCopied)
{
    const fs::path base = os::resolvePath(std::string(CarpetaPrograma) + "\\RegistroMercantil");
    const auto fichero = [](const fs::path& p, const std::string& texto) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << texto;
    };
    const auto lee = [](const fs::path& p) {
        std::ifstream in(p);
        std::string s;
        std::getline(in, s);
        return s;
    };
    // Origin 1, destination 2 (codes 0001 and 0002 in the older layout).
    fichero(base / "0001 - 09" / "a.txt", "origen 09");
    fichero(base / "0002 - 09" / "a.txt", "destino 09");
    fichero(base / "0002 - 10" / "b.txt", "destino 10 sin origen");
    fichero(base / "2015" / "cuentas" / "0001" / "c.txt", "cuentas origen");
    fichero(base / "2015" / "cuentas" / "0002" / "solo.txt", "solo destino");
    fichero(base / "2015" / "libros" / "1_1" / "l.txt", "libro origen");
    fichero(base / "2015" / "libros" / "2_1" / "l.txt", "libro destino");
    fichero(base / "2015" / "libros" / "11_1" / "l.txt", "otra empresa");
    std::vector<std::string> lineas;
    CopiaCarpetasRegistro(1, 2, [&](const std::string& l) { lineas.push_back(l); }, [] { return std::string("S"); });

    EXPECT_EQ(lee(base / "0002 - 09" / "a.txt"), "origen 09");
    EXPECT_EQ(lee(base / "Copia de 0002 - 09" / "a.txt"), "destino 09");
    EXPECT_FALSE(fs::exists(base / "0002 - 10")) << "set aside even without an origin";
    EXPECT_EQ(lee(base / "Copia de 0002 - 10" / "b.txt"), "destino 10 sin origen");
    EXPECT_EQ(lee(base / "2015" / "cuentas" / "0002" / "c.txt"), "cuentas origen");
    EXPECT_EQ(lee(base / "2015" / "cuentas" / "0002" / "solo.txt"), "solo destino") << "files only the destination had stay";
    EXPECT_TRUE(fs::exists(base / "2015" / "cuentas" / "Copia de 0002_S"));
    EXPECT_EQ(lee(base / "2015" / "libros" / "2_1" / "l.txt"), "libro origen");
    EXPECT_EQ(lee(base / "2015" / "libros" / "Copia de 2_S1" / "l.txt"), "libro destino");
    EXPECT_FALSE(fs::exists(base / "2015" / "libros" / "21_1")) << "11_1 is another company's";
    // One line per folder copied or set aside, none for the annual-accounts copy itself.
    EXPECT_EQ(lineas.size(), 6u);
    fs::remove_all(base);
}

TEST_P(CopiaEmpresas, ACopyWritesItsLogAndAddsItToTheCumulativeOne)
{
    Traspaso t{1, 2};
    t.conceptos = true;
    const fs::path log = os::resolvePath(kFicheroResTras), acumulado = os::resolvePath(kFicheroLogTras);
    fs::remove(acumulado);
    ASSERT_TRUE(RealizaTraspaso(t, "UNO", "DOS"));
    ASSERT_TRUE(RealizaTraspaso(t, "UNO", "DOS"));
    std::ifstream in(log);
    std::string texto((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(texto.find("Empresa origen: 1 - UNO"), std::string::npos);
    EXPECT_NE(texto.find("Modelos AEAT: No"), std::string::npos);
    std::ifstream ia(acumulado);
    std::string todo((std::istreambuf_iterator<char>(ia)), {});
    EXPECT_EQ(todo.size(), 2 * (texto.size() + 2));

    // Not over a company open elsewhere.
    const auto abierta = UsoEmpresa::Abierta(2);
    EXPECT_FALSE(RealizaTraspaso(t, "UNO", "DOS"));
    fs::remove(acumulado);
}

} // namespace

KOVRA_MOTORES(CopiaEmpresas);

// ---- update of all companies and of the common database ----------------------------

#include "companies/ActualizaTodas.h"

namespace {

class ActualizaTodasTest : public PruebaEmpresas {
protected:
    void SetUp() override
    {
        PruebaEmpresas::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        preparaInstalacion();
    }
};

TEST_P(ActualizaTodasTest, CompaniesWithoutTheirDatabaseAreListedInTheErrorFile)
{
    const int antes = CodEmpresa;
    const std::string cadena = CadenaConexionEmpresa;
    altaEmpresa(3, 8);
    altaEmpresa(4, 8);
    altaEmpresa(20, 8);
    CodEmpresa = antes;
    EXPECT_TRUE(ActualizaRango(5, 1).empty()) << "a first code above the last processes nothing";
    EXPECT_EQ(ActualizaRango(3, 4), (std::vector<std::int32_t>{3, 4}));
    const auto f = ActualizaTodas(1, 10);
    ASSERT_FALSE(f.empty());
    std::ifstream in(f);
    std::string texto((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(texto, TextoErrores({3, 4}));
    EXPECT_NE(texto.find("\r\n     3\r\n     4\r\n"), std::string::npos);
    EXPECT_TRUE(ActualizaTodas(30, 40).empty());
    EXPECT_EQ(usuario.ultimo(), "Proceso finalizado");
    CadenaConexionEmpresa = cadena;
}

TEST_P(ActualizaTodasTest, TheCommonDatabaseIsReplacedOnlyByASoundOne)
{
    if (backend() != db::Backend::Sqlite) GTEST_SKIP() << "a file replacement of the embedded backend";
    db::Connection comun(CadenaConexionComun);
    const std::string fichero = db::toText(comun.scalar("SELECT file FROM pragma_database_list WHERE name = 'main'"));
    const std::string antes = db::toText(comun.scalar("SELECT count(*) FROM CNAE2009"));
    kovra::testing::TempDir tmp;
    // Not a database: refused, the old one untouched.
    std::ofstream(tmp.path() / "basura.db") << "no soy una base de datos";
    EXPECT_NE(ReemplazaComun(tmp.path() / "basura.db"), "");
    EXPECT_EQ(db::toText(db::Connection(CadenaConexionComun).scalar("SELECT count(*) FROM CNAE2009")), antes);
    // A sound new one (here: the current one with one more row) takes its place.
    db::closeCachedConnections();
    fs::copy_file(fichero, tmp.path() / "nueva.db");
    {
        const std::string cad = db::connectionFor(CadenaConexionComun, "ComunPrueba");
        fs::copy_file(tmp.path() / "nueva.db", fs::path(fichero).parent_path() / "ComunPrueba.db");
        db::Connection(cad).execute("INSERT INTO CNAE2009 (Codigo, Titulo) VALUES ('9998', 'NUEVA')");
        db::closeCachedConnections();
        fs::rename(fs::path(fichero).parent_path() / "ComunPrueba.db", tmp.path() / "nueva.db");
    }
    EXPECT_EQ(ReemplazaComun(tmp.path() / "nueva.db"), "");
    EXPECT_EQ(db::toText(db::Connection(CadenaConexionComun).scalar("SELECT count(*) FROM CNAE2009")),
              std::to_string(std::stoi(antes) + 1));
    EXPECT_FALSE(fs::exists(fs::path(fichero).parent_path() / "ComunAct.db"));
}

// A new common database as the program ships it: a database file, with one
// table more (last by name) holding a value the server refuses when `mala`.
fs::path ComunNueva(const fs::path& carpeta, bool mala)
{
    const std::string cad = db::ConnectionString::sqlite(carpeta.string(), db::kComun).str();
    db::createDatabase(cad);
    {
        db::Connection c(cad);
        c.execute("CREATE TABLE CNAE2009 (Codigo VARCHAR(5) NOT NULL, Titulo VARCHAR(250), orden INTEGER DEFAULT 0, "
                  "alta DATE, PRIMARY KEY (Codigo))");
        c.execute("CREATE INDEX CNAE2009_orden ON CNAE2009 (orden)");
        c.execute("INSERT INTO CNAE2009 (Codigo, Titulo, orden, alta) VALUES ('9998', 'NUEVA', 2, ?)",
                  {db::Date::ymd(2021, 3, 1)});
        c.execute("INSERT INTO CNAE2009 (Codigo, Titulo, orden) VALUES ('9999', 'OTRA', 1)");
        c.execute("CREATE TABLE Provincias (pro_cod CHAR(2) NOT NULL PRIMARY KEY, pro_nom VARCHAR(50) DEFAULT 'SIN NOMBRE')");
        c.execute("INSERT INTO Provincias (pro_cod) VALUES ('46')");
        if (mala) {
            c.execute("CREATE TABLE zzmala (n INTEGER)");
            c.execute("INSERT INTO zzmala (n) VALUES ('no soy un numero')");
        }
    }
    db::closeCachedConnections();
    return carpeta / "Comun.db";
}

TEST_P(ActualizaTodasTest, TheCommonDatabaseIsReplacedWholeOrNotAtAll)
{
    const auto texto = [](const std::string& sql) { return db::toText(db::Connection(CadenaConexionComun).scalar(sql)); };
    const auto existe = [](const char* base) { return db::databaseExists(db::connectionFor(CadenaConexionComun, base)); };
    db::Connection(CadenaConexionComun).execute("DELETE FROM CNAE2009");
    db::Connection(CadenaConexionComun).execute("INSERT INTO CNAE2009 (Codigo, Titulo) VALUES ('0001', 'ANTIGUA')");
    kovra::testing::TempDir tmp;
    if (backend() == db::Backend::Postgres) {
        // A failure half-way through the load, after the first tables went in:
        // the old common data stays whole and nothing of the new is left.
        const std::string r = ReemplazaComun(ComunNueva(tmp.path() / "mala", true));
        EXPECT_NE(r.find("No se ha podido sustituir la Bd Común"), std::string::npos) << r;
        EXPECT_EQ(texto("SELECT count(*) FROM CNAE2009"), "1");
        EXPECT_EQ(texto("SELECT Titulo FROM CNAE2009 WHERE Codigo = '0001'"), "ANTIGUA");
        EXPECT_FALSE(existe("ComunAct"));
        EXPECT_FALSE(existe("ComunSustituida"));
    }
    // Not a database, or no file at all: refused, the old one untouched.
    std::ofstream(tmp.path() / "basura.db") << "no soy una base de datos";
    EXPECT_NE(ReemplazaComun(tmp.path() / "basura.db"), "");
    EXPECT_NE(ReemplazaComun(tmp.path() / "no-existe.db"), "");
    EXPECT_EQ(texto("SELECT Titulo FROM CNAE2009 WHERE Codigo = '0001'"), "ANTIGUA");

    // A sound one takes the place of the old one whole.
    ASSERT_EQ(ReemplazaComun(ComunNueva(tmp.path() / "buena", false)), "");
    EXPECT_EQ(texto("SELECT count(*) FROM CNAE2009"), "2");
    EXPECT_EQ(texto("SELECT count(*) FROM CNAE2009 WHERE Codigo = '0001'"), "0");
    EXPECT_EQ(texto("SELECT Codigo FROM CNAE2009 WHERE Titulo = 'nueva'"), "9998") << "texts compare as the program's do";
    EXPECT_EQ(db::Connection(CadenaConexionComun).scalar("SELECT alta FROM CNAE2009 WHERE Codigo = '9998'"),
              db::Value(db::Date::ymd(2021, 3, 1)));
    EXPECT_EQ(texto("SELECT pro_nom FROM Provincias WHERE pro_cod = '46'"), "SIN NOMBRE");
    db::Connection(CadenaConexionComun).execute("INSERT INTO CNAE2009 (Codigo) VALUES ('0002')");
    EXPECT_EQ(texto("SELECT orden FROM CNAE2009 WHERE Codigo = '0002'"), "0") << "defaults come with the tables";
    EXPECT_FALSE(existe("ComunAct"));
    EXPECT_FALSE(existe("ComunSustituida"));
}

} // namespace

KOVRA_MOTORES(ActualizaTodasTest);
