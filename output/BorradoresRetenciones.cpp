/*
 * Draws the drafts of returns 111, 115, 123 and 216 by setting named labels on a page design. Each
 * printer picks the design from its record, then gives ImprimirBorrador that design, the output
 * settings and a lambda that fills in the labels. Small helpers write the heading and the payment
 * and supplementary blocks, though 115 sets its own payment labels. No amount is calculated here:
 * totals are printed as the record brings them.
 */
#include "output/BorradoresRetenciones.h"

#include "common/Textos.h"

namespace {

template <class R> TSalidaBorrador SalidaDe(const R& r) { return SalidaBorradorDe(r); }

// A template because the four records have no common base; it fits a record with Ano, NIF and
// Nombre. The period comes in as text since 216 writes it differently from the others.
template <class R>
void Cabecera(const R& r, const QString& periodo) {
    Etiqueta("EtiEjercicio", QString::number(r.Ano));
    Etiqueta("EtiPeriodo", periodo);
    Etiqueta("EtiNif", r.NIF);
    Etiqueta("EtiNombre", r.Nombre);
}

// The payment block of 111, 123 and 216.
void Pago(double aIngresar, bool efectivo, bool adeudo, const QString& ccc) {
    // Exactly zero decides the block. With 0 to pay and efectivo true, only EtiNegativa gets a
    // true mark; with 150.00, EtiEfectivo gets it and EtiCCC is set as well, since the account
    // depends on the amount and not on adeudo.
    EtiquetaMarca("EtiNegativa", aIngresar == 0);
    EtiquetaMarca("EtiEfectivo", aIngresar != 0 && efectivo);
    EtiquetaMarca("EtiAdeudo", aIngresar != 0 && adeudo);
    if (aIngresar != 0)
        Etiqueta("EtiCCC", ccc);
}

// Without the flag neither label is set, so a justificante left in the record does not reach the
// page.
void Complementaria(bool complementaria, const QString& justificante) {
    if (!complementaria)
        return;
    Etiqueta("EtiComplementaria", "X");
    Etiqueta("EtiJustificante", justificante);
}

} // namespace

// Assigning a fresh record brings back the defaults declared in the header: one copy, to the
// screen, with the older design where there are two.
void InicializarRegistroBorrador111(RegistroBorrador111& r) { r = RegistroBorrador111(); }
void InicializarRegistroBorrador115(RegistroBorrador115& r) { r = RegistroBorrador115(); }
void InicializarRegistroBorrador123(RegistroBorrador123& r) { r = RegistroBorrador123(); }
void InicializarRegistroBorrador216(RegistroBorrador216& r) { r = RegistroBorrador216(); }

// Both versions keep the last two names, Modelo110 and Modelo111; only the project and its picture
// change.
TDisenoBorrador DisenoBorrador111(const RegistroBorrador111& r) {
    if (r.NuevaVersion)
        return {"MODELO111", "I111.JPG", "Modelo110", "Modelo111"};
    return {"MODELO110_2", "I110_2.JPG", "Modelo110", "Modelo111"};
}

// One design serves every record, so the parameter is unused and only keeps the call alike for the
// four returns.
TDisenoBorrador DisenoBorrador115(const RegistroBorrador115&) {
    return {"MODELO115_2", "I115_2.JPG", "Modelo115", "Modelo115"};
}

TDisenoBorrador DisenoBorrador123(const RegistroBorrador123& r) {
    if (r.NuevaVersion)
        return {"MODELO123_3", "I123.JPG", "Modelo123", "Modelo123"};
    return {"MODELO123_2", "I123_2.JPG", "Modelo123", "Modelo123"};
}

TDisenoBorrador DisenoBorrador216(const RegistroBorrador216& r) {
    if (r.NuevaVersion)
        return {"MODELO216_3", "I216.JPG", "Modelo216", "Modelo216"};
    return {"MODELO216_2", "I216_2.JPG", "Modelo216", "Modelo216"};
}

bool ImprimirBorradorModelo111(RegistroBorrador111 r) {
    // The lambda holds a reference to the by-value parameter r, so it is valid only until this
    // function returns and must not be stored for later.
    return ImprimirBorrador(DisenoBorrador111(r), SalidaDe(r), [&r] {
        Cabecera(r, TextoPeriodo(r.Periodo, r.Mensual));
        // The printed number follows the year and the monthly flag, while the design follows
        // NuevaVersion. A quarterly record of 2010 prints "110" and a monthly one "111", so the
        // caller has to set NuevaVersion to match.
        Etiqueta("Modelo", r.Mensual || r.Ano >= 2011 ? "111" : "110");
        for (int j = 1; j <= 9; ++j) { // only the first nine lines are printed
            EtiquetaNumero(QString("EtiPerceptores%1").arg(j), r.Perceptores[size_t(j - 1)]);
            EtiquetaImporte(QString("EtiPercepciones%1").arg(j), r.Bases[size_t(j - 1)]);
            EtiquetaImporte(QString("EtiRetenciones%1").arg(j), r.Retenciones[size_t(j - 1)]);
        }
        EtiquetaImporte("EtiTotalLiquidacion1", r.TotalRetenciones, true);
        EtiquetaImporte("EtiDeducciones", r.ADeducir);
        EtiquetaImporte("EtiTotalLiquidacion2", r.AIngresar, true);
        EtiquetaImporte("EtiTotalLiquidacion3", r.AIngresar, true);
        Pago(r.AIngresar, r.Efectivo, r.AdeudoenCuenta, r.CCC);
        Complementaria(r.Complementaria, r.Justificante);
        Etiqueta("EtiLocalidadFecha", LineaLugarFecha(r.Poblacion, r.Fecha));
    });
}

