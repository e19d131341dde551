#include "journal/PostingUi.h"

#include "journal/ClsDiario.h"

namespace kovra {
namespace {
PostingUi* instalada = nullptr;
}

int PostingUiSinPersona::Pregunta(const std::string& texto, int, const std::string&)
{
    throw ErrorDiario("El asiento necesita una respuesta y nadie puede darla: " + texto);
}

PostingUi& postingUi()
{
    static PostingUiSinPersona porDefecto;
    return instalada ? *instalada : porDefecto;
}

void setPostingUi(PostingUi* ui) { instalada = ui; }

} // namespace kovra
