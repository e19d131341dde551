// Attaching documents of the document-manager tree to journal entries, and
// starting the document manager.
#include "journal/AdjuntosDiario.h"
#include "journal/NombresSeguros.h"
#include "journal/tests/EmpresaDiario.h"

#include "core/data/Globales.h"
#include "core/data/ModComGesDoc.h"
#include "platform/os/Paths.h"
#include "testing/EstadoPruebas.h"
#include "testing/TestSupport.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace kovra::pruebas {
namespace {

namespace fs = std::filesystem;
using db::Date;

struct ElectorGuionado : journal::ElectorDocumento {
    journal::EleccionDocumento respuesta;
    std::vector<std::string> dnis;
    journal::EleccionDocumento Elige(const std::string& dni) override
    {
        dnis.push_back(dni);
        return respuesta;
    }
};

class AdjuntosDiario : public PruebaDiario {
protected:
    void SetUp() override
    {
        PruebaDiario::SetUp();
        if (IsSkipped()) return;
        estado = std::make_unique<testing::EstadoGuardado>();
        instalacion = std::make_unique<os::ScopedInstallation>(os::Installation(carpeta.path()));
        CarpetaGesDoc = "C:\\gesdoc";
        CarpetaDatos = "C:\\zudivir\\datos";
        NifEmpresa = "B99";
        auto c = empresa->conexion();
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES ('43000001', 'Cliente', 'A11')");
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES ('57000000', 'Caja', '')");
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES ('43000009', 'Raro', 'AB/12')");
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif) VALUES ('43000008', 'Sube', '..')");
        // Entry 5: three lines of two subaccounts; entry 5 of 2020 too.
        for (int l = 1; l <= 3; ++l)
            empresa->apunte(5, l, 2021, {{"dia_fecha", Date::ymd(2021, 5, 1)},
                                         {"dia_cuent", std::string(l == 1 ? "43000001" : "57000000")}});
        empresa->apunte(5, 1, 2020, {{"dia_fecha", Date::ymd(2020, 5, 1)}, {"dia_cuent", std::string("43000001")}});
        fs::create_directories(fuera());
        testing::writeFile(fuera() / "factura.pdf", "%PDF nuevo");
    }
    void TearDown() override
    {
        instalacion.reset();
        estado.reset();
        PruebaDiario::TearDown();
    }
    fs::path tree() const { return carpeta.path() / "gesdoc" / "ZRDoc" / "B99" / "Privado"; }
    fs::path fuera() const { return carpeta.path() / "escaneos"; }
    // The three columns of every line of entry 5 in `ejer`, one text per line.
    std::vector<std::string> columnas(std::int64_t ejer = 2021) const
    {
        std::vector<std::string> r;
        const auto n = empresa->cuenta("SELECT COUNT(*) FROM diario WHERE dia_asien = 5 AND ejer = ?", {ejer});
        for (std::int64_t l = 1; l <= n; ++l) {
            std::string s;
            for (const char* col : {"dia_TipoFic", "Dia_NomFic", "Dia_RutaFic"})
                s += db::toText(empresa->valor(std::string("SELECT ") + col +
                                                   " FROM diario WHERE dia_asien = 5 AND dia_lin = ? AND ejer = ?",
                                               {l, ejer})) +
                     "|";
            r.push_back(s);
        }
        return r;
    }
    testing::TempDir carpeta;
    std::unique_ptr<testing::EstadoGuardado> estado;
    std::unique_ptr<os::ScopedInstallation> instalacion;
};

const std::string kRegistrado = "G|factura.pdf|\\ZRDoc\\B99\\Privado\\A11|";

