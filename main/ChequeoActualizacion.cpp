/*
 * Asks for an update on a worker thread and applies the answer on the window thread, where it may
 * show the offer dialog, refresh the updater or end the program. Iniciar copies what the worker
 * needs, the worker posts its result back through the event loop, and aplicar hands it on together
 * with the actions to take. The two dialogs edit an account structure owned by their caller, so
 * the typed values are still there once the dialog is gone.
 */
#include "main/ChequeoActualizacion.h"

#include "services/Descargas.h"
#include "services/Paquetes.h"
#include "services/Soap.h"
#include "app/Aplicacion.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QStyle>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

namespace {

// The account's two fields: upper case, the password hidden; a change the
// user types copies both texts out and marks the account changed.
void CamposCuenta(QWidget* padre, QLineEdit*& usuario, QLineEdit*& password, const QString& u, const QString& p,
                  int largoUsuario, int largoPassword, QString& salidaU, QString& salidaP, bool& cambiado) {
    usuario = new QLineEdit(u, padre);
    usuario->setObjectName("CampoUsuario");
    usuario->setMaxLength(largoUsuario);
    password = new QLineEdit(p, padre);
    password->setObjectName("CampoPassword");
    password->setEchoMode(QLineEdit::Password);
    password->setMaxLength(largoPassword);
    // Both fields must exist by now: the lambda copies the two pointers as they are here. The
    // output strings and the flag are held by reference, so they have to outlive the dialog.
    // textEdited fires for the user's typing only, so the setText inside does not call this again,
    // and the initial texts do not mark the account changed.
    for (QLineEdit* e : {usuario, password})
        QObject::connect(e, &QLineEdit::textEdited, padre, [=, &salidaU, &salidaP, &cambiado](const QString& t) {
            // setText moves the cursor to the end; without restoring it, typing in the middle of a
            // code would jump after the first letter.
            const int c = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(c);
            // Both texts are copied whichever field changed, so the pair stays consistent.
            salidaU = usuario->text();
            salidaP = password->text();
            cambiado = true;
        });
}

} // namespace

TVentanaActualizacion::TVentanaActualizacion(TAplicacion& a, TOfertaActualizacion& oferta, QWidget* parent)
    : QDialog(parent), a_(a), o_(oferta) {
    setObjectName("TVentanaActualizacion");
    setWindowTitle(QString::fromUtf8("Nueva actualización disponible"));
    auto* g = new QGridLayout(this);
    LabelPrograma = new QLabel(o_.Programa, this);
    LabelPrograma->setObjectName("LabelPrograma");
    LabelVersionActual = new QLabel(QString::fromUtf8("Versión instalada: ") + TextoVersion(a.VersionPrograma), this);
    LabelVersionActual->setObjectName("LabelVersionActual");
    LabelVersionDisponible =
        new QLabel(QString::fromUtf8("Versión disponible: ") + TextoVersion(o_.Version), this);
    LabelVersionDisponible->setObjectName("LabelVersionDisponible");
    LabelUsuario = new QLabel("Usuario", this);
    LabelUsuario->setObjectName("LabelUsuario");
    LabelPassword = new QLabel(QString::fromUtf8("Contraseña"), this);
    LabelPassword->setObjectName("LabelPassword");
    // The offer's strings serve as initial text and as output, so typing updates the offer
    // directly, before any button is pressed.
    CamposCuenta(this, CampoUsuario, CampoPassword, o_.Usuario, o_.Password, o_.LongitudUsuario,
                 o_.LongitudPassword, o_.Usuario, o_.Password, o_.Cambiado);
    BotonActualizar = new QPushButton("Actualizar", this);
    BotonActualizar->setObjectName("BotonActualizar");
    BotonComprobar = new QPushButton("Novedades", this);
    BotonComprobar->setObjectName("BotonComprobar");
    BotonRecordar = new QPushButton(QString::fromUtf8("No instalar"), this);
    BotonRecordar->setObjectName("BotonRecordar");
    g->addWidget(LabelPrograma, 0, 0, 1, 2);
    g->addWidget(LabelVersionActual, 1, 0, 1, 2);
    g->addWidget(LabelVersionDisponible, 2, 0, 1, 2);
    g->addWidget(LabelUsuario, 3, 0);
    g->addWidget(CampoUsuario, 3, 1);
    g->addWidget(LabelPassword, 4, 0);
    g->addWidget(CampoPassword, 4, 1);
    auto* botones = new QHBoxLayout;
    botones->addWidget(BotonActualizar);
    botones->addWidget(BotonComprobar);
    botones->addWidget(BotonRecordar);
    g->addLayout(botones, 5, 0, 1, 2);
    // The dialog closes only when OfertaActualizar returns true; otherwise it stays open and the
    // account can be corrected.
    connect(BotonActualizar, &QPushButton::clicked, this, [this] {
        if (OfertaActualizar(a_, o_))
            accept();
    });
    connect(BotonComprobar, &QPushButton::clicked, this, [this] {
        if (ServidorDescargasConfigurado(a_.UrlServicioUsuarios))
            QDesktopServices::openUrl(QUrl(DireccionNovedades(a_, a_.UrlServicioUsuarios, o_.NumeroP)));
    });
    connect(BotonRecordar, &QPushButton::clicked, this, [this] {
        OfertaRecordar(a_, o_);
        reject();
    });
}

int MostrarOfertaActualizacion(TAplicacion& a, int numeroP, int version) {
    // Declared before the dialog, which keeps a reference to it, and so destroyed after it. The
    // result is read from the offer rather than from exec.
    TOfertaActualizacion o = PrepararOferta(a, numeroP, version);
    TVentanaActualizacion v(a, o);
    v.exec();
    return o.Salida;
}

