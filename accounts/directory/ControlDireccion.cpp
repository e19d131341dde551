#include "accounts/directory/ControlDireccion.h"

#include "accounts/directory/ModDir.h"
#include "accounts/directory/Seleccion.h"
#include "core/common/ComunKovUfeNotas.h"
#include "core/common/LeeXmlAeat.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ModSQL.h"
#include "core/data/ZraRCom.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace kovra::directorio {
namespace {

std::string recorta(const std::string& s) { return os::trimmed(s); }
std::string izquierda(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }
std::string derecha(const std::string& s, std::size_t n) { return s.size() <= n ? s : s.substr(s.size() - n); }
bool esNumero(const std::string& s) { return !s.empty() && ModDir::EsNumerico(s); }

std::string textoFecha(const db::Date& d) { return ZraRCom::EsFechaVacia(d) ? std::string() : ZraRCom::TextoFecha(d); }
db::Date fechaDe(const std::string& t)
{
    if (recorta(t).empty()) return db::Date::emptyDate();
    try {
        return ZraRCom::NuloAFecha(db::Value(t));
    } catch (...) {
        return db::Date::emptyDate();
    }
}

// Boxes of the control: name, max length, help text, and what the user may
// type: "E" the refused characters follow, "S" only these, "N" digits only,
// "B" no blanks, "Y" no symbols, "D" no digits (flags before a ':').
struct DefCaja {
    const char* nombre;
    int max;
    const char* ayuda;
    const char* entrada = "";
    Caja::Tipo tipo = Caja::Tipo::Texto;
};
const DefCaja kCajas[] = {
    {"txtPais", 2, "Clave del País emisor del documento.", "BY"},
    {"txtNif", 15, "NIF del Contacto [Caracter + Enter ] -> Elegir. [ Enter ó F5 ] Búsqueda rápida. [TAB] Siguiente campo.",
     "BY:E+-"},
    {"txtPF", 1, "¿Es persona Física (S/N)?", ":SsSnN"},
    {"txtClaRes", 1, "Clave Nº de indentificación en el país de residencia", ":S123456"},
    {"txtPaisRes", 2, "Código País de Residencia. [En blanco + Enter] -> Elegir", "BY"},
    {"txtApe1", 50, "Primer apellido", ":E+-"},
    {"txtApe2", 50, "Segundo apellido", ":E+-"},
    {"txtNom", 50, "Nombre", ":E+-"},
    {"txtRaz", 50, "", ":E+-"},
    {"txtPCon", 50, "Persona de Contacto", ":E+-"},
    {"txtSig", 2, "Signatura", ":E+-"},
    {"txtDom", 50, "Domicilio", ":E+-"},
    {"txtTipoNum", 3, "Tipo de numeración: NUM, KM., S/N, OTR", "D"},
    {"txtNum", 4, "Número", ":E+"},
    {"txtPis", 2, "Piso", ":E+-"},
    {"txtPue", 2, "Puerta", ":E+-"},
    {"txtEsc", 2, "Escalera", ":E+-"},
    {"txtCpo", 5, "Código Postal", "BY:S0123456789"},
    {"txtZipCode", 10, "Código Postal (Zip) del domicilio en el extranjero", "BY:E+-'"},
    {"txtCMun", 5, "", "BY"},
    {"txtPueblo", 25, "Pueblo", ":E+-"},
    {"txtMun", 50, "Municipio", ":E+-"},
    {"txtPoblacion", 50, "Población", ":E+-"},
    {"txtPro", 50, "Provincia", ":E+-"},
    {"txtTel", 9, "Número de teléfono", "NY"},
    {"txtMov", 9, "Número de teléfono móvil", "NY"},
    {"txtFax", 9, "Número de fax", "NY"},
    {"txtEmail", 255, "Dirección de correo electrónico", ":E+"},
    {"txtWeb", 50, "Dirección de la página web", ":E+"},
    {"txtSexo", 1, "Sexo: [H] Hombre. [M] Mujer. [X] Sociedad.", "B:ShHmMxX"},
    {"txtFNac", 10, "Fecha de Nacimiento", "", Caja::Tipo::Fecha},
    {"txtNifRep", 15, "NIF del representante legal.", "BY:E+-"},
    {"txtNomRep", 50, "Nombre del representante legal.", ":E+"},
    {"txtConRep", 20, "Concepto de Representación.", ":E+"},
    {"txtDocRep", 50, "Acreditación de la representación.", ":E+"},
    {"TxtFecFRep", 10, "Fecha del final de la representación legal del menor", "", Caja::Tipo::Fecha},
    {"txtPaisN", 3, ""},
    {"txtNacion", 3, "Nacionalidad [ Enter ] -> Elegir.", "BY"},
    {"txtNie", 1, "Tipo de documento", "Y"},
    {"txtNAbre", 5, "Abreviatura", "B"},
    {"txtNDir", 0, ""},
    {"txtLNac", 50, "Lugar de nacimiento", ":E+"},
    {"txtBasu", 0, ""},
};

void ponEntrada(Caja& k, const std::string& e)
{
    const auto dos = e.find(':');
    for (char f : e.substr(0, dos)) {
        if (f == 'N') k.SoloNumeros = true;
        if (f == 'B') k.SinBlancos = true;
        if (f == 'Y') k.Simbolos = false;
        if (f == 'D') k.Numeros = false;
    }
    if (dos == std::string::npos || dos + 1 >= e.size()) return;
    const std::string lista = e.substr(dos + 2);
    (e[dos + 1] == 'S' ? k.IncluirSolo : k.Excluir) = lista;
}

const char* const kClavesResidencia[] = {"1.- Nif/Cif",
                                         "2.- Nif/Iva (Nif Operador Intracomunitario)",
                                         "3.- Pasaporte",
                                         "4.- Docum. Identificativo expedido en el país de residencia",
                                         "5.- Certificado de residencia Fiscal",
                                         "6.- Otro documento Probatorio"};
const char* const kConceptosRepresentacion[] = {"TUTELA O PATRIA P", "ADMINISTRADOR", "APODERADO"};

// The captions: control, design text.
const std::pair<const char*, const char*> kRotulos[] = {
    {"lblPais", "País ......."},      {"Label222", "N.I.F./C.I.F. ......"}, {"lblPF", "PF"},
    {"lblVies", "VIES"},              {"Label1", "Clave Residencia ..."},   {"Label2", "País residencia ..."},
    {"lblApe1", "Apellido 1"},        {"lblApe2", "Apellido 2"},            {"lblNombre", "Nombre"},
    {"lblRazon", "Nombre Comercial"}, {"lblPCon", "Persona de Contacto "},  {"lblSig", "Sig"},
    {"lblDom", "Nombre de la Calle, Av. etc. "},
    {"lblTipoNum", "Tipo"},           {"lblNum", "Num"},                    {"lblPis", "Piso"},
    {"lblpue", "Pta"},                {"lblEsc", "Esc"},                    {"lblCPostal", "C.postal"},
    {"Label4", "Zip Code"},           {"lblCMun", "C. Mun."},               {"lblPueblo", "Pueblo"},
    {"LblMun", "Municipio"},          {"lblPoblacion", "Población"},        {"lblProvincia", "Provincia"},
    {"lblTel", "Teléfono"},           {"lblMov", "Móvil"},                  {"lblFax", "Fax"},
    {"lblEmail", "Email"},            {"lblWeb", "Web"},                    {"lblSexo", "Sexo"},
    {"lblFNac", "F. Nac."},           {"lblNacion", "Nacionalidad"},        {"lblNAbre", "Nombre Abreviado TC2"},
    {"lblLNac", "Lugar Nacimiento"},  {"lblNifRep", "C.I.F.:"},             {"lblNomRep", "Nombre"},
    {"lblConRep", "C.Repre"},         {"lblDocRep", "Acreditación "},       {"Label6", "Fin representación"},
    {"lblDatos", " Datos del Representante. (cubrir si procede) "},
};

// Place of each child per mode: "r.c" (row, column), "-" hidden, "L" the
// lower part under the rows, "B" left visible under the rows.
struct Colocacion {
    const char* caja;
    const char* rotulo; // its caption ("" none)
    const char* modo[10];
};
const Colocacion kColocacion[] = {
    {"txtPais", "lblPais", {"1.1", "1.1", "1.1", "1.1", "1.1", "1.1", "1.1", "1.1", "1.1", "1.1"}},
    {"txtNif", "Label222", {"1.2", "1.2", "1.2", "1.2", "1.2", "1.2", "1.2", "1.2", "1.2", "1.2"}},
    {"txtPF", "", {"1.3", "1.3", "1.3", "1.3", "-", "1.3", "1.3", "1.3", "1.3", "1.3"}},
    {"lblVies", "", {"1.4", "1.4", "1.4", "-", "-", "-", "1.4", "1.4", "1.4", "1.4"}},
    {"txtClaRes", "Label1", {"1.5", "1.5", "1.5", "-", "-", "-", "1.5", "1.5", "1.5", "1.5"}},
    {"txtPaisRes", "Label2", {"1.6", "1.6", "1.6", "-", "-", "-", "1.6", "1.6", "1.6", "1.6"}},
    {"txtApe1", "lblApe1", {"2.1", "2.1", "2.1", "1.4", "1.3", "1.4", "2.1", "2.1", "2.1", "2.1"}},
    {"txtApe2", "lblApe2", {"2.2", "2.2", "2.2", "1.5", "1.4", "1.5", "2.2", "2.2", "2.2", "2.2"}},
    {"txtNom", "lblNombre", {"2.3", "2.3", "2.3", "1.6", "1.5", "1.6", "2.3", "2.3", "2.3", "2.3"}},
    {"txtRaz", "lblRazon", {"3.1", "3.1", "3.1", "2.1", "-", "-", "3.1", "3.1", "3.1", "3.1"}},
    {"cmdNueDir", "", {"3.2", "3.2", "3.2", "2.2", "5.3", "4.5", "3.2", "3.2", "3.2", "3.2"}},
    {"txtPCon", "lblPCon", {"-", "4.1", "4.1", "3.1", "-", "-", "-", "4.1", "4.1", "4.1"}},
    {"txtSig", "lblSig", {"4.1", "5.1", "5.1", "4.1", "2.1", "2.1", "4.1", "5.1", "5.1", "5.1"}},
    {"txtDom", "lblDom", {"4.2", "5.2", "5.2", "4.2", "2.2", "2.2", "4.2", "5.2", "5.2", "5.2"}},
    {"txtTipoNum", "lblTipoNum", {"-", "-", "-", "-", "-", "-", "4.3", "5.3", "5.3", "5.3"}},
    {"txtNum", "lblNum", {"4.3", "5.3", "5.3", "4.3", "2.3", "2.3", "4.4", "5.4", "5.4", "5.4"}},
    {"txtPis", "lblPis", {"4.4", "5.4", "5.4", "4.4", "2.4", "2.4", "4.5", "5.5", "5.5", "5.5"}},
    {"txtPue", "lblpue", {"4.5", "5.5", "5.5", "4.5", "2.5", "2.5", "4.6", "5.6", "5.6", "5.6"}},
    {"txtEsc", "lblEsc", {"4.6", "5.6", "5.6", "4.6", "2.6", "2.6", "4.7", "5.7", "5.7", "5.7"}},
    {"txtCpo", "lblCPostal", {"4.7", "5.7", "5.7", "4.7", "2.7", "2.7", "5.1", "6.1", "6.1", "6.1"}},
    {"txtZipCode", "Label4", {"4.8", "5.8", "5.8", "-", "-", "-", "4.8", "5.8", "5.8", "5.8"}},
    {"txtCMun", "lblCMun", {"5.1", "6.1", "6.1", "5.1", "3.1", "3.1", "5.2", "6.2", "6.2", "6.2"}},
    {"txtPueblo", "lblPueblo", {"-", "-", "-", "-", "-", "-", "5.3", "6.3", "6.3", "6.3"}},
    {"txtMun", "LblMun", {"5.2", "6.2", "6.2", "-", "3.2", "3.2", "-", "-", "-", "-"}},
    {"txtPoblacion", "lblPoblacion", {"5.3", "6.3", "6.3", "5.2", "3.3", "3.3", "5.4", "6.4", "6.4", "6.4"}},
    {"txtPro", "lblProvincia", {"6.1", "7.1", "7.1", "5.3", "3.4", "3.4", "6.1", "7.1", "7.1", "7.1"}},
    {"txtTel", "lblTel", {"6.2", "7.2", "7.2", "6.1", "4.1", "4.1", "6.2", "7.2", "7.2", "7.2"}},
    {"txtMov", "lblMov", {"6.3", "7.3", "7.3", "6.2", "4.2", "4.2", "6.3", "7.3", "7.3", "7.3"}},
    {"txtFax", "lblFax", {"6.4", "7.4", "7.4", "6.3", "4.3", "4.3", "6.4", "7.4", "7.4", "7.4"}},
    {"txtEmail", "lblEmail", {"7.1", "8.1", "8.1", "6.4", "4.4", "4.4", "7.1", "8.1", "8.1", "8.1"}},
    {"txtWeb", "lblWeb", {"-", "-", "-", "-", "-", "-", "-", "8.2", "-", "-"}},
    {"txtSexo", "lblSexo", {"-", "-", "-", "-", "4.5", "-", "7.2", "-", "-", "8.2"}},
    {"txtFNac", "lblFNac", {"-", "-", "-", "-", "4.6", "-", "7.3", "-", "B", "8.3"}},
    {"txtNacion", "lblNacion", {"-", "-", "-", "-", "5.1", "-", "L", "L", "L", "L"}},
    {"txtNAbre", "lblNAbre", {"-", "-", "-", "-", "5.2", "-", "-", "-", "-", "-"}},
    {"txtLNac", "lblLNac", {"-", "-", "-", "-", "-", "-", "L", "L", "L", "L"}},
    {"txtNifRep", "lblNifRep", {"7.2", "8.2", "8.2", "-", "-", "-", "8.1", "B", "B", "9.1"}},
    {"cmdDirRep", "", {"-", "-", "-", "-", "-", "-", "-", "-", "-", "9.2"}},
    {"txtNomRep", "lblNomRep", {"-", "-", "-", "-", "-", "-", "8.2", "-", "-", "9.3"}},
    {"txtConRep", "lblConRep", {"-", "-", "-", "-", "-", "-", "9.1", "-", "-", "10.1"}},
    {"txtDocRep", "lblDocRep", {"-", "-", "-", "-", "-", "-", "9.2", "-", "-", "10.2"}},
    {"TxtFecFRep", "Label6", {"7.3", "8.3", "8.3", "-", "-", "-", "L", "L", "L", "L"}},
};

const std::vector<int> kFilas[10] = {
    {30, 345, 660, 1185, 1500, 1815, 2145},
    {30, 345, 660, 975, 1500, 1815, 2130, 2460},
    {30, 345, 660, 975, 1500, 1815, 2130, 2460},
    {210, 525, 840, 1365, 1680, 2025},
    {225, 720, 1245, 1740, 2235},
    {225, 720, 1245, 1740},
    {30, 345, 660, 1185, 1695, 2010, 2310, 3120, 3645},
    {30, 345, 660, 975, 1500, 2010, 2325, 2618},
    {30, 345, 660, 975, 1500, 2010, 2325, 2640},
    {30, 345, 660, 975, 1500, 2010, 2325, 2640, 3225, 3565},
};
const int kFondo[10] = {2415, 2730, 2730, 2295, 2520, 2025, 4125, 2895, 2910, 3945};

// Width of each box in the full modes; the compact modes narrow them.
int anchoCaja(const std::string& n, int modo)
{
    static const std::map<std::string, int> anchos = {
        {"txtPais", 400},   {"txtNif", 1200},    {"txtPF", 300},     {"lblVies", 500},    {"txtClaRes", 300},
        {"txtPaisRes", 400}, {"txtApe1", 2640},  {"txtApe2", 2640},  {"txtNom", 2640},    {"txtRaz", 5000},
        {"cmdNueDir", 1600}, {"txtPCon", 9000},  {"txtSig", 450},    {"txtDom", 3600},    {"txtTipoNum", 500},
        {"txtNum", 600},    {"txtPis", 450},     {"txtPue", 450},    {"txtEsc", 450},     {"txtCpo", 700},
        {"txtZipCode", 900}, {"txtCMun", 700},   {"txtPueblo", 2400}, {"txtMun", 3000},   {"txtPoblacion", 3000},
        {"txtPro", 2400},   {"txtTel", 1300},    {"txtMov", 1300},   {"txtFax", 1300},    {"txtEmail", 3300},
        {"txtWeb", 3000},   {"txtSexo", 300},    {"txtFNac", 1200},  {"txtNacion", 500},  {"txtNAbre", 800},
        {"txtLNac", 2500},  {"txtNifRep", 1300}, {"cmdDirRep", 900}, {"txtNomRep", 4000}, {"txtConRep", 3000},
        {"txtDocRep", 4500}, {"TxtFecFRep", 1200}};
    const auto it = anchos.find(n);
    int w = it == anchos.end() ? 1000 : it->second;
    if (modo == 3 && n == "txtPoblacion") return 4035;
    if (modo == 3 && n == "txtPro") return 3150;
    if ((modo == 4 || modo == 5) && n == "txtPoblacion") return 2855;
    if ((modo == 4 || modo == 5) && n == "txtPro") return 2550;
    if (modo >= 3 && modo <= 5 && (n == "txtApe1" || n == "txtApe2" || n == "txtNom")) return 1900;
    if (modo >= 3 && modo <= 5 && (n == "txtMun" || n == "txtEmail" || n == "txtDom")) return 2400;
    return w;
}

// The caption width a text needs (about 100 twips a character of the 8-point face).
int anchoRotulo(const std::string& t) { return 96 * static_cast<int>(utf8::longitud(t)) + 120; }

const char* const kPaisesUe =
    "'DE','AT','BE','BG','CY','HR','DK','SI','EE','FI','FR','EL','GB','XI','NL','HU','IT','IE','LV','LT','LU','MT','"
    "PL','PT','CZ','SK','RO','SE'";

// A byte, as the delivery-address number travels; what is not one is 0.
int aByte(const std::string& t)
{
    const std::string r = os::trimmed(t);
    if (r.empty() || r.size() > 3 || !std::all_of(r.begin(), r.end(), [](unsigned char ch) { return std::isdigit(ch); }))
        return 0;
    const int n = std::stoi(r);
    return n <= 255 ? n : 0;
}

int aEntero16(const std::string& t)
{
    try {
        return static_cast<short>(std::stoi(recorta(t)));
    } catch (...) {
        return 0;
    }
}

} // namespace

