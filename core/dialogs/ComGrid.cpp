#include "core/dialogs/ComGrid.h"

#include "core/data/ZraRCom.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/DbError.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"
#include "platform/ui/GridFormat.h"

#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace kovra::ComGrid {
namespace {

// ---- statement text ---------------------------------------------------------

bool esLetra(unsigned char c) { return std::isalnum(c) || c == '_' || c >= 0x80; }

std::string mayusculas(std::string s) { return kovra::os::upperCase(s); }

std::string recorta(const std::string& s) { return kovra::os::trimmed(s); }

// Walks the statement and calls f(position) for every character outside
// quoted texts, quoted names and comments.
template <class F> void recorreFuera(const std::string& sql, F f)
{
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"' || c == '[') {
            const char cierre = c == '[' ? ']' : c;
            size_t j = i + 1;
            while (j < sql.size()) {
                if (sql[j] == cierre) {
                    if (cierre != ']' && j + 1 < sql.size() && sql[j + 1] == cierre) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            i = j;
            continue;
        }
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            const auto fin = sql.find('\n', i);
            i = fin == std::string::npos ? sql.size() : fin;
            continue;
        }
        if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            const auto fin = sql.find("*/", i + 2);
            i = fin == std::string::npos ? sql.size() : fin + 1;
            continue;
        }
        f(i);
    }
}

int cuentaParametros(const std::string& sql)
{
    int n = 0;
    recorreFuera(sql, [&](size_t i) { n += sql[i] == '?'; });
    return n;
}

// Positions (from 0) of a keyword standing as a whole word outside quotes.
std::vector<size_t> posicionesPalabra(const std::string& sql, const std::string& palabra)
{
    std::vector<size_t> out;
    const std::string p = mayusculas(palabra);
    recorreFuera(sql, [&](size_t i) {
        if (i + p.size() > sql.size()) return;
        if (i > 0 && esLetra(static_cast<unsigned char>(sql[i - 1]))) return;
        for (size_t k = 0; k < p.size(); ++k)
            if (std::toupper(static_cast<unsigned char>(sql[i + k])) != p[k]) return;
        if (i + p.size() < sql.size() && esLetra(static_cast<unsigned char>(sql[i + p.size()]))) return;
        out.push_back(i);
    });
    return out;
}

constexpr size_t kNo = std::string::npos;

size_t primera(const std::string& sql, const std::string& palabra)
{
    auto v = posicionesPalabra(sql, palabra);
    return v.empty() ? kNo : v.front();
}

size_t ultima(const std::string& sql, const std::string& palabra)
{
    auto v = posicionesPalabra(sql, palabra);
    return v.empty() ? kNo : v.back();
}

size_t primeraFuera(const std::string& sql, const std::string& texto)
{
    size_t found = kNo;
    recorreFuera(sql, [&](size_t i) {
        if (found == kNo && sql.compare(i, texto.size(), texto) == 0) found = i;
    });
    return found;
}

// A statement cut in two at a byte position, each part with its own values.
std::pair<GridQuery, GridQuery> corta(const GridQuery& q, size_t pos)
{
    pos = std::min(pos, q.sql.size());
    GridQuery a{q.sql.substr(0, pos), {}}, b{q.sql.substr(pos), {}};
    const size_t n = std::min<size_t>(cuentaParametros(a.sql), q.params.size());
    a.params.assign(q.params.begin(), q.params.begin() + n);
    b.params.assign(q.params.begin() + n, q.params.end());
    return {a, b};
}

GridQuery recortaQ(const GridQuery& q) { return {recorta(q.sql), q.params}; }

void anade(GridQuery& a, const std::string& texto) { a.sql += texto; }

void anade(GridQuery& a, const GridQuery& b)
{
    a.sql += b.sql;
    a.params.insert(a.params.end(), b.params.begin(), b.params.end());
}

