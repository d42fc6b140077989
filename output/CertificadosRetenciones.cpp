/*
 * Fills and outputs the withholding certificates of returns 180, 184, 190 and 193. For the last
 * three, a printer hands a template name, the record's output settings and a labelling closure to
 * one shared sequence, which loads the page, runs the closure and outputs by ModoImpresion. The
 * 180 certificate goes through the draft printer, or is copied into the document driver when it
 * has to be prepared with others. The driver's document is state shared between calls, so the
 * order of the certificates in a run matters. The last function finds the address a certificate is
 * mailed to.
 */
#include "output/CertificadosRetenciones.h"

#include "common/BusquedasReferencia.h"
#include "common/Fechas.h"
#include "common/Numeros.h"
#include "data/Moneda.h"
#include "output/InformeFastReport.h"
#include "app/Aplicacion.h"
#include "platform/Dialogos.h"
#include "common/RegistroFamilia.h"
#include "data/Acceso.h"
#include "data/Condiciones.h"

#include <QSqlQuery>

#include <QDir>
#include <QHash>
#include <QFile>

// Assigning a default-constructed record restores the defaults of the header, such as Copias 1 and
// miPantalla, and drops whatever an earlier certificate left in it.
void InicializarRegistroCertificadoRetenciones180(RegistroCertificadoRetenciones180& r) {
    r = RegistroCertificadoRetenciones180();
}

// Both routes of the 180 certificate read the design from here: ImprimirBorrador receives it
// whole, while Certificado180EnDocumento uses just Proyecto and Imagen.
TDisenoBorrador DisenoCertificado180() {
    return {"MODELOCERTIF", "I180.JPG", "C180", "CertificadoRetenciones", false};
}

