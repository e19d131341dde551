#include "core/windows/ComunKovUfeClavesUi.h"

#include "core/data/ComunKovUfeClaves.h"
#include "core/data/Globales.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace ComunKovUfe {
namespace {

void Llena(QComboBox& c, const std::vector<std::string>& entradas)
{
    c.clear();
    for (const auto& e : entradas) c.addItem(QString::fromStdString(e));
}

void Llena(QListWidget& l, const std::vector<std::string>& entradas)
{
    l.clear();
    for (const auto& e : entradas) l.addItem(QString::fromStdString(e));
}

template <class Control> std::vector<std::string> Textos(const Control& c)
{
    std::vector<std::string> t;
    for (int i = 0; i < c.count(); ++i) {
        if constexpr (std::is_same_v<Control, QComboBox>)
            t.push_back(c.itemText(i).toStdString());
        else
            t.push_back(c.item(i)->text().toStdString());
    }
    return t;
}

} // namespace

void CargaClavesOperacion(QComboBox& lista, bool emitidas) { Llena(lista, ClavesOperacion(emitidas)); }
void CargaClavesOperacion(QListWidget& lista, bool emitidas) { Llena(lista, ClavesOperacion(emitidas)); }
void CargaTiposDeducible(QComboBox& combo) { Llena(combo, TiposDeducible(kovra::AplicaProrrata)); }
void CargaClavesPercepcion(QComboBox& lista, bool conSinClave) { Llena(lista, ClavesPercepcion(conSinClave)); }
void CargaClavesPercepcion(QListWidget& lista, bool conSinClave) { Llena(lista, ClavesPercepcion(conSinClave)); }
void CargaTiposRendimiento(QComboBox& lista) { Llena(lista, TiposRendimiento()); }
void CargaTiposRendimiento(QListWidget& lista) { Llena(lista, TiposRendimiento()); }
void CargaClavesCapital(QComboBox& lista) { Llena(lista, ClavesCapital()); }
void CargaClavesCapital(QListWidget& lista) { Llena(lista, ClavesCapital()); }
void CargaClavesRegimenSii(QComboBox& combo, bool emitidas, bool listaCorta)
{
    Llena(combo, ClavesRegimenSii(emitidas, listaCorta));
}
void CargaTiposFacturaSii(QComboBox& combo, bool emitidas) { Llena(combo, TiposFacturaSii(emitidas)); }

void CargaClavesRegimenTipo(QComboBox& combo, const QString& claveAnterior, QLabel& etiqueta, bool emitidas)
{
    const auto entradas = ClavesRegimenTipo(claveAnterior.toStdString(), emitidas);
    if (entradas) {
        combo.setVisible(true);
        Llena(combo, *entradas);
    } else {
        combo.setVisible(false);
        combo.clear();
    }
    etiqueta.setVisible(!combo.isHidden());
}

void SeleccionaClave(QComboBox& combo, const QString& codigo, int caracteres)
{
    combo.setCurrentIndex(BuscaClave(Textos(combo), codigo.toStdString(), caracteres));
}

void SeleccionaClave(QListWidget& lista, const QString& codigo, int caracteres)
{
    lista.setCurrentRow(BuscaClave(Textos(lista), codigo.toStdString(), caracteres));
}

} // namespace ComunKovUfe
