#pragma once
// What the runner's tests share: report layouts written to a folder of their
// own, a data source that serves fixture tables and notes every call, a
// progress line and a message box that note what they were asked, and a
// printer that writes PDF files.
#include "platform/os/Interaction.h"
#include "platform/os/ProcessState.h"
#include "platform/ui/ModalRunner.h"
#include "reports/MICristal.h"
#include "reports/RunnerSettings.h"
#include "testing/TestSupport.h"
#include "testing/UsuarioGuionado.h"

#include <QPrinter>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace kovra::reports::testing {

struct SourceCall {
    std::string source, connection;
    db::Params params;
};

class RunnerFixture : public ::testing::Test {
protected:
    // The whole process state, put back after the test (first member: taken
    // before anything changes, restored last).
    kovra::os::ScopedState state;
    kovra::testing::TempDir dir;
    kovra::testing::UsuarioGuionado ui; // answers 1 to every message
    std::map<std::string, report::Table> tables;  // by source name
    std::vector<SourceCall> calls;
    std::vector<std::string> progress;  // "+text" shown, "-" closed
    std::vector<std::string> printers;  // printer names a run printed on
    int printed = 0;

    void SetUp() override
    {
        ui.entradasLibres = true;
        setLayoutsFolder(dir.path());
        setLocalFolder(dir.path());
        setDataSource([this](const std::string& s, const std::string& c, const db::Params& p) {
            calls.push_back({s, c, p});
            const auto it = tables.find(s);
            if (it == tables.end()) throw std::runtime_error("no existe el origen " + s);
            return it->second;
        });
        setProgress([this](bool show, const std::string& text) { progress.push_back(show ? "+" + text : "-"); });
        setPrinterHook([this](QPrinter& p, const std::string& requested) {
            printers.push_back(requested);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString((dir / ("impreso" + std::to_string(++printed) + ".pdf")).string()));
        });
        MICristal::LimpiaListados();
    }

    void TearDown() override
    {
        setLayoutsFolder({});
        setLocalFolder({});
        setDataSource(nullptr);
        setProgress(nullptr);
        setPrinterHook(nullptr);
        MICristal::LimpiaListados();
    }

    void layout(const std::string& file, const std::string& json) { kovra::testing::writeFile(dir / file, json); }
    std::filesystem::path printedFile(int n) const { return dir / ("impreso" + std::to_string(n) + ".pdf"); }
};

} // namespace kovra::reports::testing
