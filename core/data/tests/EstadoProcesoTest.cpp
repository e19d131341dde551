// The process state as one thing: the groups of Globales.h, the hook tables
// and the current implementations are parts of one snapshot, and the check of
// the shared test mains names whatever a test leaves changed.
#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/os/Interaction.h"
#include "platform/os/ProcessState.h"
#include "testing/ErroresGrabados.h"
#include "testing/EstadoPruebas.h"
#include "testing/UsuarioGuionado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace kovra {
namespace {


struct Caso {
    const char* nombre;
    std::function<void()> cambia;
    const char* esperado; // part and field named in the failure
};

// A test that changes one of these and does not put it back fails, and the
// failure names what it left changed.
TEST(EstadoProceso, LaComprobacionNombraLoQueUnaPruebaDejaCambiado)
{
    std::unique_ptr<testing::UsuarioGuionado> usuario;
    std::unique_ptr<testing::ErroresGrabados> ventana;
    const Caso casos[] = {
        {"empresa abierta", [] { CodEmpresa += 7; }, "EmpresaAbierta: CodEmpresa: "},
        {"cadena de la empresa", [] { CadenaConexionEmpresa = "otra"; }, "EmpresaAbierta: CadenaConexionEmpresa: "},
        {"centros", [] { ColCentros.push_back({"01", "Centro", "N"}); }, "EmpresaAbierta: ColCentros: "},
        {"ejercicio", [] { EjercicioActual = "1999"; }, "EjercicioAbierto: EjercicioActual: "},
        {"datos del ejercicio", [] { DatosEjercicio.CriCP = "S"; }, "EjercicioAbierto: DatosEjercicio: "},
        {"fin del ejercicio", [] { FinEjercicio = db::Date::ymd(2021, 6, 30); }, "EjercicioAbierto: FinEjercicio: "},
        {"usuario", [] { NomUsuario = "Otra persona"; }, "Sesion: NomUsuario: "},
        {"instalación", [] { CadenaConexionEmpreKovra = "otra"; }, "InstalacionActual: CadenaConexionEmpreKovra: "},
        {"enganche", [] { ComunC::enganches().MuestraDiario = [] { return true; }; },
         "ComunC::enganches: MuestraDiario: empty -> set"},
        {"usuario que contesta", [&] { usuario = std::make_unique<testing::UsuarioGuionado>(); },
         "os::interaction: value: "},
        {"ventana de errores", [&] { ventana = std::make_unique<testing::ErroresGrabados>(); },
         "ModSQL::errorReporter: value: "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        const auto antes = os::StateSnapshot::take();
        ASSERT_EQ(testing::estadoCambiado(antes), "");
        c.cambia();
        const std::string fallo = testing::estadoCambiado(antes);
        antes.restore();
        EXPECT_NE(fallo.find(c.esperado), std::string::npos) << fallo;
        EXPECT_EQ(testing::estadoCambiado(antes), "") << "put back by the snapshot";
    }
}

TEST(EstadoProceso, ElFalloMuestraElValorAnteriorYElNuevo)
{
    const auto antes = os::StateSnapshot::take();
    const std::int32_t codigo = CodEmpresa;
    CodEmpresa = codigo + 12;
    const std::string fallo = testing::estadoCambiado(antes);
    antes.restore();
    EXPECT_NE(fallo.find("CodEmpresa: " + std::to_string(codigo) + " -> " + std::to_string(codigo + 12)),
              std::string::npos)
        << fallo;
    EXPECT_EQ(CodEmpresa, codigo);
}

// A process that switches company inside a ScopedState of the company parts
// leaves the open company as it was, also when it ends by an exception, and
// leaves the session alone.
TEST(EstadoProceso, CambioDeEmpresaDentroDeUnAmbitoSeDeshace)
{
    const auto antes = os::StateSnapshot::take();
    const std::string empresa = NomEmpresa, usuarioAntes = NomUsuario;
    try {
        os::ScopedState cambio(kPartesEmpresa);
        CodEmpresa = 99;
        NomEmpresa = "OTRA EMPRESA";
        EjercicioActual = "2019";
        NomUsuario = "Otro usuario"; // not a company part: stays
        throw std::runtime_error("fallo a mitad");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(NomEmpresa, empresa);
    EXPECT_EQ(NomUsuario, "Otro usuario");
    NomUsuario = usuarioAntes;
    EXPECT_EQ(testing::estadoCambiado(antes), "");
}

TEST(EstadoProceso, CadaGrupoEsUnaParteDelEstado)
{
    const auto partes = os::statePartNames();
    for (const char* p : {kParteSesion, kParteInstalacion, kParteEmpresaAbierta, kParteEjercicioAbierto,
                          "ComunC::enganches", "os::interaction", "ModSQL::errorReporter"})
        EXPECT_NE(std::find(partes.begin(), partes.end(), p), partes.end()) << p;
}

} // namespace
} // namespace kovra

namespace kovra {
namespace {

// An installation fixture's snapshot leaves out the parts that the scripted
// user and the error recorder put back themselves, so that a user made before
// the fixture and gone before it is never put back.
TEST(EstadoProceso, LaInstalacionNoDevuelveLoQueSusObjetosDevuelven)
{
    const auto antes = os::StateSnapshot::take();
    {
        std::unique_ptr<testing::EstadoGuardado> instalacion;
        testing::UsuarioGuionado usuario; // made first, gone first
        instalacion = std::make_unique<testing::EstadoGuardado>();
        CodEmpresa += 3;
    }
    EXPECT_EQ(testing::estadoCambiado(antes), "");
}

} // namespace
} // namespace kovra
