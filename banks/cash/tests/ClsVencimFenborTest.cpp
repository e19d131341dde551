// The invoicing program's due dates: real workbooks written with
// libxlsxwriter, imported into a company journal on each backend.
#include "banks/cash/ClsVencimFenbor.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "platform/os/Paths.h"
#include "platform/os/Text.h"
#include "testing/TestSupport.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <fstream>
#include <sstream>
#include <variant>

namespace kovra::pruebas {
namespace {

using db::Date;
using namespace kovra::cash;
namespace fs = std::filesystem;

// ---- rules without a database ---------------------------------------------

TEST(NormalizacionFenbor, AccountsAreBroughtToTheSubaccountLength)
{
    struct Caso {
        int longitud;
        const char *entrada, *salida;
    } casos[] = {
        {8, "43000001", "43000001"},
        {8, "430", "43000000"},           // short: zeros appended
        {8, "4300000001", "43000001"},    // too long: first five and last three
        {8, "4300012", "43000012"},       // seven digits: first five, a zero, last two
        {8, "43.1", "43000001"},          // the point fills with zeros
        {8, "43,25", "43000025"},
        {8, "%", "%0000000"},
        {10, "430", "4300000000"},
        {10, "4300000000015", "4300000015"}, // thirteen digits: first five, last five
        {10, "43.7", "4300000007"},
        {10, "57000001", "5700000001"},
    };
    for (const auto& c : casos) {
        std::string mensaje;
        EXPECT_EQ(NormalizaCuenta(c.entrada, c.longitud, mensaje), c.salida) << c.entrada << " at " << c.longitud;
        EXPECT_EQ(mensaje, "") << c.entrada;
    }
}

TEST(NormalizacionFenbor, AnAccountTheExpansionRefusesComesBackEmptyWithItsMessage)
{
    testing::UsuarioGuionado usuario;
    for (const char* cuenta : {"0430", "-1", "43.0000000001"}) {
        std::string mensaje;
        EXPECT_EQ(NormalizaCuenta(cuenta, 8, mensaje), "") << cuenta;
        EXPECT_FALSE(mensaje.empty()) << cuenta;
    }
    EXPECT_TRUE(usuario.mensajes.empty()) << "no box waits for a user";
}

TEST(NormalizacionFenbor, CentresTakeThreeDigits)
{
    EXPECT_EQ(NormalizaCentro("7"), "007");
    EXPECT_EQ(NormalizaCentro(""), "000");
    EXPECT_EQ(NormalizaCentro("12"), "012");
    EXPECT_EQ(NormalizaCentro("1234"), "234");
}

// ---- workbooks ----------------------------------------------------------

using Celda = std::variant<std::monostate, std::string, double, Date>;
using Fila = std::vector<Celda>;

// A workbook with the given sheets, each row from column A.
void escribeLibro(const fs::path& f, const std::vector<std::pair<std::string, std::vector<Fila>>>& hojas)
{
    lxw_workbook* wb = workbook_new(f.string().c_str());
    lxw_format* fechas = workbook_add_format(wb);
    format_set_num_format(fechas, "dd/mm/yyyy");
    for (const auto& [nombre, filas] : hojas) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nombre.c_str());
        for (std::size_t r = 0; r < filas.size(); ++r)
            for (std::size_t c = 0; c < filas[r].size(); ++c) {
                const auto fila = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
                const Celda& v = filas[r][c];
                if (const auto* s = std::get_if<std::string>(&v))
                    worksheet_write_string(ws, fila, col, s->c_str(), nullptr);
                else if (const auto* d = std::get_if<double>(&v))
                    worksheet_write_number(ws, fila, col, *d, nullptr);
                else if (const auto* dt = std::get_if<Date>(&v)) {
                    lxw_datetime x{dt->year, dt->month, dt->day, 0, 0, 0};
                    worksheet_write_datetime(ws, fila, col, &x, fechas);
                }
            }
    }
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// One due date of the hand-over: thirty columns.
Fila vencimiento(const std::string& factura, const std::string& cif, const Date& fecha, double plazo,
                 const std::string& cartera, const std::string& cuenta = "430.1", const Celda& centro = 7.0)
{
    Fila f(30);
    f[0] = factura;
    f[1] = cif;
    f[2] = fecha;
    f[3] = std::string("ignorada");
    f[4] = plazo;
    f[5] = cartera;
    f[6] = "FRA " + factura + " PLAZO " + std::to_string(static_cast<int>(plazo));
    f[7] = Date::ymd(2021, 4, static_cast<int>(plazo) * 10);
    f[8] = 0.0;
    f[9] = std::string("");
    f[10] = 2021.0;
    f[11] = 121.5 * plazo;
    f[12] = 0.0;
    f[13] = std::string("N");
    f[14] = std::string("");
    f[15] = cuenta;
    f[16] = std::string("57200000");
    f[17] = centro;
    f[18] = std::string("");
    f[19] = std::string("T");
    // 21 Ven_FecCobro empty; 22 Ven_FecMax a date; 23 a date up to 1900 reads as empty.
    f[21] = Date::ymd(2021, 12, 31);
    f[22] = Date::ymd(1900, 1, 1);
    f[23] = std::string("TRANSFERENCIA");
    f[25] = std::string("A");
    f[26] = std::string("");
    f[28] = std::string("");
    f[29] = 1.0;
    return f;
}

Fila cabecera()
{
    Fila f;
    for (int i = 1; i <= 30; ++i) f.push_back("Columna " + std::to_string(i));
    return f;
}

class VisorGrabado : public VisorRechazos {
public:
    VisorGrabado() { setVisorRechazos(this); }
    ~VisorGrabado() override { setVisorRechazos(nullptr); }
    void Muestra(const fs::path& f, const std::string& titulo) override
    {
        ficheros.push_back(f);
        titulos.push_back(titulo);
    }
    std::vector<fs::path> ficheros;
    std::vector<std::string> titulos;
};

class ImportaFenbor : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        carpeta = std::make_unique<testing::TempDir>();
        instalacion = std::make_unique<os::ScopedInstallation>(os::Installation(carpeta->path() / "inst"));
        nivel = NivelSubcuenta;
        NivelSubcuenta = 8;
        // Invoice A-1 (entry 3, three lines) and B-2 (entry 4); entry 9 of
        // the year before holds an invoice A-1 too.
        for (int l = 1; l <= 3; ++l)
            empresa->apunte(3, l, 2021, {{"dia_fact", std::string("A-1")}, {"dia_fecha", Date::ymd(2021, 3, 1)},
                                         {"dia_nif", std::string("B12345674")}, {"dia_cuent", std::string("43000001")}});
        empresa->apunte(4, 1, 2021, {{"dia_fact", std::string("B-2")}, {"dia_fecha", Date::ymd(2021, 3, 2)},
                                     {"dia_nif", std::string("12345678Z")}, {"dia_cuent", std::string("43000002")}});
        empresa->apunte(9, 1, 2020, {{"dia_fact", std::string("C-3")}, {"dia_fecha", Date::ymd(2021, 3, 3)},
                                     {"dia_nif", std::string("B12345674")}, {"dia_cuent", std::string("43000001")}});
        empresa->conexion().execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje) VALUES (57, 1, 'C', 2020)");
    }
    void TearDown() override
    {
        NivelSubcuenta = nivel;
        instalacion.reset();
        carpeta.reset();
        PruebaDiario::TearDown();
    }
    fs::path libro(const std::vector<Fila>& datos, const std::string& hoja = "vencimientos")
    {
        std::vector<Fila> filas{cabecera()};
        filas.insert(filas.end(), datos.begin(), datos.end());
        const fs::path f = carpeta->path() / ("libro" + std::to_string(++libros) + ".xlsx");
        escribeLibro(f, {{"Hoja1", {{std::string("otra")}}}, {hoja, filas}});
        return f;
    }
    int importa(const fs::path& f)
    {
        ClsVencimFenbor c;
        c.FicImportar = f.string();
        return c.Importar();
    }
    std::int64_t vencimientos() { return empresa->cuenta("SELECT COUNT(*) FROM vencim"); }
    fs::path ficheroRechazos() const { return os::resolvePath(kFicheroRechazos); }
    std::string bytesRechazos() const
    {
        std::ifstream in(ficheroRechazos(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<testing::TempDir> carpeta;
    std::unique_ptr<os::ScopedInstallation> instalacion;
    int nivel = 0;
    int libros = 0;
    VisorGrabado visor;
};

TEST_P(ImportaFenbor, EachRowBecomesADueDateOfItsOwnLinkedToTheInvoiceEntry)
{
    const fs::path f = libro({vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C"),
                              vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 2, "C", "", std::string()),
                              vencimiento("B-2", "12345678Z", Date::ymd(2021, 3, 2), 1, "P", "4000000000123")});
    EXPECT_EQ(importa(f), 3);
    EXPECT_TRUE(visor.ficheros.empty());
    EXPECT_FALSE(fs::exists(ficheroRechazos())) << "a clean run writes no refusal file";

    auto c = empresa->conexion();
    db::RowSet rs = c.query("SELECT ven_num, Ven_plazo, Ven_carte, Ven_desc, Ven_ven, ven_impore, ven_eje, Ven_Remesa, "
                            "ven_cta_08, ven_contra_08, Ven_cen, Ven_TipoCobro, Ven_FecCobro, Ven_FecMax, Ven_FecLiq, "
                            "Ven_MedioCobro, Operacion, Ven_MarcaSII FROM vencim WHERE ven_eje = 2021 "
                            "ORDER BY Ven_carte, ven_num");
    struct Esperado {
        std::int64_t num, plazo;
        const char *carte, *cta, *cen;
    } esperados[] = {{58, 1, "C", "43000001", "007"}, {59, 2, "C", "", "000"}, {1, 1, "P", "40000123", "007"}};
    for (const auto& e : esperados) {
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs.integer("ven_num"), e.num);
        EXPECT_EQ(rs.integer("Ven_plazo"), e.plazo);
        EXPECT_EQ(rs.text("Ven_carte"), e.carte);
        EXPECT_EQ(rs.text("ven_cta_08"), e.cta) << "an empty account stays empty";
        EXPECT_EQ(rs.text("ven_contra_08"), "57200000");
        EXPECT_EQ(rs.text("Ven_cen"), e.cen);
        EXPECT_DOUBLE_EQ(rs.number("ven_impore"), 121.5 * static_cast<double>(e.plazo));
        EXPECT_EQ(ZraRCom::NuloAFecha(rs.value("Ven_ven")), Date::ymd(2021, 4, static_cast<int>(e.plazo) * 10));
        EXPECT_EQ(rs.integer("ven_eje"), 2021);
        EXPECT_EQ(rs.text("Ven_Remesa"), "N");
        EXPECT_EQ(rs.text("Ven_TipoCobro"), "T");
        EXPECT_TRUE(ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(rs.value("Ven_FecCobro"))));
        EXPECT_EQ(ZraRCom::NuloAFecha(rs.value("Ven_FecMax")), Date::ymd(2021, 12, 31));
        EXPECT_TRUE(ZraRCom::EsFechaVacia(ZraRCom::NuloAFecha(rs.value("Ven_FecLiq"))));
        EXPECT_EQ(rs.text("Ven_MedioCobro"), "TRANSFERENCIA");
        EXPECT_EQ(rs.text("Operacion"), "A");
        EXPECT_EQ(rs.integer("Ven_MarcaSII"), 1);
        rs.moveNext();
    }
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE ejer = 2021 AND dia_asien = 3 AND dia_ven = 59"), 3)
        << "every line of the entry ends on the last row's number";
    EXPECT_EQ(empresa->cuenta("SELECT dia_ven FROM diario WHERE dia_asien = 4"), 1);
    EXPECT_EQ(empresa->cuenta("SELECT dia_ven FROM diario WHERE dia_asien = 9"), 0);

    EXPECT_EQ(importa(f), 3) << "the same workbook again";
    EXPECT_EQ(vencimientos(), 7) << "the first run's due dates stay";
    EXPECT_EQ(empresa->cuenta("SELECT MAX(dia_ven) FROM diario WHERE dia_asien = 3"), 61);
}

