/*
 * Serves the quarterly return 370 and the annual return 371 with one body of code, where a
 * TModelo370 value picks the boxes, formulas and names that differ. Casillas builds a table for
 * each, and every field in it carries the position the writer expects, which Actividades uses to
 * fill file and draft records alike. A changed field goes through CampoModelo370Cambiado, which
 * refreshes the quota of its row when needed and then runs the whole of CalculoModelo370. That
 * calculation also settles the no-activity mark and the final amounts, and the record functions
 * copy them as they stand.
 */
#include "returns/vat/NucleoModelo370.h"

#include "common/Identificadores.h"
#include "data/Moneda.h"
#include "returns/vat/NucleoModelo303Antiguo.h"

namespace {

double R(double v) { return RedondearMoneda(v, MoEuros); }

// Builds the names that NumeroDe takes apart: "BAS" and 3 give BAS3.
QString Campo(const char* prefijo, int n) { return QString::fromLatin1(prefijo) + QString::number(n); }

// The number of a field "<prefix><n>", 0 when it is not one.
int NumeroDe(const QString& campo, const char* prefijo) {
    // BAS3 with the prefix "BAS" gives 3. IMPING with "ING" gives 0, because the prefix has to
    // open the name.
    const QString p = QString::fromLatin1(prefijo);
    if (!campo.startsWith(p))
        return 0;
    bool ok = false;
    const int n = campo.mid(p.size()).toInt(&ok);
    // A bare prefix or a tail that is not a number also gives 0. No field is numbered 0, so
    // callers can use the result as a test.
    return ok ? n : 0;
}

// The last box is also the one from which CalculoModelo370 takes its result.
int UltimaCasilla(TModelo370 m) { return m == TModelo370::Trimestral ? 27 : 32; }

// The writer's box of a field of the table (-1 when it files none).
int Escritor(const QString& campo) {
    // The rows interleave as base, rate and quota: row 2 files BAS2 at 4, POR2 at 5 and CAS2 at 6.
    // BAS7 has no rate and goes to 19.
    if (const int n = NumeroDe(campo, "BAS"))
        return 3 * n - 2;
    if (const int n = NumeroDe(campo, "POR"))
        return 3 * n - 1;
    // The first six quotas close their triples, CAS6 at 18. From box 7 the numbers run on after
    // BAS7, so CAS7 goes to 20, CAS27 to 40 and CAS32 to 45, and no position is used twice.
    if (const int n = NumeroDe(campo, "CAS"))
        return n <= 6 ? 3 * n : n + 13;
    return -1;
}

TTablaCasillas Casillas(TModelo370 m) {
    // Each list has to match the boxes that CalculoModelo370 writes for that return, since a box
    // missing here would look typeable and then be overwritten.
    const QList<int> calculadas = m == TModelo370::Trimestral ? QList<int>{8, 13, 14, 15, 19, 21, 22, 24, 27}
                                                               : QList<int>{8, 14, 15, 16, 18, 22, 25, 26, 27, 29, 32};
    TTablaCasillas c;
    auto importe = [&c](int numero, const QString& campo, const QString& caja, bool calculada, int digitos) {
        c << TCasillaModelo{numero, campo, TValorCasilla::Importe, caja, Escritor(campo), calculada, digitos};
    };
    // The quotas of the six rows are not flagged as calculated: a typed one stands until its base
    // or rate changes.
    for (int i = 1; i <= 6; ++i) {
        importe(0, Campo("BAS", i), Campo("EtiBase", i), false, 12);
        importe(0, Campo("POR", i), Campo("EtiPorcentaje", i), false, 3);
        importe(i, Campo("CAS", i), Campo("EtiCasilla", i), false, 12);
    }
    // The seventh base has no rate, so no quota is derived from it and box 7 is typed.
    importe(0, "BAS7", "EtiBase7", false, 12);
    for (int n = 7; n <= UltimaCasilla(m); ++n)
        importe(n, Campo("CAS", n), Campo("EtiCasilla", n), calculadas.contains(n), 12);
    // Position -1 keeps these texts out of the box copy; Actividades passes them by name.
    for (int j = 1; j <= 3; ++j) {
        c << TCasillaModelo{0, Campo("EPI", j), TValorCasilla::Texto, Campo("EtiEpigrafe", j), -1, false, 5};
        c << TCasillaModelo{0, Campo("ACT", j), TValorCasilla::Texto, Campo("EtiActividad", j), -1, false, 50};
    }
    for (int j = 1; j <= 6; ++j)
        importe(0, Campo("ING", j), Campo("EtiIngresos", j), false, 12);
    importe(0, "IMPING", "EtiAIngresar", true, 12);
    // The annual return lets the user type the amounts to carry forward
    // and to refund.
    importe(0, "IMPCOM", "EtiACompensar", m == TModelo370::Trimestral, 12);
    if (m == TModelo370::Anual)
        importe(0, "IMPDEV", "EtiADevolver", false, 12);
    // Flagged as calculated because the mark is set from the result.
    c << TCasillaModelo{0, "SINACT", TValorCasilla::Texto, "EtiSinActividad", -1, true, 1};
    return c;
}

// The fields whose exit computes the return.
bool EntraEnCalculo(const QString& campo, TModelo370 m) {
    // The six income fields add up to box 15 of the quarterly return or box 16 of the annual one.
    if (NumeroDe(campo, "ING") != 0)
        return true;
    const int n = NumeroDe(campo, "CAS");
    if (n >= 1 && n <= 7)
        return true;
    // These are the typed boxes that the formulas read, beyond the first seven. Box 25 of the
    // quarterly return and box 30 of the annual one enter no formula, so leaving them computes
    // nothing. A new operand in CalculoModelo370 needs its number here.
    static const QList<int> trimestral{9, 10, 11, 12, 16, 17, 18, 20, 23, 26};
    static const QList<int> anual{9, 10, 11, 12, 13, 17, 19, 20, 21, 23, 24, 28, 31};
    return (m == TModelo370::Trimestral ? trimestral : anual).contains(n);
}

// The activities and the boxes in the writer's order, as the file and the
// draft records both hold them.
template <class Registro> void Actividades(Registro& r, const TDatosModelo& d, TModelo370 m) {
    for (int j = 1; j <= 3; ++j) {
        r.Epigrafes[size_t(j)] = d.Texto(Campo("EPI", j));
        r.Actividades[size_t(j)] = d.Texto(Campo("ACT", j));
    }
    for (int j = 1; j <= 6; ++j)
        r.Ingresos[size_t(j)] = d.Importe(Campo("ING", j));
    // Amounts are placed by the writer's position and not by box number, so POR2 lands at 5.
    // Fields without a position are skipped, and the size test keeps a position beyond the array
    // of the record from being written.
    for (const TCasillaModelo& c : CasillasModelo370(m))
        if (c.Escritor > 0 && size_t(c.Escritor) < r.Casillas.size())
            r.Casillas[size_t(c.Escritor)] = d.Importe(c.Campo);
}

// Fills what the two file records share; the quarter is added by the caller, as the annual return
// has none.
template <int N> void CabeceraFichero(RegistroModelo370Base<N>& r, const TDatosModelo& d, const TEmpresaModelo& em,
                                      const QString& carpeta, TModelo370 m) {
    r.TipodeProceso = tpInternet;
    r.RutaInternet = carpeta;
    r.NombreFichero = NombreFichero370(d.Clave, m);
    r.Ejercicio = d.Clave.Ejercicio;
    r.Letras = em.LetrasFiscales;
    r.NIF = em.NIF;
    r.CCC = IBANaCCC(em.IBANHacienda, false);
    r.PersonaContacto = em.PersonaModelos;
    r.TelefonoContacto = em.TelefonoModelos;
    Actividades(r, d, m);
    r.AIngresar = d.Importe("IMPING");
    r.ACompensar = d.Importe("IMPCOM");
    r.SinActividad = d.Texto("SINACT") == "*";
    r.TipodeIngreso = TipoIngresoModelo(d.FormaPago);
}

// Common part of both drafts. The caller adds the quarter or the refund.
template <class Borrador>
void CabeceraBorrador(Borrador& r, const TDatosModelo& d, const TEmpresaModelo& em, TModelo370 m) {
    r.Ano = d.Clave.Ejercicio;
    r.Fecha = d.FechaEmision;
    r.CodAdmin = em.AdminHacienda;
    r.NIF = em.NIF;
    r.Nombre = em.Nombre;
    r.Via = em.TipoVia;
    r.Domicilio = em.NombreVia;
    r.Numero = em.NumeroVia;
    r.Escalera = em.EscaleraVia;
    r.Piso = em.PisoVia;
    r.Puerta = em.PuertaVia;
    r.Telefono = em.Telefono;
    r.Poblacion = em.Poblacion;
    r.Provincia = em.Provincia;
    r.Postal = em.CodigoPostal;
    Actividades(r, d, m);
    r.ACompensar = d.Importe("IMPCOM");
    r.SinActividad = d.Texto("SINACT") == "*";
    // With nothing to pay, the amount, the debit mark and the account keep their initial values.
    // RegistroBorradorModelo371 relies on this when it adds a refund.
    if (d.Importe("IMPING") != 0) {
        r.AIngresar = d.Importe("IMPING");
        if (d.FormaPago > kPagoEfectivo) {
            r.AdeudoenCuenta = true;
            r.CCC = IBANaCCC(em.IBANHacienda, true);
        }
    }
}

} // namespace

