#include "returns/vat/VentanaModelo370.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "common/BusquedasReferencia.h"
#include "common/Identificadores.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"

namespace {

TDefinicionModelo Definicion370(TModelo370 m) {
    const bool anual = m == TModelo370::Anual;
    TDefinicionModelo d;
    d.NumeroModelo = NumeroModelo370(m);
    d.Fichero = anual ? kFicheroModelo371 : kFicheroModelo370;
    d.Opcion = anual ? kOpcionModelo371 : kOpcionModelo370;
    d.ProyectoMaqueta = anual ? "MODELO371_2" : "MODELO370_2";
    d.InformeMaqueta = anual ? "Modelo371" : "Modelo370";
    d.Casillas = &CasillasModelo370(m);
    d.ConTipoDeclaracion = false;
    d.EmpresaAlFinal = true;
    d.Anual = anual;
    d.PrimerFoco = "BAS1";
    for (int i = 1; i <= 7; ++i)
        d.Controles.insert(QStringLiteral("BAS%1").arg(i), QStringLiteral("Base%1").arg(i));
    for (int i = 1; i <= 6; ++i) {
        d.Controles.insert(QStringLiteral("POR%1").arg(i), QStringLiteral("Porcentaje%1").arg(i));
        d.Controles.insert(QStringLiteral("ING%1").arg(i), QStringLiteral("Ingreso%1").arg(i));
    }
    for (int j = 1; j <= 3; ++j) {
        d.Controles.insert(QStringLiteral("EPI%1").arg(j), QStringLiteral("Epigrafe%1").arg(j));
        d.Controles.insert(QStringLiteral("ACT%1").arg(j), QStringLiteral("Actividad%1").arg(j));
    }
    d.Controles.insert("IMPING", "AIngresar");
    d.Controles.insert("IMPCOM", "ACompensar");
    d.Controles.insert("IMPDEV", "ADevolver");
    d.Controles.insert("SINACT", "SinActividad");
    return d;
}

TDefinicionAntigua Antigua370(TModelo370 m) {
    TDefinicionAntigua a;
    a.SelloEnControl = true;
    a.BorraControl = true;
    a.NumModelo = m == TModelo370::Anual ? kControlModelo371 : kControlModelo370;
    a.PeriodoTecleado = m == TModelo370::Trimestral;
    a.UltimoAno = kUnificadoModelo370 - 1;
    return a;
}

} // namespace

TFModelo370Antiguo::TFModelo370Antiguo(TModelo370 modelo, QWidget* parent, TReloj reloj)
    : TVentanaModeloAntiguo(Definicion370(modelo), Antigua370(modelo), parent, std::move(reloj)), modelo_(modelo) {
    setWindowTitle("Modelo " + QString::number(NumeroModelo370(modelo)));
    CampoModelo("SINACT")->SetTipoEntrada(TTipoEntrada::TeCheck);
    Pagina->Rotular("EtiPeriodo", TextoPeriodo(0));
    // A return replaced by the 303 from 2014 is not read.
    TLogicaBarra& b = Barra1->Logica();
    b.OnDespuesdeLeer = [this, leer = b.OnDespuesdeLeer] {
        const QString unificado = AvisoUnificado370(modelo_, Ejercicio->Logica().Ve());
        if (unificado.isEmpty()) {
            if (leer)
                leer();
            return;
        }
        platform::dialogos().aviso(unificado, QString());
        TLogicaBarra& l = Barra1->Logica();
        l.LecturaErronea = true;
        l.GrabarActivo = l.BorrarActivo = false;
        const bool leyendo = l.EstaLeyendoFlag;
        l.EstaLeyendoFlag = true;
        Empresa->SetValor(0);
        l.EstaLeyendoFlag = leyendo;
        datos_ = TDatosModelo{};
        MostrarPantalla();
        Barra1->Refrescar();
        Empresa->Foco();
    };
}

TDatosModelo TFModelo370Antiguo::NuevoModelo(const TClaveModelo& clave) {
    return NuevoModelo370(clave, modelo_, empresa_, PrimeraCuentaBancaria(), reloj_());
}

