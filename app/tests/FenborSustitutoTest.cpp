// The invoicing program's hand-over end to end: an installation and a company
// made by kovra-admin, the invoice posted in its journal, a workbook written
// with libxlsxwriter, and the stand-in script starting the edition program in
// its batch mode; the due dates, the links and the result file read back.
#include "banks/cash/ClsVencimFenbor.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/os/Process.h"
#include "platform/os/Text.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kovra {
namespace {

namespace fs = std::filesystem;

os::ProcessResult ejecuta(const fs::path& programa, std::vector<std::string> argumentos)
{
    os::Command c{programa, std::move(argumentos), {}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}};
    os::Process p = os::Process::start(c);
    return p.wait(std::chrono::minutes(2));
}

// Two instalments of invoice A-1, or of an invoice the journal lacks.
void libro(const fs::path& f, const std::string& factura)
{
    lxw_workbook* wb = workbook_new(f.string().c_str());
    lxw_format* fecha = workbook_add_format(wb);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Vencimientos");
    worksheet_write_string(ws, 0, 0, "Factura", nullptr);
    for (int plazo = 1; plazo <= 2; ++plazo) {
        const auto r = static_cast<lxw_row_t>(plazo);
        lxw_datetime fac{2021, 3, 1, 0, 0, 0}, ven{2021, 3 + plazo, 1, 0, 0, 0};
        worksheet_write_string(ws, r, 0, factura.c_str(), nullptr);
        worksheet_write_string(ws, r, 1, "B12345674", nullptr);
        worksheet_write_datetime(ws, r, 2, &fac, fecha);
        worksheet_write_number(ws, r, 4, plazo, nullptr);
        worksheet_write_string(ws, r, 5, "C", nullptr);
        worksheet_write_string(ws, r, 6, "FRA A-1", nullptr);
        worksheet_write_datetime(ws, r, 7, &ven, fecha);
        worksheet_write_number(ws, r, 10, 2021, nullptr);
        worksheet_write_number(ws, r, 11, 60.5, nullptr);
        worksheet_write_string(ws, r, 15, "430.1", nullptr);
        worksheet_write_string(ws, r, 16, "57200000", nullptr);
        worksheet_write_number(ws, r, 17, 1, nullptr);
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

TEST(FenborSustituto, TheInvoicingProgramHandsOverItsDueDates)
{
    testing::TempDir dir;
    const fs::path raiz = dir.path() / "inst";
    ASSERT_TRUE(ejecuta(KOVRA_ADMIN, {"create", "--root", raiz.string()}).succeeded());
    ASSERT_TRUE(ejecuta(KOVRA_ADMIN, {"empresa", "--root", raiz.string(), "--codigo", "7", "--nombre",
                                      "Prueba del traspaso, S.L.", "--nif", "B12345674"})
                    .succeeded());
    const std::string cadena = db::ConnectionString::sqlite((raiz / "zudivir" / "datos").string(), "DaVav7").str();
    {
        db::Connection c(cadena);
        for (int l = 1; l <= 2; ++l)
            c.execute("INSERT INTO diario (ejer, dia_asien, dia_lin, dia_fecha, dia_cuent, dia_fact, dia_nif) "
                      "VALUES (2021, 3, ?, ?, ?, 'A-1', 'B12345674')",
                      {std::int64_t{l}, db::Date::ymd(2021, 3, 1), std::string(l == 1 ? "43000001" : "70000000")});
    }
    db::closeCachedConnections();

    // A workbook whose invoice is in the journal: its due dates, linked; "Correcto".
    const fs::path bueno = dir.path() / "con factura y blancos.xlsx";
    libro(bueno, "A-1");
    auto r = ejecuta("sh", {KOVRA_SUSTITUTO, KOVRA_EDICION, raiz.string(), "7", bueno.string()});
    EXPECT_TRUE(r.succeeded()) << "exit " << r.exitCode << " " << r.error;
    {
        db::Connection c(cadena);
        EXPECT_EQ(db::toText(c.scalar("SELECT COUNT(*) FROM vencim WHERE ven_carte = 'C' AND ven_cta_08 LIKE '430%1' AND ven_cen = '001'")), "2");
        EXPECT_EQ(db::toText(c.scalar("SELECT MIN(dia_ven) FROM diario WHERE dia_asien = 3")), "2");
    }
    db::closeCachedConnections();

    // An invoice the journal lacks: nothing written, the refusal file, "Fallido".
    const fs::path malo = dir.path() / "sin factura.xlsx";
    libro(malo, "Z-9");
    r = ejecuta("sh", {KOVRA_SUSTITUTO, KOVRA_EDICION, raiz.string(), "7", malo.string()});
    EXPECT_EQ(r.exitCode, 1);
    {
        db::Connection c(cadena);
        EXPECT_EQ(db::toText(c.scalar("SELECT COUNT(*) FROM vencim")), "2");
    }
    db::closeCachedConnections();
    fs::path rechazos;
    for (const auto& e : fs::recursive_directory_iterator(raiz))
        if (os::sameTextIgnoringCase(e.path().filename().string(), "MenErrVencimC.txt")) rechazos = e.path();
    ASSERT_FALSE(rechazos.empty());
    const std::string texto = os::readTextFile(rechazos, os::Encoding::Windows1252);
    EXPECT_NE(texto.find("No existe la factura Z-9 de fecha 01/03/2021 y Cif B12345674 en la contabilidad\r\n"),
              std::string::npos)
        << texto;
}

} // namespace
} // namespace kovra
