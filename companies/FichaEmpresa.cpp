#include "companies/FichaEmpresa.h"

#include "companies/CreaBDemp.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/common/MMainConfiguracion.h"
#include "core/common/ModNBDSql.h"
#include "core/data/ComunCConexion.h"
#include "core/data/ComunCEjercicio.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/ComunKovUfeModelos.h"
#include "core/data/Globales.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/ModSQL.h"
#include "core/data/Mutilidades.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace kovra::companies {
namespace {

using ComunC::FilaEjercicio;
using ComunC::FilaEmpresa;
using db::Date;
using db::Value;

constexpr const char* kSalto = "\r\n";
constexpr int kSi = 6;
constexpr int kNo = 7;

constexpr const char* kPagGeneral = "General";
constexpr const char* kPagImpresos = "&Impresos hacienda";
constexpr const char* kPagFiscales = "Datos &fiscales";
constexpr const char* kPagSii = "S.I.I.";

int mensaje(const std::string& texto, int estilo) { return os::interaction().message(texto, estilo, ""); }

std::string recorta(const std::string& s) { return os::trimmed(s); }

bool vacia(const Date& d) { return ZraRCom::EsFechaVacia(d); }
// A date field that holds something that is no calendar date.
bool noEsFecha(const Date& d) { return !vacia(d) && !d.valid(); }
bool mismoDia(const Date& a, const Date& b) { return a.year == b.year && a.month == b.month && a.day == b.day; }
bool antes(const Date& a, const Date& b) { return a.serial() < b.serial(); }
std::string textoFecha(const Date& d) { return ZraRCom::TextoFecha(d); }

int anoEdicion() { return std::atoi(EjercicioActual.c_str()); }

// Marks of the five periodic forms, in kModelosPeriodicos order.
const char* const kMarcasPeriodicas[] = {"emp_m300", "emp_m349", "emp_m110", "emp_m115", "emp_m123"};

bool esEntidadSinPersonalidad(const std::string& nif) { return ModComKovUfeRen::EsNifEntidad(nif); }

std::string letraDe(const std::vector<std::string>& entradas, const std::string& letra)
{
    for (const auto& e : entradas)
        if (!letra.empty() && std::toupper(static_cast<unsigned char>(e[0])) ==
                                  std::toupper(static_cast<unsigned char>(letra[0])))
            return e.substr(0, 1);
    return {};
}

int posicionHip(const std::string& hip)
{
    if (hip.empty()) return -1;
    const auto& e = EntradasHip();
    for (std::size_t i = 0; i < e.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(e[i][0])) == std::toupper(static_cast<unsigned char>(hip[0])))
            return static_cast<int>(i);
    return -1;
}

std::string fila(int n) { return std::to_string(n); }

// Tables of the tax-forms database through its own connection.
db::Connection modelos() { return db::Connection(CadenaConexionModelos); }

bool tablaConColumna(const std::string& tabla, const std::string& columna)
{
    return ModSQL::ExisteCampo(tabla, columna, CadenaConexionModelos);
}

// The base tables of the tax-forms database.
std::vector<std::string> tablasModelos()
{
    db::Connection c = modelos();
    const std::string sql = c.backend() == db::Backend::Sqlite
                                ? "SELECT name FROM sqlite_master WHERE type = 'table'"
                                : "SELECT table_name FROM information_schema.tables WHERE table_schema = "
                                  "current_schema() And table_type = 'BASE TABLE'";
    std::vector<std::string> r;
    auto rs = c.query(sql);
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs.text(0));
    return r;
}

bool empiezaSinMayusculas(const std::string& texto, const std::string& prefijo)
{
    if (texto.size() < prefijo.size()) return false;
    for (std::size_t i = 0; i < prefijo.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(texto[i])) != std::tolower(static_cast<unsigned char>(prefijo[i])))
            return false;
    return true;
}

std::string conCeros(std::int64_t n, int ancho)
{
    std::string s = std::to_string(n);
    while (static_cast<int>(s.size()) < ancho) s = "0" + s;
    return s;
}

// An amount as the summary shows it: thousands with '.', two decimals after ','.
std::string importe(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", std::fabs(v));
    std::string s = buf;
    const auto punto = s.find('.');
    std::string entero = s.substr(0, punto), dec = s.substr(punto + 1);
    std::string conMiles;
    for (std::size_t i = 0; i < entero.size(); ++i) {
        if (i && (entero.size() - i) % 3 == 0) conMiles += '.';
        conMiles += entero[i];
    }
    return (v < 0 ? "-" : "") + conMiles + "," + dec;
}

} // namespace

const std::vector<std::string>& EntradasHip()
{
    static const std::vector<std::string> e = {"N - No", "S - NO Agrícola R.T.", "T - NO Agrícola R.G.",
                                               "A - Agrícola R.T.", "B - Agrícola R.G."};
    return e;
}
const std::vector<std::string>& Entradas202()
{
    static const std::vector<std::string> e = {"N - NO REALIZA el modelo 202", "A - Modalidad Artículo 40.2",
                                               "B - Modalidad Artículo 40.3 B1. Caso General",
                                               "C - Modalidad Artículo 40.3 B2. Caso Específico"};
    return e;
}
const std::vector<std::string>& EntradasRegimen()
{
    static const std::vector<std::string> e = {"A - R. Ordinario", "E - R.Esp. Recargo equivalencia",
                                               "X - Exenta de I.V.A."};
    return e;
}
const std::vector<std::string>& EntradasModeloCuentas()
{
    static const std::vector<std::string> e = {"P - Pymes", "A - Abreviado", "S - Sin Animo Lucro"};
    return e;
}

std::int64_t DireccionSencilla::graba()
{
    if (!ModSQL::ExistenDatos("SELECT dir_nif FROM DirKov WHERE dir_nif = ? And dir_NDir = 1", CadenaConexionEmpreKovra,
                              {Value{nif_}}))
        ModSQL::EjecutaSql("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_Prin) VALUES (?, 1, ?, 'S')",
                           CadenaConexionEmpreKovra, true, {Value{nif_}, Value{nombre_}});
    return 1;
}

bool HayModelos() { return ModSQL::ExisteBaseDatos(db::kModelos, CadenaConexionEmpreKovra); }

FichaEmpresa::FichaEmpresa(DireccionEmpresa& direccion, Servicios servicios)
    : direccion_(direccion), servicios_(std::move(servicios))
{
    if (!servicios_.buscaNif)
        servicios_.buscaNif = [](std::string& nif, std::int64_t& ndir, std::string& nombre, bool) {
            if (nif.empty()) return true;
            const db::Dialect& d = db::Connection(CadenaConexionEmpreKovra).dialect();
            const std::string expr = d.concat({"coalesce(dir_ape1, '')", "' '", "coalesce(dir_ape2, '')", "' '",
                                               "coalesce(dir_nom, '')"});
            db::RowSet rs;
            ModSQL::AbreRecordset(rs, "SELECT dir_ndir, " + expr + " As nombre FROM DirKov WHERE dir_nif = ? "
                                      "Order by dir_ndir", 0, CadenaConexionEmpreKovra, {Value{nif}});
            bool hay = false;
            for (; !rs.eof(); rs.moveNext())
                if (!hay || rs.integer("dir_ndir") == ndir) {
                    hay = true;
                    if (rs.integer("dir_ndir") == ndir || ndir <= 0) {
                        ndir = rs.integer("dir_ndir");
                        nombre = recorta(rs.text("nombre"));
                    }
                }
            ModSQL::CierraRecordset(rs);
            if (!hay) mensaje("El Nif especificado No Existe", 64);
            return hay;
        };
    HabilitaPantalla(false);
}

void FichaEmpresa::habilita(const std::string& campo, bool si)
{
    if (si)
        deshabilitados_.erase(campo);
    else
        deshabilitados_.insert(campo);
}

bool FichaEmpresa::falla(const std::string& pagina, const std::string& campo)
{
    if (!pagina.empty()) pagina_ = pagina;
    foco_ = campo;
    return false;
}

