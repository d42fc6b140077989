#include "services/Soap.h"

#include <QSet>
#include <QUrl>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "services/Curl.h"
#include "common/Numeros.h"

#include <curl/curl.h>

#include <atomic>
#include <mutex>

const QString kEspacioArrays = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");
const QString kEspacioSerializacion = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/");

namespace {

const QString kEnvoltura11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEnvoltura12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
// Elements a reply may hold at most: with the size cap it bounds the
// memory the reading takes. They are counted before the reply is read into
// its tree, so a reply over the count is refused without building it.
constexpr int kMaximoElementos = 400000;

std::atomic<int> vivos{0};

TAjustesSoap& ajustes() {
    static TAjustesSoap a;
    return a;
}

QString espacioRegistro(const TTipoRegistro& t) { return AjustesSoap().raizContratos + t.ruta; }

[[noreturn]] void error(const QString& clase, const QString& mensaje) { throw ESoapError(clase, mensaje); }

// Text as XML 1.0 admits it: characters it cannot carry are left out.
QString textoXml(const QString& t) {
    QString r;
    r.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
            r += c;
            r += t[++i];
        } else if (c == '\t' || c == '\n' || c == '\r' || (c >= QChar(0x20) && !c.isSurrogate() &&
                                                          c != QChar(0xFFFE) && c != QChar(0xFFFF))) {
            r += c;
        }
    }
    return r;
}

} // namespace

// ---------------------------------------------------------------------------
// Types and records

int TTipoRegistro::indice(const QString& campo) const {
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nombre == campo)
            return i;
    return -1;
}

struct TRemotable::Valor {
    QVariant v;
    bool especificado = false;
    bool nulo = false;
    std::unique_ptr<TRemotable> registro;
    std::vector<std::unique_ptr<TRemotable>> registros;
};

TRemotable::TRemotable(const TTipoRegistro& tipo) : tipo_(&tipo), valores_(size_t(tipo.campos.size())) { ++vivos; }
TRemotable::~TRemotable() { --vivos; }
int TRemotable::Vivos() { return vivos; }

const TRemotable::Valor& TRemotable::valor(const QString& campo) const {
    const int i = tipo_->indice(campo);
    if (i < 0)
        throw std::logic_error(("campo desconocido " + tipo_->nombre + "." + campo).toStdString());
    return valores_[size_t(i)];
}

TRemotable::Valor& TRemotable::valor(const QString& campo, TTipoCampo e1, TTipoCampo e2) {
    const int i = tipo_->indice(campo);
    if (i < 0)
        throw std::logic_error(("campo desconocido " + tipo_->nombre + "." + campo).toStdString());
    const TTipoCampo t = tipo_->campos[i].tipo;
    if (t != e1 && t != e2)
        throw std::logic_error(("tipo distinto en " + tipo_->nombre + "." + campo).toStdString());
    return valores_[size_t(i)];
}

bool TRemotable::Especificado(const QString& campo) const { return valor(campo).especificado; }
bool TRemotable::Nulo(const QString& campo) const { return valor(campo).nulo; }
int TRemotable::Entero(const QString& campo) const { return valor(campo).v.toInt(); }
qint64 TRemotable::Entero64(const QString& campo) const { return valor(campo).v.toLongLong(); }
bool TRemotable::Booleano(const QString& campo) const { return valor(campo).v.toBool(); }
QString TRemotable::Texto(const QString& campo) const { return valor(campo).v.toString(); }
double TRemotable::Real(const QString& campo) const { return DecimalXSaReal(Texto(campo)); }
QStringList TRemotable::Textos(const QString& campo) const { return valor(campo).v.toStringList(); }
QList<int> TRemotable::Enteros(const QString& campo) const { return valor(campo).v.value<QList<int>>(); }
const TRemotable* TRemotable::Registro(const QString& campo) const { return valor(campo).registro.get(); }
const std::vector<std::unique_ptr<TRemotable>>& TRemotable::Registros(const QString& campo) const {
    return valor(campo).registros;
}

TRemotable& TRemotable::Poner(const QString& campo, const QVariant& v) {
    const int i = tipo_->indice(campo);
    if (i < 0 || tipo_->campos[i].tipo == TTipoCampo::Registro || tipo_->campos[i].tipo == TTipoCampo::ListaRegistros)
        throw std::logic_error(("campo de valor desconocido " + tipo_->nombre + "." + campo).toStdString());
    Valor& x = valores_[size_t(i)];
    x.v = v;
    x.especificado = true;
    x.nulo = false;
    return *this;
}

