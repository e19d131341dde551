#include "companies/UsoEmpresa.h"

#include "core/data/Globales.h"
#include "platform/os/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

namespace kovra::companies {
namespace {

std::unique_ptr<UsoEmpresa>& marcaDelProceso()
{
    static std::unique_ptr<UsoEmpresa> m;
    return m;
}

} // namespace

UsoEmpresa::~UsoEmpresa()
{
    if (fd_ >= 0) ::close(fd_);
}

std::unique_ptr<UsoEmpresa> UsoEmpresa::toma(std::int32_t codigo, bool exclusiva)
{
    const std::filesystem::path carpeta = os::resolvePath(os::joinPath(CarpetaDatos, "EnUso"));
    std::error_code ec;
    os::createGroupFolders(carpeta, ec);
    const std::filesystem::path fichero = carpeta / std::to_string(codigo);
    const int fd = ::open(fichero.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0660);
    if (fd < 0) throw std::runtime_error("No se puede abrir la marca de uso " + fichero.string());
    int r = 0;
    while ((r = ::flock(fd, (exclusiva ? LOCK_EX : LOCK_SH) | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (r != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<UsoEmpresa>(new UsoEmpresa(fd));
}

std::unique_ptr<UsoEmpresa> UsoEmpresa::Abierta(std::int32_t codigo) { return toma(codigo, false); }
std::unique_ptr<UsoEmpresa> UsoEmpresa::Exclusiva(std::int32_t codigo) { return toma(codigo, true); }

bool UsoEmpresa::MarcaEmpresaAbierta(std::int32_t codigo)
{
    marcaDelProceso().reset();
    if (codigo == 0) return true;
    try {
        marcaDelProceso() = Abierta(codigo);
    } catch (const std::exception&) {
        // A data folder where no mark can be made does not keep the user out
        // of the company; only a deletion under way does.
        return true;
    }
    return marcaDelProceso() != nullptr;
}

} // namespace kovra::companies
