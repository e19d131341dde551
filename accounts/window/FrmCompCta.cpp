#include "accounts/window/FrmCompCta.h"

#include "core/data/Globales.h"
#include "core/dialogs/ComGrid.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The grid's columns and headings; the origin shown by name for the known keys.
const char* const kConsulta =
    "SELECT CASE clave WHEN 'E' THEN 'Empre' WHEN 'T' THEN 'Traba' WHEN 'C' THEN 'Econo' ELSE clave END AS [Origen], "
    "cuenta AS [Subcta], nombre AS [Título], banco AS [Banco], cta AS [Cuenta], des AS [Incidencia] "
    "FROM compcc WHERE usu = ?";

} // namespace

FrmCompCta::FrmCompCta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmCompCta"));
    setWindowTitle(QStringLiteral("Listado de incidencias en la adaptación de cuentas bancarias"));
    auto* raiz = new QVBoxLayout(this);
    auto* cabeza = new QHBoxLayout;
    auto* titulo = new QLabel(QStringLiteral("Listado de incidencias"));
    CmbOri_ = new QComboBox;
    CmbOri_->setObjectName(QStringLiteral("CmbOri"));
    CmbOri_->addItems({QStringLiteral("D - Todos"), QStringLiteral("E - Empresas"), QStringLiteral("T - Trabajadores"),
                       QStringLiteral("C - Económicos")});
    cabeza->addWidget(titulo, 1);
    cabeza->addWidget(new QLabel(QStringLiteral("Origen....")));
    cabeza->addWidget(CmbOri_);
    raiz->addLayout(cabeza);
    GDat_ = new kovra::ui::Grid;
    GDat_->setObjectName(QStringLiteral("GDat"));
    raiz->addWidget(GDat_, 1);
    Dat_.setGrid(GDat_);
    auto* pie = new QHBoxLayout;
    Lblnum_ = new QLabel;
    Lblnum_->setObjectName(QStringLiteral("Lblnum"));
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"));
    imprimir->setObjectName(QStringLiteral("CmdImp"));
    auto* salir = new QPushButton(QStringLiteral("Salir"));
    salir->setObjectName(QStringLiteral("CmdSal"));
    pie->addWidget(Lblnum_, 1);
    pie->addWidget(imprimir);
    pie->addWidget(salir);
    raiz->addLayout(pie);
    connect(imprimir, &QPushButton::clicked, this, [this] { Imprime(); });
    connect(salir, &QPushButton::clicked, this, &QDialog::reject);
    connect(CmbOri_, &QComboBox::activated, this, [this] { Filtra(CmbOri_->currentText().left(1)); });

    kovra::ComGrid::ConfiguraGrid(*GDat_, 0, false, 0, false);
    kovra::ComGrid::EnlazaAdodc(Dat_, {kConsulta, {kovra::SufijoPuesto}}, kovra::CadenaConexionEmpresa, false);
    Lblnum_->setText(QStringLiteral("Nº de registros ") + QString::number(filas()));
}

int FrmCompCta::Muestra() { return kovra::ui::ModalRunner::exec(*this); }

int FrmCompCta::filas() const
{
    auto& datos = const_cast<kovra::ui::GridDataSource&>(Dat_);
    return datos.isOpen() ? static_cast<int>(datos.recordset().recordCount()) : 0;
}

void FrmCompCta::Filtra(const QString& clave)
{
    std::string sql = kConsulta;
    kovra::db::Params p{kovra::SufijoPuesto};
    if (clave != QLatin1String("D")) {
        sql += " AND clave = ?";
        p.push_back(clave.toStdString());
    }
    kovra::ComGrid::EnlazaAdodc(Dat_, {sql, p}, kovra::CadenaConexionEmpresa, true);
    if (GDat_->isVisible()) GDat_->setFocus();
}

void FrmCompCta::Imprime()
{
    const std::string titulo = "Incidencias en la adaptación de ctas bancarias. Empresa: " + std::to_string(kovra::CodEmpresa) +
                               " - " + kovra::NomEmpresa;
    kovra::ComGrid::ImprimeGrid(*GDat_, false, titulo, titulo, "H");
}

void FrmCompCta::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
