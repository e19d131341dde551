#include "core/dialogs/Frmtodo.h"

#include "core/dialogs/ProgramWindows.h"
#include "platform/os/Number.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/RaZaviv2.h"

#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <cmath>
#include <stdexcept>

using kovra::dialogs::px;
using kovra::dialogs::tw;

namespace {

// Client area of the window for its outer size in twips (a tool window's
// caption and borders).
constexpr int NoClienteAncho = 90;
constexpr int NoClienteAlto = 390;

struct Clave {
    const char* clave;
    const char* descripcion;
};

const Clave Claves190[] = {
    {"A", "Empleados por cuenta Ajena"},
    {"C", "Prestaciones o subsidios de desempleo"},
    {"E", "Consejeros y administradores"},
    {"F", "Cursos y Conferencias"},
    {"G", "Profesionales"},
    {"H", "Agrícola y Ganaderas"},
    {"V", "No Residente NO Tributa IRNR"},
    {"W", "No Residente Tributa IRNR"},
    {"Y", "Aprovecha. Forestales Dinerarios"},
    {"Z", "Aprovecha. Forestales Especie"},
    {"Q", "Retenciones Módulos"},
};

const Clave TiposActividad[] = {
    {"1", "Actividades sujetas a I.A.E. (Act. Empresariales)"},
    {"2", "Actividades sujetas a I.A.E. (Act Profesionales y Artísticas)"},
    {"3", "Arrendamientos de locales de negocios"},
    {"4", "Act Agrícolas, Ganaderas o Pesqueras no sujetas a I.A.E."},
    {"5", "Sujetos pasivos que no han iniciado actividad y sin alta en I.A.E."},
    {"6", "Otras actividades no sujetas al I.A.E."},
};

const Clave Acciones[] = {
    {"AO", "Adquisión originaria de acciones o participaciones (art. 135 y siguientes de S.C.)"},
    {"AD", "Adquisición derivativa directa"},
    {"AI", "Adquisición derivativa indirecta"},
    {"AL", "Adquisiciones libres (art. 140, 144 y 146 de S.C.)"},
    {"ED", "Enajenación de acciones adquiridas en contravención del art. 146 de S.C."},
    {"EL", "Enajenación de acciones de libre adquisición (art. 145.1 de S.C.)"},
    {"RD", "Amortización de acciones ex art. 146 de S.C."},
    {"RL", "Amortización de acciones de libre adquisición (art. 145 de S.C.)"},
    {"AG", "Aceptación de acciones propias en garantía (art. 149 de S.C.)"},
    {"AF", "Acciones adquiridas mediante asistencia financiera (art. 150 de S.C.) "},
    {"PR", "Acciones recíprocas (art. 151 y siguientes de S.C.)"},
};

// The leading number of a text the way the program reads one (os::leadingNumber).
double numeroInicial(const QString& texto) { return kovra::os::leadingNumber(texto.toStdString()); }

QString mayusculaInicial(const QString& s) { return s.isEmpty() ? s : s.left(1).toUpper() + s.mid(1); }

} // namespace

