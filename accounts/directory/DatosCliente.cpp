#include "accounts/directory/DatosCliente.h"

#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "platform/db/RowSet.h"

#include <cctype>

namespace kovra::directorio {

bool DatosCliente::Carga()
{
    filas_.clear();
    actual_ = 0;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT may_cuenta AS Cli_cod, may_nif AS Cli_Nif, ndir AS Cli_NDirCli, ndir AS Cli_NDirEnv, "
                          "may_titulo AS Cli_Raz FROM mayor WHERE may_nif = ?",
                          0, CadenaConexionEmpresa, {Nif});
    for (; !rs.eof(); rs.moveNext())
        filas_.push_back({rs.text("Cli_cod"), rs.text("Cli_Raz"), std::atoi(rs.text("Cli_NDirCli").c_str())});
    ModSQL::CierraRecordset(rs);
    if (filas_.empty()) return false;
    muestra();
    return true;
}

void DatosCliente::Siguiente()
{
    if (!HaySiguiente()) return;
    ++actual_;
    muestra();
}

void DatosCliente::Anterior()
{
    if (!HayAnterior()) return;
    --actual_;
    muestra();
}

std::string DatosCliente::FormatoTelefono(const std::string& t)
{
    if (t.empty()) return t;
    for (char c : t)
        if (!std::isdigit(static_cast<unsigned char>(c))) return t;
    // Digit groups of a telephone: the program's number pictures have no
    // placeholders split by blanks. Leading zeros stay, as the text has them.
    std::string r;
    const int grupos[] = {2, 2, 2};
    std::string resto = t;
    std::vector<std::string> partes;
    for (int g : grupos) {
        if (resto.size() <= static_cast<std::size_t>(g)) break;
        partes.insert(partes.begin(), resto.substr(resto.size() - g));
        resto.erase(resto.size() - g);
    }
    r = resto;
    for (const auto& p : partes) r += " " + p;
    return r;
}

void DatosCliente::muestra()
{
    const Subcuenta& s = filas_[actual_];
    ficha_.codcli = " " + s.codigo;
    aviso_.clear();
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT dir_nif, dir_ndir, dir_Ape1, dir_ape2, Dir_Nom, dir_sig, dir_dom, dir_num, dir_pis, "
                          "dir_pue, dir_esc, dir_cpo, dir_pob, dir_pro, dir_tel, dir_movil, Dir_Email FROM DirKov "
                          "WHERE Dir_Nif = ? AND Dir_NDir = ?",
                          0, CadenaConexionEmpreKovra, {Nif, std::int64_t{s.ndir}});
    if (rs.eof()) {
        aviso_ = "No existen datos del cliente: \n\n" + Nom;
    } else {
        auto t = [&](const char* c) { return rs.text(c); };
        ficha_.cif = " " + t("dir_nif");
        ficha_.nom = " " + t("dir_Ape1") + " " + t("dir_ape2") + " " + t("Dir_Nom");
        ficha_.contac = " " + s.titulo;
        ficha_.dir = " " + t("dir_sig") + " " + t("dir_dom") + " " + t("dir_num") + " - " + t("dir_pis") + " " +
                     t("dir_pue") + " " + t("dir_esc");
        ficha_.cp = " " + t("dir_cpo");
        ficha_.pob = " " + t("dir_pob");
        ficha_.pro = " " + t("dir_pro");
        ficha_.tel = " " + FormatoTelefono(t("dir_tel"));
        ficha_.mov = " " + FormatoTelefono(t("dir_movil"));
        ficha_.ndir = std::to_string(s.ndir);
        ficha_.mail = " " + t("Dir_Email");
    }
    ModSQL::CierraRecordset(rs);
}

} // namespace kovra::directorio
