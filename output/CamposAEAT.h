#pragma once
// Pieces that the writers of the withholding and instalment returns repeat:
// the names of the identifier fields in the error texts and the usual
// declaration-type and payment-kind characters.

#include "output/FicheroAEAT.h"

#include <QString>

// The parts that the records of the periodic returns share (the return
// windows read them by these names).

// Who files, for which period, and how the file goes.
struct TIdentificacionModelo {
    TiposdeProceso TipodeProceso = tpListado; // the older designs' writers
    QString RutaInternet;                     // folder of the presentation file
    QString NombreFichero;                    // its name
    QString Letras;
    int Ejercicio = 0;
    int Periodo = 0;        // quarter, month or instalment, as the return counts them
    int Administracion = 0; // agency office
    QString NIF;
    QString RazonSocial; // company name or surnames
    QString Nombre;      // first name
};

// The filer's address, as the older line designs write it.
struct TDomicilioModelo {
    QString TipoVia, Domicilio, Numero, Escalera, Piso, Puerta;
    int CodigoPostal = 0;
    QString Poblacion; // also the place of signature
    QString Provincia, Telefono;
};

// The contact, the way of payment and the outcome of a run.
struct TEstadoModelo {
    bool Listado = false; // the run went through
    QString PersonaContacto, TelefonoContacto;
    QString LineaModelo;  // the last line written (older designs)
    int FechaEmision = 0; // yyyymmdd
    TiposdeIngreso TipodeIngreso = tiEfectivo;
    bool HojaAdicional = false; // the print module's extra page (listing road)
    int NumeroErrores = 0;
    TErroresModelo Errores;
};

inline const QString kCampoEjercicio = QStringLiteral("el ejercicio");
inline const QString kCampoImporteIngresar = QStringLiteral("el importe a ingresar");

// Declaration type of an amount to pay: "U" for a direct debit, "I" for any
// other payment; `nada` when there is nothing to pay (zero or below).
inline QChar TipoPorPago(double aIngresar, TiposdeIngreso ingreso, QChar nada) {
    if (ImporteCero(aIngresar) || aIngresar < 0)
        return nada;
    return ingreso == tiDomiciliacion ? u'U' : u'I';
}

// True when an account is to be written: an amount to pay charged to an
// account or paid by direct debit.
inline bool PagoConCuenta(double aIngresar, TiposdeIngreso ingreso) {
    return (ingreso == tiCuenta || ingreso == tiDomiciliacion) && !ImporteCero(aIngresar);
}

// Positions 1 to 108 of the envelope page of the periodic returns: the page
// tag (11), a blank, the declaration type, the tax id (9), the name (60) and
// first name (20) in mode 7, the exercise and the period. `p` is the
// envelope position before the page.
void CabeceraPaginaSobre(TLineaAEAT& l, int p, const QString& etiqueta, QChar tipo,
                         const QString& nif, const QString& razonSocial, const QString& nombre,
                         int ejercicio, int periodo, TiposdePeriodo tipoPeriodo);

// The head of the one-page envelopes of the withholding returns: the
// envelope's head and <AUX> block, then positions 1 to 108 of the page
// "<Tnnn01000>" with the declaration type of the amount to pay ("N" when
// nothing is to pay). Returns the period code. The page starts at kFinAUX.
template <class Registro>
QString AbrirSobreRetenciones(TLineaAEAT& l, const QString& modelo, const Registro& r,
                              const QString& razonSocial, const QString& nombre) {
    const QString periodo = CodigoPeriodo(r.Periodo, r.TipodePeriodo);
    AbrirSobre(l, modelo, r.Ejercicio, periodo);
    CabeceraPaginaSobre(l, kFinAUX, "<T" + modelo + "01000>",
                        TipoPorPago(r.AIngresar, r.TipodeIngreso, u'N'), r.NIF, razonSocial,
                        nombre, r.Ejercicio, r.Periodo, r.TipodePeriodo);
    return periodo;
}

// The end of a one-page envelope: the page's closing tag at page position
// `fin` and the envelope's closing tag behind it.
inline void CerrarSobreUnaPagina(TLineaAEAT& l, const QString& modelo, int fin, int ejercicio,
                                 const QString& periodo) {
    l.En(kFinAUX + fin).Literal("</T" + modelo + "01000>");
    l.En(kFinAUX + fin + 12).Literal(CierreSobre(modelo, ejercicio, periodo));
    l.En(kFinAUX + fin + 30);
}

// The street address of the older line designs, positions 71 to 99: street
// type (mode 6, 2), street (17), number (4), staircase, floor and door (2
// each), in mode 7.
inline void DomicilioAntiguo(TLineaAEAT& l, const TDomicilioModelo& r) {
    l.En(71).Texto(r.TipoVia, 6, 2);
    l.En(73).Texto(r.Domicilio, 7, 17);
    l.En(90).Texto(r.Numero, 7, 4);
    l.En(94).Texto(r.Escalera, 7, 2);
    l.En(96).Texto(r.Piso, 7, 2);
    l.En(98).Texto(r.Puerta, 7, 2);
}

// Positions 1 to 70 of the older line designs: the return number, page "01",
// a blank, the declaration type, the agency office (5), the tax id (9), the
// identification letters (4), the name (30) and first name (15) in mode 7.
template <class Registro>
void CabeceraLineaAntigua(TLineaAEAT& l, const QString& modelo, QChar tipo, const Registro& r) {
    l.En(1).Literal(modelo).Literal("01").Blancos(1).Literal(tipo);
    l.En(8).Entero(r.Administracion, 5, QStringLiteral("la administración"));
    l.En(13).NIFDeclarante(r.NIF);
    l.En(22).Texto(r.Letras, 2, 4);
    l.En(26).NombreDeclarante(r.NIF, r.RazonSocial, r.Nombre, 7, 30);
    l.En(56).Texto(r.Nombre, 7, 15);
}
