#pragma once
// Text encodings at the edges of the program.
//
// Inside the program every text is UTF-8. Files that the family's other
// programs share, and files of fixed formats, are single-byte: ISO-8859-1,
// Windows-1252 (the .ini files, most exports) or code page 437 (old transfer
// files). The rules here:
//
// - encode() turns program text into such bytes and throws EncodingError,
//   naming the character and its position, when the target cannot hold a
//   character; encodeLenient() writes '?' in its place instead, for callers
//   whose format accepts a lossy text. Both reject nothing else: control
//   characters and line ends pass through.
// - decode() never fails for the single-byte encodings: every byte has a
//   character. The five bytes that Windows-1252 leaves unassigned (0x81, 0x8D,
//   0x8F, 0x90, 0x9D) decode to the control characters U+0081.. of the same
//   number and encode back to the same byte, so scrambled values made of
//   arbitrary bytes survive a round trip.
// - UTF-8 given to encode() must be valid; decode() from Utf8 validates.
//   Invalid UTF-8 is an EncodingError (encodeLenient() writes '?' per bad byte).
//
// The byte tables are taken from iconv once, on first use.
#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::os {

enum class Encoding {
    Utf8,
    Latin1,      // ISO-8859-1
    Windows1252, // the Windows single-byte code page of Western Europe
    Cp437,       // the PC code page of older transfer files
};

// "UTF-8", "ISO-8859-1", "Windows-1252", "CP437".
const char* encodingName(Encoding e);

class EncodingError : public std::runtime_error {
public:
    // position counts characters from 1 for a character the target cannot
    // hold, and bytes from 1 for invalid input bytes (codePoint is then 0).
    EncodingError(const std::string& what, char32_t codePoint, std::size_t position)
        : std::runtime_error(what), codePoint_(codePoint), position_(position)
    {
    }
    char32_t codePoint() const { return codePoint_; }
    std::size_t position() const { return position_; }

private:
    char32_t codePoint_;
    std::size_t position_;
};

// Program text (UTF-8) to the bytes of `to`.
std::string encode(std::string_view utf8, Encoding to);
// Same, with '?' for each character `to` cannot hold and each invalid byte.
std::string encodeLenient(std::string_view utf8, Encoding to);
// Bytes in `from` to program text (UTF-8).
std::string decode(std::string_view bytes, Encoding from);

// Whole text files in a given encoding; line ends are left as they are.
// Errors of the file system are std::system_error naming the file; a text the
// encoding cannot hold is EncodingError and leaves the file untouched.
std::string readTextFile(const std::filesystem::path& file, Encoding from);
void writeTextFile(const std::filesystem::path& file, std::string_view utf8, Encoding to);

// Compares names of files, .ini sections and keys without letter case:
// A-Z and the accented capitals of Latin-1 (Á, Ñ, Ü,
// ...) match their small letters. Anything else compares byte for byte.
bool sameTextIgnoringCase(std::string_view a, std::string_view b);
// The text with those capitals turned into small letters (lowerCase).
std::string foldCase(std::string_view utf8);

// One UTF-8 character: reads the one at s[i] and moves i past it; false, with
// i unchanged, where the bytes at i are no valid UTF-8 (a stray or cut
// sequence, an overlong form, a surrogate, a code point past U+10FFFF).
bool nextCodePoint(std::string_view s, std::size_t& i, char32_t& cp);
// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t cp);

// The one trim of the program: blanks (spaces, tabs and line ends) removed at
// both ends. Blanks inside the text stay.
std::string_view trimBlanks(std::string_view text);
inline std::string trimmed(std::string_view text) { return std::string(trimBlanks(text)); }

// The one upper case of the program: ASCII and the Latin-1 letters (ñ -> Ñ,
// á -> Á, ç -> Ç, ÿ -> Ÿ); other characters and invalid bytes stay as they
// are. lowerCase is its inverse.
std::string upperCase(std::string_view utf8);
std::string lowerCase(std::string_view utf8);

// The items of a list written with a separator ("430,431,572"): the texts
// between separators, as written (callers trim or clean them). An empty text
// has no items; a separator at the end closes the last item and adds no empty
// one ("a,b," is a and b); an empty item inside stays ("a,,b").
std::vector<std::string> splitList(std::string_view text, char separator = ',');

// The Spanish name of a month, 1 to 12 ("enero" ... "diciembre"), in lower
// case whatever the system's language; "" outside that range.
std::string spanishMonthName(int month);

} // namespace kovra::os
