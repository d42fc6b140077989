#pragma once
// The drafts ("borradores") of the returns: the official form of a return
// with its boxes filled, shown, printed, saved as PDF or mailed. A return
// window fills the draft record of its return (RegistroBorradorNNN, cleared
// by its initialiser) and calls the return's printer, which fills the
// design's layout (install/VIRADI/MODELOS/<project>/<project>.MAQ) through
// the draft report driver, once per copy, and outputs it as ModoImpresion
// says. The printers answer false, after a notice, when the layout is
// missing or the output could not be made; nothing is then shown as done.

#include "common/BusquedasReferencia.h"
#include "common/Textos.h"

#include <QString>

#include <functional>

enum TModosImpresion {
    miPantalla = 0,
    miImpresora = 1,
    miPDF = 2,
    miMail = 3,
    miGrabarPDF = 4,
    miInicializar = 5,
    miPreparar = 6,
    miGesDoc = 7,
    miMailConVentana = 8,
};

// One design of a draft: the layout's project (its folder under
// VIRADI/MODELOS), the page image, the report and the PDF name of a mail.
struct TDisenoBorrador {
    QString Proyecto;
    QString Imagen;
    QString Informe;
    QString PdfCorreo;
    bool MarcaBorrador = true; // the page carries "EtiBorrador" (the drafts; not the certificates)
};

// Where a draft goes (the fields shared by every draft record).
struct TSalidaBorrador {
    TModosImpresion ModoImpresion = miPantalla;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
    QString RutaGrabacion, FicheroGrabacion;
    bool ConGrabacion = false; // the record has RutaGrabacion and FicheroGrabacion
};

// Where the draft of a record goes (its ModoImpresion, Copias, eMail,
// Asunto and Mensaje).
template <class Registro> TSalidaBorrador SalidaDeRegistro(const Registro& r) {
    TSalidaBorrador s;
    s.ModoImpresion = r.ModoImpresion;
    s.Copias = r.Copias;
    s.eMail = r.eMail;
    s.Asunto = r.Asunto;
    s.Mensaje = r.Mensaje;
    return s;
}

// The same for a record that also names where its PDF is saved
// (RutaGrabacion, FicheroGrabacion).
template <class R> TSalidaBorrador SalidaBorradorDe(const R& r) {
    TSalidaBorrador s = SalidaDeRegistro(r);
    s.RutaGrabacion = r.RutaGrabacion;
    s.FicheroGrabacion = r.FicheroGrabacion;
    s.ConGrabacion = true;
    return s;
}

// The folder of a design: <installation root>/VIRADI/MODELOS/<project>.
QString CarpetaBorrador(const QString& proyecto);

// The output of a filled draft to the destination of `salida`, limited to
// the pages named (a comma list; empty: every page); the mail asks for its
// address, subject and text when `preguntarCorreo` or without an address.
// False when nothing could be output (or the mail was not sent).
bool SalidaBorrador(const TDisenoBorrador& diseno, const TSalidaBorrador& salida, const QString& paginas,
                    bool preguntarCorreo);

// The sequence every printer runs: load the design, then per copy open the
// report, clear its texts, write "EtiBorrador" and the page image, call
// `etiquetas` to write the labels and output it. False after a notice when
// the design cannot be loaded or an output failed.
bool ImprimirBorrador(const TDisenoBorrador& diseno, const TSalidaBorrador& salida,
                      const std::function<void()>& etiquetas);

// Label helpers (command 1 of the driver).
void Etiqueta(const QString& nombre, const QString& valor);
// An amount with thousands and the currency's decimals; written only when
// not zero unless `siempre`.
void EtiquetaImporte(const QString& nombre, double importe, bool siempre = false);
// A count or rate, written only when not zero.
void EtiquetaNumero(const QString& nombre, double numero);
// "X" when the condition holds.
void EtiquetaMarca(const QString& nombre, bool marca);

// The delegation and the taxpayer's address of a draft record that has
// them (CodAdmin, Via, Domicilio, Numero, Escalera, Piso, Puerta, Telefono,
// Poblacion, Provincia, Postal).
template <class R> void EtiquetasDomicilio(const R& r) {
    Etiqueta("EtiDelegacion", NombreDelegacion(r.CodAdmin));
    Etiqueta("EtiAdministracion", NombreAdministracion(r.CodAdmin));
    Etiqueta("EtiCodigo", EnteroConCeros(r.CodAdmin, 5));
    Etiqueta("EtiVia", r.Via);
    Etiqueta("EtiDomicilio", r.Domicilio);
    Etiqueta("EtiNumero", r.Numero);
    Etiqueta("EtiEscalera", r.Escalera);
    Etiqueta("EtiPiso", r.Piso);
    Etiqueta("EtiPuerta", r.Puerta);
    Etiqueta("EtiTelefono", r.Telefono);
    Etiqueta("EtiMunicipio", r.Poblacion);
    Etiqueta("EtiProvincia", r.Provincia);
    Etiqueta("EtiPostal", EnteroConCeros(r.Postal, 5));
}

// "2T" for a quarter, "03" for a month.
QString TextoPeriodo(int periodo, bool mensual);
// "<poblacion>, a 5 de Marzo de 2024"; without place "5 de Marzo de 2024".
QString LineaLugarFecha(const QString& poblacion, int fecha);
QString LineaFecha(int fecha);

