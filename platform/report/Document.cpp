#include "platform/report/Document.h"

#include "platform/report/Format.h"

#include <QCollator>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>
#include <tuple>

namespace kovra::report {
namespace {

enum EntryKind : std::uint8_t { ReportHeader, GroupHeader, Detail, GroupFooter, ReportFooter };

// One band to place, in the order the report prints them.
struct Entry {
    EntryKind kind;
    std::int16_t level;  // group index from 0
    std::int32_t pos;    // sorted row position; -1 without rows
};

struct CItem {
    const Item* item = nullptr;
    Expression expr, suppress;
    QFont font;
    QColor color;
    QColor fill;
    bool bold = false;
};

struct CBand {
    const Band* band = nullptr;
    Expression suppress;
    std::vector<CItem> items;
    bool defined() const { return band && band->defined(); }
    double height() const { return band ? band->height : 0; }
};

struct Accum {
    Value value;
    std::int64_t count = 0;
    double sum = 0;
};

// Where a page starts: everything the layout of the following pages needs.
struct RunState {
    std::size_t next = 0;
    int page = 0;  // pages begun so far
    std::vector<Accum> totals;
    std::vector<int> open;  // per group: position of its first row while it is open, else -1
    int lastPos = -1;
};

// What sorts and breaks groups: numbers by value, texts the way the server
// compared them (Spanish order, case ignored, accents not, trailing blanks
// ignored), nulls first.
struct Key {
    int kind = 0;  // 0 null, 1 number, 2 text
    double number = 0;
    std::optional<QCollatorSortKey> text;
};

int compareKeys(const Key& a, const Key& b)
{
    if (a.kind != b.kind) return a.kind < b.kind ? -1 : 1;
    if (a.kind == 1) return a.number < b.number ? -1 : a.number > b.number ? 1 : 0;
    if (a.kind == 2) {
        const int c = a.text->compare(*b.text);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    return 0;
}

QColor colorOf(const std::string& text, QColor def)
{
    if (text.empty()) return def;
    QColor c(QString::fromStdString(text));
    return c.isValid() ? c : def;
}

void applyFont(FontDef& into, const FontDef& f)
{
    if (!f.family.empty()) into.family = f.family;
    if (f.size > 0) into.size = f.size;
    if (!f.sizeParameter.empty()) into.sizeParameter = f.sizeParameter;
    if (f.bold) into.bold = f.bold;
    if (f.italic) into.italic = f.italic;
    if (f.underline) into.underline = f.underline;
}

bool isNumeric(const Value& v) { return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v); }

} // namespace

struct Document::Impl : Binder {
    Report report;
    const Layout& L;
    const Table* data = nullptr;  // table 1
    std::vector<int> order;       // sorted position -> row of table 1
    std::vector<std::vector<int>> groupOf;                    // [level][pos] -> group number
    std::vector<std::vector<std::pair<int, int>>> groupRange;  // [level][group] -> [first, last]
    std::vector<Entry> entries;

    CBand reportHeader, pageHeader, detail, pageFooter, reportFooter;
    std::vector<CBand> groupHeaders, groupFooters;
    std::vector<Expression> formulas;
    std::vector<Expression> totalExpr, totalWhen;
    std::vector<int> totalReset;  // -2 page, -1 report, else group level
    std::vector<int> aggregateLevel;
    std::vector<std::vector<std::optional<Value>>> aggregateCache;

    std::vector<RunState> pageStarts;  // the preview's memory of each page
    bool counted = false;
    int totalPages = 0;
    bool needsTotal = false;

    explicit Impl(Report r) : report(std::move(r)), L(report.layout()) {}

    // ---- binding ----------------------------------------------------------
    int tableIndex(const std::string& name)
    {
        for (std::size_t i = 0; i < L.tables.size(); ++i)
            if (sameName(L.tables[i].name, name)) return static_cast<int>(i);
        throw ExpressionError("tabla desconocida «" + name + "»");
    }

    void bindField(Node& n) override
    {
        const int t = n.table.empty() ? 0 : tableIndex(n.table);
        n.id2 = t;
        if (L.tables.empty()) throw ExpressionError("el informe no tiene tablas para el campo {" + n.name + "}");
        const Table& tab = report.table(t + 1);
        n.id = tab.column(n.name);
        if (n.id < 0 && !tab.columns.empty())
            throw ExpressionError("la tabla " + L.tables[static_cast<std::size_t>(t)].name + " no tiene el campo «" +
                                  n.name + "»");
    }

    int formula(const std::string& name) override
    {
        const int i = report.formulaIndex(name);
        if (i == 0) throw ExpressionError("fórmula desconocida {@" + name + "}");
        return i - 1;
    }

