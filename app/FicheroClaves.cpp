#include "app/FicheroClaves.h"

#include "app/Aplicacion.h"
#include "platform/Cp1252.h"
#include "platform/Rutas.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <atomic>
#include <future>
#include <mutex>
#include <system_error>

namespace {

// The one rewrite whose sync to disk may still be running behind its caller
// (EscribirFicheroClavesDiferido). Every other operation on key files waits
// for it first, so this program never reads a key file older than what it
// wrote, nor lets two of its own rewrites cross.
std::mutex mutexPendiente;
std::future<void> escrituraPendiente;
std::atomic<bool> hayPendiente{false};

void esperarPendiente() {
    if (!hayPendiente.load(std::memory_order_acquire))
        return;
    std::lock_guard<std::mutex> g(mutexPendiente);
    if (escrituraPendiente.valid())
        escrituraPendiente.get();
    hayPendiente.store(false, std::memory_order_release);
}

// At the program's end a rewrite still running is finished, not cut short.
struct TEsperaFinal {
    ~TEsperaFinal() { esperarPendiente(); }
} esperaFinal;

// The application object's folders once the start-up has set them (the
// installation root before that, never a bare "/QBX").
QString raizPrograma() {
    if (const TAplicacion* a = ObtenerAplicacion(); a && !a->DiscoPrograma.isEmpty())
        return a->RaizPrograma();
    return platform::rootFolder();
}

QString raizLocal() {
    if (const TAplicacion* a = ObtenerAplicacion(); a && !a->DiscoLocal.isEmpty())
        return a->RaizLocal();
    return raizPrograma();
}

QString producto() {
    if (const TAplicacion* a = ObtenerAplicacion(); a && !a->FAplicacion.isEmpty())
        return a->FAplicacion;
    return "QBXIMP";
}

// Disk and root of the plain forms: CONFIG lives in the local root.
QString raizDe(const QString& selector) {
    return selector == "CONFIG" ? raizLocal() : raizPrograma();
}

QString rutaPlano(const QString& selector, bool seisLetras, bool conjunto) {
    return RutaFicheroClaves(raizDe(selector), QString(), selector, seisLetras, conjunto);
}

bool claveCoincide(const TLineaClave& l, const QString& patron) {
    if (patron.isEmpty())
        return true;
    if (patron.startsWith('@'))
        return l.clave.startsWith(patron.mid(1));
    return l.clave == patron;
}

// A line break in a key or a value would make a line of its own (a value
// "x\r\nUSUARIOFIJO=1000" would preset a user), and an "=" in a key would
// move the value: such texts are never written.
bool lineaEscribible(const QString& clave, const QString& valor) {
    auto salto = [](const QString& t) { return t.contains('\r') || t.contains('\n'); };
    return !salto(clave) && !salto(valor) && !clave.contains('=');
}

// The file is there and already holds exactly these bytes: a rewrite would
// change nothing but cost a sync to disk.
bool yaContiene(const QString& ruta, const QByteArray& bytes) {
    esperarPendiente();
    QByteArray actual;
    return platform::readWholeFile(ruta, &actual) == platform::ReadResult::Ok && actual == bytes;
}

// Writes the bytes as the whole file, atomically: a failure leaves the old
// file whole, with the error text in *error.
bool escribirEntero(const QString& ruta, const QByteArray& bytes, QString* error = nullptr) {
    QSaveFile s(ruta);
    if (s.open(QIODevice::WriteOnly)) {
        s.write(bytes);
        if (s.commit())
            return true;
    }
    if (error)
        *error = s.errorString();
    return false;
}

// The same, unless the file holds these bytes already.
bool grabarSiCambia(const QString& ruta, const QByteArray& bytes, QString* error = nullptr) {
    return yaContiene(ruta, bytes) || escribirEntero(ruta, bytes, error);
}

QString lineaEntera(const TLineaClave& l) {
    return l.conIgual ? l.clave + "=" + l.valor : l.clave;
}

QStringList leerLineas(const QString& ruta, const QString& patron, const QString& filtro) {
    QStringList out;
    if (ruta.isEmpty())
        return out;
    QList<TLineaClave> lineas;
    LeerFicheroClaves(ruta, &lineas);
    for (const TLineaClave& l : lineas) {
        if (!claveCoincide(l, patron))
            continue;
        if (!filtro.isEmpty() && !l.valor.startsWith(filtro))
            continue;
        out << lineaEntera(l);
    }
    return out;
}

QString leerClave(const QString& ruta, const QString& clave) {
    if (ruta.isEmpty())
        return {};
    QList<TLineaClave> lineas;
    LeerFicheroClaves(ruta, &lineas);
    for (const TLineaClave& l : lineas)
        if (l.clave == clave)
            return l.valor;
    return {};
}

bool anadir(const QString& ruta, const QString& clave, const QString& valor, bool crear) {
    if (ruta.isEmpty())
        return false;
    esperarPendiente();
    QByteArray contenido;
    switch (platform::readWholeFile(ruta, &contenido)) {
    case platform::ReadResult::Ok:
        if (!contenido.isEmpty() && !contenido.endsWith('\n'))
            contenido += "\r\n";
        break;
    case platform::ReadResult::Missing:
        if (!crear)
            return false;
        break;
    case platform::ReadResult::Failed:
        return false;
    }
    if (!lineaEscribible(clave, valor))
        return false;
    bool ok = true;
    contenido += platform::toCp1252(clave + "=" + valor, &ok) + "\r\n";
    if (!ok)
        return false; // a character the file cannot hold: nothing is written
    return escribirEntero(ruta, contenido);
}

bool grabar(const QString& ruta, const QStringList& claves, const QStringList& valores,
            bool anadirSiempre, const QStringList& quitar = {}) {
    if (ruta.isEmpty())
        return false;
    QList<TLineaClave> lineas;
    if (!LeerFicheroClaves(ruta, &lineas))
        return false;
    lineas.removeIf([&](const TLineaClave& l) { return quitar.contains(l.clave); });
    for (int i = 0; i < claves.size(); ++i) {
        const QString valor = i < valores.size() ? valores[i] : QString();
        bool hecho = false;
        if (!anadirSiempre) {
            for (TLineaClave& l : lineas) {
                if (l.clave == claves[i]) {
                    l.valor = valor;
                    l.conIgual = true;
                    hecho = true;
                    break;
                }
            }
        }
        if (!hecho)
            lineas.append({claves[i], valor, true});
    }
    return EscribirFicheroClaves(ruta, lineas);
}

template <typename Quitar>
bool borrar(const QString& ruta, Quitar quitar) {
    if (ruta.isEmpty())
        return false;
    QList<TLineaClave> lineas;
    if (!LeerFicheroClaves(ruta, &lineas))
        return false;
    QList<TLineaClave> quedan;
    for (const TLineaClave& l : lineas)
        if (!quitar(l))
            quedan.append(l);
    return EscribirFicheroClaves(ruta, quedan);
}

} // namespace

