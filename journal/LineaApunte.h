#pragma once
// LineaApunte: the journal window's line input without the window. It holds
// the fields of one journal line, which one of them is enabled and has the
// focus, the editing mode (adding entries, adding lines to an entry,
// modifying a line) and the window's posting object; the window shows the
// fields and turns Enter and the Up arrow into Enter() and Arriba().
//
// One field is keyed at a time: completing it runs its own check, and a
// refusal keeps the user in it (Enter() answers false, the key is
// swallowed). Moving the focus or the caret is a call on EntornoLinea,
// never a key sent to a control.
//
// Lines are written through ClsDiario::Grabar; the follow-ups on the other
// lines of the entry (dates, registration date, SII state, the counterpart
// of a cash entry) run inside the same transaction, so a line the engine
// leaves unwritten leaves the entry untouched and the keying stays on it.
#include "core/data/ComunCFechas.h"
#include "journal/ClsDiario.h"
#include "journal/PaginaDiario.h"
#include "journal/PanelApunte.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace kovra::journal {

enum class Campo { Ninguno, Txtfecha, Txtano, Txtsubcta, Txtdebe, Txthaber, Txtcen, Txtdes };
const char* NombreCampo(Campo c);

// The values of the line's fields.
struct CamposLinea {
    std::int64_t Txtasien = 0;
    db::Date Txtfecha;
    int Txtano = 0;
    std::string Txtsubcta;
    double Txtdebe = 0;
    double Txthaber = 0;
    std::string Txtcen;
    std::string Txtdes;
};

// A template of journal lines being run (predefined entries): for every
// template line it supplies the account, the amounts, the centre and the
// text, and after each step says whether the user must complete the value
// (Espera).
class PlantillaAsiento {
public:
    virtual ~PlantillaAsiento() = default;
    std::string Codigo;
    bool Nuevo = false;          // by cells (true) or by lines
    bool Espera = false;         // stop in the field after the last step
    bool AumentaAsiento = false; // this template line opens a new entry
    bool RepitePred = false;     // start again once the template is done
    std::string Debe, Haber;     // the line's raw amounts; empty: none on that side
    std::string Centro;          // the centre of the line last written
    // Loads the first or the next template line; false when there is none.
    virtual bool CargaAsiento(bool primera) = 0;
    virtual std::string GestionaCuenta() = 0;
    virtual double GestionDebe() = 0;
    virtual double GestionHaber() = 0;
    virtual std::string GestionCentro() = 0;
    virtual std::string GestionConcepto(bool& esperaFactura, std::string& descripcionAnterior,
                                        std::string& facturaAsiento) = 0;
    // The written line's values for later formulas; the line's VAT base.
    virtual void RellenaValores(ClsDiario& d) = 0;
};