TRemotable& TRemotable::PonerNulo(const QString& campo) {
    const int i = tipo_->indice(campo);
    if (i < 0 || !tipo_->campos[i].nillable)
        throw std::logic_error(("campo no anulable " + tipo_->nombre + "." + campo).toStdString());
    Valor& x = valores_[size_t(i)];
    x = Valor{};
    x.especificado = true;
    x.nulo = true;
    return *this;
}

TRemotable& TRemotable::PonerRegistro(const QString& campo, std::unique_ptr<TRemotable> r) {
    Valor& x = valor(campo, TTipoCampo::Registro, TTipoCampo::Registro);
    x.registro = std::move(r);
    x.especificado = true;
    x.nulo = false;
    return *this;
}

TRemotable& TRemotable::AnadirRegistro(const QString& campo, std::unique_ptr<TRemotable> r) {
    Valor& x = valor(campo, TTipoCampo::ListaRegistros, TTipoCampo::ListaRegistros);
    x.registros.push_back(std::move(r));
    x.especificado = true;
    x.nulo = false;
    return *this;
}

TRemotable& TRemotable::PonerRegistros(const QString& campo, std::vector<std::unique_ptr<TRemotable>> rs) {
    Valor& x = valor(campo, TTipoCampo::ListaRegistros, TTipoCampo::ListaRegistros);
    x.registros = std::move(rs);
    x.especificado = true;
    x.nulo = false;
    return *this;
}

std::unique_ptr<TRemotable> TRemotable::QuitarRegistro(const QString& campo) {
    return std::move(valor(campo, TTipoCampo::Registro, TTipoCampo::Registro).registro);
}

std::vector<std::unique_ptr<TRemotable>> TRemotable::QuitarRegistros(const QString& campo) {
    return std::move(valor(campo, TTipoCampo::ListaRegistros, TTipoCampo::ListaRegistros).registros);
}

TOperacionSoap Operacion(const QString& nombre, const QList<TCampoRegistro>& parametros,
                         const TCampoRegistro* resultado) {
    TOperacionSoap o;
    o.parametros = TTipoRegistro{nombre, QString(), parametros};
    o.conResultado = resultado != nullptr;
    o.respuesta.nombre = nombre + "Response";
    if (resultado) {
        TCampoRegistro c = *resultado;
        c.nombre = kResultado;
        o.respuesta.campos << c;
    }
    return o;
}

ESoapError::ESoapError(const QString& clase, const QString& mensaje)
    : std::runtime_error(mensaje.toStdString()), clase_(clase) {}

const TOperacionSoap& TServicioSoap::operacion(const QString& nombre) const {
    for (const TOperacionSoap& o : operaciones)
        if (o.parametros.nombre == nombre)
            return o;
    throw std::logic_error(("operación desconocida " + interfaz + "." + nombre).toStdString());
}

void RegistrarAjustesSoap(const TAjustesSoap& a) { ajustes() = a; }
const TAjustesSoap& AjustesSoap() { return ajustes(); }

// ---------------------------------------------------------------------------
// Writing

namespace {

void escribirCampos(QXmlStreamWriter& w, const TRemotable& r, const QString& ns);

void escribirValor(QXmlStreamWriter& w, const TCampoRegistro& c, const TRemotable& r, const QString& ns) {
    const QString el = c.elemento();
    if (r.Nulo(c.nombre)) {
        w.writeStartElement(ns, el);
        w.writeAttribute(kXsi, "nil", "true");
        w.writeEndElement();
        return;
    }
    switch (c.tipo) {
    case TTipoCampo::Entero:
    case TTipoCampo::Caracter:
        w.writeTextElement(ns, el, QString::number(r.Entero(c.nombre)));
        break;
    case TTipoCampo::Entero64:
        w.writeTextElement(ns, el, QString::number(r.Entero64(c.nombre)));
        break;
    case TTipoCampo::Booleano:
        w.writeTextElement(ns, el, r.Booleano(c.nombre) ? "true" : "false");
        break;
    case TTipoCampo::Texto:
    case TTipoCampo::Decimal:
        w.writeTextElement(ns, el, textoXml(r.Texto(c.nombre)));
        break;
    case TTipoCampo::ListaTextos:
        w.writeStartElement(ns, el);
        for (const QString& t : r.Textos(c.nombre))
            w.writeTextElement(kEspacioArrays, "string", textoXml(t));
        w.writeEndElement();
        break;
    case TTipoCampo::ListaEnteros:
        w.writeStartElement(ns, el);
        for (int n : r.Enteros(c.nombre))
            w.writeTextElement(kEspacioArrays, "int", QString::number(n));
        w.writeEndElement();
        break;
    case TTipoCampo::Registro:
        w.writeStartElement(ns, el);
        if (const TRemotable* h = r.Registro(c.nombre))
            escribirCampos(w, *h, espacioRegistro(h->Tipo()));
        w.writeEndElement();
        break;
    case TTipoCampo::ListaRegistros:
        w.writeStartElement(ns, el);
        for (const auto& h : r.Registros(c.nombre)) {
            const QString nh = espacioRegistro(h->Tipo());
            w.writeStartElement(nh, h->Tipo().nombre);
            escribirCampos(w, *h, nh);
            w.writeEndElement();
        }
        w.writeEndElement();
        break;
    }
}

void escribirCampos(QXmlStreamWriter& w, const TRemotable& r, const QString& ns) {
    for (const TCampoRegistro& c : r.Tipo().campos)
        if (r.Especificado(c.nombre))
            escribirValor(w, c, r, ns);
}

QString espacioEnvoltura(TVersionSoap v) { return v == TVersionSoap::Soap12 ? kEnvoltura12 : kEnvoltura11; }

} // namespace

