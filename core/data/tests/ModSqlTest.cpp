// ModSQL on real databases: SQLite always, PostgreSQL when KOVRA_TEST_PG is set.
#include "core/data/ModSQL.h"

#include "core/data/ErrorLog.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "testing/BaseDePruebas.h"
#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace kovra;
using kovra::db::Date;
using kovra::db::Value;
using pruebas::Motor;

namespace {

class ModSqlDb : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        base = std::make_unique<pruebas::BaseDePruebas>(GetParam());
    }
    void TearDown() override { base.reset(); }

    const std::string& cad() const { return base->cadena(); }

    // codigos(emp integer, cod integer, txt text(10)) with the given rows.
    void creaCodigos(const std::vector<std::tuple<int, Value, std::string>>& filas)
    {
        db::TableDef t{"codigos",
                       {db::col::integer("emp"), db::col::integer("cod"), db::col::text("txt", 10),
                        db::col::text("nombre", 40)},
                       {},
                       {}};
        base->conexion().createTable(t);
        for (const auto& [emp, cod, txt] : filas)
            ModSQL::EjecutaSql("INSERT INTO codigos (emp, cod, txt) VALUES (?, ?, ?)", cad(), true,
                               {std::int64_t{emp}, cod, txt});
    }

    std::unique_ptr<pruebas::BaseDePruebas> base;
    pruebas::ErroresGrabados errores;
    pruebas::UsuarioGrabado usuario;
};

} // namespace

TEST_P(ModSqlDb, RedondeoSqlGivesTheSameCentsAsRedondea)
{
    base->conexion().createTable({"importes", {db::col::integer("id"), db::col::real("importe")}, {}, {}});
    const std::vector<Value> valores = {2.5, -2.5, 0.285, 1.005, -2.345, 2.345, -0.285, 1234.565, Value{}};
    for (std::size_t i = 0; i < valores.size(); ++i)
        ModSQL::EjecutaSql("INSERT INTO importes (id, importe) VALUES (?, ?)", cad(), true,
                           {static_cast<std::int64_t>(i), valores[i]});
    for (int d : {0, 2}) {
        db::RowSet rs;
        ModSQL::AbreRecordset(rs, "SELECT id, " + ModSQL::RedondeoSql("importe", d) + " AS r FROM importes ORDER BY id",
                              0, cad());
        for (std::size_t i = 0; i < valores.size(); ++i, rs.moveNext()) {
            ASSERT_FALSE(rs.eof());
            // A null amount counts as 0 on the server.
            const double programa =
                db::isNull(valores[i]) ? 0.0 : std::get<double>(ZraRCom::Redondea(valores[i], d));
            EXPECT_EQ(std::llround(rs.number("r") * 100), std::llround(programa * 100))
                << db::toText(valores[i]) << " to " << d << " decimals";
        }
    }
}

TEST_P(ModSqlDb, SiguienteCodigoOnEmptyFullAndTextColumns)
{
    creaCodigos({});
    std::string columna = "cod";
    EXPECT_EQ(ModSQL::SiguienteCodigo(cad(), "codigos", columna, "", 0, false), "1") << "empty table";
    EXPECT_EQ(columna, "codigos.cod");

    for (auto [emp, cod, txt] : std::vector<std::tuple<int, int, const char*>>{
             {1, 998, "0007"}, {1, 999, "0012"}, {2, 5, "0100"}})
        ModSQL::EjecutaSql("INSERT INTO codigos (emp, cod, txt) VALUES (?, ?, ?)", cad(), true,
                           {std::int64_t{emp}, std::int64_t{cod}, std::string(txt)});

    columna = "cod";
    EXPECT_EQ(ModSQL::SiguienteCodigo(cad(), "codigos", columna, "", 3, false), "");
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mensajes[0], "No se pueden crear códigos superiores al 999.\nTeclee el código manualmente");
    EXPECT_EQ(usuario.estilos[0], 64);

    columna = "cod";
    EXPECT_EQ(ModSQL::SiguienteCodigo(cad(), "codigos", columna, "", 0, false), "1000");
    columna = "cod";
    EXPECT_EQ(ModSQL::SiguienteCodigo(cad(), "codigos", columna, "emp = ?", 0, false, {std::int64_t{2}}), "6");
    columna = "txt";
    EXPECT_EQ(ModSQL::SiguienteCodigo(cad(), "codigos", columna, "emp = ?", 0, true, {std::int64_t{1}}), "13")
        << "text codes cast to bigint";
    columna = "txt";
    EXPECT_EQ(ModSQL::SiguienteCodigo(cad(), "codigos", columna, "", 0, true), "101");
    EXPECT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_TRUE(errores.errores.empty());
}

