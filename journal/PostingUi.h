#pragma once
// PostingUi: everything the posting engine asks a person.
//
// The engine never shows a window itself. The window layer installs an
// implementation that shows each request through the modal runner; batch
// runs and administration commands keep the default, which refuses to ask
// (ErrorDiario), so a process that cannot ask never posts as if someone had
// answered. Requests are made before the engine opens its transaction: no
// window waits while the journal is locked. postingUi() itself refuses to
// hand the port out while a transaction is open on this thread, so a request
// made at the wrong moment fails loudly instead of holding the lock.
//
// Only Pregunta must be implemented. The other requests default to refusing
// (Aviso to a message box through Pregunta), so an implementation that has
// no window for one of them yet never answers it on the user's behalf.
#include "platform/db/Value.h"

#include <functional>
#include <string>

namespace kovra {

class ClsDiario;

// An asset or subsidy record as posting prepares it for its editors.
struct RegistroInversion {
    std::string Amo_Cta, Amo_des;
    db::Date Amo_fec;
    int Amo_tip = 0;
    std::string Amo_cen;
    double amo_ctable = 0, amo_ctablee = 0;
    db::Date Amo_FecFac;
    std::string Amo_NumFac, Amo_NifExp, Amo_NomNifExp;
    int Amo_cla = 0;
};

// What the withholding prompt returns.
struct RespuestaRetencion {
    std::string Clave;
    double Bret = 0;
    double Pret = 0;
};

// What the cash-collection dialog returns; aceptado false: Esc or Cancel.
struct RespuestaCobro {
    bool aceptado = false;
    int AnoCobro = 0;
    std::string CobEfec;
};

class PostingUi {
public:
    virtual ~PostingUi() = default;
    // A message box of the program: the text, the usual style code (36 and
    // 68 Yes/No, 292 and 324 Yes/No with No as default, 0 and 64
    // information, 16 stop) and the title (empty: the program's). Answers
    // 6 Yes, 7 No, 1 OK.
    virtual int Pregunta(const std::string& texto, int estilo, const std::string& titulo) = 0;
    // A message that needs no answer (style 0 or 64).
    virtual void Aviso(const std::string& texto, int estilo);
    // The VAT data dialog on the line's posting object; the dialog fills the
    // object's fields. True when accepted, false when closed without it.
    // modifIva false disables its auxiliary-data frame.
    virtual bool DialogoIva(ClsDiario& d, bool modifIva);
    // The VAT data dialog as posting opens it: the dialog writes the line
    // itself through `escribe` (the engine's write of the line, one
    // transaction that the dialog may enclose in its own) when it is
    // accepted, or when a new line is closed without accepting. True when
    // the line was written. By default DialogoIva, then the write.
    virtual bool DialogoIvaEscribe(ClsDiario& d, bool modifIva, const std::function<void()>& escribe);
    // The withholding prompt of kind `tipo` ("R" withholdings).
    virtual RespuestaRetencion PideRetencion(const std::string& tipo, const std::string& clave, double bret,
                                             double pret, double cuoret);
    // The cash-collection dialog ("Cobros en efectivo").
    virtual RespuestaCobro CobroEfectivo(int anoCobro, const std::string& cobEfec);
    // The instalment editor of the set d.NumVen (reads CriCP, Subcta, NumVen).
    virtual void EditorPlazos(ClsDiario& d);
    // The asset record editor ("Datos Inversión").
    virtual void FichaInversion(RegistroInversion& r, bool compra, const db::Date& fecApte, bool nueva,
                                const std::string& tipo);
    // The asset or subsidy prompt.
    virtual void PideAmortizacion(RegistroInversion& r, bool nueva, const std::string& tipo);
    // The subsidies book ("Libro registro de Subvenciones").
    virtual void LibroSubvenciones(bool anadir, const std::string& fecha, const std::string& importe,
                                   const std::string& asiento, const std::string& linea);
};

// Refuses every request: the batch implementation. Messages are dropped:
// the engine returns them with its result.
class PostingUiSinPersona : public PostingUi {
public:
    int Pregunta(const std::string& texto, int estilo, const std::string& titulo) override;
    void Aviso(const std::string& texto, int estilo) override;
};

// The installed implementation (the refusing one until the window layer or a
// test installs another). Not owned; nullptr restores the default. Throws
// ErrorDiario when called while a transaction is open on this thread.
PostingUi& postingUi();
void setPostingUi(PostingUi* ui);

} // namespace kovra
