#include "platform/report/Report.h"

namespace kovra::report {

Report::Report(Layout layout) : layout_(std::move(layout))
{
    tables_.resize(layout_.tables.size());
    formulaValues_.resize(layout_.formulas.size());
    parameters_.resize(layout_.parameters.size());
}

Report Report::load(const std::filesystem::path& file) { return Report(Layout::load(file)); }

void Report::checkTable(int number) const
{
    if (number < 1 || number > tableCount())
        throw ReportError("El informe " + name() + " no tiene la tabla " + std::to_string(number));
}

const TableDef& Report::tableDef(int number) const
{
    checkTable(number);
    return layout_.tables[static_cast<std::size_t>(number - 1)];
}

void Report::setTableSource(int number, std::string source)
{
    checkTable(number);
    layout_.tables[static_cast<std::size_t>(number - 1)].source = std::move(source);
}

void Report::setTable(int number, Table data)
{
    checkTable(number);
    tables_[static_cast<std::size_t>(number - 1)] = std::move(data);
}

const Table& Report::table(int number) const
{
    checkTable(number);
    return tables_[static_cast<std::size_t>(number - 1)];
}

void Report::setData(Table data)
{
    if (layout_.tables.empty()) {
        TableDef t;
        t.name = t.source = "datos";
        layout_.tables.push_back(std::move(t));
        tables_.resize(1);
    }
    tables_[0] = std::move(data);
}

int Report::formulaIndex(std::string_view name) const
{
    for (std::size_t i = 0; i < layout_.formulas.size(); ++i)
        if (sameName(layout_.formulas[i].first, name)) return static_cast<int>(i) + 1;
    return 0;
}

void Report::setFormulaValue(int index, std::string text)
{
    if (index < 1 || index > formulaCount())
        throw ReportError("El informe " + name() + " no tiene la fórmula número " + std::to_string(index));
    formulaValues_[static_cast<std::size_t>(index - 1)] = std::move(text);
}

void Report::setFormulaValue(std::string_view formula, std::string text)
{
    const int i = formulaIndex(formula);
    if (i == 0)
        throw ReportError("El informe " + name() + " no tiene la fórmula {@" + std::string(formula) + "}");
    setFormulaValue(i, std::move(text));
}

const std::optional<std::string>& Report::formulaValue(int index) const
{
    static const std::optional<std::string> none;
    if (index < 1 || index > formulaCount()) return none;
    return formulaValues_[static_cast<std::size_t>(index - 1)];
}

void Report::setParameterValue(int position, Value value)
{
    if (position < 1 || position > parameterCount())
        throw ReportError("El informe " + name() + " no tiene el parámetro " + std::to_string(position) + " (declara " +
                          std::to_string(parameterCount()) + ")");
    parameters_[static_cast<std::size_t>(position - 1)] = std::move(value);
}

Value Report::parameterValue(int position) const
{
    if (position < 1 || position > parameterCount()) return {};
    return parameters_[static_cast<std::size_t>(position - 1)];
}

std::vector<Value> Report::sourceParameters(int number) const
{
    const TableDef& t = tableDef(number);
    if (t.parameters.empty()) return parameters_;
    std::vector<Value> out;
    for (const auto& name : t.parameters)
        for (std::size_t i = 0; i < layout_.parameters.size(); ++i)
            if (sameName(layout_.parameters[i], name)) out.push_back(parameters_[i]);
    return out;
}

void Report::removeGroup(int number)
{
    if (number < 1 || number > static_cast<int>(layout_.groups.size()))
        throw ReportError("El informe " + name() + " no tiene el grupo " + std::to_string(number));
    layout_.removedGroups.push_back(layout_.groups[static_cast<std::size_t>(number - 1)].name);
    layout_.groups.erase(layout_.groups.begin() + (number - 1));
}

} // namespace kovra::report
