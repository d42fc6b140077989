/*
 * Holds the fields of return 309 in a TDatosModelo, recomputes its boxes and turns them into a
 * file record or a draft record. One static table of fields drives both the empty return and the
 * reading of a stored one, and the other functions reach the values through the same names, a
 * prefix plus a number. A changed box enters through CasillaModelo309Cambiada, which runs quota,
 * box 22, box 24 and amount to pay in that order, because each step reads the result of the one
 * before. The record functions copy what the boxes hold without recomputing, so the arithmetic
 * must have run earlier.
 */
#include "returns/vat/NucleoModelo309.h"

#include "common/Identificadores.h"
#include "returns/vat/BorradoresVentanaIVA.h"
#include "data/Moneda.h"
#include "returns/comun/Acarreos.h"

namespace {

// Applied to each result before it is stored, so later boxes add the rounded figures and not
// hidden fractions.
double R(double v) { return RedondearMoneda(v, MoEuros); }

// The quota boxes of the seven base-and-rate lines.
constexpr int kCuotas[] = {3, 6, 9, 12, 15, 18, 21};

// The text must be exactly one asterisk; an empty text or any other character counts as not
// marked.
bool Marcada(const TDatosModelo& d, int n) { return d.Texto(QStringLiteral("CHE%1").arg(n)) == "*"; }

} // namespace

// Built on the first call and kept for the life of the program, so the reference may be held. The
// order of the entries is the order of the loops below.
const TTablaCasillas& CasillasModelo309() {
    static const TTablaCasillas t = [] {
        TTablaCasillas c;
        for (int n = 1; n <= 24; ++n) {
            // Boxes 1 to 21 run in triples of base, rate and quota, so the remainder 2 picks the
            // rates 2, 5, 8 up to 20. Box 23 also leaves 2, and the limit of 20 keeps it from
            // being taken for a rate.
            const bool tipo = n <= 20 && n % 3 == 2;
            // Boxes 22 and 24 are the ones flagged as calculated. The quotas are not, because a
            // quota may be typed over and box 22 then follows it.
            c << TCasillaModelo{n,
                                QStringLiteral("CAS%1").arg(n),
                                TValorCasilla::Importe,
                                QStringLiteral("EtiCasilla%1").arg(n),
                                n,
                                n == 22 || n == 24,
                                tipo ? 3 : n == 1 ? 10 : 8};
        }
        // Number 0 marks a field outside the numbered boxes, which is reached by its name.
        c << TCasillaModelo{0, "IMPING", TValorCasilla::Importe, "EtiAIngresar", -1, true, 10};
        c << TCasillaModelo{0, "JUS", TValorCasilla::Texto, "EtiJustificante", -1, false, 13};
        // Widths of the first three texts; the test on n below keeps the index inside the array
        // and gives 40 to the rest.
        const int largos[] = {9, 40, 14};
        for (int n = 1; n <= 14; ++n)
            c << TCasillaModelo{0, QStringLiteral("TEX%1").arg(n), TValorCasilla::Texto,
                                QStringLiteral("EtiTexto%1").arg(n), n, false, n <= 3 ? largos[n - 1] : 40};
        for (int n = 1; n <= 12; ++n)
            c << TCasillaModelo{0, QStringLiteral("CHE%1").arg(n), TValorCasilla::Texto,
                                QStringLiteral("EtiCheck%1").arg(n), n, false, 1};
        const int digitos[] = {6, 4, 9};
        for (int n = 1; n <= 3; ++n)
            c << TCasillaModelo{0, QStringLiteral("ENT%1").arg(n), TValorCasilla::Entero,
                                QStringLiteral("EtiEntero%1").arg(n), n, false, digitos[n - 1]};
        return c;
    }();
    return t;
}

// The loops repeat the ranges of the table above, so a text, mark or number added there needs its
// entry here too.
const QHash<QString, QString>& ControlesModelo309() {
    static const QHash<QString, QString> h = [] {
        QHash<QString, QString> c{{"JUS", "Justificante"}, {"IMPING", "CasillaI"}};
        for (int n = 1; n <= 14; ++n)
            c.insert(QStringLiteral("TEX%1").arg(n), QStringLiteral("Texto%1").arg(n));
        for (int n = 1; n <= 12; ++n)
            c.insert(QStringLiteral("CHE%1").arg(n), QStringLiteral("Check%1").arg(n));
        for (int n = 1; n <= 3; ++n)
            c.insert(QStringLiteral("ENT%1").arg(n), QStringLiteral("Entero%1").arg(n));
        return c;
    }();
    return h;
}

// The separator is a row of the list and can be picked, so it has to be refused by name. Periods 0
// to 4 and 6 pass; 5, 7 and -1 do not.
QString ComprobarPeriodo309(int periodo) {
    if (periodo == kPeriodoSeparador309 || periodo > kPeriodoAnual309 || periodo < 0)
        return QStringLiteral("Periodo incorrecto");
    return {};
}