bool CodigoBaseDatosValido(const QString& codigo) {
    if (codigo.isEmpty() || codigo.size() > 6)
        return false;
    for (QChar c : codigo)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

TLineaClave AnalizarLineaClave(const QString& linea) {
    const qsizetype igual = linea.indexOf('=');
    if (igual < 0)
        return {linea, QString(), false};
    return {linea.left(igual), linea.mid(igual + 1), true};
}

QList<TLineaClave> AnalizarClaves(const QByteArray& contenido) {
    QList<TLineaClave> out;
    for (const QString& l : platform::lineasCp1252(contenido))
        out.append(AnalizarLineaClave(l));
    return out;
}

QByteArray ComponerClaves(const QList<TLineaClave>& lineas, bool* ok) {
    QByteArray out;
    bool todo = true;
    for (const TLineaClave& l : lineas) {
        // A line without "=" is written back as its key and "="; a blank
        // line stays blank.
        if (l.clave.isEmpty() && !l.conIgual) {
            out += "\r\n";
            continue;
        }
        bool linea = lineaEscribible(l.clave, l.valor);
        out += platform::toCp1252(l.clave + "=" + l.valor, linea ? &linea : nullptr) + "\r\n";
        todo = todo && linea;
    }
    if (ok)
        *ok = todo;
    return out;
}

bool LeerFicheroClaves(const QString& ruta, QList<TLineaClave>* lineas, QString* error) {
    esperarPendiente();
    lineas->clear();
    QByteArray contenido;
    switch (platform::readWholeFile(ruta, &contenido, error)) {
    case platform::ReadResult::Missing:
        return true;
    case platform::ReadResult::Failed:
        return false;
    case platform::ReadResult::Ok:
        break;
    }
    *lineas = AnalizarClaves(contenido);
    return true;
}

bool EscribirFicheroClaves(const QString& ruta, const QList<TLineaClave>& lineas, QString* error) {
    bool ok = true;
    const QByteArray bytes = ComponerClaves(lineas, &ok);
    if (!ok) {
        if (error)
            *error = "El texto contiene caracteres que el fichero no admite";
        return false;
    }
    return grabarSiCambia(ruta, bytes, error);
}

bool EscribirFicheroClavesDiferido(const QString& ruta, const QList<TLineaClave>& lineas) {
    bool ok = true;
    const QByteArray bytes = ComponerClaves(lineas, &ok);
    if (!ok || ruta.isEmpty())
        return false;
    if (yaContiene(ruta, bytes)) // also waits for an earlier rewrite
        return true;
    auto grabar = [ruta, bytes] { escribirEntero(ruta, bytes); };
    std::lock_guard<std::mutex> g(mutexPendiente);
    try {
        escrituraPendiente = std::async(std::launch::async, grabar);
    } catch (const std::system_error&) {
        grabar(); // no thread to be had: written here and now
        return true;
    }
    hayPendiente.store(true, std::memory_order_release);
    return true;
}

void EsperarEscriturasClaves() { esperarPendiente(); }

QString RutaFicheroClaves(const QString& disco, const QString& raiz, const QString& selector,
                          bool seisLetras, bool conjunto) {
    if (!platform::isSafeName(selector))
        return {};
    const QString base = disco + raiz;
    if (selector == "CONFIG")
        return platform::joinPath(base, "CONFIG.QBX");
    if (selector == "INSTALL")
        return platform::joinPath(base, "INSTALL.QBX");
    if (conjunto && selector.startsWith("INSTALL"))
        return platform::joinPath(base, producto() + "/DATOS/" + selector + ".QBX");
    const QString carpeta = seisLetras ? selector.left(6) : selector;
    return platform::joinPath(base, carpeta + "/" + selector + ".QBX");
}

QString LeerClaveConfiguracion(const QString& selector, const QString& clave) {
    return leerClave(rutaPlano(selector, false, false), clave);
}

QString LeerClaveConfiguracionRuta(const QString& disco, const QString& raiz,
                                   const QString& selector, const QString& clave) {
    return leerClave(RutaFicheroClaves(disco, raiz, selector, true, true), clave);
}

QStringList LeerConfiguracion(const QString& selector, const QString& patron,
                              const QString& filtroValor) {
    return leerLineas(rutaPlano(selector, false, false), patron, filtroValor);
}

QStringList LeerConfiguracionRuta(const QString& disco, const QString& raiz,
                                  const QString& selector, const QString& filtroValor,
                                  const QString& patron) {
    return leerLineas(RutaFicheroClaves(disco, raiz, selector, false, false), patron, filtroValor);
}

bool AnadirClaveConfiguracion(const QString& selector, const QString& clave,
                              const QString& valor) {
    return anadir(rutaPlano(selector, false, true), clave, valor, true);
}

bool AnadirClaveConfiguracionRuta(const QString& disco, const QString& raiz,
                                  const QString& selector, const QString& valor,
                                  const QString& clave) {
    return anadir(RutaFicheroClaves(disco, raiz, selector, true, true), clave, valor, false);
}

bool GrabarClavesConfiguracion(const QString& selector, const QStringList& claves,
                               const QStringList& valores, bool anadirSiempre) {
    return grabar(rutaPlano(selector, false, false), claves, valores, anadirSiempre);
}

bool GrabarClavesConfiguracionRuta(const QString& disco, const QString& raiz,
                                   const QString& selector, bool anadirSiempre,
                                   const QStringList& valores, const QStringList& claves) {
    return grabar(RutaFicheroClaves(disco, raiz, selector, false, false), claves, valores,
                  anadirSiempre);
}

bool SustituirClavesConfiguracion(const QString& selector, const QStringList& quitar,
                                  const QStringList& claves, const QStringList& valores) {
    return grabar(rutaPlano(selector, false, false), claves, valores, false, quitar);
}

bool BorrarClaveConfiguracion(const QString& selector, const QString& patron) {
    const QString ruta = rutaPlano(selector, false, true);
    if (patron.startsWith('@')) {
        const QString clave = patron.mid(1);
        return borrar(ruta, [&](const TLineaClave& l) { return l.clave == clave; });
    }
    return borrar(ruta, [&](const TLineaClave& l) { return lineaEntera(l).startsWith(patron); });
}

bool BorrarClaveConfiguracionRuta(const QString& disco, const QString& raiz,
                                  const QString& selector, const QString& prefijo) {
    return borrar(RutaFicheroClaves(disco, raiz, selector, true, true),
                  [&](const TLineaClave& l) { return lineaEntera(l).startsWith(prefijo); });
}

QString RutaFicheroVersion(const QString& disco, const QString& raiz, const QString& prod) {
    if (!platform::isSafeName(prod))
        return {};
    return platform::joinPath(disco + raiz, prod + "/CONFIG/" + prod + "_V.QBX");
}

QString LeerFicheroVersion(const QString& disco, const QString& raiz, const QString& prod) {
    const QString ruta = RutaFicheroVersion(disco, raiz, prod);
    if (ruta.isEmpty())
        return {};
    esperarPendiente();
    QByteArray linea;
    if (platform::readWholeFile(ruta, &linea) != platform::ReadResult::Ok)
        return {};
    if (const qsizetype fin = linea.indexOf('\n'); fin >= 0)
        linea.truncate(fin + 1);
    while (linea.endsWith('\n') || linea.endsWith('\r'))
        linea.chop(1);
    return platform::fromCp1252(linea);
}

bool GrabarFicheroVersion(const QString& disco, const QString& raiz, const QString& prod,
                          const QString& linea) {
    const QString ruta = RutaFicheroVersion(disco, raiz, prod);
    if (ruta.isEmpty() || !QFileInfo::exists(ruta))
        return false;
    bool ok = true;
    const QByteArray bytes = platform::toCp1252(linea, &ok) + "\r\n";
    if (!ok)
        return false;
    return grabarSiCambia(ruta, bytes);
}

int NumeroVersionDeTexto(const QString& version) {
    if (version.isEmpty())
        return 0;
    const QStringList partes = version.split('.');
    auto parte = [&](int i) { return i < partes.size() ? partes[i].toInt() : 0; };
    if (partes.size() == 1)
        return parte(0) * 1000;
    if (partes.size() == 2)
        return parte(0) * 1000 + parte(1) * 100;
    return parte(0) * 1000 + parte(1) * 100 + parte(2);
}

int NumeroVersion(const QString& disco, const QString& raiz, const QString& prod) {
    const QStringList campos = LeerFicheroVersion(disco, raiz, prod).split(',');
    return campos.size() < 2 ? 0 : NumeroVersionDeTexto(campos[1]);
}

TLimitesEjercicio LimitesEjercicios(int v) {
    const int mayor = v / 1000;
    const int menor = (v % 1000) / 100;
    TLimitesEjercicio l;
    l.anoAnuales = mayor + 1999;
    l.anoMensuales = menor >= 1 ? mayor + 2000 : mayor + 1999;
    l.anoTrimestrales = menor >= 2 ? mayor + 2000 : mayor + 1999;
    return l;
}
