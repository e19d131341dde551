#include "platform/db/DbError.h"
#include "platform/db/Dialect.h"
#include "platform/db/Schema.h"

#include <gtest/gtest.h>

using namespace kovra::db;

TEST(Dialect, TranslatesPlaceholdersOutsideLiteralsAndComments)
{
    struct Case {
        const char* portable;
        const char* postgres;
        int params;
    } cases[] = {
        {"SELECT a FROM t WHERE b = ? AND c = ?", "SELECT a FROM t WHERE b = $1 AND c = $2", 2},
        {"SELECT '?' , ? FROM t", "SELECT '?' , $1 FROM t", 1},
        {"SELECT 'it''s ?', ? -- what?\n FROM t", "SELECT 'it''s ?', $1 -- what?\n FROM t", 1},
        {"SELECT /* ? */ ?", "SELECT /* ? */ $1", 1},
        {"SELECT x AS [Código], \"Nota\" FROM t", "SELECT x AS \"Código\", \"Nota\" FROM t", 0},
        {"SELECT apte FROM Varnel.Notas WHERE x=?", "SELECT apte FROM Varnel.Notas WHERE x=$1", 1},
        {"SELECT dbo FROM t", "SELECT dbo FROM t", 0},
        {"SELECT MAX([Diario].[Dia_Asien]) AS T FROM [Diario]", "SELECT MAX(diario.dia_asien) AS T FROM \"Diario\"", 0},
    };
    for (const auto& c : cases) {
        int n = -1;
        EXPECT_EQ(Dialect::of(Backend::Postgres).translate(c.portable, &n), c.postgres) << c.portable;
        EXPECT_EQ(n, c.params) << c.portable;
    }
    EXPECT_EQ(Dialect::of(Backend::Sqlite).translate("SELECT ? FROM Varnel.Notas"), "SELECT ? FROM Varnel.Notas");
}

TEST(Dialect, RefusesThreePartNamesOfAnotherDatabase)
{
    for (const auto backend : {Backend::Sqlite, Backend::Postgres}) {
        const auto& d = Dialect::of(backend);
        for (const char* sql : {"SELECT apte FROM Varnel.dbo.Notas", "UPDATE EmpreKovra.DBO.DirKov SET Dir_Raz = ''",
                                "SELECT * FROM [Varnel].[dbo].[Notas]"})
            EXPECT_THROW(d.translate(sql), DbError) << sql;
        // The word itself is no fault where it is not the middle of a name.
        EXPECT_NO_THROW(d.translate("SELECT dbo, t.dbo FROM t WHERE x = 'a.dbo.b' -- Varnel.dbo.Notas"));
    }
}

TEST(Dialect, HelpersAndLiterals)
{
    const auto& pg = Dialect::of(Backend::Postgres);
    const auto& lite = Dialect::of(Backend::Sqlite);
    EXPECT_EQ(Dialect::quoteText("O'Neill"), "'O''Neill'");
    EXPECT_EQ(Dialect::likeEscape("50%_a\\b"), "50\\%\\_a\\\\b");
    EXPECT_EQ(Dialect::numberLiteral(0.1), "0.1");
    EXPECT_EQ(Dialect::numberLiteral(1234.5), "1234.5");
    EXPECT_EQ(lite.round("importe", 2), "kround(COALESCE(importe, 0), 2)");
    EXPECT_EQ(pg.limit(5), " LIMIT 5");
    EXPECT_EQ(pg.concat({"a", "'-'", "b"}), "(a || '-' || b)");
    EXPECT_EQ(pg.qualified("emprekovra", "DirKov"), "EmpreKovra.DirKov");
    EXPECT_NE(lite.currentDate(), pg.currentDate());
}

TEST(Dialect, TextColumnsCarryTheCollationAndLengthOnBothBackends)
{
    TableDef t;
    t.name = "Mayor";
    t.columns = {col::text("may_cuenta", 11).notNull(), col::flag("may_bloq").withDefault(std::string("N")),
                 col::real("may_saldo"), col::date("may_fecha")};
    t.primaryKey = {"may_cuenta"};
    const auto lite = Dialect::of(Backend::Sqlite).createTableSql(t);
    const auto pg = Dialect::of(Backend::Postgres).createTableSql(t);
    EXPECT_NE(lite.find("may_cuenta VARCHAR(11) COLLATE KOVRA CHECK (length(may_cuenta) <= 11) NOT NULL"), std::string::npos) << lite;
    EXPECT_NE(pg.find("may_cuenta bpchar COLLATE kovra_sys.ci CHECK (char_length(may_cuenta) <= 11) NOT NULL"), std::string::npos) << pg;
    EXPECT_NE(pg.find("may_bloq char(1) COLLATE kovra_sys.ci DEFAULT 'N'"), std::string::npos) << pg;
    EXPECT_NE(lite.find("PRIMARY KEY (may_cuenta)"), std::string::npos);
    TableDef bad = t;
    bad.columns[0].name = "x; DROP TABLE y";
    EXPECT_THROW(Dialect::of(Backend::Sqlite).createTableSql(bad), DbError);
}
