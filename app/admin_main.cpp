// kovra-admin: creates an installation and checks it (see core/AdminCommand.h).
#include "companies/Esquema.h"
#include "core/AdminCommand.h"
#include "core/ComunKovUfeNotas.h"
#include "core/EsquemaNucleo.h"
#include "platform/db/Schema.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Every library that declares tables of the shared databases registers
    // them here, so a new installation holds the whole schema.
    auto& registry = kovra::db::schemaRegistry();
    kovra::core::registerSchema(registry);
    kovra::core::registerNotasSchema(registry);
    kovra::companies::registerSchema(registry);

    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return kovra::admin::run(arguments, std::cout, std::cerr, registry, ec ? std::filesystem::path() : self.parent_path());
}
