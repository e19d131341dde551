#include "journal/window/Frmconce.h"

#include "core/dialogs/ComGrid.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Zrtool.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kovra::journal {

namespace {
const char* const kCampos[] = {"con_cod", "con_nom", "con_esp"};
const char* const kAyudaGrid = "[Ins]- Añadir [Enter]- Modificar [Supr]- Borrar [F3]- Filtro";
} // namespace

Frmconce::Frmconce(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmconce"));
    setWindowTitle(QStringLiteral("Mantenimiento de Conceptos"));
    auto* raiz = new QVBoxLayout(this);
    tool_ = new ui::Zrtool(QStringLiteral("Zrtool1"), this);
    tool_->setVisibleant(false);
    tool_->setVisiblesig(false);
    raiz->addWidget(tool_);
    auto* cabeza = new QLabel(QStringLiteral("Mantenimiento de Conceptos"));
    lbltipo_ = new QLabel(QStringLiteral("CONCEPTOS TIPO"));
    lbltipo_->setObjectName(QStringLiteral("Lbltipo"));
    raiz->addWidget(cabeza);
    raiz->addWidget(lbltipo_);
    grid_ = new ui::Grid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setColumnCount(3);
    const QString titulos[] = {QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Espera")};
    const int anchos[] = {70, 380, 60};
    for (int c = 0; c < 3; ++c) {
        grid_->column(c).setCaption(titulos[c]);
        grid_->column(c).setWidth(anchos[c]);
    }
    grid_->installEventFilter(this);
    raiz->addWidget(grid_, 1);
    fraDat_ = new QWidget;
    fraDat_->setObjectName(QStringLiteral("FraDat"));
    auto* f = new QFormLayout(fraDat_);
    tcod_ = new QLineEdit;
    tcod_->setObjectName(QStringLiteral("Tcod"));
    tcod_->setValidator(new QIntValidator(0, 9999, tcod_));
    tcod_->setMaxLength(4);
    tcod_->setToolTip(QStringLiteral("Teclee Código de concepto"));
    tnom_ = new QLineEdit;
    tnom_->setObjectName(QStringLiteral("Tnom"));
    tnom_->setMaxLength(50);
    tnom_->setToolTip(QStringLiteral("Teclee la descripción del concepto"));
    tesp_ = new QLineEdit;
    tesp_->setObjectName(QStringLiteral("Tesp"));
    tesp_->setMaxLength(1);
    tesp_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[SsNn]?")), tesp_));
    tesp_->setToolTip(
        QStringLiteral("S - Al pedir el concepto se hará una pausa para complementarlo  N - No se hará pausa"));
    f->addRow(QStringLiteral("Código"), tcod_);
    f->addRow(QStringLiteral("Descripción"), tnom_);
    f->addRow(QStringLiteral("Espera"), tesp_);
    raiz->addWidget(fraDat_);
    ayuda_ = new QLabel;
    ayuda_->setObjectName(QStringLiteral("LblAyuda"));
    raiz->addWidget(ayuda_);

    connect(tool_, &ui::Zrtool::buttonClicked, this, [this](int b) {
        switch (b) {
        case ui::Zrtool::Add: Anadir(); break;
        case ui::Zrtool::Modify: Modificar(); break;
        case ui::Zrtool::Delete: Borrar(); break;
        case ui::Zrtool::Save: Grabar(); break;
        case ui::Zrtool::Filter: Filtro(); break;
        case ui::Zrtool::Print: Imprimir(); break;
        case ui::Zrtool::Close: Cerrar(); break;
        default: break;
        }
    });
    connect(grid_, &ui::Grid::headClick, this, [this](int c) {
        descendente_ = c == columna_ ? !descendente_ : false;
        Carga(c);
    });
    connect(grid_, &ui::Grid::dblClick, this, [this] {
        if (tool_->modificar()) Modificar();
    });
    connect(grid_, &ui::Grid::filterChange, this, [this] { Carga(columna_); });
    connect(tcod_, &QLineEdit::returnPressed, this, [this] {
        if (conceptos_ && conceptos_->CompruebaCodigo(tcod_->text().toLongLong())) tnom_->setFocus();
    });
    connect(tnom_, &QLineEdit::returnPressed, this, [this] {
        if (ClsConceptos::CompruebaTexto(tnom_->text().toStdString())) tesp_->setFocus();
    });
    connect(tesp_, &QLineEdit::returnPressed, this, [this] { Grabar(); });
}

Frmconce::~Frmconce() = default;

int Frmconce::Muestra() { return ui::ModalRunner::exec(*this); }

void Frmconce::inicia()
{
    conceptos_ = std::make_unique<ClsConceptos>(EsTipo);
    lbltipo_->setVisible(EsTipo);
    fraDat_->hide();
    Carga(0);
    aNavegar();
}

void Frmconce::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!primera_) return;
    primera_ = false;
    inicia();
    if (CodCrear != 0) Anadir();
}

std::vector<std::string> Frmconce::filtros() const
{
    std::vector<std::string> f;
    if (!grid_->filterBar()) return f;
    for (int c = 0; c < 3; ++c) f.push_back(grid_->column(c).filterText().toStdString());
    return f;
}