bool mismaSentencia(const GridQuery& a, const GridQuery& b)
{
    return mayusculas(a.sql) == mayusculas(b.sql) && a.params == b.params;
}

// ---- field types ---------------------------------------------------------------

bool esTexto(int tipo)
{
    switch (tipo) {
    case 8: case 129: case 130: case 200: case 201: case 202: case 203:
        return true;
    default:
        return false;
    }
}

// Amounts: single, double, currency and the decimals of the portable schema.
bool esImporte(int tipo) { return tipo == 4 || tipo == 5 || tipo == 6 || tipo == 14 || tipo == 131; }

// The typed amount with '.' as decimal sign: Spanish notation when it has a
// comma, otherwise the first point is the decimal sign. Empty when the text
// is no number. Someone who types 1.234,5 means one thousand two hundred and
// thirty-four and a half, so the points before a comma are thousands
// separators and go; reading the comma as the point and dropping the later
// points instead would filter from 1.2345.
std::string textoImporte(const QString& texto)
{
    if (!ui::parseSpanishNumber(texto)) return {};
    QString t = texto.trimmed();
    if (t.contains(',')) {
        t.remove('.');
        t.replace(',', '.');
    } else {
        const int p = t.indexOf('.');
        if (p >= 0) t = t.left(p + 1) + t.mid(p + 1).remove('.');
    }
    return t.toStdString();
}

Condicion compone(const std::string& sentencia, Grid& grid, bool busqueda)
{
    std::string lista = ListaCampos(sentencia);
    const auto& campos = grid.data().fields;
    std::vector<std::string> nombres, expresiones;
    for (const auto& c : campos) {
        nombres.push_back(mayusculas(c.name.toStdString()));
        expresiones.push_back(ExpresionCampo(nombres.back(), lista));
    }

    Condicion cond;
    for (int c = 0; c < grid.columnCount(); ++c) {
        const QString texto = grid.column(c).filterText();
        if (texto.trimmed().isEmpty()) continue;
        const int f = grid.column(c).field();
        if (f < 0)
            throw std::runtime_error("No existe el campo " + grid.column(c).dataField().toStdString() +
                                     " en los datos de la lista");
        const int tipo = campos[f].type;
        const std::string x = QuitaMax(expresiones[PosicionCampo(nombres, nombres[f])]);
        using Op = CondicionColumna::Operador;

        std::vector<db::Value> listados;
        for (const auto& item : grid.column(c).valueItems())
            if (item.caption.startsWith(texto.trimmed(), Qt::CaseInsensitive))
                listados.push_back(item.value.toStdString());
        if (!listados.empty()) {
            cond.partes.push_back({x, Op::UnoDe, {}, std::move(listados)});
            continue;
        }

        if (esImporte(tipo)) {
            const std::string v = textoImporte(texto);
            if (v.empty()) continue;
            if (!busqueda) {
                cond.partes.push_back({x, Op::MayorIgual, *ui::parseSpanishNumber(texto)});
            } else if (texto.trimmed().endsWith('0')) {
                cond.partes.push_back({x, Op::TextoEmpiezaSinCifra, v.substr(0, v.size() - 1)});
            } else {
                cond.partes.push_back({x, Op::TextoEmpieza, v});
            }
        } else if (ui::isDateFieldType(tipo)) {
            const auto d = ui::parseShortDate(texto);
            if (!d || d->year <= 1900) continue;
            cond.partes.push_back({x, Op::MismoDia, *d});
        } else if (esTexto(tipo)) {
            cond.partes.push_back({x, Op::Empieza, texto.toStdString()});
        } else {
            cond.partes.push_back({x, Op::TextoEmpieza, texto.toStdString()});
        }
    }
    return cond;
}