const std::vector<std::string>& ControlDireccion::OrdenTab()
{
    static const std::vector<std::string> orden = {
        "txtPais",   "txtNif",    "txtPF",     "txtClaRes",  "txtPaisRes", "txtApe1",     "txtApe2",   "txtNom",
        "txtRaz",    "txtPCon",   "txtSig",    "txtDom",     "txtTipoNum", "txtNum",      "txtPis",    "txtPue",
        "txtEsc",    "txtCpo",    "txtZipCode", "txtCMun",   "txtPueblo",  "txtMun",      "txtPoblacion", "txtPro",
        "txtTel",    "txtMov",    "txtFax",    "txtEmail",   "txtWeb",     "txtSexo",     "txtFNac",   "txtNifRep",
        "txtNomRep", "txtConRep", "txtDocRep", "TxtFecFRep", "txtPaisN",   "txtNacion",   "txtNie",    "txtNAbre",
        "txtNDir",   "cmdNueDir", "txtLNac",   "cmdDirRep"};
    return orden;
}

ControlDireccion::ControlDireccion(int modo, bool extranjero, bool enabled)
{
    for (const auto& d : kCajas) {
        Caja k;
        k.MaxLength = d.max;
        k.Ayuda = d.ayuda;
        k.tipo = d.tipo;
        ponEntrada(k, d.entrada);
        cajas_[d.nombre] = k;
    }
    for (const auto& [n, t] : kRotulos) {
        Caja k;
        k.Text = t;
        k.tipo = Caja::Tipo::Rotulo;
        k.TabStop = false;
        cajas_[n] = k;
    }
    for (const char* b : {"cmdNueDir", "cmdDirRep"}) {
        Caja k;
        k.tipo = Caja::Tipo::Boton;
        k.Text = std::string(b) == "cmdNueDir" ? "Nueva Dirección" : "Dir. Rep";
        cajas_[b] = k;
    }
    for (const char* n : {"FraCla", "List1", "lstCRep"}) {
        Caja k;
        k.tipo = Caja::Tipo::Lista;
        k.Visible = false;
        cajas_[n] = k;
    }
    for (const char* e : kClavesResidencia) c("List1").Elementos.push_back(e);
    for (const char* e : kConceptosRepresentacion) c("lstCRep").Elementos.push_back(e);
    c("lstCRep").Width = 2400;
    c("lstCRep").Height = 3 * 195 + 60;
    c("FraCla").Text = "Clave Nº de indentificación en el país de residencia";
    c("txtPais").TeclaAnterior = false;
    c("txtCMun").Tooltip = "Código de Municipio. [00000] Para códigos de municipio inexistentes.";
    c("lblVies").Tooltip = "Comprobación de Operadores Intracomunitarios";
    c("cmdDirRep").Enabled = false;
    // Design-time states.
    c("txtNDir").Text = "-1";
    for (const char* n : {"txtNie", "txtPF", "txtNAbre"}) c(n).Locked = true;
    c("txtPaisRes").Enabled = false;
    for (const char* n : {"txtNie", "txtNDir", "txtBasu", "txtPaisN", "lblPaisN"})
        if (cajas_.count(n)) c(n).Visible = false;
    c("txtPF").Enabled = false;
    c("txtPF").TabStop = false;
    // The stored properties.
    modo_ = modo;
    extranjero_ = extranjero;
    ColocaControles();
    Enabled = enabled;
}

