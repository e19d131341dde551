#include "platform/report/Listing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QString>
#include <algorithm>
#include <functional>

namespace kovra::report {
namespace {

constexpr double kMmPerPoint = 25.4 / 72.0;
constexpr const char* kRule = "#a0a0a0";
constexpr const char* kShade = "#e1e1e1";

double sizeOf(const FontDef& f, const FontDef& body)
{
    if (f.size > 0) return f.size;
    return body.size > 0 ? body.size : 9;
}

// A literal of the formula language: quotes doubled inside.
std::string quoted(const std::string& s)
{
    std::string q = "'";
    for (char c : s) {
        q += c;
        if (c == '\'') q += '\'';
    }
    return q + "'";
}

// A header or footer section: plain text, or a formula where "\p" stands.
Item sectionItem(const std::string& text, Align align, const FontDef& font, double height)
{
    Item it;
    it.align = align;
    it.font = font;
    it.h = height;
    const std::string mark = "\\p";
    if (text.find(mark) == std::string::npos) {
        it.type = Item::Type::Text;
        it.text = text;
        return it;
    }
    std::string expr;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(mark, from);
        const std::string part = text.substr(from, at == std::string::npos ? std::string::npos : at - from);
        if (!expr.empty()) expr += " & ";
        expr += quoted(part);
        if (at == std::string::npos) break;
        expr += " & ToText(PageNumber, '0')";
        from = at + mark.size();
    }
    it.type = Item::Type::Field;
    it.expr = Expression::parse(expr);
    return it;
}

Band sectionsBand(const std::array<std::string, 3>& texts, const FontDef& font, double size, double gapAfter)
{
    Band b;
    if (std::all_of(texts.begin(), texts.end(), [](const std::string& s) { return s.empty(); })) return b;
    const double h = size * 1.5 * kMmPerPoint;
    const Align aligns[] = {Align::Left, Align::Center, Align::Right};
    for (int i = 0; i < 3; ++i)
        if (!texts[i].empty()) b.items.push_back(sectionItem(texts[i], aligns[i], font, h));
    b.height = h + gapAfter;
    return b;
}

// One row of cells: a box per cell when ruled, the text inset from its edges.
void addCells(Band& band, const std::vector<double>& xs, const std::vector<double>& ws, double height, bool ruled,
              const char* fill, const std::function<Item(std::size_t)>& textOf)
{
    const double inset = std::min(1.0, height / 6);
    for (std::size_t i = 0; i < xs.size(); ++i) {
        if (ruled) {
            Item box;
            box.type = Item::Type::Box;
            box.x = xs[i];
            box.w = ws[i];
            box.h = height;
            box.lineWidth = 0.1;
            box.color = kRule;
            if (fill) box.fill = fill;
            band.items.push_back(std::move(box));
        }
        Item t = textOf(i);
        t.x = xs[i] + inset;
        t.w = std::max(0.0, ws[i] - 2 * inset);
        t.h = height;
        band.items.push_back(std::move(t));
    }
    band.height = height;
}

QFont qfont(const FontDef& f)
{
    QFont q(QString::fromStdString(f.family));
    q.setPointSizeF(f.size > 0 ? f.size : 9);
    q.setBold(f.bold.value_or(false));
    q.setItalic(f.italic.value_or(false));
    return q;
}

} // namespace

std::array<std::string, 3> sections(const std::string& text)
{
    std::array<std::string, 3> out;
    std::size_t part = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool tab = text[i] == '\t';
        const bool escaped = text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 't';
        if (tab || escaped) {
            if (escaped) ++i;
            if (++part == out.size()) break;
            continue;
        }
        out[part] += text[i];
    }
    return out;
}

