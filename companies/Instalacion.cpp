#include "companies/Instalacion.h"

#include "companies/ActBd.h"
#include "companies/ClsActualiza.h"
#include "companies/CreaBDemp.h"
#include "companies/UsoEmpresa.h"
#include "core/common/MMainInicio.h"
#include "core/data/ComunCEnganches.h"

namespace kovra::companies {

void InstalaEnganches()
{
    MMain::enganches().ActualizaBdInicio = [] { ActBd::ActualizaBdInicio(); };

    auto& e = ComunC::enganches();
    e.CreaBaseDatosEmpresa = [] { return CreaBDemp::CreaBaseDatosEmpresa(); };
    e.CreaProcedimiento = [](const std::string& nombre, const std::string& cadena, bool& recrear) {
        return CreaBDemp::CreaProcedimiento(nombre, cadena, recrear);
    };
    e.Actualiza = [](const std::string& servidor, const std::string& empresa, int aplicacion, bool repetirTodas,
                     bool segundaVez) {
        ClsActualiza act;
        act.Servidor = servidor;
        act.Empresa = empresa;
        act.setAplicacion(aplicacion);
        if (!repetirTodas) return act.Actualiza();
        return act.RepetirTodasLasActualizaciones(segundaVez);
    };
    e.MarcaEmpresaAbierta = [](std::int32_t codigo) { return UsoEmpresa::MarcaEmpresaAbierta(codigo); };
    e.ActualizaBdEmpresa = [](std::int32_t codigo, bool opcion) { ActBd::ActualizaBdEmpresa(codigo, opcion); };
}

} // namespace kovra::companies
