#include "platform/report/Layout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <initializer_list>
#include <set>

namespace kovra::report {
namespace {

class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const
    {
        throw ReportError("Informe " + name_ + ": " + where + ": " + what);
    }

    void keys(const QJsonObject& o, std::initializer_list<const char*> allowed, const std::string& where) const
    {
        for (auto it = o.begin(); it != o.end(); ++it) {
            const std::string k = it.key().toStdString();
            if (k == "comment") continue;
            bool ok = false;
            for (const char* a : allowed)
                if (k == a) ok = true;
            if (!ok) fail(where, "clave desconocida «" + k + "»");
        }
    }

    QJsonObject object(const QJsonValue& v, const std::string& where) const
    {
        if (!v.isObject()) fail(where, "se esperaba un objeto");
        return v.toObject();
    }

    QJsonArray array(const QJsonValue& v, const std::string& where) const
    {
        if (!v.isArray()) fail(where, "se esperaba una lista");
        return v.toArray();
    }

    std::string text(const QJsonObject& o, const char* key, const std::string& where, std::string def = {}) const
    {
        if (!o.contains(key)) return def;
        const QJsonValue v = o.value(key);
        if (!v.isString()) fail(where + "." + key, "se esperaba un texto");
        return v.toString().toStdString();
    }

    double number(const QJsonObject& o, const char* key, const std::string& where, double def) const
    {
        if (!o.contains(key)) return def;
        const QJsonValue v = o.value(key);
        if (!v.isDouble()) fail(where + "." + key, "se esperaba un número");
        return v.toDouble();
    }

    bool boolean(const QJsonObject& o, const char* key, const std::string& where, bool def) const
    {
        if (!o.contains(key)) return def;
        const QJsonValue v = o.value(key);
        if (!v.isBool()) fail(where + "." + key, "se esperaba true o false");
        return v.toBool();
    }

    Expression expression(const std::string& source, const std::string& where) const
    {
        try {
            return Expression::parse(source);
        } catch (const ExpressionError& e) {
            fail(where, e.what());
        }
    }

    Expression expr(const QJsonObject& o, const char* key, const std::string& where) const
    {
        return expression(text(o, key, where), where + "." + key);
    }

    FontDef font(const QJsonObject& o, const std::string& where) const
    {
        keys(o, {"family", "size", "bold", "italic", "underline", "sizeParameter"}, where);
        FontDef f;
        f.family = text(o, "family", where);
        f.size = number(o, "size", where, 0);
        f.sizeParameter = text(o, "sizeParameter", where);
        if (o.contains("bold")) f.bold = boolean(o, "bold", where, false);
        if (o.contains("italic")) f.italic = boolean(o, "italic", where, false);
        if (o.contains("underline")) f.underline = boolean(o, "underline", where, false);
        return f;
    }

    Item item(const QJsonObject& o, const std::string& where, const std::set<std::string>& styles) const
    {
        keys(o, {"type", "x", "y", "w", "h", "text", "expr", "field", "formula", "param", "format", "blankZero",
                 "align", "style", "font", "width", "color", "fill", "suppress"},
             where);
        Item it;
        std::string type = text(o, "type", where);
        const int sources = o.contains("text") + o.contains("expr") + o.contains("field") + o.contains("formula") +
                            o.contains("param");
        if (sources > 1) fail(where, "un elemento imprime una sola cosa: text, expr, field, formula o param");
        if (type.empty()) type = o.contains("text") ? "text" : sources ? "field" : "";
        if (type == "text") {
            it.type = Item::Type::Text;
            it.text = text(o, "text", where);
        } else if (type == "field") {
            it.type = Item::Type::Field;
            std::string src;
            if (o.contains("expr")) src = text(o, "expr", where);
            else if (o.contains("field")) src = "{" + text(o, "field", where) + "}";
            else if (o.contains("formula")) src = "{@" + text(o, "formula", where) + "}";
            else if (o.contains("param")) src = "{?" + text(o, "param", where) + "}";
            else fail(where, "un campo necesita expr, field, formula o param");
            it.expr = expression(src, where);
        } else if (type == "line") {
            it.type = Item::Type::Line;
        } else if (type == "box") {
            it.type = Item::Type::Box;
        } else {
            fail(where, type.empty() ? "falta el tipo (type)" : "tipo desconocido «" + type + "»");
        }
        if ((it.type == Item::Type::Line || it.type == Item::Type::Box) && sources)
            fail(where, "una línea o un recuadro no imprimen texto");
        it.x = number(o, "x", where, 0);
        it.y = number(o, "y", where, 0);
        it.w = number(o, "w", where, -1);
        it.h = number(o, "h", where, it.type == Item::Type::Line ? 0 : -1);
        it.format = text(o, "format", where);
        it.blankZero = boolean(o, "blankZero", where, false);
        const std::string align = text(o, "align", where, "default");
        if (align == "default") it.align = Align::Default;
        else if (align == "left") it.align = Align::Left;
        else if (align == "right") it.align = Align::Right;
        else if (align == "center") it.align = Align::Center;
        else fail(where + ".align", "se esperaba left, center o right");
        it.style = text(o, "style", where);
        if (!it.style.empty() && !styles.count(it.style)) fail(where + ".style", "estilo desconocido «" + it.style + "»");
        if (o.contains("font")) it.font = font(object(o.value("font"), where + ".font"), where + ".font");
        it.lineWidth = number(o, "width", where, 0.2);
        it.color = text(o, "color", where);
        it.fill = text(o, "fill", where);
        it.suppress = expr(o, "suppress", where);
        return it;
    }

