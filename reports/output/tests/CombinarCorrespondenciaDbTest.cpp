// Letters to customers: the merge rows built from the marked journal lines
// of a range of accounts (slots, the summary slot, opening entries, what is
// left out), ticking, and the merge of the ticked customers into a document.
#include "reports/output/CombinarCorrespondencia.h"
#include "testing/InstalacionCuentas.h"

#include "platform/os/Text.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

using namespace kovra;
using reports::CombinarCorrespondencia;
namespace fs = std::filesystem;

namespace {

class Cartas : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        inst = std::make_unique<pruebas::InstalacionCuentas>(GetParam());
        db::SchemaRegistry r;
        tablas::declara(r, tablas::Tabla::DirKov);
        db::upgradeDatabase(inst->empreKovra(), r);
        SufijoPuesto = "PUESTO1";
    }
    void TearDown() override { inst.reset(); }
    void linea(long asiento, const std::string& cuenta, double debe, const std::string& fecha,
               const std::string& tipo = "N", const std::string& marca = "X", const std::string& texto = "FRA")
    {
        static long n = 0;
        pruebas::InstalacionCuentas::ejecuta(
            inst->empresa(),
            "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_debe, dia_haber, dia_fecha, dia_t_dia, "
            "dia_marca, dia_descr) VALUES (2021, ?, ?, ?, ?, 0, ?, ?, ?, ?)",
            {std::int64_t{asiento}, std::int64_t{++n}, cuenta, debe, db::Date::ymd(std::stoi(fecha.substr(6, 4)), std::stoi(fecha.substr(3, 2)), std::stoi(fecha.substr(0, 2))), tipo, marca, texto});
    }
    // A row by column name, whatever case the backend gives the names.
    struct Fila : std::map<std::string, std::string> {
        std::string& operator[](const std::string& n) { return std::map<std::string, std::string>::operator[](os::foldCase(n)); }
    };
    Fila fila(const std::string& cuenta)
    {
        Fila r;
        db::RowSet rs = db::Connection(inst->empresa()).query("SELECT * FROM CombinaPUESTO1 WHERE Cuenta = ?", {cuenta});
        if (rs.eof()) return r;
        for (int i = 0; i < rs.fieldCount(); ++i) r[rs.field(i).name] = rs.text(i);
        return r;
    }
    std::unique_ptr<pruebas::InstalacionCuentas> inst;
    pruebas::UsuarioRespuestas usuario;
};

TEST_P(Cartas, OneRowPerCustomerWithNineSlots)
{
    for (const char* c : {"43000001", "43000002", "43000003", "43000004", "43000005"})
        inst->subcuenta(c, "CLIENTE", std::string("1234567") + c[7] + "Z", 0);
    inst->direccion("12345671Z", 0, "GARCIA", "LOPEZ", "ANA");
    pruebas::InstalacionCuentas::ejecuta(inst->empreKovra(),
                                         "UPDATE DirKov SET dir_sig = 'CL', dir_dom = 'MAYOR', dir_num = '3', dir_pis = "
                                         "'2', dir_pue = 'B', dir_cpo = '28001', dir_Pob = 'MADRID', Dir_Pro = 'MADRID'");
    inst->direccion("12345672Z", 0, "DIEZ");
    inst->direccion("12345673Z", 0, "TRES");
    // 43000004 has no directory entry; 43000005's lines are all left out.
    for (int i = 1; i <= 3; ++i) linea(i, "43000001", 10.5 * i, "0" + std::to_string(i) + "/02/2021");
    linea(99, "43000001", 1000, "15/01/2021", "A");
    for (int i = 1; i <= 10; ++i) linea(10 + i, "43000002", i, (i < 10 ? "0" : "") + std::to_string(i) + "/03/2021");
    linea(50, "43000003", 1234567.5, "01/04/2021", "N", "X", "UNA FACTURA CON UN TEXTO MUY LARGO");
    linea(60, "43000004", 5, "01/04/2021");
    linea(70, "43000005", 5, "01/04/2021", "C");
    linea(71, "43000005", 5, "01/04/2021", "N", "");
    linea(72, "43000005", 0, "01/04/2021");
    linea(73, "43000001", 7, "01/05/2021", "C"); // closing entries never count
    CombinarCorrespondencia c;
    c.CuentaI = "43000001";
    c.CuentaF = "43000005";
    c.GeneraFilasCombinacion();
    const auto filas = c.Filas();
    ASSERT_EQ(filas.size(), 3u);
    EXPECT_EQ(filas[0].Cuenta, "43000001");
    EXPECT_FALSE(filas[0].Marca);

    auto a = fila("43000001");
    EXPECT_EQ(a["Nombre"], "GARCIA LOPEZ ANA ");
    EXPECT_EQ(a["Dir"], "CL MAYOR 3 - 2 B");
    EXPECT_EQ(a["CPos"], "28001");
    // Newest first; the opening entry last.
    EXPECT_EQ(a["Asto1"], "3");
    EXPECT_EQ(a["Fec1"], "03/02/2021");
    EXPECT_EQ(a["Imp1"], "31,50");
    EXPECT_EQ(a["Fac4"], "Anteriores");
    EXPECT_EQ(a["Fec4"], "Ejercicios");
    EXPECT_EQ(a["Imp4"], "1.000,00");
    EXPECT_EQ(a["Asto5"], "0");
    EXPECT_EQ(a["Imp5"], "");
    EXPECT_EQ(a["Total"], "1.063,00");
    // Ten lines: slot 9 sums lines 9 and 10 (the two oldest).
    auto b = fila("43000002");
    EXPECT_EQ(b["Asto8"], "13");
    EXPECT_EQ(b["Asto9"], "1");
    EXPECT_EQ(b["Fac9"], "Varias");
    EXPECT_EQ(b["Fec9"], "");
    EXPECT_EQ(b["Imp9"], "3,00");
    EXPECT_EQ(b["Total"], "55,00");
    // A million fits its column; the text is cut to its slot.
    auto d = fila("43000003");
    EXPECT_EQ(d["Imp1"], "1.234.567,50");
    EXPECT_EQ(d["Fac1"], "UNA FACTURA CON UN TEXTO ");
    EXPECT_TRUE(fila("43000004").empty());

    // Ticking twice gives the customer back.
    c.MarcaCliente("43000002");
    EXPECT_TRUE(c.Filas()[1].Marca);
    c.MarcaCliente("43000002");
    EXPECT_FALSE(c.Filas()[1].Marca);
}

