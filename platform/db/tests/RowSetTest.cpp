#include "platform/db/RowSet.h"

#include <gtest/gtest.h>

using namespace kovra::db;

namespace {

RowSet journal(CursorKind cursor = CursorKind::Static)
{
    std::vector<FieldInfo> f = {{"dia_asien", FieldType::Integer}, {"Dia_Cuent", FieldType::WChar},
                                {"dia_debe", FieldType::Double}, {"dia_fecha", FieldType::Date},
                                {"dia_concep", FieldType::WChar}};
    std::vector<std::vector<Value>> rows = {
        {std::int64_t{1}, std::string("43000001"), 100.0, Date::ymd(2021, 1, 4), std::string("Factura Ñandú")},
        {std::int64_t{1}, std::string("70000000"), 0.0, Date::ymd(2021, 1, 4), Value{}},
        {std::int64_t{2}, std::string("57200001"), 50.25, Date::ymd(2021, 2, 1), std::string("cobro ÁVILA")},
        {std::int64_t{3}, std::string("43000001"), Value{}, Date::ymd(2021, 3, 1), std::string("avila")},
    };
    return RowSet(std::move(f), std::move(rows), cursor);
}

} // namespace

TEST(RowSet, NavigationFollowsTheRecordsetRules)
{
    RowSet empty({{"x", FieldType::Integer}}, {});
    EXPECT_TRUE(empty.isOpen());
    EXPECT_TRUE(empty.eof());
    EXPECT_TRUE(empty.bof());
    EXPECT_EQ(empty.recordCount(), 0);
    EXPECT_THROW(empty.value("x"), DbError);

    RowSet rs = journal();
    EXPECT_EQ(rs.state(), 1);
    EXPECT_FALSE(rs.eof());
    EXPECT_FALSE(rs.bof());
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_EQ(rs.absolutePosition(), 1);
    rs.moveLast();
    EXPECT_EQ(rs.text("dia_cuent"), "43000001");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.moveNext(); // stays at EOF
    EXPECT_TRUE(rs.eof());
    rs.movePrevious();
    EXPECT_EQ(rs.absolutePosition(), 4);
    rs.moveFirst();
    rs.movePrevious();
    EXPECT_TRUE(rs.bof());
    EXPECT_FALSE(rs.eof());
    rs.setAbsolutePosition(3);
    EXPECT_DOUBLE_EQ(rs.number("DIA_DEBE"), 50.25);
    EXPECT_THROW(rs.setAbsolutePosition(5), DbError);

    rs.close();
    EXPECT_EQ(rs.state(), 0);
    EXPECT_TRUE(rs.eof());
    rs.close(); // harmless
}

TEST(RowSet, ForwardOnlyRefusesGoingBack)
{
    RowSet rs = journal(CursorKind::ForwardOnly);
    EXPECT_EQ(rs.recordCount(), -1);
    EXPECT_EQ(rs.size(), 4);
    rs.moveNext();
    EXPECT_THROW(rs.movePrevious(), DbError);
    EXPECT_THROW(rs.moveLast(), DbError);
    rs.moveFirst();
    EXPECT_EQ(rs.integer("dia_asien"), 1);
}

TEST(RowSet, NullSafeGettersAndFieldLookup)
{
    RowSet rs = journal();
    rs.setAbsolutePosition(2);
    EXPECT_EQ(rs.text("dia_concep"), "");
    EXPECT_TRUE(rs.isNull("dia_concep"));
    rs.setAbsolutePosition(4);
    EXPECT_EQ(rs.number("dia_debe"), 0.0);
    EXPECT_EQ(rs.date("dia_fecha"), Date::ymd(2021, 3, 1));
    EXPECT_EQ(rs.text("dia_fecha"), "01/03/2021");
    EXPECT_EQ(rs.fieldIndex("DIA_CUENT"), 1);
    EXPECT_EQ(rs.fieldIndex("nada"), -1);
    EXPECT_EQ(rs.fieldType("dia_fecha"), FieldType::Date);
    EXPECT_THROW(rs.value("nada"), DbError);
    // A text that is not a number fails instead of reading as 0.
    try {
        rs.number("dia_concep");
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::Conversion);
    }
    RowSet texts({{"n", FieldType::WChar}, {"d", FieldType::WChar}},
                 {{std::string("1234,5"), std::string("2021-02-28")}});
    EXPECT_DOUBLE_EQ(texts.number("n"), 1234.5);
    EXPECT_EQ(texts.date("d"), Date::ymd(2021, 2, 28));
}

TEST(RowSet, FindSearchesForwardFromTheCurrentRow)
{
    RowSet rs = journal();
    using Op = Criterion::Op;
    EXPECT_TRUE(rs.find({"dia_cuent", Op::Eq, std::string("43000001")}));
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_TRUE(rs.find({"dia_cuent", Op::Eq, std::string("43000001")}, 1)); // skip the current row
    EXPECT_EQ(rs.absolutePosition(), 4);
    EXPECT_FALSE(rs.find({"dia_cuent", Op::Eq, std::string("57200001")}, 1));
    EXPECT_TRUE(rs.eof());
    EXPECT_FALSE(rs.find({"dia_cuent", Op::Eq, std::string("43000001")})); // nothing after EOF

    struct Case {
        Criterion c;
        int position; // 0: not found
    } cases[] = {
        {{"dia_concep", Op::Eq, std::string("FACTURA ñANDÚ  ")}, 1},
        {{"dia_concep", Op::Eq, std::string("cobro avila")}, 0}, // accents count
        {{"dia_concep", Op::Like, std::string("%ávila")}, 3},
        {{"dia_concep", Op::Like, std::string("cob*")}, 3},
        {{"dia_debe", Op::Gt, 60.0}, 1},
        {{"dia_debe", Op::Eq, std::string("50,25")}, 3},
        {{"dia_fecha", Op::Ge, Date::ymd(2021, 2, 1)}, 3},
        {{"dia_fecha", Op::Eq, std::string("01/03/2021")}, 4},
        {{"dia_debe", Op::Eq, Value{}}, 4},
        {{"dia_asien", Op::Ne, std::int64_t{1}}, 3},
    };
    for (const auto& c : cases) {
        rs.moveFirst();
        const bool found = rs.find(c.c);
        EXPECT_EQ(found, c.position != 0) << c.c.field;
        if (found) {
            EXPECT_EQ(rs.absolutePosition(), c.position) << c.c.field;
        }
    }
    EXPECT_THROW(rs.find({"nada", Op::Eq, std::int64_t{1}}), DbError);
}

TEST(RowSet, FilterShowsMatchingRowsUntilCleared)
{
    RowSet rs = journal();
    using Op = Criterion::Op;
    rs.setFilter({{{"dia_cuent", Op::Eq, std::string("43000001")}, {"dia_asien", Op::Gt, std::int64_t{1}}},
                  {{"dia_concep", Op::Like, std::string("%ñandú%")}}});
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.absolutePosition(), 1);
    EXPECT_EQ(rs.integer("dia_asien"), 1);
    rs.moveNext();
    EXPECT_EQ(rs.integer("dia_asien"), 3);
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    rs.setFilter({{{"dia_asien", Op::Eq, std::int64_t{9}}}});
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_TRUE(rs.eof() && rs.bof());
    rs.clearFilter();
    EXPECT_EQ(rs.recordCount(), 4);
    EXPECT_FALSE(rs.filtered());
    EXPECT_THROW(rs.setFilter({{{"nada", Op::Eq, std::int64_t{1}}}}), DbError);
}
