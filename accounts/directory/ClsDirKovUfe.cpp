#include "accounts/directory/ClsDirKovUfe.h"

#include "accounts/directory/Seleccion.h"
#include "core/data/AperturaVentanas.h"
#include "core/data/Globales.h"
#include "core/data/ModSQL.h"
#include "core/data/ServiciosDirectorio.h"
#include "core/data/TextosUtf8.h"
#include "core/data/ZraRCom.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"
#include "platform/os/Interaction.h"
#include "platform/os/Text.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

namespace kovra::directorio {
namespace {

const std::string& empreKovra() { return CadenaConexionEmpreKovra; }

std::string recorta(const std::string& s) { return os::trimmed(s); }

bool esDigito(char c) { return c >= '0' && c <= '9'; }

bool soloDigitos(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return esDigito(c); });
}

// The texts joined with single blanks, untrimmed parts kept.
std::string une(std::initializer_list<const std::string*> partes)
{
    std::string r;
    bool primero = true;
    for (const auto* p : partes) {
        if (!primero) r += ' ';
        r += *p;
        primero = false;
    }
    return r;
}

// Street types: the two-letter code and the tax agency's word.
constexpr std::array<std::pair<const char*, const char*>, 31> kSiglas = {{
    {"AD", "ALDEA"}, {"AL", "ALAM"},  {"AP", "APTOS"}, {"AV", "AVDA"},  {"BL", "BLOQUE"}, {"BO", "BARRIO"},
    {"CL", "CALLE"}, {"CM", "CMNO"},  {"CO", "COL"},   {"CR", "CTRA"},  {"CS", "CSRIO"},  {"CT", "CUSTA"},
    {"CH", "CHLET"}, {"ED", "EDIFC"}, {"GL", "GTA"},   {"GR", "GRUPO"}, {"LG", "LUGAR"},  {"MC", "MERC"},
    {"MN", "CALLE"}, {"MZ", "CALLE"}, {"PB", "PBDO"},  {"PG", "POLIG"}, {"PJ", "PSAJE"},  {"PQ", "PQUE"},
    {"PR", "PROL"},  {"PS", "PASEO"}, {"PZ", "PLAZA"}, {"RB", "RBLA"},  {"RD", "RONDA"},  {"TR", "TRVA"},
    {"UR", "URB"},
}};

// The 52 columns in the order they are written.
enum class Tipo { Texto, Ndir, NDirRep, Baja, FNac, FinRep, Principal, M347, Revision };
struct Columna {
    const char* nombre;
    Tipo tipo;
    int ancho = 0;
    std::string clsDirKovUfe::*propiedad = nullptr;
};

