#include "returns/comun/VentanaModeloAntiguo.h"

#include "bar/BarraQt.h"
#include "controls/EntradaQt.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/Dialogos.h"
#include "returns/comun/NucleoModeloAntiguo.h"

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
    if (def.Botones.isEmpty())
        def.Botones = BotonesModeloAntiguo(a.FuncionPapel ? a.TextoPapel : QString(), a.FuncionBorrador);
    return def;
}

} // namespace

TVentanaModeloAntiguo::TVentanaModeloAntiguo(TDefinicionModelo def, const TDefinicionAntigua& antigua,
                                             QWidget* parent, TReloj reloj)
    : TVentanaModelo(ConBarraAntigua(std::move(def), antigua), parent, std::move(reloj)), antigua_(antigua) {
    Barra1->Logica().OnFuncion = [this](int f) { FuncionAntigua(f); };
    // Inside the delete's transaction.
    if (antigua.SelloEnControl && antigua.BorraControl)
        Barra1->Logica().OnBorrar = [this] { BorrarControlModelos(datos_.Clave, antigua_.NumModelo); };
    if (antigua.PeriodoTecleado) {
        Periodo->SetTipoEntrada(TTipoEntrada::TeEdit);
        Periodo->SetLongitudEdit(2);
        Periodo->SetEdicionWidth(50);
        Periodo->adjustSize();
    }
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
