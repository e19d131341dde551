// One logical operation, one transaction, across logical databases.
#include "testing/DbFixture.h"

#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

using namespace kovra::db;
using kovra::db::test::DbTest;

namespace {

class Transactions : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        company = created("DaVav1");
        companies = created(kEmpreKovra);
        TableDef diario;
        diario.name = "diario";
        diario.columns = {col::integer("dia_asien").notNull(), col::text("dia_cuent", 11)};
        diario.primaryKey = {"dia_asien"};
        Connection(company).createTable(diario);
        TableDef dir;
        dir.name = "DirKov";
        dir.columns = {col::text("dir_nif", 15).notNull(), col::text("dir_nombre", 40)};
        dir.primaryKey = {"dir_nif"};
        Connection(companies).createTable(dir);
    }
    std::int64_t rows(const std::string& cs, const std::string& table)
    {
        return std::get<std::int64_t>(Connection(cs).scalar("SELECT COUNT(*) FROM " + table));
    }
    std::string company, companies;
};

TEST_P(Transactions, FailureHalfwayLeavesBothDatabasesUnchanged)
{
    {
        TransactionScope tx;
        Connection(companies).execute("INSERT INTO DirKov (dir_nif, dir_nombre) VALUES (?, ?)",
                                      {std::string("B12345678"), std::string("Nueva")});
        Connection(company).execute("INSERT INTO diario (dia_asien, dia_cuent) VALUES (1, '43000001')");
        // The second line repeats the key: the whole operation must go.
        EXPECT_THROW(Connection(company).execute("INSERT INTO diario (dia_asien, dia_cuent) VALUES (1, '70000000')"), DbError);
        EXPECT_TRUE(TransactionScope::doomed());
        // Nothing more runs in a doomed operation, and it cannot be committed.
        try {
            Connection(companies).execute("UPDATE DirKov SET dir_nombre = 'x'");
            ADD_FAILURE();
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), ErrorKind::TransactionAborted);
        }
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_EQ(rows(companies, "DirKov"), 0);
    EXPECT_EQ(rows(company, "diario"), 0);
}

// The table write lock: what one workstation takes before reading what it
// will write keeps another one's writes out until it commits, also for a
// table in a logical database the scope reached after its first statement.
TEST_P(Transactions, TableWriteLockHoldsOtherWritersUntilCommit)
{
    {
        Connection c(companies);
        EXPECT_THROW(lockTableForWrite(c, "DirKov"), DbError) << "outside a scope";
        TransactionScope tx;
        EXPECT_THROW(lockTableForWrite(c, "DirKov; DELETE FROM DirKov"), DbError) << "not a table name";
    }
    using Clock = std::chrono::steady_clock;
    std::atomic<bool> locked{false};
    Clock::time_point committed, written;
    std::string failure;
    std::thread first([&] {
        try {
            {
                TransactionScope tx;
                Connection(company).execute("INSERT INTO diario (dia_asien, dia_cuent) VALUES (1, '43000001')");
                Connection c(companies);
                lockTableForWrite(c, "DirKov");
                locked = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                c.execute("INSERT INTO DirKov (dir_nif, dir_nombre) VALUES ('A1', 'primero')");
                committed = Clock::now();
                tx.commit();
            }
            closeCachedConnections();
        } catch (const std::exception& e) {
            locked = true;
            failure += e.what();
        }
    });
    std::thread second([&] {
        try {
            while (!locked) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            Connection(companies).execute("INSERT INTO DirKov (dir_nif, dir_nombre) VALUES ('B2', 'segundo')");
            written = Clock::now();
            closeCachedConnections();
        } catch (const std::exception& e) {
            failure += e.what();
        }
    });
    first.join();
    second.join();
    ASSERT_EQ(failure, "");
    EXPECT_GE(written, committed);
    EXPECT_EQ(rows(companies, "DirKov"), 2);
}

TEST_P(Transactions, ExceptionRollsBackAndCommitKeeps)
{
    auto post = [&](bool fail) {
        TransactionScope tx;
        Connection(company).execute("INSERT INTO diario (dia_asien, dia_cuent) VALUES (?, '43000001')", {std::int64_t{fail ? 2 : 1}});
        {
            TransactionScope inner; // its writes last only if the outer one commits
            Connection(companies).execute("INSERT INTO DirKov (dir_nif) VALUES (?)", {std::string(fail ? "X2" : "X1")});
            inner.commit();
        }
        if (fail) throw std::runtime_error("el usuario canceló");
        tx.commit();
    };
    post(false);
    EXPECT_THROW(post(true), std::runtime_error);
    EXPECT_EQ(rows(company, "diario"), 1);
    EXPECT_EQ(rows(companies, "DirKov"), 1);
    EXPECT_FALSE(TransactionScope::active());
}