TChequeoActualizacion::~TChequeoActualizacion() {
    // The request is flagged as cancelled before the join, which blocks until the worker ends. The
    // join is needed because the worker still uses this object, and destroying a joinable
    // std::thread would terminate the program.
    if (rio_)
        *rio_->Cancelado = true;
    if (hilo_.joinable())
        hilo_.join();
}

void TChequeoActualizacion::Iniciar(TAplicacion& a, const TDatosChequearActualizacion& d) {
    // A finished thread stays joinable until it is joined, so one object runs a single check: a
    // second call returns here even after the answer has arrived. The exit below for a missing
    // service starts no thread, so a later call can still try.
    if (a.NoServiciosWeb || hilo_.joinable())
        return;
    if (!ServicioCuentasConfigurado(a)) {
        if (Aviso)
            Aviso(QString::fromUtf8("Comprobación de actualizaciones desactivada: no hay servicio de cuentas "
                                    "configurado"),
                  QString());
        return;
    }
    RegistrarServiciosWeb(a);
    a_ = &a;
    datos_ = d;
    rio_ = std::make_shared<THTTPRIO>();
    // Seconds to milliseconds: the default 20 gives 20000.
    rio_->TiempoRecepcionMs = SegundosMaximos * 1000;
    // Read here, on the window thread, and passed by value, so that the worker's lambda does not
    // touch the application object.
    const TCuentaCliente cuenta = CuentaActualizacion(a);
    if (Aviso)
        Aviso(QString::fromUtf8("Comprobando si hay actualizaciones..."), QString());
    // Made on the window thread and tested there too, inside the queued call; the worker only
    // carries it along.
    QPointer<TChequeoActualizacion> yo(this);
    hilo_ = std::thread([this, yo, cuenta, d, rio = rio_] {
        const TConsultaActualizacion c = ConsultarActualizacion(cuenta, d, rio);
        // Set before the answer is queued, so EnCurso can already be false while aplicar has yet
        // to run.
        terminado_ = true;
        // Applied on the window thread; dropped when the check is gone.
        QMetaObject::invokeMethod(
            this, [yo, c] {
                if (yo)
                    yo->aplicar(c);
            },
            Qt::QueuedConnection);
    });
}

void TChequeoActualizacion::aplicar(const TConsultaActualizacion& c) {
    // The application is held by a QPointer, which turns null if it was destroyed while the answer
    // was on its way.
    if (!a_)
        return;
    // Defaults go into a local copy and only where the caller set nothing, so the public Acciones
    // stays as it was. These lambdas use this object and a_.
    TAccionesActualizacion acciones = Acciones;
    if (!acciones.MostrarOferta)
        acciones.MostrarOferta = [this](int numeroP, int version) {
            return MostrarOfertaActualizacion(*a_, numeroP, version);
        };
    if (!acciones.RefrescarActualizador)
        acciones.RefrescarActualizador = [this] {
            // Without a configured download server the default refresh does nothing.
            if (ServidorDescargasConfigurado(a_->IPDescargas))
                InstalarComponente(*a_, TServidorDescargas{a_->IPDescargas}, "ACTUALIZA", true);
        };
    if (!acciones.IniciarPrograma)
        acciones.IniciarPrograma = [](const QString& p, const QStringList& args) {
            return QProcess::startDetached(p, args);
        };
    QString aviso;
    const bool actualizador = AplicarConsultaActualizacion(*a_, datos_, c, acciones, &aviso);
    // Called even when there is no text, which replaces the "Comprobando" line; the query's error
    // goes along as the detail.
    if (Aviso)
        Aviso(aviso, c.error);
    // Ending the program comes last, after the status line is set, and only when the updater was
    // reported as running.
    if (actualizador && Terminar)
        Terminar();
}

TVentanaUsuarioPassword::TVentanaUsuarioPassword(TAplicacion& a, TCuentaTecleada& cuenta, QWidget* parent)
    : QDialog(parent), a_(a), c_(cuenta) {
    setObjectName("TVentanaUsuarioPassword");
    setWindowTitle(QString::fromUtf8("Identificación de usuario"));
    auto* g = new QGridLayout(this);
    Imagen = new QLabel(this);
    Imagen->setObjectName("Imagen");
    Imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    CamposCuenta(this, CampoUsuario, CampoPassword, c_.Usuario, c_.Password, c_.LongitudUsuario,
                 c_.LongitudPassword, c_.Usuario, c_.Password, c_.Cambiado);
    BotonAcceso = new QPushButton("Acceder", this);
    BotonAcceso->setObjectName("BotonAcceso");
    g->addWidget(Imagen, 0, 0, 2, 1);
    g->addWidget(new QLabel("Usuario", this), 0, 1);
    g->addWidget(CampoUsuario, 0, 2);
    g->addWidget(new QLabel(QString::fromUtf8("Contraseña"), this), 1, 1);
    g->addWidget(CampoPassword, 1, 2);
    g->addWidget(BotonAcceso, 2, 2);
    connect(BotonAcceso, &QPushButton::clicked, this, [this] {
        focusNextChild();
        // Read again from the fields because setMaxLength may have cut a stored text without any
        // typing: with a limit of 8, a 10-character user shows, and is sent, as 8.
        c_.Usuario = CampoUsuario->text();
        c_.Password = CampoPassword->text();
        if (AceptarCuentaCliente(a_, c_))
            accept();
    });
    CampoUsuario->setFocus();
}

// The answer is the structure's Repetir, not the result of exec. Text typed before Esc is already
// in `cuenta`, since each edit is copied out at once.
bool PedirCuentaCliente(TAplicacion& a, TCuentaTecleada& cuenta, QWidget* parent) {
    TVentanaUsuarioPassword v(a, cuenta, parent);
    v.exec();
    return cuenta.Repetir;
}
