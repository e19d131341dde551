#pragma once
// frmCombinaExtracto "Combinar Apuntes": the template, the mark letter and
// the destination folder of the statement-line merge (journal/CombinaExtracto.h),
// kept per user; "Combinar" writes the letter and closes the window. With
// `Continuo` the merge runs as soon as the window is shown.
#ifndef Q_MOC_RUN // the generator of the meta-objects does not read C++20 library headers
#include "journal/CombinaExtracto.h"
#include "platform/ui/txtLetras2.h"
#endif

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kovra::journal {

class FrmCombinaExtracto : public QDialog, private PreguntasCombinacion {
    Q_OBJECT
public:
    explicit FrmCombinaExtracto(QWidget* parent = nullptr);

    bool Continuo = false;
    std::string CuentaI;

    void CargaPlantilla();
    void ModificaPlantilla();
    // Merges and closes the window, whatever the outcome.
    void EjecutaCombinacion();
    const std::filesystem::path& Documento() const { return documento_; }

    // The two paths carry a search button (the field's magnifier).
    ui::txtLetras2* TxtRuta = nullptr;
    QLineEdit* Txtmarca = nullptr;
    ui::txtLetras2* txtDestino = nullptr;
    QPushButton* ToolG[4] = {};

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::string EligePlantilla() override;
    std::string EligeCarpeta(const std::string& titulo) override;
    AjustesCombinacion ajustes() const;
    void ponAjustes(const AjustesCombinacion& a);
    bool valida(CampoCombinacion campo);

    bool mostrada_ = false;
    std::filesystem::path documento_;
};

} // namespace kovra::journal