void ControlDireccion::Extranjero(bool v)
{
    extranjero_ = v;
    if (CambioNacionalidad) CambioNacionalidad();
}

int ControlDireccion::Alto() const { return modo_ >= 0 && modo_ <= 9 ? kFondo[modo_] : 4545 + 300; }

// ---------------------------------------------------------------- layout

void ControlDireccion::ColocaControles()
{
    const int m = modo_;
    LineaAyuda = "zrAyu";
    // Common steps.
    for (const char* n : {"lblTipoNum", "txtTipoNum", "lblPueblo", "txtPueblo"}) c(n).Top = 4545;
    c("lblTipoNum").Visible = false;
    c("txtTipoNum").Visible = true;
    c("lblPueblo").Visible = false;
    c("txtPueblo").Visible = false;
    for (const char* n : {"lblDatos", "lblNomRep", "txtNomRep", "lblConRep", "txtConRep", "lblDocRep", "txtDocRep",
                          "cmdDirRep", "lblPCon", "txtPCon"})
        c(n).Visible = false;
    c("lblWeb").Text = "Web";
    c("lblCPostal").Text = "C.postal";
    c("lblNifRep").Text = "NIF Representante legal";
    c("txtCMun").MaxLength = 5;
    if (m >= 6 && m <= 9) {
        if (T("txtPais").empty()) {
            c("txtPais").Text = "ES";
            c("txtClaRes").Text = "1";
        }
        c("txtNacion").Text = Direccion.DameCodigoPais(T("txtPais"));
        if (T("txtNacion").empty()) c("txtNacion").Text = "724";
    }
    if (m < 0 || m > 9) return;

    // Captions by mode.
    if (m == 4 || m == 5) {
        c("lblPais").Text = "Pais";
        c("Label222").Text = "NIF";
        c("lblApe2").Text = "2º Apellido";
        c("lblCPostal").Text = "C. Postal";
    }
    if (m >= 3 && m <= 5) c("lblApe1").Text = "1º Apellido";
    if (m == 1 || m == 2 || m >= 7) c("lblPCon").Text = "Persona Contacto ";
    if (m == 6 || m == 7 || m == 9) c("lblCPostal").Text = "Cód.Pos...";
    if (m == 4) c("lblFNac").Text = "F. Nacimiento";
    if (m == 7) c("lblWeb").Text = "Http";
    if (m >= 6) c("lblNifRep").Text = (m == 9 || m == 8) ? "C.I.F.:" : "C.I.F.: ";
    if (m == 6 || m == 7) {
        c("lblConRep").Text = "Concepto Representación";
        c("lblDocRep").Text = "Acreditación para actuar en nombre del solicitante";
    }
    if (m == 6 || m == 7 || m == 9) c("txtCMun").MaxLength = 3;

    // Places: rows from the table, left to right by column.
    // Captions above their boxes: every caption of modes 4 and 5, the
    // address row, the municipality row of modes 6 to 9, the first row of
    // mode 3 but the country, the representative block of mode 6.
    auto captionArriba = [m](const std::string& caja, int fila) {
        static const std::set<std::string> direccion = {"txtSig", "txtDom", "txtTipoNum", "txtNum", "txtPis",
                                                       "txtPue", "txtEsc", "txtZipCode"};
        if (m == 4 || m == 5 || direccion.count(caja)) return true;
        if (caja == "txtCpo") return m <= 5;
        if (m >= 6 && (caja == "txtCMun" || caja == "txtPueblo" || caja == "txtPoblacion")) return true;
        if (m == 3 && fila == 1) return caja != "txtPais";
        if (m == 6) return caja == "txtNifRep" || caja == "txtNomRep" || caja == "txtConRep" || caja == "txtDocRep";
        return false;
    };
    std::map<int, std::vector<std::pair<int, const Colocacion*>>> filas;
    for (const auto& col : kColocacion) {
        const std::string p = col.modo[m];
        Caja& k = c(col.caja);
        const bool conRotulo = *col.rotulo != 0;
        if (p == "-") {
            // A box the mode hides waits below the rows, where a rule that
            // shows it again (the abbreviated name of mode 3) covers nothing.
            k.Visible = false;
            k.Top = 4545;
            if (conRotulo) {
                c(col.rotulo).Visible = false;
                c(col.rotulo).Top = 4545;
                c(col.rotulo).Left = k.Left + 1000;
            }
            continue;
        }
        k.Visible = true;
        if (p == "L" || p == "B") {
            const int top = std::string(col.caja) == "txtNacion" ? 5415
                            : std::string(col.caja) == "txtLNac" ? 5520
                            : std::string(col.caja) == "TxtFecFRep" ? 5940
                            : std::string(col.caja) == "txtNifRep" ? (m == 7 ? 4315 : 3225)
                                                                    : 4395;
            k.Top = top;
            k.Width = anchoCaja(col.caja, m);
            if (conRotulo) {
                Caja& r = c(col.rotulo);
                r.Visible = (m != 8);
                r.Top = top - 225;
                r.Left = std::string(col.caja) == "txtLNac" ? 4695 : std::string(col.caja) == "TxtFecFRep" ? 8250 : 1140;
            }
            k.Left = std::string(col.caja) == "txtLNac" ? 4695 : std::string(col.caja) == "TxtFecFRep" ? 9930 : 1140;
            continue;
        }
        const auto punto = p.find('.');
        const int fila = std::stoi(p.substr(0, punto));
        const int columna = std::stoi(p.substr(punto + 1));
        filas[fila].push_back({columna, &col});
    }
    for (auto& [fila, cols] : filas) {
        std::sort(cols.begin(), cols.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const int top = kFilas[m][std::min<std::size_t>(fila - 1, kFilas[m].size() - 1)];
        int x = 60;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            const Colocacion* col = cols[i].second;
            // A caption above its box may reach over the next box when that
            // one shows no caption (the NIF's over the natural-person box).
            const bool siguienteSinRotulo =
                i + 1 < cols.size() && (!*cols[i + 1].second->rotulo ||
                                        (std::string(cols[i + 1].second->caja) == "txtPF" && m != 5));
            Caja& k = c(col->caja);
            k.Top = top;
            k.Width = anchoCaja(col->caja, m);
            if (std::string(col->caja) == "txtApe1") {
                // The first surname stands where the natural-person flag puts it.
                const int izq = m == 3 ? 3915 : m == 4 ? 2484 : m == 5 ? 2754 : 930;
                k.Width = m == 3 ? 2415 : m == 4 ? 2745 : m == 5 ? 2655 : 2640;
                Caja& r = c(col->rotulo);
                r.Visible = true;
                r.Top = captionArriba(col->caja, fila) ? top - 225 : top + 30;
                r.Left = captionArriba(col->caja, fila) ? izq : x;
                k.Left = izq;
                x = izq + k.Width + 90;
                continue;
            }
            if (*col->rotulo) {
                Caja& r = c(col->rotulo);
                r.Visible = !(std::string(col->caja) == "txtPF" && m != 5);
                if (captionArriba(col->caja, fila)) {
                    r.Left = x;
                    r.Top = top - 225;
                    k.Left = x;
                    x += (siguienteSinRotulo ? k.Width : std::max(k.Width, anchoRotulo(r.Text))) + 60;
                } else {
                    r.Left = x;
                    r.Top = top + 30;
                    k.Left = x + anchoRotulo(r.Text);
                    x = k.Left + k.Width + 90;
                }
            } else {
                k.Left = x;
                x += k.Width + 90;
            }
        }
    }
    // The natural-person caption stays under the rows where it is not placed.
    if (m == 5) {
        c("lblPF").Left = C("txtPF").Left;
        c("lblPF").Top = C("txtPF").Top - 225;
    } else {
        c("lblPF").Top = 4545;
    }
    if (m == 8) {
        c("LblMun").Visible = true;
        c("LblMun").Top = 6480;
    }
    if (m == 7) {
        c("txtNifRep").Enabled = false;
        c("txtNomRep").Enabled = false;
        c("lblNifRep").Visible = true;
        c("lblNifRep").Top = 3195;
    }
    if (m == 6 || m == 9) {
        Caja& t = c("lblDatos");
        t.Visible = true;
        t.Left = 60;
        t.Top = m == 6 ? 2610 : 2925;
    }
}

