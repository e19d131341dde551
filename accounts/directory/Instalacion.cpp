#include "accounts/directory/Instalacion.h"

#include "accounts/directory/ClsDirKovUfe.h"
#include "accounts/directory/ModDir.h"
#include "core/data/ServiciosDirectorio.h"

#include <optional>
#include <string>

namespace kovra::directorio {

void InstalaServicios()
{
    Directorio::Servicios s;
    s.Cargar = [](const std::string& nif, int& ndir, const std::string& pais, Directorio::EntradaDirectorio& e) {
        clsDirKovUfe d;
        const int r = d.Cargar(nif, ndir, pais);
        if (r != 0) return r;
        e.Nif = d.Nif;
        e.Ndir = d.Ndir;
        e.Nie = d.Nie;
        e.Ape1 = d.Ape1;
        e.Ape2 = d.Ape2;
        e.Nombre = d.Nombre;
        e.NombreCompleto = d.Ape1 + " " + d.Ape2 + " " + d.Nombre;
        e.Pais = d.Pais;
        e.PaiRes = d.PaiRes;
        e.Nueva = d.Añadir;
        return 0;
    };
    s.EligeDireccion = [](const std::string& nif, const std::string&) -> std::optional<int> {
        clsDirKovUfe d;
        const std::string n = d.BuscaDireccion(nif);
        if (n.empty()) return std::nullopt;
        return std::stoi(n);
    };
    s.SeleccionNif = [](const std::string& texto, std::string& ndir, std::string& pais) {
        CampoTexto campo{texto, {}};
        return ModDir::SeleccionNif(campo, ndir, pais);
    };
    Directorio::Instala(s);
}

} // namespace kovra::directorio
