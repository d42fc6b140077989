#pragma once
// The maker's four SOAP services as the program registers them: the update
// service (ActualizacionesSoap, SOAP 1.2), the accounts and hosted-mode
// service (IUsuarios), the structure and menus service (IServicioFicheros)
// and the reference-data service (IServicioUtiles), their record types and
// one getter per service. Every operation of an interface is declared and
// can be called through Invocar; the ones the program uses have their own
// method.

#include "services/Soap.h"

// The record type of a wire name ("Campo", "DatosSalidaAcceso", ...).
const TTipoRegistro& TipoRegistroSoap(const QString& nombre);
std::unique_ptr<TRemotable> NuevoRegistro(const QString& tipo);

const TServicioSoap& ServicioActualizaciones();
const TServicioSoap& ServicioUsuarios();
const TServicioSoap& ServicioFicheros();
const TServicioSoap& ServicioUtiles();

using TListaRegistros = std::vector<std::unique_ptr<TRemotable>>;

class ActualizacionesSoap : public TProxySoap {
public:
    using TProxySoap::TProxySoap;
    bool GrabarActualizacion(const QString& NTipo, const QString& NUsuario, int NPrograma, int NVersion) const;
    int TieneActualizaciones(const QString& NTipo, const QString& NUsuario, const QString& NPassword,
                             int NPrograma) const;
};

class IUsuarios : public TProxySoap {
public:
    using TProxySoap::TProxySoap;
    // DatosBasesdeDatos; null when the reply carries none.
    std::unique_ptr<TRemotable> CodigoBasesdeDatos(const QString& usuario, const QString& password,
                                                   int programa) const;
    // DatosEntradaAcceso -> DatosSalidaAcceso.
    std::unique_ptr<TRemotable> ControlDeAcceso(std::unique_ptr<TRemotable> entrada) const;
    // DatosEntradaAcceso -> DatosComprobarActualizacion.
    std::unique_ptr<TRemotable> ComprobarActualizacion(std::unique_ptr<TRemotable> entrada) const;
};

class IServicioFicheros : public TProxySoap {
public:
    using TProxySoap::TProxySoap;
    TListaRegistros GetCamposByPrograma(int programa) const;
    TListaRegistros GetFicheros(int programa) const;
    TListaRegistros GetMenusWeb(int programa, int version) const;
    TListaRegistros GetOpcionesWeb(int programa, int version) const;
};

class IServicioUtiles : public TProxySoap {
public:
    using TProxySoap::TProxySoap;
    // An operation that answers an array, with its integer or boolean
    // arguments in order (GetDatosAnuales(2007), ...).
    TListaRegistros Lista(const QString& operacion, const QVariantList& argumentos = {}) const;
    TListaRegistros GetDatosFichero923(const QString& idPrograma, int tipo, int ano) const;
    // DatoDescarga; null for a component the service does not list.
    std::unique_ptr<TRemotable> GetDatoDescargas(const QString& codigo) const;
};

// The getters: description mode, address (empty: the built-in one), the
// transport (none: a new one).
std::shared_ptr<ActualizacionesSoap> GetActualizacionesSoap(bool UseWSDL = false, const QString& Addr = {},
                                                            std::shared_ptr<THTTPRIO> HTTPRIO = {});
std::shared_ptr<IUsuarios> GetIUsuarios(bool UseWSDL = false, const QString& Addr = {},
                                        std::shared_ptr<THTTPRIO> HTTPRIO = {});
std::shared_ptr<IServicioFicheros> GetIServicioFicheros(bool UseWSDL = false, const QString& Addr = {},
                                                        std::shared_ptr<THTTPRIO> HTTPRIO = {});
std::shared_ptr<IServicioUtiles> GetIServicioUtiles(bool UseWSDL = false, const QString& Addr = {},
                                                    std::shared_ptr<THTTPRIO> HTTPRIO = {});

// The built-in endpoints' hosts (settings; placeholders by default).
struct TDireccionesServicios {
    QString actualizaciones = "http://localhost";
    QString usuarios = "http://usuarios.servicios-qbx.invalid";
    QString estructura = "http://estructura.servicios-qbx.invalid";
};
void RegistrarDireccionesServicios(const TDireccionesServicios& d);
const TDireccionesServicios& DireccionesServicios();
