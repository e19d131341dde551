#include "companies/ElegirEmpresa.h"

#include "core/common/ModNBDSql.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/ModSQL.h"
#include "platform/db/Connection.h"

#include <sstream>

namespace kovra::companies {
namespace {

bool esCodigo(const std::string& s)
{
    return !s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string::npos;
}

std::vector<std::int64_t> codigosRecientes(const std::string& recientes)
{
    std::vector<std::int64_t> r;
    std::stringstream in(recientes);
    for (std::string p; std::getline(in, p, ',');) {
        while (!p.empty() && p.front() == ' ') p.erase(0, 1);
        while (!p.empty() && p.back() == ' ') p.pop_back();
        if (esCodigo(p)) r.push_back(std::stoll(p));
    }
    return r;
}

// The notes mark: 'A' when an activity code is not a class of the CNAE table
// (only when that table can be read), otherwise 'S' when the company has a
// note attached to an entry of the open year.
db::SqlText expresionNotap(bool conCnae, std::int64_t ejercicio)
{
    const auto& dialecto = db::Connection(CadenaConexionEmpreKovra).dialect();
    const std::string nota = "EXISTS (SELECT 1 FROM Varnel.notas n WHERE n.Emp = " + dialecto.castToText("e.emp_cod") +
                             " "
                             "AND n.Apli = 'C' AND n.Ejer = ? AND n.Apte IS NOT NULL AND n.Apte <> 0)";
    std::string r = "CASE ";
    if (conCnae) {
        r += "WHEN (";
        const char* columnas[] = {"emp_cnae_4", "emp_cnae2_4", "emp_cnae3_4", "emp_cnae4_4", "emp_cnae5_4", "emp_cnae6_4"};
        bool primera = true;
        for (const char* c : columnas) {
            if (!primera) r += " OR ";
            primera = false;
            r += std::string("(coalesce(e.") + c + ", '') <> '' AND NOT EXISTS (SELECT 1 FROM Comun.CNAE2009 k WHERE k.Codigo = e." +
                 c + "))";
        }
        r += ") THEN 'A' ";
    }
    db::SqlText t;
    t.append(r);
    if (ModSQL::ExisteTabla("notas", "Emp, Apli, Apte, Ejer", CadenaConexionVarnel))
        t.append("WHEN " + nota + " THEN 'S' ", {db::Value{ejercicio}});
    t.append("ELSE 'N' END");
    return t;
}

} // namespace

const std::vector<std::string>& CamposElegir()
{
    static const std::vector<std::string> c = {"Emp_cod", "Emp_nom", "Emp_cif", "Emp_niv_08", "emp_tipbal", "notap"};
    return c;
}

std::string TipoBalance(const std::string& tipo)
{
    if (tipo == "A") return "Abreviado";
    if (tipo == "P") return "Pyme";
    if (tipo == "S") return "Sin A. Lucro";
    return tipo;
}

db::SqlText SentenciaEmpresas(const OrdenElegir& orden, bool soloRecientes, const std::string& recientes)
{
    const bool conCnae = ModSQL::ExisteTabla("CNAE2009", "Codigo", CadenaConexionComun);
    std::int64_t ejercicio = 0;
    try {
        ejercicio = std::stoll(EjercicioActual);
    } catch (const std::exception&) {
    }

    db::SqlText interior;
    interior.append("SELECT e.emp_cod AS Emp_cod, " + ComunKovUfe::ExpNombre("Emp_nom", "d") +
                    ", e.emp_cif AS Emp_cif, e.emp_niv_08 AS Emp_niv_08, e.emp_fec AS emp_fec, e.emp_cmpc AS emp_cmpc, "
                    "e.emp_regpr2 AS emp_regpr2, e.emp_tipbal AS emp_tipbal, e.Emp_Mag AS Emp_Mag, ");
    const db::SqlText notap = expresionNotap(conCnae, ejercicio);
    interior.append(notap.sql + " AS notap ", notap.params);
    // The year condition names emp_baja unqualified: only EmpKovra has it.
    interior.append("FROM EmpKovra e INNER JOIN DirKov d ON e.emp_cif = d.dir_nif AND e.ndir = d.dir_ndir "
                    "WHERE e.Apli = 'C' AND " +
                    ModComKovUfeRen::FiltroEmpresasActivas(false));
    const CondicionSql denegadas = ModNBDSql::EmpresasDenegadas("e.emp_cod", true, true);
    interior.append(denegadas.sql, denegadas.params);

    db::SqlText s;
    s.append("SELECT Emp_cod, Emp_nom, Emp_cif, Emp_niv_08, emp_fec, emp_cmpc, emp_regpr2, Emp_Mag, emp_tipbal, notap "
             "FROM (" + interior.sql + ") Empresas WHERE ",
             interior.params);
    const auto codigos = codigosRecientes(recientes);
    if (soloRecientes && !codigos.empty()) {
        s.append("Emp_cod IN (");
        for (std::size_t i = 0; i < codigos.size(); ++i) s.append(i ? ", ?" : "?", {db::Value{codigos[i]}});
        s.append(")");
    } else {
        s.append("1 = 1");
    }
    const auto& campos = CamposElegir();
    const std::size_t c = orden.columna >= 0 && std::size_t(orden.columna) < campos.size() ? std::size_t(orden.columna) : 0;
    s.append(" ORDER BY " + campos[c] + (orden.descendente ? " DESC" : ""));
    if (c != 0) s.append(", Emp_cod");
    return s;
}

std::vector<FilaElegir> EmpresasElegibles(const OrdenElegir& orden, bool soloRecientes, const std::string& recientes)
{
    std::vector<FilaElegir> filas;
    if (!ModSQL::ExisteTabla("EmpKovra", "emp_cod", CadenaConexionEmpreKovra) ||
        !ModSQL::ExisteTabla("DirKov", "dir_nif", CadenaConexionEmpreKovra))
        return filas;
    const db::SqlText s = SentenciaEmpresas(orden, soloRecientes, recientes);
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, s.sql, 0, CadenaConexionEmpreKovra, s.params);
    for (; !rs.eof(); rs.moveNext()) {
        FilaElegir f;
        f.codigo = static_cast<std::int32_t>(rs.integer("Emp_cod"));
        f.nombre = rs.text("Emp_nom");
        f.cif = rs.text("Emp_cif");
        f.nivel = static_cast<int>(rs.integer("Emp_niv_08"));
        f.tipo = TipoBalance(rs.text("emp_tipbal"));
        f.notap = rs.text("notap");
        filas.push_back(std::move(f));
    }
    ModSQL::CierraRecordset(rs);
    return filas;
}

std::string AvisoCnae(const std::string& notap)
{
    return notap == "A" ? "Revise el CNAE 2009 de la empresa. Datos de Empresa (Datos fiscales)" : "";
}

PasoEscape Escape(bool verRecientes, bool hayFiltros)
{
    if (verRecientes) return PasoEscape::QuitaRecientes;
    if (hayFiltros) return PasoEscape::QuitaFiltros;
    return PasoEscape::CierraPrograma;
}

Arranque PrimeraActivacion(std::int32_t codEmpresa, bool crearEmpresa, const std::string& nifNuevaEmpresa)
{
    if (codEmpresa == 0) return Arranque::Nada;
    if (crearEmpresa || nifNuevaEmpresa.find_first_not_of(' ') != std::string::npos) return Arranque::CreaEmpresa;
    return Arranque::AbreEmpresa;
}

} // namespace kovra::companies
