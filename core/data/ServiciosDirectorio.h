#pragma once
// What the shared routines use of the directory of persons and companies
// (its entry record, its address form and its search window), behind one
// set of replaceable services: the directory's own library installs its
// implementations at start-up; until then the defaults here serve.
//
// The defaults:
//   - ValNCif: CompruebaIdentificacion without the completion question.
//   - Cal_Ipf: TipoIdentificacion.
//   - Cargar: reads the entry by NIF, address number (-1: any) and country
//     (empty: any). Outcome 0 loaded, 1 no such entry, 2 the user gave up
//     choosing among several visible addresses (the EligeDireccion service;
//     its default takes the principal address, else the lowest). A hidden
//     address asks "La dirección del NIF: ... esta oculta." / "¿Desea
//     mostrarla nuevamente?": Yes shows it again and loads it; No proposes a
//     new address of that NIF with the next free number (outcome 0, Nueva).
//   - SeleccionNif: the directory search window, through the window opener
//     "SeleccionNif" (properties Texto, Ndir, Pais in; Nif, Ndir, Pais out).
//   - Address form: the window opener "frmDirKov" (Minif, MiNdir, Pais in;
//     Minif out: the saved NIF, empty when the user left without saving).
//
// Values enter statements bound. Database errors show the unexpected-error
// window (ModSQL) and reach the caller.
#include <functional>
#include <optional>
#include <string>

namespace kovra::Directorio {

// What the routines read of a loaded entry.
struct EntradaDirectorio {
    std::string Nif;
    int Ndir = 0;
    std::string Nie; // identifier kind (Cal_Ipf)
    std::string Ape1, Ape2, Nombre;
    std::string NombreCompleto; // Ape1, Ape2 and Nombre joined by single blanks
    std::string Pais;
    std::string PaiRes;
    bool Nueva = false; // a new address proposed for a hidden one; not stored yet
};

struct Servicios {
    // The identifier is valid; it may be rewritten (a completed control letter).
    std::function<bool(std::string& nif, const std::string& pais)> ValNCif;
    std::function<std::string(std::string& nif, const std::string& pais)> Cal_Ipf;
    // 0 loaded, 1 no such entry, 2 the user gave up choosing an address.
    std::function<int(const std::string& nif, int& ndir, const std::string& pais, EntradaDirectorio& entrada)>
        Cargar;
    // Chooses one of several visible addresses of a NIF; nothing when the user gives up.
    std::function<std::optional<int>(const std::string& nif, const std::string& pais)> EligeDireccion;
    // The search by name, NIF, trade name or telephone: the chosen NIF ("" when
    // the user gives up), with its address number and country.
    std::function<std::string(const std::string& texto, std::string& ndir, std::string& pais)> SeleccionNif;
};

// The services in use; Instala replaces those given (an empty member keeps
// the one in use). Restaura puts the defaults back.
const Servicios& servicios();
void Instala(const Servicios& nuevos);
void Restaura();

inline bool ValNCif(std::string& nif, const std::string& pais) { return servicios().ValNCif(nif, pais); }
inline std::string Cal_Ipf(std::string& nif, const std::string& pais) { return servicios().Cal_Ipf(nif, pais); }
inline int Cargar(const std::string& nif, int& ndir, const std::string& pais, EntradaDirectorio& entrada)
{
    return servicios().Cargar(nif, ndir, pais, entrada);
}
inline std::string SeleccionNif(const std::string& texto, std::string& ndir, std::string& pais)
{
    return servicios().SeleccionNif(texto, ndir, pais);
}

// The identity check of a typed identifier, the one rule of the program:
//   - pseudo-NIFs ("CONTADO..." in any case, "REGULARIZ", "RETENCION") are
//     valid when they hold no blank; any identifier of a country other than
//     Spain ("ES" or empty) is valid and kept;
//   - a NIF or NIE (a digit or X, Y, Z, K, L, M first): more than 8 digits is
//     valid and kept; no digit at all is not valid (a name is no NIF); a
//     missing letter is completed (12345678 becomes 12345678Z, separators
//     dropped), asking first "Nif Erróneo. ¿Desea Calcular la letra ? " when
//     `preguntar`; a wrong letter is always asked about (Yes writes the right
//     one, No rejects it);
//   - anything else is a CIF: a text of more than 3 characters whose first
//     three are not digits is not valid; a wrong control digit or letter
//     (exact, case counts) asks "El Cif introducido no es válido. ¿ Desea
//     Continuar ?". The CIF rule never changes the text.
// Questions are of style 36; without a user (batch) the answer is No.
bool CompruebaIdentificacion(std::string& nif, const std::string& pais, bool preguntar);

// The identifier kind of a NIF (trimmed in place): "9" pseudo-NIFs; "1" a
// digit first and a non-digit last; "2" two non-digits first, or a digit
// first and last; "6" X, Y, Z, K, L or M first; "9" anything else.
std::string TipoIdentificacion(std::string& nif);

// A pseudo-NIF: the first seven characters are "CONTADO", or the whole text is
// "REGULARIZ" or "RETENCION", in any case.
bool EsPseudoNif(const std::string& texto);

// Full name of the entry of that NIF and address number (0: any address, the
// first row read); "" when there is none. ndirLeida receives the number of
// the row read (unchanged when there is none).
std::string DameRazonNif(const std::string& nif, int ndir, int* ndirLeida = nullptr);

// The address form on a NIF to create or show (frmDirKov): the saved NIF, ""
// when the user left without saving or the form is not available.
std::string AbreFormularioDireccion(const std::string& nif, const std::string& ndir, const std::string& pais);

} // namespace kovra::Directorio