int NumeroModelo370(TModelo370 m) { return m == TModelo370::Trimestral ? 370 : 371; }

TClaveModelo Clave370(int ejercicio, int periodo, int empresa) {
    // Keyed as the 303 of those years.
    return Clave303Antigua(ejercicio, periodo, empresa);
}

// Starts from the quarterly key with period 0 and then takes the period out of the key, so that 0
// plays no part in finding the return.
TClaveModelo Clave371(int ejercicio, int empresa) {
    TClaveModelo k = Clave370(ejercicio, 0, empresa);
    k.ConPeriodo = false;
    return k;
}

// Each return has its own static table, built on first use and kept until the program ends, so
// references to either stay valid.
const TTablaCasillas& CasillasModelo370() {
    static const TTablaCasillas t = Casillas(TModelo370::Trimestral);
    return t;
}

const TTablaCasillas& CasillasModelo371() {
    static const TTablaCasillas t = Casillas(TModelo370::Anual);
    return t;
}

const TTablaCasillas& CasillasModelo370(TModelo370 m) {
    return m == TModelo370::Trimestral ? CasillasModelo370() : CasillasModelo371();
}

// The fourth quarter is refused here; in file names the number 4 belongs to the annual return.
QString ComprobarPeriodo370(int periodo) {
    return periodo < 1 || periodo > 3 ? QString::fromUtf8("Número de trimestre incorrecto") : QString();
}

