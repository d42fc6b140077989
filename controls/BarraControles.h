#pragma once
// What an entry control asks of the record-maintenance bar it belongs to.
//
// The bar lives in a higher folder (bar/), so a control reaches it only
// through this interface: the bar implements it, and a control finds the bar
// of its window by name ("Barra" + the control's Barra number; the window's
// master bar is "Barra1"). A control that finds no bar of that name carries
// on as an unbound one.
//
// The other direction needs no interface: the bar sets the control's
// callbacks (OnSalidaModificada on its key fields, OnSalidaDetalle on the
// fields of a detail line), its CampoFichero, NoChequearCambios and Moneda,
// and reads Valor, Field, Text, Obligatorio, ObligatorioCondicional,
// NoGrabar, UltimoDetalle and ValorCero.

class QObject;

class TBarraControles {
public:
    virtual ~TBarraControles() = default;

    // A record is being read into the controls (EstaLeyendo): conversions
    // keep the texts unchecked and show no notices, and nothing is marked
    // modified. A check-box field sets it around the text change of a value
    // assigned by the program, and restores it afterwards.
    virtual bool EstaLeyendo() const = 0;
    virtual void PonerEstaLeyendo(bool leyendo) = 0;

    // Value assignments raise no events (DesactivarEventos).
    virtual bool DesactivarEventos() const = 0;

    // The record was modified by the user (HayModificacion := true); a click
    // on a check box of the bar calls it while the bar is not reading.
    virtual void MarcarModificacion() = 0;

    // The output-destination strip that drops below the bar's print button
    // (BarraListadosAbierta / BarraListar). A field that is entered closes
    // it: the bar frees the strip and clears the flag.
    virtual bool BarraListadosAbierta() const = 0;
    virtual void CerrarBarraListados() = 0;

    // The master bar ("Barra1") records the control that last got the focus
    // (FComponenteFoco), whatever bar the control belongs to.
    virtual void RegistrarFoco(QObject* control) = 0;

    // A backwards move is in progress (CampoAtras); the master bar's flag is
    // cleared when a field is left.
    virtual bool CampoAtras() const = 0;
    virtual void PonerCampoAtras(bool atras) = 0;
};
