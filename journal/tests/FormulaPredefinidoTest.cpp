// The formula language of templates by cells, as a table of formulas over a
// small sheet of written lines.
#include "journal/FormulaPredefinido.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace kovra::journal::formula {
namespace {

// Rows 1-3 of a sheet: account, base, debit, credit, concept, centre.
const std::map<std::pair<int, int>, std::string> kHoja = {
    {{1, 1}, "60000001"}, {{2, 1}, "0"},   {{3, 1}, "100"}, {{4, 1}, "0"},   {{5, 1}, "Compra 12"}, {{6, 1}, "002"},
    {{1, 2}, "47200021"}, {{2, 2}, "100"}, {{3, 2}, "50"},  {{4, 2}, "-3"},  {{5, 2}, "Iva"},       {{6, 2}, "002"},
    {{1, 3}, "40000001"}, {{2, 3}, "0"},   {{3, 3}, "0"},   {{4, 3}, "10,5"}, {{5, 3}, "Pago"},     {{6, 3}, "002"},
};

std::string celda(int columna, int fila)
{
    const auto i = kHoja.find({columna, fila});
    if (i == kHoja.end()) throw ErrorPredefinido("sin escribir");
    return i->second;
}

TEST(FormulaPredefinido, NumericFormulas)
{
    const struct {
        const char* formula;
        double valor;
    } casos[] = {
        {"=C1", 100},
        {"=C1*2+1", 201},
        {"=C1+2*3", 306},         // strictly left to right: (100+2)*3
        {"=2+3*4", 20},
        {"=(C1+C2)*0.21", 31.5},  // the point is the decimal comma
        {"=(C1+C2)*0,21", 31.5},
        {"=C2-D2", 53},           // "50--3": the second "-" is a sign
        {"=D2*2", -6},
        {"=D3", 10.5},
        {"=10/0", 0},             // division by 0 gives 0 and goes on
        {"=10/0+7", 7},
        {"=10/(5-5)", 0},
        {"=c1", 100},             // lower case reads the same
        {"=C1 + 2", 102},         // blanks inside a reference are dropped
        {"=2 - 3", -23},          // outside one, digits across blanks join
        {"=2-3", -1},
        {"=-5+1", -4},
        {"=5*-2", -10},
        {"=5+", 5},               // a missing number counts as 0
        {"=((1+2)*(3+4))", 21},
        {"=(1+2)*(1+2)", 9},      // every occurrence of the bracket at once
        {"=1/3*3", 1},
        {"=C0+1", 1},             // row 0 is no reference
        {"=100)", 100},           // a stray parenthesis is skipped
        {"=(100", 100},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formula);
        EXPECT_NEAR(EvaluaNumero(c.formula, celda), c.valor, 1e-9);
    }
}

TEST(FormulaPredefinido, TextFormulas)
{
    const struct {
        const char* formula;
        const char* texto;
    } casos[] = {
        {"=E1", "Compra 12"}, {"=A2", "47200021"}, {"=F1", "002"}, {"=e3", "Pago"},
        {"=C1", "100"},       {"=E1+E2", "Compra 12+Iva"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(EvaluaTexto(c.formula, celda), c.texto);
    }
}

TEST(FormulaPredefinido, MalformedFormulasRaise)
{
    const char* casos[] = {
        "=C9",                       // a line not written
        "=C256",                     // beyond the sheet
        "=C1D2",                     // a letter inside a reference changes its column: D12
        "=",                         // nothing to compute
        "=()",                       // nothing inside the brackets
        "=1,2,3",                    // no number
        "=1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20+21", // 21 numbers, 20 operators
    };
    for (const char* f : casos) {
        SCOPED_TRACE(f);
        EXPECT_THROW(EvaluaNumero(f, celda), ErrorPredefinido);
    }
    EXPECT_NO_THROW(EvaluaNumero("=1+2+3+4+5+6+7+8+9+10+11+12+13+14+15+16+17+18+19+20", celda)) << "20 numbers fit";
    EXPECT_THROW(EvaluaNumero("=" + std::string(255, '1'), celda), ErrorPredefinido) << "longer than 254";
}

TEST(FormulaPredefinido, AmountsEnterAsTheyAreWritten)
{
    const struct {
        double v;
        const char* texto;
    } casos[] = {{0, "0"}, {100, "100"}, {-3, "-3"}, {31.5, "31,5"}, {0.00001, "0,00001"},
                 {1.0 / 3, "0,333333333333333"}, {-1234567.89, "-1234567,89"}};
    for (const auto& c : casos) EXPECT_EQ(TextoImporte(c.v), c.texto) << c.v;
}

} // namespace
} // namespace kovra::journal::formula
