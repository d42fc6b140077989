#include "returns/comun/VentanaModeloAntiguo.h"

#include "bar/BarraQt.h"
#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/Dialogos.h"
#include "returns/comun/NucleoModeloAntiguo.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

QStringList BotonesModeloAntiguo(const QString& papel, bool borrador) {
    QStringList b{"1*", "2*", "0*", "3*"};
    while (b.size() < 20)
        b << QString();
    b << QStringList{"BAR15*Grabar Modelo", "BAR2*Borrar Modelo", "BAR3*Inicializar Datos", "*",
                     papel.isEmpty() ? QStringLiteral("*") : papel,
                     QString::fromUtf8("BAR21*Generar fichero presentanción telemática"),
                     borrador ? QStringLiteral("BAR30*Borrador del Documento") : QStringLiteral("*")};
    while (b.size() < 36)
        b << "*";
    return b;
}

namespace {

TDefinicionModelo ConBarraAntigua(TDefinicionModelo def, const TDefinicionAntigua& a) {
    def.SinPaneles = true;
    // A company without N.I.F. is read: the writer names the missing N.I.F.
    // among the file's errors.
    def.EmpresaSinNIF = true;
    if (def.Botones.isEmpty())
        def.Botones = BotonesModeloAntiguo(a.FuncionPapel ? a.TextoPapel : QString(), a.FuncionBorrador);
    return def;
}

} // namespace

TVentanaModeloAntiguo::TVentanaModeloAntiguo(TDefinicionModelo def, const TDefinicionAntigua& antigua,
                                             QWidget* parent, TReloj reloj)
    : TVentanaModelo(ConBarraAntigua(std::move(def), antigua), parent, std::move(reloj)), antigua_(antigua) {
    Barra1->Logica().OnFuncion = [this](int f) { FuncionAntigua(f); };
    // A design that clears the window after a save lets the bar empty it.
    Barra1->Logica().ConservarTrasGrabar = !antigua.LimpiarTrasGrabar;
    // Inside the delete's transaction.
    if (antigua.SelloEnControl && antigua.BorraControl)
        Barra1->Logica().OnBorrar = [this] { BorrarControlModelos(datos_.Clave, antigua_.NumModelo); };
    if (antigua.PeriodoTecleado) {
        Periodo->SetTipoEntrada(TTipoEntrada::TeEdit);
        Periodo->SetLongitudEdit(2);
        Periodo->SetEdicionWidth(50);
        Periodo->adjustSize();
    }
    for (const QString& campo : antigua.Marcas)
        if (TEntrada* e = CampoModelo(campo))
            e->SetTipoEntrada(TTipoEntrada::TeCheck);
    // Keys typed in their order stand in it: the company after the period.
    if (antigua.EmpresaTecleada) {
        const QPoint primera = ConsultaEmpresa->pos();
        Periodo->move(primera);
        ConsultaEmpresa->move(primera.x() + Periodo->width() + 8, primera.y());
    }
    // Without a bank list the reference takes its place.
    if (def_.SinCuentaBancaria)
        NRC->move(Banco->pos());
    if (def_.SinCuentaBancaria)
        FechaEmision->move(NRC->x(), NRC->y() + NRC->height() + 8);
    if (antigua.LimpiarTrasGrabar) {
        TLogicaBarra& b = Barra1->Logica();
        b.OnNuevo = [this] { LimpiarEtiquetas(); };
        b.OnDespuesdeBorrar = [this, antes = b.OnDespuesdeBorrar] {
            if (antes)
                antes();
            LimpiarEtiquetas();
        };
        LimpiarEtiquetas();
    }
}

void TVentanaModeloAntiguo::showEvent(QShowEvent* e) {
    TVentanaModelo::showEvent(e);
    if (mostrada_ || !antigua_.CerrarSinPagina || Pagina->Cargada())
        return;
    mostrada_ = true;
    QTimer::singleShot(0, this, [this] {
        platform::dialogos().aviso("Faltan ficheros auxiliares para acceder al modelo",
                                   "Debe estar conectado a Internet para descargarlos");
        close();
    });
}

int TVentanaModeloAntiguo::OpcionDeEjercicio(int ejercicio) const {
    if (antigua_.PrimerAnoPosterior != 0 && ejercicio >= antigua_.PrimerAnoPosterior)
        return antigua_.OpcionPosterior;
    return TVentanaModelo::OpcionDeEjercicio(ejercicio);
}

int TVentanaModeloAntiguo::UltimoAnoServido() const {
    if (antigua_.UltimoAno != 0)
        return antigua_.UltimoAno;
    return antigua_.PrimerAnoPosterior != 0 ? antigua_.PrimerAnoPosterior - 1 : 0;
}

int TVentanaModeloAntiguo::UltimoPeriodoServido() const {
    return antigua_.UltimoPeriodo != 0 ? antigua_.UltimoPeriodo : UltimoPeriodo();
}

