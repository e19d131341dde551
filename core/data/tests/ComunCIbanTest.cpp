#include "core/data/ComunCIban.h"

#include "core/data/ComunCEnganches.h"
#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"
#include "testing/EmpresaDePruebas.h"
#include "platform/db/Connection.h"

#include <gtest/gtest.h>

namespace kovra {
namespace {

using db::Value;
using pruebas::PruebaEmpresa;

class Iban : public PruebaEmpresa {
protected:
    void SetUp() override
    {
        PruebaEmpresa::SetUp();
        if (IsSkipped()) return;
        inst->creaBaseEmpresa(12);
        CodEmpresa = 12;
        CadenaConexionEmpresa = inst->cadena("DaVav12");
        db::Connection(CadenaConexionVarnel)
            .execute("INSERT INTO bicbanco (cod, bic) VALUES ('0049', 'BSCHESMMXXX'), ('2100', 'CAIXESBBXXX')");
        ComunC::enganches().MuestraCuentasBancoErroneas = [this] { ++ventanasIncidencias; };
    }
    void subcuenta(const char* cuenta, Value banco, Value cta, Value iban = {}, Value bic = {})
    {
        db::Connection(CadenaConexionEmpresa)
            .execute("INSERT INTO mayor (may_cuenta, may_titulo, may_banco, may_cta, iban, bic) VALUES (?, ?, ?, ?, ?, ?)",
                     {Value{std::string(cuenta)}, Value{std::string("Titular ") + cuenta}, banco, cta, iban, bic});
    }
    std::string campo(const char* cuenta, const char* columna)
    {
        return db::Connection(CadenaConexionEmpresa)
            .query(std::string("SELECT ") + columna + " FROM mayor WHERE may_cuenta = ?", {Value{std::string(cuenta)}})
            .text(0);
    }
    std::vector<std::string> incidencias(const std::string& puesto)
    {
        db::RowSet rs = db::Connection(CadenaConexionEmpresa)
                            .query("SELECT cuenta, Des FROM compcc WHERE Usu = ? ORDER BY cuenta, Des", {Value{puesto}});
        std::vector<std::string> v;
        for (; !rs.eof(); rs.moveNext()) v.push_back(rs.text("cuenta") + ": " + rs.text("Des"));
        return v;
    }
    int ventanasIncidencias = 0;
};

TEST_P(Iban, OpeningCompletesIbansAndBicsAndListsWhatIsWrong)
{
    subcuenta("57200001", Value{std::string("00491500")}, Value{std::string("051234567892")});
    subcuenta("57200002", Value{std::string("21000418")}, Value{std::string("401234567891")});
    subcuenta("57200003", Value{std::string("A0491500")}, Value{std::string("051234567892")}); // letter: no IBAN
    subcuenta("57200004", Value{std::string("00491500")}, Value{std::string("05123456789")});  // 19 digits
    subcuenta("57200005", Value{std::string("99991500")}, Value{std::string("151234567892")}); // unknown bank
    subcuenta("57200006", Value{std::string("00491500")}, Value{std::string("051234567893")},
              Value{std::string("ES0000000000000000000000")}); // IBAN kept

    ComunKovUfe::RevisaIbanSubcuentas();

    EXPECT_EQ(campo("57200001", "iban"), Mutilidades::CalculaIban("00491500051234567892", true));
    EXPECT_EQ(campo("57200001", "bic"), "BSCHESMMXXX");
    EXPECT_EQ(campo("57200002", "bic"), "CAIXESBBXXX");
    EXPECT_EQ(campo("57200003", "iban"), "");
    EXPECT_EQ(campo("57200004", "iban"), "");
    EXPECT_EQ(campo("57200005", "bic"), "");
    EXPECT_EQ(campo("57200006", "iban"), "ES0000000000000000000000");
    EXPECT_EQ(campo("57200006", "bic"), "BSCHESMMXXX");
    EXPECT_EQ(incidencias("PUESTO1"),
              (std::vector<std::string>{"57200004: Cuenta bancaria incompleta",
                                        "57200005: BIC inexistente. Revise el codigo de banco"}));
    EXPECT_EQ(ventanasIncidencias, 1);
    EXPECT_TRUE(usuario->mostrados.empty());
    EXPECT_EQ(progreso.front(), "+Gestionando IBAN");
    EXPECT_EQ(progreso.back(), "-");
}

TEST_P(Iban, NothingMissingNeedsNoIbanRun)
{
    subcuenta("57200001", Value{std::string("00491500")}, Value{std::string("051234567892")},
              Value{Mutilidades::CalculaIban("00491500051234567892", true)}, Value{std::string("VIEJOXXXXXX")});
    ComunKovUfe::RevisaIbanSubcuentas();
    EXPECT_TRUE(progreso.empty());
    EXPECT_EQ(campo("57200001", "bic"), "BSCHESMMXXX") << "a BIC present is overwritten by the bank table";
    EXPECT_EQ(ventanasIncidencias, 0);
}

TEST_P(Iban, IncidentListsOfTwoWorkstationsStaySeparate)
{
    subcuenta("57200004", Value{std::string("00491500")}, Value{std::string("05123456789")});
    ComunKovUfe::ListaCuentasBancoErroneas(true);
    SufijoPuesto = "PUESTO2";
    ComunKovUfe::ListaCuentasBancoErroneas(true);
    db::Connection(CadenaConexionEmpresa).execute("DELETE FROM mayor");
    ComunKovUfe::ListaCuentasBancoErroneas(true);
    EXPECT_EQ(incidencias("PUESTO1"), std::vector<std::string>{"57200004: Cuenta bancaria incompleta"});
    EXPECT_TRUE(incidencias("PUESTO2").empty()) << "a run replaces only its own workstation's rows";
    EXPECT_EQ(ventanasIncidencias, 2);
    ASSERT_EQ(usuario->mostrados.size(), 1u);
    EXPECT_EQ(usuario->mostrados[0].texto, "Cuentas bancarias validadas correctamente");
    ComunKovUfe::ListaCuentasBancoErroneas(false);
    EXPECT_EQ(usuario->mostrados.size(), 1u) << "no message without the flag";
}

TEST_P(Iban, CoOwnersOfThisApplicationOnlyWithTrimmedCodes)
{
    db::Connection e(CadenaConexionEmpreKovra);
    // The table's own layout holds each part at its full width (8 and 12), so
    // no blanks can surround a code that makes 20 digits.
    e.execute("INSERT INTO Comuneros (com_cod, com_emp, Apli, Com_Ban, Com_Cta) VALUES "
              "(1, 12, 'C', '00491500', '051234567892'), (1, 12, 'O', '00491500', '051234567892'), "
              "(2, 12, 'C', 'X0491500', '051234567892')");
    ComunKovUfe::GestionaIban("Comuneros", "Com_Ban", "Com_Cta", "Com_Iban", "Com_Bic", CadenaConexionEmpreKovra);
    db::RowSet rs = e.query("SELECT Apli, com_cod, Com_Iban, Com_Bic FROM Comuneros ORDER BY Apli, com_cod");
    EXPECT_EQ(rs.text("Com_Iban"), Mutilidades::CalculaIban("00491500051234567892", true))
        << "computed from the bank and account parts";
    EXPECT_EQ(rs.text("Com_Bic"), "BSCHESMMXXX");
    rs.moveNext();
    EXPECT_EQ(rs.text("Com_Iban"), "") << "a bank part beginning with a letter";
    rs.moveNext();
    EXPECT_EQ(rs.text("Apli"), "O");
    EXPECT_EQ(rs.text("Com_Iban"), "") << "another application's row";
    EXPECT_THROW(ComunKovUfe::ActualizaBicIban("mayor; DROP TABLE mayor", "may_banco", "iban", "bic",
                                               CadenaConexionEmpresa, false),
                 std::invalid_argument);
}

TEST_P(Iban, Edition2020SetsTheBicFromTheBankInsideTheIban)
{
    subcuenta("57200001", Value{}, Value{}, Value{Mutilidades::CalculaIban("21000418401234567891", true)});
    subcuenta("57200002", Value{}, Value{}, Value{Mutilidades::CalculaIban("99990418401234567891", true)},
              Value{std::string("PREVIOXXXXX")});
    ComunC::RevisaBicSubcuentas();
    EXPECT_EQ(campo("57200001", "bic"), "CAIXESBBXXX");
    EXPECT_EQ(campo("57200002", "bic"), "PREVIOXXXXX");
}

KOVRA_MOTORES(Iban);

} // namespace
} // namespace kovra
