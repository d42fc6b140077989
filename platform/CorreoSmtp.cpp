#include "platform/CorreoSmtp.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <curl/curl.h>
#include <sys/socket.h>

#include <cctype>
#include <memory>

namespace platform {

namespace {

// A header text in RFC 2047 form when it is not plain ASCII.
QByteArray Cabecera(const QString& t) {
    bool ascii = true;
    for (QChar c : t)
        if (c.unicode() >= 128 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return t.toLatin1();
    return "=?utf-8?B?" + t.toUtf8().toBase64() + "?=";
}

// An address without anything that could end a header or a command.
QByteArray Direccion(const QString& d) {
    QString limpia = d.trimmed();
    limpia.remove(QChar('\r'));
    limpia.remove(QChar('\n'));
    limpia.remove(QChar('<'));
    limpia.remove(QChar('>'));
    return limpia.toUtf8();
}

QByteArray Base64Lineas(const QByteArray& datos) {
    const QByteArray b = datos.toBase64();
    QByteArray r;
    r.reserve(b.size() + b.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b.size(); i += 76)
        r += b.mid(i, 76) + "\r\n";
    return r;
}

struct Lectura {
    QByteArray datos;
    qsizetype pos = 0;
};

size_t Leer(char* destino, size_t tam, size_t n, void* p) {
    auto* l = static_cast<Lectura*>(p);
    const size_t quedan = size_t(l->datos.size() - l->pos);
    const size_t k = std::min(quedan, tam * n);
    memcpy(destino, l->datos.constData() + l->pos, k);
    l->pos += qsizetype(k);
    return k;
}

// The server's answers as they arrive; the last one that refused
// something is kept (a 4xx or 5xx line).
struct Respuestas {
    QByteArray rechazo;
};

int Depurar(CURL*, curl_infotype tipo, char* datos, size_t n, void* p) {
    if (tipo != CURLINFO_HEADER_IN)
        return 0;
    auto* r = static_cast<Respuestas*>(p);
    for (const QByteArray& linea : QByteArray(datos, qsizetype(n)).split('\n')) {
        const QByteArray l = linea.trimmed();
        if (l.size() >= 3 && (l[0] == '4' || l[0] == '5') && std::isdigit(uchar(l[1])) &&
            std::isdigit(uchar(l[2])))
            r->rechazo = l.left(300);
    }
    return 0;
}

// What failed, and on a second line what to do, for the user: the time-out,
// the connection, the secure channel, the login, or the step of the
// conversation the server refused (its own answer follows as it came).
QString ExplicarFallo(CURLcode r, const QString& detalle, const ServidorSmtp& srv, long segundos,
                      const QByteArray& rechazo) {
    const QString servidor =
        srv.host.trimmed() + ":" + QString::number(srv.puerto > 0 ? srv.puerto : 25);
    const QString respuesta =
        rechazo.isEmpty() ? QString() : ". Respuesta del servidor: " + QString::fromUtf8(rechazo);
    switch (r) {
    case CURLE_OPERATION_TIMEDOUT:
        return QString::fromUtf8("El servidor de correo no ha respondido en %1 segundos\n"
                                 "Compruebe el servidor y el puerto SMTP o inténtelo más tarde")
            .arg(segundos);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return QString::fromUtf8(
                   "No se encuentra el servidor de correo %1\n"
                   "Compruebe el nombre del servidor SMTP en la configuración del correo")
            .arg(srv.host.trimmed());
    case CURLE_COULDNT_CONNECT:
        return QString::fromUtf8(
                   "No se puede conectar con el servidor de correo %1\n"
                   "Compruebe el servidor y el puerto SMTP y que el servidor está en marcha")
            .arg(servidor);
    case CURLE_USE_SSL_FAILED:
        return QString::fromUtf8(
                   "El servidor de correo %1 no admite la conexión segura (STARTTLS)\n"
                   "Desmarque la conexión segura o indique el puerto del servidor que la admite")
            .arg(servidor);
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CERTPROBLEM:
        return QString::fromUtf8(
                   "No se puede establecer la conexión segura con el servidor de correo %1: su "
                   "certificado no es de confianza\n"
                   "Compruebe el nombre del servidor SMTP; debe ser el que figura en su "
                   "certificado")
            .arg(servidor);
    case CURLE_LOGIN_DENIED:
        return QString::fromUtf8(
                   "El servidor de correo ha rechazado el usuario o la contraseña%1\n"
                   "Compruebe el usuario y la contraseña SMTP de la configuración del correo")
            .arg(respuesta);
    case CURLE_AUTH_ERROR:
        return QString::fromUtf8(
                   "El servidor de correo no admite el modo de identificación pedido%1\n"
                   "Compruebe si el servidor pide usuario y contraseña y la conexión segura")
            .arg(respuesta);
    default:
        break;
    }
    // 530: the server wants the secure channel or a login first.
    if (rechazo.startsWith("530"))
        return QString::fromUtf8(
                   "El servidor de correo pide conexión segura o identificación antes de "
                   "enviar%1\n"
                   "Marque la conexión segura (STARTTLS) o la identificación con usuario y "
                   "contraseña en la configuración del correo")
            .arg(respuesta);
    // The step the server refused, as libcurl names it ("RCPT failed: 550").
    if (detalle.startsWith("RCPT"))
        return QString::fromUtf8("El servidor de correo ha rechazado el destinatario%1\n"
                                 "Compruebe la dirección del destinatario")
            .arg(respuesta);
    if (detalle.startsWith("MAIL"))
        return QString::fromUtf8("El servidor de correo ha rechazado el remitente%1\n"
                                 "Compruebe la dirección de origen de la configuración del correo")
            .arg(respuesta);
    if (detalle.startsWith("DATA") || detalle.contains("after DATA") ||
        (!rechazo.isEmpty() && r == CURLE_WEIRD_SERVER_REPLY))
        return QString::fromUtf8(
                   "El servidor de correo ha rechazado el mensaje%1\n"
                   "Compruebe el tamaño de los documentos adjuntos o consulte al administrador del "
                   "servidor de correo")
            .arg(respuesta);
    if (r == CURLE_SEND_ERROR || r == CURLE_RECV_ERROR || r == CURLE_GOT_NOTHING)
        return QString::fromUtf8("Se ha cortado la conexión con el servidor de correo %1%2\n"
                                 "Inténtelo más tarde")
            .arg(servidor, respuesta);
    return QString::fromUtf8("No se ha podido enviar el correo por el servidor %1 (error %2)%3\n"
                             "Compruebe la configuración del correo")
        .arg(servidor)
        .arg(int(r))
        .arg(respuesta);
}

} // namespace

bool DireccionCorreoValida(const QString& direccion) {
    const QString d = direccion.trimmed();
    const qsizetype arroba = d.indexOf(u'@');
    if (arroba <= 0 || arroba != d.lastIndexOf(u'@') || arroba == d.size() - 1)
        return false;
    for (const QChar c : d)
        if (c.unicode() <= 0x20 || c.unicode() == 0x7F ||
            QStringLiteral("<>()[],;:\\\"").contains(c))
            return false;
    const QString dominio = d.mid(arroba + 1);
    return dominio.contains(u'.') && !dominio.startsWith(u'.') && !dominio.endsWith(u'.') &&
           !dominio.contains(QStringLiteral("..")) && !d.left(arroba).startsWith(u'.') &&
           !d.left(arroba).endsWith(u'.');
}

QByteArray ComponerMensaje(const MensajeCorreo& m) {
    const QByteArray frontera = "=_qbx_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray s;
    s += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    s += "From: <" + Direccion(m.origen) + ">\r\n";
    QList<QByteArray> para;
    for (const QString& d : m.destinos)
        para << "<" + Direccion(d) + ">";
    s += "To: " + para.join(", ") + "\r\n";
    s += "Subject: " + Cabecera(m.asunto) + "\r\n";
    s += "MIME-Version: 1.0\r\n";
    s += "Content-Type: multipart/mixed; boundary=\"" + frontera + "\"\r\n\r\n";
    s += "--" + frontera + "\r\n";
    s += "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    s += Base64Lineas(m.cuerpo.toUtf8());
    for (const QString& ruta : m.adjuntos) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString nombre = QFileInfo(ruta).fileName();
        const QByteArray tipo = nombre.endsWith(".pdf", Qt::CaseInsensitive)
                                    ? "application/pdf"
                                    : "application/octet-stream";
        s += "--" + frontera + "\r\n";
        s += "Content-Type: " + tipo + "; name=\"" + Cabecera(nombre) + "\"\r\n";
        s += "Content-Transfer-Encoding: base64\r\n";
        s += "Content-Disposition: attachment; filename=\"" + Cabecera(nombre) + "\"\r\n\r\n";
        s += Base64Lineas(f.readAll());
    }
    s += "--" + frontera + "--\r\n";
    return s;
}

QString EnviarCorreoSmtp(const ServidorSmtp& srv, const MensajeCorreo& m) {
    if (srv.host.trimmed().isEmpty())
        return "No se ha indicado el servidor de correo";
    if (m.destinos.isEmpty())
        return "No se ha indicado el destinatario";
    // An address that is no address is never sent to the server.
    for (const QString& d : m.destinos)
        if (!DireccionCorreoValida(d))
            return QString::fromUtf8("La dirección de correo «%1» no es válida\n"
                                     "Compruebe la dirección del destinatario")
                .arg(d.trimmed());
    // (An empty sender is the null sender some servers take.)
    if (!m.origen.trimmed().isEmpty() && !DireccionCorreoValida(m.origen))
        return QString::fromUtf8("La dirección de origen «%1» no es válida\n"
                                 "Compruebe la dirección de origen de la configuración del correo")
            .arg(m.origen.trimmed());
    for (const QString& ruta : m.adjuntos)
        if (!QFileInfo(ruta).isFile())
            return "El documento adjunto no existe: " + QFileInfo(ruta).fileName();

    std::unique_ptr<CURL, void (*)(CURL*)> c(curl_easy_init(), curl_easy_cleanup);
    if (!c)
        return "No se puede iniciar el envío de correo";
    const QByteArray url = "smtp://" + srv.host.trimmed().toUtf8() + ":" +
                           QByteArray::number(srv.puerto > 0 ? srv.puerto : 25);
    char errorTexto[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, errorTexto);
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    const long segundos = srv.segundos > 0 ? srv.segundos : 30;
    // One bound for the whole send: a server that stalls at any step is
    // left when the time-out the notice gives has passed, not later.
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, segundos);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, segundos);
    curl_easy_setopt(c.get(), CURLOPT_SERVER_RESPONSE_TIMEOUT, segundos);
    Respuestas respuestas;
    curl_easy_setopt(c.get(), CURLOPT_DEBUGFUNCTION, Depurar);
    curl_easy_setopt(c.get(), CURLOPT_DEBUGDATA, &respuestas);
    curl_easy_setopt(c.get(), CURLOPT_VERBOSE, 1L); // to Depurar only
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    if (srv.tls) {
        curl_easy_setopt(c.get(), CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(c.get(), CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    }
    const QByteArray ca = srv.certificadosCA.toLocal8Bit();
    if (!ca.isEmpty())
        curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca.constData());
    const QByteArray usuario = srv.usuario.toUtf8(), clave = srv.clave.toUtf8();
    if (srv.autenticar) {
        curl_easy_setopt(c.get(), CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(c.get(), CURLOPT_PASSWORD, clave.constData());
    }
    const QByteArray origen = "<" + Direccion(m.origen) + ">";
    curl_easy_setopt(c.get(), CURLOPT_MAIL_FROM, origen.constData());
    curl_slist* destinos = nullptr;
    QList<QByteArray> guardados;
    for (const QString& d : m.destinos) {
        guardados << "<" + Direccion(d) + ">";
        destinos = curl_slist_append(destinos, guardados.last().constData());
    }
    std::unique_ptr<curl_slist, void (*)(curl_slist*)> lista(destinos, curl_slist_free_all);
    curl_easy_setopt(c.get(), CURLOPT_MAIL_RCPT, destinos);
    Lectura lectura{ComponerMensaje(m)};
    curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, Leer);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &lectura);
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    const CURLcode r = curl_easy_perform(c.get());
    if (r == CURLE_OK)
        return {};
    // A failed send leaves without the farewell: on a server that stopped
    // answering, its QUIT would be waited on for another whole time-out.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(c.get(), CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RDWR);
    return ExplicarFallo(r, QString::fromUtf8(errorTexto).trimmed(), srv, segundos,
                         respuestas.rechazo);
}

} // namespace platform