// ---- states ------------------------------------------------------------------------

void FichaEmpresa::HabilitaPantalla(bool habilitar)
{
    habilita("TabEmpresa", habilitar);
    habilita("TxtCod", !habilitar);
    if (!habilitar) foco_ = "TxtCod";
    if (habilitar) {
        ocultos_.insert("Ver empresas de baja");
        ocultos_.erase("Configuración Email");
    } else {
        ocultos_.erase("Ver empresas de baja");
        ocultos_.insert("Configuración Email");
    }
    habilita(kPagImpresos, !esNueva_);
    habilita(kPagFiscales, !esNueva_);
    if (!habilitar) LimpiaPantalla();
    for (int n = 1; n <= 6; ++n)
        for (const char* p : {"Tiae", "Tdes", "Tcnae", "ChkPrin", "ChkAct", "ChkIvaD", "TPiva"})
            habilita(p + fila(n), false);
    if (!habilitar) estado_ = Estado::Vacia;
}

void FichaEmpresa::LimpiaPantalla()
{
    pagina_ = kPagGeneral;
    const std::int32_t codigo = empresa.codigo;
    empresa = FilaEmpresa();
    for (const auto& c : ComunC::ColumnasEmpresa()) {
        db::Value v;
        switch (c.forma) {
        case 'D': v = ZraRCom::FechaVacia(); break;
        case 'N': v = std::int64_t{0}; break;
        case 'S': v = std::string("N"); break;
        default: v = std::string();
        }
        empresa.pon(c.nombre, v);
        habilita(c.nombre, true);
    }
    empresa.codigo = codigo;
    ejercicio = FilaEjercicio();
    ejercicio.regime.clear();
    ejercicio.m202.clear();
    ejercicio.feci = ejercicio.fecf = ZraRCom::FechaVacia();
    habilita("TEjeIni", true);
    habilita("TejeFin", true);
    art80 = Art80();
    for (int q = 1; q <= 4; ++q) habilita("txt400" + fila(q) + "t", false);
    habilita("CmbHip", false);
    for (int n = 1; n <= 6; ++n) empresa.pon("emp_cact" + fila(n), std::string("0"));
    habilita("TxtCod", true);
    nombreEmpresa.clear();
    nombreRepresentante.clear();
    nombreSucedida.clear();
    nombreRegistro.clear();
    nombresApoderados = {};
    titulosCnae = {};
    direccion_.carga("", 0);
}

std::int32_t FichaEmpresa::DamePriCodCli(std::int32_t mayor)
{
    for (std::int32_t c = 1; c <= mayor; ++c)
        if (!ModSQL::ExistenDatos("SELECT emp_cod FROM EmpKovra WHERE Apli = 'C' And emp_cod = ?",
                                  CadenaConexionEmpreKovra, {Value{std::int64_t{c}}}))
            return c;
    return 0;
}

std::int32_t FichaEmpresa::CodigoPropuesto()
{
    std::string columna = "emp_cod";
    const std::string siguiente =
        ModSQL::SiguienteCodigo(CadenaConexionEmpreKovra, "EmpKovra", columna, "Apli = 'C'", 0, false);
    const long long c = siguiente.empty() ? 1 : std::stoll(siguiente);
    return c > 9999 ? DamePriCodCli(9999) : static_cast<std::int32_t>(c);
}

void FichaEmpresa::NuevaEmpresa(const std::string& codigoDado)
{
    std::string codigo = recorta(codigoDado);
    if (codigo.empty()) codigo = std::to_string(CodigoPropuesto());
    if (codigo.empty()) {
        foco_ = "TxtCod";
        return;
    }
    esNueva_ = true;
    LimpiaPantalla();
    empresa = FilaEmpresa::Nueva(static_cast<std::int32_t>(std::stol(codigo)));
    HabilitaPantalla(true);
    const int ano = anoEdicion();
    ejercicio = FilaEjercicio();
    ejercicio.feci = Date::ymd(ano, 1, 1);
    ejercicio.fecf = Date::ymd(ano, 12, 31);
    ejercicio.m202 = "N";
    habilita("ChkEx390", true);
    habilita("emp_niv_08", true);
    nombreRepresentante.clear();
    nombreSucedida.clear();
    estado_ = Estado::Nueva;
}

bool FichaEmpresa::CargaEmpresa(std::int32_t codigo)
{
    auto fila = ComunC::LeeFilaEmpresa(codigo);
    if (!fila) return false;
    esNueva_ = false;
    empresa = *fila;
    nombreEmpresa = fila->nombre;
    direccion_.carga(empresa.texto("emp_cif"), static_cast<std::int64_t>(empresa.numero("ndir")));
    titulosCnae = {};
    nombreRepresentante.clear();
    nombreSucedida.clear();
    direccion_.ponContacto(empresa.texto("Emp_PContacto"));

    auto busca = [&](const char* colNif, const char* colNdir, std::string& nombre) {
        std::string nif = empresa.texto(colNif);
        if (nif.empty()) {
            empresa.pon(colNdir, std::int64_t{0});
            return;
        }
        std::int64_t ndir = static_cast<std::int64_t>(empresa.numero(colNdir));
        std::string n;
        if (servicios_.buscaNif(nif, ndir, n, false)) nombre = n;
    };
    busca("Emp_nifrep", "ndirrep", nombreRepresentante);
    busca("Emp_nifsucedida", "ndirsuc", nombreSucedida);
    for (int k = 0; k < 3; ++k)
        busca(("emp_nifpo" + std::to_string(k + 1)).c_str(), ("emp_ndirpo" + std::to_string(k + 1)).c_str(),
              nombresApoderados[static_cast<std::size_t>(k)]);
    if (!empresa.texto("emp_cnae_4").empty() && empresa.texto("emp_cnae_4") != "0") ValidaCampo(24, false);
    habilita("emp_niv_08", false);

    // The fiscal-year row of the edition's year, created from the previous
    // year when it is missing (the same loader as the opening of a company).
    std::int32_t c = codigo;
    ConfEjercicio datos;
    const auto guardado = std::make_tuple(InicioEjercicio, FinEjercicio, EjercicioPartido, EmpresaSii, FechaAltaSii,
                                          FechaBajaSii, CriterioCajaEjercicio);
    ComunC::CargaEjercicio(c, datos);
    std::tie(InicioEjercicio, FinEjercicio, EjercicioPartido, EmpresaSii, FechaAltaSii, FechaBajaSii,
             CriterioCajaEjercicio) = guardado;
    ejercicio = ComunC::LeeFilaEjercicio(codigo, anoEdicion()).value_or(FilaEjercicio());
    if (vacia(ejercicio.feci)) ejercicio.feci = Date::ymd(anoEdicion(), 1, 1);
    if (vacia(ejercicio.fecf)) ejercicio.fecf = Date::ymd(anoEdicion(), 12, 31);
    ejercicio.regime = letraDe(EntradasRegimen(), ejercicio.regime);
    ejercicio.m202 = letraDe(Entradas202(), ejercicio.m202);
    feciCargada_ = ejercicio.feci;
    fecfCargada_ = ejercicio.fecf;
    altaSiiCargada_ = ejercicio.altaSii;
    bajaSiiCargada_ = ejercicio.bajaSii;
    periodosCargados_ = ejercicio.periodos;
    HabilitaPeriodicidades();
    CargaArt80(codigo);
    hipCargada_ = posicionHip(art80.hip);
    nombreRegistro.clear();
    if (!empresa.texto("Emp_regmer").empty() && servicios_.nombreRegistro)
        nombreRegistro = servicios_.nombreRegistro(empresa.texto("Emp_regmer")).value_or("");
    HabilitaPantalla(true);
    estado_ = Estado::Cargada;
    habilita("emp_cb", true);
    if (!esEntidadSinPersonalidad(direccion_.nif())) {
        empresa.ponMarca("emp_cb", false);
        habilita("emp_cb", false);
    }
    ValidaCampo(39, false);
    cambios = {};
    return true;
}

