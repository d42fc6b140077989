#include "services/AlmacenamientoAzure.h"

#include "app/Aplicacion.h"
#include "services/CopiasSeguridad.h"
#include "services/Curl.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QMap>
#include <QUrl>
#include <QXmlStreamReader>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

thread_local QString ultimoError;

// The limits of the requests of this thread (TLimitesAzure).
struct TLimites {
    int segundos = kSegundosMaximosAzure;
    std::function<bool()> cancelada;
};
thread_local TLimites limites;

int alProgresar(void* ud, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* l = static_cast<TLimites*>(ud);
    return l->cancelada && l->cancelada() ? 1 : 0;
}

const char* const kVersionApi = "2021-12-02";

struct TRespuesta {
    int estado = 0; // 0: no answer (the connection failed or was dropped)
    QByteArray cuerpo;
    QMap<QString, QString> cabeceras; // names in lower case
};

struct TCuenta {
    QString url;    // the blob service address of the account
    QString nombre;
    QByteArray clave; // decoded
    bool valida() const { return !url.isEmpty() && !nombre.isEmpty() && !clave.isEmpty(); }
};

TCuenta cuenta(int tipo, bool prueba) {
    TCuenta c;
    const TAplicacion* a = ObtenerAplicacion();
    const size_t n = size_t(tipo + (prueba ? 3 : 0));
    if (!a || tipo < 1 || tipo > 3)
        return c;
    c.nombre = a->CuentasAzure[n];
    c.clave = QByteArray::fromBase64(a->ClavesAzure[n].toLatin1());
    QString url = a->UrlAzure;
    url.replace("%1", c.nombre);
    while (url.endsWith('/'))
        url.chop(1);
    c.url = url;
    return c;
}

QByteArray hmacSha256(const QByteArray& clave, const QByteArray& datos) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), clave.constData(), clave.size(), reinterpret_cast<const unsigned char*>(datos.constData()),
         size_t(datos.size()), out, &n);
    return QByteArray(reinterpret_cast<const char*>(out), int(n));
}

QString codificarRuta(const QString& ruta) {
    return QString::fromLatin1(QUrl::toPercentEncoding(ruta, "/-._~"));
}

size_t recibirCabecera(char* p, size_t tam, size_t n, void* ud) {
    auto* r = static_cast<TRespuesta*>(ud);
    const QByteArray linea = QByteArray(p, qsizetype(tam * n)).trimmed();
    const qsizetype dos = linea.indexOf(':');
    if (linea.startsWith("HTTP/"))
        r->cabeceras.clear();
    else if (dos > 0)
        r->cabeceras[QString::fromLatin1(linea.left(dos)).trimmed().toLower()] =
            QString::fromUtf8(linea.mid(dos + 1)).trimmed();
    return tam * n;
}

