#pragma once
// frmBuscaDoc "Seleccione el documento a adjuntar": picks the file to attach
// to a journal entry. It opens on the third party's folder of the
// document-manager tree; when that folder lists files it offers them to be
// attached where they lie (document-manager mode), otherwise, or on request,
// a folder tree of the machine (Qt's file-system model) with its places
// (home, documents, mounted volumes, "Otros sitios…") from which a file is
// copied or moved into the tree (other-places mode). It only chooses: it
// reports `Accion`, the file name (`Tag`) and its folder (`RutaDoc`) and
// hides itself; the caller reads them.
#ifndef Q_MOC_RUN // the generator of the meta-objects does not read C++20 library headers
#include "journal/BuscaDocReglas.h"
#endif

#include <QDialog>
#include <string>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;

namespace kovra::journal {

class FrmBuscaDoc : public QDialog {
    Q_OBJECT
public:
    explicit FrmBuscaDoc(QWidget* parent = nullptr);

    // In: the third party's NIF. Out: "ADJUNTAR", "COPIAR", "MOVER", "ESC"
    // or "" (closed by its box), the file's name and its folder.
    std::string dni;
    std::string Accion;
    std::string Tag;
    std::string RutaDoc;

    // The opening step (run when shown).
    void Abre();
    bool ModoGestor() const { return modoGestor_; }
    void PonModoGestor(bool gestor);
    // Lists CarpetaActual; true when some file was listed.
    bool CargarFicheros();
    void IrACarpeta(const std::string& carpeta);
    const std::string& CarpetaActual() const { return carpetaActual_; }
    std::string CarpetaTercero() const;
    // The list's file names in list order.
    std::vector<std::string> Nombres() const;
    // Sorts by a column as a click on its header does (1 "Fichero", 2 "Fecha").
    void OrdenaColumna(int columna);
    void Busca(const QString& texto);
    void VerDocumento();
    void Elige(const std::string& accion);
    void IrAUbicacion(int item);

    QTreeWidget* LstFicheros = nullptr;
    QTreeView* ArbolCarpetas = nullptr;
    QComboBox* CmbUbicaciones = nullptr;
    QCheckBox* ChkTipo[4] = {};
    QLineEdit* TxtBuscar = nullptr;
    QPushButton* CmdVer = nullptr;
    QPushButton* CmdAdjuntar = nullptr;
    QPushButton* CmdCopiar = nullptr;
    QPushButton* CmdMover = nullptr;
    QPushButton* CmdSalir = nullptr;
    QPushButton* CmdModo = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void otrasUbicaciones();
    void cargarUnidades();
    void carpetaCambiada(const QString& ruta);

    QFileSystemModel* modeloCarpetas_ = nullptr;
    QGroupBox* marcoCarpetas_ = nullptr;
    std::string carpetaActual_;
    bool modoGestor_ = true;
    bool abierta_ = false;
    bool descendente_ = false;
    bool moviendoArbol_ = false;
};

} // namespace kovra::journal
