/*
 * Computes, checks and exports the nineteen boxes of a quarterly return 130 in the 2015 design. A
 * new return starts with the boxes the engine works out; after that a typed box goes through
 * CasillaModelo130Cambiada, which refuses what breaks a limit and reruns CalcularModelo130Desde
 * from the first step that box feeds. The boxes and RESNEG, kept in the TDatosModelo, are the
 * shared state, and a step reads what the earlier ones stored, so their order must hold. The
 * writer's record and the draft copy that state and add the marks of the result.
 */
#include "returns/instalments/NucleoModelo130.h"

#include "common/Identificadores.h"
#include "data/Moneda.h"
#include "output/FicheroAEAT.h"
#include "returns/comun/CalculodeModelos.h"
#include "returns/instalments/Trimestrales.h"

#include <algorithm>

namespace {

// The 2015 design is in euros: every derived box to the cent.
double R(double v) { return RedondearMoneda(v, MoEuros); }

} // namespace

// Boxes 1 to 19 carry their own number as writer position; IMPING, RESNEG and JUS carry -1, which
// is how the record builders leave them out. Boxes 15 and 16 are not marked as calculated,
// although the chain fills them, since a typed value is accepted too.
const TTablaCasillas& CasillasModelo130() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        const QList<int> calculadas{3, 4, 7, 9, 11, 12, 14, 17, 19};
        for (int n = 1; n <= 19; ++n)
            c << TCasillaModelo{n,
                                QStringLiteral("CAS%1").arg(n),
                                TValorCasilla::Importe,
                                QStringLiteral("EtiCasilla%1").arg(n),
                                n,
                                calculadas.contains(n),
                                n >= 13 && n <= 17 ? 12 : 10};
        c << TCasillaModelo{0, "IMPING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 10};
        c << TCasillaModelo{0, "RESNEG", TValorCasilla::Importe, QString(), -1, true, 12};
        c << TCasillaModelo{0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
        return c;
    }();
    return t;
}

double DeduccionVivienda130(const TDatosModelo& d, const TViviendaAnteriores& anteriores) {
    auto c = [&d](int n) { return d.Casilla(n); };
    if (!anteriores || d.Clave.Ejercicio < 2009 || c(14) <= 0)
        return 0;
    // With boxes 3 and 8 adding up to 10000 the deduction starts at 200; if box 14 is 150 and box
    // 15 is 0, it drops to 150.
    double v = R(R(c(3) + c(8)) * 2 / 100);
    if (R(c(15) + v) > c(14))
        v = R(c(14) - c(15));
    // The earlier quarters are read only when box 3 is 0. Then, with a limit of 660.14, 600
    // already taken cuts a deduction of 200 to 60.14.
    if (c(3) != 0) {
        v = std::min(v, kLimiteVivienda);
    } else {
        const double antes = anteriores();
        if (R(v + antes) > kLimiteVivienda)
            v = R(kLimiteVivienda - antes);
    }
    // A negative box 3, or earlier quarters above the limit, would otherwise give a negative
    // deduction and raise box 17.
    return std::max(v, 0.0);
}

// A start at paso runs that step and all later ones. The lambdas work on d itself, so a step sees
// the rounded boxes just stored. Starting too late leaves old totals standing; starting too early
// overwrites a typed box 15 or 16.
void CalcularModelo130Desde(TDatosModelo& d, int paso, const TViviendaAnteriores& vivienda) {
    auto c = [&d](int n) { return d.Casilla(n); };
    auto poner = [&d](int n, double v) { d.PonerCasilla(n, R(v)); };
    if (paso <= 1)
        poner(3, c(1) - c(2));
    if (paso <= 2)
        poner(4, c(3) < 0 ? 0 : c(3) * 20 / 100);
    if (paso <= 3)
        poner(7, c(4) - c(5) - c(6));
    if (paso <= 4)
        poner(9, c(8) * 2 / 100);
    if (paso <= 5)
        poner(11, c(9) - c(10));
    if (paso <= 6) {
        poner(12, c(7) + c(11));
        if (c(12) < 0)
            poner(12, 0);
    }
    if (paso <= 7)
        poner(14, c(12) - c(13));
    // Box 15 takes the pending negatives as far as box 14 allows: 300 pending against 200 gives
    // 200, 50 pending gives 50. RESNEG is not reduced here, so running the step again gives the
    // same amount.
    if (paso <= 8) {
        const double negativos = d.Importe("RESNEG");
        double c15 = 0;
        if (negativos != 0 && c(14) > 0)
            c15 = R(negativos - c(14)) > 0 ? c(14) : negativos;
        poner(15, c15);
    }
    if (paso <= 9)
        poner(16, DeduccionVivienda130(d, vivienda));
    if (paso <= 10)
        poner(17, c(14) - c(15) - c(16));
    poner(19, c(17) - c(18));
    d.PonerImporte("IMPING", c(19) >= 0 ? c(19) : 0);
}

// Checks come before the recomputation, so a refused value is already 0 when the chain reads it. A
// box without a case here, such as a derived one, changes nothing.
QString CasillaModelo130Cambiada(TDatosModelo& d, int numero, const TViviendaAnteriores& vivienda) {
    QString aviso;
    int paso = 0;
    switch (numero) {
    case 1:
    case 2:
    case 5:
    case 6:
        paso = 1;
        break;
    case 8:
        paso = 4;
        break;
    case 10:
        paso = 5;
        break;
    case 13:
        if (const QString a = ComprobarModelo130(d); !a.isEmpty()) {
            aviso = a;
            d.PonerCasilla(13, 0);
        }
        paso = 7;
        break;
    case 15:
    case 16:
        if (R(d.Casilla(15) + d.Casilla(16)) > d.Casilla(14)) {
            aviso = QStringLiteral("El importe no puede superar el de la casilla 14");
            d.PonerCasilla(numero, 0);
        }
        // Box 15 starts past the step that would replace it, but has box 16 worked out again; box
        // 16 starts one step later, so its typed value stands.
        paso = numero == 15 ? 9 : 10;
        break;
    case 18:
        paso = 11;
        break;
    default:
        return {};
    }
    CalcularModelo130Desde(d, paso, vivienda);
    return aviso;
}

