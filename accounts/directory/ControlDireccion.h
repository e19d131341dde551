#pragma once
// The address-entry control (ctrlDireccion) as plain C++: its boxes with
// their text, state and place, the record behind them (clsDirKovUfe) and
// every rule of the boxes: loading and saving, the NIF lookup, the names and
// the natural-person flag, the address and contact boxes, the checks before
// saving and the layout of each display mode. The Qt widget
// (accounts/directory/window/CtrlDireccion.h) is a view over this: it copies
// what the user types into Pon, passes Enter to Intro and the focus moves to
// Entra/Sale, and redraws the boxes from Cajas() afterwards.
//
// Host windows drive the control by the member names below (IniciarControles,
// CargarDatos, FocoNif, Grabar...) and listen to its events, the functions
// CambioClaveResidencia ... CdmDirRep. Positions and widths are in twips.
#include "accounts/directory/ClsDirKovUfe.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kovra::directorio {

// One child of the control: a text box, a date box, a caption or a button.
struct Caja {
    std::string Text;
    std::string Tag;
    bool Enabled = true;
    bool Visible = true;
    bool TabStop = true;
    bool Locked = false;
    int Left = 0, Top = 0, Width = 0;
    int MaxLength = 0, Height = 0;
    std::string Ayuda;   // help text shown in the host's help line
    std::string Tooltip; // empty: the help text
    // What the user may type (the entry settings of the text boxes; text the
    // program writes is never refused): only these characters; these refused;
    // digits only; no blanks; symbols (neither letter, digit nor blank); digits.
    std::string IncluirSolo, Excluir;
    bool SoloNumeros = false, SinBlancos = false, Simbolos = true, Numeros = true;
    bool TeclaAnterior = true; // the up arrow goes to the previous box
    // A list: its items and the selected row (-1 none).
    std::vector<std::string> Elementos;
    int Seleccionado = -1;
    enum class Tipo { Texto, Fecha, Rotulo, Boton, Lista } tipo = Tipo::Texto;
};

class ControlDireccion {
public:
    // Reads the stored properties of the host's design: the mode, the
    // nationality flag (no event) and the enabled state; lays out the mode.
    explicit ControlDireccion(int modo = 0, bool extranjero = false, bool enabled = true);

    // ---- events, in the order of declaration ----
    std::function<void(const std::string& Clave)> CambioClaveResidencia;
    std::function<void()> CambioNacionalidad, GrabarDatos, Encontrado, MarcaPrincipal, CdmDirRep;
    // The host's help line ("zrAyu"); nothing shows when it is not set.
    std::function<void(const std::string&)> LineaAyudaHost;
    // The host window's name ("FRMSUBCTA" proposes the account's description
    // as the name of a new NIF, read through TituloSubcuenta).
    std::string NombreAnfitrion;
    std::function<std::string()> TituloSubcuenta;
    // The three-button question of the new-address button ("&Crear",
    // "&Seleccionar", "Cancela&r"): 1, 2 or 3. Unset: 3.
    std::function<int(const std::string& texto, const std::string& titulo)> OpcionesDireccion;
    // A box of the host window by name ("txtCodCli", "txtNDirEnv", which
    // display modes 8 and 9 hand to the address chooser); unset or missing: "".
    std::function<std::string(const std::string& caja)> CampoAnfitrion;
    // Puts a text on the clipboard as plain text (the VIES link); unset: nothing.
    std::function<void(const std::string&)> CopiaPortapapeles;

    // ---- properties ----
    clsDirKovUfe Direccion;
    int Modo() const { return modo_; }
    void Modo(int m) { modo_ = m; } // stored only: the layout does not move
    bool Extranjero() const { return extranjero_; }
    void Extranjero(bool v);
    bool Enabled = true;
    bool EsPersonaFisica = false;
    bool Principal = false;
    std::string NombreCompleto;
    std::string Pais;
    bool TieneFocoNif = false;
    bool PaisExtranjero = false;
    bool PaisIntracomunitario = false;
    bool EnterPulsado = false;
    std::string LineaAyuda;
    std::string Nif() const { return T("txtNif"); }
    void Nif(const std::string& v) { Pon("txtNif", v); }
    std::string Ndir() const { return T("txtNDir"); }
    void Ndir(const std::string& v) { Pon("txtNDir", v); }
    std::string NumeroDireccion() const { return T("txtNDir"); }
    std::string PersonaContacto() const { return T("txtPCon"); }
    void PersonaContacto(const std::string& v) { Pon("txtPCon", v); }