namespace {

// The labels of the 180 certificate, written by `eti` (the draft driver's
// or the document driver's command 1).
void Etiquetas180(const RegistroCertificadoRetenciones180& r,
                  const std::function<void(const QString&, const QString&)>& eti) {
    // A code of five digits; none when there is none (never "00000").
    const auto cinco = [](int v) { return v == 0 ? QString() : QStringLiteral("%1").arg(v, 5, 10, QChar('0')); };
    // A zero amount writes no label at all, so its box never shows a formatted zero.
    const auto importe = [&eti](const QString& n, double v) {
        if (v != 0)
            eti(n, FormatearImporte(true, v));
    };
    eti("EtiEjercicio", QString::number(r.Ano));
    eti("EtiNifPerceptor", r.NIFPer);
    eti("EtiNombrePerceptor", r.NombrePer);
    eti("EtiNIFPagador", r.NIFPag);
    eti("EtiNombrePagador", r.NombrePag);
    eti("EtiVia", r.ViaPag);
    eti("EtiDomicilio", r.DomicilioPag);
    eti("EtiNumero", r.NumeroPag);
    eti("EtiEscalera", r.EscaleraPag);
    eti("EtiPiso", r.PisoPag);
    eti("EtiPuerta", r.PuertaPag);
    eti("EtiTelefono", r.TelefonoPag);
    eti("EtiMunicipio", r.PoblacionPag);
    eti("EtiProvincia", r.ProvinciaPag);
    // The postal code is an int and has lost any leading zero: 8001 is written as "08001".
    eti("EtiPostal", cinco(r.PostalPag));
    importe("EtiDinerario", r.Dinerario);
    importe("EtiRetenciones", r.Retenciones);
    importe("EtiEnespecie", r.EnEspecie);
    importe("EtiACuenta", r.ACuenta);
    // Dates are ints of the form yyyymmdd. For 20250131, % 100 gives 31, / 100 % 100 gives 1,
    // padded to "01", and / 10000 gives 2025, joined as "31/01/2025".
    if (r.Fecha180 != 0)
        eti("EtiFecha180", QStringLiteral("%1/%2/%3")
                               .arg(r.Fecha180 % 100, 2, 10, QChar('0'))
                               .arg(r.Fecha180 / 100 % 100, 2, 10, QChar('0'))
                               .arg(r.Fecha180 / 10000));
    // With no office the whole label is skipped; cinco(0) is empty and the text would begin with a
    // bare ". ".
    if (r.Administracion != 0)
        eti("EtiAdministracion", cinco(r.Administracion) + ". " + NombreAdministracion(r.Administracion));
    eti("EtiPoblacion", r.Poblacion);
    eti("EtiDia", QString::number(r.Fecha % 100));
    eti("EtiMes", NombreMes(r.Fecha / 100 % 100, false));
    eti("EtiAno", QString::number(r.Fecha / 10000));
    eti("EtiRepresentante", r.Representante);
}

// A 180 certificate as a page of the document driver's document: the
// certificate page of the design copied in and filled, then started as the
// prepared document (miInicializar) or added to it (miPreparar).
bool Certificado180EnDocumento(const RegistroCertificadoRetenciones180& r) {
    const TDisenoBorrador d = DisenoCertificado180();
    const QString carpeta = CarpetaBorrador(d.Proyecto);
    // Each 180 certificate starts from a new working document; what accumulates over a run is the
    // prepared document fed by command 33 below.
    ComandoFastReport(0, "", "");
    // The copy comes before any label. If it fails, nothing is filled or prepared, and false tells
    // the caller that this certificate is not in the prepared document.
    if (!ComandoFastReport(27, "Pagina1", QDir(carpeta).filePath(d.Proyecto + ".MAQ"))) {
        platform::dialogos().aviso("No se puede generar el certificado de retenciones",
                                   QString("No se encuentra el formato del documento %1").arg(d.Proyecto));
        return false;
    }
    ComandoFastReport(0, "", "Pagina1");
    ComandoFastReport(7, "Eti", "");
    ComandoFastReport(2, "Fondo", QDir(carpeta).filePath(d.Imagen));
    // Etiquetas180 knows neither driver; the closure decides where its labels go, here to command
    // 1 of the document driver.
    Etiquetas180(r, [](const QString& n, const QString& v) { ComandoFastReport(1, n, v); });
    // The trailing asterisk adds the page to the prepared document, and without it a new one is
    // started. A run must therefore begin with miInicializar and go on with miPreparar.
    return ComandoFastReport(33, "", r.ModoImpresion == miInicializar ? "Pagina1;" : "Pagina1;*");
}

} // namespace

// The two preparing modes go to the document driver, the others to the draft printer with the same
// labels. The closure captures r by reference, so it is valid only until this function returns.
bool ImprimirCertificadoRetenciones180(RegistroCertificadoRetenciones180 r) {
    if (r.ModoImpresion == miInicializar || r.ModoImpresion == miPreparar)
        return Certificado180EnDocumento(r);
    return ImprimirBorrador(DisenoCertificado180(), SalidaBorradorDe(r), [&r] { Etiquetas180(r, Etiqueta); });
}

// The certificates over the document driver ---------------------------------

