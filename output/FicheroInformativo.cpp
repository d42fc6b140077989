#include "output/FicheroInformativo.h"

#include "output/FormatoFicheros.h"
#include "data/Moneda.h"
#include "output/ModuloAEAT.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/ProgramaExterno.h"
#include "platform/Rutas.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

TAjustesKitsAEAT& AjustesKitsAEAT() {
    static TAjustesKitsAEAT ajustes;
    return ajustes;
}

QString CarpetaKitAEAT(const QString& modelo, int anoKit) {
    const QString base = AjustesKitsAEAT().Carpeta.isEmpty()
                             ? platform::joinPath(platform::rootFolder(), QStringLiteral("VIRADI"))
                             : AjustesKitsAEAT().Carpeta;
    return platform::joinPath(base, modelo + QString::number(anoKit));
}

QString ProgramaKitAEAT(const QString& modelo, int anoKit) {
    return platform::joinPath(CarpetaKitAEAT(modelo, anoKit),
                              modelo + QString::number(anoKit) + AjustesKitsAEAT().Extension);
}

QStringList DescargarKitAEAT(const QString& modelo, int anoKit) {
    if (QFileInfo(ProgramaKitAEAT(modelo, anoKit)).isFile())
        return {};
    QStringList errores{QString::fromUtf8("No se ha generado el modelo por no existir ficheros "
                                          "auxiliares de generación de modelos PDF")};
    const QString paquete = modelo + QString::number(anoKit);
    const TAjustesKitsAEAT& a = AjustesKitsAEAT();
    if (!platform::dialogos().confirmar(QStringLiteral("No existe la carpeta para generar el documento PDF"),
                                        QString::fromUtf8("¿Desea descargarla de Internet?"), false) ||
        !a.Descargar)
        return errores;
    QString error;
    if (!a.Descargar(paquete, CarpetaKitAEAT(modelo, anoKit), error))
        errores << QString::fromUtf8("No se ha podido descargar el paquete %1: %2")
                       .arg(paquete, error.isEmpty() ? QStringLiteral("error en la descarga") : error);
    else if (QFileInfo(ProgramaKitAEAT(modelo, anoKit)).isFile())
        return {};
    else
        errores << QString::fromUtf8("El paquete descargado %1 no contiene el programa %2")
                       .arg(paquete, QFileInfo(ProgramaKitAEAT(modelo, anoKit)).fileName());
    return errores;
}

// --- Detail file ------------------------------------------------------------

TFicheroDetalle::TFicheroDetalle(const QString& modelo)
    : modelo_(modelo), carpeta_(std::make_unique<QTemporaryDir>(platform::joinPath(
                           CarpetaTrabajoAEAT(), QStringLiteral("informativa-XXXXXX")))) {
    if (!carpeta_->isValid())
        return;
    fichero_.setFileName(RutaDetalle());
    abierto_ = fichero_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
    pendiente_.reserve(kTamanoPendiente + 4096);
}

QString TFicheroDetalle::Carpeta() const {
    return carpeta_->path();
}

QString TFicheroDetalle::Ruta(const QString& nombre) const {
    return platform::joinPath(carpeta_->path(), nombre);
}

QString TFicheroDetalle::RutaDetalle() const {
    return Ruta(QStringLiteral("MOD") + modelo_ + QStringLiteral(".TXT"));
}

void TFicheroDetalle::Escribir(const QString& linea, bool correcta) {
    const qsizetype inicio = pendiente_.size();
    platform::appendCp1252(pendiente_, linea);
    Anotar(inicio, correcta);
}

void TFicheroDetalle::Escribir(QByteArrayView linea, bool correcta) {
    const qsizetype inicio = pendiente_.size();
    pendiente_.append(linea);
    Anotar(inicio, correcta);
}

