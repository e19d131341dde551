#pragma once
// How the program compares texts: one collation, written once. SQLite uses
// these functions as its KOVRA collation and LIKE; PostgreSQL reaches the
// same result with an ICU collation (Spanish, secondary strength:
// accent-sensitive, case-insensitive) on blank-padded text columns and an
// overridden LIKE; row-set find and filter use them too.
//
//   - case-insensitive, also for Spanish and other Latin-1 letters:
//     ñ = Ñ, á = Á, ç = Ç, ü = Ü;
//   - accent-sensitive: a <> á, n <> ñ, c <> ç;
//   - trailing blanks ignored: 'ABC  ' = 'ABC';
//   - order: blanks and signs, then digits, then letters alphabetically with
//     ñ after n; between texts equal but for accents, the unaccented first.
// Texts are UTF-8; an invalid byte compares as itself.
#include <string>
#include <string_view>

namespace kovra::db {

// <0, 0, >0.
int compareText(std::string_view a, std::string_view b);
inline bool equalText(std::string_view a, std::string_view b) { return compareText(a, b) == 0; }

// text LIKE pattern: '%' any run, '_' one character, escape character (0 for
// none) makes the next pattern character literal. Characters compare as
// above (case-insensitive, accent-sensitive); trailing blanks of the text are
// ignored, those of the pattern count.
bool likeText(std::string_view text, std::string_view pattern, char32_t escape = U'\\');

// Upper/lower case of UTF-8 text, ASCII and Latin-1 letters (ñ -> Ñ, á -> Á).
std::string upperText(std::string_view text);
std::string lowerText(std::string_view text);

} // namespace kovra::db