const std::vector<Columna>& columnas()
{
    using C = clsDirKovUfe;
    static const std::vector<Columna> c = {
        {"dir_nif", Tipo::Texto, 15, &C::Nif},
        {"dir_NDir", Tipo::Ndir},
        {"dir_Nie", Tipo::Texto, 1, &C::Nie},
        {"Dir_Ape1", Tipo::Texto, 50, &C::Ape1},
        {"dir_ape2", Tipo::Texto, 50, &C::Ape2},
        {"dir_nom", Tipo::Texto, 50, &C::Nombre},
        {"dir_NAbre", Tipo::Texto, 5, &C::Nabre},
        {"dir_raz", Tipo::Texto, 50, &C::Razon},
        {"dir_sig", Tipo::Texto, 2, &C::Sig},
        {"dir_dom", Tipo::Texto, 50, &C::Calle},
        {"dir_num", Tipo::Texto, 4, &C::Numero},
        {"dir_pis", Tipo::Texto, 2, &C::Piso},
        {"dir_pue", Tipo::Texto, 2, &C::Puerta},
        {"dir_esc", Tipo::Texto, 2, &C::Escalera},
        {"dir_cpo", Tipo::Texto, 5, &C::CPostal},
        {"dir_CPro", Tipo::Texto, 2, &C::CProv},
        {"dir_CMun", Tipo::Texto, 5, &C::CMun},
        {"dir_pro", Tipo::Texto, 50, &C::Provincia},
        {"dir_mun", Tipo::Texto, 50, &C::municipio},
        {"dir_pob", Tipo::Texto, 50, &C::Poblacion},
        {"dir_pueblo", Tipo::Texto, 50, &C::Pueblo},
        {"dir_Pais", Tipo::Texto, 3, &C::Pais},
        {"dir_PaisN", Tipo::Texto, 3, &C::PaisN},
        {"dir_Nacion", Tipo::Texto, 3, &C::Nacion},
        {"dir_LNac", Tipo::Texto, 50, &C::LNac},
        {"dir_Web", Tipo::Texto, 50, &C::Web},
        {"dir_Sexo", Tipo::Texto, 1, &C::Sexo},
        {"dir_FNac", Tipo::FNac},
        {"dir_tel", Tipo::Texto, 9, &C::Telef},
        {"dir_movil", Tipo::Texto, 30, &C::Movil},
        {"dir_fax", Tipo::Texto, 9, &C::Fax},
        {"dir_tipnif", Tipo::Texto, 1, &C::TipNif},
        {"dir_pair", Tipo::Texto, 2, &C::PaiRes},
        {"dir_zip", Tipo::Texto, 10, &C::CodZip},
        {"dir_nifrep", Tipo::Texto, 15, &C::NifRep},
        {"dir_NDirRep", Tipo::NDirRep},
        {"dir_nomrep", Tipo::Texto, 50, &C::NomRep},
        {"dir_email", Tipo::Texto, 250, &C::Email},
        {"dir_Baja", Tipo::Baja},
        {"dir_finrep", Tipo::FinRep},
        {"dir_sigla", Tipo::Texto, 5, &C::Sigla},
        {"dir_tiponum", Tipo::Texto, 5, &C::TipoNum},
        {"dir_calnum", Tipo::Texto, 5, &C::CalifNum},
        {"dir_blq", Tipo::Texto, 5, &C::Bloque},
        {"dir_portal", Tipo::Texto, 5, &C::Portal},
        {"dir_datcomple", Tipo::Texto, 50, &C::DatComple},
        {"dir_ConRep", Tipo::Texto, 50, &C::ConRep},
        {"dir_DocRep", Tipo::Texto, 50, &C::DocRep},
        {"dir_Prin", Tipo::Principal},
        {"dir_PF", Tipo::Texto, 0, &C::PF},
        {"Dir_M347", Tipo::M347},
        {"Revision", Tipo::Revision},
    };
    return c;
}

// The empty date is stored as 1 January 1900 at midnight.
db::Value fechaGrabada(const db::Date& d)
{
    if (ZraRCom::EsFechaVacia(d)) return db::Date::ymd(1900, 1, 1);
    return d;
}

db::Value valorDe(const clsDirKovUfe& e, const Columna& c)
{
    switch (c.tipo) {
    case Tipo::Texto: {
        const std::string& t = e.*(c.propiedad);
        return c.ancho ? utf8::izquierda(t, static_cast<std::size_t>(c.ancho)) : t;
    }
    case Tipo::Ndir: return std::int64_t{e.Ndir};
    case Tipo::NDirRep: return std::int64_t{e.NDirRep == -1 ? 0 : e.NDirRep};
    case Tipo::Baja: return std::string(e.Baja ? "S" : "N");
    case Tipo::Principal: return std::string(e.Principal ? "S" : "N");
    case Tipo::FNac: return fechaGrabada(e.FecNac);
    case Tipo::FinRep: return fechaGrabada(e.FinFRep);
    case Tipo::M347: return std::string("S");
    case Tipo::Revision: return std::string();
    }
    return {};
}

std::string condicionPais(const std::string& pais, db::Params& p)
{
    if (pais.empty()) return {};
    p.push_back(pais);
    return " AND dir_Pais = ?";
}

// The visible addresses: dir_Baja null or other than 'S'.
constexpr const char* kVisible = "(dir_Baja IS NULL OR dir_Baja <> 'S')";

// Without the addresses window: the principal visible address, else the lowest.
std::string direccionSinVentana(const std::string& nif)
{
    return ModSQL::PrimerTexto(std::string("SELECT dir_NDir FROM DirKov WHERE dir_nif = ? AND ") + kVisible +
                                   " ORDER BY CASE WHEN dir_Prin = 'S' THEN 0 ELSE 1 END, dir_NDir",
                               empreKovra(), {nif});
}

} // namespace

// ---- load and save --------------------------------------------------------------------

