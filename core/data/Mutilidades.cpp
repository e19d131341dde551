#include "core/data/Mutilidades.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Vnif.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string_view>

namespace kovra {
namespace Mutilidades {
namespace {

// ---- characters ------------------------------------------------------------

bool esDigito(char32_t c) { return c >= U'0' && c <= U'9'; }
bool esLetraAscii(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
char32_t mayusculaAscii(char32_t c) { return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c; }

// UTF-8 to code points. A byte that does not start a valid sequence (an
// overlong form among them) stands for itself, so stray single-byte text
// still has one character per byte.
std::u32string aCaracteres(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        if (os::nextCodePoint(s, i, cp))
            out += cp;
        else
            out += static_cast<unsigned char>(s[i++]);
    }
    return out;
}

std::string aUtf8(std::u32string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

size_t longitud(std::string_view s) { return aCaracteres(s).size(); }

template <class S> S recorta(S s)
{
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string sinBlancos(std::string_view s)
{
    std::string out;
    for (char c : s)
        if (c != ' ') out += c;
    return out;
}

// The rightmost `n` characters of `relleno` followed by the trimmed text:
// what the bank code routines do to fill short codes with zeros.
std::u32string derecha(std::u32string_view relleno, std::u32string_view texto, size_t n)
{
    std::u32string todo = std::u32string(relleno) + std::u32string(recorta(texto));
    return todo.size() > n ? todo.substr(todo.size() - n) : todo;
}

// Trimmed, then filled with blanks or cut to exactly `ancho` characters.
std::string ajustaA(std::string_view texto, size_t ancho)
{
    std::u32string c = std::u32string(recorta(std::u32string_view(aCaracteres(texto))));
    c.resize(ancho, U' ');
    return aUtf8(c);
}

// ---- random texts ----------------------------------------------------------

constexpr std::string_view kAlfabeto = "ABCDEFGHIJKLMNNOPQRSTUVWXYZ1234567890abcdefghijklmnnopqrstuvwxyz";
static_assert(kAlfabeto.size() == 64);

// Texts of this length or more identify a message or a payment in a bank file.
constexpr int kLongitudIdentificador = 13;

struct Azar {
    std::mutex mutex;
    std::mt19937_64 motor;
    std::set<std::string> entregados;      // random texts handed out in this run
    std::set<std::string> mensajesSepa;    // message identifiers handed out

    Azar()
    {
        // Seeded once per run: reseeding from the clock on every call would
        // repeat the same text within one tick.
        std::random_device rd;
        std::seed_seq semilla{rd(), rd(), rd(), rd(),
                              static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count())};
        motor.seed(semilla);
    }

    std::string dibuja(int n)
    {
        std::uniform_int_distribution<size_t> posicion(0, kAlfabeto.size() - 1);
        std::string out;
        out.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) out += kAlfabeto[posicion(motor)];
        return out;
    }
};

Azar& azar()
{
    static Azar a;
    return a;
}

// Local time with milliseconds.
struct Instante {
    std::tm tm{};
    int milisegundos = 0;
};

Instante ahora()
{
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t segundos = system_clock::to_time_t(t);
    Instante i;
    localtime_r(&segundos, &i.tm);
    i.milisegundos = static_cast<int>(duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000);
    return i;
}

std::string dosCifras(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

const std::string kTituloAplicacion = "Kovra";

void ibanIncorrecto() { os::interaction().message("El Iban no es correcto", 64, kTituloAplicacion); }

// Length of the IBAN of each country of the IBAN registry (ISO 13616); 0 for
// a code that is not in it.
std::size_t largoIban(std::string_view pais)
{
    static constexpr std::pair<std::string_view, std::size_t> largos[] = {
        {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22},
        {"BH", 22}, {"BI", 27}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24},
        {"DE", 22}, {"DJ", 27}, {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18},
        {"FK", 18}, {"FO", 18}, {"FR", 27}, {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27},
        {"GT", 28}, {"HR", 21}, {"HU", 28}, {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27},
        {"JO", 30}, {"KW", 30}, {"KZ", 20}, {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20},
        {"LV", 21}, {"LY", 25}, {"MC", 27}, {"MD", 24}, {"ME", 22}, {"MK", 19}, {"MN", 20}, {"MR", 27},
        {"MT", 31}, {"MU", 30}, {"NI", 28}, {"NL", 18}, {"NO", 15}, {"OM", 23}, {"PK", 24}, {"PL", 28},
        {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"RU", 33}, {"SA", 24}, {"SC", 31},
        {"SD", 18}, {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"SO", 23}, {"ST", 25}, {"SV", 28},
        {"TL", 23}, {"TN", 24}, {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20},
    };
    for (const auto& [codigo, largo] : largos)
        if (codigo == pais) return largo;
    return 0;
}

// A Spanish account code: 20 digits whose two control digits are right.
bool cuentaEspanolaValida(std::string_view cuenta)
{
    if (cuenta.size() != 20) return false;
    for (char ch : cuenta)
        if (!esDigito(static_cast<unsigned char>(ch))) return false;
    std::string correctos;
    return CompruebaCcc(std::string(cuenta.substr(0, 8)), std::string(cuenta.substr(8)), correctos);
}

// The MOD 97-10 check of ISO 13616 on an IBAN written with or without groups:
// two letters of a country of the registry, two digits and letters or digits
// to the country's length, blanks and dashes aside. A Spanish IBAN also needs
// a valid account code.
bool ibanCuadra(std::string_view iban)
{
    std::string c;
    for (char ch : iban) {
        if (ch == ' ' || ch == '-') continue;
        if (!esLetraAscii(static_cast<unsigned char>(ch)) && !esDigito(static_cast<unsigned char>(ch)))
            return false;
        c += static_cast<char>(mayusculaAscii(static_cast<unsigned char>(ch)));
    }
    if (c.size() < 5 || c.size() > 34) return false;
    if (!esLetraAscii(static_cast<unsigned char>(c[0])) || !esLetraAscii(static_cast<unsigned char>(c[1])) ||
        !esDigito(static_cast<unsigned char>(c[2])) || !esDigito(static_cast<unsigned char>(c[3])))
        return false;
    if (c.size() != largoIban(c.substr(0, 2))) return false;
    if (c.starts_with("ES") && !cuentaEspanolaValida(std::string_view(c).substr(4))) return false;
    // Moving the check digits back and computing them again must give the same pair.
    return DigitosModulo97(c.substr(4) + c.substr(0, 2) + "00") == c.substr(2, 2);
}

} // namespace

// ---- bank account codes --------------------------------------------------

std::string DigitoCcc(const std::string& cifras)
{
    static constexpr int pesos[] = {6, 3, 7, 9, 10, 5, 8, 4, 2, 1};
    if (cifras.size() > std::size(pesos)) return {};
    int suma = 0;
    for (size_t i = 0; i < cifras.size(); ++i) {
        const char c = cifras[cifras.size() - 1 - i];
        // A letter is no digit: counting it as zero would accept wrong codes.
        if (!esDigito(static_cast<unsigned char>(c))) return {};
        suma += (c - '0') * pesos[i];
    }
    const int digito = 11 - suma % 11;
    return std::to_string(digito == 11 ? 0 : digito == 10 ? 1 : digito);
}

bool CompruebaCcc(const std::string& bancoSucursal, const std::string& controlCuenta, std::string& digitosCorrectos)
{
    const std::u32string entidad = derecha(U"00000000", aCaracteres(bancoSucursal), 8);
    const std::u32string resto = derecha(U"000000000000", aCaracteres(controlCuenta), 12);
    const std::string tecleados = aUtf8(resto.substr(0, 2));
    const std::string d1 = DigitoCcc(aUtf8(entidad));
    const std::string d2 = DigitoCcc(aUtf8(resto.substr(2)));
    digitosCorrectos = (d1.empty() || d2.empty()) ? std::string() : d1 + d2;
    return !digitosCorrectos.empty() && digitosCorrectos == tecleados;
}

// ---- IBAN ------------------------------------------------------------------

std::string LetrasANumeros(const std::string& texto)
{
    std::string out;
    for (char ch : texto) {
        const auto c = mayusculaAscii(static_cast<unsigned char>(ch));
        if (esDigito(c))
            out += static_cast<char>(c);
        else if (c >= U'A' && c <= U'Z')
            out += std::to_string(static_cast<int>(c - U'A') + 10);
    }
    return out;
}

std::string DigitosModulo97(const std::string& texto)
{
    // Digit by digit gives the same remainder as the standard's 9-digit chunks.
    int resto = 0;
    for (char c : LetrasANumeros(texto)) resto = (resto * 10 + (c - '0')) % 97;
    return dosCifras(98 - resto);
}

std::string CalculaIban(const std::string& cuenta, bool ibanCompleto)
{
    if (!cuentaEspanolaValida(cuenta)) return {};
    const std::string digitos = DigitosModulo97(cuenta + "ES00");
    return ibanCompleto ? "ES" + digitos + cuenta : digitos;
}

std::string CompruebaIban(const std::string& cuenta, const std::string& ibanTecleado)
{
    if (sinBlancos(cuenta).empty()) return ibanTecleado;
    const std::string correcto = CalculaIban(cuenta, true);
    if (ibanTecleado.empty()) return correcto;
    if (ibanTecleado != correcto && !correcto.empty()) {
        const int r = os::interaction().message(
            "El Iban tecleado es erróneo. ¿ Desea cambiarlo por el correcto ?", 4 + 32, kTituloAplicacion);
        return r == 6 ? correcto : ibanTecleado;
    }
    return ibanTecleado;
}

bool ValidaIban(std::string& texto)
{
    const std::u32string t = aCaracteres(texto);
    if (t.size() < 4) {
        ibanIncorrecto();
        return false;
    }
    const bool empiezaConCifras = esDigito(t[0]) && esDigito(t[1]);
    if (empiezaConCifras) {
        const std::string iban = CalculaIban(texto, true);
        if (iban.empty()) {
            ibanIncorrecto();
            return false;
        }
        texto = iban;
        return true;
    }
    if (mayusculaAscii(t[0]) == U'E' && mayusculaAscii(t[1]) == U'S') {
        const std::string cuenta = aUtf8(t.substr(4));
        if (!CalculaIban(cuenta, true).empty()) {
            // A Spanish IBAN of 24 characters: its check digits must be those
            // of its account, and the user may take the right ones.
            texto = CompruebaIban(cuenta, texto);
            return true;
        }
    }
    if (!ibanCuadra(texto)) {
        ibanIncorrecto();
        return false;
    }
    return true;
}

std::string DameBic(const std::string& codigo)
{
    const std::u32string c = aCaracteres(codigo);
    if (c.size() < 4) return {};
    for (size_t i = 0; i < 4; ++i)
        if (!esDigito(c[i])) return {};
    db::RowSet rs;
    std::string bic;
    try {
        ModSQL::AbreRecordset(rs, "SELECT bic FROM bicbanco WHERE cod = ?", 0, CadenaConexionVarnel,
                              {aUtf8(c.substr(0, 4))});
        if (!rs.eof()) bic = rs.text("bic");
    } catch (...) {
        ModSQL::CierraRecordset(rs);
        throw;
    }
    ModSQL::CierraRecordset(rs);
    return bic;
}

// ---- SEPA identifiers --------------------------------------------------------

std::string TextoAleatorio(int n)
{
    if (n < 0 || n > 255) throw std::out_of_range("TextoAleatorio: longitud fuera de 0..255");
    auto& a = azar();
    std::lock_guard lock(a.mutex);
    for (;;) {
        std::string texto = a.dibuja(n);
        if (n < kLongitudIdentificador || a.entregados.insert(texto).second) return texto;
    }
}

std::string IdentificadorAcreedor(const std::string& nif, std::string& sufijo, std::string& pais)
{
    if (pais.empty() || longitud(pais) != 2) pais = "ES";
    if (sufijo.empty()) sufijo = "000";
    const std::string control = DigitosModulo97(nif + pais + "00");
    return ajustaA(pais + control + sufijo + nif, 35);
}

std::string IdentificadorMensajeSepa(bool remesaFinanciada)
{
    const std::string prefijo = remesaFinanciada ? "FSDD" : "";
    for (;;) {
        const Instante i = ahora();
        const std::string id =
            ajustaA(prefijo + "PRE" + FechaSepa(db::Date::ymd(i.tm.tm_year + 1900, i.tm.tm_mon + 1, i.tm.tm_mday)) +
                        HoraSepa() + TextoAleatorio(kLongitudIdentificador),
                    35);
        auto& a = azar();
        std::lock_guard lock(a.mutex);
        if (a.mensajesSepa.insert(id).second) return id;
    }
}

std::string FechaSepa(const db::Date& fecha)
{
    return std::to_string(fecha.year) + dosCifras(fecha.month) + dosCifras(fecha.day);
}

std::string HoraSepa()
{
    const Instante i = ahora();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%05d", i.tm.tm_hour, i.tm.tm_min, i.tm.tm_sec, i.milisegundos);
    return buf;
}

// ---- identification codes and cadastral references ---------------------------

bool CompruebaDigitoCif(const std::string& identificacion)
{
    const std::u32string v = aCaracteres(identificacion);
    const bool empiezaConLetra = !v.empty() && !esDigito(v.front());
    const bool acabaEnCifra = !v.empty() && esDigito(v.back());
    const bool acabaEnLetra = !v.empty() && esLetraAscii(v.back());

    // A CIF with a control letter: a leading letter that is no NIF prefix,
    // digits only in between and a letter at the end.
    bool cifConLetra = false;
    if (empiezaConLetra && acabaEnLetra && v.size() > 2 && esLetraAscii(v.front()) &&
        std::u32string_view(U"XYZKLM").find(mayusculaAscii(v.front())) == std::u32string_view::npos) {
        cifConLetra = true;
        for (size_t i = 1; i + 1 < v.size(); ++i)
            if (!esDigito(v[i])) cifConLetra = false;
    }

    if (empiezaConLetra && (acabaEnCifra || cifConLetra)) {
        // Only these letters open the code of an entity (I, O, T, Ñ and the
        // rest belong to no kind of entity).
        if (std::u32string_view(U"ABCDEFGHJNPQRSUVW").find(mayusculaAscii(v.front())) == std::u32string_view::npos)
            return false;
        // One character per position: what is not a digit counts nothing.
        std::string cuerpo;
        for (size_t i = 0; i + 1 < v.size(); ++i) cuerpo += esDigito(v[i]) ? static_cast<char>(v[i]) : '?';
        const int control = DigitoControlCif(cuerpo);
        if (acabaEnCifra) return v.back() == static_cast<char32_t>(U'0' + control);
        return mayusculaAscii(v.back()) == static_cast<char32_t>(LetraControlCif(control));
    }

    Vnif vnif;
    vnif.setNif(identificacion);
    return vnif.Validar(identificacion) == identificacion;
}

std::string LetraCatastral(const std::string& texto)
{
    static constexpr int pesos[] = {13, 15, 12, 5, 4, 17, 9, 21, 3, 7, 1};
    static const std::u32string letras = U"ABCDEFGHIJKLMNÑOPQRSTUVWXYZ";
    static const std::u32string control = U"MQWERTYUIOPASDFGHJKLBZXCVÑN";
    const std::u32string c = aCaracteres(texto);
    int suma = 0;
    for (size_t i = 0; i < c.size() && i < std::size(pesos); ++i) {
        int valor = 0;
        if (esDigito(c[i]))
            valor = static_cast<int>(c[i] - U'0');
        else if (const auto p = letras.find(c[i]); p != std::u32string::npos)
            valor = static_cast<int>(p) + 1;
        suma += valor * pesos[i];
    }
    return aUtf8(control.substr(static_cast<size_t>(suma % 23), 1));
}

bool CompruebaRefCatastral(const std::string& referencia)
{
    const std::u32string r = aCaracteres(referencia);
    const std::u32string_view recortada = recorta(std::u32string_view(r));
    if (recortada.empty()) return true;
    if (recortada.size() != 20) return false;
    // Cut as passed, not as trimmed: blanks in front shift the parts.
    if (r.size() < 20) return false;
    const std::u32string parte1 = r.substr(0, 7);
    const std::u32string parte2 = r.substr(7, 7);
    const std::u32string parte3 = r.substr(14, 4);
    for (char32_t c : parte3)
        if (!esDigito(c)) return false;
    if (LetraCatastral(aUtf8(parte1 + parte3)) != aUtf8(r.substr(18, 1))) return false;
    return LetraCatastral(aUtf8(parte2 + parte3)) == aUtf8(r.substr(19, 1));
}

bool NifDuplicados(const std::string& cadenaConexion)
{
    return ModSQL::ExistenDatos("SELECT dir_nif, dir_ndir FROM EmpreKovra.DirKov GROUP BY dir_nif, dir_ndir "
                                "HAVING COUNT(dir_ndir) > 1",
                                cadenaConexion);
}

// ---- texts -------------------------------------------------------------------

std::string LimpiaComillas(std::string& texto)
{
    std::u32string c = aCaracteres(texto);
    for (char32_t comilla : {U'\'', U'`', U'\u00B4', U'"'}) {
        if (const auto p = c.find(comilla); p != std::u32string::npos) c[p] = U' ';
    }
    texto = aUtf8(c);
    return texto;
}

// ---- files and outside programs -------------------------------------------

namespace {

bool esRutaWindows(std::string_view ruta)
{
    const bool unidad = ruta.size() >= 2 && ruta[1] == ':' && esLetraAscii(static_cast<unsigned char>(ruta[0]));
    return unidad || ruta.find('\\') != std::string_view::npos;
}

// Paths from the settings keep their Windows form; the installation says
// where they are on this system.
std::filesystem::path rutaDelSistema(const std::string& ruta)
{
    if (esRutaWindows(ruta) && os::hasInstallation()) return os::resolvePath(ruta);
    return ruta;
}

// "https:", "mailto:", "file:"... but not a drive letter.
bool tieneEsquema(std::string_view ruta)
{
    const auto dosPuntos = ruta.find(':');
    if (dosPuntos == std::string_view::npos || dosPuntos < 2) return false;
    for (size_t i = 0; i < dosPuntos; ++i) {
        const char c = ruta[i];
        const bool valido = esLetraAscii(static_cast<unsigned char>(c)) ||
                            (i > 0 && (esDigito(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'));
        if (!valido) return false;
    }
    return true;
}

// Mount points in /proc/self/mounts write blanks and a few others as \ooo.
std::string desescapaMontaje(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const auto octal = [&](size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '7'; };
        if (s[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Montaje {
    std::string dispositivo;
    std::filesystem::path punto;
    std::string tipo;
};

std::vector<Montaje> montajes()
{
    std::vector<Montaje> out;
    std::ifstream in("/proc/self/mounts");
    std::string linea;
    while (std::getline(in, linea)) {
        std::istringstream ss(linea);
        Montaje m;
        std::string punto;
        if (ss >> m.dispositivo >> punto >> m.tipo) {
            m.punto = desescapaMontaje(punto);
            out.push_back(std::move(m));
        }
    }
    return out;
}

bool dispositivoExtraible(const std::string& dispositivo)
{
    namespace fs = std::filesystem;
    if (dispositivo.rfind("/dev/", 0) != 0) return false;
    std::error_code ec;
    fs::path bloque = fs::canonical(fs::path("/sys/class/block") / fs::path(dispositivo).filename(), ec);
    if (ec) return false;
    if (fs::exists(bloque / "partition", ec)) bloque = bloque.parent_path();
    std::ifstream in(bloque / "removable");
    int extraible = 0;
    return (in >> extraible) && extraible == 1;
}

long tipoDeMontaje(const Montaje& m)
{
    static const std::set<std::string> red = {"nfs",  "nfs4",       "cifs",   "smb3",       "smbfs", "sshfs",
                                              "fuse.sshfs", "davfs", "fuse.davfs", "afs",   "ceph",  "glusterfs",
                                              "fuse.glusterfs", "9p"};
    static const std::set<std::string> cd = {"iso9660", "udf"};
    static const std::set<std::string> ram = {"tmpfs", "ramfs"};
    static const std::set<std::string> fijos = {"overlay", "ext2", "ext3", "ext4", "xfs",  "btrfs", "zfs",
                                                "f2fs",    "jfs",  "reiserfs", "ntfs", "ntfs3", "fuseblk",
                                                "vfat",    "exfat"};
    if (red.count(m.tipo)) return 4;
    if (cd.count(m.tipo)) return 5;
    if (ram.count(m.tipo)) return 6;
    if (dispositivoExtraible(m.dispositivo)) return 2;
    if (fijos.count(m.tipo) || m.dispositivo.rfind("/dev/", 0) == 0) return 3;
    return 0;
}

} // namespace

bool EjecutaBatch(const std::vector<std::string>& argumentos)
{
    os::ProcessResult r;
    std::string programa = argumentos.empty() ? std::string() : argumentos.front();
    if (!programa.empty()) {
        try {
            os::Command orden;
            orden.program = rutaDelSistema(programa);
            orden.arguments.assign(argumentos.begin() + 1, argumentos.end());
            r = os::run(orden);
        } catch (const os::PathError&) {
            r = {};
        }
    }
    if (!r.started()) {
        os::interaction().message("El proceso " + programa + " no ha podido ser lanzado con éxito.\n" +
                                      "Asegúrese que el programa existe o el path es correcto.",
                                  16, "Ejecución Batch");
        return false;
    }
    return true;
}

bool AbrirFichero(const std::string& ruta, long mostrar)
{
    try {
        const std::string destino = tieneEsquema(ruta) ? ruta : rutaDelSistema(ruta).string();
        return os::openDocument(destino).started();
    } catch (const os::PathError&) {
        return false;
    }
}

long TipoUnidad(const std::string& ruta)
{
    try {
        namespace fs = std::filesystem;
        // A drive root of the settings (C:\ and the like) is the disk of the installation.
        const bool raizDeUnidad = ruta.size() <= 3 && ruta.size() >= 2 && ruta[1] == ':' &&
                                  esLetraAscii(static_cast<unsigned char>(ruta[0])) &&
                                  (ruta.size() == 2 || ruta[2] == '\\' || ruta[2] == '/');
        fs::path p;
        if (raizDeUnidad) {
            if (!os::hasInstallation()) return 1;
            p = os::installation().root();
        } else {
            if (ruta.empty()) return 1;
            p = rutaDelSistema(ruta);
        }
        std::error_code ec;
        if (!fs::exists(p, ec)) return 1;
        p = fs::canonical(p, ec);
        if (ec) return 0;

        const auto lista = montajes();
        const Montaje* elegido = nullptr;
        for (const auto& m : lista) {
            // The last mount on a point is the one in force.
            if (raizDeUnidad) {
                const auto rel = p.lexically_relative(m.punto);
                const bool dentro = !rel.empty() && *rel.begin() != "..";
                if (dentro && (!elegido || m.punto.string().size() >= elegido->punto.string().size())) elegido = &m;
            } else if (m.punto == p) {
                elegido = &m;
            }
        }
        if (!elegido) return 1;
        return tipoDeMontaje(*elegido);
    } catch (...) {
        return 0;
    }
}

} // namespace Mutilidades
} // namespace kovra
