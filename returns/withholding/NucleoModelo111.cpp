/*
 * Defines the boxes of return 111, keeps its totals in step with the typed boxes and copies them
 * into the records for the agency file and the draft. A return starts in NuevoModelo111 or is read
 * back from storage, and typed changes pass through CasillaModelo111Cambiada, which recomputes the
 * totals. The record builders only copy boxes 28, 29 and 30 and IMPING, so the totals must be up
 * to date before they run. Box numbers follow one pattern throughout: line k holds boxes 3k-2,
 * 3k-1 and 3k.
 */
#include "returns/withholding/NucleoModelo111.h"

#include "returns/comun/CalculodeModelos.h"
#include "returns/withholding/NucleoRetenciones.h"

namespace {

// True for the third box of a line: 6 and 27 pass, 7 does not. Box 30 is also a multiple of 3 but
// is the result, which is why the upper bound matters.
bool EsRetencion111(int n) { return n >= 3 && n <= 27 && n % 3 == 0; }

} // namespace

// Built on the first call and shared from then on, so the reference stays valid for the rest of
// the run. NuevoModelo111 relies on finding numbers 1 to 30 here without gaps.
const TTablaCasillas& CasillasModelo111() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        for (int linea = 1; linea <= 9; ++linea) {
            const int n = 3 * linea - 2;
            c << TCasillaModelo{n, QStringLiteral("CAS%1").arg(n), TValorCasilla::Entero,
                                QStringLiteral("EtiPerceptores%1").arg(linea), -1, false, 5};
            c << TCasillaModelo{n + 1, QStringLiteral("CAS%1").arg(n + 1), TValorCasilla::Importe,
                                QStringLiteral("EtiPercepciones%1").arg(linea), -1, false, 10};
            c << TCasillaModelo{n + 2, QStringLiteral("CAS%1").arg(n + 2), TValorCasilla::Importe,
                                QStringLiteral("EtiRetenciones%1").arg(linea), -1, false, 10};
        }
        c << TCasillaModelo{28, "CAS28", TValorCasilla::Importe, "EtiTotalLiquidacion1", -1, true, 12};
        c << TCasillaModelo{29, "CAS29", TValorCasilla::Importe, "EtiDeducciones", -1, false, 12};
        c << TCasillaModelo{30, "CAS30", TValorCasilla::Importe, "EtiTotalLiquidacion2", -1, true, 12};
        // Entries numbered 0 are not boxes of the form. They share that number, so they can only
        // be told apart by field name, as IMPING is when the result is stored.
        c << TCasillaModelo{0, "IMPING", TValorCasilla::Importe, "EtiTotalLiquidacion3", -1, true, 10};
        c << TCasillaModelo{0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
        c << TCasillaModelo{0, "EJECON", TValorCasilla::Texto, QString(), -1, true, 5};
        c << TCasillaModelo{0, "SER", TValorCasilla::Texto, QString(), -1, true, 5};
        c << TCasillaModelo{0, "DOC", TValorCasilla::Entero, QString(), -1, true, 5};
        return c;
    }();
    return t;
}

void CalcularTotalModelo111(TDatosModelo& d) {
    double total = 0;
    for (int n = 3; n <= 27; n += 3)
        total += d.Casilla(n);
    // Box 28 has to be stored before the next step, which reads it back: the result then starts
    // from the rounded total and not from the raw sum. With 100 and 50 withheld and 30 in box 29,
    // box 28 is 150 and box 30 is 120.
    d.PonerCasilla(28, RedondearEuros(total));
    PonerResultadoRetenciones(d, 30, d.Casilla(28), 29);
}

QString CasillaModelo111Cambiada(TDatosModelo& d, int numero) {
    // Box 28 is computed and box 30 lies outside the range, so neither is handled as a typed
    // change.
    if (numero < 1 || numero > 29 || numero == 28)
        return {};
    // The check comes before the recalculation, so the totals are taken from what it leaves in the
    // box. The totals are recomputed even when there is a notice to return. Recipients and amounts
    // paid do not enter the total.
    const QString aviso = RechazarImporteNegativo(d, numero);
    if (EsRetencion111(numero) || numero == 29)
        CalcularTotalModelo111(d);
    return aviso;
}

TDatosModelo NuevoModelo111(const TClaveModelo& clave, const QString& ibanPrimero, const QDate& hoy,
                            bool mensual) {
    // An empty company is passed because the payment form of this first version is replaced
    // further down by the one from the shared calculation.
    TDatosModelo d = NuevoModeloRetenciones(CasillasModelo111(), clave, TEmpresaModelo{}, ibanPrimero, hoy);
    ParametrosModelo111 p;
    p.Empresa = clave.Empresa;
    p.Ejercicio = clave.Ejercicio;
    p.Periodo = clave.Periodo;
    p.TipoDeclaracion = clave.TipoDeclaracion;
    p.CalculoMensual = mensual;
    p.Fichero111 = kFicheroTablaModelo111;
    p.NoMensajeModelo = true;
    const Resultado_Modelo111 r = CalcularModelo111(p);
    for (int n = 1; n <= 30; ++n) {
        // The result is used without a null check, which holds only while the table has all the
        // numbers from 1 to 30. The calculation's array is indexed by box number, so its element 0
        // is not read.
        const TCasillaModelo* c = BuscarCasilla(CasillasModelo111(), n);
        // The table's type decides what is stored: recipients (boxes 1, 4, 7 up to 25) as whole
        // numbers, the other boxes as amounts.
        d.Valores[c->Campo] = c->Valor == TValorCasilla::Entero ? QVariant(int(r.Casilla[size_t(n)]))
                                                                : QVariant(r.Casilla[size_t(n)]);
    }
    d.PonerImporte("IMPING", r.CIngreso);
    d.FormaPago = r.FormaPago;
    // The payment form is known only after the calculation, so an account already placed in the
    // return is removed here if the payment turns out to be in cash.
    if (d.FormaPago == kPagoEfectivo)
        d.IBAN.clear();
    return d;
}

