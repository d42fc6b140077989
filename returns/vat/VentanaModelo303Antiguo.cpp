#include "returns/vat/VentanaModelo303Antiguo.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "common/Fechas.h"
#include "common/Identificadores.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"
#include "returns/vat/NucleoModelo303.h"

namespace {

TDefinicionModelo Definicion70() {
    TDefinicionModelo d;
    d.NumeroModelo = 303;
    d.Fichero = kFicheroModelo303Antiguo;
    d.Opcion = kOpcionModelo303Antiguo;
    d.AnoPaso = []() -> int& { return ParametrosActual().AnoPaso303; };
    d.ProyectoMaqueta = "MODELO303";
    d.InformeMaqueta = "Modelo303";
    d.Casillas = &CasillasModelo303Antiguo();
    d.ConTipoDeclaracion = false;
    d.EmpresaAlFinal = true;
    d.Controles = {{"IMPING", "AIngresar"},     {"IMPCOM", "ACompensar"},   {"DEV", "ADevolver"},
                   {"SINACT", "SinActividad"}, {"SIREG", "SiRegMensual"}, {"NOREG", "NoRegMensual"}};
    return d;
}

TDefinicionAntigua Antigua70() {
    TDefinicionAntigua a;
    a.FuncionPapel = true;
    a.TextoPapel = QString::fromUtf8("BAR4*Imprimir modelo desde la página AEAT");
    a.SelloEnControl = true;
    a.NumModelo = kControlModelo303Antiguo;
    a.PeriodoTecleado = true;
    return a;
}

} // namespace

TF70::TF70(QWidget* parent, TReloj reloj) : TVentanaModeloAntiguo(Definicion70(), Antigua70(), parent, std::move(reloj)) {
    setWindowTitle(QString::fromUtf8("Liquidación de I.V.A."));
    for (const char* campo : {"SINACT", "SIREG", "NOREG"})
        CampoModelo(campo)->SetTipoEntrada(TTipoEntrada::TeCheck);
    // In the monthly refund register: yes or no, never both.
    MarcasExcluyentes(CampoModelo("SIREG"), CampoModelo("NOREG"));
    TLogicaBarra& b = Barra1->Logica();
    b.OnDespuesdeLeer = [this, leer = b.OnDespuesdeLeer] {
        if (leer)
            leer();
        leido_ = !Barra1->Logica().LecturaErronea;
        EstadoPapel();
    };
    b.OnDespuesdeBorrar = [this, borrado = b.OnDespuesdeBorrar] {
        if (borrado)
            borrado();
        leido_ = false;
        EstadoPapel();
    };
    b.OnFuncion = [this](int f) {
        if (f == kFuncionPapel && !PapelActivo())
            return;
        FuncionAntigua(f);
    };
    EstadoPapel();
}

bool TF70::PapelActivo() const {
    return leido_ && empresa_.Codigo != 0 && !empresa_.EsSociedad && Ejercicio->Logica().Ve() >= 2013;
}

void TF70::EstadoPapel() {
    TLogicaBarra& b = Barra1->Logica();
    PapelActivo() ? b.ActivarIcono(kFuncionPapel) : b.DesactivarIcono(kFuncionPapel);
    Barra1->Refrescar();
}

void TF70::EmpresaCargada() {
    const TEmpresa303 e = Empresa303Actual();
    e303_.Mensual = empresa_.Codigo != 0 && e.Mensual();
    e303_.DevolucionMensual = empresa_.Codigo != 0 && e.DevolucionMensual;
}

void TF70::AvisarModeloNuevo() {
    calcular_ = platform::dialogos().confirmar(QString::fromUtf8("El modelo 303 no está calculado"),
                                               QString::fromUtf8("¿Desea realizar el cálculo?"), true);
}

TDatosModelo TF70::NuevoModelo(const TClaveModelo& clave) {
    const bool calcular = calcular_;
    calcular_ = false;
    TDatosModelo d = NuevoModelo303Antiguo(clave, empresa_, e303_, reloj_(), calcular);
    if (d.FormaPago != 0 && d.FormaPago != kPagoEfectivo)
        d.IBAN = PrimeraCuentaBancaria();
    return d;
}

QString TF70::CalcularCasilla(int numero, TDatosModelo& d) {
    CasillaModelo303AntiguoCambiada(d, e303_, numero);
    return {};
}

QString TF70::CalcularCampo(const QString& campo, TDatosModelo& d) {
    if (campo == "IMPCOM") {
        CompensacionModelo303AntiguoCambiada(d);
        return {};
    }
    return TVentanaModeloAntiguo::CalcularCampo(campo, d);
}

void TF70::RotularModelo() {
    const QString cuenta = IBANaCCC(empresa_.IBANHacienda, true);
    const bool banco = datos_.FormaPago == kPagoAdeudo || datos_.FormaPago == kPagoDomiciliacion;
    Pagina->Rotular("EtiCCC", banco && datos_.Importe("IMPING") != 0 ? cuenta : QString());
    Pagina->Rotular("EtiCCCDevolver", datos_.Importe("DEV") != 0 ? cuenta : QString());
    Pagina->Rotular("EtiLugarFecha", datos_.FechaEmision != 0 ? FechaenLetra(datos_.FechaEmision) : QString());
}

TFicheroModelo TF70::FicheroModelo(const TDatosModelo& d) {
    return FicheroModelo303Antiguo(d, empresa_, e303_, SalidaEnCurso() == TSalidaModelo::Papel);
}

bool TF70::ImprimirModelo(const TClaveModelo& clave) {
    TSalidaBorrador s;
    if (!ElegirSalida(AsuntoBorrador303Antiguo(clave, e303_.Mensual), s))
        return false;
    return ImprimirBorradorGuardado303Antiguo(clave, empresa_, e303_, s);
}

int TF70::OpcionDeEjercicio(int ejercicio) const {
    return ejercicio > kUltimoAnoModelo303Antiguo ? kOpcionModelo303 : 0;
}

int TF70::AnoLimiteModelo() const {
    return e303_.Mensual ? ParametrosActual().AnoAnuales : ParametrosActual().AnoTrimestrales;
}

QStringList TF70::ComprobarPeriodo(int periodo) const {
    // Before the company is known any month is taken.
    if (periodo <= (empresa_.Codigo == 0 ? 12 : UltimoPeriodo()))
        return {};
    return {QStringLiteral("Periodo incorrecto"), QString()};
}

void TF70::EjercicioCambiado(int) {
    leido_ = false;
    EstadoPapel();
}

QWidget* CrearF70(QWidget* propietario) { return new TF70(propietario); }