// ---------------------------------------------------------------- boxes

void ControlDireccion::PonFoco(const std::string& n)
{
    foco_ = n;
    ++peticionesFoco_;
    Entra(n);
}

void ControlDireccion::Pon(const std::string& n, const std::string& texto)
{
    Caja& k = c(n);
    if (k.Text == texto) return;
    k.Text = texto;
    cambio(n);
}

void ControlDireccion::MuestraAyuda(const std::string& n)
{
    if (LineaAyuda.empty() || !LineaAyudaHost) return;
    LineaAyudaHost(c(n).Ayuda);
}

void ControlDireccion::cambio(const std::string& n)
{
    if (n == "txtNif") {
        std::string nif = recorta(T("txtNif"));
        if (!nif.empty()) Pon("txtNie", Direccion.Cal_Ipf(nif, recorta(T("txtPais"))));
    } else if (n == "txtNie") {
        CalculaPersonaFisica();
    } else if (n == "txtPF") {
        CambioPF();
    } else if (n == "txtApe1" || n == "txtApe2" || n == "txtNom") {
        ComponeNombre();
    } else if (n == "txtPais") {
        CambioPais();
    } else if (n == "txtCpo") {
        Direccion.CPostal = T("txtCpo");
    } else if (n == "txtClaRes") {
        seleccionaClave();
        const bool dos = T("txtClaRes") == "2";
        c("txtPaisRes").Enabled = dos;
        c("txtZipCode").Enabled = dos;
        if (CambioClaveResidencia) CambioClaveResidencia(T("txtClaRes"));
    } else if (n == "txtZipCode") {
        c("txtCMun").Enabled = T("txtZipCode").empty() && !PaisExtranjero;
        if (!c("txtCMun").Enabled) c("txtCMun").Text.clear();
    } else if (n == "txtNifRep") {
        c("cmdDirRep").Enabled = !T("txtNifRep").empty();
    }
}

bool ControlDireccion::EsPaisIntracomunitario() const
{
    const std::string p = T("txtPais");
    if (p == "ES" || p.size() != 2) return false;
    return std::string(kPaisesUe).find(p) != std::string::npos;
}

void ControlDireccion::CambioPais()
{
    const std::string pais = recorta(T("txtPais"));
    std::string nif = recorta(T("txtNif"));
    if (!nif.empty()) Pon("txtNie", Direccion.Cal_Ipf(nif, pais));
    PaisExtranjero = !(pais == "ES" || pais.empty());
    PaisIntracomunitario = EsPaisIntracomunitario();
    Pais = pais;
    c("txtCMun").Enabled = !PaisExtranjero;
    if (PaisExtranjero) c("txtCMun").Text.clear();
    CalculaPersonaFisica();
}

void ControlDireccion::CalculaPersonaFisica()
{
    Caja& pf = c("txtPF");
    const std::string pais = recorta(T("txtPais"));
    if (pais == "ES" || (modo_ == 4 && !pais.empty())) {
        pf.Locked = true;
        pf.Enabled = false;
        pf.TabStop = false;
        if (pais == "ES")
            Pon("txtPF", T("txtNie") == "9" ? "N" : "S");
        else
            Pon("txtPF", "S");
    } else {
        pf.Locked = false;
        pf.Enabled = true;
        pf.TabStop = true;
    }
}

