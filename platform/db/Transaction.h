#pragma once
// One logical operation, one transaction.
//
//   {
//       kovra::db::TransactionScope tx;
//       Connection(company).execute("INSERT INTO diario ...", {...});
//       Connection(companies).execute("UPDATE DirKov ...", {...});
//       tx.commit();
//   } // without commit() (an exception, an early return) everything rolls back
//
// A scope belongs to the thread that opened it. While it is open every
// statement that thread runs through a cached Connection joins it, whatever
// logical database it names: a transaction starts on a physical connection
// the first time a statement uses it, and commit() of the outermost scope
// commits them all. Scopes nest as savepoints: an inner scope's commit()
// keeps its writes in the enclosing scope (they last if that one commits),
// and an inner scope that ends without commit() undoes only its own writes;
// the enclosing scope goes on as it was before the inner one began. So an
// importer can hold thousands of lines in one outer scope while a line that
// fails takes back only itself.
// A statement that fails inside a scope dooms the innermost open scope, on
// both backends alike (PostgreSQL cannot go on after an error in a
// transaction; SQLite is made to behave the same so a fault shows on the
// embedded backend too): later statements throw DbError (TransactionAborted)
// until that scope ends, and its commit() throws and undoes it. A failure
// in the outermost scope dooms the whole operation.
// Trial statements that may fail go through Connection::tryExecute.
//
// How several logical databases share one transaction:
//   - PostgreSQL: the installation is one server database with a schema per
//     logical database, so one physical connection serves them all; the
//     search path is switched to the statement's logical database.
//   - SQLite: a transaction over several files must live on one connection
//     (its commit is atomic across attached files in rollback-journal mode,
//     which the layer uses for that reason). Inside a scope, the first
//     statement's connection becomes the scope's connection for the whole
//     data folder; statements for other logical databases run on it with
//     their database attached, so no second connection ever waits for a lock
//     the scope itself holds. The transaction begins IMMEDIATE (write lock
//     first), so two workstations writing the same database queue up instead
//     of failing on a lock upgrade. Their unqualified table names are qualified with
//     their database where the scope connection's own database would
//     otherwise capture them (same table name in both), and so are the names
//     their CREATE statements make.
// Several installations in one scope commit one after the other (not atomic
// across installations; the program never does that).
//
// No scope may stay open while a window waits for the user: ask first, then
// write (see DESIGN: questions before transactions).
#include <cstddef>
#include <string_view>

namespace kovra::db {

class TransactionScope {
public:
    TransactionScope();
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Outermost scope: commits every physical connection the scope touched;
    // throws DbError when the scope is doomed or a commit fails (then every
    // connection not yet committed is rolled back). Inner scope: releases its
    // savepoints, or, when it is doomed, undoes its writes and throws DbError.
    void commit();
    // Rolls back now: everything (outermost) or this scope's writes (inner).
    void rollback();

    // Whether this thread has an open scope.
    static bool active();
    // Whether the thread's open scope is doomed.
    static bool doomed();

private:
    bool done_ = false;
    size_t level_ = 0; // 0: outermost; inner scopes count up

};

class Connection;

// Takes a table for writing until the thread's open scope ends, before the
// caller reads what it is about to write (the highest number of a series, a
// row that must not exist yet), so a second workstation doing the same waits
// for this commit instead of reading the same value. PostgreSQL: LOCK TABLE
// in SHARE ROW EXCLUSIVE mode (reads go on, writers queue). SQLite: the
// database file's write lock, taken by a write that changes nothing (the
// scope's IMMEDIATE begin covers only the files it had attached). The table
// is a name of the portable SQL (Table, Name.Table); anything else, and a
// call outside a scope, is refused with DbError (Usage).
void lockTableForWrite(Connection& connection, std::string_view table);

} // namespace kovra::db
