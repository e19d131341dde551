#pragma once
// A small company chooser that lets the start-up run end to end until the
// company chooser of the companies library takes its place (through
// MMain::enganches().MuestraElegirEmpresa). It lists the companies of this
// program that are active in the open year and that the user may open,
// from the companies table joined to the directory, and opens the one
// chosen (double click, Enter or the main window's "Entrar" button) through
// the company opening, ComunC::AbrirEmpresa. Escape ends the
// program through the main window's closing routine.
//
// Without the companies tables (an installation whose companies schema is
// not there yet) the list is empty.
#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;

namespace kovra {
namespace ui {
class Grid;
}

namespace provisional {

class FElegirEmpresa : public QWidget {
    Q_OBJECT
public:
    struct Fila {
        long codigo = 0;
        std::string nombre;
        std::string cif;
        int nivel = 0;
        std::string tipo;
    };
    // The companies the user may open in the open year, by code.
    static std::vector<Fila> Empresas();

    static FElegirEmpresa* Muestra();
    static FElegirEmpresa* instancia();
    ~FElegirEmpresa() override;

    void Cargar();
    // Opens the company of the current row.
    void AbreEmp();
    void Cerrar();
    // What the first activation does with the company of the command line.
    void PrimeraActivacion();

    ui::Grid* GEmp() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    FElegirEmpresa();

    ui::Grid* grid_;
    QLabel* label3_;
    bool primera_ = true;
};

} // namespace provisional
} // namespace kovra
