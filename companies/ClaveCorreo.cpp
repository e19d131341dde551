#include "companies/ClaveCorreo.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/os/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kovra::companies {
namespace {

namespace fs = std::filesystem;

fs::path carpeta() { return os::resolvePath(os::joinPath(CarpetaDatos, "ClavesCorreo")); }
fs::path fichero(std::int32_t codigo) { return carpeta() / (std::to_string(codigo) + ".pwd"); }

} // namespace

void GrabaClaveCorreo(std::int32_t codigo, const std::string& clave)
{
    ModSQL::EjecutaSql("UPDATE EmpKovra SET Emp_PassMail = '' WHERE Apli = 'C' And emp_cod = ?",
                       CadenaConexionEmpreKovra, true, {db::Value{std::int64_t{codigo}}});
    if (clave.empty()) {
        BorraClaveCorreo(codigo);
        return;
    }
    const fs::path c = carpeta();
    fs::create_directories(c);
    fs::permissions(c, fs::perms::owner_all, fs::perm_options::replace);
    const fs::path f = fichero(codigo);
    const fs::path temporal = f.string() + ".nuevo";
    fs::remove(temporal);
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) throw std::runtime_error("No se puede crear el fichero " + temporal.string());
    const std::string linea = clave + "\n";
    const bool escrito = ::write(fd, linea.data(), linea.size()) == static_cast<ssize_t>(linea.size());
    if (::close(fd) != 0 || !escrito) {
        fs::remove(temporal);
        throw std::runtime_error("No se puede escribir el fichero " + temporal.string());
    }
    fs::rename(temporal, f);
}

std::optional<std::string> LeeClaveCorreo(std::int32_t codigo)
{
    const fs::path f = fichero(codigo);
    struct stat st {};
    if (::lstat(f.c_str(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode) || (st.st_mode & 077) != 0)
        throw std::runtime_error("El fichero de contraseña " + f.string() +
                                 " no puede ser legible por otros usuarios (permisos 0600)");
    std::ifstream in(f);
    std::string linea;
    std::getline(in, linea);
    while (!linea.empty() && (linea.back() == '\r' || linea.back() == '\n')) linea.pop_back();
    return linea;
}

void BorraClaveCorreo(std::int32_t codigo)
{
    std::error_code ec;
    fs::remove(fichero(codigo), ec);
}

} // namespace kovra::companies
