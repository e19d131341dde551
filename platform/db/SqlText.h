#pragma once
// A statement, or a piece of one (a WHERE condition handed from one routine
// to another), with the values bound to its '?' placeholders, in order. The
// one type for SQL text that travels with its values: a receiver appends the
// text to its statement and the values to its parameters, never a value
// into the text.
#include "platform/db/Value.h"

#include <string>
#include <string_view>

namespace kovra::db {

struct SqlText {
    std::string sql;
    Params params;

    bool empty() const { return sql.empty(); }
    bool operator==(const SqlText&) const = default;

    // Adds a piece: its text after this text, its values after these.
    SqlText& append(std::string_view text, const Params& values = {})
    {
        sql += text;
        params.insert(params.end(), values.begin(), values.end());
        return *this;
    }
    SqlText& append(const SqlText& piece) { return append(piece.sql, piece.params); }
};

} // namespace kovra::db
