#include "companies/window/FrmConfirmacion.h"

#include "core/windows/ComunKovUfeVentanas.h"
#include "core/data/Globales.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/ZrCheck2.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kovra {
namespace {

QLabel* etiqueta(const QString& nombre, const QString& texto, QWidget* padre, bool cabecera = false)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setWordWrap(true);
    if (cabecera) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: #1f3f7f;"));
    }
    return l;
}

} // namespace

frmConfirmacion::frmConfirmacion(const QString& apli, QWidget* parent) : QDialog(parent), Apli(apli)
{
    setObjectName(QStringLiteral("frmConfirmacion"));
    setWindowTitle(QStringLiteral("Proceso Crítico"));
    // Fixed border, no minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);

    auto* label1 = etiqueta(QStringLiteral("Label1"), QStringLiteral("Generación de la estructura de la empresa "),
                            this, true);
    auto* lblTit = etiqueta(QStringLiteral("lblTit"), QStringLiteral("Atención: creando nueva empresa"), this, true);
    auto* lblEmpresa = etiqueta(QStringLiteral("LblEmpresa"), QStringLiteral("   Empresa: "), this);
    auto* lblmen = etiqueta(QStringLiteral("Lblmen"), QString(), this);
    auto* label5 = etiqueta(QStringLiteral("Label5"),
                            QStringLiteral("   ASEGÚRESE QUE ESTA EMPRESA ES DE NUEVA CREACIÓN."), this);
    auto* label2 = etiqueta(QStringLiteral("Label2"),
                            QStringLiteral("      Si no desea generar esta B.D. pulse el botón de cancelar"), this);
    auto* label3 = etiqueta(QStringLiteral("Label3"),
                            QStringLiteral("      Si está seguro del proceso marque la opción para confirmar la "
                                           "creación de la estructura y pulse aceptar"),
                            this);
    chkContinua_ = new ui::ZrCheck2(
        QStringLiteral("chkContinua"),
        QStringLiteral("Marque esta opción para confirmar la creación de la estructura ........."), this);
    cmdAceptar_ = new ui::RaZaviv2(QStringLiteral("cmdAceptar"), QStringLiteral("&Aceptar"), this);
    cmdSal_ = new ui::RaZaviv2(QStringLiteral("CmdSal"), QStringLiteral("Cancelar"), this);
    cmdAceptar_->setEnabled(false);

    auto* caja = new QVBoxLayout(this);
    for (QWidget* w : {static_cast<QWidget*>(label1), static_cast<QWidget*>(lblTit),
                       static_cast<QWidget*>(lblEmpresa), static_cast<QWidget*>(lblmen),
                       static_cast<QWidget*>(label5), static_cast<QWidget*>(label2), static_cast<QWidget*>(label3),
                       static_cast<QWidget*>(chkContinua_)})
        caja->addWidget(w);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(cmdAceptar_);
    botones->addWidget(cmdSal_);
    caja->addLayout(botones);

    if (Apli == QStringLiteral("C")) {
        lblEmpresa->setText(lblEmpresa->text() + QString::number(CodEmpresa) + QLatin1Char(' ') +
                            QString::fromStdString(NomEmpresa));
        lblmen->setText(QStringLiteral("    Al crear la estructura ") + QStringLiteral("del diario") +
                        QStringLiteral(" de la empresa se perderá la información ") +
                        QStringLiteral("guardada si ya existiera "));
    }

    connect(chkContinua_, &ui::ZrCheck2::changed, this,
            [this] { cmdAceptar_->setEnabled(chkContinua_->value() == 1); });
    connect(cmdAceptar_, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("SI");
        accept();
    });
    connect(cmdSal_, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("ESC");
        reject();
    });

    ComunKovUfe::CentrarFormulario(this, true);
    setFixedSize(sizeHint());
}

QString frmConfirmacion::Pregunta(const QString& apli)
{
    frmConfirmacion ventana(apli);
    ui::ModalRunner::exec(ventana);
    return ventana.Tag;
}

} // namespace kovra
