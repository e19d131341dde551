#pragma once
// The cash collection question ("Cobros en efectivo"): whether an entry with
// a cash line is a collection in cash, and the year of the invoice collected.
// The dialog frmCobEfec (banks/cash/window) is a view over this state; it
// reads and writes nothing in the database.
#include <cstdint>
#include <string>

namespace kovra::cash {

inline const char* kMsgCobroSuperior = "El cobro no puede ser superior al ejercicio.";

struct CobroEfectivo {
    // In: the current mark and year. Out (after Acepta): "S"/"N" and the year
    // (0 when "N").
    std::string CobEfec;
    int AnoCobro = 0;
    // How it was left: empty accepted, "ESC" cancelled.
    std::string Tag;

    // The controls' state.
    bool marcado = false;
    int anoCampo = 0;

    // Loads the controls from CobEfec and AnoCobro.
    void Carga();
    // The year check: a year above the open fiscal year shows the message,
    // takes the open year and fails.
    bool CompruebaAno();
    // Accept: the year check, then the answer. False when the dialog stays.
    bool Acepta();
    // Enter on the check box: unticked, the year becomes 0 and it accepts;
    // ticked, nothing (false).
    bool EnterCasilla();
    void Cancela() { Tag = "ESC"; }
};

// The journal window's F9: the mark and invoice year of the entry, read from
// its 570 line with a debit or its 430 line with a credit (the first found);
// false when it has neither.
bool LeeCobroAsiento(std::int64_t asiento, std::string& cobEfec, int& anoCobro);
// Writes the answer on every line of the entry in the open year as the
// posting engine does: 'S' or empty, and the year (the open year for 0).
void GrabaCobroAsiento(std::int64_t asiento, const std::string& cobEfec, int anoCobro);

} // namespace kovra::cash