int clsDirKovUfe::Cargar(const std::string& nif, int& ndir, const std::string& pais, const std::string& CodCli,
                         int NDirEnv)
{
    Añadir = true;
    db::RowSet rs;
    if (ndir < 0) {
        db::Params p{nif};
        const std::string sql = "SELECT count(*) AS n FROM DirKov WHERE dir_nif = ?" + condicionPais(pais, p) +
                                " AND " + kVisible;
        ModSQL::AbreRecordset(rs, sql, 0, empreKovra(), p);
        const auto visibles = rs.eof() ? 0 : rs.integer("n");
        ModSQL::CierraRecordset(rs);
        if (visibles > 1) {
            const std::string elegida = BuscaDireccion(nif, CodCli, NDirEnv);
            if (elegida.empty()) return 2;
            ndir = static_cast<int>(std::stol(elegida));
            Ndir = ndir;
            db::Params q{nif, std::int64_t{ndir}};
            ModSQL::AbreRecordset(rs, "SELECT * FROM DirKov WHERE dir_nif = ? AND dir_NDir = ?" + condicionPais(pais, q),
                                  0, empreKovra(), q);
        }
    }
    if (!rs.isOpen()) {
        db::Params p{nif};
        std::string sql = "SELECT * FROM DirKov WHERE dir_nif = ?";
        if (ndir >= 0) {
            sql += " AND dir_NDir = ?";
            p.emplace_back(std::int64_t{ndir});
        }
        sql += condicionPais(pais, p) + " ORDER BY CASE WHEN dir_Baja = 'S' THEN 1 ELSE 0 END, dir_NDir";
        ModSQL::AbreRecordset(rs, sql, 0, empreKovra(), p);
    }

    Añadir = rs.eof();
    if (Añadir) {
        ModSQL::CierraRecordset(rs);
        Principal = !ModSQL::ExistenDatos("SELECT 1 FROM DirKov WHERE dir_nif = ? AND dir_Prin = 'S'", empreKovra(),
                                          {nif});
        return 1;
    }

    if (rs.text("dir_Baja") == "S") {
        const int r = os::interaction().message("La dirección del NIF: " + nif + " esta oculta.\n"
                                                "¿Desea mostrarla nuevamente?",
                                                68, "");
        if (r != 6) {
            cargaNuevaDireccion(rs);
            Añadir = true;
            ModSQL::CierraRecordset(rs);
            ndir = Ndir;
            return 0;
        }
        if (ndir < 0) ndir = 0;
        ActivaDireccion(rs.text("dir_nif"), static_cast<int>(rs.integer("dir_NDir")));
    }

    leeFila(rs);
    ModSQL::CierraRecordset(rs);
    ndir = Ndir;
    std::string n = Nif;
    Nie = Cal_Ipf(n);
    MiraPersonaFisica(true);
    if (Sigla.empty()) CargaSigla();
    TmpApe1 = Ape1;
    TmpApe2 = Ape2;
    TmpNombre = Nombre;
    DescomponMeNombre();
    return 0;
}

void clsDirKovUfe::leeFila(const db::RowSet& rs)
{
    Ndir = static_cast<int>(rs.integer("dir_NDir"));
    for (const auto& c : columnas()) {
        if (c.tipo != Tipo::Texto) continue;
        this->*(c.propiedad) = rs.text(c.nombre);
    }
    CProv = utf8::izquierda(rs.text("dir_CPro"), 2);
    NDirRep = static_cast<int>(rs.integer("dir_NDirRep"));
    FecNac = ZraRCom::NuloAFecha(rs.value("dir_FNac"));
    FinFRep = ZraRCom::NuloAFecha(rs.value("dir_finrep"));
    Baja = false;
    Principal = rs.text("dir_Prin") == "S";
    {
        const std::string a = recorta(Sig), b = recorta(Calle), c = recorta(Numero), d = recorta(Piso),
                          e = recorta(Puerta), f = recorta(Escalera);
        domicilio = recorta(utf8::izquierda(une({&a, &b, &c, &d, &e, &f}), 50));
    }
    NombreCompleto = une({&Ape1, &Ape2, &Nombre});
}

void clsDirKovUfe::Grabar()
{
    db::TransactionScope tx;
    grabaFila();
    tx.commit();
    Añadir = false;
}

void clsDirKovUfe::GrabarDirecciones(std::vector<clsDirKovUfe>& direcciones)
{
    db::TransactionScope tx;
    for (auto& d : direcciones) d.grabaFila();
    tx.commit();
    for (auto& d : direcciones) d.Añadir = false;
}

