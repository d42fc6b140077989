#pragma once
// Backups of a database set and their restore.
//
// A backup is a zip archive APP3 + set + ".zip" (APP3: characters 4 to 6 of
// the product code, "IMP" here) holding the set's files by their bare names
// and the header file set + "DAT.TXT" with the set's register entry; every
// entry is encrypted with AES-256 under the set's password when it has one.
//
// A restore checks the whole archive first (plain names of the set's own
// files only, no links or folders, sizes within bounds, the set's database
// present and whole, the password) and unpacks it into a staging folder; only
// then are the set's files replaced, as one step (platform/Reemplazo.h):
// the old files move into the safety folder set + "ddmm" (then "ddmm2",
// "ddmm3" ...), which stays. An archive refused at any point leaves the set
// as it was.

#include <QByteArray>
#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class TAplicacion;

// Characters 4 to 6 of the product code.
QString App3(const QString& aplicacion);
// APP3 + set + ".zip".
QString NombreCopiaLocal(const TAplicacion& a);

// The folder that holds the set's files: the set's own folder under DATOS
// for desktop-engine sets, DATOS itself for the other kinds.
QString CarpetaDatosConjunto(const TAplicacion& a);
// Whether a file of the set's folder is one of the set's: in a folder of its
// own (desktop-engine sets) any name that begins with the set code; in the
// DATOS folder that every Firebird set shares, the code followed by "." or by
// "ENT.TXT" / "DAT.TXT", so that set 001 never takes the files of set 0011.
bool FicheroDelConjunto(const QString& nombre, const QString& bd, int tipoBD);
// The set's files in `carpeta` (names, sorted), folders, links and hidden
// names left out. With `todos` every file of the folder (a desktop-engine
// set's folder is its own).
QStringList FicherosConjunto(const QString& carpeta, const QString& bd, bool todos = false,
                             int tipoBD = 11);

// The items of the set's register entry "BD" + set in the product's key file
// (empty when there is none).
QStringList EntradaRegistro(const TAplicacion& a, const QString& bd);
// The header file: "EMP", "DIR", "POS", "POB", "PRO", "CIF", "CON", "USU",
// each tag followed at once by its item, lines ended by CR LF, Windows-1252.
QByteArray TextoCabeceraCopia(const QStringList& entrada);
// Tag -> value of a header file (a later line of a tag replaces an earlier one).
QMap<QString, QString> LeerCabeceraCopia(const QByteArray& texto);
// The register entry rebuilt from a header's values.
QString EntradaRegistroDeCabecera(const QMap<QString, QString>& cabecera);

// Zips every file of the set `bd` in `carpeta` (FicheroDelConjunto; no subfolders)
// into `archivo`, AES-256 under `clave` (Windows-1252) when it is not empty.
// The archive is written whole or not at all: an older one of the name stays
// until the new one is complete. Answers true when it FAILS.
bool ComprimirCopia(const QString& archivo, const QString& clave, const QString& bd, const QString& carpeta,
                    QString* error = nullptr, int tipoBD = 11);

// What a copy cut short (the program killed) leaves: the partial archive
// libzip was writing beside `archivo` (archive + "." + six characters).
void BorrarArchivosAMedias(const QString& archivo);
// At the set's open: the header file set + "DAT.TXT" left in the data folder
// (it holds the set's scrambled password) and the partial archives of the
// set's copies in the temporary folder and the default destination.
void LimpiarRestosCopias(const TAplicacion& a);

// The local copy of a desktop-engine or Firebird set into `destino`: the
// header written, the archive made, the header removed again (also on
// failure). Empty on success, the reason otherwise; *archivo gets the path.
QString CopiaLocal(const TAplicacion& a, const QString& destino, QString* archivo);

// The password of the set as file 921 keeps it, unscrambled (empty: none).
QString ClaveConjunto921(const TAplicacion& a);

// ---------------------------------------------------------------------------
// Restore

enum class TEstadoRecuperacion {
    Correcta,
    ClaveIncorrecta, // the password typed was wrong (or none was given)
    Bloqueada,       // another program has the set open (OtroPuesto)
    Error,           // not our archive, damaged, too large, or the files could not be replaced
};

struct TRecuperacion {
    QString Archivo;  // the backup archive
    QString Carpeta;  // the folder that holds the set's files
    QString BD;       // the set code
    int TipoBD = 11;
    // Asks for the archive's password once, when an entry is encrypted;
    // false = the user gave none.
    std::function<bool(QString* clave)> PedirClave;
    // The largest size the archive may unpack to (bytes).
    quint64 Maximo = quint64(16) << 30;
    // Called after each step of the replacement (tests stop the process there).
    std::function<void(int paso)> AlPaso;
    // Who else has the set open (another running program of the set, on
    // this or another workstation): the notice's text; empty when nobody.
    std::function<QString()> OtroPuesto;
    // The program that unpacks what libzip cannot read (other tools'
    // archives: 7-Zip's AES entries, Deflate64, LZMA).
    QString Programa7z = QStringLiteral("7z");

    // Results
    QString CarpetaSeguridad;   // the safety folder made (empty: none)
    QString Detalle;            // why it failed
    bool ClavePedida = false;
    bool HayCabecera = false;
    QByteArray Cabecera;        // the archive's header file, when it had one
};

// The staging folder of the set's restores.
QString CarpetaLlegada(const QString& carpeta, const QString& bd);
// The first free safety folder name on `dia`: bd + "ddmm", then + "2", "3" ...
QString CarpetaSeguridad(const QString& carpeta, const QString& bd, const QDate& dia);
// Finishes a restore that was cut short: the set goes back to its old files.
bool RecuperacionPendiente(const QString& carpeta, const QString& bd, QString* error = nullptr);

TEstadoRecuperacion RecuperarCopia(TRecuperacion& r);

// After a successful restore: adds the register entry rebuilt from the
// header when the product's key file has none for the set.
void RegistrarConjuntoRecuperado(const TAplicacion& a, const TRecuperacion& r);

// ---------------------------------------------------------------------------
// The record of the last cloud copy (set + "ENT.TXT")

// The date of the last copy: the eight characters after the first line
// beginning "COPIA"; 0 when there is none.
int FechaUltimaCopia(const QByteArray& entrada);
// The text after a successful copy: "yyyymmdd", then "COPIA" + "yyyymmdd".
QByteArray TextoEntradaTrasCopia(const QDate& hoy);
// Whether the close-time copy is due for the frequency, the last copy
// (yyyymmdd, 0 = none) and today.
bool CopiaNubeDebida(int tipo, int ultima, const QDate& hoy);
