#pragma once
// Test fixture of the posting engine: a company database of its own (SQLite
// in a temporary folder, or a PostgreSQL database of its own when KOVRA_TEST_PG
// names a server) with the journal as journal/ declares it and the masters and
// due dates it reads, the open company and fiscal year pointed at it, and
// everything put back afterwards.
#include "testing/BaseDePruebas.h"
#include "platform/db/Connection.h"
#include "platform/db/Value.h"
#include "testing/PostgresTestDatabase.h"
#include "testing/TestSupport.h"

#include <map>
#include <memory>
#include <string>

namespace kovra::pruebas {

class EmpresaDiario {
public:
    explicit EmpresaDiario(Motor motor, const std::string& ejercicio = "2021");
    ~EmpresaDiario();
    EmpresaDiario(const EmpresaDiario&) = delete;
    EmpresaDiario& operator=(const EmpresaDiario&) = delete;

    const std::string& cadena() const { return cadena_; }
    db::Connection conexion() const { return db::Connection(cadena_); }

    // A journal line with the columns given; entry, line and year are set.
    void apunte(std::int64_t asiento, std::int64_t linea, std::int64_t ejer,
                const std::map<std::string, db::Value>& columnas = {});
    std::int64_t cuenta(const std::string& sql, const db::Params& p = {}) const;
    db::Value valor(const std::string& sql, const db::Params& p = {}) const;

private:
    struct Guardado;
    std::unique_ptr<testing::TempDir> carpeta_;
    std::unique_ptr<testing::PostgresTestDatabase> pg_;
    std::string cadena_;
    std::unique_ptr<Guardado> guardado_;
};

// The frame of the database tests: one company per test and backend, errors
// recorded instead of shown.
class PruebaDiario : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        empresa = std::make_unique<EmpresaDiario>(GetParam());
        errores = std::make_unique<ErroresGrabados>();
    }
    void TearDown() override
    {
        errores.reset();
        empresa.reset();
    }
    std::unique_ptr<EmpresaDiario> empresa;
    std::unique_ptr<ErroresGrabados> errores;
};

} // namespace kovra::pruebas
