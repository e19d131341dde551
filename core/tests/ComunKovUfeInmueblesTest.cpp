// Cadastral references of rental lines and imputed income.
#include "core/windows/ComunKovUfeInmueblesUi.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeInmuebles.h"
#include "core/data/Globales.h"
#include "core/dialogs/FElegir.h"
#include "core/dialogs/MsgFrm.h"
#include "core/tests/EntornoEntradas.h"
#include "platform/os/Interaction.h"
#include "platform/ui/ModalRunner.h"

#include <QLineEdit>

namespace kovra::prueba {
namespace {

using db::Date;
using kovra::ui::ModalRunner;
using namespace ComunKovUfe;

TEST(RentaImputada, Casos)
{
    const struct {
        const char* nombre;
        double a, b;
        bool revisado;
        double valor, dias, otroUso, renta;
    } casos[] = {
        {"no revisado, todo el año", 365, 0, false, 100000, 365, 0, 2000.00},
        {"revisado, todo el año", 365, 0, true, 100000, 365, 0, 1100.00},
        {"otro uso al 50 %", 365, 365, false, 100000, 365, 50, 1000.00},
        {"sin días", 0, 0, false, 100000, 365, 0, 0},
        {"medio año bisiesto", 183, 0, false, 54321.99, 366, 0, 543.22},
        {"año sin días", 10, 0, false, 1000, 0, 0, 0},
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(CalculaRentaImputada(c.a, c.b, c.revisado, c.valor, c.dias, c.otroUso), c.renta) << c.nombre;
}

class RefCatastral : public PruebaEntradas {
protected:
    void SetUp() override
    {
        PruebaEntradas::SetUp();
        if (!entorno) return;
        Ventanas::Registra(kVentanaInmueble, [this](Ventanas::Propiedades& p) {
            ventanas.push_back(p);
            if (registra) entorno->empre().execute("INSERT INTO RefCat (Ref) VALUES (?)", {p["RefCat"]});
        });
    }
    void TearDown() override
    {
        Ventanas::Quita(kVentanaInmueble);
        PruebaEntradas::TearDown();
    }
    void datos(const std::string& ref, const std::string& nif, std::int64_t ejer, double titular,
               double transmision = 0, Date fecha = Date::ymd(1900, 1, 1))
    {
        entorno->empre().execute("INSERT INTO RefCatDatEco (Ref, Nif, Ejer, PorTitularidad, PorTransmision, "
                                 "FechaTransmision) VALUES (?, ?, ?, ?, ?, ?)",
                                 {ref, nif, ejer, titular, transmision, fecha});
    }
    std::vector<Ventanas::Propiedades> ventanas;
    bool registra = false; // the register window saves the reference it was opened with
};

TEST_P(RefCatastral, OtrosTitularesConLaPropiedadCompleta)
{
    datos("R1", "B1", 2021, 60);
    datos("R1", "B2", 0, 40);
    datos("R1", "B7", 2021, 100);
    EXPECT_EQ(DamePorcentajeOtrosTitulares("R1", "B7", Date::ymd(2021, 6, 1)), "B2");
    datos("R2", "B1", 2021, 60);
    datos("R2", "B2", 2021, 39.99);
    EXPECT_EQ(DamePorcentajeOtrosTitulares("R2", "B7", Date::ymd(2021, 6, 1)), "");
    // A transfer counts only from its date on.
    datos("R3", "B1", 2021, 100, 30, Date::ymd(2021, 5, 1));
    EXPECT_EQ(DamePorcentajeOtrosTitulares("R3", "B7", Date::ymd(2021, 4, 30)), "B1");
    EXPECT_EQ(DamePorcentajeOtrosTitulares("R3", "B7", Date::ymd(2021, 5, 1)), "");
    datos("R4", "B1", 2020, 100); // another year
    EXPECT_EQ(DamePorcentajeOtrosTitulares("R4", "B7", Date::ymd(2021, 6, 1)), "");
}

TEST_P(RefCatastral, SiguienteReferenciaSinCatastro)
{
    EXPECT_EQ(SiguienteRefSinCatastro(), "SINRC0");
    for (int i = 0; i <= 12; ++i) datos("SINRC" + std::to_string(i), "B7", 2021, 100);
    datos("SINRCA", "B7", 2021, 100);
    datos("SINRC99", "B7", 2019, 100); // another year
    EXPECT_EQ(SiguienteRefSinCatastro(), "SINRC13");
}

TEST_P(RefCatastral, ReferenciaDeUnaSubcuenta)
{
    entorno->empresa().execute("INSERT INTO mayor (may_cuenta, may_refcat) VALUES ('75200001', 'R1')");
    entorno->empresa().execute("INSERT INTO mayor (may_cuenta) VALUES ('75200002')");
    EXPECT_EQ(DameRefCatCuenta("75200001"), "R1");
    EXPECT_EQ(DameRefCatCuenta("75200002"), "");
    EXPECT_EQ(DameRefCatCuenta("75299999"), "");
}

TEST_P(RefCatastral, ListaDeReferenciasDelTitular)
{
    auto e = entorno->empre();
    for (const char* r : {"RCOMPANIA", "RPROVEEDOR", "RVENDIDA"})
        e.execute("INSERT INTO RefCat (Ref, Sig, Dom, Num, Pob) VALUES (?, 'CL', 'MAYOR', '1', 'SORIA')", {std::string(r)});
    datos("RCOMPANIA", NifEmpresa, 2021, 100);
    datos("RPROVEEDOR", "B55", 2021, 100);
    datos("RVENDIDA", NifEmpresa, 2021, 100, 100);
    EXPECT_EQ(TitularReferencia("47700021", "B55"), NifEmpresa);
    EXPECT_EQ(TitularReferencia("47200021", "B55"), "B55");
    EXPECT_EQ(TitularReferencia("47200021", ""), NifEmpresa);
    auto lista = [&](const std::string& titular) {
        db::Params p;
        const std::string sql = SqlReferenciasTitular(titular, p);
        auto rs = e.query(sql, p);
        std::string s;
        for (; !rs.eof(); rs.moveNext()) s += rs.text(0) + "|" + rs.text(1) + "|" + rs.text(2) + ";";
        return s;
    };
    EXPECT_EQ(lista(NifEmpresa), "RCOMPANIA|CL MAYOR 1  |SORIA;");
    EXPECT_EQ(lista("B55"), "RPROVEEDOR|CL MAYOR 1  |SORIA;");
}

TEST_P(RefCatastral, ReferenciaTecleada)
{
    entorno->empre().execute("INSERT INTO RefCat (Ref) VALUES ('9872023VH5797S0001WX')");
    QLineEdit campo;
    campo.setText("9872023VH5797S0001WX");
    // Exists: accepted without a list, even with no economic data of the holder.
    EXPECT_EQ(EligeRefCatastral(campo, true, "75200001", "", "B55"), "9872023VH5797S0001WX");
    EXPECT_EQ(campo.property("Tag").toString(), "9872023VH5797S0001WX");

    campo.setText("NOEXISTE");
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(6));
    EXPECT_EQ(EligeRefCatastral(campo, true, "47200021", "PROVEEDOR", "B55"), ""); // window left without saving
    ASSERT_EQ(ventanas.size(), 1u);
    EXPECT_EQ(ventanas[0]["Gastos"], "S");
    EXPECT_EQ(ventanas[0]["NifTit"], "B55");
    EXPECT_EQ(ventanas[0]["NomTit"], "PROVEEDOR");
    EXPECT_EQ(ventanas[0]["RefCat"], "NOEXISTE");
    EXPECT_EQ(ventanas[0]["General"], "N");
    EXPECT_EQ(ventanas[0]["NifEmpresa"], NifEmpresa);

    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(7));
    EXPECT_EQ(CreaRefCatastral(campo, "75200001", "", ""), "");
    EXPECT_EQ(ventanas.size(), 1u);
}

TEST_P(RefCatastral, RegistroAbiertoSoloSinDatosDelTitular)
{
    datos("R1", "B55", 2021, 100);
    AbreDatosRefCatastral("R1", "B55", Date::ymd(2021, 3, 1), "47200021", "PROV");
    EXPECT_TRUE(ventanas.empty());
    AbreDatosRefCatastral("R1", NifEmpresa, Date::ymd(2021, 3, 1), "75200001", "");
    ASSERT_EQ(ventanas.size(), 1u);
    EXPECT_EQ(ventanas[0]["Gastos"], "N");
    EXPECT_EQ(ventanas[0]["PidePorcen"], "S");
    EXPECT_EQ(ventanas[0]["FecApte"], "01/03/2021");
    EXPECT_EQ(ventanas[0]["NomTit"], "");
    // Without a subaccount the register does not ask for the percentages.
    AbreDatosRefCatastral("R1", NifEmpresa, Date::ymd(2021, 3, 1), "", "");
    ASSERT_EQ(ventanas.size(), 2u);
    EXPECT_EQ(ventanas[1]["PidePorcen"], "N");
    // On the purchase side the supplier is the holder who is paid the rent.
    AbreDatosRefCatastral("R1", "B66", Date::ymd(2021, 3, 1), "472", "OTRO");
    ASSERT_EQ(ventanas.size(), 3u);
    EXPECT_EQ(ventanas[2]["Gastos"], "S");
    EXPECT_EQ(ventanas[2]["NifTit"], "B66");
    EXPECT_EQ(ventanas[2]["NomTit"], "OTRO");
    EXPECT_EQ(ventanas[2]["PidePorcen"], "N");
}

TEST_P(RefCatastral, ReferenciaCreadaEnElRegistro)
{
    registra = true;
    QLineEdit campo;
    campo.setText("NUEVA01");
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(6));
    EXPECT_EQ(EligeRefCatastral(campo, true, "75200001", "", "B55"), "NUEVA01");
    EXPECT_EQ(campo.property("Tag").toString(), "NUEVA01");
    ASSERT_EQ(ventanas.size(), 1u);
    EXPECT_EQ(ventanas[0]["Gastos"], "N");
    EXPECT_EQ(ventanas[0].count("NifTit"), 0u);
}