// The two added rows must stay fifth and sixth, after the four quarters, because the period
// constants 5 and 6 stand for those places.
QStringList ItemsPeriodo309() {
    return ItemsPeriodoModelo(false) << "-----------------" << "OA - Anual";
}

// NombreFichero309 puts this text in the file name, so a period without text would leave that part
// of the name empty.
QString TextoPeriodo309(int periodo) {
    if (periodo == kPeriodoAnual309)
        return QStringLiteral("OA");
    return periodo >= 1 && periodo <= 4 ? QString::number(periodo) + "T" : QString();
}

QString NombrePeriodo309(int periodo) {
    return periodo == kPeriodoAnual309 ? QString::fromUtf8("Declaración anual") : NombreTrimestre(periodo, true);
}

// Reads box 22 as it stands, so a changed quota has to go through Calculo22_309 first. With 100 in
// box 22 and 150 in box 23 the difference is -50 and box 24 gets 0. The amount to pay is read back
// from box 24, which keeps the two equal.
void CalculoModelo309(TDatosModelo& d) {
    const double c24 = R(d.Casilla(22) - d.Casilla(23));
    d.PonerCasilla(24, c24 < 0 ? 0 : c24);
    d.PonerImporte("IMPING", d.Casilla(24));
}

// Sums the seven quotas afresh instead of adjusting the old total, so repeated calls give the same
// box 22.
void Calculo22_309(TDatosModelo& d) {
    double total = 0;
    for (int n : kCuotas)
        total += d.Casilla(n);
    d.PonerCasilla(22, R(total));
    CalculoModelo309(d);
}

// Expects the new value of the box to be in `d` already. Boxes 22 and 24 match no branch, as they
// are results.
void CasillaModelo309Cambiada(TDatosModelo& d, int numero) {
    if (numero >= 1 && numero <= 20 && numero % 3 != 0) {
        // A base or a rate: the quota of its line.
        const int base = numero % 3 == 1 ? numero : numero - 1;
        // Box 5 is a rate: its base is box 4 and its quota box 6. With 1000 in box 4 and 21 in box
        // 5, box 6 becomes 210. A quota typed by hand is replaced here when its base or rate
        // changes.
        d.PonerCasilla(base + 2, R(d.Casilla(base) * d.Casilla(base + 1) / 100));
        Calculo22_309(d);
    } else if (numero >= 3 && numero <= 21 && numero % 3 == 0) {
        // The typed quota is kept and only the totals follow; running the line again would
        // overwrite it.
        Calculo22_309(d);
    } else if (numero == 23) {
        CalculoModelo309(d);
    }
}

TDatosModelo NuevoModelo309(const TClaveModelo& clave, const TEmpresaModelo& e, const QString& ibanPrimero,
                            const QDate& hoy) {
    TDatosModelo d;
    d.Clave = clave;
    // Every field of the table gets an empty value of its own type first, so texts, marks and
    // numbers that the carry-over does not supply still exist in the return.
    for (const TCasillaModelo& c : CasillasModelo309())
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString())
                             : CasillaEntera(c.Valor)        ? QVariant(0)
                                                             : QVariant(0.0);
    // Form 0 is replaced before the test below, so a company without a payment form gets the
    // direct debit and the account with it.
    d.FormaPago = e.ModalidadPagoAEAT == 0 ? kPagoDomiciliacion : e.ModalidadPagoAEAT;
    if (d.FormaPago != kPagoEfectivo)
        d.IBAN = ibanPrimero;
    const Resultado_Modelo309 r = CargarResultadoModelo309(clave.Empresa, clave.Ejercicio, clave.Periodo,
                                                           clave.TipoDeclaracion, e.DeclaracionMensual);
    // Replaces the zeros set above, so it has to come after that loop. No arithmetic runs here:
    // the amount to pay also comes from the carry-over.
    for (int n = 1; n <= 24; ++n)
        d.PonerCasilla(n, r.Casilla[size_t(n)]);
    d.PonerImporte("IMPING", r.CIngreso);
    d.FechaEmision = FechaEntera(hoy);
    return d;
}

// The C keeps the complementary return from taking the file name of the ordinary one of the same
// period.
QString NombreFichero309(const TClaveModelo& clave) {
    const QString c = clave.TipoDeclaracion == kDeclaracionComplementaria ? QStringLiteral("C") : QString();
    return QString::number(clave.Empresa) + "_" + c + "309_" + QString::number(clave.Ejercicio) + "_" +
           TextoPeriodo309(clave.Periodo) + ".309";
}

