#include "companies/Semillas.h"

#include "companies/Esquema.h"
#include "platform/db/Connection.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace kovra::companies::semillas {
namespace {

std::vector<std::string> campos(std::string_view linea)
{
    std::vector<std::string> r;
    std::size_t inicio = 0;
    for (;;) {
        const auto tab = linea.find('\t', inicio);
        r.emplace_back(linea.substr(inicio, tab == std::string_view::npos ? std::string_view::npos : tab - inicio));
        if (tab == std::string_view::npos) return r;
        inicio = tab + 1;
    }
}

// The data lines of a file (comments and empty lines skipped), each split.
std::vector<std::vector<std::string>> lineas(std::string_view nombre)
{
    const std::string_view t = texto(nombre);
    std::vector<std::vector<std::string>> r;
    std::size_t inicio = 0;
    while (inicio < t.size()) {
        auto fin = t.find('\n', inicio);
        if (fin == std::string_view::npos) fin = t.size();
        std::string_view l = t.substr(inicio, fin - inicio);
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        inicio = fin + 1;
        if (l.empty() || l.front() == '#') continue;
        r.push_back(campos(l));
    }
    return r;
}

[[noreturn]] void mal(std::string_view fichero, const std::string& que)
{
    throw std::logic_error("semilla " + std::string(fichero) + ": " + que);
}

bool esCodigo(const std::string& c)
{
    return !c.empty() && c.size() <= 5 && c[0] != '0' && std::all_of(c.begin(), c.end(), [](char x) {
        return x >= '0' && x <= '9';
    });
}

// Account -> (title, marks), in code order.
using Cuadro = std::map<std::string, std::pair<std::string, std::string>>;

Cuadro leeCuadro(std::string_view fichero)
{
    Cuadro r;
    for (auto& f : lineas(fichero)) {
        if (f.size() != 3) mal(fichero, "se esperaban tres campos en la cuenta " + f[0]);
        if (!esCodigo(f[0])) mal(fichero, "cuenta no válida '" + f[0] + "'");
        if (!r.emplace(f[0], std::make_pair(f[2], f[1])).second) mal(fichero, "cuenta repetida " + f[0]);
    }
    return r;
}

bool tieneMarca(const std::string& marcas, char m) { return marcas.find(m) != std::string::npos; }

db::Value valor(const db::ColumnDef& c, const std::string& texto)
{
    using db::ColumnKind;
    switch (c.kind) {
    case ColumnKind::Text:
    case ColumnKind::LongText:
    case ColumnKind::FixedText:
        return texto;
    case ColumnKind::Double:
    case ColumnKind::Numeric:
        if (texto.empty()) return {};
        return std::stod(texto);
    case ColumnKind::Date:
    case ColumnKind::DateTime: {
        if (texto.empty()) return {};
        auto d = db::Date::parseIso(texto);
        if (!d) throw std::logic_error("fecha no válida en una semilla: " + texto);
        return *d;
    }
    default:
        if (texto.empty()) return {};
        std::size_t usados = 0;
        const long long n = std::stoll(texto, &usados);
        if (usados != texto.size()) throw std::logic_error("número no válido en una semilla: " + texto);
        return std::int64_t{n};
    }
}

bool vacia(db::Connection& c, const std::string& tabla) { return !c.exists("SELECT 1 FROM " + tabla); }

// Inserts the rows a batch at a time (one statement of many rows costs one
// round trip to the server).
void inserta(db::Connection& c, const std::string& tabla, const std::string& columnas, std::size_t porFila,
             const std::vector<db::Params>& filas)
{
    constexpr std::size_t kFilasPorLote = 200;
    std::string una = "(";
    for (std::size_t i = 0; i < porFila; ++i) una += i ? ", ?" : "?";
    una += ")";
    for (std::size_t desde = 0; desde < filas.size(); desde += kFilasPorLote) {
        const std::size_t hasta = std::min(filas.size(), desde + kFilasPorLote);
        std::string sql = "INSERT INTO " + tabla + " (" + columnas + ") VALUES ";
        db::Params p;
        for (std::size_t f = desde; f < hasta; ++f) {
            sql += (f == desde ? "" : ", ") + una;
            p.insert(p.end(), filas[f].begin(), filas[f].end());
        }
        c.execute(sql, p);
    }
}

} // namespace

std::string_view texto(std::string_view nombre)
{
    for (const auto& f : ficheros())
        if (f.nombre == nombre) return f.texto;
    throw std::logic_error("no existe la semilla " + std::string(nombre));
}