void ControlDireccion::CambioPF()
{
    const std::string f = T("txtPF");
    const int m = modo_;
    auto coloca = [&](int left, int width) {
        c("txtApe1").Left = left;
        c("txtApe1").Width = width;
    };
    if (f == "S") {
        EsPersonaFisica = true;
        c("txtApe1").Ayuda = "Primer Apellido";
        for (const char* n : {"txtApe2", "txtNom"}) {
            c(n).TabStop = true;
            c(n).Visible = true;
        }
        c("lblApe2").Visible = true;
        c("lblNombre").Visible = true;
        c("txtSexo").Text.clear();
        if (m == 3 || m == 4 || m == 5) {
            c("lblApe1").Text = "1º Apellido";
            c("txtNifRep").Enabled = false;
            c("txtNifRep").Text.clear();
            c("TxtFecFRep").Enabled = false;
            c("TxtFecFRep").Text.clear();
            if (m == 3) coloca(3915, 2415);
            if (m == 4) coloca(2484, 2745);
            if (m == 5) coloca(2754, 2655);
            c("lblNAbre").Visible = c("txtNAbre").Visible = (m == 3 || m == 4);
        } else {
            c("lblApe1").Text = "Apellido 1";
            coloca(930, 2640);
            c("lblNAbre").Visible = false;
            c("txtNAbre").Visible = false;
            c("txtNifRep").Enabled = true;
            c("TxtFecFRep").Enabled = true;
        }
    } else {
        c("lblApe1").Text = "Razón Social";
        EsPersonaFisica = false;
        c("txtApe1").Ayuda = "Razón Social";
        c("txtApe2").Text.clear();
        c("txtApe2").TabStop = false;
        c("txtNom").Text.clear();
        c("txtNom").Visible = false;
        c("txtNom").TabStop = false;
        if (m == 8) c("lblRazon").Text = "Nombre Comercial";
        for (const char* n : {"lblNAbre", "txtNAbre", "lblApe2", "lblNombre"}) c(n).Visible = false;
        c("txtSexo").Text = "X";
        if (m != 6 && m != 7 && m != 9) {
            c("txtNifRep").Enabled = false;
            c("txtNifRep").Text.clear();
        }
        c("TxtFecFRep").Enabled = false;
        c("TxtFecFRep").Text.clear();
        if (m <= 2) coloca(1500, 9580);
        else if (m == 3) coloca(3915, 7150);
        else if (m == 4 || m == 5) coloca(2754, 6300);
        else coloca(1300, 9760);
    }
    c("txtRaz").Ayuda = T("lblRazon");
    if (f == "N" || f.empty()) {
        Pon("txtApe1", Direccion.NombreCompleto);
    } else {
        Pon("txtApe1", Direccion.TmpApe1);
        Pon("txtApe2", Direccion.TmpApe2);
        Pon("txtNom", Direccion.TmpNombre);
    }
}

void ControlDireccion::ComponeNombre()
{
    const std::string a1 = recorta(T("txtApe1")), a2 = recorta(T("txtApe2")), no = recorta(T("txtNom"));
    if (T("txtNie") != "9")
        c("txtNAbre").Text = utf8::izquierda(a1, 2) + utf8::izquierda(a2, 2) + utf8::izquierda(no, 1);
    else
        c("txtNAbre").Text.clear();
    NombreCompleto = a1 + " " + a2 + " " + no;
}

// ---------------------------------------------------------------- load and save

void ControlDireccion::IniciarControles(const std::string& pais, bool Todos)
{
    for (auto& [n, k] : cajas_) {
        if (k.tipo != Caja::Tipo::Texto && k.tipo != Caja::Tipo::Fecha) continue;
        if (!Todos && n == "txtNif") continue;
        if (k.Text.empty()) continue;
        k.Text.clear();
        cambio(n);
    }
    c("txtNDir").Text = "-1";
    Direccion = clsDirKovUfe();
    Principal = false;
    c("lstCRep").Visible = false;
    Pon("txtSig", "CL");
    Pon("txtPais", pais);
    if (T("txtPais").empty()) Pon("txtPais", "ES");
    c("List1").Seleccionado = -1;
    if (modo_ >= 6 && modo_ <= 9) {
        c("txtCMun").Text = "0";
        c("List1").Seleccionado = 0;
    }
    std::string nacion = Direccion.DameCodigoPais(T("txtPais"));
    Pon("txtNacion", nacion.empty() ? "724" : nacion);
}

void ControlDireccion::HabilitaControles(bool Estado)
{
    for (auto& [n, k] : cajas_) {
        if (k.tipo != Caja::Tipo::Texto) continue;
        if (Estado) {
            if (n == "txtNie" || n == "txtNAbre" || n == "txtNifRep" || n == "txtPaisRes" || n == "txtZipCode" ||
                n == "txtCMun")
                continue;
            k.Enabled = true;
        } else {
            k.Text.clear();
            k.Enabled = false;
        }
    }
}

void ControlDireccion::RellenaCampos()
{
    const auto& d = Direccion;
    Pon("txtNif", d.Nif);
    Pon("txtNDir", std::to_string(d.Ndir));
    if (!d.Pais.empty()) Pon("txtPais", d.Pais);
    if (!d.Nie.empty() && d.Nie != "0") Pon("txtNie", d.Nie);
    Pon("txtPF", d.PF);
    Pon("txtApe1", d.Ape1);
    Pon("txtApe2", d.Ape2);
    Pon("txtNom", d.Nombre);
    if (!d.Nabre.empty())
        Pon("txtNAbre", d.Nabre);
    else
        ComponeNombre();
    Pon("txtRaz", d.Razon);
    Pon("txtSig", d.Sig);
    Pon("txtDom", d.Calle);
    Pon("txtNum", d.Numero);
    Pon("txtPis", d.Piso);
    Pon("txtPue", d.Puerta);
    Pon("txtEsc", d.Escalera);
    Pon("txtCpo", d.CPostal);
    if (modo_ >= 6 && modo_ <= 9) {
        Pon("txtCMun", derecha(d.CMun, 3));
    } else {
        Pon("txtCMun", d.CMun);
        if (T("txtCMun").size() == 3) Pon("txtCMun", izquierda(T("txtCpo"), 2) + T("txtCMun"));
    }
    Pon("txtPro", d.Provincia);
    Pon("txtMun", d.municipio);
    Pon("txtPoblacion", d.Poblacion);
    Pon("txtTel", d.Telef);
    Pon("txtMov", d.Movil);
    Pon("txtFax", d.Fax);
    Pon("txtEmail", d.Email);
    Pon("txtClaRes", d.TipNif);
    Pon("txtPaisRes", d.PaiRes);
    Pon("txtZipCode", d.CodZip);
    Pon("txtNifRep", d.NifRep);
    Pon("TxtFecFRep", textoFecha(d.FinFRep));
    Principal = d.Principal;
    Pon("txtPais", d.Pais);
    Pon("txtNacion", d.Nacion);
    Pon("txtLNac", d.LNac);
    Pon("txtWeb", d.Web);
    Pon("txtSexo", d.Sexo);
    Pon("txtFNac", textoFecha(d.FecNac));
    Pon("txtPueblo", d.Pueblo);
    Pon("txtNomRep", d.NomRep);
    Pon("txtConRep", d.ConRep);
    Pon("txtDocRep", d.DocRep);
    Pon("txtTipoNum", d.TipoNum);
    if (MarcaPrincipal) MarcaPrincipal();
}

void ControlDireccion::RecogeCampos()
{
    auto& d = Direccion;
    d.Nif = T("txtNif");
    d.Ndir = std::max(0, aEntero16(T("txtNDir")));
    d.Nie = T("txtNie");
    d.Ape1 = T("txtApe1");
    d.Ape2 = T("txtApe2");
    d.Nombre = T("txtNom");
    d.PF = T("txtPF");
    d.Nabre = T("txtNAbre");
    d.Razon = T("txtRaz");
    d.Sig = T("txtSig");
    d.Calle = T("txtDom");
    d.Numero = T("txtNum");
    d.Piso = T("txtPis");
    d.Puerta = T("txtPue");
    d.Escalera = T("txtEsc");
    // A postal code with letters is not stored; its first two characters
    // still give the province code.
    d.CPostal = esNumero(T("txtCpo")) ? T("txtCpo") : std::string();
    d.CProv = izquierda(T("txtCpo"), 2);
    d.CMun = modo_ == 6 ? derecha(T("txtCMun"), 3) : T("txtCMun");
    d.Provincia = T("txtPro");
    d.municipio = T("txtMun");
    d.Poblacion = T("txtPoblacion");
    d.Pueblo = T("txtPueblo");
    d.Pais = T("txtPais");
    d.PaisN = d.DameCodigoPais(d.Pais);
    d.Nacion = T("txtNacion");
    d.LNac = T("txtLNac");
    d.Web = T("txtWeb");
    d.Sexo = T("txtSexo") == "V" ? "H" : T("txtSexo");
    d.FecNac = fechaDe(T("txtFNac"));
    d.Telef = T("txtTel");
    d.Movil = T("txtMov");
    d.Fax = T("txtFax");
    d.Email = T("txtEmail");
    d.TipNif = T("txtClaRes");
    d.PaiRes = T("txtPaisRes");
    d.CodZip = T("txtZipCode");
    d.NifRep = T("txtNifRep");
    d.NomRep = T("txtNomRep");
    d.ConRep = T("txtConRep");
    d.DocRep = T("txtDocRep");
    d.FinFRep = fechaDe(T("TxtFecFRep"));
    d.TipoNum = T("txtTipoNum");
}

