#include "accounts/directory/DireccionesNif.h"

#include "core/data/ComunKovUfeDirectorio.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/RowSet.h"
#include "platform/os/Interaction.h"

namespace kovra::directorio {

void DireccionesNif::Carga()
{
    std::string sql = "SELECT Dir_NDir, Dir_Nif, " + ComunKovUfe::ExpNombre("dir_Nom", "") +
                      ", dir_sig, Dir_dom, dir_num, dir_pis, dir_pue, dir_esc, Dir_pob, Dir_pro, dir_cpo, dir_tel, "
                      "dir_fax, dir_email, dir_cpro, dir_cmun, dir_prin AS Prin, Dir_baja AS Baja, "
                      "CASE WHEN dir_ndir = ? THEN 'S' ELSE 'N' END AS DirEnv FROM DirKov WHERE Dir_Nif = ?";
    if (!Todas) sql += " AND COALESCE(dir_baja, '') <> 'S'";
    sql += " ORDER BY Dir_NDir";
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, sql, 0, CadenaConexionEmpreKovra, {std::int64_t{NDirEnv}, Nif});
    filas_.clear();
    for (; !rs.eof(); rs.moveNext()) {
        FilaDireccion f;
        f.ndir = std::atoi(rs.text("Dir_NDir").c_str());
        f.nif = rs.text("Dir_Nif");
        f.nombre = rs.text("dir_Nom");
        f.sig = rs.text("dir_sig");
        f.dom = rs.text("Dir_dom");
        f.num = rs.text("dir_num");
        f.pis = rs.text("dir_pis");
        f.pue = rs.text("dir_pue");
        f.esc = rs.text("dir_esc");
        f.pob = rs.text("Dir_pob");
        f.pro = rs.text("Dir_pro");
        f.cpo = rs.text("dir_cpo");
        f.tel = rs.text("dir_tel");
        f.fax = rs.text("dir_fax");
        f.email = rs.text("dir_email");
        f.cpro = rs.text("dir_cpro");
        f.cmun = rs.text("dir_cmun");
        f.principal = rs.text("Prin") == "S";
        f.baja = rs.text("Baja") == "S";
        f.envio = rs.text("DirEnv") == "S";
        filas_.push_back(f);
    }
    ModSQL::CierraRecordset(rs);
    principal_ = DamePrincipal(Nif);
}

void DireccionesNif::PrimeraActivacion()
{
    if (principal_ == -1)
        os::interaction().message("No tiene asignada ninguna dirección principal al Nif. Debería asignar una de las "
                                  "direcciones como principal.",
                                  64, "");
}

int DireccionesNif::DamePrincipal(const std::string& nif)
{
    const std::string n = ModSQL::PrimerTexto(
        "SELECT dir_Ndir FROM DirKov WHERE dir_Nif = ? AND dir_prin = 'S' ORDER BY dir_Ndir", CadenaConexionEmpreKovra,
        {nif});
    return n.empty() ? -1 : std::atoi(n.c_str());
}

bool DireccionesNif::PrincipalHabilitado(std::size_t fila) const
{
    return fila < filas_.size() && !filas_[fila].principal;
}

bool DireccionesNif::Salir()
{
    principal_ = DamePrincipal(Nif);
    DirPrincipal = principal_ == Ndir;
    if (principal_ == -1) {
        os::interaction().message("No tiene asignada ninguna dirección principal al Nif. Debe asignar una de las "
                                  "direcciones como principal antes de salir.",
                                  64, "");
        return false;
    }
    return true;
}

bool DireccionesNif::Nueva()
{
    std::string columna = "dir_Ndir";
    Tag = ModSQL::SiguienteCodigo(CadenaConexionEmpreKovra, "DirKov", columna, "dir_nif = ?", 0, true, {Nif});
    return Salir();
}

bool DireccionesNif::Elige(std::size_t fila)
{
    if (fila < filas_.size()) Tag = std::to_string(filas_[fila].ndir);
    return Salir();
}

void DireccionesNif::HacerPrincipal(std::size_t fila)
{
    if (fila >= filas_.size()) return;
    if (filas_[fila].baja) {
        os::interaction().message("No se puede establecer la dirección seleccionada como dirección principal, ya que "
                                  "esta no está activa. ",
                                  64, "");
        return;
    }
    if (os::interaction().message("¿Desea establecer la dirección actual como dirección principal?", 36, "") != 6)
        return;
    ModSQL::EjecutaSql("UPDATE DirKov SET dir_prin = CASE WHEN dir_ndir = ? THEN 'S' ELSE 'N' END WHERE dir_nif = ?",
                       CadenaConexionEmpreKovra, true, {std::int64_t{filas_[fila].ndir}, Nif});
    Carga();
}

void DireccionesNif::cambiaBaja(std::size_t fila, bool baja, const char* pregunta)
{
    if (fila >= filas_.size()) return;
    if (os::interaction().message(std::string(pregunta) + "\n¿Desea continuar con el proceso?.", 36, "") != 6) return;
    ModSQL::EjecutaSql("UPDATE DirKov SET dir_Baja = ? WHERE dir_nif = ? AND Dir_ndir = ?", CadenaConexionEmpreKovra,
                       true, {std::string(baja ? "S" : "N"), filas_[fila].nif, std::int64_t{filas_[fila].ndir}});
    Carga();
}

void DireccionesNif::DarDeBaja(std::size_t fila)
{
    cambiaBaja(fila, true, "Con esta operación se ocultará la dirección seleccionada.");
}

void DireccionesNif::Activar(std::size_t fila)
{
    cambiaBaja(fila, false, "Con esta operación se activará nuevamente la dirección seleccionada.");
}

} // namespace kovra::directorio
