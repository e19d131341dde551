#pragma once
// FrmPanAyuda: the help panel, a child window of the main window with two
// trees, "Documentos" (the manual, the frequent questions, the courses) and
// "Vídeos" (the help site's video page). A click on a node opens it
// (ModAyuda). While the panel is open the window loaded just before it is
// disabled (the main window itself never is); closing the panel (its close
// picture or Escape) enables that window again. There is one panel.
#include <QFrame>
#include <QPointer>

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace kovra {

class FrmPanAyuda : public QFrame {
    Q_OBJECT
public:
    // Shows the panel without waiting (brings the open one forward).
    static FrmPanAyuda* Muestra();
    static FrmPanAyuda* instancia();
    ~FrmPanAyuda() override;

    QTreeWidget* TreeD() const { return treeD_; }
    QTreeWidget* TreeV() const { return treeV_; }
    // Closes the panel (its close picture and Escape).
    void Cierra();
    // A click on a node.
    void NodoPulsado(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FrmPanAyuda();
    void habilitaAnterior();

    QTreeWidget* treeD_;
    QTreeWidget* treeV_;
    QLabel* imgSal_;
    QPointer<QWidget> anterior_;
    bool cerrado_ = false;
};

} // namespace kovra
