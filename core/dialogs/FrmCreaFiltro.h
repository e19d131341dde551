#pragma once
// FrmCreaFiltro ("Establecer Filtro"): the user puts together up to five
// conditions on the fields of a row set (field, comparison, value, joined by
// "Y" or "O") to narrow the rows of the grid preview.
//
// Use: create one, set Registros, Muestra(), then, when Tag() is not empty,
// show TextoCondicion and apply Filtro to the row set (RowSet::setFilter).
// Tag() is the expression in the row-set filter syntax
// ("([Importe] > 100 AND [Nombre] LIKE '%abc%')"), kept for display and
// logs; Filtro is the same conditions as typed criteria, an OR of AND-groups
// (AND binds closer than OR). What the user types is a value, never part of
// an expression that is run: '%', '_' and '*' typed in a value are literal.
#include "platform/db/RowSet.h"

#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QGroupBox;
class QPushButton;

namespace kovra::ui {
class txtLetras2;
class txtFec2;
class txtNum2;
class RaZaviv2;
} // namespace kovra::ui

class FrmCreaFiltro : public QDialog {
    Q_OBJECT
public:
    static constexpr int Filas = 5;

    explicit FrmCreaFiltro(QWidget* parent = nullptr);
    ~FrmCreaFiltro() override;

    // Set by the caller before showing: the fields offered and their types.
    const kovra::db::RowSet* Registros = nullptr;
    // The conditions in words, for the caller to show.
    QString TextoCondicion;
    // The finished conditions; empty when cancelled.
    kovra::db::RowFilter Filtro;
    QString Tag() const { return tag_; }

    int Muestra();

    // "N" number, "F" date, "C" text, "" any other type (treated as a number).
    static QString ClaseCampo(int tipo);
    static QString NombreCampo(const QString& nombre) { return nombre; }
    // A number as the filter expression writes it: its first comma a point.
    static QString NumeroFiltro(const QString& valor);

    // ---- what the user does ----
    void Aceptar();
    void Cancelar();
    void BorrarTodo();
    void SiguienteFila(int fila); // Enter in the value field of a row

    // ---- controls, for the window's users and tests ----
    QComboBox* cboCampo1(int i) const { return campo_[i]; }
    QComboBox* cbotxtComp1(int i) const { return comparacion_[i]; }
    QComboBox* cboUnion1(int i) const { return union_[i]; }
    kovra::ui::txtLetras2* Txtvalor(int i) const { return texto_[i]; }
    kovra::ui::txtFec2* Tfec(int i) const { return fecha_[i]; }
    kovra::ui::txtNum2* Tnum(int i) const { return numero_[i]; }
    QPushButton* cmdAceptar() const;
    QPushButton* cmdBorrar() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activar();
    void eligeCampo(int fila);
    QString claseDe(const QString& campo) const;
    int tipoDe(const QString& campo) const;
    int tamanoDe(const QString& campo) const;
    QWidget* valorVisible(int fila) const;

    std::array<QComboBox*, Filas> campo_{};
    std::array<QComboBox*, Filas> comparacion_{};
    std::array<QComboBox*, Filas - 1> union_{};
    std::array<kovra::ui::txtLetras2*, Filas> texto_{};
    std::array<kovra::ui::txtFec2*, Filas> fecha_{};
    std::array<kovra::ui::txtNum2*, Filas> numero_{};
    QGroupBox* marco_ = nullptr;
    kovra::ui::RaZaviv2* aceptar_ = nullptr;
    kovra::ui::RaZaviv2* cancelar_ = nullptr;
    kovra::ui::RaZaviv2* borrar_ = nullptr;
    QString tag_;
    bool activada_ = false;
    bool cargando_ = false;
};
