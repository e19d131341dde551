#include "core/common/MMainConfiguracion.h"
#include "platform/os/ProcessState.h"

#include "core/common/FicIni.h"
#include "core/common/ModEncrP.h"
#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace kovra::MMain {
namespace {

namespace fs = std::filesystem;

std::string mayusculasAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string minusculasAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Up to, not including, the last backslash; the whole text when it has none.
std::string antesDeUltimaBarra(const std::string& ruta)
{
    const auto p = ruta.rfind('\\');
    return p == std::string::npos ? ruta : ruta.substr(0, p);
}

bool esBlanco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Cut or filled with blanks to exactly n characters.
std::string columna(const std::string& texto, std::size_t n)
{
    std::string out = utf8::izquierda(texto, n);
    const std::size_t largo = utf8::longitud(out);
    if (largo < n) out.append(n - largo, ' ');
    return out;
}

std::tm horaLocal(std::chrono::system_clock::time_point cuando)
{
    const std::time_t t = std::chrono::system_clock::to_time_t(cuando);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

// "DD/MM/YY hh:mm:ss"
std::string fechaHora(std::chrono::system_clock::time_point cuando)
{
    const std::tm tm = horaLocal(cuando);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year % 100,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string dosUltimos(const std::string& ejercicio)
{
    return ejercicio.size() <= 2 ? ejercicio : ejercicio.substr(ejercicio.size() - 2);
}

// One write of the whole text; the file is opened for appending, and created
// only when `crear` is set.
void anade(const std::string& fichero, const std::string& utf8, bool crear)
{
    const fs::path ruta = FicIni::RutaSistema(fichero);
    const std::string bytes = os::encodeLenient(utf8, os::Encoding::Windows1252);
    int flags = O_WRONLY | O_APPEND | O_CLOEXEC;
    if (crear) flags |= O_CREAT;
    const int fd = ::open(ruta.c_str(), flags, 0666);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "no se puede abrir " + ruta.string());
    std::size_t hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            throw std::system_error(err, std::generic_category(), "no se puede escribir en " + ruta.string());
        }
        hecho += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

ConfiguracionBd& configuracionBd()
{
    static ConfiguracionBd c;
    return c;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("MMain::configuracionBd", configuracionBd(), [](const ConfiguracionBd& c, os::PictureWriter& f) {
        f("motor", c.motor);
        f("servidor", c.servidor);
        f("usuarioSql", c.usuarioSql);
        f("ficheroClaveSql", c.ficheroClaveSql);
    });
    return true;
}();

} // namespace

// ---- folders and files --------------------------------------------------------

std::optional<std::string> CarpetaBase(const std::string& carpetaPrograma)
{
    const auto p = mayusculasAscii(carpetaPrograma).rfind("\\DAVAV");
    if (p == std::string::npos) return std::nullopt;
    return carpetaPrograma.substr(0, p);
}

std::string CarpetaDatosDe(const std::string& carpetaBase) { return carpetaBase + "\\datos"; }

std::string FicheroIniZra(const std::string& carpetaBase) { return carpetaBase + "\\IniZra.ini"; }

std::string FicheroIniZraBloqueo(const std::string& carpetaPrograma)
{
    return antesDeUltimaBarra(carpetaPrograma) + "\\IniZra.ini";
}

std::string FicheroKovraIni(const std::string& carpetaDatos)
{
    return antesDeUltimaBarra(carpetaDatos) + "\\kovra.ini";
}

std::string FicheroColabora(const std::string& carpetaDatos) { return carpetaDatos + "\\colabora.ini"; }

// ---- where the databases live -------------------------------------------------

std::vector<std::pair<std::string, std::string>> LeeParametrosServidor(std::string_view texto)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::size_t i = 0;
    auto mal = [&](const std::string& por) {
        throw ErrorConfiguracion("parámetros del servidor no válidos (" + por + "): " + std::string(texto));
    };
    while (true) {
        while (i < texto.size() && esBlanco(texto[i])) ++i;
        if (i >= texto.size()) break;
        const std::size_t inicio = i;
        while (i < texto.size() && texto[i] != '=' && !esBlanco(texto[i])) ++i;
        std::string clave(texto.substr(inicio, i - inicio));
        while (i < texto.size() && esBlanco(texto[i])) ++i;
        if (clave.empty() || i >= texto.size() || texto[i] != '=') mal("falta '=' tras " + clave);
        ++i;
        while (i < texto.size() && esBlanco(texto[i])) ++i;
        std::string valor;
        if (i < texto.size() && texto[i] == '\'') {
            ++i;
            bool cerrado = false;
            while (i < texto.size()) {
                const char c = texto[i++];
                if (c == '\\' && i < texto.size()) {
                    valor += texto[i++];
                } else if (c == '\'') {
                    cerrado = true;
                    break;
                } else {
                    valor += c;
                }
            }
            if (!cerrado) mal("comilla sin cerrar");
        } else {
            while (i < texto.size() && !esBlanco(texto[i])) {
                if (texto[i] == '\\' && i + 1 < texto.size()) ++i;
                valor += texto[i++];
            }
        }
        out.emplace_back(minusculasAscii(clave), valor);
    }
    return out;
}