TEST_P(ImportaFenbor, WhereTheDataEnd)
{
    Fila vacia(30);
    vacia[1] = std::string("B12345674"); // a row whose first cell is empty ends the data
    const Fila a = vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C");
    Fila blancos = a;
    blancos[0] = std::string("   ");
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        int importados;
    } casos[] = {
        {"row 2 empty", {vacia, a}, 0},
        {"blank text in column 1 counts as empty", {blancos, a}, 0},
        {"an empty row 5 ends the data", {a, a, a, vacia, a, a}, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const std::int64_t antes = vencimientos();
        EXPECT_EQ(importa(libro(c.filas)), c.importados);
        EXPECT_EQ(vencimientos() - antes, c.importados);
    }
    EXPECT_FALSE(fs::exists(ficheroRechazos()));
    EXPECT_TRUE(visor.ficheros.empty());
}

TEST_P(ImportaFenbor, ARefusedWorkbookWritesNothingAndListsWhy)
{
    struct Caso {
        const char* nombre;
        fs::path fichero;
        std::vector<std::string> rechazos;
    } casos[] = {
        {"an invoice not in this year's journal",
         libro({vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C"),
                vencimiento("C-3", "B12345674", Date::ymd(2021, 3, 3), 1, "C"),
                vencimiento("B-2", "12345678Z", Date::ymd(2021, 3, 2), 1, "P")}),
         {"No existe la factura C-3 de fecha 03/03/2021 y Cif B12345674 en la contabilidad"}},
        {"every missing invoice once per row",
         libro({vencimiento("X-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C"),
                vencimiento("A-1", "B99999999", Date::ymd(2021, 3, 1), 1, "C"),
                vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 9), 2, "C")}),
         {"No existe la factura X-1 de fecha 01/03/2021 y Cif B12345674 en la contabilidad",
          "No existe la factura A-1 de fecha 01/03/2021 y Cif B99999999 en la contabilidad",
          "No existe la factura A-1 de fecha 09/03/2021 y Cif B12345674 en la contabilidad"}},
        {"an account out of range",
         libro({vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C", "0430")}),
         {"La cuenta 0430 de la factura A-1 de fecha 01/03/2021 y Cif B12345674: La cuenta está fuera de Rango"}},
        {"no due-date sheet",
         libro({vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C")}, "Facturas"),
         {"No existe la hoja vencimientos en el libro"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        visor.ficheros.clear();
        EXPECT_EQ(importa(c.fichero), 0);
        EXPECT_EQ(vencimientos(), 1) << "nothing written";
        EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_ven <> 0"), 0);
        ASSERT_EQ(visor.ficheros.size(), 1u);
        EXPECT_EQ(visor.ficheros[0], ficheroRechazos());
        EXPECT_EQ(visor.titulos[0], "Errores en el traspaso de vencimientos ");
        // Windows-1252, CR LF, five heading lines, one line per refusal.
        std::string esperado = "\r\n ERRORES EN EL TRASPASO DE VENCIMIENTOS\r\n"
                               " NO se traspas\xF3 grab\xF3 ning\xFAn vencimiento debido a:\r\n\r\n " +
                               std::string(83, '-') + "\r\n";
        for (const auto& r : c.rechazos) esperado += os::encode(r, os::Encoding::Windows1252) + "\r\n";
        EXPECT_EQ(bytesRechazos(), esperado);
    }

    // A clean run afterwards leaves the last refusal file as it was.
    const std::string antes = bytesRechazos();
    EXPECT_EQ(importa(libro({vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C")})), 1);
    EXPECT_EQ(bytesRechazos(), antes);
}

TEST_P(ImportaFenbor, AFailureOnRowThreeLeavesNothingWritten)
{
    // Portfolio "P" is full: the third row (the first of "P") cannot draw a number.
    empresa->conexion().execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje) VALUES (32767, 1, 'P', 2020)");
    const fs::path f = libro({vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C"),
                              vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 2, "C"),
                              vencimiento("B-2", "12345678Z", Date::ymd(2021, 3, 2), 1, "P")});
    EXPECT_ANY_THROW(importa(f));
    EXPECT_EQ(vencimientos(), 2);
    EXPECT_EQ(empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_ven <> 0"), 0);

    // A text in a number column fails before anything is written too.
    Fila mala = vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C");
    mala[11] = std::string("mucho");
    EXPECT_THROW(importa(libro({vencimiento("A-1", "B12345674", Date::ymd(2021, 3, 1), 1, "C"), mala})),
                 ErrorConversion);
    EXPECT_EQ(vencimientos(), 2);
    EXPECT_ANY_THROW(importa(carpeta->path() / "no-existe.xlsx"));
}

KOVRA_MOTORES(ImportaFenbor);

} // namespace
} // namespace kovra::pruebas