GridQuery componeSentencia(Grid& grid, const GridQuery& q, bool busqueda, const db::Dialect& dialecto)
{
    GridQuery s = q;
    GridQuery orden, having, grupo, propia;

    const size_t d = ultima(s.sql, "ORDER");
    if (d != kNo) std::tie(s, orden) = corta(s, d);
    const size_t e = ultima(s.sql, "WHERE");
    const size_t c = primera(s.sql, "HAVING");
    if (c != kNo && (e == kNo || c > e)) std::tie(s, having) = corta(s, c);
    const size_t b = primera(s.sql, "GROUP");
    if (b != kNo && (e == kNo || b > e)) std::tie(s, grupo) = corta(s, b);
    const size_t a = ultima(s.sql, "WHERE");
    if (a != kNo) {
        GridQuery donde;
        std::tie(s, donde) = corta(s, a);
        propia = recortaQ(corta(donde, 5).second); // without the word WHERE
        const std::string& t = propia.sql;
        const size_t dobles = primeraFuera(t, "((");
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, "))") == 0 && dobles != kNo) {
            // The previous filter and the word that joined it go.
            propia = recortaQ(corta(propia, dobles).first);
            const size_t espacio = propia.sql.find_last_of(' ');
            if (espacio != std::string::npos) propia = recortaQ(corta(propia, espacio).first);
        }
    }

    const Condicion cond = compone(s.sql, grid, busqueda);
    const GridQuery filtro = cond.sql(dialecto);

    GridQuery r = recortaQ(s);
    if (!propia.sql.empty()) {
        anade(r, " WHERE ");
        anade(r, propia);
        if (!filtro.empty()) {
            anade(r, " and ((");
            anade(r, filtro);
            anade(r, "))");
        }
    } else if (!filtro.empty()) {
        anade(r, " where ((");
        anade(r, filtro);
        anade(r, "))");
    }
    for (auto [encontrada, clausula] : {std::pair{b != kNo, &grupo}, std::pair{c != kNo, &having}, std::pair{d != kNo, &orden}}) {
        const GridQuery parte = recortaQ(*clausula);
        if (!encontrada || parte.sql.empty()) continue;
        anade(r, " ");
        anade(r, parte);
    }
    return r;
}

std::string textoError(const std::exception& e)
{
    if (auto* db = dynamic_cast<const db::DbError*>(&e)) return db->message();
    return e.what();
}

} // namespace

// ---- the grid ------------------------------------------------------------------

void ConfiguraGrid(Grid& grid, int split, bool filasAlternas, int estilo, bool variante)
{
    (void)split; // one split per grid
    grid.setDividerColor(QColor(224, 223, 227));
    QColor fondo, texto;
    switch (estilo) {
    case 0:
    case 1:
        fondo = QColor(122, 150, 223);
        texto = Qt::white;
        break;
    case 2:
        fondo = variante ? QColor(188, 203, 177) : QColor(0, 128, 128);
        texto = Qt::white;
        break;
    case 3:
        fondo = QColor(122, 190, 185);
        texto = Qt::white;
        break;
    case 4:
        fondo = QColor(77, 148, 255);
        texto = Qt::white;
        break;
    case 5:
        fondo = QColor(248, 201, 252);
        texto = QColor(128, 128, 255);
        break;
    default:
        fondo = Qt::black;
        texto = Qt::black;
        break;
    }
    grid.setHeadBackColor(fondo);
    grid.setHeadForeColor(texto);
    grid.setFilterBarForeColor(QColor(128, 0, 0));
    grid.setHighlightRowColors(QColor(241, 205, 137), Qt::black);
    if (filasAlternas) {
        grid.setAlternatingRows(true, QColor(228, 252, 235));
        grid.setRowBackColor(Qt::white);
    }
}

void ActivaGrid(Grid& grid, GridDataSource& datos)
{
    (void)datos;
    if (grid.rowCount() == 0) return;
    grid.setFilterBar(true);
    grid.setMarqueeStyle(Grid::MarqueeFloatingEditor);
    grid.setCol(0);
    grid.setRow(0);
    grid.enterFilterBar();
    grid.setEnabled(true);
    grid.setFocus();
}