void TFicheroDetalle::Escribir(const TLineaAEAT& l, bool correcta) {
    if (l.Sobre(pendiente_)) {
        // The builder's room past the line is given back, save what the
        // line's end takes when there is room for it there.
        const qsizetype inicio = l.Bytes().data() - pendiente_.constData();
        const qsizetype fin = inicio + l.Longitud();
        if (pendiente_.size() - fin >= 2 && abierto_ && fichero_.isOpen() && lineas_ > 0) {
            std::memcpy(pendiente_.data() + fin, "\r\n", 2);
            pendiente_.truncate(fin + 2);
            Anotada(correcta);
            return;
        }
        pendiente_.truncate(fin);
        Anotar(inicio, correcta);
    } else
        Escribir(l.Bytes(), correcta);
}

void TFicheroDetalle::Anotada(bool correcta) {
    ++lineas_;
    if (!correcta)
        ++incorrectas_;
    if (pendiente_.size() >= kTamanoPendiente)
        Volcar();
}

void TFicheroDetalle::Anotar(qsizetype inicio, bool correcta) {
    ++lineas_;
    if (!correcta)
        ++incorrectas_;
    if (!abierto_ || !fichero_.isOpen()) {
        errorEscritura_ = true;
        pendiente_.truncate(inicio);
        return;
    }
    // Room for the type-1 record, which in every design is as long as the
    // lines: it is known only once every line is written.
    if (lineas_ == 1) {
        reservado_ = pendiente_.size() - inicio + 2;
        pendiente_.insert(inicio, reservado_, ' ');
    }
    // The lines gather in one buffer that goes to the file when full.
    pendiente_.append("\r\n", 2);
    if (pendiente_.size() >= kTamanoPendiente)
        Volcar();
}

// Writes the full buffers of a detail file on a thread of its own, so that
// the next lines are made while the last ones go to the disk. At most four
// buffers wait for it: a declaration of any size uses the same memory. The
// file is not touched by anybody else while the writer lives.
class TEscritorDetalle {
public:
    TEscritorDetalle(QFile& fichero, qsizetype tamano)
        : fichero_(fichero), tamano_(tamano), hilo_([this] { Bucle(); }) {}
    ~TEscritorDetalle() {
        {
            std::lock_guard<std::mutex> cierre(mutex_);
            fin_ = true;
        }
        aviso_.notify_all();
        hilo_.join();
    }
    TEscritorDetalle(const TEscritorDetalle&) = delete;
    TEscritorDetalle& operator=(const TEscritorDetalle&) = delete;

    // Takes the bytes of `b` to be written and leaves an empty buffer with
    // room in their place.
    void Entregar(QByteArray& b) {
        std::unique_lock<std::mutex> cierre(mutex_);
        aviso_.wait(cierre, [&] { return cola_.size() < kEnEspera; });
        cola_.push_back(std::move(b));
        if (!libres_.empty()) {
            b = std::move(libres_.back());
            libres_.pop_back();
        } else {
            b = QByteArray();
            b.reserve(tamano_);
        }
        cierre.unlock();
        aviso_.notify_all();
    }

    // Waits until every buffer taken is written; false when one could not be.
    bool Esperar() {
        std::unique_lock<std::mutex> cierre(mutex_);
        aviso_.wait(cierre, [&] { return cola_.empty() && !escribiendo_; });
        return !error_;
    }

private:
    static constexpr std::size_t kEnEspera = 4;

    void Bucle() {
        std::unique_lock<std::mutex> cierre(mutex_);
        for (;;) {
            aviso_.wait(cierre, [&] { return fin_ || !cola_.empty(); });
            if (cola_.empty())
                return;
            QByteArray b = std::move(cola_.front());
            cola_.pop_front();
            escribiendo_ = true;
            cierre.unlock();
            const bool bien = fichero_.write(b) == b.size();
            b.resize(0);
            cierre.lock();
            escribiendo_ = false;
            error_ = error_ || !bien;
            libres_.push_back(std::move(b));
            aviso_.notify_all();
        }
    }

    QFile& fichero_;
    const qsizetype tamano_;
    std::mutex mutex_;
    std::condition_variable aviso_;
    std::deque<QByteArray> cola_;
    std::vector<QByteArray> libres_;
    bool escribiendo_ = false;
    bool error_ = false;
    bool fin_ = false;
    std::thread hilo_; // last: started once everything above is made
};

