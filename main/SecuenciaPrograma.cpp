#include "main/SecuenciaPrograma.h"
#include "main/CopiasPrograma.h"
#include "services/CopiasSeguridad.h"

#include "app/Aplicacion.h"
#include "app/MedidaPasos.h"
#include "app/FicheroClaves.h"
#include "app/ParametrosActual.h"
#include "app/Referencias.h"
#include "companies/TiposEmpresa.h"
#include "opening/AccesoUsuarios.h"
#include "opening/CargaParametros.h"
#include "opening/Apertura.h"
#include "opening/Chequeo.h"
#include "opening/Conversiones.h"
#include "opening/ConexionBaseDatos.h"
#include "opening/Productos.h"
#include "main/VentanasApertura.h"
#include "data/Acceso.h"
#include "data/Conexion.h"
#include "data/Cursor.h"
#include "data/RegistroAccesos.h"
#include "data/TablaFicheros.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QWidget>

#include <exception>
#include <memory>

QString CaptionAbierta(const QString& caption, const QString& version, const QString& bd,
                       const QString& empresa, int usuario, const QString& nombreUsuario) {
    QString c = caption + ". " + version;
    const int corchete = c.indexOf('[');
    if (corchete >= 0)
        c = c.left(qMax(0, corchete - 1));
    c += " [" + bd + "] " + empresa + " ";
    if (usuario >= 1)
        c += QString(20, ' ') + "USUARIO: " + QString::number(usuario) + ". " + nombreUsuario;
    return c;
}

QByteArray TextoFicheroEntrada(const QByteArray& anterior, const QDate& hoy) {
    qint64 copia = 0;
    for (QByteArray linea : anterior.split('\n')) {
        linea = linea.trimmed();
        if (linea.left(5) == "COPIA") {
            bool ok = false;
            copia = linea.mid(5).trimmed().toLongLong(&ok);
            if (!ok)
                copia = 0;
            break;
        }
    }
    QByteArray out = hoy.toString("yyyyMMdd").toLatin1() + "\r\n";
    if (copia != 0)
        out += "COPIA" + QByteArray::number(copia) + "\r\n";
    return out;
}

namespace {

QWidget* ventanaPrincipal(const TAplicacion& a) { return qobject_cast<QWidget*>(a.parent()); }

// Shows the failure of a step that the main window does not report itself.
void avisarFallo(const TAplicacion& a, const QString& detalle) {
    if (a.MensajeProceso.isEmpty())
        return;
    platform::dialogos().aviso("Error en proceso: " + a.MensajeProceso, detalle);
    platform::dialogos().aviso(QString::fromUtf8("La Aplicación se cerrará"), QString());
}

} // namespace

TSecuenciaPrograma::TSecuenciaPrograma() = default;
TSecuenciaPrograma::~TSecuenciaPrograma() = default;

void TSecuenciaPrograma::ponerTitulo(const QString& t) {
    titulo_ = t;
    if (!t.isEmpty())
        QGuiApplication::setApplicationDisplayName(t);
}

bool TSecuenciaPrograma::fallo(TAplicacion& a, const QString& detalle) {
    detalle_ = detalle;
    avisarFallo(a, detalle);
    return true;
}

bool TSecuenciaPrograma::GestionarUsuarios(TAplicacion& a) {
    a.MensajeProceso = "Comprobando los usuarios";
    try {
        // The sign-in window is made only when the decision has to show it:
        // most starts (no users, or a user without a password) never do.
        class TVentanaAlPedirla : public TVentanaAccesoUsuario {
        public:
            explicit TVentanaAlPedirla(QWidget* padre) : padre_(padre) {}
            int Ejecutar(const TPeticionAcceso& p) override {
                if (!ventana_)
                    ventana_ = std::make_unique<TVentanaUsuario>(kConexionComun, padre_);
                return ventana_->Ejecutar(p);
            }

        private:
            QWidget* padre_;
            std::unique_ptr<TVentanaUsuario> ventana_;
        };
        TVentanaAlPedirla propia(ventanaPrincipal(a));
        TVentanaAccesoUsuario* ventana = VentanaUsuario ? VentanaUsuario : &propia;
        const bool r = ::GestionarUsuarios(a, ventana);
        a.MensajeProceso.clear();
        return r;
    } catch (const std::exception& e) {
        return fallo(a, QString::fromUtf8(e.what()));
    }
}

