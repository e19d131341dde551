#include "core/common/AdminCommand.h"

#include "core/common/FicIni.h"
#include "core/common/LeeXmlAeat.h"
#include "core/common/MMainConfiguracion.h"
#include "core/common/ModEncrP.h"
#include "core/common/ModNBDSql.h"
#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace kovra::admin {
namespace {

namespace fs = std::filesystem;

const char* const kUso =
    "uso: kovra-admin create --root CARPETA [--backend sqlite|postgresql]\n"
    "                        [--pg \"host=... port=... dbname=... user=...\"] [--force]\n"
    "     kovra-admin check --root CARPETA\n"
    "     kovra-admin empresa --root CARPETA --codigo N --nombre TEXTO [--nif NIF] [--nivel 8..11]\n"
    "                        [--ejercicio AAAA]\n";

const char* const kBasesCompartidas[] = {db::kVarnel, db::kComun, db::kEmpreKovra, db::kModelos};

struct Opciones {
    std::string orden;
    std::optional<fs::path> raiz;
    std::string motor = "sqlite";
    std::optional<std::string> pg;
    bool forzar = false;
};

class ErrorUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

Opciones leeOpciones(const std::vector<std::string>& args)
{
    if (args.empty()) throw ErrorUso("falta la orden");
    Opciones o;
    o.orden = args[0];
    if (o.orden != "create" && o.orden != "check") throw ErrorUso("orden desconocida: " + o.orden);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto valor = [&](const std::string& nombre) -> std::string {
            const std::string prefijo = nombre + "=";
            if (a.rfind(prefijo, 0) == 0) return a.substr(prefijo.size());
            if (i + 1 >= args.size()) throw ErrorUso(nombre + " necesita un valor");
            return args[++i];
        };
        auto es = [&](const std::string& nombre) { return a == nombre || a.rfind(nombre + "=", 0) == 0; };
        if (es("--root")) {
            o.raiz = valor("--root");
        } else if (es("--backend") && o.orden == "create") {
            o.motor = valor("--backend");
            if (o.motor == "postgres") o.motor = "postgresql";
            if (o.motor != "sqlite" && o.motor != "postgresql") throw ErrorUso("motor desconocido: " + o.motor);
        } else if (es("--pg") && o.orden == "create") {
            o.pg = valor("--pg");
        } else if (a == "--force" && o.orden == "create") {
            o.forzar = true;
        } else {
            throw ErrorUso("opción desconocida: " + a);
        }
    }
    if (!o.raiz || o.raiz->empty()) throw ErrorUso("falta --root");
    if (o.motor == "postgresql" && !o.pg) throw ErrorUso("--backend postgresql necesita --pg");
    if (o.motor == "sqlite" && o.pg) throw ErrorUso("--pg solo vale con --backend postgresql");
    if (o.pg) {
        try {
            for (const auto& par : MMain::LeeParametrosServidor(*o.pg))
                if (par.first == "password")
                    throw ErrorUso("la clave no se da en --pg: use el fichero de claves de PostgreSQL");
        } catch (const ErrorConfiguracion& e) {
            throw ErrorUso(e.what());
        }
    }
    return o;
}

// Everything run() changes in the process, put back when it ends (the
// command also runs inside tests).
class EstadoGuardado {
public:
    EstadoGuardado()
        : servidor_(ServidorSql), autenticacion_(AutenticacionSql), programa_(CarpetaPrograma), datos_(CarpetaDatos),
          impresos_(CarpetaImpresos), gesDoc_(CarpetaGesDoc), varnel_(CadenaConexionVarnel),
          comun_(CadenaConexionComun), empre_(CadenaConexionEmpreKovra), modelos_(CadenaConexionModelos),
          directorio_(CadenaConexionDirectorio), cadenas_(CadenasConexion), bd_(MMain::BaseDatosInstalacion()),
          palabra_(ModEncrP::PalabraClave()), interaccion_(&os::interaction())
    {
    }
    ~EstadoGuardado()
    {
        try {
            db::closeCachedConnections();
        } catch (...) {
        }
        ServidorSql = servidor_;
        AutenticacionSql = autenticacion_;
        CarpetaPrograma = programa_;
        CarpetaDatos = datos_;
        CarpetaImpresos = impresos_;
        CarpetaGesDoc = gesDoc_;
        CadenaConexionVarnel = varnel_;
        CadenaConexionComun = comun_;
        CadenaConexionEmpreKovra = empre_;
        CadenaConexionModelos = modelos_;
        CadenaConexionDirectorio = directorio_;
        CadenasConexion = cadenas_;
        MMain::BaseDatosInstalacion() = bd_;
        ModEncrP::PonPalabraClave(palabra_);
        os::setInteraction(interaccion_);
    }

private:
    std::string servidor_, autenticacion_, programa_, datos_, impresos_, gesDoc_;
    std::string varnel_, comun_, empre_, modelos_, directorio_;
    std::array<std::string, 2> cadenas_;
    MMain::ConfiguracionBd bd_;
    std::string palabra_;
    os::Interaction* interaccion_;
};

