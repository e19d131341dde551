// Values travel to the database and back unchanged, with the types the
// callers' rules expect.
#include "testing/DbFixture.h"

#include "platform/db/Schema.h"

#include <cmath>

using namespace kovra::db;
using kovra::db::test::DbTest;

namespace {

class Values : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        c = std::make_unique<Connection>(created("DaVav1"));
        TableDef t;
        t.name = "diario";
        t.columns = {col::integer("dia_asien").notNull(), col::text("dia_cuent", 30), col::real("dia_debe"),
                     col::date("dia_fecha"), col::dateTime("dia_alta"), col::flag("dia_marca"),
                     col::bigInt("dia_grande"), col::numeric("dia_tipo", 7, 2), col::smallInt("dia_lin")};
        t.primaryKey = {"dia_asien"};
        t.indexes = {{"ix_diario_cuenta", {"dia_cuent"}, false}};
        c->createTable(t);
    }
    std::unique_ptr<Connection> c;
};

TEST_P(Values, RoundTripThroughParameters)
{
    struct Case {
        std::string text;
        Value debe;
        Date fecha;
        Date alta;
    } cases[] = {
        {"O'Neill", 1234.56, Date::ymd(2021, 12, 31), Date{2021, 12, 31, 23, 59, 58}},
        {"it''s \"x\"; --", -0.01, Date::emptyDate(), Date::emptyDate()},
        {"ñÁçü €", 0.0, Date::ymd(1900, 1, 1), Date{2020, 2, 29, 0, 0, 1}},
        {"", Value{}, Date::ymd(2099, 1, 1), Date{1999, 1, 1, 12, 0, 0}},
        {"?", 1e15 + 0.25, Date::ymd(2021, 2, 28), Date::ymd(2021, 2, 28)},
    };
    std::int64_t id = 0;
    for (const auto& k : cases)
        c->execute("INSERT INTO diario (dia_asien, dia_cuent, dia_debe, dia_fecha, dia_alta) VALUES (?, ?, ?, ?, ?)",
                   {++id, k.text, k.debe, k.fecha, k.alta});
    auto rs = c->query("SELECT dia_asien, dia_cuent, dia_debe, dia_fecha, dia_alta FROM diario ORDER BY dia_asien");
    ASSERT_EQ(rs.recordCount(), static_cast<std::int64_t>(std::size(cases)));
    for (const auto& k : cases) {
        EXPECT_EQ(rs.text("dia_cuent"), k.text);
        EXPECT_EQ(rs.value("dia_debe"), k.debe) << k.text;
        EXPECT_EQ(rs.date("dia_fecha"), k.fecha) << k.text;
        EXPECT_EQ(rs.date("dia_alta"), k.alta) << k.text;
        rs.moveNext();
    }
    // The apostrophe also finds its row when bound as a condition.
    EXPECT_EQ(std::get<std::int64_t>(c->scalar("SELECT dia_asien FROM diario WHERE dia_cuent = ?", {std::string("o'neill")})), 1);
    // A date compares as a date.
    EXPECT_EQ(c->query("SELECT dia_asien FROM diario WHERE dia_fecha >= ? AND dia_fecha < ?",
                       {Date::ymd(2021, 1, 1), Date::ymd(2022, 1, 1)}).size(), 2);
    EXPECT_EQ(c->query("SELECT dia_asien FROM diario WHERE dia_alta = ?", {Date{2021, 12, 31, 23, 59, 58}}).size(), 1);
}

TEST_P(Values, FieldTypesUseTheRecordsetNumbers)
{
    c->execute("INSERT INTO diario (dia_asien, dia_cuent, dia_debe, dia_fecha, dia_alta, dia_marca, dia_grande, dia_tipo, dia_lin) "
               "VALUES (1, '43000001', 10.5, ?, ?, 'S', 5000000000, 21.5, 3)",
               {Date::ymd(2021, 1, 1), Date{2021, 1, 1, 10, 0, 0}});
    auto rs = c->query("SELECT d.*, COUNT(*) OVER () AS total FROM diario d");
    struct Case {
        const char* field;
        int type;
    } cases[] = {
        {"dia_asien", FieldType::Integer}, {"dia_cuent", FieldType::WChar}, {"dia_debe", FieldType::Double},
        {"dia_fecha", FieldType::Date},    {"dia_alta", FieldType::Date},   {"dia_marca", FieldType::Char},
        {"dia_grande", FieldType::BigInt}, {"dia_tipo", FieldType::Numeric}, {"dia_lin", FieldType::SmallInt},
        {"total", FieldType::Integer},
    };
    for (const auto& k : cases) EXPECT_EQ(rs.fieldType(k.field), k.type) << k.field;
    EXPECT_EQ(rs.field(rs.fieldIndex("dia_cuent")).baseTable, "diario");
    EXPECT_EQ(rs.field(rs.fieldIndex("dia_cuent")).baseColumn, "dia_cuent");
    EXPECT_EQ(rs.integer("dia_grande"), 5000000000LL);
    EXPECT_DOUBLE_EQ(rs.number("dia_tipo"), 21.5);
    EXPECT_EQ(rs.text("dia_marca"), "S");
    // A date expression is still a date.
    auto m = c->query("SELECT MAX(dia_fecha) AS ultima, year(dia_fecha) AS anio, month(dia_alta) AS mes FROM diario GROUP BY dia_fecha, dia_alta");
    EXPECT_EQ(m.fieldType("ultima"), FieldType::Date);
    EXPECT_EQ(m.date("ultima"), Date::ymd(2021, 1, 1));
    EXPECT_EQ(m.integer("anio"), 2021);
    EXPECT_EQ(m.integer("mes"), 1);
    // [Alias] keeps its case on both backends.
    auto a = c->query("SELECT dia_cuent AS [Cuenta Código] FROM diario");
    EXPECT_EQ(a.field(0).name, "Cuenta Código");
}