// One signed request. `recurso` is the path below the account ("contenedor"
// or "contenedor/blob"), `consulta` the query parameters.
TRespuesta peticion(const TCuenta& c, const QByteArray& verbo, const QString& recurso,
                    const QList<QPair<QString, QString>>& consulta, TCabecerasAzure cabeceras = {},
                    const QByteArray& cuerpo = {}) {
    TRespuesta r;
    IniciarCurl();
    const QUrl base(c.url);
    const QString ruta = base.path(QUrl::FullyEncoded) + "/" + codificarRuta(recurso);
    QString query;
    auto ordenada = consulta;
    std::sort(ordenada.begin(), ordenada.end());
    for (const auto& [k, v] : consulta)
        query += (query.isEmpty() ? "?" : "&") + k + "=" + QString::fromLatin1(QUrl::toPercentEncoding(v));
    const QString url = base.scheme() + "://" + base.authority() + ruta + query;

    // A header without a value is not sent (curl drops it), so it is not
    // signed either: the signature covers exactly what goes out.
    cabeceras.erase(std::remove_if(cabeceras.begin(), cabeceras.end(),
                                   [](const QPair<QString, QString>& h) { return h.second.trimmed().isEmpty(); }),
                    cabeceras.end());
    cabeceras << qMakePair(QString("x-ms-date"),
                           QLocale::c().toString(QDateTime::currentDateTimeUtc(), "ddd, dd MMM yyyy hh:mm:ss") + " GMT")
              << qMakePair(QString("x-ms-version"), QString::fromLatin1(kVersionApi));
    QString tipoContenido;
    QMap<QString, QString> ms;
    for (const auto& [k, v] : cabeceras) {
        if (k.toLower().startsWith("x-ms-"))
            ms[k.toLower()] = v;
        else if (k.compare("Content-Type", Qt::CaseInsensitive) == 0)
            tipoContenido = v;
    }
    QString firmar = QString::fromLatin1(verbo) + "\n\n\n" + (cuerpo.isEmpty() ? QString() : QString::number(cuerpo.size())) +
                     "\n\n" + tipoContenido + "\n\n\n\n\n\n\n";
    for (auto it = ms.cbegin(); it != ms.cend(); ++it)
        firmar += it.key() + ":" + it.value() + "\n";
    firmar += "/" + c.nombre + ruta;
    for (const auto& [k, v] : ordenada)
        firmar += "\n" + k.toLower() + ":" + v;
    const QByteArray firma = hmacSha256(c.clave, firmar.toUtf8()).toBase64();

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> h(curl_easy_init(), &curl_easy_cleanup);
    if (!h)
        return r;
    curl_slist* lista = nullptr;
    for (const auto& [k, v] : cabeceras)
        lista = curl_slist_append(lista, (k + ": " + v).toUtf8().constData());
    lista = curl_slist_append(lista, ("Authorization: SharedKey " + c.nombre.toUtf8() + ":" + firma).constData());
    lista = curl_slist_append(lista, "Expect:");
    if (cuerpo.isEmpty() && verbo == "PUT")
        lista = curl_slist_append(lista, "Content-Length: 0");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guarda(lista, &curl_slist_free_all);
    TRecibidoCurl recibido;
    recibido.maximo = qint64(1) << 31;
    const QByteArray urlBytes = url.toUtf8();
    curl_easy_setopt(h.get(), CURLOPT_URL, urlBytes.constData());
    curl_easy_setopt(h.get(), CURLOPT_HTTPHEADER, lista);
    curl_easy_setopt(h.get(), CURLOPT_CUSTOMREQUEST, verbo.constData());
    if (verbo == "HEAD")
        curl_easy_setopt(h.get(), CURLOPT_NOBODY, 1L);
    if (!cuerpo.isEmpty()) {
        curl_easy_setopt(h.get(), CURLOPT_POSTFIELDS, cuerpo.constData());
        curl_easy_setopt(h.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(cuerpo.size()));
    }
    curl_easy_setopt(h.get(), CURLOPT_WRITEFUNCTION, RecibirCurl);
    curl_easy_setopt(h.get(), CURLOPT_WRITEDATA, &recibido);
    curl_easy_setopt(h.get(), CURLOPT_HEADERFUNCTION, recibirCabecera);
    curl_easy_setopt(h.get(), CURLOPT_HEADERDATA, &r);
    curl_easy_setopt(h.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.get(), CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(h.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h.get(), CURLOPT_LOW_SPEED_TIME, 60L);
    // A service that answers slowly cannot hold the program: every request
    // has an overall time, and the user may cancel it from the progress
    // window (asked while the request runs).
    // The time grows with what is sent (a large archive on a slow line at
    // 32 KB a second still gets through).
    curl_easy_setopt(h.get(), CURLOPT_TIMEOUT, long(qMax(1, limites.segundos)) + long(cuerpo.size() / 32768));
    curl_easy_setopt(h.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h.get(), CURLOPT_XFERINFOFUNCTION, alProgresar);
    curl_easy_setopt(h.get(), CURLOPT_XFERINFODATA, &limites);
    const CURLcode e = curl_easy_perform(h.get());
    if (e != CURLE_OK) {
        if (e == CURLE_ABORTED_BY_CALLBACK)
            ultimoError = QString::fromUtf8("Transferencia cancelada por el usuario");
        else if (e == CURLE_OPERATION_TIMEDOUT)
            ultimoError = QString::fromUtf8("El almacenamiento no ha respondido a tiempo");
        else
            ultimoError = QString::fromUtf8("No se puede conectar con el almacenamiento: ") +
                          DescripcionErrorCurl(e);
        r.cabeceras.clear();
        return r;
    }
    long estado = 0;
    curl_easy_getinfo(h.get(), CURLINFO_RESPONSE_CODE, &estado);
    r.estado = int(estado);
    r.cuerpo = recibido.datos;
    if (r.estado >= 300)
        ultimoError = QString("El almacenamiento ha respondido %1").arg(r.estado);
    return r;
}

bool fallo(const QString& motivo) {
    if (!motivo.isEmpty())
        ultimoError = motivo;
    return false;
}

bool contenedorExiste(const TCuenta& c, const QString& contenedor) {
    return peticion(c, "GET", contenedor, {{"restype", "container"}}).estado == 200;
}

bool crearContenedor(const TCuenta& c, const QString& contenedor, bool privado) {
    TCabecerasAzure h;
    if (!privado)
        h << qMakePair(QString("x-ms-blob-public-access"), QString("container"));
    const int e = peticion(c, "PUT", contenedor.toLower(), {{"restype", "container"}}, h).estado;
    return e == 201 || e == 409;
}

// The common start of an upload: the account, and the container there
// (made first when asked).
bool prepararContenedor(const TCuenta& c, const QString& contenedor, bool crear) {
    if (!c.valida())
        return fallo(QString::fromUtf8("La cuenta del almacenamiento no está configurada"));
    if (crear && !crearContenedor(c, contenedor, true))
        return false;
    return contenedorExiste(c, contenedor);
}

bool subir(const TCuenta& c, const QString& contenedor, const QString& blob, const QString& fichero,
           const TCabecerasAzure& metadatos) {
    const QByteArray datos = LeerFicheroBytes(fichero);
    if (datos.isEmpty())
        return fallo("No se puede leer el fichero " + fichero);
    TCabecerasAzure h{{"x-ms-blob-type", "BlockBlob"}};
    for (const auto& [k, v] : CabeceraTipoContenido(fichero)) {
        if (k == "Content-Type")
            h << qMakePair(QString("Content-Type"), v) << qMakePair(QString("x-ms-blob-content-type"), v);
        else
            h << qMakePair(QString("x-ms-blob-content-disposition"), v);
    }
    for (const auto& [k, v] : metadatos)
        h << qMakePair("x-ms-meta-" + k, v);
    return peticion(c, "PUT", contenedor + "/" + blob, {}, h, datos).estado == 201;
}

bool listar(const TCuenta& c, const QString& contenedor, const QString& prefijo, QStringList* nombres) {
    const TRespuesta r = peticion(c, "GET", contenedor, {{"restype", "container"}, {"comp", "list"}, {"prefix", prefijo}});
    if (r.estado != 200)
        return false;
    QXmlStreamReader x(r.cuerpo);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("Name"))
            *nombres << x.readElementText();
    }
    return !x.hasError();
}

} // namespace

