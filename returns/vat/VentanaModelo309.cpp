#include "returns/vat/VentanaModelo309.h"

#include "returns/vat/DomicilioPagina.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"

namespace {

TDefinicionModelo Definicion309() {
    TDefinicionModelo d;
    d.NumeroModelo = kNumeroModelo309;
    d.AvisoGrabado = QString::fromUtf8(kModeloGrabado);
    d.Fichero = kFicheroTablaModelo309;
    d.Opcion = kOpcionModelo309;
    d.PrimerAno = kPrimerAnoModelo309;
    d.ProyectoMaqueta = "MODELO309";
    d.InformeMaqueta = "Modelo309";
    d.Casillas = &CasillasModelo309();
    d.Controles = ControlesModelo309();
    d.PrimerFoco = "TEX1";
    d.PasoParametros = 8;
    // No paper pre-declaration: the file and the listings only.
    d.SinPredeclaracion = true;
    // The summary heads boxes 1, 2 and 3 as the withholding returns do (box
    // 1 is an amount here: it is listed as one).
    d.ColumnasResumen = {{"CAS1", QString::fromUtf8("Nº Perceptores")}, {"CAS2", "Base"}, {"CAS3", "Retenciones"}};
    return d;
}

} // namespace

TFModelo309::TFModelo309(QWidget* parent, TReloj reloj) : TVentanaDesde2012<TVentanaModelo>(Definicion309(), parent, std::move(reloj)) {
    setObjectName("F18");
    Periodo->SetItems(ItemsPeriodo309());
    Periodo->adjustSize();
    for (int n = 1; n <= 12; ++n)
        Check(n)->SetTipoEntrada(TTipoEntrada::TeCheck);
    Texto(1)->SetMayusculas(true);
}

TDatosModelo TFModelo309::NuevoModelo(const TClaveModelo& clave) {
    return NuevoModelo309(clave, empresa_, PrimeraCuentaBancaria(), reloj_());
}

QString TFModelo309::CalcularCasilla(int numero, TDatosModelo& d) {
    CasillaModelo309Cambiada(d, numero);
    return {};
}

void TFModelo309::PeriodoTecleado() {
    const QString no = ComprobarPeriodo309(Periodo->Logica().Ve());
    if (no.isEmpty())
        return;
    platform::dialogos().aviso(no, QString());
    Periodo->SetValor(0);
    Periodo->Foco();
}

void TFModelo309::RotularModelo() { RotularDomicilio(*Pagina, empresa_); }

bool TFModelo309::ImprimirModelo(const TClaveModelo& clave) {
    return ImprimirBorradorGuardado309(clave, empresa_);
}

QWidget* CrearFModelo309(QWidget* propietario) { return new TFModelo309(propietario); }
