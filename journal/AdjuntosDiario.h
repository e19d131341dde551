#pragma once
// Attached documents of journal entries and the outside document manager.
//
// An entry carries one attachment in `dia_TipoFic`, `Dia_NomFic` and
// `Dia_RutaFic`, the same on every line of the entry in one year. Documents
// attached here live in the document-manager tree: CarpetaGesDoc +
// "\ZRDoc\" + company NIF + "\Privado\" + third party's NIF, and the folder is
// recorded relative to CarpetaGesDoc. Each NIF becomes one safe path
// component, and a folder that would leave the tree is refused, so that no
// NIF can make a document land elsewhere.
#include <cstdint>
#include <optional>
#include <string>

namespace kovra::journal {

// The kinds of `dia_TipoFic` that count as an attachment: "G", "E", "S", "q", "X".
bool TieneAdjunto(const std::string& tipoFic);
// "Borrar Adjunto" when the line has an attachment, else "Adjuntar Documento".
std::string CaptionAdjunto(const std::string& tipoFic);

// The third party's folder relative to CarpetaGesDoc, "\ZRDoc\<company
// NIF>\Privado\<NIF>"; nothing when either NIF leaves no safe component or the
// folder would not lie inside CarpetaGesDoc + "\ZRDoc".
std::optional<std::string> CarpetaTercero(const std::string& nif);

// The NIF of the subaccount (`may_nif` of `Mayor`); "" when the subaccount is
// missing or has none.
std::string NifSubcuenta(const std::string& cuenta);

// What the document browser answers: "ADJUNTAR", "COPIAR", "MOVER", "ESC" or
// "" (closed otherwise), the file's name and its folder.
struct EleccionDocumento {
    std::string accion, fichero, carpeta;
};

class ElectorDocumento {
public:
    virtual ~ElectorDocumento() = default;
    // Shows the browser on the third party's folder (NIF `dni`).
    virtual EleccionDocumento Elige(const std::string& dni) = 0;
};

enum class ResultadoAdjunto {
    SinNif,     // "Operación inválida. / Revise la subcuenta"; no browser
    Cancelado,  // nothing recorded, no reload
    NoExiste,   // "Error al adjuntar el fichero. ..."; no reload
    NoCopiado,  // copy or move refused or failed; reload all the same
    Adjuntado,  // recorded on every line of the entry; reload
};

// Attaches a document to entry `asto` of the open year for the third party
// of subaccount `cta`. Messages and the replace question through
// os::interaction().
ResultadoAdjunto AdjuntarDocumento(const std::string& cta, std::int64_t asto, ElectorDocumento& elector);

// Empties the three columns on every line of the entry in the open year; the
// file stays where it is. Asks nothing: the caller confirms first.
void BorrarDocumentoAdjunto(std::int64_t asto);

// Starts the document manager at the level of the open company (no third
// party, subaccount "0"), from the data folder.
bool AbrirGestorDocumentalEmpresa();

} // namespace kovra::journal
