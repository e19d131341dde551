#pragma once
// A report layout: what a report file declares (see reports/layouts/README.md
// for the file format). Code may also build a Layout directly (a grid that
// prints itself does).
//
// Measures are millimetres; positions of items are relative to the top-left
// corner of their band, which spans the page between the left and right
// margins. Font sizes are points.
#include "platform/report/Expression.h"

#include <QByteArray>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace kovra::report {

// A report that cannot be loaded or run; the text is for the user.
class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FontDef {
    std::string family;  // empty: inherited
    double size = 0;     // points; 0: inherited
    std::optional<bool> bold, italic, underline;
    // A parameter whose value, when it is a number above 0, is the size
    // (the labels print in the size the user chose).
    std::string sizeParameter;
};

// Default: numbers to the right, everything else to the left.
enum class Align { Default, Left, Center, Right };

struct Item {
    enum class Type { Text, Field, Line, Box };
    Type type = Type::Text;
    double x = 0, y = 0;
    double w = -1, h = -1;  // -1: to the right / bottom edge of the band (a line: 0 high)
    std::string text;       // Text
    Expression expr;        // Field
    std::string format;     // Field: number or date pattern (Format.h)
    bool blankZero = false; // Field: a zero prints nothing
    bool whole = false;     // Text, Field: never cut at the box's edge (numbers never are)
    Align align = Align::Default;
    std::string style;      // a named style of the layout
    FontDef font;
    double lineWidth = 0.2; // Line, Box: mm
    std::string color;      // "#rrggbb"; text and lines
    std::string fill;       // Box: background
    Expression suppress;    // the item is not printed when true
};

struct Band {
    double height = 0;
    std::vector<Item> items;
    Expression suppress;    // the band takes no room when true
    bool newPageBefore = false;
    bool newPageAfter = false;  // never after the last band of the report
    bool defined() const { return height > 0 || !items.empty(); }
};

struct Group {
    std::string name;
    Expression by;          // the group breaks when this changes
    bool descending = false;
    bool repeatHeader = false;  // header printed again at the top of each page
    Band header, footer;
};

struct SortField {
    std::string field;
    bool descending = false;
};

struct RunningTotal {
    std::string name;
    Expression expr;
    AggregateOp op = AggregateOp::Sum;
    std::string reset = "report";  // "report", "page", or a group's name or number
    Expression when;                // only rows for which it is true count
};

struct TableDef {
    std::string name;
    std::string source;      // the procedure or table that fills it
    bool subreport = false;  // its source is the one the runner names
    // The report parameters a procedure source receives, in its order;
    // empty: all of them, in position order.
    std::vector<std::string> parameters;
};

struct PageSetup {
    double width = 210, height = 297;  // portrait measures of the sheet
    bool landscape = false;
    double top = 10, bottom = 10, left = 10, right = 10;
    double pageWidth() const { return landscape ? height : width; }
    double pageHeight() const { return landscape ? width : height; }
    double bodyWidth() const { return pageWidth() - left - right; }
};

struct DetailColumns {
    int count = 1;      // labels across the page
    double width = 0;   // width of one column (0: the body width / count)
    double gap = 0;     // room between columns
};

struct Layout {
    std::string name;   // file name, for messages
    std::string title;  // the document title of a PDF
    PageSetup page;
    FontDef font = defaultFont();
    static FontDef defaultFont()
    {
        FontDef f;
        f.family = "DejaVu Sans";
        f.size = 9;
        return f;
    }
    std::map<std::string, FontDef> styles;
    std::vector<TableDef> tables;        // table 1 gives the detail rows
    std::vector<std::string> parameters; // by position, from 1
    std::vector<std::pair<std::string, Expression>> formulas;
    std::vector<SortField> sort;
    std::vector<Group> groups;           // group 1 is the outermost
    std::vector<RunningTotal> runningTotals;
    Band reportHeader, pageHeader, detail, pageFooter, reportFooter;
    DetailColumns columns;
    // Groups a caller removed: what named them now means the whole report.
    std::vector<std::string> removedGroups;

    // Throws ReportError naming the file and the place of the fault.
    static Layout fromJson(const QByteArray& json, const std::string& name);
    static Layout load(const std::filesystem::path& file);
};

} // namespace kovra::report
