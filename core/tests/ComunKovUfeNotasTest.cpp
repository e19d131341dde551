// Notes and dated notices on a real database (SQLite, and PostgreSQL when
// KOVRA_TEST_PG is set).
#include "core/common/ComunKovUfeNotas.h"

#include "core/common/EsquemaNucleo.h"
#include "core/data/Globales.h"
#include "testing/BaseDePruebas.h"

#include <gtest/gtest.h>

using namespace kovra;
using pruebas::Motor;

namespace {

// A shared database with the notes, notices and permissions tables.
void creaTablas(db::Connection conexion)
{
    db::SchemaRegistry registro;
    core::registerSchema(registro);
    core::registerNotasSchema(registro);
    for (const db::TableDef& t : registro.tables(db::kVarnel)) conexion.createTable(t);
}

class Notas : public ::kovra::testing::PruebaMotores {
protected:
    void SetUp() override
    {
        ::kovra::testing::PruebaMotores::SetUp();
        if (IsSkipped()) return;
        base = std::make_unique<pruebas::BaseDePruebas>(GetParam(), "Varnel");
        creaTablas(base->conexion());
        CadenaConexionVarnel = base->cadena();
        EjercicioActual = "2021";
        CodUsuario = "001";
    }
    void TearDown() override
    {
        EXPECT_TRUE(errores.errores.empty()) << (errores.errores.empty() ? "" : errores.errores.front().descripcion);
        CadenaConexionVarnel.clear();
        EjercicioActual = "2021";
        CodUsuario = "001";
    }

    std::string lee(const std::string& empresa, const std::string& aux, long apunte, bool* nueva = nullptr)
    {
        std::string texto = "sin leer";
        const bool n = ComunKovUfe::LeeNota(empresa, aux, texto, apunte);
        if (nueva) *nueva = n;
        return texto;
    }
    void graba(const std::string& empresa, const std::string& aux, long apunte, const std::string& texto)
    {
        std::string previo;
        const bool nueva = ComunKovUfe::LeeNota(empresa, aux, previo, apunte);
        ComunKovUfe::GrabaNota(empresa, aux, texto, nueva, apunte);
    }

    std::unique_ptr<pruebas::BaseDePruebas> base;
    pruebas::UsuarioGrabado usuario;
    pruebas::ErroresGrabados errores;
};

} // namespace

