#pragma once
// FrmSinALucroPlan, "Conversión Sin Ánimo de Lucro": the open company takes
// the subaccounts, fixed assets and due dates of an origin company, their
// accounts carried over through the mapping of the origin's chart to the
// non-profit chart (accounts/SinAnimoLucro.h): the mapping grid with its
// filter bar and printing, the assignment of one row, the preview of the new
// codes and the conversion.
#include "platform/ui/GridDataSource.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kovra::db {
class SchemaRegistry;
}
namespace kovra::ui {
class Grid;
}

class FrmSinALucroPlan : public QDialog {
    Q_OBJECT
public:
    explicit FrmSinALucroPlan(QWidget* parent = nullptr);
    int Muestra();
    bool IntroEmpresa();
    void CargaConversion();
    // Modify: the edit frame on the grid's current row.
    bool ModoEdicion();
    bool GrabaAsignacion();
    bool GeneraVistaPrevia();
    bool Acepta();
    // The delete button, after its question.
    bool BorraTodo();
    // Filter: the filter bar shown, or taken away with its conditions.
    void Filtro();
    void QuitaFiltros();
    // Print: the grid, landscape, after the page set-up.
    void Imprimir();
    // "Ayuda.": the conversion's help document.
    bool AbreAyuda();
    // Close and Escape: the edit, then the filter bar, then the window.
    void Cierra();
    // Closing without converting takes the preview away.
    void reject() override;
    // The tables to convert; null: the program's registry.
    const kovra::db::SchemaRegistry* Registro = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    long origen() const;
    bool simple() const;
    bool editando() const;
    void terminaEdicion();
    void columnasPlan();
    void reaplicaFiltro();
    QLineEdit *TxtEmp_, *TxtMPlan_, *TxtMPlan2_, *TxtMNom2_;
    QLabel *Lblemp_, *lblAyu_, *picAyu_;
    QComboBox* CmbTip_;
    QCheckBox *ChkSinAsin_, *ChkAsig_;
    kovra::ui::Grid* GPlan_;
    kovra::ui::GridDataSource datos_;
    kovra::ui::GridQuery consulta_;
    QPushButton *cmdModificar_, *cmdFiltro_, *cmdImprimir_, *cmdConvertir_, *cmdGrabar_;
    QWidget *FraDat_, *FrmBot_, *titulos_, *tipo_;
};
