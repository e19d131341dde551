#include "accounts/Subcuenta.h"

#include "core/common/ComunKovUfeNotas.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/ComunKovUfeRetenciones.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Mutilidades.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <strings.h>

namespace kovra::subcuentas {
namespace {

constexpr int kSi = 6;

bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
std::string recorta(const std::string& s) { return std::string(os::trimBlanks(s)); }
bool soloDigitos(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}
int pregunta(const std::string& texto, int estilo) { return os::interaction().message(texto, estilo, ""); }

bool esNumerica(const std::string& columna)
{
    static const char* const numericas[] = {"ndir", "may_tiva", "may_trec", "may_tret", "may_fpago", "may_DiaP"};
    return std::any_of(std::begin(numericas), std::end(numericas),
                       [&](const char* c) { return strcasecmp(c, columna.c_str()) == 0; });
}
bool esMarca(const std::string& columna)
{
    static const char* const marcas[] = {"may_baja", "may_rec", "may_Tab", "may_347", "may_PNif", "may_pr"};
    return std::any_of(std::begin(marcas), std::end(marcas),
                       [&](const char* c) { return strcasecmp(c, columna.c_str()) == 0; });
}
// The value of a reset control: texts empty, numbers 0, check boxes unticked, the centre "0".
db::Value vacio(const std::string& columna)
{
    if (esNumerica(columna)) return std::int64_t{0};
    if (esMarca(columna)) return std::string("N");
    if (strcasecmp(columna.c_str(), "May_Cen") == 0) return std::string("0");
    return std::string();
}

// Lets the shared expansion of typed codes work at this object's length
// (eight digits for the templates) and puts the company's length back before
// returning.
class LongitudTemporal {
public:
    explicit LongitudTemporal(int nivel) : antes_(NivelSubcuenta) { NivelSubcuenta = nivel; }
    ~LongitudTemporal() { NivelSubcuenta = antes_; }

private:
    int antes_;
};

} // namespace

bool SinMayusculas::operator()(const std::string& a, const std::string& b) const
{
    return strcasecmp(a.c_str(), b.c_str()) < 0;
}

const std::vector<std::string>& ClsSubcuenta::Columnas()
{
    static const std::vector<std::string> columnas = {
        "may_cuenta", "may_titulo", "may_nif",   "ndir",        "May_Pais",   "May_PCon",     "may_baja",
        "may_alerta", "may_tiva",   "may_trec",  "may_rec",     "may_Tab",    "may_347",      "may_PNif",
        "may_pr",     "may_tipiva", "may_190",   "may_subcla",  "may_cl193",  "may_tip",      "may_tret",
        "may_cueret", "may_fpago",  "may_cobro", "may_contra",  "may_anot",   "may_DiaP",     "may_banco",
        "may_cta",    "iban",       "bic",       "May_Cen",     "May_RefCat", "May_CobEfec",  "May_DesOM",
        "may_intra",  "may_Prorra", "may_cl349", "may_tipofac", "may_clregesp", "may_ClOp"};
    return columnas;
}

ClsSubcuenta::ClsSubcuenta(bool esTipo)
    : esTipo_(esTipo), conexion_(esTipo ? CadenaConexionEmpreKovra : CadenaConexionEmpresa),
      nivel_(esTipo ? 8 : NivelSubcuenta)
{
    for (const auto& c : Columnas()) fila[c] = vacio(c);
}

std::string ClsSubcuenta::Titulo() const
{
    return "( " + Cuenta.substr(0, std::min<std::size_t>(5, Cuenta.size())) + " ) " + NombrePlan;
}

std::string ClsSubcuenta::texto(const std::string& columna) const
{
    const auto i = fila.find(columna);
    return i == fila.end() ? std::string() : db::toText(i->second);
}

double ClsSubcuenta::numero(const std::string& columna) const
{
    const auto i = fila.find(columna);
    if (i == fila.end()) return 0;
    if (const auto* n = std::get_if<std::int64_t>(&i->second)) return static_cast<double>(*n);
    if (const auto* d = std::get_if<double>(&i->second)) return *d;
    try {
        return std::stod(db::toText(i->second));
    } catch (...) {
        return 0;
    }
}

// ---- code --------------------------------------------------------------------------

ClsSubcuenta::Codigo ClsSubcuenta::CompruebaCodigo(std::string& codigo) const
{
    std::string t = recorta(codigo);
    if (t.empty() || t == "-1") {
        codigo.clear();
        return Codigo::Vacio;
    }
    if (std::isdigit(static_cast<unsigned char>(t[0])) && t[0] == '0') {
        pregunta("La cuenta está fuera de Rango", 64);
        codigo.clear();
        return Codigo::FueraDeRango;
    }
    if (t.find_first_of(".,") != std::string::npos) {
        LongitudTemporal l(nivel_);
        t = ComunKovUfe::ExpandeCuenta(t);
        if (t.empty()) {
            codigo.clear();
            return Codigo::FueraDeRango;
        }
    } else if (!soloDigitos(t)) {
        codigo = t;
        return Codigo::Prefijo; // a title: the window lists the subaccounts whose title begins with it
    } else if (static_cast<int>(t.size()) > nivel_) {
        t = t.substr(0, nivel_);
    } else if (static_cast<int>(t.size()) < nivel_) {
        if (ModSQL::ExistenDatos("SELECT may_cuenta FROM mayor WHERE may_cuenta LIKE ? AND "
                                 "(may_baja IS NULL OR may_baja <> 'S')",
                                 conexion_, {t + "%"})) {
            codigo = t;
            return Codigo::Prefijo;
        }
        t.append(nivel_ - t.size(), '0');
    }
    codigo = t;
    if (!ModSQL::ExistenDatos("SELECT Plan_cta FROM Plan WHERE Plan_cta = ?", conexion_, {t.substr(0, 5)}))
        return Codigo::SinPlan;
    return Codigo::Valido;
}

// ---- load ----------------------------------------------------------------------------

ClsSubcuenta::Carga ClsSubcuenta::CargaSubcuenta(const std::string& codigo)
{
    CuentaAmortizable = "N";
    CuentaPersonal.clear();
    NombrePlan.clear();
    NombreFormaPago.clear();
    NombreCobro.clear();
    NombreContra.clear();
    NombreRetencion.clear();
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT Plan_nom, Plan_per, Plan_amor FROM Plan WHERE Plan_cta = ?", 0, conexion_,
                          {codigo.substr(0, 5)});
    if (!rs.eof()) {
        NombrePlan = rs.text("Plan_nom");
        CuentaPersonal = rs.text("Plan_per") == "S" ? "S" : "N";
        CuentaAmortizable = rs.text("Plan_amor") == "S" ? "S" : "N";
    }
    ModSQL::CierraRecordset(rs);
    disposicion = DisposicionDe(codigo, esPersonal(), AplicaProrrata);