    Band band(const QJsonValue& v, const std::string& where, const std::set<std::string>& styles) const
    {
        const QJsonObject o = object(v, where);
        keys(o, {"height", "items", "suppress", "newPageBefore", "newPageAfter"}, where);
        Band b;
        b.height = number(o, "height", where, 0);
        if (b.height < 0) fail(where + ".height", "la altura no puede ser negativa");
        b.suppress = expr(o, "suppress", where);
        b.newPageBefore = boolean(o, "newPageBefore", where, false);
        b.newPageAfter = boolean(o, "newPageAfter", where, false);
        if (o.contains("items")) {
            const QJsonArray items = array(o.value("items"), where + ".items");
            for (int i = 0; i < items.size(); ++i) {
                const std::string w = where + ".items[" + std::to_string(i) + "]";
                b.items.push_back(item(object(items[i], w), w, styles));
            }
        }
        return b;
    }

    void page(const QJsonObject& o, PageSetup& p) const
    {
        const std::string where = "page";
        keys(o, {"size", "width", "height", "orientation", "margins"}, where);
        const std::string size = text(o, "size", where, "A4");
        struct Size {
            const char* name;
            double w, h;
        };
        static const Size sizes[] = {{"A4", 210, 297}, {"A3", 297, 420}, {"A5", 148, 210},
                                     {"Letter", 215.9, 279.4}, {"Legal", 215.9, 355.6}};
        bool known = false;
        for (const auto& s : sizes) {
            if (size == s.name) {
                p.width = s.w;
                p.height = s.h;
                known = true;
            }
        }
        if (!known && !(o.contains("width") && o.contains("height")))
            fail(where + ".size", "tamaño desconocido «" + size + "» (A4, A3, A5, Letter, Legal, o width y height)");
        p.width = number(o, "width", where, p.width);
        p.height = number(o, "height", where, p.height);
        const std::string orientation = text(o, "orientation", where, "portrait");
        if (orientation != "portrait" && orientation != "landscape")
            fail(where + ".orientation", "se esperaba portrait o landscape");
        p.landscape = orientation == "landscape";
        if (o.contains("margins")) {
            const QJsonValue m = o.value("margins");
            if (m.isDouble()) {
                p.top = p.bottom = p.left = p.right = m.toDouble();
            } else {
                const QJsonObject mo = object(m, where + ".margins");
                keys(mo, {"top", "bottom", "left", "right"}, where + ".margins");
                p.top = number(mo, "top", where + ".margins", p.top);
                p.bottom = number(mo, "bottom", where + ".margins", p.bottom);
                p.left = number(mo, "left", where + ".margins", p.left);
                p.right = number(mo, "right", where + ".margins", p.right);
            }
        }
        if (p.width <= 0 || p.height <= 0 || p.bodyWidth() <= 0 || p.pageHeight() - p.top - p.bottom <= 0)
            fail(where, "las medidas de la página no dejan sitio");
    }

private:
    std::string name_;
};

AggregateOp aggregateOp(const Reader& r, const std::string& op, const std::string& where)
{
    if (op == "sum") return AggregateOp::Sum;
    if (op == "count") return AggregateOp::Count;
    if (op == "min") return AggregateOp::Min;
    if (op == "max") return AggregateOp::Max;
    if (op == "average") return AggregateOp::Average;
    r.fail(where, "operación desconocida «" + op + "» (sum, count, min, max, average)");
}

} // namespace