RegistroModelo309 RegistroFicheroModelo309(const TDatosModelo& d, const TEmpresaModelo& e, const QString& carpeta) {
    RegistroModelo309 r;
    InicializarRegistroModelo309(r);
    r.TipodeProceso = tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFichero309(d.Clave);
    r.Letras = e.LetrasFiscales;
    r.NIF = e.NIF;
    r.Ejercicio = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.CCC = d.IBAN.isEmpty() ? QString() : IBANaCCC(d.IBAN, false);
    r.PersonaContacto = e.PersonaModelos;
    r.TelefonoContacto = e.TelefonoModelos;
    // The receipt passes only with a complementary return; on an ordinary one any text in JUS
    // stays out of the record.
    if (d.Clave.TipoDeclaracion == kDeclaracionComplementaria) {
        r.Complementaria = true;
        r.Justificante = d.Texto("JUS");
    }
    // Texts, marks, numbers and boxes are stored from index 1, as the form numbers them.
    for (int n = 1; n <= 14; ++n)
        r.Textos[size_t(n)] = d.Texto(QStringLiteral("TEX%1").arg(n));
    for (int n = 1; n <= 12; ++n)
        r.Checks[size_t(n)] = Marcada(d, n);
    // A field absent from the values reads as 0.
    for (int n = 1; n <= 3; ++n)
        r.Enteros[size_t(n)] = d.Valores.value(QStringLiteral("ENT%1").arg(n)).toInt();
    for (int n = 1; n <= 24; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    return r;
}

TFicheroModelo FicheroModelo309(const TDatosModelo& d, const TEmpresaModelo& e) {
    TFicheroModelo f;
    f.NumeroModelo = kNumeroModelo309;
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = NombreFichero309(d.Clave);
    f.TituloErrores = QString::fromUtf8("Relación de errores");
    f.TablaErrores = QStringLiteral("Errores18");
    f.AvisoSinRuta = {QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero"),
                      QStringLiteral("Confirme si desea indicarla")};
    f.AvisoRutaNoExiste = {QStringLiteral("La ruta para grabar el fichero no existe"),
                           QStringLiteral("Confirme si desea indicarla")};
    // The return and the company are captured by value, because the function object outlives this
    // call and references to the arguments could dangle.
    f.Escribir = [d, e](const QString& carpeta) {
        RegistroModelo309 r = RegistroFicheroModelo309(d, e, carpeta);
        GenerarFicheroModelo309(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    // No payment-reference request, whatever the payment form.
    return f;
}

RegistroBorrador309 RegistroBorradorModelo309(const TDatosModelo& d, const TEmpresaModelo& e) {
    RegistroBorrador309 r;
    InicializarRegistroBorrador309(r);
    r.Ano = d.Clave.Ejercicio;
    r.Periodo = d.Clave.Periodo;
    r.Fecha = d.FechaEmision;
    PonerDomicilioBorrador(r, e);
    for (int n = 1; n <= 14; ++n)
        r.Textos[size_t(n)] = d.Texto(QStringLiteral("TEX%1").arg(n));
    for (int n = 1; n <= 12; ++n)
        r.Checks[size_t(n)] = Marcada(d, n);
    for (int n = 1; n <= 3; ++n)
        r.Enteros[size_t(n)] = d.Valores.value(QStringLiteral("ENT%1").arg(n)).toInt();
    // Box 24 reaches the draft as the amount to pay.
    for (int n = 1; n <= 23; ++n)
        r.Casillas[size_t(n)] = d.Casilla(n);
    r.AIngresar = d.Importe("IMPING");
    if (d.Clave.TipoDeclaracion == kDeclaracionComplementaria) {
        r.Complementaria = true;
        r.Justificante = d.Texto("JUS");
    }
    if (d.FormaPago == kPagoEfectivo) {
        r.Efectivo = true;
    } else {
        // The debit mark is set for kPagoAdeudo alone, while the account is filled for any form
        // other than cash, provided there is an IBAN.
        r.AdeudoenCuenta = d.FormaPago == kPagoAdeudo;
        if (!d.IBAN.isEmpty())
            r.CCC = IBANaCCC(d.IBAN, true);
    }
    return r;
}

QString AsuntoBorrador309(const TClaveModelo& clave) {
    return QStringLiteral("Modelo 309. ") + NombrePeriodo309(clave.Periodo) + ". Ejercicio " +
           QString::number(clave.Ejercicio) +
           (clave.TipoDeclaracion == kDeclaracionComplementaria ? " (Complementaria)" : "");
}

// Works from the stored return, so changes not yet saved do not reach the draft.
bool ImprimirBorradorGuardado309(const TClaveModelo& clave, const TEmpresaModelo& e, TModosImpresion modo) {
    TDatosModelo d;
    if (!LeerModelo(kFicheroTablaModelo309, CasillasModelo309(), clave, d))
        return false;
    RegistroBorrador309 r = RegistroBorradorModelo309(d, e);
    r.ModoImpresion = modo;
    // The subject is filled for mail output alone.
    if (modo == miMail)
        r.Asunto = AsuntoBorrador309(clave);
    return ImprimirBorradorModelo309(r);
}