namespace {

void EtiFR(const QString& nombre, const QString& valor) { ComandoFastReport(1, nombre, valor); }

// Only an exact zero is left out; a negative amount is printed.
void EtiImporteFR(const QString& nombre, double importe) {
    if (importe != 0)
        EtiFR(nombre, FormatearImporte(true, importe));
}

// Turns 20250205 into "05/02/2025". Zero gives empty text, so callers can join the result to a
// sentence without a test of their own.
QString FechaBarras(int f) {
    if (f == 0)
        return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(f % 100, 2, 10, QChar('0'))
        .arg(f / 100 % 100, 2, 10, QChar('0'))
        .arg(f / 10000);
}

// Writes the place, date and signatory of the 190 and 184 certificates, with the date split over
// three labels.
void EtiFirma(const QString& poblacion, int fecha, const QString& representante) {
    EtiFR("EtiPoblacion", poblacion);
    // A declaration without its date of issue leaves the day to be written
    // by hand, not "0 de  de 0".
    if (fecha != 0) {
        // The day is not padded: 20250205 gives "5", the name of month 2 and "2025".
        EtiFR("EtiDia", QString::number(fecha % 100));
        EtiFR("EtiMes", NombreMes(fecha / 100 % 100, false));
        EtiFR("EtiAno", QString::number(fecha / 10000));
    }
    EtiFR("EtiRepresentante", representante);
}

// A code of five digits, nothing when the company has none.
QString CincoCifras(int codigo) { return codigo != 0 ? EnteroConCeros(codigo, 5) : QString(); }

// Takes the common base, so the record of each 190 certificate can be passed directly. It also
// writes the signature, which leaves the caller's closure with nothing but its own boxes.
void EtiCabecera190(const TCabeceraCertificado190& r) {
    EtiFR("EtiEjercicio", QString::number(r.Ano));
    EtiFR("EtiNifPerceptor", r.NIFTra);
    EtiFR("EtiNombrePerceptor", r.NombreTra);
    EtiFR("EtiNIFPagador", r.NIFEmp);
    EtiFR("EtiNombrePagador", r.NombreEmp);
    EtiFirma(r.Poblacion, r.Fecha, r.Representante);
}

QString CarpetaCertificados() { return CarpetaBorrador("MODELOCERTIF"); }

// Shows the notice and returns false, so a caller can report and leave in one return statement.
bool FalloCertificado(const QString& detalle) {
    platform::dialogos().aviso("No se puede generar el certificado de retenciones", detalle);
    return false;
}

// Output of one filled certificate. `modos` is the last mode the printer
// outputs on; the others only fill the page.
bool SalidaCertificado(const TSalidaCertificado& s, TModosImpresion ultimo, const QString& gesDoc) {
    // Relies on the order in which TModosImpresion declares its modes: one that comes after
    // `ultimo` counts as success with the page merely filled. Reordering the enum would change
    // which certificates output on which modes.
    if (s.ModoImpresion > ultimo)
        return true;
    switch (s.ModoImpresion) {
    case miPantalla:
        return ComandoFastReport(5, "", "");
    case miImpresora:
        return ComandoFastReport(3, "", "");
    case miPDF:
        return ComandoFastReport(4, "", "");
    case miMail:
        // The result is negated: a false or zero from EnviarInformeFastReport counts as success
        // here.
        return !EnviarInformeFastReport("", "", "CertificadoRetenciones", s.eMail, "", s.Asunto, s.Mensaje, false,
                                        true, false);
    case miGrabarPDF:
        // Command 12 gets page, folder and file name as one text, parted by semicolons.
        return ComandoFastReport(12, "", "Pagina1;" + s.RutaGrabacion + ";" + s.FicheroGrabacion);
    case miInicializar:
        return ComandoFastReport(33, "", "Pagina1;");
    case miPreparar:
        return ComandoFastReport(33, "", "Pagina1;*");
    case miGesDoc: {
        // Without a name there is nothing to file under, and the call counts as done. Only the
        // employees' certificate passes one.
        if (gesDoc.isEmpty())
            return true;
        const TAplicacion* a = ObtenerAplicacion();
        const QString carpeta = a ? a->RutaGesDocumental : QString();
        // The text file that goes by the same name is removed before the PDF is written again. If
        // there is none, remove just returns false, which is ignored.
        QFile::remove(QDir(carpeta).filePath(gesDoc + "PDF.TXT"));
        return ComandoFastReport(12, "", "Pagina1;" + carpeta + ";" + gesDoc);
    }
    default:
        return true;
    }
}

// The sequence of every certificate over a template of the driver.
bool ImprimirCertificadoDocumento(const QString& plantilla, const TSalidaCertificado& s, bool nuevaVersion,
                                  TModosImpresion ultimo, const QString& gesDoc,
                                  const std::function<void()>& etiquetas) {
    const QString carpeta = CarpetaCertificados();
    const QString fichero = QDir(carpeta).filePath(plantilla + ".MAQ");
    // Only page 1 starts a new document, and just once, before the copies. Pages "2" and above
    // need what the earlier calls left in the driver, so they must come after page 1.
    if (!nuevaVersion && TextoaEntero(s.PaginasGrabacion) == 1)
        ComandoFastReport(0, "", "");
    bool bien = true;
    // Each copy repeats load, fill and output. The first failed output stops the remaining copies;
    // with Copias 0 the loop does not run and the result is true.
    for (int copia = 0; copia < s.Copias && bien; ++copia) {
        if (nuevaVersion) {
            // The loader takes the bare template name and its folder, whereas command 27 below
            // takes the full path with ".MAQ".
            if (!CargarInformeFastReport(plantilla, carpeta))
                return FalloCertificado(ErrorFastReport());
            ComandoFastReport(0, plantilla, "Pagina1");
        } else {
            if (!ComandoFastReport(27, "Pagina1", fichero))
                return FalloCertificado(QString("No se encuentra el formato del documento %1").arg(fichero));
            // The page number comes from the caller: PaginasGrabacion "2" gives "Pagina2".
            ComandoFastReport(0, "", "Pagina" + QString::number(TextoaEntero(s.PaginasGrabacion)));
        }
        ComandoFastReport(7, "Eti", "");
        // Runs after the load and before the output in every turn, because a freshly loaded page
        // holds none of this record's values.
        etiquetas();
        bien = SalidaCertificado(s, ultimo, gesDoc);
    }
    return bien;
}

// A fresh R resets the inherited output settings along with the boxes, so a reused record carries
// nothing over to the next certificate.
template <class R> void Inicializar(R& r) { r = R(); }

} // namespace

