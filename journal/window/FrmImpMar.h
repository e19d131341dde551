#pragma once
// FrmImpMar: marks or unmarks, with one letter, the journal lines of the
// open year in a range of dates or of entries (journal/MarcasRango.h). The
// export window opens it modeless from "Marcar" or "Desmarcar" and is told
// through `AlCambiar` when it closes after a marking, to requery its view.
#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kovra::journal {

class FrmImpMar : public QDialog {
    Q_OBJECT
public:
    explicit FrmImpMar(bool marcar, QWidget* parent = nullptr);

    const bool Marcar;
    bool HayCambios = false;
    std::function<void()> AlCambiar;

    // Item 0 "FECHAS", 1 "APUNTES": shows its fields with their defaults.
    void EligeRango(int item);
    void MarcarApuntes();

    QComboBox* cmbRango = nullptr;
    QDateEdit* FecIni = nullptr;
    QDateEdit* FecFin = nullptr;
    QLineEdit* ApIni = nullptr;
    QLineEdit* ApFin = nullptr;
    QLineEdit* TxtMarca = nullptr;
    QPushButton* BotonAccion = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* fechas_ = nullptr;
    QWidget* apuntes_ = nullptr;
};

} // namespace kovra::journal
