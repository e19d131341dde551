// The whole schema as the program registers it: this library first (it owns
// the tables of the company databases and of the company master), then the
// libraries below it. Checked over the complete list of migrations of every
// database kind.
#include "companies/Esquema.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/common/EsquemaNucleo.h"
#include "core/data/ComunCEsquema.h"
#include "core/data/EsquemaCuentas.h"
#include "core/data/EsquemaRutinasComunes.h"
#include "journal/ClsDiario.h"
#include "platform/db/ConnectionString.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

using namespace kovra;

namespace {

db::SchemaRegistry completo()
{
    db::SchemaRegistry r;
    companies::registerSchema(r);
    journal::registerSchema(r);
    cuentas::registerSchema(r);
    ComunC::registerSchema(r);
    core::registerSchema(r);
    core::registerNotasSchema(r);
    core::registerRutinasComunesSchema(r);
    return r;
}

std::string minusculas(std::string s)
{
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

TEST(EsquemaCompleto, IdsAreWellFormedUniqueAndInOrder)
{
    const auto r = completo();
    const std::regex forma(R"(\d{3}\.\d{3} \S.*)");
    for (const auto& tipo : r.kinds()) {
        std::set<std::string> vistos;
        std::string anterior;
        for (const db::Migration* m : r.migrations(tipo)) {
            EXPECT_TRUE(std::regex_match(m->id, forma)) << tipo << ": " << m->id;
            EXPECT_TRUE(vistos.insert(minusculas(m->id)).second) << tipo << ": " << m->id;
            EXPECT_LT(anterior, m->id) << tipo;
            EXPECT_FALSE(m->operations.empty()) << tipo << ": " << m->id;
            anterior = m->id;
        }
    }
}

TEST(EsquemaCompleto, EveryTableIsCreatedOnceAndChangedOnlyAfterItsCreation)
{
    const auto r = completo();
    for (const auto& tipo : r.kinds()) {
        std::map<std::string, std::string> creadas; // table -> migration that creates it
        for (const db::Migration* m : r.migrations(tipo))
            for (const auto& op : m->operations) {
                if (auto c = std::get_if<db::op::CreateTable>(&op)) {
                    EXPECT_TRUE(creadas.emplace(minusculas(c->table.name), m->id).second)
                        << tipo << ": " << c->table.name << " created again by " << m->id;
                } else if (auto a = std::get_if<db::op::AddColumn>(&op)) {
                    EXPECT_TRUE(creadas.count(minusculas(a->table))) << tipo << ": " << m->id << " before " << a->table;
                } else if (auto i = std::get_if<db::op::CreateIndex>(&op)) {
                    EXPECT_TRUE(creadas.count(minusculas(i->table))) << tipo << ": " << m->id << " before " << i->table;
                }
            }
    }
}

TEST(EsquemaCompleto, TheMastersOfACompanyHaveTheLayoutOfTheirTemplates)
{
    // The template copy reads the template tables by the columns of the
    // company tables; both come from one declaration.
    const auto r = completo();
    for (const char* t : {"Plan", "mayor", "concecta", "fpagos", "predefin", "prednuevo", "Fijos"}) {
        const auto empresa = r.table(db::kCompanyPrefix, t);
        const auto tipo = r.table(db::kEmpreKovra, t);
        ASSERT_TRUE(empresa && tipo) << t;
        ASSERT_EQ(empresa->columns.size(), tipo->columns.size()) << t;
        for (std::size_t i = 0; i < empresa->columns.size(); ++i)
            EXPECT_EQ(empresa->columns[i].name, tipo->columns[i].name) << t;
    }
    // The chart keeps the six columns in the order the copies name them.
    std::vector<std::string> plan;
    const auto sinAnimoLucro = r.table(db::kEmpreKovra, "PlanSinAnimoLucro");
    ASSERT_TRUE(sinAnimoLucro);
    for (const auto& c : sinAnimoLucro->columns) plan.push_back(c.name);
    EXPECT_EQ(plan, (std::vector<std::string>{"Plan_cta", "Plan_nom", "Plan_niv", "Plan_per", "Plan_amor",
                                              "Plan_ocultar"}));
}

TEST(EsquemaCompleto, RegisteringTwiceAddsNothing)
{
    auto r = completo();
    std::size_t antes = 0;
    for (const auto& tipo : r.kinds()) antes += r.migrations(tipo).size();
    companies::registerSchema(r);
    std::size_t despues = 0;
    for (const auto& tipo : r.kinds()) despues += r.migrations(tipo).size();
    EXPECT_EQ(antes, despues);
}