TFicheroDetalle::~TFicheroDetalle() = default;

void TFicheroDetalle::Volcar() {
    if (pendiente_.isEmpty())
        return;
    if (!escritor_)
        escritor_ = std::make_unique<TEscritorDetalle>(fichero_, kTamanoPendiente + 4096);
    escritor_->Entregar(pendiente_);
}

void TFicheroDetalle::Esperar() {
    if (escritor_ && !escritor_->Esperar())
        errorEscritura_ = true;
}

void TFicheroDetalle::TerminarEscritor() {
    Esperar();
    escritor_.reset();
}

bool TFicheroDetalle::Cerrar() {
    if (!fichero_.isOpen())
        return abierto_;
    Volcar();
    TerminarEscritor();
    if (!fichero_.flush())
        errorEscritura_ = true;
    fichero_.close();
    return !errorEscritura_;
}

bool TFicheroDetalle::CopiarDetalle(QIODevice& destino) {
    if (fichero_.isOpen()) {
        Volcar();
        Esperar();
    }
    QFile origen(RutaDetalle());
    if (!origen.open(QIODevice::ReadOnly) || !origen.seek(reservado_))
        return false;
    QByteArray trozo(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = origen.read(trozo.data(), trozo.size());
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        if (destino.write(trozo.constData(), n) != n)
            return false;
    }
}

bool TFicheroDetalle::Presentar(const QByteArray& tipo1, const QString& ruta) {
    if (ruta.isEmpty())
        return false;
    if (fichero_.isOpen())
        Cerrar();
    const QString detalle = RutaDetalle();
    const QFileInfo destino(ruta);
    if (reservado_ > 0 && tipo1.size() == reservado_ && !destino.isSymLink() &&
        !destino.isDir()) {
        QFile f(detalle);
        bool bien = f.open(QIODevice::ReadWrite) && f.write(tipo1) == tipo1.size();
        bien = f.flush() && bien;
        // On the disk before it takes the old file's place: a power cut
        // leaves the old file or the new one, whole.
        bien = bien && ::fsync(f.handle()) == 0;
        f.close();
        if (bien) {
            // A file replaced keeps its permissions, as a saved file does.
            if (destino.exists())
                QFile::setPermissions(detalle, QFile::permissions(ruta));
            std::error_code error;
            std::filesystem::rename(QFile::encodeName(detalle).toStdString(),
                                    QFile::encodeName(ruta).toStdString(), error);
            if (!error)
                return true;
        }
        // The record is in its room now (or the room is as it was): the
        // copy below takes the lines from behind it either way.
    }
    QSaveFile f(ruta);
    return f.open(QIODevice::WriteOnly) && f.write(tipo1) == tipo1.size() && CopiarDetalle(f) &&
           f.commit();
}

void TFicheroDetalle::BorrarDetalle() {
    TerminarEscritor();
    pendiente_.clear();
    if (fichero_.isOpen())
        fichero_.close();
    QFile::remove(RutaDetalle());
}

// --- Errors and shared records ------------------------------------------------

int PosicionErrorInformativa(int& numeroErrores, int capacidad) {
    if (numeroErrores < 0)
        numeroErrores = 0;
    if (numeroErrores < capacidad)
        ++numeroErrores;
    return numeroErrores - 1;
}

QString ErrorDeLinea(int linea, const QString& nif, const QString& nombre, const QString& error) {
    QString quien = nif.trimmed();
    if (!nombre.trimmed().isEmpty())
        quien += (quien.isEmpty() ? QString() : QStringLiteral(" ")) + nombre.trimmed();
    return QStringLiteral("Línea %1 (%2): %3").arg(linea).arg(quien, error);
}

