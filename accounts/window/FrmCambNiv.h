#pragma once
// FrmCambNiv, "Cambio de nivel": lengthens the subaccounts of a chosen
// company (subcuentas::CambiaNivel) after the confirmation FrmAlerCambNivel,
// which shows examples of the result; the progress list shows each table.
#include <QDialog>

namespace kovra::subcuentas {
struct CambioNivel;
}
namespace kovra::db {
class SchemaRegistry;
}

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;

class FrmAlerCambNivel : public QDialog {
    Q_OBJECT
public:
    FrmAlerCambNivel(const kovra::subcuentas::CambioNivel& cambio, QWidget* parent = nullptr);
    bool Aceptado = false;
    QTableWidget* Grid;
};

class FrmCambNiv : public QDialog {
    Q_OBJECT
public:
    explicit FrmCambNiv(QWidget* parent = nullptr);
    int Muestra();
    bool ValidaPaso(int paso, bool completa);
    bool Cambiar();
    bool Aceptado = false;
    // The tables to rewrite; null: the program's registry.
    const kovra::db::SchemaRegistry* Registro = nullptr;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    int nivel(QLineEdit* campo) const;
    QLineEdit *TxtEmp_, *TNiv_, *TNivDes_, *TRelleno_;
    QLabel *Lblemp_, *lblRelleno_;
    QListWidget* List1_;
};
