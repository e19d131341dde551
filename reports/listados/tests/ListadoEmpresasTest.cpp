// The company listing on a real companies database: columns in the ticking
// order, the quarters' columns of forms 303 and 349, the drop filters, the
// activities' headings and cash criterion, the notes; to PDF (read back with
// pdftotext) and to a worksheet (read back).
#include "reports/listados/ListadoEmpresas.h"

#include "core/data/Globales.h"
#include "platform/db/Connection.h"
#include "platform/os/Text.h"
#include "platform/report/Document.h"
#include "platform/report/Output.h"
#include "testing/EmpresaDePruebas.h"
#include "testing/PdfText.h"
#include "testing/XlsxRead.h"

#include <gtest/gtest.h>
#include <regex>

namespace kovra::listados {
namespace {

class ListadoEmpresasTest : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        empresas = inst->cadena("EmpreKovra");
        db::Connection e(empresas);
        auto persona = [&](const char* nif, const char* ape1) {
            e.execute("INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, dir_pob) VALUES (?, 0, ?, '', '', 'Cádiz')",
                      {std::string(nif), std::string(ape1)});
        };
        persona("B11111111", "ZETA, S.L.");
        persona("B22222222", "ALFA, S.A.");
        persona("B33333333", "MEDIO, S.L.");
        // 1: active, CNAE of its second activity; 2: dropped in 2020; 3:
        // dropped in 2021, no fiscal-year row; 4: no directory entry; 5:
        // another program's.
        inst->insertaEmpresa(1, {{"emp_cif", std::string("B11111111")}, {"emp_alta", db::Date::ymd(2015, 2, 1)},
                                 {"emp_cnae_4", std::string("1111")}, {"emp_cnae2_4", std::string("2222")},
                                 {"ActPrinc2", std::string("S")}});
        inst->insertaEmpresa(2, {{"emp_cif", std::string("B22222222")}, {"emp_baja", db::Date::ymd(2020, 6, 30)},
                                 {"emp_cnae_4", std::string("3333")}, {"ActPrinc1", std::string("S")}});
        inst->insertaEmpresa(3, {{"emp_cif", std::string("B33333333")}, {"emp_baja", db::Date::ymd(2021, 3, 31)},
                                 {"emp_alta", db::Date::ymd(1900, 1, 1)}});
        e.execute("INSERT INTO EmpKovra (Apli, emp_cod, emp_cif, ndir) VALUES ('C', 4, 'B99999999', 0)");
        e.execute("INSERT INTO EmpKovra (Apli, emp_cod, emp_cif, ndir) VALUES ('O', 5, 'B11111111', 0)");
        auto ejercicio = [&](int emp, const char* p303, const char* p349) {
            e.execute("INSERT INTO EjerKovra (ejer, emp, Per3031T, Per3032T, Per3033T, Per3034T, Per3491T, Per3492T, "
                      "Per3493T, Per3494T) VALUES (2021, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                      {std::int64_t{emp}, std::string(1, p303[0]), std::string(1, p303[1]), std::string(1, p303[2]),
                       std::string(1, p303[3]), std::string(1, p349[0]), std::string(1, p349[1]),
                       std::string(1, p349[2]), std::string(1, p349[3])});
        };
        ejercicio(1, "TTMM", "MMMT");
        ejercicio(2, "MMMM", "TTTT");
        catalogo = {{"emp_cod", "Código", "Cód", 4},
                    {"NOMBRE", "Nombre", "Nombre", 60},
                    {"EMP_TIP300", "Periodos 303", "1T303", 5},
                    {"EMP_BAJA", "Baja", "Baja", 10},
                    {"EMP_CNAE", "CNAE", "CNAE", 4},
                    {"NOTAS", "Nota", "Nota", 30},
                    {"EMP_EPIGRAFES", "Epígrafes", "Epígrafes", 50},
                    {"CRICP", "Caja", "Caja", 4},
                    {"EMP_TIP349", "Periodos 349", "1T349", 5},
                    {"dirkov.dir_pob", "Población", "Población", 8}};
    }
    ListadoEmpresas lee(std::vector<std::size_t> marcas, char bajas = '1', std::size_t orden = 0,
                        std::int64_t ini = 1, std::int64_t fin = 9999)
    {
        SeleccionColumnas s(catalogo);
        for (std::size_t m : marcas) s.marca(m, true);
        CriteriosEmpresas c;
        c.bajas = bajas;
        c.ordenacion = orden;
        c.inicial = ini;
        c.final_ = fin;
        c.ejercicio = 2021;
        return LeeListadoEmpresas(empresas, s, c);
    }
    static std::vector<std::string> recortadas(const ListadoEmpresas& l)
    {
        std::vector<std::string> r = l.lineas();
        for (auto& x : r) x = os::trimmed(x);
        return r;
    }
    void ramas()
    {
        db::Connection e(empresas);
        e.execute("CREATE TABLE Ramas (ram_cod INTEGER, Ram_Emp INTEGER, Ejer INTEGER, Ram_cricp VARCHAR(1), "
                  "RAM_IAE VARCHAR(10))");
        e.execute("INSERT INTO Ramas VALUES (2, 1, 2021, 'S', '615.1'), (1, 1, 2021, NULL, '501.3'), "
                  "(1, 1, 2020, 'N', '999'), (1, 2, 2021, NULL, '833.2')");
    }
    std::string empresas;
    std::vector<EntradaCatalogo> catalogo;
};

