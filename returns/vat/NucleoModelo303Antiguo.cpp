/*
 * Turns the boxes of a return 303 of the exercises up to 2013 into its result, and then into the
 * records that its file writer and its draft printer take. A return travels as a TDatosModelo,
 * filled empty by NuevoModelo303Antiguo or from the table by LeerModelo. An edited box goes
 * through CasillaModelo303AntiguoCambiada to the calculation, which stores the totals and the
 * outcome back in the same object. The record functions copy what they find there and compute no
 * box, so the calculation has to be up to date before they run. The static tables are built once
 * and then only read.
 */
#include "returns/vat/NucleoModelo303Antiguo.h"

#include "common/Identificadores.h"
#include "data/Acceso.h"
#include "data/Moneda.h"

namespace {

// Rounding each stored total keeps binary residue out of it: 0.1 + 0.2 - 0.3 leaves about 5.6e-17,
// which the sign test on box 48 would otherwise take for an amount to pay.
double R(double v) { return RedondearMoneda(v, MoEuros); }

bool EsTasa(int n) { return n == 2 || n == 5 || n == 8 || n == 11 || n == 14 || n == 17 || n == 39; }

// A row is three boxes, base, rate and quota, so the multiples of 3 are quotas: 7 and 8 pass, 9
// does not.
bool EsBaseOTasa(int n) { return n >= 1 && n <= 17 && n % 3 != 0; }

// The boxes whose exit computes the return.
bool EntraEnCalculo(int n) {
    // The bases and rates of boxes 1 to 17 are absent because the caller has already caught them
    // with EsBaseOTasa.
    static const QList<int> c{3,  6,  9,  12, 15, 18, 20, 23, 25, 27, 29, 31,
                              33, 34, 35, 36, 38, 39, 40, 41, 42, 43, 44, 47};
    return c.contains(n);
}

} // namespace

TClaveModelo Clave303Antigua(int ejercicio, int periodo, int empresa) {
    TClaveModelo k;
    k.Ejercicio = ejercicio;
    k.Periodo = periodo;
    k.Empresa = empresa;
    // The two flags settle which parts Valores() gives and in what order, and the search for the
    // previous period relies on that matching the key of the table.
    k.ConTipo = false;
    k.EmpresaAlFinal = true;
    return k;
}

