#include "core/data/ZraRCom.h"

#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using kovra::ErrorConversion;
using kovra::db::Date;
using kovra::db::Value;
namespace Z = kovra::ZraRCom;

namespace {

std::string show(const Value& v) { return v.index() == 0 ? "null" : kovra::db::toText(v); }

long long cents(const Value& v) { return std::llround(std::get<double>(v) * 100); }

} // namespace

TEST(Redondea, HalvesGoAwayFromZeroAndTheGuardAbsorbsBinaryErrors)
{
    struct Case {
        Value valor;
        int decimales;
        double esperado;
    } cases[] = {
        {2.5, 0, 3},       {-2.5, 0, -3},        {0.285, 2, 0.29},     {1.005, 2, 1.01},
        {-2.345, 2, -2.35}, {2.345, 2, 2.35},    {-0.004, 2, 0},        {std::int64_t{7}, 2, 7},
        {std::string("2,345"), 2, 2.35},         {1234.5649999, 2, 1234.56},
    };
    for (const auto& c : cases) {
        const Value r = Z::Redondea(c.valor, c.decimales);
        ASSERT_TRUE(std::holds_alternative<double>(r)) << show(c.valor);
        EXPECT_DOUBLE_EQ(std::get<double>(r), c.esperado) << show(c.valor) << " to " << c.decimales;
    }
    EXPECT_TRUE(kovra::db::isNull(Z::Redondea(Value{}, 2)));
    EXPECT_THROW(Z::Redondea(Value{std::string("abc")}, 2), ErrorConversion);
    EXPECT_THROW(Z::Redondea(Value{std::string("")}, 2), ErrorConversion);
}

TEST(Redondea, SumsOfRoundedAmountsCompareByCents)
{
    double total = 0;
    for (int i = 0; i < 10; ++i) total += 0.1;
    EXPECT_NE(total, 1.0);
    EXPECT_TRUE(Z::MismosCentimos(total, 1.0));
    EXPECT_EQ(cents(Z::Redondea(Value{total}, 2)), 100);
}

