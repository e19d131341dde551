#pragma once
// FrmPunMasDia, "Punteo de Máscaras con diario": ticks the profit-and-loss or
// the balance-sheet mask against the open year's journal and reports the
// accounts the mask misses. One check per opening: it closes after it.
#include <QDialog>

class QComboBox;

namespace kovra::journal {

class FrmPunMasDia : public QDialog {
    Q_OBJECT
public:
    explicit FrmPunMasDia(QWidget* parent = nullptr);
    int Muestra();
    void Puntear();
    QComboBox* CmbMas = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

} // namespace kovra::journal
