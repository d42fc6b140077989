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

} // namespace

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
    QString detalle = QString::fromUtf8(errorTexto).trimmed();
    if (detalle.isEmpty())
        detalle = QString::fromUtf8(curl_easy_strerror(r));
    if (r == CURLE_OPERATION_TIMEDOUT)
        detalle = QString("El servidor de correo no ha respondido en %1 segundos (%2)").arg(segundos).arg(detalle);
    if (!respuestas.rechazo.isEmpty())
        detalle += ". Respuesta del servidor: " + QString::fromUtf8(respuestas.rechazo);
    return detalle;
}

} // namespace platform