    ModSQL::AbreRecordset(rs, "SELECT * FROM mayor WHERE may_cuenta = ?", 0, conexion_, {codigo});
    Nuevo = rs.eof();
    for (const auto& c : Columnas()) {
        if (Nuevo || !rs.hasField(c) || rs.isNull(c))
            fila[c] = vacio(c);
        else
            fila[c] = rs.value(c);
    }
    ModSQL::CierraRecordset(rs);

    if (!Nuevo && recorta(texto("may_baja")) == "S") {
        if (pregunta("La subcuenta está oculta.\n¿Desea mostrarla nuevamente?", 36) != kSi) return Carga::Rechazada;
        fila["may_baja"] = std::string("N");
    }
    if (Nuevo) fila["may_baja"] = std::string("N");
    fila["may_cuenta"] = codigo;
    Cuenta = codigo;

    Tercero = directorio::clsDirKovUfe();
    if (esPersonal()) {
        if (Nuevo) {
            fila["may_347"] = std::string("S");
            fila["may_tipiva"] = std::string("1 ");
            fila["may_anot"] = std::string("N");
            if (disposicion.tipoIva190) fila["may_190"] = std::string(" ");
        } else if (!recorta(texto("may_nif")).empty()) {
            int ndir = static_cast<int>(numero("ndir"));
            Tercero.Cargar(recorta(texto("may_nif")), ndir, texto("May_Pais"));
            std::string t;
            if (numero("may_fpago") != 0)
                NombreFormaPago = ModSQL::PrimerTexto("SELECT Fpa_des FROM fpagos WHERE Fpa_cod = ?", conexion_,
                                                      {static_cast<std::int64_t>(numero("may_fpago"))});
            if (existeSubcuenta(texto("may_cobro"), t)) NombreCobro = t;
            if (existeSubcuenta(texto("may_contra"), t)) NombreContra = t;
        }
        if (!disposicion.recargo) fila["may_rec"] = std::string("N");
        if (!disposicion.tipoIva190) fila["may_190"] = std::string();
    }
    std::string t;
    if (existeSubcuenta(texto("may_cueret"), t)) NombreRetencion = t;
    return Nuevo ? Carga::Nueva : Carga::Existente;
}

