#include "journal/PostingUi.h"

#include "journal/ClsDiario.h"
#include "platform/db/Transaction.h"

namespace kovra {
namespace {
PostingUi* instalada = nullptr;

[[noreturn]] void Rehusa(const std::string& que)
{
    throw ErrorDiario("El asiento necesita " + que + " y no hay ventana que lo atienda");
}
} // namespace

void PostingUi::Aviso(const std::string& texto, int estilo) { Pregunta(texto, estilo, ""); }
bool PostingUi::DialogoIva(ClsDiario&, bool) { Rehusa("los datos de IVA del apunte"); }
bool PostingUi::DialogoIvaEscribe(ClsDiario& d, bool modifIva, const std::function<void()>& escribe)
{
    // A rewrite closed without accepting keeps what is stored.
    if (!DialogoIva(d, modifIva) && !d.Anadir) return false;
    escribe();
    return true;
}
RespuestaRetencion PostingUi::PideRetencion(const std::string&, const std::string&, double, double, double)
{
    Rehusa("los datos de la retención");
}
RespuestaCobro PostingUi::CobroEfectivo(int, const std::string&) { Rehusa("el cobro en efectivo"); }
void PostingUi::EditorPlazos(ClsDiario&) { Rehusa("la modificación de los plazos"); }
void PostingUi::FichaInversion(RegistroInversion&, bool, const db::Date&, bool, const std::string&)
{
    Rehusa("la ficha de la inversión");
}
void PostingUi::PideAmortizacion(RegistroInversion&, bool, const std::string&) { Rehusa("la ficha de la subvención"); }
void PostingUi::LibroSubvenciones(bool, const std::string&, const std::string&, const std::string&,
                                  const std::string&)
{
    Rehusa("el libro de subvenciones");
}

int PostingUiSinPersona::Pregunta(const std::string& texto, int, const std::string&)
{
    throw ErrorDiario("El asiento necesita una respuesta y nadie puede darla: " + texto);
}

void PostingUiSinPersona::Aviso(const std::string&, int) {}

PostingUi& postingUi()
{
    if (db::TransactionScope::active())
        throw ErrorDiario("Una ventana no puede esperar al usuario con el diario bloqueado");
    static PostingUiSinPersona porDefecto;
    return instalada ? *instalada : porDefecto;
}

void setPostingUi(PostingUi* ui) { instalada = ui; }

} // namespace kovra
