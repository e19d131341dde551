#include "reports/output/Matricial.h"

#include "core/data/ZraRCom.h"
#include "platform/os/Interaction.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace kovra::Matricial {
namespace {

constexpr std::uint64_t kMaximo = 999'999'999'999'999ULL;

const char* const kUnidades[] = {"", "uno", "dos", "tres", "cuatro", "cinco", "seis", "siete", "ocho", "nueve"};
const char* const kDiez[] = {"diez", "once", "doce", "trece", "catorce", "quince", "dieciséis", "diecisiete",
                             "dieciocho", "diecinueve"};
const char* const kVeinti[] = {"veinte", "veintiuno", "veintidós", "veintitrés", "veinticuatro", "veinticinco",
                               "veintiséis", "veintisiete", "veintiocho", "veintinueve"};
const char* const kDecenas[] = {"", "", "", "treinta", "cuarenta", "cincuenta", "sesenta", "setenta", "ochenta", "noventa"};
const char* const kCentenas[] = {"", "ciento", "doscientos", "trescientos", "cuatrocientos", "quinientos",
                                 "seiscientos", "setecientos", "ochocientos", "novecientos"};

void junta(std::string& a, const std::string& b)
{
    if (b.empty()) return;
    if (!a.empty()) a += ' ';
    a += b;
}

// 1 to 999. `apocope`: a final one stands before a noun ("un", "veintiún").
std::string tresCifras(int n, bool apocope)
{
    if (n == 100) return "cien";
    std::string r = kCentenas[n / 100];
    const int du = n % 100, d = du / 10, u = du % 10;
    std::string dec;
    if (du == 0) {
    } else if (du < 10) {
        dec = kUnidades[u];
        if (u == 1 && apocope) dec = "un";
    } else if (du < 20) {
        dec = kDiez[u];
    } else if (du < 30) {
        dec = kVeinti[u];
        if (u == 1 && apocope) dec = "veintiún";
    } else {
        dec = kDecenas[d];
        if (u) dec += std::string(" y ") + (u == 1 && apocope ? "un" : kUnidades[u]);
    }
    junta(r, dec);
    return r;
}

// 1 to 999 999: thousands and units ("mil", "veintiún mil", "ciento un mil").
std::string hastaMillon(int n, bool apocope)
{
    std::string r;
    const int miles = n / 1000, resto = n % 1000;
    if (miles == 1)
        r = "mil";
    else if (miles > 1)
        r = tresCifras(miles, true) + " mil";
    if (resto) junta(r, tresCifras(resto, apocope));
    return r;
}

// The words and whether the number ends on a bare scale word (a million, a
// billion), which takes "de" before the noun.
std::string palabras(std::uint64_t n, bool apocope, bool& acabaEnEscala)
{
    if (n > kMaximo) throw std::out_of_range("número demasiado grande para escribirlo en letra");
    acabaEnEscala = false;
    if (n == 0) return "cero";
    const auto billones = static_cast<int>(n / 1'000'000'000'000ULL);
    const auto millones = static_cast<int>(n / 1'000'000ULL % 1'000'000ULL);
    const auto resto = static_cast<int>(n % 1'000'000ULL);
    std::string r;
    if (billones) junta(r, billones == 1 ? "un billón" : hastaMillon(billones, true) + " billones");
    if (millones) junta(r, millones == 1 ? "un millón" : hastaMillon(millones, true) + " millones");
    if (resto)
        junta(r, hastaMillon(resto, apocope));
    else
        acabaEnEscala = true;
    return r;
}

// Whole euros and cents of a value, rounded to cents by the program's one
// rule. Past 10^13 a double holds no exact cents, and scaling by 100 would
// pass its 53 bits: the whole part and the fraction are taken apart there.
std::pair<std::uint64_t, std::uint64_t> eurosYCentimos(double valor)
{
    if (!std::isfinite(valor) || valor < 0) throw std::out_of_range("importe no válido para escribirlo en letra");
    const double r = valor < 1e13 ? ZraRCom::Redondea(valor, 2) : valor;
    if (r >= static_cast<double>(kMaximo) + 1.0) throw std::out_of_range("importe demasiado grande para escribirlo en letra");
    auto euros = static_cast<std::uint64_t>(std::floor(r));
    auto cents = static_cast<std::uint64_t>(std::llround((r - std::floor(r)) * 100.0));
    if (cents >= 100) {
        ++euros;
        cents -= 100;
    }
    return {euros, cents};
}

} // namespace