void Frmconce::Carga(int columna)
{
    if (!conceptos_) inicia();
    columna_ = columna;
    filas_ = conceptos_->Lista(columna, descendente_, filtros());
    grid_->setRowCount(static_cast<int>(filas_.size()));
    for (int i = 0; i < static_cast<int>(filas_.size()); ++i) {
        const auto& f = filas_[static_cast<std::size_t>(i)];
        grid_->setCellText(i, 0, QString::number(f.con_cod));
        grid_->setCellText(i, 1, QString::fromStdString(f.con_nom));
        // The pause mark shows as a sign of its own, one for each value.
        grid_->setCellText(i, 2, f.con_esp == "S" ? QStringLiteral("✔") : QStringLiteral("✘"));
    }
    if (!filas_.empty() && grid_->row() < 0) grid_->setRow(0);
    if (!fraDat_->isVisible()) tool_->setState(filas_.empty(), true);
}

void Frmconce::aNavegar()
{
    fraDat_->hide();
    tool_->setState(filas_.empty(), true);
    grid_->setEnabled(true);
    grid_->setFocus();
    ayuda_->setText(QString::fromUtf8(kAyudaGrid));
}

void Frmconce::editar(bool anadiendo)
{
    anadiendo_ = anadiendo;
    fraDat_->show();
    tool_->setState(filas_.empty(), false);
    grid_->setEnabled(false);
    tcod_->setEnabled(false);
}

void Frmconce::Anadir()
{
    if (!conceptos_) inicia();
    editar(true);
    tnom_->clear();
    tesp_->setText(QStringLiteral("N"));
    if (CodCrear == 0) {
        tcod_->setText(QString::number(conceptos_->SiguienteCodigo()));
        tcod_->setEnabled(true);
    } else {
        tcod_->setText(QString::number(CodCrear));
    }
    tnom_->setFocus();
}

void Frmconce::Modificar()
{
    const int r = grid_->row();
    if (r < 0 || r >= static_cast<int>(filas_.size())) return;
    editar(false);
    const auto& f = filas_[static_cast<std::size_t>(r)];
    tcod_->setText(QString::number(f.con_cod));
    tnom_->setText(QString::fromStdString(f.con_nom));
    tesp_->setText(QString::fromStdString(f.con_esp));
    tnom_->setFocus();
}

bool Frmconce::Grabar()
{
    if (!fraDat_->isVisible()) return false;
    FilaConcepto f{tcod_->text().toLongLong(), tnom_->text().toStdString(), tesp_->text().toStdString()};
    if (!conceptos_->Graba(anadiendo_, f)) {
        (anadiendo_ && tnom_->text().trimmed().isEmpty() == false ? tcod_ : tnom_)->setFocus();
        return false;
    }
    if (CodCrear != 0) {
        accept();
        return true;
    }
    if (grid_->filterBar()) {
        for (int c = 0; c < 3; ++c) grid_->column(c).setFilterText({});
        grid_->setFilterBar(false);
    }
    descendente_ = false;
    fraDat_->hide();
    Carga(0);
    for (int i = 0; i < static_cast<int>(filas_.size()); ++i)
        if (filas_[static_cast<std::size_t>(i)].con_cod == f.con_cod) grid_->setRow(i);
    aNavegar();
    return true;
}

void Frmconce::Borrar()
{
    const int r = grid_->row();
    if (r >= 0 && r < static_cast<int>(filas_.size()) && conceptos_->Borra(filas_[static_cast<std::size_t>(r)].con_cod))
        Carga(0);
    grid_->setFocus();
}

void Frmconce::Filtro()
{
    grid_->setFilterBar(true);
    grid_->setFocus();
    if (grid_->rowCount() > 0) grid_->setRow(0);
}

void Frmconce::Imprimir(bool vistaPrevia)
{
    grid_->setFocus();
    ComGrid::ImprimeGrid(*grid_, vistaPrevia, "MANTENIMIENTO DE CONCEPTOS", "MANTENIMIENTO DE CONCEPTOS", "V");
}

void Frmconce::Cerrar()
{
    if (CodCrear == 0 && fraDat_->isVisible()) {
        aNavegar();
    } else if (CodCrear == 0 && grid_->filterBar()) {
        for (int c = 0; c < 3; ++c) grid_->column(c).setFilterText({});
        grid_->setFilterBar(false);
        Carga(columna_);
        grid_->setFocus();
    } else {
        reject();
    }
}

void Frmconce::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        Cerrar();
    } else if (e->key() == Qt::Key_PageDown && fraDat_->isVisible()) {
        Grabar();
    } else {
        QDialog::keyPressEvent(e);
        return;
    }
    e->accept();
}

bool Frmconce::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == grid_ && evento->type() == QEvent::KeyPress && !grid_->filterActive()) {
        auto* k = static_cast<QKeyEvent*>(evento);
        if (k->key() == Qt::Key_Insert && tool_->anadir()) Anadir();
        else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && tool_->modificar()) Modificar();
        else if (k->key() == Qt::Key_Delete && tool_->borrar()) Borrar();
        else if (k->key() == Qt::Key_F3 && tool_->filtro()) Filtro();
        else return QDialog::eventFilter(objeto, evento);
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

} // namespace kovra::journal