Layout Layout::fromJson(const QByteArray& json, const std::string& name)
{
    Reader r(name);
    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &err);
    if (err.error != QJsonParseError::NoError)
        r.fail("JSON", err.errorString().toStdString() + " en el carácter " + std::to_string(err.offset));
    if (!doc.isObject()) r.fail("JSON", "se esperaba un objeto");
    const QJsonObject o = doc.object();
    r.keys(o, {"title", "page", "font", "styles", "tables", "parameters", "formulas", "sort", "groups",
               "runningTotals", "reportHeader", "pageHeader", "detail", "pageFooter", "reportFooter", "columns"},
           "raíz");

    Layout l;
    l.name = name;
    l.title = r.text(o, "title", "raíz");
    if (o.contains("page")) r.page(r.object(o.value("page"), "page"), l.page);
    if (o.contains("font")) {
        const FontDef f = r.font(r.object(o.value("font"), "font"), "font");
        if (!f.family.empty()) l.font.family = f.family;
        if (f.size > 0) l.font.size = f.size;
        l.font.bold = f.bold;
        l.font.italic = f.italic;
        l.font.underline = f.underline;
        l.font.sizeParameter = f.sizeParameter;
    }
    std::set<std::string> styleNames;
    if (o.contains("styles")) {
        const QJsonObject s = r.object(o.value("styles"), "styles");
        for (auto it = s.begin(); it != s.end(); ++it) {
            const std::string k = it.key().toStdString();
            const std::string where = "styles." + k;
            l.styles[k] = r.font(r.object(it.value(), where), where);
            styleNames.insert(k);
        }
    }
    if (o.contains("tables")) {
        const QJsonArray a = r.array(o.value("tables"), "tables");
        for (int i = 0; i < a.size(); ++i) {
            const std::string where = "tables[" + std::to_string(i) + "]";
            TableDef t;
            if (a[i].isString()) {
                t.name = a[i].toString().toStdString();
            } else {
                const QJsonObject to = r.object(a[i], where);
                r.keys(to, {"name", "source", "subreport", "parameters"}, where);
                t.name = r.text(to, "name", where);
                t.source = r.text(to, "source", where);
                t.subreport = r.boolean(to, "subreport", where, false);
                if (to.contains("parameters")) {
                    const QJsonArray ps = r.array(to.value("parameters"), where + ".parameters");
                    for (const auto& p : ps) {
                        if (!p.isString()) r.fail(where + ".parameters", "se esperaba el nombre de un parámetro");
                        t.parameters.push_back(p.toString().toStdString());
                    }
                }
            }
            if (t.name.empty()) r.fail(where, "la tabla necesita un nombre");
            if (t.source.empty()) t.source = t.name;
            l.tables.push_back(std::move(t));
        }
    }
    if (o.contains("parameters")) {
        const QJsonArray a = r.array(o.value("parameters"), "parameters");
        for (int i = 0; i < a.size(); ++i) {
            if (!a[i].isString() || a[i].toString().isEmpty())
                r.fail("parameters[" + std::to_string(i) + "]", "se esperaba el nombre del parámetro");
            const std::string n = a[i].toString().toStdString();
            for (const auto& p : l.parameters)
                if (sameName(p, n)) r.fail("parameters", "parámetro repetido «" + n + "»");
            l.parameters.push_back(n);
        }
    }
    if (o.contains("formulas")) {
        const QJsonObject f = r.object(o.value("formulas"), "formulas");
        for (auto it = f.begin(); it != f.end(); ++it) {
            const std::string n = it.key().toStdString();
            if (!it.value().isString()) r.fail("formulas." + n, "se esperaba el texto de la fórmula");
            for (const auto& [other, e] : l.formulas)
                if (sameName(other, n)) r.fail("formulas", "fórmula repetida «" + n + "»");
            l.formulas.emplace_back(n, r.expression(it.value().toString().toStdString(), "formulas." + n));
        }
    }
    if (o.contains("sort")) {
        const QJsonArray a = r.array(o.value("sort"), "sort");
        for (int i = 0; i < a.size(); ++i) {
            if (!a[i].isString()) r.fail("sort[" + std::to_string(i) + "]", "se esperaba un campo («-campo» descendente)");
            std::string f = a[i].toString().toStdString();
            SortField s;
            if (!f.empty() && f[0] == '-') {
                s.descending = true;
                f.erase(0, 1);
            }
            s.field = f;
            l.sort.push_back(s);
        }
    }
    if (o.contains("groups")) {
        const QJsonArray a = r.array(o.value("groups"), "groups");
        for (int i = 0; i < a.size(); ++i) {
            const std::string where = "groups[" + std::to_string(i) + "]";
            const QJsonObject go = r.object(a[i], where);
            r.keys(go, {"name", "by", "field", "descending", "repeatHeader", "header", "footer"}, where);
            Group g;
            g.name = r.text(go, "name", where, "grupo" + std::to_string(i + 1));
            if (go.contains("by") == go.contains("field")) r.fail(where, "el grupo necesita by o field (uno de los dos)");
            const std::string by = go.contains("by") ? r.text(go, "by", where) : "{" + r.text(go, "field", where) + "}";
            g.by = r.expression(by, where + ".by");
            if (g.by.empty()) r.fail(where, "el grupo necesita un valor por el que agrupar");
            g.descending = r.boolean(go, "descending", where, false);
            g.repeatHeader = r.boolean(go, "repeatHeader", where, false);
            if (go.contains("header")) g.header = r.band(go.value("header"), where + ".header", styleNames);
            if (go.contains("footer")) g.footer = r.band(go.value("footer"), where + ".footer", styleNames);
            for (const auto& other : l.groups)
                if (sameName(other.name, g.name)) r.fail(where, "grupo repetido «" + g.name + "»");
            l.groups.push_back(std::move(g));
        }
    }
    if (o.contains("runningTotals")) {
        const QJsonArray a = r.array(o.value("runningTotals"), "runningTotals");
        for (int i = 0; i < a.size(); ++i) {
            const std::string where = "runningTotals[" + std::to_string(i) + "]";
            const QJsonObject to = r.object(a[i], where);
            r.keys(to, {"name", "expr", "field", "op", "reset", "when"}, where);
            RunningTotal t;
            t.name = r.text(to, "name", where);
            if (t.name.empty()) r.fail(where, "el total necesita un nombre");
            if (to.contains("expr") == to.contains("field")) r.fail(where, "el total necesita expr o field (uno de los dos)");
            t.expr = r.expression(to.contains("expr") ? r.text(to, "expr", where) : "{" + r.text(to, "field", where) + "}",
                                  where + ".expr");
            t.op = aggregateOp(r, r.text(to, "op", where, "sum"), where + ".op");
            if (to.contains("reset")) {
                const QJsonValue rv = to.value("reset");
                if (rv.isDouble()) t.reset = std::to_string(rv.toInt());
                else t.reset = r.text(to, "reset", where);
            }
            t.when = r.expr(to, "when", where);
            for (const auto& other : l.runningTotals)
                if (sameName(other.name, t.name)) r.fail(where, "total repetido «" + t.name + "»");
            l.runningTotals.push_back(std::move(t));
        }
    }
    if (o.contains("columns")) {
        const QJsonObject c = r.object(o.value("columns"), "columns");
        r.keys(c, {"count", "width", "gap"}, "columns");
        l.columns.count = static_cast<int>(r.number(c, "count", "columns", 1));
        l.columns.width = r.number(c, "width", "columns", 0);
        l.columns.gap = r.number(c, "gap", "columns", 0);
        if (l.columns.count < 1) r.fail("columns.count", "al menos una columna");
    }
    if (o.contains("reportHeader")) l.reportHeader = r.band(o.value("reportHeader"), "reportHeader", styleNames);
    if (o.contains("pageHeader")) l.pageHeader = r.band(o.value("pageHeader"), "pageHeader", styleNames);
    if (o.contains("detail")) l.detail = r.band(o.value("detail"), "detail", styleNames);
    if (o.contains("pageFooter")) l.pageFooter = r.band(o.value("pageFooter"), "pageFooter", styleNames);
    if (o.contains("reportFooter")) l.reportFooter = r.band(o.value("reportFooter"), "reportFooter", styleNames);

    auto knownParameter = [&](const std::string& n) {
        for (const auto& p : l.parameters)
            if (sameName(p, n)) return true;
        return false;
    };
    for (std::size_t i = 0; i < l.tables.size(); ++i)
        for (const auto& p : l.tables[i].parameters)
            if (!knownParameter(p)) r.fail("tables[" + std::to_string(i) + "].parameters", "parámetro desconocido «" + p + "»");
    if (!l.font.sizeParameter.empty() && !knownParameter(l.font.sizeParameter))
        r.fail("font.sizeParameter", "parámetro desconocido «" + l.font.sizeParameter + "»");
    for (const auto& [n, f] : l.styles)
        if (!f.sizeParameter.empty() && !knownParameter(f.sizeParameter))
            r.fail("styles." + n + ".sizeParameter", "parámetro desconocido «" + f.sizeParameter + "»");

    const double body = l.page.pageHeight() - l.page.top - l.page.bottom;
    if (l.pageHeader.height + l.pageFooter.height >= body)
        r.fail("page", "la cabecera y el pie de página no dejan sitio para el cuerpo");
    return l;
}

Layout Layout::load(const std::filesystem::path& file)
{
    QFile f(QString::fromStdString(file.string()));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError("No se puede leer el informe " + file.string());
    return fromJson(f.readAll(), file.filename().string());
}

} // namespace kovra::report
