#pragma once
// The program's open sequence: the steps of start-up that the main window
// asks for, carried out by the open sequence (opening/), the data layer
// and the start-up windows. Sign-in against the common set, the list of
// database sets (exactly one opens at once; otherwise the database-selection
// window), the connection with the table creation and structure check, the
// set's password, the main window's caption, the access log, the set's
// entry file, the sibling programs, the companies of table 1 and, on closing, the exit row of the
// access log and the closing of the connections.
//
// A failure that the main window reports ("Error en proceso: " +
// MensajeProceso, then "La Aplicación se cerrará") comes back as true;
// engine errors never escape into the event loop.

#include "main/ChequeoActualizacion.h"
#include "app/SecuenciaApertura.h"
#include "opening/BasesDatos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class TVentanaAccesoUsuario;

// The reference tables whose files are checked when the set opens: countries, banks, tax
// administrations, provinces and delegations, street types and the
// calendar of due dates.
inline constexpr int kReferenciasApertura[] = {912, 913, 914, 919, 920, 923};

// Hosted mode, last step of the open: the program's main tables (the tax
// administrations, the street types and the companies) are opened and stay
// open, the splash window's lines and gauge following each one. Throws
// std::runtime_error naming the table that could not be opened.
void PrecargarFicherosRemotos(TAplicacion& a);

// The caption after opening a set: ". " + the installed version, then the
// text before an earlier " [" bracket, " [" + set + "] " + holder + " ",
// and, with a local user (1 or more), 20 blanks, "USUARIO: ", the number,
// ". " and the user's name.
QString CaptionAbierta(const QString& caption, const QString& version, const QString& bd,
                       const QString& empresa, int usuario, const QString& nombreUsuario);

// The entry file's new text ("yyyymmdd" and, when the old text held one, the
// "COPIA" line of the last cloud copy), lines ended by CR LF.
QByteArray TextoFicheroEntrada(const QByteArray& anterior, const QDate& hoy);

class TSecuenciaPrograma : public TSecuenciaApertura {
public:
    TSecuenciaPrograma();
    ~TSecuenciaPrograma() override;

    // The windows of the start-up; tests replace them. Null `VentanaUsuario`
    // uses TVentanaUsuario over the common set.
    TVentanaAccesoUsuario* VentanaUsuario = nullptr;
    // The database-selection window: the code chosen, empty when cancelled.
    std::function<QString(const QList<TBaseDatosPrograma>&)> SeleccionarBD;
    // The set's password prompt: true when the password was given right.
    std::function<bool(const QString& contrasena)> PedirContrasena;

    // The start-up update check; it runs on while the start goes on.
    TChequeoActualizacion Chequeo;

    bool GestionarUsuarios(TAplicacion& a) override;
    bool ChequearActualizacion(TAplicacion& a, const TDatosChequearActualizacion& d) override;
    int LeerBasesdeDatos(TAplicacion& a) override;
    QString ElegirBasedeDatos(TAplicacion& a) override;
    bool SalidaBasedeDatos(TAplicacion& a, const QString& bd) override;
    bool Abrir(TAplicacion& a, bool soloAbrir) override;
    bool TerminarApertura(TAplicacion& a, bool soloAbrir) override;
    // The one-time conversions of the open set: the returns stored in the
    // earlier layouts (opening/Conversiones.h), then the company types of
    // the earlier option list.
    void CambiosdeVersion(TAplicacion& a) override;
    void InicializarParametros(TAplicacion& a, const TLimitesEjercicio& limites) override;
    void BuscarAplicacionesRelacionadas(TAplicacion& a) override;
    QList<TEmpresaInicio> LeerEmpresas(TAplicacion& a) override;
    void CierreBasedeDatos(TAplicacion& a) override;

    // The application title of the last LeerBasesdeDatos/SalidaBasedeDatos.
    const QString& Titulo() const { return titulo_; }
    QString DetalleError() const override { return detalle_; }

private:
    bool fallo(TAplicacion& a, const QString& detalle);
    void ponerTitulo(const QString& t);
    void escribirFicheroEntrada(const TAplicacion& a);

    QString titulo_;
    QString detalle_;
    bool quitarMarca_ = false; // the open set asked for its structure check
};
