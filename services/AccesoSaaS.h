#pragma once
// The hosted-mode sign-in without its window: the account's databases
// listed by the accounts service (CodigoBasesdeDatos) once user and
// password are typed, and the access asked for the chosen one
// (ControlDeAcceso), with the service's answer turned into the result the
// start-up reads (granted, read-only, refused, the program must end) and
// the connection, customer data and excluded options it brings. Notices go
// through the standard dialogs; the window (main/VentanaSaaS) shows the
// fields and calls these steps.

#include "services/Actualizacion.h"

#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class IUsuarios;
class TAplicacion;

// The program number the accounts service knows a product by (0 when none).
int NumeroProgramaSaaS(const QString& producto);

class TAccesoSaaS {
public:
    explicit TAccesoSaaS(TAplicacion& a);

    // --- Input (and output where the sign-in changes them)
    QString Aplicacion;      // the product code
    QString Usuario, Password;
    QString BDatos;          // a preset choice; out: the database granted
    bool NoVentana = false;  // sign in without showing the window
    bool GuardarPs = false;  // save the password
    bool NoMensaje = false;  // no progress messages

    // --- Output
    int CodigoUsuario = 0;
    // 0 refused, 1 granted, 2 granted read-only, 3 the program must end.
    int Valido = 0;
    QString Nombre, NIF, Direccion, Poblacion, Provincia;
    int Postal = 0;
    QString Servidor, UserBD, PasswordBD, UsuarioPr;
    int NumeroMenus = 0;             // the count the service sent
    std::array<int, 500> Menus{};    // the first 500 of them

    // --- The database field of the window
    QList<QPair<QString, QString>> BasesDatos; // code and name offered
    QString CampoBD;
    bool CampoBDVisible = false;
    // Layout: group height, top of the button panel, window height.
    int AlturaGrupo = 49, ArribaBotones = 64, AlturaVentana = 141;

    int NumeroPrograma() const { return NumeroProgramaSaaS(Aplicacion); }
    // The characters the password field takes: six, an account's password;
    // more when the installation's emergency password is longer, so that it
    // can be typed whole.
    int LongitudPassword() const;
    // The service (the registered accounts service by default).
    std::function<std::shared_ptr<IUsuarios>()> Servicio;
    // The update road of an accepted offer (start the updater, refresh it).
    TAccionesActualizacion Acciones;

    // User or password left changed: the account's databases.
    void ComprobarUsuario(const QString& usuario, const QString& password);
    // "Acceder": false when the window must stay open (a database is
    // missing); true once the service was asked, whatever it answered.
    bool ValidarAcceso(const QString& usuario, const QString& password, bool guardar);

private:
    void Compacto();
    // True when `password` is the installation's emergency read-only one.
    bool ClaveLectura(const QString& password) const;
    // The service could not be reached (or answered no message at all):
    // said as such, and the emergency password lets the program open
    // read-only (Valido 2).
    void AccesoSinServicio(const QString& usuario, const QString& password, const QString& motivo);
    TAplicacion& a_;
    bool sinServicio_ = false; // the last call did not reach the service
};
