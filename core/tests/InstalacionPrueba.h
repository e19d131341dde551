#pragma once
// Test fixtures of the shell: the tests' installation (testing/Instalacion.h)
// configured by the shell's own configuration routines (the process-wide
// folders and connection strings), with the shared databases; and a user
// played by a script for os::interaction().
#include "core/common/MMainConfiguracion.h"
#include "testing/UsuarioGuionado.h"
#include "platform/db/ConnectionString.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "testing/Instalacion.h"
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

    const std::filesystem::path& raiz() const { return base_.raiz(); }
    std::filesystem::path ruta(const std::string& windows) const { return base_.ruta(windows); }
    db::Backend motor() const { return base_.motor(); }
    const testing::Instalacion& base() const { return base_; }

private:
    testing::Instalacion base_;
};

} // namespace kovra::prueba
