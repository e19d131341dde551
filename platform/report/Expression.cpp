#include "platform/report/Expression.h"

#include "platform/report/Format.h"
#include "platform/os/Number.h"
#include "platform/os/Text.h"

#include <algorithm>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace kovra::report {
namespace {

enum BinOp { Add, Sub, Mul, Div, Concat, Eq, Ne, Lt, Gt, Le, Ge, And, Or };
enum UnOp { Neg, Not };
enum Fn {
    FToText, FTrim, FLTrim, FRTrim, FUpper, FLower, FLeft, FRight, FMid, FLength, FInStr, FReplace, FIsNull,
    FToNumber, FRound, FAbs, FYear, FMonth, FDay, FDate
};

std::string lower(std::string_view s)
{
    std::string r(s);
    for (auto& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

struct FnInfo {
    const char* name;
    int code;
    int minArgs;
    int maxArgs;
};

const FnInfo kFunctions[] = {
    {"totext", FToText, 1, 2},  {"trim", FTrim, 1, 1},       {"ltrim", FLTrim, 1, 1},
    {"rtrim", FRTrim, 1, 1},    {"uppercase", FUpper, 1, 1}, {"lowercase", FLower, 1, 1},
    {"left", FLeft, 2, 2},      {"right", FRight, 2, 2},     {"mid", FMid, 2, 3},
    {"length", FLength, 1, 1},  {"len", FLength, 1, 1},      {"instr", FInStr, 2, 2},
    {"replace", FReplace, 3, 3}, {"isnull", FIsNull, 1, 1},  {"tonumber", FToNumber, 1, 1},
    {"round", FRound, 1, 2},    {"abs", FAbs, 1, 1},         {"year", FYear, 1, 1},
    {"month", FMonth, 1, 1},    {"day", FDay, 1, 1},         {"date", FDate, 3, 3},
};

const struct {
    const char* name;
    AggregateOp op;
} kAggregates[] = {{"sum", AggregateOp::Sum},
                   {"count", AggregateOp::Count},
                   {"min", AggregateOp::Min},
                   {"max", AggregateOp::Max},
                   {"average", AggregateOp::Average}};

const struct {
    const char* name;
    Special which;
} kSpecials[] = {{"pagenumber", Special::PageNumber},
                 {"totalpagecount", Special::TotalPageCount},
                 {"recordnumber", Special::RecordNumber},
                 {"currentdate", Special::CurrentDate}};

std::unique_ptr<Node> make(Node::Kind k)
{
    auto n = std::make_unique<Node>();
    n->kind = k;
    return n;
}

class Parser {
public:
    explicit Parser(std::string_view s) : s_(s) {}

    std::unique_ptr<Node> parseAll()
    {
        auto n = parseOr();
        skipSpace();
        if (pos_ < s_.size()) fail("texto de más");
        return n;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;

    [[noreturn]] void fail(const std::string& what) const
    {
        throw ExpressionError("fórmula «" + std::string(s_) + "»: " + what + " (posición " +
                              std::to_string(pos_ + 1) + ")");
    }

    void skipSpace()
    {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }

    bool peekChar(char c)
    {
        skipSpace();
        return pos_ < s_.size() && s_[pos_] == c;
    }

    bool eat(std::string_view tok)
    {
        skipSpace();
        if (s_.substr(pos_, tok.size()) == tok) {
            pos_ += tok.size();
            return true;
        }
        return false;
    }

    void expect(std::string_view tok)
    {
        if (!eat(tok)) fail("se esperaba «" + std::string(tok) + "»");
    }

    // A keyword: a whole identifier, ignoring case.
    bool eatWord(std::string_view word)
    {
        skipSpace();
        const std::size_t n = word.size();
        if (pos_ + n > s_.size()) return false;
        if (lower(s_.substr(pos_, n)) != word) return false;
        if (pos_ + n < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_ + n])) || s_[pos_ + n] == '_'))
            return false;
        pos_ += n;
        return true;
    }

