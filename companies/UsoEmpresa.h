#pragma once
// Which companies are open somewhere. A workstation that opens a company
// holds a shared lock on the company's mark file (<data folder>\EnUso\<code>)
// until the company closes or the program ends (the system drops the lock
// with the process, so a crash leaves no stale mark). Work that must have the
// company to itself, the deletion, takes the exclusive lock without waiting:
// it fails while any other holder has the company open, and while it is held
// an opening is refused.
//
// The data folder is the one every workstation of the installation shares,
// so the marks are seen across workstations on both backends.
#include <cstdint>
#include <memory>

namespace kovra::companies {

class UsoEmpresa {
public:
    ~UsoEmpresa();
    UsoEmpresa(const UsoEmpresa&) = delete;
    UsoEmpresa& operator=(const UsoEmpresa&) = delete;

    // The shared mark of an open company; null when the company is being
    // deleted (held exclusively elsewhere).
    static std::unique_ptr<UsoEmpresa> Abierta(std::int32_t codigo);
    // The exclusive mark; null while any holder has the company open.
    static std::unique_ptr<UsoEmpresa> Exclusiva(std::int32_t codigo);

    // What the company opening uses: marks the open company of the process
    // (releasing the previous one), or releases it with code 0. False when
    // the company is being deleted.
    static bool MarcaEmpresaAbierta(std::int32_t codigo);

private:
    explicit UsoEmpresa(int fd) : fd_(fd) {}
    static std::unique_ptr<UsoEmpresa> toma(std::int32_t codigo, bool exclusiva);
    int fd_ = -1;
};

} // namespace kovra::companies
