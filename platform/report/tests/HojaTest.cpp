#include "platform/report/Hoja.h"
#include "platform/report/Layout.h"
#include "testing/TestSupport.h"
#include "testing/XlsxRead.h"

#include <fstream>
#include <gtest/gtest.h>

namespace kovra::report {
namespace {

using testing::CeldaLeida;
using testing::leeXlsx;
using db::Date;

TEST(Hoja, CellsKeepTheirTypeAndPattern)
{
    kovra::testing::TempDir dir;
    Hoja h;
    h.nombre = "LISTADO DE CLIENTES: 2021/22";
    h.cabecera = {"LISTADO DE CLIENTES Peña, S.L."};
    h.titulosEnMayusculas = true;
    h.columnas = {{"Cuenta", "", 0}, {"Saldo", "###,##0.00", 0}, {"Alta", "", 0}, {"Líneas", "###,##0", 0}};
    h.filas = {{std::string("43000001"), 1234.5, Date::ymd(2021, 3, 5), std::int64_t{12}},
               {std::string("43000002"), db::Value{}, Date{}, std::int64_t{-3}}};
    const auto f = dir / "h.xlsx";
    escribeHoja(h, f);
    const auto hoja = leeXlsx(f);
    EXPECT_EQ(hoja.nombre, "LISTADO DE CLIENTES 202122") << "no characters a sheet name refuses";
    EXPECT_EQ(hoja.celda(0, 0).texto, "LISTADO DE CLIENTES Peña, S.L.");
    EXPECT_TRUE(hoja.celda(0, 0).negrita);
    EXPECT_EQ(hoja.celda(1, 0).texto, "CUENTA");
    EXPECT_EQ(hoja.celda(1, 3).texto, "LÍNEAS");
    EXPECT_TRUE(hoja.celda(1, 1).negrita);

    struct Caso {
        std::size_t fila, col;
        CeldaLeida::Tipo tipo;
        double numero;
        const char* texto;
        const char* formato;
    } casos[] = {
        {2, 0, CeldaLeida::Tipo::Texto, 0, "43000001", ""}, // a code stays a text
        {2, 1, CeldaLeida::Tipo::Numero, 1234.5, "", "###,##0.00"},
        {2, 2, CeldaLeida::Tipo::Numero, 44260, "", "dd/mm/yyyy"}, // 05/03/2021 as a date serial
        {2, 3, CeldaLeida::Tipo::Numero, 12, "", "###,##0"},
        {3, 1, CeldaLeida::Tipo::Vacia, 0, "", ""}, // null
        {3, 2, CeldaLeida::Tipo::Vacia, 0, "", ""}, // the empty date
        {3, 3, CeldaLeida::Tipo::Numero, -3, "", "###,##0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.fila) + "," + std::to_string(c.col));
        const auto& cel = hoja.celda(c.fila, c.col);
        EXPECT_EQ(cel.tipo, c.tipo);
        if (c.tipo == CeldaLeida::Tipo::Numero) EXPECT_DOUBLE_EQ(cel.numero, c.numero);
        if (c.tipo == CeldaLeida::Tipo::Texto) EXPECT_EQ(cel.texto, c.texto);
        if (c.tipo != CeldaLeida::Tipo::Vacia) EXPECT_EQ(cel.formato, c.formato);
    }
    EXPECT_THROW(escribeHoja(h, "/nonexistent-folder/h.xlsx"), ReportError);
}

TEST(Hoja, ColumnListAsTheListingsWriteIt)
{
    EXPECT_EQ(listaColumnas("0,1,2,10,"), (std::vector<int>{0, 1, 2, 10}));
    EXPECT_EQ(listaColumnas(" 3 , 1"), (std::vector<int>{3, 1}));
    EXPECT_TRUE(listaColumnas("").empty());
    EXPECT_THROW(listaColumnas("0,1;DROP"), ReportError);
    EXPECT_THROW(listaColumnas("-1,"), ReportError);
}

TEST(Hoja, ExportNameIsSafeAndNumberedOnlyWhenTaken)
{
    kovra::testing::TempDir dir;
    struct Caso {
        const char* titulo;
        const char* nombre;
    } casos[] = {
        {"LISTADO DE CLIENTES", "LISTADO DE CLIENTES.xlsx"},
        {"../../etc/passwd", "_.._etc_passwd.xlsx"},
        {"Ventas 1/2021: \"sur\"", "Ventas 1_2021_ _sur_.xlsx"},
        {"  ..", "listado.xlsx"},
    };
    for (const auto& c : casos) EXPECT_EQ(nombreExportacion(dir.path(), c.titulo, ".xlsx"), dir / c.nombre) << c.titulo;

    // An existing file that can be written is replaced; one that cannot (here
    // a folder of that name) makes the title followed by 1, then 2 (never 12).
    std::ofstream(dir / "Plan.xlsx") << "x";
    EXPECT_EQ(nombreExportacion(dir.path(), "Plan", ".xlsx"), dir / "Plan.xlsx");
    std::filesystem::remove(dir / "Plan.xlsx");
    std::filesystem::create_directory(dir / "Plan.xlsx");
    EXPECT_EQ(nombreExportacion(dir.path(), "Plan", ".xlsx"), dir / "Plan1.xlsx");
    std::filesystem::create_directory(dir / "Plan1.xlsx");
    EXPECT_EQ(nombreExportacion(dir.path(), "Plan", ".xlsx"), dir / "Plan2.xlsx");
}

} // namespace
} // namespace kovra::report
