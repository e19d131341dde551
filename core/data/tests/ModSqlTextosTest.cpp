// The pieces of SQL text and the text helpers of ModSQL (no database).
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"

#include <gtest/gtest.h>

using kovra::ErrorConversion;
using kovra::db::Date;
using kovra::db::Value;
namespace M = kovra::ModSQL;

TEST(NumSql, NumbersOnlyAndTheCallersVariableBecomesNullSafe)
{
    struct Case {
        const char* nombre;
        Value valor;
        const char* literal;
        Value despues;
    } cases[] = {
        {"comma decimal", std::string("1234,5"), "1234.5", std::string("1234,5")},
        {"null", Value{}, "0", std::int64_t{0}},
        {"empty text", std::string(), "0", std::int64_t{0}},
        {"integer", std::int64_t{7}, "7", std::int64_t{7}},
        {"double", -2.25, "-2.25", -2.25},
        {"blanks around", std::string("  -3,10 "), "-3.10", std::string("  -3,10 ")},
    };
    for (auto c : cases) {
        EXPECT_EQ(M::NumSql(c.valor), c.literal) << c.nombre;
        EXPECT_EQ(c.valor, c.despues) << c.nombre;
    }
    for (const char* malo : {"12 OR 1=1", "1,2,3", "abc", "1e", "0x10", "1;DROP TABLE x", "--1", "1.234,56"}) {
        Value v = std::string(malo);
        EXPECT_THROW(M::NumSql(v), ErrorConversion) << malo;
    }
    Value fecha = Date::ymd(2021, 1, 1);
    EXPECT_THROW(M::NumSql(fecha), ErrorConversion);
}

TEST(Literals, QuotedTextsAndBoundColumnLists)
{
    EXPECT_EQ(M::CadenaSql("O'Neill"), "'O''Neill'");

    std::string valores, nombres;
    kovra::db::Params ps;
    M::ListaCampoValor("dir_ape1", "C", std::string("O'Neill"), false, valores, nombres, ps);
    M::ListaCampoValor("emp_fec", "D", Value{}, false, valores, nombres, ps);
    M::ListaCampoValor("imp", "N", std::string("12,5"), false, valores, nombres, ps);
    M::ListaCampoValor("otro", "Z", std::string("x"), false, valores, nombres, ps);
    EXPECT_EQ(valores, "dir_ape1 = ?,emp_fec = ?,imp = ?,otro = ");
    EXPECT_EQ(nombres, "");
    ASSERT_EQ(ps.size(), 3u);
    EXPECT_EQ(ps[0], Value{std::string("O'Neill")}) << "the text is bound as it is";
    EXPECT_EQ(ps[1], Value{Date::ymd(1900, 1, 1)}) << "the empty date is stored in its stored form, 1 January 1900";
    EXPECT_EQ(ps[2], Value{12.5});

    valores.clear();
    ps.clear();
    M::ListaCampoValor("a", "N", std::int64_t{3}, true, valores, nombres, ps);
    M::ListaCampoValor("b", "C", Value{}, true, valores, nombres, ps);
    EXPECT_EQ(nombres, "a,b,");
    EXPECT_EQ(valores, "?,?,");
    EXPECT_EQ(ps, (kovra::db::Params{std::int64_t{3}, std::string()}));
}