void clsDirKovUfe::grabaFila()
{
    Añadir = !ModSQL::ExistenDatos("SELECT 1 FROM DirKov WHERE dir_nif = ? AND dir_NDir = ?", empreKovra(),
                                   {Nif, std::int64_t{Ndir}});
    if (Nie == "9") {
        Ape2.clear();
        Nombre.clear();
    }
    if (recorta(Pais).empty()) Pais = "ES";
    if (recorta(PaisN).empty()) PaisN = "724";
    if (recorta(Nacion).empty()) Nacion = "724";
    if (recorta(TipNif).empty()) TipNif = "1";
    if (recorta(TipoNum).empty()) TipoNum = "NUM";
    if (recorta(Nie).empty()) {
        std::string n = Nif;
        Nie = Cal_Ipf(n);
    }
    if (Nie == "9")
        Nabre.clear();
    else
        Nabre = utf8::izquierda(recorta(Ape1), 2) + utf8::izquierda(recorta(Ape2), 2) +
                utf8::izquierda(recorta(Nombre), 1);
    if (!Sig.empty() && Sigla.empty())
        CargaSigla();
    else if (!Sigla.empty() && Sig.empty())
        CargaSig();
    if (Añadir) Baja = false;
    MiraPersonaFisica(false);
    MiraDireccionPrincipal();

    const auto& cols = columnas();
    db::Params valores;
    for (const auto& c : cols) valores.push_back(valorDe(*this, c));

    if (Añadir) {
        std::string lista, marcas;
        for (std::size_t i = 0; i < cols.size(); ++i) {
            lista += (i ? ", " : "") + std::string(cols[i].nombre);
            marcas += i ? ", ?" : "?";
        }
        const std::string sql = "INSERT INTO DirKov (" + lista + ") VALUES (" + marcas + ")";
        // Another workstation may have inserted the same pair since the
        // existence query: then this save updates that row.
        db::DbError error(db::ErrorKind::Other, 0, {});
        db::Connection c(empreKovra());
        if (!c.tryExecute(sql, valores, &error)) {
            if (error.kind() != db::ErrorKind::UniqueViolation) {
                ModSQL::ReportaError(error.number(), error.message(), sql);
                throw error;
            }
            Añadir = false;
        }
    }
    if (!Añadir) {
        std::string asignaciones;
        db::Params p;
        for (std::size_t i = 0; i < 50; ++i) {
            asignaciones += (i ? ", " : "") + std::string(cols[i].nombre) + " = ?";
            p.push_back(valores[i]);
        }
        p.push_back(Nif);
        p.push_back(std::int64_t{Ndir});
        ModSQL::EjecutaSql("UPDATE DirKov SET " + asignaciones + " WHERE dir_nif = ? AND dir_NDir = ?", empreKovra(),
                           true, p);
    }
    NombreCompleto = une({&Ape1, &Ape2, &Nombre});
    GrabaCodigoPostal();
}

// ---- address numbers, principal and hidden addresses -----------------------------------

std::string clsDirKovUfe::DameNumDir(const std::string& nif)
{
    std::string columna = "Dir_NDir";
    return ModSQL::SiguienteCodigo(empreKovra(), "DirKov", columna, "Dir_nif = ?", 0, true, {nif});
}

std::string clsDirKovUfe::BuscaDireccion(const std::string& nif, const std::string& CodCli, int NDirEnv)
{
    if (!Ventanas::Registrada("frmMDirCo")) return direccionSinVentana(nif);
    Ventanas::Propiedades p{{"Nif", nif}, {"Todas", "N"}, {"NDirEnv", std::to_string(NDirEnv)}};
    if (!CodCli.empty()) p["CodCli"] = CodCli;
    Ventanas::Muestra("frmMDirCo", p);
    Principal = p["DirPrincipal"] == "S";
    return p["Tag"];
}

void clsDirKovUfe::MiraDireccionPrincipal()
{
    if (!ModSQL::ExistenDatos("SELECT 1 FROM DirKov WHERE dir_nif = ? AND dir_Prin = 'S'", empreKovra(), {Nif}))
        Principal = true;
}

void clsDirKovUfe::DardeBaja()
{
    ModSQL::EjecutaSql("UPDATE DirKov SET dir_Baja = 'S' WHERE dir_nif = ? AND dir_NDir = ?", empreKovra(), true,
                       {Nif, std::int64_t{Ndir}});
}

void clsDirKovUfe::ActivaDireccion(const std::string& nif, int ndir)
{
    ModSQL::EjecutaSql("UPDATE DirKov SET dir_Baja = 'N' WHERE dir_nif = ? AND dir_NDir = ?", empreKovra(), true,
                       {nif, std::int64_t{ndir}});
}

