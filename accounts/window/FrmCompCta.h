#pragma once
// FrmCompCta, "Listado de incidencias": the incidents this workstation's
// check of the subaccounts' bank data left in the work table compcc; an
// origin filter, printing and close. It only reads.
#include "platform/ui/Grid.h"
#include "platform/ui/GridDataSource.h"

#include <QDialog>

class QComboBox;
class QLabel;

class FrmCompCta : public QDialog {
    Q_OBJECT
public:
    explicit FrmCompCta(QWidget* parent = nullptr);
    int Muestra();
    // The origin filter: "D" every row, else the rows of that origin.
    void Filtra(const QString& clave);
    void Imprime();
    int filas() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    kovra::ui::Grid* GDat_;
    kovra::ui::GridDataSource Dat_;
    QComboBox* CmbOri_;
    QLabel* Lblnum_;
};