// Exercise 0 passes without a message, and so does the first valid exercise itself.
QString ComprobarEjercicio370(int ejercicio) {
    return ejercicio != 0 && ejercicio < kPrimerAnoModelo370
               ? QString::fromUtf8("El modelo sólo está disponible a partir del ejercicio 2011")
               : QString();
}

// The test uses the constant but the year in the message is fixed text, so the two have to be
// changed together.
QString AvisoUnificado370(TModelo370 m, int ejercicio) {
    if (ejercicio < kUnificadoModelo370)
        return {};
    return QStringLiteral("El modelo %1 se ha unificado en el modelo 303 a partir del ejercicio 2014")
        .arg(NumeroModelo370(m));
}

// February to April propose quarter 1, May to July 2 and August to October 3: for May, (5 - 2) / 3
// + 1 is 2 in whole numbers. November, December and January propose none and give 0.
int PeriodoPropuesto370(const QDate& hoy) {
    const int mes = hoy.month();
    if (mes >= 2 && mes <= 10)
        return (mes - 2) / 3 + 1;
    return 0;
}

// Meant for rows 1 to 6, which have both a base and a rate: 1000 at 21 gives 210. It leaves the
// totals alone, so CalculoModelo370 has to follow.
void CuotaFila370(TDatosModelo& d, int fila) {
    d.PonerCasilla(fila, R(d.Importe(Campo("BAS", fila)) * d.Importe(Campo("POR", fila)) / 100));
}

