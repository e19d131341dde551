#pragma once
// The letters to customers (the mail merge window Frmcombinar): for a range
// of accounts, the journal lines of the open year marked X, grouped by
// customer into one merge row each (directory data, nine line slots, total),
// kept in a work table of the company database where the user ticks the
// customers to write to; the ticked rows are merged into an OpenDocument
// text from a template (ExportTxt, CombinacionOdt).
//
// The work table is "Combina" + the workstation's suffix, so two
// workstations do not disturb each other; its "1" copy holds the ticked rows
// of the last merge. Messages go through os::interaction().
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace kovra::reports {

class CombinarCorrespondencia {
public:
    // The range of accounts; Marca is received and not used to choose lines
    // (the mark X alone chooses them).
    std::string CuentaI, CuentaF, Marca;

    std::string Tabla() const;
    // The merge fields a template may use, in the work table's order.
    static std::vector<std::string> Campos();

    // Drops and creates the work table and fills it (one row per customer).
    void GeneraFilasCombinacion();

    // The grid: account, name and tick of each row, by account.
    struct Fila {
        std::string Cuenta, Nombre;
        bool Marca = false;
    };
    std::vector<Fila> Filas() const;
    // Ticks or unticks the customer of the account.
    void MarcaCliente(const std::string& cuenta);

    // Opens the template with the desktop's office suite so the user places
    // the merge fields; false, after "No existe el documento de word: ...",
    // when the file is missing.
    bool ModificarPlantilla(const std::filesystem::path& plantilla) const;
    // Merges the ticked customers; answers the document written, or an empty
    // path after telling the user why nothing was merged.
    std::filesystem::path Combinar(const std::filesystem::path& plantilla) const;
};

} // namespace kovra::reports