TEST(Trunca, CutsWithoutSignHandling)
{
    struct Case {
        double valor;
        int decimales;
        double esperado;
    } cases[] = {{1.999, 2, 1.99}, {-1.001, 2, -1.01}, {-2.34, 2, -2.34}, {2.349, 2, 2.34}, {2.34, 2, 2.34}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(std::get<double>(Z::Trunca(Value{c.valor}, c.decimales)), c.esperado) << c.valor;
    EXPECT_TRUE(kovra::db::isNull(Z::Trunca(Value{}, 2)));
}

TEST(NullSafeReaders, TextAndNumber)
{
    EXPECT_EQ(Z::NuloACadena(Value{}), "");
    EXPECT_EQ(Z::NuloACadena(Value{std::int64_t{5}}), "5");
    EXPECT_EQ(Z::NuloACadena(Value{2.5}), "2.5");
    EXPECT_EQ(Z::NuloACadena(Value{Date::emptyDate()}), "0:00:00");
    EXPECT_EQ(Z::NuloACadena(Value{Date::ymd(2021, 3, 15)}), "15/03/2021");

    EXPECT_EQ(Z::NuloACero(Value{}), Value{std::int64_t{0}});
    EXPECT_EQ(Z::NuloACero(Value{std::string()}), Value{std::int64_t{0}});
    EXPECT_EQ(Z::NuloACero(Value{std::string("abc")}), Value{std::string("abc")});
    EXPECT_EQ(Z::NuloACero(Value{2.5}), Value{2.5});
}

TEST(NullSafeReaders, EmptyDateRules)
{
    struct Case {
        const char* nombre;
        Value valor;
        Date esperada;
    } cases[] = {
        {"null", Value{}, Date::emptyDate()},
        {"empty text", std::string(), Date::emptyDate()},
        {"0:00:00", std::string("0:00:00"), Date::emptyDate()},
        {"31/12/1899 date", Date::ymd(1899, 12, 31), Date::emptyDate()},
        {"31/12/1899 text", std::string("31/12/1899"), Date::emptyDate()},
        {"15/03/1900 date", Date::ymd(1900, 3, 15), Date::emptyDate()},
        {"15/03/1900 text", std::string("15/03/1900"), Date::emptyDate()},
        {"31/12/1900 with time", std::string("31/12/1900 23:59:59"), Date::emptyDate()},
        {"01/01/1900 ISO (stored empty date)", std::string("1900-01-01"), Date::emptyDate()},
        {"01/01/1901 kept", Date::ymd(1901, 1, 1), Date::ymd(1901, 1, 1)},
        {"01/01/1901 text kept", std::string("01/01/1901"), Date::ymd(1901, 1, 1)},
        {"ISO with time", std::string("2021-03-15 10:20:30"), Date{2021, 3, 15, 10, 20, 30}},
        {"day-first short", std::string("5/3/2021"), Date::ymd(2021, 3, 5)},
        {"serial number", std::int64_t{44197}, Date::ymd(2021, 1, 1)},
    };
    for (const auto& c : cases) EXPECT_EQ(Z::NuloAFecha(c.valor), c.esperada) << c.nombre;
    EXPECT_THROW(Z::NuloAFecha(Value{std::string("abc")}), ErrorConversion);
    EXPECT_THROW(Z::NuloAFecha(Value{std::string("31/02/2021")}), ErrorConversion);
}

TEST(Dates, MonthEndsQuartersAndPeriods)
{
    EXPECT_EQ(Z::FinDeMes(Date::ymd(2024, 2, 10)), Date::ymd(2024, 2, 29));
    EXPECT_EQ(Z::FinDeMes(Date::ymd(2023, 2, 10)), Date::ymd(2023, 2, 28));
    EXPECT_EQ(Z::FinDeMes(Date{2021, 12, 5, 10, 0, 0}), Date::ymd(2021, 12, 31));
    EXPECT_EQ(Z::PrimerDiaMes(Date{2024, 2, 29, 8, 0, 0}), Date::ymd(2024, 2, 1));
    for (int mes = 1; mes <= 12; ++mes)
        EXPECT_EQ(Z::TrimestreDeFecha(Date::ymd(2021, mes, 1)), (mes + 2) / 3) << mes;

    struct Case {
        int periodo, anio;
        bool primerDia;
        const char* modelo;
        bool mensual;
        Date esperada;
    } cases[] = {
        {2, 2021, false, "202", false, Date::ymd(2021, 9, 30)},
        {2, 2021, false, "303", false, Date::ymd(2021, 6, 30)},
        {2, 2024, false, "", true, Date::ymd(2024, 2, 29)},
        {2, 2023, false, "", true, Date::ymd(2023, 2, 28)},
        {3, 2021, true, "202", false, Date::ymd(2021, 10, 1)},
        {3, 2021, false, "202", false, Date::ymd(2021, 11, 30)},
        {1, 2021, true, "202", false, Date::ymd(2021, 1, 1)},
        {4, 2021, true, "303", false, Date::ymd(2021, 10, 1)},
        {4, 2021, false, "111", false, Date::ymd(2021, 12, 31)},
        {4, 2021, false, "202", false, Date::emptyDate()},
        {5, 2021, false, "303", false, Date::emptyDate()},
        {0, 2021, true, "", true, Date::emptyDate()},
        {13, 2021, true, "", true, Date::emptyDate()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Z::FechaPeriodo(c.periodo, c.anio, c.primerDia, c.modelo, c.mensual), c.esperada)
            << "period " << c.periodo << " of " << c.anio << " form " << c.modelo << (c.mensual ? " monthly" : "")
            << (c.primerDia ? " first" : " last");
}

TEST(Arrays, StartAtIndexOne)
{
    Z::ArrayVariant a;
    EXPECT_EQ(Z::LimiteArray(a), -1);
    EXPECT_EQ(Z::PosicionEnArray(a, Value{std::string("x")}), 0);

    Z::AnadeElemento(a, "x");
    ASSERT_EQ(a.size(), 2u);
    EXPECT_TRUE(kovra::db::isNull(a[0]));
    EXPECT_EQ(a[1], Value{std::string("x")});
    EXPECT_EQ(Z::LimiteArray(a), 1);
    EXPECT_EQ(Z::PosicionEnArray(a, Value{std::string("x")}), 1);

    Z::AnadeElemento(a, std::int64_t{5});
    EXPECT_EQ(Z::LimiteArray(a), 2);
    EXPECT_EQ(Z::PosicionEnArray(a, Value{5.0}), 2) << "numbers compare by value";
    EXPECT_EQ(Z::PosicionEnArray(a, Value{std::string("5")}), 0) << "a text never equals a number";
    EXPECT_EQ(Z::PosicionEnArray(a, Value{}), 0) << "null equals nothing";

    std::vector<std::string> textos;
    Z::AnadeElemento(textos, "a");
    EXPECT_EQ(Z::PosicionEnArray(textos, "a"), 1);
}

TEST(Texts, PositionsRemovalAndCodes)
{
    EXPECT_EQ(Z::UltimaPosicion("a/b/c", "/"), 4);
    EXPECT_EQ(Z::UltimaPosicion("abc", "/"), 0);
    EXPECT_EQ(Z::UltimaPosicion("aaa", "aa"), 2);
    EXPECT_EQ(Z::UltimaPosicion("abc", ""), 0);

    EXPECT_EQ(Z::QuitaCaracteres("año-2021/x", "-/ñ"), "ao2021x");
    EXPECT_EQ(Z::QuitaCaracteres("AbcA", "a"), "AbcA") << "case-sensitive";

    struct Case {
        const char* codigo;
        int ancho;
        const char* resultado;
        const char* argumento;
    } cases[] = {
        {"B-12.345/678", 12, "000B12345678", "B12345678"},
        {"B-12.345/678", 0, "B12345678", "B12345678"},
        {"B-12.345/678", 4, "5678", "B12345678"},
        {"ES 12ñ3á{", 0, "ES123", "ES123"},
    };
    for (const auto& c : cases) {
        std::string arg = c.codigo;
        EXPECT_EQ(Z::LimpiaCodigo(arg, c.ancho), c.resultado) << c.codigo << " width " << c.ancho;
        EXPECT_EQ(arg, c.argumento) << c.codigo;
    }
}

TEST(Texts, ReadsWindows1252FilesAsUtf8)
{
    kovra::testing::TempDir dir;
    kovra::testing::writeFile(dir / "s.sql", "A\xf1o 10\x80\r\n");
    EXPECT_EQ(Z::LeeFicheroTexto(dir / "s.sql"), "Año 10€\r\n");
    EXPECT_THROW(Z::LeeFicheroTexto(dir / "missing.sql"), std::exception);
}

TEST(FilingFields, FixedWidthEncodings)
{
    struct Case {
        const char* nombre;
        Value valor;
        const char* tipo;
        int longitud, enteros, decimales;
        const char* esperado;
    } cases[] = {
        {"text padded upper", std::string("  hola   mundo "), "C", 12, 0, 0, "HOLA MUNDO  "},
        {"text Spanish letters", std::string("ñandú"), "C", 6, 0, 0, "ÑANDÚ "},
        {"text too long keeps case", std::string("abcdef"), "C", 3, 0, 0, "abc"},
        {"blank reserve", std::string(" "), "C", 5, 0, 0, "     "},
        {"integer", std::int64_t{12}, "N", 5, 0, 0, "00012"},
        {"negative integer", std::int64_t{-12}, "N", 5, 0, 0, "N0012"},
        {"unsigned drops sign", std::int64_t{-12}, "S", 5, 0, 0, "00012"},
        {"null integer", Value{}, "N", 3, 0, 0, "000"},
        {"amount 15.2", 1234.567, "D", 17, 15, 2, "00000000000123457"},
        {"negative amount", -1.5, "D", 4, 2, 2, "N150"},
        {"small amount", 0.05, "D", 4, 2, 2, "0005"},
        {"signed amount negative", -1.5, "I", 6, 3, 2, "N00150"},
        {"signed amount positive", 1.5, "I", 6, 3, 2, " 00150"},
        {"amount 3.4", 2.12345, "D", 7, 3, 4, "0021235"},
        {"NIF digits", std::string("1234567Z"), "F", 9, 0, 0, "01234567Z"},
        {"NIE", std::string("X1234567L"), "F", 10, 0, 0, "X01234567L"},
        {"CIF", std::string("B1234567"), "F", 9, 0, 0, " B1234567"},
        {"unknown type", std::string("x"), "Q", 3, 0, 0, ""},
    };
    for (auto c : cases) EXPECT_EQ(Z::FormateaCampoFichero(c.valor, c.tipo, c.longitud, c.enteros, c.decimales), c.esperado) << c.nombre;

    Value importe = 2.345;
    Z::FormateaCampoFichero(importe, "D", 17, 15, 2);
    EXPECT_DOUBLE_EQ(std::get<double>(importe), 2.35) << "the rounded amount is kept";
    Value texto = std::string("  a  b ");
    Z::FormateaCampoFichero(texto, "C", 5, 0, 0);
    EXPECT_EQ(texto, Value{std::string("a b")});

    Value grande = std::int64_t{123456};
    EXPECT_THROW(Z::FormateaCampoFichero(grande, "N", 3, 0, 0), ErrorConversion);
    Value importeGrande = 1000.0;
    EXPECT_THROW(Z::FormateaCampoFichero(importeGrande, "D", 5, 3, 2), ErrorConversion);
    Value noNumero = std::string("abc");
    EXPECT_THROW(Z::FormateaCampoFichero(noNumero, "D", 17, 15, 2), ErrorConversion);
}