// Messages of the routines (the connection test's error) go to the console.
class Consola : public os::Interaction {
public:
    explicit Consola(std::ostream& err) : err_(err) {}
    int message(const std::string& text, int, const std::string&) override
    {
        err_ << text << "\n";
        return 1;
    }
    std::optional<std::string> input(const std::string&, const std::string&, const std::string&, bool) override
    {
        return std::nullopt;
    }

private:
    std::ostream& err_;
};

std::string citaShell(const std::string& s)
{
    bool simple = !s.empty();
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '_' || c == '-'))
            simple = false;
    if (simple) return s;
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

bool esBaseDelPrograma(const std::string& nombre)
{
    for (const char* b : kBasesCompartidas)
        if (nombre == b) return true;
    const std::string prefijo = db::kCompanyPrefix;
    if (nombre.size() <= prefijo.size() || nombre.compare(0, prefijo.size(), prefijo) != 0) return false;
    return nombre.find_first_not_of("0123456789", prefijo.size()) == std::string::npos;
}

void escribe(const std::string& seccion, const std::string& clave, const std::string& valor, const std::string& fichero)
{
    if (!FicIni::GrabarIni(seccion, clave, valor, fichero))
        throw std::runtime_error("no se puede escribir " + FicIni::RutaSistema(fichero).string());
}

// What the launcher writes when it sets an installation up.
void escribeAjustes(const Opciones& o, const std::string& programa)
{
    const std::string base = *MMain::CarpetaBase(programa);
    const std::string datos = MMain::CarpetaDatosDe(base);
    const std::string iniBase = MMain::FicheroIniZra(base);

    std::string servidor = "LOCAL";
    std::vector<std::pair<std::string, std::string>> parametros;
    if (o.pg) {
        parametros = MMain::LeeParametrosServidor(*o.pg);
        for (const auto& [clave, valor] : parametros)
            if (clave == "host") servidor = valor;
    }
    escribe(MMain::kSeccionConfi, "NomServidor", servidor, iniBase);
    escribe(MMain::kSeccionBaseDatos, "Motor", o.motor, iniBase);
    escribe(MMain::kSeccionBaseDatos, "Servidor", MMain::TextoParametrosServidor(parametros), iniBase);
    escribe(MMain::kSeccionConfi, "AutenSql", "N", MMain::kFicheroIniZraFijo);
    escribe(MMain::kSeccionConfi, "BloqueoApli", ModEncrP::Encripta("N"), MMain::FicheroIniZraBloqueo(programa));
    escribe(MMain::kSeccionConfi, "Pedusu", ModEncrP::Encripta("N"), MMain::FicheroKovraIni(datos));
    // The confirmation key of the critical operations starts as the usual
    // word; the administrator changes it in this file.
    escribe(MMain::kSeccionConfi, "ClaveBorrado", "BORRA", iniBase);
}

bool instalacionExistente(const std::string& programa)
{
    const std::string base = *MMain::CarpetaBase(programa);
    std::error_code ec;
    for (const std::string& f : {MMain::FicheroIniZra(base), MMain::FicheroKovraIni(MMain::CarpetaDatosDe(base))})
        if (fs::exists(os::resolvePath(f), ec)) return true;
    return false;
}