Frmtodo::Frmtodo(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Frmtodo"));
    setWindowTitle(QStringLiteral("Selección"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(236, 236, 236));
    setPalette(pal);
    setAutoFillBackground(true);

    lista_ = new QTreeWidget(this);
    lista_->setObjectName(QStringLiteral("lstTodo"));
    lista_->setColumnCount(3);
    lista_->setRootIsDecorated(false);
    lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista_->setAllColumnsShowFocus(true);
    lista_->header()->setStretchLastSection(false);
    lista_->setGeometry(px(135), px(90), px(4670), px(4605));
    lista_->setColumnWidth(0, px(1100));
    lista_->setColumnWidth(1, px(4440));
    lista_->setColumnWidth(2, 0);
    connect(lista_, &QTreeWidget::itemDoubleClicked, this, [this] { elige(); });

    auto* seleccionar = new kovra::ui::RaZaviv2(QStringLiteral("cmdSeleccionar"), QStringLiteral("S&eleccionar"), this);
    seleccionar->setIdImg(12);
    cmdSeleccionar_ = seleccionar;
    cmdSeleccionar_->setGeometry(px(780), px(4875), px(1545), px(450));
    connect(cmdSeleccionar_, &QPushButton::clicked, this, [this] { elige(); });
    auto* salir = new kovra::ui::RaZaviv2(QStringLiteral("cmdSalir"), QStringLiteral("&Salir"), this);
    salir->setIdImg(6);
    cmdSalir_ = salir;
    cmdSalir_->setGeometry(px(2640), px(4875), px(1545), px(450));
    connect(cmdSalir_, &QPushButton::clicked, this, [this] { sal(); });

    lblMensaje_ = new QLabel(this);
    lblMensaje_->setObjectName(QStringLiteral("lblMensaje"));
    lblMensaje_->setTextFormat(Qt::PlainText);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9);
    f.setBold(true);
    lblMensaje_->setFont(f);
    QPalette lp = lblMensaje_->palette();
    lp.setColor(QPalette::WindowText, QColor(36, 75, 150));
    lblMensaje_->setPalette(lp);
    lblMensaje_->move(px(135), px(4980));
    lblMensaje_->hide();

    resize(px(4950 - NoClienteAncho), px(5505 - NoClienteAlto));
    kovra::dialogs::LoadedForms::add(this);
    kovra::dialogs::placeInMainWindow(this, true);
}

int Frmtodo::Muestra() { return kovra::ui::ModalRunner::exec(*this); }

void Frmtodo::anchoVentana(int tw) { resize(px(tw - NoClienteAncho), height()); }

void Frmtodo::empieza(bool segunda, bool tercera)
{
    lista_->clear();
    devuelveSegunda_ = segunda;
    devuelveTercera_ = tercera;
}

void Frmtodo::cabeceras(const QString& a, const QString& b, const QString& c)
{
    lista_->setHeaderLabels({a, b, c});
}

void Frmtodo::fila(const QString& a, const QString& b, const QString& c)
{
    lista_->addTopLevelItem(new QTreeWidgetItem(QStringList{a, b, c}));
}

void Frmtodo::dimensiona()
{
    const int altoLista = (lista_->topLevelItemCount() + 1) * 255 + 350;
    const int topBotones = altoLista + 90 + 120;
    lista_->resize(lista_->width(), px(altoLista));
    cmdSeleccionar_->move(cmdSeleccionar_->x(), px(topBotones));
    cmdSalir_->move(cmdSalir_->x(), px(topBotones));
    resize(width(), px(topBotones + 900 - NoClienteAlto));
}

void Frmtodo::CargarNormal(const QString& carga)
{
    empieza(false, false);
    if (carga != QLatin1String("Mes")) {
        dimensiona();
        return;
    }
    setWindowTitle(QStringLiteral("Elección de Mes"));
    cabeceras(QStringLiteral("Mes"), QStringLiteral("Nombre Mes"));
    // The program speaks Spanish: its month names are the Spanish ones.
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    for (int m = 1; m <= 12; ++m)
        fila(QLatin1Char(' ') + QString::number(m), mayusculaInicial(es.standaloneMonthName(m, QLocale::LongFormat)));
    dimensiona();
}

void Frmtodo::CargarDos(const QString& carga, const QStringList& valCod, const QStringList& valDes)
{
    empieza(false, false);
    if (carga == QLatin1String("Periodo")) cabeceras(QStringLiteral("Clave"), QStringLiteral("Tipo de Recibo"));
    else cabeceras(QStringLiteral("Mes"), QStringLiteral("Nombre Mes"));
    for (qsizetype i = 1; i < valCod.size(); ++i) {
        if (i >= valDes.size()) throw std::out_of_range("Frmtodo: subíndice fuera del intervalo");
        fila(valCod.at(i), valDes.at(i));
    }
    dimensiona();
}

