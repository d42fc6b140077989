#include "returns/withholding/NucleoModelo123.h"

#include "returns/comun/Acarreos.h"
#include "returns/withholding/NucleoRetenciones.h"

const TTablaCasillas& CasillasModelo123() {
    static const TTablaCasillas t{
        {1, "CAS1", TValorCasilla::Entero, "EtiPerceptores", -1, false, 3},
        {2, "CAS2", TValorCasilla::Importe, "EtiBase", -1, false, 10},
        {3, "CAS3", TValorCasilla::Importe, "EtiRetenciones", -1, false, 10},
        {4, "CAS4", TValorCasilla::Importe, "EtiIngresosAnteriores", -1, false, 10},
        {5, "CAS5", TValorCasilla::Importe, "EtiRegularizacion", -1, false, 10},
        {6, "CAS6", TValorCasilla::Importe, "EtiTotalRetenciones", -1, true, 10},
        {7, "CAS7", TValorCasilla::Importe, "EtiADeducir", -1, false, 10},
        {8, "CAS8", TValorCasilla::Importe, "EtiResultado", -1, true, 10},
        {0, "IMPING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 10},
        {0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13},
    };
    return t;
}

void CalcularTotalModelo123(TDatosModelo& d) {
    d.PonerCasilla(6, RedondearEuros(d.Casilla(3) + d.Casilla(5)));
    PonerResultadoRetenciones(d, 8, d.Casilla(6), 7);
}

QString CasillaModelo123Cambiada(TDatosModelo& d, int numero) {
    if (numero < 1 || numero > 7 || numero == 6)
        return {};
    const QString aviso = RechazarImporteNegativo(d, numero);
    if (numero == 3 || numero == 5 || numero == 7)
        CalcularTotalModelo123(d);
    return aviso;
}

TDatosModelo NuevoModelo123(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy) {
    TDatosModelo d = NuevoModeloRetenciones(CasillasModelo123(), clave, e, ibanPrimero, hoy);
    const Resultado_Modelo123 r =
        CargarResultadoModelo123(clave.Empresa, clave.Ejercicio, clave.Periodo, clave.TipoDeclaracion);
    for (int n = 2; n <= 8; ++n)
        d.PonerCasilla(n, r.Casilla[size_t(n)]);
    d.Valores["CAS1"] = int(r.Casilla[1]);
    d.PonerImporte("IMPING", r.CIngreso);
    return d;
}

QString NombreFicheroModelo123(const TClaveModelo& clave, bool mensual) {
    return NombreFicheroModelo(kNumeroModelo123, clave, mensual);
}

QString NombreFicheroNRC123(const TClaveModelo& clave) {
    return QStringLiteral("%1_%2_%3_123.TXT").arg(clave.Empresa).arg(clave.Periodo).arg(clave.Ejercicio);
}

RegistroModelo123 RegistroFicheroModelo123(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual,
                                           const QString& carpeta) {
    RegistroModelo123 r;
    InicializarRegistroModelo123(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFicheroModelo123(d.Clave, mensual);
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.TipodePeriodo = TipoPeriodoRetenciones(mensual);
    r.NIF = e.NIF;
    r.RazonSocial = e.ApellidosFisicas;
    r.Nombre = NombrePilaFisicas(e);
    if (d.Clave.Ejercicio < kPrimerAnoSobre123) {
        r.Letras = e.LetrasFiscales;
        r.Administracion = e.AdminHacienda;
        DomicilioRetenciones(r, e);
        r.PersonaContacto = e.PersonaModelos;
        r.TelefonoContacto = e.TelefonoModelos;
        r.FechaEmision = d.FechaEmision;
    }
    r.Perceptores = int(d.Casilla(1));
    r.Base = d.Casilla(2);
    r.Retencion = d.Casilla(3);
    r.Ingresos = d.Casilla(4);
    r.Regularizacion = d.Casilla(5);
    r.Suma = d.Casilla(6);
    r.ADeducir = d.Casilla(7);
    r.AIngresar = d.Casilla(8);
    PagoRegistroRetenciones(r, d);
    return r;
}

TFicheroModelo FicheroModelo123(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual) {
    return FicheroRetenciones(kNumeroModelo123, d, e, mensual, NombreFicheroModelo123(d.Clave, mensual),
                              NombreFicheroNRC123(d.Clave), [d, e, mensual](const QString& carpeta) {
                                  RegistroModelo123 r = RegistroFicheroModelo123(d, e, mensual, carpeta);
                                  return EscribirRetenciones(r, kPrimerAnoSobre123, GenerarFicheroModelo123, GenerarFicheroModelo123_2015);
                              });
}

RegistroBorrador123 RegistroBorradorModelo123(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual) {
    RegistroBorrador123 r;
    InicializarRegistroBorrador123(r);
    CabeceraBorradorRetenciones(r, d, e, mensual);
    r.Poblacion = e.Poblacion;
    r.Perceptores = int(d.Casilla(1));
    r.Base = d.Casilla(2);
    r.Retencion = d.Casilla(3);
    r.Ingresos = d.Casilla(4);
    r.Regularizacion = d.Casilla(5);
    r.TotalRetenciones = d.Casilla(6);
    r.ADeducir = d.Casilla(7);
    r.AIngresar = d.Casilla(8);
    return r;
}

bool ImprimirBorradorGuardado123(const TClaveModelo& clave, const TEmpresaModelo& e, bool mensual,
                                 TModosImpresion modo) {
    return ImprimirGuardadoRetenciones<RegistroBorrador123>(
        kFicheroTablaModelo123, CasillasModelo123(), clave, modo,
        [&](const TDatosModelo& d) { return RegistroBorradorModelo123(d, e, mensual); }, ImprimirBorradorModelo123);
}