QByteArray EscribirPeticion(const TServicioSoap& s, const QString& operacion, const TRemotable& parametros) {
    const QString tns = AjustesSoap().espacioDestino;
    const QString env = espacioEnvoltura(s.version);
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument();
    w.writeNamespace(env, "soap");
    w.writeNamespace(kXsi, "xsi");
    w.writeNamespace(tns, "tns");
    w.writeStartElement(env, "Envelope");
    w.writeStartElement(env, "Body");
    w.writeStartElement(tns, operacion);
    escribirCampos(w, parametros, tns);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

// ---------------------------------------------------------------------------
// Reading

namespace {

struct Nodo {
    QString ns, nombre, texto;
    bool nulo = false;
    std::vector<std::unique_ptr<Nodo>> hijos;
    const Nodo* hijo(const QString& n) const {
        for (const auto& h : hijos)
            if (h->nombre == n)
                return h.get();
        return nullptr;
    }
};

const QString kInvalida = QString::fromUtf8("La respuesta del servicio no es válida: ");

// Counts the elements, and stops counting at the limit; a reply that is
// not well formed is left to the reading, which says where.
void contarElementos(const QByteArray& datos) {
    QXmlStreamReader r(datos);
    int elementos = 0;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::DTD || t == QXmlStreamReader::EntityReference)
            return; // refused by the reading
        if (t == QXmlStreamReader::StartElement && ++elementos > kMaximoElementos)
            error("ErrorRespuestaSoap",
                  kInvalida + QString::fromUtf8("tiene más de %1 elementos").arg(kMaximoElementos));
    }
}

// One copy of each name and namespace, shared by every element that
// carries it.
class Nombres {
public:
    QString operator()(QStringView v) {
        const QString t = v.toString();
        auto it = vistos_.constFind(t);
        if (it == vistos_.constEnd())
            it = vistos_.insert(t);
        return *it;
    }

private:
    QSet<QString> vistos_;
};

std::unique_ptr<Nodo> leerArbol(const QByteArray& datos) {
    const int maxProf = AjustesSoap().profundidadMaxima;
    contarElementos(datos);
    Nombres nombres;
    QXmlStreamReader r(datos);
    std::unique_ptr<Nodo> raiz;
    std::vector<Nodo*> pila;
    int elementos = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            error("ErrorRespuestaSoap", kInvalida + QString::fromUtf8("trae declaraciones de tipo o entidades, "
                                                                     "que no se admiten"));
        case QXmlStreamReader::StartElement: {
            if (int(pila.size()) >= maxProf)
                error("ErrorRespuestaSoap",
                      kInvalida + QString::fromUtf8("tiene más de %1 niveles de anidamiento").arg(maxProf));
            if (++elementos > kMaximoElementos)
                error("ErrorRespuestaSoap",
                      kInvalida + QString::fromUtf8("tiene más de %1 elementos").arg(kMaximoElementos));
            auto n = std::make_unique<Nodo>();
            n->ns = nombres(r.namespaceUri());
            n->nombre = nombres(r.name());
            const QStringView nil = r.attributes().value(kXsi, "nil");
            n->nulo = nil == QLatin1String("true") || nil == QLatin1String("1");
            Nodo* p = n.get();
            if (pila.empty()) {
                if (raiz)
                    error("ErrorRespuestaSoap", kInvalida + "tiene más de un elemento principal");
                raiz = std::move(n);
            } else {
                pila.back()->hijos.push_back(std::move(n));
            }
            pila.push_back(p);
            break;
        }
        case QXmlStreamReader::EndElement:
            pila.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!pila.empty())
                pila.back()->texto += r.text();
            break;
        default:
            break;
        }
    }
    if (r.hasError())
        // (The reader's own text is English: the place is said instead.)
        error("ErrorRespuestaSoap",
              kInvalida + (r.error() == QXmlStreamReader::PrematureEndOfDocumentError
                               ? QString::fromUtf8("no es XML bien formado: está incompleta (acaba en la línea %1)").arg(r.lineNumber())
                               : QString::fromUtf8("no es XML bien formado (línea %1, columna %2)")
                                     .arg(r.lineNumber())
                                     .arg(r.columnNumber())));
    if (!raiz)
        error("ErrorRespuestaSoap", kInvalida + QString::fromUtf8("está vacía"));
    return raiz;
}

