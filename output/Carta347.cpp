/*
 * Fills in and outputs the letter for return 347. The design is loaded once; then each copy starts
 * the report, sets its labels and sends the page where ModoImpresion says. The two text helpers
 * build the date line and the end of the sentence about the year, and depend on nothing but their
 * arguments.
 */
#include "output/Carta347.h"

#include "common/Fechas.h"
#include "data/Moneda.h"
#include "output/InformeRave.h"
#include "platform/Dialogos.h"

void InicializarRegistroCarta347(RegistroCarta347& r) { r = RegistroCarta347(); }

TDisenoBorrador DisenoCarta347() { return {"MODELOCERTIF", QString(), "C347", "CartaModelo347"}; }

// SepararFecha splits the yyyymmdd number into its parts: 20140305 gives 5, 3 and 2014, and the
// day is written without a leading zero.
QString LineaFechaCarta347(const QString& poblacion, int fecha) {
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(fecha, dia, mes, ano);
    return poblacion + ", " + QString::number(dia) + " " + NombreMes(mes, false) + " " + QString::number(ano);
}

QString TextoEjercicioCarta347(int ejercicio, double importe) {
    // The layout's sentence ends "por haber sido el importe de las
    // operaciones realizadas con ustedes"; the threshold is said only of an
    // amount above it.
    const QString texto = "durante el ejercicio " + QString::number(ejercicio);
    // The comparison is strict: 3005.07 gives the "superior a" ending, while exactly 3005.06 gives
    // the neutral one.
    if (importe > 3005.06)
        return texto + " superior a 3.005,06 euros.";
    return texto + " el que se indica a continuación.";
}

bool ImprimirCartaModelo347(RegistroCarta347 r) {
    const TDisenoBorrador d = DisenoCarta347();
    // Loading comes before any report command; if it fails, the user sees the reason from
    // ErrorRave and nothing is output.
    if (!CargarInformeRave(d.Proyecto, CarpetaBorrador(d.Proyecto))) {
        platform::dialogos().aviso("No se puede generar la carta del modelo 347", ErrorRave());
        return false;
    }
    const auto importe = [](double v) { return FormatearImporte(true, v) + QString::fromUtf8(" €"); };
    bool enviado = false;
    // Labels are set again for every copy, after the report is started anew. With Copias at 0 the
    // loop is skipped and the result is false.
    for (int copia = 0; copia < r.Copias; ++copia) {
        ComandoRave(0, d.Informe, QString());
        ComandoRave(7, QString(), QString());
        Etiqueta("EtiEmpresaNombre", r.EmpresaNombre);
        Etiqueta("EtiEmpresaDireccion", r.EmpresaDireccion);
        Etiqueta("EtiEmpresaPoblacion", r.EmpresaPoblacion);
        Etiqueta("EtiEmpresaProvincia", r.EmpresaProvincia);
        Etiqueta("EtiEmpresa", r.Empresa);
        Etiqueta("EtiDireccion", r.Direccion);
        Etiqueta("EtiPoblacion", r.Poblacion);
        Etiqueta("EtiProvincia", r.Provincia);
        // The account wins over the code; with no account and a code of 0 the label is not set at
        // all.
        if (!r.Cuenta.isEmpty())
            Etiqueta("EtiCuenta", r.Cuenta);
        else if (r.Codigo != 0)
            Etiqueta("EtiCuenta", "CODIGO: " + QString::number(r.Codigo));
        Etiqueta("EtiFecha", r.LineaFecha.isEmpty() ? LineaFechaCarta347(r.EmpresaPoblacion, r.Fecha) : r.LineaFecha);
        Etiqueta("EtiEjercicio", TextoEjercicioCarta347(r.Ejercicio, r.Importe));
        Etiqueta("EtiNIF", r.NIF);
        Etiqueta("EtiImporte", importe(r.Importe));
        Etiqueta("EtiImporte1", importe(r.Importe1));
        Etiqueta("EtiImporte2", importe(r.Importe2));
        Etiqueta("EtiImporte3", importe(r.Importe3));
        Etiqueta("EtiImporte4", importe(r.Importe4));
        Etiqueta("EtiFirma", r.Firma);
        switch (r.ModoImpresion) {
        case miPantalla:
            ComandoRave(5, d.Informe, QString());
            break;
        case miImpresora:
            ComandoRave(3, d.Informe, QString());
            break;
        case miPDF:
            ComandoRave(4, d.Informe, QString());
            break;
        case miMail:
            // The result is negated: EnviarInformeRave returning false is what counts as sent.
            enviado = !EnviarInformeRave(d.Informe, QString(), d.PdfCorreo, r.eMail, QString(), r.Asunto,
                                         r.Mensaje, false);
            break;
        case miGrabarPDF:
            // Folder and file name travel in one argument, each preceded by a semicolon: "cartas"
            // and "c347" become ";cartas;c347".
            ComandoRave(12, d.Informe, ";" + r.RutaGrabacion + ";" + r.FicheroGrabacion);
            break;
        default:
            break; // the accumulated modes and the others output nothing here
        }
    }
    return r.ModoImpresion == miMail && enviado;
}