int TVentanaModeloAntiguo::EmpresaPropuesta() const {
    return antigua_.EmpresaTecleada ? 0 : TVentanaModelo::EmpresaPropuesta();
}

void TVentanaModeloAntiguo::DespuesdeGrabarModelo() {
    if (antigua_.LimpiarTrasGrabar)
        LimpiarEtiquetas();
    else
        TVentanaModelo::DespuesdeGrabarModelo();
}

void TVentanaModeloAntiguo::EstadoBotonesModelo() {
    if (!antigua_.PapelSegunEmpresa || !antigua_.FuncionPapel)
        return;
    TLogicaBarra& b = Barra1->Logica();
    const int empresa = Empresa->Logica().Ve();
    if (empresa != 0 && empresa == empresa_.Codigo && empresa_.TipoEmpresa != 2)
        b.ActivarIcono(kFuncionPapel);
    else
        b.DesactivarIcono(kFuncionPapel);
}

void TVentanaModeloAntiguo::AvisarModeloNuevo() {
    if (!antigua_.PreguntarCalculo) {
        calculoPedido_ = false;
        TVentanaModelo::AvisarModeloNuevo();
        return;
    }
    calculoPedido_ = platform::dialogos().confirmar(
        QStringLiteral("El modelo %1 no está calculado").arg(def_.NumeroModelo),
        QString::fromUtf8("¿Desea realizar el cálculo?"), true);
}

QString TVentanaModeloAntiguo::TextoPeriodo(int periodo) const {
    if (antigua_.PeriodoTrimestral)
        return periodo != 0 ? QString::number(periodo) : QString();
    return TVentanaModelo::TextoPeriodo(periodo);
}

QStringList TVentanaModeloAntiguo::ComprobarPeriodo(int periodo) const {
    if (antigua_.PeriodoTrimestral && (periodo < 1 || periodo > 4))
        return {QString::fromUtf8("Número de trimestre incorrecto")};
    return {};
}

void TVentanaModeloAntiguo::LimpiarEtiquetas() {
    Contenedor->verticalScrollBar()->setValue(0);
    for (const char* e : {"EtiEjercicio", "EtiPeriodo", "EtiNif", "EtiNombre", "EtiCCC"})
        Pagina->Rotular(e, QString());
    const int ejercicio = Ejercicio->Logica().Ve();
    const int periodo = Periodo->Logica().Ve();
    if (ejercicio != 0)
        Pagina->Rotular("EtiEjercicio", QString::number(ejercicio));
    Pagina->Rotular("EtiPeriodo", TextoPeriodo(periodo));
    if (antigua_.FuncionPapel)
        Barra1->Logica().DesactivarIcono(kFuncionPapel);
    Barra1->Refrescar();
}

void TVentanaModeloAntiguo::FuncionAntigua(int funcion) {
    switch (funcion) {
    case kFuncionPapel:
        if (antigua_.FuncionPapel)
            GrabarConSalida(TSalidaModelo::Papel);
        break;
    case kFuncionFicheroAntiguo:
        GrabarConSalida(TSalidaModelo::Fichero);
        break;
    case kFuncionBorradorAntiguo:
        if (antigua_.FuncionBorrador)
            Borrador();
        break;
    default:
        break;
    }
}

void TVentanaModeloAntiguo::SellarSalida(const TClaveModelo& clave, TSalidaModelo salida, bool hecho,
                                         bool hayModificacion) {
    if (antigua_.SelloEnControl)
        SellarControlModelos(clave, antigua_.NumModelo, salida, hecho, reloj_());
    else
        TVentanaModelo::SellarSalida(clave, salida, hecho, hayModificacion);
}

void TVentanaModeloAntiguo::PeriodoTecleado() {
    const QStringList no = ComprobarPeriodo(Periodo->Logica().Ve());
    if (no.isEmpty())
        return;
    platform::dialogos().aviso(no.value(0), no.value(1));
    Periodo->SetValor(0);
    Periodo->Foco();
}

bool TVentanaModeloAntiguo::ElegirSalida(const QString& asunto, TSalidaBorrador& s) {
    TFormularioDocumentos f;
    f.NoCopias = true;
    f.Mail = empresa_.EMail;
    f.Asunto = asunto;
    f.AlMostrar = AlMostrarDocumentos;
    f.Execute(this);
    switch (f.TipoSalida) {
    case kDocPantalla:
        s.ModoImpresion = miPantalla;
        break;
    case kDocImpresora:
        s.ModoImpresion = miImpresora;
        s.Copias = 1;
        break;
    case kDocPDF:
        s.ModoImpresion = miPDF;
        break;
    case kDocMail:
        s.ModoImpresion = miMail;
        break;
    default:
        return false;
    }
    s.eMail = f.Mail.trimmed();
    s.Asunto = f.Asunto;
    s.Mensaje = f.Mensaje;
    return true;
}