TEST_P(ModSqlDb, SiguienteCodigoShowsAFailingQueryAndAnswersEmpty)
{
    std::string columna = "cod";
    EXPECT_EQ(ModSQL::SiguienteCodigo(cad(), "no_existe", columna, "", 0, false), "");
    ASSERT_EQ(errores.errores.size(), 1u);
    EXPECT_NE(errores.errores[0].instruccion.find("no_existe"), std::string::npos);
}

TEST_P(ModSqlDb, SiguienteCodigoIsDrawnOnceAcrossWorkstations)
{
    creaCodigos({});
    // Two workstations (threads with connections of their own) draw a code and
    // insert it in one transaction each; the second must see the first's row.
    std::mutex m;
    std::condition_variable cv;
    bool primeraHaDibujado = false;
    std::string primera, segunda;
    std::string errorSegunda;

    std::string errorPrimera;
    std::thread puesto1([&] {
        try {
            db::TransactionScope tx;
            std::string columna = "cod";
            primera = ModSQL::SiguienteCodigo(cad(), "codigos", columna, "", 0, false);
            {
                std::lock_guard<std::mutex> l(m);
                primeraHaDibujado = true;
            }
            cv.notify_all();
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            ModSQL::EjecutaSql("INSERT INTO codigos (emp, cod) VALUES (1, ?)", cad(), true,
                               {std::int64_t{std::stoll(primera)}});
            tx.commit();
        } catch (const std::exception& e) {
            errorPrimera = e.what();
        }
        db::closeCachedConnections();
    });
    std::thread puesto2([&] {
        {
            std::unique_lock<std::mutex> l(m);
            cv.wait(l, [&] { return primeraHaDibujado; });
        }
        try {
            db::TransactionScope tx;
            std::string columna = "cod";
            segunda = ModSQL::SiguienteCodigo(cad(), "codigos", columna, "", 0, false);
            ModSQL::EjecutaSql("INSERT INTO codigos (emp, cod) VALUES (1, ?)", cad(), true,
                               {std::int64_t{std::stoll(segunda)}});
            tx.commit();
        } catch (const std::exception& e) {
            errorSegunda = e.what();
        }
        db::closeCachedConnections();
    });
    puesto1.join();
    puesto2.join();
    EXPECT_EQ(primera, "1") << errorPrimera;
    EXPECT_EQ(segunda, "2") << errorSegunda;
    EXPECT_EQ(ModSQL::CuentaRegistros("DISTINCT cod", "codigos", cad()), 2);
}

TEST_P(ModSqlDb, ValuesWithApostrophesRoundTripAndNonNumbersAreRefused)
{
    creaCodigos({});
    std::string valores, nombres;
    db::Params ps;
    ModSQL::ListaCampoValor("emp", "N", std::string("7"), true, valores, nombres, ps);
    ModSQL::ListaCampoValor("nombre", "C", std::string("O'Neill"), true, valores, nombres, ps);
    nombres.pop_back();
    valores.pop_back();
    ModSQL::EjecutaSql("INSERT INTO codigos (" + nombres + ") VALUES (" + valores + ")", cad(), true, ps);

    EXPECT_TRUE(ModSQL::ExistenDatos("SELECT emp FROM codigos WHERE nombre = ?", cad(), {std::string("O'Neill")}));
    EXPECT_TRUE(ModSQL::ExistenDatos(
        "SELECT emp FROM codigos WHERE nombre = " + ModSQL::CadenaSql("O'Neill") + " AND emp = 7", cad()));
    EXPECT_EQ(ModSQL::CuentaRegistros("*", "codigos", cad(), "WHERE nombre = ?", {std::string("o'neill")}), 1)
        << "texts compare without regard to case";

    Value ataque = std::string("12 OR 1=1");
    EXPECT_THROW(ModSQL::NumSql(ataque), ErrorConversion);
    std::string v, n;
    EXPECT_THROW(ModSQL::ListaCampoValor("emp", "N", std::string("1; DROP TABLE codigos"), false, v, n, ps),
                 ErrorConversion);
    EXPECT_TRUE(ModSQL::ExisteTabla("codigos", "*", cad()));
}