QStringList EscribirLineaDetalle(const TFicheroInformativo& fichero, const TLineaAEAT& l,
                                 const QString& nif, const QString& nombre) {
    if (!fichero)
        return {QStringLiteral("No se ha abierto el fichero de las líneas del modelo")};
    QStringList errores = l.ErroresFinales();
    const int numero = fichero->Lineas() + 1;
    fichero->Escribir(l, errores.isEmpty());
    if (errores.isEmpty())
        return errores;
    for (QString& e : errores)
        e = ErrorDeLinea(numero, nif, nombre, e);
    return errores;
}

void SumarTotal(double& total, double importe) {
    // Every design of these files is in euros, whatever the installation's
    // currency: totals keep their cents.
    total = RedondearMoneda(total + importe, MoEuros);
}

void CabeceraTipo1(TLineaAEAT& l, const QString& modelo, int ejercicio, const QString& nif,
                   const QString& nombre, QChar soporte, const QString& telefono,
                   const QString& contacto) {
    l.En(1).Literal(QStringLiteral("1")).Literal(modelo);
    l.En(5).Entero(ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(9).Identificador(nif, 2, 9, QStringLiteral("el N.I.F. del declarante"));
    l.En(18).Texto(nombre, 6, 40);
    l.En(58).Literal(QString(soporte));
    l.En(59).Identificador(telefono, 3, 9, kCampoTelefonoContacto);
    l.En(68).Texto(contacto, 6, 40);
}

void DeclaracionTipo1(TLineaAEAT& l, const QString& numero, bool complementaria, bool sustitutiva,
                      const QString& anterior) {
    l.En(108).Literal(numero);
    l.En(121).Literal(complementaria ? QStringLiteral("C") : QStringLiteral(" "));
    l.En(122).Literal(sustitutiva ? QStringLiteral("S") : QStringLiteral(" "));
    l.En(123).Identificador(anterior, 3, 13,
                            QStringLiteral("el número de la declaración anterior"));
}

namespace {

void HacerCabeceraTipo2(TLineaAEAT& l, const QString& modelo, int ejercicio, const QString& nif) {
    l.En(1).Literal(QStringLiteral("2")).Literal(modelo);
    l.En(5).Entero(ejercicio, 4, u"el ejercicio");
    l.En(9).Identificador(nif, 2, 9, u"el N.I.F. del declarante");
}

} // namespace

void CabeceraTipo2(TLineaAEAT& l, const QString& modelo, int ejercicio, const QString& nif) {
    if (l.Longitud() != 0 || !l.Errores().isEmpty()) {
        HacerCabeceraTipo2(l, modelo, ejercicio, nif);
        return;
    }
    // Every line of a declaration begins alike: the head is made once for
    // the lines of the same declarant.
    struct Hecha {
        QString modelo, nif;
        int ejercicio = 0;
        std::unique_ptr<TLineaAEAT> linea;
    };
    thread_local Hecha h;
    // The same texts are mostly the very same data: no comparing of characters then.
    const auto igual = [](const QString& a, const QString& b) {
        return a.size() == b.size() && (a.constData() == b.constData() || a == b);
    };
    if (!h.linea || h.ejercicio != ejercicio || !igual(h.modelo, modelo) || !igual(h.nif, nif)) {
        h.linea = std::make_unique<TLineaAEAT>();
        HacerCabeceraTipo2(*h.linea, modelo, ejercicio, nif);
        h.modelo = modelo;
        h.nif = nif;
        h.ejercicio = ejercicio;
    }
    l.Anexar(*h.linea);
}

void PersonaTipo2(TLineaAEAT& l, const QString& nif, const QString& representante,
                  const QString& nombre) {
    l.En(18).Identificador(nif, 2, 9, kCampoNIF);
    l.En(27).Identificador(representante, 2, 9, u"el N.I.F. del representante");
    l.En(36).Texto(nombre, 6, 40);
}

namespace {

void InicioPortada(TLineaAEAT& l, const TDatosPortada& p) {
    l.En(1).Literal(QStringLiteral("1")).Literal(p.Modelo);
    l.En(5).Entero(p.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(9).Identificador(p.NIF, 2, 9, QStringLiteral("el N.I.F. del declarante"));
}

} // namespace

void PortadaLarga(TLineaAEAT& l, const TDatosPortada& p) {
    InicioPortada(l, p);
    bool cabe = EnteroCabe(p.Administracion, 5);
    const QString admin = cabe ? EnteroConCeros(p.Administracion, 5) : QString(5, u'*');
    if (!cabe)
        l.Error(TextoNoCabe(QStringLiteral("la administración"),
                            QString::number(p.Administracion), 5));
    l.En(18).Literal(admin.left(2));
    l.En(20).Literal(admin.mid(2, 3));
    l.En(23).Texto(p.SiglaDireccion, 6, 2);
    l.En(25).Texto(p.Direccion, 6, 20);
    l.En(45).Entero(p.NumeroDireccion, 5, QStringLiteral("el número de la dirección"));
    l.En(50).Texto(p.Poblacion, 6, 12);
    l.En(62).Entero(p.Provincia, 2, QStringLiteral("la provincia"));
    l.En(64).Entero(p.CodigoPostal, 5, QStringLiteral("el código postal"));
    l.En(69).Entero(p.FechaEmision, 8, QStringLiteral("la fecha de emisión"));
    l.En(77).Texto(p.NombreFirmante, 6, 30);
    l.En(107).Texto(p.CargoFirmante, 6, 25);
    l.En(132).Blancos(20);
    l.En(152);
}

QString PortadaLarga(const TDatosPortada& p, QStringList* errores) {
    TLineaAEAT l;
    PortadaLarga(l, p);
    return l.Terminar(errores);
}

QString PortadaCorta(const TDatosPortada& p, QStringList* errores) {
    TLineaAEAT l;
    InicioPortada(l, p);
    l.En(18).Entero(p.FechaEmision, 8, QStringLiteral("la fecha de emisión"));
    l.En(26).Texto(p.NombreFirmante, 6, 30);
    l.En(56).Texto(p.CargoFirmante, 6, 25);
    l.En(81).Blancos(20);
    l.En(101);
    return l.Terminar(errores);
}

// --- Kit ---------------------------------------------------------------------------

TLlamadaKitAEAT LlamadaKitAEAT(const TGeneracionInformativa& g, const QString& presentacion,
                               const QString& ficheroE, const QString& pdf,
                               const QString& portada) {
    TLlamadaKitAEAT ll;
    ll.Programa = ProgramaKitAEAT(g.Modelo, g.AnoKit);
    ll.Carpeta = CarpetaKitAEAT(g.Modelo, g.AnoKit);
    const auto nativo = [](const QString& r) { return QDir::toNativeSeparators(r); };
    ll.Argumentos << "/E:" + nativo(presentacion);
    if (g.SiempreEnRuta || g.Internet)
        ll.Argumentos << QStringLiteral("/V:S");
    ll.Argumentos << "/R:" + nativo(ficheroE);
    if (!g.SiempreEnRuta && !g.Internet) {
        ll.Argumentos << "/P:" + nativo(pdf);
        if (g.HojaAdicional)
            ll.Argumentos << QStringLiteral("/C:S");
        ll.Argumentos << "/A:" + nativo(portada);
    }
    return ll;
}

TResultadoKitAEAT EjecutarKitAEAT(const QString& modelo, const TLlamadaKitAEAT& llamada,
                                  const QString& ficheroE) {
    TResultadoKitAEAT r;
    if (!QFileInfo(llamada.Programa).isFile()) {
        r.Errores << QStringLiteral("No existe el módulo necesario para generar el modelo %1")
                         .arg(modelo);
        return r;
    }
    const int tiempo = AjustesKitsAEAT().TiempoMaximoMs;
    QElapsedTimer reloj;
    reloj.start();
    const platform::ProgramResult p =
        platform::runProgram(llamada.Programa, llamada.Argumentos, llamada.Carpeta, tiempo);
    // The kit's busy flag: it may leave work running behind its batch. A
    // kit stopped at its time-out cannot take its flag away, and the flag
    // left would hold every later run of the kit: it goes with the kit.
    const QString bandera = platform::joinPath(llamada.Carpeta, QStringLiteral("FLAG.TXT"));
    switch (p.status) {
    case platform::ProgramResult::Status::FailedToStart:
        r.Errores << QStringLiteral("No se ha podido iniciar el programa de la AEAT del modelo "
                                    "%1 (%2)")
                         .arg(modelo, llamada.Programa);
        return r;
    case platform::ProgramResult::Status::TimedOut:
        QFile::remove(bandera);
        r.Errores << QStringLiteral("El programa de la AEAT del modelo %1 no ha terminado en %2 "
                                    "segundos y se ha detenido")
                         .arg(modelo)
                         .arg((tiempo + 999) / 1000);
        return r;
    case platform::ProgramResult::Status::Crashed:
        r.Errores << QStringLiteral("El programa de la AEAT del modelo %1 ha terminado de forma "
                                    "anormal")
                         .arg(modelo);
        return r;
    case platform::ProgramResult::Status::Finished:
        break;
    }

    while (QFileInfo::exists(bandera)) {
        if (reloj.elapsed() >= tiempo) {
            // What the kit left running is ended: it may not write the
            // files of a later run.
            platform::endProcessGroup(p);
            QFile::remove(bandera);
            r.Errores << QStringLiteral("El programa de la AEAT del modelo %1 no ha terminado en "
                                        "%2 segundos (sigue su fichero FLAG.TXT)")
                             .arg(modelo)
                             .arg((tiempo + 999) / 1000);
            return r;
        }
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        QThread::msleep(50);
    }

    if (QFileInfo::exists(ficheroE)) {
        r.ConFicheroE = true;
        r.Errores = LeerFicheroErroresAEAT(
            ficheroE, kErroresInformativa,
            QStringLiteral("El programa de la AEAT del modelo %1 ha dado más errores de los que se "
                           "pueden mostrar")
                .arg(modelo));
        if (r.Errores.isEmpty())
            r.Errores << QStringLiteral("El programa de la AEAT del modelo %1 ha dejado un fichero "
                                        "de errores sin texto")
                             .arg(modelo);
        return r;
    }
    if (p.exitCode != 0) {
        r.Errores << QStringLiteral("El programa de la AEAT del modelo %1 ha terminado con el "
                                    "código de error %2")
                         .arg(modelo)
                         .arg(p.exitCode);
        return r;
    }
    r.Correcto = true;
    return r;
}

// --- Generation ---------------------------------------------------------------------

namespace {

const QString kErrorSoporte = QStringLiteral("Se ha producido un error en el acceso al soporte");

bool EscribirEntero(const QString& ruta, const QByteArray& bytes) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(bytes);
    return f.commit();
}

bool ComprobarKit(const TGeneracionInformativa& g, TResultadoInformativa& r) {
    r.Errores = DescargarKitAEAT(g.Modelo, g.AnoKit);
    return r.Errores.isEmpty();
}

} // namespace

TResultadoInformativa GenerarInformativa(const TGeneracionInformativa& g,
                                         const TFicheroInformativo& fichero) {
    TResultadoInformativa r;
    const bool enRuta = g.SiempreEnRuta || g.Internet || g.Ejercicio >= 2012;
    // A run that makes no presentation file leaves none of that name from an
    // earlier run, which would hold another declaration's lines and totals.
    const auto sinFichero = [&] {
        if (enRuta)
            RetirarFicheroAEAT(g.RutaFichero, g.NombreFichero);
        return r;
    };
    if (!fichero || !fichero->Abierto()) {
        platform::dialogos().aviso(kErrorRuta, QString());
        return sinFichero();
    }
    const bool escritoBien = fichero->Cerrar();
    const bool conKit = g.Ejercicio < g.AnoSinKit;
    if (conKit && !ComprobarKit(g, r))
        return sinFichero();

    // A field that did not fit (in the type-1 record, the cover or any line)
    // means no file at all: the errors say which.
    r.Errores << g.ErroresRegistro;
    if (!escritoBien || fichero->ErrorEscritura())
        r.Errores << QStringLiteral("No se ha podido escribir el fichero de trabajo %1")
                         .arg(fichero->RutaDetalle());
    if (!r.Errores.isEmpty() || fichero->LineasIncorrectas() > 0)
        return sinFichero();

    const QString portada = g.NombrePortada.isEmpty() ? QString() : fichero->Ruta(g.NombrePortada);
    if (!g.Internet && !portada.isEmpty()) {
        if (!EscribirEntero(portada, platform::toCp1252(g.Portada) + "\r\n")) {
            platform::dialogos().aviso(kErrorSoporte, QString());
            return sinFichero();
        }
    }

    const QString ruta =
        enRuta ? RutaFicheroAEAT(g.RutaFichero, g.NombreFichero)
               : fichero->Ruta(QStringLiteral("M") + g.Modelo + QStringLiteral(".TXT"));
    // An agency file that the kit checks is made under its name in the
    // declaration's own folder, and is given the name the user presents only
    // once the kit has looked at it: a kit that fails, or a program ended in
    // the middle of its run, leaves no unchecked file there.
    const bool conRevision = conKit && !g.SinEjecutarKit;
    const QString hecho = enRuta && conRevision && !ruta.isEmpty()
                              ? fichero->Ruta(QFileInfo(ruta).fileName())
                              : ruta;
    const auto presentar = [&] {
        if (hecho == ruta)
            return true;
        if (PresentarFicheroAEAT(hecho, ruta))
            return true;
        r.Errores << QStringLiteral("No se ha podido grabar el fichero %1").arg(ruta);
        r.Correcto = r.Escrito = false;
        r.Ruta.clear();
        return false;
    };
    {
        const QByteArray tipo1 = platform::toCp1252(g.Registro1) + "\r\n";
        bool bien;
        if (g.BorrarDetalle) {
            bien = fichero->Presentar(tipo1, hecho);
        } else {
            // The detail file stays for later: it is copied.
            QSaveFile f(hecho);
            bien = !hecho.isEmpty() && f.open(QIODevice::WriteOnly) &&
                   f.write(tipo1) == tipo1.size() && fichero->CopiarDetalle(f) && f.commit();
        }
        if (!bien) {
            platform::dialogos().aviso(kErrorRuta, QString());
            return sinFichero();
        }
    }
    r.Escrito = true;
    r.Ruta = ruta;
    if (g.BorrarDetalle)
        fichero->BorrarDetalle();
    if (!conRevision) {
        r.Correcto = true;
        return r;
    }

    r.KitEjecutado = true;
    // An earlier run's file of that name does not stand for this one while
    // the kit checks it (nor after, when this one is not presented).
    if (hecho != ruta)
        sinFichero();
    const QString ficheroE = fichero->Ruta(QStringLiteral("E"));
    const QString pdf = fichero->Ruta(QStringLiteral("P%1.PDF").arg(g.NumeroImpresion));
    QFile::remove(ficheroE);
    if (!g.SiempreEnRuta)
        QFile::remove(pdf);
    const TResultadoKitAEAT kit =
        EjecutarKitAEAT(g.Modelo, LlamadaKitAEAT(g, hecho, ficheroE, pdf, portada), ficheroE);
    r.Errores << kit.Errores;
    if (kit.Correcto) {
        r.Correcto = true;
        presentar();
        return r;
    }
    if (kit.ConFicheroE) {
        // Checked, with the kit's errors: kept for the user to decide,
        // unless the design removes it.
        const bool intermedio = !enRuta;
        if (g.TrasErroresKit == TGeneracionInformativa::Borrado::PresentacionOIntermedio ||
            (g.TrasErroresKit == TGeneracionInformativa::Borrado::Intermedio && intermedio)) {
            QFile::remove(hecho);
            return r;
        }
        presentar();
        return r;
    }
    // The kit did not look at it (missing, not started, crashed, stopped):
    // it is not presented.
    if (hecho != ruta) {
        QFile::remove(hecho);
        r.Escrito = false;
        r.Ruta.clear();
    }
    return r;
}
