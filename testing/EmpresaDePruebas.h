#pragma once
// Test fixture of the company routines: a throw-away installation (its own
// data folder on SQLite or, when KOVRA_TEST_PG names a server, a PostgreSQL
// database of its own) with the companies, shared and tax-forms databases,
// the whole process state (os::ScopedState) put back afterwards, a scripted
// user, and helpers that write company rows and company databases.
//
// Every table comes from the program's own schema registration: the data
// layer's (ComunC, accounts, shared routines), the shared master tables
// (TablasMaestras.h: companies, fiscal years, subaccounts, directory,
// co-owners, permissions, notes) and the journal's. A case that needs a null
// where a table has a default writes the null itself.
#include "testing/BaseDePruebas.h"
#include "testing/Instalacion.h"
#include "testing/UsuarioGuionado.h"
#include "core/data/ComunCEnganches.h"
#include "platform/db/Schema.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "testing/PostgresTestDatabase.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovra::pruebas {

// Plays the user: a question nobody queued an answer for fails the test.
struct Usuario : testing::UsuarioGuionado {
    Usuario() { preguntasGuionadas = true; }
};

class Instalacion {
public:
    explicit Instalacion(Motor motor);
    ~Instalacion();
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;

    std::string cadena(const std::string& baseDatos) const { return base_.cadena(baseDatos); }
    const db::SchemaRegistry& registro() const { return registro_; }
    const std::filesystem::path& raiz() const { return base_.raiz(); }

    // A company row of this application with its directory entry ("GARCIA
    // LOPEZ ANA", NIF "12345678Z"), level 8; `columnas` overrides or adds
    // EmpKovra columns.
    void insertaEmpresa(std::int32_t codigo, const std::map<std::string, db::Value>& columnas = {});
    // The company database with its tables.
    void creaBaseEmpresa(std::int32_t codigo);
    // A journal line of the year with the columns given (asiento, linea and
    // ejer are set).
    void insertaApunte(std::int32_t codigo, std::int64_t asiento, std::int64_t linea,
                       std::map<std::string, db::Value> columnas);
    std::int64_t cuenta(const std::string& cadena, const std::string& sql, const db::Params& p = {}) const;

private:
    testing::Instalacion base_; // the installation, its databases and the process state put back
    db::SchemaRegistry registro_;
};

// The usual frame: one installation per test and backend, a scripted user,
// recorded errors, recorded hooks.
class PruebaEmpresa : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<Instalacion> inst;
    std::unique_ptr<Usuario> usuario;
    std::unique_ptr<ErroresGrabados> errores;
    std::vector<std::string> progreso; // "+texto" opened, "=texto" rewritten, "-" closed
    int diariosMostrados = 0;
    bool diarioConApuntes = false;
    std::vector<std::string> alertas;
};

} // namespace kovra::pruebas