QString ComprobarModelo130(const TDatosModelo& d) {
    if (d.Casilla(13) > d.Casilla(12))
        return QStringLiteral("El importe no puede superar el de la casilla 12");
    return {};
}

// A result of -50 is to deduct in quarter 2 and negative in quarter 4; a positive result sets
// neither mark.
TMarcasModelo130 MarcasModelo130(const TDatosModelo& d) {
    TMarcasModelo130 m;
    const double r = d.Casilla(19);
    if (r == 0 || (r < 0 && d.Clave.Periodo == 4))
        m.Negativa = true;
    else if (r < 0)
        m.ADeducir = true;
    return m;
}

TDatosModelo NuevoModelo130(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy) {
    TDatosModelo d;
    d.Clave = clave;
    for (const TCasillaModelo& c : CasillasModelo130())
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString()) : QVariant(0.0);
    d.FormaPago = e.ModalidadPagoAEAT == 0 ? kPagoDomiciliacion : e.ModalidadPagoAEAT;
    if (d.FormaPago != kPagoEfectivo)
        d.IBAN = ibanPrimero;
    d.FechaEmision = FechaEntera(hoy);
    ParametrosModelo130 p;
    p.Empresa = clave.Empresa;
    p.Socio = clave.Socio;
    p.Ejercicio = clave.Ejercicio;
    p.Periodo = clave.Periodo;
    p.TipoDeclaracion = clave.TipoDeclaracion;
    p.Fichero130 = kFicheroTablaModelo130;
    p.NoMensajeModelo = false; // "Calculando modelo 130" while the earlier quarters are read
    const Resultado_Modelo130 r = CalcularModelo130(p);
    // The engine's boxes are indexed by box number and taken as they come; the chain is not run
    // here.
    for (int n = 1; n <= 19; ++n)
        d.PonerCasilla(n, r.Casilla[size_t(n)]);
    d.PonerImporte("RESNEG", r.RNegativos);
    d.PonerImporte("IMPING", r.CIngreso);
    return d;
}

// Company 12, partner 3, a complementary return of quarter 1 of 2015 gives
// NRC130_12_3_C130_2015_1T.TXT.
QString NombreFicheroNRC130(const TClaveModelo& clave) {
    QString n = "NRC130_" + QString::number(clave.Empresa) + "_";
    if (clave.TieneSocio() && clave.Socio != kSocioEmpresa)
        n += QString::number(clave.Socio) + "_";
    if (clave.TipoDeclaracion == kDeclaracionComplementaria)
        n += "C";
    return n + "130_" + QString::number(clave.Ejercicio) + "_" + QString::number(clave.Periodo) + "T.TXT";
}

RegistroModelo130 RegistroFicheroModelo130(const TDatosModelo& d, const TEmpresaModelo& e,
                                           const QString& carpeta) {
    RegistroModelo130 r;
    InicializarRegistroModelo130(r);
    CabeceraFicheroTrimestral(r, kNumeroModelo130, d, e, carpeta);
    // In this record a box sits at its own number; the draft counts from 0, hence its -1.
    for (const TCasillaModelo& c : CasillasModelo130())
        if (c.Escritor > 0)
            r.Casillas[size_t(c.Escritor)] = d.Importe(c.Campo);
    const TMarcasModelo130 m = MarcasModelo130(d);
    r.Negativa = m.Negativa;
    r.MarcaDeducir = m.ADeducir;
    return r;
}

RegistroModeloNRC RegistroNRCModelo130(const TDatosModelo& d, const RegistroModelo130& r,
                                       const QString& carpeta) {
    return RegistroNRCTrimestral(d, kNumeroModelo130, NombreFicheroNRC130(d.Clave), r, carpeta);
}

TFicheroModelo FicheroModelo130(const TDatosModelo& d, const TEmpresaModelo& e) {
    // The callback holds copies of d and e, so it does not depend on the caller's objects staying
    // alive.
    return FicheroTrimestral<RegistroModelo130>(
        kNumeroModelo130, d, kPrimerAnoModelo130,
        [d, e](const QString& carpeta) { return RegistroFicheroModelo130(d, e, carpeta); }, GenerarFicheroModelo130,
        GenerarFicheroModelo130_2015, NombreFicheroNRC130(d.Clave));
}

RegistroBorrador130 RegistroBorradorModelo130(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador130 r;
    InicializarRegistroBorrador130(r);
    const TMarcasModelo130 m = MarcasModelo130(d);
    LlenarBorradorTrimestral(r, d, e, m.Negativa, m.ADeducir);
    // Mailed from the display: to the company, with the return's subject.
    r.eMail = e.EMail;
    r.Asunto = AsuntoBorradorModelo(130, d.Clave);
    for (const TCasillaModelo& c : CasillasModelo130())
        if (c.Escritor > 0)
            r.Casilla[size_t(c.Escritor - 1)] = d.Importe(c.Campo);
    return r;
}

bool ImprimirBorradorGuardado130(const TClaveModelo& clave, const TEmpresaModelo& e, TModosImpresion modo) {
    return ImprimirGuardadoTrimestral<RegistroBorrador130>(
        kFicheroTablaModelo130, CasillasModelo130(), clave, modo,
        [&e](const TDatosModelo& d) { return RegistroBorradorModelo130(d, e); }, ImprimirBorradorModelo130);
}
