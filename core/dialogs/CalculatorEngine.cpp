#include "core/dialogs/CalculatorEngine.h"

#include <cmath>

namespace {

bool additive(CalculatorEngine::Op o)
{
    return o == CalculatorEngine::Op::Add || o == CalculatorEngine::Op::Subtract;
}

double apply(double a, CalculatorEngine::Op o, double b)
{
    switch (o) {
    case CalculatorEngine::Op::Add: return a + b;
    case CalculatorEngine::Op::Subtract: return a - b;
    case CalculatorEngine::Op::Multiply: return a * b;
    case CalculatorEngine::Op::Divide: return a / b;
    default: return b;
    }
}

} // namespace

QString CalculatorEngine::format(double v)
{
    if (v == 0) return QStringLiteral("0");
    QString s = QString::number(v, 'g', 15);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    return s;
}

double CalculatorEngine::parse(const QString& text)
{
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString CalculatorEngine::sign(Op o)
{
    switch (o) {
    case Op::Add: return QStringLiteral("+");
    case Op::Subtract: return QStringLiteral("-");
    case Op::Multiply: return QStringLiteral("*");
    case Op::Divide: return QStringLiteral("/");
    default: return QString();
    }
}

double CalculatorEngine::displayValue() const { return parse(display_); }

void CalculatorEngine::digit(int d)
{
    if (equalsFlag_ && !entry_) {
        // A number typed after a result starts a new calculation.
        equalsFlag_ = false;
        result_ = 0;
        display_ = QStringLiteral("0");
    } else if (pending() && !entry_) {
        display_ = QStringLiteral("0");
    }
    const QString c = QString::number(d);
    if (parse(display_) == 0 && !display_.contains(QLatin1Char(','))) display_ = c;
    else display_ += c;
    entry_ = true;
}

void CalculatorEngine::comma()
{
    if (!entry_ && (pending() || equalsFlag_)) {
        if (equalsFlag_) {
            equalsFlag_ = false;
            result_ = 0;
        }
        display_ = QStringLiteral("0,");
        entry_ = true;
        return;
    }
    if (!display_.contains(QLatin1Char(','))) display_ += QLatin1Char(',');
    entry_ = true;
}

double CalculatorEngine::foldProduct(double v, bool& computed)
{
    if (mulOp_ == Op::None) {
        line(format(v) + QLatin1Char(' ') + sign(addOp_));
        return v;
    }
    const double t = apply(product_, mulOp_, v);
    // A division by zero, or a result out of range, is skipped: no line.
    if ((mulOp_ == Op::Divide && v == 0) || !std::isfinite(t)) return product_;
    line(format(v) + QLatin1Char(' ') + sign(mulOp_));
    computed = true;
    return t;
}

double CalculatorEngine::foldSum(double term, bool& computed)
{
    if (addOp_ == Op::None) return term;
    const double t = apply(sum_, addOp_, term);
    if (!std::isfinite(t)) return sum_;
    computed = true;
    return t;
}

void CalculatorEngine::op(Op o)
{
    if (o == Op::None) return;
    if (equalsFlag_) {
        // Going on from the last result.
        display_ = QStringLiteral("0");
        sum_ = product_ = 0;
        addOp_ = mulOp_ = Op::None;
        if (additive(o)) {
            sum_ = result_;
            addOp_ = o;
        } else {
            product_ = result_;
            mulOp_ = o;
        }
        equalsFlag_ = entry_ = false;
        return;
    }

    const double v = displayValue();
    if (!pending()) {
        line(format(v));
        if (additive(o)) {
            sum_ = v;
            addOp_ = o;
        } else {
            product_ = v;
            mulOp_ = o;
        }
        display_ = format(v);
        entry_ = false;
        return;
    }

    bool computed = false;
    const double term = foldProduct(v, computed);
    if (additive(o)) {
        const double total = foldSum(term, computed);
        sum_ = total;
        addOp_ = o;
        mulOp_ = Op::None;
        if (computed) line(format(total) + QStringLiteral(" ="));
        display_ = format(total);
    } else {
        // The running total is known only when no + or - waits for the term.
        product_ = term;
        mulOp_ = o;
        if (addOp_ == Op::None && computed) line(format(term) + QStringLiteral(" ="));
        display_ = format(term);
    }
    entry_ = false;
}

void CalculatorEngine::equals()
{
    if (!pending()) {
        // Nothing pending: the shown value is the result.
        if (!equalsFlag_) result_ = displayValue();
        display_ = format(result_);
        equalsFlag_ = true;
        entry_ = false;
        return;
    }
    bool computed = false;
    const double total = foldSum(foldProduct(displayValue(), computed), computed);
    if (computed) line(format(total) + QStringLiteral(" ="));
    result_ = total;
    display_ = format(total);
    sum_ = product_ = 0;
    addOp_ = mulOp_ = Op::None;
    equalsFlag_ = true;
    entry_ = false;
}

void CalculatorEngine::clear()
{
    sum_ = product_ = result_ = 0;
    addOp_ = mulOp_ = Op::None;
    equalsFlag_ = entry_ = false;
    display_ = QStringLiteral("0");
    line(QStringLiteral("C = 0"));
}

void CalculatorEngine::clearTape()
{
    clear();
    tape_.clear();
}

void CalculatorEngine::backspace()
{
    if (display_.size() < 2) display_ = QStringLiteral("0");
    else display_.chop(1);
    if (display_ == QLatin1String("-")) display_ = QStringLiteral("0");
}
