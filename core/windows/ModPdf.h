#pragma once
// ModPdf: how every window opens a help document. The help PDFs are shipped
// in the help folder "\Ayukov" under the program folder. A document that is
// there is shown by the desktop's PDF program (the program has no PDF view
// of its own); one that is not there is
// named in a plain message with the support telephone.
//
// A path may end in "#" and an anchor ("#page=16"): the existence test uses
// the path up to the last "#", the message shows the whole text. The
// desktop's program is given the file alone.
#include <string>

namespace kovra::ModPdf {

inline constexpr const char* kCarpetaAyuda = "\\Ayukov";
inline constexpr const char* kManual = "ManualKovra10.pdf";

// The file of a help path: the text up to its last "#", or all of it.
std::string FicheroDeRuta(const std::string& ruta);
// The text of the message for a missing help file.
std::string MensajeFaltaAyuda(const std::string& ruta);

// True when the document was handed to the desktop.
bool AbrePdf(const std::string& ruta);
// The program's manual: CarpetaPrograma + "\Ayukov\ManualKovra10.pdf".
bool AbreManual();

} // namespace kovra::ModPdf
