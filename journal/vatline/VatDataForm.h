#pragma once
// VatDataForm: the VAT data dialog of one line (FrmCtaIva) without a display.
//
// The form owns every control's state (text, number, date, ticked value,
// list entries and selection, visibility, enabled and editable state,
// caption) and the focus; the Qt window (journal/vatline/window/FrmCtaIva)
// only shows that state and hands the user's actions back. Controls keep the
// dialog's names (object names of the window).
//
// Cascade. Setting a field's text or number from code raises its change
// reaction, selecting a list entry from code raises its click reaction and
// ticking a box from code its click, exactly as the user's action does; the
// load fills the fields in a fixed order and relies on it. A reaction runs
// only when the value really changes.
//
// Two kinds of line: a journal line being posted (a ClsDiario) or a line of
// a standing entry (LineaFija through its port, PuertoFijos). The form reads
// the line at load and writes into it only on acceptance (and the few values
// the load itself completes: a cash sale's invoice text, the surcharge quota,
// a new line's invoice quota, the reverse-charge operation key).
//
// Acceptance writes the line, spreads changed invoice dates and a changed
// operation key over the entry and records a change to a declared VAT period,
// all in one transaction, while the form is still open: a failure leaves the
// database and the line object as they were and the typed values in place.
//
// Questions and messages go through os::interaction(); the lookups that
// reach outside the line (directory, SII period, catalogues, repeated
// invoices) through EntornoIva, whose default reads the open company.
#include "journal/ClsDiario.h"
#include "platform/db/Value.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kovra::vatline {

// Every control of the dialog, in tab order where it has one.
enum class C {
    LblCta, LblCabe, CmdDescSII, CmdRefExterna, LblAvPag, txtDescSII, txtRefExterna, Frame1,
    Tpais, TxtNif, Txtndir, Txtnom, Txtfac,
    Lblporc, TxtIva, Lblbas, Txtbase, Lblcuo, Txtcuota, Lblded, LblFac, TxtBaseF, TxtcuoF,
    Lblprec, TxtPRec, Lblrec, Txtrec,
    Chk347, Chkbien, ChkProrra, ChkRegIva, chkTipo0, chkExenta, chkNoSuj, chkArt72_61, ChkEmitTerc,
    Lbltiva, CmTiva,
    FraRet, Lblclave, CmbCla, Lblcl193, CmbCla193, Lblsubcla, CmbSubCla, Lbltip193, CmbTip193, Lblgas, TxtGas,
    FraTipoFac, CmbTipoFac, LblRegEspecial, CmbClRegEspecial, LblAdic1, CmbClRegEspecial1, LblAdic2,
    CmbClRegEspecial2, LblIntra, CmbIntra, LblDesglose, CmbDesglose,
    FraFec, TfecExpe, TfecOpe, LblFecRegCont, TFecRegCont, LblFecDeduc, TFecDeducir,
    FraAgr, TxtNumf, TxtPrif, TxtUltf,
    FraRect, CmbTipoRecti, TxtFacRect, TxtFecRecti, txtBaseRect, txtCuotaRect, txtRecargoRect,
    fraRefCat, txtRefCat,
    FraCoste, TxtBasCoste,
    Ninguno
};
constexpr int NumControles = static_cast<int>(C::Ninguno);

enum class Tipo { Etiqueta, Boton, Marco, Texto, Numero, Fecha, Casilla, Lista };

struct Control {
    const char* nombre = "";
    Tipo tipo = Tipo::Etiqueta;
    std::string texto;   // text fields, captions of labels, frames, boxes and buttons
    double numero = 0;   // number fields
    db::Date fecha;      // date fields (the empty date when empty)
    int valor = 0;       // check boxes: 1 ticked
    std::vector<std::string> entradas;
    int sel = -1;        // lists
    bool visible = true;
    bool habilitado = true;
    bool editable = true;
    int longitud = 0;    // text fields: most characters typed
};

// The name of a control ("TxtNif") and back.
const char* Nombre(C c);
C PorNombre(const std::string& nombre);

// A standing-entry line: the fields the dialog reads and writes.
struct LineaFija {
    std::string Subcta, PaisNif, CliNif, Factura, FacRect, PriFac, UltFac, Cl190, Cl193, SubClave, Tip193, M347,
        RegulIva, BInver, Prorra, Tiva, Intra, RefCat, CliProv, Recs_n, ClaOpe, NomConex;
    int Ndir = 0;
    std::int64_t NumFac = 0;
    double BaseIva = 0, BaseCoste = 0, PorRet = 0, Debe = 0, Haber = 0, GtoSS = 0, PorIva = 0, CuoRec = 0,
           PorRec = 0;
    bool Anadir = false;
    db::Date FecExpe, FecOpe, FecDeduccion, FecRegCont;
};

