// Writes 100,000 journal-like rows (twelve columns of texts, numbers and
// dates) in one transaction and reads them back, once through the data layer
// and once through the raw sqlite3 API, and prints rows per second of each and
// their ratio. The layer should stay within twice the raw time.
//
//   bench_db_journal [rows]
#include "platform/db/Connection.h"
#include "platform/db/Schema.h"
#include "platform/db/Transaction.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace fs = std::filesystem;
using namespace kovra::db;
using Clock = std::chrono::steady_clock;

namespace {

struct Row {
    std::int64_t asien, lin;
    Date fecha, fechaOp;
    std::string cuenta, concepto, documento, nif, marca;
    double debe, haber;
};

Row makeRow(std::int64_t i)
{
    Row r;
    r.asien = i / 4 + 1;
    r.lin = i % 4 + 1;
    r.fecha = Date::ymd(2021, 1, 1).addDays(static_cast<int>(i % 365));
    r.fechaOp = r.fecha.addDays(-3);
    r.cuenta = std::to_string(43000000 + i % 5000);
    r.concepto = "Factura n. " + std::to_string(i) + " de Ñandú y Cía, S.L.";
    r.documento = "F-" + std::to_string(i);
    r.nif = "B" + std::to_string(10000000 + i % 7919);
    r.marca = i % 3 ? "N" : "S";
    r.debe = i % 2 ? static_cast<double>(i % 100000) / 100.0 : 0.0;
    r.haber = i % 2 ? 0.0 : static_cast<double>(i % 100000) / 100.0;
    return r;
}

double seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

struct Timing {
    double write = 0, read = 0;
    double checksum = 0;
};

Timing viaLayer(const fs::path& folder, std::int64_t rows)
{
    const std::string cs = ConnectionString::sqlite(folder.string(), "DaVav1").str();
    createDatabase(cs);
    Connection c(cs);
    TableDef t;
    t.name = "diario";
    t.columns = {col::integer("dia_asien").notNull(), col::integer("dia_lin").notNull(), col::integer("ejer").notNull(),
                 col::date("dia_fecha"),   col::text("dia_cuent", 11),     col::text("dia_concep", 60),
                 col::real("dia_debe"),    col::real("dia_haber"),         col::text("dia_docum", 20),
                 col::text("dia_nif", 15), col::date("dia_fechaop"),       col::flag("dia_marca")};
    t.primaryKey = {"ejer", "dia_asien", "dia_lin"};
    c.createTable(t);

    Timing out;
    auto t0 = Clock::now();
    {
        TransactionScope tx;
        const std::string sql = "INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, dia_concep, dia_debe, "
                                "dia_haber, dia_docum, dia_nif, dia_fechaop, dia_marca) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)";
        Params p(12);
        for (std::int64_t i = 0; i < rows; ++i) {
            Row r = makeRow(i);
            p[0] = r.asien;
            p[1] = r.lin;
            p[2] = std::int64_t{2021};
            p[3] = r.fecha;
            p[4] = std::move(r.cuenta);
            p[5] = std::move(r.concepto);
            p[6] = r.debe;
            p[7] = r.haber;
            p[8] = std::move(r.documento);
            p[9] = std::move(r.nif);
            p[10] = r.fechaOp;
            p[11] = std::move(r.marca);
            c.execute(sql, p);
        }
        tx.commit();
    }
    auto t1 = Clock::now();
    RowSet rs = c.query("SELECT dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, dia_concep, dia_debe, dia_haber, "
                        "dia_docum, dia_nif, dia_fechaop, dia_marca FROM diario ORDER BY ejer, dia_asien, dia_lin",
                        {}, CursorKind::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        out.checksum += static_cast<double>(rs.integer("dia_asien") + rs.integer("dia_lin") + rs.integer("ejer"));
        out.checksum += rs.date("dia_fecha").serial() + rs.date("dia_fechaop").serial();
        out.checksum += static_cast<double>(rs.text("dia_cuent").size() + rs.text("dia_concep").size() +
                                            rs.text("dia_docum").size() + rs.text("dia_nif").size() +
                                            rs.text("dia_marca").size());
        out.checksum += rs.number("dia_debe") - rs.number("dia_haber");
    }
    auto t2 = Clock::now();
    out.write = seconds(t0, t1);
    out.read = seconds(t1, t2);
    closeCachedConnections();
    return out;
}

void check(int rc, sqlite3* db, const char* what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "%s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

Timing viaRawSqlite(const fs::path& folder, std::int64_t rows)
{
    sqlite3* db = nullptr;
    const std::string file = (folder / "raw.db").string();
    check(sqlite3_open(file.c_str(), &db), db, "open");
    check(sqlite3_exec(db,
                       "CREATE TABLE diario (dia_asien INTEGER NOT NULL, dia_lin INTEGER NOT NULL, ejer INTEGER NOT NULL, "
                       "dia_fecha DATE, dia_cuent VARCHAR(11), dia_concep VARCHAR(60), dia_debe DOUBLE, dia_haber DOUBLE, "
                       "dia_docum VARCHAR(20), dia_nif VARCHAR(15), dia_fechaop DATE, dia_marca CHAR(1), "
                       "PRIMARY KEY (ejer, dia_asien, dia_lin))",
                       nullptr, nullptr, nullptr),
          db, "create");
    Timing out;
    auto t0 = Clock::now();
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
    sqlite3_stmt* ins = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO diario (dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, dia_concep, dia_debe, "
                             "dia_haber, dia_docum, dia_nif, dia_fechaop, dia_marca) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
                             -1, &ins, nullptr),
          db, "prepare");
    for (std::int64_t i = 0; i < rows; ++i) {
        const Row r = makeRow(i);
        const std::string f = r.fecha.iso(), fo = r.fechaOp.iso();
        sqlite3_bind_int64(ins, 1, r.asien);
        sqlite3_bind_int64(ins, 2, r.lin);
        sqlite3_bind_int64(ins, 3, 2021);
        sqlite3_bind_text(ins, 4, f.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 5, r.cuenta.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 6, r.concepto.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 7, r.debe);
        sqlite3_bind_double(ins, 8, r.haber);
        sqlite3_bind_text(ins, 9, r.documento.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 10, r.nif.c_str(), -1, SQLITE_STATIC);
        sqlite3_bind_text(ins, 11, fo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 12, r.marca.c_str(), -1, SQLITE_STATIC);
        check(sqlite3_step(ins), db, "insert");
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
    auto t1 = Clock::now();
    sqlite3_stmt* sel = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT dia_asien, dia_lin, ejer, dia_fecha, dia_cuent, dia_concep, dia_debe, dia_haber, "
                             "dia_docum, dia_nif, dia_fechaop, dia_marca FROM diario ORDER BY ejer, dia_asien, dia_lin",
                             -1, &sel, nullptr),
          db, "prepare");
    auto text = [&](int col) {
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(sel, col)),
                           static_cast<size_t>(sqlite3_column_bytes(sel, col)));
    };
    while (sqlite3_step(sel) == SQLITE_ROW) {
        out.checksum += static_cast<double>(sqlite3_column_int64(sel, 0) + sqlite3_column_int64(sel, 1) +
                                            sqlite3_column_int64(sel, 2));
        out.checksum += Date::parseIso(text(3))->serial() + Date::parseIso(text(10))->serial();
        out.checksum += static_cast<double>(text(4).size() + text(5).size() + text(8).size() + text(9).size() +
                                            text(11).size());
        out.checksum += sqlite3_column_double(sel, 6) - sqlite3_column_double(sel, 7);
    }
    sqlite3_finalize(sel);
    auto t2 = Clock::now();
    sqlite3_close(db);
    out.write = seconds(t0, t1);
    out.read = seconds(t1, t2);
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    const std::int64_t rows = argc > 1 ? std::atoll(argv[1]) : 100000;
    std::random_device rd;
    const fs::path folder = fs::temp_directory_path() / ("kovra-bench-" + std::to_string(rd()));
    fs::create_directories(folder);
    const Timing raw = viaRawSqlite(folder, rows);
    const Timing ours = viaLayer(folder, rows);
    fs::remove_all(folder);

    auto rate = [&](double s) { return s > 0 ? static_cast<double>(rows) / s : 0.0; };
    std::printf("%lld rows, SQLite\n", static_cast<long long>(rows));
    std::printf("%-10s %14s %14s %14s\n", "", "write rows/s", "read rows/s", "total s");
    std::printf("%-10s %14.0f %14.0f %14.3f\n", "raw", rate(raw.write), rate(raw.read), raw.write + raw.read);
    std::printf("%-10s %14.0f %14.0f %14.3f\n", "kovra::db", rate(ours.write), rate(ours.read), ours.write + ours.read);
    const double ratio = (ours.write + ours.read) / (raw.write + raw.read);
    std::printf("ratio (kovra::db time / raw time): write %.2f, read %.2f, total %.2f\n", ours.write / raw.write,
                ours.read / raw.read, ratio);
    if (raw.checksum != ours.checksum) {
        std::fprintf(stderr, "checksums differ: %.3f vs %.3f\n", raw.checksum, ours.checksum);
        return 2;
    }
    return 0;
}
