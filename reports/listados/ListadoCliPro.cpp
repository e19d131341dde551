#include "reports/listados/ListadoCliPro.h"

#include "core/data/ComunKovUfeDirectorio.h"
#include "platform/db/Connection.h"
#include "platform/os/Text.h"

namespace kovra::listados {
namespace {

bool esTitulo(const EntradaCatalogo& e) { return os::upperCase(e.campo) == kCampoTitulo; }

std::string nombreCompleto() { return ComunKovUfe::ExpNombre("", "dirkov"); }

std::string texto(const db::Value& v)
{
    if (db::isNull(v)) return {};
    if (auto s = std::get_if<std::string>(&v)) return *s;
    if (auto d = std::get_if<db::Date>(&v)) return d->dmy();
    if (auto i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
    return db::toText(v);
}

} // namespace

RangoCliPro RangoPorTipo(const std::string& tipo, int nivel)
{
    const auto resto = static_cast<std::size_t>(std::max(nivel - 3, 0));
    if (tipo == "Proveedores") return {"400" + std::string(resto, '0'), "410" + std::string(resto, '9'), "LISTADO DE PROVEEDORES"};
    return {"430" + std::string(resto, '0'), "440" + std::string(resto, '9'), "LISTADO DE CLIENTES"};
}

ConsultaCliPro ComponeConsulta(const SeleccionColumnas& s, const CriteriosCliPro& c)
{
    ConsultaCliPro q;
    std::string columnas;
    int n = 0;
    for (std::size_t i : s.orden()) {
        const EntradaCatalogo& e = s.catalogo()[i];
        if (!columnas.empty()) columnas += ", ";
        // The name column carries its fallback: the subaccount's title when
        // the subaccount has no directory entry.
        columnas += esTitulo(e) ? "CASE WHEN dirkov.dir_nif IS NULL THEN mayor.may_titulo ELSE " + nombreCompleto() +
                                      " END AS c" + std::to_string(n)
                                : e.campo + " AS c" + std::to_string(n);
        ++n;
    }
    q.sql = "SELECT " + columnas + " FROM mayor " + ComunKovUfe::JoinDirKov("", "dirkov");
    // The directory join is made outer: a subaccount without an entry is listed.
    if (q.sql.find("INNER JOIN") != std::string::npos) q.sql.replace(q.sql.find("INNER JOIN"), 10, "LEFT JOIN");
    q.sql += "WHERE (left(mayor.may_cuenta, 2) IN ('40', '41', '43', '44', '49') OR left(mayor.may_cuenta, 3) IN "
             "('523', '524')) AND mayor.may_cuenta >= ? AND mayor.may_cuenta <= ?";
    q.params = {c.cuentaInicial, c.cuentaFinal};
    if (c.soloAlertas) q.sql += " AND mayor.may_alerta IS NOT NULL AND mayor.may_alerta <> ''";
    if (c.ordenacion < s.orden().size()) {
        const EntradaCatalogo& e = s.catalogo()[s.orden()[c.ordenacion]];
        q.sql += " ORDER BY " + (esTitulo(e) ? std::string("c") + std::to_string(c.ordenacion) : e.campo);
    }
    return q;
}

ListadoLeido LeeListado(const std::string& cadena, const SeleccionColumnas& s, const CriteriosCliPro& c)
{
    ListadoLeido l;
    for (std::size_t i : s.orden()) {
        const EntradaCatalogo& e = s.catalogo()[i];
        l.titulos.push_back(e.titulo);
        l.anchos.push_back(esTitulo(e) ? kAnchoTitulo : e.ancho);
    }
    l.cabecera = LineaFija(l.titulos, l.anchos);
    const ConsultaCliPro q = ComponeConsulta(s, c);
    db::RowSet rs = db::Connection(cadena).query(q.sql, q.params, db::CursorKind::ForwardOnly);
    const int cols = rs.fieldCount();
    for (; !rs.eof(); rs.moveNext()) {
        std::vector<db::Value> fila;
        fila.reserve(static_cast<std::size_t>(cols));
        for (int k = 0; k < cols; ++k) fila.push_back(rs.value(k));
        l.filas.push_back(std::move(fila));
    }
    return l;
}

std::vector<std::string> ListadoLeido::lineas() const
{
    std::vector<std::string> out;
    out.reserve(filas.size());
    std::vector<std::string> textos(anchos.size());
    for (const auto& f : filas) {
        for (std::size_t k = 0; k < textos.size(); ++k) textos[k] = k < f.size() ? os::trimmed(texto(f[k])) : "";
        out.push_back(LineaFija(textos, anchos));
    }
    return out;
}

report::Report InformeCliPro(const std::filesystem::path& layout, const ListadoLeido& l, const std::string& empresa,
                             const CriteriosCliPro& c, const db::Date& hoy)
{
    report::Report r = report::Report::load(layout);
    report::Table t;
    t.columns = {"Resul"};
    for (auto& linea : l.lineas()) t.rows.push_back({std::move(linea)});
    r.setData(std::move(t));
    r.setFormulaValue("empresa", empresa);
    r.setFormulaValue("fecha", hoy.dmy());
    r.setFormulaValue("titulo", c.titulo);
    r.setFormulaValue("cabecera", l.cabecera);
    r.setFormulaValue("FecLis", c.fechaListado.dmy());
    return r;
}

report::Hoja HojaCliPro(const ListadoLeido& l, const std::string& titulo, const std::string& nombreEmpresa)
{
    report::Hoja h;
    h.nombre = titulo;
    h.cabecera = {titulo + " " + nombreEmpresa};
    h.titulosEnMayusculas = true;
    for (const auto& t : l.titulos) h.columnas.push_back({t, "", 0});
    h.filas = l.filas;
    for (auto& f : h.filas)
        for (auto& v : f)
            if (auto s = std::get_if<std::string>(&v)) *s = os::trimmed(*s); // fixed-length texts keep no blanks
    return h;
}

} // namespace kovra::listados