QString UltimoErrorAzure() { return ultimoError; }

TCabecerasAzure CabeceraTipoContenido(const QString& fichero) {
    const QString ext = "." + QFileInfo(fichero).suffix().toUpper();
    const QString disposicion = "attachment;filename=\"" + QFileInfo(fichero).fileName() + "\"";
    struct Tipo {
        const char* ext;
        const char* tipo;
        bool adjunto;
    };
    static const Tipo tipos[] = {
        {".PDF", "application/pdf", false},
        {".JPG", "image/jpeg", false},
        {".JPEG", "image/jpeg", false},
        {".PNG", "image/png", false},
        {".DOC", "application/msword", false},
        {".DOCX", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", true},
        {".XLS", "application/vnd.ms-excel", true},
        {".XLSX", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", true},
    };
    for (const Tipo& t : tipos)
        if (ext == QLatin1String(t.ext)) {
            TCabecerasAzure h{{"Content-Type", QString::fromLatin1(t.tipo)}};
            if (t.adjunto)
                h << qMakePair(QString("Content-Disposition"), disposicion);
            return h;
        }
    return {{"Content-Type", "application/octet-stream"}};
}

QString CodificarMetadato(const QString& texto) {
    QString out;
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
            u == '_' || u == '~')
            out += ch;
        else
            out += "%" + QString::number(u, 16).toUpper().rightJustified(2, '0');
    }
    return out;
}

TCabecerasAzure MetadatosCopia(const TAplicacion& a, const QString& archivo) {
    const QString nombre = QFileInfo(archivo).fileName();
    const QString bd = nombre.mid(3).section('.', 0, 0);
    return {{"nombre", CodificarMetadato(EntradaRegistro(a, bd).value(0)).toUpper()}};
}

QString RutaCopiaAzure(const QString& archivo, bool conFecha) {
    const QString nombre = QFileInfo(archivo).fileName();
    QString ruta = nombre.left(3) + "/" + nombre.mid(3).section('.', 0, 0);
    if (conFecha) {
        const QDateTime ahora = QDateTime::currentDateTime();
        ruta += "/" + ahora.toString("yyyyMMdd") + "/" + ahora.toString("hhmm");
    }
    return ruta.toUpper();
}

