#include "companies/CopiaEmpresas.h"

#include "companies/UsoEmpresa.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>

namespace kovra::companies {
namespace {

namespace fs = std::filesystem;

std::string mayusculas(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string cadenaEmpresa(std::int32_t codigo)
{
    return db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(codigo));
}

bool existeBase(std::int32_t codigo) { return db::databaseExists(cadenaEmpresa(codigo)); }

int nivelDe(std::int32_t codigo)
{
    const db::Value v = db::Connection(CadenaConexionEmpreKovra)
                            .scalar("SELECT emp_niv_08 FROM EmpKovra WHERE Apli = 'C' AND emp_cod = ?", {std::int64_t{codigo}});
    try {
        return std::stoi(db::toText(v));
    } catch (const std::exception&) {
        return 0;
    }
}

void progreso(const std::string& texto) { os::progress().report(true, texto, true); }

std::string sello()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char b[32];
    std::strftime(b, sizeof b, "%d-%m-%Y %H,%M,%S", &tm);
    return b;
}

std::string codigo4(std::int32_t c)
{
    std::string s = "0000" + std::to_string(c);
    return s.substr(s.size() - 4);
}

std::string dosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The base tables of a logical database, as its catalogue lists them.
std::vector<std::string> tablasDe(db::Connection& c)
{
    const std::string sql = c.backend() == db::Backend::Sqlite
                                ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
                                : "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                  "current_schema() AND table_type = 'BASE TABLE'";
    std::vector<std::string> r;
    for (auto rs = c.query(sql); !rs.eof(); rs.moveNext()) r.push_back(rs.text(0));
    return r;
}

std::vector<std::string> columnasDe(db::Connection& c, const std::string& tabla)
{
    std::vector<std::string> r;
    auto rs = c.query("SELECT * FROM " + tabla + " WHERE 1 = 0");
    for (const auto& f : rs.fields()) r.push_back(f.name);
    return r;
}

void copiaCarpeta(const fs::path& desde, const fs::path& hasta)
{
    fs::create_directories(hasta);
    fs::copy(desde, hasta, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

struct Maestro {
    const char* tabla;
    const char* texto;
    std::vector<std::string> columnas;
};

} // namespace

// ---- checks ----

std::string DameNifEmpresa(std::int32_t codigo)
{
    const db::Value v = db::Connection(CadenaConexionEmpreKovra)
                            .scalar("SELECT emp_cif FROM EmpKovra WHERE emp_cod = ? AND Apli = 'C'", {std::int64_t{codigo}});
    return db::isNull(v) ? std::string("0") : db::toText(v);
}

std::string ValidaTraspaso(const Traspaso& t, std::string& campo)
{
    if (t.origen == t.destino) {
        campo = "TxtEmp1";
        return "Las empresa Origen y Destino no pueden ser la misma";
    }
    if (!t.alguno()) {
        campo = "ChkPre";
        return "Debe seleccionar alguno de los ficheros a trapasar";
    }
    if (!existeBase(t.origen)) {
        campo = "TxtEmp1";
        return "La Empresa de Origen NO tiene estructura del diaro\n\nImposible Continuar";
    }
    if (!existeBase(t.destino)) {
        campo = "TxtEmp2";
        return "La Empresa Destino  NO tiene estructura del diaro\n\nImposible continuar";
    }
    if ((t.predefinidos || t.predefinidosCeldas || t.todos || t.fijos) && nivelDe(t.origen) != nivelDe(t.destino)) {
        campo = "TxtEmp1";
        return "Las empresas tiene distinto Nivel de Subcuentas\n\nImposible continuar";
    }
    campo.clear();
    return {};
}

// ---- master files and the whole database ----

void CopiaFicheros(const Traspaso& t)
{
    if (t.todos) {
        CopiaBaseDatos(t.origen, t.destino);
        return;
    }
    const std::vector<std::string> lineas = {"Pre_cod", "Pre_nom", "Pre_rep", "Pre_cta", "Pre_debe",
                                             "Pre_haber", "Pre_cpto", "Pre_lin", "Pre_Cen"};
    std::vector<std::string> celdas = lineas;
    celdas.push_back("Pre_biva");
    std::vector<std::string> formas = {"Fpa_cod", "Fpa_des", "Fpa_tipo", "Fpa_fpago"};
    for (const char* p : {"Fpa_plazo", "Fpa_por", "Fpa_dia"})
        for (int i = 1; i <= 4; ++i) formas.push_back(p + std::to_string(i));
    const std::vector<std::pair<bool, Maestro>> maestros = {
        {t.predefinidos, {"predefin", "Traspasando Predefinidos", lineas}},
        {t.predefinidosCeldas, {"PredNuevo", "Traspasando Predefinidos por celdas", celdas}},
        {t.fijos,
         {"fijos", "Traspasando Asientos Fijos",
          {"Fij_cod", "Fij_cuent", "Fij_d_h", "Fij_debe", "Fij_haber", "Fij_descr", "Fij_t_dia", "Fij_contr", "Fij_fact",
           "Fij_contra", "Fij_ctacv", "Fij_basei", "Fij_iva", "Fij_ret", "Fij_rec", "Fij_imprec", "Fij_nif", "Fij_cl190",
           "Fij_marca", "Fij_Lin", "Fij_m347", "Fij_Gss", "Fij_Cen", "Fij_CPago", "Ndir", "Fij_pais"}}},
        {t.conceptos, {"concecta", "Traspasando Conceptos", {"Con_cod", "Con_nom", "Con_esp"}}},
        {t.formasPago, {"fpagos", "Traspasando Formas de Pago", formas}},
    };
    os::progress().report(true, "Preparando Proceso", false);
    const std::string origen = db::companyDatabase(t.origen);
    std::string instruccion;
    try {
        db::TransactionScope tx;
        db::Connection destino(cadenaEmpresa(t.destino));
        for (const auto& [marcado, m] : maestros) {
            if (!marcado) continue;
            progreso(m.texto);
            std::string lista;
            for (const auto& c : m.columnas) lista += (lista.empty() ? "" : ", ") + c;
            instruccion = std::string("DELETE FROM ") + m.tabla;
            destino.execute(instruccion);
            instruccion = std::string("INSERT INTO ") + m.tabla + " (" + lista + ") SELECT " + lista + " FROM " + origen +
                          "." + m.tabla;
            destino.execute(instruccion);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        os::progress().report(false, {}, true);
        ModSQL::ReportaError(e.number(), e.message(), instruccion);
        throw;
    }
    os::progress().report(false, {}, true);
}

bool CopiaBaseDatos(std::int32_t origen, std::int32_t destino)
{
    const std::string baseOrigen = db::companyDatabase(origen);
    db::Connection o(cadenaEmpresa(origen));
    std::vector<std::string> tablas;
    for (const auto& t : tablasDe(o))
        if (mayusculas(t).rfind("DTP", 0) != 0) tablas.push_back(t);
    // The definitions (SQLite: the table's and its indexes' own statements).
    struct Definicion {
        std::string tabla, crea;
        std::vector<std::string> indices;
    };
    std::vector<Definicion> definiciones;
    for (const auto& t : tablas) {
        Definicion d{t, {}, {}};
        if (o.backend() == db::Backend::Sqlite) {
            d.crea = db::toText(o.scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {t}));
            for (auto rs = o.query("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND sql IS NOT NULL",
                                   {t});
                 !rs.eof(); rs.moveNext())
                d.indices.push_back(rs.text(0));
        } else {
            d.crea = "CREATE TABLE " + t + " (LIKE " + baseOrigen + "." + t + " INCLUDING ALL)";
        }
        definiciones.push_back(std::move(d));
    }
    os::progress().report(true, "Preparando Proceso", false);
    std::string instruccion;
    try {
        db::TransactionScope tx;
        db::Connection d(cadenaEmpresa(destino));
        for (const auto& def : definiciones) {
            progreso("Traspasando Tabla: " + def.tabla);
            instruccion = "DROP TABLE IF EXISTS " + def.tabla;
            d.execute(instruccion);
            instruccion = def.crea;
            d.execute(instruccion);
            for (const auto& i : def.indices) {
                instruccion = i;
                d.execute(instruccion);
            }
            instruccion = "INSERT INTO " + def.tabla + " SELECT * FROM " + baseOrigen + "." + def.tabla;
            d.execute(instruccion);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        os::progress().report(false, {}, true);
        ModSQL::ReportaError(e.number(), e.message(), instruccion);
        os::interaction().message(e.message(), 64, "");
        return false;
    }
    os::progress().report(false, {}, true);
    return true;
}

// ---- tax forms ----

void CopiaModelos(std::int32_t origen, std::int32_t destino, const std::string& nifDestino)
{
    if (!ModSQL::ExisteBaseDatos(db::kModelos, CadenaConexionEmpreKovra)) return;
    db::Connection m(CadenaConexionModelos);
    std::vector<std::string> tablas;
    for (const auto& t : tablasDe(m)) {
        const std::string n = mayusculas(t);
        if (n != "DTPROPERTIES" && n != "LINSOP" && n != "ACT390" && n != "KOVRAMIGRACIONES") tablas.push_back(t);
    }
    std::string instruccion;
    try {
        db::TransactionScope tx;
        for (const auto& t : tablas) {
            progreso("Copiando modelos - " + t);
            const auto columnas = columnasDe(m, t);
            const auto tiene = [&columnas](const char* c) {
                return std::any_of(columnas.begin(), columnas.end(), [c](const std::string& x) { return mayusculas(x) == mayusculas(c); });
            };
            const std::string clave = tiene("emp") ? "Emp" : tiene("CodEmp") ? "CodEmp" : "";
            if (clave.empty()) continue;
            const bool apli = tiene("apli"), cif = tiene("cif");
            std::string lista;
            for (const auto& c : columnas) {
                const std::string n = mayusculas(c);
                if (n == "EMP" || n == "CIF" || n == "APLI" || n == "CODEMP") continue;
                lista += (lista.empty() ? "" : ", ") + c;
            }
            instruccion = "DELETE FROM " + t + " WHERE " + clave + " = ?" + (apli ? " AND apli = 'C'" : "");
            m.execute(instruccion, {std::int64_t{destino}});
            std::string destinoCols = clave, valores = "?";
            db::Params p{std::int64_t{destino}};
            if (cif) {
                destinoCols += ", cif";
                valores += ", ?";
                p.push_back(nifDestino);
            }
            if (apli) {
                destinoCols += ", apli";
                valores += ", 'C'";
            }
            if (!lista.empty()) {
                destinoCols += ", " + lista;
                valores += ", " + lista;
            }
            p.push_back(std::int64_t{origen});
            instruccion = "INSERT INTO " + t + " (" + destinoCols + ") SELECT " + valores + " FROM " + t + " WHERE " + clave +
                          " = ?" + (apli ? " AND apli = 'C'" : "");
            m.execute(instruccion, p);
        }
        tx.commit();
    } catch (const db::DbError& e) {
        os::progress().report(false, {}, true);
        ModSQL::ReportaError(e.number(), e.message(), instruccion);
        throw;
    }
    os::progress().report(false, {}, true);
}

// ---- registry folders ----

void CopiaCarpetasRegistro(std::int32_t origen, std::int32_t destino, const std::function<void(const std::string&)>& linea,
                           const std::function<std::string()>& selloDado)
{
    const auto ahora = [&selloDado] { return selloDado ? selloDado() : sello(); };
    const fs::path base = os::resolvePath(os::joinPath(CarpetaPrograma, "RegistroMercantil"));
    const auto copia = [&linea](const fs::path& desde, const fs::path& hasta) {
        copiaCarpeta(desde, hasta);
        if (linea) linea(desde.string() + " copiado a " + hasta.string());
    };
    const std::string o4 = codigo4(origen), d4 = codigo4(destino);
    const std::string o = std::to_string(origen), d = std::to_string(destino);
    for (int n = 8; n <= 13; ++n) {
        os::progress().report(true, "Copiando cuentas y libros " + std::to_string(n), true);
        const fs::path src = base / (o4 + " - " + dosCifras(n));
        const fs::path dst = base / (d4 + " - " + dosCifras(n));
        if (fs::exists(dst)) {
            copia(dst, base / ("Copia de " + d4 + " - " + dosCifras(n)));
            fs::remove_all(dst);
        }
        if (fs::exists(src)) copia(src, dst);
    }
    int ultimo = 0;
    try {
        ultimo = std::stoi(EjercicioActual) - 1;
    } catch (const std::exception&) {
    }
    for (int y = 2014; y <= ultimo; ++y) {
        const std::string ano = std::to_string(y);
        os::progress().report(true, "Copiando cuentas y libros " + ano, true);
        const fs::path cuentas = base / ano / "cuentas";
        if (fs::exists(cuentas / d4)) copia(cuentas / d4, cuentas / ("Copia de " + d4 + "_" + ahora()));
        if (fs::exists(cuentas / o4)) copiaCarpeta(cuentas / o4, cuentas / d4);
        const fs::path libros = base / ano / "libros";
        if (!fs::is_directory(libros)) continue;
        std::vector<std::string> nombres;
        for (const auto& e : fs::directory_iterator(libros))
            if (e.is_directory()) nombres.push_back(e.path().filename().string());
        for (const std::string& n : nombres) {
            if (n == o) {
                if (fs::exists(libros / d)) {
                    copia(libros / d, libros / ("Copia de " + d + "_" + ahora()));
                    fs::remove_all(libros / d);
                }
                copia(libros / o, libros / d);
            } else if (n.rfind(o + "_", 0) == 0) {
                const auto cambia = [&n, &o](const std::string& por) {
                    std::string r = n;
                    for (std::size_t p = 0; (p = r.find(o + "_", p)) != std::string::npos; p += por.size())
                        r.replace(p, o.size() + 1, por);
                    return r;
                };
                const std::string n2 = cambia(d + "_");
                if (fs::exists(libros / n2)) {
                    copia(libros / n2, libros / ("Copia de " + cambia(d + "_" + ahora())));
                    fs::remove_all(libros / n2);
                }
                copia(libros / n, libros / n2);
            }
        }
    }
    os::progress().report(false, "Copiando cuentas y libros", true);
}

// ---- the whole copy ----

bool RealizaTraspaso(const Traspaso& t, const std::string& nombreOrigen, const std::string& nombreDestino)
{
    // Nobody may work in the destination while its data is replaced.
    const auto marca = UsoEmpresa::Exclusiva(t.destino);
    if (!marca) {
        os::interaction().message("La empresa destino está en uso; imposible copiar sobre ella\nintentelo más tarde", 64, "");
        return false;
    }
    const fs::path fichero = os::resolvePath(kFicheroResTras);
    std::error_code ec;
    fs::create_directories(fichero.parent_path(), ec);
    std::ofstream log(fichero, std::ios::trunc | std::ios::binary);
    if (!log) {
        os::interaction().message("No se puede crear el fichero " + fichero.string(), 64, "");
        return false;
    }
    os::progress().report(true, "Realizando Traspaso", false);
    const std::string raya = std::string(13, ' ') + std::string(37, '-') + std::string(25, ' ');
    const std::time_t ahora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&ahora, &tm);
    char fecha[32];
    std::strftime(fecha, sizeof fecha, "%d-%m-%Y   %H:%M:%S", &tm);
    const std::string nl = "\r\n";
    log << nl << raya << nl << raya << nl << "Traspaso entre contabilidades     Fecha : " << fecha << nl << raya << nl << nl
        << "Empresa origen: " << t.origen << " - " << nombreOrigen << nl << "Empresa destino: " << t.destino << " - "
        << nombreDestino << nl;
    CopiaFicheros(t);
    if (t.modelos && t.todos) {
        log << "Modelos AEAT: Si" << nl;
        CopiaModelos(t.origen, t.destino, DameNifEmpresa(t.destino));
        log << "Se copiaron las siguientes carpetas:" << nl;
        CopiaCarpetasRegistro(t.origen, t.destino, [&log, &nl](const std::string& l) { log << l << nl; });
    } else {
        log << "Modelos AEAT: No" << nl;
    }
    log.close();
    // The cumulative log keeps every copy.
    {
        std::ifstream in(fichero, std::ios::binary);
        std::ostringstream texto;
        texto << in.rdbuf();
        std::ofstream acumulado(os::resolvePath(kFicheroLogTras), std::ios::app | std::ios::binary);
        acumulado << texto.str() << nl;
    }
    os::progress().report(false, {}, true);
    return true;
}

} // namespace kovra::companies
