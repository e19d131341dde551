#pragma once
// FelegirXml ("Selección"): picks one code of a tax-agency catalogue
// (LeeXmlAeat). The caller sets Tipo, shows the window modally and reads
// ValorDev (empty when the user left without choosing). The user finds a
// row by typing the beginning of its name: a letter is only taken while
// some name still begins with the text typed so far.
//
//   Tipo                        rows
//   "PAISES"                    CatPaises
//   "SIGLAS"                    CatSiglas
//   "PAISES INTRACOMUNITARIOS"  CatPaisesIntra
//   "REGISTROS MERCANTILES"     CatRegistros
//   "PROVINCIAS"                CatProvincias
//   "PROVIN99", "PROVIN98"      CatProvincias and 99 / 98 "NO RESIDENTES"
//   "TIPOSVIA"                  CatTiposVia
//   "PROVINCIAS Y PAISES"       CatProvinciasPaises
//   "PARAISOS FISCALES"         CatParaisos
//   anything else               no rows
#include <QDialog>

class QLabel;
class QTreeWidget;

namespace kovra {
namespace ui {
class txtLetras2;
}

class FelegirXml : public QDialog {
    Q_OBJECT
public:
    explicit FelegirXml(const QString& tipo, QWidget* parent = nullptr);

    const QString Tipo;
    QString ValorDev;

    // " SELECCION DE " and the catalogue ("PROVINCIAS" for every PROVIN...).
    static QString Cabecera(const QString& tipo);

    // Copies the code of the selected row (if any) and hides the window.
    void Acepta();
    // Empties ValorDev and hides the window.
    void Sale();
    // Selects the first row whose name begins with the text (any case); the
    // first row for an empty text. False, changing nothing, when none does.
    bool Busca(const QString& texto);

    QTreeWidget* ListView1() const { return lista_; }
    ui::txtLetras2* Txtbus() const { return txtbus_; }

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void llena();
    void teclaPulsada(int& tecla);
    void teclaSoltada(int tecla);

    QLabel* lbltit_;
    ui::txtLetras2* txtbus_;
    QTreeWidget* lista_;
};

} // namespace kovra