// Raised by a template whose definition cannot be evaluated (a wrong
// formula, a reference to a line not yet written). The debit, credit and
// concept steps report it and stop where they are; the run stays open.
class ErrorPredefinido : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the line input asks of the window around it: the choosers, the grid
// and the panel. Every hook has a neutral default but the subaccount chooser.
class EntornoLinea {
public:
    virtual ~EntornoLinea() = default;
    // Elegir.EligeCuenta: the full code, "" when nothing was chosen, "-1"
    // after the wrong-account message; `titulo` receives the title.
    virtual std::string EligeCuenta(const std::string& texto, std::string& titulo) = 0;
    // ComunKovUfe.EligeCentro: the chosen code, "" when none.
    virtual std::string EligeCentro(const std::string& texto) { return texto; }
    // Elegir.EligeConcepto: the concept's text ("" when none); `especial`
    // "S" when it asks for an invoice number.
    virtual std::string EligeConcepto(const std::string& texto, std::string& especial)
    {
        especial.clear();
        return texto;
    }
    // The predefined-entry chooser: the code when a template of that kind
    // exists (typed or picked), "" otherwise.
    virtual std::string EligePredefinido(const std::string& codigo, bool nuevo) { return {}; }
    // A template object for the code and kind, null when none can run.
    virtual std::unique_ptr<PlantillaAsiento> NuevaPlantilla(const std::string& codigo, bool nuevo)
    {
        return nullptr;
    }
    // The grid's selected row, null when the grid is empty.
    virtual const JournalRow* FilaSeleccionada() { return nullptr; }
    // Reloads the grid (kinds of FormaSqlDia: 1 one entry or the last ones
    // for -1, 7 the block around an entry and date).
    virtual void FormaSqlDia(int tipo, std::int32_t asto, const db::Date& fecha) {}
    // The grid row under the entry and line (after a reload of kind 7).
    virtual void Posiciona(std::int32_t asto, std::int32_t lin, const db::Date& fecha) {}
    // The selected row is rewritten in place (a modified line).
    virtual void RefrescaFila(const ClsDiario& d) {}
    // Menus, toolbar and links enabled (browsing) or disabled (editing).
    virtual void HabilitaOpciones(bool habilitar) {}
    // The frame opens (true) or closes; the grid gets the focus on closing.
    virtual void MuestraMarco(bool visible) {}
    // The line panel for a subaccount (empty: the current row's).
    virtual void MuestraDatosApunte(const std::string& cuenta) {}
    // The subaccount's year totals, without the line being keyed.
    virtual SaldoSubcuenta SaldoCuenta(const std::string& cuenta) { return {}; }
    // The balloon with a personal account's alert ("" hides it).
    virtual void AlertaCuenta(const std::string& cuenta) {}
    // The focus moved to the field (Ninguno: to the grid).
    virtual void Foco(Campo campo) {}
    // The caret goes behind the text of the field.
    virtual void CaretAlFinal(Campo campo) {}
    // The options button beside the subaccount field.
    virtual void MuestraOpciones(bool visible) {}
    // The banner of a predefined-entry run: its caption ("" hides the
    // banner) and, for templates by cells, the line being keyed.
    virtual void BannerPredefinido(const std::string& texto) {}
    virtual void LineaPredefinido(const std::string& texto) {}
    // The subaccount window on that code, modal (F8 while keying).
    virtual void VentanaSubcuenta(const std::string& cuenta) {}
};

// The account groups a subaccount's tax data is copied by.
bool EsGrupoVentas(const std::string& c);
bool EsGrupoIva(const std::string& c);

// The country of the subaccount's directory entry, "ES" when there is none.
std::string DamePaisCuenta(const std::string& nconn, const std::string& subcta);
// The payment method's type, "" without a row; `flag` takes Fpa_ModPla.
std::string DameTipoFormaPago(const std::string& nconn, const std::string& codigo, std::string& flag);
// "" for an account outside 570; else "P" or the subaccount's own mark.
std::string DameMarcaCobroEfectivo(const std::string& nconn, const std::string& subcta);

class LineaApunte : private ComunC::CamposFecha {
public:
    LineaApunte(std::string nconn, EntornoLinea& entorno);
    ~LineaApunte() override;

    // ---- the window's state (the names the other steps share) ----
    CamposLinea campos;
    bool NuevoAsiento = false;
    bool AgregarApunte = false;
    bool PedirCentro = false;
    bool EnPredefinido = false;
    bool EsperaFactura = false;
    bool LineaModificada = false;
    bool LineaCuentaPersonal = false;
    std::string TipoAsiento = "G";
    std::string NombreCuentaConcepto = std::string(30, ' ');
    std::string DescripcionAnterior;
    std::string FacturaAsiento;
    std::string Accion;     // the action label
    std::string Lbllincta;  // the subaccount's title on the panel
    double Lbldescu = 0;    // the entry's imbalance, debit less credit
    double Lbllindebe = 0, Lbllinhaber = 0, Lbllinsaldo = 0;
    double SumaDebeCuenta = 0, SumaHaberCuenta = 0;
    // Company settings the window reads from the company row: ask before
    // changing the entry's fiscal data, open the instalments, and move the
    // registration date to today for lines dated up to today.
    bool ModificaDatosFiscales = false;
    bool ModFecRegCont = false;
    bool marcoVisible = false;
    bool opcionesVisibles = false;