// The formulas run in dependency order over live values. Quarterly example: 500 in box 8, 200 in
// box 9, incomes of 1000, 400 in box 20, 100 in box 23 and the rest at 0 give 200 in box 13, 300
// in 14, 1000 in 15 and 19, 600 in 21, 900 in 22 and 800 in 24 and 27, which becomes the amount to
// pay.
void CalculoModelo370(TDatosModelo& d, TModelo370 m) {
    auto c = [&d](int n) { return d.Casilla(n); };
    auto poner = [&d](int n, double v) { d.PonerCasilla(n, R(v)); };
    const double ingresos = d.Importe("ING1") + d.Importe("ING2") + d.Importe("ING3") + d.Importe("ING4") +
                            d.Importe("ING5") + d.Importe("ING6");
    poner(8, c(1) + c(2) + c(3) + c(4) + c(5) + c(6) + c(7));
    int resultado = 0;
    if (m == TModelo370::Trimestral) {
        poner(13, c(9) + c(10) + c(11) + c(12));
        poner(14, c(8) - c(13));
        poner(15, ingresos);
        poner(19, c(15) + c(16) + c(17) + c(18));
        poner(21, c(19) - c(20));
        poner(22, c(14) + c(21));
        poner(24, c(22) - c(23));
        poner(27, c(24) - c(26));
        resultado = 27;
    } else {
        poner(14, c(9) + c(10) + c(11) + c(12) + c(13));
        poner(15, c(8) - c(14));
        poner(16, ingresos);
        poner(18, c(16) - c(17));
        poner(22, c(18) + c(19) + c(20) + c(21));
        poner(25, c(23) + c(24));
        poner(26, c(22) - c(25));
        poner(27, c(15) + c(26));
        poner(29, c(27) - c(28));
        poner(32, c(29) - c(31));
        resultado = 32;
        // Cleared in this branch because the quarterly table has no such field.
        d.PonerImporte("IMPDEV", 0);
    }
    // All outcomes are cleared before one is set; otherwise a return that turned from positive to
    // negative would keep its old amount to pay beside the new one. Amounts typed in the annual
    // return are cleared too.
    d.PonerImporte("IMPING", 0);
    d.PonerImporte("IMPCOM", 0);
    d.Valores["SINACT"] = QString();
    // The result box was rounded when stored, which is what makes the exact comparison with 0
    // below dependable. A result of -50 leaves 50 to carry forward in the quarterly return and 50
    // to refund in the annual one.
    const double r = c(resultado);
    if (r > 0)
        d.PonerImporte("IMPING", r);
    else if (r == 0)
        d.Valores["SINACT"] = QStringLiteral("*");
    else
        d.PonerImporte(m == TModelo370::Trimestral ? "IMPCOM" : "IMPDEV", R(-r));
}

void CampoModelo370Cambiado(TDatosModelo& d, TModelo370 m, const QString& campo) {
    // A field can match one of the two prefixes at most and the other gives 0, so the larger
    // number is the row.
    const int fila = std::max(NumeroDe(campo, "BAS"), NumeroDe(campo, "POR"));
    // BAS7 gives row 7, fails this test and is then turned away by EntraEnCalculo, so it computes
    // nothing.
    if (fila >= 1 && fila <= 6)
        CuotaFila370(d, fila);
    else if (!EntraEnCalculo(campo, m))
        return;
    CalculoModelo370(d, m);
}

TDatosModelo NuevoModelo370(const TClaveModelo& clave, TModelo370 m, const TEmpresaModelo& em,
                            const QString& ibanPrimero, const QDate& hoy) {
    TDatosModelo d;
    d.Clave = clave;
    for (const TCasillaModelo& c : CasillasModelo370(m))
        d.Valores[c.Campo] = c.Valor == TValorCasilla::Texto ? QVariant(QString()) : QVariant(0.0);
    d.FormaPago = em.ModalidadPagoAEAT;
    if (d.FormaPago != 0 && d.FormaPago != kPagoEfectivo)
        d.IBAN = ibanPrimero;
    d.FechaEmision = FechaEntera(hoy);
    // Run over a return of zeros, this gives a result of 0, so a new return starts with the
    // no-activity mark set.
    CalculoModelo370(d, m);
    return d;
}

QString NombreFichero370(const TClaveModelo& clave, TModelo370 m) {
    // The annual key holds period 0, so 4 is put in its place: company 12 in 2012 gives
    // 12_2_2012.370 for the second quarter and 12_4_2012.371 for the year.
    const int periodo = m == TModelo370::Trimestral ? clave.Periodo : 4;
    return QStringLiteral("%1_%2_%3.%4").arg(clave.Empresa).arg(periodo).arg(clave.Ejercicio).arg(NumeroModelo370(m));
}

