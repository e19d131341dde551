// The change of subaccount length: the three rules on their own, the checks
// of the lengths, and the change on a real company: every tagged column of
// every company table lengthened, the company's notes, masks and row, other
// companies left alone, and a failure halfway leaving everything as it was.
// Last, the registry itself: every column named like an account is tagged.
#include "accounts/CambioNivel.h"
#include "accounts/tests/Entorno.h"
#include "companies/Esquema.h"
#include "core/common/EsquemaNucleo.h"
#include "core/data/ComunCEsquema.h"
#include "core/data/DeclaracionTablas.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "platform/db/DbError.h"

#include <gtest/gtest.h>
#include <regex>
#include <set>

using namespace kovra;
using pruebas::InstalacionCuentas;
using namespace kovra::subcuentas;

namespace {

TEST(CambioNivelReglas, ColumnPredefinedAndListRules)
{
    struct Caso {
        const char* valor;
        const char* relleno;
        const char* columna;  // column rule
        const char* parcial;  // predefined rule
    };
    const Caso casos[] = {
        {"43000100", "00", "4300000100", "4300000100"}, {"47510001", "00", "4751000001", "4751000001"},
        {"43000100", "99", "4300099100", "4300099100"}, {"47700021", "99", "4770000021", "4770000021"},
        {"47200003", "99", "4720000003", "4720000003"}, {"", "99", "", ""},
        {"430", "99", "43099", "430"},                   // the column rule does not look at the length
        {"4300010", "00", "430000010", "4300010"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.valor);
        EXPECT_EQ(AlargaCuenta(k.valor, 8, 10, k.relleno), k.columna);
        EXPECT_EQ(AlargaCuentaParcial(k.valor, 8, 10, k.relleno), k.parcial);
    }
    EXPECT_EQ(AlargaListaCuentas("430,43000100", 8, 10, "00"), std::make_pair(std::string("430,4300000100"), true));
    EXPECT_EQ(AlargaListaCuentas("430,,47700001,", 8, 10, "11"), std::make_pair(std::string("430,,4770000001,"), true));
    EXPECT_EQ(AlargaListaCuentas("43,5720", 8, 10, "00"), std::make_pair(std::string("43,5720"), false));
}

TEST(CambioNivelReglas, LengthChecks)
{
    struct Caso {
        int L, N;
        const char* relleno;
        bool visible;
        const char* mensaje;
    } casos[] = {{8, 8, "", false, "El Nivel Destino tiene que ser mayor que el actual"},
                 {8, 7, "", false, "El Nivel Destino tiene que ser mayor que el actual"},
                 {8, 12, "0000", false, "El nivel de destino no puede ser mayor a 11"},
                 {8, 11, "000", false, ""},
                 {8, 10, "9", true, "Debe cubrir con qué digitos quiere completar las subcuentas"},
                 {8, 10, "999", true, "No concuerda el relleno con los niveles elegidos"},
                 {8, 10, "9a", true, "No concuerda el relleno con los niveles elegidos"},
                 {8, 10, "99", true, ""}};
    for (const auto& k : casos) EXPECT_EQ(CompruebaNiveles(k.L, k.N, k.relleno, k.visible), k.mensaje) << k.L << k.N << k.relleno;
}

class CambioNivelEmpresa : public pruebas::EntornoPlan {
protected:
    void SetUp() override
    {
        EntornoPlan::SetUp();
        if (IsSkipped()) return;
        cuentas::registerSchema(registro);
        for (auto t : {tablas::Tabla::EmpKovra, tablas::Tabla::Notas}) tablas::declara(registro, t);
        journal::registerSchema(registro);
        tablas::declaraMaestras(registro);
        ComunC::registerSchema(registro);
        // Every table these registrations declare, on the test company too.
        for (const auto* c : {&inst->empresa(), &inst->empreKovra(), &inst->varnel()}) db::upgradeDatabase(*c, registro);
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO EmpKovra (Apli, emp_cod, emp_niv_08) VALUES ('C', 1, 8), ('C', 2, 8)");
    }
    // One row in every company table that has tagged columns, each of them
    // holding `codigo`; the other columns that need a value get one.
    void llenaTablas(const std::string& codigo)
    {
        db::Connection c(inst->empresa());
        for (const auto& t : registro.tables(db::kCompanyPrefix)) {
            std::string cols, marcas;
            db::Params p;
            bool etiquetada = false;
            for (const auto& col : t.columns) {
                db::Value v;
                if (!col.tag.empty()) {
                    v = codigo;
                    etiquetada = true;
                } else if (!col.nullable && db::isNull(col.defaultValue)) {
                    switch (col.kind) {
                    case db::ColumnKind::Text: case db::ColumnKind::LongText: case db::ColumnKind::FixedText: v = std::string("1"); break;
                    case db::ColumnKind::Date: case db::ColumnKind::DateTime: v = db::Date(2021, 1, 1); break;
                    default: v = std::int64_t{1};
                    }
                } else {
                    continue;
                }
                cols += (cols.empty() ? "" : ", ") + col.name;
                marcas += marcas.empty() ? "?" : ", ?";
                p.push_back(v);
            }
            if (!etiquetada || !c.tableExists(t.name)) continue;
            c.execute("DELETE FROM " + t.name);
            c.execute("INSERT INTO " + t.name + " (" + cols + ") VALUES (" + marcas + ")", p);
            etiquetadas.push_back(t);
        }
    }
    db::SchemaRegistry registro;
    std::vector<db::TableDef> etiquetadas;
    std::vector<std::string> lineas;
};

TEST_P(CambioNivelEmpresa, EightToTenOverEveryTaggedColumnTheNotesMasksAndRow)
{
    llenaTablas("43000100");
    ASSERT_GE(etiquetadas.size(), 5u); // diario, mayor, fijos, predefin, vencim...
    InstalacionCuentas::ejecuta(inst->empresa(), "UPDATE diario SET dia_contra = NULL, dia_ctacv = ''");
    for (const auto& [emp, aux] : {std::pair{"1", "43000100"}, {"2", "43000100"}})
        InstalacionCuentas::ejecuta(inst->varnel(), "INSERT INTO notas (apli, emp, aux, Apte, Ejer, texto) VALUES ('C', ?, ?, 0, 0, 'x')",
                                    {std::string(emp), std::string(aux)});
    for (int emp : {0, 1})
        InstalacionCuentas::ejecuta(inst->empreKovra(),
                                    "INSERT INTO MascarasKovra2019 (Emp, TipMas, Orden, CTAS) VALUES (?, 'R', 1, '430,43000100,47700001')",
                                    {std::int64_t{emp}});

    CambiaNivel({1, 8, 10, "99"}, registro, [this](const std::string& l) { lineas.push_back(l); });

    db::Connection c(inst->empresa());
    for (const auto& t : etiquetadas)
        for (const auto& col : t.columns) {
            if (col.tag.empty()) continue;
            SCOPED_TRACE(t.name + "." + col.name);
            const std::string v = db::toText(c.scalar("SELECT " + col.name + " FROM " + t.name));
            if (t.name == "diario" && (col.name == "dia_contra" || col.name == "dia_ctacv"))
                EXPECT_EQ(v, "");
            else
                EXPECT_EQ(v, "4300099100");
        }
    EXPECT_EQ(texto(inst->varnel(), "SELECT aux FROM notas WHERE emp = '1'"), "4300099100");
    EXPECT_EQ(texto(inst->varnel(), "SELECT aux FROM notas WHERE emp = '2'"), "43000100");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT CTAS FROM MascarasKovra2019 WHERE Emp = 1"), "430,4300099100,4770000001");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT CTAS FROM MascarasKovra2019 WHERE Emp = 0"), "430,43000100,47700001");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT emp_niv_08 FROM EmpKovra WHERE emp_cod = 1"), "10");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT emp_niv_08 FROM EmpKovra WHERE emp_cod = 2"), "8");
    EXPECT_EQ(LeeNivelEmpresa(1), 10);
    EXPECT_EQ(NivelSubcuenta, 8) << "the open company's state is not touched";
    ASSERT_FALSE(lineas.empty());
    EXPECT_EQ(lineas.front(), "Cambiando Subcuentas del Diario ....");
    EXPECT_EQ(lineas.back(), "Actualizando Nivel de la empesa ....");
}

