#include "reports/listados/ListadoEmpresas.h"

#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/SqlText.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace kovra::listados {
namespace {

enum class Clase { Generico, Nombre, Fecha, Tip300, Tip349, Epigrafes, Cricp, Cnae, Notas };

Clase claseDe(const std::string& campo)
{
    const std::string c = os::upperCase(os::trimmed(campo));
    if (c == "NOMBRE") return Clase::Nombre;
    if (c == "EMP_ALTA" || c == "EMP_BAJA") return Clase::Fecha;
    if (c == "EMP_TIP300") return Clase::Tip300;
    if (c == "EMP_TIP349") return Clase::Tip349;
    if (c == "EMP_EPIGRAFES") return Clase::Epigrafes;
    if (c == "CRICP") return Clase::Cricp;
    if (c == "EMP_CNAE") return Clase::Cnae;
    if (c == "NOTAS") return Clase::Notas;
    return Clase::Generico;
}

// A column of one of the three rows, possibly qualified by its alias; the
// catalogue is a text file, so nothing else enters the statement from it.
bool esNombreColumna(const std::string& s)
{
    return !s.empty() && !std::isdigit(static_cast<unsigned char>(s[0])) &&
           std::all_of(s.begin(), s.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
           });
}

std::string expresionCnae()
{
    std::string e = "CASE";
    const char* columnas[] = {"emp_cnae_4", "emp_cnae2_4", "emp_cnae3_4", "emp_cnae4_4", "emp_cnae5_4"};
    for (int i = 0; i < 5; ++i)
        e += std::string(" WHEN empkovra.ActPrinc") + std::to_string(i + 1) + " = 'S' THEN empkovra." + columnas[i];
    return e + " ELSE empkovra.emp_cnae6_4 END";
}

std::string texto(const db::Value& v)
{
    if (db::isNull(v)) return {};
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto d = std::get_if<db::Date>(&v)) return ZraRCom::EsFechaVacia(*d) ? std::string() : d->dmy();
    return db::toText(v);
}

// What the query gives each result column, in order.
struct Plan {
    std::vector<ColumnaEmpresas> columnas;
    std::vector<Clase> clases; // per result column
    std::string cabecera;
    std::vector<std::string> cabeceras; // the heading line's pieces
    std::vector<int> anchosCabecera;
    db::SqlText select;
    int columnaOrden = -1;    // result column the chosen sort reads
    bool ordenEpigrafes = false;
    bool conNotas = false;
};

Plan planDe(const SeleccionColumnas& s, const CriteriosEmpresas& c, bool conRamas, bool conNotas)
{
    Plan p;
    const std::int64_t ejercicio = c.ejercicio;
    std::string lista;
    int n = 0;
    auto anade = [&](const std::string& expr, const db::Params& valores, ColumnaEmpresas col, Clase clase) {
        lista += (lista.empty() ? "" : ", ") + expr + " AS c" + std::to_string(n++);
        p.select.params.insert(p.select.params.end(), valores.begin(), valores.end());
        p.columnas.push_back(std::move(col));
        p.clases.push_back(clase);
    };
    for (std::size_t k = 0; k < s.orden().size(); ++k) {
        const EntradaCatalogo& e = s.catalogo()[s.orden()[k]];
        const Clase clase = claseDe(e.campo);
        const bool esOrden = k == c.ordenacion;
        if (clase != Clase::Notas) {
            p.cabeceras.push_back(e.titulo);
            p.anchosCabecera.push_back(e.ancho);
        }
        if (esOrden) p.columnaOrden = n;
        switch (clase) {
        case Clase::Nombre:
            anade(ComunKovUfe::ExpNombre("", "dirkov"), {}, {e.titulo, 60, false, false}, clase);
            break;
        case Clase::Fecha:
            anade("empkovra." + os::lowerCase(os::trimmed(e.campo)), {}, {e.titulo, 10, false, false}, clase);
            break;
        case Clase::Tip300:
        case Clase::Tip349: {
            const std::string modelo = clase == Clase::Tip300 ? "303" : "349";
            for (int q = 1; q <= 4; ++q) {
                if (q > 1) {
                    p.cabeceras.push_back(std::to_string(q) + "T" + modelo);
                    p.anchosCabecera.push_back(5);
                }
                anade("ejerkovra.Per" + modelo + std::to_string(q) + "T", {},
                      {std::to_string(q) + "T" + modelo, 5, false, false}, clase);
            }
            break;
        }
        case Clase::Epigrafes:
            // Filled after the read, from the activities in their order.
            anade("''", {}, {e.titulo, 50, false, false}, clase);
            if (esOrden) p.ordenEpigrafes = true;
            break;
        case Clase::Cricp:
            if (conRamas)
                anade("(SELECT max(coalesce(r.Ram_cricp, 'N')) FROM Ramas r WHERE r.Ram_Emp = empkovra.emp_cod AND "
                      "r.Ejer = ?)",
                      {db::Value{ejercicio}}, {e.titulo, 4, true, false}, clase);
            else
                anade("''", {}, {e.titulo, 4, true, false}, clase);
            break;
        case Clase::Cnae:
            anade(expresionCnae(), {}, {e.titulo, 4, true, false}, clase);
            break;
        case Clase::Notas:
            p.conNotas = true;
            anade(conNotas ? "notas.Texto" : "''", {}, {e.titulo, 0, false, true}, clase);
            break;
        case Clase::Generico:
            if (!esNombreColumna(os::trimmed(e.campo)))
                throw CampoNoValido("el campo " + e.campo + " no es una columna");
            anade(os::trimmed(e.campo), {}, {e.titulo, e.ancho, false, false}, clase);
            break;
        }
    }
    p.cabecera = LineaFija(p.cabeceras, p.anchosCabecera);
    p.select.sql = "SELECT " + lista + ", empkovra.emp_cod AS emp_cod";
    return p;
}