std::string TextoParametrosServidor(const std::vector<std::pair<std::string, std::string>>& parametros)
{
    std::string out;
    for (const auto& [clave, valor] : parametros) {
        if (!out.empty()) out += ' ';
        bool comillas = valor.empty();
        for (char c : valor)
            if (esBlanco(c) || c == '\'' || c == '\\') comillas = true;
        out += clave + "=";
        if (!comillas) {
            out += valor;
            continue;
        }
        out += '\'';
        for (char c : valor) {
            if (c == '\'' || c == '\\') out += '\\';
            out += c;
        }
        out += '\'';
    }
    return out;
}

ConfiguracionBd LeeConfiguracionBd(const std::string& ficheroIniZra)
{
    ConfiguracionBd c;
    const std::string motor = minusculasAscii(FicIni::LeerIni(kSeccionBaseDatos, "Motor", ficheroIniZra));
    if (motor.empty() || motor == "sqlite") {
        c.motor = db::Backend::Sqlite;
    } else if (motor == "postgresql" || motor == "postgres") {
        c.motor = db::Backend::Postgres;
    } else {
        throw ErrorConfiguracion("motor de base de datos desconocido \"" + motor + "\" en [" + kSeccionBaseDatos +
                                 "] Motor de " + os::shownPath(ficheroIniZra));
    }
    c.servidor = LeeParametrosServidor(FicIni::LeerIni(kSeccionBaseDatos, "Servidor", ficheroIniZra));
    for (const auto& [clave, valor] : c.servidor)
        if (clave == "password")
            throw ErrorConfiguracion("la clave del servidor no puede guardarse en " + os::shownPath(ficheroIniZra) +
                                     ": use FicheroClaveSql");
    const std::string usuario = FicIni::LeerIni(kSeccionBaseDatos, "UsuarioSql", ficheroIniZra);
    if (!usuario.empty()) c.usuarioSql = usuario;
    c.ficheroClaveSql = FicIni::LeerIni(kSeccionBaseDatos, "FicheroClaveSql", ficheroIniZra);
    if (c.ficheroClaveSql.empty()) c.ficheroClaveSql = antesDeUltimaBarra(ficheroIniZra) + "\\ClaveSql.pwd";
    return c;
}

ConfiguracionBd& BaseDatosInstalacion() { return configuracionBd(); }

// ---- what the start-up reads ------------------------------------------------------

std::optional<Configuracion> LeeFicherosConfiguracion(const std::string& carpetaPrograma)
{
    const auto base = CarpetaBase(carpetaPrograma);
    if (!base) return std::nullopt;
    Configuracion c;
    c.carpetaPrograma = carpetaPrograma;
    c.carpetaBase = *base;
    c.carpetaDatos = CarpetaDatosDe(*base);
    c.carpetaImpresos = *base;
    const std::string ini = FicheroIniZra(*base);
    c.servidorSql = FicIni::LeerIni(kSeccionConfi, "NomServidor", ini);
    c.rutaGesDoc = FicIni::LeerIni(kSeccionConfi, "RutaGesDoc", ini);
    c.autenticacionSql = LeeAutenticacionSql();
    c.bd = LeeConfiguracionBd(ini);
    return c;
}

void AplicaConfiguracion(const Configuracion& c)
{
    ServidorSql = c.servidorSql;
    AutenticacionSql = c.autenticacionSql;
    CarpetaPrograma = c.carpetaPrograma;
    CarpetaDatos = c.carpetaDatos;
    CarpetaImpresos = c.carpetaImpresos;
    CarpetaGesDoc = c.rutaGesDoc.empty() ? c.carpetaDatos : c.rutaGesDoc;
    configuracionBd() = c.bd;
}

std::string LeeAutenticacionSql()
{
    return FicIni::LeerIni(kSeccionConfi, "AutenSql", kFicheroIniZraFijo) == "S" ? "S" : "N";
}