// Inner scopes are savepoints: whatever ends an inner scope without its
// commit (no commit, rollback(), a failed statement) takes back that scope's
// writes in every logical database it reached, and the enclosing scope goes
// on and commits the rest.
TEST_P(Transactions, InnerScopeUndoesOnlyItself)
{
    enum class Fin { Commit, NoCommit, Rollback, FailedStatement, FailedInInnermost };
    struct Case {
        const char* name;
        Fin fin;
        std::int64_t diario, dirkov; // rows after the outer commit
    };
    const Case cases[] = {
        {"commit", Fin::Commit, 3, 2},
        {"ends without commit", Fin::NoCommit, 2, 1},
        {"rollback", Fin::Rollback, 2, 1},
        {"failed statement", Fin::FailedStatement, 2, 1},
        // A failure two levels down dooms only the innermost scope; the middle
        // one still commits its own row.
        {"failure in a scope inside it", Fin::FailedInInnermost, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connection(company).execute("DELETE FROM diario");
        Connection(companies).execute("DELETE FROM DirKov");
        {
            TransactionScope tx;
            Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (1)");
            Connection(companies).execute("INSERT INTO DirKov (dir_nif) VALUES ('A1')");
            {
                TransactionScope inner;
                Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (2)");
                Connection(companies).execute("INSERT INTO DirKov (dir_nif) VALUES ('B2')");
                switch (c.fin) {
                case Fin::Commit: inner.commit(); break;
                case Fin::NoCommit: break;
                case Fin::Rollback:
                    inner.rollback();
                    EXPECT_FALSE(TransactionScope::doomed());
                    break;
                case Fin::FailedStatement:
                    EXPECT_THROW(Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (1)"), DbError);
                    EXPECT_TRUE(TransactionScope::doomed());
                    try {
                        Connection(companies).execute("INSERT INTO DirKov (dir_nif) VALUES ('C3')");
                        ADD_FAILURE() << "a doomed scope ran a statement";
                    } catch (const DbError& e) {
                        EXPECT_EQ(e.kind(), ErrorKind::TransactionAborted);
                    }
                    EXPECT_THROW(inner.commit(), DbError);
                    EXPECT_FALSE(TransactionScope::doomed());
                    break;
                case Fin::FailedInInnermost: {
                    {
                        TransactionScope innermost;
                        Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (4)");
                        EXPECT_THROW(Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (2)"), DbError);
                    }
                    EXPECT_FALSE(TransactionScope::doomed());
                    inner.commit();
                    break;
                }
                }
            }
            // The enclosing scope goes on: reads see what stayed, writes run.
            Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (3)");
            tx.commit();
        }
        EXPECT_EQ(rows(company, "diario"), c.diario);
        EXPECT_EQ(rows(companies, "DirKov"), c.dirkov);
    }
}

TEST_P(Transactions, NestedScopesUnwindInOrder)
{
    // A committed inner scope inside one that is then undone goes with it;
    // a logical database first reached three levels down goes too.
    {
        TransactionScope tx;
        Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (1)");
        {
            TransactionScope middle;
            Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (2)");
            {
                TransactionScope inner;
                Connection(companies).execute("INSERT INTO DirKov (dir_nif) VALUES ('A1')");
                inner.commit();
            }
            EXPECT_EQ(rows(companies, "DirKov"), 1);
        } // no commit
        EXPECT_EQ(rows(companies, "DirKov"), 0);
        EXPECT_EQ(rows(company, "diario"), 1);
        tx.commit();
    }
    EXPECT_EQ(rows(company, "diario"), 1);
    EXPECT_EQ(rows(companies, "DirKov"), 0);

    // A failure in the outermost scope after a committed inner one dooms it all.
    {
        TransactionScope tx;
        {
            TransactionScope inner;
            Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (5)");
            inner.commit();
        }
        EXPECT_THROW(Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (1)"), DbError);
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_EQ(rows(company, "diario"), 1);
}

// The importer's shape: many lines in one outer scope, each in its own inner
// scope; the lines that fail are the only ones missing.
TEST_P(Transactions, ImporterKeepsTheLinesThatWorked)
{
    {
        TransactionScope tx;
        int failed = 0;
        for (int i = 1; i <= 200; ++i) {
            try {
                TransactionScope line;
                Connection(company).execute("INSERT INTO diario (dia_asien, dia_cuent) VALUES (?, 'x')", {std::int64_t{i}});
                // Every tenth line repeats an earlier key in its second statement.
                Connection(company).execute("INSERT INTO diario (dia_asien, dia_cuent) VALUES (?, 'y')",
                                            {std::int64_t{i % 10 == 0 ? i : 1000 + i}});
                line.commit();
            } catch (const DbError&) {
                ++failed;
            }
        }
        EXPECT_EQ(failed, 20);
        tx.commit();
    }
    EXPECT_EQ(rows(company, "diario"), 2 * 180);
    EXPECT_EQ(std::get<std::int64_t>(Connection(company).scalar("SELECT COUNT(*) FROM diario WHERE dia_asien = 10")), 0);
}

// Writes whose answer nobody waits for (executeNoWait): on PostgreSQL their
// failure arrives later, at the next statement that waits, at the end of
// their scope or at commit, and must undo exactly what a failure at the write
// itself undoes. On SQLite they fail at once; the outcome is the same.
TEST_P(Transactions, WritesSentWithoutWaitingFailWhereTheyBelong)
{
    const std::string insert = "INSERT INTO diario (dia_asien, dia_cuent) VALUES (?, ?)";
    // Sends a write; answers whether it failed at once. A statement seen
    // before is prepared, so on PostgreSQL it travels without waiting.
    auto send = [&](std::int64_t asien) {
        try {
            Connection(company).executeNoWait(insert, {asien, std::string("n")});
            return false;
        } catch (const DbError&) {
            return true;
        }
    };
    auto keys = [&] {
        std::string out;
        RowSet rs = Connection(company).query("SELECT dia_asien FROM diario ORDER BY dia_asien");
        for (; !rs.eof(); rs.moveNext()) out += std::to_string(std::get<std::int64_t>(rs.value(0))) + " ";
        return out;
    };
    enum class Donde { Commit, NextRead, InnerCommit, DeeperScope, Trial, InnerRollback };
    struct Case {
        const char* name;
        Donde where;
        bool committed; // the outermost commit succeeds
        const char* rows;
    };
    const Case cases[] = {
        {"fails at the outer commit", Donde::Commit, false, ""},
        {"fails at the next read", Donde::NextRead, false, ""},
        {"fails at the inner scope's commit: only that scope goes", Donde::InnerCommit, true, "1 3 "},
        {"arrives inside a deeper scope: the scope that wrote it goes", Donde::DeeperScope, true, "1 3 "},
        {"arrives at a trial statement: the trial fails, the scope is doomed", Donde::Trial, false, ""},
        {"inner scope undone before it arrives: nothing else fails", Donde::InnerRollback, true, "1 3 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Connection(company).execute("DELETE FROM diario");
        Connection(company).execute(insert, {std::int64_t{99}, std::string("prepara")});
        Connection(company).execute("DELETE FROM diario");
        bool committed = false;
        {
            TransactionScope tx;
            EXPECT_FALSE(send(1));
            switch (c.where) {
            case Donde::Commit: {
                const bool now = send(1); // repeats the key
                EXPECT_EQ(now, backend() == Backend::Sqlite);
                break;
            }
            case Donde::NextRead:
                if (!send(1)) EXPECT_THROW(Connection(company).scalar("SELECT COUNT(*) FROM diario"), DbError);
                EXPECT_TRUE(TransactionScope::doomed());
                break;
            case Donde::InnerCommit: {
                TransactionScope inner;
                EXPECT_FALSE(send(2));
                send(1);
                EXPECT_THROW(inner.commit(), DbError);
                EXPECT_FALSE(TransactionScope::doomed());
                break;
            }
            case Donde::DeeperScope: {
                TransactionScope inner;
                EXPECT_FALSE(send(2));
                send(1);
                {
                    TransactionScope deeper;
                    Connection(companies).tryExecute("INSERT INTO DirKov (dir_nif) VALUES ('A1')");
                    EXPECT_THROW(Connection(company).scalar("SELECT COUNT(*) FROM diario"), DbError);
                }
                EXPECT_THROW(inner.commit(), DbError);
                EXPECT_FALSE(TransactionScope::doomed());
                break;
            }
            case Donde::Trial:
                send(1);
                EXPECT_FALSE(Connection(company).tryExecute("SELECT COUNT(*) FROM diario"));
                EXPECT_TRUE(TransactionScope::doomed());
                break;
            case Donde::InnerRollback: {
                TransactionScope inner;
                EXPECT_FALSE(send(2));
                send(1);
                break; // no commit
            }
            }
            // The enclosing scope goes on where the failure took only an inner one.
            if (c.committed) Connection(company).execute(insert, {std::int64_t{3}, std::string("n")});
            try {
                tx.commit();
                committed = true;
            } catch (const DbError&) {
            }
        }
        EXPECT_EQ(committed, c.committed);
        EXPECT_EQ(keys(), c.rows);
        EXPECT_EQ(rows(companies, "DirKov"), 0);
    }
}

// The importer again, its lines written without waiting: a line's failure
// shows at its own commit, and a long run of writes in one scope is sent in
// parts without losing a failure among them.
TEST_P(Transactions, ImporterWritingWithoutWaitingKeepsTheLinesThatWorked)
{
    const std::string insert = "INSERT INTO diario (dia_asien, dia_cuent) VALUES (?, ?)";
    {
        TransactionScope tx;
        int failed = 0;
        for (int i = 1; i <= 200; ++i) {
            try {
                TransactionScope line;
                Connection c(company);
                c.executeNoWait(insert, {std::int64_t{i}, std::string("x")});
                c.executeNoWait(insert, {std::int64_t{i % 10 == 0 ? i : 1000 + i}, std::string("y")});
                line.commit();
            } catch (const DbError&) {
                ++failed;
            }
        }
        EXPECT_EQ(failed, 20);
        tx.commit();
    }
    EXPECT_EQ(rows(company, "diario"), 2 * 180);

    Connection(company).execute("DELETE FROM diario");
    {
        TransactionScope tx;
        Connection c(company);
        bool failedNow = false;
        for (int i = 1; i <= 1000 && !failedNow; ++i) {
            try {
                c.executeNoWait(insert, {std::int64_t{i == 20 ? 1 : i}, std::string("x")});
            } catch (const DbError&) {
                failedNow = true;
            }
        }
        EXPECT_THROW(tx.commit(), DbError);
    }
    EXPECT_EQ(rows(company, "diario"), 0);
}

TEST_P(Transactions, ReadsInsideSeeTheOperationsOwnWritesOthersDoNot)
{
    TransactionScope tx;
    Connection(company).execute("INSERT INTO diario (dia_asien) VALUES (1)");
    EXPECT_EQ(rows(company, "diario"), 1);
    // A trial statement that fails does not spoil the operation.
    DbError err(ErrorKind::Other, 0, "");
    EXPECT_FALSE(Connection(company).tryExecute("SELECT nada FROM diario", {}, &err));
    EXPECT_EQ(err.kind(), ErrorKind::NoSuchColumn);
    EXPECT_FALSE(Connection(company).tableExists("no_existe"));
    EXPECT_FALSE(TransactionScope::doomed());
    Connection(companies).execute("INSERT INTO DirKov (dir_nif) VALUES ('A1')");
    tx.commit();
    EXPECT_EQ(rows(companies, "DirKov"), 1);
    EXPECT_EQ(rows(company, "diario"), 1);
}

TEST_P(Transactions, CrossDatabaseWritesInOneScopeDoNotLockThemselvesOut)
{
    {
        TransactionScope tx;
        // The company connection writes the companies database by name, then
        // the companies database is written on its own: one transaction.
        Connection(company).execute("INSERT INTO EmpreKovra.DirKov (dir_nif) VALUES ('Q1')");
        Connection(companies).execute("UPDATE DirKov SET dir_nombre = 'uno' WHERE dir_nif = 'Q1'");
        Connection(company).execute(
            "INSERT INTO diario (dia_asien, dia_cuent) SELECT 1, dir_nif FROM EmpreKovra.DirKov WHERE dir_nombre = 'uno'");
        tx.commit();
    }
    EXPECT_EQ(std::get<std::string>(Connection(company).scalar("SELECT dia_cuent FROM diario")), "Q1");
    {
        TransactionScope tx;
        Connection(companies).execute("DELETE FROM DirKov");
        Connection(company).execute("DELETE FROM diario");
        Connection(companies).execute("INSERT INTO DaVav1.diario (dia_asien) VALUES (7)");
        // rolled back
    }
    EXPECT_EQ(rows(companies, "DirKov"), 1);
    EXPECT_EQ(rows(company, "diario"), 1);
}

TEST_P(Transactions, SameTableNameInTwoCompaniesStaysApart)
{
    const std::string other = created("DaVav2");
    TableDef diario;
    diario.name = "diario";
    diario.columns = {col::integer("dia_asien").notNull(), col::text("dia_cuent", 11)};
    diario.primaryKey = {"dia_asien"};
    {
        TransactionScope tx;
        Connection(company).execute("INSERT INTO diario (dia_asien, dia_cuent) VALUES (1, 'uno')");
        Connection(other).createTable(diario); // created in DaVav2, not in DaVav1
        Connection(other).execute("INSERT INTO diario (dia_asien, dia_cuent) SELECT dia_asien, 'dos' FROM DaVav1.diario");
        Connection(other).execute("UPDATE diario SET dia_asien = dia_asien + 10");
        tx.commit();
    }
    EXPECT_EQ(std::get<std::string>(Connection(company).scalar("SELECT dia_cuent FROM diario")), "uno");
    EXPECT_EQ(std::get<std::int64_t>(Connection(company).scalar("SELECT dia_asien FROM diario")), 1);
    EXPECT_EQ(std::get<std::string>(Connection(other).scalar("SELECT dia_cuent FROM diario")), "dos");
    EXPECT_EQ(std::get<std::int64_t>(Connection(other).scalar("SELECT dia_asien FROM diario")), 11);
}

KOVRA_MOTORES(Transactions);

} // namespace
