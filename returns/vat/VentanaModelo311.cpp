#include "returns/vat/VentanaModelo311.h"

#include "bar/BarraQt.h"
#include "common/BusquedasReferencia.h"
#include "common/Identificadores.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"
#include "returns/vat/DomicilioPagina.h"

namespace {

TDefinicionModelo Definicion311() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo311;
    d.Fichero = kFicheroModelo311;
    d.Opcion = kOpcionModelo311;
    d.ProyectoMaqueta = "MODELO311_13";
    d.InformeMaqueta = "Modelo311_13";
    d.Casillas = &CasillasModelo311();
    d.Controles = ControlesModelo311();
    d.ConTipoDeclaracion = false;
    d.Anual = true;
    d.PrimerFoco = "EPI1";
    return d;
}

TDefinicionAntigua Antigua311() {
    TDefinicionAntigua a;
    a.FuncionPapel = true;
    a.TextoPapel = QString::fromUtf8("BAR4*Generación de Fichero PDF");
    a.SelloEnControl = true;
    a.NumModelo = kControlModelo311;
    a.BorraControl = true;
    a.UltimoAno = kAnoUnificado311 - 1;
    return a;
}

} // namespace

TF08::TF08(QWidget* parent, TReloj reloj) : TVentanaModeloAntiguo(Definicion311(), Antigua311(), parent, std::move(reloj)) {
    setObjectName("F08");
    for (const char* m : {"SINACT", "COMPLE"})
        CampoModelo(QLatin1String(m))->SetTipoEntrada(TTipoEntrada::TeCheck);
    for (int n = 1; n <= 3; ++n)
        CampoModelo(QStringLiteral("EPI%1").arg(n))->SetMayusculas(true);
    TLogicaBarra& b = Barra1->Logica();
    // A return of 2014 or later is not read: the return became part of 303.
    b.OnAntesdeLeer = [this](bool& noLeer) {
        const QString no = ComprobarEjercicio311(Ejercicio->Logica().Ve());
        if (no.isEmpty())
            return;
        noLeer = true;
        platform::dialogos().aviso(no, QString());
        Empresa->SetValor(0);
        Empresa->Foco();
    };
    b.OnDespuesdeLeer = [this, leer = b.OnDespuesdeLeer] {
        if (leer)
            leer();
        EstadoPapel();
    };
    b.OnNuevo = [this, nuevo = b.OnNuevo] {
        if (nuevo)
            nuevo();
        Barra1->Logica().DesactivarIcono(kFuncionPapel);
        Barra1->Refrescar();
    };
    b.DesactivarIcono(kFuncionPapel);
    Barra1->Refrescar();
}

void TF08::EstadoPapel() {
    // The module's paper run is not for a legal entity.
    TLogicaBarra& b = Barra1->Logica();
    if (empresa_.Codigo != 0 && !empresa_.EsSociedad)
        b.ActivarIcono(kFuncionPapel);
    else
        b.DesactivarIcono(kFuncionPapel);
    Barra1->Refrescar();
}

TDatosModelo TF08::NuevoModelo(const TClaveModelo& clave) { return NuevoModelo311(clave, empresa_, reloj_()); }

QString TF08::CalcularCampo(const QString& campo, TDatosModelo& d) {
    CampoModelo311Cambiado(d, campo);
    return {};
}

QString TF08::CalcularCasilla(int numero, TDatosModelo& d) { return CalcularCampo(QStringLiteral("CAS%1").arg(numero), d); }

void TF08::RotularModelo() {
    RotularDomicilio(*Pagina, empresa_);
    const bool banco = datos_.FormaPago == kPagoAdeudo || datos_.FormaPago == kPagoDomiciliacion;
    Pagina->Rotular("EtiCCC", banco && !empresa_.IBANHacienda.trimmed().isEmpty()
                                  ? IBANaCCC(empresa_.IBANHacienda, true)
                                  : QString());
    // The tax office of the company.
    const int adm = empresa_.Codigo != 0 ? empresa_.AdminHacienda : 0;
    Pagina->Rotular("EtiCodigo", adm != 0 ? EnteroConCeros(adm, 5) : QString());
    Pagina->Rotular("EtiDelegacion", adm != 0 ? NombreDelegacion(adm) : QString());
    Pagina->Rotular("EtiAdministracion", adm != 0 ? NombreAdministracion(adm) : QString());
    // The place and date of the return at the foot of the page.
    Pagina->Rotular("FechaPie", datos_.FechaEmision != 0
                                    ? LineaLugarFecha(empresa_.Poblacion, datos_.FechaEmision)
                                    : QString());
}

TFicheroModelo TF08::FicheroModelo(const TDatosModelo& d) {
    return FicheroModelo311(d, empresa_, SalidaEnCurso() == TSalidaModelo::Papel);
}

bool TF08::ImprimirModelo(const TClaveModelo& clave) {
    TSalidaBorrador s;
    if (!ElegirSalida(AsuntoBorrador311(clave), s))
        return false;
    return ImprimirBorradorGuardado311(clave, empresa_, s);
}

QWidget* CrearF08(QWidget* propietario) { return new TF08(propietario); }
