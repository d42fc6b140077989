#include "services/TransferenciasFTP.h"

#include "services/Curl.h"
#include "common/Numeros.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

namespace {

struct Lote {
    TServidorDescargas servidor;
    QString temporales;
    int modo = 1;
    QString carpeta;
    QList<RFicheroFTP> ficheros;
    std::unique_ptr<TFormularioFTP> formulario;
};

Lote& lote() {
    static Lote l;
    return l;
}

std::function<std::unique_ptr<TVistaFTP>(TFormularioFTP&)>& creador() {
    static std::function<std::unique_ptr<TVistaFTP>(TFormularioFTP&)> c;
    return c;
}

constexpr qint64 kMaximo = qint64(1) << 30;

struct Progreso {
    TFormularioFTP* f;
    int posicion;
    int total; // 100 per file
};

int alProgresar(void* p, curl_off_t anunciado, curl_off_t recibido, curl_off_t, curl_off_t) {
    auto* x = static_cast<Progreso*>(p);
    const double kbTotal = double(anunciado / 1024), kbHecho = double(recibido / 1024);
    const double fichero = kbTotal > 0 ? Redondear(2, kbHecho * 100 / kbTotal) : 0;
    const double todo = Redondear(2, (fichero + (x->posicion + 1) * 100 - 100) * 100 / x->total);
    x->f->Porcentaje1 = int(fichero);
    x->f->Porcentaje2 = int(todo);
    x->f->Actualizar();
    return x->f->ProcesoCancelado ? 1 : 0; // 1 ends the transfer
}

// One file into `destino`, whole or not at all.
bool descargar(const Lote& l, const RFicheroFTP& r, int posicion) {
    QString base = l.servidor.base.trimmed();
    while (base.endsWith('/'))
        base.chop(1);
    QString carpeta = l.carpeta;
    if (!carpeta.startsWith('/'))
        carpeta.prepend('/');
    const QByteArray url = QUrl(base + carpeta + "/" + r.FicheroOrigen).toEncoded();
    IniciarCurl();
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c)
        return false;
    TRecibidoCurl recibido;
    recibido.maximo = kMaximo;
    Progreso p{l.formulario.get(), posicion, 100 * int(l.ficheros.size())};
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, long(l.servidor.segundosConexion));
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, long(l.servidor.segundosTotal));
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &RecibirCurl);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &recibido);
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &alProgresar);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &p);
    if (curl_easy_perform(c.get()) != CURLE_OK || recibido.demasiado)
        return false;
    long estado = 0;
    curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &estado);
    if (estado != 200)
        return false;
    QDir().mkpath(QFileInfo(r.FicheroDestino).absolutePath());
    QSaveFile f(r.FicheroDestino);
    return f.open(QIODevice::WriteOnly) && f.write(recibido.datos) == recibido.datos.size() && f.commit();
}

} // namespace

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
    l.servidor = servidor;
    l.temporales = temporales;
    l.modo = modo;
    l.carpeta = carpeta;
    l.ficheros.clear();
    l.formulario = std::make_unique<TFormularioFTP>();
    l.formulario->TipoProceso = modo == 0 ? 1 : 2;
    l.formulario->NoProcesoTotal = noProcesoTotal;
    l.formulario->SinVentana = sinVentana;
    l.formulario->BotonCancelar = botonCancelar;
    l.formulario->Execute();
}

void AnadirFicheroFTP(const QString& origen, const QString& destino) {
    Lote& l = lote();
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
    if (!l.formulario)
        return kFTPSinConexion;
    TFormularioFTP& f = *l.formulario;
    const int n = int(l.ficheros.size());
    if (n == 1)
        f.NoProcesoTotal = true;
    f.Mensaje = "Conectando....";
    f.Porcentaje1 = f.Porcentaje2 = 0;
    f.Actualizar();
    int codigo = kFTPCorrecto;
    if (l.modo != 1 || !ServidorDescargasConfigurado(l.servidor.base)) {
        codigo = kFTPSinConexion; // no FTP client in this program; no server
    } else {
        for (int i = 0; i < n; ++i) {
            f.Mensaje = (n > 1 && !f.NoProcesoTotal) ? QString("Fichero %1 de %2").arg(i + 1).arg(n) : QString();
            f.Actualizar();
            if (f.ProcesoCancelado || !descargar(l, l.ficheros[i], i))
                codigo = kFTPFalloFichero + i;
        }
    }
    if (f.ProcesoCancelado)
        codigo = kFTPCancelado;
    f.Cerrar();
    return codigo;
}

const QList<RFicheroFTP>& FicherosFTP() { return lote().ficheros; }
TFormularioFTP* FormularioFTP() { return lote().formulario.get(); }
