#pragma once
// The pick lists of the directory of persons and companies, of the tax-agency
// offices and of the co-owners of a company, and the check of a NIF typed in
// a field.
//
// Every list is the selection window FElegir over the caller's field: when it
// opens the field is emptied; a chosen row writes its first column into the
// field and its second into the field's Tag; closing leaves the field empty.
// After a successful choice or check the Tag holds the description of the
// code (a NIF's full name, an office's or co-owner's name).
//
// What the user typed enters the statements as bound values, and the name
// searches escape the LIKE wildcards of the typed text. Pseudo-NIFs
// ("CONTADO..." in any case, "REGULARIZ", "RETENCION") are accepted where a
// NIF is. The directory's own record, address form and search window are
// reached through kovra::Directorio (core/data/ServiciosDirectorio.h).
// Messages go through kovra::os::interaction(). Database errors show the
// unexpected-error window (ModSQL) and reach the caller.
#include "platform/db/Value.h"

#include <string>

class QObject;

namespace ComunKovUfe {

// The short launcher: statement and values, target field, connection, sort
// column (1-based; 0 keeps the statement's order), create option and caption,
// heading and alignments. The create option proposes the window's own code.
void AbreElegir(const std::string& sql, const kovra::db::Params& parametros, QObject* campo,
                const std::string& cadenaConexion, int orden, bool crear, const std::string& texto,
                const std::string& cabecera, const std::string& alineaciones);

// The visible addresses of the directory (of the country when given): a name
// of one to six characters lists the names beginning so (sorted by NIF),
// "CONTADO" the NIFs beginning so; anything else lists everything by name.
// The chosen NIF (its address number in `ndir`, its full name in the Tag),
// or "" when the user gave up. The fourth argument takes no part.
std::string EligeNif(QObject* campo, std::string& ndir, const std::string& pais, const std::string& ignorado = {});

// Every address (hidden ones too) with town and number, for the VAT-data
// dialog; only when the field is enabled and holds nothing or a name of one
// to six characters. The chosen country and address number go to the outputs
// (both empty when the user gave up).
void EligeNifDireccion(QObject* campo, std::string& ndir, std::string& pais);

// Checks the NIF typed in the field (an empty field is fine). A NIF with
// digits is validated (its control letter completed) and looked up; the
// entry's name goes to the Tag and its country, address number and country of
// residence to the outputs. A NIF that does not exist is refused with
// `soloComprobar` ("El Nif especificado No Existe"), otherwise the address
// form opens to create it. A word or name: with `soloComprobar` only a
// pseudo-NIF passes; with `usarBusqueda` the directory search opens;
// otherwise a pseudo-NIF is loaded and any other text opens the NIF list.
bool CompruebaNif(QObject* campo, std::string& ndir, std::string& pais, bool soloComprobar, bool usarBusqueda,
                  std::string& paisResidencia);
// A pseudo-NIF's own directory entry: refused with a blank in it ("El Nif no
// puede tener espacios"); created through the address form when missing
// (unless `soloComprobar`).
bool CompruebaNifSinEspacios(QObject* campo, std::string& ndir, std::string& pais, bool soloComprobar);

// The tax-agency office for an address of that postal code: fewer than five
// characters typed lists the offices of the province (an empty list choice
// puts the typed text back); five characters are looked up (the field is
// emptied when there is no such office); more are left as typed. Always "".
std::string EligeAdministracion(QObject* campo, const std::string& codigoPostal);

// A co-owner of the company: an empty field or "0" lists them all, a name of
// fewer than five characters those whose name begins so; a code is looked up
// (its name to the Tag). The field's code, or "" when the user gave up.
std::string EligeComunero(QObject* campo, long empresa, bool crear);

} // namespace ComunKovUfe