void clsDirKovUfe::cargaNuevaDireccion(const db::RowSet& rs)
{
    const std::string siguiente = DameNumDir(rs.text("dir_nif"));
    if (siguiente.empty()) throw std::runtime_error("sin número de dirección para " + rs.text("dir_nif"));
    Ndir = static_cast<int>(std::stol(siguiente));
    Nif = rs.text("dir_nif");
    Nie = rs.text("dir_Nie");
    Ape1 = rs.text("Dir_Ape1");
    Ape2 = rs.text("dir_ape2");
    Nombre = rs.text("dir_nom");
    Nabre = rs.text("dir_NAbre");
    Razon = rs.text("dir_raz");
    Pais = rs.text("dir_Pais");
    Movil = rs.text("dir_movil");
    Email = rs.text("dir_email");
    TipNif = rs.text("dir_tipnif");
    PaiRes = rs.text("dir_pair");
    CodZip = rs.text("dir_zip");
    NifRep = rs.text("dir_nifrep");
    NDirRep = static_cast<int>(rs.integer("dir_NDirRep"));
    FinFRep = ZraRCom::NuloAFecha(rs.value("dir_finrep"));
    NomRep = rs.text("dir_nomrep");
    ConRep = rs.text("dir_ConRep");
    DocRep = rs.text("dir_DocRep");
    for (auto* p : {&Sig, &Calle, &Numero, &Piso, &Puerta, &Escalera, &CPostal, &CProv, &Provincia, &Poblacion, &CMun,
                    &municipio, &Pueblo, &Sigla, &TipoNum, &CalifNum, &Bloque, &Portal, &DatComple, &Telef, &Fax,
                    &domicilio})
        p->clear();
    Baja = false;
    NombreCompleto = une({&Ape1, &Ape2, &Nombre});
    std::string n = Nif;
    Nie = Cal_Ipf(n);
}

void clsDirKovUfe::MirarDireccionTraspaso()
{
    Añadir = true;
    db::RowSet rs;
    ModSQL::AbreRecordset(rs,
                          "SELECT dir_ndir, dir_dom, dir_num, dir_tel, dir_movil, Dir_Pob, Dir_cpo, Dir_pis "
                          "FROM DirKov WHERE Dir_Nif = ? ORDER BY dir_ndir",
                          0, empreKovra(), {Nif});
    const bool habia = !rs.eof();
    const auto ultimos4 = [](const std::string& s) { return s.size() > 4 ? s.substr(s.size() - 4) : s; };
    for (; !rs.eof(); rs.moveNext()) {
        if (Telef.empty()) Telef = rs.text("dir_tel");
        if (Movil.empty()) Movil = rs.text("dir_movil");
        if (Poblacion.empty()) Poblacion = rs.text("Dir_Pob");
        if (Numero.empty()) Numero = rs.text("dir_num");
        if (CPostal.empty()) CPostal = rs.text("Dir_cpo");
        if (Piso.empty()) Piso = rs.text("Dir_pis");
        if (rs.text("dir_dom") == Calle && ultimos4(rs.text("dir_num")) == ultimos4(Numero)) {
            Añadir = false;
            Ndir = static_cast<int>(rs.integer("dir_ndir"));
            break;
        }
    }
    ModSQL::CierraRecordset(rs);
    if (!Añadir) return;
    if (habia) {
        const std::string siguiente = DameNumDir(Nif);
        if (!siguiente.empty()) Ndir = static_cast<int>(std::stol(siguiente));
    } else {
        Ndir = 0;
        Principal = true;
    }
}

bool clsDirKovUfe::ExisteDireccion(const std::string& nif, int ndir, const std::string& pais)
{
    db::Params p{nif, std::int64_t{ndir}};
    std::string sql = "SELECT 1 FROM DirKov WHERE Dir_Nif = ? AND dir_ndir = ?";
    if (!pais.empty()) {
        sql += std::string(" AND dir_pais = ? AND ") + kVisible;
        p.push_back(pais);
    }
    return ModSQL::ExistenDatos(sql, empreKovra(), p);
}

// ---- identity -----------------------------------------------------------------------------

bool clsDirKovUfe::ValNCif(std::string& txt, const std::string& Tpai, bool msg)
{
    return Directorio::CompruebaIdentificacion(txt, Tpai, msg);
}

std::string clsDirKovUfe::Cal_Ipf(std::string& Midni, const std::string&)
{
    return Directorio::TipoIdentificacion(Midni);
}

// ---- names --------------------------------------------------------------------------------

void clsDirKovUfe::MiraPersonaFisica(bool aviso)
{
    if (Pais == "ES") {
        PF = Nie == "9" ? "N" : "S";
        return;
    }
    if (!PF.empty()) return;
    if (TipNif == "1" || TipNif == "3" || TipNif == "4")
        PF = "S";
    else if (TipNif == "2" || TipNif == "5" || TipNif == "6")
        PF = "N";
    if (aviso) os::interaction().message("Revise la coherencia de los apellidos y nombre o la Razón Social.", 64, "");
}