Report listingReport(const Listing& in)
{
    std::vector<std::size_t> cols;
    double total = 0;
    for (std::size_t i = 0; i < in.columns.size(); ++i)
        if (in.columns[i].width > 0) {
            cols.push_back(i);
            total += in.columns[i].width;
        }
    if (cols.empty()) throw ReportError("Listado sin columnas que imprimir");

    Layout L;
    L.name = in.title.empty() ? std::string("listado") : in.title;
    L.title = in.title;
    L.page = in.page;
    L.font = in.font;
    const double body = L.page.bodyWidth();
    const double scale = total > body && total > 0 ? body / total : 1.0;
    std::vector<double> xs, ws;
    double x = 0;
    for (std::size_t c : cols) {
        xs.push_back(x);
        ws.push_back(in.columns[c].width * scale);
        x += ws.back();
    }

    const double size = sizeOf(in.font, in.font);
    const double rowH = size * (in.ruled ? 1.4 : 1.25) * kMmPerPoint;
    L.pageHeader = sectionsBand(in.header, in.headerFont, sizeOf(in.headerFont, in.font), rowH / 2);
    L.pageFooter = sectionsBand(in.footer, in.footerFont, sizeOf(in.footerFont, in.font), 0);
    if (L.pageFooter.defined()) {
        // The footer sits at the bottom margin with a little room above it.
        for (Item& it : L.pageFooter.items) it.y = rowH / 2;
        L.pageFooter.height += rowH / 2;
    }

    FontDef bold;
    bold.bold = true;
    if (in.columnHeaders) {
        Group g;
        g.name = "columnas";
        g.by = Expression::parse("1");
        g.repeatHeader = in.repeatColumnHeaders;
        addCells(g.header, xs, ws, rowH, in.ruled, in.ruled ? kShade : nullptr, [&](std::size_t i) {
            Item t;
            t.type = Item::Type::Text;
            t.text = in.columns[cols[i]].caption;
            t.align = Align::Center;
            t.font = bold;
            return t;
        });
        L.groups.push_back(std::move(g));
    }

    Table data;
    for (std::size_t i = 0; i < in.columns.size(); ++i) data.columns.push_back("c" + std::to_string(i));
    for (const auto& row : in.rows) {
        if (row.size() > in.columns.size()) throw ReportError("Listado con más textos en una fila que columnas");
        std::vector<Value> values(in.columns.size(), Value{std::string()});
        for (std::size_t i = 0; i < row.size(); ++i) values[i] = row[i];
        data.rows.push_back(std::move(values));
    }
    addCells(L.detail, xs, ws, rowH, in.ruled, nullptr, [&](std::size_t i) {
        Item t;
        t.type = Item::Type::Field;
        t.expr = Expression::parse("{c" + std::to_string(cols[i]) + "}");
        t.align = in.columns[cols[i]].align;
        t.whole = in.columns[cols[i]].numbers;
        return t;
    });
    if (in.footerRow) {
        addCells(L.reportFooter, xs, ws, rowH, in.ruled, nullptr, [&](std::size_t i) {
            Item t;
            t.type = Item::Type::Text;
            t.text = in.columns[cols[i]].footer;
            t.align = in.columns[cols[i]].align;
            t.whole = in.columns[cols[i]].numbers;
            t.font = bold;
            return t;
        });
    }

    Report r(std::move(L));
    r.setData(std::move(data));
    return r;
}

Listing textListing(const std::string& text, const PageSetup& page, const FontDef& font)
{
    Listing l;
    l.page = page;
    l.font = font;
    l.columnHeaders = false;
    l.ruled = false;
    const double width = page.bodyWidth();
    l.columns.push_back(ListingColumn{{}, width, Align::Left, {}});

    // Widths measured at a fine resolution, then taken to millimetres; a
    // hair of room is left so that printing at another resolution never
    // cuts the last word of a line.
    QImage device(1, 1, QImage::Format_RGB32);
    const int dotsPerMeter = 48000;
    device.setDotsPerMeterX(dotsPerMeter);
    device.setDotsPerMeterY(dotsPerMeter);
    const QFontMetricsF fm(qfont(font), &device);
    const double limit = width * 0.98;
    auto mmOf = [&](const QString& s) { return fm.horizontalAdvance(s) * 1000.0 / dotsPerMeter; };

    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        from = end + 1;
    }
    for (const std::string& line : lines) {
        const QString q = QString::fromStdString(line);
        QString current;
        double x = 0;
        qsizetype i = 0;
        while (i < q.size()) {
            // A word and the blank that follows it.
            qsizetype j = i;
            while (j < q.size() && q[j] != ' ') ++j;
            if (j < q.size()) ++j;
            const QString word = q.mid(i, j - i);
            const double w = mmOf(word);
            if (x > 0 && x + w > limit) {
                l.rows.push_back({current.toStdString()});
                current.clear();
                x = 0;
            }
            current += word;
            x += w;
            i = j;
        }
        l.rows.push_back({current.toStdString()});
    }
    return l;
}

} // namespace kovra::report
