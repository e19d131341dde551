#include "reports/RunnerSettings.h"
#include "platform/os/ProcessState.h"

#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/db/Connection.h"
#include "platform/db/Procedures.h"
#include "platform/os/Interaction.h"
#include "platform/report/Layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>
#include <cctype>

namespace kovra::reports {
namespace {

struct Settings {
    DataSource source;
    std::filesystem::path layouts;
    Progress progress;
    bool progressOpen = false;
    std::filesystem::path local;
    PrinterHook printerHook;
};

Settings& settings()
{
    static Settings s;
    return s;
}

[[maybe_unused]] const bool registrado = [] {
    os::registerStatePart("reports::RunnerSettings", settings(), [](const Settings& s, os::PictureWriter& f) {
        f("source", s.source);
        f("layouts", s.layouts);
        f("progress", s.progress);
        f("progressOpen", s.progressOpen);
        f("local", s.local);
        f("printerHook", s.printerHook);
    });
    return true;
}();

// A table name as the listings give them: Table, or Name.Table for a table
// of another logical database.
bool isTableName(const std::string& s)
{
    if (s.empty()) return false;
    bool start = true;
    int dots = 0;
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '.') {
            if (start || ++dots > 1) return false;
            start = true;
            continue;
        }
        if (start && std::isdigit(u)) return false;
        if (!std::isalnum(u) && c != '_') return false;
        start = false;
    }
    return !start;
}

bool equalsIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace

report::Table readFromDatabase(const std::string& source, const std::string& connection, const db::Params& params)
{
    db::Connection c(connection);
    db::RowSet rs;
    if (db::procedureExists(source)) {
        rs = c.callProcedure(source, params);
    } else {
        if (!isTableName(source)) throw report::ReportError("Origen de datos no válido: «" + source + "»");
        rs = c.query("SELECT * FROM " + source);
    }
    report::Table t;
    if (!rs.isOpen()) return t;
    for (const auto& f : rs.fields()) t.columns.push_back(f.name);
    const auto& values = rs.rawValues();
    const std::size_t width = t.columns.size();
    if (width == 0) return t;
    t.rows.reserve(values.size() / width);
    for (std::size_t i = 0; i + width <= values.size(); i += width)
        t.rows.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(i),
                            values.begin() + static_cast<std::ptrdiff_t>(i + width));
    return t;
}

void setDataSource(DataSource source) { settings().source = std::move(source); }

report::Table readSource(const std::string& source, const std::string& connection, const db::Params& params)
{
    if (settings().source) return settings().source(source, connection, params);
    return readFromDatabase(source, connection, params);
}

void setLayoutsFolder(const std::filesystem::path& folder) { settings().layouts = folder; }

std::filesystem::path layoutsFolder()
{
    if (!settings().layouts.empty()) return settings().layouts;
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "layouts";
}

std::filesystem::path layoutFile(const std::string& reportFile)
{
    std::string name = reportFile;
    for (auto& c : name)
        if (c == '\\') c = '/';
    const std::filesystem::path given(name);
    const std::string wanted = given.stem().string() + ".json";
    const std::filesystem::path folder = layoutsFolder() / given.parent_path();
    std::error_code ec;
    if (std::filesystem::exists(folder / wanted, ec)) return folder / wanted;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (equalsIgnoringCase(entry.path().filename().string(), wanted)) return entry.path();
    return {};
}

void setProgress(Progress progress) { settings().progress = std::move(progress); }

void showProgress(const std::string& text)
{
    auto& s = settings();
    if (s.progress) s.progress(true, text);
    else ComunKovUfe::MensajeProgreso(true, QString::fromStdString(text), s.progressOpen);
    s.progressOpen = true;
}

void closeProgress()
{
    auto& s = settings();
    if (s.progress) s.progress(false, {});
    else if (s.progressOpen) ComunKovUfe::MensajeProgreso(false, QString(), true);
    s.progressOpen = false;
}

void setLocalFolder(const std::filesystem::path& folder) { settings().local = folder; }

std::filesystem::path localFolder()
{
    if (!settings().local.empty()) return settings().local;
    return QDir::homePath().toStdString();
}

void setPrinterHook(PrinterHook hook) { settings().printerHook = std::move(hook); }

bool applyPrinterHook(QPrinter& printer, const std::string& requested)
{
    if (!settings().printerHook) return false;
    settings().printerHook(printer, requested);
    return true;
}

void message(const std::string& text, int style) { kovra::os::interaction().message(text, style, {}); }

} // namespace kovra::reports