bool AplicacionBloqueada(const std::string& carpetaPrograma)
{
    return ModEncrP::Desencripta(FicIni::LeerIni(kSeccionConfi, "BloqueoApli", FicheroIniZraBloqueo(carpetaPrograma))) ==
           "S";
}

bool LoginRequerido(const std::string& carpetaDatos)
{
    return ModEncrP::Desencripta(FicIni::LeerIni(kSeccionConfi, "Pedusu", FicheroKovraIni(carpetaDatos))) == "S";
}

void CargaPalabraClave()
{
    const std::string palabra = FicIni::LeerIni(kSeccionConfi, "PalabraClave", kFicheroIniZraFijo);
    try {
        ModEncrP::PonPalabraClave(palabra.empty() ? std::string(ModEncrP::kPalabraClavePorDefecto) : palabra);
    } catch (const std::invalid_argument&) {
        throw ErrorConfiguracion(std::string("la palabra clave de [Confi] PalabraClave de ") +
                                 os::shownPath(kFicheroIniZraFijo) +
                                 " debe tener seis letras");
    }
}

void CargaClaveConfirmacion()
{
    const std::string fichero = FicheroIniZra(antesDeUltimaBarra(CarpetaDatos));
    const std::string clave = FicIni::LeerIni(kSeccionConfi, "ClaveBorrado", fichero);
    if (clave.empty()) return;
    bool valida = clave.size() == 5;
    for (char c : clave)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) valida = false;
    if (!valida)
        throw ErrorConfiguracion("la clave de [Confi] ClaveBorrado de " + os::shownPath(fichero) +
                                 " debe tener cinco letras");
    setClaveConfirmacion(mayusculasAscii(clave));
}

namespace {
std::string& claveConfirmacion()
{
    // No key is built into the program: a key everybody could read in it
    // would guard nothing.
    static std::string clave;
    return clave;
}

[[maybe_unused]] const bool registradaClave = [] {
    os::registerStateObject("MMain::claveConfirmacion", claveConfirmacion());
    return true;
}();
} // namespace

const std::string& ClaveConfirmacion() { return claveConfirmacion(); }
void setClaveConfirmacion(const std::string& clave) { claveConfirmacion() = clave; }

std::string DireccionDescargaGestor()
{
    if (!CarpetaDatos.empty()) {
        const std::string url =
            FicIni::LeerIni(kSeccionConfi, "UrlGestor", FicheroIniZra(antesDeUltimaBarra(CarpetaDatos)));
        if (!url.empty()) return url;
    }
    return kDireccionDescargaGestor;
}

bool ExisteBdEmpresas()
{
    try {
        return db::databaseExists(CadenaConexionBd(db::kEmpreKovra));
    } catch (const db::DbError&) {
        return false;
    } catch (const os::PathError&) {
        return false;
    }
}

// ---- distributor branding ----------------------------------------------------------

bool CargaColaborador(const MarcaVentana& marca)
{
    Colaborador.clear();
    TelColaborador = FicIni::LeerIni(kSeccionConfi, "TelSoporte", FicheroIniZra(antesDeUltimaBarra(CarpetaDatos)));
    const std::string fichero = FicheroColabora(CarpetaDatos);
    std::error_code ec;
    if (!fs::exists(FicIni::RutaSistema(fichero), ec)) return false;

    Colaborador = FicIni::LeerIni(kSeccionConfi, "empresa", fichero);
    MailColaborador = FicIni::LeerIni(kSeccionConfi, "mail", fichero);
    WebColaborador = FicIni::LeerIni(kSeccionConfi, "http", fichero);
    TelColaborador = FicIni::LeerIni(kSeccionConfi, "tel", fichero);
    LogoColaborador = CarpetaDatos + "\\" + FicIni::LeerIni(kSeccionConfi, "pkovra", fichero);
    const fs::path logo = FicIni::RutaSistema(LogoColaborador);
    if (!fs::is_regular_file(logo, ec)) LogoColaborador.clear();
    if (marca) marca(Colaborador + " - " + kNombreProducto, mayusculasAscii(Colaborador) == "RM83");
    return true;
}

// ---- connection strings ------------------------------------------------------------