// What a standing entry does with its line once the dialog accepts it.
class PuertoFijos {
public:
    virtual ~PuertoFijos() = default;
    virtual void GraApteIva(LineaFija& l) = 0;
    // Sets the key on every VAT line of the standing entry.
    virtual void ActualizaClaveOperacion(LineaFija& l, const std::string& clave) = 0;
};

// What the dialog reads or opens outside the line.
class EntornoIva {
public:
    virtual ~EntornoIva() = default;
    // Full name of a NIF and address number in the directory.
    virtual std::string RazonNif(const std::string& nif, int ndir);
    // The directory country of the NIF's highest address among the company's subaccounts.
    virtual std::string PaisTercero(const std::string& nif);
    virtual bool PaisIntracomunitario(const std::string& pais);
    virtual bool EnPeriodoSii(const db::Date& fecha);
    virtual std::string RefCatCuenta(const std::string& subcta);
    // The country catalogue; tells the user when it is not there.
    virtual bool ExistePais(const std::string& pais);
    // The country pick list; "" when left without a choice.
    virtual std::string ElegirPais();
    // Checks a NIF against the directory: found, its name and address number
    // (the address form opens for a NIF it does not know); the NIF may come
    // back completed. False: not accepted (the user has been told).
    virtual bool CompruebaNif(std::string& nif, const std::string& pais, int& ndir, std::string& nombre);
    // The pick list of every address by name, when the NIF field holds
    // nothing or a name of one to six characters: the NIF chosen with its
    // address number, country and name; nullopt when none was chosen.
    struct EleccionNif {
        std::string nif, pais, nombre;
        int ndir = 0;
    };
    virtual std::optional<EleccionNif> EligeNifDireccion(const std::string& texto);
    // The directory search window: NIF and address number, nullopt when left.
    virtual std::optional<std::pair<std::string, int>> BuscaTercero();
    // The entry of the year holding the same invoice (other than `asiento`),
    // on the purchase side with the same NIF, on the sales side outside the
    // intra-community keys.
    virtual std::optional<std::int64_t> FacturaRepetida(const std::string& factura, const std::string& nif,
                                                        const std::string& prefijo, std::int64_t asiento);
    // Every line of the entry takes the four invoice dates.
    virtual void ActualizaFechasAsiento(std::int64_t asiento, const db::Date& expe, const db::Date& ope,
                                        const db::Date& regCont, const db::Date& deduccion);
    virtual void AnotaCambioPeriodo303(bool nuevo, const db::Date& cierreI, const db::Date& fecha,
                                       const std::string& accion, const std::string& apunte);
    virtual db::Date Hoy();
    // The cadastral reference chosen from the holder's pick list (creation
    // allowed); the plain layer has no list and keeps the typed one.
    virtual std::string EligeRefCatastral(const std::string& referencia, const std::string& subcta,
                                          const std::string& nombre, const std::string& nif);
    // Another holder's NIF when the others hold the whole property at the date.
    virtual std::string OtroTitular(const std::string& referencia, const std::string& nif, const db::Date& fecha);
    virtual std::string SiguienteRefSinCatastro();
    // The window of the property's yearly data; nothing in the plain layer.
    virtual void AbreDatosRefCatastral(const std::string& referencia, const std::string& nif, const db::Date& fecha,
                                       const std::string& subcta, const std::string& nombre);
    // The editor of the SII description or external reference; nullopt when left.
    virtual std::optional<std::string> EditaTextoSii(const std::string& tipo, const std::string& texto);
};

class VatDataForm {
public:
    // Journal mode. `escribe` writes the line as the object holds it (the
    // posting engine's write; by default ClsDiario::GraApteIva). modifIva
    // false opens it read-only.
    VatDataForm(ClsDiario& d, bool modifIva, std::function<void()> escribe = {}, EntornoIva* entorno = nullptr);
    // Standing-entry mode.
    VatDataForm(LineaFija& f, PuertoFijos& puerto, EntornoIva* entorno = nullptr);

    // Load and first activation; the form is ready to show afterwards.
    void Carga();

