#pragma once
// The arithmetic of the calculator window (FrmCalc), with its display and its
// paper tape, free of any widget.
//
// It computes the way a user reads what was typed: multiplication and division
// bind tighter than addition and subtraction ("2 + 3 * 4 =" gives 14); "="
// with nothing pending keeps the shown value; a division by a display that
// reads as zero is skipped, as is any operation whose result is not a finite
// number. A digit or comma after "=" or after an operator starts a new number.
//
// Numbers are shown in their shortest form with at most 15 significant digits,
// the comma as decimal separator and an upper-case "E" for exponents.
#include <QString>
#include <QStringList>

class CalculatorEngine {
public:
    enum class Op { None, Add, Subtract, Multiply, Divide };

    void digit(int d);
    void comma();
    void op(Op o);
    void equals();
    void clear();     // "C": everything to zero, the tape gets "C = 0"
    void clearTape(); // "Clr": clear, then empty the tape
    void backspace();

    const QString& display() const { return display_; }
    const QStringList& tape() const { return tape_; }
    // The value the display holds (0 when it does not read as a number).
    double displayValue() const;

    static QString format(double v);
    static double parse(const QString& text);
    static QString sign(Op o);

private:
    bool pending() const { return addOp_ != Op::None || mulOp_ != Op::None; }
    // The term the display value makes with a pending * or / (and its tape
    // line), and the running total with a pending + or -.
    double foldProduct(double v, bool& computed);
    double foldSum(double term, bool& computed);
    void line(const QString& s) { tape_ << s; }

    QString display_ = QStringLiteral("0");
    QStringList tape_;
    double sum_ = 0;     // left side of a pending + or -
    Op addOp_ = Op::None;
    double product_ = 0; // left side of a pending * or /
    Op mulOp_ = Op::None;
    double result_ = 0;  // the last result shown by "="
    bool equalsFlag_ = false;
    bool entry_ = false; // digits of a new number are being typed
};
