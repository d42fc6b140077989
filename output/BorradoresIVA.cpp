/*
 * Fills and outputs the drafts of returns 303, 308, 309, 311, 370 and 371. Each printer takes its
 * own copy of the record, turns it into an output destination and hands ImprimirBorrador a
 * callback that writes the labels, which runs once per copy. The blocks that several forms share,
 * such as heading, payment, activities and complementary return, are helpers in the unnamed
 * namespace. Label names are built from a box number that is also the element of the record's
 * array, so element 0 is not printed.
 */
#include "output/BorradoresIVA.h"

#include "common/Textos.h"

namespace {

// Leaves ConGrabacion false, so for a record passed through here alone SalidaBorrador saves no
// file in mode miGrabarPDF.
template <class R> TSalidaBorrador SalidaDe(const R& r) {
    TSalidaBorrador s;
    s.ModoImpresion = r.ModoImpresion;
    s.Copias = r.Copias;
    s.eMail = r.eMail;
    s.Asunto = r.Asunto;
    s.Mensaje = r.Mensaje;
    return s;
}

void Cabecera(int ano, const QString& periodo, const QString& nif, const QString& nombre) {
    Etiqueta("EtiEjercicio", QString::number(ano));
    Etiqueta("EtiPeriodo", periodo);
    Etiqueta("EtiNif", nif);
    Etiqueta("EtiNombre", nombre);
}

// The payment of 309, 311, 370 and 371.
void Pago(double aIngresar, bool adeudo, const QString& ccc) {
    // With nothing to pay, neither the payment marks nor the account are written.
    if (aIngresar == 0)
        return;
    EtiquetaImporte("EtiAIngresar", aIngresar);
    if (adeudo) {
        Etiqueta("EtiAdeudo", "X");
        Etiqueta("EtiCCC", ccc);
    } else {
        Etiqueta("EtiEfectivo", "X");
    }
}

void Complementaria(bool complementaria, const QString& justificante) {
    if (!complementaria)
        return;
    Etiqueta("EtiComplementaria", "X");
    Etiqueta("EtiJustificante", justificante);
}

void Actividades(const std::array<QString, 4>& epigrafes, const std::array<QString, 4>& actividades) {
    for (int j = 1; j <= 3; ++j) {
        Etiqueta(QStringLiteral("EtiEpigrafe%1").arg(j), epigrafes[size_t(j)]);
        Etiqueta(QStringLiteral("EtiActividad%1").arg(j), actividades[size_t(j)]);
    }
}

// The boxes of 370 and 371: six base-rate-quota rows, base 7, then boxes 7
// onwards from element 20.
template <size_t N> void CasillasEspeciales(const std::array<double, N>& c, int ultima) {
    // Each row takes three elements in a run: row 1 reads 1, 2 and 3, row 6 reads 16, 17 and 18.
    for (int i = 1; i <= 6; ++i) {
        EtiquetaImporte(QStringLiteral("EtiBase%1").arg(i), c[size_t(3 * i - 2)]);
        EtiquetaNumero(QStringLiteral("EtiPorcentaje%1").arg(i), c[size_t(3 * i - 1)]);
        EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(i), c[size_t(3 * i)]);
    }
    // Element 19 is a base without a rate. From there box m sits at element m + 13: box 7 at 20,
    // box 27 at 40, box 32 at 45, so the array needs at least ultima + 14 elements.
    EtiquetaImporte("EtiBase7", c[19]);
    for (int m = 7; m <= ultima; ++m)
        EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(m), c[size_t(m + 13)]);
}

template <size_t N> void Ingresos(const std::array<double, N>& ingresos) {
    for (int j = 1; j <= 6; ++j)
        EtiquetaImporte(QStringLiteral("EtiIngresos%1").arg(j), ingresos[size_t(j)]);
}

} // namespace

// Assigning a newly built record puts all fields back to their defaults, so a reused record keeps
// nothing from the former return.
void InicializarRegistroBorrador303(RegistroBorrador303& r) { r = RegistroBorrador303(); }
void InicializarRegistroBorrador308(RegistroBorrador308& r) { r = RegistroBorrador308(); }
void InicializarRegistroBorrador309(RegistroBorrador309& r) { r = RegistroBorrador309(); }
void InicializarRegistroBorrador311(RegistroBorrador311& r) { r = RegistroBorrador311(); }
void InicializarRegistroBorrador370(RegistroBorrador370& r) { r = RegistroBorrador370(); }
void InicializarRegistroBorrador371(RegistroBorrador371& r) { r = RegistroBorrador371(); }

TDisenoBorrador DisenoBorrador303() { return {"MODELO303", "I303.JPG", "Modelo303", "Modelo303"}; }
TDisenoBorrador DisenoBorrador308() { return {"MODELO308", "I308.JPG", "Modelo308", "Modelo308"}; }
TDisenoBorrador DisenoBorrador309() { return {"MODELO309", "I309.JPG", "Modelo309", "Modelo309"}; }
// The project and the report carry the suffix of the design, while the PDF attached to a mail
// keeps the plain name.
TDisenoBorrador DisenoBorrador311() { return {"MODELO311_13", "I311.JPG", "Modelo311_13", "Modelo311"}; }
TDisenoBorrador DisenoBorrador370() { return {"MODELO370_2", "I370_2.JPG", "Modelo370", "Modelo370"}; }
TDisenoBorrador DisenoBorrador371() { return {"MODELO371_2", "I371_2.JPG", "Modelo371", "Modelo371"}; }

