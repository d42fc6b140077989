#include "services/TransferenciasFTP.h"

#include "services/Curl.h"
#include "common/Numeros.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>

namespace {

struct Lote {
    TServidorDescargas servidor;
    QString temporales;
    int modo = 1;
    QString carpeta;
    QList<RFicheroFTP> ficheros;
    std::unique_ptr<TFormularioFTP> formulario;
    QString error;          // why the last failed file failed
    TFalloDescarga fallo = TFalloDescarga::Ninguno; // and what kind of failure it was
    bool enMarcha = false;  // a run is going on (its window lets events run)
};

TServidorFTP& servidorFTP() {
    static TServidorFTP s;
    return s;
}

Lote& lote() {
    static Lote l;
    return l;
}

std::function<std::unique_ptr<TVistaFTP>(TFormularioFTP&)>& creador() {
    static std::function<std::unique_ptr<TVistaFTP>(TFormularioFTP&)> c;
    return c;
}

// A file of a batch larger than this is refused.
constexpr qint64 kMaximo = qint64(1) << 30;

// The progress of the transfer that runs on its own thread, handed to the
// window's thread: each new pair of percentages waits until the window has
// shown it (so a click on "Cancelar" seen there stops the transfer at that
// point), and the window's thread keeps its events running meanwhile.
class Avance {
public:
    // On the transfer's thread: false once the run was cancelled.
    bool Publicar(int p1, int p2) {
        std::unique_lock<std::mutex> g(m_);
        if (p1 != p1_ || p2 != p2_ || publicados_ == 0) {
            p1_ = p1;
            p2_ = p2;
            const quint64 este = ++publicados_;
            cv_.wait_for(g, std::chrono::seconds(2), [&] { return mostrados_ >= este || cancelado_; });
        }
        return !cancelado_;
    }
    // On the window's thread: the percentages not yet shown, if any.
    bool Pendiente(int* p1, int* p2) {
        std::lock_guard<std::mutex> g(m_);
        *p1 = p1_;
        *p2 = p2_;
        return publicados_ > mostrados_;
    }
    void Mostrado(bool cancelado) {
        {
            std::lock_guard<std::mutex> g(m_);
            mostrados_ = publicados_;
            cancelado_ = cancelado_ || cancelado;
        }
        cv_.notify_all();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    int p1_ = 0, p2_ = 0;
    quint64 publicados_ = 0, mostrados_ = 0;
    bool cancelado_ = false;
};

// One file into `destino`, whole or not at all, on a thread of its own
// while the bars follow it here.
bool descargar(const Lote& l, const RFicheroFTP& r, int posicion, QString* error,
               TFalloDescarga* fallo) {
    TFormularioFTP& f = *l.formulario;
    const int total = 100 * int(l.ficheros.size());
    Avance avance;
    auto alProgresar = [&avance, posicion, total](qint64 anunciado, qint64 recibido) {
        const double kbTotal = double(anunciado / 1024), kbHecho = double(recibido / 1024);
        const double fichero = kbTotal > 0 ? Redondear(2, kbHecho * 100 / kbTotal) : 0;
        const double todo = Redondear(2, (fichero + (posicion + 1) * 100 - 100) * 100 / total);
        return avance.Publicar(int(fichero), int(todo));
    };
    const TServidorDescargas servidor = l.servidor;
    const QString carpeta = l.carpeta, origen = r.FicheroOrigen, destino = r.FicheroDestino;
    auto futuro = std::async(std::launch::async, [&] {
        return DescargarFichero(servidor, carpeta, origen, destino, error, alProgresar, kMaximo,
                                fallo);
    });
    // The window takes clicks (its "Cancelar"); without one the program's
    // own windows still paint, but take no input meanwhile.
    const QEventLoop::ProcessEventsFlags eventos = f.SinVentana || !f.Vista()
                                                       ? QEventLoop::ExcludeUserInputEvents
                                                       : QEventLoop::AllEvents;
    auto mostrar = [&] {
        int p1 = 0, p2 = 0;
        if (avance.Pendiente(&p1, &p2)) {
            f.Porcentaje1 = p1;
            f.Porcentaje2 = p2;
            f.Actualizar();
        }
        QCoreApplication::processEvents(eventos);
        avance.Mostrado(f.ProcesoCancelado);
    };
    while (futuro.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        mostrar();
    mostrar();
    return futuro.get();
}

// --- Upload (mode 0)

struct Subida {
    TFormularioFTP* f;
    double hechoKb = 0; // the files sent before this one
    double totalKb = 0;
    double ficheroKb = 0;
};

int alSubir(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t enviado) {
    auto* x = static_cast<Subida*>(p);
    const double kb = double(enviado / 1024);
    x->f->Porcentaje2 = x->totalKb > 0 ? int(Redondear(2, (x->hechoKb + kb) * 100 / x->totalKb)) : 0;
    x->f->Porcentaje1 = x->ficheroKb > 0 ? int(Redondear(2, kb * 100 / x->ficheroKb)) : 0;
    x->f->Actualizar();
    return x->f->ProcesoCancelado ? 1 : 0;
}

using TCurl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// A handle on the server's folder with the account; null when none.
TCurl abrirFTP(const TServidorFTP& s, const QString& carpeta, const QString& fichero = {}) {
    IniciarCurl();
    TCurl c(curl_easy_init(), &curl_easy_cleanup);
    if (!c)
        return c;
    QString ruta = carpeta;
    if (!ruta.startsWith('/'))
        ruta.prepend('/');
    if (!ruta.endsWith('/'))
        ruta += '/';
    QUrl url;
    url.setScheme("ftp");
    url.setAuthority(s.host.trimmed());
    url.setPath(ruta + fichero);
    const QByteArray u = url.toEncoded();
    const QByteArray usuario = s.usuario.toUtf8(), clave = s.password.toUtf8();
    curl_easy_setopt(c.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c.get(), CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(c.get(), CURLOPT_PASSWORD, clave.constData());
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, long(s.segundosConexion));
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, long(s.segundosTotal));
    // The folder must be there: it is entered, never made.
    curl_easy_setopt(c.get(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_NONE));
    return c;
}

// Connects and enters the folder: 0, or the run's code.
int entrarCarpeta(const TServidorFTP& s, const QString& carpeta) {
    TCurl c = abrirFTP(s, carpeta);
    if (!c)
        return kFTPSinConexion;
    curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
    const CURLcode r = curl_easy_perform(c.get());
    if (r == CURLE_OK)
        return 0;
    return r == CURLE_REMOTE_ACCESS_DENIED || r == CURLE_REMOTE_FILE_NOT_FOUND ? kFTPSinCarpeta : kFTPSinConexion;
}

// A remote name that can travel in an FTP command: a bare name without
// control characters.
bool nombreRemotoValido(const QString& n) {
    if (n.isEmpty() || n.contains('/') || n.contains('\\') || n == "." || n == "..")
        return false;
    for (const QChar c : n)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

size_t leerFichero(char* destino, size_t tam, size_t n, void* p) {
    auto* f = static_cast<QFile*>(p);
    const qint64 leido = f->read(destino, qint64(tam * n));
    return leido < 0 ? CURL_READFUNC_ABORT : size_t(leido);
}

// One local file under `remoto`: the remote file of that name is removed
// first (a missing one is no error), then the file is stored in binary.
bool subir(const TServidorFTP& s, const QString& carpeta, const QString& local, const QString& remoto,
           Subida& progreso) {
    if (!nombreRemotoValido(remoto))
        return false;
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    TCurl c = abrirFTP(s, carpeta, remoto);
    if (!c)
        return false;
    const QByteArray borrar = "*DELE " + remoto.toUtf8(); // "*": its failure is ignored
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> antes(curl_slist_append(nullptr, borrar.constData()),
                                                                     &curl_slist_free_all);
    curl_easy_setopt(c.get(), CURLOPT_PREQUOTE, antes.get());
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.get(), CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, &leerFichero);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, &f);
    curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &alSubir);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &progreso);
    return curl_easy_perform(c.get()) == CURLE_OK;
}

