#pragma once
// Test fixture of the account routines and pick lists: the tests'
// installation (Instalacion.h) with the companies database, the maker's shared
// database, the common database and one company database, their tables created
// from the schema registry. The process-wide connection strings, company code,
// subaccount length and year point at it while the object lives, and are put
// back afterwards.
//
// The journal belongs to a library above this one; the fixture declares a
// small stand-in with the columns these routines read.
//
// Header-only, so the tests of the dialogs and of core use it too.
#include "core/data/EsquemaCuentas.h"
#include "testing/Instalacion.h"
#include "testing/UsuarioGuionado.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/TablasMaestras.h"
#include "journal/ClsDiario.h"
#include "testing/BaseDePruebas.h"
#include "platform/db/Connection.h"
#include "platform/db/ConnectionString.h"
#include "platform/db/Schema.h"
#include "platform/os/Interaction.h"
#include "platform/os/ProcessState.h"
#include "testing/PostgresTestDatabase.h"
#include "testing/TestSupport.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kovra::pruebas {

// Plays the user of plain code's questions (UsuarioGuionado.h).
using UsuarioRespuestas = testing::UsuarioGuionado;

class InstalacionCuentas {
public:
    explicit InstalacionCuentas(Motor motor, std::int32_t empresa = 1, int nivel = 8)
        : base_(motor), empreKovra_(base_.cadena(db::kEmpreKovra)), varnel_(base_.cadena(db::kVarnel)),
          comun_(base_.cadena(db::kComun)), empresa_(base_.cadenaEmpresa(empresa))
    {
        db::SchemaRegistry registro;
        cuentas::registerSchema(registro);
        declaraTablasAjenas(registro);
        base_.creaBases(registro, {db::kEmpreKovra, db::kVarnel, db::kComun, db::companyDatabase(empresa)});

        base_.apuntaBasesCompartidas();
        CadenaConexionEmpresa = empresa_;
        CodEmpresa = empresa;
        NivelSubcuenta = nivel;
        EjercicioActual = "2021";
        CodUsuario = "001";
        ModSQL::setErrorReporter(&errores_);
    }

    ~InstalacionCuentas()
    {
        ModSQL::setErrorReporter(nullptr);
    }

    const std::string& empresa() const { return empresa_; }
    const std::string& empreKovra() const { return empreKovra_; }
    const std::string& varnel() const { return varnel_; }
    const std::string& comun() const { return comun_; }

    // Runs fixture statements (inserts of test rows).
    static void ejecuta(const std::string& cadena, const std::string& sql, const db::Params& p = {})
    {
        db::Connection(cadena).execute(sql, p);
    }
    static db::Value valor(const std::string& cadena, const std::string& sql, const db::Params& p = {})
    {
        return db::Connection(cadena).scalar(sql, p);
    }

    // One subaccount: code, title, NIF, address number, hidden flag.
    void subcuenta(const std::string& cuenta, const std::string& titulo, const std::string& nif = {}, int ndir = 0,
                   const std::string& baja = "N") const
    {
        ejecuta(empresa_, "INSERT INTO mayor (may_cuenta, may_titulo, may_nif, ndir, may_baja) VALUES (?, ?, ?, ?, ?)",
                {cuenta, titulo, nif, std::int64_t{ndir}, baja});
    }
    // One directory entry.
    void direccion(const std::string& nif, int ndir, const std::string& ape1, const std::string& ape2 = {},
                   const std::string& nombre = {}, const std::string& pais = "ES", const std::string& baja = "N",
                   const std::string& principal = "S") const
    {
        ejecuta(empreKovra_,
                "INSERT INTO DirKov (dir_nif, dir_NDir, Dir_Ape1, dir_ape2, dir_nom, dir_Pais, dir_Baja, dir_Prin) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                {nif, std::int64_t{ndir}, ape1, ape2, nombre, pais, baja, principal});
    }
    void cuentaPlan(const std::string& cuenta, const std::string& nombre, bool personal) const
    {
        ejecuta(empresa_, "INSERT INTO Plan (plan_cta, plan_nom, plan_per) VALUES (?, ?, ?)",
                {cuenta, nombre, std::string(personal ? "S" : "N")});
    }
    // One journal line of the open year.
    void apunte(long asiento, long linea, const std::string& cuenta, double debe, double haber) const
    {
        ejecuta(empresa_,
                "INSERT INTO diario (ejer, dia_asien, dia_lin, dia_cuent, dia_debe, dia_haber) VALUES (?, ?, ?, ?, ?, ?)",
                {std::int64_t{2021}, std::int64_t{asiento}, std::int64_t{linea}, cuenta, debe, haber});
    }

    ErroresGrabados& errores() { return errores_; }

private:
    // The other tables these routines read, as their owners declare them: the
    // companies, notes and permissions, and the journal. The accounts' own
    // tables come from cuentas::registerSchema.
    static void declaraTablasAjenas(db::SchemaRegistry& r)
    {
        for (auto t : {tablas::Tabla::EmpKovra, tablas::Tabla::Notas, tablas::Tabla::Permisos}) tablas::declara(r, t);
        if (!r.table(db::kCompanyPrefix, "diario")) journal::registerSchema(r);
    }

    testing::Instalacion base_; // the installation and the process state put back
    std::string empreKovra_, varnel_, comun_, empresa_;
    ErroresGrabados errores_;
};

} // namespace kovra::pruebas