void InicializarRegistroCertificadoRetencionesTrabajadores(RegistroCertificadoRetencionesTrabajadores& r) {
    Inicializar(r);
}
void InicializarRegistroCertificadoRetencionesProfesionales(RegistroCertificadoRetencionesProfesionales& r) {
    Inicializar(r);
}
void InicializarRegistroCertificadoRetencionesImagen(RegistroCertificadoRetencionesImagen& r) { Inicializar(r); }
void InicializarRegistroCertificadoRetencionesAprovechamientos(RegistroCertificadoRetencionesAprovechamientos& r) {
    Inicializar(r);
}
void InicializarRegistroCertificadoRetencionesJuegos(RegistroCertificadoRetencionesJuegos& r) { Inicializar(r); }
void InicializarRegistroCertificadoRetenciones184(RegistroCertificadoRetenciones184& r) { Inicializar(r); }
void InicializarRegistroCertificadoRetenciones193(RegistroCertificadoRetenciones193& r) { Inicializar(r); }

// With FBDatos "D", company 3, year 2024 and employee 15 the name is
// "D_3_NOM_129_CERTIFICADOT_2024_0_15_0". The same employee and year give the same name again, so
// a later filing goes under the earlier one's name. Without an application the prefix is empty and
// the name starts with "_".
QString NombreGesDocCertificadoTrabajador(const RegistroCertificadoRetencionesTrabajadores& r) {
    const TAplicacion* a = ObtenerAplicacion();
    return (a ? a->FBDatos : QString()) + "_" + QString::number(r.Empresa) + "_NOM_129_CERTIFICADOT_" +
           QString::number(r.Ano) + "_0_" + QString::number(r.Trabajador) + "_0";
}