bool ClsSubcuenta::existeSubcuenta(const std::string& codigo, std::string& titulo) const
{
    titulo.clear();
    if (recorta(codigo).empty()) return false;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT may_titulo FROM mayor WHERE may_cuenta = ?", 0, conexion_, {recorta(codigo)});
    const bool hay = !rs.eof();
    if (hay) titulo = rs.text("may_titulo");
    ModSQL::CierraRecordset(rs);
    return hay;
}

// ---- checks --------------------------------------------------------------------------

bool ClsSubcuenta::EsPagoAplazado(bool avisar) const
{
    std::int64_t forma = static_cast<std::int64_t>(numero("may_fpago"));
    if (forma == 0) forma = 1;
    const bool aplazado =
        recorta(ModSQL::PrimerTexto("SELECT fpa_tipo FROM fpagos WHERE Fpa_cod = ?", conexion_, {forma})) == "A";
    if (aplazado && avisar) pregunta("Con Forma de Cobro/Pago Aplazado debe cubrir Cta. Cobro/Pago", 0);
    return aplazado;
}

void ClsSubcuenta::CalculaIban()
{
    const std::string banco = recorta(texto("may_banco"));
    const std::string cuenta = recorta(texto("may_cta"));
    std::string iban = texto("iban");
    if (!(banco + cuenta).empty()) iban = Mutilidades::CompruebaIban(banco + cuenta, iban);
    fila["iban"] = iban;
    if (recorta(iban).size() < 25) fila["bic"] = Mutilidades::DameBic(banco.substr(0, std::min<std::size_t>(4, banco.size())));
}

bool ClsSubcuenta::validaCcc(const std::string& banco, const std::string& cuenta)
{
    if (recorta(banco + cuenta).empty()) return true;
    std::string correctos;
    if (!Mutilidades::CompruebaCcc(recorta(banco), recorta(cuenta), correctos) &&
        pregunta("Código de cuenta bancaria erróneo\n¿Desea continuar de todas formas?", 36) != kSi) {
        Foco = "may_banco";
        return false;
    }
    return true;
}

bool ClsSubcuenta::compruebaCuentaAsociada(const std::string& columna, bool cobro)
{
    const std::string& c = Cuenta;
    std::string aviso;
    if (empieza(c, "430") || empieza(c, "446"))
        aviso = cobro ? "Cuenta de cobro no creada\n¿Creamos cliente sin cta cobro?"
                      : "Contrapartida no creada\n¿Creamos cliente sin contrapartida?";
    else if (empieza(c, "400") || empieza(c, "410"))
        aviso = cobro ? "Cuenta de pago no creada\n¿Creamos proveedor sin cta pago?"
                      : "Contrapartida no creada\n¿Creamos proveedor sin contrapartida?";
    else if (empieza(c, "520"))
        aviso = cobro ? "Cuenta de pago no creada\n¿Desea seguir sin cta pago?"
                      : "Contrapartida no creada\n¿Desea seguir sin contrapartida?";
    else
        aviso = cobro ? "Cuenta no creada. ¿ Desea seguir ?" : "Contrapartida no creada\n¿Creamos subCuenta sin contrapartida?";
    std::string codigo = texto(columna), titulo;
    if (CompruebaCodigo(codigo) != Codigo::Valido || !existeSubcuenta(codigo, titulo)) {
        if (pregunta(aviso, 36) != kSi) {
            Foco = columna;
            return false;
        }
        codigo.clear();
    }
    fila[columna] = codigo;
    (cobro ? NombreCobro : NombreContra) = titulo;
    if (cobro && titulo.empty() && EsPagoAplazado(true)) {
        Foco = columna;
        return false;
    }
    return true;
}

