#include "reports/Etiquetas.h"
#include "platform/os/ProcessState.h"

#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/os/Text.h"
#include "platform/report/Expression.h"
#include "platform/report/Format.h"

#include <algorithm>

namespace Etiquetas {
namespace {

using kovra::db::Value;
using kovra::report::Table;

OrigenEmpresas& origen()
{
    static OrigenEmpresas o;
    return o;
}

[[maybe_unused]] const bool registrado = [] {
    kovra::os::registerStateObject("Etiquetas::origen", origen());
    return true;
}();

std::string trim(std::string s) { return kovra::os::trimmed(s); }

std::string unir(std::initializer_list<std::string> partes, const char* separador)
{
    std::string out;
    for (const auto& p : partes) {
        const std::string t = trim(p);
        if (t.empty()) continue;
        if (!out.empty()) out += separador;
        out += t;
    }
    return out;
}

kovra::db::FieldInfo campo(const char* nombre, int tipo = kovra::db::FieldType::WChar)
{
    kovra::db::FieldInfo f;
    f.name = nombre;
    f.type = tipo;
    return f;
}

} // namespace

const std::vector<std::string>& Formatos()
{
    static const std::vector<std::string> f = {"Etiqueta 57159", "Etiqueta 10X2",  "Etiqueta 6X3",
                                               "Etiqueta 8X3",   "Etiqueta 70X37", "Etiqueta Nom Comercial 10X2"};
    return f;
}

std::string FicheroFormato(const std::string& formato)
{
    std::string f = formato;
    std::replace(f.begin(), f.end(), ' ', '_');
    return f + ".rpt";
}

std::string ExpNombre(const std::string& ape1, const std::string& ape2, const std::string& nombre)
{
    return unir({ape1, ape2, nombre}, " ");
}

Table SPLstEtiq(const Table& empresas, const kovra::db::Params& p)
{
    auto param = [&](std::size_t i) { return i < p.size() ? p[i] : Value{}; };
    const double desde = kovra::report::toNumber(param(0));
    const double hasta = kovra::report::toNumber(param(1));
    const std::string apli = kovra::db::toText(param(2));
    const bool conBajas = kovra::db::toText(param(3)) == "S";
    const int ejercicio = static_cast<int>(kovra::report::toNumber(param(4)));

    auto col = [&](const char* n) { return empresas.column(n); };
    const int cCod = col("emp_cod"), cApli = col("apli"), cBaja = col("emp_baja"), cNif = col("emp_cif");
    const int cApe1 = col("dir_ape1"), cApe2 = col("dir_ape2"), cNom = col("dir_nom"), cRaz = col("dir_raz");
    const int cSig = col("dir_sig"), cDom = col("dir_dom"), cNum = col("dir_num"), cEsc = col("dir_esc");
    const int cPis = col("dir_pis"), cPue = col("dir_pue"), cCpo = col("dir_cpo"), cPob = col("dir_pob");
    const int cPro = col("dir_pro");

    std::vector<std::pair<double, std::vector<Value>>> filas;
    for (const auto& row : empresas.rows) {
        auto v = [&](int c) { return c >= 0 && static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : Value{}; };
        auto t = [&](int c) { return kovra::db::toText(v(c)); };
        const double cod = kovra::report::toNumber(v(cCod));
        if (cod < desde || cod > hasta) continue;
        if (cApli >= 0 && !kovra::report::sameName(trim(t(cApli)), apli)) continue;
        if (!conBajas) {
            // Active in the year: no deregistration, an empty date, or one not
            // before the year.
            const Value baja = v(cBaja);
            if (std::holds_alternative<kovra::db::Date>(baja)) {
                const auto& d = std::get<kovra::db::Date>(baja);
                if (!kovra::report::isEmptyDate(d) && d.year < ejercicio) continue;
            }
        }
        std::string domicilio = unir({t(cSig), t(cDom)}, " ");
        if (!trim(t(cNum)).empty()) domicilio += (domicilio.empty() ? "" : ", ") + trim(t(cNum));
        const std::string resto = unir({t(cEsc), t(cPis), t(cPue)}, " ");
        if (!resto.empty()) domicilio += (domicilio.empty() ? "" : " ") + resto;
        filas.push_back({cod,
                         {v(cCod), ExpNombre(t(cApe1), t(cApe2), t(cNom)), trim(t(cRaz)), domicilio, trim(t(cCpo)),
                          trim(t(cPob)), trim(t(cPro)), trim(t(cNif))}});
    }
    std::stable_sort(filas.begin(), filas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Table out;
    out.columns = {"emp_cod", "Nombre", "NomComercial", "Domicilio", "CodPostal", "Poblacion", "Provincia", "Nif"};
    for (auto& f : filas) out.rows.push_back(std::move(f.second));
    return out;
}

void setOrigenEmpresas(OrigenEmpresas o) { origen() = std::move(o); }

Table LeeEmpresas(kovra::db::Connection& conexion)
{
    if (origen()) return origen()(conexion);
    kovra::db::RowSet rs = conexion.query(
        "SELECT e.emp_cod, e.apli, e.emp_baja, e.emp_cif, d.dir_ape1, d.dir_ape2, d.dir_nom, d.dir_raz, d.dir_sig, "
        "d.dir_dom, d.dir_num, d.dir_esc, d.dir_pis, d.dir_pue, d.dir_cpo, d.dir_pob, d.dir_pro "
        "FROM EmpKovra e LEFT JOIN DirKov d ON d.dir_nif = e.emp_cif AND d.dir_ndir = e.ndir");
    Table t;
    for (const auto& f : rs.fields()) t.columns.push_back(f.name);
    const auto& values = rs.rawValues();
    const std::size_t w = t.columns.size();
    for (std::size_t i = 0; w && i + w <= values.size(); i += w)
        t.rows.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(i), values.begin() + static_cast<std::ptrdiff_t>(i + w));
    return t;
}

} // namespace Etiquetas

namespace kovra::reports {

void registerProcedures(db::ProcedureRegistry& registry)
{
    registry.add("SPLstEtiq", [](db::Connection& conexion, const db::Params& parametros) {
        const report::Table t = Etiquetas::SPLstEtiq(Etiquetas::LeeEmpresas(conexion), parametros);
        std::vector<db::FieldInfo> campos;
        for (const auto& c : t.columns)
            campos.push_back(Etiquetas::campo(c.c_str(), c == "emp_cod" ? db::FieldType::Integer : db::FieldType::WChar));
        return db::RowSet(std::move(campos), t.rows);
    });
}

} // namespace kovra::reports
