#pragma once
// The company master's small windows: the activity-code selector (FrmCnae),
// the co-owner quarterly percentage (FrmcalPro), the entry-screen settings
// (FrmConfigEnt) and the template copy (FrmCopiaTipo). Each is a thin view
// over companies/ArbolCnae and companies/Herramientas.
#include "companies/ArbolCnae.h"
#include "core/common/ModComKovUfeRenEntrada.h"

#include <QDialog>
#include <map>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kovra::companies {

class FrmCnae : public QDialog {
    Q_OBJECT
public:
    explicit FrmCnae(QWidget* parent = nullptr);
    std::string ValDev;

    QTreeWidget* TreeView1() const { return arbol_; }
    QLineEdit* Txtbus() const { return bus_; }
    void Buscar();
    void Siguiente();
    void ExpandeArbol(bool expandir);
    // A double click on the node of that index.
    void DobleClic(int indice);

private:
    void muestra(int indice);
    ArbolCnae datos_;
    std::vector<QTreeWidgetItem*> items_;
    QTreeWidget* arbol_;
    QLineEdit* bus_;
    QPushButton* cmdBus_;
    QPushButton* cmdSig_;
    QToolButton* cmdExp_;
};

class FrmcalPro : public QDialog {
    Q_OBJECT
public:
    explicit FrmcalPro(int tri, QWidget* parent = nullptr);
    int Tri = 1;
    QString Tag;
    void Calcula();
    void Acepta();

private:
    QLineEdit *dias1_, *dias2_, *por1_, *por2_, *resultado_;
    int diasTrimestre_ = 0;
};

class FrmConfigEnt : public QDialog {
    Q_OBJECT
public:
    explicit FrmConfigEnt(bool gastos, QWidget* parent = nullptr);
    bool Gastos = true;
    // Checks the accounts and stores the record; False leaves the window open.
    bool Graba();

private:
    bool compruebaCuenta(QLineEdit* campo, QLabel* titulo, const std::string& prefijo, bool desdeGrabar);
    ModComKovUfeRen::OpcionesEntrada registro_;
    std::map<std::string, QCheckBox*> marcas_;
    QLineEdit *ctaGto_, *ctaSup_;
    QLabel *tituloGto_, *tituloSup_;
};

class FrmCopiaTipo : public QDialog {
    Q_OBJECT
public:
    explicit FrmCopiaTipo(QWidget* parent = nullptr);
    void Traspasar();
    std::map<std::string, QCheckBox*> Casillas;

private:
    QProgressBar* progreso_;
};

// Registers the windows by name (Ventanas registry).
void InstalaVentanasHerramientas();

} // namespace kovra::companies