void ControlDireccion::CargarDatos(const std::string& nif, int& ndir, const std::string& pais)
{
    if (Direccion.Cargar(nif, ndir, pais) == 0) {
        RellenaCampos();
        HabilitaControles(true);
    } else {
        IniciarControles(pais, true);
    }
    Pais = T("txtPais");
    PaisExtranjero = !(Pais == "ES" || Pais.empty());
    PaisIntracomunitario = EsPaisIntracomunitario();
}

void ControlDireccion::CargaDatos(const std::string& nif, int ndir, const std::string& pais)
{
    Pon("txtNif", nif);
    Pon("txtNDir", std::to_string(ndir));
    int n = aEntero16(T("txtNDir"));
    if (Direccion.Cargar(T("txtNif"), n, "") == 0)
        RellenaCampos();
    else
        IniciarControles(pais, true);
    const std::string nac = T("txtNacion");
    Extranjero(!(nac == "724" || nac.empty()));
}

bool ControlDireccion::Grabar()
{
    if (!ValidaCampos(1, true)) return false;
    RecogeCampos();
    Direccion.Grabar();
    return true;
}

bool ControlDireccion::Recoge()
{
    if (!ValidaCampos(1, true)) return false;
    RecogeCampos();
    return true;
}

bool ControlDireccion::DardeBaja()
{
    Direccion.DardeBaja();
    return true;
}

void ControlDireccion::SeleccionarUltimo()
{
    if (C("TxtFecFRep").Enabled)
        PonFoco("TxtFecFRep");
    else if (C("txtNifRep").Enabled)
        PonFoco("txtNifRep");
    else
        PonFoco("txtEmail");
}

void ControlDireccion::FocoNif()
{
    if (modo_ >= 0 && modo_ <= 5 && C("txtPais").Enabled && C("txtPais").Visible)
        PonFoco("txtPais");
    else if (Enabled && C("txtNif").Enabled)
        PonFoco("txtNif");
}

void ControlDireccion::RellenaNif(const std::string& Minif)
{
    Pon("txtNif", Minif);
    if (T("txtPais").empty()) {
        PonFoco("txtPais");
        return;
    }
    int k = 13;
    Txtnif_KeyPress(k);
}

std::string ControlDireccion::ValorPais(const std::string& pais)
{
    Pon("txtPais", pais);
    return {};
}

void ControlDireccion::AbreDirecciones()
{
    if (!T("txtNif").empty()) Direccion.AbrePantaDirecciones(T("txtNif"));
}

// ---------------------------------------------------------------- the NIF

void ControlDireccion::Txtnif_KeyPress(int& KeyAscii)
{
    if (KeyAscii != 13) return;
    EnterPulsado = true;
    if (!T("txtNif").empty()) {
        EligeNifPorNombre();
    } else {
        BusquedaRapidaNif();
        PonFoco("txtNif");
    }
    if (recorta(T("txtNif")).empty()) {
        KeyAscii = 0;
        EnterPulsado = false;
        return;
    }
    std::string nif = T("txtNif");
    const bool valido = Direccion.ValNCif(nif, T("txtPais"), false);
    Pon("txtNif", nif);
    if (!valido) {
        KeyAscii = 0;
        EnterPulsado = false;
        PonFoco("txtNif");
        return;
    }
    auto mueveFoco = [&](bool ponClave) {
        if (!controlSalida_.empty()) {
            PonFoco(controlSalida_);
            return;
        }
        if (ponClave && PaisIntracomunitario && T("txtClaRes").empty()) Pon("txtClaRes", "2");
        if (C("txtPF").TabStop && C("txtPF").Visible && C("txtPF").Enabled && Enabled)
            PonFoco("txtPF");
        else if (C("txtClaRes").Visible)
            PonFoco("txtClaRes");
        else if (C("txtApe1").Visible && C("txtApe1").Enabled && Enabled)
            PonFoco("txtApe1");
    };
    mueveFoco(true);
    KeyAscii = 0;
    if (T("txtNDir").empty()) Pon("txtNDir", "-1");
    int ndir = aEntero16(T("txtNDir"));
    const int r = Direccion.Cargar(T("txtNif"), ndir, "");
    Pon("txtNDir", std::to_string(ndir));
    if (r == 0) {
        mueveFoco(false);
        RellenaCampos();
        HabilitaControles(true);
        if (Encontrado) Encontrado();
    } else if (r == 1) {
        if (T("txtNDir") == "-1") Pon("txtNDir", "0");
        HabilitaControles(true);
        if (Encontrado) Encontrado();
        if (os::sameTextIgnoringCase(NombreAnfitrion, "FRMSUBCTA")) ProponeNombreSubcuenta();
    } else {
        const std::string nifGuardado = T("txtNif"), ndirGuardado = T("txtNDir");
        IniciarControles("ES", true);
        Pon("txtNDir", ndirGuardado);
        c("txtNif").Enabled = true;
        PonFoco("txtNif");
        Pon("txtNif", nifGuardado);
        EnterPulsado = false;
        if (Encontrado) Encontrado();
    }
}

void ControlDireccion::EligeNifPorNombre()
{
    const std::string t = T("txtNif");
    const std::size_t largo = utf8::longitud(t);
    if (largo < 1 || largo > 6) return;
    const std::string primero = utf8::izquierda(t, 1);
    const std::string resto = t.substr(primero.size());
    if (esNumero(primero) || esNumero(resto) || esNumero(t)) return;
    if (!C("txtNif").Enabled) return;
    ListaSeleccion lista;
    lista.cabecera = "Selección de Nif";
    lista.titulos = {"NIF", "dir_nom", "Provincia", "Pais", "Ndir"};
    lista.alineacion = "D,I,I";
    lista.orden = 2;
    const std::string nombre = ComunKovUfe::ExpNombre("", "");
    const std::string sql = "SELECT dir_nif AS NIF, " + nombre +
                            " AS dir_nom, dir_pro AS Provincia, dir_Pais AS Pais, dir_NDir AS Ndir "
                            "FROM DirKov WHERE " +
                            nombre + " LIKE ? ESCAPE '!' AND COALESCE(dir_Baja, 'N') <> 'S'";
    std::string patron;
    for (char ch : t) {
        if (ch == '%' || ch == '_' || ch == '[' || ch == '!') patron += '!';
        patron += ch;
    }
    patron += '%';
    const auto fila = Elige(lista, sql, CadenaConexionEmpreKovra, {db::Value(patron)});
    if (fila) {
        Pon("txtNif", (*fila)[0]);
        Pon("txtPais", (*fila)[3].empty() ? "ES" : (*fila)[3]);
        Pon("txtNDir", (*fila)[4]);
    } else {
        Pon("txtNif", "");
        PonFoco("txtNif");
    }
}

void ControlDireccion::BusquedaRapidaNif()
{
    Ventanas::Propiedades p;
    if (!Ventanas::Muestra("frmBusCli", p)) return;
    if (p["MNif"].empty()) return;
    Pon("txtNif", p["MNif"]);
    Pon("txtNDir", p["Mndir"]);
    Pon("txtPais", p["MPais"]);
    int k = 13;
    Txtnif_KeyPress(k);
}

void ControlDireccion::ProponeNombreSubcuenta()
{
    const std::string desc = TituloSubcuenta ? TituloSubcuenta() : std::string();
    if (T("txtNie") == "9") {
        Pon("txtApe1", desc);
        return;
    }
    const std::string t = recorta(desc);
    std::string p1 = t, p2, resto;
    if (const auto b = t.find(' '); b != std::string::npos) {
        p1 = t.substr(0, b);
        const std::string r = recorta(t.substr(b + 1));
        const auto b2 = r.find(' ');
        p2 = b2 == std::string::npos ? r : r.substr(0, b2);
        resto = b2 == std::string::npos ? std::string() : recorta(r.substr(b2 + 1));
    }
    Pon("txtApe1", p1);
    Pon("txtApe2", p2);
    Pon("txtNom", resto);
    if (!resto.empty()) {
        Direccion.TmpApe1 = p1;
        Direccion.TmpApe2 = p2;
        Direccion.TmpNombre = resto;
        Direccion.NombreCompleto = p1 + " " + p2 + " " + resto;
        if (T("txtPF") == "N" || T("txtPF").empty()) {
            Pon("txtApe1", Direccion.NombreCompleto);
        } else {
            Pon("txtApe1", p1);
            Pon("txtApe2", p2);
            Pon("txtNom", resto);
        }
    } else {
        Pon("txtNom", T("txtApe2"));
        Pon("txtApe2", "");
    }
}

// ---------------------------------------------------------------- focus and keys

bool ControlDireccion::FocoEnOtroCampo(const std::string& caja, const std::string& destino) const
{
    if (!C(caja).Visible) return false;
    if (destino.empty()) return true;
    return !os::sameTextIgnoringCase(destino, caja) && os::sameTextIgnoringCase(destino.substr(0, 3), "TXT");
}