TEST_P(ModSqlDb, DatesAreBoundAndTheEmptyDateReadsBackEmpty)
{
    base->conexion().createTable({"fechas", {db::col::integer("id"), db::col::dateTime("f")}, {}, {}});
    for (auto [id, valor] : std::vector<std::pair<int, Value>>{{1, Date::ymd(2021, 2, 28)},
                                                              {2, Value{}},
                                                              {3, std::string("05/03/2021")}}) {
        std::string valores, nombres;
        db::Params ps;
        ModSQL::ListaCampoValor("id", "N", std::int64_t{id}, true, valores, nombres, ps);
        ModSQL::ListaCampoValor("f", "D", valor, true, valores, nombres, ps);
        nombres.pop_back();
        valores.pop_back();
        ModSQL::EjecutaSql("INSERT INTO fechas (" + nombres + ") VALUES (" + valores + ")", cad(), true, ps);
    }
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT id, f, " + ModSQL::FechaSql("f") + " AS g FROM fechas ORDER BY id", 3, cad());
    EXPECT_EQ(ZraRCom::NuloAFecha(rs.value("f")), Date::ymd(2021, 2, 28));
    rs.moveNext();
    EXPECT_TRUE(ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(rs.value("f"))));
    EXPECT_TRUE(rs.isNull("g")) << "FechaSql hides the stored empty date";
    rs.moveNext();
    EXPECT_EQ(ZraRCom::NuloAFecha(rs.value("f")), Date::ymd(2021, 3, 5)) << "day-first text read as a date";
    ModSQL::CierraRecordset(rs);

    std::string valores, nombres;
    db::Params ps;
    ModSQL::ListaCampoValor("f", "D", Date::ymd(2022, 1, 31), false, valores, nombres, ps);
    valores.pop_back();
    ps.emplace_back(std::int64_t{1});
    ModSQL::EjecutaSql("UPDATE fechas SET " + valores + " WHERE id = ?", cad(), true, ps);
    EXPECT_TRUE(ModSQL::ExistenDatos("SELECT id FROM fechas WHERE f = ?", cad(), {Date::ymd(2022, 1, 31)}));
}

TEST_P(ModSqlDb, ErrorsAreShownOnceAndReachTheCaller)
{
    const std::string malo = "SELECT nada FROM tabla_que_no_existe";
    struct Caso {
        const char* nombre;
        std::function<void()> llamada;
        bool muestra;
    } casos[] = {
        {"AbreRecordset", [&] { db::RowSet rs; ModSQL::AbreRecordset(rs, malo, 0, cad()); }, true},
        {"EjecutaSql shown", [&] { ModSQL::EjecutaSql(malo, cad(), true); }, true},
        {"EjecutaSql quiet", [&] { ModSQL::EjecutaSql(malo, cad(), false); }, false},
        {"EjecutaConexion", [&] { db::RowSet rs; ModSQL::EjecutaConexion(rs, malo, cad(), 5); }, true},
        {"ExistenDatos", [&] { ModSQL::ExistenDatos(malo, cad()); }, true},
        {"CuentaRegistros", [&] { ModSQL::CuentaRegistros("*", "tabla_que_no_existe", cad()); }, true},
        {"on a connection", [&] { auto c = base->conexion(); ModSQL::EjecutaSqlConexion(malo, c); }, false},
    };
    for (const auto& c : casos) {
        errores.errores.clear();
        errores.ocultaciones = 0;
        try {
            c.llamada();
            ADD_FAILURE() << c.nombre << ": no error reached the caller";
        } catch (const db::DbError& e) {
            if (c.muestra) {
                ASSERT_EQ(errores.errores.size(), 1u) << c.nombre;
                EXPECT_EQ(errores.ocultaciones, 1) << c.nombre << ": windows hidden before the error shows";
                EXPECT_EQ(errores.errores[0].numero, e.number()) << c.nombre;
                EXPECT_EQ(errores.errores[0].descripcion, e.message()) << c.nombre;
                EXPECT_NE(errores.errores[0].instruccion.find("tabla_que_no_existe"), std::string::npos) << c.nombre;
            } else {
                EXPECT_TRUE(errores.errores.empty()) << c.nombre;
            }
        }
    }
}