void TeclaGrid(int tecla, Grid& grid, GridDataSource& datos)
{
    (void)datos;
    if (tecla == Qt::Key_Up || tecla == Qt::Key_Down) {
        if (grid.filterActive()) {
            grid.setMarqueeStyle(Grid::MarqueeFloatingEditor);
            if (grid.col() > 0 && tecla == Qt::Key_Up) grid.setCol(0);
            grid.column(grid.col()).setHeadForeColor(ColorFiltroActivo);
        } else {
            grid.setMarqueeStyle(Grid::MarqueeHighlightRow);
            if (grid.columnCount() > 0) grid.column(grid.col()).setHeadForeColor(ColorColumnaActual);
        }
    }
    if (grid.filterBar() && tecla == Qt::Key_F3 && grid.rowCount() > 0) {
        grid.setMarqueeStyle(Grid::MarqueeFloatingEditor);
        grid.setCol(0);
        grid.setRow(0);
        grid.enterFilterBar();
        grid.setFocus();
    }
}

void FiltroColumnaGrid(Grid& grid, int filaAnterior, int columnaAnterior)
{
    (void)filaAnterior;
    if (grid.columnCount() == 0) return;
    if (grid.filterActive()) {
        if (columnaAnterior < 0) return;
        if (grid.marqueeStyle() != Grid::MarqueeFloatingEditor) {
            grid.setMarqueeStyle(Grid::MarqueeFloatingEditor);
            auto col = grid.column(grid.col());
            col.setFilterText(col.filterText());
        }
        if (columnaAnterior < grid.columnCount()) grid.column(columnaAnterior).setHeadForeColor(ColorColumnaActual);
        grid.column(grid.col()).setHeadForeColor(ColorFiltroActivo);
    } else {
        if (columnaAnterior >= 0 && columnaAnterior < grid.columnCount())
            grid.column(columnaAnterior).setHeadForeColor(ColorColumnaActual);
        grid.setMarqueeStyle(Grid::MarqueeHighlightRow);
    }
}

GridQuery AplicaFiltroGrid(Grid& grid, GridDataSource& datos, const GridQuery& sentenciaDada, bool busqueda)
{
    // Callers pass the data source's own record source, which changes below.
    const GridQuery sentencia = sentenciaDada;
    try {
        const int columna = grid.col();
        grid.holdFields();
        const GridQuery nueva = componeSentencia(grid, sentencia, busqueda, DialectoDe(datos.connectionString()));
        if (!mismaSentencia(nueva, sentencia)) {
            datos.setRecordSource(nueva);
            datos.refresh();
            if (datos.bofAndEof()) {
                // Nothing matches: the rows of the previous filter stay on show.
                datos.setRecordSource(sentencia);
                datos.refresh();
            }
        }
        grid.setCol(columna);
        grid.setEditActive(true);
    } catch (const std::exception& e) {
        os::interaction().message("Kovra:\n" + textoError(e), 0, "Kovra");
        QuitaFiltroGrid(grid, datos);
    }
    return datos.recordSource();
}

void EnlazaAdodc(GridDataSource& datos, const GridQuery& sentencia, const std::string& cadenaConexion,
                 bool cierraAntes)
{
    if (cierraAntes && datos.isOpen()) datos.close();
    datos.setConnectionString(cadenaConexion);
    datos.setRecordSource(sentencia);
    try {
        datos.refresh();
    } catch (const std::exception&) {
        datos.close();
    }
}

void QuitaFiltroGrid(Grid& grid, GridDataSource& datos)
{
    for (int c = 0; c < grid.columnCount(); ++c) grid.column(c).setFilterText({});
    if (datos.isOpen()) {
        datos.clearFilter();
        datos.requery();
    }
}