bool ClsSubcuenta::ValidaCampo(int indice, bool todo)
{
    Foco.clear();
    const auto paso = [&](int i) { return todo || indice == i; };
    if (paso(0)) {
        std::string codigo = Cuenta;
        if (CompruebaCodigo(codigo) != Codigo::Valido) {
            Foco = "may_cuenta";
            return false;
        }
    }
    if (paso(1) && !esPersonal() && recorta(texto("may_titulo")).empty()) {
        pregunta("El Título de la sucuenta no puede estar vacio", 0);
        Foco = "may_titulo";
        return false;
    }
    if (esPersonal()) {
        if (todo && recorta(Tercero.Nif).empty()) {
            Foco = "may_nif";
            return false;
        }
        if (paso(2) && !disposicion.bancoPropio) {
            if (!validaCcc(texto("may_banco"), texto("may_cta"))) return false;
            CalculaIban();
        }
        if (indice == 7 && !todo) CalculaIban();
        if (paso(3)) {
            const auto forma = static_cast<std::int64_t>(numero("may_fpago"));
            NombreFormaPago = forma == 0 ? std::string()
                                         : ModSQL::PrimerTexto("SELECT Fpa_des FROM fpagos WHERE Fpa_cod = ?", conexion_, {forma});
            if (forma == 0 || !ModSQL::ExistenDatos("SELECT Fpa_cod FROM fpagos WHERE Fpa_cod = ?", conexion_, {forma})) {
                Foco = "may_fpago";
                return false;
            }
            if (Nuevo && EsPagoAplazado(false)) fila["may_anot"] = std::string("V");
        }
        if (paso(4)) {
            if (recorta(texto("may_cobro")).empty()) {
                if (EsPagoAplazado(false)) {
                    pregunta("Con cobro/pago aplazado debe cubrir cta.cobro/pago", 0);
                    Foco = "may_cobro";
                    return false;
                }
            } else if (!compruebaCuentaAsociada("may_cobro", true)) {
                return false;
            }
        }
        if (paso(5) && !recorta(texto("may_contra")).empty() && !compruebaCuentaAsociada("may_contra", false))
            return false;
        if (paso(6) && !recorta(texto("may_cueret")).empty()) {
            const char* raiz = empieza(Cuenta, "43") || empieza(Cuenta, "440") ? "473" : "4751";
            std::string codigo = texto("may_cueret"), titulo;
            if (CompruebaCodigo(codigo) != Codigo::Valido || !empieza(codigo, raiz) || !existeSubcuenta(codigo, titulo)) {
                fila["may_cueret"] = std::string();
                NombreRetencion.clear();
                Foco = "may_cueret";
                return false;
            }
            fila["may_cueret"] = codigo;
            NombreRetencion = titulo;
        }
        if (paso(9) && CentrosHabilitados) {
            const std::string centro = recorta(texto("May_Cen"));
            if (centro != "0" &&
                (centro.empty() || !ModSQL::ExistenDatos("SELECT Cen_Cod FROM Centros WHERE Cen_Cod = ?", conexion_, {centro}))) {
                Foco = "May_Cen";
                return false;
            }
        }
        if (todo && disposicion.tipoIva190 && ComunKovUfe::ClaveConSubclaves(recorta(texto("may_190"))) &&
            recorta(texto("may_subcla")).empty()) {
            pregunta("Debe especificar la subclave de retención", 0);
            Foco = "may_subcla";
            return false;
        }
    }
    if (paso(8) && disposicion.bancoPropio) {
        if (!validaCcc(texto("may_banco"), texto("may_cta"))) return false;
        CalculaIban();
    }
    return true;
}

// ---- save ------------------------------------------------------------------------------

bool ClsSubcuenta::GrabaSubcuenta(const std::optional<std::string>& nota)
{
    if (!ValidaCampo(1, true)) return false;
    fila["may_amor"] = CuentaAmortizable;
    db::TransactionScope tx;
    if (esPersonal()) {
        Tercero.Grabar();
        fila["May_Pais"] = Tercero.Pais;
        fila["may_nif"] = Tercero.Nif;
        fila["ndir"] = std::int64_t{Tercero.Ndir};
        if (recorta(texto("may_titulo")).empty()) {
            std::string nombre = recorta(Tercero.NombreCompleto);
            if (nombre.empty()) nombre = recorta(Tercero.Razon.empty() ? Tercero.Ape1 : Tercero.Razon);
            fila["may_titulo"] = nombre.substr(0, 50);
        }
    }
    std::vector<std::string> columnas = Columnas();
    columnas.push_back("may_amor");
    db::Params valores;
    for (const auto& c : columnas) valores.push_back(fila[c]);
    std::string sql;
    if (Nuevo) {
        sql = "INSERT INTO mayor (";
        std::string marcas;
        for (std::size_t i = 0; i < columnas.size(); ++i) {
            sql += (i ? ", " : "") + columnas[i];
            marcas += i ? ", ?" : "?";
        }
        sql += ") VALUES (" + marcas + ")";
    } else {
        sql = "UPDATE mayor SET ";
        for (std::size_t i = 0; i < columnas.size(); ++i) sql += (i ? ", " : "") + columnas[i] + " = ?";
        sql += " WHERE may_cuenta = ?";
        valores.push_back(Cuenta);
    }
    ModSQL::EjecutaSql(sql, conexion_, true, valores);
    if (nota) {
        const std::string empresa = std::to_string(CodEmpresa);
        std::string anterior;
        const bool sinNota = ComunKovUfe::LeeNota(empresa, Cuenta, anterior, 0);
        if (sinNota ? !nota->empty() : anterior != *nota) ComunKovUfe::GrabaNota(empresa, Cuenta, *nota, sinNota, 0);
    }
    tx.commit();
    Nuevo = false;
    return true;
}

