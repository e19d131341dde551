#include "journal/FormulaPredefinido.h"

#include "core/data/TextosUtf8.h"
#include "platform/os/Number.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace kovra::journal::formula {
namespace {

constexpr std::size_t kLongitudMaxima = 254;
constexpr std::size_t kNumerosMaximos = 20;
constexpr int kFilaMaxima = 255;

bool esDigito(char c) { return c >= '0' && c <= '9'; }
bool esOperador(char c) { return c == '+' || c == '-' || c == '*' || c == '/'; }

// Digits and commas of one number ("10,5"); a second comma makes it no number.
double leeNumero(const std::string& cifras)
{
    const auto v = os::readTypedNumber(cifras);
    if (!v) throw ErrorPredefinido("número no válido en la fórmula: " + cifras);
    return *v;
}

} // namespace

std::string TextoImporte(double v)
{
    if (!std::isfinite(v)) throw ErrorPredefinido("importe no válido en la fórmula");
    if (v == 0) return "0";
    const double a = std::fabs(v);
    const int enteras = a < 1 ? 0 : static_cast<int>(std::floor(std::log10(a))) + 1;
    const int decimales = std::max(0, 15 - enteras);
    char b[400];
    std::snprintf(b, sizeof b, "%.*f", decimales, v);
    std::string s = b;
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    for (char& c : s)
        if (c == '.') c = ',';
    if (s == "-0") s = "0";
    return s;
}

std::string Sustituye(const std::string& formula, const ValorCelda& celda)
{
    std::string texto = formula;
    for (char& c : texto)
        if (c == '.') c = ',';
    texto = utf8::mayusculas(texto);
    if (utf8::longitud(texto) > kLongitudMaxima) throw ErrorPredefinido("fórmula demasiado larga");

    std::string salida, fila;
    int columna = 0;
    bool abierta = false;
    auto cierra = [&] {
        const double n = os::leadingNumber(fila);
        if (n > kFilaMaxima) throw ErrorPredefinido("fila fuera de la hoja: " + fila);
        const int f = static_cast<int>(n);
        if (columna != 0 && f > 0) salida += celda(columna, f);
        abierta = false;
        columna = 0;
        fila.clear();
    };
    for (const char c : texto) {
        if (c >= 'A' && c <= 'F') {
            abierta = true;
            columna = c - 'A' + 1;
        } else if (!abierta) {
            salida += c;
        } else if (esDigito(c) || c == ',') {
            fila += c;
        } else if (esOperador(c) || c == ')') {
            cierra();
            salida += c;
        }
        // any other character inside a reference is dropped
    }
    if (abierta) cierra();
    return salida;
}

double CalculaExpresion(const std::string& texto)
{
    if (texto.size() > kLongitudMaxima) throw ErrorPredefinido("expresión demasiado larga");
    std::vector<double> numeros;
    std::vector<char> operadores;
    std::string actual;
    bool negativo = false;
    bool hayAlgo = false;
    auto guarda = [&] {
        if (numeros.size() == kNumerosMaximos) throw ErrorPredefinido("demasiados números en la fórmula");
        const double v = leeNumero(actual);
        numeros.push_back(negativo ? -v : v);
        actual.clear();
        negativo = false;
    };
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (esDigito(c) || c == ',') {
            actual += c;
            if (esDigito(c)) hayAlgo = true;
        } else if (c == '-' && (i == 0 || !esDigito(texto[i - 1]))) {
            negativo = true;
        } else if (esOperador(c)) {
            hayAlgo = true;
            if (operadores.size() == kNumerosMaximos - 1) throw ErrorPredefinido("demasiados operadores en la fórmula");
            operadores.push_back(c);
            if (!actual.empty()) guarda();
        }
        // anything else is skipped without ending the number
    }
    if (!actual.empty()) guarda();
    if (!hayAlgo) throw ErrorPredefinido("la fórmula no da ningún número");

    // A missing number next to an operator counts as 0.
    auto numero = [&](std::size_t i) { return i < numeros.size() ? numeros[i] : 0.0; };
    double r = numero(0);
    for (std::size_t i = 0; i < operadores.size(); ++i) {
        const double b = numero(i + 1);
        switch (operadores[i]) {
        case '+': r += b; break;
        case '-': r -= b; break;
        case '*': r *= b; break;
        case '/': r = b == 0 ? 0 : r / b; break;
        default: break;
        }
    }
    return r;
}

double CalculaConParentesis(std::string texto)
{
    for (;;) {
        const auto cierre = texto.find(')');
        if (cierre == std::string::npos) break;
        const auto apertura = texto.rfind('(', cierre);
        if (apertura == std::string::npos) break;
        const std::string entre = texto.substr(apertura, cierre - apertura + 1);
        const std::string valor = TextoImporte(CalculaExpresion(entre.substr(1, entre.size() - 2)));
        for (auto p = texto.find(entre); p != std::string::npos; p = texto.find(entre, p + valor.size()))
            texto.replace(p, entre.size(), valor);
    }
    return CalculaExpresion(texto);
}

std::string EvaluaTexto(const std::string& campo, const ValorCelda& celda)
{
    return Sustituye(campo.substr(campo.empty() ? 0 : 1), celda);
}

double EvaluaNumero(const std::string& campo, const ValorCelda& celda)
{
    return CalculaConParentesis(Sustituye(campo.substr(campo.empty() ? 0 : 1), celda));
}

} // namespace kovra::journal::formula