    std::unique_ptr<Node> binary(int op, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
    {
        auto n = make(Node::Kind::Binary);
        n->op = op;
        n->args.push_back(std::move(a));
        n->args.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto l = parseAnd();
        while (eatWord("or")) l = binary(Or, std::move(l), parseAnd());
        return l;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto l = parseNot();
        while (eatWord("and")) l = binary(And, std::move(l), parseNot());
        return l;
    }

    std::unique_ptr<Node> parseNot()
    {
        if (eatWord("not")) {
            auto n = make(Node::Kind::Unary);
            n->op = Not;
            n->args.push_back(parseNot());
            return n;
        }
        return parseCompare();
    }

    std::unique_ptr<Node> parseCompare()
    {
        auto l = parseConcat();
        for (;;) {
            int op;
            if (eat("<>")) op = Ne;
            else if (eat("<=")) op = Le;
            else if (eat(">=")) op = Ge;
            else if (eat("=")) op = Eq;
            else if (eat("<")) op = Lt;
            else if (eat(">")) op = Gt;
            else return l;
            l = binary(op, std::move(l), parseConcat());
        }
    }

    std::unique_ptr<Node> parseConcat()
    {
        auto l = parseAdd();
        while (eat("&")) l = binary(Concat, std::move(l), parseAdd());
        return l;
    }

    std::unique_ptr<Node> parseAdd()
    {
        auto l = parseMul();
        for (;;) {
            if (eat("+")) l = binary(Add, std::move(l), parseMul());
            else if (eat("-")) l = binary(Sub, std::move(l), parseMul());
            else return l;
        }
    }

    std::unique_ptr<Node> parseMul()
    {
        auto l = parseUnary();
        for (;;) {
            if (eat("*")) l = binary(Mul, std::move(l), parseUnary());
            else if (eat("/")) l = binary(Div, std::move(l), parseUnary());
            else return l;
        }
    }

    std::unique_ptr<Node> parseUnary()
    {
        if (eat("-")) {
            auto n = make(Node::Kind::Unary);
            n->op = Neg;
            n->args.push_back(parseUnary());
            return n;
        }
        if (eat("+")) return parseUnary();
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        skipSpace();
        if (pos_ >= s_.size()) fail("falta un valor");
        const char c = s_[pos_];
        if (c == '(') {
            ++pos_;
            auto n = parseOr();
            expect(")");
            return n;
        }
        if (c == '\'' || c == '"') return parseString(c);
        if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && pos_ + 1 < s_.size() &&
                                                             std::isdigit(static_cast<unsigned char>(s_[pos_ + 1]))))
            return parseNumber();
        if (c == '{') return parseReference();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return parseWord();
        fail(std::string("carácter inesperado «") + c + "»");
    }

    std::unique_ptr<Node> parseString(char quote)
    {
        ++pos_;
        std::string text;
        for (;;) {
            if (pos_ >= s_.size()) fail("texto sin cerrar");
            if (s_[pos_] == quote) {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == quote) {
                    text += quote;
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            text += s_[pos_++];
        }
        auto n = make(Node::Kind::Literal);
        n->literal = std::move(text);
        return n;
    }

    std::unique_ptr<Node> parseNumber()
    {
        const std::size_t start = pos_;
        bool isDouble = false;
        while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            isDouble = true;
            ++pos_;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        }
        const std::string text(s_.substr(start, pos_ - start));
        auto n = make(Node::Kind::Literal);
        if (isDouble || text.size() > 18) n->literal = std::strtod(text.c_str(), nullptr);
        else n->literal = static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10));
        return n;
    }

    std::unique_ptr<Node> parseReference()
    {
        ++pos_;
        const auto close = s_.find('}', pos_);
        if (close == std::string_view::npos) fail("referencia sin cerrar");
        std::string inner(s_.substr(pos_, close - pos_));
        while (!inner.empty() && std::isspace(static_cast<unsigned char>(inner.back()))) inner.pop_back();
        while (!inner.empty() && std::isspace(static_cast<unsigned char>(inner.front()))) inner.erase(0, 1);
        if (inner.empty()) fail("referencia vacía");
        std::unique_ptr<Node> n;
        switch (inner[0]) {
        case '@': n = make(Node::Kind::Formula); inner.erase(0, 1); break;
        case '?': n = make(Node::Kind::Parameter); inner.erase(0, 1); break;
        case '#': n = make(Node::Kind::Running); inner.erase(0, 1); break;
        default: {
            n = make(Node::Kind::Field);
            const auto dot = inner.find('.');
            if (dot != std::string::npos) {
                n->table = inner.substr(0, dot);
                inner.erase(0, dot + 1);
            }
        }
        }
        if (inner.empty()) fail("referencia sin nombre");
        n->name = std::move(inner);
        pos_ = close + 1;
        return n;
    }

    std::unique_ptr<Node> parseWord()
    {
        const std::size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
        const std::string word(s_.substr(start, pos_ - start));
        const std::string lw = lower(word);
        if (lw == "if") {
            auto n = make(Node::Kind::If);
            n->args.push_back(parseOr());
            if (!eatWord("then")) fail("se esperaba «then»");
            n->args.push_back(parseOr());
            if (eatWord("else")) n->args.push_back(parseOr());
            return n;
        }
        if (lw == "true" || lw == "false") {
            auto n = make(Node::Kind::Literal);
            n->literal = std::int64_t{lw == "true"};
            return n;
        }
        for (const auto& sp : kSpecials) {
            if (lw == sp.name) {
                auto n = make(Node::Kind::Special);
                n->op = static_cast<int>(sp.which);
                return n;
            }
        }
        if (!peekChar('(')) {
            pos_ = start;
            fail("nombre desconocido «" + word + "»");
        }
        ++pos_;  // '('
        std::vector<std::unique_ptr<Node>> args;
        if (!eat(")")) {
            for (;;) {
                args.push_back(parseOr());
                if (eat(")")) break;
                expect(",");
            }
        }
        for (const auto& ag : kAggregates) {
            if (lw == ag.name) {
                if (args.empty() || args.size() > 2) fail(word + " lleva un valor y, si acaso, un grupo");
                auto n = make(Node::Kind::Aggregate);
                n->name = word;
                n->op = static_cast<int>(ag.op);
                if (args.size() == 2) {
                    const Node& g = *args[1];
                    if (g.kind != Node::Kind::Literal || isNull(g.literal))
                        fail("el grupo de " + word + " se escribe como su nombre entre comillas o su número");
                    n->group = toDisplay(g.literal);
                }
                n->args.push_back(std::move(args[0]));
                return n;
            }
        }
        for (const auto& f : kFunctions) {
            if (lw == f.name) {
                const int count = static_cast<int>(args.size());
                if (count < f.minArgs || count > f.maxArgs) fail("número de valores incorrecto en " + word);
                auto n = make(Node::Kind::Call);
                n->name = word;
                n->op = f.code;
                n->args = std::move(args);
                return n;
            }
        }
        pos_ = start;
        fail("función desconocida «" + word + "»");
    }
};