TEST_P(Values, RowSetFromTheDatabase)
{
    for (std::int64_t i = 1; i <= 5; ++i)
        c->execute("INSERT INTO diario (dia_asien, dia_cuent, dia_debe) VALUES (?, ?, ?)",
                   {i, std::string(i % 2 ? "43000001" : "57200001"), 10.0 * static_cast<double>(i)});
    auto rs = c->query("SELECT dia_asien, dia_cuent, dia_debe FROM diario ORDER BY dia_asien", {}, CursorKind::Static);
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_TRUE(rs.find({"dia_cuent", Criterion::Op::Eq, std::string("57200001")}));
    EXPECT_EQ(rs.integer("dia_asien"), 2);
    rs.setFilter({{{"dia_debe", Criterion::Op::Ge, 30.0}}});
    EXPECT_EQ(rs.recordCount(), 3);
    c->execute("DELETE FROM diario WHERE dia_asien = 5");
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 2); // the filter stays
    rs.clearFilter();
    EXPECT_EQ(rs.recordCount(), 4);
    auto fwd = c->query("SELECT dia_asien FROM diario", {}, CursorKind::ForwardOnly);
    EXPECT_EQ(fwd.recordCount(), -1);
    EXPECT_FALSE(fwd.eof());
    EXPECT_TRUE(c->exists("SELECT 1 FROM diario WHERE dia_asien = ?", {std::int64_t{4}}));
    EXPECT_FALSE(c->exists("SELECT 1 FROM diario WHERE dia_asien = ?", {std::int64_t{5}}));
    EXPECT_TRUE(isNull(c->scalar("SELECT dia_asien FROM diario WHERE dia_asien = 5")));
    EXPECT_EQ(c->execute("UPDATE diario SET dia_debe = 0 WHERE dia_asien < ?", {std::int64_t{3}}), 2);
}

TEST_P(Values, ErrorsCarryNumberMessageAndStatement)
{
    const std::string sql = "SELECT nada FROM diario WHERE dia_cuent = ?";
    try {
        c->query(sql, {std::string("secreto-no-sale")});
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NoSuchColumn) << e.what();
        EXPECT_NE(e.number(), 0);
        EXPECT_EQ(e.sql(), sql);
        EXPECT_FALSE(e.message().empty());
        EXPECT_EQ(std::string(e.what()).find("secreto-no-sale"), std::string::npos); // bound values stay out
    }
    try {
        c->execute("SELECT * FROM no_existe");
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::NoSuchTable) << e.what();
    }
    try {
        c->execute("INSERT INTO diario (dia_asien) VALUES (?)", {});
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Usage) << e.what();
    }
}

TEST_P(Values, RoundingInSqlMatchesTheProgramsRule)
{
    struct Case {
        double value;
        int decimals;
        double expected;
    } cases[] = {{2.5, 0, 3}, {-2.5, 0, -3}, {0.285, 2, 0.29}, {1.005, 2, 1.01}, {-2.345, 2, -2.35},
                 {2.345, 2, 2.35}, {-0.004, 2, -0.0}, {123.4549999, 2, 123.45}};
    for (const auto& k : cases) {
        const double sql = std::get<double>(c->scalar("SELECT " + c->dialect().round("?", k.decimals), {k.value}));
        const double p = std::pow(10.0, k.decimals);
        const double rule = (k.value < 0 ? -1 : 1) * std::floor(std::fabs(k.value) * p + 0.5 + 0.0000001) / p;
        EXPECT_EQ(std::llround(sql * 100), std::llround(k.expected * 100)) << k.value;
        EXPECT_EQ(sql, rule) << k.value;
    }
    EXPECT_EQ(std::get<double>(c->scalar("SELECT " + c->dialect().round("NULL", 2))), 0.0);
}

KOVRA_MOTORES(Values);

} // namespace