    // ---- methods hosts call ----
    void CargarDatos(const std::string& nif, int& ndir, const std::string& pais);
    void CargaDatos(const std::string& nif, int ndir, const std::string& pais);
    bool Grabar();
    // The checks of Grabar and the boxes copied into Direccion, without
    // writing: a host that writes the entry in its own transaction
    // (Direccion.Grabar()) together with its own rows.
    bool Recoge();
    bool DardeBaja();
    void IniciarControles(const std::string& pais = "ES", bool Todos = true);
    void HabilitaControles(bool Estado);
    void SeleccionarUltimo();
    void FocoNif();
    void FocoResidencia() { PonFoco("txtClaRes"); }
    void RellenaNif(const std::string& Minif);
    std::string DevuelveNif() const { return T("txtNif"); }
    std::string ValorPais(const std::string& pais);
    void AbreDirecciones();
    void Txtnif_KeyPress(int& KeyAscii);

    // ---- the checks before saving: field code 1..8, all checks ----
    bool ValidaCampos(int campo, bool todos);
    // The new-address button and its two answers.
    void CmdNueDir();
    void NuevaDireccion(bool blanco);

    // ---- what the view reports ----
    // The user typed: the box takes the text and its change reaction runs.
    void Pon(const std::string& caja, const std::string& texto);
    // Enter in a box: false when the key was consumed (the focus stays).
    bool Intro(const std::string& caja);
    // The focus arrived at a box / left it for `destino` ("" outside the control).
    void Entra(const std::string& caja);
    void Sale(const std::string& caja, const std::string& destino);
    // A click on a row of a list (List1, lstCRep); Enter or a double click.
    void PulsaLista(const std::string& lista, int fila);
    void EligeLista(const std::string& lista, int fila);
    // A click on the VIES link: the NIF to the clipboard, the tax agency's
    // check page to the desktop's browser.
    void PulsaVies();

    // ---- what the view draws ----
    const std::map<std::string, Caja>& Cajas() const { return cajas_; }
    const Caja& C(const std::string& n) const { return cajas_.at(n); }
    std::string T(const std::string& n) const { return cajas_.at(n).Text; }
    const std::string& Foco() const { return foco_; }
    // Counts the control's own focus requests, so that a view moves the
    // focus only when the rules asked for it.
    int PeticionesFoco() const { return peticionesFoco_; }
    // The tab order of the boxes.
    static const std::vector<std::string>& OrdenTab();
    // The bottom of the last row of the mode (the height a host must give).
    int Alto() const;

private:
    Caja& c(const std::string& n) { return cajas_.at(n); }
    void PonFoco(const std::string& n);
    void cambio(const std::string& n);
    void RellenaCampos();
    void RecogeCampos();
    void ComponeNombre();
    void CalculaPersonaFisica();
    void CambioPF();
    void CambioPais();
    bool EsPaisIntracomunitario() const;
    void EligeNifPorNombre();
    void BusquedaRapidaNif();
    void ProponeNombreSubcuenta();
    void MuestraAyuda(const std::string& n);
    bool FocoEnOtroCampo(const std::string& caja, const std::string& destino) const;
    void IntroCodigoPostal();
    bool CompruebaFechaNacimiento();
    void seleccionaClave();
    bool IntroMunicipio();
    bool BuscaMunicipio();
    void ColocaControles();

    std::map<std::string, Caja> cajas_;
    int modo_ = 0;
    bool extranjero_ = false;
    std::string foco_;
    int peticionesFoco_ = 0;
    std::string controlSalida_;
};

} // namespace kovra::directorio
