#include "returns/withholding/NucleoModelo216.h"

#include "returns/comun/Acarreos.h"
#include "returns/withholding/NucleoRetenciones.h"

const TTablaCasillas& CasillasModelo216() {
    static const TTablaCasillas t{
        {1, "CAS1", TValorCasilla::Entero, "EtiCasilla1", -1, false, 5},
        {2, "CAS2", TValorCasilla::Importe, "EtiCasilla2", -1, false, 10},
        {3, "CAS3", TValorCasilla::Importe, "EtiCasilla3", -1, false, 10},
        {4, "CAS4", TValorCasilla::Entero, "EtiCasilla4", -1, false, 5},
        {5, "CAS5", TValorCasilla::Importe, "EtiCasilla5", -1, false, 10},
        {6, "CAS6", TValorCasilla::Importe, "EtiCasilla6", -1, false, 10},
        {7, "CAS7", TValorCasilla::Importe, "EtiIngresar", -1, true, 10},
        {0, "IMPING", TValorCasilla::Importe, "EtiIngresar2", -1, true, 10},
        {0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13},
    };
    return t;
}

void CalcularTotalModelo216(TDatosModelo& d) { PonerResultadoRetenciones(d, 7, d.Casilla(3), 6); }

QString CasillaModelo216Cambiada(TDatosModelo& d, int numero) {
    if (numero < 1 || numero > 6)
        return {};
    const QString aviso = RechazarImporteNegativo(d, numero);
    if (numero == 3 || numero == 6)
        CalcularTotalModelo216(d);
    return aviso;
}

TDatosModelo NuevoModelo216(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy) {
    TDatosModelo d = NuevoModeloRetenciones(CasillasModelo216(), clave, e, ibanPrimero, hoy);
    const Resultado_Modelo216 r =
        CargarResultadoModelo216(clave.Empresa, clave.Ejercicio, clave.Periodo, clave.TipoDeclaracion);
    for (int n : {2, 3, 5, 6, 7})
        d.PonerCasilla(n, r.Casilla[size_t(n)]);
    d.Valores["CAS1"] = int(r.Casilla[1]);
    d.Valores["CAS4"] = int(r.Casilla[4]);
    d.PonerImporte("IMPING", r.CIngreso);
    return d;
}

QString NombreFicheroModelo216(const TClaveModelo& clave, bool mensual) {
    return NombreFicheroModelo(kNumeroModelo216, clave, mensual);
}

QString NombreFicheroNRC216(const TClaveModelo& clave, bool mensual) {
    return NombreFicheroNRCRetenciones(kNumeroModelo216, clave, mensual);
}

RegistroModelo216 RegistroFicheroModelo216(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual,
                                           const QString& carpeta) {
    RegistroModelo216 r;
    InicializarRegistroModelo216(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFicheroModelo216(d.Clave, mensual);
    r.Ejercicio = d.Clave.Ejercicio;
    r.TipodePeriodo = TipoPeriodoRetenciones(mensual);
    r.Periodo = d.Clave.Periodo;
    r.NIF = e.NIF;
    if (d.Clave.Ejercicio < kPrimerAnoSobre216) {
        r.Letras = e.LetrasFiscales;
        r.PersonaContacto = e.PersonaModelos;
        r.TelefonoContacto = e.TelefonoModelos;
        r.FechaEmision = d.FechaEmision;
    }
    r.RazonSocial = e.ApellidosFisicas;
    r.Nombre = NombrePilaFisicas(e);
    r.NumeroRentas1 = int(d.Casilla(1));
    r.Base1 = d.Casilla(2);
    r.Importe1 = d.Casilla(3);
    r.NumeroRentas2 = int(d.Casilla(4));
    r.Base2 = d.Casilla(5);
    r.ADeducir = d.Casilla(6);
    r.AIngresar = d.Casilla(7);
    PagoRegistroRetenciones(r, d);
    return r;
}

TFicheroModelo FicheroModelo216(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual) {
    return FicheroRetenciones(kNumeroModelo216, d, e, mensual, NombreFicheroModelo216(d.Clave, mensual),
                              NombreFicheroNRC216(d.Clave, mensual), [d, e, mensual](const QString& carpeta) {
                                  RegistroModelo216 r = RegistroFicheroModelo216(d, e, mensual, carpeta);
                                  return EscribirRetenciones(r, kPrimerAnoSobre216, GenerarFicheroModelo216, GenerarFicheroModelo216_2015);
                              });
}

RegistroBorrador216 RegistroBorradorModelo216(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual) {
    RegistroBorrador216 r;
    InicializarRegistroBorrador216(r);
    CabeceraBorradorRetenciones(r, d, e, mensual);
    r.Casilla1 = int(d.Casilla(1));
    r.Casilla2 = d.Casilla(2);
    r.Casilla3 = d.Casilla(3);
    r.Casilla4 = int(d.Casilla(4));
    r.Casilla5 = d.Casilla(5);
    r.Casilla6 = d.Casilla(6);
    r.AIngresar = d.Importe("IMPING");
    return r;
}

bool ImprimirBorradorGuardado216(const TClaveModelo& clave, const TEmpresaModelo& e, bool mensual,
                                 TModosImpresion modo) {
    return ImprimirGuardadoRetenciones<RegistroBorrador216>(
        kFicheroTablaModelo216, CasillasModelo216(), clave, modo,
        [&](const TDatosModelo& d) { return RegistroBorradorModelo216(d, e, mensual); }, ImprimirBorradorModelo216);
}
