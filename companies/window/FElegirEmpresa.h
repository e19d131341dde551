#pragma once
// FElegirEmpresa: the company chooser, the first window after start-up and
// the road into every company. Its list is companies/ElegirEmpresa (the
// statement); the grid's filter bar and header sort are ComGrid's. Its menu
// bar is its own: each item runs a command of the registry
// ("FElegirEmpresa.<item>_Click"), and shows disabled while nobody has
// registered the window it opens.
#include <QPointer>
#include <QWidget>

class QCheckBox;
class QLabel;
class QMenuBar;

namespace kovra {
namespace ui {
class Grid;
class GridDataSource;
} // namespace ui

namespace companies {

class FElegirEmpresa : public QWidget {
    Q_OBJECT
public:
    // Shows the chooser (one instance; showing it again raises it).
    static FElegirEmpresa* Muestra();
    static FElegirEmpresa* instancia();
    ~FElegirEmpresa() override;

    void Cargar(int columna, bool cambia);
    void AbreEmp();
    void Cerrar();
    void PrimeraActivacion();

    ui::Grid* GEmp() const { return grid_; }
    ui::GridDataSource* DatEmp() const { return datos_; }
    QCheckBox* chkRecientes() const { return recientes_; }
    QMenuBar* Menu() const { return menu_; }
    QLabel* Lblver() const { return lblver_; }

protected:
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    FElegirEmpresa();
    void creaMenus();
    bool hayFiltros();

    ui::Grid* grid_;
    ui::GridDataSource* datos_;
    QCheckBox* recientes_;
    QLabel* label3_;
    QLabel* lblver_;
    QMenuBar* menu_;
    int columnaOrden_ = 0;
    bool primera_ = true;
};

// Makes the chooser the start-up's chooser and registers the chooser's own
// commands (open, close, the messages of the items not offered in this
// edition, the surcharge process, the principal addresses, the tax-forms
// hand-over and the web links).
void InstalaElegirEmpresa();

} // namespace companies
} // namespace kovra