TEST_P(ModSqlDb, ExistenceChecksAnswerWithoutMessagesAndKeepTheTransaction)
{
    creaCodigos({{1, std::int64_t{1}, "a"}});
    {
        db::TransactionScope tx;
        EXPECT_FALSE(ModSQL::ExisteTabla("no_existe", "*", cad()));
        EXPECT_FALSE(ModSQL::ExisteCampo("codigos", "emp, no_existe", cad()));
        EXPECT_TRUE(ModSQL::ExisteCampo("codigos", "emp, txt", cad()));
        EXPECT_TRUE(ModSQL::ExisteTabla("codigos", "cod", cad()));
        EXPECT_TRUE(ModSQL::BorraTabla("tampoco_existe", cad()));
        // The failed trials left the transaction usable.
        ModSQL::EjecutaSql("INSERT INTO codigos (emp, cod) VALUES (2, 2)", cad());
        tx.commit();
    }
    EXPECT_EQ(ModSQL::CuentaRegistros("*", "codigos", cad()), 2);
    EXPECT_TRUE(ModSQL::ExisteBaseDatos(db::ConnectionString::parse(cad()).database, cad()));
    EXPECT_FALSE(ModSQL::ExisteBaseDatos("DaVav98765", cad()));
    EXPECT_TRUE(ModSQL::ExisteBaseDatos("DaVav1", "backend=nada")) << "a failed check counts as existing";
    EXPECT_FALSE(ModSQL::ExisteTabla("codigos", "*", "backend=nada"));
    EXPECT_TRUE(errores.errores.empty());
    EXPECT_TRUE(usuario.mensajes.empty());
}

TEST_P(ModSqlDb, AddedColumnsFillExistingRows)
{
    creaCodigos({{1, std::int64_t{1}, "a"}});
    EXPECT_TRUE(ModSQL::AnadeCampo("codigos", "alta", 6, cad(), true));
    EXPECT_TRUE(ModSQL::AnadeCampo("codigos", "marca", 0, cad(), false, 1));
    EXPECT_TRUE(ModSQL::AnadeCampo("codigos", "importe", 4, cad(), true));
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT alta, marca, importe FROM codigos", 0, cad());
    EXPECT_EQ(rs.date("alta"), Date::ymd(1900, 1, 1)) << "the stored form of '0:00:00'";
    EXPECT_TRUE(ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(rs.value("alta"))));
    EXPECT_EQ(rs.text("marca"), "");
    EXPECT_FALSE(rs.isNull("marca"));
    EXPECT_EQ(rs.number("importe"), 0);
    ModSQL::CierraRecordset(rs);
    EXPECT_TRUE(errores.errores.empty());

    {
        db::TransactionScope tx;
        EXPECT_FALSE(ModSQL::AnadeCampo("codigos", "alta", 6, cad(), true)) << "the column exists already";
        EXPECT_EQ(errores.errores.size(), 1u) << "the ALTER TABLE shows its error";
        // A False answer leaves the caller's transaction usable.
        ModSQL::EjecutaSql("INSERT INTO codigos (emp, cod, marca) VALUES (2, 2, 'S')", cad());
        tx.commit();
    }
    EXPECT_EQ(ModSQL::CuentaRegistros("*", "codigos", cad()), 2);
    EXPECT_FALSE(ModSQL::AnadeCampo("codigos", "raro", 99, cad(), true));
    EXPECT_EQ(errores.errores.size(), 2u);

    EXPECT_TRUE(ModSQL::BorraCampo("codigos", "importe", cad()));
    EXPECT_FALSE(ModSQL::ExisteCampo("codigos", "importe", cad()));
    EXPECT_FALSE(ModSQL::BorraCampo("codigos", "importe", cad()));
    EXPECT_TRUE(ModSQL::BorraTabla("codigos", cad()));
    EXPECT_FALSE(ModSQL::ExisteTabla("codigos", "*", cad()));
    EXPECT_EQ(errores.errores.size(), 2u) << "drops never show anything";
}