TEST_P(CambioNivelEmpresa, AFailureHalfwayLeavesEverythingAsItWas)
{
    llenaTablas("43000100");
    InstalacionCuentas::ejecuta(inst->varnel(), "INSERT INTO notas (apli, emp, aux, Apte, Ejer, texto) VALUES ('C', '1', '43000100', 0, 0, 'x')");
    // A table declared with an account column that its database lacks: the
    // change meets it after the journal and the subaccounts were rewritten.
    db::TableDef t;
    t.name = "zzfallo";
    t.columns = {esquema::cuenta(db::col::text("zz_cuenta", 11))};
    registro.addMigration(db::kCompanyPrefix, {"999.001 zzfallo", "prueba", {db::op::CreateTable{t}}});
    InstalacionCuentas::ejecuta(inst->empresa(), "CREATE TABLE zzfallo (otra text)");
    EXPECT_THROW(CambiaNivel({1, 8, 10, "00"}, registro), db::DbError);
    EXPECT_EQ(empresa("SELECT dia_cuent FROM diario"), "43000100");
    EXPECT_EQ(empresa("SELECT may_cuenta FROM mayor"), "43000100");
    EXPECT_EQ(texto(inst->varnel(), "SELECT aux FROM notas"), "43000100");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT emp_niv_08 FROM EmpKovra WHERE emp_cod = 1"), "8");
    EXPECT_FALSE(inst->errores().errores.empty());
}

KOVRA_MOTORES(CambioNivelEmpresa);

// Every column whose name says it holds an account is tagged, in every table
// our registrations declare; bank account numbers and the chart's own codes
// are the known exceptions.
TEST(CambioNivelRegistro, EveryAccountNamedColumnIsTagged)
{
    db::SchemaRegistry r;
    cuentas::registerSchema(r);
    tablas::declaraMaestras(r);
    journal::registerSchema(r);
    ComunC::registerSchema(r);
    core::registerSchema(r);
    companies::registerSchema(r);
    const std::regex cuentaPorNombre("(^|_)(cuent|cta|contra|cobro|cueret|cpago)|cuenta|subcta|^cta", std::regex::icase);
    const std::set<std::string> excepciones = {
        // bank account numbers
        "may_cta", "emp_cta", "emp_cta2", "com_cta", "cta", "ban_cta", "ctaban",
        // the chart's codes (five digits at most) and texts
        "plan_cta", "plan_cta2", "contrasena", "contraseña", "clave_contra"};
    std::vector<std::string> sinEtiqueta;
    for (const auto& tipo : r.kinds())
        for (const auto& t : r.tables(tipo))
            for (const auto& c : t.columns) {
                std::string n = c.name;
                for (auto& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (std::regex_search(n, cuentaPorNombre) && c.tag.empty() && !excepciones.count(n))
                    sinEtiqueta.push_back(tipo + "." + t.name + "." + c.name);
            }
    EXPECT_TRUE(sinEtiqueta.empty()) << ::testing::PrintToString(sinEtiqueta);
}

} // namespace