int ejecutarSubida(Lote& l) {
    TFormularioFTP& f = *l.formulario;
    const TServidorFTP& s = servidorFTP();
    if (s.host.trimmed().isEmpty() || s.host.contains(".invalid"))
        return kFTPSinConexion;
    if (const int r = entrarCarpeta(s, l.carpeta); r != 0)
        return r;
    Subida progreso{&f};
    for (RFicheroFTP& r : l.ficheros) {
        const QFileInfo i(r.FicheroOrigen);
        r.TamanoKb = i.isFile() ? double(i.size() / 1024) : 0;
        progreso.totalKb += r.TamanoKb;
    }
    int codigo = kFTPCorrecto;
    const int n = int(l.ficheros.size());
    double anterior = 0;
    for (int i = 0; i < n && !f.ProcesoCancelado; ++i) {
        const RFicheroFTP& r = l.ficheros[i];
        f.Mensaje = (n > 1 && !f.NoProcesoTotal) ? QString("Fichero %1 de %2").arg(i + 1).arg(n) : QString();
        progreso.hechoKb += anterior;
        anterior = r.TamanoKb;
        progreso.ficheroKb = r.TamanoKb;
        f.Porcentaje2 = progreso.totalKb > 0 ? int(Redondear(2, progreso.hechoKb * 100 / progreso.totalKb)) : 0;
        f.Porcentaje1 = 0;
        f.Actualizar();
        if (!QFileInfo(r.FicheroOrigen).isFile()) {
            codigo = kFTPSinFichero + i;
            continue;
        }
        const QString remoto = r.FicheroDestino.trimmed().isEmpty() ? QFileInfo(r.FicheroOrigen).fileName()
                                                                     : r.FicheroDestino;
        if (!subir(s, l.carpeta, r.FicheroOrigen, remoto, progreso))
            codigo = kFTPFalloFichero + i;
    }
    return codigo;
}

} // namespace