std::string clsDirKovUfe::ReemplazaCaracter(std::string texto, char buscado, const std::string& nuevo)
{
    for (auto p = texto.find(buscado); p != std::string::npos; p = texto.find(buscado, p)) {
        if (nuevo.empty()) {
            texto.erase(p, 1);
        } else {
            texto[p] = nuevo[0];
            ++p;
        }
    }
    return texto;
}

void clsDirKovUfe::DescomponMeNombre()
{
    const std::string completo = recorta(Ape1 + " " + Ape2 + " " + Nombre);
    std::string a, b, c;
    const char f = Nif.empty() ? '0' : Nif[0];
    const bool persona = esDigito(f) || f == 'X' || f == 'Y' || f == 'Z' || f == 'x' || f == 'y' || f == 'z';
    if (!persona) {
        a = completo;
    } else if (const auto coma = completo.find(','); coma != std::string::npos) {
        const std::string cabeza = completo.substr(0, coma);
        const auto blanco = cabeza.find(' ');
        a = recorta(blanco == std::string::npos ? cabeza : cabeza.substr(0, blanco));
        b = cabeza.size() > a.size() + 1 ? recorta(cabeza.substr(a.size() + 1)) : std::string();
        c = recorta(completo.substr(coma + 1));
    } else if (completo.find(' ') == std::string::npos) {
        a = completo;
    } else {
        a = completo.substr(0, completo.find(' '));
        const std::string resto = recorta(completo.substr(a.size()));
        const auto blanco = resto.find(' ');
        b = blanco == std::string::npos ? resto : resto.substr(0, blanco);
        c = blanco == std::string::npos ? std::string() : recorta(resto.substr(blanco));
    }
    TmpApe1 = ReemplazaCaracter(a, '.', " ");
    TmpApe2 = ReemplazaCaracter(b, '.', " ");
    TmpNombre = ReemplazaCaracter(c, '.', " ");
    NombreCompleto = TmpApe1 + " " + TmpApe2 + " " + TmpNombre;
}

void clsDirKovUfe::AbrePantaDirecciones(const std::string& nif)
{
    if (!ModSQL::ExistenDatos("SELECT 1 FROM DirKov WHERE dir_nif = ?", empreKovra(), {nif})) return;
    Ventanas::Propiedades p{{"Nif", nif}, {"Todas", "S"}};
    if (!Ventanas::Muestra("frmMDirCo", p)) return;
    Principal = p["DirPrincipal"] == "S";
}

// ---- street types -------------------------------------------------------------------------

std::string clsDirKovUfe::SiglaDeSig(const std::string& sig)
{
    for (const auto& [codigo, palabra] : kSiglas)
        if (sig == codigo) return palabra;
    return {};
}

std::string clsDirKovUfe::SigDeSigla(const std::string& sigla)
{
    if (sigla != "CALLE")
        for (const auto& [codigo, palabra] : kSiglas)
            if (sigla == palabra) return codigo;
    return "CL";
}

void clsDirKovUfe::CargaSigla()
{
    const std::string s = SiglaDeSig(Sig);
    if (!s.empty()) Sigla = s;
}

void clsDirKovUfe::CargaSig() { Sig = SigDeSigla(Sigla); }

// ---- geography ----------------------------------------------------------------------------

std::string clsDirKovUfe::Bus_NomProvincia(const std::string& Valor)
{
    const std::string v = recorta(Valor);
    std::size_t usados = 0;
    const long n = std::stol(v, &usados); // not a number: the conversion error reaches the caller
    if (usados != v.size() || n < 0 || n > 255) throw std::out_of_range("código de provincia no válido: " + Valor);
    return ModSQL::PrimerTexto("SELECT Des FROM Provincias WHERE Cod = ?", CadenaConexionComun, {std::int64_t{n}});
}

bool clsDirKovUfe::ComprobarCodigo(const std::string&)
{
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT cp_mun, cp_pro FROM cpostal WHERE cp_cod = ?", 0, CadenaConexionVarnel,
                          {CPostal});
    const bool hay = !rs.eof();
    if (hay) {
        Poblacion = rs.text("cp_mun");
        Provincia = rs.text("cp_pro");
    }
    ModSQL::CierraRecordset(rs);
    return hay;
}