TEST_P(AdjuntosDiario, CopiarYMoverAlArbolEnTodasLasLineas)
{
    testing::UsuarioGuionado usuario;
    usuario.preguntasGuionadas = true;
    ElectorGuionado elector;
    elector.respuesta = {"COPIAR", "factura.pdf", fuera().string()};
    ASSERT_EQ(journal::AdjuntarDocumento("43000001", 5, elector), journal::ResultadoAdjunto::Adjuntado);
    EXPECT_EQ(elector.dnis, std::vector<std::string>{"A11"});
    EXPECT_TRUE(fs::is_regular_file(tree() / "A11" / "factura.pdf")); // folders created
    EXPECT_TRUE(fs::is_regular_file(fuera() / "factura.pdf"));
    EXPECT_EQ(columnas(), std::vector<std::string>(3, kRegistrado));
    EXPECT_EQ(columnas(2020), std::vector<std::string>{"|||"}); // the other year is not touched

    // Copying again onto the same name: the user answers No, nothing is recorded.
    journal::BorrarDocumentoAdjunto(5);
    usuario.respuestas = {7};
    EXPECT_EQ(journal::AdjuntarDocumento("43000001", 5, elector), journal::ResultadoAdjunto::NoCopiado);
    EXPECT_TRUE(usuario.contiene("ya existe"));
    EXPECT_EQ(columnas(), std::vector<std::string>(3, "|||"));

    // Moving: the file leaves its folder for the tree.
    testing::writeFile(fuera() / "otra.pdf", "%PDF");
    elector.respuesta = {"MOVER", "otra.pdf", fuera().string()};
    ASSERT_EQ(journal::AdjuntarDocumento("57000000x", 5, elector), journal::ResultadoAdjunto::SinNif);
    ASSERT_EQ(journal::AdjuntarDocumento("43000001", 5, elector), journal::ResultadoAdjunto::Adjuntado);
    EXPECT_FALSE(fs::exists(fuera() / "otra.pdf"));
    EXPECT_TRUE(fs::is_regular_file(tree() / "A11" / "otra.pdf"));

    // A file already in the tree is recorded where it lies; removing keeps the file.
    elector.respuesta = {"ADJUNTAR", "factura.pdf", (tree() / "A11").string()};
    ASSERT_EQ(journal::AdjuntarDocumento("43000001", 5, elector), journal::ResultadoAdjunto::Adjuntado);
    EXPECT_EQ(columnas(), std::vector<std::string>(3, kRegistrado));
    journal::BorrarDocumentoAdjunto(5);
    EXPECT_EQ(columnas(), std::vector<std::string>(3, "|||"));
    EXPECT_TRUE(fs::is_regular_file(tree() / "A11" / "factura.pdf"));
}

TEST_P(AdjuntosDiario, SinNifCanceladoYFicheroAusente)
{
    testing::UsuarioGuionado usuario;
    usuario.preguntasGuionadas = true;
    ElectorGuionado elector;
    struct Caso {
        std::string cuenta;
        journal::EleccionDocumento eleccion;
        journal::ResultadoAdjunto resultado;
        std::string mensaje;
    };
    const std::string sinNif = "Operación inválida.\r\nRevise la subcuenta";
    const std::string ausente = "Error al adjuntar el fichero.\r\nLa operación no se ha completado.";
    const std::vector<Caso> casos{
        {"57000000", {}, journal::ResultadoAdjunto::SinNif, sinNif},       // empty NIF
        {"99999999", {}, journal::ResultadoAdjunto::SinNif, sinNif},       // not in Mayor
        {"43000008", {}, journal::ResultadoAdjunto::SinNif, sinNif},       // NIF ".."
        {"43000001", {"ESC", "", ""}, journal::ResultadoAdjunto::Cancelado, ""},
        {"43000001", {"", "", ""}, journal::ResultadoAdjunto::Cancelado, ""}, // closed by its box
        {"43000001", {"COPIAR", "falta.pdf", fuera().string()}, journal::ResultadoAdjunto::NoExiste, ausente},
        {"43000001", {"ADJUNTAR", "../escaneos/factura.pdf", (tree() / "A11").string()},
         journal::ResultadoAdjunto::NoExiste, ausente},
    };
    for (const auto& c : casos) {
        usuario.olvida();
        elector.respuesta = c.eleccion;
        EXPECT_EQ(journal::AdjuntarDocumento(c.cuenta, 5, elector), c.resultado) << c.cuenta;
        EXPECT_EQ(usuario.ultimo(), c.mensaje) << c.cuenta;
    }
    EXPECT_EQ(elector.dnis.size(), 4u); // the browser is not shown without a NIF
    EXPECT_EQ(columnas(), std::vector<std::string>(3, "|||"));
}

