#pragma once
// The one error of the data access layer. Engine errors (a statement the
// server rejects, a lost connection) and refused requests (a field name that
// is not in the catalogue, a condition that is not of the accepted forms, a
// delete without conditions) reach the caller as this exception; no failure
// is ever turned into a "not found" or a success.

#include <QString>
#include <stdexcept>

class TErrorDatos : public std::runtime_error {
public:
    enum class Tipo {
        Motor,   // the engine refused or failed (see sentencia)
        Rechazo, // the layer refused the request before reaching the engine
    };

    TErrorDatos(Tipo tipo, const QString& mensaje, const QString& sentencia = {},
                const QString& codigoMotor = {})
        : std::runtime_error(Texto(tipo, mensaje, codigoMotor).toStdString()), tipo_(tipo),
          mensaje_(Texto(tipo, mensaje, codigoMotor)), sentencia_(sentencia),
          codigoMotor_(codigoMotor), detalleMotor_(mensaje) {}

    // The desktop engine's "busy" and "locked": another workstation holds the
    // set's file for its own write (or a long read) longer than the short
    // wait the connection gives it.
    static bool EsBloqueoSQLite(const QString& codigo, const QString& mensaje) {
        return codigo == "5" || codigo == "6" || mensaje.contains("database is locked") ||
               mensaje.contains("database table is locked");
    }
    // The same on the servers: a row another transaction holds (Firebird's
    // lock conflict, deadlock and update conflict; SQL Server's deadlock and
    // lock time-out).
    static bool EsBloqueoServidor(const QString& codigo, const QString& mensaje) {
        static const char* const codigos[] = {"-913",      "335544336", "335544345", "335544878",
                                              "335544510", "1205",      "1222"};
        for (const char* c : codigos)
            if (codigo == QLatin1String(c))
                return true;
        return mensaje.contains("lock conflict", Qt::CaseInsensitive) ||
               mensaje.contains("deadlock", Qt::CaseInsensitive) ||
               mensaje.contains("update conflicts with concurrent update", Qt::CaseInsensitive);
    }
    // Said in Spanish and with what to do; the engine's own words stay in
    // detalleMotor() and never reach the user's notice.
    static QString TextoBloqueo() {
        return QString::fromUtf8(
            "Otro puesto de trabajo está usando el conjunto de datos en este momento: "
            "vuelva a intentarlo cuando termine");
    }
    // The desktop engine finding a page of its file damaged (a disk error,
    // a copy cut short): whatever the statement, the set's file is what the
    // user has to do something about.
    static bool EsFicheroDanado(const QString& mensaje) {
        return mensaje.contains("database disk image is malformed") || mensaje.contains("is not a database");
    }
    static QString TextoFicheroDanado() {
        return QString::fromUtf8(
            "El fichero de datos está dañado y no se puede leer. Restaure la última copia de "
            "seguridad del conjunto de datos; el fichero no se ha modificado.");
    }
    static QString Texto(Tipo tipo, const QString& mensaje, const QString& codigo) {
        if (tipo != Tipo::Motor)
            return mensaje;
        if (EsBloqueoSQLite(codigo, mensaje) || EsBloqueoServidor(codigo, mensaje))
            return TextoBloqueo();
        if (EsFicheroDanado(mensaje))
            return TextoFicheroDanado();
        return mensaje;
    }

    Tipo tipo() const { return tipo_; }
    // Spanish text for the user (callers show it through the dialog service).
    const QString& mensaje() const { return mensaje_; }
    // The statement text involved (never holds values: they are bound).
    const QString& sentencia() const { return sentencia_; }
    // The engine's own error code (QSqlError::nativeErrorCode), when any.
    const QString& codigoMotor() const { return codigoMotor_; }
    // The text as the engine or the layer gave it (for a log, never shown).
    const QString& detalleMotor() const { return detalleMotor_; }

private:
    Tipo tipo_;
    QString mensaje_;
    QString sentencia_;
    QString codigoMotor_;
    QString detalleMotor_;
};

// Whether an engine error is a conflict with another workstation (a key
// taken, a row locked or changed by another transaction, a busy database).
bool EsConflictoMotor(const TErrorDatos& e);

[[noreturn]] inline void RechazarDatos(const QString& mensaje) {
    throw TErrorDatos(TErrorDatos::Tipo::Rechazo, mensaje);
}