void LimpiaFiltrosGrid(Grid& grid)
{
    const QColor sistema = QApplication::palette().color(QPalette::ButtonText);
    for (int c = 0; c < grid.columnCount(); ++c) {
        grid.column(c).setFilterText({});
        grid.column(c).setHeadForeColor(sistema);
    }
    grid.setMarqueeStyle(Grid::MarqueeHighlightRow);
}

// ---- sort marks -------------------------------------------------------------------

std::string DireccionOrden(Grid& grid, int columna)
{
    if (columna < 0 || columna >= grid.columnCount()) return {};
    return grid.column(columna).tag() == "D" ? "DESC" : "";
}

std::string OrdenaGrid(int columna, Grid& grid, bool cambia)
{
    std::string resultado = DireccionOrden(grid, columna);
    if (!cambia) return resultado;
    for (int k = 0; k < grid.columnCount(); ++k) {
        auto col = grid.column(k);
        if (k == columna) {
            col.setHeadingPicturePosition(Grid::PictureRightOfText);
            if (col.tag() == "A") {
                col.setHeadingPicture(Grid::PictureDescending);
                col.setTag("D");
                resultado = "Desc";
            } else {
                col.setHeadingPicture(Grid::PictureAscending);
                col.setTag("A");
                resultado.clear();
            }
        } else {
            col.setTag({});
            col.setHeadingPicturePosition(Grid::PictureTextOnly);
        }
    }
    return resultado;
}

void OrdenaGridCampo(Grid& grid, int columna)
{
    if (columna < 0 || columna >= grid.columnCount()) return;
    auto col = grid.column(columna);
    col.setHeadingPicturePosition(Grid::PictureRightOfText);
    col.setHeadingPicture(Grid::PictureAscending);
    col.setTag("A");
}

void LimpiaTextosColumnas(Grid& grid)
{
    for (int c = 0; c < grid.columnCount(); ++c) grid.column(c).setTag({});
}

// ---- totals and printing -------------------------------------------------------------

void SumaColumnaGrid(Grid& grid)
{
    const int n = grid.columnCount();
    std::vector<double> totales(n, 0.0);
    std::vector<int> campos(n, -1);
    bool alguna = false;
    for (int c = 0; c < n; ++c) {
        if (!grid.column(c).numberFormat().startsWith('#')) continue;
        campos[c] = grid.column(c).field();
        if (campos[c] < 0)
            throw std::runtime_error("No existe el campo " + grid.column(c).dataField().toStdString() +
                                     " en los datos de la lista");
        alguna = true;
    }
    if (!alguna) return;
    for (const auto& fila : grid.data().rows)
        for (int c = 0; c < n; ++c) {
            if (campos[c] < 0 || campos[c] >= static_cast<int>(fila.size())) continue;
            const db::Value& v = fila[campos[c]];
            if (!db::isNull(v)) totales[c] += ZraRCom::ValorNumerico(v);
        }
    for (int c = 0; c < n; ++c)
        if (campos[c] >= 0) grid.column(c).setFooterText(ui::formatNumber(totales[c], grid.column(c).numberFormat()));
    grid.setColumnFooters(true);
}

void ImprimeGrid(Grid& grid, bool vistaPrevia, const std::string& titulo, const std::string& cabecera,
                 const std::string& orientacion)
{
    auto& info = grid.printInfo();
    info.marginLeft = info.marginRight = 350;
    info.marginTop = info.marginBottom = 700;
    if (!vistaPrevia && !info.pageSetup()) return;
    const int antes = info.settingsOrientation();
    info.previewCaption = QString::fromStdString(titulo);
    info.previewInitZoom = 90;
    info.pageHeaderFont.setItalic(true);
    info.pageHeaderFont.setPointSize(12);
    info.pageHeader = QStringLiteral("\\t ") + QString::fromStdString(cabecera);
    info.repeatColumnHeaders = true;
    info.pageFooter = QStringLiteral("\\t Página: \\p");
    if (antes == 1) info.setSettingsOrientation(mayusculas(orientacion) == "V" ? 1 : 2);
    if (vistaPrevia) {
        info.previewMaximize = true;
        info.printPreview();
    } else {
        info.printData();
    }
    info.setSettingsOrientation(antes);
}