    // ---- state ----
    Control& ctl(C c) { return c_[static_cast<int>(c)]; }
    const Control& ctl(C c) const { return c_[static_cast<int>(c)]; }
    bool visible(C c) const { return ctl(c).visible; }
    std::string texto(C c) const { return ctl(c).texto; }
    double numero(C c) const { return ctl(c).numero; }
    // Text of the selected entry ("" without one) and its first n characters.
    std::string textoLista(C c) const;
    std::string clave(C c, int n) const;
    C foco() const { return foco_; }
    bool soloConsulta() const { return soloConsulta_; }
    bool grabarActivo() const { return grabarActivo_; }
    bool cerrado() const { return cerrado_; }
    // Whether the line was written (accepted, or a new line closed with Yes).
    bool escrita() const { return escrita_; }
    bool modoFijo() const { return fij_ != nullptr; }
    bool esRetencion() const;
    // The frames of the lower part that show, in the order they stand.
    std::vector<C> MarcosVisibles() const;
    // The breakdown row has room in the operation frame (see ColocaTipoVenta).
    bool FilaDesglose() const { return filaDesglose_; }
    // The close box's caption of the simplified-invoice box etc. read from ctl().

    // ---- the user's actions (the cascade runs) ----
    void PonTexto(C c, const std::string& texto);
    void PonNumero(C c, double valor);
    void PonFecha(C c, const db::Date& fecha);
    void Selecciona(C c, int indice);
    void SeleccionaClave(C c, const std::string& clave, int n);
    // By key, the first entry when none matches (none when the list is empty).
    void SeleccionaClaveOPrimera(C c, const std::string& clave, int n);
    void Marca(C c, int valor);
    void Pulsa(C c); // buttons
    void Busca(C c); // the search button of a field (Tpais, txtRefCat)
    void Foco(C c);

    // Keys, as the dialog declares them per control. Each returns true when
    // the key was consumed (the view does nothing more with it).
    bool Enter(C c);
    bool Arriba(C c);
    // F4: the list to drop down (Ninguno when the control has no such key).
    C F4(C c);
    // Keys 34..40 on a list: consumed, the selection stays.
    bool TeclaNavegacion(C c) const;
    // Page Down or the toolbar's save.
    void Guardar();
    // Esc, the toolbar's close or the close box: true when the form closes.
    bool Cerrar();

    // ---- routines the window and the tests reach ----
    void LlenaCmbIntra(C combo, const std::string& cuenta);
    void ColocaMarcos();
    bool ValidaDatosDiario(int codigo, bool todos);
    bool ValidaDatosFijo(int codigo, bool todos);
    bool CompruebaFacturaRepetida(const std::string& factura, const std::string& nif, const std::string& subcta,
                                  std::int64_t asiento);
    bool CompruebaFechaRegistro();
    bool CompruebaFechaDeduccion();
    bool EsTerceroIntracomunitario();
    bool PideRefCatastral() const;
    int DameTipoExencion() const;
    void MarcaTipoExencion(int tipo);
    void MuestraTipoExencion();
    void AsignaDesglose();
    void MuestraDesglose();

    // Called by the view when the form closes without accepting etc.
    std::function<void()> alCerrar;

private:
    void Inicia();
    void CargaDatosDiario();
    void CargaDatosFijo();
    void OcultaCampos(bool esFijo);
    void ProponeFechaRegistro();
    void ColocaTipoVenta();
    void GrabaDatosDiario();
    void GrabaDatosFijo();
    void AlCambiar(C c);
    void AlElegir(C c);
    void ClaveRetencionElegida();
    void Configura193();
    void RefrescaSubclaves();
    void PropuestaClave303();
    void ClavesRegimen(C origen);
    void EnterNif();
    void BuscaTerceroDirectorio();
    void Mostrar(std::initializer_list<C> cs, bool v);
    void PrimeroVisible(std::initializer_list<C> cs, C siNo);
    bool PrimeroVisibleOGuarda(std::initializer_list<C> cs);
    void SiguienteEnOrden(C c);
    void AnteriorEnOrden(C c);
    bool Visto(C c) const;
    int Mensaje(const std::string& texto, int estilo, const std::string& titulo = "");
    const std::string& Subcta() const;
    db::Date FechaLinea() const;
    std::string IntraLinea() const;

    std::array<Control, NumControles> c_{};
    ClsDiario* dia_ = nullptr;
    LineaFija* fij_ = nullptr;
    PuertoFijos* puertoFijos_ = nullptr;
    std::function<void()> escribe_;
    EntornoIva propio_;
    EntornoIva* ent_ = nullptr;
    bool modifIva_ = true;
    C foco_ = C::Ninguno;
    bool soloConsulta_ = false;
    bool salirSinPreguntar_ = false;
    bool grabarActivo_ = true;
    bool cerrado_ = false;
    bool escrita_ = false;
    bool filaDesglose_ = false;
    std::string cuentaLinea_;
    std::string claveOpeInicial_;
    double baseInicial_ = 0, cuotaInicial_ = 0, baseFacInicial_ = 0, cuotaFacInicial_ = 0;
    std::string claveRetencionAnterior_;
    int ndirNumero_ = 0;
};

} // namespace kovra::vatline