const TTablaCasillas& CasillasModelo303Antiguo() {
    static const TTablaCasillas t = [] {
        // The row quotas (3, 6, 9 and so on) are left out: a quota typed by hand stays until the
        // base or rate of its row changes.
        static const QList<int> calculadas{21, 37, 38, 40, 46, 47, 48};
        TTablaCasillas c;
        for (int n = 1; n <= 48; ++n)
            c << TCasillaModelo{n,
                                QStringLiteral("CAS%1").arg(n),
                                TValorCasilla::Importe,
                                // Box 47 is kept and filed but not shown.
                                n == 47 ? QString() : QStringLiteral("EtiCasilla%1").arg(n),
                                n,
                                calculadas.contains(n),
                                EsTasa(n) ? 3 : 12};
        // Entries with number 0 are reached by field name instead of box number. IMPCOM is the one
        // amount here not flagged as calculated, since the user may type over it.
        c << TCasillaModelo{0, "IMPING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 12};
        c << TCasillaModelo{0, "IMPCOM", TValorCasilla::Importe, "EtiACompensar", -1, false, 12};
        c << TCasillaModelo{0, "DEV", TValorCasilla::Importe, "EtiADevolver", -1, true, 12};
        c << TCasillaModelo{0, "SINACT", TValorCasilla::Texto, "EtiSinActividad", -1, true, 1};
        c << TCasillaModelo{0, "SIREG", TValorCasilla::Texto, "EtiSi", -1, false, 1};
        c << TCasillaModelo{0, "NOREG", TValorCasilla::Texto, "EtiNo", -1, false, 1};
        return c;
    }();
    return t;
}

// `base` must be the first box of a row: with 1000 in box 7 and 21 in box 8, box 9 gets 210. The
// totals are left to the caller.
void CuotaFila303Antigua(TDatosModelo& d, int base) {
    d.PonerCasilla(base + 2, R(d.Casilla(base) * d.Casilla(base + 1) / 100));
}

// With 1000 in box 21, 1300 in box 37, 50 in box 41 and 0 in boxes 45 and 47, boxes 38 and 40 give
// -300 and boxes 46 and 48 give -350. A quarterly company outside the refund register then carries
// 350 forward in periods 1 to 3 and has it refunded in period 4.
void CalculoModelo303Antiguo(TDatosModelo& d, const TEmpresa303Antigua& e) {
    // Reads `d` afresh at each call, so a total sees the ones stored just above it; the order from
    // box 21 down to 48 matters.
    auto c = [&d](int n) { return d.Casilla(n); };
    d.PonerCasilla(21, R(c(3) + c(6) + c(9) + c(12) + c(15) + c(18) + c(20)));
    d.PonerCasilla(37, R(c(23) + c(25) + c(27) + c(29) + c(31) + c(33) + c(34) + c(35) + c(36)));
    d.PonerCasilla(38, R(c(21) - c(37)));
    // The percentage of the difference is always the whole of it.
    d.PonerCasilla(39, 100);
    d.PonerCasilla(40, R(c(38) * c(39) / 100));
    d.PonerCasilla(46, R(c(40) - c(41) + c(45)));
    d.PonerCasilla(48, R(c(46) - c(47)));
    // All outcomes are cleared first, so that one from an earlier result cannot remain beside the
    // new one. This also drops a carried-forward amount typed by the user.
    d.PonerImporte("IMPING", 0);
    d.PonerImporte("IMPCOM", 0);
    d.PonerImporte("DEV", 0);
    d.Valores["SINACT"] = QString();
    const double resultado = c(48);
    if (resultado > 0)
        d.PonerImporte("IMPING", resultado);
    else if (resultado == 0)
        d.Valores["SINACT"] = QStringLiteral("*");
    else if (e.DevolucionMensual || d.Clave.Periodo == e.UltimoPeriodo())
        d.PonerImporte("DEV", R(-resultado));
    else
        d.PonerImporte("IMPCOM", R(-resultado));
}

void CasillaModelo303AntiguoCambiada(TDatosModelo& d, const TEmpresa303Antigua& e, int numero) {
    // Steps back from base or rate to the base of the row: 8 - 7 % 3 = 7, and 7 - 6 % 3 = 7.
    if (EsBaseOTasa(numero))
        CuotaFila303Antigua(d, numero - (numero - 1) % 3);
    else if (!EntraEnCalculo(numero))
        return;
    CalculoModelo303Antiguo(d, e);
}

// Works from the result already in box 48 and does not run the calculation, which would clear the
// amount just typed. With -350 in box 48, typing 350 sets the refund to 0, and typing 0 brings
// back a refund of 350.
void CompensacionModelo303AntiguoCambiada(TDatosModelo& d) {
    const double resultado = d.Casilla(48);
    if (resultado >= 0) {
        d.PonerImporte("IMPCOM", 0);
    } else if (d.Importe("IMPCOM") > 0) {
        // Carried forward instead of refunded.
        d.PonerImporte("DEV", 0);
    } else {
        d.PonerImporte("IMPCOM", 0);
        d.PonerImporte("DEV", R(-resultado));
    }
}

// Period 1 of 2012 leads to period 4 of 2011 for a quarterly company and to period 12 for a
// monthly one. The present filing frequency is applied to the earlier exercise too.
TClaveModelo ClaveAnterior303Antigua(const TClaveModelo& clave, const TEmpresa303Antigua& e) {
    TClaveModelo k = clave;
    if (clave.Periodo > 1) {
        k.Periodo = clave.Periodo - 1;
    } else {
        k.Ejercicio = clave.Ejercicio - 1;
        k.Periodo = e.UltimoPeriodo();
    }
    return k;
}

double CompensacionAnterior303Antigua(const TClaveModelo& clave, const TEmpresa303Antigua& e) {
    const TClaveModelo k = ClaveAnterior303Antigua(clave, e);
    // The search has to come first: LeerCampo is given no key and reads from the record found
    // here.
    if (!AccesoDatos().BuscarClave(kFicheroModelo303Antiguo, k.Valores()))
        return 0;
    return LeerCampo(kFicheroModelo303Antiguo, QStringLiteral("IMPCOM")).toDouble();
}

// The totals are not computed here, so box 39 and the result are still 0 until
// CalculoModelo303Antiguo runs; `calcular` just brings in box 41.
TDatosModelo NuevoModelo303Antiguo(const TClaveModelo& clave, const TEmpresaModelo& em, const TEmpresa303Antigua& e,
                                   const QDate& hoy, bool calcular) {
    TDatosModelo d;
    d.Clave = clave;
    for (const TCasillaModelo& c : CasillasModelo303Antiguo())
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString()) : QVariant(0.0);
    if (calcular)
        d.PonerCasilla(41, CompensacionAnterior303Antigua(clave, e));
    d.Valores[e.DevolucionMensual ? "SIREG" : "NOREG"] = QStringLiteral("*");
    d.FormaPago = em.ModalidadPagoAEAT;
    d.FechaEmision = FechaEntera(hoy);
    return d;
}