// ---- evaluation ------------------------------------------------------------

bool isNumber(const Value& v) { return std::holds_alternative<std::int64_t>(v) || std::holds_alternative<double>(v); }

[[noreturn]] void typeError(const char* what) { throw ExpressionError(std::string("tipos incompatibles en ") + what); }

Value arith(int op, const Value& a, const Value& b)
{
    const bool aDate = std::holds_alternative<Date>(a), bDate = std::holds_alternative<Date>(b);
    if (op == Add && (std::holds_alternative<std::string>(a) || std::holds_alternative<std::string>(b)) &&
        !isNumber(a) && !isNumber(b) && !aDate && !bDate)
        return toDisplay(a) + toDisplay(b);
    if (aDate && !bDate && (op == Add || op == Sub)) {
        const double days = toNumber(b);
        return std::get<Date>(a).addDays(static_cast<int>(op == Add ? days : -days));
    }
    if (aDate && bDate && op == Sub)
        return static_cast<std::int64_t>(std::llround(std::get<Date>(a).serial() - std::get<Date>(b).serial()));
    if (std::holds_alternative<std::string>(a) && !std::get<std::string>(a).empty()) typeError("una operación");
    if (std::holds_alternative<std::string>(b) && !std::get<std::string>(b).empty()) typeError("una operación");
    const bool ints = !std::holds_alternative<double>(a) && !std::holds_alternative<double>(b) && !aDate && !bDate;
    if (ints && op != Div) {
        const std::int64_t x = std::holds_alternative<std::int64_t>(a) ? std::get<std::int64_t>(a) : 0;
        const std::int64_t y = std::holds_alternative<std::int64_t>(b) ? std::get<std::int64_t>(b) : 0;
        std::int64_t r;
        bool overflow = false;
        switch (op) {
        case Add: overflow = __builtin_add_overflow(x, y, &r); break;
        case Sub: overflow = __builtin_sub_overflow(x, y, &r); break;
        default: overflow = __builtin_mul_overflow(x, y, &r); break;
        }
        if (!overflow) return r;
    }
    const double x = toNumber(a), y = toNumber(b);
    switch (op) {
    case Add: return x + y;
    case Sub: return x - y;
    case Mul: return x * y;
    default:
        if (y == 0) throw ExpressionError("división por cero");
        return x / y;
    }
}

