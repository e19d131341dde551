#pragma once
// The fixture of the company-database tests: the tests' installation
// (testing/Instalacion.h) per test and backend, the process-wide strings
// pointing into it, the program's schema and procedures registered, and the
// user, the error window and the program's end played by recorders.
#include "core/data/ModSQL.h"
#include "testing/UsuarioGuionado.h"
#include "testing/ErroresGrabados.h"
#include "platform/db/Connection.h"
#include "testing/Instalacion.h"
#include "testing/Motores.h"
#include "platform/os/Interaction.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kovra::pruebas {

// The user and the error window, recorded (testing/).
using Usuario = testing::UsuarioGuionado;
using Errores = testing::ErroresGrabados;

class PruebaEmpresas : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates and seeds the shared databases.
    void preparaInstalacion();
    // A company row of this program with its length and annual-accounts
    // model, and the process-wide company state pointing at it.
    void altaEmpresa(int codigo, int nivel, const std::string& modelo = "P");
    // The connection string of a logical database of this test's installation.
    std::string cs(const std::string& baseDatos) const { return inst_->cadena(baseDatos); }
    // Creates the logical database (empty) and answers its string.
    std::string created(const std::string& baseDatos) const;
    db::Backend backend() const { return GetParam(); }
    db::Connection empreKovra() const { return db::Connection(cs(db::kEmpreKovra)); }
    db::Connection empresa(int codigo) const { return db::Connection(cs(db::companyDatabase(codigo))); }
    // The first column of every row, as texts.
    static std::vector<std::string> columna(db::Connection c, const std::string& sql, const db::Params& p = {});

    Usuario usuario;
    Errores errores;
    int finales = 0;

private:
    std::unique_ptr<::kovra::testing::Instalacion> inst_;
};

} // namespace kovra::pruebas
