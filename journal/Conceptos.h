#pragma once
// The standard concepts (table concecta): numbered texts that a short code
// in a journal line's text field stands for; a concept marked "S" makes the
// keying pause after its text so the user completes it. The company's
// concepts live in its database; the template set that new companies
// receive, in the companies database (EsTipo).
//
// ClsConceptos is the maintenance behind the concepts window: the list in
// an order and under per-column filters, the next free code, the checks of
// a concept being added or changed, saving and deleting. Codes and texts
// enter the statements as bound values; messages and the deletion question
// go through os::interaction(); database errors reach the caller.
#include <cstdint>
#include <string>
#include <vector>

namespace kovra::journal {

struct FilaConcepto {
    std::int64_t con_cod = 0;
    std::string con_nom;
    std::string con_esp = "N";
};

class ClsConceptos {
public:
    explicit ClsConceptos(bool esTipo = false);

    bool EsTipo() const { return esTipo_; }
    const std::string& Conexion() const { return conexion_; }

    // The list ordered by column `columna` (0 code, 1 text, 2 pause). Each
    // non-empty filter (one per column) keeps the rows whose column begins
    // with it, case aside.
    std::vector<FilaConcepto> Lista(int columna, bool descendente,
                                    const std::vector<std::string>& filtros = {}) const;
    // Highest code + 1; 1 for an empty table.
    std::int64_t SiguienteCodigo() const;
    // A code may be added: not 0 and not in use (each refusal is told).
    bool CompruebaCodigo(std::int64_t codigo) const;
    // The text is not blank (told when it is).
    static bool CompruebaTexto(const std::string& texto);
    // Saves the concept (insert while adding, else update of its code)
    // after the checks; an empty pause mark is saved as "N" and any mark is
    // taken in upper case. False when a check refused it.
    bool Graba(bool anadiendo, FilaConcepto fila);
    // Asks "¿Está seguro de borrar el concepto actual?" and deletes it on
    // Yes. True when deleted.
    bool Borra(std::int64_t codigo);

private:
    bool esTipo_;
    std::string conexion_;
};

} // namespace kovra::journal
