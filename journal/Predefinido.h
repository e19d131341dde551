#pragma once
// Predefined entries: the template object a journal run keys, read from the
// company's template tables (`predefin` by lines, `prednuevo` by cells).
//
// The object never writes the journal. For every template line it proposes
// the account, the amounts, the centre and the concept, says through Espera
// whether the user must complete each one, and keeps what was really written
// for every line (RellenaValores), because references of both kinds read the
// written lines, never the template text of an earlier line.
//
// Templates by lines use short codes: "*" ask, a trailing "N" do not wait,
// "X" the balancing amount ("X*0.5" a part of it), "D*0.21(1)"/"H+10(2)" the
// debit or credit of the line n lines back, "=(n)" the account n lines back,
// "=" the previous line's concept or centre. Templates by cells use the
// formula language of FormulaPredefinido.h, "I" at the end of an account
// (the line opens a new entry) and "%" in a concept (the entry's invoice
// number).
#include "journal/LineaApunte.h"

#include <memory>
#include <string>
#include <vector>

namespace kovra::journal {

class ClsPredefin : public PlantillaAsiento {
public:
    ClsPredefin(std::string nconn, EntornoLinea& entorno);

    // The current template line as stored.
    std::string Cuenta;
    std::string BaseIva; // cells only
    std::string Descrip;
    long Lin = 0;
    // Template lines loaded in this run: the ordinal of the current line.
    long Contador = 0;
    // What the written lines carried, in writing order (line n at n - 1),
    // and the run's totals, across every entry the run opens.
    double TotDebe = 0, TotHaber = 0;
    std::vector<std::string> CtaAr, CptoAr, CenAr;
    std::vector<double> DebeAr, HaberAr, BivaAr;

    bool CargaAsiento(bool primera) override;
    std::string GestionaCuenta() override;
    double GestionDebe() override;
    double GestionHaber() override;
    std::string GestionCentro() override;
    std::string GestionConcepto(bool& parte, std::string& texto, std::string& numFacPred) override;
    // The VAT base of the current line; may ask the user.
    double GestionBaseIva();
    // Keeps the line about to be written and hands the posting object the
    // line's VAT base. Both kinds record alike.
    void RellenaValores(ClsDiario& d) override;
    void RellenaValoresNuevo(ClsDiario& d) { RellenaValores(d); }

private:
    double importeCeldas(const std::string& campo, bool haber);
    double importeLineas(const std::string& campo, bool haber);
    double descuadre(bool haber) const;
    double evaluaReferencia(const std::string& campo);
    std::string valorCelda(int columna, int fila);
    std::string conceptoParcial() const;
    // Item `n` (from 1) of what the written lines carried.
    template <class T> const T& item(const std::vector<T>& v, long n) const;

    std::string nconn_;
    EntornoLinea& entorno_;
    double baseIvaLinea_ = 0; // the current line's base once obtained (0: not yet)
    bool enBaseIva_ = false;  // a base formula is being evaluated
};

// A template object for the code and kind, writing its banner through the
// window; null when no template can run.
std::unique_ptr<PlantillaAsiento> CreaPredefinido(const std::string& nconn, const std::string& codigo, bool nuevo,
                                                  EntornoLinea& entorno);

} // namespace kovra::journal
