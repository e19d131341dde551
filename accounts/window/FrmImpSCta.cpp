#include "accounts/window/FrmImpSCta.h"

#include "accounts/ImportaEmpresa.h"
#include "core/dialogs/Elegir.h"
#include "core/windows/ComunKovUfeMensajes.h"
#include "platform/db/DbError.h"
#include "platform/db/Schema.h"
#include "platform/ui/ModalRunner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kovra;

FrmImpSCta::FrmImpSCta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImpSCta"));
    setWindowTitle(QStringLiteral("Importación de Plan y Subcuentas"));
    auto* v = new QVBoxLayout(this);
    auto* cabe = new QLabel(QStringLiteral("Importación de Plan y Subcuentas"));
    cabe->setObjectName(QStringLiteral("LblCabe"));
    v->addWidget(cabe);
    auto* f = new QHBoxLayout;
    f->addWidget(new QLabel(QStringLiteral("Empresa Origen..")));
    TxtEmp1_ = new QLineEdit;
    TxtEmp1_->setObjectName(QStringLiteral("TxtEmp1"));
    TxtEmp1_->setMaxLength(4);
    TxtEmp1_->setAlignment(Qt::AlignRight);
    TxtEmp1_->setToolTip(QStringLiteral(
        "Código de la empresa. [Enter] -> Elegir.   [Caracter]-> Selec. Especifíca.  [F2] -> Código a crear."));
    f->addWidget(TxtEmp1_);
    v->addLayout(f);
    auto* b = new QHBoxLayout;
    auto* importar = new QPushButton(QStringLiteral("Importar"));
    importar->setObjectName(QStringLiteral("cmdImportar"));
    auto* salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("cmdSalir"));
    for (auto* x : {importar, salir}) {
        x->setAutoDefault(false);
        b->addWidget(x);
    }
    v->addLayout(b);
    connect(importar, &QPushButton::clicked, this, [this] { Importar(); });
    connect(TxtEmp1_, &QLineEdit::returnPressed, this, [this] { Importar(); });
    connect(salir, &QPushButton::clicked, this, [this] { reject(); });
}

int FrmImpSCta::Muestra() { return ui::ModalRunner::exec(*this); }

bool FrmImpSCta::Valida()
{
    Elegir::EligeEmpresa(TxtEmp1_, false, true, false);
    if (TxtEmp1_->text().trimmed().isEmpty()) {
        TxtEmp1_->setFocus();
        return false;
    }
    const std::string mensaje = subcuentas::ValidaOrigenImportacion(TxtEmp1_->text().trimmed().toLong());
    if (!mensaje.empty()) {
        ComunKovUfe::MensajeBox(QString::fromStdString(mensaje), 0);
        TxtEmp1_->setFocus();
        return false;
    }
    return ComunKovUfe::MensajeBox(QStringLiteral("Este proceso borrará el plan y las subcuentas existente ¿Está seguro de "
                                                  "realizar el proceso de importación?"),
                                   292) == 6;
}

bool FrmImpSCta::Importar()
{
    if (!Valida()) return false;
    if (!ComunKovUfe::PideClave(QStringLiteral("Teclee la clave de borrado"), 16, QStringLiteral("Borrado"))) return false;
    try {
        subcuentas::ImportaPlanSubcuentas(TxtEmp1_->text().trimmed().toLong(), db::schemaRegistry());
    } catch (const db::DbError&) {
        return false; // shown by the data layer; nothing was replaced
    }
    ComunKovUfe::MensajeBox(QStringLiteral("Proceso de Importación Terminado"), 0);
    accept();
    return true;
}