void FichaEmpresa::HabilitaPeriodicidades()
{
    const char* botones[] = {"Periodicidad 303", "Periodicidad 349", "Periodicidad 111", "Periodicidad 115",
                             "Periodicidad 123"};
    for (int f = 0; f < 5; ++f) habilita(botones[f], empresa.marca(kMarcasPeriodicas[f]));
}

// ---- checks ------------------------------------------------------------------------

bool FichaEmpresa::ValidaCampo(int numero, bool todos)
{
    comprobaciones_.clear();
    foco_.clear();
    auto corre = [&](int n) -> bool {
        comprobaciones_.push_back(std::to_string(n));
        switch (n) {
        case 2: {
            std::string codigo = recorta(empresa.texto("emp_chc"));
            if (todos && codigo.empty() &&
                mensaje("¿Desea continuar sin codigo de Administración?", 36) == kSi)
                return true;
            if (servicios_.oficinaHacienda) servicios_.oficinaHacienda(codigo, direccion_.codigoPostal());
            empresa.pon("emp_chc", codigo);
            if (recorta(codigo).empty()) return falla(kPagGeneral, "emp_chc");
            if (!todos) foco_ = "emp_chc";
            return true;
        }
        case 3: {
            const double nivel = empresa.numero("emp_niv_08");
            if (nivel < 8 || nivel > 11) {
                mensaje("Logitud de subcuenta entre 8 y 11 dígitos", 0);
                empresa.pon("emp_niv_08", std::int64_t{8});
                return falla(kPagGeneral, "emp_niv_08");
            }
            return true;
        }
        case 4: return compruebaCuenta(true);
        case 5: return compruebaCuenta(false);
        case 43: CompruebaIbanBic("iban", "emp_ban", "emp_cta", "bic"); return true;
        case 44: CompruebaIbanBic("iban2", "emp_ban2", "emp_cta2", "bic2"); return true;
        case 45: return compruebaFechaSiiAlta();
        case 46: return compruebaFechaSiiBaja();
        case 24: case 29: case 30: case 31: case 32: case 33: {
            const int f = n == 24 ? 1 : n - 27;
            const std::string r = CompruebaCnae(f);
            if (r.empty()) return falla("", f == 1 ? "emp_cnae_4" : "emp_cnae" + fila(f) + "_4");
            return true;
        }
        case 25: case 26: case 27: case 28: case 47: return compruebaRepresentante(n);
        case 34: case 35: case 36: case 37: case 38: return compruebaFechaEjercicio(n);
        case 39: {
            bool todasT = true;
            for (int q = 1; q <= 4; ++q) todasT = todasT && ejercicio.periodo(0, q) == "T";
            if (todasT) ejercicio.devMen = "N";
            habilita("chkDevIvaMen", !todasT);
            return true;
        }
        case 40: return compruebaRegistro(todos);
        case 42: {
            const bool ordinario = ejercicio.regime == "A";
            if (!ordinario) ejercicio.criCP = "N";
            habilita("chkCriCP", ordinario);
            return true;
        }
        default:
            if (n >= 6 && n <= 23) {
                const int f = (n - 6) / 3 + 1;
                switch ((n - 6) % 3) {
                case 0: return ValidaTipoActividad(f, todos);
                case 1: return ValidaIae(f);
                default: return ValidaDescripcionIae(f);
                }
            }
            return true;
        }
    };

    static const std::set<int> nuevas = {2, 3, 4, 5, 43, 44, 45, 46};
    if (!todos) {
        if (esNueva_ && !nuevas.count(numero)) return true;
        return corre(numero);
    }

    for (int n : {2, 3, 5, 4, 45, 46})
        if (!corre(n)) return false;
    // Record checks.
    comprobaciones_.push_back("R1");
    TrimestresMod130();
    comprobaciones_.push_back("R2");
    AjustaModelos130y200(false, true);
    comprobaciones_.push_back("R3");
    if (!CompruebaNifRepetido(direccion_.nif(), empresa.codigo)) return falla(kPagGeneral, "ctrlDireccion");
    comprobaciones_.push_back("R4");
    if (!empresa.texto("iban2").empty() && !CompruebaIbanRepetido(empresa.texto("iban2"), empresa.codigo))
        return falla(kPagImpresos, "iban2");
    comprobaciones_.push_back("R5");
    const bool entidad = esEntidadSinPersonalidad(direccion_.nif());
    for (int q = 1; q <= 4; ++q) habilita("txt400" + fila(q) + "t", !entidad);
    habilita("CmbHip", !entidad);
    BloqueaArt80Presentado();
    comprobaciones_.push_back("R6");
    if (esNueva_) {
        if (!entidad) {
            art80.importes = {0, 0, 0, 0};
            art80.hip = "N";
        }
        // A new company's fiscal year is checked as well.
        return corre(34) && corre(35);
    }
    for (int n = 6; n <= 23; ++n)
        if (!corre(n)) return false;
    for (int n : {25, 26, 27, 28, 34, 35, 36, 37, 38, 39, 40, 42})
        if (!corre(n)) return false;
    comprobaciones_.push_back("nombres");
    if (!empresa.marca("emp_cmpc")) empresa.ponMarca("emp_cmpcper", false);
    return corre(47);
}

bool FichaEmpresa::compruebaCuenta(bool modelos)
{
    const std::string banco = modelos ? "emp_ban2" : "emp_ban";
    const std::string cuenta = modelos ? "emp_cta2" : "emp_cta";
    if (modelos && esNueva_ && empresa.texto(banco).empty() && empresa.texto(cuenta).empty()) {
        empresa.pon(banco, empresa.texto("emp_ban"));
        empresa.pon(cuenta, empresa.texto("emp_cta"));
    }
    if (!recorta(empresa.texto(banco) + empresa.texto(cuenta)).empty()) {
        std::string digitos;
        if (!Mutilidades::CompruebaCcc(empresa.texto(banco), empresa.texto(cuenta), digitos) &&
            mensaje(std::string(modelos ? "Código cuenta bancaria de Modelos errónea" :
                                          "Código cuenta bancaria de Empresa errónea") +
                        kSalto + "¿Desea continuar de todas formas?",
                    68) == kNo)
            return falla(modelos ? kPagImpresos : kPagGeneral, banco);
    }
    if (modelos)
        CompruebaIbanBic("iban2", "emp_ban2", "emp_cta2", "bic2");
    else
        CompruebaIbanBic("iban", "emp_ban", "emp_cta", "bic");
    return true;
}

bool FichaEmpresa::compruebaFechaSiiAlta()
{
    if (!ejercicio.empSii) return true;
    Date& alta = ejercicio.altaSii;
    const Date& baja = ejercicio.bajaSii;
    if (noEsFecha(alta)) {
        mensaje("El campo debe contener una fecha válida", 0);
        return falla(kPagSii, "TFecAltaSII");
    }
    if (!vacia(alta) && !vacia(baja) && antes(baja, alta)) {
        mensaje("Fecha de alta posterior a fecha de baja", 0);
        return falla(kPagSii, "TFecBajaSII");
    }
    if (vacia(alta)) {
        mensaje("La fecha de incorporación al S.I.I. no puede estar en blanco", 0);
        alta = Date::ymd(anoEdicion(), 1, 1);
        return falla(kPagSii, "TFecAltaSII");
    }
    const bool mesInicio = alta.year == ejercicio.feci.year && alta.month == ejercicio.feci.month;
    if (mesInicio ? !mismoDia(alta, ejercicio.feci) : alta.day != 1) {
        mensaje("La fecha de incorporación al S.I.I. tiene que ser el día de inicio del ejercicio o el primer día del "
                "mes",
                0);
        alta = ZraRCom::PrimerDiaMes(alta);
        return falla(kPagSii, "TFecAltaSII");
    }
    if (antes(alta, ejercicio.feci) || antes(ejercicio.fecf, alta)) {
        mensaje(std::string("La fecha de incorporación al S.I.I. tiene que ser del ejercicio contable actual.") + kSalto +
                    kSalto + "Fecha inicio ejercicio:" + textoFecha(ejercicio.feci) + kSalto + kSalto +
                    "Fecha fin ejercicio:" + textoFecha(ejercicio.fecf),
                0);
        return falla(kPagSii, "TFecAltaSII");
    }
    if (!mismoDia(alta, altaSiiCargada_) &&
        db::databaseExists(db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(empresa.codigo))) &&
        HayIvaCerrado(alta)) {
        mensaje(std::string("Existen modelos generados posteriores a la fecha de alta.") + kSalto +
                    "Debe borrar los modelos antes de poder cambiar la fecha.",
                0);
        return falla(kPagSii, "TFecAltaSII");
    }
    return true;
}

