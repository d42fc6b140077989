#include "common/Correo.h"

#include "app/Aplicacion.h"
#include "platform/CorreoSmtp.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

bool EnvioSilencioso = false;

namespace {

QStringList Destinos(const QString& direccion) {
    QStringList r;
    for (const QString& d : direccion.split(QRegularExpression("[;,]"), Qt::SkipEmptyParts))
        if (!d.trimmed().isEmpty())
            r << d.trimmed();
    return r;
}

} // namespace

bool EnviarEMail(const QString& direccion, const QString& asunto, const QString& cuerpo,
                 const QString& adjunto) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || a->ServidorSMTP.trimmed().isEmpty()) {
        dlg.aviso("No se han configurado los parámetros para realizar envíos por e-mail", QString());
        return true;
    }
    QStringList adjuntos;
    if (adjunto.startsWith('*')) {
        const QDir carpeta(adjunto.mid(1));
        for (const QFileInfo& f : carpeta.entryInfoList(QDir::Files, QDir::Name))
            adjuntos << f.absoluteFilePath();
    } else if (!adjunto.isEmpty()) {
        if (!QFileInfo(adjunto).isFile()) {
            if (!EnvioSilencioso)
                dlg.aviso("El documento adjunto no existe", "No se ha enviado el mensaje");
            return true;
        }
        adjuntos << adjunto;
    }
    platform::ServidorSmtp s;
    s.host = a->ServidorSMTP;
    s.puerto = a->PuertoSMTP > 0 ? a->PuertoSMTP : 25;
    s.tls = a->SeguroSSLSMTP;
    s.autenticar = a->AutentificadaSMTP;
    s.usuario = a->UsuarioSMTP;
    s.clave = a->PasswordSMTP;
    s.segundos = a->SegundosSMTP > 0 ? a->SegundosSMTP : 30;
    platform::MensajeCorreo m;
    m.origen = a->OrigenSMTP;
    m.destinos = Destinos(direccion);
    m.asunto = asunto;
    m.cuerpo = cuerpo;
    m.adjuntos = adjuntos;

    if (!EnvioSilencioso)
        dlg.abrirMensajeProceso("Enviando documento por e-mail", false);
    bool fallo = false;
    // What failed on its first line, what to do on the second.
    const auto avisar = [&dlg](const QString& error) {
        dlg.aviso(error.section('\n', 0, 0), error.section('\n', 1));
    };
    const QString error = platform::EnviarCorreoSmtp(s, m);
    if (!error.isEmpty()) {
        avisar(error);
        fallo = true;
    }
    if (!fallo && a->CopiaCorreo && !a->CopiaEmail.trimmed().isEmpty()) {
        platform::MensajeCorreo copia = m;
        copia.asunto = a->CopiaAsunto + " " + asunto;
        copia.destinos = Destinos(a->CopiaEmail);
        const QString e2 = platform::EnviarCorreoSmtp(s, copia);
        if (!e2.isEmpty())
            avisar(e2); // the main mail went: the result stays
    }
    if (!EnvioSilencioso) {
        dlg.cerrarMensajeProceso();
        if (fallo)
            dlg.aviso("Se ha producido un error al enviar el correo electrónico", QString());
        else
            dlg.aviso("Se ha enviado correctamente el correo electrónico a la cuenta", direccion);
    }
    return fallo;
}

TDireccionesAgencia& DireccionesAgencia() {
    static TDireccionesAgencia d;
    return d;
}

