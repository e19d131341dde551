#include "core/windows/ComunKovUfeCuentasUi.h"

#include "core/data/AperturaVentanas.h"
#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/ModComKovUfeRen.h"
#include "core/dialogs/FElegir.h"
#include "core/dialogs/ProgramWindows.h"

#include <QComboBox>
#include <QWidget>

namespace ComunKovUfe {

void AbreSubcuenta(const std::string& codigo, int tipo)
{
    if (kovra::dialogs::LoadedForms::indexOf(QStringLiteral("FrmSubCta")) >= 0) return;
    kovra::Ventanas::Propiedades v{{"MiSubCta", codigo}, {"EsTipo", std::to_string(tipo)}};
    kovra::Ventanas::Muestra("FrmSubCta", v);
}

void AbreCombinaExtracto(bool continuo, const std::string& cuentaInicial)
{
    kovra::Ventanas::Propiedades v{{"Continuo", kovra::Ventanas::Bandera(continuo)}, {"CuentaI", cuentaInicial}};
    kovra::Ventanas::Muestra("frmCombinaExtracto", v);
}

void AbreExtracto(const std::string& cuenta, int ejercicio)
{
    kovra::Ventanas::Propiedades v{{"mCta", cuenta}, {"miEjer", std::to_string(ejercicio)}};
    kovra::Ventanas::Muestra("FrmLextrac", v);
}

std::string DameTituloFrmSubCta()
{
    const int i = kovra::dialogs::LoadedForms::indexOf(QStringLiteral("FrmSubCta"));
    if (i < 0) return {};
    QWidget* ventana = kovra::dialogs::LoadedForms::at(i);
    for (QObject* hijo : ventana->findChildren<QObject*>())
        if (hijo->objectName().compare(QStringLiteral("TDes"), Qt::CaseInsensitive) == 0)
            return kovra::dialogs::textoControl(hijo).toStdString();
    return {};
}

std::string TextoActividad(QObject* centroInicial, QObject* centroFinal)
{
    return TextoActividad(kovra::dialogs::textoControl(centroInicial).toStdString(),
                          kovra::dialogs::textoControl(centroFinal).toStdString());
}

} // namespace ComunKovUfe

namespace kovra::ModComKovUfeRen {

void CargaSubclaves(QComboBox& lista, const std::string& clave, const std::string& clave193)
{
    lista.clear();
    for (const auto& s : Subclaves(clave, clave193)) lista.addItem(QString::fromStdString(s));
}

} // namespace kovra::ModComKovUfeRen