bool FichaEmpresa::compruebaFechaSiiBaja()
{
    if (!ejercicio.empSii) return true;
    const Date& alta = ejercicio.altaSii;
    Date& baja = ejercicio.bajaSii;
    if (noEsFecha(baja)) {
        mensaje("El campo debe contener una fecha válida", 0);
        return falla(kPagSii, "TFecBajaSII");
    }
    if (!vacia(alta) && !vacia(baja) && antes(baja, alta)) {
        mensaje("Fecha de baja anterior a Fecha de alta", 0);
        return falla(kPagSii, "TFecBajaSII");
    }
    if (vacia(baja)) {
        mensaje("La fecha de baja en el S.I.I. no puede estar en blanco y debe ser una fecha válida", 0);
        baja = Date::ymd(anoEdicion(), 12, 31);
        return falla(kPagSii, "TFecBajaSII");
    }
    const bool mesFin = baja.year == ejercicio.fecf.year && baja.month == ejercicio.fecf.month;
    if (mesFin ? !mismoDia(baja, ejercicio.fecf) : !mismoDia(baja, ZraRCom::FinDeMes(baja))) {
        mensaje("La fecha de baja en el S.I.I. tiene que ser el último día del ejercicio o el último día del mes", 0);
        baja = Date::ymd(anoEdicion(), 12, 31);
        return falla(kPagSii, "TFecBajaSII");
    }
    if (antes(baja, ejercicio.feci) || antes(ejercicio.fecf, baja)) {
        mensaje(std::string("La fecha de baja en el S.I.I. tiene que ser del ejercicio contable actual.") + kSalto +
                    kSalto + "Fecha inicio ejercicio:" + textoFecha(ejercicio.feci) + kSalto + kSalto +
                    "Fecha fin ejercicio:" + textoFecha(ejercicio.fecf),
                0);
        return falla(kPagSii, "TFecBajaSII");
    }
    if (!mismoDia(baja, bajaSiiCargada_) &&
        db::databaseExists(db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(empresa.codigo))) &&
        HayIvaCerrado(baja)) {
        mensaje(std::string("Existen modelos generados posteriores a la fecha de baja.") + kSalto +
                    "Debe borrar los modelos antes de poder cambiar la fecha.",
                0);
        return falla(kPagSii, "TFecBajaSII");
    }
    return true;
}

bool FichaEmpresa::ValidaTipoActividad(int n, bool todos)
{
    const std::string col = "emp_cact" + fila(n);
    std::string tipo = recorta(empresa.texto(col));
    if (todos && tipo.empty()) return true;
    if (tipo != "0") {
        for (const char* p : {"Tiae", "Tdes", "Tcnae", "ChkPrin", "ChkAct", "ChkIvaD", "TPiva"})
            habilita(p + fila(n), true);
        if (!tipo.empty() && (tipo.size() > 1 || tipo[0] < '0' || tipo[0] > '6')) tipo.clear();
        if (tipo.empty()) {
            tipo = servicios_.eligeTipoActividad ? servicios_.eligeTipoActividad() : std::string();
            empresa.pon(col, tipo);
            if (tipo.empty()) return falla(kPagFiscales, col);
            if (!todos) foco_ = col;
        }
        empresa.pon(col, tipo);
        return true;
    }
    for (const char* p : {"Tiae", "Tdes", "Tcnae", "ChkPrin", "ChkAct", "ChkIvaD", "TPiva"})
        habilita(p + fila(n), false);
    return true;
}

bool FichaEmpresa::ValidaIae(int n)
{
    const std::string tipo = recorta(empresa.texto("emp_cact" + fila(n)));
    const std::string col = "emp_iae" + fila(n);
    if (tipo.empty() || tipo == "0") {
        empresa.pon(col, std::string());
        return true;
    }
    if ((tipo == "1" || tipo == "2" || tipo == "3") && recorta(empresa.texto(col)).empty()) {
        mensaje("El Iae de la actividad " + fila(n) + " no puede estar en blanco", 0);
        return falla(kPagFiscales, col);
    }
    return true;
}

bool FichaEmpresa::ValidaDescripcionIae(int n)
{
    const std::string tipo = recorta(empresa.texto("emp_cact" + fila(n)));
    const std::string col = "emp_act" + fila(n);
    if (tipo.empty() || tipo == "0") {
        empresa.pon(col, std::string());
        return true;
    }
    if (recorta(empresa.texto(col)).empty()) {
        mensaje("La Descripción del Iae de la actividad " + fila(n) + " no puede estar en blanco", 0);
        return falla(kPagFiscales, col);
    }
    return true;
}

bool FichaEmpresa::compruebaRepresentante(int check)
{
    std::string colNif, colNdir;
    std::string* nombre = nullptr;
    if (check == 25) {
        colNif = "Emp_nifrep", colNdir = "ndirrep", nombre = &nombreRepresentante;
    } else if (check == 47) {
        colNif = "Emp_nifsucedida", colNdir = "ndirsuc", nombre = &nombreSucedida;
    } else {
        const int k = check - 25;
        colNif = "emp_nifpo" + fila(k), colNdir = "emp_ndirpo" + fila(k);
        nombre = &nombresApoderados[static_cast<std::size_t>(k - 1)];
    }
    std::string nif = recorta(empresa.texto(colNif));
    if (nif.empty()) return true;
    std::int64_t ndir = static_cast<std::int64_t>(empresa.numero(colNdir));
    std::string encontrado;
    if (!servicios_.buscaNif(nif, ndir, encontrado, true)) return falla("", colNif);
    empresa.pon(colNif, nif);
    empresa.pon(colNdir, ndir);
    *nombre = encontrado;
    return true;
}

bool FichaEmpresa::compruebaFechaEjercicio(int check)
{
    auto noValida = [&](const Date& d, const std::string& campo) {
        if (!noEsFecha(d)) return false;
        mensaje("El campo debe contener una fecha Valida", 0);
        falla("", campo);
        return true;
    };
    switch (check) {
    case 34:
        if (noEsFecha(ejercicio.feci) || vacia(ejercicio.feci)) {
            mensaje("El campo debe contener una fecha Valida", 0);
            return falla(kPagGeneral, "TEjeIni");
        }
        if (comprobaciones_.size() == 1 && !(ejercicio.feci.day == 1 && ejercicio.feci.month == 1)) {
            mensaje("Únicamente para periodos partidos.", 64);
            foco_ = "TEjeIni";
        }
        return true;
    case 35: {
        const Date& i = ejercicio.feci;
        const Date& f = ejercicio.fecf;
        if (noEsFecha(f) || vacia(f)) {
            mensaje("El campo debe contener una fecha Valida", 0);
            return falla(kPagGeneral, "TejeFin");
        }
        if (antes(f, i)) {
            mensaje(std::string("Inicio de Ejercicio superior al Fin") + kSalto + kSalto + "Imposible Continuar", 0);
            return falla(kPagGeneral, "TEjeIni");
        }
        bool resultado = true;
        if (f.addDays(1).serial() - i.serial() > 366) {
            mensaje("El año fiscal no puede ser superior a un año ", 0);
            if (habilitado("TEjeIni")) return falla(kPagGeneral, "TEjeIni");
            resultado = false;
        }
        if (!esNueva_ && (!mismoDia(i, feciCargada_) || !mismoDia(f, fecfCargada_))) {
            const std::string cadena =
                db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(empresa.codigo));
            if (db::databaseExists(cadena) &&
                ModSQL::ExistenDatos("SELECT dia_asien FROM diario WHERE ejer = ? And dia_fecha > ? And dia_fecha < ?",
                                     cadena, {Value{std::int64_t{anoEdicion()}}, Value{i}, Value{f}})) {
                mensaje(std::string("Imposible modificar el Rango del Ejercicio") + kSalto + kSalto +
                            "Existen apuntes en el rango especificado",
                        0);
                return falla(habilitado("TEjeIni") ? kPagGeneral : "", habilitado("TEjeIni") ? "TEjeIni" : "");
            }
        }
        return resultado;
    }
    case 36: return !noValida(empresa.fecha("emp_fec"), "emp_fec");
    case 37: return !noValida(empresa.fecha("emp_alta"), "emp_alta");
    default: {
        const Date alta = empresa.fecha("emp_alta"), baja = empresa.fecha("emp_baja");
        if (noValida(baja, "emp_baja")) return false;
        if (!vacia(alta) && !vacia(baja) && antes(baja, alta)) {
            mensaje(std::string("Fecha Alta superior a Fecha Baja") + kSalto + kSalto + "Imposible Continuar", 0);
            return falla(kPagGeneral, "emp_alta");
        }
        return true;
    }
    }
}

