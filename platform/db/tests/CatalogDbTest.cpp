// Logical databases, catalog checks, procedures and scalar functions.
#include "testing/DbFixture.h"

#include "platform/db/Procedures.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

using namespace kovra::db;
using kovra::db::test::DbTest;

namespace {

class Catalog : public DbTest {};

TEST_P(Catalog, LogicalDatabasesComeAndGo)
{
    const auto company = cs("DaVav7");
    EXPECT_FALSE(databaseExists(company));
    try {
        Connection c(company);
        ADD_FAILURE() << "opened a database that does not exist";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NoSuchDatabase);
    }
    EXPECT_FALSE(databaseExists(company)); // the failed open created nothing
    createDatabase(company);
    createDatabase(company); // again: nothing happens
    createDatabase(cs(kComun));
    EXPECT_TRUE(databaseExists(cs("davav7")));
    EXPECT_EQ(listDatabases(company), (std::vector<std::string>{"Comun", "DaVav7"}));
    Connection c(company);
    EXPECT_TRUE(c.databaseExists("COMUN"));
    EXPECT_FALSE(c.databaseExists("Modelos"));
    EXPECT_FALSE(c.databaseExists("x;y"));
    EXPECT_TRUE(dropDatabase(company));
    EXPECT_FALSE(dropDatabase(company));
    EXPECT_FALSE(databaseExists(company));
}

TEST_P(Catalog, TablesAndColumnsExistWhenTheCatalogSaysSo)
{
    const auto company = created("DaVav1");
    created(kVarnel);
    Connection v(cs(kVarnel));
    v.execute("CREATE TABLE Notas (apli CHAR(1), emp INTEGER, aux VARCHAR(20))");
    Connection c(company);
    c.execute("CREATE TABLE Mayor (may_cuenta VARCHAR(11))");
    struct Case {
        const char* table;
        const char* column; // null: table check
        bool exists;
    } cases[] = {
        {"Mayor", nullptr, true},          {"MAYOR", nullptr, true},         {"Menor", nullptr, false},
        {"Varnel.Notas", nullptr, true},   {"varnel.notas", nullptr, true}, {"Modelos.Notas", nullptr, false},
        {"Mayor", "may_cuenta", true},     {"Mayor", "MAY_CUENTA", true},    {"Mayor", "may_nif", false},
        {"Varnel.Notas", "aux", true},     {"Menor", "x", false},            {"x'; DROP TABLE Mayor; --", nullptr, false},
    };
    for (const auto& k : cases) {
        const bool got = k.column ? c.columnExists(k.table, k.column) : c.tableExists(k.table);
        EXPECT_EQ(got, k.exists) << k.table << " " << (k.column ? k.column : "");
    }
    EXPECT_TRUE(c.tableExists("Mayor"));
    EXPECT_TRUE(c.dropTableIfExists("Mayor"));
    EXPECT_FALSE(c.dropTableIfExists("Mayor"));
    EXPECT_THROW(c.dropTableIfExists("Notas; DROP TABLE x"), DbError);
}

TEST_P(Catalog, CrossDatabaseStatementsByName)
{
    const auto company = created("DaVav2");
    created(kVarnel);
    Connection(cs(kVarnel)).execute("CREATE TABLE Notas (apli CHAR(1), emp INTEGER, aux VARCHAR(20))");
    Connection c(company);
    c.execute("CREATE TABLE Mayor (may_cuenta VARCHAR(11))");
    c.execute("INSERT INTO Mayor VALUES ('43000001'), ('57000000')");
    c.execute("INSERT INTO Varnel.Notas (apli, emp, aux) VALUES ('C', 2, '43000001')");
    auto rs = c.query("SELECT m.may_cuenta, CASE WHEN n.aux IS NULL THEN '' ELSE '*' END AS notas FROM Mayor m "
                      "LEFT OUTER JOIN (SELECT DISTINCT aux FROM Varnel.Notas WHERE apli = ? AND emp = ?) n "
                      "ON m.may_cuenta = n.aux ORDER BY m.may_cuenta",
                      {std::string("c"), std::int64_t{2}});
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.text("notas"), "*");
    rs.moveNext();
    EXPECT_EQ(rs.text("notas"), "");
    // The company's own name works as a qualifier as well.
    EXPECT_EQ(Connection(cs(kVarnel)).query("SELECT may_cuenta FROM DaVav2.Mayor").size(), 2);
    EXPECT_EQ(c.query("SELECT may_cuenta FROM DaVav2.Mayor").size(), 2);
    EXPECT_THROW(c.query("SELECT * FROM Modelos.Notas"), DbError);
}

