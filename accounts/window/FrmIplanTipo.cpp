#include "accounts/window/FrmIplanTipo.h"

#include "accounts/ImportaTipo.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

FrmIplanTipo::FrmIplanTipo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmIplanTipo"));
    setWindowTitle(QStringLiteral("Importar Ficheros Tipo a la empresa "));
    auto* raiz = new QVBoxLayout(this);
    auto* marco = new QGroupBox(QStringLiteral("Seleccione los Ficheros a traspasar "));
    auto* m = new QVBoxLayout(marco);
    const auto marca = [&](const char* nombre, const QString& titulo) {
        auto* c = new QCheckBox(titulo);
        c->setObjectName(QString::fromLatin1(nombre));
        m->addWidget(c);
        return c;
    };
    ChkCon_ = marca("ChkCon", QStringLiteral("Fichero de Conceptos"));
    ChkPlan_ = marca("ChkPlan", QStringLiteral("Fichero del Plan de Cuentas"));
    ChkSub_ = marca("ChkSub", QStringLiteral("Fichero de Subcuentas"));
    ChkPre_ = marca("ChkPre", QStringLiteral("Asientos Predefinidos"));
    ChkPreCel_ = marca("ChkPreCel", QStringLiteral("Asientos Predefinidos Celdas"));
    ChkFijos_ = marca("ChkFijos", QStringLiteral("Fichero de Asientos Fijos"));
    raiz->addWidget(marco);
    auto* barra = new QHBoxLayout;
    auto* importar = new QPushButton(QStringLiteral("Importar"));
    importar->setObjectName(QStringLiteral("cmdImportar"));
    auto* salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("cmdSalir"));
    barra->addStretch();
    barra->addWidget(importar);
    barra->addWidget(salir);
    raiz->addLayout(barra);
    connect(importar, &QPushButton::clicked, this, [this] { Importar(); });
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    const bool bloqueado = kovra::subcuentas::ClsImportaTipo().PlanBloqueado();
    ChkPlan_->setEnabled(!bloqueado);
    ChkSub_->setEnabled(!bloqueado);
}

int FrmIplanTipo::Muestra() { return kovra::ui::ModalRunner::exec(*this); }

bool FrmIplanTipo::Importar()
{
    kovra::subcuentas::ClsImportaTipo i;
    i.Conceptos = ChkCon_->isChecked();
    i.Plan = ChkPlan_->isChecked();
    i.Subcuentas = ChkSub_->isChecked();
    i.Predefinidos = ChkPre_->isChecked();
    i.PredefinidosCeldas = ChkPreCel_->isChecked();
    i.Fijos = ChkFijos_->isChecked();
    if (!i.Importar()) {
        if (!(i.Conceptos || i.Plan || i.Subcuentas || i.Predefinidos || i.PredefinidosCeldas || i.Fijos)) ChkCon_->setFocus();
        return false;
    }
    accept();
    return true;
}
