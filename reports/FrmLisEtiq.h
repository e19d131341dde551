#pragma once
// FrmLisEtiq ("Listado de etiquetas de empresas"): address labels for a range
// of companies on one of six label sheets, in a chosen font size, previewed
// or printed through the report runner. The company chooser opens it modeless.
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;

class FrmLisEtiq : public QWidget {
    Q_OBJECT
public:
    explicit FrmLisEtiq(QWidget* parent = nullptr);
    // Opens the window as the chooser's "Etiquetas" does: a child of the
    // main window centred in it (a window of its own when there is no main
    // window), deleted when it closes.
    static FrmLisEtiq* Muestra();
    ~FrmLisEtiq() override;

    void CargaFormatos();
    bool ValidaDatos();
    void GeneraEtiquetas(bool vista);

    // The company lookup of a code field (Enter, or the button beside it):
    // given the field's text, the chosen company's code and name, or nothing
    // when the user gave up. The default is the program's company list
    // (Elegir::EligeEmpresa); another one may be installed in its place.
    struct Empresa {
        QString codigo;
        QString nombre;
    };
    using EligeEmpresa = std::function<std::optional<Empresa>(const QString& texto)>;
    static void setEligeEmpresa(EligeEmpresa elige);  // nullptr restores the default
    // The name of a company code ("" when there is none), for the labels
    // beside the code fields.
    using NombreEmpresa = std::function<QString(const QString& codigo)>;
    static void setNombreEmpresa(NombreEmpresa nombre);

    QGroupBox* Frame1 = nullptr;
    QLineEdit* TxtEmp1 = nullptr;
    QLineEdit* TxtEmp2 = nullptr;
    QToolButton* CmdEmp1 = nullptr;
    QToolButton* CmdEmp2 = nullptr;
    QLabel* Lblemp1 = nullptr;
    QLabel* Lblemp2 = nullptr;
    QCheckBox* ChkEmpBaja = nullptr;
    QComboBox* CmbTam = nullptr;
    QComboBox* CmbForma = nullptr;
    QToolBar* Zrtool1 = nullptr;
    QLabel* zrAyu = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void cierra();
    void eligeEmpresa(QLineEdit* campo, QLabel* etiqueta);
};