TEST_P(Catalog, ProceduresAreRegisteredCode)
{
    const auto company = created("DaVav3");
    procedureRegistry().add("spSaldos", [](Connection& c, const Params& p) {
        c.execute("DELETE FROM TmpSaldos");
        c.execute("INSERT INTO TmpSaldos (cuenta, saldo) VALUES (?, ?)", {p.at(0), p.at(1)});
        return c.query("SELECT cuenta, saldo FROM TmpSaldos");
    });
    EXPECT_TRUE(installProcedure("SPSALDOS")); // "installing" answers success
    EXPECT_TRUE(procedureExists("spSaldos"));
    EXPECT_FALSE(procedureExists("spOtro"));
    EXPECT_FALSE(installProcedure("spOtro"));
    Connection c(company);
    c.execute("CREATE TABLE TmpSaldos (cuenta VARCHAR(11), saldo DOUBLE)");
    {
        TransactionScope tx; // the procedure's statements join the caller's operation
        auto rs = c.callProcedure("spsaldos", {std::string("43000001"), 12.5});
        EXPECT_EQ(rs.text("cuenta"), "43000001");
        EXPECT_DOUBLE_EQ(rs.number("saldo"), 12.5);
    }
    EXPECT_EQ(std::get<std::int64_t>(c.scalar("SELECT COUNT(*) FROM TmpSaldos")), 0);
    try {
        c.callProcedure("spOtro");
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.number(), errnum::kNoSuchProcedure);
    }
    procedureRegistry().clear();
}

TEST_P(Catalog, ScalarFunctionsRunOnBothBackends)
{
    // Registered before the first connection, as the application does at start-up.
    closeCachedConnections();
    registerScalarFunction({"digitos", 1,
                            [](const std::vector<Value>& a) -> Value {
                                if (isNull(a[0])) return {};
                                std::string r;
                                for (char ch : toText(a[0]))
                                    if (ch >= '0' && ch <= '9') r += ch;
                                return r;
                            },
                            "(s text) RETURNS text LANGUAGE sql IMMUTABLE AS $$ SELECT regexp_replace(s, '[^0-9]', '', 'g') $$"});
    Connection c(created(kComun));
    EXPECT_EQ(std::get<std::string>(c.scalar("SELECT digitos(?)", {std::string("B-12.345")})), "12345");
    struct Case {
        const char* expr;
        Value expected;
    } cases[] = {
        {"left('ñandú', 2)", std::string("ña")}, {"right('ñandú', 2)", std::string("dú")},
        {"len('abc  ')", std::int64_t{3}},       {"year(?)", std::int64_t{2021}},
        {"month(?)", std::int64_t{2}},           {"day(?)", std::int64_t{28}},
    };
    for (const auto& k : cases) {
        const std::string e = k.expr;
        const Params p = e.find('?') != std::string::npos ? Params{Date::ymd(2021, 2, 28)} : Params{};
        EXPECT_EQ(c.scalar("SELECT " + e, p), k.expected) << k.expr;
    }
}

TEST_P(Catalog, DedicatedConnectionKeepsItsTemporaryTablesToItself)
{
    const auto company = created("DaVav4");
    {
        Connection d = Connection::dedicated(company);
        d.execute("CREATE TEMPORARY TABLE TmpPuesto (x INTEGER)");
        d.execute("INSERT INTO TmpPuesto VALUES (1)");
        EXPECT_TRUE(d.tableExists("TmpPuesto"));
        auto rows = d.tryQuery("SELECT x FROM TmpPuesto");
        ASSERT_TRUE(rows);
        EXPECT_EQ(rows->integer("x"), 1);
        EXPECT_FALSE(Connection(company).tableExists("TmpPuesto")); // another connection does not see it
        EXPECT_FALSE(d.tryQuery("SELECT y FROM TmpPuesto"));
    }
    Connection d2 = Connection::dedicated(company);
    EXPECT_FALSE(d2.tableExists("TmpPuesto")); // gone with its connection
    EXPECT_THROW(Connection::dedicated(cs("DaVav99")), DbError);
}

KOVRA_MOTORES(Catalog);

} // namespace
