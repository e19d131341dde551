#pragma once
// FrmPideRet: the withholding prompt ("Retención"), a thin view over
// PideRetForm. Enter in the key list, the accept button, Page Down and the
// close box all hand the values back; the arrow and paging keys never move
// the chosen key.
#ifndef Q_MOC_RUN
#include "journal/PostingUi.h"
#endif

#include <QDialog>

class QComboBox;
class QLabel;
class QGroupBox;

namespace kovra::ui {
class txtNum2;
}

namespace kovra::vatline {

class PideRetForm;

class FrmPideRet : public QDialog {
    Q_OBJECT
public:
    FrmPideRet(PideRetForm& form, QWidget* parent = nullptr);
    void Refresca();
    void reject() override;

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Acepta();

    PideRetForm& form_;
    QLabel* cabe_ = nullptr;
    QGroupBox* marco_ = nullptr;
    QLabel* lblClave_ = nullptr;
    QComboBox* claves_ = nullptr;
    QLabel* lblBase_ = nullptr;
    QLabel* lblPor_ = nullptr;
    ui::txtNum2* base_ = nullptr;
    ui::txtNum2* por_ = nullptr;
    ui::txtNum2* cuota_ = nullptr;
    QLabel* titulo_ = nullptr;
    QLabel* aviso_ = nullptr;
    bool refrescando_ = false;
};

// The prompt of kind `tipo` with the caller's values; what it hands back.
RespuestaRetencion MuestraPideRetencion(const std::string& tipo, const std::string& clave, double bret, double pret,
                                        double cuoret);

} // namespace kovra::vatline