RegistroModelo370 RegistroFicheroModelo370(const TDatosModelo& d, const TEmpresaModelo& em, const QString& carpeta) {
    RegistroModelo370 r;
    InicializarRegistroModelo370(r);
    CabeceraFichero(r, d, em, carpeta, TModelo370::Trimestral);
    r.Periodo = d.Clave.Periodo;
    return r;
}

RegistroModelo371 RegistroFicheroModelo371(const TDatosModelo& d, const TEmpresaModelo& em, const QString& carpeta) {
    RegistroModelo371 r;
    InicializarRegistroModelo371(r);
    CabeceraFichero(r, d, em, carpeta, TModelo370::Anual);
    return r;
}

TFicheroModelo FicheroModelo370(const TDatosModelo& d, TModelo370 m, const TEmpresaModelo& em) {
    TFicheroModelo f;
    f.NumeroModelo = NumeroModelo370(m);
    f.Ejercicio = d.Clave.Ejercicio;
    f.Nombre = NombreFichero370(d.Clave, m);
    f.TituloErrores = QString::fromUtf8("Relación de errores");
    f.TablaErrores = m == TModelo370::Trimestral ? QStringLiteral("Errores54") : QStringLiteral("Errores55");
    // Captured by value, as the call comes later. The branches repeat the same steps because the
    // two returns have different record types and generators.
    f.Escribir = [d, em, m](const QString& carpeta) {
        if (m == TModelo370::Trimestral) {
            RegistroModelo370 r = RegistroFicheroModelo370(d, em, carpeta);
            GenerarFicheroModelo370(r);
            return r.Listado ? QStringList{} : ListaErrores(r);
        }
        RegistroModelo371 r = RegistroFicheroModelo371(d, em, carpeta);
        GenerarFicheroModelo371(r);
        return r.Listado ? QStringList{} : ListaErrores(r);
    };
    return f;
}

RegistroBorrador370 RegistroBorradorModelo370(const TDatosModelo& d, const TEmpresaModelo& em) {
    RegistroBorrador370 r;
    InicializarRegistroBorrador370(r);
    CabeceraBorrador(r, d, em, TModelo370::Trimestral);
    r.Periodo = d.Clave.Periodo;
    return r;
}

RegistroBorrador371 RegistroBorradorModelo371(const TDatosModelo& d, const TEmpresaModelo& em) {
    RegistroBorrador371 r;
    InicializarRegistroBorrador371(r);
    CabeceraBorrador(r, d, em, TModelo370::Anual);
    // A refund only where there is nothing to pay.
    if (r.AIngresar == 0 && d.Importe("IMPDEV") != 0) {
        r.ADevolver = d.Importe("IMPDEV");
        // The account field is the one a payment would use; it is free here because nothing is to
        // be paid.
        r.CCC = IBANaCCC(em.IBANHacienda, true);
    }
    return r;
}

QString AsuntoBorrador370(const TClaveModelo& clave, TModelo370 m) {
    if (m == TModelo370::Anual)
        return QStringLiteral("Modelo 371. %1").arg(clave.Ejercicio);
    return QStringLiteral("Modelo 370. ") + NombreTrimestre(clave.Periodo, true) + " " +
           QString::number(clave.Ejercicio);
}

bool ImprimirBorradorGuardado370(const TClaveModelo& clave, TModelo370 m, const TEmpresaModelo& em,
                                 const TSalidaBorrador& s) {
    TDatosModelo d;
    // The stored file and the table of fields must belong to the same return, so both are chosen
    // from `m`.
    const int fichero = m == TModelo370::Trimestral ? kFicheroModelo370 : kFicheroModelo371;
    if (!LeerModelo(fichero, CasillasModelo370(m), clave, d))
        return false;
    if (m == TModelo370::Trimestral) {
        RegistroBorrador370 r = RegistroBorradorModelo370(d, em);
        PonerSalidaBorradorIVA(r, s);
        return ImprimirBorradorModelo370(r);
    }
    RegistroBorrador371 r = RegistroBorradorModelo371(d, em);
    PonerSalidaBorradorIVA(r, s);
    return ImprimirBorradorModelo371(r);
}