// ---- filter conditions -----------------------------------------------------------------

GridQuery Condicion::sql(const db::Dialect& dialecto) const
{
    GridQuery q;
    for (const auto& p : partes) {
        if (!q.sql.empty()) q.sql += " AND ";
        using Op = CondicionColumna::Operador;
        switch (p.operador) {
        case Op::Empieza:
            q.sql += p.expresion + " LIKE ?";
            q.params.push_back(db::Dialect::likeEscape(ZraRCom::NuloACadena(p.valor)) + "%");
            break;
        case Op::TextoEmpieza:
            q.sql += dialecto.castToText(p.expresion) + " LIKE ?";
            q.params.push_back(db::Dialect::likeEscape(ZraRCom::NuloACadena(p.valor)) + "%");
            break;
        case Op::TextoEmpiezaSinCifra: {
            const std::string t = dialecto.castToText(p.expresion);
            const std::string cifras = ZraRCom::NuloACadena(p.valor);
            q.sql += "(" + t + " LIKE ? AND NOT (" +
                     dialecto.substring(t, std::to_string(cifras.size() + 1), "1") + " BETWEEN '1' AND '9'))";
            q.params.push_back(db::Dialect::likeEscape(cifras) + "%");
            break;
        }
        case Op::MayorIgual:
            q.sql += p.expresion + " >= ?";
            q.params.push_back(p.valor);
            break;
        case Op::UnoDe: {
            q.sql += p.expresion + " IN (";
            for (std::size_t i = 0; i < p.valores.size(); ++i) {
                q.sql += i ? ", ?" : "?";
                q.params.push_back(p.valores[i]);
            }
            q.sql += ")";
            break;
        }
        case Op::MismoDia: {
            const db::Date d = std::get<db::Date>(p.valor);
            q.sql += "(" + p.expresion + " >= ? AND " + p.expresion + " < ?)";
            q.params.push_back(db::Date::ymd(d.year, d.month, d.day));
            q.params.push_back(db::Date::ymd(d.year, d.month, d.day).addDays(1));
            break;
        }
        }
    }
    return q;
}

const db::Dialect& DialectoDe(const std::string& cadenaConexion)
{
    try {
        return db::Dialect::of(db::ConnectionString::parse(cadenaConexion).backend);
    } catch (const std::exception&) {
        return db::Dialect::of(db::Backend::Sqlite);
    }
}

GridQuery SentenciaFiltrada(Grid& grid, const GridQuery& sentencia, bool busqueda, const db::Dialect& dialecto)
{
    try {
        return componeSentencia(grid, sentencia, busqueda, dialecto);
    } catch (const std::exception&) {
        return {};
    }
}

GridQuery SentenciaFiltrada(Grid& grid, GridDataSource& datos, const GridQuery& sentencia, bool busqueda)
{
    return SentenciaFiltrada(grid, sentencia, busqueda, DialectoDe(datos.connectionString()));
}

Condicion CondicionFiltro(const std::string& sentencia, Grid& grid) { return compone(sentencia, grid, false); }

Condicion CondicionBusqueda(const std::string& sentencia, Grid& grid) { return compone(sentencia, grid, true); }

