#include "returns/informative/VentanaColectivo347.h"

#include "app/Aplicacion.h"
#include "controls/EntradaQt.h"
#include "data/ErrorDatos.h"
#include "platform/Dialogos.h"
#include "returns/comun/PanelesModelo.h"
#include "returns/comun/VentanaInformativa.h"
#include "returns/informative/Colectivo347.h"
#include "returns/informative/NucleoModelo347.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace {

// The exercise, the date of issue and the companies, six to a row.
QList<TCampoInformativa> CamposColectivo347() {
    const auto E = TEntradaTipo::Entero;
    QList<TCampoInformativa> c{
        CampoInformativa({}, "Ejercicio", "Ejercicio", E, 4, 8, 44, 60, 0),
        CampoInformativa({}, "Fecha", QString::fromUtf8("Fecha Emisión"), TEntradaTipo::Fecha, 10, 90, 44, 90, 0)};
    for (int n = 1; n <= kMaximoEmpresasColectivo347; ++n)
        c << CampoInformativa({}, QStringLiteral("Empresa%1").arg(n), QString::number(n), E, 5,
                              8 + ((n - 1) % 6) * 100, 116 + ((n - 1) / 6) * 56, 60, 0);
    return c;
}

} // namespace

TF09::TF09(QWidget* parent, TReloj reloj) : QWidget(parent), reloj_(reloj ? std::move(reloj) : RelojSistema()) {
    setObjectName("F09");
    setWindowTitle(QString::fromUtf8("Presentación colectiva del modelo 347"));
    resize(640, 420);
    Generar = new QPushButton(QString::fromUtf8("Generar fichero para envío AEAT"), this);
    Generar->setObjectName("Barra1Boton1");
    Generar->setGeometry(8, 4, 260, 30);
    auto* titulo = new QLabel(QString::fromUtf8("Empresas a incluir en la presentación colectiva"), this);
    titulo->move(8, 96);
    for (const TCampoInformativa& c : CamposColectivo347()) {
        TEntrada* e = CrearCampoInformativa(this, c);
        if (c.Nombre == "Ejercicio")
            Ejercicio = e;
        else if (c.Nombre == "Fecha")
            Fecha = e;
        else
            Empresas << e;
    }
    for (TEntrada* e : Empresas)
        e->Logica().OnSalidaconCambio = [this, e](QObject*) { EmpresaSalidaconCambio(e); };
    Ejercicio->Logica().OnSalidaconCambio = [this](QObject*) {
        ChequearEjercicioClave(*Ejercicio, nullptr, kPrimerAnoColectivo347, kUltimoAnoColectivo347);
    };
    connect(Generar, &QPushButton::clicked, this, [this] { GenerarModeloColectivo(); });
    // F1 is the button's function, as on the windows with a record bar: it
    // says what is missing, or makes the file.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] {
        // The field being typed in is taken first.
        if (TEntrada* e = qobject_cast<TEntrada*>(focusWidget() ? focusWidget()->parentWidget() : nullptr))
            e->EjecutarSalida();
        GenerarModeloColectivo();
    });
}

void TF09::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (primerPaso_)
        return;
    primerPaso_ = true;
    QTimer::singleShot(0, this, [this] {
        Ejercicio->SetValor(std::clamp(reloj_().year() - 1, kPrimerAnoColectivo347, kUltimoAnoColectivo347));
        Fecha->Foco();
    });
}

void TF09::EmpresaSalidaconCambio(TEntrada* e) {
    const int empresa = e->Logica().Ve();
    if (empresa == 0)
        return;
    bool hay = false;
    try {
        hay = HayModeloColectivo347(Ejercicio->Logica().Ve(), empresa);
    } catch (const TErrorDatos&) {
    }
    if (!hay) {
        platform::dialogos().aviso("El modelo 347 de la Empresa debe estar previamente grabado", QString());
        e->SetValor(0);
        e->Foco();
    }
}

bool TF09::GenerarModeloColectivo() {
    platform::ServicioDialogos& dlg = platform::dialogos();
    if (Ejercicio->Logica().Ve() == 0 || Fecha->Logica().Vf() == 0) {
        dlg.aviso("Faltan datos para generar modelo 347 colectivo", QString());
        return false;
    }
    TPeticionColectivo347 p;
    p.Ejercicio = Ejercicio->Logica().Ve();
    p.Fecha = Fecha->Logica().Vf();
    for (TEntrada* e : Empresas)
        p.Empresas << e->Logica().Ve();
    const TAplicacion* a = ObtenerAplicacion();
    p.CodigoSet = a ? a->FBDatos : QString();
    p.Hoy = FechaEntera(reloj_());
    p.Progreso = [&dlg](const QString& t) { dlg.actualizarMensajeProceso(t); };
    dlg.abrirMensajeProceso("Generando modelo 347 colectivo", false);
    TResultadoColectivo347 r;
    try {
        r = GenerarModeloColectivo347(p);
    } catch (const TErrorDatos& x) {
        dlg.cerrarMensajeProceso();
        dlg.aviso("No se ha podido generar el modelo 347 colectivo", x.mensaje());
        return false;
    }
    dlg.cerrarMensajeProceso();
    if (!r.Aviso1.isEmpty()) {
        dlg.aviso(r.Aviso1, r.Aviso2);
        return false;
    }
    if (!r.Cierre.Listado) {
        QStringList e;
        for (int i = 0; i < std::min(r.Cierre.NumeroErrores, kErrores347); ++i)
            e << r.Cierre.Errores[size_t(i)];
        dlg.aviso(QString::fromUtf8("Se han detectado errores en la generación del fichero"), e.join(" / "));
        return false;
    }
    dlg.aviso(QString::fromUtf8("Se generó el fichero del modelo 347"), r.Fichero);
    return true;
}

QWidget* CrearF09(QWidget* propietario) { return new TF09(propietario); }
