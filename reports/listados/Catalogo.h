#pragma once
// The column catalogue of the listings whose columns the user picks
// (customers and suppliers, companies), and the user's pick: which entries
// are ticked, in the order they were ticked, and how long the fixed-width
// line of the listing gets.
//
// A catalogue is a text file shipped beside the program. Each line that does
// not begin with "[" is one entry, FIELD=Description,Caption;Width:
//   - the field is the text before the first "=" (30 characters at most);
//   - the description the text up to the next "," (100 at most);
//   - the caption the text from that "," to the next ";" (50 at most);
//   - the width the number after the last ";" (0 when it is not a number,
//     at most 255).
// A line without "=", "," and ";" in that order is not an entry: it is
// skipped, so a stray line never becomes a column.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kovra::listados {

struct EntradaCatalogo {
    std::string campo;
    std::string descripcion;
    std::string titulo;
    int ancho = 0;
};

// The entries of the file in its order; nullopt when the file does not exist.
std::optional<std::vector<EntradaCatalogo>> LeeCatalogo(const std::filesystem::path& fichero);
// One line; nullopt for a section header or a line that is not an entry.
std::optional<EntradaCatalogo> LeeLineaCatalogo(const std::string& linea);

// The pick of the entries of one catalogue.
class SeleccionColumnas {
public:
    explicit SeleccionColumnas(std::vector<EntradaCatalogo> catalogo) : catalogo_(std::move(catalogo)) {}

    const std::vector<EntradaCatalogo>& catalogo() const { return catalogo_; }

    // Ticks or unticks entry i of the catalogue. Ticking adds it at the end
    // of the order; unticking removes it (its first occurrence); unticking
    // the last one empties the order.
    void marca(std::size_t i, bool marcada);
    bool marcada(std::size_t i) const;
    bool algunaMarcada() const { return !orden_.empty(); }

    // The ticked entries in catalogue order (what "Seleccionados" shows).
    std::vector<std::size_t> seleccionados() const;
    // The ticked entries in the order they were ticked: the listing's columns
    // and the sort choices, the first one chosen after each change.
    const std::vector<std::size_t>& orden() const { return orden_; }

    // The length of the detail line: each ticked entry's width plus one.
    int longitudDetalle() const;
    // Print and report preview fit up to 136 characters; grid preview and
    // spreadsheet take any length.
    static constexpr int kMaxImpresion = 136;
    bool cabeEnPapel() const { return longitudDetalle() <= kMaxImpresion; }

    // Whether the entry whose description holds "ALERTA" (any case) is ticked.
    bool alertaMarcada() const;

private:
    std::vector<EntradaCatalogo> catalogo_;
    std::vector<std::size_t> orden_;
};

// A text padded with blanks and cut to n characters (UTF-8 letters, not bytes).
std::string AjustaAncho(const std::string& texto, int n, bool derecha = false);

// The fixed-width line of a row: each column's text fitted to its width and
// followed by one blank, except the last one.
std::string LineaFija(const std::vector<std::string>& textos, const std::vector<int>& anchos,
                      const std::vector<bool>& derecha = {});

} // namespace kovra::listados
