// The subaccount import from link files: persisted recordsets written here,
// read back into a company of another length; the accounting and the
// self-employed sources; the directory entries replaced; and the refusals
// that leave everything as it was.
#include "accounts/ImportaSubcuentas.h"
#include "accounts/tests/Entorno.h"

#include "testing/TestSupport.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace kovra;
using pruebas::InstalacionCuentas;
using subcuentas::AdaptaCuenta;
using subcuentas::ClsImportaSubcuentas;

namespace {

// A persisted recordset: fields with their type, rows as attribute lists.
void escribe(const std::filesystem::path& f, const std::vector<std::pair<std::string, std::string>>& campos,
             const std::vector<std::string>& filas)
{
    std::filesystem::create_directories(f.parent_path());
    std::ofstream o(f);
    o << "<xml xmlns:s='uuid:BDC6E3F0-6DA3-11d1-A2A3-00AA00C14882' xmlns:dt='uuid:C2F41010-65B3-11d1-A29F-00AA00C14882'\n"
         " xmlns:rs='urn:schemas-microsoft-com:rowset' xmlns:z='#RowsetSchema'>\n<s:Schema id='RowsetSchema'>\n"
         "<s:ElementType name='row' content='eltOnly'>\n";
    int n = 0;
    for (const auto& [nombre, tipo] : campos)
        o << "<s:AttributeType name='" << nombre << "' rs:number='" << ++n << "'><s:datatype dt:type='" << tipo
          << "'/></s:AttributeType>\n";
    o << "</s:ElementType></s:Schema>\n<rs:data>\n";
    for (const auto& f : filas) o << "<z:row " << f << "/>\n";
    o << "</rs:data></xml>\n";
}

TEST(ImportaSubcuentasCodigo, CodesFollowTheCompanysLength)
{
    EXPECT_EQ(AdaptaCuenta("43000001", 8, 10), "4300000001");
    EXPECT_EQ(AdaptaCuenta("57201003", 8, 10), "5720100003");
    EXPECT_EQ(AdaptaCuenta("4300000123", 10, 8), "43000123");
    EXPECT_EQ(AdaptaCuenta("43000001", 8, 8), "43000001");
}

class ImportaSubcuentas : public pruebas::EntornoPlan {
protected:
    void SetUp() override
    {
        EntornoPlan::SetUp();
        if (IsSkipped()) return;
        raiz = carpeta.path().string();
        NivelSubcuenta = 10;
        inst->subcuenta("4000000009", "PROVEEDOR QUE SE VA");
        inst->subcuenta("6290000001", "OTROS SERVICIOS");
        inst->direccion("B12345674", 0, "NOMBRE ANTIGUO");
        escribe(raiz + "/Kovra/Dir_Kovra_7.xml", {{"dir_nif", "string"}, {"Dir_NDir", "i2"}, {"dir_ape1", "string"}},
                {"dir_nif='B12345674' Dir_NDir='0' dir_ape1='O&apos;BRIEN Y CIA SL'"});
    }
    std::string raiz;
    kovra::testing::TempDir carpeta;
    const std::vector<std::pair<std::string, std::string>> campos = {
        {"may_cuenta", "string"}, {"may_titulo", "string"}, {"may_nif", "string"}, {"may_tiva", "number"}, {"campo_raro", "string"}};
};

TEST_P(ImportaSubcuentas, AccountingSourceReplacesEverySubaccountAtTheCompanysLength)
{
    const std::string sub = raiz + "/Kovra/Mayor_Kovra_7.xml";
    escribe(sub, campos,
            {"may_cuenta='43000001' may_titulo='O&apos;BRIEN Y CIA SL' may_nif='B12345674' may_tiva='21' campo_raro='x'",
             "may_cuenta='57201003' may_titulo='BANCO'"});
    ClsImportaSubcuentas i;
    ASSERT_TRUE(i.CompruebaDatos(sub, raiz + "/Kovra/Dir_Kovra_7.xml")) << usuario.ultimo();
    EXPECT_TRUE(i.Contable);
    EXPECT_EQ(i.NivelFichero, 8);
    ASSERT_TRUE(i.Importar());
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM mayor"), "2"); // 4000000009 and 6290000001 are gone
    EXPECT_EQ(columna("may_titulo", "4300000001"), "O'BRIEN Y CIA SL");
    EXPECT_EQ(columna("may_tiva", "4300000001"), "21");
    EXPECT_EQ(columna("may_titulo", "5720100003"), "BANCO");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT dir_ape1 FROM DirKov WHERE dir_nif = 'B12345674' AND Dir_NDir = 0"),
              "O'BRIEN Y CIA SL");
    EXPECT_EQ(texto(inst->empreKovra(), "SELECT COUNT(*) FROM DirKov"), "1");
    EXPECT_EQ(usuario.ultimo(), "Proceso de Importación terminado");
}

