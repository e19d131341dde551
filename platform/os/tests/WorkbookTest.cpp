// The workbook reader on real files: .xlsx written with libxlsxwriter, .xls
// built byte by byte in the compound-document and BIFF8 layout.
#include "platform/os/Workbook.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace kovra::os {
namespace {

namespace fs = std::filesystem;

// 15/03/2021 as a serial day of the 1900 date system.
constexpr double kQuinceDeMarzo = 44270;

class Carpeta {
public:
    Carpeta()
    {
        char plantilla[] = "/tmp/kovra-libro-XXXXXX";
        dir_ = ::mkdtemp(plantilla);
    }
    ~Carpeta()
    {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path operator/(const std::string& n) const { return dir_ / n; }

private:
    fs::path dir_;
};

void escribe(const fs::path& f, const std::string& bytes)
{
    std::ofstream(f, std::ios::binary) << bytes;
}

TEST(Workbook, XlsxSheetsAreReadWholeAndFoundByNameWithoutCase)
{
    Carpeta dir;
    const fs::path f = dir / "libro.xlsx";
    lxw_workbook* wb = workbook_new(f.string().c_str());
    lxw_format* fecha = workbook_add_format(wb);
    format_set_num_format(fecha, "dd/mm/yyyy");
    lxw_format* negrita = workbook_add_format(wb);
    format_set_bold(negrita);
    lxw_format* importe = workbook_add_format(wb);
    format_set_num_format(importe, "#,##0.00");
    worksheet_write_string(workbook_add_worksheet(wb, "Primera"), 0, 0, "uno", nullptr);
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Vencimientos");
    worksheet_write_string(ws, 0, 0, "Factura", negrita);
    worksheet_write_string(ws, 1, 0, "  A-1 ñ ", nullptr);
    worksheet_write_number(ws, 1, 1, 1234.5, importe);
    lxw_datetime d{2021, 3, 15, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 2, &d, fecha);
    worksheet_write_number(ws, 1, 4, 7, nullptr);
    worksheet_write_string(ws, 3, 27, "AB", nullptr); // column AB, after an empty row
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    const Libro libro = leeLibro(f);
    ASSERT_EQ(libro.hojas.size(), 2u);
    EXPECT_EQ(libro.hojas[0].nombre, "Primera");
    const HojaLibro* h = libro.hoja("VENCIMIENTOS");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h, libro.hoja("vencimientos"));
    EXPECT_EQ(libro.hoja("Vencimiento"), nullptr);