db::SqlText consulta(const Plan& p, const CriteriosEmpresas& c, bool conNotas, const db::Dialect& dialecto)
{
    db::SqlText q = p.select;
    q.append(" FROM EmpKovra empkovra " + ComunKovUfe::JoinDirKov("E", "dirkov") +
                 "LEFT JOIN EjerKovra ejerkovra ON ejerkovra.emp = empkovra.emp_cod AND ejerkovra.ejer = ?",
             {db::Value{c.ejercicio}});
    const bool notas = p.conNotas && conNotas;
    if (notas)
        q.append(" LEFT JOIN " + dialecto.qualified("Varnel", "notas") + " notas ON notas.Emp = " +
                 dialecto.castToText("empkovra.emp_cod") +
                 " AND notas.Apli = 'C' AND notas.Apte = 0 AND coalesce(notas.Aux, '') = ''");
    q.append(" WHERE empkovra.Apli = 'C' AND empkovra.emp_cod >= ? AND empkovra.emp_cod <= ?", {c.inicial, c.final_});
    if (c.bajas == '2') q.append(" AND " + ModComKovUfeRen::FiltroEmpresasActivas(false));
    if (c.bajas == '3') q.append(" AND " + ModComKovUfeRen::FiltroEmpresasActivas(true));
    // With the notes the listing goes by company code, whatever was chosen.
    if (p.conNotas || p.columnaOrden < 0 || p.ordenEpigrafes)
        q.append(" ORDER BY empkovra.emp_cod");
    else
        q.append(" ORDER BY c" + std::to_string(p.columnaOrden) + ", empkovra.emp_cod");
    return q;
}

// The tax headings of each company's activities of the year, in their
// order: each preceded by one blank, the whole cut to 60 characters.
std::map<std::int64_t, std::string> epigrafes(db::Connection& con, const CriteriosEmpresas& c)
{
    std::map<std::int64_t, std::string> r;
    db::RowSet rs = con.query("SELECT Ram_Emp, RAM_IAE FROM Ramas WHERE Ejer = ? AND Ram_Emp >= ? AND Ram_Emp <= ? "
                              "ORDER BY Ram_Emp, ram_cod",
                              {c.ejercicio, c.inicial, c.final_}, db::CursorKind::ForwardOnly);
    for (; !rs.eof(); rs.moveNext()) {
        std::string& t = r[rs.integer(0)];
        t += " " + texto(rs.value(1));
    }
    for (auto& [k, t] : r) t = AjustaAncho(t, 60);
    return r;
}

} // namespace