QString ContenedorCopias(int idCliente) { return "cp" + QString::number(idCliente).rightJustified(6, '0'); }

QByteArray LeerFicheroBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool CrearContenedorAzure(const QString& contenedor, int tipo, bool privado, bool prueba) {
    ultimoError.clear();
    const TCuenta c = cuenta(tipo, prueba);
    if (!c.valida())
        return fallo(QString::fromUtf8("La cuenta del almacenamiento no está configurada"));
    return crearContenedor(c, contenedor, privado);
}

namespace {

// The retention of the copies of the archive's set. The listing takes the
// set's folder with its closing "/", so set 001 never sees the copies of
// 0011 (nor 00 those of 001); `nueva`, the copy just made, is never deleted.
bool borrarCopiasAntiguas(const TCuenta& c, const QString& contenedor, const QString& archivo, int copias,
                          const QString& nueva) {
    if (!c.valida() || !contenedorExiste(c, contenedor))
        return false;
    QStringList blobs;
    if (!listar(c, contenedor, RutaCopiaAzure(archivo, false) + "/", &blobs))
        return false;
    if (blobs.size() <= copias)
        return true;
    int sobran = int(blobs.size()) - copias;
    int protegidos = 0, borrados = 0;
    for (const QString& b : blobs) {
        if (sobran <= 0)
            break;
        if (b == nueva)
            continue;
        const TRespuesta m = peticion(c, "GET", contenedor + "/" + b, {{"comp", "metadata"}});
        if (m.estado != 200)
            return false;
        bool protegido = false;
        for (auto it = m.cabeceras.cbegin(); it != m.cabeceras.cend(); ++it)
            if (it.key() == "x-ms-meta-noborrar" && it.value() == "true")
                protegido = true;
        if (protegido) {
            ++protegidos;
            continue;
        }
        if (peticion(c, "DELETE", contenedor + "/" + b, {}).estado != 202)
            return false;
        --sobran;
        ++borrados;
    }
    return !(borrados == 0 && protegidos == sobran);
}

} // namespace

bool SubirCopiaSeguridadAzure(int idCliente, const QString& archivo, int copias, bool prueba, bool crear) {
    ultimoError.clear();
    if (idCliente == 0)
        return fallo(QString::fromUtf8("No hay cliente del almacenamiento"));
    if (!QFileInfo(archivo).isFile())
        return fallo("No existe el fichero " + archivo);
    const TCuenta c = cuenta(kCuentaCopias, prueba);
    const QString contenedor = ContenedorCopias(idCliente);
    if (!prepararContenedor(c, contenedor, crear))
        return false;
    const TAplicacion* a = ObtenerAplicacion();
    const QString blob = (RutaCopiaAzure(archivo, true) + "/" + QFileInfo(archivo).fileName()).toUpper();
    if (!subir(c, contenedor, blob, archivo, a ? MetadatosCopia(*a, archivo) : TCabecerasAzure{}))
        return false;
    if (copias <= 0)
        return true;
    if (!borrarCopiasAntiguas(c, contenedor, archivo, copias, blob))
        return false;
    // The copy counts only when the service holds it whole.
    return peticion(c, "HEAD", contenedor + "/" + blob, {}).estado == 200 || fallo({});
}


bool BorrarCopiasAntiguasAzure(const QString& contenedor, const QString& archivo, int copias, bool prueba) {
    return borrarCopiasAntiguas(cuenta(kCuentaCopias, prueba), contenedor, archivo, copias, QString());
}

TLimitesAzure::TLimitesAzure(std::function<bool()> cancelada, int segundos)
    : segundosAnteriores_(limites.segundos), canceladaAnterior_(std::move(limites.cancelada)) {
    if (segundos > 0)
        limites.segundos = segundos;
    limites.cancelada = std::move(cancelada);
}

TLimitesAzure::~TLimitesAzure() {
    limites.segundos = segundosAnteriores_;
    limites.cancelada = std::move(canceladaAnterior_);
}

bool SubirDocumentoAzure(const QString& ruta, const QString& nombre, bool crear, bool prueba) {
    ultimoError.clear();
    const TAplicacion* a = ObtenerAplicacion();
    if (!a || !QFileInfo(ruta).isFile())
        return fallo("No existe el fichero " + ruta);
    const TCuenta c = cuenta(kCuentaDocumentos, prueba);
    const QString contenedor = "c" + QString::number(a->CodigoUsuarioSaaS + 100000);
    if (!prepararContenedor(c, contenedor, crear))
        return false;
    // This program has no folder part for its documents.
    return subir(c, contenedor, "/" + nombre.toUpper(), ruta, {});
}

