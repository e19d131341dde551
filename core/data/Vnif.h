#pragma once
// Control letter of a Spanish personal tax number: a DNI-based NIF, a
// foreigner's NIE (X, Y, Z) or the NIF of a person without DNI (K, L, M).
//
// The object completes an identification with the letter of the official
// modulo-23 rule. Callers use it two ways: to fill in or correct the letter of
// a typed or imported code, and to test one, which is valid when completing it
// gives back exactly the same text. Company codes (a first letter other than
// the six prefixes) and texts with more than 8 digits come back unchanged, so
// callers that need a length check make it themselves.
#include <string>
#include <string_view>

namespace kovra {

// The control letter of the number of a NIF or NIE (digits only, with the 1
// or 2 that Y and Z stand for already in front): the modulo-23 table.
char LetraNif(long long numero);

// The control digit (0 to 9) that a CIF with this body should carry: the
// body is the text without its control character, walked from position 1;
// characters that are not digits count nothing, digits at odd positions add
// their value, digits at even positions add the digits of their double.
int DigitoControlCif(std::string_view cuerpo);
// The letter form of a CIF's control digit: 0 J, 1 A, ... 9 I.
char LetraControlCif(int digito);

class Vnif {
public:
    // The completed identification: setting it completes it at once.
    const std::string& Nif() const { return nif_; }
    void setNif(const std::string& identificacion);

    // The identification as it should be written; also stored in Nif().
    std::string Validar(const std::string& identificacion);

private:
    std::string nif_;
    long numero_ = 0;
    std::string letra_; // the last letter computed, empty when none was
};

} // namespace kovra