// The shared databases an installation has created are recorded in its own
// settings before each is created, so that a later run (a resumed or a
// forced one) touches those and no database of another installation that
// shares the server database.
const char* const kClaveBases = "Bases";

std::string ficheroAjustes(const std::string& programa) { return MMain::FicheroIniZra(*MMain::CarpetaBase(programa)); }

const char* const kClaveServidorBases = "ServidorBases";

std::string servidorActual(const std::string& programa)
{
    return FicIni::LeerIni(MMain::kSeccionBaseDatos, "Servidor", ficheroAjustes(programa));
}

std::vector<std::string> basesAnotadas(const std::string& programa)
{
    std::vector<std::string> out;
    // A list written for another server names nothing of this one.
    if (FicIni::LeerIni(MMain::kSeccionBaseDatos, kClaveServidorBases, ficheroAjustes(programa)) !=
        servidorActual(programa))
        return out;
    const std::string lista = FicIni::LeerIni(MMain::kSeccionBaseDatos, kClaveBases, ficheroAjustes(programa));
    std::size_t i = 0;
    while (i <= lista.size()) {
        const std::size_t j = std::min(lista.find(',', i), lista.size());
        if (j > i && db::isValidDatabaseName(lista.substr(i, j - i)))
            out.push_back(db::canonicalDatabaseName(lista.substr(i, j - i)));
        i = j + 1;
    }
    return out;
}

void anotaBase(const std::string& programa, const std::string& nombre)
{
    auto bases = basesAnotadas(programa);
    if (std::find(bases.begin(), bases.end(), nombre) != bases.end()) return;
    bases.push_back(nombre);
    std::string lista;
    for (const auto& b : bases) lista += (lista.empty() ? "" : ",") + b;
    escribe(MMain::kSeccionBaseDatos, kClaveServidorBases, servidorActual(programa), ficheroAjustes(programa));
    escribe(MMain::kSeccionBaseDatos, kClaveBases, lista, ficheroAjustes(programa));
}