QString muestra(const QString& t) {
    const QString s = t.trimmed();
    return s.size() > 40 ? s.left(40) + "..." : s;
}

[[noreturn]] void tipoErroneo(const QString& elemento, const QString& esperado, const QString& valor) {
    error("ErrorRespuestaSoap", kInvalida + QString::fromUtf8("el elemento %1 debe ser %2 y trae «%3»")
                                                .arg(elemento, esperado, muestra(valor)));
}

void leerRegistro(TRemotable& r, const Nodo& n);

void asignar(TRemotable& r, const TCampoRegistro& c, const Nodo& n) {
    if (n.nulo) {
        if (c.nillable)
            r.PonerNulo(c.nombre);
        return;
    }
    const QString t = n.texto.trimmed();
    bool ok = true;
    switch (c.tipo) {
    case TTipoCampo::Entero:
    case TTipoCampo::Caracter: {
        const int v = t.toInt(&ok, 10);
        if (!ok)
            tipoErroneo(n.nombre, QString::fromUtf8("un número entero"), n.texto);
        r.Poner(c.nombre, v);
        break;
    }
    case TTipoCampo::Entero64: {
        const qint64 v = t.toLongLong(&ok, 10);
        if (!ok)
            tipoErroneo(n.nombre, QString::fromUtf8("un número entero"), n.texto);
        r.Poner(c.nombre, v);
        break;
    }
    case TTipoCampo::Booleano:
        if (t == "true" || t == "1")
            r.Poner(c.nombre, true);
        else if (t == "false" || t == "0")
            r.Poner(c.nombre, false);
        else
            tipoErroneo(n.nombre, QString::fromUtf8("verdadero o falso"), n.texto);
        break;
    case TTipoCampo::Texto:
        r.Poner(c.nombre, n.texto);
        break;
    case TTipoCampo::Decimal: // an invalid decimal reads as 0 (DecimalXSaReal)
        r.Poner(c.nombre, t);
        break;
    case TTipoCampo::ListaTextos: {
        QStringList l;
        for (const auto& h : n.hijos)
            l << (h->nulo ? QString() : h->texto);
        r.Poner(c.nombre, l);
        break;
    }
    case TTipoCampo::ListaEnteros: {
        QList<int> l;
        for (const auto& h : n.hijos) {
            const int v = h->texto.trimmed().toInt(&ok, 10);
            if (!ok)
                tipoErroneo(n.nombre, QString::fromUtf8("una lista de números enteros"), h->texto);
            l << v;
        }
        r.Poner(c.nombre, QVariant::fromValue(l));
        break;
    }
    case TTipoCampo::Registro: {
        auto h = std::make_unique<TRemotable>(*c.registro);
        leerRegistro(*h, n);
        r.PonerRegistro(c.nombre, std::move(h));
        break;
    }
    case TTipoCampo::ListaRegistros: {
        std::vector<std::unique_ptr<TRemotable>> lista;
        for (const auto& hn : n.hijos) {
            auto h = std::make_unique<TRemotable>(*c.registro);
            if (!hn->nulo)
                leerRegistro(*h, *hn);
            lista.push_back(std::move(h));
        }
        r.PonerRegistros(c.nombre, std::move(lista));
        break;
    }
    }
}