TEST_P(ModSqlDb, ModificaCampoWidensANumberColumn)
{
    base->conexion().createTable({"acciones", {db::col::smallInt("numa"), db::col::text("t", 5)}, {}, {}});
    EXPECT_TRUE(ModSQL::ModificaCampo("acciones", "numa", 3, cad(), true));
    ModSQL::EjecutaSql("INSERT INTO acciones (numa) VALUES (?)", cad(), true, {std::int64_t{1000000}});
    EXPECT_EQ(ModSQL::CuentaRegistros("*", "acciones", cad(), "WHERE numa = 1000000"), 1);
    EXPECT_FALSE(ModSQL::ModificaCampo("acciones", "no_existe", 3, cad(), true));
    EXPECT_FALSE(ModSQL::ModificaCampo("acciones", "t", 7, cad(), true));
    EXPECT_TRUE(errores.errores.empty());
}

TEST_P(ModSqlDb, RowSetsOpenCloseLocateAndLoad)
{
    creaCodigos({{1, std::int64_t{10}, "Alfa"}, {2, std::int64_t{20}, "Beta"}});
    db::RowSet nunca;
    EXPECT_NO_THROW(ModSQL::CierraRecordset(nunca));
    ModSQL::CierraRecordset(nunca);

    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT emp, cod, txt FROM codigos WHERE emp = ?", 0, cad(), {std::int64_t{1}});
    EXPECT_EQ(rs.integer("cod"), 10);
    // The same row set is reused for the next statement.
    ModSQL::AbreRecordset(rs, "SELECT emp, cod, txt FROM codigos ORDER BY emp", 3, cad());
    EXPECT_EQ(rs.recordCount(), 2);

    EXPECT_FALSE(ModSQL::LocalizaRegistro(rs, "txt", ""));
    EXPECT_TRUE(ModSQL::LocalizaRegistro(rs, "txt", "beta"));
    EXPECT_EQ(rs.integer("emp"), 2);
    EXPECT_TRUE(ModSQL::LocalizaRegistro(rs, "cod", "10"));
    EXPECT_EQ(rs.integer("emp"), 1);
    EXPECT_FALSE(ModSQL::LocalizaRegistro(rs, "cod", "30"));
    EXPECT_THROW(ModSQL::LocalizaRegistro(rs, "cod", "diez"), ErrorConversion);
    ModSQL::CierraRecordset(rs);
    EXPECT_FALSE(rs.isOpen());

    int cargas = 0, reinicios = 0;
    auto carga = [&](const db::RowSet& r) {
        ++cargas;
        EXPECT_EQ(r.text("txt"), "Beta");
    };
    auto reinicia = [&] { ++reinicios; };
    EXPECT_FALSE(ModSQL::CargaDatos("SELECT txt FROM codigos WHERE emp = ?", cad(), true, carga, reinicia,
                                    {std::int64_t{2}}));
    EXPECT_TRUE(ModSQL::CargaDatos("SELECT txt FROM codigos WHERE emp = ?", cad(), true, carga, reinicia,
                                   {std::int64_t{3}}));
    EXPECT_TRUE(ModSQL::CargaDatos("SELECT txt FROM codigos WHERE emp = ?", cad(), false, carga, reinicia,
                                   {std::int64_t{3}}));
    EXPECT_EQ(cargas, 1);
    EXPECT_EQ(reinicios, 1);
}

