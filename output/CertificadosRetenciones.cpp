#include "output/CertificadosRetenciones.h"

#include "common/BusquedasReferencia.h"
#include "common/Fechas.h"

void InicializarRegistroCertificadoRetenciones180(RegistroCertificadoRetenciones180& r) {
    r = RegistroCertificadoRetenciones180();
}

TDisenoBorrador DisenoCertificado180() { return {"MODELOCERTIF", "I180.JPG", "C180", "Certificado180"}; }

bool ImprimirCertificadoRetenciones180(RegistroCertificadoRetenciones180 r) {
    return ImprimirBorrador(DisenoCertificado180(), SalidaBorradorDe(r), [&r] {
        const auto cinco = [](int v) { return QStringLiteral("%1").arg(v, 5, 10, QChar('0')); };
        Etiqueta("EtiEjercicio", QString::number(r.Ano));
        Etiqueta("EtiNifPerceptor", r.NIFPer);
        Etiqueta("EtiNombrePerceptor", r.NombrePer);
        Etiqueta("EtiNIFPagador", r.NIFPag);
        Etiqueta("EtiNombrePagador", r.NombrePag);
        Etiqueta("EtiVia", r.ViaPag);
        Etiqueta("EtiDomicilio", r.DomicilioPag);
        Etiqueta("EtiNumero", r.NumeroPag);
        Etiqueta("EtiEscalera", r.EscaleraPag);
        Etiqueta("EtiPiso", r.PisoPag);
        Etiqueta("EtiPuerta", r.PuertaPag);
        Etiqueta("EtiTelefono", r.TelefonoPag);
        Etiqueta("EtiMunicipio", r.PoblacionPag);
        Etiqueta("EtiProvincia", r.ProvinciaPag);
        Etiqueta("EtiPostal", cinco(r.PostalPag));
        EtiquetaImporte("EtiDinerario", r.Dinerario);
        EtiquetaImporte("EtiRetenciones", r.Retenciones);
        EtiquetaImporte("EtiEnespecie", r.EnEspecie);
        EtiquetaImporte("EtiACuenta", r.ACuenta);
        if (r.Fecha180 != 0)
            Etiqueta("EtiFecha180", QStringLiteral("%1/%2/%3")
                                        .arg(r.Fecha180 % 100, 2, 10, QChar('0'))
                                        .arg(r.Fecha180 / 100 % 100, 2, 10, QChar('0'))
                                        .arg(r.Fecha180 / 10000));
        Etiqueta("EtiAdministracion", cinco(r.Administracion) + ". " + NombreAdministracion(r.Administracion));
        Etiqueta("EtiPoblacion", r.Poblacion);
        Etiqueta("EtiDia", QString::number(r.Fecha % 100));
        Etiqueta("EtiMes", NombreMes(r.Fecha / 100 % 100, false));
        Etiqueta("EtiAno", QString::number(r.Fecha / 10000));
        Etiqueta("EtiRepresentante", r.Representante);
    });
}
