#include "core/windows/FelegirXml.h"

#include "core/windows/ComunKovUfeVentanas.h"
#include "core/common/LeeXmlAeat.h"
#include "core/dialogs/ProgramWindows.h"
#include "platform/ui/RaZaviv2.h"
#include "platform/ui/txtLetras2.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovra {
namespace {

const LeeXmlAeat::Catalogo* catalogoDe(const QString& tipo)
{
    using namespace LeeXmlAeat;
    if (tipo == "PAISES") return &CatPaises;
    if (tipo == "SIGLAS") return &CatSiglas;
    if (tipo == "PAISES INTRACOMUNITARIOS") return &CatPaisesIntra;
    if (tipo == "REGISTROS MERCANTILES") return &CatRegistros;
    if (tipo == "PROVINCIAS" || tipo == "PROVIN99" || tipo == "PROVIN98") return &CatProvincias;
    if (tipo == "TIPOSVIA") return &CatTiposVia;
    if (tipo == "PROVINCIAS Y PAISES") return &CatProvinciasPaises;
    if (tipo == "PARAISOS FISCALES") return &CatParaisos;
    return nullptr;
}

} // namespace

QString FelegirXml::Cabecera(const QString& tipo)
{
    return QStringLiteral(" SELECCION DE ") + (tipo.startsWith(QStringLiteral("PROVIN")) ? QStringLiteral("PROVINCIAS") : tipo);
}

FelegirXml::FelegirXml(const QString& tipo, QWidget* parent) : QDialog(parent), Tipo(tipo)
{
    setObjectName(QStringLiteral("FelegirXml"));
    setWindowTitle(QStringLiteral("Selección"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    lbltit_ = new QLabel(Cabecera(tipo), this);
    lbltit_->setObjectName(QStringLiteral("Lbltit"));
    QFont negrita = lbltit_->font();
    negrita.setBold(true);
    lbltit_->setFont(negrita);
    auto* lblNom = new QLabel(QStringLiteral("Nombre........."), this);
    lblNom->setObjectName(QStringLiteral("LblNom"));
    txtbus_ = new ui::txtLetras2(QStringLiteral("Txtbus"), this);
    txtbus_->setTeclaenter(false);
    txtbus_->setTeclaanterior(false);
    connect(txtbus_, &ui::EntryField::keyPress, this, &FelegirXml::teclaPulsada);
    connect(txtbus_, &ui::EntryField::keyUp, this,
            [this](int tecla, Qt::KeyboardModifiers) { teclaSoltada(tecla); });

    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("ListView1"));
    lista_->setHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Nombre")});
    lista_->setRootIsDecorated(false);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setAllColumnsShowFocus(true);
    lista_->header()->setStretchLastSection(true);
    lista_->setColumnWidth(0, dialogs::px(1000));
    lista_->installEventFilter(this);
    connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] { Acepta(); });

    auto* cmdCerrar = new ui::RaZaviv2(QStringLiteral("Cmdcerrar"), QStringLiteral("&Cerrar"), this);
    auto* cmdCopiar = new ui::RaZaviv2(QStringLiteral("Cmdcopiar"), QStringLiteral("Co&piar"), this);
    for (auto* b : {cmdCerrar, cmdCopiar}) b->setAutoDefault(false);
    connect(cmdCerrar, &QPushButton::clicked, this, &FelegirXml::Sale);
    connect(cmdCopiar, &QPushButton::clicked, this, &FelegirXml::Acepta);

    auto* busqueda = new QHBoxLayout;
    busqueda->addWidget(lblNom);
    busqueda->addWidget(txtbus_, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    botones->addWidget(cmdCerrar);
    botones->addWidget(cmdCopiar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(lbltit_);
    todo->addLayout(busqueda);
    todo->addWidget(lista_, 1);
    todo->addLayout(botones);
    resize(dialogs::px(6500), dialogs::px(5200));

    ComunKovUfe::PonIconoFormulario(this);
    llena();
    txtbus_->setFocus();
}

void FelegirXml::llena()
{
    lista_->clear();
    const auto anade = [this](const QString& codigo, const QString& nombre) {
        lista_->addTopLevelItem(new QTreeWidgetItem(QStringList{codigo, nombre}));
    };
    if (const LeeXmlAeat::Catalogo* c = catalogoDe(Tipo); c && *c)
        for (const auto& e : **c) anade(QString::fromStdString(e.Clave), QString::fromStdString(e.Descripcion));
    if (Tipo == "PROVIN99") anade(QStringLiteral("99"), QStringLiteral("NO RESIDENTES"));
    if (Tipo == "PROVIN98") anade(QStringLiteral("98"), QStringLiteral("NO RESIDENTES"));
}

void FelegirXml::Acepta()
{
    const auto elegidas = lista_->selectedItems();
    if (!elegidas.isEmpty()) ValorDev = elegidas.front()->text(0);
    done(QDialog::Accepted);
}

void FelegirXml::Sale()
{
    ValorDev.clear();
    done(QDialog::Rejected);
}

void FelegirXml::reject() { Sale(); }

bool FelegirXml::Busca(const QString& texto)
{
    QTreeWidgetItem* hallado = nullptr;
    if (texto.isEmpty()) {
        hallado = lista_->topLevelItem(0);
    } else {
        for (int i = 0; i < lista_->topLevelItemCount() && !hallado; ++i) {
            QTreeWidgetItem* item = lista_->topLevelItem(i);
            if (item->text(1).left(texto.size()).compare(texto, Qt::CaseInsensitive) == 0) hallado = item;
        }
    }
    if (!hallado) return false;
    lista_->scrollToItem(hallado);
    lista_->setCurrentItem(hallado);
    hallado->setSelected(true);
    return true;
}

void FelegirXml::teclaPulsada(int& tecla)
{
    if (tecla == 13) {
        tecla = 0;
        Acepta();
        return;
    }
    if (tecla == 46 || tecla == 8 || tecla < 32) return;
    const QString buscado = txtbus_->text().trimmed() + QChar(tecla);
    if (!Busca(buscado)) tecla = 0;
}

void FelegirXml::teclaSoltada(int tecla)
{
    if (tecla == Qt::Key_Delete || tecla == Qt::Key_Backspace) {
        Busca(txtbus_->text());
        return;
    }
    if (tecla != Qt::Key_Down && tecla != Qt::Key_Up) return;
    const auto elegidas = lista_->selectedItems();
    const int actual = elegidas.isEmpty() ? -1 : lista_->indexOfTopLevelItem(elegidas.front());
    const int destino = tecla == Qt::Key_Down ? actual + 1 : actual - 1;
    if ((tecla == Qt::Key_Up && actual <= 0) || destino >= lista_->topLevelItemCount() || destino < 0) return;
    QTreeWidgetItem* item = lista_->topLevelItem(destino);
    lista_->setCurrentItem(item);
    item->setSelected(true);
    lista_->scrollToItem(item);
    txtbus_->setText(item->text(1));
    Busca(txtbus_->text());
    txtbus_->end(false);
}

bool FelegirXml::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lista_ && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            Acepta();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kovra