    EXPECT_EQ(h->celda(0, 0).texto, "Factura");
    EXPECT_TRUE(h->celda(0, 0).negrita);
    EXPECT_EQ(h->celda(1, 0).texto, "  A-1 ñ ") << "texts as written; trimming is the caller's";
    EXPECT_EQ(h->celda(1, 1).tipo, CeldaLibro::Tipo::Numero);
    EXPECT_DOUBLE_EQ(h->celda(1, 1).numero, 1234.5);
    EXPECT_FALSE(h->celda(1, 1).fecha);
    EXPECT_EQ(h->celda(1, 1).formato, "#,##0.00");
    EXPECT_TRUE(h->celda(1, 2).fecha);
    EXPECT_DOUBLE_EQ(h->celda(1, 2).numero, kQuinceDeMarzo);
    EXPECT_EQ(h->celda(1, 3).tipo, CeldaLibro::Tipo::Vacia);
    EXPECT_DOUBLE_EQ(h->celda(1, 4).numero, 7);
    EXPECT_EQ(h->celda(2, 0).tipo, CeldaLibro::Tipo::Vacia);
    EXPECT_EQ(h->celda(3, 27).texto, "AB");
    EXPECT_EQ(h->celda(99, 99).tipo, CeldaLibro::Tipo::Vacia);
}

TEST(Workbook, DatePatterns)
{
    struct Caso {
        unsigned id;
        const char* patron;
        bool fecha;
    } casos[] = {{14, "", true},           {22, "", true},          {0, "General", false},
                 {164, "dd/mm/yyyy", true}, {164, "#,##0.00", false}, {164, "0.00\" días\"", false},
                 {164, "[Red]0.00", false}, {164, "hh:mm", true},     {4, "#,##0.00", false}};
    for (const auto& c : casos) EXPECT_EQ(esPatronFecha(c.id, c.patron), c.fecha) << c.id << " " << c.patron;
}

TEST(Workbook, WhatIsNoWorkbookIsRefused)
{
    Carpeta dir;
    escribe(dir / "texto.xlsx", "Factura;Cif\r\n");
    escribe(dir / "roto.xlsx", std::string("PK\x03\x04", 4) + "no es un zip");
    for (const char* f : {"no-existe.xlsx", "texto.xlsx", "roto.xlsx"})
        EXPECT_THROW(leeLibro(dir / f), WorkbookError) << f;
}

// ---- .xls ---------------------------------------------------------------

void le16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void le32(std::string& s, std::uint32_t v)
{
    le16(s, v & 0xFFFF);
    le16(s, v >> 16);
}
std::string registro(unsigned tipo, const std::string& datos)
{
    std::string r;
    le16(r, tipo);
    le16(r, static_cast<unsigned>(datos.size()));
    return r + datos;
}
std::string bof(unsigned clase)
{
    std::string d;
    le16(d, 0x0600);
    le16(d, clase);
    le16(d, 0x0DBB);
    le16(d, 0x07CC);
    le32(d, 0);
    le32(d, 0x06);
    return registro(0x0809, d);
}
std::string xf(unsigned formato, bool estilo)
{
    std::string d;
    le16(d, 0);
    le16(d, formato);
    le16(d, estilo ? 0xFFF5 : 0x0001);
    d += std::string(14, '\0');
    return registro(0x00E0, d);
}
std::string celdaNumero(unsigned fila, unsigned col, unsigned ixf, double v)
{
    std::string d;
    le16(d, fila);
    le16(d, col);
    le16(d, ixf);
    char b[8];
    std::memcpy(b, &v, 8);
    d.append(b, 8);
    return registro(0x0203, d);
}
std::string celdaTexto(unsigned fila, unsigned col, unsigned indice)
{
    std::string d;
    le16(d, fila);
    le16(d, col);
    le16(d, 0x0F);
    le32(d, indice);
    return registro(0x00FD, d);
}

// A compound document holding one "Workbook" stream of at least 4,096 bytes
// (so it lives in ordinary 512-byte sectors): header, FAT, directory, stream.
std::string documentoCompuesto(std::string flujo)
{
    const std::uint32_t tam = static_cast<std::uint32_t>(flujo.size());
    if (flujo.size() < 4096) flujo.resize(4096, '\0');
    flujo.resize((flujo.size() + 511) / 512 * 512, '\0');
    const std::uint32_t sectores = static_cast<std::uint32_t>(flujo.size() / 512);
    const std::uint32_t fin = 0xFFFFFFFE, libre = 0xFFFFFFFF;
    std::string h("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    h += std::string(16, '\0');
    le16(h, 0x003E);
    le16(h, 0x0003);
    le16(h, 0xFFFE);
    le16(h, 9);
    le16(h, 6);
    h += std::string(6, '\0');
    le32(h, 0);      // directory sectors (version 3)
    le32(h, 1);      // FAT sectors
    le32(h, 1);      // first directory sector
    le32(h, 0);      // transaction
    le32(h, 4096);   // mini stream cutoff
    le32(h, fin);    // first mini FAT sector
    le32(h, 0);
    le32(h, fin);    // first DIFAT sector
    le32(h, 0);
    le32(h, 0); // DIFAT[0]: the FAT is sector 0
    for (int i = 1; i < 109; ++i) le32(h, libre);

    std::string fat;
    le32(fat, 0xFFFFFFFD);
    le32(fat, fin);
    for (std::uint32_t i = 0; i < sectores; ++i) le32(fat, i + 1 < sectores ? 3 + i : fin);
    while (fat.size() < 512) le32(fat, libre);

    auto entrada = [&](const std::u16string& nombre, unsigned tipo, std::uint32_t hijo, std::uint32_t inicio,
                       std::uint32_t tamano) {
        std::string e;
        for (char16_t c : nombre) le16(e, c);
        e.resize(64, '\0');
        le16(e, nombre.empty() ? 0 : static_cast<unsigned>((nombre.size() + 1) * 2));
        e += static_cast<char>(tipo);
        e += static_cast<char>(1); // black
        le32(e, libre);
        le32(e, libre);
        le32(e, hijo);
        e += std::string(16 + 4 + 16, '\0');
        le32(e, inicio);
        le32(e, tamano);
        le32(e, 0);
        return e;
    };
    std::string dir = entrada(u"Root Entry", 5, 1, fin, 0) + entrada(u"Workbook", 2, libre, 2, tam);
    while (dir.size() < 512) dir += entrada(u"", 0, libre, 0, 0);
    return h + fat + dir + flujo;
}

// One sheet "Vencimientos": A1 "Factura", A2 "A-1", B2 1234.5, C2 15/03/2021.
std::string libroXls()
{
    std::string sst;
    le32(sst, 2);
    le32(sst, 2);
    for (const std::string s : {"Factura", "A-1"}) {
        le16(sst, static_cast<unsigned>(s.size()));
        sst += '\0';
        sst += s;
    }
    std::string globales = bof(0x0005);
    std::string cp;
    le16(cp, 1252);
    globales += registro(0x0042, cp);
    for (int i = 0; i < 15; ++i) globales += xf(0, true);
    globales += xf(0, false);  // 15: general
    globales += xf(14, false); // 16: a date
    std::string hoja;
    hoja += bof(0x0010);
    std::string dim;
    le32(dim, 0);
    le32(dim, 2);
    le16(dim, 0);
    le16(dim, 3);
    le16(dim, 0);
    hoja += registro(0x0200, dim);
    hoja += celdaTexto(0, 0, 0);
    hoja += celdaTexto(1, 0, 1);
    hoja += celdaNumero(1, 1, 15, 1234.5);
    hoja += celdaNumero(1, 2, 16, kQuinceDeMarzo);
    hoja += registro(0x000A, "");

    const std::string nombre = "Vencimientos";
    auto hojaEnLista = [&](std::uint32_t desplazamiento) {
        std::string d;
        le32(d, desplazamiento);
        le16(d, 0);
        d += static_cast<char>(nombre.size());
        d += '\0';
        return registro(0x0085, d + nombre);
    };
    const std::string resto = registro(0x00FC, sst) + registro(0x000A, "");
    const std::uint32_t inicioHoja =
        static_cast<std::uint32_t>(globales.size() + hojaEnLista(0).size() + resto.size());
    return globales + hojaEnLista(inicioHoja) + resto + hoja;
}

TEST(Workbook, XlsIsReadThroughTheSameCells)
{
    Carpeta dir;
    const fs::path f = dir / "libro.xls";
    escribe(f, documentoCompuesto(libroXls()));
    const Libro libro = leeLibro(f);
    ASSERT_EQ(libro.hojas.size(), 1u);
    const HojaLibro* h = libro.hoja("vencimientos");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->celda(0, 0).texto, "Factura");
    EXPECT_EQ(h->celda(1, 0).texto, "A-1");
    EXPECT_EQ(h->celda(1, 1).tipo, CeldaLibro::Tipo::Numero);
    EXPECT_DOUBLE_EQ(h->celda(1, 1).numero, 1234.5);
    EXPECT_FALSE(h->celda(1, 1).fecha);
    EXPECT_TRUE(h->celda(1, 2).fecha);
    EXPECT_DOUBLE_EQ(h->celda(1, 2).numero, kQuinceDeMarzo);
    EXPECT_EQ(h->celda(2, 0).tipo, CeldaLibro::Tipo::Vacia);
}

} // namespace
} // namespace kovra::os
