#include "journal/window/FrmCombinaExtracto.h"

#include "core/data/Mutilidades.h"
#include "core/dialogs/MutilidadesUi.h"
#include "platform/os/Interaction.h"
#include "platform/os/Paths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/txtLetras2.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace kovra::journal {

FrmCombinaExtracto::FrmCombinaExtracto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCombinaExtracto"));
    setWindowTitle(QStringLiteral("Combinar Apuntes"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* caja = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const char* textos[] = {" Cargar Plantilla  ", "Modificar Plantilla", "     Combinar      ", "      Salir        "};
    for (int i = 0; i < 4; ++i) {
        ToolG[i] = new QPushButton(QString::fromUtf8(textos[i]), this);
        ToolG[i]->setObjectName(QStringLiteral("ToolG%1").arg(i + 1));
        barra->addWidget(ToolG[i]);
    }
    caja->addLayout(barra);
    caja->addWidget(new QLabel(QStringLiteral("Combinar apuntes"), this));
    auto campo = [&]<typename Campo>(Campo* e, const QString& marco, const QString& nombre, const QString& tip) {
        auto* g = new QGroupBox(marco, this);
        auto* l = new QHBoxLayout(g);
        e->setParent(g);
        e->setObjectName(nombre);
        e->setToolTip(tip);
        l->addWidget(e);
        caja->addWidget(g);
        e->installEventFilter(this);
        return e;
    };
    TxtRuta = campo(new ui::txtLetras2, QStringLiteral(" Plantilla : "), QStringLiteral("TxtRuta"),
                    QStringLiteral("Plantilla para la combinación"));
    Txtmarca = campo(new QLineEdit, QStringLiteral("Rangos de la combinación"), QStringLiteral("Txtmarca"),
                     QStringLiteral("Marca extracto."));
    txtDestino = campo(new ui::txtLetras2, QStringLiteral(" Resultado : "), QStringLiteral("txtDestino"),
                       QStringLiteral("Carpeta donde se guardará el documento resultante."));
    // The search buttons of the two paths act only on an empty field, as
    // Enter in it does: a path typed stays until the user clears it.
    TxtRuta->setLupa(true);
    txtDestino->setLupa(true);
    connect(TxtRuta, &ui::txtLetras2::searchRequested, this, [this] {
        if (TxtRuta->text().isEmpty()) CargaPlantilla();
    });
    connect(txtDestino, &ui::txtLetras2::searchRequested, this, [this] {
        if (txtDestino->text().isEmpty()) valida(CampoCombinacion::Destino);
    });
    Txtmarca->setMaxLength(1);
    Txtmarca->setAlignment(Qt::AlignCenter);
    Txtmarca->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[A-Za-z]?")), Txtmarca));
    Txtmarca->setPlaceholderText(
        QStringLiteral("Seleccione la marca de los apuntes que desea incluir en la combinación ..............."));

    connect(ToolG[0], &QPushButton::clicked, this, &FrmCombinaExtracto::CargaPlantilla);
    connect(ToolG[1], &QPushButton::clicked, this, &FrmCombinaExtracto::ModificaPlantilla);
    connect(ToolG[2], &QPushButton::clicked, this, &FrmCombinaExtracto::EjecutaCombinacion);
    connect(ToolG[3], &QPushButton::clicked, this, &QDialog::close);

    ponAjustes(LeeAjustesCombinacion());
    std::error_code ec;
    ToolG[1]->setEnabled(!TxtRuta->text().isEmpty() &&
                         std::filesystem::is_regular_file(os::resolvePath(TxtRuta->text().toStdString()), ec));
}

AjustesCombinacion FrmCombinaExtracto::ajustes() const
{
    return {TxtRuta->text().toStdString(), Txtmarca->text().toUpper().toStdString(), txtDestino->text().toStdString()};
}

void FrmCombinaExtracto::ponAjustes(const AjustesCombinacion& a)
{
    TxtRuta->setText(QString::fromStdString(a.plantilla));
    Txtmarca->setText(QString::fromStdString(a.marca));
    txtDestino->setText(QString::fromStdString(a.destino));
}

void FrmCombinaExtracto::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Continuo && !mostrada_) {
        mostrada_ = true;
        EjecutaCombinacion();
    }
}

std::string FrmCombinaExtracto::EligePlantilla()
{
    QFileDialog dialogo(this, QStringLiteral("Plantilla"), QDir::homePath(),
                        QStringLiteral("Documentos de texto OpenDocument (*.odt *.ott)"));
    dialogo.setObjectName(QStringLiteral("DlgPlantilla"));
    dialogo.setFileMode(QFileDialog::ExistingFile);
    if (ui::ModalRunner::exec(dialogo) != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return {};
    return dialogo.selectedFiles().first().toStdString();
}

std::string FrmCombinaExtracto::EligeCarpeta(const std::string& titulo)
{
    return Mutilidades::EligeCarpeta(this, titulo);
}

void FrmCombinaExtracto::CargaPlantilla()
{
    TxtRuta->setText(QString::fromStdString(EligePlantilla()));
    ToolG[1]->setEnabled(!TxtRuta->text().isEmpty() && QFileInfo::exists(TxtRuta->text()));
}

void FrmCombinaExtracto::ModificaPlantilla()
{
    const std::string ruta = TxtRuta->text().toStdString();
    std::error_code ec;
    if (ruta.empty() || !std::filesystem::is_regular_file(os::resolvePath(ruta), ec)) {
        os::interaction().message("No existe el documento de word: \r\n" + ruta, 64, "");
        return;
    }
    // The template opens in the desktop's word processor, where the user
    // places the merge fields typed as «Campo».
    Mutilidades::AbrirFichero(ruta);
}

bool FrmCombinaExtracto::valida(CampoCombinacion campo)
{
    AjustesCombinacion a = ajustes();
    const bool bien = ValidaCombinacion(a, campo, *this);
    ponAjustes(a);
    if (!bien || campo == CampoCombinacion::Destino)
        (campo == CampoCombinacion::Plantilla ? TxtRuta : campo == CampoCombinacion::Marca ? Txtmarca : txtDestino)
            ->setFocus();
    return bien;
}

void FrmCombinaExtracto::EjecutaCombinacion()
{
    AjustesCombinacion a = ajustes();
    std::filesystem::path documento;
    if (kovra::journal::EjecutaCombinacion(CuentaI, a, *this, &documento) == ResultadoCombinacion::Hecha)
        documento_ = documento;
    ponAjustes(a);
    close();
}

void FrmCombinaExtracto::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool FrmCombinaExtracto::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (o == TxtRuta) {
                if (valida(CampoCombinacion::Plantilla)) focusNextChild();
                return true;
            }
            if (o == txtDestino) {
                valida(CampoCombinacion::Destino);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

} // namespace kovra::journal
