#pragma once
// The engine of the window of the addresses of one NIF (frmMDirCo): the list
// of its addresses, the choice of one, a new address number, the principal
// address and hiding or reactivating addresses. The window cannot be left
// while the NIF has no principal address (hidden addresses count).
#include <string>
#include <vector>

namespace kovra::directorio {

struct FilaDireccion {
    int ndir = 0;
    std::string nif, nombre, sig, dom, num, pis, pue, esc, pob, pro, cpo, tel, fax, email, cpro, cmun;
    bool principal = false;
    bool baja = false;
    bool envio = false; // the row of NDirEnv
};

class DireccionesNif {
public:
    // In.
    std::string Nif;
    bool Todas = false;
    int NDirEnv = 0;
    int Ndir = 0;
    // Out.
    bool DirPrincipal = false;
    std::string Tag;

    // Load: reads the list and the principal address number; the title.
    void Carga();
    // The first activation's notice when the NIF has no principal address.
    void PrimeraActivacion();
    const std::vector<FilaDireccion>& Filas() const { return filas_; }
    std::string Titulo() const { return filas_.empty() ? " " : filas_.front().nombre + " "; }
    // The "Principal" button on a row: enabled when the row is not principal.
    bool PrincipalHabilitado(std::size_t fila) const;
    // Which popup items a row offers; none on the principal row.
    bool MenuAbre(std::size_t fila) const { return fila < filas_.size() && !filas_[fila].principal; }

    // Each answers true when the window may close (the exit check passed).
    bool Nueva();
    bool Elige(std::size_t fila);
    bool Salir();
    // Rows changed at once in the table; the list is read again.
    void HacerPrincipal(std::size_t fila);
    void DarDeBaja(std::size_t fila);
    void Activar(std::size_t fila);

    // The principal address number of a NIF (hidden rows count), -1 none.
    static int DamePrincipal(const std::string& nif);

private:
    void cambiaBaja(std::size_t fila, bool baja, const char* pregunta);
    std::vector<FilaDireccion> filas_;
    int principal_ = -1;
};

} // namespace kovra::directorio
