#pragma once
// Test fixtures of the shell: a throw-away installation (root folder, the
// process-wide folders and connection strings, the shared databases) on
// SQLite or, when KOVRA_TEST_PG names a server, on a PostgreSQL database of
// its own; and a user played by a script for os::interaction().
#include "core/common/MMainConfiguracion.h"
#include "testing/UsuarioGuionado.h"
#include "platform/db/ConnectionString.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "testing/PostgresTestDatabase.h"
#include "testing/Motores.h"
#include "testing/TestSupport.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovra::prueba {

// Records every message and answers with the queued codes (1 when none).
using UsuarioGuionado = testing::UsuarioGuionado;

// The installation under a temporary root, with the program folder
// "C:\zudivir\DAVAV"; the process-wide state points at it and is put back
// afterwards.
class InstalacionPrueba {
public:
    explicit InstalacionPrueba(db::Backend motor);
    ~InstalacionPrueba();

    // Creates the shared databases with the shell's tables.
    void creaBases();

    const std::filesystem::path& raiz() const { return raiz_.path(); }
    std::filesystem::path ruta(const std::string& windows) const { return os::resolvePath(windows); }
    db::Backend motor() const { return motor_; }

private:
    struct Guardado;
    db::Backend motor_;
    testing::TempDir raiz_;
    std::unique_ptr<os::ScopedInstallation> instalacion_;
    std::unique_ptr<testing::PostgresTestDatabase> pg_;
    std::unique_ptr<Guardado> guardado_;
};

} // namespace kovra::prueba
