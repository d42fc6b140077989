#include "main/ChequeoActualizacion.h"

#include "services/Descargas.h"
#include "services/Paquetes.h"
#include "services/Soap.h"
#include "app/Aplicacion.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QProcess>
#include <QPushButton>
#include <QUrl>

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
    CampoUsuario = new QLineEdit(o_.Usuario, this);
    CampoUsuario->setObjectName("CampoUsuario");
    CampoUsuario->setMaxLength(o_.LongitudUsuario);
    CampoPassword = new QLineEdit(o_.Password, this);
    CampoPassword->setObjectName("CampoPassword");
    CampoPassword->setEchoMode(QLineEdit::Password);
    CampoPassword->setMaxLength(o_.LongitudPassword);
    for (QLineEdit* e : {CampoUsuario, CampoPassword})
        connect(e, &QLineEdit::textEdited, this, [this, e](const QString& t) {
            const int c = e->cursorPosition();
            e->setText(t.toUpper()); // both fields are upper case
            e->setCursorPosition(c);
            o_.Usuario = CampoUsuario->text();
            o_.Password = CampoPassword->text();
            o_.Cambiado = true;
        });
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
    TOfertaActualizacion o = PrepararOferta(a, numeroP, version);
    TVentanaActualizacion v(a, o);
    v.exec();
    return o.Salida;
}

TChequeoActualizacion::~TChequeoActualizacion() {
    if (rio_)
        *rio_->Cancelado = true;
    if (hilo_.joinable())
        hilo_.join();
}

void TChequeoActualizacion::Iniciar(TAplicacion& a, const TDatosChequearActualizacion& d) {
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
    rio_->TiempoRecepcionMs = SegundosMaximos * 1000;
    const TCuentaCliente cuenta = CuentaActualizacion(a);
    if (Aviso)
        Aviso(QString::fromUtf8("Comprobando si hay actualizaciones..."), QString());
    QPointer<TChequeoActualizacion> yo(this);
    hilo_ = std::thread([this, yo, cuenta, d, rio = rio_] {
        const TConsultaActualizacion c = ConsultarActualizacion(cuenta, d, rio);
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
    if (!a_)
        return;
    TAccionesActualizacion acciones = Acciones;
    if (!acciones.MostrarOferta)
        acciones.MostrarOferta = [this](int numeroP, int version) {
            return MostrarOfertaActualizacion(*a_, numeroP, version);
        };
    if (!acciones.RefrescarActualizador)
        acciones.RefrescarActualizador = [this] {
            if (ServidorDescargasConfigurado(a_->IPDescargas))
                InstalarComponente(*a_, TServidorDescargas{a_->IPDescargas}, "ACTUALIZA", true);
        };
    if (!acciones.IniciarPrograma)
        acciones.IniciarPrograma = [](const QString& p, const QStringList& args) {
            return QProcess::startDetached(p, args);
        };
    QString aviso;
    const bool actualizador = AplicarConsultaActualizacion(*a_, datos_, c, acciones, &aviso);
    if (Aviso)
        Aviso(aviso, c.error);
    if (actualizador && Terminar)
        Terminar();
}