int compare(const Value& a, const Value& b)
{
    const bool aNull = isNull(a), bNull = isNull(b);
    if (aNull && bNull) return 0;
    if (isNumber(a) || isNumber(b)) {
        if ((!isNumber(a) && !aNull) || (!isNumber(b) && !bNull)) typeError("una comparación");
        const double x = toNumber(a), y = toNumber(b);
        return x < y ? -1 : x > y ? 1 : 0;
    }
    if (std::holds_alternative<Date>(a) || std::holds_alternative<Date>(b)) {
        const double x = aNull ? 0 : std::holds_alternative<Date>(a) ? std::get<Date>(a).serial() : -1e300;
        const double y = bNull ? 0 : std::holds_alternative<Date>(b) ? std::get<Date>(b).serial() : -1e300;
        if (x == -1e300 || y == -1e300) typeError("una comparación");
        return x < y ? -1 : x > y ? 1 : 0;
    }
    const std::string x = toDisplay(a), y = toDisplay(b);
    return x < y ? -1 : x > y ? 1 : 0;
}

// Characters of a UTF-8 text, so that Left/Mid/Length count letters, not bytes.
std::vector<std::size_t> charStarts(const std::string& s)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
    return out;
}

std::string substrChars(const std::string& s, std::int64_t from, std::int64_t count)
{
    const auto starts = charStarts(s);
    const auto n = static_cast<std::int64_t>(starts.size());
    if (from < 0) from = 0;
    if (from >= n || count <= 0) return {};
    const std::int64_t end = count >= n - from ? n : from + count;
    const std::size_t b = starts[static_cast<std::size_t>(from)];
    const std::size_t e = end >= n ? s.size() : starts[static_cast<std::size_t>(end)];
    return s.substr(b, e - b);
}

std::string trimText(const std::string& s, bool left, bool right)
{
    const std::string_view t = os::trimBlanks(s);
    if (t.empty()) return {};
    const std::size_t b = left ? static_cast<std::size_t>(t.data() - s.data()) : 0;
    const std::size_t e = right ? static_cast<std::size_t>(t.data() - s.data()) + t.size() : s.size();
    return s.substr(b, e - b);
}

Value toDateValue(const Value& v)
{
    if (std::holds_alternative<Date>(v)) return v;
    if (isNull(v)) return Date::emptyDate();
    typeError("una fecha");
}

std::string upper(const std::string& s, bool up) { return up ? os::upperCase(s) : os::lowerCase(s); }

