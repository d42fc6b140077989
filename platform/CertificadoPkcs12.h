#pragma once
// A digital certificate exported to a PKCS#12 file (".pfx", ".p12") with
// its password, read with OpenSSL: its holder, issuer, serial number and
// validity. The operating system's certificate store of the original
// platform has no counterpart here: a certificate is always such a file.

#include <QDate>
#include <QString>

namespace platform {

struct DatosCertificado {
    QString titular;     // the subject's common name (or its whole name)
    QString emisor;      // the issuer's common name
    QString numeroSerie; // hexadecimal, upper case
    QDate desde;
    QDate hasta;
};

enum class LecturaCertificado {
    Correcta,
    FicheroIlegible,   // missing or unreadable
    NoEsCertificado,   // not a PKCS#12 file, or one without a certificate
    ClaveIncorrecta,
};

// Reads the certificate of the file with the password; *datos filled when
// Correcta. The password is never kept.
LecturaCertificado LeerCertificadoPkcs12(const QString& ruta, const QString& clave, DatosCertificado* datos);

// The Spanish notice of a failed reading.
QString TextoLecturaCertificado(LecturaCertificado r);

} // namespace platform
