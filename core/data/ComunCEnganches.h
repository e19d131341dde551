#pragma once
// What the ComunC routines need of the layers above them: the company
// databases (companies/), the windows (core/, journal/window/) and the engines
// of later subsystems (due dates, tax-form history). Each library fills its
// entries when the program starts (journal/window's InstalaAperturaEmpresa
// fills the whole set of a normal run); tests fill what they exercise.
//
// An empty entry falls back as each comment says: either a plain default
// (the upgrade migrations of the schema registry, the registered procedures)
// or nothing (no window to show).
#include "platform/db/Value.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kovra::ComunC {

// The main window as opening a company switches it (Frmini1 implements it).
class VentanaPrincipal {
public:
    virtual ~VentanaPrincipal() = default;
    // CoolBar1 hides band 2 (the chooser's Toolbar6) and then shows band 1 (the
    // company's Toolbar1); Toolbar3 hides buttons 1, 2 and 6 and shows 3, 4
    // and 5.
    virtual void MuestraBarrasEmpresa() = 0;
    // Panel 4 of the status bar Stb.
    virtual void PonPanelEmpresa(const std::string& texto) = 0;
    virtual void PonTitulo(const std::string& titulo) = 0;
};

// One due-date set as the due-date object (ClsVenci) takes it.
struct DatosVencimiento {
    db::Date FecLiq;
    std::string EstadoVen;
    bool AnotarCobro = false;
    std::string TipoCp; // portfolio: "C" receivable, "P" payable
    std::string CriCP;
    db::Date FecMax;
    std::string Cta;
    std::int64_t NumVen = 0; // 0: a new set
    double Debe = 0;
    double Haber = 0;
    std::string CtaCobro;
    std::string Descrip;
    std::string Fpago;
    int DiaPago = 0;
    std::string Centro;
    db::Date Fecha;
};

// The history of tax forms (ClsHistMod) as the filed-period check fills it.
struct HistoriaModelo {
    std::string Modelo;      // "303"
    std::int32_t Emp = 0;
    std::string AccionDiario; // "INS", "MOD", "BOR"
    std::string Apunte;
    db::Date FechaPeriodo;
};

struct Enganches {
    // ---- company databases (companies/) ----
    // Marks the company as open on this workstation (code 0: none open any
    // more); False refuses the opening (the company is being deleted).
    // Empty: no mark.
    std::function<bool(std::int32_t codigo)> MarcaEmpresaAbierta;
    // CreaBDemp.CreaBaseDatosEmpresa for CodEmpresa; empty: the database is
    // usable when it exists.
    std::function<bool()> CreaBaseDatosEmpresa;
    // CreaBDemp.CreaProcedimiento; empty: whether the procedure is registered.
    std::function<bool(const std::string& nombre, const std::string& cadenaConexion, bool& recrear)>
        CreaProcedimiento;
    // ClsActualiza: Actualiza (repetirTodas false) or
    // RepetirTodasLasActualizaciones(segundaVez); empty: the pending upgrade
    // migrations of the company database.
    std::function<bool(const std::string& servidor, const std::string& empresa, int aplicacion, bool repetirTodas,
                       bool segundaVez)>
        Actualiza;
    // ActBd.ActualizaBdEmpresa; empty: nothing.
    std::function<void(std::int32_t codigo, bool opcion)> ActualizaBdEmpresa;
    // ModComCOFI.ActualizaBDSii (editions 2019 and 2020); empty: nothing.
    std::function<void(const std::string&)> ActualizaBDSii;

    // ---- windows ----
    // ComunKovUfe.MensajeProgreso; empty: nothing shown.
    std::function<void(bool mostrar, const std::string& texto, bool yaAbierta)> MensajeProgreso;
    // Shows the journal window (Frmdiario) modeless and answers whether its
    // grid holds rows; empty: no window, no rows.
    std::function<bool()> MuestraDiario;
    // Shows the alerts window (FrmAlerta) modeless over the rows of the
    // procedure called with these arguments; empty: nothing shown.
    std::function<void(const std::string& procedimiento, const db::Params& parametros)> MuestraAlertas;
    // The incidents window of the bank accounts (FrmCompCta) for this
    // workstation's rows of compcc, modal; empty: nothing shown.
    std::function<void()> MuestraCuentasBancoErroneas;

    // ---- engines of later subsystems ----
    // ClsVenci.Gra_vencimiento: writes the set and answers its number.
    std::function<std::int64_t(const DatosVencimiento&)> GraVencimiento;
    // ClsDiario.DameDiaPago; empty: 0.
    std::function<int(const std::string& subcuenta, const std::string& cadenaConexion)> DameDiaPago;
    // ClsHistMod.GraErrorModelo; empty: the filed returns are flagged and no
    // history row is written. Answers 0 or the error number.
    std::function<long(const HistoriaModelo&)> GraErrorModelo;
};

Enganches& enganches();

// The main window of this run (not owned); null until one registers.
void setVentanaPrincipal(VentanaPrincipal* ventana);
VentanaPrincipal* ventanaPrincipal();

} // namespace kovra::ComunC
