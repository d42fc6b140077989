#pragma once
// The certificate of the withholdings on rents (return 180) that a payer
// hands to each landlord: its record, initialiser and printer, drawn over
// the certificate page of the MODELOCERTIF design like the drafts.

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
