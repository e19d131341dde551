#pragma once
// The payment methods (fpagos) as their maintenance window keeps them: one
// method at a time, loaded by code, with its checks in the window's order,
// saved and deleted. In template mode it works on the companies database's
// template methods, which new company databases copy; the open company's
// connection is never touched.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace kovra::vencimientos {

struct DatosFormaPago {
    std::int32_t codigo = 0;
    std::string descripcion;
    std::string tipo = "C";  // "C" cash, "A" deferred
    std::string medio = "C"; // "C" cash, "T" cheque, "G" bill
    bool modificarPlazos = false;
    std::array<int, 4> dias{};
    std::array<int, 4> porcentajes{};
};

// A check that failed: the message, its box style and the field that takes
// the focus ("Tdes", "Tpor1").
struct FalloFormaPago {
    std::string mensaje;
    int estilo = 64;
    std::string campo;
};

class FormasPago {
public:
    explicit FormasPago(bool esTipo);
    const std::string& cadena() const { return cadena_; }
    bool esTipo() const { return esTipo_; }

    // Highest code + 1, 1 when there is none.
    std::int32_t SiguienteCodigo() const;
    // The method of that code; nothing when the code has no row (a new one).
    std::optional<DatosFormaPago> Carga(std::int32_t codigo) const;
    // A new method: every field at its default, kind and means "C".
    static DatosFormaPago Nueva(std::int32_t codigo);
    // The terms are in use only for a deferred method.
    static bool TerminosHabilitados(const DatosFormaPago& d) { return d.tipo.rfind("C", 0) != 0; }
    // The kind rule: a cash method has no terms.
    static void ReglaTipo(DatosFormaPago& d);

    // The percentages: above 100 always fails; below 100 only when saving.
    static std::optional<FalloFormaPago> CompruebaPorcentajes(const DatosFormaPago& d, bool grabando);
    static std::optional<FalloFormaPago> CompruebaDescripcion(const DatosFormaPago& d);
    // Every check of a save, in order (the read-only user last).
    static std::optional<FalloFormaPago> CompruebaGrabar(const DatosFormaPago& d);

    // Inserts (nueva) or updates the row; the kind rule applies first.
    void Graba(DatosFormaPago d, bool nueva) const;
    // Refused (the message) while a subaccount of the company uses the code;
    // template methods are deleted without that check.
    std::optional<std::string> Borra(std::int32_t codigo) const;

private:
    bool esTipo_;
    std::string cadena_;
};

} // namespace kovra::vencimientos
