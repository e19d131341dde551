// Texts compare in the database by the program's collation (TextCompare.h).
#include "testing/DbFixture.h"

#include "platform/db/Schema.h"
#include "platform/db/TextCompare.h"

using namespace kovra::db;
using kovra::db::test::DbTest;

namespace {

class TextCollation : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        c = std::make_unique<Connection>(created(kComun));
        TableDef t;
        t.name = "Nombres";
        t.columns = {col::integer("id").notNull(), col::text("nombre", 20), col::flag("marca")};
        t.primaryKey = {"id"};
        c->createTable(t);
        const char* names[] = {"ÑANDU", "ñandu", "Avila", "Ávila", "ABC  ", "abc", "b", "Çedilla", "çedilla", "A_C"};
        std::int64_t id = 0;
        for (const char* n : names) c->execute("INSERT INTO Nombres (id, nombre, marca) VALUES (?, ?, ?)", {++id, std::string(n), std::string(id % 2 ? "s" : "S")});
    }
    std::int64_t count(const std::string& where, const Params& p = {})
    {
        return std::get<std::int64_t>(c->scalar("SELECT COUNT(*) FROM Nombres WHERE " + where, p));
    }
    std::unique_ptr<Connection> c;
};

TEST_P(TextCollation, EqualityAndLike)
{
    struct Case {
        const char* where;
        Params params;
        std::int64_t rows;
    } cases[] = {
        {"nombre = 'ñandu'", {}, 2},
        {"nombre = ?", {std::string("ÑANDU")}, 2},
        {"nombre = ?", {std::string("avila")}, 1},        // 'Avila' only: accents count
        {"nombre = ?", {std::string("ávila")}, 1},
        {"nombre <> ?", {std::string("abc")}, 8},
        {"nombre = ?", {std::string("ABC")}, 2},          // trailing blanks ignored...
        {"nombre = ?", {std::string("abc   ")}, 2},       // ...on both sides
        {"nombre = ?", {std::string("çEDILLA")}, 2},
        {"nombre IN ('B', 'x')", {}, 1},
        {"nombre LIKE 'ñan%'", {}, 2},
        {"nombre LIKE ?", {std::string("AV%")}, 1},
        {"nombre LIKE ?", {std::string("áv%")}, 1},
        {"nombre LIKE ?", {std::string("abc")}, 2},       // the value's trailing blanks don't count
        {"nombre LIKE ?", {std::string("abc ")}, 0},      // the pattern's do
        {"nombre NOT LIKE ?", {std::string("%a%")}, 1},
        {"nombre LIKE ?", {Dialect::likeEscape("a_") + "%"}, 1},
        {"nombre LIKE ?", {std::string("a_%")}, 4},
        {"marca = 's'", {}, 10},
        {"upper(nombre) = 'ÇEDILLA'", {}, 2},
    };
    for (const auto& k : cases) EXPECT_EQ(count(k.where, k.params), k.rows) << k.where;
    EXPECT_EQ(std::get<std::string>(c->scalar("SELECT upper(nombre) FROM Nombres WHERE id = 2")), "ÑANDU");
    EXPECT_EQ(std::get<std::string>(c->scalar("SELECT lower(nombre) FROM Nombres WHERE id = 4")), "ávila");
}

TEST_P(TextCollation, OrderGroupAndDistinctFoldCase)
{
    auto rs = c->query("SELECT nombre, COUNT(*) AS n FROM Nombres GROUP BY nombre ORDER BY nombre");
    std::vector<std::pair<std::string, std::int64_t>> got;
    for (; !rs.eof(); rs.moveNext()) got.emplace_back(upperText(rs.text("nombre")), rs.integer("n"));
    const std::vector<std::pair<std::string, std::int64_t>> expected = {
        {"A_C", 1}, {"ABC  ", 2}, {"AVILA", 1}, {"ÁVILA", 1}, {"B", 1}, {"ÇEDILLA", 2}, {"ÑANDU", 2}};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_TRUE(equalText(got[i].first, expected[i].first)) << i << ": " << got[i].first;
        EXPECT_EQ(got[i].second, expected[i].second) << got[i].first;
    }
    EXPECT_EQ(c->query("SELECT DISTINCT nombre FROM Nombres").size(), 7);
    // The key is case-insensitive too.
    TableDef k;
    k.name = "Claves";
    k.columns = {col::text("clave", 10).notNull()};
    k.primaryKey = {"clave"};
    c->createTable(k);
    c->execute("INSERT INTO Claves (clave) VALUES (?)", {std::string("ñ1")});
    try {
        c->execute("INSERT INTO Claves (clave) VALUES (?)", {std::string("Ñ1")});
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::UniqueViolation) << e.what();
    }
}

TEST_P(TextCollation, TextLongerThanItsColumnIsRefused)
{
    try {
        c->execute("INSERT INTO Nombres (id, nombre) VALUES (99, ?)", {std::string(21, 'x')});
        ADD_FAILURE() << "accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::ConstraintViolation) << e.what();
    }
    c->execute("INSERT INTO Nombres (id, nombre) VALUES (99, ?)", {std::string("ññññññññññññññññññññ")}); // 20 characters
}

KOVRA_MOTORES(TextCollation);

} // namespace

namespace {

class WorkTables : public DbTest {};

// Listings create their work tables with ordinary type names; the tables must
// run on both backends and compare texts the program's way.
TEST_P(WorkTables, ServerTypeNamesBecomePortableTypes)
{
    Connection c(created("DaVav1"));
    c.execute("CREATE TABLE TmpListado001 (cuenta NVARCHAR(11) NOT NULL, titulo VARCHAR(40), marca CHAR(1), "
              "nivel TINYINT, orden SMALLINT, num INT, grande BIGINT, activo BIT, importe FLOAT, tipo NUMERIC(5,2), "
              "fecha SMALLDATETIME, alta DATETIME, notas NTEXT, PRIMARY KEY (cuenta))");
    c.execute("ALTER TABLE TmpListado001 ADD extra NVARCHAR(5) NULL");
    c.execute("INSERT INTO TmpListado001 (cuenta, titulo, marca, nivel, importe, tipo, fecha, notas, extra) "
              "VALUES (?, ?, 's', 1, 2.5, 1.25, ?, ?, ?)",
              {std::string("4300"), std::string("Ñandú"), Date::ymd(2021, 5, 1), std::string("texto largo"), std::string("AbC")});
    auto rs = c.query("SELECT * FROM TmpListado001 WHERE titulo = 'ÑANDÚ' AND marca = 'S' AND extra LIKE 'abc' "
                      "AND notas = 'TEXTO LARGO  '");
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.fieldType("fecha"), FieldType::Date);
    EXPECT_EQ(rs.fieldType("importe"), FieldType::Double);
    EXPECT_EQ(rs.fieldType("marca"), FieldType::Char);
    EXPECT_EQ(rs.date("fecha"), Date::ymd(2021, 5, 1));
    EXPECT_THROW(c.execute("INSERT INTO TmpListado001 (cuenta, extra) VALUES ('1', '123456')"), DbError);
    // CREATE TABLE ... AS SELECT is left as written.
    c.execute("CREATE TABLE TmpCopia AS SELECT cuenta FROM TmpListado001");
    EXPECT_EQ(c.query("SELECT cuenta FROM TmpCopia").size(), 1);
}

KOVRA_MOTORES(WorkTables);

} // namespace