    ClsDiario& DiarioActual() { return *diario_; }
    bool AnoVisible() const;
    bool CentroVisible() const;

    // ---- the fields ----
    Campo foco() const { return foco_; }
    bool habilitado(Campo c) const;
    // Typing into the focused field.
    void Teclea(const std::string& texto);
    void TecleaImporte(double importe);
    void TecleaFecha(const db::Date& fecha);
    // Enter in the focused field: false when it is refused (the key is
    // swallowed and the focus stays).
    bool Enter();
    // Up arrow in the focused field.
    void Arriba();
    // The focus enters a field (panel totals follow the amounts).
    void EntraCampo(Campo c);

    // ---- the steps ----
    void ModoEdicion(const std::string& letra);
    bool FinCampo(int codigo);
    void PasaCampo(Campo dejado, bool atras);
    bool FinHaber();
    bool FinCentro();
    void ActualizaSaldoLinea();
    bool AceptaSubcuenta();
    bool FinDescripcion();
    // Writes the frame's line; false when posting left it unwritten.
    bool GrabaLineaApunte();
    void ValoresApunteNuevo();
    void PreparaAgregar();
    void FechaUltimoApunte();
    // F9 on the grid's selected row.
    void CobroEfectivoAsiento();
    // F8 while keying: the subaccount window on a full-length code, then the
    // subaccount accepted again (whatever it answers) so that what changed
    // there reaches the posting object, and the focus on the first enabled
    // field of the line.
    void EditaSubcuenta();
    // The options' predefined-entry items: the text goes into the
    // subaccount field, which gets the focus when it is enabled and Enter.
    bool EnterSubcuenta(const std::string& texto);

    PlantillaAsiento* PredefActual() { return predef_.get(); }
    // Template steps run so far in the current run (tests watch the loop).
    int PasosPredef = 0;

    // The new entry's date was moved (the new line always counts).
    bool CambioFechaApunte() const;

private:
    db::Date Fecha() const override { return campos.Txtfecha; }
    void PonFecha(const db::Date& f) override { campos.Txtfecha = f; }
    void PonAnoValidacion(int) override {}
    int Ano() const override { return campos.Txtano; }
    void PonAno(int a) override { campos.Txtano = a; }
    void FocoFecha() override { enfoca(Campo::Txtfecha); }
    void FocoAno() override
    {
        if (AnoVisible()) enfoca(Campo::Txtano);
    }

    void enfoca(Campo c);
    void habilita(Campo c, bool si);
    void deshabilitaTodos();
    void nuevoDiario(bool anadir);
    double descuadreAsiento(std::int64_t asto) const;
    void finModo();
    // The follow-ups of a written line, inside its transaction.
    void seguimientos(ClsDiario& d, bool modificando, const JournalRow* fila);

    // A template run is an explicit loop of steps: a step that hands over
    // to the next one (or delivers Enter to a field) only schedules it, so
    // the stack does not grow with the template's length.
    enum class Paso { Ninguno, Cargar, Cuenta, EnterCuenta, Debe, Haber, Centro, Concepto, EnterConcepto };
    void programa(Paso p) { pendiente_ = p; }
    void corre();
    void ejecuta(Paso p);
    bool iniciaPredefinido();
    void finPredefinido();
    void enterEn(Campo c);
    // Runs a template call of the debit, credit or concept step; false when
    // the template's definition is wrong (reported to the user).
    bool pasoPlantilla(const std::function<void()>& paso);

    Paso pendiente_ = Paso::Ninguno;
    bool enBucle_ = false;
    std::unique_ptr<PlantillaAsiento> predef_;
    std::string nconn_;
    EntornoLinea& entorno_;
    std::unique_ptr<ClsDiario> diario_;
    unsigned habilitados_ = 0;
    Campo foco_ = Campo::Ninguno;
};

} // namespace kovra::journal