bool SubirImagenAzure(const QString& contenedor, const QString& ruta, const QString& base, bool prueba, bool crear) {
    ultimoError.clear();
    if (!QFileInfo(ruta).isFile())
        return fallo("No existe el fichero " + ruta);
    const TCuenta c = cuenta(kCuentaImagenes, prueba);
    const QString cont = contenedor.toLower();
    if (!prepararContenedor(c, cont, crear))
        return false;
    QString fichero = ruta;
    if (QFileInfo(ruta).suffix().compare("bmp", Qt::CaseInsensitive) == 0) {
        const TAplicacion* a = ObtenerAplicacion();
        const QString temporales = a && !a->RutaTemporales.isEmpty() ? a->RutaTemporales : QFileInfo(ruta).absolutePath();
        fichero = temporales + "/" + QFileInfo(ruta).completeBaseName() + ".jpg";
        const QImage imagen(ruta);
        if (imagen.isNull() || !imagen.save(fichero, "JPG"))
            return fallo("No se puede convertir la imagen " + ruta);
    }
    return subir(c, cont, (base + "." + QFileInfo(fichero).suffix()).toLower(), fichero, {});
}

bool DescargarImagenAzure(const QString& contenedor, const QString& blob, QByteArray* datos, bool prueba) {
    ultimoError.clear();
    const TCuenta c = cuenta(kCuentaImagenes, prueba);
    const QString cont = contenedor.toLower(), nombre = blob.toLower();
    if (!c.valida() || !contenedorExiste(c, cont))
        return false;
    if (peticion(c, "HEAD", cont + "/" + nombre, {}).estado != 200)
        return false;
    const TRespuesta r = peticion(c, "GET", cont + "/" + nombre, {});
    if (r.estado != 200)
        return false;
    *datos = r.cuerpo;
    return true;
}

bool BorrarImagenAzure(const QString& contenedor, const QString& blob, bool prueba, bool todas) {
    ultimoError.clear();
    const TCuenta c = cuenta(kCuentaImagenes, prueba);
    const QString cont = contenedor.toLower();
    QString prefijo = blob.toLower();
    if (todas && prefijo.contains('.'))
        prefijo = prefijo.left(prefijo.lastIndexOf('.') + 1);
    QStringList blobs;
    if (!c.valida() || !contenedorExiste(c, cont) || !listar(c, cont, prefijo, &blobs))
        return false;
    for (const QString& b : blobs)
        peticion(c, "DELETE", cont + "/" + b, {});
    return true;
}

bool SubirFicheroAzure(const QString& contenedor, const QString& blob, const QString& fichero,
                       const TCabecerasAzure& metadatos, int tipo, bool prueba) {
    ultimoError.clear();
    const TCuenta c = cuenta(tipo, prueba);
    return c.valida() && subir(c, contenedor.toLower(), blob, fichero, metadatos);
}

bool PropiedadesBlobAzure(const QString& contenedor, const QString& blob, int tipo, bool prueba,
                          QMap<QString, QString>* cabeceras) {
    const TCuenta c = cuenta(tipo, prueba);
    if (!c.valida())
        return false;
    const TRespuesta r = peticion(c, "HEAD", contenedor.toLower() + "/" + blob, {});
    if (r.estado != 200)
        return false;
    *cabeceras = r.cabeceras;
    return true;
}

bool ListarBlobsAzure(const QString& contenedor, const QString& prefijo, int tipo, bool prueba, QStringList* nombres) {
    const TCuenta c = cuenta(tipo, prueba);
    return c.valida() && listar(c, contenedor.toLower(), prefijo, nombres);
}

TAlmacenImagenes AlmacenImagenesAzure() {
    TAlmacenImagenes a;
    a.Descargar = [](const QString& contenedor, const QString& blob, QByteArray* datos) {
        return DescargarImagenAzure(contenedor, blob, datos, false);
    };
    a.Subir = [](const QString& contenedor, const QString& fichero, const QString& base) {
        return SubirImagenAzure(contenedor, fichero, base, false, true);
    };
    a.Borrar = [](const QString& contenedor, const QString& blob, bool todas) {
        return BorrarImagenAzure(contenedor, blob, false, todas);
    };
    return a;
}
