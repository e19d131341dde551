#pragma once
// The one throw-away installation of the tests: a temporary root that is the
// installation of the test (os::ScopedInstallation), its data folder
// "C:\zudivir\datos" holding the SQLite databases or, when the backend is
// PostgreSQL, a server database of its own (KOVRA_TEST_PG), and the whole
// process state but what its own objects put back (EstadoGuardado) restored
// when it goes. Its databases are made by the program's own schema
// registration (db::upgradeDatabase over a registry the caller fills with
// what the code under test declares).
//
// The fixtures of the libraries are thin uses of it: the company routines
// (EmpresaDePruebas.h), the account routines (InstalacionCuentas.h), the
// shell (core/tests/InstalacionPrueba.h, InstalacionDePruebas.h), the company
// databases (companies/tests/PruebasEmpresas.h).
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/os/Paths.h"
#include "testing/EstadoPruebas.h"
#include "testing/PostgresTestDatabase.h"
#include "testing/TestSupport.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kovra::testing {

class Instalacion {
public:
    // The Windows-form folders of the installation.
    static constexpr const char* kBase = "C:\\zudivir";
    static constexpr const char* kDatos = "C:\\zudivir\\datos";
    static constexpr const char* kPrograma = "C:\\zudivir\\DAVAV";

    // `subcarpeta`: the installation's root below the temporary folder (empty:
    // the temporary folder itself), for a root that a command creates.
    explicit Instalacion(db::Backend motor, const std::filesystem::path& subcarpeta = {});
    ~Instalacion();
    Instalacion(const Instalacion&) = delete;
    Instalacion& operator=(const Instalacion&) = delete;

    db::Backend motor() const { return motor_; }
    // The temporary folder (the installation's root unless `subcarpeta`).
    const std::filesystem::path& raiz() const { return raiz_.path(); }
    std::filesystem::path ruta(const std::string& windows) const { return os::resolvePath(windows); }
    // The PostgreSQL test server's keywords (empty on SQLite).
    const std::vector<std::pair<std::string, std::string>>& servidorPg() const { return servidorPg_; }

    // The connection string of a logical database of this installation.
    std::string cadena(const std::string& baseDatos) const;
    std::string cadenaEmpresa(std::int32_t codigo) const { return cadena(db::companyDatabase(codigo)); }

    // Points the process-wide data folder and the strings of the shared
    // databases (companies, maker's, common, tax forms) at this installation;
    // no company open.
    void apuntaBasesCompartidas() const;
    // Creates (or brings up to date) each database with the tables `registro` declares.
    void creaBases(const db::SchemaRegistry& registro, std::initializer_list<std::string> bases) const;
    void creaBases(const db::SchemaRegistry& registro, const std::vector<std::string>& bases) const;

private:
    // First member: taken before anything changes, put back last.
    EstadoGuardado estado_;
    db::Backend motor_;
    TempDir raiz_;
    std::unique_ptr<os::ScopedInstallation> instalacion_;
    std::unique_ptr<PostgresTestDatabase> pg_;
    std::vector<std::pair<std::string, std::string>> servidorPg_;
};

} // namespace kovra::testing
