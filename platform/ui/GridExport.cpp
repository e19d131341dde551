#include "platform/ui/GridExport.h"

#include "platform/report/Layout.h"
#include "platform/ui/Grid.h"

namespace kovra::ui {

report::Hoja hojaDeRejilla(const Grid& grid, const std::vector<int>& columnas)
{
    auto& g = const_cast<Grid&>(grid); // column handles are read-only here
    std::vector<int> cols = columnas;
    if (cols.empty())
        for (int c = 0; c < g.columnCount(); ++c)
            if (g.column(c).visible()) cols.push_back(c);
    report::Hoja hoja;
    for (int c : cols) {
        if (c < 0 || c >= g.columnCount())
            throw report::ReportError("La rejilla no tiene la columna " + std::to_string(c));
        auto col = g.column(c);
        hoja.columnas.push_back({col.caption().toStdString(), col.numberFormat().toStdString(), 0});
    }
    const int filas = g.rowCount();
    hoja.filas.reserve(static_cast<std::size_t>(filas));
    for (int r = 0; r < filas; ++r) {
        std::vector<db::Value> fila;
        fila.reserve(cols.size());
        for (int c : cols) {
            // A listed value goes out as the caption it stands for.
            const db::Value v = g.value(r, c);
            const GridValueItem* item = g.column(c).valueItem(v);
            fila.push_back(item ? db::Value{item->caption.toStdString()} : v);
        }
        hoja.filas.push_back(std::move(fila));
    }
    return hoja;
}

void exportaRejilla(const Grid& grid, const std::filesystem::path& fichero, const std::string& listaColumnas,
                    const std::vector<std::string>& cabecera)
{
    report::Hoja hoja = hojaDeRejilla(grid, report::listaColumnas(listaColumnas));
    hoja.nombre = fichero.stem().string();
    hoja.cabecera = cabecera;
    report::escribeHoja(hoja, fichero);
}

} // namespace kovra::ui