std::string ConvierteCaracteres(const std::string& linea)
{
    // Each letter becomes the Windows-1252 character whose byte is the
    // letter's position in code page 437.
    static const std::pair<const char*, const char*> tabla[] = {
        {"Ñ", "\u00A5"}, {"ñ", "\u00A4"}, {"á", "\u00A0"}, {"é", "\u201A"}, {"í", "\u00A1"}, {"ó", "\u00A2"},
        {"ú", "\u00A3"}, {"Á", "A"},      {"É", "E"},      {"Í", "I"},      {"Ó", "O"},      {"Ú", "U"},
        {"º", "\u00A7"}, {"ª", "\u00A6"}};
    std::string r = linea;
    for (const auto& [de, a] : tabla) {
        const std::string d = de, b = a;
        for (std::size_t p = r.find(d); p != std::string::npos; p = r.find(d, p + b.size())) r.replace(p, d.size(), b);
    }
    return r;
}

std::string BytesImpresion(const std::filesystem::path& fichero, bool saltoPagina, bool convertir)
{
    std::ifstream in(fichero, std::ios::binary);
    if (!in) throw std::system_error(errno ? errno : ENOENT, std::generic_category(), fichero.string());
    std::string bytes, linea;
    while (std::getline(in, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        // Our own files are UTF-8; a line that is not is taken as Windows-1252 already.
        std::string texto;
        try {
            texto = os::decode(linea, os::Encoding::Utf8);
        } catch (const os::EncodingError&) {
            texto = os::decode(linea, os::Encoding::Windows1252);
        }
        if (convertir) texto = ConvierteCaracteres(texto);
        bytes += os::encodeLenient(texto, os::Encoding::Windows1252);
        bytes += "\r\n";
    }
    if (saltoPagina) bytes += '\f';
    return bytes;
}

bool ImprimeFichero(const std::filesystem::path& fichero, bool saltoPagina, bool convertir, const std::string& impresora)
{
    const std::string bytes = BytesImpresion(fichero, saltoPagina, convertir);
    // The spooler reads the document from a file of ours, removed afterwards.
    std::string plantilla = (std::filesystem::temp_directory_path() / "kovra-recibos-XXXXXX").string();
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0) throw std::system_error(errno, std::generic_category(), plantilla);
    bool escrito = true;
    for (std::size_t hecho = 0; hecho < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n <= 0) {
            escrito = false;
            break;
        }
        hecho += static_cast<std::size_t>(n);
    }
    ::close(fd);
    os::Command lp{"lp", {}, {}, {}};
    if (!impresora.empty()) lp.arguments = {"-d", impresora};
    for (const char* a : {"-o", "raw", "-t", "Recibos", "--"}) lp.arguments.push_back(a);
    lp.arguments.push_back(plantilla);
    const os::ProcessResult r = escrito ? os::run(lp, std::chrono::seconds(60)) : os::ProcessResult{};
    std::filesystem::remove(plantilla);
    if (!escrito) throw std::system_error(EIO, std::generic_category(), plantilla);
    if (!r.succeeded()) {
        os::interaction().message("El nombre de la impresora no está reconocido", 0, "");
        return false;
    }
    return true;
}

std::string NumeroEnLetra(std::uint64_t numero, bool uno)
{
    bool escala = false;
    return palabras(numero, !uno, escala);
}

std::string ImporteEnLetra(double valor, bool soloNumero)
{
    if (soloNumero) {
        if (!std::isfinite(valor) || valor < 0) throw std::out_of_range("número no válido para escribirlo en letra");
        return NumeroEnLetra(static_cast<std::uint64_t>(std::floor(valor)), true);
    }
    const auto [euros, cents] = eurosYCentimos(valor);
    std::string r;
    if (euros) {
        bool escala = false;
        r = palabras(euros, true, escala);
        if (escala) r += " de";
        r += euros == 1 ? " Euro" : " Euros";
    }
    if (cents) {
        bool escala = false;
        if (!r.empty()) r += " y ";
        r += palabras(cents, true, escala) + (cents == 1 ? " Céntimo" : " Céntimos");
    }
    return r;
}

} // namespace kovra::Matricial