bool ImprimirCertificadoRetencionesTrabajadores(const RegistroCertificadoRetencionesTrabajadores& r) {
    // `r` serves twice: as TSalidaCertificado it gives the output settings, and through the
    // closure the full record gives the labels. The last mode is miGesDoc, so this certificate can
    // also be filed.
    return ImprimirCertificadoDocumento("C190_1", r, r.NuevaVersion, miGesDoc, NombreGesDocCertificadoTrabajador(r),
                                        [&r] {
                                            EtiCabecera190(r);
                                            // The array counts from 0 and the labels from 1:
                                            // Casillas[0] fills EtiCasilla1 and Casillas[7] fills
                                            // EtiCasilla8.
                                            for (int n = 0; n < 8; ++n)
                                                EtiImporteFR("EtiCasilla" + QString::number(n + 1), r.Casillas[n]);
                                            for (int j = 0; j < 4; ++j) {
                                                const QString k = QString::number(j + 1);
                                                // The year and the four amounts of a row are tested
                                                // one by one, so a row can be printed in part.
                                                if (r.AnosAtrasos[j] != 0)
                                                    EtiFR("EtiAno" + k, QString::number(r.AnosAtrasos[j]));
                                                EtiImporteFR("EtiImporteAtrasos" + k, r.ImporteAtrasos[j]);
                                                EtiImporteFR("EtiRetencionAtrasos" + k, r.RetencionAtrasos[j]);
                                                EtiImporteFR("EtiReduccionAtrasos" + k, r.ReduccionAtrasos[j]);
                                                EtiImporteFR("EtiGastosAtrasos" + k, r.GastosAtrasos[j]);
                                            }
                                            EtiImporteFR("EtiDietas", r.Dietas);
                                            EtiImporteFR("EtiOtros", r.OtrosExentos);
                                        });
}

bool ImprimirCertificadoRetencionesProfesionales(const RegistroCertificadoRetencionesProfesionales& r) {
    // No name is passed for the document management folder, so miGesDoc files nothing here and
    // still returns true.
    return ImprimirCertificadoDocumento("C190_2", r, r.NuevaVersion, miPreparar, QString(), [&r] {
        EtiCabecera190(r);
        // Row j = 0 fills the labels ending in 1 and j = 4 those ending in 5.
        for (int j = 0; j < 5; ++j) {
            const QString k = QString::number(j + 1);
            EtiImporteFR("EtiImporte" + k, r.Importes[j]);
            EtiImporteFR("EtiRetencion" + k, r.Retenciones[j]);
            EtiImporteFR("EtiValoracion" + k, r.Valoracion[j]);
            EtiImporteFR("EtiEfectuados" + k, r.Efectuados[j]);
            EtiImporteFR("EtiRepercutidos" + k, r.Repercutidos[j]);
        }
    });
}

bool ImprimirCertificadoRetencionesImagen(const RegistroCertificadoRetencionesImagen& r) {
    return ImprimirCertificadoDocumento("C190_5", r, r.NuevaVersion, miPreparar, QString(), [&r] {
        EtiCabecera190(r);
        EtiImporteFR("EtiDinerario", r.Dinerario);
        EtiImporteFR("EtiEnespecie", r.EnEspecie);
        EtiImporteFR("EtiACuenta", r.ACuenta);
    });
}

namespace {

// Shared by two printers: the record of ImprimirCertificadoRetencionesJuegos derives from this one
// and reuses these labels for its inherited amounts.
void EtiAprovechamientos(const RegistroCertificadoRetencionesAprovechamientos& r) {
    EtiCabecera190(r);
    EtiImporteFR("EtiImporte", r.Importe);
    EtiImporteFR("EtiRetencion", r.Retenciones);
    EtiImporteFR("EtiValoracion", r.Valoracion);
    EtiImporteFR("EtiEfectuados", r.Efectuados);
    EtiImporteFR("EtiRepercutidos", r.Repercutidos);
}

} // namespace

bool ImprimirCertificadoRetencionesAprovechamientos(const RegistroCertificadoRetencionesAprovechamientos& r) {
    return ImprimirCertificadoDocumento("C190_4", r, r.NuevaVersion, miPreparar, QString(),
                                        [&r] { EtiAprovechamientos(r); });
}