int TSecuenciaPrograma::LeerBasesdeDatos(TAplicacion& a) {
    a.MensajeProceso = "Leyendo fichero de bases de datos";
    try {
        QString t;
        const int n = ::LeerBasesdeDatos(a, &t);
        ponerTitulo(t);
        // No set: the notice has been shown; the program ends.
        return n == 0 ? -1 : n;
    } catch (const std::exception& e) {
        fallo(a, QString::fromUtf8(e.what()));
        return -1;
    }
}

QString TSecuenciaPrograma::ElegirBasedeDatos(TAplicacion& a) {
    try {
        const QList<TBaseDatosPrograma> bases = BasesDatosDelPrograma(a);
        if (SeleccionarBD)
            return SeleccionarBD(bases);
        TFormularioBD f;
        f.Bases = bases;
        f.Execute(ventanaPrincipal(a));
        return f.BDLeida;
    } catch (const std::exception& e) {
        a.MensajeProceso = "Leyendo fichero de bases de datos";
        fallo(a, QString::fromUtf8(e.what()));
        a.MensajeProceso.clear(); // reported: SalidaBasedeDatos("") ends the program
        return {};
    }
}

bool TSecuenciaPrograma::SalidaBasedeDatos(TAplicacion& a, const QString& bd) {
    try {
        QString t;
        if (!::SalidaBasedeDatos(a, bd, &t))
            return false;
        ponerTitulo(t);
        return true;
    } catch (const std::exception& e) {
        a.MensajeProceso = "Leyendo fichero de bases de datos";
        fallo(a, QString::fromUtf8(e.what()));
        return false;
    }
}

void TSecuenciaPrograma::escribirFicheroEntrada(const TAplicacion& a) {
    const QString ruta = a.RutaDatos + "/" + a.FBDatos + "ENT.TXT";
    QByteArray anterior;
    const bool leido = platform::readWholeFile(ruta, &anterior) == platform::ReadResult::Ok;
    if (!leido)
        anterior.clear();
    const QByteArray texto = TextoFicheroEntrada(anterior, QDate::currentDate());
    // A second open on the same day finds the file as it would write it: it
    // is left alone (a rewrite would cost a sync to disk and change nothing).
    if (leido && texto == anterior)
        return;
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto) < 0 || !f.commit())
        throw std::runtime_error(("No se puede escribir " + ruta + ": " + f.errorString()).toStdString());
}

void PrecargarFicherosRemotos(TAplicacion& a) {
    a.MensajeProceso = QString::fromUtf8("Abriendo ficheros de la aplicación");
    a.ProcesarLabelSplash(1, QString::fromUtf8("Abriendo ficheros de la aplicación ........"));
    const struct {
        int progreso;
        const char* linea;
        int fichero; // 0: nothing to open
    } pasos[] = {
        {82, "Fichero nº 914. Empresas", 914},
        {84, "Fichero nº 918. Cargando tabla de actividades", 0},
        {86, "Fichero nº 920. Pagos fraccionados", 920},
        {88, "Fichero nº 919. Declaraciones informativas", 1},
    };
    for (const auto& p : pasos) {
        a.Procesar(false, p.progreso);
        a.ProcesarLabelSplash(2, QString::fromUtf8(p.linea));
        if (p.fichero == 0)
            continue;
        QString motivo;
        try {
            if (!TablaFicheros().AbrirFicheroAplicacion(p.fichero))
                continue;
        } catch (const std::exception& e) {
            motivo = QString::fromUtf8(e.what());
        }
        throw std::runtime_error(QString::fromUtf8("%1: no se puede abrir el fichero nº %2%3")
                                     .arg(a.MensajeProceso)
                                     .arg(p.fichero)
                                     .arg(motivo.isEmpty() ? QString() : ": " + motivo)
                                     .toStdString());
    }
    for (int progreso : {90, 92, 94, 96})
        a.Procesar(false, progreso);
    a.ProcesarLabelSplash(1, "Chequeando actualizaciones ........");
    a.ProcesarLabelSplash(2, QString());
    a.Procesar(false, 100);
}