void PonerServidorFTP(const TServidorFTP& s) { servidorFTP() = s; }

void InstalarVistaFTP(std::function<std::unique_ptr<TVistaFTP>(TFormularioFTP&)> crear) {
    creador() = std::move(crear);
}

void TFormularioFTP::Execute() {
    if (creador())
        vista_ = creador()(*this);
    if (vista_ && !SinVentana)
        vista_->Mostrar();
    ProcesoCancelado = false;
}

void TFormularioFTP::Actualizar() {
    if (vista_ && !SinVentana)
        vista_->Refrescar();
}

void TFormularioFTP::Cerrar() { vista_.reset(); }

void IniciarProcesoFTP(const TServidorDescargas& servidor, const QString& temporales, int modo,
                       const QString& carpeta, bool noProcesoTotal, bool sinVentana, bool botonCancelar) {
    Lote& l = lote();
    if (l.enMarcha)
        return; // one batch at a time: the running one keeps its list
    l.servidor = servidor;
    l.temporales = temporales;
    l.modo = modo;
    l.carpeta = carpeta;
    l.ficheros.clear();
    l.error.clear();
    l.fallo = TFalloDescarga::Ninguno;
    l.formulario = std::make_unique<TFormularioFTP>();
    l.formulario->TipoProceso = modo == 0 ? 1 : 2;
    l.formulario->NoProcesoTotal = noProcesoTotal;
    l.formulario->SinVentana = sinVentana;
    l.formulario->BotonCancelar = botonCancelar;
    l.formulario->Execute();
}

void AnadirFicheroFTP(const QString& origen, const QString& destino) {
    Lote& l = lote();
    if (l.enMarcha)
        return;
    RFicheroFTP r;
    if (l.modo == 0) {
        r.FicheroOrigen = origen;
        r.FicheroDestino = QFileInfo(destino.isEmpty() ? origen : destino).fileName();
    } else {
        r.FicheroOrigen = QFileInfo(origen).fileName();
        if (destino.isEmpty())
            r.FicheroDestino = QDir(l.temporales).filePath(r.FicheroOrigen);
        else if (!destino.contains('/') && !destino.contains('\\'))
            r.FicheroDestino = QDir(l.temporales).filePath(destino);
        else
            r.FicheroDestino = destino;
    }
    l.ficheros << r;
}

int EjecutarProcesoFTP() {
    Lote& l = lote();
    if (!l.formulario || l.enMarcha)
        return kFTPSinConexion;
    struct EnMarcha {
        bool& b;
        explicit EnMarcha(bool& x) : b(x) { b = true; }
        ~EnMarcha() { b = false; }
    } enMarcha(l.enMarcha);
    TFormularioFTP& f = *l.formulario;
    const int n = int(l.ficheros.size());
    if (n == 1)
        f.NoProcesoTotal = true;
    f.Mensaje = "Conectando....";
    f.Porcentaje1 = f.Porcentaje2 = 0;
    f.Actualizar();
    int codigo = kFTPCorrecto;
    if (l.modo == 0) {
        codigo = ejecutarSubida(l);
    } else if (l.modo != 1 || !ServidorDescargasConfigurado(l.servidor.base)) {
        codigo = kFTPSinConexion; // no server
        l.error = QString::fromUtf8("No hay servidor de descargas configurado");
        l.fallo = TFalloDescarga::SinConexion;
    } else {
        for (int i = 0; i < n; ++i) {
            f.Mensaje = (n > 1 && !f.NoProcesoTotal) ? QString("Fichero %1 de %2").arg(i + 1).arg(n) : QString();
            f.Actualizar();
            QString error;
            TFalloDescarga fallo = TFalloDescarga::Ninguno;
            if (f.ProcesoCancelado) {
                codigo = kFTPFalloFichero + i;
            } else if (!descargar(l, l.ficheros[i], i, &error, &fallo)) {
                codigo = kFTPFalloFichero + i;
                l.error = error;
                l.fallo = fallo;
            }
        }
    }
    if (f.ProcesoCancelado)
        codigo = kFTPCancelado;
    f.Cerrar();
    return codigo;
}

const QList<RFicheroFTP>& FicherosFTP() { return lote().ficheros; }
const QString& ErrorProcesoFTP() { return lote().error; }
TFalloDescarga FalloProcesoFTP() {
    return lote().fallo;
}
TFormularioFTP* FormularioFTP() { return lote().formulario.get(); }
