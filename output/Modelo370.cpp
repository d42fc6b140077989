/*
 * Writes the lines of returns 370 and 371 from one template, as they share their layout and differ
 * in having 40 or 45 boxes. Generar adds the bank account check and hands the line writer to
 * GenerarLineaIVA, asking for a file only under tpInternet.
 */
#include "output/Modelo370.h"

#include "output/FormatoFicheros.h"
#include "output/ModelosIVA.h"

namespace {

// The line of either return: N boxes, of which 19 to 27 (370) or to 28
// (371) come before the headings and the activities.
template <int N>
QString Linea(const RegistroModelo370Base<N>& r, const QString& modelo, int trimestre,
              QStringList* errores) {
    // N is what tells the returns apart, here and at the tail; any count other than 40 is laid out
    // as a 371.
    constexpr int ultimaPrimera = N == 40 ? 27 : 28;
    QChar tipo = u'N';
    if (!ImporteCero(r.ACompensar))
        tipo = u'C';
    else if (!ImporteCero(r.AIngresar))
        tipo = r.TipodeIngreso == tiDomiciliacion ? u'U' : u'I';

    TLineaAEAT l;
    l.En(1).Literal(modelo).Literal(tipo);
    l.En(5).NIFDeclarante(r.NIF);
    l.En(14).Texto(r.Letras, 2, 4);
    l.En(18).Entero(r.Ejercicio, 4, QStringLiteral("el ejercicio"));
    l.En(22).Periodo(trimestre, tpTrimestral);
    for (int g = 1; g <= 6; ++g) {
        // Group g holds boxes 3g-2 to 3g in 13 + 5 + 13 = 31 columns: group 2 has boxes 4 to 6
        // from column 55, and group 6 ends at 209.
        l.En(24 + 31 * (g - 1)).Importe(r.Casillas[3 * g - 2], 11, NombreCasilla(3 * g - 2));
        CampoPorcentaje(l, r.Casillas[3 * g - 1], NombreCasilla(3 * g - 1));
        l.Importe(r.Casillas[3 * g], 11, NombreCasilla(3 * g));
    }
    l.En(210);
    for (int n = 19; n <= ultimaPrimera; ++n)
        l.Importe(r.Casillas[n], 11, NombreCasilla(n));
    for (int k = 1; k <= 3; ++k) {
        CampoNumeroDeTexto(l, r.Epigrafes[k], 5, QStringLiteral("el epígrafe %1").arg(k));
        l.Importe(r.Ingresos[k], 11, QStringLiteral("los ingresos del epígrafe %1").arg(k));
    }
    for (int k = 1; k <= 3; ++k) {
        l.Texto(r.Actividades[k], 7, 40);
        l.Importe(r.Ingresos[k + 3], 11, QStringLiteral("los ingresos de la actividad %1").arg(k));
    }
    for (int n = ultimaPrimera + 1; n <= N; ++n)
        l.Importe(r.Casillas[n], 11, NombreCasilla(n));
    // Follows from the widths: after column 210 the 370 has 28 amounts of 13, three headings of 5
    // and three activities of 40, 499 in all, hence 709. The 371 has 33 amounts, hence 774.
    const int cola = N == 40 ? 709 : 774;
    l.En(cola).Justificante(r.Complementaria, r.Justificante, 3);
    l.En(cola + 13).TextoSi(PagoConCuenta(r.AIngresar, r.TipodeIngreso), r.CCC, 3, 20);
    l.En(cola + 33).Texto(r.PersonaContacto, 1, 100);
    l.En(cola + 133).Texto(r.TelefonoContacto, 3, 20);
    l.En(cola + 153).Blancos(350);
    l.En(cola + 503);
    return l.Terminar(errores);
}

// Written only for tpInternet; the account check runs for every kind.
template <class Registro, class Constructor> void Generar(Registro& r, Constructor construir) {
    QStringList comprobaciones;
    if (FaltanDatosBancarios(r.TipodeIngreso, r.AIngresar, r.CCC))
        comprobaciones << kFaltaCCC;
    GenerarLineaIVA(r, construir, r.TipodeProceso == tpInternet, comprobaciones);
}

} // namespace

void InicializarRegistroModelo370(RegistroModelo370& r) {
    r = RegistroModelo370{};
}

QString LineaModelo370(const RegistroModelo370& r, QStringList* errores) {
    return Linea(r, QStringLiteral("370"), r.Periodo, errores);
}

void GenerarFicheroModelo370(RegistroModelo370& r) {
    Generar(r, LineaModelo370);
}

void InicializarRegistroModelo371(RegistroModelo371& r) {
    r = RegistroModelo371{};
}

QString LineaModelo371(const RegistroModelo371& r, QStringList* errores) {
    return Linea(r, QStringLiteral("371"), 4, errores);
}

void GenerarFicheroModelo371(RegistroModelo371& r) {
    Generar(r, LineaModelo371);
}
