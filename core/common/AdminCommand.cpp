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

#include <array>
#include <cctype>
#include <optional>

namespace kovra::admin {
namespace {

namespace fs = std::filesystem;

const char* const kUso =
    "uso: kovra-admin create --root CARPETA [--backend sqlite|postgresql]\n"
    "                        [--pg \"host=... port=... dbname=... user=...\"] [--force]\n"
    "     kovra-admin check --root CARPETA\n";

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

void creaBases(const db::SchemaRegistry& registry, bool forzar)
{
    const std::string cualquiera = MMain::CadenaConexionBd(db::kEmpreKovra);
    if (forzar) {
        for (const auto& nombre : db::listDatabases(cualquiera))
            if (esBaseDelPrograma(nombre)) db::dropDatabase(db::connectionFor(cualquiera, nombre));
    } else {
        for (const char* b : kBasesCompartidas)
            if (db::databaseExists(MMain::CadenaConexionBd(b)))
                throw std::runtime_error(std::string("la base de datos ") + b +
                                         " ya existe en el servidor (use --force para sustituirla)");
    }
    for (const char* b : kBasesCompartidas) db::upgradeDatabase(MMain::CadenaConexionBd(b), registry);

    db::Connection varnel(MMain::CadenaConexionBd(db::kVarnel));
    if (varnel.tableExists("usuarios") && !varnel.exists("SELECT usu FROM usuarios WHERE usu = ?", {"001"}))
        varnel.execute("INSERT INTO usuarios (usu, nom, pass, mostrar, bloqueo, copias, accmodelos) "
                       "VALUES (?, ?, ?, 1, 0, 0, 0)",
                       {"001", "Administrador", ""});
}

int crea(const Opciones& o, std::ostream& out, std::ostream& err, const db::SchemaRegistry& registry,
         const fs::path& binFolder)
{
    const fs::path raiz = fs::absolute(*o.raiz).lexically_normal();
    os::ScopedInstallation instalacion{os::Installation(raiz)};
    const std::string programa = os::installation().programFolder();
    if (instalacionExistente(programa) && !o.forzar) {
        err << "kovra-admin: ya existe una instalación en " << raiz.string()
            << " (use --force para sustituirla)\n";
        return 1;
    }
    const std::string base = *MMain::CarpetaBase(programa);
    const std::string datos = MMain::CarpetaDatosDe(base);
    for (const std::string& carpeta : {programa, datos, datos + "\\scrips", datos + "\\ScripsComu",
                                       std::string("C:\\zudivir\\log")})
        os::makeFolders(carpeta);

    MMain::CargaPalabraClave();
    escribeAjustes(o, programa);

    const auto configuracion = MMain::LeeFicherosConfiguracion(programa);
    MMain::AplicaConfiguracion(*configuracion);
    creaBases(registry, o.forzar);
    // The tax agency's catalogues shipped beside the program go to the data folder.
    if (binFolder.empty() || LeeXmlAeat::InstalaCatalogos((binFolder / "catalogos").string(), datos) == 0)
        err << "kovra-admin: no se encuentran los catálogos junto al programa\n";
    // The stylesheet of the electronic-invoice view, where the viewer reads it.
    const fs::path hoja = binFolder / "xslt" / "factura.xsl";
    std::error_code ec;
    if (!binFolder.empty() && fs::exists(hoja, ec)) {
        const fs::path destino = os::resolvePath(datos + "\\efactura\\plantillaFacturaE");
        fs::create_directories(destino);
        fs::copy_file(hoja, destino / "factura.xsl", fs::copy_options::overwrite_existing);
    } else {
        err << "kovra-admin: no se encuentra la hoja de estilo de la factura electrónica junto al programa\n";
    }

    out << "Instalación creada en " << raiz.string() << "\n"
        << "Para empezar:\n  " << citaShell((binFolder.empty() ? fs::path("build/app") : binFolder) / "kovra21")
        << " --root " << citaShell(raiz.string()) << " \"001;Administrador;0\"\n";
    return 0;
}

int comprueba(const Opciones& o, std::ostream& out, std::ostream& err)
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
        return o.orden == "create" ? crea(o, out, err, registry, binFolder) : comprueba(o, out, err);
    } catch (const std::exception& e) {
        err << "kovra-admin: " << e.what() << "\n";
        return 1;
    }
}

} // namespace kovra::admin
