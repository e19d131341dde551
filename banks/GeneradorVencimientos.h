#pragma once
// The due-date generator behind posting's due-date port: an invoice line's
// instalments (ClsVenci::Gra_vencim, or Gra_vencimiento for a paid invoice)
// and the rows of its cash-criterion breakdown, written inside posting's
// transaction; their errors reach posting, which rolls the line back.
#include "journal/PuertosDiario.h"

namespace kovra::vencimientos {

class GeneradorVencimientos : public PuertoVencimientos {
public:
    ResultadoVencimientos Graba(const PeticionVencimientos& p) override;
    void Gra_VenciCriCP(const FilaDesgloseCaja& fila) override;
};

// Registers the generator as posting's due-date port (program start-up);
// Quita puts the refusing default back.
void InstalaGenerador();
void QuitaGenerador();

} // namespace kovra::vencimientos