bool ImprimirCertificadoRetencionesJuegos(const RegistroCertificadoRetencionesJuegos& r) {
    return ImprimirCertificadoDocumento("C190_6", r, r.NuevaVersion, miPreparar, QString(), [&r] {
        EtiAprovechamientos(r);
        // The K03 amounts have labels of their own, so they stand beside the inherited ones on the
        // same page without overwriting them.
        EtiImporteFR("EtiImporteK03", r.ImporteK03);
        EtiImporteFR("EtiRetencionK03", r.RetencionesK03);
        EtiImporteFR("EtiValoracionK03", r.ValoracionK03);
        EtiImporteFR("EtiEfectuadosK03", r.EfectuadosK03);
        EtiImporteFR("EtiRepercutidosK03", r.RepercutidosK03);
    });
}

bool ImprimirCertificadoRetenciones184(const RegistroCertificadoRetenciones184& r) {
    // This record has no NuevaVersion member, hence the fixed false: the page is always copied in
    // under the number given by PaginasGrabacion.
    return ImprimirCertificadoDocumento("C184", r, false, miMail, QString(), [&r] {
        EtiFR("EtiEjercicio", QString::number(r.Ano));
        EtiFR("EtiNifPerceptor", r.NIFPer);
        EtiFR("EtiNombrePerceptor", r.NombrePer);
        EtiFR("EtiNIFEmpresa", r.NIFEmp);
        EtiFR("EtiNombreEmpresa", r.NombreEmp);
        EtiFR("EtiVia", r.Via);
        EtiFR("EtiDomicilio", r.Domicilio);
        EtiFR("EtiProvincia", r.Provincia);
        EtiFR("EtiPostal", r.Postal);
        EtiFR("EtiNumero", r.Numero);
        EtiFR("EtiEscalera", r.Escalera);
        EtiFR("EtiPiso", r.Piso);
        EtiFR("EtiPuerta", r.Puerta);
        EtiFR("EtiTelefono", r.Telefono);
        if (r.PorcParticipacion != 0)
            EtiFR("EtiPorcentajeParticipacion", FormatearNumero(r.PorcParticipacion));
        if (r.SiMiembro3112)
            EtiFR("EtiSiMiembro3112", "X");
        if (r.NDiasMiembro != 0)
            EtiFR("EtiNDiasMiembro", QString::number(r.NDiasMiembro));
        for (int n = 0; n < 20; ++n)
            EtiImporteFR("EtiCasilla" + QString::number(n + 1), r.Casillas[n]);
        // Unlike the amounts, this label is written even without a date, with the empty text
        // FechaBarras returns for zero.
        EtiFR("EtiFecha184", FechaBarras(r.Fecha184));
        // A company without its office leaves the box empty, not "00000.".
        if (r.Administracion != 0) {
            const QString nombre = NombreAdministracion(r.Administracion);
            // The separator goes with the name: code 8001 without a name prints "08001" and not
            // "08001. ".
            EtiFR("EtiAdministracion",
                  EnteroConCeros(r.Administracion, 5) + (nombre.isEmpty() ? QString() : ". " + nombre));
        }
        EtiFirma(r.Poblacion, r.Fecha, r.Representante);
    });
}

