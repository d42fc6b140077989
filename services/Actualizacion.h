#pragma once
// The start-up update check: the accounts service says whether a newer
// version exists and gives the customer's identifier; the offer window lets
// the user accept it, be reminded later or never again for that version.
// Accepting starts the updater program of the settings (an installed
// program; nothing downloaded is ever run) and ends the program.
//
// The check is split so that the start never waits for the service: the
// query (ConsultarActualizacion) touches no shared state and runs away from
// the window thread; its answer is applied on the window thread.

#include "app/SecuenciaApertura.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TAplicacion;

// A version number AABCC as text: AA.B, and ".CC" when CC is not 00
// (17013 -> "17.0.13", 17100 -> "17.1").
QString TextoVersion(int version);

void InicializarDatosChequearActualizacion(TDatosChequearActualizacion& d);

// The account sent: the hosted-mode user, else the stored customer
// account ("USUZAVO"/"PASSZAVO" of the product's key file), else none.
struct TCuentaCliente {
    QString usuario, password;
};
TCuentaCliente CuentaActualizacion(const TAplicacion& a);
// The stored customer password: kept under the installation's key, so every
// workstation and user of the installation reads it; empty when none is
// stored or it cannot be read here.
QString PasswordClienteGuardada(const TAplicacion& a);
// At start: the stored customer user code into UsuarioZavo; a password kept
// by an earlier version in clear or for this user alone is moved to the
// installation's protection.
void CargarCuentaCliente(TAplicacion& a);

// What the service answered; `respondio` false with the reason in `error`
// when it could not be asked.
struct TConsultaActualizacion {
    bool respondio = false;
    QString error;
    int VersionDisponible = 0;
    int VersionProgramaActualiza = 0;
    int IdUsuario = 0;
};
// `rio`: the transport to use (its Cancelado flag ends the call); none: a new one.
class THTTPRIO;
TConsultaActualizacion ConsultarActualizacion(const TCuentaCliente& cuenta, const TDatosChequearActualizacion& d,
                                              std::shared_ptr<THTTPRIO> rio = {});

// What the check needs from the windows and the system.
struct TAccionesActualizacion {
    // Shows the offer; answers its Salida (99 closed, 1 update).
    std::function<int(int numeroP, int version)> MostrarOferta;
    // Refreshes the updater's package (InstalarComponente "ACTUALIZA").
    std::function<void()> RefrescarActualizador;
    // Starts a program detached; false when it could not be started.
    std::function<bool(const QString& programa, const QStringList& argumentos)> IniciarPrograma;
};

// True when the installed updater must be refreshed: its version file
// VIRADI/ACTUALIZA/ACTUALIZA.QBX (the number after the first "=" of its
// first line; 0 when missing or empty) is older than `versionServidor`.
bool ActualizadorDesfasado(const TAplicacion& a, int versionServidor);

// Applies an answer: the customer identifier, the cloud-copy settings of
// the workstation, the offer when a newer version not silenced exists and,
// when accepted, the updater. True when the updater was started (the
// program must end). `aviso` gets a line for the status bar when the check
// could not be made.
bool AplicarConsultaActualizacion(TAplicacion& a, TDatosChequearActualizacion& d, const TConsultaActualizacion& c,
                                  const TAccionesActualizacion& acciones, QString* aviso = nullptr);

// The state of the offer window.
struct TOfertaActualizacion {
    int NumeroP = 0;
    int Version = 0;
    QString Programa; // the program label
    QString Usuario, Password;
    bool Cambiado = false;
    int Salida = 99;
    int LongitudUsuario = 6, LongitudPassword = 4;
};
TOfertaActualizacion PrepararOferta(const TAplicacion& a, int numeroP, int version);
// "Actualizar": false, with the notice shown, when the account is
// incomplete (the window stays open); stores a changed account.
bool OfertaActualizar(TAplicacion& a, TOfertaActualizacion& o);
// "Recordar": asks whether to be warned again; on No the version is
// silenced ("NOACT" + version = "*").
void OfertaRecordar(const TAplicacion& a, const TOfertaActualizacion& o);
// The customer-pages address of the release notes of the program.
QString DireccionNovedades(const TAplicacion& a, const QString& baseClientes, int numeroP);

// The frame's settings and the services' addresses from the application
// object (made before the first call).
void RegistrarServiciosWeb(const TAplicacion& a);
// True when the accounts service has an address of its own (not a
// placeholder of the ".invalid" domain).
bool ServicioCuentasConfigurado(const TAplicacion& a);

// The customer-account prompt ("Identificación de usuario"): the typed
// account, whether a field was changed, and whether the user accepted.
struct TCuentaTecleada {
    QString Usuario, Password;
    bool Cambiado = false;
    bool Repetir = false;
    int LongitudUsuario = 6, LongitudPassword = 4;
};
// The prompt filled as it opens: the stored account and the field lengths
// of the installation's brand.
TCuentaTecleada PrepararCuentaCliente(const TAplicacion& a);
// "Acceder" of the prompt: false (with the notice) while a field is empty;
// otherwise a changed account is stored and Repetir set.
bool AceptarCuentaCliente(TAplicacion& a, TCuentaTecleada& c);

// Validation of the stored customer account with the update service
// before the customer area opens. `pedir` shows the prompt (false when it
// was closed without accepting). True when the service could not be
// reached; false otherwise, whatever the service answered (the caller
// opens the area only when an account is stored afterwards).
class ActualizacionesSoap;
bool ComprobarUsuarioCliente(TAplicacion& a, const QString& programa,
                             const std::function<bool(TCuentaTecleada&)>& pedir,
                             std::shared_ptr<ActualizacionesSoap> servicio = {});
