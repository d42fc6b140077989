#pragma once
// Mail of documents with the workstation's SMTP settings, and the addresses
// of the tax agency's pages for a return file.

#include <QString>

// While set, EnviarEMail shows no progress window and neither the
// missing-attachment notice nor the final notices (the mail library's error
// texts still show).
extern bool EnvioSilencioso;

// Sends a mail with the application's settings (ServidorSMTP, PuertoSMTP,
// UsuarioSMTP, PasswordSMTP, OrigenSMTP, AutentificadaSMTP, SeguroSSLSMTP,
// CopiaCorreo, CopiaEmail, CopiaAsunto; SegundosSMTP bounds every wait on the
// server, and a server that stops answering is reported, with its own
// answer when it refused the mail). adjunto: empty, a file, or "*" +
// a folder (every file of it, subfolders not visited). Recipients: one
// address or several separated by ";" or ",". Returns true when the mail was
// NOT sent.
bool EnviarEMail(const QString& direccion, const QString& asunto, const QString& cuerpo,
                 const QString& adjunto);

// The agency's endpoints (settings; the defaults are the agency's public
// hosts).
struct TDireccionesAgencia {
    QString inicio = "https://www.agenciatributaria.es";
    QString sede = "https://sede.agenciatributaria.gob.es";
    QString presentacion1 = "https://www1.agenciatributaria.gob.es";
    QString presentacion2 = "https://www2.agenciatributaria.gob.es";
    QString antigua = "https://aeat.es";
};
TDireccionesAgencia& DireccionesAgencia();

// The page on which the user presents (or, with borrador, prints the draft
// of) a return file written by the program. The file name is encoded as a
// query value.
QString DireccionWebAgencia(int ano, int modelo, const QString& fichero, bool borrador);
QString DireccionWebModelo(int ano, int modelo, const QString& fichero);

// The "par=" parameter of the maker's pages: the customer value and the
// second value (both plain codes) with their digits substituted and every
// other character percent-encoded. A value that is one of the application's
// secrets (passwords, keys) is refused: the result is then empty.
QString CodificarParametro(const QString& valor, const QString& segundo);