std::string ListaCampos(const std::string& sentencia)
{
    const size_t desde = primera(sentencia, "FROM");
    if (desde == kNo) throw std::runtime_error("La sentencia no tiene FROM: " + sentencia);
    std::string lista = sentencia.substr(0, desde);
    const size_t select = primera(lista, "SELECT");
    if (select != kNo) lista = lista.substr(select + 6);
    lista = recorta(lista);
    for (const char* palabra : {"DISTINCTROW", "DISTINCT"}) {
        const size_t p = primera(lista, palabra);
        if (p != kNo) lista = recorta(lista.substr(p + std::string(palabra).size()));
    }
    // A row limit at the head of the list is no field.
    const size_t top = primera(lista, "TOP");
    if (top == 0) {
        size_t i = 3;
        while (i < lista.size() && lista[i] == ' ') ++i;
        while (i < lista.size() && std::isdigit(static_cast<unsigned char>(lista[i]))) ++i;
        lista = recorta(lista.substr(i));
    }
    return lista;
}

std::string ExpresionCampo(const std::string& campo, std::string& resto)
{
    const std::string N = mayusculas(campo);
    const std::string R = mayusculas(resto);
    // The alias forms: AS [N], AS "N", AS N (as a whole word).
    size_t a = kNo, finAlias = kNo;
    for (const std::string& forma : {" AS [" + N + "]", " AS \"" + N + "\"", " AS " + N}) {
        size_t desde = 0;
        while ((a = R.find(forma, desde)) != kNo) {
            const size_t fin = a + forma.size();
            if (forma.back() == ']' || forma.back() == '"' || fin >= R.size() ||
                !esLetra(static_cast<unsigned char>(R[fin])))
                break;
            desde = a + 1;
        }
        if (a != kNo) {
            finAlias = a + forma.size();
            break;
        }
    }
    std::string expresion;
    size_t sigue;
    if (a != kNo) {
        expresion = recorta(resto.substr(0, a));
        sigue = finAlias;
    } else {
        // A plain column, perhaps with its table: up to the name as a whole word.
        size_t p = kNo;
        for (size_t desde = 0; (p = R.find(N, desde)) != kNo; desde = p + 1) {
            const bool antes = p == 0 || !esLetra(static_cast<unsigned char>(R[p - 1]));
            const bool despues = p + N.size() >= R.size() || !esLetra(static_cast<unsigned char>(R[p + N.size()]));
            if (antes && despues) break;
        }
        if (p == kNo) return campo; // "SELECT *": the field is its own expression
        expresion = recorta(resto.substr(0, p + N.size()));
        sigue = p + N.size();
    }
    const size_t coma = resto.find(',', sigue);
    resto = coma == kNo ? resto.substr(std::min(sigue, resto.size())) : resto.substr(coma + 1);
    return expresion;
}

int PosicionCampo(const std::vector<std::string>& campos, const std::string& nombre)
{
    const std::string n = mayusculas(nombre);
    for (size_t i = 1; i < campos.size(); ++i)
        if (mayusculas(campos[i]) == n) return static_cast<int>(i);
    return 0;
}

std::string QuitaMax(const std::string& expresion)
{
    if (mayusculas(expresion.substr(0, 3)) != "MAX") return expresion;
    const size_t cierre = expresion.rfind(')');
    if (cierre == kNo || cierre < 4) return expresion;
    return expresion.substr(4, cierre - 4);
}

std::string QuitaPuntos(std::string& texto)
{
    const size_t p = texto.find('.');
    if (p != kNo) {
        std::string cola = texto.substr(p + 1);
        cola.erase(std::remove(cola.begin(), cola.end(), '.'), cola.end());
        texto = texto.substr(0, p + 1) + cola;
    }
    return texto;
}

std::string Reemplaza(const std::string& texto, const std::string& buscar, const std::string& reemplazo)
{
    if (buscar.empty()) return texto;
    std::string r;
    size_t desde = 0, p;
    while ((p = texto.find(buscar, desde)) != kNo) {
        r += texto.substr(desde, p - desde) + reemplazo;
        desde = p + buscar.size();
    }
    return r + texto.substr(desde);
}

std::string QuitaComillasComas(const std::string& texto) { return Reemplaza(Reemplaza(texto, ",", ""), "'", ""); }

} // namespace kovra::ComGrid
