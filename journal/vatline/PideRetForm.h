#pragma once
// PideRetForm: the withholding prompt (FrmPideRet) without a display.
//
// It asks one key of a kind ("R" the income key of a withholding, with its
// base and percentage; "E" and "A" the form-349 key of an issued or acquired
// intra-community operation), shows what the caller gives and hands the
// values back however it closes: there is no cancel. It computes and checks
// nothing; the notice on the keys M and H is the whole of its rule on them.
#include <string>
#include <vector>

namespace kovra::vatline {

class PideRetForm {
public:
    // What the caller sets before showing it.
    PideRetForm(const std::string& tipo, const std::string& clave, double bret, double pret, double cuoret);

    // ---- state the window shows ----
    const std::string& tipo() const { return tipo_; }
    const std::string& titulo() const { return titulo_; }    // window caption and LblCabe
    const std::string& marco() const { return marco_; }      // FraPre
    const std::string& etiquetaClave() const { return etiquetaClave_; }
    const std::vector<std::string>& claves() const { return claves_; }
    int seleccion() const { return sel_; }
    bool importesVisibles() const { return importes_; }      // base, percentage and amount
    bool tituloRentaVisible() const { return tipo_ == "R"; } // lblTitulo and Shape1
    bool avisoVisible() const { return aviso_; }             // lblIntra and ShapeIntra
    double base() const { return base_; }
    double porcentaje() const { return porcentaje_; }
    double cuota() const { return cuota_; }
    bool cerrado() const { return cerrado_; }

    // ---- the user's actions ----
    void Elige(int indice);
    void PonBase(double v) { base_ = v; }
    void PonPorcentaje(double v) { porcentaje_ = v; }
    // Enter in the list, the accept button, Page Down, the close box.
    void Acepta() { cerrado_ = true; }
    // Keys 34..40 in the list never move its selection.
    static bool TeclaNavegacion(int tecla) { return tecla >= 34 && tecla <= 40; }

    // ---- hand-back ----
    std::string Clave() const;
    double Bret() const { return base_; }
    double Pret() const { return porcentaje_; }

    static std::vector<std::string> CargaClaves(const std::string& tipo);

private:
    std::string tipo_, titulo_ = "Tipo de Retención", marco_ = "Retención", etiquetaClave_ = "Clave Ret. ....";
    std::vector<std::string> claves_;
    int sel_ = -1;
    bool importes_ = false;
    bool aviso_ = false;
    double base_ = 0, porcentaje_ = 0, cuota_ = 0;
    bool cerrado_ = false;
};

} // namespace kovra::vatline