bool ImprimirCertificadoRetenciones193(const RegistroCertificadoRetenciones193& r) {
    return ImprimirCertificadoDocumento("C193", r, false, miMail, QString(), [&r] {
        EtiFR("EtiEjercicio", "Ejercicio: " + QString::number(r.Ano));
        EtiFR("EtiNIFPerceptor", r.NIFPer);
        EtiFR("EtiNombrePerceptor", r.NombrePer);
        EtiFR("EtiNIFPagador", r.NIFPag);
        EtiFR("EtiNombrePagador", r.NombrePag);
        EtiFR("EtiVP", r.Via);
        EtiFR("EtiDireccion", r.Direccion);
        EtiFR("EtiNumero", r.Numero);
        EtiFR("EtiEscalera", r.Escalera);
        EtiFR("EtiPiso", r.Piso);
        EtiFR("EtiPuerta", r.Puerta);
        EtiFR("EtiTelefono", r.Telefono);
        EtiFR("EtiMunicipio", r.Municipio);
        EtiFR("EtiProvincia", r.Provincia);
        EtiFR("EtiPostal", CincoCifras(r.Postal));
        // The second row is that of the line's own key.
        static const QHash<QString, QString> kNombresClave{
            {QStringLiteral("A"), QString::fromUtf8("Clave A: participación en fondos propios")},
            {QStringLiteral("B"), QString::fromUtf8("Clave B: cesión a terceros de capitales propios")},
            {QStringLiteral("D"), QString::fromUtf8("Clave D: cesión a entidades vinculadas")}};
        // The key is trimmed and upper-cased first, so " b" finds the entry for B. A key outside
        // the table gives empty text, and key C writes no name.
        if (!r.ClaveC)
            EtiFR("EtiClave", kNombresClave.value(r.Clave.trimmed().toUpper()));
        // The first of three consecutive boxes: key C fills 1 to 3, the others 4 to 6. Base goes
        // into the first two and Retencion into the third, so key A writes Base in 4 and 5 and
        // Retencion in 6.
        const int primera = r.ClaveC ? 1 : 4;
        EtiImporteFR("EtiImporte" + QString::number(primera), r.Base);
        EtiImporteFR("EtiImporte" + QString::number(primera + 1), r.Base);
        EtiImporteFR("EtiImporte" + QString::number(primera + 2), r.Retencion);
        // EtiFecha1 to EtiFecha3 are three lines of one sentence. Their fixed words are written
        // even when the date or the office is zero; just the variable part is then missing.
        EtiFR("EtiFecha1", "Los datos expresados figuran en el Resumen Anual de retenciones o ingresos a cuenta del");
        EtiFR("EtiFecha2",
              QString::fromUtf8("I.R.P.F. y del impuesto sobre Sociedades, modelo 193, presentado con la fecha ") +
                  FechaBarras(r.Fecha193));
        EtiFR("EtiFecha3", QString::fromUtf8("ante la Delegación/Administración de la Agencia Tributaria de ") +
                               (r.Administracion != 0 ? CincoCifras(r.Administracion) + ". " +
                                                            NombreAdministracion(r.Administracion)
                                                      : QString()));
        EtiFR("EtiMunicipio2", r.Municipio + ", a ");
        // The whole date goes into the one label EtiDia, which is why EtiFirma, with its three
        // date labels, is not used here.
        EtiFR("EtiDia", QString::number(r.Fecha % 100) + " de " + NombreMes(r.Fecha / 100 % 100, false) + " de " +
                            QString::number(r.Fecha / 10000));
        EtiFR("EtiFirma", QString::fromUtf8("Fdo: D/Dª ") + r.Representante);
    });
}

QString DireccionCertificadoRetenciones(const QString& nif) {
    // A blank NIF stops here; as a condition it would match companies stored without one.
    if (nif.trimmed().isEmpty())
        return QString();
    constexpr int kFicheroEmpresasPrograma = 1;
    auto q = AbrirConsulta(kFicheroEmpresasPrograma, "COD", "EMAIL", 0, {TCondicion::Igual("NIF", nif.trimmed())});
    // Several companies may share the NIF. Rows with a blank address are passed over and the first
    // filled one wins.
    while (q->next())
        if (!q->value(0).toString().trimmed().isEmpty())
            return q->value(0).toString().trimmed();
    const TAplicacion* a = ObtenerAplicacion();
    // Reached only when the program's companies gave no address. EmpresaGeneral() takes no NIF, so
    // it must be read after a successful BuscarEmpresaGeneral for that NIF.
    if (a && a->HayQBXComun && BuscarEmpresaGeneral(nif.trimmed()))
        return EmpresaGeneral().EMail.trimmed();
    return QString();
}
