#pragma once
// The certificate of the withholdings on rents (return 180) that a payer
// hands to each landlord: its record, initialiser and printer, drawn over
// the certificate page of the MODELOCERTIF design like the drafts (modes
// miPantalla to miGrabarPDF). With miInicializar and miPreparar the page is
// instead copied into the document driver's document and prepared: the
// first certificate of a run starts the prepared document, the others are
// added to it, and the caller writes it as one PDF (output/InformeFastReport.h).

#include "output/Borradores.h"

#include <QString>

struct RegistroCertificadoRetenciones180 {
    int Ano = 0, Fecha = 0;
    QString NIFPer, NombrePer;
    QString NIFPag, NombrePag;
    QString ViaPag, DomicilioPag, NumeroPag, EscaleraPag, PisoPag, PuertaPag, TelefonoPag, PoblacionPag,
        ProvinciaPag;
    int PostalPag = 0;
    QString Poblacion;
    QString Representante;
    int Fecha180 = 0;
    int Administracion = 0;
    double Dinerario = 0, Retenciones = 0, EnEspecie = 0, ACuenta = 0;
    TModosImpresion ModoImpresion = miPantalla;
    QString PaginasGrabacion;
    QString RutaGrabacion, FicheroGrabacion;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

void InicializarRegistroCertificadoRetenciones180(RegistroCertificadoRetenciones180& r);
TDisenoBorrador DisenoCertificado180();
bool ImprimirCertificadoRetenciones180(RegistroCertificadoRetenciones180 r);

// The certificates of return 190 (five kinds of income) and of return 184
// (members of an entity whose income is attributed to them), filled over
// their templates C190_1, C190_2, C190_4, C190_5, C190_6 and C184 of the
// MODELOCERTIF folder through the document driver (output/InformeFastReport.h).
// Without NuevaVersion (and always for 184) a certificate is a page added to
// the document the driver holds: PaginasGrabacion "1" starts a new document,
// "2" adds the second page, and so on. With NuevaVersion the template is
// loaded afresh and its page filled. ModoImpresion then outputs it:
// miPantalla, miImpresora, miPDF, miMail (PDF "CertificadoRetenciones"),
// miGrabarPDF (into RutaGrabacion/FicheroGrabacion), miInicializar (the
// first page of a prepared document), miPreparar (added to it), miGesDoc
// (employees: into the document management folder). The 184 certificate
// outputs on miPantalla to miMail only; its other modes only fill the page.
// False after a notice when the template is missing or the output failed.
struct TSalidaCertificado {
    TModosImpresion ModoImpresion = miPantalla;
    QString PaginasGrabacion;
    QString RutaGrabacion, FicheroGrabacion;
    int Copias = 1;
    QString eMail, Asunto, Mensaje;
};

// The head every return 190 certificate carries.
struct TCabeceraCertificado190 : TSalidaCertificado {
    int Ano = 0, Fecha = 0;
    QString NIFEmp, NombreEmp, NIFTra, NombreTra;
    QString Poblacion, Representante;
    bool NuevaVersion = false;
};

struct RegistroCertificadoRetencionesTrabajadores : TCabeceraCertificado190 {
    int Empresa = 0, Trabajador = 0;
    double Casillas[8] = {};          // boxes 1 to 8
    int AnosAtrasos[4] = {};          // years of arrears
    double ImporteAtrasos[4] = {}, RetencionAtrasos[4] = {}, ReduccionAtrasos[4] = {}, GastosAtrasos[4] = {};
    double Dietas = 0, OtrosExentos = 0;
};

struct RegistroCertificadoRetencionesProfesionales : TCabeceraCertificado190 {
    double Importes[5] = {}, Retenciones[5] = {}, Valoracion[5] = {}, Efectuados[5] = {}, Repercutidos[5] = {};
};

struct RegistroCertificadoRetencionesImagen : TCabeceraCertificado190 {
    double Dinerario = 0, EnEspecie = 0, ACuenta = 0;
};

struct RegistroCertificadoRetencionesAprovechamientos : TCabeceraCertificado190 {
    double Importe = 0, Retenciones = 0, Valoracion = 0, Efectuados = 0, Repercutidos = 0;
};

struct RegistroCertificadoRetencionesJuegos : RegistroCertificadoRetencionesAprovechamientos {
    double ImporteK03 = 0, RetencionesK03 = 0, ValoracionK03 = 0, EfectuadosK03 = 0, RepercutidosK03 = 0;
};

struct RegistroCertificadoRetenciones184 : TSalidaCertificado {
    int Ano = 0, Fecha = 0;
    QString NIFEmp, NombreEmp, NIFPer, NombrePer;
    QString Poblacion, Representante;
    QString Via, Domicilio, Postal, Provincia, Numero, Escalera, Piso, Puerta, Telefono;
    double PorcParticipacion = 0;
    bool SiMiembro3112 = false;
    int NDiasMiembro = 0;
    int Fecha184 = 0;
    int Administracion = 0;
    double Casillas[20] = {}; // boxes 1 to 20
};

// The certificate of return 193 (capital income) to a perceptor, over its
// template C193: the payer's address, the base and withholding in boxes 1
// to 3 for key C and 4 to 6, under the name of the line's key, for the
// others, the date and office of the return, the place and date of the
// signature. Outputs on miPantalla to miMail; its other modes only fill the
// page.
struct RegistroCertificadoRetenciones193 : TSalidaCertificado {
    int Ano = 0, Fecha = 0; // exercise; signature date (yyyymmdd)
    int Fecha193 = 0;       // issue date of the return
    int Administracion = 0;
    QString NIFPer, NombrePer, NIFPag, NombrePag;
    QString Via, Direccion, Numero, Escalera, Piso, Puerta, Telefono, Municipio, Provincia;
    int Postal = 0;
    QString Representante;
    bool ClaveC = false;
    QString Clave; // the line's key, "A" to "D"
    double Base = 0, Retencion = 0;
};

void InicializarRegistroCertificadoRetencionesTrabajadores(RegistroCertificadoRetencionesTrabajadores& r);
void InicializarRegistroCertificadoRetencionesProfesionales(RegistroCertificadoRetencionesProfesionales& r);
void InicializarRegistroCertificadoRetencionesImagen(RegistroCertificadoRetencionesImagen& r);
void InicializarRegistroCertificadoRetencionesAprovechamientos(RegistroCertificadoRetencionesAprovechamientos& r);
void InicializarRegistroCertificadoRetencionesJuegos(RegistroCertificadoRetencionesJuegos& r);
void InicializarRegistroCertificadoRetenciones184(RegistroCertificadoRetenciones184& r);
void InicializarRegistroCertificadoRetenciones193(RegistroCertificadoRetenciones193& r);

bool ImprimirCertificadoRetencionesTrabajadores(const RegistroCertificadoRetencionesTrabajadores& r);
bool ImprimirCertificadoRetencionesProfesionales(const RegistroCertificadoRetencionesProfesionales& r);
bool ImprimirCertificadoRetencionesImagen(const RegistroCertificadoRetencionesImagen& r);
bool ImprimirCertificadoRetencionesAprovechamientos(const RegistroCertificadoRetencionesAprovechamientos& r);
bool ImprimirCertificadoRetencionesJuegos(const RegistroCertificadoRetencionesJuegos& r);
bool ImprimirCertificadoRetenciones184(const RegistroCertificadoRetenciones184& r);
bool ImprimirCertificadoRetenciones193(const RegistroCertificadoRetenciones193& r);

// The name under which an employee's certificate is filed in the document
// management folder (without ".PDF").
QString NombreGesDocCertificadoTrabajador(const RegistroCertificadoRetencionesTrabajadores& r);

// Where a recipient's certificate is mailed: the e-mail of the company of
// that NIF in the program's companies (file 1), else in the family's
// register; empty when neither has one.
QString DireccionCertificadoRetenciones(const QString& nif);
