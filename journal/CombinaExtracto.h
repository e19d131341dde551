#pragma once
// The mail merge of a subaccount's statement lines: the lines of the open
// year that carry a letter in `dia_marca` become one letter addressed to the
// subaccount's third party, from an OpenDocument template
// (CombinacionOdt::Combina). The letter can show the first twelve lines
// (month, amount, concept) and the total of all of them.
//
// The template, the letter and the destination folder are remembered per
// user in the user's settings file, section "CombinaE" (keys "Docu",
// "Marca", "Destino").
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kovra::journal {

struct AjustesCombinacion {
    std::string plantilla; // "Docu"
    std::string marca;     // "Marca"
    std::string destino;   // "Destino"; read empty as "C:\"
};

// The user's settings file: $XDG_CONFIG_HOME (or ~/.config) + "/kovra/Rizovuvovizu.ini";
// tests point it elsewhere (nullopt restores the default).
std::filesystem::path FicheroAjustesUsuario();
void setFicheroAjustesUsuario(std::optional<std::filesystem::path> fichero);

AjustesCombinacion LeeAjustesCombinacion();
void GuardaAjustesCombinacion(const AjustesCombinacion& ajustes);

// Merge fields in their order: Nif, Cuenta, Nombre, RazonS, Dir, CPos, Pob,
// Prov, Marca, Fec1, Imp1, Fac1 ... Fec12, Imp12, Fac12, Total.
const std::vector<std::string>& CamposCombinacion();

struct FilaCombinacion {
    std::vector<std::string> valores; // one per field of CamposCombinacion()
    std::string nombreResultado;      // e-mail, or the combined name; may be empty
};

// The row of the marked lines of `cuenta` in the open year, or nothing when
// no line bears the mark or the subaccount has no directory entry. Months
// are Spanish names, amounts "#,##0.00" the Spanish way, without a width limit.
std::optional<FilaCombinacion> GeneraFilaCombinacion(const std::string& cuenta, const std::string& marca);

// What the merge asks of the window.
class PreguntasCombinacion {
public:
    virtual ~PreguntasCombinacion() = default;
    // The template dialog; "" when cancelled.
    virtual std::string EligePlantilla() = 0;
    // The folder picker titled "Directorio resultados:"; "" when cancelled.
    virtual std::string EligeCarpeta(const std::string& titulo) = 0;
};

enum class CampoCombinacion { Plantilla, Marca, Destino };

// One check; may fill the field through the questions. Messages through
// os::interaction(). `foco` gets the field to focus when a check fails.
bool ValidaCombinacion(AjustesCombinacion& a, CampoCombinacion campo, PreguntasCombinacion& preguntas);

enum class ResultadoCombinacion { Invalida, SinLineas, Error, Hecha };

// Checks the three fields, saves the settings, reads the lines and writes
// the merged document into the destination (the template's folder when the
// destination is empty). `documento` gets the file written.
ResultadoCombinacion EjecutaCombinacion(const std::string& cuenta, AjustesCombinacion& a,
                                        PreguntasCombinacion& preguntas,
                                        std::filesystem::path* documento = nullptr);

// The result file's name: the name given made one safe file name, ".odt"
// added; "fusion.odt" when nothing is left.
std::string NombreDocumentoCombinado(const std::string& nombre);

} // namespace kovra::journal