TEST_P(ModSqlDb, CommonProceduresInstallOnlyWhenRegistered)
{
    db::procedureRegistry().add("spActBdComun", [](db::Connection&, const db::Params&) { return db::RowSet(); });
    EXPECT_TRUE(ZraRCom::CreaProcedimientoComun("spActBdComun", cad()));
    EXPECT_TRUE(usuario.mensajes.empty());

    CarpetaDatos = "C:\\zudivir\\datos";
    EXPECT_FALSE(ZraRCom::CreaProcedimientoComun("spNoExiste", cad()));
    ASSERT_EQ(usuario.mensajes.size(), 1u);
    EXPECT_EQ(usuario.mensajes[0],
              "NO existe el Scrip: \n\nC:\\zudivir\\datos\\ScripsComu\\NoExiste.sql\n\nConsulte con su proveedor ");
    CarpetaDatos.clear();
}

KOVRA_MOTORES(ModSqlDb);

TEST(ErrorLog, TheDefaultReportWritesOneLineWithoutPasswords)
{
    kovra::testing::TempDir dir;
    errorlog::setFolder(dir / "log");
    pruebas::BaseDePruebas base(Motor::Sqlite);
    EXPECT_THROW(ModSQL::EjecutaSql("UPDATE nada SET x = 1", base.cadena()), db::DbError);
    EXPECT_THROW(ModSQL::EjecutaSql("UPDATE nada SET y = 2", base.cadena()), db::DbError);
    ModSQL::ReportaError(7, "login failed; Password=secreto;", "SELECT 1");
    errorlog::setFolder(std::nullopt);

    const auto fichero = dir / "log" / (errorlog::programName() + ".log");
    const std::string log = kovra::testing::readFile(fichero);
    std::vector<std::string> lineas;
    for (std::size_t i = 0, j; (j = log.find('\n', i)) != std::string::npos; i = j + 1) lineas.push_back(log.substr(i, j - i));
    ASSERT_EQ(lineas.size(), 3u) << log;
    EXPECT_NE(lineas[0].find(" Aplicación: " + errorlog::programName() + " Error: "), std::string::npos) << lineas[0];
    EXPECT_NE(lineas[0].find(" Descripción: "), std::string::npos);
    EXPECT_NE(lineas[0].find(" Instrucción: UPDATE nada SET x = 1"), std::string::npos);
    EXPECT_NE(lineas[1].find(" Instrucción: UPDATE nada SET y = 2"), std::string::npos);
    EXPECT_EQ(log.find("secreto"), std::string::npos);
    EXPECT_NE(lineas[2].find("Password=***"), std::string::npos) << lineas[2];
}

TEST(ErrorLog, MaskingHidesTheWholePasswordWhateverItsQuotes)
{
    const struct {
        const char* texto;
        const char* enmascarado;
    } casos[] = {
        {"host=db1 password=se1creto user=x", "host=db1 password=*** user=x"},
        {"password='se1 creto' user=x", "password=*** user=x"},
        {"Pwd=\"se1;creto\"; Server=x", "Pwd=***; Server=x"},
        // A doubled quote inside quotes is a quote of the password.
        {"password='ab''se1creto' user=x", "password=*** user=x"},
        {"password=\"ab\"\"se1creto\" user=x", "password=*** user=x"},
        {"password=''se1creto", "password=***"},
        {"password='ab\\'se1creto' user=x", "password=*** user=x"},
        // A quote never closed: everything after it may be the password.
        {"password='se1creto user=x", "password=***"},
        {"password=ab'se1 creto", "password=***"},
    };
    for (const auto& c : casos) {
        const std::string r = errorlog::maskPasswords(c.texto);
        EXPECT_EQ(r, c.enmascarado) << c.texto;
        EXPECT_EQ(r.find("se1"), std::string::npos) << c.texto;
    }
}

TEST(ErrorLog, AFolderThatCannotBeWrittenIsIgnored)
{
    kovra::testing::TempDir dir;
    kovra::testing::writeFile(dir / "fichero", "x");
    errorlog::setFolder(dir / "fichero" / "log");
    EXPECT_NO_THROW(ModSQL::ReportaError(1, "x", "y"));
    errorlog::setFolder(std::nullopt);
}