QString TFModelo370Antiguo::CalcularCasilla(int numero, TDatosModelo& d) {
    return CalcularCampo(QStringLiteral("CAS%1").arg(numero), d);
}

QString TFModelo370Antiguo::CalcularCampo(const QString& campo, TDatosModelo& d) {
    CampoModelo370Cambiado(d, modelo_, campo);
    return {};
}

void TFModelo370Antiguo::EmpresaCargada() {
    const int adm = empresa_.Codigo != 0 ? empresa_.AdminHacienda : 0;
    Pagina->Rotular("EtiDelegacion", adm ? NombreDelegacion(adm) : QString());
    Pagina->Rotular("EtiAdministracion", adm ? NombreAdministracion(adm) : QString());
    Pagina->Rotular("EtiCodigo", adm ? QStringLiteral("%1").arg(adm, 5, 10, QChar('0')) : QString());
    // The filer's address as the draft prints it.
    const TEmpresaModelo& e = empresa_;
    const QList<QPair<const char*, QString>> domicilio{
        {"EtiVia", e.TipoVia},         {"EtiDomicilio", e.NombreVia}, {"EtiNumero", e.NumeroVia},
        {"EtiEscalera", e.EscaleraVia}, {"EtiPiso", e.PisoVia},       {"EtiPuerta", e.PuertaVia},
        {"EtiTelefono", e.Telefono},   {"EtiMunicipio", e.Poblacion}, {"EtiProvincia", e.Provincia},
        {"EtiPostal", e.CodigoPostal ? QString::number(e.CodigoPostal) : QString()}};
    for (const auto& [caja, texto] : domicilio)
        Pagina->Rotular(caja, e.Codigo != 0 ? texto : QString());
}

void TFModelo370Antiguo::RotularModelo() {
    const QString cuenta = IBANaCCC(empresa_.IBANHacienda, true);
    const bool banco = datos_.FormaPago == kPagoAdeudo || datos_.FormaPago == kPagoDomiciliacion;
    Pagina->Rotular("EtiCCC", banco && datos_.Importe("IMPING") != 0 ? cuenta : QString());
    if (modelo_ == TModelo370::Anual)
        Pagina->Rotular("EtiCCC2", datos_.Importe("IMPDEV") != 0 ? cuenta : QString());
}

TFicheroModelo TFModelo370Antiguo::FicheroModelo(const TDatosModelo& d) { return FicheroModelo370(d, modelo_, empresa_); }

bool TFModelo370Antiguo::ImprimirModelo(const TClaveModelo& clave) {
    TSalidaBorrador s;
    if (!ElegirSalida(AsuntoBorrador370(clave, modelo_), s))
        return false;
    return ImprimirBorradorGuardado370(clave, modelo_, empresa_, s);
}

int TFModelo370Antiguo::PeriodoPropuesto(const QDate& hoy) const {
    return modelo_ == TModelo370::Trimestral ? PeriodoPropuesto370(hoy) : 0;
}

QString TFModelo370Antiguo::TextoPeriodo(int periodo) const {
    if (modelo_ == TModelo370::Anual)
        return QStringLiteral("4T");
    return periodo ? QString::number(periodo) + "T" : QString();
}

int TFModelo370Antiguo::AnoLimiteModelo() const { return ParametrosActual().AnoTrimestrales; }

QStringList TFModelo370Antiguo::ComprobarPeriodo(int periodo) const {
    // An empty period (none of the quarters is due) waits to be typed.
    if (periodo == 0 || ComprobarPeriodo370(periodo).isEmpty())
        return {};
    return {ComprobarPeriodo370(periodo), QString()};
}

void TFModelo370Antiguo::EjercicioCambiado(int ejercicio) {
    const QString no = ComprobarEjercicio370(ejercicio);
    if (no.isEmpty())
        return;
    platform::dialogos().aviso(no, QString());
    Ejercicio->SetValor(0);
    Pagina->Rotular("EtiEjercicio", QString());
    Ejercicio->Foco();
}

QWidget* CrearF54(QWidget* propietario) { return new TF54(propietario); }
QWidget* CrearF55(QWidget* propietario) { return new TF55(propietario); }
