#pragma once
// The directory's test installation: the account routines' installation
// (companies database with DirKov, the maker's shared and the common
// database) with the reference tables the directory reads, and a scripted
// chooser for the pick lists.
#include "accounts/directory/Seleccion.h"
#include "core/data/ServiciosDirectorio.h"
#include "core/data/TablasMaestras.h"
#include "testing/InstalacionCuentas.h"
#include "platform/db/Schema.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kovra::pruebas {

class EntornoDirectorio : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<InstalacionCuentas>(GetParam());
        db::SchemaRegistry r;
        for (auto t : {tablas::Tabla::DirKov, tablas::Tabla::Cpostal, tablas::Tabla::Municipios,
                       tablas::Tabla::Provincias, tablas::Tabla::Pais})
            tablas::declara(r, t);
        for (const auto* c : {&inst->empreKovra(), &inst->varnel(), &inst->comun()}) db::upgradeDatabase(*c, r);
        directorio::InstalaSelector([this](const directorio::ListaSeleccion& l) -> std::optional<std::size_t> {
            listas.push_back(l);
            if (eleccion < 0 || static_cast<std::size_t>(eleccion) >= l.filas.size()) return std::nullopt;
            return static_cast<std::size_t>(eleccion);
        });
        Directorio::Restaura();
    }
    void TearDown() override
    {
        directorio::InstalaSelector({});
        Directorio::Restaura();
        inst.reset();
    }

    std::string texto(const std::string& cadena, const std::string& sql, const db::Params& p = {}) const
    {
        return db::toText(InstalacionCuentas::valor(cadena, sql, p));
    }

    std::unique_ptr<InstalacionCuentas> inst;
    UsuarioRespuestas usuario;
    std::vector<directorio::ListaSeleccion> listas; // every list shown
    int eleccion = -1;                              // the row the user picks; -1 none
};

} // namespace kovra::pruebas
