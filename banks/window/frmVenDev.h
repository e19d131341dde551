#pragma once
// frmVenDev, "Gestión Devoluciones.": the return of one collected
// cash-criterion instalment. The opener sets the instalment (Cob_pag, VenNum,
// VenPlazo, VenFec, VenMax, Ejer) and shows it modally; "Aceptar" checks the
// return date and the new due date and records the return (the return entry,
// the new pending instalment, the returned one put to "D") through
// DevolucionVenci, then hides with an empty Tag; closing leaves the Tag
// "ESC" and writes nothing.
#include <QDialog>

#include "platform/db/Value.h"

#include <cstdint>
#include <string>

namespace kovra::ui {
class txtFec2;
class Zrtool;
} // namespace kovra::ui

namespace kovra::vencimientos {

class frmVenDev : public QDialog {
    Q_OBJECT
public:
    explicit frmVenDev(QWidget* parent = nullptr);

    std::string Cob_pag = "C";
    std::int32_t VenNum = 0, VenPlazo = 0, Ejer = 0;
    db::Date VenFec, VenMax;
    QString Tag;

    // Loads the proposals and shows the dialog modally.
    int Muestra();
    void Aceptar();
    void Cerrar();

    ui::txtFec2* TxtFecDev() const { return txtFecDev_; }
    ui::txtFec2* TxtFecVenci() const { return txtFecVenci_; }
    ui::Zrtool* Zrtool1() const { return tool_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    ui::Zrtool* tool_ = nullptr;
    ui::txtFec2* txtFecDev_ = nullptr;
    ui::txtFec2* txtFecVenci_ = nullptr;
};

} // namespace kovra::vencimientos