void leerRegistro(TRemotable& r, const Nodo& n) {
    for (const auto& h : n.hijos) {
        for (const TCampoRegistro& c : r.Tipo().campos) {
            if (c.elemento() == h->nombre) {
                asignar(r, c, *h);
                break;
            }
        }
    }
}

QString textoFallo(const Nodo& fallo) {
    if (const Nodo* s = fallo.hijo("faultstring"))
        return s->texto.trimmed();
    if (const Nodo* razon = fallo.hijo("Reason"))
        if (const Nodo* t = razon->hijo("Text"))
            return t->texto.trimmed();
    return QString();
}

[[noreturn]] void errorFallo(const Nodo& fallo) {
    const QString t = textoFallo(fallo);
    error("FalloSoap", QString::fromUtf8("El servicio ha devuelto un error: %1")
                           .arg(t.isEmpty() ? QString::fromUtf8("(sin descripción)") : t));
}

} // namespace

std::unique_ptr<TRemotable> LeerRespuesta(const TServicioSoap& s, const QString& operacion,
                                          const QByteArray& respuesta) {
    const TOperacionSoap& op = s.operacion(operacion);
    const std::unique_ptr<Nodo> raiz = leerArbol(respuesta);
    const QString env = espacioEnvoltura(s.version);
    if (raiz->nombre != "Envelope" || raiz->ns != env)
        error("ErrorRespuestaSoap", kInvalida + QString::fromUtf8("no es un mensaje SOAP %1")
                                                    .arg(s.version == TVersionSoap::Soap12 ? "1.2" : "1.1"));
    const Nodo* cuerpo = raiz->hijo("Body");
    if (!cuerpo || cuerpo->ns != env)
        error("ErrorRespuestaSoap", kInvalida + "no tiene cuerpo");
    if (const Nodo* fallo = cuerpo->hijo("Fault"))
        errorFallo(*fallo);
    const Nodo* envoltorio = cuerpo->hijo(operacion + "Response");
    if (!envoltorio)
        error("ErrorRespuestaSoap", kInvalida + QString::fromUtf8("no trae la respuesta de %1").arg(operacion));
    auto resultado = std::make_unique<TRemotable>(op.respuesta);
    if (!op.conResultado)
        return resultado;
    const Nodo* n = nullptr;
    if (s.nombreResultado)
        n = envoltorio->hijo(operacion + "Result");
    else if (!envoltorio->hijos.empty())
        n = envoltorio->hijos.front().get();
    if (n)
        asignar(*resultado, op.respuesta.campos.front(), *n);
    return resultado;
}

// ---------------------------------------------------------------------------
// Transport

namespace {


struct Respuesta {
    long estado = 0;
    QByteArray cuerpo;
};

Respuesta enviar(const THTTPRIO& rio, const QByteArray& cuerpo, const QString& accion, TVersionSoap version) {
    const TAjustesSoap& a = AjustesSoap();
    const QUrl url(rio.URL);
    const QString servicio = url.host().isEmpty() ? rio.URL : url.host();
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
        error("ErrorConexionSoap", QString::fromUtf8("La dirección del servicio no es válida: «%1»").arg(rio.URL));
    IniciarCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c)
        error("ErrorConexionSoap", QString::fromUtf8("No se puede iniciar la comunicación con el servicio"));
    curl_slist* cabeceras = nullptr;
    const QByteArray accionQ = accion.toUtf8();
    if (version == TVersionSoap::Soap12) {
        cabeceras = curl_slist_append(
            cabeceras, "Content-Type: application/soap+xml; charset=utf-8; action=\"" + accionQ + "\"");
    } else {
        cabeceras = curl_slist_append(cabeceras, "Content-Type: text/xml; charset=utf-8");
        cabeceras = curl_slist_append(cabeceras, "SOAPAction: \"" + accionQ + "\"");
    }
    cabeceras = curl_slist_append(cabeceras, "Expect:");
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> guardaCabeceras(cabeceras, &curl_slist_free_all);