TEST_P(AdjuntosDiario, NifConBarraQuedaEnElArbol)
{
    testing::UsuarioGuionado usuario;
    ElectorGuionado elector;
    elector.respuesta = {"COPIAR", "factura.pdf", fuera().string()};
    ASSERT_EQ(journal::AdjuntarDocumento("43000009", 5, elector), journal::ResultadoAdjunto::Adjuntado);
    EXPECT_TRUE(fs::is_regular_file(tree() / "AB_12" / "factura.pdf"));
    EXPECT_EQ(columnas()[0], "G|factura.pdf|\\ZRDoc\\B99\\Privado\\AB_12|");
}

TEST(CarpetaTercero, ComponentesSeguros)
{
    testing::EstadoGuardado estado;
    testing::TempDir carpeta;
    os::ScopedInstallation instalacion{os::Installation(carpeta.path())};
    CarpetaGesDoc = "C:\\gesdoc";
    NifEmpresa = "B99";
    struct Caso {
        std::string nif;
        std::optional<std::string> carpeta;
    };
    for (const auto& c : std::vector<Caso>{{"A11", "\\ZRDoc\\B99\\Privado\\A11"},
                                           {"AB/12", "\\ZRDoc\\B99\\Privado\\AB_12"},
                                           {"..\\..", "\\ZRDoc\\B99\\Privado\\_"},
                                           {"..", std::nullopt},
                                           {" . ", std::nullopt},
                                           {"", std::nullopt}})
        EXPECT_EQ(journal::CarpetaTercero(c.nif), c.carpeta) << c.nif;
    NifEmpresa = "../..";
    EXPECT_EQ(journal::CarpetaTercero("A11"), "\\ZRDoc\\_\\Privado\\A11");
    EXPECT_EQ(journal::CaptionAdjunto("q"), "Borrar Adjunto");
    EXPECT_EQ(journal::CaptionAdjunto("P"), "Adjuntar Documento");
    EXPECT_EQ(journal::CaptionAdjunto(""), "Adjuntar Documento");
}

TEST(GestorDocumental, ElSustitutoRecibeSuArgumento)
{
    testing::EstadoGuardado estado;
    testing::UsuarioGuionado usuario;
    testing::TempDir carpeta;
    os::ScopedInstallation instalacion{os::Installation(carpeta.path())};
    CarpetaGesDoc = "C:\\gesdoc";
    CarpetaDatos = "C:\\zudivir\\datos";
    TelColaborador = "900 000 000";
    NifEmpresa = "B99; $(rm -rf x)";
    CodEmpresa = 12;
    EjercicioActual = "2021";
    CodUsuario = "003";
    const fs::path recibido = carpeta.path() / "recibido.txt";
    const fs::path guion = carpeta.path() / "zudivir" / "zrdoc";
    fs::create_directories(guion.parent_path());
    testing::writeFile(guion, "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" + recibido.string() + ".tmp\"\nmv \"" +
                                  recibido.string() + ".tmp\" \"" + recibido.string() + "\"\n");
    fs::permissions(guion, fs::perms::owner_all);
    EXPECT_EQ(ModComGesDoc::ProgramaGesDoc(CarpetaDatos), guion);
    ASSERT_TRUE(journal::AbrirGestorDocumentalEmpresa());
    for (int i = 0; i < 200 && !fs::exists(recibido); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(recibido));
    std::ifstream in(recibido);
    std::string texto((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(texto, "1|C:\\gesdoc;;;C;B99; $(rm -rf x);;0;12;0;2021;N;003;");
    EXPECT_TRUE(usuario.mensajes.empty());

    // A program that is not there: the message, nothing started.
    CarpetaDatos = "C:\\no\\datos";
    EXPECT_FALSE(journal::AbrirGestorDocumentalEmpresa());
    EXPECT_TRUE(usuario.contiene("No tiene la aplicación de gestión de documentos."));
    EXPECT_TRUE(usuario.contiene("900 000 000")) << "the distributor's telephone";
}

KOVRA_MOTORES(AdjuntosDiario);

} // namespace
} // namespace kovra::pruebas