bool FichaEmpresa::compruebaRegistro(bool todos)
{
    std::string codigo = recorta(empresa.texto("Emp_regmer"));
    const std::string nif = direccion_.nif();
    const bool puedeVacio = todos && (ComunKovUfe::EsNifPersonaFisica(nif) || esEntidadSinPersonalidad(nif));
    if (codigo.empty()) {
        if (puedeVacio) return true;
        nombreRegistro.clear();
        codigo = servicios_.eligeRegistro ? servicios_.eligeRegistro() : std::string();
        empresa.pon("Emp_regmer", codigo);
        if (codigo.empty()) return falla(kPagFiscales, "Emp_regmer");
    }
    const std::optional<std::string> nombre =
        servicios_.nombreRegistro ? servicios_.nombreRegistro(codigo) : std::optional<std::string>(std::string());
    if (!nombre) {
        mensaje("El Registro Mercantil: " + codigo + " No existe", 0);
        empresa.pon("Emp_regmer", std::string());
        return falla(kPagFiscales, "Emp_regmer");
    }
    nombreRegistro = *nombre;
    if (!todos && pagina_ == kPagFiscales) foco_ = "Emp_regmer";
    return true;
}

void FichaEmpresa::AjustaModelos130y200(bool desde130, bool todos)
{
    if (!(desde130 && !todos) && empresa.marca("emp_m201")) empresa.ponMarca("emp_m130", false);
    if (!desde130 && !todos) return;
    if (empresa.marca("emp_m130")) {
        empresa.ponMarca("emp_m201", false);
        ejercicio.m202 = "N";
        ejercicio.feci = Date::ymd(anoEdicion(), 1, 1);
        ejercicio.fecf = Date::ymd(anoEdicion(), 12, 31);
        habilita("TEjeIni", false);
        habilita("TejeFin", false);
    } else {
        habilita("TEjeIni", true);
        habilita("TejeFin", true);
    }
}

// ---- save --------------------------------------------------------------------------

bool FichaEmpresa::GrabaEmpresa()
{
    if (!ValidaCampo(1, true)) return false;
    if (!direccion_.valida()) {
        foco_ = "ctrlDireccion";
        return false;
    }
    const bool nueva = esNueva_;
    const int ano = anoEdicion();
    const std::int32_t codigo = empresa.codigo;
    // Every guard runs before anything is written.
    if (nueva) {
        ejercicio.m202 = EsPersonaOEntidad() ? "N" : "A";
    } else if (!CompruebaPeriodicidades(codigo)) {
        mensaje("No se pueden grabar los datos. Existen modelos generados y hay discrepancia entre la periodicidad de "
                "las obligaciones.",
                64);
        return false;
    }
    const std::string cadenaEmpresa = db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(codigo));
    const bool habiaBase = nueva && db::databaseExists(cadenaEmpresa);

    {
        db::TransactionScope operacion;
        const std::int64_t ndir = direccion_.graba();
        empresa.pon("emp_cif", direccion_.nif());
        empresa.pon("ndir", ndir);
        if (empresa.numero("ndirrep") < 0) empresa.pon("ndirrep", std::int64_t{0});
        empresa.pon("Emp_PContacto", direccion_.contacto());
        empresa.pon("Emp_NombreSucedida", nombreSucedida);
        empresa.pon("emp_m202", ejercicio.m202);
        empresa.pon("Emp_Regime", ejercicio.regime);
        ComunC::GrabaFilaEmpresa(empresa, nueva);
        if (trasPaso) trasPaso("empresa");
        if (nueva)
            ComunC::InsertaFilaEjercicio(codigo, ano, ejercicio);
        else
            ComunC::ActualizaFilaEjercicio(codigo, ano, ejercicio);
        GrabaArt80();
        if (trasPaso) trasPaso("art80");
        operacion.commit();
    }

    if (nueva) {
        // The company's database, made now: when it cannot be made, the rows
        // go again and nothing of the company stays behind.
        const auto guardado = std::make_tuple(CodEmpresa, NivelSubcuenta, CadenaConexionEmpresa);
        bool hecha = false;
        try {
            CodEmpresa = codigo;
            NivelSubcuenta = static_cast<int>(empresa.numero("emp_niv_08"));
            CadenaConexionEmpresa = cadenaEmpresa;
            if (trasPaso) trasPaso("base");
            hecha = CreaBDemp::CreaBaseDatosEmpresa();
        } catch (...) {
            std::tie(CodEmpresa, NivelSubcuenta, CadenaConexionEmpresa) = guardado;
            escribeAlta();
            if (!habiaBase && db::databaseExists(cadenaEmpresa)) db::dropDatabase(cadenaEmpresa);
            throw;
        }
        std::tie(CodEmpresa, NivelSubcuenta, CadenaConexionEmpresa) = guardado;
        if (!hecha) {
            escribeAlta();
            if (!habiaBase && db::databaseExists(cadenaEmpresa)) db::dropDatabase(cadenaEmpresa);
            return false;
        }
    }

    if (!FicheroAccesos.empty()) {
        MMain::AnotaAcceso(std::to_string(codigo), "Empresas", "", nueva ? "ANA" : "MOD");
        const int hip = posicionHip(art80.hip);
        if (!nueva && hip != hipCargada_)
            MMain::AnotaAcceso(std::to_string(codigo), "Empresas",
                               "E " + direccion_.nif() + "BVi" + std::to_string(hip), "MOD");
    }
    hipCargada_ = posicionHip(art80.hip);
    esNueva_ = false;
    estado_ = Estado::Cargada;
    habilita(kPagImpresos, true);
    habilita(kPagFiscales, true);
    pagina_ = kPagGeneral;
    feciCargada_ = ejercicio.feci;
    fecfCargada_ = ejercicio.fecf;
    altaSiiCargada_ = ejercicio.altaSii;
    bajaSiiCargada_ = ejercicio.bajaSii;
    periodosCargados_ = ejercicio.periodos;
    const std::string nif = direccion_.nif();
    if (esEntidadSinPersonalidad(nif) && mensaje("¿Desea pasar al fichero de comuneros?", 68) == kSi &&
        servicios_.abreComuneros)
        servicios_.abreComuneros(codigo, nombreEmpresa);
    return true;
}

