#pragma once
// frmSelRuta ("Seleccione la carpeta"): asks for the folder of the invoice
// documents and stores it as [General] RutaConf of "Kovra.ini" in the
// parent of the data folder, the key the electronic-invoice window reads.
// The opener shows it modally and reads Miruta: the folder accepted, or
// empty when the user left (Escape) or cancelled the folder picker. A typed
// folder that does not exist is refused and nothing is stored. The folder
// is stored exactly as typed or picked.
#include <QDialog>

namespace kovra {
namespace ui {
class txtLetras2;
}

class frmSelRuta : public QDialog {
    Q_OBJECT
public:
    explicit frmSelRuta(QWidget* parent = nullptr);

    QString Miruta;

    // The settings file: CarpetaDatos cut at its last "\" and "\Kovra.ini".
    static std::string FicheroAjustes();

    // Enter in the folder box.
    void Intro();
    // The box's search button (also Enter in an empty box).
    void Busca();
    void Sale();

    ui::txtLetras2* txtCarpeta() const { return txtCarpeta_; }

protected:
    void reject() override;

private:
    void guarda(const QString& carpeta);
    ui::txtLetras2* txtCarpeta_;
};

} // namespace kovra