void Frmtodo::CargarTres(const QString& carga, const QStringList& valCod, const QStringList& valDes,
                         const QStringList& valTres, bool verMat)
{
    empieza(true, true);
    if (carga != QLatin1String("MesNomina")) {
        dimensiona();
        return;
    }
    cabeceras(QStringLiteral("Mes"), QStringLiteral("Nombre Mes"), QStringLiteral("Matricula"));
    if (verMat) {
        lista_->setColumnWidth(1, px(2369));
        lista_->setColumnWidth(2, px(1100));
    }
    for (qsizetype i = 1; i < valCod.size(); ++i) {
        if (i >= valDes.size() || i >= valTres.size())
            throw std::out_of_range("Frmtodo: subíndice fuera del intervalo");
        fila(valCod.at(i), valDes.at(i), valTres.at(i));
    }
    dimensiona();
}

void Frmtodo::Cargar190()
{
    empieza(true, false);
    cabeceras(QStringLiteral("Clave"), QStringLiteral("Descripción"));
    for (const auto& c : Claves190) fila(QString::fromUtf8(c.clave), QString::fromUtf8(c.descripcion));
    dimensiona();
}

void Frmtodo::CargarTipoActividad()
{
    empieza(true, false);
    cabeceras(QStringLiteral("Clave"), QStringLiteral("Descripción"));
    for (const auto& c : TiposActividad) fila(QString::fromUtf8(c.clave), QString::fromUtf8(c.descripcion));
    dimensiona();
    anchoVentana(8055);
    lista_->resize(px(8055 - 370), lista_->height());
    lista_->setColumnWidth(1, px(int(8055 * 0.88)));
}

void Frmtodo::CargarAcciones()
{
    empieza(true, false);
    cabeceras(QStringLiteral("Clave"), QStringLiteral("Descripción"));
    for (const auto& c : Acciones) fila(QString::fromUtf8(c.clave), QString::fromUtf8(c.descripcion));
    dimensiona();
    anchoVentana(10555);
    lista_->resize(px(10555 - 370), lista_->height());
    lista_->setColumnWidth(1, px(int(10555 * 0.85)));
}

void Frmtodo::CargaManual(const QString& titulo1, const QString& titulo2, const QString& titulo3,
                          const QStringList& val1, const QStringList& val2, const std::vector<QVariant>& val3,
                          const QString& mensaje)
{
    empieza(true, true);
    cabeceras(titulo1, titulo2, titulo3);
    const int ancho = 10965;
    anchoVentana(ancho);
    lista_->resize(px(ancho - 370), lista_->height());
    lista_->setColumnWidth(0, px(1425));
    lista_->setColumnWidth(1, px(6749));
    lista_->setColumnWidth(2, px(2160));
    cmdSeleccionar_->move(px(ancho - 3460), cmdSeleccionar_->y());
    cmdSalir_->move(px(ancho - 1800), cmdSalir_->y());
    lblMensaje_->setText(mensaje);
    lblMensaje_->adjustSize();
    for (qsizetype i = 1; i < val1.size(); ++i) {
        if (i >= val2.size() || size_t(i) >= val3.size())
            throw std::out_of_range("Frmtodo: subíndice fuera del intervalo");
        const QVariant& v3 = val3[size_t(i)];
        fila(val1.at(i), val2.at(i), v3.isNull() ? QString() : v3.toString());
    }
    dimensiona();
    lblMensaje_->move(lblMensaje_->x(), cmdSeleccionar_->y() + px(90));
    lblMensaje_->show();
}

QString Frmtodo::valorPrimeraColumna(const QString& texto)
{
    const double v = numeroInicial(texto);
    if (!(v > 0)) return texto;
    if (v == std::floor(v) && v < 1e15) return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

void Frmtodo::elige()
{
    // The last selected row in list order wins.
    for (int i = 0; i < lista_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lista_->topLevelItem(i);
        if (!it->isSelected()) continue;
        ValRet = valorPrimeraColumna(it->text(0));
        if (devuelveSegunda_) ValRet2 = it->text(1);
        if (devuelveTercera_) Valret3 = it->text(2);
    }
    accept();
}

void Frmtodo::sal()
{
    ValRet.clear();
    ValRet2.clear();
    QDialog::reject();
}

void Frmtodo::reject() { sal(); }
