#pragma once
// The engine of the customer data panel (Frmdatcli): the subaccounts of the
// open company that carry one NIF, one at a time, each with the directory
// data of its address. It reads only.
#include <cstddef>
#include <string>
#include <vector>

namespace kovra::directorio {

class DatosCliente {
public:
    std::string Nif, Nom; // in

    struct Subcuenta {
        std::string codigo, titulo;
        int ndir = 0;
    };
    // The texts the panel shows; every text but the address number starts
    // with a blank.
    struct Ficha {
        std::string codcli, cif, nom, contac, dir, cp, pob, pro, tel, mov, mail, ndir;
    };

    // Reads the subaccounts and shows the first. False (NoEncontrado) when
    // no subaccount carries the NIF.
    bool Carga();
    bool NoEncontrado() const { return filas_.empty(); }
    // "No existen clientes con el CIF: " and the NIF.
    std::string MensajeNoEncontrado() const { return "No existen clientes con el CIF: " + Nif; }
    void Siguiente();
    void Anterior();
    bool HayAnterior() const { return actual_ > 0; }
    bool HaySiguiente() const { return actual_ + 1 < filas_.size(); }
    const Ficha& Actual() const { return ficha_; }
    const std::vector<Subcuenta>& Subcuentas() const { return filas_; }
    // The text of the last missing directory row ("" when it was found).
    const std::string& Aviso() const { return aviso_; }

    // "### ## ## ##": digit groups of three, two, two and two from the right;
    // a text that is not numeric stays as it is.
    static std::string FormatoTelefono(const std::string& t);

private:
    void muestra();
    std::vector<Subcuenta> filas_;
    std::size_t actual_ = 0;
    Ficha ficha_;
    std::string aviso_;
};

} // namespace kovra::directorio