// ---- deletion and hiding -------------------------------------------------------------

bool ClsSubcuenta::Borra()
{
    if (pregunta("¿Desea Eliminar la Subcuenta " + Cuenta + "?", 36) != kSi) return false;
    if (!esTipo_ && ModSQL::ExistenDatos("SELECT dia_cuent FROM diario WHERE dia_cuent = ?", conexion_, {Cuenta})) {
        pregunta("Subcuenta: " + Cuenta + " con apuntes en algún ejercicio\n\nDebe Borrarlos antes", 0);
        return false;
    }
    db::TransactionScope tx;
    ModSQL::EjecutaSql("DELETE FROM mayor WHERE may_cuenta = ?", conexion_, true, {Cuenta});
    // A template subaccount has no notes of its own: the notes under its code
    // belong to the open company's subaccount of the same code.
    if (!esTipo_)
        ModSQL::EjecutaSql("DELETE FROM notas WHERE Emp = ? AND Aux = ? AND Apli = 'C'", CadenaConexionVarnel, true,
                           {std::to_string(CodEmpresa), Cuenta});
    tx.commit();
    return true;
}

bool ClsSubcuenta::Oculta()
{
    if (pregunta("Con esta operación se ocultará la subcuenta seleccionada.\n¿Desea continuar con el proceso?.", 36) != kSi)
        return false;
    return ComunKovUfe::BajaSubcuenta(Cuenta, conexion_);
}

// ---- navigation and look-ups ---------------------------------------------------------

std::string ClsSubcuenta::BuscaSiguiente(const std::string& codigo, bool adelante) const
{
    const std::string sql = std::string("SELECT ") + (adelante ? "MIN" : "MAX") + "(may_cuenta) FROM mayor WHERE may_cuenta " +
                            (adelante ? ">" : "<") + " ? AND (may_baja IS NULL OR may_baja <> 'S')";
    const std::string siguiente = recorta(ModSQL::PrimerTexto(sql, conexion_, {codigo}));
    if (siguiente.empty())
        pregunta(std::string("Llegamos a la ") + (adelante ? "última" : "primera") + " subcuenta", 0);
    return siguiente;
}

bool ClsSubcuenta::AvisaNifUsado() const
{
    if (recorta(Tercero.Nif).empty()) return false;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT may_cuenta, may_titulo FROM mayor WHERE may_nif = ? AND ndir = ? ORDER BY may_cuenta",
                          3, conexion_, {recorta(Tercero.Nif), std::int64_t{Tercero.Ndir}});
    std::string lista;
    for (; !rs.eof(); rs.moveNext()) lista += recorta(rs.text("may_cuenta")) + "  " + rs.text("may_titulo") + "\n";
    ModSQL::CierraRecordset(rs);
    if (lista.empty()) return false;
    pregunta("Nif " + recorta(Tercero.Nif) + " asignado en la/s subcuenta/s:\n\n" + lista, 0);
    return true;
}

// ---- notes -----------------------------------------------------------------------------

void NotasSubcuenta::Carga(const std::string& codigo)
{
    codigo_ = codigo;
    sinNota_ = ComunKovUfe::LeeNota(std::to_string(CodEmpresa), codigo_, texto_, 0);
}

bool NotasSubcuenta::Graba(const std::string& texto)
{
    if (texto == texto_) return false;
    ComunKovUfe::GrabaNota(std::to_string(CodEmpresa), codigo_, texto, sinNota_, 0);
    sinNota_ = false;
    texto_ = texto;
    return true;
}

bool NotasSubcuenta::Borra()
{
    if (!ComunKovUfe::BorraNota(std::to_string(CodEmpresa), codigo_, 0, false)) return false;
    Carga(codigo_);
    return true;
}

std::string TextoImpresionNota(int empresa, const std::string& nombreEmpresa, const std::string& codigo,
                               const std::string& titulo, const std::string& nif, bool personal,
                               const std::string& texto, int columnas)
{
    const std::string raya(static_cast<std::size_t>(std::max(1, columnas)), '_');
    std::string r = "\n EMPRESA: " + std::to_string(empresa) + " " + nombreEmpresa + "\n" + raya + "\n\n";
    r += " NOTAS DE LA SUBCUENTA " + codigo + " - " + titulo;
    if (personal) r += " - " + nif;
    r += "\n" + raya + "\n\n" + texto + "\n\n" + raya + "\n";
    return r;
}

} // namespace kovra::subcuentas
