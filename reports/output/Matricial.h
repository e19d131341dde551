#pragma once
// Matricial: cheques and promissory notes on dot-matrix printers. A prepared
// text file goes to the printer as raw bytes, line by line, and amounts are
// written in Spanish words.
//
// Raw printing hands the bytes to the CUPS spooler (`lp -o raw`, started with
// an argument vector); the printer is the given one, or the spooler's default
// destination when none is given.
//
// Amounts in words are grammatical Spanish: single blanks, no blank at either
// end, "un"/"veintiún" before a noun or a scale word and "uno"/"veintiuno"
// standing alone, "mil un millones", "un millón de Euros", "un Euro".
#include <cstdint>
#include <filesystem>
#include <string>

namespace kovra::Matricial {

// The Spanish letters a dot-matrix printer knows by their code page 437
// positions: each is replaced by the character that Windows-1252 sends as
// that byte (Ñ 165, ñ 164, á 160, é 130, í 161, ó 162, ú 163, º 167, ª 166);
// the capital accented vowels lose their accent.
std::string ConvierteCaracteres(const std::string& linea);

// The bytes of the file as the printer receives them: each line (converted
// when `convertir`) in Windows-1252 followed by CR LF, then a form feed when
// `saltoPagina`. A character Windows-1252 cannot hold is sent as '?'.
// Throws std::system_error naming the file when it cannot be read.
std::string BytesImpresion(const std::filesystem::path& fichero, bool saltoPagina, bool convertir);

// Prints the file as a spooler document named "Recibos". False, after the
// message "El nombre de la impresora no está reconocido", when the spooler
// refuses the printer or cannot be reached; nothing is printed then.
bool ImprimeFichero(const std::filesystem::path& fichero, bool saltoPagina, bool convertir,
                    const std::string& impresora = {});

// The whole number in words: `uno` writes one as "uno" (standing alone), else
// "un" (before a noun). 0 is "cero". Throws std::out_of_range beyond
// 999 999 999 999 999.
std::string NumeroEnLetra(std::uint64_t numero, bool uno);

// With soloNumero False: the amount, rounded to cents, in euros and céntimos
// ("doce Euros y cinco Céntimos", "cincuenta Céntimos", "un Euro"); 0 gives
// the empty text. With soloNumero True: the whole part of the value as a
// number standing alone ("veintiuno"), the form of a cheque's day. Throws
// std::out_of_range for a negative value or one of more than 15 whole digits.
std::string ImporteEnLetra(double valor, bool soloNumero);

} // namespace kovra::Matricial
