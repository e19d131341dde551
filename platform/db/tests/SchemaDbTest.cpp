// Tables declared in code, created and upgraded by versioned migrations.
#include "testing/DbFixture.h"

#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <atomic>
#include <thread>

using namespace kovra::db;
using kovra::db::test::DbTest;

namespace {

TableDef cuentas()
{
    TableDef t;
    t.name = "Cuentas";
    t.columns = {col::text("cue_cod", 11).notNull(), col::text("cue_titulo", 40)};
    t.primaryKey = {"cue_cod"};
    return t;
}

// A registry like the one the subsystems fill: three steps for company
// databases, the second of which can be made to fail.
SchemaRegistry registryFor(bool failSecond, std::atomic<int>* runs = nullptr)
{
    SchemaRegistry r;
    r.addMigration("DaVav", {"008.001 cuentas", "plan de cuentas", {op::CreateTable{cuentas()}}});
    r.addMigration("DaVav",
                   {"008.002 saldo", "saldo de las cuentas",
                    {op::AddColumn{"Cuentas", col::real("cue_saldo").withDefault(0.0)},
                     op::Run{[failSecond, runs](Connection& c) {
                         if (runs) ++*runs;
                         c.execute("INSERT INTO Cuentas (cue_cod, cue_titulo) VALUES (?, ?)",
                                   {std::string("57000000"), std::string("Caja")});
                         if (failSecond) c.execute("INSERT INTO Cuentas (cue_cod) VALUES ('57000000')"); // repeats the key
                     }}}});
    r.addMigration("DaVav", {"008.003 indice", "", {op::CreateIndex{"Cuentas", {"ix_cuentas_titulo", {"cue_titulo"}, false}}}});
    r.addMigration("EmpreKovra", {"007.001 empresas", "", {op::Sql{"CREATE TABLE EmpKovra (emp_cod INTEGER PRIMARY KEY)", {}}}});
    return r;
}

class Migrations : public DbTest {};

TEST_P(Migrations, FirstRunAppliesEveryStepOfItsKind)
{
    const auto company = cs("DaVav3");
    const auto result = upgradeDatabase(company, registryFor(false));
    const std::vector<std::string> all = {"008.001 cuentas", "008.002 saldo", "008.003 indice"};
    EXPECT_EQ(result.applied, all);
    EXPECT_EQ(appliedMigrations(company), all);
    Connection c(company);
    EXPECT_TRUE(c.columnExists("Cuentas", "cue_saldo"));
    EXPECT_FALSE(c.tableExists("EmpKovra")); // another kind's table
    EXPECT_EQ(c.query("SELECT cue_titulo, cue_saldo FROM Cuentas").text("cue_titulo"), "Caja");
    // Running again changes nothing.
    EXPECT_TRUE(upgradeDatabase(company, registryFor(false)).applied.empty());
    EXPECT_EQ(std::get<std::int64_t>(c.scalar("SELECT COUNT(*) FROM Cuentas")), 1);
    // The registry knows the table as its migrations leave it.
    auto t = registryFor(false).table("DaVav", "cuentas");
    ASSERT_TRUE(t);
    EXPECT_NE(t->column("CUE_SALDO"), nullptr);
    EXPECT_EQ(t->indexes.size(), 1u);
}

TEST_P(Migrations, FailureKeepsThePreviousVersionAndTheNextStartResumes)
{
    const auto company = cs("DaVav4");
    try {
        upgradeDatabase(company, registryFor(true));
        ADD_FAILURE() << "the failing step went through";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), ErrorKind::UniqueViolation);
        EXPECT_NE(std::string(e.what()).find("008.002 saldo"), std::string::npos) << e.what();
    }
    EXPECT_EQ(appliedMigrations(company), std::vector<std::string>{"008.001 cuentas"});
    Connection c(company);
    EXPECT_TRUE(c.tableExists("Cuentas"));
    EXPECT_FALSE(c.columnExists("Cuentas", "cue_saldo")); // the column went with its step
    EXPECT_EQ(std::get<std::int64_t>(c.scalar("SELECT COUNT(*) FROM Cuentas")), 0);

    const auto result = upgradeDatabase(company, registryFor(false));
    EXPECT_EQ(result.applied, (std::vector<std::string>{"008.002 saldo", "008.003 indice"}));
    EXPECT_TRUE(c.columnExists("Cuentas", "cue_saldo"));
}

TEST_P(Migrations, LateRegisteredStepWithALowerIdStillRuns)
{
    const auto company = cs("DaVav5");
    auto r = registryFor(false);
    upgradeDatabase(company, r);
    r.addMigration("DaVav", {"006.001 tarde", "", {op::Sql{"CREATE TABLE Tarde (x INTEGER)", {}}}});
    EXPECT_EQ(upgradeDatabase(company, r).applied, std::vector<std::string>{"006.001 tarde"});
    EXPECT_TRUE(Connection(company).tableExists("Tarde"));
}

TEST_P(Migrations, IdsAreUniqueAndOrdered)
{
    SchemaRegistry r;
    r.addMigration("davav", {"010.002 b", "", {}});
    r.addMigration("DaVav", {"010.001 a", "", {}});
    r.addMigration("DAVAV9", {"002.000 z", "", {}}); // a company database names the same kind
    EXPECT_THROW(r.addMigration("DaVav", {"010.001 A", "", {}}), DbError);
    EXPECT_THROW(r.addMigration("DaVav", {"", "", {}}), DbError);
    EXPECT_THROW(r.addMigration("../x", {"1", "", {}}), DbError);
    std::vector<std::string> ids;
    for (const auto* m : r.migrations("DaVav12")) ids.push_back(m->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"002.000 z", "010.001 a", "010.002 b"}));
    EXPECT_THROW(
        {
            TransactionScope tx;
            upgradeDatabase(cs("DaVav6"), r);
        },
        DbError);
}

TEST_P(Migrations, TwoWorkstationsUpgradingTogetherApplyEachStepOnce)
{
    const auto company = cs("DaVav8");
    createDatabase(company);
    std::atomic<int> runs{0};
    const auto registry = registryFor(false, &runs);
    std::atomic<int> failures{0};
    auto workstation = [&] {
        try {
            upgradeDatabase(company, registry);
        } catch (const std::exception& e) {
            ++failures;
            ADD_FAILURE() << e.what();
        }
        closeCachedConnections();
    };
    std::thread a(workstation), b(workstation);
    a.join();
    b.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(appliedMigrations(company).size(), 3u);
    EXPECT_EQ(std::get<std::int64_t>(Connection(company).scalar("SELECT COUNT(*) FROM Cuentas")), 1);
}

KOVRA_MOTORES(Migrations);

} // namespace