ListadoEmpresas LeeListadoEmpresas(const std::string& cadena, const SeleccionColumnas& s, const CriteriosEmpresas& c)
{
    const bool conRamas = ModSQL::ExisteTabla("Ramas", "Ram_Emp, Ejer, Ram_cricp, RAM_IAE, ram_cod", cadena);
    const bool conNotas = ModSQL::ExisteTabla("Varnel.notas", "Emp, Apli, Apte, Aux, Texto", cadena);
    const Plan p = planDe(s, c, conRamas, conNotas);
    db::Connection con(cadena);
    const db::SqlText q = consulta(p, c, conNotas, con.dialect());
    ListadoEmpresas l;
    l.columnas = p.columnas;
    l.cabecera = p.cabecera;
    l.conNotas = p.conNotas;
    std::map<std::int64_t, std::string> titulosIae;
    const bool hayEpigrafes = std::find(p.clases.begin(), p.clases.end(), Clase::Epigrafes) != p.clases.end();
    if (hayEpigrafes && conRamas) titulosIae = epigrafes(con, c);
    db::RowSet rs = con.query(q.sql, q.params, db::CursorKind::ForwardOnly);
    const std::size_t cols = p.columnas.size();
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<db::Value> fila;
        fila.reserve(cols);
        for (std::size_t k = 0; k < cols; ++k) {
            db::Value v = rs.value(static_cast<int>(k));
            switch (p.clases[k]) {
            case Clase::Fecha:
                if (auto d = std::get_if<db::Date>(&v); d && ZraRCom::EsFechaVacia(*d)) v = db::Value{};
                break;
            case Clase::Epigrafes: {
                const auto it = titulosIae.find(rs.integer(static_cast<int>(cols)));
                v = it == titulosIae.end() ? std::string() : it->second;
                break;
            }
            default:
                if (auto t = std::get_if<std::string>(&v)) *t = os::trimmed(*t);
                break;
            }
            fila.push_back(std::move(v));
        }
        l.filas.push_back(std::move(fila));
    }
    if (p.ordenEpigrafes && !p.conNotas) {
        const auto k = static_cast<std::size_t>(p.columnaOrden);
        std::stable_sort(l.filas.begin(), l.filas.end(),
                         [k](const auto& a, const auto& b) { return texto(a[k]) < texto(b[k]); });
    }
    return l;
}

std::vector<std::string> ListadoEmpresas::lineas() const
{
    std::vector<std::string> out;
    out.reserve(filas.size());
    std::vector<std::string> textos;
    std::vector<int> anchos;
    std::vector<bool> derecha;
    for (const auto& c : columnas)
        if (!c.nota) {
            anchos.push_back(c.ancho);
            derecha.push_back(c.derecha);
        }
    for (const auto& f : filas) {
        textos.clear();
        for (std::size_t k = 0; k < columnas.size() && k < f.size(); ++k)
            if (!columnas[k].nota) textos.push_back(texto(f[k]));
        out.push_back(LineaFija(textos, anchos, derecha));
    }
    return out;
}

std::vector<std::string> ListadoEmpresas::notas() const
{
    std::vector<std::string> out;
    out.reserve(filas.size());
    for (const auto& f : filas) {
        std::string t;
        for (std::size_t k = 0; k < columnas.size() && k < f.size(); ++k)
            if (columnas[k].nota) t = texto(f[k]);
        out.push_back(std::move(t));
    }
    return out;
}

report::Report InformeEmpresas(const std::filesystem::path& layout, const ListadoEmpresas& l, const std::string& titulo,
                               const db::Date& hoy)
{
    report::Report r = report::Report::load(layout);
    report::Table t;
    t.columns = {"Resul", "Notas", "Fila"};
    auto lineas = l.lineas();
    auto notas = l.notas();
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        // The note prints as one line under its company.
        std::replace_if(notas[i].begin(), notas[i].end(), [](char c) { return c == '\r' || c == '\n' || c == '\t'; }, ' ');
        t.rows.push_back({std::move(lineas[i]), os::trimmed(notas[i]), std::int64_t(i + 1)});
    }
    r.setData(std::move(t));
    r.setFormulaValue("fecha", hoy.dmy());
    r.setFormulaValue("titulo", titulo);
    r.setFormulaValue("cabecera", l.cabecera);
    return r;
}

report::Hoja HojaEmpresas(const ListadoEmpresas& l, const std::string& titulo)
{
    report::Hoja h;
    h.nombre = titulo;
    for (const auto& c : l.columnas) h.columnas.push_back({c.titulo, "", 0});
    h.filas = l.filas;
    return h;
}

} // namespace kovra::listados