QString NombreFicheroModelo111(const TClaveModelo& clave, bool mensual) {
    return NombreFicheroModelo(kNumeroModelo111, clave, mensual);
}

QString NombreFicheroNRC111(const TClaveModelo& clave, bool mensual) {
    return NombreFicheroNRCRetenciones(kNumeroModelo111, clave, mensual);
}

RegistroModelo111 RegistroFicheroModelo111(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual,
                                           bool papel, const QString& carpeta) {
    // The record is initialised first, so the fields skipped below for later exercises keep their
    // initial values.
    RegistroModelo111 r;
    InicializarRegistroModelo111(r);
    r.TipodeProceso = papel ? tpListado : tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFicheroModelo111(d.Clave, mensual);
    r.Ejercicio = d.Clave.Ejercicio;
    r.TipodePeriodo = TipoPeriodoRetenciones(mensual);
    r.Periodo = d.Clave.Periodo;
    r.NIF = e.NIF;
    r.ApellidoFisicas = e.ApellidosFisicas;
    r.NombreFisicas = NombrePilaFisicas(e);
    // Company name, address, contact and issue date are filled only for exercises before the
    // envelope design: 2015 gets them, 2016 does not.
    if (d.Clave.Ejercicio < kPrimerAnoSobre111) {
        r.Letras = e.LetrasFiscales;
        r.Administracion = e.AdminHacienda;
        r.RazonSocial = e.Nombre;
        DomicilioRetenciones(r, e);
        r.PersonaContacto = e.PersonaModelos;
        r.TelefonoContacto = e.TelefonoModelos;
        r.Negativa = d.Importe("IMPING") == 0;
        r.FechaEmision = d.FechaEmision;
    }
    for (int k = 1; k <= 9; ++k) {
        r.Perceptores[size_t(k)] = int(d.Casilla(3 * k - 2));
        r.Percepciones[size_t(k)] = d.Casilla(3 * k - 1);
        r.Retenciones[size_t(k)] = d.Casilla(3 * k);
    }
    r.TotRetenciones = d.Casilla(28);
    r.ADeducir = d.Casilla(29);
    r.AIngresar = d.Casilla(30);
    PagoRegistroRetenciones(r, d);
    return r;
}

TFicheroModelo FicheroModelo111(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual, bool papel) {
    // The return and the company are captured by value, so the writing function can run later
    // without depending on the caller's objects. The record is built only then, when the folder is
    // known. A paper run passes an empty payment request name.
    return FicheroRetenciones(
        kNumeroModelo111, d, e, mensual, NombreFicheroModelo111(d.Clave, mensual),
        papel ? QString() : NombreFicheroNRC111(d.Clave, mensual), [d, e, mensual, papel](const QString& carpeta) {
            RegistroModelo111 r = RegistroFicheroModelo111(d, e, mensual, papel, carpeta);
            return EscribirRetenciones(r, kPrimerAnoSobre111, GenerarFicheroModelo111, GenerarFicheroModelo111_2015);
        });
}

RegistroBorrador111 RegistroBorradorModelo111(const TDatosModelo& d, const TEmpresaModelo& e, bool mensual) {
    RegistroBorrador111 r;
    InicializarRegistroBorrador111(r);
    CabeceraBorradorRetenciones(r, d, e, mensual);
    r.Poblacion = e.Poblacion;
    for (int k = 1; k <= 9; ++k) {
        r.Perceptores[size_t(k - 1)] = int(d.Casilla(3 * k - 2));
        r.Bases[size_t(k - 1)] = d.Casilla(3 * k - 1);
        r.Retenciones[size_t(k - 1)] = d.Casilla(3 * k);
    }
    r.TotalRetenciones = d.Casilla(28);
    r.ADeducir = d.Casilla(29);
    // Taken from IMPING, where the file record takes box 30. CalcularTotalModelo111 derives both
    // from the same subtraction, so the draft and the file agree only if it has run after the last
    // change.
    r.AIngresar = d.Importe("IMPING");
    return r;
}

bool ImprimirBorradorGuardado111(const TClaveModelo& clave, const TEmpresaModelo& e, bool mensual,
                                 TModosImpresion modo) {
    // The record builder captures by reference, so it must be used before this call returns. It
    // receives the return read from storage, and unsaved changes in a window are not printed.
    return ImprimirGuardadoRetenciones<RegistroBorrador111>(
        kFicheroTablaModelo111, CasillasModelo111(), clave, modo,
        [&](const TDatosModelo& d) { return RegistroBorradorModelo111(d, e, mensual); }, ImprimirBorradorModelo111);
}
