#pragma once
// Test fixtures of the data layer's callers: a throw-away logical database on
// SQLite (a temporary data folder) or, when KOVRA_TEST_PG holds a libpq
// connection string, on that PostgreSQL test server (a schema dropped at the end);
// a scripted user that records every message; an error reporter that records
// every unexpected error instead of showing a window.
#include "core/data/ModSQL.h"
#include "testing/UsuarioGuionado.h"
#include "testing/ErroresGrabados.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "testing/Motores.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kovra::pruebas {

// The backends of testing/Motores.h.
using Motor = db::Backend;

// A logical database of its own for one test.
class BaseDePruebas {
public:
    explicit BaseDePruebas(Motor motor, const std::string& nombre = "Prueba")
    {
        static std::atomic<int> serie{0};
        if (motor == Motor::Sqlite) {
            carpeta_ = std::make_unique<testing::TempDir>();
            instalacion_ = db::ConnectionString::sqlite(carpeta_->path().string(), nombre);
        } else {
            const auto servidor = testing::postgresTestServer();
            std::vector<std::pair<std::string, std::string>> claves;
            std::istringstream in(*servidor);
            for (std::string par; in >> par;) {
                const auto igual = par.find('=');
                if (igual != std::string::npos) claves.emplace_back(par.substr(0, igual), par.substr(igual + 1));
            }
            const std::string unico = nombre + "_" + std::to_string(::getpid()) + "_" + std::to_string(serie++);
            instalacion_ = db::ConnectionString::postgres(claves, unico);
        }
        cadena_ = instalacion_.str();
        db::dropDatabase(cadena_);
        db::createDatabase(cadena_);
    }

    ~BaseDePruebas()
    {
        try {
            db::dropDatabase(cadena_);
            db::closeCachedConnections();
        } catch (...) {
        }
    }

    const std::string& cadena() const { return cadena_; }
    db::Connection conexion() const { return db::Connection(cadena_); }

private:
    std::unique_ptr<testing::TempDir> carpeta_;
    db::ConnectionString instalacion_;
    std::string cadena_;
};


// The user and the error window, recorded (UsuarioGuionado.h, ErroresGrabados.h).
using UsuarioGrabado = testing::UsuarioGuionado;
using ErroresGrabados = testing::ErroresGrabados;

} // namespace kovra::pruebas
