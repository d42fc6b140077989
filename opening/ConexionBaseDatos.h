#pragma once
// First half of the open sequence of a database set: its connection settings,
// its row of the database-set list, the connection on the installation's
// database kind and the workstation's temporary folders.

#include "platform/FirebirdCliente.h"

#include <QDate>
#include <QString>
#include <QVector>

class TAplicacion;
struct TBaseDatosPrograma;
class TErrorDatos;

// Connection names the open sequence gives the data layer.
inline constexpr const char* kConexionPrincipal = "qbx_principal";
inline constexpr const char* kConexionComun = "qbx_comun";
inline constexpr const char* kConexionTemporales = "qbx_temporales";

// The SQLite database of a set of kind 11 in its data folder.
QString RutaBaseEscritorio(const QString& rutaDatos, const QString& codigo);

// The Firebird administrator's password: the installation setting
// "CLAVESYSDBA" (scrambled like the other passwords of the key files), by
// default "plumbwort".
QString ClaveAdministradorFirebird(const TAplicacion& a);
// Stores that password (scrambled) in the installation file of `raiz`, as
// "qbximp --root DIR --clave-firebird" does with the line it reads from its
// standard input. False when the file could not be written.
bool GrabarClaveAdministradorFirebird(const QString& raiz, const QString& clave);
// The database name on the server of a file below the root, given as its
// folders and name ("QBXIMP", "DATOS", "001.GDB"): "\" paths for server
// kinds 0 and 1, "/" paths for kind 2; empty for other kinds.
QString RutaServidorFirebird(const TAplicacion& a, const QStringList& partes);
platform::ConexionFirebird ConexionFirebirdDe(const TAplicacion& a, const QString& ruta);
// Empty when the server settings of a Firebird installation can be used;
// otherwise what is missing or wrong (an empty or invalid SERVIDOR, an empty
// CARPETASERVIDOR), naming the key file. Checked before any connection: an
// empty server would make the client library open local files.
QString ComprobarServidorFirebird(const TAplicacion& a);
// The notice for a database the server could not create at `ruta`: the
// folder it lacks or cannot write.
QString ExplicarErrorCreacionFirebird(const TAplicacion& a, const QString& error, const QString& ruta);
// The short code of a product in server database names: characters 4 to 6
// of its code, "DUV" for this program.
QString CodigoCortoProducto(const QString& producto);
// The SQL Server database of the open set (first rule that applies).
QString NombreBaseSQLServer(const TAplicacion& a);

// Takes the set's row of table 921 into the application object (holder,
// address, town with postal code, password, currency, structure mark).
void AplicarFilaBaseDatos(TAplicacion& a, const TBaseDatosPrograma& fila);

// The hosted sign-in (the maker's accounts service). The service client is
// installed by the layer that implements it; none is installed yet.
struct TPeticionSaaS {
    QString Aplicacion, Usuario, Password, BDatos;
    bool GuardarPs = false;
    bool NoVentana = false;
};
struct TRespuestaSaaS {
    int Valido = 0; // 0 refused or cancelled, 1 valid, 3 valid and the program must end
    QString Usuario, Password, Nombre, NIF, Direccion, Poblacion, Provincia, BDatos, Servidor,
        UserBD, PasswordBD, UsuarioPr;
    int CodigoUsuario = 0;
    int Postal = 0;
    bool GuardarPs = false;
    QVector<int> Menus;
};
class TServicioAccesoRemoto {
public:
    virtual ~TServicioAccesoRemoto() = default;
    virtual TRespuestaSaaS Ejecutar(const TPeticionSaaS& peticion) = 0;
};
// Installs the service (not owned); null removes it.
void InstalarServicioAccesoRemoto(TServicioAccesoRemoto* s);

// The set's own connection settings ("INSTALL" + set code) and, for a hosted
// set, the hosted sign-in. True when the open sequence must stop.
bool LeerConexionBasedeDatos(TAplicacion& a);

// Connects the chosen set (FBDatos) on TipoBD and prepares the data and
// temporary folders. True on failure, with MensajeProceso set to the step
// (empty when the failure was already reported); the engine's text is in
// DetalleErrorApertura().
bool AbrirConexion(TAplicacion& a);
QString DetalleErrorApertura();
// Connects the open set again after its files were read or replaced (a
// backup, a restore): only the set's own connection, which the copy closed;
// the common set, the related products and the temporary folder with its
// lock stay as they are, so the program goes on as before. A restore that
// was cut short is finished first. True on failure (DetalleErrorApertura()).
bool ReabrirConexionConjunto(TAplicacion& a);
void PonerDetalleErrorApertura(const QString& detalle);

// The temporary folder of the set: the files of the set left by an earlier
// run are removed, unless another running program of this user holds the
// set's lock; that program keeps its files and this one works in a folder
// of its own (RutaTemporales then points there). False when no folder could
// be prepared.
bool PrepararCarpetasTemporales(TAplicacion& a);
// Only the set's own files are swept ("001.sdb", not "0011.sdb"); folders
// that programs now ended left behind are removed.
// Releases the lock of the temporary folder (on leaving the set) and removes
// this program's own folder when it had to make one; the set's mark in its
// data folder goes too.
void LiberarCarpetaTemporal();
// The text of a failure of the open for the user: on a Firebird set, what
// the server said (a charset it lacks, a database shut down, a refused
// login) in Spanish with what to do; otherwise the error's own text.
QString ExplicarErrorServidor(const TAplicacion& a, const TErrorDatos& e);

// A failure of the open whose reason is a damaged file of the desktop
// engine (a table page the engine cannot read): the text names the file of
// the set (or of the common set) found damaged, with what to do; any other
// text comes back as it is. Nothing is written to the files.
QString NombrarFicheroDanado(const TAplicacion& a, const QString& detalle);

// A set of the desktop engine that has been opened is known as used, apart
// from its data folder and whatever the users: a line "USADA" + set code +
// "=" + the date of its first use (yyyymmdd) in the program's key file.
// A used set whose data folder or file is gone is not a new set: the open
// names what is missing and asks before starting an empty one. Written once
// (an open of a set already known leaves the file as it is); false when the
// key file could not be written.
bool AnotarConjuntoUsado(const TAplicacion& a, const QDate& hoy);
bool ConjuntoAnotadoUsado(const TAplicacion& a);

// The open set's mark in its data folder: a file ".ABIERTA_" + set + "_" +
// workstation + "_" + process + ".LCK" whose lock this program holds while
// the set is open (made by the open, gone with LiberarCarpetaTemporal).
// Marks whose program has ended are removed here.
void AnunciarConjuntoAbierto(const TAplicacion& a);
// Whether another running program, on this or another workstation, has the
// open set: a mark of the set whose lock is held. The notice naming the
// workstation and the process, or empty.
QString OtroProgramaConConjunto(const TAplicacion& a);