Value call(const Node& n, EvalContext& ctx)
{
    auto arg = [&](std::size_t i) { return evaluate(*n.args[i], ctx); };
    auto text = [&](std::size_t i) { return toDisplay(arg(i)); };
    auto integer = [&](std::size_t i) { return static_cast<std::int64_t>(std::llround(toNumber(arg(i)))); };
    switch (n.op) {
    case FToText: {
        const Value v = arg(0);
        return n.args.size() > 1 ? formatValue(v, text(1)) : toDisplay(v);
    }
    case FTrim: return trimText(text(0), true, true);
    case FLTrim: return trimText(text(0), true, false);
    case FRTrim: return trimText(text(0), false, true);
    case FUpper: return upper(text(0), true);
    case FLower: return upper(text(0), false);
    case FLeft: return substrChars(text(0), 0, integer(1));
    case FRight: {
        const std::string s = text(0);
        const auto len = static_cast<std::int64_t>(charStarts(s).size());
        const auto k = integer(1);
        return substrChars(s, len - k, k);
    }
    case FMid: {
        const std::string s = text(0);
        const auto count = n.args.size() > 2 ? integer(2) : std::numeric_limits<std::int64_t>::max();
        return substrChars(s, integer(1) - 1, count);
    }
    case FLength: return static_cast<std::int64_t>(charStarts(text(0)).size());
    case FInStr: {
        const std::string s = text(0), what = text(1);
        const auto p = s.find(what);
        if (p == std::string::npos) return std::int64_t{0};
        const auto starts = charStarts(s.substr(0, p));
        return static_cast<std::int64_t>(starts.size()) + 1;
    }
    case FReplace: {
        std::string s = text(0);
        const std::string a = text(1), b = text(2);
        if (a.empty()) return s;
        std::string out;
        std::size_t i = 0;
        for (auto p = s.find(a); p != std::string::npos; p = s.find(a, i)) {
            out += s.substr(i, p - i) + b;
            i = p + a.size();
        }
        return out + s.substr(i);
    }
    case FIsNull: {
        const Value v = arg(0);
        return std::int64_t{isNull(v)};
    }
    case FToNumber: {
        const Value v = arg(0);
        if (isNumber(v)) return v;
        const std::string s = trimText(toDisplay(v), true, true);
        if (s.empty()) return 0.0;
        // A text with a number reads as the user would have typed it.
        const auto d = os::readTypedNumber(s);
        if (!d) throw ExpressionError("«" + toDisplay(v) + "» no es un número");
        return *d;
    }
    case FRound: {
        const double x = toNumber(arg(0));
        const std::int64_t d = n.args.size() > 1 ? integer(1) : 0;
        return os::roundHalfAway(x, static_cast<int>(std::clamp<std::int64_t>(d, -15, 15)));
    }
    case FAbs: {
        const Value v = arg(0);
        if (std::holds_alternative<std::int64_t>(v)) return std::int64_t{std::llabs(std::get<std::int64_t>(v))};
        return std::fabs(toNumber(v));
    }
    case FYear: return std::int64_t{std::get<Date>(toDateValue(arg(0))).year};
    case FMonth: return std::int64_t{std::get<Date>(toDateValue(arg(0))).month};
    case FDay: return std::int64_t{std::get<Date>(toDateValue(arg(0))).day};
    case FDate: {
        const Date d = Date::ymd(static_cast<int>(integer(0)), static_cast<int>(integer(1)),
                                 static_cast<int>(integer(2)));
        if (!d.valid()) throw ExpressionError("fecha no válida en Date()");
        return d;
    }
    }
    return {};
}

bool usesSpecial(const Node* n, Special which)
{
    if (!n) return false;
    if (n->kind == Node::Kind::Special && n->op == static_cast<int>(which)) return true;
    for (const auto& a : n->args)
        if (usesSpecial(a.get(), which)) return true;
    return false;
}

void bindNode(Node& n, Binder& b)
{
    switch (n.kind) {
    case Node::Kind::Field: b.bindField(n); break;
    case Node::Kind::Formula: n.id = b.formula(n.name); break;
    case Node::Kind::Parameter: n.id = b.parameter(n.name); break;
    case Node::Kind::Running: n.id = b.runningTotal(n.name); break;
    case Node::Kind::Aggregate: b.bindAggregate(n); break;
    default: break;
    }
    for (auto& a : n.args) bindNode(*a, b);
}

} // namespace