QString NombreFichero303Antiguo(const TClaveModelo& clave) {
    return QStringLiteral("%1_%2_%3.303").arg(clave.Empresa).arg(clave.Periodo).arg(clave.Ejercicio);
}

RegistroModelo303 RegistroFicheroModelo303Antiguo(const TDatosModelo& d, const TEmpresaModelo& em,
                                                  const TEmpresa303Antigua& e, const QString& carpeta, bool papel) {
    RegistroModelo303 r;
    InicializarRegistroModelo303(r);
    r.TipodeProceso = papel ? tpListado : tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFichero303Antiguo(d.Clave);
    r.DevMensual = d.Texto("SIREG") == "*";
    r.Ejercicio = d.Clave.Ejercicio;
    r.TipodePeriodo = e.Mensual ? tpMensual : tpTrimestral;
    r.Periodo = d.Clave.Periodo;
    r.NIF = em.NIF;
    // For a natural person the surnames take the place of the company name, and the first name
    // goes apart in Nombre.
    r.RazonSocial = em.ApellidosFisicas.isEmpty() ? em.Nombre : em.ApellidosFisicas;
    r.Nombre = em.NombreFisicas;
    r.Poblacion = em.Poblacion;
    r.CCC = IBANaCCC(em.IBANHacienda, false);
    for (int n = 1; n <= 48; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    r.ACompensar = d.Importe("IMPCOM");
    r.AIngresar = d.Importe("IMPING");
    r.ADevolver = d.Importe("DEV");
    r.SinActividad = d.Texto("SINACT") == "*";
    r.TipodeIngreso = TipoIngresoModelo(d.FormaPago);
    r.FechaEmision = d.FechaEmision;
    return r;
}

TFicheroModelo FicheroModelo303Antiguo(const TDatosModelo& d, const TEmpresaModelo& em, const TEmpresa303Antigua& e,
                                       bool papel) {
    TFicheroModelo f;
    f.NumeroModelo = 303;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = NombreFichero303Antiguo(d.Clave);
    f.TituloErrores = QString::fromUtf8("Relación de errores");
    f.TablaErrores = QStringLiteral("Errores70");
    // Everything is captured by value, so the writer can run after the caller's objects are gone
    // and works on the return as it was when this was built. The folder is known only at the call.
    f.Escribir = [d, em, e, papel](const QString& carpeta) {
        RegistroModelo303 r = RegistroFicheroModelo303Antiguo(d, em, e, carpeta, papel);
        GenerarFicheroModelo303(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    return f;
}

RegistroBorrador303 RegistroBorradorModelo303Antiguo(const TDatosModelo& d, const TEmpresaModelo& em,
                                                     const TEmpresa303Antigua& e) {
    RegistroBorrador303 r;
    InicializarRegistroBorrador303(r);
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Fecha = d.FechaEmision;
    r.NIF = em.NIF;
    r.Nombre = em.Nombre;
    r.Poblacion = em.Poblacion;
    for (int n = 1; n <= 48; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    r.ACompensar = d.Importe("IMPCOM");
    r.SinActividad = d.Texto("SINACT") == "*";
    r.RegDevolucion = d.Texto("SIREG") == "*";
    const QString cuenta = IBANaCCC(em.IBANHacienda, true);
    // The charge account is filled only when there is an amount to pay and the payment form is
    // above cash; a refund takes the same account whatever the payment form.
    if (d.Importe("IMPING") != 0) {
        r.AIngresar = d.Importe("IMPING");
        if (d.FormaPago > kPagoEfectivo) {
            r.AdeudoenCuenta = true;
            r.CCC = cuenta;
        }
    }
    if (d.Importe("DEV") != 0) {
        r.ADevolver = d.Importe("DEV");
        r.CCCDevolver = cuenta;
    }
    r.Mensual = e.Mensual;
    return r;
}

QString AsuntoBorrador303Antiguo(const TClaveModelo& clave, bool mensual) {
    return AsuntoBorradorModelo(303, clave, mensual);
}

bool ImprimirBorradorGuardado303Antiguo(const TClaveModelo& clave, const TEmpresaModelo& em,
                                        const TEmpresa303Antigua& e, const TSalidaBorrador& s) {
    TDatosModelo d;
    if (!LeerModelo(kFicheroModelo303Antiguo, CasillasModelo303Antiguo(), clave, d))
        return false;
    // The draft shows the stored boxes as they are, with no new calculation.
    RegistroBorrador303 r = RegistroBorradorModelo303Antiguo(d, em, e);
    PonerSalidaBorradorIVA(r, s);
    return ImprimirBorradorModelo303(r);
}