void ControlDireccion::Entra(const std::string& n)
{
    foco_ = n;
    if (n == "txtNif") {
        EnterPulsado = false;
        TieneFocoNif = true;
    } else if (n == "txtCMun") {
        EnterPulsado = false;
        c("txtCMun").Tag.clear();
        if (T("txtCpo") == "0") Pon("txtCMun", "00000");
    } else if (n == "txtRaz") {
        c("txtRaz").Ayuda = (modo_ == 3 && T("txtNie") != "9") ? "Nombre Comercial." : "Persona de Contacto.";
    } else if (n == "txtClaRes") {
        seleccionaClave();
        Caja& f = c("FraCla");
        f.Left = C("txtClaRes").Left - 2522;
        f.Top = C("txtClaRes").Top + 285 + 10;
        f.Visible = true;
    } else if (n == "txtConRep") {
        // The list of kinds stands on the box, ending 10 twips above it.
        Caja& l = c("lstCRep");
        l.Left = C("txtConRep").Left;
        l.Top = C("txtConRep").Top - 10 - l.Height;
        l.Visible = true;
        l.Enabled = true;
    } else if (n == "txtSexo") {
        const bool v = modo_ == 8 || modo_ == 9;
        c("txtSexo").Ayuda = v ? "Sexo: [H/V] Hombre. [M] Mujer. [X] Sociedad." : "Sexo: [H] Hombre. [M] Mujer. [X] Sociedad.";
        c("txtSexo").IncluirSolo = v ? "vVhHmMxX" : "hHmMxX";
        EnterPulsado = false;
    } else if (n == "txtNacion" || n == "txtFNac") {
        EnterPulsado = false;
    }
    // Lists and buttons have no help text of their own.
    if (const auto it = cajas_.find(n); it != cajas_.end() &&
                                        (it->second.tipo == Caja::Tipo::Texto || it->second.tipo == Caja::Tipo::Fecha))
        MuestraAyuda(n);
}

void ControlDireccion::Sale(const std::string& n, const std::string& destino)
{
    foco_ = destino;
    if (n == "txtNif") {
        controlSalida_ = destino;
        if (!EnterPulsado && C("txtNif").Enabled && !T("txtNif").empty() && FocoEnOtroCampo("txtNif", destino)) {
            int k = 13;
            Txtnif_KeyPress(k);
        }
        c("txtNif").Enabled = true;
        TieneFocoNif = false;
        controlSalida_.clear();
    } else if (n == "txtPF") {
        if ((modo_ >= 3 && modo_ <= 5) && T("txtPF").empty()) {
            Pon("txtPF", modo_ == 4 ? "S" : "N");
            Direccion.PF = T("txtPF");
        }
    } else if (n == "txtCpo") {
        if (FocoEnOtroCampo("txtCpo", destino)) IntroCodigoPostal();
    } else if (n == "txtCMun") {
        if (!EnterPulsado && FocoEnOtroCampo("txtCMun", destino)) IntroMunicipio();
    } else if (n == "txtClaRes") {
        if (T("txtClaRes") != "2") {
            Pon("txtPaisRes", "");
            Pon("txtZipCode", "");
        }
        if (destino != "List1") c("FraCla").Visible = false;
    } else if (n == "List1") {
        if (!os::sameTextIgnoringCase(destino, "txtClaRes")) c("FraCla").Visible = false;
    } else if (n == "txtConRep") {
        if (destino != "lstCRep") c("lstCRep").Visible = false;
    } else if (n == "lstCRep") {
        // The list shows only while it or its box has the focus.
        if (destino != "txtConRep") c("lstCRep").Visible = false;
    } else if (n == "txtSexo") {
        // An empty sex box where it shows cannot be left.
        if (!EnterPulsado) ValidaCampos(6, false);
    } else if (n == "txtNacion") {
        if (EnterPulsado) {
            const std::string nac = T("txtNacion");
            Extranjero(!(nac == "724" || nac.empty()));
        } else {
            Intro("txtNacion");
        }
    }
}

bool ControlDireccion::Intro(const std::string& n)
{
    if (n == "txtNif") {
        int k = 13;
        Txtnif_KeyPress(k);
        return k != 0;
    }
    if (n == "txtSexo" || n == "txtFNac") {
        EnterPulsado = true;
        const bool ok = n == "txtSexo" ? ValidaCampos(6, false) : CompruebaFechaNacimiento();
        if (!ok) EnterPulsado = false;
        return ok;
    }
    static const std::map<std::string, int> codigos = {{"txtPais", 1}, {"txtSig", 2}, {"txtClaRes", 3},
                                                        {"txtPaisRes", 4}, {"txtPF", 8}};
    if (const auto it = codigos.find(n); it != codigos.end()) return ValidaCampos(it->second, false);
    if (n == "txtNifRep") return T("txtNifRep").empty() ? (GrabarDatos ? (GrabarDatos(), false) : false)
                                                        : ValidaCampos(5, false);
    if (n == "txtNacion") {
        EnterPulsado = true;
        const bool ok = ValidaCampos(7, false);
        if (!ok) EnterPulsado = false;
        const std::string nac = T("txtNacion");
        Extranjero(!(nac == "724" || nac.empty()));
        return ok;
    }
    if (n == "txtCpo") {
        IntroCodigoPostal();
        return true;
    }
    if (n == "txtConRep") {
        if (!T("txtNifRep").empty() && T("txtConRep").empty()) {
            PonFoco("lstCRep");
            return false;
        }
        return true;
    }
    if (n == "txtCMun") return IntroMunicipio();
    if (n == "txtDom" && modo_ >= 6 && modo_ <= 9) {
        if (T("txtTipoNum").empty()) Pon("txtTipoNum", "NUM");
        PonFoco("txtNum");
        return false;
    }
    if (n == "txtEmail") {
        if (modo_ <= 3 || modo_ == 8) {
            if (GrabarDatos) GrabarDatos();
            return false;
        }
        if (modo_ == 4 || modo_ == 6 || modo_ == 9) {
            PonFoco("txtSexo");
            return false;
        }
        if (modo_ == 7) {
            PonFoco("txtWeb");
            return false;
        }
        if (C("txtNifRep").Enabled && C("txtNifRep").Visible) {
            PonFoco("txtNifRep");
            return false;
        }
        return true;
    }
    if (n == "txtWeb" || n == "txtDocRep" || n == "TxtFecFRep") {
        if (GrabarDatos) GrabarDatos();
        return false;
    }
    return true;
}

void ControlDireccion::seleccionaClave()
{
    const std::string k = T("txtClaRes");
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '6') c("List1").Seleccionado = k[0] - '1';
}

void ControlDireccion::PulsaLista(const std::string& lista, int fila)
{
    Caja& l = c(lista);
    if (fila < 0 || fila >= static_cast<int>(l.Elementos.size())) return;
    l.Seleccionado = fila;
    if (lista == "List1") Pon("txtClaRes", l.Elementos[fila].substr(0, 1));
}

void ControlDireccion::EligeLista(const std::string& lista, int fila)
{
    Caja& l = c(lista);
    if (fila < 0 || fila >= static_cast<int>(l.Elementos.size())) return;
    l.Seleccionado = fila;
    if (lista == "List1") {
        Pon("txtClaRes", l.Elementos[fila].substr(0, 1));
        PonFoco("txtClaRes");
    } else if (lista == "lstCRep") {
        Pon("txtConRep", l.Elementos[fila]);
        PonFoco("txtConRep");
    }
}

void ControlDireccion::PulsaVies()
{
    // The NIF goes to the clipboard even when empty, so the page's box can
    // take it with one paste.
    if (CopiaPortapapeles) CopiaPortapapeles(T("txtNif"));
    ComunKovUfe::AbreSedeAeat();
}

bool ControlDireccion::CompruebaFechaNacimiento()
{
    if (modo_ != 4) return true;
    const db::Date fecha = fechaDe(T("txtFNac"));
    if (ZraRCom::EsFechaVacia(fecha)) {
        os::interaction().message("Debe cubrir la fecha de nacimiento del operario.", 64, "");
        PonFoco("txtFNac");
        return false;
    }
    // Nobody born in the last two years works for the company.
    const db::Date limite = db::Date::ymd(std::atoi(EjercicioActual.c_str()) - 2, 12, 31);
    if (fecha.serial() > limite.serial()) Pon("txtFNac", textoFecha(limite));
    return true;
}

