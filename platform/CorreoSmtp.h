#pragma once
// Sending one mail over SMTP with libcurl: a MIME message (UTF-8 text body,
// file attachments in base64) to a server, plain or with STARTTLS (TLS 1.2
// or later, the server's certificate verified), with or without login.
// Blocking; the password is handed to libcurl only and never logged.

#include <QString>
#include <QStringList>

namespace platform {

struct ServidorSmtp {
    QString host;
    int puerto = 25;
    bool tls = false;         // STARTTLS, required
    bool autenticar = false;
    QString usuario;
    QString clave;            // secret
    QString certificadosCA;   // a CA bundle file for the server's certificate; empty: the system's
    // Time-out of the whole send, in seconds: the connection, every answer
    // of the server and the message's data together never take longer.
    int segundos = 30;
};

struct MensajeCorreo {
    QString origen;
    QStringList destinos;
    QString asunto;
    QString cuerpo;
    QStringList adjuntos;     // file paths
};

// The message as it is sent (headers and body, CR LF lines).
QByteArray ComponerMensaje(const MensajeCorreo& m);

// Sends the message. Empty text on success; otherwise what failed, in
// Spanish, with the server's own answer when it gave one ("550 5.1.1 User
// unknown"), and on a second line (after "\n") what to do about it. An
// address of a recipient, or a sender given, that is not one (no "@",
// blanks, brackets) is refused before the server is asked.
QString EnviarCorreoSmtp(const ServidorSmtp& s, const MensajeCorreo& m);

// A mail address as a recipient or sender may be: one "@", a local part and
// a domain with a dot, no blanks, controls, brackets or separators.
bool DireccionCorreoValida(const QString& direccion);

} // namespace platform