TEST_P(ListadoEmpresasTest, ColumnsFollowTheTickingOrderAndTheFiltersChooseTheCompanies)
{
    struct Caso {
        const char* nombre;
        std::vector<std::size_t> marcas;
        char bajas;
        std::size_t orden;
        std::vector<std::string> lineas;
    } casos[] = {
        {"every company of this program with a directory entry, by code", {0, 1}, '1', 0,
         {"1    ZETA, S.L.", "2    ALFA, S.A.", "3    MEDIO, S.L."}},
        {"ticking order is the column order; sorted by the name", {1, 0}, '1', 0,
         {"ALFA, S.A." + std::string(50, ' ') + " 2", "MEDIO, S.L." + std::string(49, ' ') + " 3",
          "ZETA, S.L." + std::string(50, ' ') + " 1"}},
        {"sorted by the second ticked column", {1, 0}, '1', 1,
         {"ZETA, S.L." + std::string(50, ' ') + " 1", "ALFA, S.A." + std::string(50, ' ') + " 2",
          "MEDIO, S.L." + std::string(49, ' ') + " 3"}},
        {"active in 2021: dropped in 2021 stays, dropped in 2020 goes", {0, 3}, '2', 0,
         {"1", "3    31/03/2021"}},
        {"dropped before 2021", {0, 3}, '3', 0, {"2    30/06/2020"}},
        {"four quarters of 303 and of 349; no fiscal-year row gives blanks", {0, 2, 8}, '1', 0,
         {"1    T     T     M     M     M     M     M     T", "2    M     M     M     M     T     T     T     T",
          "3"}},
        {"principal activity code, right-aligned", {4, 0}, '1', 1, {"2222 1", "3333 2", "3"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(recortadas(lee(c.marcas, c.bajas, c.orden)), c.lineas);
    }
    EXPECT_EQ(recortadas(lee({0}, '1', 0, 2, 3)), (std::vector<std::string>{"2", "3"})) << "range of codes";
}

TEST_P(ListadoEmpresasTest, HeadingDatesActivitiesAndNotes)
{
    // The heading: captions at their catalogue width, then the other quarters.
    const ListadoEmpresas l = lee({0, 2, 9});
    EXPECT_EQ(l.cabecera, "Cód  1T303 2T303 3T303 4T303 Població");
    std::vector<std::string> titulos;
    for (const auto& c : l.columnas) titulos.push_back(c.titulo);
    EXPECT_EQ(titulos, (std::vector<std::string>{"Cód", "1T303", "2T303", "3T303", "4T303", "Población"}));

    // A start date in 1900 is no date.
    catalogo.push_back({"EMP_ALTA", "Alta", "Alta", 10});
    const ListadoEmpresas a = lee({0, 10});
    EXPECT_EQ(recortadas(a), (std::vector<std::string>{"1    01/02/2015", "2", "3"}));
    EXPECT_TRUE(std::holds_alternative<db::Date>(a.filas[0][1])) << "the worksheet gets a date";
    EXPECT_TRUE(db::isNull(a.filas[2][1]));

    // Without the activities table the headings and the flag are blank.
    EXPECT_EQ(recortadas(lee({0, 6, 7})), (std::vector<std::string>{"1", "2", "3"}));
    ramas();
    EXPECT_EQ(recortadas(lee({0, 6, 7})),
              (std::vector<std::string>{"1     501.3 615.1" + std::string(39, ' ') + "   S", "2     833.2" +
                                        std::string(45, ' ') + "   N", "3"}));
    // Sorted by the headings.
    const auto porEpigrafes = recortadas(lee({6, 0}, '1', 0));
    ASSERT_EQ(porEpigrafes.size(), 3u);
    EXPECT_EQ(porEpigrafes[0], "3") << "no headings first";
    EXPECT_EQ(porEpigrafes[1].substr(0, 5), "501.3");
    EXPECT_EQ(porEpigrafes[2].substr(0, 5), "833.2");

    // Notes: the companies by code whatever the order, a company without a
    // note has an empty one; the note is not part of the line.
    db::Connection v(inst->cadena("Varnel"));
    v.execute("INSERT INTO notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('2', '', 'Llamar en enero', 'C', 0, 0)");
    v.execute("INSERT INTO notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('1', '4300', 'De una cuenta', 'C', 0, 0)");
    v.execute("INSERT INTO notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('3', '', 'De otro programa', 'O', 0, 0)");
    const ListadoEmpresas n = lee({1, 5, 0}, '1', 0);
    EXPECT_TRUE(n.conNotas);
    EXPECT_EQ(recortadas(n)[0].substr(0, 10), "ZETA, S.L.") << "by code, not by the name chosen";
    EXPECT_EQ(n.notas(), (std::vector<std::string>{"", "Llamar en enero", ""}));
    EXPECT_EQ(n.cabecera, "Nombre" + std::string(55, ' ') + "Cód ");
}

TEST_P(ListadoEmpresasTest, ACatalogueFieldIsAColumnNameOrNothing)
{
    catalogo.push_back({"1; DELETE FROM EmpKovra", "Malo", "Malo", 5});
    EXPECT_THROW(lee({0, 10}), CampoNoValido);
    EXPECT_EQ(inst->cuenta(empresas, "SELECT count(*) FROM EmpKovra"), 5);
}

TEST_P(ListadoEmpresasTest, ToPdfAndToSpreadsheet)
{
    const ListadoEmpresas l = lee({1, 2, 5, 0});
    kovra::testing::TempDir dir;
    report::Document doc(InformeEmpresas(std::string(KOVRA_LAYOUTS_DIR) + "/LEmpKovS18.json", l, "MIS EMPRESAS",
                                         db::Date::ymd(2021, 3, 6)));
    report::writePdf(doc, dir / "empresas.pdf");
    const std::string texto = report::testing::pdfText(dir / "empresas.pdf");
    EXPECT_EQ(texto.find("Nota:"), std::string::npos) << "no notes chosen";
    for (const char* t : {"MIS EMPRESAS", "Fecha: 06/03/2021", "3 empresas"})
        EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
    EXPECT_TRUE(std::regex_search(texto, std::regex("Nombre +1T303 2T303 3T303 4T303 +Cód"))) << texto;
    EXPECT_TRUE(std::regex_search(texto, std::regex("ZETA, S.L. +T +T +M +M +1"))) << texto;

    db::Connection(inst->cadena("Varnel"))
        .execute("INSERT INTO notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('2', '', 'Llamar en enero', 'C', 0, 0)");
    const ListadoEmpresas n = lee({1, 2, 5, 0});
    report::Document conNotas(InformeEmpresas(std::string(KOVRA_LAYOUTS_DIR) + "/LEmpKovS18.json", n, "MIS EMPRESAS",
                                              db::Date::ymd(2021, 3, 6)));
    report::writePdf(conNotas, dir / "notas.pdf");
    const std::string t2 = report::testing::pdfText(dir / "notas.pdf");
    EXPECT_TRUE(std::regex_search(t2, std::regex("ALFA, S.A. +M +M +M +M +2\\s+Nota: Llamar en enero"))) << t2;

    report::escribeHoja(HojaEmpresas(n, "MIS EMPRESAS"), dir / "empresas.xlsx");
    const auto h = report::testing::leeXlsx(dir / "empresas.xlsx");
    const std::vector<std::string> cabecera{"Nombre", "1T303", "2T303", "3T303", "4T303", "Nota", "Cód"};
    for (std::size_t k = 0; k < cabecera.size(); ++k) EXPECT_EQ(h.celda(0, static_cast<int>(k)).texto, cabecera[k]);
    EXPECT_EQ(h.celda(1, 0).texto, "ZETA, S.L.");
    EXPECT_EQ(h.celda(2, 5).texto, "Llamar en enero") << "the note in its place of the order";
    EXPECT_EQ(h.celda(2, 6).numero, 2) << "a code stays a number";
    EXPECT_EQ(h.filas.size(), 4u);
}

TEST(ListadoEmpresasCatalogo, ShippedCatalogueHasTheSpecialFieldsAtTheirWidths)
{
    const auto cat = LeeCatalogo(std::string(KOVRA_CATALOGOS_DIR) + "/empreKovra.ini");
    ASSERT_TRUE(cat.has_value());
    const std::map<std::string, int> especiales{{"NOMBRE", 60}, {"EMP_ALTA", 10}, {"EMP_BAJA", 10},
                                                {"EMP_TIP300", 5}, {"EMP_TIP349", 5}, {"EMP_EPIGRAFES", 50},
                                                {"CRICP", 4}, {"EMP_CNAE", 4}};
    int vistos = 0;
    for (const auto& e : *cat)
        if (auto it = especiales.find(e.campo); it != especiales.end()) {
            EXPECT_EQ(e.ancho, it->second) << e.campo << ": the heading lines up with the column";
            ++vistos;
        }
    EXPECT_EQ(vistos, 8);
}

KOVRA_MOTORES(ListadoEmpresasTest);

} // namespace
} // namespace kovra::listados
