#include "core/windows/ComunCVentanas.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/data/ZraRCom.h"
#include "testing/EmpresaDePruebas.h"
#include "core/dialogs/Zrtip.h"
#include "platform/db/Connection.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/Twips.h"
#include "platform/ui/txtFec2.h"
#include "platform/ui/txtLetras2.h"
#include "platform/ui/txtNum2.h"
#include "testing/TestSupport.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <filesystem>

namespace kovra {
namespace {

using db::Date;
using db::Value;
namespace fs = std::filesystem;

TEST(FechasVentana, SplitYearRewritesTheControls)
{
    const auto inicio = InicioEjercicio, fin = FinEjercicio;
    const bool partido = EjercicioPartido, control = HayFechaControl;
    EjercicioActual = "2021";
    InicioEjercicio = Date::ymd(2021, 7, 1);
    FinEjercicio = Date::ymd(2022, 6, 30);
    EjercicioPartido = true;
    HayFechaControl = false;
    FechaAltaEmpresa = FechaBajaEmpresa = ZraRCom::FechaVacia();

    QWidget ventana;
    ui::txtFec2 fecha(QStringLiteral("TxtFecha"), &ventana);
    ui::txtNum2 ano(QStringLiteral("TxtAno"), &ventana);
    fecha.setFormat(QStringLiteral("dd/mm"));
    fecha.setValue(Date::ymd(2021, 3, 15));
    ano.setValue(2021);
    EXPECT_TRUE(ComunC::CompruebaFechaApunte(fecha, ano));
    EXPECT_EQ(ano.value(), 2022);
    EXPECT_EQ(fecha.AñoValidacion(), 2022);
    EXPECT_EQ(fecha.value(), Date::ymd(2022, 3, 15));
    EXPECT_TRUE(ComunC::CompruebaFechaEjercicio(fecha, ano));

    pruebas::Usuario usuario;
    ano.setValue(2023);
    ano.hide();
    EXPECT_FALSE(ComunC::CompruebaFechaEjercicio(fecha, ano));
    EXPECT_TRUE(usuario.contiene("Fecha Posterior al Final de Ejercicio"));

    InicioEjercicio = inicio;
    FinEjercicio = fin;
    EjercicioPartido = partido;
    HayFechaControl = control;
}

TEST(FechasVentana, TooLongAccountOfAListIsPointedAt)
{
    const int nivel = NivelSubcuenta;
    NivelSubcuenta = 8;
    pruebas::Usuario usuario;
    QWidget ventana;
    ui::txtLetras2 lista(QStringLiteral("TxtCuentas"), &ventana);
    lista.setText(QStringLiteral("43000001,4300-0002"));
    EXPECT_TRUE(ComunC::CompruebaLongitudCuenta(lista));
    lista.setText(QStringLiteral("43000001,430000003,57"));
    EXPECT_FALSE(ComunC::CompruebaLongitudCuenta(lista));
    ASSERT_EQ(usuario.mostrados.size(), 1u);
    EXPECT_EQ(usuario.mostrados[0].texto,
              "La longitud de la cuenta 430000003\r\nexcede el nivel contable. Revise las cuentas.");
    EXPECT_EQ(lista.cursorPosition(), lista.text().size()) << "the End key after the message";
    NivelSubcuenta = nivel;
}

TEST(BotonLibroIntra, CaptionAndColourFollowTheKey)
{
    QWidget ventana;
    auto* boton = new ui::RaZaviv2(&ventana);
    boton->setObjectName(QStringLiteral("CmdLibIntra"));
    boton->hide();
    ComunC::BotonLibroIntra(ventana, "A");
    EXPECT_EQ(boton->text(), ComunC::kCaptionVerLibroIntra);
    EXPECT_EQ(boton->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    EXPECT_TRUE(boton->isVisibleTo(&ventana));
    ComunC::BotonLibroIntra(ventana, "");
    EXPECT_EQ(boton->text(), ComunC::kCaptionAnadirLibroIntra);
    EXPECT_EQ(boton->palette().color(QPalette::ButtonText), QColor(0, 0, 0));
}

// The open company 12 with its subaccounts.
class VentanasEmpresa : public pruebas::PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->creaBaseEmpresa(12);
        CodEmpresa = 12;
        NifEmpresa = "B12345678";
        CadenaConexionEmpresa = inst->cadena("DaVav12");
        db::Connection c(CadenaConexionEmpresa);
        c.execute("INSERT INTO mayor (may_cuenta, may_titulo, may_nif, may_alerta) VALUES "
                  "('40000001', 'Proveedor uno', '12345678Z', 'Pedir factura original'), "
                  "('57000001', 'Caja', '', '')");
        inst->insertaApunte(12, 5, 1, {{"dia_cuent", std::string("40000001")}});
        inst->insertaApunte(12, 5, 2, {{"dia_cuent", std::string("60000001")}});
    }
    void TearDown() override
    {
        for (const char* v : {"FrmSubCta", "FrmSubCrea", "frmBuscaDoc"}) Ventanas::Quita(v);
        PruebaEmpresa::TearDown();
    }
    std::int64_t adjuntos()
    {
        return inst->cuenta(CadenaConexionEmpresa, "SELECT count(*) FROM diario WHERE dia_TipoFic = 'G'");
    }
};

TEST_P(VentanasEmpresa, AccountAlertBalloon)
{
    for (const char* nombre : {"FrmGastos", "Frmdiario"}) {
        SCOPED_TRACE(nombre);
        QWidget ventana;
        ventana.setObjectName(QString::fromLatin1(nombre));
        Zrtip* globo = Zrtip::creaAlerta(&ventana);
        ui::twips::place(globo, 300, 450, 3000, 900);
        ComunC::AlertaCuenta("40000001", ventana);
        EXPECT_TRUE(globo->isVisibleTo(&ventana));
        EXPECT_EQ(globo->Texto(), QStringLiteral("Pedir factura original"));
        EXPECT_EQ(globo->Titulo(), QStringLiteral("Alerta Cuenta: 40000001"));
        EXPECT_EQ(globo->TipoIcono(), 1);
        if (std::string(nombre) == "Frmdiario") {
            EXPECT_EQ(globo->geometry(), ui::twips::toPixels(7635, 7095, 4605, 1515));
        } else {
            EXPECT_EQ(globo->pos(), ui::twips::toPixels(300, 450, 0, 0).topLeft()) << "keeps its place";
            EXPECT_EQ(globo->width(), ui::twips::toPixels(4005));
        }
        ComunC::AlertaCuenta("57000001", ventana);
        EXPECT_FALSE(globo->isVisibleTo(&ventana));
        ComunC::AlertaCuenta("99999999", ventana);
        EXPECT_FALSE(globo->isVisibleTo(&ventana));
    }
}

TEST_P(VentanasEmpresa, OffersToCreateASubaccount)
{
    QWidget ventana;
    ui::txtLetras2 campo(QStringLiteral("TxtCta"), &ventana);
    campo.setText(QStringLiteral("43000009"));
    campo.setTag(QStringLiteral("antes"));

    usuario->respuestas.push_back(7);
    EXPECT_EQ(ComunC::PreguntaCrearSubcuenta(campo, "43000009", false), "");
    EXPECT_EQ(campo.tag(), QStringLiteral("antes")) << "No leaves the field";
    EXPECT_EQ(usuario->mostrados.back().texto, "La Subcuenta 43000009 no Existe, ¿Desea crearla?");
    EXPECT_EQ(usuario->mostrados.back().estilo, 68);

    std::vector<Ventanas::Propiedades> abiertas;
    bool guardar = false;
    Ventanas::Registra("FrmSubCta", [&](Ventanas::Propiedades& p) {
        abiertas.push_back(p);
        if (guardar)
            db::Connection(CadenaConexionEmpresa)
                .execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES (?, 'Cliente nueve')", {Value{p["MiSubCta"]}});
    });
    usuario->respuestas.push_back(6);
    EXPECT_EQ(ComunC::PreguntaCrearSubcuenta(campo, "43000009", true), "") << "closed without saving";
    ASSERT_EQ(abiertas.size(), 1u);
    EXPECT_EQ(abiertas[0]["EsTipo"], "S");
    guardar = true;
    usuario->respuestas.push_back(6);
    EXPECT_EQ(ComunC::PreguntaCrearSubcuenta(campo, "43000009", false), "43000009");
    EXPECT_EQ(campo.tag(), QStringLiteral("Cliente nueve"));

    Ventanas::Registra("FrmSubCrea", [&](Ventanas::Propiedades& p) {
        db::Connection(CadenaConexionEmpresa)
            .execute("INSERT INTO mayor (may_cuenta, may_titulo) VALUES (?, 'Rápida')", {Value{p["Tcta"]}});
    });
    usuario->respuestas.push_back(6);
    EXPECT_EQ(ComunC::CreaSubcuentaTecleada(campo, "43000010"), "43000010");
    EXPECT_EQ(usuario->mostrados.back().texto, "La Subcuenta no Existe, ¿Desea crearla?");
}

TEST_P(VentanasEmpresa, AttachingADocumentToAnEntry)
{
    const fs::path origen = inst->raiz() / "escaner";
    fs::create_directories(origen);
    testing::writeFile(origen / "fra.pdf", "%PDF");
    std::string accion;
    int abiertos = 0;
    Ventanas::Registra("frmBuscaDoc", [&](Ventanas::Propiedades& p) {
        ++abiertos;
        EXPECT_EQ(p["dni"], "12345678Z");
        p["Accion"] = accion;
        p["Tag"] = "fra.pdf";
        p["RutaDoc"] = origen.string();
    });

    ComunC::AdjuntaFichero("57000001", 5);
    EXPECT_EQ(abiertos, 0) << "no NIF: no browser";
    EXPECT_EQ(usuario->mostrados.back().texto, "Operación inválida.\r\nRevise la subcuenta");
    EXPECT_EQ(usuario->mostrados.back().estilo, 16);

    for (const char* cancelado : {"", "ESC", "SIN DATOS"}) {
        accion = cancelado;
        ComunC::AdjuntaFichero("40000001", 5);
    }
    EXPECT_EQ(adjuntos(), 0);

    accion = "COPIAR";
    ComunC::AdjuntaFichero("40000001", 5);
    EXPECT_EQ(adjuntos(), 2);
    EXPECT_TRUE(fs::exists(os::resolvePath(CarpetaDatos + "\\ZRDoc\\B12345678\\Privado\\12345678Z\\fra.pdf")));
    EXPECT_TRUE(fs::exists(origen / "fra.pdf"));
    EXPECT_EQ(inst->cuenta(CadenaConexionEmpresa, "SELECT count(*) FROM diario WHERE dia_RutaFic = ?",
                           {Value{std::string("\\ZRDoc\\B12345678\\Privado\\12345678Z")}}),
              2);

    usuario->respuestas.push_back(7);
    accion = "MOVER";
    db::Connection(CadenaConexionEmpresa).execute("UPDATE diario SET dia_TipoFic = ''");
    ComunC::AdjuntaFichero("40000001", 5);
    EXPECT_TRUE(usuario->contiene("El fichero fra.pdf ya existe."));
    EXPECT_EQ(adjuntos(), 0) << "declining the overwrite records nothing";
    EXPECT_TRUE(fs::exists(origen / "fra.pdf"));

    fs::remove(origen / "fra.pdf");
    accion = "ADJUNTAR";
    ComunC::AdjuntaFichero("40000001", 5);
    EXPECT_EQ(usuario->mostrados.back().texto, "Error al adjuntar el fichero.\r\nLa operación no se ha completado.");
    EXPECT_EQ(adjuntos(), 0);
}

KOVRA_MOTORES(VentanasEmpresa);

} // namespace
} // namespace kovra