// Undoes the rows of a new company whose database could not be made.
void FichaEmpresa::escribeAlta()
{
    db::TransactionScope deshacer;
    const Value c{std::int64_t{empresa.codigo}};
    ModSQL::EjecutaSql("DELETE FROM EmpArt80 WHERE Cod = ? And Apli = 'C'", CadenaConexionEmpreKovra, true, {c});
    ModSQL::EjecutaSql("DELETE FROM EjerKovra WHERE emp = ?", CadenaConexionEmpreKovra, true, {c});
    ModSQL::EjecutaSql("DELETE FROM EmpKovra WHERE Apli = 'C' And emp_cod = ?", CadenaConexionEmpreKovra, true, {c});
    deshacer.commit();
}

// ---- filed tax-forms summary -------------------------------------------------------

FichaEmpresa::Rejillas FichaEmpresa::CargaModelos()
{
    HabilitaSii();
    Rejillas r;
    bool trimestral = true;
    for (int f : {0, 2, 3, 4})
        for (int q = 1; q <= 4; ++q) trimestral = trimestral && ejercicio.periodo(f, q) == "T";
    static const char* const meses[] = {"Ene", "Feb", "Mar", "Abr", "May", "Jun",
                                        "Jul", "Ago", "Sep", "Oct", "Nov", "Dic"};
    r.columnas.push_back("Modelo");
    if (trimestral) {
        for (int q = 1; q <= 4; ++q) r.columnas.push_back(std::to_string(q) + " T");
    } else {
        for (int i = 1; i <= 16; ++i)
            r.columnas.push_back(i % 4 == 0 ? std::to_string(i / 4) + " T" : meses[i - (i - 1) / 4 - 1]);
    }
    const bool hay = HayModelos();
    const Value cod{std::int64_t{empresa.codigo}}, ano{std::int64_t{anoEdicion()}};
    auto filaModelo = [&](const std::string& modelo, char disposicion) {
        std::vector<std::string> celdas(r.columnas.size());
        celdas[0] = modelo;
        const std::string tabla = "Mod" + modelo;
        if (hay && tablaConColumna(tabla, "emp")) {
            db::RowSet rs;
            if (modelo == "130") {
                ModSQL::AbreRecordset(
                    rs,
                    "SELECT m.per, m.list, sum(m.ingre) As ingre, (SELECT sum(r.ingre) FROM Mod130Res r WHERE "
                    "r.apli = m.apli And r.dni = CASE WHEN coalesce(m.Dni, '') = '' THEN m.Cif ELSE m.Dni END And "
                    "r.Ano = m.ano And r.Per = m.per) As res FROM Mod130 m WHERE m.emp = ? And m.apli = 'C' And "
                    "m.ano = ? GROUP BY m.per, m.list, m.Cif, m.Dni, m.apli, m.ano ORDER BY m.per",
                    0, CadenaConexionModelos, {cod, ano});
            } else {
                const bool conMensu = modelo != "202" && tablaConColumna(tabla, "mensu");
                const std::string importeSql = modelo == "202" ? "CASE WHEN c03 = 0 THEN c19 ELSE c03 END" : "ingre";
                ModSQL::AbreRecordset(rs, "SELECT per, " + importeSql + " As ingre" + (conMensu ? ", mensu" : "") +
                                              " FROM " + tabla + " WHERE emp = ? And apli = 'C' And ano = ? ORDER BY per",
                                      0, CadenaConexionModelos, {cod, ano});
            }
            for (; !rs.eof(); rs.moveNext()) {
                const int per = static_cast<int>(rs.integer("per"));
                int columna = per;
                if (modelo == "130") {
                    columna = disposicion == 'M' || !trimestral ? 4 * per : per;
                } else if (modelo == "202") {
                    columna = trimestral ? per + (per > 1 ? 1 : 0) : 4 * per + (per > 1 ? 4 : 0);
                } else if (!trimestral) {
                    columna = rs.hasField("mensu") && rs.text("mensu") == "M" ? per + (per - 1) / 3 : 4 * per;
                }
                if (columna < 1 || columna >= static_cast<int>(celdas.size())) continue;
                if (modelo == "130")
                    celdas[static_cast<std::size_t>(columna)] =
                        rs.text("list") == "G" ? "Pend. List/Int" : importe(rs.number("res"));
                else
                    celdas[static_cast<std::size_t>(columna)] = importe(rs.number("ingre"));
            }
            ModSQL::CierraRecordset(rs);
        }
        r.filas.push_back(std::move(celdas));
    };
    const char disposicion = trimestral ? 'T' : 'M';
    if (empresa.marca("emp_m110")) filaModelo("111", disposicion);
    if (empresa.marca("emp_m115")) filaModelo("115", disposicion);
    if (empresa.marca("emp_m123")) filaModelo("123", disposicion);
    if (empresa.marca("emp_m130")) filaModelo("130", 'T');
    if (!ejercicio.m202.empty() && ejercicio.m202 != "N") filaModelo("202", 'T');
    if (empresa.marca("emp_m300")) filaModelo("303", disposicion);
    r.totales.assign(r.columnas.size(), "");
    for (std::size_t c = 1; c < r.columnas.size(); ++c) {
        double total = 0;
        for (const auto& f : r.filas) {
            std::string t = f[c];
            if (t.empty() || t == "Pend. List/Int") continue;
            t.erase(std::remove(t.begin(), t.end(), '.'), t.end());
            std::replace(t.begin(), t.end(), ',', '.');
            total += std::stod(t);
        }
        r.totales[c] = importe(total);
    }
    TrimestresMod130();
    const std::pair<const char*, const char*> anuales[] = {{"emp_m180", "180"}, {"emp_m190", "190"},
                                                           {"emp_m193", "193"}, {"emp_m347", "347"},
                                                           {"emp_m390", "390"}, {"emp_m201", "200P01"}};
    for (std::size_t i = 0; i < 6; ++i) {
        if (!empresa.marca(anuales[i].first)) continue;
        std::string estado = "Sin Generar";
        const std::string tabla = std::string("Mod") + anuales[i].second;
        if (hay && tablaConColumna(tabla, "emp")) {
            const bool es200 = i == 5;
            const std::string l = ModSQL::PrimerTexto("SELECT list FROM " + tabla + " WHERE emp = ? And ano = ?" +
                                                          (es200 ? "" : " And apli = 'C'"),
                                                      CadenaConexionModelos, {cod, ano});
            estado = l == "G" ? "Generado" : l == "L" ? "Listado" : l == "T" ? "Telemático" : "Sin Generar";
        }
        r.anuales[i] = estado;
    }
    return r;
}

void FichaEmpresa::TrimestresMod130()
{
    const bool mostrar = empresa.marca("emp_m130") && !esEntidadSinPersonalidad(direccion_.nif());
    for (int q = 1; q <= 4; ++q) {
        const std::string col = "emp_m130" + fila(q) + "t";
        if (mostrar)
            ocultos_.erase(col);
        else {
            ocultos_.insert(col);
            empresa.ponMarca(col, false);
        }
    }
    if (mostrar && !empresa.marca("emp_m1301t") && !empresa.marca("emp_m1302t") && !empresa.marca("emp_m1303t") &&
        !empresa.marca("emp_m1304t"))
        for (int q = 1; q <= 4; ++q) empresa.ponMarca("emp_m130" + fila(q) + "t", true);
}

// ---- guards ------------------------------------------------------------------------