TEST_P(Notas, KindsOfNoteNeverMix)
{
    bool nueva = false;
    EXPECT_EQ(lee("5", "", 0, &nueva), "");
    EXPECT_TRUE(nueva) << "a missing note is new, not an error";

    graba("5", "", 0, "Nota de la empresa");
    graba("5", "43000001", 0, "Nota de la subcuenta");
    graba("5", "21300001", 0, "Nota del inmovilizado");
    graba("5", "", 15, "Nota del asiento 15, de O'Neill");
    graba("6", "", 0, "Nota de otra empresa");

    struct Caso {
        const char* empresa;
        const char* aux;
        long apunte;
        const char* texto;
    };
    const Caso casos[] = {
        {"5", "", 0, "Nota de la empresa"},
        {"5", "43000001", 0, "Nota de la subcuenta"},
        {"5", "21300001", 0, "Nota del inmovilizado"},
        {"5", "", 15, "Nota del asiento 15, de O'Neill"},
        {"6", "", 0, "Nota de otra empresa"},
        {"5", "", 16, ""},
        {"5", "43000002", 0, ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lee(c.empresa, c.aux, c.apunte), c.texto) << c.empresa << "/" << c.aux << "/" << c.apunte;

    // Changing one note changes only that one.
    graba("5", "", 0, "Empresa corregida");
    EXPECT_EQ(lee("5", "", 0, &nueva), "Empresa corregida");
    EXPECT_FALSE(nueva);
    EXPECT_EQ(lee("5", "", 15), "Nota del asiento 15, de O'Neill");
    EXPECT_EQ(lee("5", "43000001", 0), "Nota de la subcuenta");
    EXPECT_EQ(base->conexion().scalar("SELECT count(*) FROM notas"), db::Value{std::int64_t{5}});
}

TEST_P(Notas, EntryNotesBelongToTheOpenYear)
{
    graba("5", "", 15, "Asiento de 2021");
    EXPECT_EQ(base->conexion().scalar("SELECT Ejer FROM notas WHERE Apte = 15"), db::Value{std::int64_t{2021}});
    EjercicioActual = "2020";
    bool nueva = false;
    EXPECT_EQ(lee("5", "", 15, &nueva), "");
    EXPECT_TRUE(nueva);
    graba("5", "", 15, "Asiento de 2020");
    EjercicioActual = "2021";
    EXPECT_EQ(lee("5", "", 15), "Asiento de 2021");
    EXPECT_TRUE(ComunKovUfe::BorraNota("5", "", 15, true));
    EjercicioActual = "2020";
    EXPECT_EQ(lee("5", "", 15), "Asiento de 2020");
}

TEST_P(Notas, NullAuxiliaryKeyCountsAsEmpty)
{
    base->conexion().execute("INSERT INTO notas (Emp, Aux, Texto, Apli, Apte, Ejer) VALUES ('5', NULL, 'Antigua', 'C', 0, 0)");
    EXPECT_EQ(lee("5", "", 0), "Antigua");
    ComunKovUfe::GrabaNota("5", "", "Nueva", false, 0);
    EXPECT_EQ(lee("5", "", 0), "Nueva");
}

TEST_P(Notas, DeletingAsksUnlessTold)
{
    graba("5", "", 0, "Empresa");
    graba("5", "43000001", 0, "Subcuenta");

    usuario.respuesta = 7;
    EXPECT_FALSE(ComunKovUfe::BorraNota("5", "43000001", 0, false));
    EXPECT_EQ(usuario.mensajes, std::vector<std::string>{"¿Está seguro de Borrar las Notas?"});
    EXPECT_EQ(usuario.estilos, std::vector<int>{292});
    EXPECT_EQ(lee("5", "43000001", 0), "Subcuenta");

    usuario.respuesta = 6;
    EXPECT_TRUE(ComunKovUfe::BorraNota("5", "43000001", 0, false));
    EXPECT_EQ(lee("5", "43000001", 0), "");
    EXPECT_EQ(lee("5", "", 0), "Empresa") << "the company's own note stays";

    usuario.olvida();
    EXPECT_TRUE(ComunKovUfe::BorraNota("5", "", 0, true));
    EXPECT_TRUE(usuario.mensajes.empty());
    EXPECT_EQ(lee("5", "", 0), "");
}

namespace {

db::Date dia(int desplazamiento) { return ComunKovUfe::Hoy().addDays(desplazamiento); }

void aviso(db::Connection c, long linea, long ope, const db::Date& fecha, int dias, int anular = 0,
           const std::string& apli = "C")
{
    c.execute("INSERT INTO Avisos (linea, ope, fecha, aviso, dias, anular, Apli) VALUES (?, ?, ?, ?, ?, ?, ?)",
              {db::Value{std::int64_t{linea}}, db::Value{std::int64_t{ope}}, db::Value{fecha},
               db::Value{std::string("Presentar el modelo")}, db::Value{std::int64_t{dias}},
               db::Value{std::int64_t{anular}}, db::Value{apli}});
}

} // namespace

TEST(AvisosPendientes, DateMinusDaysOnOrBeforeToday)
{
    const db::Date veinte = db::Date::ymd(2021, 3, 20);
    struct Caso {
        const char* nombre;
        db::Date fecha;
        int dias;
        db::Date hoy;
        bool pendiente;
    };
    const Caso casos[] = {
        {"el 14, 5 dias antes del 20", veinte, 5, db::Date::ymd(2021, 3, 14), false},
        {"el 15, 5 dias antes del 20", veinte, 5, db::Date::ymd(2021, 3, 15), true},
        {"el mismo dia", veinte, 0, veinte, true},
        {"la vispera sin dias", veinte, 0, db::Date::ymd(2021, 3, 19), false},
        {"pasada la fecha", veinte, 5, db::Date::ymd(2021, 6, 1), true},
        {"por encima de un cambio de mes", db::Date::ymd(2021, 3, 2), 3, db::Date::ymd(2021, 2, 27), true},
        {"por encima de un cambio de anio", db::Date::ymd(2022, 1, 10), 15, db::Date::ymd(2021, 12, 25), false},
        {"la hora no cuenta", db::Date{2021, 3, 20, 18, 0, 0}, 0, veinte, true},
    };
    for (const Caso& c : casos) EXPECT_EQ(ComunKovUfe::AvisoPendiente(c.fecha, c.dias, c.hoy), c.pendiente) << c.nombre;
}

TEST_P(Notas, PendingNoticesOfThisProgram)
{
    EXPECT_FALSE(ComunKovUfe::HayAvisos(-1)) << "no notices";
    aviso(base->conexion(), 1, 7, dia(10), 5);               // not yet
    aviso(base->conexion(), 2, 7, dia(3), 5, -1);            // pending, cancelled
    aviso(base->conexion(), 3, 7, dia(-1), 0, 0, "O");       // another program's
    EXPECT_FALSE(ComunKovUfe::HayAvisos(-1));
    aviso(base->conexion(), 4, 9, dia(5), 5);                // pending from today
    EXPECT_TRUE(ComunKovUfe::HayAvisos(-1));
    EXPECT_TRUE(ComunKovUfe::HayAvisos(9));
    EXPECT_FALSE(ComunKovUfe::HayAvisos(7));
}

KOVRA_MOTORES(Notas);

TEST(AvisosPermisos, DeniedCompaniesDoNotCountForOtherUsers)
{
    pruebas::BaseDePruebas base(Motor::Sqlite, "Varnel");
    creaTablas(base.conexion());
    CadenaConexionVarnel = base.cadena();
    base.conexion().execute("INSERT INTO permisos (usu, emp, apli, deneg) VALUES ('002', 7, 'C', 1)");
    aviso(base.conexion(), 1, 7, dia(0), 0);

    CodUsuario = "001";
    EXPECT_TRUE(ComunKovUfe::HayAvisos(-1)) << "the administrator sees every company";
    CodUsuario = "002";
    EXPECT_FALSE(ComunKovUfe::HayAvisos(-1));
    CodUsuario = "003";
    EXPECT_TRUE(ComunKovUfe::HayAvisos(-1)) << "the denial is the other user's";
    aviso(base.conexion(), 2, 8, dia(0), 0);
    CodUsuario = "002";
    EXPECT_TRUE(ComunKovUfe::HayAvisos(-1));
    CodUsuario = "001";
    CadenaConexionVarnel.clear();
}

TEST(SedeAeat, AddressOfTheOperatorsPage)
{
    CarpetaPrograma.clear();
    EXPECT_EQ(ComunKovUfe::DireccionSedeAeat(),
              std::string(ComunKovUfe::kSedeAeatDefecto) + "/AEAT.sede/tramitacion/ZZ09.shtml");
}
