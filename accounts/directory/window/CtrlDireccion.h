#pragma once
// ctrlDireccion: the address-entry control as a Qt widget. Every rule is in
// the plain model (accounts/directory/ControlDireccion.h); the widget shows
// its boxes where the model places them, passes typing, Enter and the focus
// moves to it and redraws after each of them. Hosts call the same members by
// name as on the model and connect to the six signals.
#include "accounts/directory/ControlDireccion.h"

#include <QWidget>
#include <map>

class QLabel;

class CtrlDireccion : public QWidget {
    Q_OBJECT
public:
    // The stored design properties: mode, nationality flag, enabled state.
    explicit CtrlDireccion(int modo = 0, bool extranjero = false, bool enabled = true, QWidget* parent = nullptr);

    kovra::directorio::ControlDireccion& Modelo() { return m_; }
    kovra::directorio::clsDirKovUfe& Direccion() { return m_.Direccion; }

    void IniciarControles(const std::string& pais = "ES", bool Todos = true);
    void CargarDatos(const std::string& nif, int& ndir, const std::string& pais);
    void CargaDatos(const std::string& nif, int ndir, const std::string& pais);
    bool Grabar();
    bool Recoge();
    bool DardeBaja();
    void HabilitaControles(bool Estado);
    void SeleccionarUltimo();
    void FocoNif();
    void FocoResidencia();
    void RellenaNif(const std::string& Minif);
    void AbreDirecciones();

    // The child widget of a box, caption or button of the model.
    QWidget* Hijo(const std::string& nombre) const;
    // Redraws every child from the model; with moverFoco the focus goes to
    // the box the rules chose.
    void Refresca(bool moverFoco = false);

signals:
    void CambioClaveResidencia(const QString& Clave);
    void CambioNacionalidad();
    void GrabarDatos();
    void Encontrado();
    void MarcaPrincipal();
    void CdmDirRep();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    template <class F> auto ejecuta(F f)
    {
        const bool antes = sincronizando_;
        const int peticiones = m_.PeticionesFoco();
        sincronizando_ = true;
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            sincronizando_ = antes;
            Refresca(peticiones != m_.PeticionesFoco());
        } else {
            auto r = f();
            sincronizando_ = antes;
            Refresca(peticiones != m_.PeticionesFoco());
            return r;
        }
    }
    std::string nombreDe(QObject* o) const;

    kovra::directorio::ControlDireccion m_;
    std::map<std::string, QWidget*> hijos_;
    bool sincronizando_ = false;
};