double toNumber(const Value& v)
{
    if (std::holds_alternative<std::int64_t>(v)) return static_cast<double>(std::get<std::int64_t>(v));
    if (std::holds_alternative<double>(v)) return std::get<double>(v);
    if (std::holds_alternative<Date>(v)) return std::get<Date>(v).serial();
    if (std::holds_alternative<std::string>(v)) {
        std::string s = std::get<std::string>(v);
        for (auto& c : s)
            if (c == ',') c = '.';
        return std::strtod(s.c_str(), nullptr);
    }
    return 0;
}

bool truthy(const Value& v)
{
    if (std::holds_alternative<std::int64_t>(v)) return std::get<std::int64_t>(v) != 0;
    if (std::holds_alternative<double>(v)) return std::get<double>(v) != 0;
    if (std::holds_alternative<std::string>(v)) return !std::get<std::string>(v).empty();
    if (std::holds_alternative<Date>(v)) return !isEmptyDate(std::get<Date>(v));
    return false;
}

std::string toDisplay(const Value& v) { return formatValue(v); }

Value evaluate(const Node& n, EvalContext& ctx)
{
    switch (n.kind) {
    case Node::Kind::Literal: return n.literal;
    case Node::Kind::Field: return ctx.field(n);
    case Node::Kind::Formula: return ctx.formula(n.id);
    case Node::Kind::Parameter: return ctx.parameter(n.id);
    case Node::Kind::Running: return ctx.runningTotal(n.id);
    case Node::Kind::Special: return ctx.special(static_cast<Special>(n.op));
    case Node::Kind::Aggregate: return ctx.aggregate(n);
    case Node::Kind::Unary: {
        const Value v = evaluate(*n.args[0], ctx);
        if (n.op == Not) return std::int64_t{!truthy(v)};
        if (std::holds_alternative<std::int64_t>(v)) return -std::get<std::int64_t>(v);
        if (std::holds_alternative<std::string>(v) && !std::get<std::string>(v).empty()) typeError("un signo");
        return -toNumber(v);
    }
    case Node::Kind::If: {
        if (truthy(evaluate(*n.args[0], ctx))) return evaluate(*n.args[1], ctx);
        return n.args.size() > 2 ? evaluate(*n.args[2], ctx) : Value{};
    }
    case Node::Kind::Binary: {
        if (n.op == And) return std::int64_t{truthy(evaluate(*n.args[0], ctx)) && truthy(evaluate(*n.args[1], ctx))};
        if (n.op == Or) return std::int64_t{truthy(evaluate(*n.args[0], ctx)) || truthy(evaluate(*n.args[1], ctx))};
        const Value a = evaluate(*n.args[0], ctx);
        const Value b = evaluate(*n.args[1], ctx);
        switch (n.op) {
        case Concat: return toDisplay(a) + toDisplay(b);
        case Eq: return std::int64_t{compare(a, b) == 0};
        case Ne: return std::int64_t{compare(a, b) != 0};
        case Lt: return std::int64_t{compare(a, b) < 0};
        case Gt: return std::int64_t{compare(a, b) > 0};
        case Le: return std::int64_t{compare(a, b) <= 0};
        case Ge: return std::int64_t{compare(a, b) >= 0};
        default: return arith(n.op, a, b);
        }
    }
    case Node::Kind::Call: return call(n, ctx);
    }
    return {};
}

Expression Expression::parse(std::string_view source)
{
    Expression e;
    e.source_ = std::string(source);
    bool blank = true;
    for (char c : source)
        if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    if (blank) return e;
    Parser p(source);
    e.root_ = p.parseAll();
    return e;
}

void Expression::bind(Binder& binder)
{
    if (root_) bindNode(*root_, binder);
}

Value Expression::evaluate(EvalContext& ctx) const { return root_ ? report::evaluate(*root_, ctx) : Value{}; }

bool Expression::test(EvalContext& ctx) const { return root_ && truthy(report::evaluate(*root_, ctx)); }

bool Expression::uses(Special which) const { return usesSpecial(root_.get(), which); }

} // namespace kovra::report
