#pragma once
// ClsActualiza: brings one company database to the version of the installed
// program.
//
// What replaces the update files. A version brought two kinds of change to a
// company database, and both are code here:
//   - the schema: the migrations of the company databases ("DaVav") in the
//     schema registry, each one transaction with its row in the database's
//     own version table (Schema.h);
//   - the company updates (ActualizacionesEmpresa): data fixes, each with a
//     version of eight characters (yyyymmdd) and written to run again
//     harmlessly, applied in version order. The version reached is the row
//     (Apli 'C', emp = code) of table `Actualiza` of the companies database.
// Actualiza applies the pending schema first, then every company update
// whose version is above the stored one.
//
// Each company update runs in one transaction together with the version row
// that records it: a failure leaves the database and the row at the previous
// update, and the next run resumes there. The row is taken for writing before
// the stored version is read again inside that transaction, so two
// workstations opening the same company at once never apply the same update
// twice: the second finds it applied and goes on. The stored version only
// moves forward, except through RepetirTodasLasActualizaciones.
//
// A failed step asks "¿ Desea repetir el proceso ?"; Yes tries the same step
// again, No gives up (False). Messages go through os::interaction().
//
// Before anything, the installed launcher must be recent enough: its file
// version (the "FileVersion" of the version resource of VarnelE.exe in the
// program root) must not compare below "5.0.0.0" as text; a missing launcher
// passes. A launcher that is too old shows FrmErrorPortal (not when
// SegundaVez) and ends the program at once.
#include "platform/db/Schema.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace kovra::db {
class Connection;
}

namespace kovra {

struct ActualizacionEmpresa {
    std::string version;     // eight characters, yyyymmdd; unique and increasing
    std::string descripcion;
    // A built-in process of ActBd::EjecutaProceso (1, 2), or 0 for `lote`.
    int proceso = 0;
    // Statements of the update; the connection names the company database
    // (other databases are reached as Name.Table). Runs in the update's
    // transaction.
    std::function<void(db::Connection& empresa)> lote;
};

// The company updates of this version of the program, in version order.
const std::vector<ActualizacionEmpresa>& ActualizacionesEmpresa();

class ClsActualiza {
public:
    // The registry and the update list are those of the program unless a
    // caller (a test) gives its own.
    explicit ClsActualiza(const db::SchemaRegistry& registro = db::schemaRegistry(),
                          std::vector<ActualizacionEmpresa> actualizaciones = ActualizacionesEmpresa());

    std::string Servidor;
    std::string Empresa; // company code as decimal text
    // Application code: 5 is this program (letter "C"). Setting it also sets
    // RutaApp to the program folder cut at its last backslash.
    void setAplicacion(int codigo);
    int Aplicacion() const { return aplicacion_; }
    std::string RutaApp;

    bool Actualiza();
    bool RepetirTodasLasActualizaciones(bool& SegundaVez);

    // The version text of an executable (its "FileVersion"); empty when the
    // file has none or cannot be read.
    static std::string VersionFichero(const std::filesystem::path& fichero);

    // How the program ends when the launcher is too old: at once, without
    // closing the windows one by one. Tests install their own; nullptr
    // restores the default.
    using FinInmediato = std::function<void()>;
    static void setFinInmediato(FinInmediato fin);

    // What the user is shown before that end (the first time only): the
    // windows layer installs the window that explains how to update the
    // launcher (it gets the program's folder); without one a plain message
    // goes through kovra::os::interaction(), and nothing when nobody can
    // answer. nullptr restores the default.
    using AvisoGestorAntiguo = std::function<void(const std::string& rutaAplicacion)>;
    static void setAvisoGestorAntiguo(AvisoGestorAntiguo aviso);

private:
    void PreparaDatos();
    bool CompruebaGestor();
    bool LeeVersion();
    bool aplicaEsquema();
    bool aplicaActualizacion(const ActualizacionEmpresa& a);
    bool pregunta();
    std::string cadenaEmpresa() const;

    const db::SchemaRegistry& registro_;
    std::vector<ActualizacionEmpresa> actualizaciones_;
    int aplicacion_ = 0;
    std::string letra_;
    std::string versionGuardada_;
    bool SegundaVez_ = false;
};

} // namespace kovra