void clsDirKovUfe::GrabaCodigoPostal()
{
    CPostal = utf8::izquierda(CPostal, 5);
    if (!soloDigitos(CPostal)) return;
    const bool hay =
        ModSQL::ExistenDatos("SELECT 1 FROM cpostal WHERE cp_cod = ?", CadenaConexionVarnel, {CPostal});
    if (hay)
        ModSQL::EjecutaSql("UPDATE cpostal SET cp_mun = ?, cp_pro = ? WHERE cp_cod = ?", CadenaConexionVarnel, true,
                           {utf8::izquierda(Poblacion, 50), utf8::izquierda(Provincia, 50), CPostal});
    else
        ModSQL::EjecutaSql("INSERT INTO cpostal (cp_cod, cp_mun, cp_pro) VALUES (?, ?, ?)", CadenaConexionVarnel, true,
                           {CPostal, utf8::izquierda(Poblacion, 50), utf8::izquierda(Provincia, 50)});
}

namespace {

// The five-character municipality code composed on the server.
constexpr const char* kCodigoMunicipio = "(right('0' || mun_cod, 2) || right('00' || mun_clave, 3))";
constexpr const char* kCodigoMunicipioFac = "(right('0' || Mun_Cod, 2) || right('00' || Mun_Clave, 3))";

bool esNumero(const std::string& t) { return soloDigitos(t); }

} // namespace

std::string clsDirKovUfe::Bus_Municipio(std::string& CPro, CampoTexto& CodMun, int TipoPan, const std::string&,
                                        CampoTexto* Basu)
{
    if (CPro.empty() || CPro == "0") return {};
    long provincia = 0;
    try {
        provincia = std::stol(CPro);
    } catch (const std::exception&) {
        provincia = 0;
    }
    CPro = std::to_string(provincia);
    if (CodMun.Text.empty() && provincia <= 0 && CodMun.Tag != "0") return {};

    const bool empresas = TipoPan >= 6 && TipoPan <= 8;
    // The companies' municipality table lives in a database of the invoicing
    // side that an installation may lack: then there is no list, quietly.
    if (empresas && !db::Connection(CadenaConexionVarnel).databaseExists("Empresas")) return {};
    const std::string texto = CodMun.Text;
    const std::string patron = db::Dialect::likeEscape(texto) + "%";
    ListaSeleccion lista;
    lista.cabecera = "Selección de Municipio";
    lista.alineacion = "D,I,D";
    lista.orden = 2;
    std::string sql;
    db::Params p;
    if (!empresas) {
        lista.titulos = {"Código", "Municipio"};
        sql = std::string("SELECT ") + kCodigoMunicipio + " AS [Código], mun_des AS Municipio FROM municipios";
        std::vector<std::string> condiciones;
        if (provincia > 0) {
            condiciones.push_back("mun_cod = ?");
            p.emplace_back(std::int64_t{provincia});
        }
        if (!texto.empty()) {
            if (esNumero(texto)) {
                condiciones.push_back(std::string(kCodigoMunicipio) + " LIKE ?");
            } else {
                condiciones.push_back("mun_des LIKE ?");
            }
            p.emplace_back(patron);
        }
        for (std::size_t i = 0; i < condiciones.size(); ++i) sql += (i ? " AND " : " WHERE ") + condiciones[i];
    } else {
        lista.titulos = {"Municipio", "Clave2", "Descripcion"};
        sql = "SELECT Mun_Clave AS Municipio, mun_clave2 AS Clave2, Mun_Des AS Descripcion FROM Empresas.Municipios "
              "WHERE Mun_Cod = ?";
        p.emplace_back(std::int64_t{provincia});
        if (!texto.empty()) {
            if (esNumero(texto)) {
                sql += std::string(" AND right(") + kCodigoMunicipioFac + ", " + std::to_string(texto.size()) +
                       ") LIKE ?";
            } else {
                sql += " AND mun_des LIKE ?";
            }
            p.emplace_back(patron);
        }
    }

    std::optional<std::vector<std::string>> fila;
    try {
        fila = Elige(lista, sql, CadenaConexionVarnel, p);
    } catch (const db::DbError&) {
        if (!empresas) throw;
        return {}; // the list is given up quietly where the companies' municipalities are missing
    }
    CodMun.Text = fila ? (*fila)[0] : std::string();
    if (fila && Basu && fila->size() > 2 && empresas) Basu->Text = (*fila)[1];
    if (CodMun.Text.empty() || CodMun.Text == "-1") {
        CodMun.Text.clear();
        return {};
    }

    std::string nombre;
    try {
        if (!empresas) {
            nombre = CargaMunicipio(CodMun.Text);
        } else if (Basu && CodMun.Text == "0") {
            nombre = ModSQL::PrimerTexto("SELECT mun_Des FROM Empresas.Municipios WHERE mun_cod = ? AND mun_Clave2 = ?",
                                         CadenaConexionVarnel, {std::int64_t{provincia}, Basu->Text});
        } else {
            nombre = ModSQL::PrimerTexto("SELECT mun_Des FROM Empresas.Municipios WHERE mun_cod = ? AND mun_Clave = ?",
                                         CadenaConexionVarnel, {std::int64_t{provincia}, CodMun.Text});
        }
    } catch (const db::DbError&) {
        if (!empresas) throw;
        return {};
    }
    if (nombre.empty()) return {};
    CodMun.Tag = nombre;
    return CodMun.Text;
}

