#pragma once
// The access log: one row per event (opening a set, leaving the program,
// writing or restoring a backup) in the common set's file 45006.

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

class TAplicacion;

// Event types.
enum : int {
    kAccesoAbierta = 1,         // a set was opened (its password, if any, accepted)
    kAccesoClaveRechazada = 2,  // a set was opened and the password was not accepted
    kAccesoSalida = 3,          // the user leaves the program
    kAccesoCopia = 4,           // a backup file was written
    kAccesoRestauracion = 5,    // a backup was restored
};

inline constexpr int kFicheroAccesos = 45006;

struct TFilaAcceso {
    int FEC = 0;   // yyyymmdd
    int HOR = 0;   // minutes since midnight (14:35 is 875)
    int USU = 0;   // the signed-in user; 1000 for user 0
    QString BDAT;  // the company (or database) the event belongs to
    int TIP = 0;
    QString APL;   // product code
};

// The row an event writes at the moment `ahora`, or nullopt when nothing is
// written: no common set (HayQBXComun), nobody signed in (NumeroUsuario < 0),
// or no company to log it against. programa empty = the running product;
// baseDatos empty = the current company.
std::optional<TFilaAcceso> FilaRegistroAcceso(const TAplicacion& app, int tipo,
                                              const QString& programa, const QString& baseDatos,
                                              const QDateTime& ahora);

// Appends the event's row with the next free number (two workstations
// logging at once each get their own). Returns the number given, or an
// invalid QVariant when nothing was written. Errors throw TErrorDatos.
QVariant RegistrarOperacion(int tipo, const QString& programa = {}, const QString& baseDatos = {});