QString DireccionWebAgencia(int ano, int modelo, const QString& fichero, bool borrador) {
    const TDireccionesAgencia& d = DireccionesAgencia();
    const QString fic = QString::fromLatin1(QUrl::toPercentEncoding(fichero, "/.:\\_-"));
    const QString anoTexto = QString("%1").arg(ano, 4, 10, QChar('0'));
    const QString modeloTexto = QString::number(modelo);
    const QString servurls = "/static_files/common/internet/dep/aplicaciones/ov/servurls.html?WEB=INTERNET&PRG=";
    auto sede = [&](const QString& ruta) { return d.sede + ruta; };
    auto tramite = [&](const QString& codigo) { return sede("/AEAT.sede/tramitacion/" + codigo + ".shtml"); };
    const QString presentacion = borrador ? d.presentacion2 : d.presentacion1;
    const QString urlPirDuv = borrador ? "URL=DUV" : "URL=PIR";
    switch (modelo) {
    case 340:
        return sede("/AEAT.sede/procedimientoini/GI24.shtml");
    case 349:
        return sede("/AEAT.sede/procedimientoini/GI28.shtml");
    case 111: {
        const QString eje = ano < 2015 ? "0000" : ano == 2015 ? "0001" : "0002";
        return presentacion + servurls + "111&EJE=" + eje +
               (borrador ? "&URL=BOR&EXT=?FIC=" : "&URL=PIR&EXT=?FIC=") + fic;
    }
    case 303:
        return d.presentacion2 + (borrador ? "/es13/h/ie13030b.html?fic=" : "/es13/h/ie13030a.html?fic=") + fic;
    case 30314:
        return tramite("G414");
    case 115:
        return tramite("GH02");
    case 123:
        return tramite("GH04");
    case 130:
        return tramite("G601");
    case 131:
        return tramite("G602");
    case 216:
        return tramite("GF05");
    case 308:
        return tramite("G403");
    case 309:
        return tramite("G404");
    case 310:
        return tramite("G405");
    case 311:
        return tramite("G406");
    case 370:
        return tramite("G410");
    case 371:
        return tramite("G411");
    case 202:
        if (ano < 2015)
            return tramite("GE00");
        return d.presentacion2 + servurls + "202&EJE=" + (ano == 2015 ? "0001" : "0002") +
               "&URL=PIR&EXT=?FIC=" + fic;
    default:
        break;
    }
    const bool informativa = modelo == 180 || modelo == 184 || modelo == 190 || modelo == 193 || modelo == 296;
    if (modelo == 347 && ano >= 2010 && ano <= 2014)
        return sede("/AEAT.sede/procedimientoini/GI27.shtml");
    if (modelo == 390 && ano >= 2004 && ano <= 2008)
        return d.antigua + "/es13/h/servurls.html?WEB=INTERNET&PRG=390&EJE=" + anoTexto +
               "&VER=9.99&URL=PIR&EXT=?FIC=" + fic;
    if (modelo == 390 && ano >= 2010 && ano <= 2014)
        return presentacion + "/es13/h/servurlp.html?WEB=INTERNET&PRG=390&EJE=" + anoTexto +
               "&VER=1.00&" + urlPirDuv + "&IDI=E&EXT=?FIC=" + fic;
    if (informativa && ano == 2010)
        return d.antigua + "/es13/h/servurls.html?WEB=INTERNET&PRG=" + modeloTexto + "&EJE=" + anoTexto +
               "&URL=INM&EXT=?FIC=" + fic;
    if (informativa && ano == 2011)
        return d.presentacion2 + "/es13/h/servurli.html?WEB=INTERNET&PRG=" + modeloTexto + "&EJE=" +
               anoTexto + "&URL=INM&EXT=?FIC=" + fic;
    if (informativa && ano >= 2012 && ano <= 2014)
        return d.presentacion2 + "/es13/h/servurli.html?WEB=INTERNET&PRG=" + modeloTexto + "&EJE=" +
               anoTexto + "&" + urlPirDuv + "&EXT=?FIC=" + fic;
    if ((informativa || modelo == 347) && ano >= 2015)
        return presentacion + "/static_files/common/internet/dep/aplicaciones/ov/servurli.html?WEB=INTERNET&PRG=" +
               modeloTexto + "&EJE=" + anoTexto + "&" + urlPirDuv + "&EXT=?FIC=" + fic;
    if (modelo == 390 && ano >= 2015)
        return presentacion + "/static_files/common/internet/dep/aplicaciones/ov/servurlp.html?WEB=INTERNET&PRG=390&EJE=" +
               anoTexto + "&VER=1.00&" + urlPirDuv + "&IDI=E&EXT=?FIC=" + fic;
    return d.inicio;
}

QString DireccionWebModelo(int ano, int modelo, const QString& fichero) {
    return DireccionWebAgencia(ano, modelo, fichero, false);
}

QString CodificarParametro(const QString& valor, const QString& segundo) {
    if (const TAplicacion* a = ObtenerAplicacion()) {
        const QStringList secretos = {a->PasswordSMTP, a->PPropio, a->PassFTP, a->PassWordCertificado,
                                      a->PasswordBDEstruc, a->PasswordBDPEmp, a->Contrasena};
        for (const QString& s : secretos)
            if (!s.isEmpty() && (valor == s || segundo == s))
                return {};
    }
    // The digit substitution shared with the maker's pages.
    static const char kSustitucion[] = "7310958264";
    auto codificar = [](const QString& t) {
        QString r;
        for (QChar c : t)
            r += c.isDigit() && c.unicode() < 128 ? QChar(kSustitucion[c.unicode() - '0']) : c;
        return QString::fromLatin1(QUrl::toPercentEncoding(r));
    };
    QString par = "par=" + codificar(valor);
    if (!segundo.isEmpty())
        par += "-" + codificar(segundo);
    return par;
}