TablaSemilla leeTabla(std::string_view nombre)
{
    auto ls = lineas(nombre);
    if (ls.empty()) mal(nombre, "sin cabecera");
    TablaSemilla t;
    t.columnas = std::move(ls.front());
    for (std::size_t i = 1; i < ls.size(); ++i) {
        if (ls[i].size() != t.columnas.size())
            mal(nombre, "la fila " + std::to_string(i) + " tiene " + std::to_string(ls[i].size()) + " campos y la "
                            "cabecera " + std::to_string(t.columnas.size()));
        t.filas.push_back(std::move(ls[i]));
    }
    return t;
}

std::vector<CuentaPlan> plan(PlanContable variante)
{
    Cuadro cuadro = leeCuadro("plan-general.tsv");
    if (variante == PlanContable::Pymes) {
        std::erase_if(cuadro, [](const auto& e) { return tieneMarca(e.second.second, 'N'); });
    } else if (variante == PlanContable::SinAnimoLucro) {
        for (auto& [cuenta, dato] : leeCuadro("plan-sinanimolucro.tsv")) {
            if (tieneMarca(dato.second, '-'))
                cuadro.erase(cuenta);
            else
                cuadro[cuenta] = dato;
        }
    }

    std::vector<CuentaPlan> r;
    for (auto it = cuadro.begin(); it != cuadro.end(); ++it) {
        const auto& [cuenta, dato] = *it;
        CuentaPlan c{cuenta, dato.first, tieneMarca(dato.second, 'P'), tieneMarca(dato.second, 'A')};
        r.push_back(c);
        // Codes sort before their sub-accounts, so a leaf is an account that
        // the next code does not extend.
        auto siguiente = std::next(it);
        const bool hoja = siguiente == cuadro.end() || siguiente->first.rfind(cuenta, 0) != 0;
        if (hoja && cuenta.size() >= 3)
            for (std::string largo = cuenta + "0"; largo.size() <= 5; largo += "0") {
                c.cuenta = largo;
                r.push_back(c);
            }
    }
    return r;
}

void cargaSiVacia(db::Connection& conexion, const db::TableDef& tabla, std::string_view fichero)
{
    if (!vacia(conexion, tabla.name)) return;
    const TablaSemilla datos = leeTabla(fichero);
    std::vector<const db::ColumnDef*> columnas;
    std::vector<std::size_t> usadas;
    std::string lista;
    for (std::size_t i = 0; i < datos.columnas.size(); ++i) {
        const std::string& nombre = datos.columnas[i];
        if (!nombre.empty() && nombre.front() == '#') continue;
        const db::ColumnDef* c = tabla.column(nombre);
        if (!c) continue;
        columnas.push_back(c);
        usadas.push_back(i);
        lista += (lista.empty() ? "" : ", ") + c->name;
    }
    std::vector<db::Params> filas;
    for (const auto& fila : datos.filas) {
        db::Params p;
        for (std::size_t k = 0; k < columnas.size(); ++k) p.push_back(valor(*columnas[k], fila[usadas[k]]));
        filas.push_back(std::move(p));
    }
    inserta(conexion, tabla.name, lista, columnas.size(), filas);
}

void cargaPlanSiVacio(db::Connection& conexion, const db::TableDef& tabla, PlanContable variante)
{
    if (!vacia(conexion, tabla.name)) return;
    const char* const columnas[] = {"Plan_cta", "Plan_nom", "Plan_niv", "Plan_per", "Plan_amor", "Plan_ocultar"};
    std::vector<bool> tiene;
    std::string lista;
    for (const char* c : columnas) {
        tiene.push_back(tabla.column(c) != nullptr);
        if (tiene.back()) lista += (lista.empty() ? "" : ", ") + std::string(c);
    }
    std::vector<db::Params> filas;
    for (const auto& c : plan(variante)) {
        const db::Value valores[] = {c.cuenta, c.nombre, static_cast<std::int64_t>(c.cuenta.size()),
                                     std::string(c.personal ? "S" : "N"), std::string(c.amortizacion ? "S" : "N"),
                                     std::string("N")};
        db::Params p;
        for (std::size_t i = 0; i < tiene.size(); ++i)
            if (tiene[i]) p.push_back(valores[i]);
        filas.push_back(std::move(p));
    }
    inserta(conexion, tabla.name, lista, static_cast<std::size_t>(std::count(tiene.begin(), tiene.end(), true)),
            filas);
}

} // namespace kovra::companies::semillas
