#pragma once
// MarcoLinea: the journal window's editing frame FraDat, the row of fields a
// journal line is keyed in (entry number, date, year, subaccount with the
// options button, debit, credit, mark, centre, text) under the grid's
// columns, with the action label.
//
// It is a view over the line-input controller (journal/LineaApunte): Enter
// and the Up arrow in a field become the controller's Enter() and Arriba(),
// what the user types is handed over as the field's value, and after every
// call the frame shows the controller's fields, the one enabled field and the
// focus. The controller's requests to the window (choosers, grid loads,
// panel, balloon, banner of a predefined entry) are answered here on the
// journal window.
#ifndef Q_MOC_RUN
#include "journal/LineaApunte.h"
#endif

#include <QFrame>

#include <functional>
#include <memory>
#include <string>

class QLabel;
class QPushButton;

namespace kovra::ui {
class EntryField;
class txtFec2;
class txtLetras2;
class txtNum2;
} // namespace kovra::ui

namespace kovra::journal {

class Frmdiario;

class MarcoLinea : public QFrame, public EntornoLinea {
    Q_OBJECT
public:
    explicit MarcoLinea(Frmdiario& diario);
    ~MarcoLinea() override;

    LineaApunte& linea() { return *linea_; }
    // The field of the controller's name; null for Ninguno.
    ui::EntryField* campo(Campo c) const;
    Campo campoDe(const QObject* o) const;

    // The editing modes: the window's state (adding lines, asking the
    // centre, kind of entry) goes to the controller with the letter.
    void ModoEdicion(const std::string& letra);
    // F8 and the link "Ver Subcuenta. [F8]" while the frame is open.
    void EditaSubcuenta();
    // "Asientos Predefinidos" (false) and "... Celdas" (true) of the options.
    void Predefinidos(bool celdas);
    // The options button: its pop-up below it.
    void CmdOpc_Click();
    // Shows the controller's state: values, enabled field, focus, labels.
    void Refresca();

    // Where templates of predefined entries come from (tests put a small
    // source of their own here; empty: the company's template tables).
    using FabricaPlantillas =
        std::function<std::unique_ptr<PlantillaAsiento>(const std::string& codigo, bool nuevo, EntornoLinea& e)>;
    static FabricaPlantillas& fabrica();

    ui::txtNum2* Txtasien = nullptr;
    QLabel* PicNuevo = nullptr;
    ui::txtFec2* Txtfecha = nullptr;
    ui::txtNum2* Txtano = nullptr;
    ui::txtLetras2* Txtsubcta = nullptr;
    QPushButton* CmdOpc = nullptr;
    ui::txtNum2* Txtdebe = nullptr;
    ui::txtNum2* Txthaber = nullptr;
    ui::txtLetras2* Tmarca = nullptr;
    ui::txtLetras2* Txtcen = nullptr;
    ui::txtLetras2* Txtdes = nullptr;
    ui::txtLetras2* Txtbasu = nullptr;
    QLabel* Lblacc = nullptr;

    // ---- EntornoLinea ----
    std::string EligeCuenta(const std::string& texto, std::string& titulo) override;
    std::string EligeCentro(const std::string& texto) override;
    std::string EligeConcepto(const std::string& texto, std::string& especial) override;
    std::string EligePredefinido(const std::string& codigo, bool nuevo) override;
    std::unique_ptr<PlantillaAsiento> NuevaPlantilla(const std::string& codigo, bool nuevo) override;
    const JournalRow* FilaSeleccionada() override;
    void FormaSqlDia(int tipo, std::int32_t asto, const db::Date& fecha) override;
    void Posiciona(std::int32_t asto, std::int32_t lin, const db::Date& fecha) override;
    void RefrescaFila(const ClsDiario& d) override;
    void HabilitaOpciones(bool habilitar) override;
    void MuestraMarco(bool visible) override;
    void MuestraDatosApunte(const std::string& cuenta) override;
    SaldoSubcuenta SaldoCuenta(const std::string& cuenta) override;
    void AlertaCuenta(const std::string& cuenta) override;
    void Foco(Campo campo) override;
    void CaretAlFinal(Campo campo) override;
    void MuestraOpciones(bool visible) override;
    void BannerPredefinido(const std::string& texto) override;
    void LineaPredefinido(const std::string& texto) override;
    void VentanaSubcuenta(const std::string& cuenta) override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void creaCampos();
    void conecta(ui::EntryField* f, Campo c);
    // Places the fields under the grid's columns.
    void coloca();
    // The value the user typed in the focused field goes to the controller.
    void recoge();
    // Runs a user's action on the controller, then shows its state.
    template <class F> void accion(F&& f);
    void enter(Campo c);
    void arriba(Campo c);

    Frmdiario& diario_;
    std::unique_ptr<LineaApunte> linea_;
    bool refrescando_ = false;
    int profundidad_ = 0;
    Campo caret_ = Campo::Ninguno;
    QWidget* focoAnterior_ = nullptr;
    bool opcionesVisibles_ = false;
};

} // namespace kovra::journal