QString PeriodoBorrador308(int codigo) {
    if (codigo >= 1 && codigo <= 12)
        return EnteroConCeros(codigo, 2);
    // The quarter is the code less 13: 14 gives "1T" and 17 gives "4T". Code 18 and those outside
    // the tested ranges give an empty text.
    if (codigo >= 13 && codigo <= 17)
        return QString::number(codigo - 13) + "T";
    if (codigo == 19)
        return QStringLiteral("OA");
    return {};
}

bool ImprimirBorradorModelo303(RegistroBorrador303 r) {
    // Capturing r by reference holds because ImprimirBorrador calls the callback before it
    // returns, while the parameter still exists.
    return ImprimirBorrador(DisenoBorrador303(), SalidaDe(r), [&r] {
        Cabecera(r.Ano, TextoPeriodo(r.Periodo, r.Mensual), r.NIF, r.Nombre);
        // Exactly one of the two labels is marked, so a false value shows as "EtiNo" and not as a
        // blank.
        EtiquetaMarca(r.RegDevolucion ? "EtiSi" : "EtiNo", true);
        for (int n = 1; n <= 48; ++n) {
            const QString nombre = QStringLiteral("EtiCasilla%1").arg(n);
            // These boxes are printed as plain numbers and the rest as amounts. The list is
            // written out because the step of three ends at 17: box 20 is an amount, and 39 stands
            // alone.
            const bool numero = n == 2 || n == 5 || n == 8 || n == 11 || n == 14 || n == 17 || n == 39;
            numero ? EtiquetaNumero(nombre, r.Casillas[size_t(n)]) : EtiquetaImporte(nombre, r.Casillas[size_t(n)]);
        }
        EtiquetaImporte("EtiACompensar", r.ACompensar);
        EtiquetaMarca("EtiSinActividad", r.SinActividad);
        EtiquetaImporte("EtiAIngresar", r.AIngresar);
        // The account is shown only for a debit with something to pay; this form gets no payment
        // marks, which is why Pago is not used.
        if (r.AIngresar != 0 && r.AdeudoenCuenta)
            Etiqueta("EtiCCC", r.CCC);
        if (r.ADevolver != 0) {
            EtiquetaImporte("EtiADevolver", r.ADevolver);
            Etiqueta("EtiCCCDevolver", r.CCCDevolver);
        }
        Complementaria(r.Complementaria, r.Justificante);
        Etiqueta("EtiLugarFecha", LineaLugarFecha(r.Poblacion, r.Fecha));
    });
}

bool ImprimirBorradorModelo308(RegistroBorrador308 r) {
    return ImprimirBorrador(DisenoBorrador308(), SalidaDe(r), [&r] {
        Cabecera(r.Ano, PeriodoBorrador308(r.Periodo), r.NIF, r.Nombre);
        for (int j = 1; j <= 14; ++j)
            Etiqueta(QStringLiteral("EtiTexto%1").arg(j), r.Textos[size_t(j)]);
        EtiquetaNumero("EtiEslora", r.Eslora);
        EtiquetaNumero("EtiPeso", r.Peso);
        // Written as a bare integer, without the number formatting of the labels above; 0 leaves
        // the label blank.
        if (r.Fabricacion != 0)
            Etiqueta("EtiFabricacion", QString::number(r.Fabricacion));
        for (int n = 1; n <= 20; ++n) {
            const QString nombre = QStringLiteral("EtiCasilla%1").arg(n);
            // The step of three breaks between 5 and 9, so a remainder test would pick the wrong
            // boxes here.
            const bool numero = n == 2 || n == 5 || n == 9 || n == 12 || n == 15;
            numero ? EtiquetaNumero(nombre, r.Casillas[size_t(n)]) : EtiquetaImporte(nombre, r.Casillas[size_t(n)]);
        }
        if (r.Importe != 0) {
            EtiquetaImporte("EtiImporte", r.Importe);
            Etiqueta("EtiCCC", r.CCC);
        }
        Etiqueta("EtiFecha", LineaLugarFecha(r.Poblacion, r.Fecha));
    });
}