bool FichaEmpresa::CompruebaPeriodicidades(std::int32_t codigo)
{
    if (!HayModelos()) return true;
    const auto guardada = ComunC::LeeFilaEjercicio(codigo, anoEdicion()).value_or(FilaEjercicio());
    for (int f = 0; f < 5; ++f) {
        if (f == 3 && (empresa.marca("emp_m115") || empresa.marca("emp_m123")) && !ComunKovUfe::ExisteMensualModelos()) {
            mensaje("Tiene la B.D. de Modelos sin actualizar.", 64);
            return false;
        }
        if (!empresa.marca(kMarcasPeriodicas[f])) continue;
        bool cambiado = false;
        for (int q = 1; q <= 4; ++q) cambiado = cambiado || guardada.periodo(f, q) != ejercicio.periodo(f, q);
        if (!cambiado) continue;
        const std::string tabla = std::string("Mod") + ComunC::kModelosPeriodicos[static_cast<std::size_t>(f)];
        for (int q = 1; q <= 4; ++q) {
            const bool hayDeclaracion = ModSQL::ExistenDatos(
                "SELECT emp FROM " + tabla +
                    " WHERE emp = ? And apli = 'C' And ano = ? And ((mensu = 'T' And per = ?) Or (mensu = 'M' And per "
                    "IN (?, ?, ?)))",
                CadenaConexionModelos,
                {Value{std::int64_t{codigo}}, Value{std::int64_t{anoEdicion()}}, Value{std::int64_t{q}},
                 Value{std::int64_t{3 * q - 2}}, Value{std::int64_t{3 * q - 1}}, Value{std::int64_t{3 * q}}});
            const std::string& caja = ejercicio.periodo(f, q);
            if (hayDeclaracion && caja != guardada.periodo(f, q) &&
                caja != periodosCargados_[static_cast<std::size_t>(f * 4 + q - 1)])
                return false;
        }
    }
    return true;
}

Date FichaEmpresa::InicioTrimestre(const Date& fecha)
{
    const int q = ZraRCom::TrimestreDeFecha(fecha);
    return Date::ymd(fecha.year, 3 * q - 2, 1);
}

bool FichaEmpresa::HayIvaCerrado(const Date& fecha)
{
    // The row of the date's year (the periodicity of that quarter).
    const auto fila = ComunC::LeeFilaEjercicio(empresa.codigo, fecha.year);
    Date inicio = ZraRCom::FechaVacia();
    if (fila) {
        const int q = ZraRCom::TrimestreDeFecha(fecha);
        inicio = fila->periodo(0, q) == "T" ? InicioTrimestre(fecha) : ZraRCom::PrimerDiaMes(fecha);
    }
    const std::string cadena = db::connectionFor(CadenaConexionEmpreKovra, db::companyDatabase(empresa.codigo));
    return ModSQL::ExistenDatos("SELECT dia_asien FROM diario WHERE dia_fecha >= ? And (dia_cuent LIKE '472%' Or "
                                "dia_cuent LIKE '477%') And cierrei IS NOT NULL And cierrei >= ?",
                                cadena, {Value{inicio}, Value{Date::ymd(1901, 1, 1)}});
}

// ---- identity ----------------------------------------------------------------------

bool FichaEmpresa::repetidos(const std::string& columna, const std::string& valor, std::int32_t codigo,
                             const std::string& cabecera)
{
    const db::Dialect& d = db::Connection(CadenaConexionEmpreKovra).dialect();
    const std::string nombre = d.concat({"coalesce(dir_ape1, '')", "' '", "coalesce(dir_ape2, '')", "' '",
                                         "coalesce(dir_nom, '')"});
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT EmpKovra.emp_cod, " + nombre +
                              " As nombre FROM EmpKovra LEFT JOIN DirKov ON EmpKovra.emp_cif = DirKov.dir_nif And "
                              "EmpKovra.ndir = DirKov.dir_ndir WHERE EmpKovra.Apli = 'C' And EmpKovra.emp_cod <> ? "
                              "And EmpKovra." + columna + " = ? ORDER BY EmpKovra.emp_cod",
                          0, CadenaConexionEmpreKovra, {Value{std::int64_t{codigo}}, Value{valor}});
    if (rs.eof()) {
        ModSQL::CierraRecordset(rs);
        return true;
    }
    std::string texto = cabecera + kSalto + kSalto;
    for (; !rs.eof(); rs.moveNext())
        texto += conCeros(rs.integer("emp_cod"), 4) + " - " + recorta(rs.text("nombre")) + kSalto;
    ModSQL::CierraRecordset(rs);
    texto += std::string(kSalto) + "¿Desea continuar de todas formas?";
    return mensaje(texto, 324) != kNo;
}

bool FichaEmpresa::CompruebaNifRepetido(const std::string& nif, std::int32_t codigo)
{
    return repetidos("emp_cif", nif, codigo, "El N.I.F.: " + nif + " Pertenece a la/s Empresa/s:");
}

bool FichaEmpresa::CompruebaIbanRepetido(const std::string& iban, std::int32_t codigo)
{
    return repetidos("iban2", iban, codigo, "El Iban para los modelos de hacienda pertenece a la/s Empresa/s:");
}

bool FichaEmpresa::EsPersonaOEntidad() const
{
    const std::string nif = direccion_.nif();
    if (nif.empty()) return false;
    const char c = nif[0];
    const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (m == 'X' || m == 'Y' || m == 'Z') return true;
    const std::string pais = direccion_.pais();
    if (std::isdigit(static_cast<unsigned char>(c)) && (pais.empty() || pais == "ES")) return true;
    return c == 'E' || c == 'G' || c == 'H' || c == 'J';
}

bool FichaEmpresa::LlevaRepresentantes() const
{
    const std::string nif = direccion_.nif();
    if (empresa.marca("emp_m201") && !nif.empty() && std::string("XYZEGHJV").find(nif[0]) != std::string::npos)
        return true;
    return !EsPersonaOEntidad();
}

void FichaEmpresa::CompruebaIbanBic(const std::string& colIban, const std::string& colBanco,
                                    const std::string& colCuenta, const std::string& colBic)
{
    const std::string iban =
        Mutilidades::CompruebaIban(empresa.texto(colBanco) + empresa.texto(colCuenta), empresa.texto(colIban));
    empresa.pon(colIban, iban);
    if (iban.size() < 25) empresa.pon(colBic, Mutilidades::DameBic(empresa.texto(colBanco)));
}

// ---- activities --------------------------------------------------------------------

void FichaEmpresa::MarcaActividadPrincipal(int n)
{
    for (int i = 1; i <= 6; ++i)
        if (i != n) empresa.ponMarca("ActPrinc" + fila(i), false);
}

std::string FichaEmpresa::CompruebaCnae(int n)
{
    const std::string col = n == 1 ? "emp_cnae_4" : "emp_cnae" + fila(n) + "_4";
    std::string& titulo = titulosCnae[static_cast<std::size_t>(n - 1)];
    titulo.clear();
    if (!ModSQL::ExisteTabla("CNAE2009", "Codigo", CadenaConexionComun)) return {};
    auto existe = [&](const std::string& c) {
        return ModSQL::PrimerTexto("SELECT Titulo FROM CNAE2009 WHERE Codigo = ? And len(Codigo) = 4",
                                   CadenaConexionComun, {Value{c}});
    };
    std::string codigo = recorta(empresa.texto(col));
    if (codigo.empty() || !ModSQL::ExistenDatos("SELECT Codigo FROM CNAE2009 WHERE Codigo = ? And len(Codigo) = 4",
                                                CadenaConexionComun, {Value{codigo}})) {
        codigo = servicios_.eligeCnae ? servicios_.eligeCnae() : std::string();
        empresa.pon(col, codigo);
    }
    if (codigo.empty()) return {};
    if (!ModSQL::ExistenDatos("SELECT Codigo FROM CNAE2009 WHERE Codigo = ? And len(Codigo) = 4", CadenaConexionComun,
                              {Value{codigo}}))
        return {};
    titulo = existe(codigo);
    return codigo;
}

void FichaEmpresa::CambiaDesCen()
{
    const std::filesystem::path marca = os::resolvePath(os::joinPath(CarpetaPrograma, "DesCen.kov"));
    std::error_code ec;
    if (std::filesystem::exists(marca, ec))
        std::filesystem::remove(marca, ec);
    else
        std::ofstream(marca, std::ios::app);
    mensaje("Se ha cambiado la configuración", 64);
}

// ---- deduction record --------------------------------------------------------------

