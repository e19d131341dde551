#pragma once
// FrmNotApuntes "Notas Apuntes / SubCuenta": the read-only list of every
// journal line of the open year whose entry has a note, or of every
// subaccount with a note (journal/NotasApuntes.h), the note of the current
// row, printing on the report engine, and "Ir al Diario", which loads the
// journal window at the row's entry and closes this window.
#ifndef Q_MOC_RUN // the generator of the meta-objects does not read C++20 library headers
#include "journal/NotasApuntes.h"
#endif

#include <QDialog>
#include <filesystem>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kovra::report {
struct Listing;
}

namespace kovra::journal {

class FrmNotApuntes : public QDialog {
    Q_OBJECT
public:
    explicit FrmNotApuntes(QWidget* parent = nullptr);

    // 0 "Apuntes", 1 "SubCuentas".
    void CambiaTipo(int item);
    void Carga();
    void IrAlDiario();
    // The listing of the rows shown, as it prints.
    report::Listing Listado() const;
    // Print (to the printer), preview, or a PDF file.
    void Imprime(bool vista);
    void ImprimePdf(const std::filesystem::path& fichero);

    TipoNota tipo() const;
    const std::vector<FilaNota>& filas() const { return filas_; }

    QComboBox* CmbTipo = nullptr;
    QTableWidget* GNotAp = nullptr;
    QPlainTextEdit* TxtNot = nullptr;
    QLabel* LblCabe = nullptr;
    QPushButton* CmdIrDiario = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::vector<FilaNota> filas_;
};

} // namespace kovra::journal