// An empty field opens the list of the holder's references; choosing one
// confirms it, closing the list gives nothing.
TEST_P(RefCatastral, ListaDesdeElCampoVacio)
{
    auto e = entorno->empre();
    e.execute("INSERT INTO RefCat (Ref, Sig, Dom, Num, Pob) VALUES ('RPROPIA', 'CL', 'ANCHA', '2', 'SORIA')");
    e.execute("INSERT INTO RefCat (Ref, Sig, Dom, Num, Pob) VALUES ('RAJENA', 'CL', 'ANCHA', '4', 'SORIA')");
    datos("RPROPIA", NifEmpresa, 2021, 100);
    datos("RAJENA", "B55", 2021, 100);
    QLineEdit campo;
    ModalRunner::expect("FElegir", [](QDialog& d) {
        auto& f = static_cast<FElegir&>(d);
        ASSERT_EQ(f.grid().rowCount(), 1);
        EXPECT_EQ(db::toText(f.grid().value(0, 0)), "RPROPIA");
        f.grid().setRow(0);
        ModalRunner::click(d, "Cmdcopiar");
    });
    // The sales side lists the company's own references whatever NIF the line carries.
    EXPECT_EQ(EligeRefCatastral(campo, true, "47700001", "CLIENTE", "B55"), "RPROPIA");
    EXPECT_EQ(campo.property("Tag").toString(), "RPROPIA");

    campo.clear();
    ModalRunner::expect("FElegir", [](QDialog& d) { ModalRunner::click(d, "Cmdcerrar"); });
    EXPECT_EQ(EligeRefCatastral(campo, true, "47200001", "PROVEEDOR", "B55"), "");
    EXPECT_TRUE(ventanas.empty());
}

// A program without the register window says so; the reference stays unregistered.
TEST_P(RefCatastral, SinVentanaDeRegistro)
{
    Ventanas::Quita(kVentanaInmueble);
    core::installProgramInteraction();
    QLineEdit campo;
    campo.setText("NOEXISTE");
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(6));
    ModalRunner::expect("MsgFrm", MsgFrm::pulsa(1));
    const std::string r = CreaRefCatastral(campo, "75200001", "", "");
    os::setInteraction(nullptr);
    EXPECT_EQ(r, "");
    EXPECT_EQ(campo.property("Tag").toString(), "");
    EXPECT_TRUE(ModalRunner::pendingScripts().isEmpty());
}

KOVRA_MOTORES(RefCatastral);

} // namespace
} // namespace kovra::prueba