bool ImprimirBorradorModelo115(RegistroBorrador115 r) {
    return ImprimirBorrador(DisenoBorrador115(r), SalidaDe(r), [&r] {
        Cabecera(r, TextoPeriodo(r.Periodo, r.Mensual));
        EtiquetasDomicilio(r);
        EtiquetaNumero("EtiPerceptores", r.Perceptores);
        EtiquetaImporte("EtiBase", r.Base);
        EtiquetaImporte("EtiRetenciones", r.Retenciones);
        EtiquetaImporte("EtiADeducir", r.ADeducir);
        EtiquetaImporte("EtiAIngresar", r.AIngresar, true);
        EtiquetaImporte("EtiImporte", r.AIngresar, true);
        // With both flags set and 0 to pay, this is false and neither box is marked nor the
        // account written; with 150.00 both boxes are marked.
        const bool adeudo = r.AdeudoenCuenta && r.AIngresar != 0;
        // Cash is marked for a cash payment, whatever the amount; a direct
        // debit (neither cash nor a charge to an account) marks neither box.
        EtiquetaMarca("EtiEfectivo", r.Efectivo && (!r.AdeudoenCuenta || adeudo));
        if (adeudo) {
            Etiqueta("EtiAdeudo", "X");
            Etiqueta("EtiCCC", r.CCC);
        }
        Complementaria(r.Complementaria, r.Justificante);
        Etiqueta("EtiFecha", LineaFecha(r.Fecha));
    });
}

bool ImprimirBorradorModelo123(RegistroBorrador123 r) {
    return ImprimirBorrador(DisenoBorrador123(r), SalidaDe(r), [&r] {
        Cabecera(r, TextoPeriodo(r.Periodo, r.Mensual));
        EtiquetaNumero("EtiPerceptores", r.Perceptores);
        EtiquetaImporte("EtiBase", r.Base);
        EtiquetaImporte("EtiRetenciones", r.Retencion);
        EtiquetaImporte("EtiIngresosAnteriores", r.Ingresos);
        EtiquetaImporte("EtiRegularizacion", r.Regularizacion);
        EtiquetaImporte("EtiTotalRetenciones", r.TotalRetenciones, true);
        EtiquetaImporte("EtiADeducir", r.ADeducir);
        EtiquetaImporte("EtiResultado", r.AIngresar, true);
        EtiquetaImporte("EtiAIngresar", r.AIngresar, true);
        Pago(r.AIngresar, r.Efectivo, r.AdeudoenCuenta, r.CCC);
        Complementaria(r.Complementaria, r.Justificante);
        Etiqueta("EtiLocalidadFecha", LineaLugarFecha(r.Poblacion, r.Fecha));
    });
}

bool ImprimirBorradorModelo216(RegistroBorrador216 r) {
    return ImprimirBorrador(DisenoBorrador216(r), SalidaDe(r), [&r] {
        Cabecera(r, QString::number(r.Periodo)); // the bare number, monthly or not
        // A zero here leaves the label unset instead of printing "0"; Casilla4 works the same way.
        if (r.Casilla1 != 0)
            Etiqueta("EtiCasilla1", QString::number(r.Casilla1));
        EtiquetaImporte("EtiCasilla2", r.Casilla2);
        EtiquetaImporte("EtiCasilla3", r.Casilla3);
        if (r.Casilla4 != 0)
            Etiqueta("EtiCasilla4", QString::number(r.Casilla4));
        EtiquetaImporte("EtiCasilla5", r.Casilla5);
        EtiquetaImporte("EtiCasilla6", r.Casilla6);
        EtiquetaImporte("EtiIngresar", r.AIngresar, true);
        EtiquetaImporte("EtiIngresar2", r.AIngresar);
        Pago(r.AIngresar, r.Efectivo, r.AdeudoenCuenta, r.CCC);
        Complementaria(r.Complementaria, r.Justificante);
        Etiqueta("EtiFecha", LineaFecha(r.Fecha));
    });
}