bool ImprimirBorradorModelo309(RegistroBorrador309 r) {
    TSalidaBorrador s = SalidaDe(r);
    s.RutaGrabacion = r.RutaGrabacion;
    s.FicheroGrabacion = r.FicheroGrabacion;
    // Lets mode miGrabarPDF save the file under the path and name just set.
    s.ConGrabacion = true;
    return ImprimirBorrador(DisenoBorrador309(), s, [&r] {
        EtiquetasDomicilio(r);
        // Quarters 1 to 4, or 6 for the whole year.
        Cabecera(r.Ano, r.Periodo == 6 ? QStringLiteral("OA") : QString::number(r.Periodo) + "T", r.NIF, r.Nombre);
        for (int j = 1; j <= 14; ++j)
            Etiqueta(QStringLiteral("EtiTexto%1").arg(j), r.Textos[size_t(j)]);
        for (int j = 1; j <= 12; ++j)
            EtiquetaMarca(QStringLiteral("EtiCheck%1").arg(j), r.Checks[size_t(j)]);
        for (int j = 1; j <= 3; ++j)
            if (r.Enteros[size_t(j)] != 0)
                Etiqueta(QStringLiteral("EtiEntero%1").arg(j), QString::number(r.Enteros[size_t(j)]));
        for (int n = 1; n <= 21; ++n) {
            const QString nombre = QStringLiteral("EtiCasilla%1").arg(n);
            // The middle box of each group of three, 2, 5 and so on up to 20, is printed as a
            // number; its neighbours are amounts.
            n % 3 == 2 ? EtiquetaNumero(nombre, r.Casillas[size_t(n)]) : EtiquetaImporte(nombre, r.Casillas[size_t(n)]);
        }
        // Box 22 and the amount to pay in box 24 are printed even when 0, while box 23 stays blank
        // at 0.
        EtiquetaImporte("EtiCasilla22", r.Casillas[22], true);
        EtiquetaImporte("EtiCasilla23", r.Casillas[23]);
        EtiquetaImporte("EtiCasilla24", r.AIngresar, true);
        // Repeats the amount to pay under "EtiAIngresar", this time only when it is not 0,
        // together with the way of payment.
        Pago(r.AIngresar, r.AdeudoenCuenta, r.CCC);
        Complementaria(r.Complementaria, r.Justificante);
        Etiqueta("EtiFecha", LineaFecha(r.Fecha));
    });
}

bool ImprimirBorradorModelo311(RegistroBorrador311 r) {
    return ImprimirBorrador(DisenoBorrador311(), SalidaDe(r), [&r] {
        EtiquetasDomicilio(r);
        // The heading is written label by label because Cabecera would also write "EtiPeriodo",
        // which this printer does not fill.
        Etiqueta("EtiEjercicio", QString::number(r.Ano));
        Etiqueta("EtiNif", r.NIF);
        Etiqueta("EtiNombre", r.Nombre);
        Actividades(r.Epigrafes, r.Actividades);
        for (int j = 1; j <= 6; ++j)
            EtiquetaImporte(QStringLiteral("EtiCuota%1").arg(j), r.Cuotas[size_t(j)]);
        for (int n = 1; n <= 16; ++n)
            EtiquetaImporte(QStringLiteral("EtiCasilla%1").arg(n), r.Casillas[size_t(n)]);
        EtiquetaImporte("EtiACompensar", r.ACompensar);
        EtiquetaMarca("EtiSinActividad", r.SinActividad);
        Pago(r.AIngresar, r.AdeudoenCuenta, r.CCC);
        // The refund account goes into "EtiCCC", the label Pago uses for the debit account, so it
        // can serve just one of the two amounts.
        if (r.ADevolver != 0) {
            EtiquetaImporte("EtiADevolver", r.ADevolver);
            Etiqueta("EtiCCC", r.CCCDevolver);
        }
        Complementaria(r.Complementaria, r.Justificante);
    });
}

bool ImprimirBorradorModelo370(RegistroBorrador370 r) {
    return ImprimirBorrador(DisenoBorrador370(), SalidaDe(r), [&r] {
        EtiquetasDomicilio(r);
        Cabecera(r.Ano, QString::number(r.Periodo) + "T", r.NIF, r.Nombre);
        // The last box decides how far the array is read: 27 here reaches element 40.
        CasillasEspeciales(r.Casillas, 27);
        Actividades(r.Epigrafes, r.Actividades);
        Ingresos(r.Ingresos);
        EtiquetaImporte("EtiACompensar", r.ACompensar);
        EtiquetaMarca("EtiSinActividad", r.SinActividad);
        Pago(r.AIngresar, r.AdeudoenCuenta, r.CCC);
        Complementaria(r.Complementaria, r.Justificante);
    });
}

bool ImprimirBorradorModelo371(RegistroBorrador371 r) {
    return ImprimirBorrador(DisenoBorrador371(), SalidaDe(r), [&r] {
        EtiquetasDomicilio(r);
        // The period is fixed to the fourth quarter; none is read from the record.
        Cabecera(r.Ano, "4T", r.NIF, r.Nombre);
        CasillasEspeciales(r.Casillas, 32);
        Actividades(r.Epigrafes, r.Actividades);
        Ingresos(r.Ingresos);
        EtiquetaImporte("EtiACompensar", r.ACompensar);
        EtiquetaMarca("EtiSinActividad", r.SinActividad);
        Pago(r.AIngresar, r.AdeudoenCuenta, r.CCC);
        // Unlike in 311, the refund has an account label of its own, "EtiCCC2", so it does not
        // share the one written by Pago.
        if (r.ADevolver != 0) {
            EtiquetaImporte("EtiADevolver", r.ADevolver);
            Etiqueta("EtiCCC2", r.CCC);
        }
        Complementaria(r.Complementaria, r.Justificante);
    });
}
