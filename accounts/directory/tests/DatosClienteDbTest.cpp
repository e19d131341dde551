// The customer data panel's engine: the subaccounts of a NIF one at a time
// with their directory data, the navigation limits, a missing directory row
// and the telephone groups.
#include "accounts/directory/DatosCliente.h"
#include "accounts/directory/tests/Entorno.h"

#include <gtest/gtest.h>

using namespace kovra;
using directorio::DatosCliente;

namespace {

class Panel : public pruebas::EntornoDirectorio {};

TEST_P(Panel, StepsThroughTheSubaccountsOfANif)
{
    inst->subcuenta("43000001", "CLIENTE UNO", "12345678Z", 0);
    inst->subcuenta("43000002", "CLIENTE DOS", "12345678Z", 1);
    inst->subcuenta("43000003", "CLIENTE TRES", "12345678Z", 7);
    inst->subcuenta("43000009", "OTRO", "B12345674", 0);
    inst->direccion("12345678Z", 0, "GARCIA", "LOPEZ", "ANA");
    pruebas::InstalacionCuentas::ejecuta(
        inst->empreKovra(),
        "UPDATE DirKov SET dir_sig = 'CL', dir_dom = 'MAYOR', dir_num = '1', dir_tel = '912345678', dir_movil = "
        "'6-00', dir_cpo = '28001' WHERE dir_nif = '12345678Z'");
    inst->direccion("12345678Z", 1, "GARCIA", "LOPEZ", "ANA", "ES", "S", "N"); // hidden: shown as well
    DatosCliente d;
    d.Nif = "12345678Z";
    d.Nom = "ANA GARCIA";
    ASSERT_TRUE(d.Carga());
    ASSERT_EQ(d.Subcuentas().size(), 3u);
    EXPECT_FALSE(d.HayAnterior());
    EXPECT_TRUE(d.HaySiguiente());
    EXPECT_EQ(d.Actual().codcli, " 43000001");
    EXPECT_EQ(d.Actual().nom, " GARCIA LOPEZ ANA");
    EXPECT_EQ(d.Actual().contac, " CLIENTE UNO");
    EXPECT_EQ(d.Actual().dir, " CL MAYOR 1 -   ");
    EXPECT_EQ(d.Actual().tel, " 912 34 56 78");
    EXPECT_EQ(d.Actual().mov, " 6-00");
    EXPECT_EQ(d.Actual().ndir, "0");
    d.Siguiente();
    EXPECT_TRUE(d.HayAnterior());
    EXPECT_TRUE(d.HaySiguiente());
    EXPECT_EQ(d.Actual().ndir, "1");
    EXPECT_TRUE(d.Aviso().empty());
    // No directory row for address 7: the notice, the new code, the rest kept.
    d.Siguiente();
    EXPECT_FALSE(d.HaySiguiente());
    EXPECT_EQ(d.Aviso(), "No existen datos del cliente: \n\nANA GARCIA");
    EXPECT_EQ(d.Actual().codcli, " 43000003");
    EXPECT_EQ(d.Actual().ndir, "1");
    // A NIF without subaccounts.
    DatosCliente n;
    n.Nif = "87654321X";
    EXPECT_FALSE(n.Carga());
    EXPECT_EQ(n.MensajeNoEncontrado(), "No existen clientes con el CIF: 87654321X");
}

TEST(PanelTelefono, GroupsFromTheRight)
{
    EXPECT_EQ(DatosCliente::FormatoTelefono("912345678"), "912 34 56 78");
    EXPECT_EQ(DatosCliente::FormatoTelefono("12345678"), "12 34 56 78");
    EXPECT_EQ(DatosCliente::FormatoTelefono("1234"), "12 34");
    EXPECT_EQ(DatosCliente::FormatoTelefono("91 234"), "91 234");
    EXPECT_EQ(DatosCliente::FormatoTelefono(""), "");
}

KOVRA_MOTORES(Panel);

} // namespace