    int parameter(const std::string& name) override
    {
        for (std::size_t i = 0; i < L.parameters.size(); ++i)
            if (sameName(L.parameters[i], name)) return static_cast<int>(i);
        throw ExpressionError("parámetro desconocido {?" + name + "}");
    }

    int runningTotal(const std::string& name) override
    {
        for (std::size_t i = 0; i < L.runningTotals.size(); ++i)
            if (sameName(L.runningTotals[i].name, name)) return static_cast<int>(i);
        throw ExpressionError("total desconocido {#" + name + "}");
    }

    // Group level from 1 for a name or number as written; 0 for the whole report.
    int groupLevel(const std::string& g, const std::string& what)
    {
        if (g.empty() || sameName(g, "report")) return 0;
        for (std::size_t i = 0; i < L.groups.size(); ++i)
            if (sameName(L.groups[i].name, g)) return static_cast<int>(i) + 1;
        for (const auto& removed : L.removedGroups)
            if (sameName(removed, g)) return 0;
        if (std::all_of(g.begin(), g.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            const int n = std::stoi(g);
            if (n >= 1 && n <= static_cast<int>(L.groups.size())) return n;
        }
        throw ExpressionError(what + ": grupo desconocido «" + g + "»");
    }

    void bindAggregate(Node& n) override
    {
        n.id2 = groupLevel(n.group, n.name);
        n.id = static_cast<int>(aggregateLevel.size());
        aggregateLevel.push_back(n.id2);
    }

    Expression compile(const Expression& e, const std::string& where)
    {
        if (e.empty()) return {};
        try {
            Expression c = Expression::parse(e.source());
            c.bind(*this);
            if (c.uses(Special::TotalPageCount)) needsTotal = true;
            return c;
        } catch (const ExpressionError& err) {
            throw ReportError("Informe " + L.name + ": " + where + ": " + err.what());
        }
    }

    CBand compileBand(const Band& b, const std::string& where)
    {
        CBand c;
        c.band = &b;
        c.suppress = compile(b.suppress, where + ".suppress");
        for (std::size_t i = 0; i < b.items.size(); ++i) {
            const Item& it = b.items[i];
            const std::string w = where + ".items[" + std::to_string(i) + "]";
            CItem ci;
            ci.item = &it;
            ci.expr = compile(it.expr, w);
            ci.suppress = compile(it.suppress, w + ".suppress");
            FontDef f = L.font;
            if (!it.style.empty()) {
                const auto s = L.styles.find(it.style);
                if (s != L.styles.end()) applyFont(f, s->second);
            }
            applyFont(f, it.font);
            if (!f.sizeParameter.empty()) {
                int p = -1;
                try {
                    p = parameter(f.sizeParameter);
                } catch (const ExpressionError& e) {
                    throw ReportError("Informe " + L.name + ": " + w + ".font: " + e.what());
                }
                const Value v = report.parameterValue(p + 1);
                if (!isNull(v) && toNumber(v) > 0) f.size = toNumber(v);
            }
            ci.font = QFont(QString::fromStdString(f.family));
            ci.font.setPointSizeF(f.size > 0 ? f.size : 9);
            ci.font.setBold(f.bold.value_or(false));
            ci.font.setItalic(f.italic.value_or(false));
            ci.font.setUnderline(f.underline.value_or(false));
            ci.bold = f.bold.value_or(false);
            ci.color = colorOf(it.color, Qt::black);
            ci.fill = colorOf(it.fill, QColor());
            c.items.push_back(std::move(ci));
        }
        return c;
    }

    // ---- preparation -------------------------------------------------------
    void prepare()
    {
        if (!L.tables.empty()) data = &report.table(1);
        formulas.reserve(L.formulas.size());
        for (const auto& [name, e] : L.formulas) formulas.push_back(compile(e, "formulas." + name));
        checkFormulaCycles();
        for (std::size_t i = 0; i < L.runningTotals.size(); ++i) {
            const auto& t = L.runningTotals[i];
            const std::string where = "runningTotals." + t.name;
            totalExpr.push_back(compile(t.expr, where));
            totalWhen.push_back(compile(t.when, where + ".when"));
            if (sameName(t.reset, "page")) totalReset.push_back(-2);
            else {
                try {
                    const int lvl = groupLevel(t.reset, "reset");
                    totalReset.push_back(lvl == 0 ? -1 : lvl - 1);
                } catch (const ExpressionError& e) {
                    throw ReportError("Informe " + L.name + ": " + where + ": " + e.what());
                }
            }
        }
        reportHeader = compileBand(L.reportHeader, "reportHeader");
        pageHeader = compileBand(L.pageHeader, "pageHeader");
        detail = compileBand(L.detail, "detail");
        pageFooter = compileBand(L.pageFooter, "pageFooter");
        reportFooter = compileBand(L.reportFooter, "reportFooter");
        std::vector<Expression> groupBy;
        for (std::size_t g = 0; g < L.groups.size(); ++g) {
            const std::string where = "groups." + L.groups[g].name;
            groupHeaders.push_back(compileBand(L.groups[g].header, where + ".header"));
            groupFooters.push_back(compileBand(L.groups[g].footer, where + ".footer"));
            groupBy.push_back(compile(L.groups[g].by, where + ".by"));
        }
        aggregateCache.resize(aggregateLevel.size());
        sortRows(groupBy);
        buildEntries();
    }

    // A formula that refers to itself, directly or through others, would
    // never end; found here rather than halfway through printing.
    void checkFormulaCycles() const
    {
        std::vector<int> state(formulas.size(), 0);  // 0 new, 1 on the path, 2 done
        std::function<void(const Node*)> walk;
        std::function<void(int)> visit = [&](int f) {
            if (state[static_cast<std::size_t>(f)] == 2) return;
            if (state[static_cast<std::size_t>(f)] == 1)
                throw ReportError("Informe " + L.name + ": fórmula circular {@" +
                                  L.formulas[static_cast<std::size_t>(f)].first + "}");
            state[static_cast<std::size_t>(f)] = 1;
            if (!report.formulaValue(f + 1)) walk(formulas[static_cast<std::size_t>(f)].root());
            state[static_cast<std::size_t>(f)] = 2;
        };
        walk = [&](const Node* n) {
            if (!n) return;
            if (n->kind == Node::Kind::Formula) visit(n->id);
            for (const auto& a : n->args) walk(a.get());
        };
        for (std::size_t f = 0; f < formulas.size(); ++f) visit(static_cast<int>(f));
    }

    Key makeKey(const Value& v, const QCollator& coll) const
    {
        Key k;
        if (isNull(v)) return k;
        if (std::holds_alternative<std::string>(v)) {
            std::string s = std::get<std::string>(v);
            while (!s.empty() && s.back() == ' ') s.pop_back();
            k.kind = 2;
            k.text = coll.sortKey(QString::fromStdString(s));
            return k;
        }
        k.kind = 1;
        k.number = std::holds_alternative<Date>(v) ? std::get<Date>(v).serial() : toNumber(v);
        return k;
    }

    void sortRows(const std::vector<Expression>& groupBy)
    {
        const int n = data ? static_cast<int>(data->rows.size()) : 0;
        order.resize(static_cast<std::size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        QCollator coll(QLocale(QLocale::Spanish, QLocale::Spain));
        coll.setCaseSensitivity(Qt::CaseInsensitive);

        // Sort keys: every group, then the record sort fields that the data has.
        struct SortKey {
            std::vector<Key> keys;
            bool descending;
        };
        std::vector<SortKey> sortKeys;
        const std::size_t levels = L.groups.size();
        for (std::size_t g = 0; g < levels; ++g) {
            SortKey sk{{}, L.groups[g].descending};
            sk.keys.reserve(static_cast<std::size_t>(n));
            for (int r = 0; r < n; ++r) sk.keys.push_back(makeKey(evalAtRow(groupBy[g], r), coll));
            sortKeys.push_back(std::move(sk));
        }
        for (const auto& s : L.sort) {
            const int col = data ? data->column(s.field) : -1;
            if (col < 0) {
                if (data && !data->columns.empty())
                    throw ReportError("Informe " + L.name + ": sort: la tabla no tiene el campo «" + s.field + "»");
                continue;
            }
            SortKey sk{{}, s.descending};
            sk.keys.reserve(static_cast<std::size_t>(n));
            for (int r = 0; r < n; ++r) sk.keys.push_back(makeKey(data->rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)], coll));
            sortKeys.push_back(std::move(sk));
        }
        if (!sortKeys.empty()) {
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
                for (const auto& sk : sortKeys) {
                    const int c = compareKeys(sk.keys[static_cast<std::size_t>(a)], sk.keys[static_cast<std::size_t>(b)]);
                    if (c != 0) return sk.descending ? c > 0 : c < 0;
                }
                return false;
            });
        }
        // Group numbers per sorted position.
        groupOf.assign(levels, std::vector<int>(static_cast<std::size_t>(n), 0));
        groupRange.assign(levels, {});
        for (std::size_t g = 0; g < levels; ++g) {
            int current = -1;
            for (int p = 0; p < n; ++p) {
                bool change = p == 0;
                if (!change) {
                    // A group also breaks when any outer group breaks.
                    if (g > 0 && groupOf[g - 1][static_cast<std::size_t>(p)] != groupOf[g - 1][static_cast<std::size_t>(p - 1)])
                        change = true;
                    else
                        change = compareKeys(sortKeys[g].keys[static_cast<std::size_t>(order[static_cast<std::size_t>(p)])],
                                             sortKeys[g].keys[static_cast<std::size_t>(order[static_cast<std::size_t>(p - 1)])]) != 0;
                }
                if (change) {
                    ++current;
                    groupRange[g].push_back({p, p});
                }
                groupOf[g][static_cast<std::size_t>(p)] = current;
                groupRange[g].back().second = p;
            }
        }
    }

    void buildEntries()
    {
        const int n = static_cast<int>(order.size());
        const int levels = static_cast<int>(L.groups.size());
        entries.clear();
        entries.reserve(static_cast<std::size_t>(n) * 2 + 2);
        entries.push_back({ReportHeader, 0, n > 0 ? 0 : -1});
        for (int p = 0; p < n; ++p) {
            int changed = levels;
            if (p == 0) changed = 0;
            else
                for (int g = 0; g < levels; ++g)
                    if (groupOf[static_cast<std::size_t>(g)][static_cast<std::size_t>(p)] !=
                        groupOf[static_cast<std::size_t>(g)][static_cast<std::size_t>(p - 1)]) {
                        changed = g;
                        break;
                    }
            for (int g = changed; g < levels; ++g) entries.push_back({GroupHeader, static_cast<std::int16_t>(g), p});
            entries.push_back({Detail, 0, p});
            int closes = levels;
            if (p == n - 1) closes = 0;
            else
                for (int g = 0; g < levels; ++g)
                    if (groupOf[static_cast<std::size_t>(g)][static_cast<std::size_t>(p)] !=
                        groupOf[static_cast<std::size_t>(g)][static_cast<std::size_t>(p + 1)]) {
                        closes = g;
                        break;
                    }
            for (int g = levels - 1; g >= closes; --g) entries.push_back({GroupFooter, static_cast<std::int16_t>(g), p});
        }
        entries.push_back({ReportFooter, 0, n - 1});
    }

    // ---- evaluation ----------------------------------------------------------
    struct Ctx : EvalContext {
        Impl& d;
        const RunState* st = nullptr;
        int pos = -1;     // sorted position
        int rawRow = -1;  // row of table 1 when evaluating before sorting
        int page = 0;
        int depth = 0;

        explicit Ctx(Impl& impl) : d(impl) {}

        int row() const
        {
            if (rawRow >= 0) return rawRow;
            return pos >= 0 && pos < static_cast<int>(d.order.size()) ? d.order[static_cast<std::size_t>(pos)] : -1;
        }

        Value field(const Node& n) override
        {
            if (n.id < 0) return {};
            if (n.id2 == 0) {
                const int r = row();
                if (r < 0 || !d.data) return {};
                const auto& rowValues = d.data->rows[static_cast<std::size_t>(r)];
                return static_cast<std::size_t>(n.id) < rowValues.size() ? rowValues[static_cast<std::size_t>(n.id)] : Value{};
            }
            // Other tables print their first row (header data).
            const Table& t = d.report.table(n.id2 + 1);
            if (t.rows.empty() || static_cast<std::size_t>(n.id) >= t.rows[0].size()) return {};
            return t.rows[0][static_cast<std::size_t>(n.id)];
        }

        Value formula(int id) override
        {
            const auto& fixed = d.report.formulaValue(id + 1);
            if (fixed) return *fixed;
            if (++depth > 64) throw ExpressionError("fórmula circular {@" + d.L.formulas[static_cast<std::size_t>(id)].first + "}");
            Value v = d.formulas[static_cast<std::size_t>(id)].evaluate(*this);
            --depth;
            return v;
        }

        Value parameter(int id) override { return d.report.parameterValue(id + 1); }

        Value runningTotal(int id) override
        {
            if (!st) return {};
            const Accum& a = st->totals[static_cast<std::size_t>(id)];
            if (d.L.runningTotals[static_cast<std::size_t>(id)].op == AggregateOp::Average)
                return a.count ? Value{a.sum / static_cast<double>(a.count)} : Value{};
            if (d.L.runningTotals[static_cast<std::size_t>(id)].op == AggregateOp::Count) return a.count;
            return a.value;
        }

        Value special(Special which) override
        {
            switch (which) {
            case Special::PageNumber: return std::int64_t{page};
            case Special::TotalPageCount: return std::int64_t{d.totalPages};
            case Special::RecordNumber: return std::int64_t{pos + 1};
            case Special::CurrentDate: {
                const QDate t = QDate::currentDate();
                return Date::ymd(t.year(), t.month(), t.day());
            }
            }
            return {};
        }

        Value aggregate(const Node& n) override
        {
            const int level = n.id2;
            int first = 0, last = static_cast<int>(d.order.size()) - 1, group = 0;
            if (level > 0) {
                if (pos < 0) return {};
                group = d.groupOf[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(pos)];
                std::tie(first, last) = d.groupRange[static_cast<std::size_t>(level - 1)][static_cast<std::size_t>(group)];
            }
            auto& cache = d.aggregateCache[static_cast<std::size_t>(n.id)];
            if (cache.size() <= static_cast<std::size_t>(group)) cache.resize(static_cast<std::size_t>(group) + 1);
            auto& slot = cache[static_cast<std::size_t>(group)];
            if (slot) return *slot;
            Ctx inner(d);
            inner.st = st;
            inner.page = page;
            Accum acc;
            for (int p = first; p <= last; ++p) {
                inner.pos = p;
                d.accumulate(acc, static_cast<AggregateOp>(n.op), report::evaluate(*n.args[0], inner));
            }
            slot = d.result(acc, static_cast<AggregateOp>(n.op));
            return *slot;
        }
    };

    Value evalAtRow(const Expression& e, int row)
    {
        Ctx c(*this);
        c.rawRow = row;
        try {
            return e.evaluate(c);
        } catch (const ExpressionError& err) {
            throw ReportError("Informe " + L.name + ": " + err.what());
        }
    }

    void accumulate(Accum& a, AggregateOp op, const Value& v)
    {
        if (isNull(v)) return;
        ++a.count;
        switch (op) {
        case AggregateOp::Count: break;
        case AggregateOp::Sum:
        case AggregateOp::Average:
            if (std::holds_alternative<std::int64_t>(v) &&
                (isNull(a.value) || std::holds_alternative<std::int64_t>(a.value))) {
                const std::int64_t cur = isNull(a.value) ? 0 : std::get<std::int64_t>(a.value);
                std::int64_t r;
                if (!__builtin_add_overflow(cur, std::get<std::int64_t>(v), &r)) {
                    a.value = r;
                    a.sum += static_cast<double>(std::get<std::int64_t>(v));
                    break;
                }
            }
            a.sum += toNumber(v);
            a.value = a.sum;
            break;
        case AggregateOp::Min:
        case AggregateOp::Max: {
            if (isNull(a.value)) {
                a.value = v;
                break;
            }
            const bool less = std::holds_alternative<std::string>(v)
                                  ? toDisplay(v) < toDisplay(a.value)
                                  : (std::holds_alternative<Date>(v) && std::holds_alternative<Date>(a.value)
                                         ? std::get<Date>(v).serial() < std::get<Date>(a.value).serial()
                                         : toNumber(v) < toNumber(a.value));
            if (op == AggregateOp::Min ? less : (!less && toDisplay(v) != toDisplay(a.value))) a.value = v;
            break;
        }
        }
    }

    Value result(const Accum& a, AggregateOp op) const
    {
        switch (op) {
        case AggregateOp::Count: return a.count;
        case AggregateOp::Average: return a.count ? Value{a.sum / static_cast<double>(a.count)} : Value{};
        case AggregateOp::Sum: return isNull(a.value) ? Value{std::int64_t{0}} : a.value;
        default: return a.value;
        }
    }

    // ---- layout ----------------------------------------------------------------
    struct Canvas {
        QPainter* painter = nullptr;
        double dpmm = 1;
        std::vector<TextRun>* texts = nullptr;
        std::function<void(const std::vector<SheetCell>&)>* rows = nullptr;
    };

    RunState initialState() const
    {
        RunState s;
        s.totals.resize(L.runningTotals.size());
        s.open.assign(L.groups.size(), -1);
        return s;
    }

    const CBand& bandOf(const Entry& e) const
    {
        switch (e.kind) {
        case ReportHeader: return reportHeader;
        case GroupHeader: return groupHeaders[static_cast<std::size_t>(e.level)];
        case Detail: return detail;
        case GroupFooter: return groupFooters[static_cast<std::size_t>(e.level)];
        default: return reportFooter;
        }
    }

    // The entry's effect on the state: running totals and open groups.
    void consume(RunState& st, const Entry& e, int page)
    {
        switch (e.kind) {
        case GroupHeader:
            st.open[static_cast<std::size_t>(e.level)] = e.pos;
            for (std::size_t i = 0; i < totalReset.size(); ++i)
                if (totalReset[i] == e.level) st.totals[i] = Accum{};
            break;
        case GroupFooter: st.open[static_cast<std::size_t>(e.level)] = -1; break;
        case Detail: {
            Ctx c(*this);
            c.st = &st;
            c.pos = e.pos;
            c.page = page;
            for (std::size_t i = 0; i < totalExpr.size(); ++i) {
                if (!totalWhen[i].empty() && !totalWhen[i].test(c)) continue;
                accumulate(st.totals[i], L.runningTotals[i].op, totalExpr[i].evaluate(c));
            }
            break;
        }
        default: break;
        }
        if (e.pos >= 0) st.lastPos = e.pos;
    }

    bool suppressed(const CBand& b, Ctx& c) const { return !b.suppress.empty() && b.suppress.test(c); }

    void drawBand(const CBand& b, Ctx& c, double x0, double y0, Canvas* cv)
    {
        if (!cv) return;
        const double bandW = L.columns.count > 1 && b.band == &L.detail ? columnWidth() : L.page.bodyWidth();
        std::vector<SheetCell> cells;
        for (const CItem& ci : b.items) {
            const Item& it = *ci.item;
            if (!ci.suppress.empty() && ci.suppress.test(c)) continue;
            const double w = it.w >= 0 ? it.w : std::max(0.0, bandW - it.x);
            const double h = it.h >= 0 ? it.h : std::max(0.0, b.height() - it.y);
            const QRectF mm(x0 + it.x, y0 + it.y, w, h);
            if (it.type == Item::Type::Line || it.type == Item::Type::Box) {
                if (!cv->painter) continue;
                QPainter& p = *cv->painter;
                const double k = cv->dpmm;
                QPen pen(ci.color);
                pen.setWidthF(std::max(it.lineWidth * k, 0.5));
                p.setPen(pen);
                if (it.type == Item::Type::Line) {
                    p.drawLine(QPointF(mm.left() * k, mm.top() * k), QPointF(mm.right() * k, mm.bottom() * k));
                } else {
                    p.setBrush(ci.fill.isValid() ? QBrush(ci.fill) : Qt::NoBrush);
                    if (it.lineWidth <= 0) p.setPen(Qt::NoPen);
                    p.drawRect(QRectF(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k));
                    p.setBrush(Qt::NoBrush);
                }
                continue;
            }
            Value v;
            if (it.type == Item::Type::Text) v = it.text;
            else {
                try {
                    v = ci.expr.evaluate(c);
                } catch (const ExpressionError& err) {
                    throw ReportError("Informe " + L.name + ": " + err.what());
                }
            }
            const bool numeric = isNumeric(v);
            if (it.blankZero && numeric && toNumber(v) == 0) continue;
            if (cv->rows) {
                cells.push_back(SheetCell{mm.left(), mm.width(), v, it.format, ci.bold});
                continue;
            }
            const std::string text = formatValue(v, it.format);
            if (text.empty()) continue;
            if (cv->texts) cv->texts->push_back(TextRun{mm, text});
            if (cv->painter) drawText(*cv->painter, cv->dpmm, ci, mm, QString::fromStdString(text), numeric || it.whole);
        }
        if (cv->rows && !cells.empty()) {
            std::stable_sort(cells.begin(), cells.end(), [](const SheetCell& a, const SheetCell& b) { return a.x < b.x; });
            (*cv->rows)(cells);
        }
    }

    // The device texts are measured on for their cut: the resolution of the
    // PDF files, fine enough for the font's own widths to show.
    static constexpr double kPuntosMedidaPorMm = 600 / 25.4;
    static QPaintDevice& dispositivoMedida()
    {
        static QImage dispositivo = [] {
            QImage i(1, 1, QImage::Format_RGB32);
            i.setDotsPerMeterX(int(kPuntosMedidaPorMm * 1000 + 0.5));
            i.setDotsPerMeterY(int(kPuntosMedidaPorMm * 1000 + 0.5));
            return i;
        }();
        return dispositivo;
    }

    static void drawText(QPainter& p, double k, const CItem& ci, const QRectF& mm, QString text, bool numeric)
    {
        const QRectF r(mm.left() * k, mm.top() * k, mm.width() * k, mm.height() * k);
        p.setFont(ci.font);
        p.setPen(ci.color);
        Align a = ci.item->align;
        if (a == Align::Default) a = numeric ? Align::Right : Align::Left;
        const int h = a == Align::Right ? Qt::AlignRight : a == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
        // Texts are cut at the edge of their box; numbers are never cut,
        // since a cut amount reads as another amount. Where the cut falls is
        // measured on one reference device, not on the one drawn on: the
        // preview, the paper and the PDF cut at the same letter.
        if (!numeric) {
            const QFontMetricsF fm(ci.font, &dispositivoMedida());
            const double ancho = mm.width() * kPuntosMedidaPorMm;
            if (fm.maxWidth() * text.size() > ancho && fm.horizontalAdvance(text) > ancho) {
                int lo = 0, hi = static_cast<int>(text.size());
                while (lo < hi) {
                    const int mid = (lo + hi + 1) / 2;
                    if (fm.horizontalAdvance(text.left(mid)) <= ancho) lo = mid;
                    else hi = mid - 1;
                }
                text.truncate(lo);
            }
        }
        p.drawText(r, h | Qt::AlignVCenter | Qt::TextDontClip | Qt::TextSingleLine, text);
    }

    double columnWidth() const
    {
        if (L.columns.width > 0) return L.columns.width;
        const int n = std::max(1, L.columns.count);
        return (L.page.bodyWidth() - L.columns.gap * (n - 1)) / n;
    }

    // A new page after a band only makes sense when rows follow: after the
    // last group it would leave the report footer alone on a page.
    bool rowsFollow(std::size_t from) const
    {
        for (std::size_t i = from; i < entries.size(); ++i) {
            if (entries[i].kind == GroupFooter) continue;
            return entries[i].kind == GroupHeader || entries[i].kind == Detail;
        }
        return false;
    }

    // Lays out the page that starts at `st` and leaves `st` at the next one.
    void layoutPage(RunState& st, Canvas* cv)
    {
        ++st.page;
        for (std::size_t i = 0; i < totalReset.size(); ++i)
            if (totalReset[i] == -2) st.totals[i] = Accum{};
        const PageSetup& pg = L.page;
        const double left = pg.left;
        const double limit = pg.pageHeight() - pg.bottom - pageFooter.height();
        double y = pg.top;
        bool content = false;
        Ctx c(*this);
        c.st = &st;
        c.page = st.page;

        enum Placed { Skipped, Printed, Full };
        auto place = [&](const Entry& e) -> Placed {
            const CBand& b = bandOf(e);
            c.pos = e.pos;
            if (!b.defined() || suppressed(b, c)) {
                consume(st, e, st.page);
                return Skipped;
            }
            if (content && b.band->newPageBefore) return Full;
            if (content && y + b.height() > limit + 1e-9) return Full;
            consume(st, e, st.page);
            drawBand(b, c, left, y, cv);
            y += b.height();
            content = true;
            return Printed;
        };

        if (st.next < entries.size() && entries[st.next].kind == ReportHeader) {
            const Entry e = entries[st.next++];
            if (place(e) == Printed && reportHeader.band->newPageAfter) {
                finishPage(st, c, cv);
                return;
            }
        }
        // Page header, then the headers of the groups still open that repeat.
        c.pos = st.next < entries.size() ? entries[st.next].pos : st.lastPos;
        if (pageHeader.defined() && !suppressed(pageHeader, c)) {
            drawBand(pageHeader, c, left, y, cv);
            y += pageHeader.height();
        }
        for (std::size_t g = 0; g < L.groups.size(); ++g) {
            if (!L.groups[g].repeatHeader || st.open[g] < 0) continue;
            const CBand& b = groupHeaders[g];
            c.pos = st.open[g];
            if (!b.defined() || suppressed(b, c)) continue;
            drawBand(b, c, left, y, cv);
            y += b.height();
        }

        const int across = std::max(1, L.columns.count);
        int col = 0;
        while (st.next < entries.size()) {
            const Entry e = entries[st.next];
            const CBand& b = bandOf(e);
            if (e.kind == Detail && across > 1) {
                c.pos = e.pos;
                if (!b.defined() || suppressed(b, c)) {
                    consume(st, e, st.page);
                    ++st.next;
                    continue;
                }
                if (col == 0 && content && y + b.height() > limit + 1e-9) break;
                consume(st, e, st.page);
                drawBand(b, c, left + col * (columnWidth() + L.columns.gap), y, cv);
                content = true;
                ++st.next;
                if (++col == across) {
                    col = 0;
                    y += b.height();
                }
                continue;
            }
            if (col > 0) {
                y += detail.height();
                col = 0;
            }
            const Placed placed = place(e);
            if (placed == Full) break;
            ++st.next;
            if (placed == Printed && b.band->newPageAfter && rowsFollow(st.next)) break;
        }
        finishPage(st, c, cv);
    }

    void finishPage(RunState& st, Ctx& c, Canvas* cv)
    {
        const PageSetup& pg = L.page;
        c.pos = st.lastPos;
        if (pageFooter.defined() && !suppressed(pageFooter, c))
            drawBand(pageFooter, c, pg.left, pg.pageHeight() - pg.bottom - pageFooter.height(), cv);
    }

    bool done(const RunState& st) const { return st.next >= entries.size(); }

    void count(bool remember)
    {
        if (counted && (pageStarts.size() || !remember)) return;
        pageStarts.clear();
        RunState st = initialState();
        int pages = 0;
        do {
            if (remember) pageStarts.push_back(st);
            layoutPage(st, nullptr);
            ++pages;
        } while (!done(st));
        totalPages = pages;
        counted = true;
    }

    RunState stateOfPage(int index)
    {
        count(true);
        if (index < 0 || index >= static_cast<int>(pageStarts.size()))
            throw ReportError("El informe " + L.name + " no tiene la página " + std::to_string(index + 1));
        return pageStarts[static_cast<std::size_t>(index)];
    }
};

