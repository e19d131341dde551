#pragma once
// The rows a report prints: column names and rows of values.
//
// The engine knows nothing of databases. Whoever runs a report (the report
// runner, a grid that prints itself, a test) hands it one Table per table of
// the layout. Column names compare without regard to case, as they do in
// the data layer.
#include "platform/db/Value.h"

#include <string>
#include <string_view>
#include <vector>

namespace kovra::report {

using db::Date;
using db::Value;

struct Table {
    std::vector<std::string> columns;
    std::vector<std::vector<Value>> rows;

    // Position of a column (case-insensitive, ASCII letters), or -1.
    int column(std::string_view name) const;
    std::size_t rowCount() const { return rows.size(); }
};

// ASCII case-insensitive equality, the rule for every name in a layout.
bool sameName(std::string_view a, std::string_view b);

} // namespace kovra::report