std::string CadenaConexionBd(std::string_view baseDatos, std::string_view autenticacion)
{
    const ConfiguracionBd& c = configuracionBd();
    if (c.motor == db::Backend::Sqlite) {
        if (CarpetaDatos.empty()) throw ErrorConfiguracion("la carpeta de datos no está configurada");
        return db::ConnectionString::sqlite(FicIni::RutaSistema(CarpetaDatos).string(), baseDatos).str();
    }
    std::vector<std::pair<std::string, std::string>> servidor;
    const bool sql = autenticacion == "S";
    for (const auto& par : c.servidor) {
        const bool credencial = par.first == "user" || par.first == "passfile" || par.first == "passwordfile";
        if (sql && credencial) continue;
        servidor.push_back(par);
    }
    if (sql) {
        servidor.emplace_back("user", c.usuarioSql);
        servidor.emplace_back("passwordfile", FicIni::RutaSistema(c.ficheroClaveSql).string());
    }
    return db::ConnectionString::postgres(std::move(servidor), baseDatos).str();
}

std::string CadenaConexionBd(std::string_view baseDatos) { return CadenaConexionBd(baseDatos, AutenticacionSql); }

void CreaCadenasConexion()
{
    CadenaConexionVarnel = CadenaConexionBd(db::kVarnel);
    CadenaConexionComun = CadenaConexionBd(db::kComun);
    CadenaConexionEmpreKovra = CadenaConexionBd(db::kEmpreKovra);
    CadenasConexion[0] = CadenaConexionEmpreKovra;
    CadenasConexion[1] = CadenaConexionBd(db::kModelos);
    CadenaConexionDirectorio = CadenaConexionEmpreKovra;
    CadenaConexionModelos = CadenasConexion[1];
}

// ---- audit logs --------------------------------------------------------------------

std::string NombreFicheroAccesos(const std::string& carpetaDatos, const std::string& ejercicio)
{
    return carpetaDatos + "\\KovAcc" + dosUltimos(ejercicio) + ".acc";
}

std::string NombreFicheroEntradas(const std::string& carpetaDatos, const std::string& ejercicio)
{
    return carpetaDatos + "\\KovEnt" + dosUltimos(ejercicio) + ".acc";
}

void PreparaFicherosLog()
{
    FicheroAccesos = NombreFicheroAccesos(CarpetaDatos, EjercicioActual);
    FicheroEntradas = NombreFicheroEntradas(CarpetaDatos, EjercicioActual);
    std::error_code ec;
    if (!fs::exists(FicIni::RutaSistema(FicheroAccesos), ec)) CreaFicheroAccesos();
    if (!fs::exists(FicIni::RutaSistema(FicheroEntradas), ec)) CreaFicheroEntradas();
}

void CreaFicheroAccesos()
{
    const std::string linea = " " + std::string(79, '-');
    anade(FicheroAccesos,
          std::string(" Listado Acceso a ficheros de ") + kNombreProducto + "\r\n\r\n" +
              " Fecha y Hora       Usuario       Emp  Fichero    Registro              Acc Ejer\r\n" + linea + "\r\n",
          true);
}

void CreaFicheroEntradas()
{
    const std::string linea = " " + std::string(79, '-');
    anade(FicheroEntradas,
          std::string(" Listado de Entrada a la ") + kNombreProducto + "\r\n\r\n" +
              columna(" Fecha y Hora       Usuario       Control", 80) + "\r\n" + linea + "\r\n",
          true);
}

std::string LineaAcceso(std::chrono::system_clock::time_point cuando, const std::string& usuario,
                        const std::string& empresa, const std::string& fichero, const std::string& registro,
                        const std::string& accion, const std::string& ejercicio)
{
    return " " + utf8::mayusculas(fechaHora(cuando) + "  " + columna(usuario, 13) + " " + columna(empresa, 4) + " " +
                                  columna(fichero, 10) + " " + columna(registro, 21) + " " + accion + " " + ejercicio);
}

std::string LineaEntrada(std::chrono::system_clock::time_point cuando, const std::string& usuario, bool aceptado)
{
    return " " + utf8::mayusculas(fechaHora(cuando) + "  " + columna(usuario, 13) + " " +
                                  (aceptado ? "Aceptado" : "Rechazado"));
}

void AnotaAcceso(const std::string& empresa, const std::string& fichero, const std::string& registro,
                 const std::string& accion)
{
    anade(FicheroAccesos,
          LineaAcceso(std::chrono::system_clock::now(), NomUsuario, empresa, fichero, registro, accion,
                      EjercicioActual) +
              "\r\n",
          false);
}

void AnotaEntrada(const std::string& usuario, bool aceptado)
{
    anade(FicheroEntradas, LineaEntrada(std::chrono::system_clock::now(), usuario, aceptado) + "\r\n", false);
}

} // namespace kovra::MMain