void FichaEmpresa::CargaArt80(std::int32_t codigo)
{
    for (int q = 1; q <= 4; ++q) habilita("txt400" + fila(q) + "t", codigo != 0);
    habilita("CmbHip", codigo != 0);
    art80 = Art80();
    if (codigo == 0) return;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT E4001T, E4002T, E4003T, E4004T, Hip FROM EmpArt80 WHERE Cod = ? And Ejer = ? "
                              "And Apli = 'C'",
                          0, CadenaConexionEmpreKovra, {Value{std::int64_t{codigo}}, Value{std::int64_t{anoEdicion()}}});
    if (!rs.eof()) {
        for (int q = 0; q < 4; ++q) art80.importes[static_cast<std::size_t>(q)] = rs.number(q);
        const int p = posicionHip(rs.text("Hip"));
        art80.hip = p < 0 ? std::string() : EntradasHip()[static_cast<std::size_t>(p)].substr(0, 1);
    }
    ModSQL::CierraRecordset(rs);
}

void FichaEmpresa::GrabaArt80()
{
    const Value cod{std::int64_t{empresa.codigo}}, ano{std::int64_t{anoEdicion()}};
    db::Params p;
    for (double v : art80.importes) p.push_back(Value{v});
    p.push_back(Value{art80.hip.substr(0, std::min<std::size_t>(1, art80.hip.size()))});
    if (ModSQL::ExistenDatos("SELECT Cod FROM EmpArt80 WHERE Cod = ? And Ejer = ? And Apli = 'C'",
                             CadenaConexionEmpreKovra, {cod, ano})) {
        p.push_back(cod);
        p.push_back(ano);
        ModSQL::EjecutaSql("UPDATE EmpArt80 SET E4001T = ?, E4002T = ?, E4003T = ?, E4004T = ?, Hip = ? WHERE Cod = ? "
                           "And Ejer = ? And Apli = 'C'",
                           CadenaConexionEmpreKovra, true, p);
    } else {
        p.insert(p.begin(), {cod, ano});
        ModSQL::EjecutaSql("INSERT INTO EmpArt80 (Cod, Ejer, Apli, E4001T, E4002T, E4003T, E4004T, Hip) VALUES (?, ?, "
                           "'C', ?, ?, ?, ?, ?)",
                           CadenaConexionEmpreKovra, true, p);
    }
}

void FichaEmpresa::BloqueaArt80Presentado()
{
    if (!HayModelos() || !tablaConColumna("Mod130Res", "emp")) return;
    const std::string nif = direccion_.nif();
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT DISTINCT per FROM Mod130Res WHERE apli = 'C' And ano = ? And (cif = ? Or dni = ?)",
                          0, CadenaConexionModelos, {Value{std::int64_t{anoEdicion()}}, Value{nif}, Value{nif}});
    for (; !rs.eof(); rs.moveNext()) {
        const std::string per = recorta(rs.text("per"));
        if (per == "1" || per == "2" || per == "3" || per == "4") habilita("txt400" + per + "t", false);
    }
    ModSQL::CierraRecordset(rs);
}

// ---- window services ---------------------------------------------------------------

bool FichaEmpresa::SaltaEmpresa(std::string& codigo, bool adelante)
{
    const std::string c = recorta(codigo);
    const Value actual{std::int64_t{c.empty() ? 0 : std::stoll(c)}};
    const std::string activas = ModComKovUfeRen::FiltroEmpresasActivas(false);
    const auto denegadas = ModNBDSql::EmpresasDenegadas("emp_cod", true, true);
    db::Params p{actual};
    for (const auto& v : denegadas.params) p.push_back(v);
    const std::string sql = std::string("SELECT ") + (adelante ? "min" : "max") +
                            "(emp_cod) FROM EmpKovra WHERE Apli = 'C' And emp_cod " + (adelante ? ">" : "<") + " ?" +
                            (activas.empty() ? "" : " And " + activas) + denegadas.sql;
    const std::string encontrado = ModSQL::PrimerTexto(sql, CadenaConexionEmpreKovra, p);
    if (encontrado.empty()) {
        mensaje(adelante ? "Llegamos a la última empresa" : "Llegamos a la primera empresa", 64);
        return false;
    }
    codigo = encontrado;
    CargaEmpresa(static_cast<std::int32_t>(std::stol(encontrado)));
    return true;
}

void FichaEmpresa::CargaNotaEmpresa()
{
    sinNota_ = ComunKovUfe::LeeNota(std::to_string(empresa.codigo), "", nota, 0);
    notaCargada_ = nota;
    habilita("Zrtool1.Borrar", !sinNota_);
    habilita("Zrtool1.Imprimir", !sinNota_);
    foco_ = "TxtNot";
}

void FichaEmpresa::GrabaNotaEmpresa()
{
    if (nota == notaCargada_) return;
    ComunKovUfe::GrabaNota(std::to_string(empresa.codigo), "", nota, sinNota_, 0);
    sinNota_ = false;
    habilita("Zrtool1.Borrar", true);
    habilita("Zrtool1.Imprimir", true);
    notaCargada_ = nota;
}

void FichaEmpresa::BorraNotaEmpresa()
{
    if (ComunKovUfe::BorraNota(std::to_string(empresa.codigo), "", 0, false))
        CargaNotaEmpresa();
    else
        foco_ = "TxtNot";
}

void FichaEmpresa::Habilita390()
{
    const bool libre = !empresa.marca("emp_m390");
    habilita("emp_ex390", libre);
    if (!libre) empresa.ponMarca("emp_ex390", false);
}

void FichaEmpresa::HabilitaSii()
{
    for (const char* c : {"Emp_EmitTerc", "Emp_ModFecRegCont", "ImgAyuSii", "TFecAltaSII", "TFecBajaSII",
                          "emp_RefCert", "Emp_nifsucedida", "Emp_GGEE", "Emp_Gas"})
        habilita(c, ejercicio.empSii);
}

void FichaEmpresa::HabilitaLibRegAeat()
{
    bool algunaT = false;
    for (int q = 1; q <= 4; ++q) algunaT = algunaT || ejercicio.periodo(0, q) == "T";
    const bool libre = ejercicio.empSii && algunaT;
    habilita("ChkLibRegAeat", libre);
    if (!libre) ejercicio.libRegAeat = "N";
}

// ---- removal from the tax-forms database -----------------------------------------

void BorraModelosEmpresa(std::int32_t codigo)
{
    if (!HayModelos()) return;
    const Value c{std::int64_t{codigo}};
    db::Connection m = modelos();
    const auto tablas = tablasModelos();
    auto borra = [&](const std::string& tabla, const std::string& columna, bool soloC) {
        ModSQL::EjecutaSql("DELETE FROM " + tabla + " WHERE " + columna + " = ?" + (soloC ? " And apli = 'C'" : ""),
                           CadenaConexionModelos, true, {c});
    };
    for (const auto& t : tablas)
        if (m.columnExists(t, "emp") && m.columnExists(t, "apli")) borra(t, "emp", true);
    for (const auto& t : tablas)
        if (empiezaSinMayusculas(t, "mod200") && m.columnExists(t, "emp")) borra(t, "emp", false);
    if (m.tableExists("CtaAnu1") && m.columnExists("CtaAnu1", "emp")) {
        for (const auto& t : tablas)
            if (empiezaSinMayusculas(t, "memo") && m.columnExists(t, "emp")) borra(t, "emp", false);
        for (const char* t : {"NotCtaAnu", "notmemo", "Acciones", "CtaAnu1", "CtaAnuPN", "Junta"})
            if (m.tableExists(t) && m.columnExists(t, "emp")) borra(t, "emp", false);
    }
    for (const char* t : {"LegalizacionLibros", "LibrosALegalizar", "LegalizacionRepresentantes", "LegalizacionCierre",
                          "LegalizacionConfiguracion"})
        if (m.tableExists(t) && m.columnExists(t, "emp")) borra(t, "emp", false);
    for (const char* t : {"ActaJunta", "AuxActaJunta", "AuxCertifJunta"})
        if (m.tableExists(t) && m.columnExists(t, "CodEmp")) borra(t, "CodEmp", false);
}

} // namespace kovra::companies