    TRecibidoCurl r;
    r.maximo = a.maximoRespuesta;
    const QByteArray direccion = url.toEncoded();
    const QByteArray ca = a.ficheroCA.toLocal8Bit();
    curl_easy_setopt(c.get(), CURLOPT_URL, direccion.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, cabeceras);
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDS, cuerpo.constData());
    curl_easy_setopt(c.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(cuerpo.size()));
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, long(a.segundosConexion));
    const long totalMs = rio.TiempoRecepcionMs > 0 ? long(rio.TiempoRecepcionMs) : long(a.segundosTotal) * 1000;
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT_MS, totalMs);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(c.get(), CURLOPT_CAINFO, ca.constData());
    // An answer announced over the cap is refused before its body comes.
    curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(a.maximoRespuesta));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &RecibirCurl);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &r);
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, rio.Cancelado.get());
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION,
                     +[](void* cancelado, curl_off_t, curl_off_t, curl_off_t, curl_off_t) -> int {
                         return static_cast<std::atomic<bool>*>(cancelado)->load() ? 1 : 0;
                     });
    const CURLcode rc = curl_easy_perform(c.get());
    // Said in Spanish: the library's own text is English.
    const QString detalle = DescripcionErrorCurl(rc);
    if (r.demasiado || rc == CURLE_FILESIZE_EXCEEDED)
        error("ErrorRespuestaSoap", QString::fromUtf8("La respuesta del servicio %1 supera el tamaño máximo "
                                                      "admitido (%2 KB)")
                                        .arg(servicio)
                                        .arg(a.maximoRespuesta / 1024));
    switch (rc) {
    case CURLE_OK:
        break;
    case CURLE_ABORTED_BY_CALLBACK:
        error("ErrorConexionSoap", QString::fromUtf8("Se ha cancelado la comunicación con el servicio %1").arg(servicio));
    case CURLE_OPERATION_TIMEDOUT:
        error("ErrorConexionSoap", QString::fromUtf8("El servicio %1 no ha respondido a tiempo").arg(servicio));
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        error("ErrorConexionSoap",
              QString::fromUtf8("No se puede conectar con el servicio %1: %2").arg(servicio, detalle));
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
        error("ErrorConexionSoap", QString::fromUtf8("No se admite la conexión segura con el servicio %1: el "
                                                     "certificado del servidor no es de confianza (%2)")
                                       .arg(servicio, detalle));
    default:
        error("ErrorConexionSoap",
              QString::fromUtf8("Error de comunicación con el servicio %1: %2").arg(servicio, detalle));
    }
    Respuesta res;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &res.estado);
    res.cuerpo = std::move(r.datos);
    return res;
}

} // namespace

QByteArray THTTPRIO::Enviar(const QByteArray& cuerpo, const QString& accion, TVersionSoap version) const {
    Respuesta r = enviar(*this, cuerpo, accion, version);
    if (r.estado == 200)
        return r.cuerpo;
    // A fault may come with any error status (500 as a rule): its text
    // says more than the status.
    std::unique_ptr<Nodo> raiz;
    try {
        raiz = leerArbol(r.cuerpo);
    } catch (const ESoapError&) {
    }
    if (raiz && raiz->nombre == "Envelope")
        if (const Nodo* b = raiz->hijo("Body"))
            if (const Nodo* f = b->hijo("Fault"))
                errorFallo(*f);
    error("ErrorHttpSoap", QString::fromUtf8("El servicio %1 ha respondido con el código HTTP %2")
                               .arg(QUrl(URL).host())
                               .arg(r.estado));
}

void FijarTiempoRecepcion(THTTPRIO& rio) { rio.TiempoRecepcionMs = 200000; }

TProxySoap::TProxySoap(const TServicioSoap& servicio, std::shared_ptr<THTTPRIO> rio)
    : servicio_(servicio), rio_(std::move(rio)) {}

std::unique_ptr<TRemotable> TProxySoap::NuevosParametros(const QString& operacion) const {
    return std::make_unique<TRemotable>(servicio_.operacion(operacion).parametros);
}

std::unique_ptr<TRemotable> TProxySoap::Invocar(const QString& operacion, const TRemotable& parametros) const {
    const QString accion = AjustesSoap().espacioDestino + servicio_.prefijoAccion + operacion;
    const QByteArray respuesta = rio_->Enviar(EscribirPeticion(servicio_, operacion, parametros), accion,
                                              servicio_.version);
    return LeerRespuesta(servicio_, operacion, respuesta);
}

std::shared_ptr<THTTPRIO> TransporteSoap(const TServicioSoap& servicio, const QString& base, bool descripcion,
                                         const QString& direccion, std::shared_ptr<THTTPRIO> rio) {
    QString d = direccion;
    if (d.isEmpty())
        d = base + (descripcion ? servicio.rutaDescripcion : servicio.rutaEndpoint);
    if (!rio)
        rio = std::make_shared<THTTPRIO>();
    if (descripcion) {
        rio->WSDLLocation = d;
        rio->Service = servicio.servicio;
        rio->Port = servicio.puerto;
    } else {
        rio->URL = d;
    }
    return rio;
}