std::string enumera(const std::vector<std::string>& nombres)
{
    std::string out;
    for (const auto& n : nombres) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// The program's databases on the server, split into this installation's and
// the rest. SQLite keeps every database of an installation in its own data
// folder, so all of them are its own. On PostgreSQL they are the shared
// databases its settings record and the databases of the companies in its
// own companies table.
struct Reparto {
    std::vector<std::string> propias, ajenas;
};

Reparto reparte(const std::string& programa)
{
    const std::string cualquiera = MMain::CadenaConexionBd(db::kEmpreKovra);
    Reparto r;
    std::vector<std::string> todas;
    for (const auto& nombre : db::listDatabases(cualquiera))
        if (esBaseDelPrograma(nombre)) todas.push_back(nombre);
    if (db::ConnectionString::parse(cualquiera).backend == db::Backend::Sqlite) {
        r.propias = todas;
        return r;
    }
    std::vector<std::string> nuestras = basesAnotadas(programa);
    if (std::find(nuestras.begin(), nuestras.end(), db::kEmpreKovra) != nuestras.end() &&
        db::databaseExists(cualquiera)) {
        db::Connection empresas(cualquiera);
        if (empresas.tableExists("EmpKovra"))
            for (auto rs = empresas.query("SELECT DISTINCT emp_cod FROM EmpKovra WHERE emp_cod IS NOT NULL");
                 !rs.eof(); rs.moveNext())
                nuestras.push_back(db::companyDatabase(rs.integer(0)));
    }
    for (const auto& nombre : todas)
        (std::find(nuestras.begin(), nuestras.end(), nombre) != nuestras.end() ? r.propias : r.ajenas)
            .push_back(nombre);
    return r;
}

// What a complete installation has and this one lacks: every shared
// database at the registry's schema, and the administrator's user row.
std::vector<std::string> faltas(const db::SchemaRegistry& registry)
{
    std::vector<std::string> f;
    for (const char* b : kBasesCompartidas) {
        const std::string cadena = MMain::CadenaConexionBd(b);
        if (!db::databaseExists(cadena)) {
            f.push_back(std::string("la base de datos ") + b);
            continue;
        }
        const auto hechas = db::appliedMigrations(cadena);
        for (const db::Migration* m : registry.migrations(db::databaseKind(b)))
            if (std::find(hechas.begin(), hechas.end(), m->id) == hechas.end()) {
                f.push_back(std::string("tablas de la base de datos ") + b);
                break;
            }
    }
    const std::string varnel = MMain::CadenaConexionBd(db::kVarnel);
    if (db::databaseExists(varnel)) {
        db::Connection c(varnel);
        if (!c.tableExists("usuarios") || !c.exists("SELECT usu FROM usuarios WHERE usu = ?", {"001"}))
            f.push_back("el administrador (usuario 001)");
    }
    return f;
}

void creaBases(const db::SchemaRegistry& registry, const std::string& programa, bool forzar, std::ostream& out)
{
    const Reparto reparto = reparte(programa);
    if (!reparto.ajenas.empty())
        throw std::runtime_error("la base de datos del servidor tiene bases de datos que no son de esta "
                                 "instalación: " +
                                 enumera(reparto.ajenas) +
                                 ". No se toca ninguna; use otra base de datos del servidor (dbname en --pg)");
    if (forzar && !reparto.propias.empty()) {
        out << "Se borran las bases de datos de esta instalación con todos sus datos: " << enumera(reparto.propias)
            << "\n";
        const std::string cualquiera = MMain::CadenaConexionBd(db::kEmpreKovra);
        for (const auto& nombre : reparto.propias) db::dropDatabase(db::connectionFor(cualquiera, nombre));
    }
    // Each is recorded as this installation's before it is created, so that
    // a run stopped half-way is resumed over its own databases.
    for (const char* b : kBasesCompartidas) {
        anotaBase(programa, b);
        db::upgradeDatabase(MMain::CadenaConexionBd(b), registry);
    }

    db::Connection varnel(MMain::CadenaConexionBd(db::kVarnel));
    if (varnel.tableExists("usuarios") && !varnel.exists("SELECT usu FROM usuarios WHERE usu = ?", {"001"}))
        varnel.execute("INSERT INTO usuarios (usu, nom, pass, mostrar, bloqueo, copias, accmodelos) "
                       "VALUES (?, ?, ?, 1, 0, 0, 0)",
                       {"001", "Administrador", ""});
}

// The settings of an existing installation applied, when they can be read.
bool aplicaAjustes(const std::string& programa)
{
    try {
        const auto configuracion = MMain::LeeFicherosConfiguracion(programa);
        if (!configuracion) return false;
        MMain::AplicaConfiguracion(*configuracion);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int crea(const Opciones& o, std::ostream& out, std::ostream& err, const db::SchemaRegistry& registry,
         const fs::path& binFolder)
{
    const fs::path raiz = fs::absolute(*o.raiz).lexically_normal();
    os::ScopedInstallation instalacion{os::Installation(raiz)};
    const std::string programa = os::installation().programFolder();
    MMain::CargaPalabraClave();
    if (instalacionExistente(programa) && !o.forzar) {
        // A complete installation is refused; one that a run stopped
        // half-way is completed.
        std::vector<std::string> lefaltan = {"sus ajustes"};
        Reparto reparto;
        if (aplicaAjustes(programa)) {
            try {
                lefaltan = faltas(registry);
                reparto = reparte(programa);
            } catch (const std::exception& e) {
                lefaltan = {e.what()};
            }
        }
        const std::vector<std::string>& suyas = reparto.propias;
        if (lefaltan.empty() && reparto.ajenas.empty()) {
            err << "kovra-admin: ya existe una instalación en " << raiz.string()
                << ". --force la crea de nuevo: escribe otra vez sus ajustes y BORRA sus bases de datos con "
                   "todos sus datos ("
                << enumera(suyas) << ")\n";
            return 1;
        }
        out << "Se completa la instalación a medio crear en " << raiz.string() << " (falta: " << enumera(lefaltan)
            << ")\n";
    }
    const std::string base = *MMain::CarpetaBase(programa);
    const std::string datos = MMain::CarpetaDatosDe(base);
    for (const std::string& carpeta : {programa, datos, datos + "\\scrips", datos + "\\ScripsComu",
                                       std::string("C:\\zudivir\\log")})
        os::makeFolders(carpeta);

    escribeAjustes(o, programa);

    const auto configuracion = MMain::LeeFicherosConfiguracion(programa);
    MMain::AplicaConfiguracion(*configuracion);
    creaBases(registry, programa, o.forzar, out);
    // The tax agency's catalogues shipped beside the program go to the data folder.
    if (binFolder.empty() || LeeXmlAeat::InstalaCatalogos((binFolder / "catalogos").string(), datos) == 0)
        err << "kovra-admin: no se encuentran los catálogos junto al programa\n";
    // The stylesheet of the electronic-invoice view, where the viewer reads it.
    const fs::path hoja = binFolder / "xslt" / "factura.xsl";
    std::error_code ec;
    if (!binFolder.empty() && fs::exists(hoja, ec)) {
        const fs::path destino = os::resolvePath(datos + "\\efactura\\plantillaFacturaE");
        std::error_code creada;
        if (!os::createGroupFolders(destino, creada)) throw fs::filesystem_error("no se puede crear", destino, creada);
        fs::copy_file(hoja, destino / "factura.xsl", fs::copy_options::overwrite_existing);
    } else {
        err << "kovra-admin: no se encuentra la hoja de estilo de la factura electrónica junto al programa\n";
    }

    // The column catalogues of the listings, into the program folder.
    if (!binFolder.empty() && fs::is_directory(binFolder / "listados", ec)) {
        const fs::path destino = os::resolvePath(programa);
        for (const auto& f : fs::directory_iterator(binFolder / "listados", ec))
            fs::copy_file(f.path(), destino / f.path().filename(), fs::copy_options::overwrite_existing);
    }

    out << "Instalación creada en " << raiz.string() << "\n"
        << "Para empezar:\n  " << citaShell((binFolder.empty() ? fs::path("build/app") : binFolder) / "kovra21")
        << " --root " << citaShell(raiz.string()) << " \"001;Administrador;0\"\n";
    return 0;
}

int comprueba(const Opciones& o, std::ostream& out, std::ostream& err, const db::SchemaRegistry& registry)
{
    const fs::path raiz = fs::absolute(*o.raiz).lexically_normal();
    os::ScopedInstallation instalacion{os::Installation(raiz)};
    const std::string programa = os::installation().programFolder();
    if (!instalacionExistente(programa)) {
        err << "kovra-admin: no hay ninguna instalación en " << raiz.string() << "\n";
        return 1;
    }
    MMain::CargaPalabraClave();
    const auto configuracion = MMain::LeeFicherosConfiguracion(programa);
    MMain::AplicaConfiguracion(*configuracion);
    if (!ModNBDSql::PruebaConexion(ServidorSql, AutenticacionSql)) return 1;
    if (!MMain::ExisteBdEmpresas()) {
        err << "kovra-admin: no existe la base de datos de empresas\n";
        return 1;
    }
    // A creation stopped half-way leaves a server that answers and an
    // installation that cannot work.
    if (const auto ajenas = reparte(programa).ajenas; !ajenas.empty()) {
        err << "kovra-admin: la base de datos del servidor tiene bases de datos que no son de esta instalación: "
            << enumera(ajenas) << "\n";
        return 1;
    }
    if (const auto f = faltas(registry); !f.empty()) {
        err << "kovra-admin: la instalación está incompleta, falta: " << enumera(f)
            << ". Vuelva a ejecutar create para completarla\n";
        return 1;
    }
    out << "Conexión correcta (servidor " << ServidorSql << ")\n";
    return 0;
}

} // namespace

int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err,
        const db::SchemaRegistry& registry, const fs::path& binFolder)
{
    Opciones o;
    try {
        o = leeOpciones(arguments);
    } catch (const ErrorUso& e) {
        err << "kovra-admin: " << e.what() << "\n" << kUso;
        return 2;
    }
    EstadoGuardado estado;
    Consola consola(err);
    os::setInteraction(&consola);
    try {
        return o.orden == "create" ? crea(o, out, err, registry, binFolder) : comprueba(o, out, err, registry);
    } catch (const std::exception& e) {
        err << "kovra-admin: " << e.what() << "\n";
        return 1;
    }
}

} // namespace kovra::admin