TEST_P(ImportaSubcuentas, SelfEmployedSourceReplacesOnlyThirdPartiesAndTreasury)
{
    // The test's own folder carries the program's name: the self-employed
    // files live in a folder whose path does not.
    const auto fuera = std::filesystem::temp_directory_path() / ("pelmar_" + std::to_string(::getpid()));
    struct Borra {
        std::filesystem::path p;
        ~Borra() { std::filesystem::remove_all(p); }
    } borra{fuera};
    const std::string sub = (fuera / "Mayor_Pelmar_7.xml").string();
    escribe(sub, campos,
            {"may_cuenta='40000001' may_titulo='PROVEEDOR NUEVO'", "may_cuenta='60000001' may_titulo='COMPRAS'",
             "may_cuenta='70000001' may_titulo='VENTAS'"});
    ClsImportaSubcuentas i;
    ASSERT_TRUE(i.CompruebaDatos(sub, raiz + "/Kovra/Dir_Kovra_7.xml"));
    EXPECT_FALSE(i.Contable);
    ASSERT_TRUE(i.Importar());
    EXPECT_EQ(empresa("SELECT may_cuenta FROM mayor ORDER BY may_cuenta"), "4000000001");
    EXPECT_EQ(empresa("SELECT COUNT(*) FROM mayor"), "2"); // the new supplier and 6290000001
    EXPECT_EQ(columna("may_titulo", "6290000001"), "OTROS SERVICIOS");
}

TEST_P(ImportaSubcuentas, RefusalsChangeNothing)
{
    struct Caso {
        const char* nombre;
        std::vector<std::string> filasMayor;
        std::vector<std::string> filasDir;
        const char* mensaje;
        const char* campo;
    };
    const Caso casos[] = {
        {"largo", {"may_cuenta='43000000001'"}, {"dir_nif='B12345674' Dir_NDir='0'"},
         "NO se pueden importar las subcuentas.\r\n\r\nEl nivel de la copia (11) \r\n\r\nes superior al nivel de la empresa (10)",
         "TSubcta"},
        {"sindir", {"may_cuenta='43000001'"}, {}, "El fichero Direcciones es erróneo\r\n\r\nImposible continuar", "Tdir"},
        {"importe", {"may_cuenta='43000001' may_tiva='veintiuno'"}, {"dir_nif='B12345674' Dir_NDir='0'"}, nullptr, "TSubcta"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const std::string sub = raiz + "/" + k.nombre + "/Mayor_Kovra_7.xml", dir = raiz + "/" + k.nombre + "/Dir_Kovra_7.xml";
        escribe(sub, campos, k.filasMayor);
        escribe(dir, {{"dir_nif", "string"}, {"Dir_NDir", "i2"}}, k.filasDir);
        ClsImportaSubcuentas i;
        EXPECT_FALSE(i.CompruebaDatos(sub, dir));
        EXPECT_EQ(i.Campo, k.campo);
        if (k.mensaje)
            EXPECT_EQ(usuario.ultimo(), k.mensaje);
        else
            EXPECT_NE(usuario.ultimo().find("no es un número"), std::string::npos) << usuario.ultimo();
        EXPECT_EQ(empresa("SELECT COUNT(*) FROM mayor"), "2");
    }
    ClsImportaSubcuentas i;
    EXPECT_FALSE(i.CompruebaDatos(raiz + "/no/existe.xml", raiz + "/Kovra/Dir_Kovra_7.xml"));
    EXPECT_EQ(usuario.ultimo(), "No existe el fichero de subcuentas\r\n\r\nImposible continuar");
}

KOVRA_MOTORES(ImportaSubcuentas);

} // namespace
