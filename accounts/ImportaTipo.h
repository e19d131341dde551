#pragma once
// Import of the template masters into the open company: the entry texts,
// the chart, the subaccounts, the predefined entries by lines and by cells
// and the standing entries replace the company's rows of each chosen master
// (the copy itself is CreaBDemp::CargaDatosTipo, one transaction). The chart
// and the subaccounts of a company with journal lines cannot be replaced.
namespace kovra::subcuentas {

class ClsImportaTipo {
public:
    ClsImportaTipo();
    // The chart and subaccount choices are refused: the journal has lines.
    bool PlanBloqueado() const { return bloqueado_; }

    bool Conceptos = false, Plan = false, Subcuentas = false, Predefinidos = false, PredefinidosCeldas = false,
         Fijos = false;

    // "Debe Seleccionar algún fichero a importar" with nothing chosen; then
    // asks "Al Importar se Borrarán los datos actuales" / "¿Desea Continuar?";
    // copies and tells "Proceso de Importación Terminado". True when copied.
    bool Importar();

private:
    bool bloqueado_ = false;
};

} // namespace kovra::subcuentas