TEST(ColumnOfTable, ParallelListsAndFirstItems)
{
    struct Case {
        const char* tabla;
        const char* tablas;
        const char* campos;
        bool soloPrimero;
        const char* esperado;
    } cases[] = {
        {"DIRKOV", "MAYOR,DIRKOV", "MAY_NIF,DIR_NIF", false, "DIR_NIF"},
        {"DIRKOV", "MAYOR,DIRKOV", "MAY_NIF,DIR_NIF", true, ""},
        {"EMPREKOVRA.DIRKOV", "MAYOR, DIRKOV,", "MAY_NIF , DIR_NIF", false, "DIR_NIF"},
        {"MAYOR", "MAYOR", "MAY_NIF", false, "MAY_NIF"},
        {"MAYOR", "MAYOR,DIRKOV", "MAY_NIF", false, "MAY_NIF"},
        {"EMPKOVRA", "MAYOR,DIRKOV", "MAY_NIF,DIR_NIF", false, ""},
        {"DIRKOV", "MAYOR,DIRKOV", "MAY_NIF,", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(M::CampoDeTabla(c.tabla, c.tablas, c.campos, c.soloPrimero), c.esperado)
            << c.tabla << " in " << c.tablas << " / " << c.campos << (c.soloPrimero ? " first only" : "");

    EXPECT_FALSE(M::ContieneEnLista("DIRKOV", "MAYOR,DIRKOV"));
    EXPECT_TRUE(M::ContieneEnLista("MAYOR", "MAYOR,DIRKOV"));
    EXPECT_TRUE(M::ContieneEnLista("mayor", " Mayor ,DirKov"));
    EXPECT_FALSE(M::ContieneEnLista("EMP", "EMPKOVRA"));
    EXPECT_TRUE(M::ContieneEnLista("DIRKOV", "DIRKOV"));
}

TEST(TextFilters, KeepOnlyAsciiLettersAndDigits)
{
    // Ñ and accented letters are dropped, not replaced.
    EXPECT_EQ(M::SoloAlfanumerico("pc-ñandú 01"), "PCAND01");
    EXPECT_EQ(M::SoloDigitosLetras("pc-ñandú 01"), "PCAND01");
    EXPECT_EQ(M::SoloAlfanumericoEspacios("pc-ñandú 01"), "PCAND 01");
    EXPECT_EQ(M::SoloDigitos("B-12.345/678"), "12345678");
    EXPECT_EQ(M::SoloAlfanumerico(""), "");
}

TEST(CheckBoxesAndLists, StoredValuesAndSearch)
{
    EXPECT_EQ(M::ValorCheck(1, ""), "S");
    EXPECT_EQ(M::ValorCheck(1, "X"), "X");
    EXPECT_EQ(M::ValorCheck(0, "X"), "N");
    EXPECT_EQ(M::ValorCheck(2, ""), "N");

    for (Value v : {Value{std::string("s")}, Value{std::string("S")}, Value{std::int64_t{-1}}, Value{std::int64_t{1}},
                    Value{std::string("X")}})
        EXPECT_EQ(M::ValorCheckDesdeCampo(v), 1) << kovra::db::toText(v);
    for (Value v : {Value{std::string("N")}, Value{}, Value{std::int64_t{0}}, Value{std::string("x")}})
        EXPECT_EQ(M::ValorCheckDesdeCampo(v), 0) << kovra::db::toText(v);

    const std::vector<std::string> lista = {"A - Ordinario", "E - Recargo de equivalencia", "X - Exento"};
    EXPECT_EQ(M::BuscaEnLista(lista, "E", 1, false), 1);
    EXPECT_EQ(M::BuscaEnLista(lista, "x - exento", 99, false), 2);
    EXPECT_EQ(M::BuscaEnLista(lista, "Z", 1, false), 0) << "no match on a filled list";
    EXPECT_EQ(M::BuscaEnLista(lista, "Z", 1, true), -1);
    EXPECT_EQ(M::BuscaEnLista({}, "Z", 1, false), -1);
    EXPECT_EQ(M::BuscaEnLista({" 01 Uno", "02 Dos"}, "02", 2, false), 1);
}

TEST(FieldFormats, ByRowSetType)
{
    EXPECT_EQ(M::FormatoCampo(3), "###,##0");
    EXPECT_EQ(M::FormatoCampo(18), "##0");
    EXPECT_EQ(M::FormatoCampo(7), "dd/mm/yyyy");
    EXPECT_EQ(M::FormatoCampo(202), "");
    EXPECT_EQ(M::FormatoCampo(5), "###,##0.00");
}