bool TSecuenciaPrograma::Abrir(TAplicacion& a, bool soloAbrir) {
    detalle_.clear();
    // Connection, the set's row and the temporary folders.
    if (AbrirConexion(a)) {
        detalle_ = DetalleErrorApertura();
        return true;
    }
    // The set's password, before any table of the set is touched.
    bool acceso = true;
    if (!a.Contrasena.isEmpty()) {
        if (PedirContrasena) {
            acceso = PedirContrasena(a.Contrasena);
        } else {
            TFormularioContrasena f;
            f.Contrasena = a.Contrasena;
            f.Tipo = 0;
            acceso = f.Execute(ventanaPrincipal(a));
        }
    }
    if (!acceso) {
        // A refused password: the set's tables are left as they are, the
        // refusal is logged and the program ends.
        a.MensajeProceso = "Grabando registro de acceso";
        try {
            if (!soloAbrir)
                RegistrarOperacion(kAccesoClaveRechazada);
        } catch (const std::exception&) {
            // The program ends all the same.
        }
        platform::dialogos().aviso("La clave de acceso no es correcta", "No se permite el acceso");
        a.MensajeProceso.clear();
        return true;
    }
    // Catalogues, table creation, structure check. The set's structure mark
    // is cleared last, once every step (the menus included) has gone through.
    quitarMarca_ = false;
    if (PrepararTablas(a, soloAbrir, false, &quitarMarca_)) {
        detalle_ = DetalleErrorApertura();
        return true;
    }
    // The pictures of the set's records live beside its data.
    a.RutaImagenes = a.RutaDatos + "/";
    try {
        // The reference files the windows read must be there; each table is
        // built from its file when it is first used.
        if (!soloAbrir) {
            a.MensajeProceso = "Abriendo tablas de referencia";
            for (int n : kReferenciasApertura) {
                QString error;
                if (!FicheroReferenciaLegible(n, a, &error))
                    throw std::runtime_error(error.toStdString());
            }
        }
        MarcarPaso("open: reference files");
        // Caption of the main window.
        if (QWidget* w = ventanaPrincipal(a)) {
            const QString producto = a.AplicacionReal.isEmpty() ? a.FAplicacion : a.AplicacionReal;
            const QString version = LeerFicheroVersion(a.DiscoPrograma, a.RutaRaiz, producto).section(',', 1, 1);
            a.NombreUsuario.clear();
            if (a.HayQBXComun && a.NumeroUsuario >= 1 && a.FAplicacion != "QBXSOF" &&
                a.FAplicacion != "QBXCFG" && BuscarClave1(45002, a.NumeroUsuario)) {
                a.NombreUsuario = LeerCampo(45002, "NOM").toString().trimmed();
                if (LeerCampo(45002, "OPC1").toString() == "*")
                    a.NoHacerCopias = true;
            }
            w->setWindowTitle(CaptionAbierta(w->windowTitle(), version, a.FBDatos, a.Empresa,
                                             a.NumeroUsuario, a.NombreUsuario));
        }
        MarcarPaso("open: caption");
    } catch (const std::exception& e) {
        detalle_ = QString::fromUtf8(e.what());
        return true;
    }
    return false;
}

