#include "accounts/SubCrea.h"

#include "accounts/Disposicion.h"
#include "core/data/ComunKovUfeCuentas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/Mutilidades.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

namespace kovra::subcuentas {
namespace {

bool empieza(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
std::string recorta(const std::string& s) { return std::string(os::trimBlanks(s)); }
std::string primera(const std::string& s) { return s.empty() || s[0] == ' ' ? std::string() : s.substr(0, 1); }

} // namespace

const std::vector<std::string>& ClsSubCrea::TiposVenta()
{
    static const std::vector<std::string> tipos = {"  - Exenta art. 20",
                                                   "E - Entrega  Intrac. exentas",
                                                   "M - Ent. Intrac. posterior importación exenta",
                                                   "H - Ent. Intrac. Post. importación exenta efec. Repres legal",
                                                   "T - Operación Triangular ",
                                                   "S - Prest. servicio UE ",
                                                   "X - Exportaciones",
                                                   "Z - Op. No sujeta TAI Reglas Localización",
                                                   "N - Op. No sujeta Art. 7.14, otros",
                                                   "I - Sujeta - No exenta - Inv. Suj. Pasivo",
                                                   "O - Op. asimiladas a las exportaciones",
                                                   "R - Regímenes aduaneros y fiscales",
                                                   "F - Otros / Zonas francas y depósitos"};
    return tipos;
}

const std::vector<std::string>& ClsSubCrea::ClavesProrrata()
{
    static const std::vector<std::string> claves = {" .- Pedir en cada apunte", "E.- Operaciones Exentas",
                                                    "N.- Operaciones No exenta", "C.- Comunes a todas las operaciones"};
    return claves;
}

ClsSubCrea::ClsSubCrea(const std::string& codigo) : cuenta_(recorta(codigo))
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT may_titulo, May_CobEfec, may_cta, may_banco, iban, bic, May_DesOM FROM mayor "
                          "WHERE may_cuenta = ?",
                          0, CadenaConexionEmpresa, {cuenta_});
    nuevo_ = rs.eof();
    if (!nuevo_) {
        Descripcion = rs.text("may_titulo");
        CobEfec = rs.isNull("May_CobEfec") ? "N" : rs.text("May_CobEfec");
        CuentaBanco = rs.text("may_cta");
        Banco = rs.text("may_banco");
        Iban = rs.text("iban");
        Bic = rs.text("bic");
        Medio = rs.text("May_DesOM");
    }
    ModSQL::CierraRecordset(rs);
}

std::string ClsSubCrea::Titulo() const
{
    const std::string plan = cuenta_.substr(0, std::min<std::size_t>(5, cuenta_.size()));
    return "( " + plan + " ) " + ComunKovUfe::DameTituloPlan(plan);
}

bool ClsSubCrea::TienePlan() const
{
    return ModSQL::ExistenDatos("SELECT Plan_cta FROM Plan WHERE Plan_cta = ?", CadenaConexionEmpresa,
                                {cuenta_.substr(0, std::min<std::size_t>(5, cuenta_.size()))});
}

bool ClsSubCrea::MuestraVenta() const { return empieza(cuenta_, "700") || empieza(cuenta_, "701") || empieza(cuenta_, "705"); }
bool ClsSubCrea::MuestraProrrata() const { return AplicaProrrata && EsGastoProrrata(cuenta_); }
bool ClsSubCrea::MuestraRetencion() const { return empieza(cuenta_, "4751") || empieza(cuenta_, "473"); }
bool ClsSubCrea::MuestraBanco() const { return empieza(cuenta_, "572"); }
bool ClsSubCrea::MuestraCaja() const { return empieza(cuenta_, "570"); }

bool ClsSubCrea::Valida()
{
    if (!recorta(Banco + CuentaBanco).empty()) {
        std::string correctos;
        if (!Mutilidades::CompruebaCcc(recorta(Banco), recorta(CuentaBanco), correctos) &&
            os::interaction().message("Código de cuenta bancaria erróneo\r\n¿Desea continuar de todas formas?", 36, "") != 6)
            return false;
    }
    CompletaIbanBic();
    return true;
}

void ClsSubCrea::CompletaIbanBic()
{
    if (!recorta(Banco + CuentaBanco).empty()) Iban = Mutilidades::CompruebaIban(recorta(Banco) + recorta(CuentaBanco), Iban);
    if (recorta(Iban).size() < 25) Bic = Mutilidades::DameBic(recorta(Banco));
}

bool ClsSubCrea::Grabar()
{
    if (recorta(Descripcion).empty()) {
        os::interaction().message("Debe especificar la descripción", 64, "");
        return false;
    }
    // A hidden list keeps its first item (a blank).
    const std::string intra = MuestraVenta() ? primera(TiposVenta().at(TipoVenta)) : std::string();
    const std::string prorrata = MuestraProrrata() ? primera(ClavesProrrata().at(Prorrata)) : std::string();
    if (!Valida()) return false;
    if (nuevo_) {
        // The bank code and account and the cash-collection mode typed for a
        // new code are stored too, not only the IBAN derived from them.
        std::string columnas = "may_cuenta, may_titulo, may_intra, may_Prorra";
        db::Params v{cuenta_, Descripcion, intra, prorrata};
        if (MuestraRetencion()) {
            columnas += ", may_pr";
            v.push_back(std::string(DesactivaRetencion ? "S" : "N"));
        }
        columnas += ", iban, bic, May_DesOM, May_CobEfec, may_banco, may_cta";
        v.insert(v.end(), {Iban, Bic, Medio, MuestraCaja() ? CobEfec : std::string(), Banco, CuentaBanco});
        ModSQL::EjecutaSql("INSERT INTO mayor (" + columnas + ") VALUES (?, ?, ?, ?" + (MuestraRetencion() ? ", ?" : "") +
                               ", ?, ?, ?, ?, ?, ?)",
                           CadenaConexionEmpresa, true, v);
        nuevo_ = false;
    } else {
        ModSQL::EjecutaSql("UPDATE mayor SET may_titulo = ?, May_CobEfec = ?, may_banco = ?, may_cta = ?, iban = ?, bic = ?, "
                           "May_DesOM = ? WHERE may_cuenta = ?",
                           CadenaConexionEmpresa, true, {Descripcion, CobEfec, Banco, CuentaBanco, Iban, Bic, Medio, cuenta_});
    }
    return true;
}

} // namespace kovra::subcuentas
