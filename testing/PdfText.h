#pragma once
// Reading a PDF back the way a user would: its text through pdftotext, and
// the boxes of its words (for where things print).
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

namespace kovra::report::testing {

// Text of the PDF (pages from..to, 0 for all), in physical layout.
inline std::string pdfText(const std::filesystem::path& pdf, int first = 0, int last = 0)
{
    QStringList args{"-layout", "-enc", "UTF-8"};
    if (first > 0) args << "-f" << QString::number(first);
    if (last > 0) args << "-l" << QString::number(last);
    args << QString::fromStdString(pdf.string()) << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput().toStdString();
}

inline int pdfPages(const std::filesystem::path& pdf)
{
    QProcess p;
    p.start("pdfinfo", {QString::fromStdString(pdf.string())});
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(out);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

struct Word {
    int page;
    double x, y;  // top-left, millimetres from the sheet's top-left corner
    double h;     // height of the word's box, millimetres
    std::string text;
};

inline std::vector<Word> pdfWords(const std::filesystem::path& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", "-enc", "UTF-8", QString::fromStdString(pdf.string()), "-"});
    p.waitForFinished(30000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<Word> out;
    int page = 0;
    static const QRegularExpression pageRe(R"(<page )");
    static const QRegularExpression wordRe(
        R"RE(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)RE");
    for (const QString& line : html.split('\n')) {
        if (pageRe.match(line).hasMatch()) ++page;
        const auto m = wordRe.match(line);
        if (m.hasMatch()) {
            const double k = 25.4 / 72.0;
            QString t = m.captured(4);
            t.replace("&amp;", "&").replace("&apos;", "'").replace("&quot;", "\"").replace("&lt;", "<").replace("&gt;", ">");
            const double y = m.captured(2).toDouble();
            out.push_back(Word{page, m.captured(1).toDouble() * k, y * k, (m.captured(3).toDouble() - y) * k, t.toStdString()});
        }
    }
    return out;
}

} // namespace kovra::report::testing