bool TSecuenciaPrograma::TerminarApertura(TAplicacion& a, bool soloAbrir) {
    detalle_.clear();
    try {
        a.YaAbierta = true;
        a.MensajeProceso = "Grabando registro de acceso";
        if (!soloAbrir)
            RegistrarOperacion(kAccesoAbierta);
        MarcarPaso("open: access log");
        if (!a.VersionRemota && !soloAbrir && a.FAplicacion != "QBXSOF" && a.FAplicacion != "QBXCFG") {
            escribirFicheroEntrada(a);
            // Known as used from now on, whatever becomes of its folder (a
            // program folder that cannot be written keeps only the checks of
            // the entry file and the operations log).
            AnotarConjuntoUsado(a, QDate::currentDate());
        }
        MarcarPaso("open: entry file");
        // What a copy cut short left behind.
        if (!soloAbrir)
            LimpiarRestosCopias(a);
        if (quitarMarca_)
            QuitarMarcaEstructura(a);
        quitarMarca_ = false;
        MarcarPaso("open: structure mark");
        // Hosted mode: the main tables are loaded now, behind the splash
        // window's gauge, so that the first windows open at once.
        if (a.VersionRemota)
            PrecargarFicherosRemotos(a);
    } catch (const std::exception& e) {
        detalle_ = QString::fromUtf8(e.what());
        return true;
    }
    return false;
}

void TSecuenciaPrograma::CambiosdeVersion(TAplicacion& a) {
    try {
        // The returns of the earlier layouts (each conversion names itself
        // in MensajeProceso), then the company types.
        ::CambiosdeVersion(a);
        a.MensajeProceso = QString::fromUtf8("Convirtiendo los tipos de empresa");
        ConvertirTiposEmpresa();
    } catch (const std::exception& e) {
        detalle_ = QString::fromUtf8(e.what());
        throw;
    }
    a.MensajeProceso.clear();
}

void TSecuenciaPrograma::InicializarParametros(TAplicacion& a, const TLimitesEjercicio& limites) {
    a.MensajeProceso = QString::fromUtf8("Leyendo parámetros");
    InicializarParametrosActual();
    try {
        CargarParametrosActual(false);
    } catch (const std::exception& e) {
        detalle_ = QString::fromUtf8(e.what());
        throw;
    }
    PonerLimitesEjercicio(limites);
}

void TSecuenciaPrograma::BuscarAplicacionesRelacionadas(TAplicacion& a) {
    // The sibling programs whose data the returns read, on the data disk and
    // in the open set.
    try {
        for (const char* p : {"QBXDES", "QBXMOD", "QBXSIM", "QBXNOM"})
            BuscarAplicacion(a, p, a.DiscoDatos, a.FBDatos);
    } catch (const std::exception& e) {
        detalle_ = QString::fromUtf8(e.what());
        throw;
    }
}

QList<TEmpresaInicio> TSecuenciaPrograma::LeerEmpresas(TAplicacion& a) {
    QList<TEmpresaInicio> out;
    a.MensajeProceso = "Leyendo empresas";
    try {
        std::unique_ptr<TCursor> q = AbrirCursor(1, "COD", "COD,COMPLE", 0);
        while (q && q->next()) {
            TEmpresaInicio e;
            e.COD = q->value("COD").toInt();
            e.COMPLE = q->value("COMPLE").toString().trimmed();
            out << e;
        }
        CerrarConsulta(q);
    } catch (const std::exception& e) {
        detalle_ = QString::fromUtf8(e.what());
        throw;
    }
    return out;
}

void TSecuenciaPrograma::CierreBasedeDatos(TAplicacion& a) {
    if (a.YaAbierta) {
        try {
            RegistrarOperacion(kAccesoSalida);
        } catch (const std::exception&) {
            // Leaving goes on: the connections are closed all the same.
        }
        // The close-time cloud copy, when data changed and one is due.
        CopiaNubeAlSalir(a, AccionesCopias(a, nullptr, false), QDate::currentDate());
    }
    TablaFicheros().CerrarTodos();
    for (const char* c : {kConexionPrincipal, kConexionComun, kConexionTemporales})
        CerrarConexion(c);
    a.ConexionPrincipal.clear();
    a.ConexionQBX.clear();
    a.YaAbierta = false;
    LiberarCarpetaTemporal();
    // The set's key-file line is on disk before another set or program
    // reads it.
    EsperarEscriturasClaves();
}

bool TSecuenciaPrograma::ChequearActualizacion(TAplicacion& a, const TDatosChequearActualizacion& d) {
    // The updater, when the user accepts the offer, ends the program from
    // the check itself: the start never waits for the service.
    Chequeo.Iniciar(a, d);
    return false;
}