Document::Document(Report report) : d(std::make_unique<Impl>(std::move(report))) { d->prepare(); }

Document::~Document() = default;

const Report& Document::report() const { return d->report; }
const PageSetup& Document::page() const { return d->L.page; }
bool Document::usesTotalPageCount() const { return d->needsTotal; }

QPageLayout Document::pageLayout() const
{
    const PageSetup& p = d->L.page;
    const QPageSize size(QSizeF(p.width, p.height), QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return QPageLayout(size, p.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

int Document::pageCount()
{
    d->count(true);
    return d->totalPages;
}

void Document::renderPage(int index, QPainter& painter, double dotsPerMm)
{
    RunState st = d->stateOfPage(index);
    Impl::Canvas cv;
    cv.painter = &painter;
    cv.dpmm = dotsPerMm;
    d->layoutPage(st, &cv);
}

std::vector<TextRun> Document::pageText(int index)
{
    RunState st = d->stateOfPage(index);
    std::vector<TextRun> out;
    Impl::Canvas cv;
    cv.texts = &out;
    d->layoutPage(st, &cv);
    return out;
}

int Document::print(QPagedPaintDevice& device, int from, int to)
{
    if (d->needsTotal) d->count(false);
    QPainter painter;
    if (!painter.begin(&device)) throw ReportError("No se puede escribir en el dispositivo de impresión");
    painter.setRenderHint(QPainter::Antialiasing, true);
    Impl::Canvas cv;
    cv.painter = &painter;
    cv.dpmm = device.logicalDpiX() / 25.4;
    RunState st = d->initialState();
    int printed = 0;
    try {
        do {
            const int number = st.page + 1;
            const bool wanted = number >= from && (to <= 0 || number <= to);
            if (wanted && printed > 0) device.newPage();
            d->layoutPage(st, wanted ? &cv : nullptr);
            if (wanted) ++printed;
            if (to > 0 && number >= to) break;
        } while (!d->done(st));
    } catch (...) {
        painter.end();
        throw;
    }
    painter.end();
    return printed;
}

void Document::forEachRow(const std::function<void(const std::vector<SheetCell>&)>& row)
{
    auto sink = row;
    Impl::Canvas cv;
    cv.rows = &sink;
    RunState st = d->initialState();
    st.page = 1;
    Impl::Ctx c(*d);
    c.st = &st;
    c.page = 1;
    const auto& e0 = d->entries;
    bool headerDone = false;
    for (std::size_t i = 0; i < e0.size(); ++i) {
        const Entry e = e0[i];
        if (e.kind != ReportHeader && !headerDone) {
            headerDone = true;
            c.pos = e.pos;
            if (d->pageHeader.defined() && !d->suppressed(d->pageHeader, c))
                d->drawBand(d->pageHeader, c, d->L.page.left, 0, &cv);
        }
        const CBand& b = d->bandOf(e);
        c.pos = e.pos;
        if (!b.defined() || d->suppressed(b, c)) {
            d->consume(st, e, 1);
            continue;
        }
        d->consume(st, e, 1);
        d->drawBand(b, c, d->L.page.left, 0, &cv);
    }
}

std::vector<double> Document::columnEdges() const
{
    std::vector<double> xs;
    const auto& L = d->L;
    auto add = [&](const Band& b, double offset) {
        for (const auto& it : b.items)
            if (it.type == Item::Type::Text || it.type == Item::Type::Field) xs.push_back(L.page.left + offset + it.x);
    };
    add(L.reportHeader, 0);
    add(L.pageHeader, 0);
    add(L.reportFooter, 0);
    for (const auto& g : L.groups) {
        add(g.header, 0);
        add(g.footer, 0);
    }
    add(L.detail, 0);
    std::sort(xs.begin(), xs.end());
    std::vector<double> out;
    for (double x : xs)
        if (out.empty() || x - out.back() > 1.0) out.push_back(x);
    return out;
}

} // namespace kovra::report
