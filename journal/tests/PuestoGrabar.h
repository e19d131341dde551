#pragma once
// Recording stand-ins for the person and for the ports posting calls: each
// keeps what it was asked, answers from what the test queued, and fails the
// test when it is called while a transaction is open.
#include "core/data/Globales.h"
#include "journal/ClsDiario.h"
#include "journal/PuertosDiario.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kovra::pruebas {

class PersonaFicticia : public PostingUi {
public:
    PersonaFicticia() { setPostingUi(this); }
    ~PersonaFicticia() override { setPostingUi(nullptr); }

    int Pregunta(const std::string& texto, int estilo, const std::string&) override
    {
        anota("P" + std::to_string(estilo) + ":" + texto);
        if (respuestas.empty()) return 7;
        const int r = respuestas.front();
        respuestas.pop_front();
        return r;
    }
    void Aviso(const std::string& texto, int) override { anota("A:" + texto); }
    bool DialogoIva(ClsDiario& d, bool modifIva) override
    {
        anota(std::string("IVA") + (modifIva ? "+" : "-"));
        if (alDialogo) alDialogo(d);
        return aceptaDialogo;
    }
    RespuestaRetencion PideRetencion(const std::string& tipo, const std::string& clave, double bret, double pret,
                                     double cuoret) override
    {
        anota("RET:" + tipo);
        pedida = {clave, bret, pret, cuoret};
        return retencion;
    }
    RespuestaCobro CobroEfectivo(int anoCobro, const std::string& cobEfec) override
    {
        anota("COBRO:" + std::to_string(anoCobro) + ":" + cobEfec);
        return cobro;
    }
    void EditorPlazos(ClsDiario& d) override { anota("PLAZOS:" + std::to_string(d.NumVen)); }
    void FichaInversion(RegistroInversion& r, bool compra, const db::Date& fecApte, bool nueva,
                        const std::string& tipo) override
    {
        anota("FICHA:" + tipo + (compra ? ":compra" : ":venta") + (nueva ? ":nueva" : ":existente"));
        ficha = r;
        fichaFecApte = fecApte;
    }
    void PideAmortizacion(RegistroInversion& r, bool nueva, const std::string& tipo) override
    {
        anota("AMOR:" + tipo + (nueva ? ":nueva" : ":existente"));
        ficha = r;
    }
    void LibroSubvenciones(bool anadir, const std::string& fecha, const std::string& importe,
                           const std::string& asiento, const std::string& linea) override
    {
        anota("LIBRO:" + fecha + ":" + importe + ":" + asiento + ":" + linea);
    }

    void anota(const std::string& s)
    {
        EXPECT_FALSE(db::TransactionScope::active()) << "ventana con una transacción abierta: " << s;
        llamadas.push_back(s);
    }

    struct Pedida {
        std::string clave;
        double bret = 0, pret = 0, cuoret = 0;
    } pedida;
    std::vector<std::string> llamadas;
    std::deque<int> respuestas;
    bool aceptaDialogo = true;
    std::function<void(ClsDiario&)> alDialogo;
    RespuestaRetencion retencion;
    RespuestaCobro cobro;
    RegistroInversion ficha;
    db::Date fichaFecApte;
};

// Writes one instalment of the whole amount per set (900 for a new set), as
// the generator would, inside posting's transaction.
class VencimientosFicticios : public PuertoVencimientos {
public:
    VencimientosFicticios() { setPuertoVencimientos(this); }
    ~VencimientosFicticios() override { setPuertoVencimientos(nullptr); }
    ResultadoVencimientos Graba(const PeticionVencimientos& p) override
    {
        EXPECT_TRUE(db::TransactionScope::active()) << "los plazos se graban con el apunte";
        peticiones.push_back(p);
        const std::int64_t num = p.NumVen != 0 ? p.NumVen : 900 + static_cast<std::int64_t>(peticiones.size()) - 1;
        db::Connection(CadenaConexionEmpresa)
            .execute("INSERT INTO vencim (ven_num, Ven_plazo, Ven_carte, ven_eje, ven_cta_08, ven_impore, "
                     "ven_contra_08, Ven_cen) VALUES (?, 1, ?, ?, ?, ?, ?, ?)",
                     {num, p.TipoCp, std::int64_t{std::stoi(EjercicioActual)}, p.Cta,
                      p.TipoCp == "C" ? p.Debe : p.Haber, p.CtaCobro, p.Centro});
        return {true, num};
    }
    // Keeps the row and stores its key in VencimDes, so that a rebuild's
    // deletion of the old rows can be seen.
    void Gra_VenciCriCP(const FilaDesgloseCaja& f) override
    {
        EXPECT_TRUE(db::TransactionScope::active()) << "el desglose se graba en la transacción de quien lo rehace";
        filas.push_back(f);
        db::Connection(CadenaConexionEmpresa)
            .execute("INSERT INTO VencimDes (Des_num, Des_Plazo, Des_Carte, Des_Eje) VALUES (?, ?, ?, ?)",
                     {f.DesNum, std::int64_t{f.DesPlazo}, f.DesCarte, std::int64_t{std::stoi(EjercicioActual)}});
    }
    std::vector<PeticionVencimientos> peticiones;
    std::vector<FilaDesgloseCaja> filas;
};

class InversionesFicticias : public PuertoInversiones {
public:
    InversionesFicticias() { setPuertoInversiones(this); }
    ~InversionesFicticias() override { setPuertoInversiones(nullptr); }
    bool ExisteInversion(const std::string& cuenta) override { return registros.count(cuenta + "I") != 0; }
    RegistroInversion CargaInver(const std::string& cuenta, const std::string& tipo) override
    {
        const auto it = registros.find(cuenta + tipo);
        return it == registros.end() ? RegistroInversion{} : it->second;
    }
    std::map<std::string, RegistroInversion> registros; // by account + kind
};

} // namespace kovra::pruebas
