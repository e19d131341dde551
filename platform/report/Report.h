#pragma once
// A report ready to run: its layout, the rows of its tables, the values of its
// formulas and parameters, and the run-time changes a caller may make (another
// record sort, the first group dropped).
//
// A value handed to a formula or a parameter is data: it prints as it is and is
// never read as part of a formula, whatever quotes or braces it holds.
#include "platform/report/Layout.h"
#include "platform/report/Table.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovra::report {

class Report {
public:
    Report() = default;
    explicit Report(Layout layout);
    // Throws ReportError when the file is missing or faulty.
    static Report load(const std::filesystem::path& file);

    const Layout& layout() const { return layout_; }
    Layout& layout() { return layout_; }
    const std::string& name() const { return layout_.name; }

    // Tables, numbered from 1 in the order the layout declares them.
    int tableCount() const { return static_cast<int>(layout_.tables.size()); }
    const TableDef& tableDef(int number) const;
    void setTableSource(int number, std::string source);
    void setTable(int number, Table data);
    const Table& table(int number) const;
    // The rows of table 1; a layout without tables gets one named "datos".
    void setData(Table data);

    // Formulas, numbered from 1; 0 when the layout has no formula of that name
    // (the name compares without regard to case).
    int formulaIndex(std::string_view name) const;
    int formulaCount() const { return static_cast<int>(layout_.formulas.size()); }
    // The formula prints this text instead of its expression.
    void setFormulaValue(int index, std::string text);
    // By name; throws ReportError when the layout has no such formula.
    void setFormulaValue(std::string_view name, std::string text);
    const std::optional<std::string>& formulaValue(int index) const;

    // Parameters by position from 1; throws ReportError beyond the layout's count.
    int parameterCount() const { return static_cast<int>(layout_.parameters.size()); }
    void setParameterValue(int position, Value value);
    Value parameterValue(int position) const;
    std::vector<Value> parameterValues() const { return parameters_; }
    // What the source of table `number` receives: the parameters its layout
    // names, in that order, or all of them.
    std::vector<Value> sourceParameters(int number) const;

    // Replaces the record sort (group order always comes first).
    void setRecordSort(std::vector<SortField> fields) { layout_.sort = std::move(fields); }
    // Removes group `number` (from 1) with its header and footer; throws
    // ReportError when the layout has no such group.
    void removeGroup(int number);

private:
    void checkTable(int number) const;

    Layout layout_;
    std::vector<Table> tables_;
    std::vector<std::optional<std::string>> formulaValues_;
    std::vector<Value> parameters_;
};

} // namespace kovra::report
