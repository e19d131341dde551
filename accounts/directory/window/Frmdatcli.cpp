#include "accounts/directory/window/Frmdatcli.h"

#include "platform/os/Interaction.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

Frmdatcli::Frmdatcli(QWidget* parent) : QDialog(parent)
{
    setObjectName("Frmdatcli");
    setWindowTitle("Datos del cliente");
    auto* v = new QVBoxLayout(this);
    auto* barra = new QToolBar(this);
    barra->setObjectName("ToolFac");
    const char* textos[] = {"Cli.Ant ", "Cli.Sig ", "Salir     "};
    for (int i = 0; i < 3; ++i) {
        botones_[i] = new QToolButton(barra);
        botones_[i]->setText(textos[i]);
        barra->addWidget(botones_[i]);
    }
    connect(botones_[0], &QToolButton::clicked, this, [this] { Mueve(false); });
    connect(botones_[1], &QToolButton::clicked, this, [this] { Mueve(true); });
    connect(botones_[2], &QToolButton::clicked, this, [this] { reject(); });
    v->addWidget(barra);
    auto bloque = [this](const QString& titulo, const std::vector<std::pair<const char*, const char*>>& filas) {
        auto* g = new QGroupBox(titulo, this);
        auto* l = new QGridLayout(g);
        int i = 0;
        for (const auto& [rotulo, nombre] : filas) {
            l->addWidget(new QLabel(QString::fromUtf8(rotulo), g), i, 0);
            auto* e = new QLabel(g);
            e->setObjectName(nombre);
            e->setMinimumWidth(360);
            l->addWidget(e, i, 1);
            ++i;
        }
        return g;
    };
    v->addWidget(bloque("", {{"Código..", "Lblcodcli"}, {"Cif ..........", "Lblcif"}, {"Nombre...", "Lblnom"},
                             {"Contac..", "Lblcontac"}}));
    v->addWidget(bloque("Dirección Fiscal",
                        {{"Direc.......", "Lbldir"}, {"Codpos....", "Lblcp"}, {"Población...", "Lblpob"},
                         {"Provincia...", "Lblpro"}, {"Teléfono...", "Lbltel"}, {"Móvil.", "Lblmov"},
                         {"Email...", "Lblmail"}, {"", "lblNDir"}}));
    v->addWidget(bloque("Dirección Envio",
                        {{"Direc.......", "LbldirE"}, {"Codpos....", "LblcpE"}, {"Población...", "LblpobE"},
                         {"Provincia...", "LblproE"}, {"Teléfono...", "LbltelE"}, {"Móvil.", "LblmovE"},
                         {"Email...", "LblmailE"}, {"", "lblNDirEnv"}}));
    auto* apps = new QGroupBox(" Aplicaciones ", this);
    auto* h = new QHBoxLayout(apps);
    for (int i = 1; i <= 5; ++i) {
        auto* c = new QCheckBox(apps);
        c->setObjectName(QString("Chkpro%1").arg(i));
        c->setEnabled(false);
        h->addWidget(c);
    }
    v->addWidget(apps);
}

QLabel* Frmdatcli::Etiqueta(const char* nombre) const { return findChild<QLabel*>(nombre); }

bool Frmdatcli::Carga()
{
    m_.Nif = Nif;
    m_.Nom = Nom;
    if (!m_.Carga()) {
        kovra::os::interaction().message(m_.MensajeNoEncontrado(), 64, "");
        return false;
    }
    pinta();
    return true;
}

void Frmdatcli::Mueve(bool siguiente)
{
    if (siguiente)
        m_.Siguiente();
    else
        m_.Anterior();
    pinta();
}

void Frmdatcli::pinta()
{
    const auto& f = m_.Actual();
    Etiqueta("Lblcodcli")->setText(QString::fromStdString(f.codcli));
    if (!m_.Aviso().empty()) {
        // Deliberately the plain system box, as the panel has always shown it.
        QMessageBox::information(this, QApplication::applicationName(), QString::fromStdString(m_.Aviso()));
    } else {
        const std::pair<const char*, const std::string*> campos[] = {
            {"Lblcif", &f.cif}, {"Lblnom", &f.nom}, {"Lblcontac", &f.contac}, {"Lbldir", &f.dir},
            {"Lblcp", &f.cp},   {"Lblpob", &f.pob}, {"Lblpro", &f.pro},       {"Lbltel", &f.tel},
            {"Lblmov", &f.mov}, {"lblNDir", &f.ndir}, {"Lblmail", &f.mail}};
        for (const auto& [n, t] : campos) Etiqueta(n)->setText(QString::fromStdString(*t));
        for (const char* n : {"Lblnom", "Lblcontac", "Lbldir", "Lblpob", "Lblpro"})
            Etiqueta(n)->setToolTip(Etiqueta(n)->text());
        for (int i = 1; i <= 5; ++i)
            if (auto* c = findChild<QCheckBox*>(QString("Chkpro%1").arg(i))) c->setChecked(false);
    }
    for (const char* n : {"LbldirE", "LblcpE", "LblpobE", "LblproE", "LbltelE", "LblmovE", "LblmailE"})
        Etiqueta(n)->setText(" ");
    for (const char* n : {"LbldirE", "LblcpE", "LblpobE", "LblproE"}) Etiqueta(n)->setToolTip(" ");
    Etiqueta("lblNDirEnv")->hide();
    botones_[0]->setEnabled(m_.HayAnterior());
    botones_[1]->setEnabled(m_.HaySiguiente());
}

void Frmdatcli::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) return; // acts on release
    QDialog::keyPressEvent(e);
}

void Frmdatcli::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyReleaseEvent(e);
}

int Frmdatcli::Muestra()
{
    if (!Carga()) return QDialog::Rejected;
    return exec();
}
