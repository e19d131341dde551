#pragma once
// The chart's test installation: the directory's (companies database with
// DirKov and its reference tables, the maker's shared database with the
// notes, a company database with the chart, the subaccounts and a small
// journal) with a few payment methods, the BIC of one bank and a chart
// fragment.
#include "accounts/directory/tests/Entorno.h"
#include "core/data/Globales.h"
#include "core/data/Mutilidades.h"

#include <string>

namespace kovra::pruebas {

class EntornoPlan : public EntornoDirectorio {
protected:
    void SetUp() override
    {
        EntornoDirectorio::SetUp();
        if (IsSkipped()) return;
        prorrataAntes_ = AplicaProrrata;
        centrosAntes_ = CentrosHabilitados;
        const auto& e = inst->empresa();
        for (const auto& [cod, des, tipo] : {std::tuple{1, "CONTADO", "C"}, std::tuple{2, "RECIBO 30 DIAS", "A"}})
            InstalacionCuentas::ejecuta(e, "INSERT INTO fpagos (Fpa_cod, Fpa_des, fpa_tipo) VALUES (?, ?, ?)",
                                        {std::int64_t{cod}, std::string(des), std::string(tipo)});
        InstalacionCuentas::ejecuta(inst->varnel(), "INSERT INTO bicbanco (cod, bic, banco) VALUES ('2100', 'CAIXESBBXXX', 'CAIXA')");
        for (const auto& [cta, nom, per] :
             {std::tuple{"4", "Acreedores y deudores", false}, {"43", "Clientes", true}, {"430", "Clientes", true},
              {"4300", "Clientes (euros)", true}, {"43000", "Clientes (euros)", true}, {"40000", "Proveedores", true},
              {"41000", "Acreedores", true}, {"47200", "HP IVA soportado", false}, {"47700", "HP IVA repercutido", false},
              {"47300", "HP retenciones", false}, {"47510", "HP acreedora por retenciones", false},
              {"57000", "Caja", false}, {"57200", "Bancos", false}, {"70000", "Ventas de mercaderías", false}, {"75900", "Ingresos por servicios diversos", false},
              {"62900", "Otros servicios", false}, {"21300", "Maquinaria", false}})
            plan(cta, nom, per);
    }
    void TearDown() override
    {
        AplicaProrrata = prorrataAntes_;
        CentrosHabilitados = centrosAntes_;
        EntornoDirectorio::TearDown();
    }
    void plan(const std::string& cta, const std::string& nom, bool per, bool amor = false,
              const std::string& cadena = {}) const
    {
        InstalacionCuentas::ejecuta(cadena.empty() ? inst->empresa() : cadena,
                                    "INSERT INTO Plan (Plan_cta, Plan_nom, Plan_niv, Plan_per, Plan_amor) VALUES (?, ?, ?, ?, ?)",
                                    {cta, nom, std::int64_t(cta.size()), std::string(per ? "S" : "N"),
                                     std::string(amor ? "S" : "N")});
    }
    std::string empresa(const std::string& sql, const db::Params& p = {}) const { return texto(inst->empresa(), sql, p); }
    std::string columna(const std::string& col, const std::string& cuenta) const
    {
        return empresa("SELECT " + col + " FROM mayor WHERE may_cuenta = ?", {cuenta});
    }
    void apunte(int ejercicio, const std::string& cuenta) const
    {
        static int asiento = 0;
        InstalacionCuentas::ejecuta(inst->empresa(),
                                    "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent) VALUES (?, ?, 1, ?)",
                                    {std::int64_t{ejercicio}, std::int64_t{++asiento}, cuenta});
    }
    // A Spanish bank account with right control digits: bank-branch and control + account.
    static std::pair<std::string, std::string> cuentaBancaria(const std::string& banco, const std::string& numero)
    {
        const std::string dc = Mutilidades::DigitoCcc(banco) + Mutilidades::DigitoCcc(numero);
        return {banco, dc + numero};
    }

private:
    bool prorrataAntes_ = false, centrosAntes_ = false;
};

} // namespace kovra::pruebas