void ControlDireccion::IntroCodigoPostal()
{
    if (PaisExtranjero) return;
    const std::string cp = recorta(T("txtCpo"));
    if (!cp.empty() && !esNumero(cp)) return;
    const std::string prov = izquierda(cp, 2);
    if (!prov.empty()) Pon("txtPro", Direccion.Bus_NomProvincia(prov));
    if (Direccion.ComprobarCodigo(cp)) {
        Pon("txtPro", Direccion.Provincia);
        Pon("txtPoblacion", Direccion.Poblacion);
    }
}

bool ControlDireccion::IntroMunicipio()
{
    if (T("txtNif").empty()) return true;
    EnterPulsado = true;
    const std::string prov = izquierda(recorta(T("txtCpo")), 2);
    const std::string cod = recorta(T("txtCMun"));
    if (modo_ >= 6 && modo_ <= 9) {
        if (recorta(T("txtPoblacion")).empty() && !cod.empty()) {
            Pon("txtPoblacion", Direccion.CargaMunicipioFac(prov, cod));
            return true;
        }
        if (!esNumero(cod)) return BuscaMunicipio();
        return true;
    }
    if (!prov.empty() || !cod.empty()) return BuscaMunicipio();
    return true;
}

bool ControlDireccion::BuscaMunicipio()
{
    const int tipo = (modo_ >= 6 && modo_ <= 9) ? 6 : 0;
    std::string prov = izquierda(recorta(T("txtCpo")), 2);
    const std::string cod = recorta(T("txtCMun"));
    bool r = true;
    if (cod.empty() || !esNumero(cod) || cod.size() < 5) {
        CampoTexto campo{T("txtCMun"), c("txtCMun").Tag};
        const std::string codigo = Direccion.Bus_Municipio(prov, campo, tipo);
        Pon("txtCMun", campo.Text);
        c("txtCMun").Tag = campo.Tag;
        if (!codigo.empty()) {
            Pon("txtMun", campo.Tag);
            if (recorta(T("txtPoblacion")).empty()) Pon("txtPoblacion", campo.Tag);
        } else {
            r = !T("txtCMun").empty();
        }
        PonFoco("txtCMun");
        return r;
    }
    const std::string nombre = Direccion.CargaMunicipio(cod);
    if (!nombre.empty()) Pon("txtMun", nombre);
    if (recorta(T("txtPoblacion")).empty()) Pon("txtPoblacion", nombre);
    return true;
}

// ---------------------------------------------------------------- checks

bool ControlDireccion::ValidaCampos(int campo, bool todos)
{
    auto mensaje = [](const std::string& t) { os::interaction().message(t, 64, ""); };
    std::string desc;
    if ((campo == 1 || todos) && C("txtPais").Visible) {
        if (T("txtPais").empty()) {
            std::string tipo = "PAISES";
            Pon("txtPais", ModDir::ElegirListaXml(tipo));
            if (T("txtPais").empty()) {
                PonFoco("txtPais");
                return false;
            }
        }
        PonFoco("txtPais");
        if (!LeeXmlAeat::ExistePais(T("txtPais"), desc, true)) {
            PonFoco("txtPais");
            Pon("txtPais", "");
            return false;
        }
    }
    if (campo == 2 || todos) {
        if (T("txtSig").empty()) {
            std::string tipo = "SIGLAS";
            Pon("txtSig", ModDir::ElegirListaXml(tipo));
            PonFoco("txtSig");
            if (T("txtSig").empty()) return false;
        }
        if (!LeeXmlAeat::ExisteSigla(T("txtSig"), desc)) {
            Pon("txtSig", "");
            PonFoco("txtSig");
            return false;
        }
    }
    if (campo == 3 || todos) {
        if (modo_ >= 3 && modo_ <= 5) Pon("txtClaRes", "1");
        const std::string k = T("txtClaRes");
        if (!(k.size() == 1 && k[0] >= '1' && k[0] <= '6')) {
            if (todos) mensaje("La clave de pais de residencia no es válida.\nValores correctos < 1 a 6 >");
            Caja& f = c("FraCla");
            f.Left = C("txtClaRes").Left - 2522;
            f.Top = C("txtClaRes").Top + 285 + 10;
            f.Visible = true;
            PonFoco("List1");
            Pon("txtClaRes", "1");
            return false;
        }
    }
    if ((campo == 4 || todos) && T("txtClaRes") == "2") {
        if (T("txtPaisRes").empty()) {
            std::string tipo = "PAISES INTRACOMUNITARIOS";
            Pon("txtPaisRes", ModDir::ElegirListaXml(tipo));
            if (T("txtPaisRes").empty()) {
                PonFoco("txtPaisRes");
                return false;
            }
        }
        PonFoco("txtPaisRes");
        if (!LeeXmlAeat::ExistePaisIntracomunitario(T("txtPaisRes"), desc, true)) {
            PonFoco("txtPaisRes");
            Pon("txtPaisRes", "");
            return false;
        }
    }
    if ((campo == 5 || todos) && !T("txtNifRep").empty()) {
        std::string nif = T("txtNifRep");
        const bool ok = Direccion.ValNCif(nif, "ES", false);
        Pon("txtNifRep", nif);
        if (!ok) {
            PonFoco("txtNifRep");
            return false;
        }
    }
    if ((campo == 6 || todos) && C("txtSexo").Enabled && C("txtSexo").Visible && T("txtSexo").empty()) {
        mensaje("Debe cubrir el campo sexo.");
        PonFoco("txtSexo");
        return false;
    }
    if ((campo == 7 || todos) && modo_ == 4) {
        CampoTexto t{T("txtNacion"), ""};
        const std::string cod = ModDir::CompruebaPais(t, true);
        Pon("txtNacion", t.Text);
        if (cod.empty()) {
            PonFoco("txtNacion");
            return false;
        }
    }
    if ((campo == 8 || todos) && Enabled && C("txtPF").Visible && C("txtPF").Enabled && !C("txtPF").Locked &&
        T("txtPF").empty()) {
        mensaje("Debe indicar si se trata de una persona física. (S/N)");
        PonFoco("txtPF");
        return false;
    }
    if (!todos) return true;
    if (modo_ >= 0 && modo_ <= 2 && T("txtNacion").empty()) {
        const std::string n = Direccion.DameCodigoPais(T("txtPais"));
        Pon("txtNacion", n.empty() ? "724" : n);
    }
    if (!C("txtPaisRes").Enabled) {
        Pon("txtPaisRes", "");
        Pon("txtZipCode", "");
    }
    if (T("txtNif").empty()) {
        mensaje("Debe cubrir el N.I.F.");
        PonFoco("txtNif");
        return false;
    }
    if (recorta(T("txtApe1")).empty() && recorta(T("txtApe2")).empty() && recorta(T("txtNom")).empty()) {
        mensaje("Apellidos y Nombre / Razon Social de la Empresa es un dato Obligatorio.");
        PonFoco("txtApe1");
        return false;
    }
    const std::size_t lm = T("txtCMun").size();
    if (!PaisExtranjero && lm >= 1 && lm <= 4) IntroMunicipio();
    return true;
}

// ---------------------------------------------------------------- new address

void ControlDireccion::CmdNueDir()
{
    const int r = OpcionesDireccion ? OpcionesDireccion("¿Desea crear una nueva dirección o seleccionar una existente.?",
                                                        "Opciones dirección")
                                    : 3;
    if (r == 1) NuevaDireccion(true);
    if (r == 2) NuevaDireccion(false);
    Principal = Direccion.Principal;
    if (MarcaPrincipal) MarcaPrincipal();
    PonFoco("txtSig");
}

void ControlDireccion::NuevaDireccion(bool blanco)
{
    auto& d = Direccion;
    if (!blanco) {
        int n = -1;
        std::string codCli;
        int nDirEnv = 0;
        if ((modo_ == 8 || modo_ == 9) && CampoAnfitrion) {
            codCli = CampoAnfitrion("txtCodCli");
            nDirEnv = aByte(CampoAnfitrion("txtNDirEnv"));
        }
        const int r = d.Cargar(T("txtNif"), n, T("txtPais"), codCli, nDirEnv);
        if (r == 2) return;
        if (r == 0) {
            RellenaCampos();
            return;
        }
    }
    d.Añadir = true;
    if (d.Nif.empty()) d.Nif = T("txtNif");
    d.Ndir = aEntero16(d.DameNumDir(d.Nif));
    for (std::string* s : {&d.Sig, &d.Calle, &d.Numero, &d.Piso, &d.Puerta, &d.Escalera, &d.CPostal, &d.CProv,
                           &d.CMun, &d.Provincia, &d.municipio, &d.Poblacion, &d.Telef, &d.Movil, &d.Fax, &d.Email,
                           &d.Pueblo})
        s->clear();
    d.Principal = false;
    RellenaCampos();
}

} // namespace kovra::directorio
