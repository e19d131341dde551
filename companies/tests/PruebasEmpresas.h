#pragma once
// The fixture of the company-database tests: an installation of its own per
// test (a data folder on SQLite; on PostgreSQL, when KOVRA_TEST_PG is set, a
// server database of the test process with its schemas emptied before each
// test), the process-wide strings pointing into it, the program's schema and
// procedures registered, and the user, the error window and the program's end
// played by recorders.
#include "core/data/ModSQL.h"
#include "testing/UsuarioGuionado.h"
#include "testing/ErroresGrabados.h"
#include "platform/db/Connection.h"
#include "testing/DbFixture.h"
#include "platform/os/Interaction.h"

#include <deque>
#include <string>
#include <vector>

namespace kovra::pruebas {

// The user and the error window, recorded (testing/).
using Usuario = testing::UsuarioGuionado;
using Errores = testing::ErroresGrabados;

class PruebaEmpresas : public db::test::DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and seeds the shared databases.
    void preparaInstalacion();
    // A company row of this program with its length and annual-accounts
    // model, and the process-wide company state pointing at it.
    void altaEmpresa(int codigo, int nivel, const std::string& modelo = "P");
    db::Connection empreKovra() const { return db::Connection(cs(db::kEmpreKovra)); }
    db::Connection empresa(int codigo) const { return db::Connection(cs(db::companyDatabase(codigo))); }
    // The first column of every row, as texts.
    static std::vector<std::string> columna(db::Connection c, const std::string& sql, const db::Params& p = {});

    Usuario usuario;
    Errores errores;
    int finales = 0;

private:
    struct Guardado;
    std::shared_ptr<Guardado> guardado_;
};

} // namespace kovra::pruebas
