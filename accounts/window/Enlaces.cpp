#include "accounts/window/Enlaces.h"

#include "platform/os/Text.h"

#include <set>

namespace kovra::subcuentas::ventana {
namespace {

const std::set<std::string, SinMayusculas> kNumericas = {"ndir", "may_tiva", "may_trec", "may_tret", "may_fpago",
                                                         "may_DiaP"};

std::string recorta(const std::string& s) { return std::string(os::trimBlanks(s)); }

// Lists filled by the shared key routines carry no data: their key is the
// beginning of the entry (two characters for the subkeys and the SII lists).
const std::set<std::string, SinMayusculas> kClavesDobles = {"may_subcla", "may_tipofac", "may_clregesp"};

std::string clave(const QComboBox* l, int i, const std::string& columna)
{
    const QVariant dato = l->itemData(i);
    if (dato.isValid()) return dato.toString().toStdString();
    return l->itemText(i).left(kClavesDobles.count(columna) ? 2 : 1).toStdString();
}

} // namespace

QWidget* Enlaces::control(const std::string& columna) const
{
    const auto i = controles_.find(columna);
    return i == controles_.end() ? nullptr : i->second;
}

void Enlaces::muestra(const ClsSubcuenta& s) const
{
    for (const auto& [columna, control] : controles_) {
        const std::string valor = s.texto(columna);
        if (auto* t = qobject_cast<QLineEdit*>(control)) {
            if (kNumericas.count(columna)) {
                const double n = s.numero(columna);
                t->setText(n == 0 && columna != "may_fpago" ? QStringLiteral("0") : n == 0 ? QString() : QString::number(n));
            } else {
                t->setText(QString::fromStdString(valor));
            }
        } else if (auto* c = qobject_cast<QCheckBox*>(control)) {
            c->setChecked(recorta(valor) == "S" || valor == "1");
        } else if (auto* l = qobject_cast<QComboBox*>(control)) {
            int elegida = recorta(valor).empty() ? -1 : 0;
            for (int i = 0; i < l->count(); ++i)
                if (!recorta(valor).empty() && recorta(clave(l, i, columna)) == recorta(valor)) elegida = i;
            l->setCurrentIndex(elegida);
        }
    }
}

void Enlaces::recoge(ClsSubcuenta& s) const
{
    for (const auto& [columna, control] : controles_) {
        if (auto* t = qobject_cast<QLineEdit*>(control)) {
            const std::string texto = t->text().toStdString();
            if (kNumericas.count(columna)) {
                bool ok = false;
                const double n = t->text().replace(',', '.').toDouble(&ok);
                if (columna == "ndir" || columna == "may_fpago" || columna == "may_DiaP")
                    s.pon(columna, static_cast<std::int64_t>(ok ? n : 0));
                else
                    s.pon(columna, ok ? n : 0.0);
            } else {
                s.pon(columna, texto);
            }
        } else if (auto* c = qobject_cast<QCheckBox*>(control)) {
            s.pon(columna, std::string(c->isChecked() ? "S" : "N"));
        } else if (auto* l = qobject_cast<QComboBox*>(control)) {
            s.pon(columna, l->currentIndex() < 0 ? std::string() : clave(l, l->currentIndex(), columna));
        }
    }
}

void llenaLista(QComboBox* lista, const std::vector<std::string>& entradas, int largo)
{
    lista->clear();
    for (const auto& e : entradas) {
        std::string clave = e.substr(0, std::min<std::size_t>(largo, e.size()));
        if (recorta(clave).empty() || clave[0] == '.') clave = largo == 2 ? "  " : " ";
        lista->addItem(QString::fromStdString(e), QString::fromStdString(clave));
    }
    lista->setCurrentIndex(-1);
}

} // namespace kovra::subcuentas::ventana