TEST_P(Cartas, TheTickedCustomersAreMerged)
{
    inst->subcuenta("43000001", "CLIENTE", "12345671Z", 0);
    inst->subcuenta("43000002", "CLIENTE", "12345672Z", 0);
    inst->direccion("12345671Z", 0, "GARCIA");
    inst->direccion("12345672Z", 0, "DIEZ");
    linea(1, "43000001", 10, "01/02/2021");
    linea(2, "43000002", 20, "01/02/2021");
    CombinarCorrespondencia c;
    c.CuentaI = "4";
    c.CuentaF = "5";
    c.GeneraFilasCombinacion();
    kovra::testing::TempDir dir;
    // Without a template, or without a ticked customer, nothing is merged.
    EXPECT_TRUE(c.Combinar(dir / "falta.odt").empty());
    EXPECT_EQ(usuario.ultimo(), "Debe seleccionar una plantilla para realizar la combinación");
    {
        int e = 0;
        zip_t* z = zip_open((dir / "carta.odt").string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &e);
        const std::string tipo = "application/vnd.oasis.opendocument.text";
        const std::string contenido =
            R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
            R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:body><office:text>)"
            R"(<text:p>«Nombre»: «Imp1» de «Total»</text:p></office:text></office:body></office:document-content>)";
        zip_file_add(z, "mimetype", zip_source_buffer(z, tipo.data(), tipo.size(), 0), 0);
        zip_file_add(z, "content.xml", zip_source_buffer(z, contenido.data(), contenido.size(), 0), 0);
        zip_close(z);
    }
    EXPECT_TRUE(c.Combinar(dir / "carta.odt").empty());
    EXPECT_EQ(usuario.ultimo(), "No existe ningún cliente seleccionado para la combinación");
    c.MarcaCliente("43000002");
    const fs::path salida = c.Combinar(dir / "carta.odt");
    EXPECT_EQ(salida, dir / "fusion.odt");
    int e = 0;
    zip_t* z = zip_open(salida.string().c_str(), ZIP_RDONLY, &e);
    ASSERT_NE(z, nullptr);
    zip_file_t* f = zip_fopen(z, "content.xml", 0);
    std::string xml(4096, '\0');
    xml.resize(static_cast<std::size_t>(zip_fread(f, xml.data(), xml.size())));
    zip_fclose(f);
    zip_close(z);
    EXPECT_NE(xml.find("DIEZ   : 20,00 de 20,00"), std::string::npos) << xml;
    EXPECT_EQ(xml.find("GARCIA"), std::string::npos);
    // The template opens in the office suite; a missing one is named.
    EXPECT_FALSE(c.ModificarPlantilla(dir / "falta.odt"));
    EXPECT_EQ(usuario.ultimo(), "No existe el documento de word: \n" + (dir / "falta.odt").string());
}

KOVRA_MOTORES(Cartas);

} // namespace