std::string clsDirKovUfe::CargaMunicipio(const std::string& Codigo)
{
    if (utf8::longitud(Codigo) != 5 || !soloDigitos(Codigo)) return {};
    return ModSQL::PrimerTexto("SELECT mun_des FROM municipios WHERE mun_cod = ? AND mun_clave = ?",
                               CadenaConexionVarnel,
                               {std::int64_t{std::stol(Codigo.substr(0, 2))}, std::int64_t{std::stol(Codigo.substr(2))}});
}

std::string clsDirKovUfe::CargaMunicipioFac(const std::string& CodPro, const std::string& CodMun)
{
    if (CodPro.empty() || CodPro == "0" || CodMun.empty() || CodMun == "0" || CodMun == "000") return {};
    return ModSQL::PrimerTexto("SELECT Mun_Des FROM Empresas.Municipios WHERE mun_cod = ? AND mun_clave = ?",
                               CadenaConexionVarnel, {std::int64_t{std::stol(CodPro)}, CodMun});
}

std::string clsDirKovUfe::DameCodigoPais(const std::string& Clave)
{
    if (Clave.empty() || Clave == "ES") return "724";
    const std::string c = ModSQL::PrimerTexto("SELECT codigo FROM Pais WHERE Clave = ?", CadenaConexionComun, {Clave});
    return c.empty() ? "724" : c;
}

std::string clsDirKovUfe::Bus_CodMun(const std::string& CPro, const std::string& NomMun, bool DesdeFactu)
{
    if (CPro.empty()) return {};
    // The municipality table keeps no traffic code: from the invoicing side
    // there is no key to give.
    if (DesdeFactu) return {};
    return ModSQL::PrimerTexto("SELECT mun_clave FROM municipios WHERE mun_cod = ? AND mun_des = ?",
                               CadenaConexionVarnel, {std::int64_t{std::stol(CPro)}, NomMun});
}

std::string clsDirKovUfe::DameCodMunicipio(std::string& nombre)
{
    nombre = ReemplazaCaracter(nombre, '\'', "");
    if (nombre.empty()) return {};
    db::RowSet rs;
    ModSQL::AbreRecordset(rs, "SELECT mun_cod, mun_clave FROM municipios WHERE mun_des = ? ORDER BY mun_cod, mun_clave",
                          0, CadenaConexionVarnel, {nombre});
    std::string r;
    if (!rs.eof()) {
        std::string cod = rs.text("mun_cod");
        if (cod.size() < 2) cod.insert(0, 2 - cod.size(), '0');
        r = cod + rs.text("mun_clave");
    }
    ModSQL::CierraRecordset(rs);
    return r;
}

std::string clsDirKovUfe::Bus_Provincia(CampoTexto& campo)
{
    campo.Tag.clear();
    if (campo.Text.empty() || campo.Text == "0") {
        ListaSeleccion lista;
        lista.cabecera = "Selección de Provincia";
        lista.titulos = {"Provincia", "Descripcion"};
        lista.alineacion = "D,I";
        lista.orden = 1;
        const auto fila = Elige(lista, "SELECT Cod AS Provincia, Des AS Descripcion FROM Provincias ORDER BY Cod",
                                 CadenaConexionComun);
        campo.Text = fila ? (*fila)[0] : std::string();
        if (campo.Text.empty() || campo.Text == "-1") {
            campo.Text.clear();
            return {};
        }
    }
    const std::string nombre = Bus_NomProvincia(campo.Text);
    if (nombre.empty()) return {};
    campo.Tag = nombre;
    return campo.Text;
}

std::string clsDirKovUfe::DameClavePais(const std::string& Codigo)
{
    if (Codigo.empty() || Codigo == "724") return "ES";
    const std::string c = ModSQL::PrimerTexto("SELECT Clave FROM Pais WHERE codigo = ?", CadenaConexionComun, {Codigo});
    return c.empty() ? "ES" : c;
}

} // namespace kovra::directorio
