#include "journal/ComandosDiario.h"

#include "core/data/ComunCEjercicio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/RowSet.h"
#include "platform/db/Dialect.h"
#include "platform/os/Number.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>

namespace kovra::journal {
namespace {

const std::string kSalto = "\r\n";

std::string mayusculas(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

db::Value marca(bool b) { return db::Value{std::string(b ? "S" : "N")}; }

} // namespace

std::string TextoNumeroLineas(std::int64_t lineas)
{
    std::string n = os::formatNumberPicture(static_cast<double>(lineas), "#,###,##0");
    if (n.size() < 9) n.insert(0, 9 - n.size(), ' ');
    return "Nº de Líneas del diario: " + n;
}

std::int64_t NumeroLineasDiario()
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT COUNT(dia_asien) As t FROM diario WHERE ejer = ?", 0, CadenaConexionEmpresa,
                          {db::Value{std::int64_t{ComunC::AnoActual()}}});
    std::int64_t t = 0;
    if (!rs.eof() && !rs.isNull("t")) t = rs.integer("t");
    ModSQL::CierraRecordset(rs);
    return t;
}

std::string FicheroConfLiquidacion(const std::string& carpetaDatos)
{
    std::string carpeta = carpetaDatos;
    const auto barra = carpeta.rfind('\\');
    if (mayusculas(carpeta).find("BDVARNEL") == std::string::npos && barra != std::string::npos)
        carpeta = carpeta.substr(0, barra);
    return carpeta + "\\Kovra.ini";
}

std::string MensajeSinConfLiquidacion(bool antesDeContabilizar)
{
    return std::string(antesDeContabilizar ? "Debe configurar las cuentas antes de hacer la importación."
                                           : "Debe configurar las cuentas a nivel general antes de hacerlo por empresa.") +
           kSalto + kSalto + "Seleccione la opción: " + kSalto +
           "   Configuración asiento liquidación de IVA en el menú utilidades de la pantalla principal." + kSalto + kSalto;
}

bool EmpresaHaceModelo303()
{
    return ModSQL::ExistenDatos("SELECT EjerKovra.Per3031t FROM EmpKovra INNER JOIN EjerKovra ON EmpKovra.Emp_Cod = "
                                "EjerKovra.Emp WHERE EjerKovra.Ejer = ? AND EmpKovra.Emp_Cod = ? AND EmpKovra.apli = 'C' "
                                "AND EmpKovra.Emp_M300 = 'S'",
                                CadenaConexionEmpreKovra,
                                {db::Value{std::int64_t{ComunC::AnoActual()}}, db::Value{std::int64_t{CodEmpresa}}});
}

OpcionesDiario LeeOpcionesDiario()
{
    OpcionesDiario o;
    o.verSoloApunte = VerSoloApunte;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT emp_fec, emp_cmpc, emp_regpr2, emp_cmpcper, emp_camb_fis, emp_mod_pla, emp_imp0 "
                          "FROM EmpKovra WHERE Emp_cod = ? AND Apli = 'C'",
                          0, CadenaConexionEmpreKovra, {db::Value{std::int64_t{CodEmpresa}}});
    if (!rs.eof()) {
        const auto tick = [&rs](const char* c) { return os::trimmed(ZraRCom::NuloACadena(rs.value(c))) == "S"; };
        o.complementarConcepto = tick("emp_cmpc");
        o.centrosHabilitados = tick("emp_regpr2");
        o.nombreCuentaTodasLineas = tick("emp_cmpcper");
        o.modificaDatosFiscales = tick("emp_camb_fis");
        o.pantallaPlazos = tick("emp_mod_pla");
        o.ocultarAlertaImporteCero = tick("emp_imp0");
        if (!rs.isNull("emp_fec") && !ZraRCom::EsFechaVacia(rs.date("emp_fec"))) o.fechaControl = rs.date("emp_fec");
    }
    ModSQL::CierraRecordset(rs);
    AjustaOpciones(o);
    return o;
}

void AjustaOpciones(OpcionesDiario& o)
{
    if (!o.complementarConcepto) o.nombreCuentaTodasLineas = false;
}

void GrabaOpcionesDiario(const OpcionesDiario& entrada)
{
    OpcionesDiario o = entrada;
    AjustaOpciones(o);
    const bool hayFecha = !ZraRCom::EsFechaVacia(o.fechaControl);
    ModSQL::EjecutaSql("UPDATE EmpKovra SET emp_cmpcper = ?, emp_cmpc = ?, emp_regpr2 = ?, emp_camb_fis = ?, "
                       "emp_mod_pla = ?, emp_imp0 = ?, emp_fec = ? WHERE Emp_cod = ? AND Apli = 'C'",
                       CadenaConexionEmpreKovra, true,
                       {marca(o.nombreCuentaTodasLineas), marca(o.complementarConcepto), marca(o.centrosHabilitados),
                        marca(o.modificaDatosFiscales), marca(o.pantallaPlazos), marca(o.ocultarAlertaImporteCero),
                        hayFecha ? db::Value{o.fechaControl} : db::Value{}, db::Value{std::int64_t{CodEmpresa}}});
    CentrosHabilitados = o.centrosHabilitados;
    VerSoloApunte = o.verSoloApunte;
    ComplementarConcepto = o.complementarConcepto;
    NombreCuentaTodasLineas = o.nombreCuentaTodasLineas;
    FechaControl = hayFecha ? o.fechaControl : ZraRCom::FechaVacia();
    // A control date given (or cleared) here counts from now on, not only
    // after the company is opened again.
    HayFechaControl = hayFecha;
    OcultarAlertaImporteCero = o.ocultarAlertaImporteCero;
    CambioDatosFiscales = o.modificaDatosFiscales;
    PantallaPlazos = o.pantallaPlazos;
}

std::string PrimeraSubcuenta(const std::string& prefijo)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT MIN(MAY_CUENTA) AS c FROM Mayor WHERE MAY_CUENTA LIKE ?", 0, CadenaConexionEmpresa,
                          {db::Value{db::Dialect::likeEscape(prefijo) + "%"}});
    std::string c;
    if (!rs.eof() && !rs.isNull("c")) c = rs.text("c");
    ModSQL::CierraRecordset(rs);
    return c.empty() ? prefijo : c;
}

} // namespace kovra::journal
