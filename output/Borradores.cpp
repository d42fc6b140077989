/*
 * Carries a filled draft from its layout to screen, printer, PDF, mail or saved file through
 * numbered commands of the report driver. ImprimirBorrador runs the common sequence and calls back
 * the return's own code for the labels. The label helpers take no report as argument and act on
 * the one the driver has open, so they have to run after the open command and before the output.
 */
#include "output/Borradores.h"

#include "app/Aplicacion.h"
#include "common/Fechas.h"
#include "common/Numeros.h"
#include "output/InformeRave.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"

#include <QDir>

QString CarpetaBorrador(const QString& proyecto) {
    // Without an application object the root is empty and the folder becomes a path relative to
    // the current directory.
    const TAplicacion* a = ObtenerAplicacion();
    const QString raiz = a ? a->RaizPrograma() : QString();
    return QDir(QDir(raiz).filePath("VIRADI/MODELOS")).filePath(proyecto);
}

bool SalidaBorrador(const TDisenoBorrador& d, const TSalidaBorrador& s, const QString& paginas,
                    bool preguntarCorreo) {
    // The display's mail prompt proposes the draft's address and subject.
    const QString mostrar = s.eMail.isEmpty() && s.Asunto.isEmpty() ? paginas
                                                                     : paginas + ";" + s.eMail + ";" + s.Asunto;
    // mostrar holds its three fields by position: no pages, no address and a subject give
    // ";;subject". The printer gets the bare page list.
    switch (s.ModoImpresion) {
    case miPantalla:
        return ComandoRave(5, d.Informe, mostrar);
    case miImpresora:
        return ComandoRave(3, d.Informe, paginas);
    case miPDF:
        return ComandoRave(4, d.Informe, mostrar);
    // An address of blanks alone counts as missing. The result of the sending is inverted, unlike
    // that of ComandoRave, which is passed on as it is.
    case miMail:
        // Without an address the mail prompt asks for it (and may cancel).
        return !EnviarInformeRave(d.Informe, paginas, d.PdfCorreo, s.eMail, QString(), s.Asunto, s.Mensaje,
                                  preguntarCorreo || s.eMail.trimmed().isEmpty());
    case miGrabarPDF:
        // A record without a save path has nothing to save, and that counts as success.
        if (!s.ConGrabacion)
            return true;
        return ComandoRave(12, d.Informe, paginas + ";" + s.RutaGrabacion + ";" + s.FicheroGrabacion);
    default:
        return true; // nothing to output for the other modes
    }
}

namespace {

bool Salida(const TDisenoBorrador& d, const TSalidaBorrador& s) { return SalidaBorrador(d, s, QString(), false); }

} // namespace

bool ImprimirBorrador(const TDisenoBorrador& d, const TSalidaBorrador& s,
                      const std::function<void()>& etiquetas) {
    const QString carpeta = CarpetaBorrador(d.Proyecto);
    if (!CargarInformeRave(d.Proyecto, carpeta)) {
        platform::dialogos().aviso("No se puede generar el borrador del modelo", ErrorRave());
        return false;
    }
    bool bien = true;
    for (int copia = 0; copia < s.Copias && bien; ++copia) {
        ComandoRave(0, d.Informe, QString());
        // Has to run before the labels: the helpers skip zero amounts and unset marks, so text
        // left from a former copy could otherwise stay.
        ComandoRave(7, QString(), QString());
        if (d.MarcaBorrador)
            ComandoRave(1, "EtiBorrador", "Borrador");
        ComandoRave(2, "Fondo", QDir(carpeta).filePath(d.Imagen));
        etiquetas();
        bien = Salida(d, s);
    }
    return bien;
}

void Etiqueta(const QString& nombre, const QString& valor) { ComandoRave(1, nombre, valor); }

void EtiquetaImporte(const QString& nombre, double importe, bool siempre) {
    if (siempre || importe != 0)
        Etiqueta(nombre, FormatearImporte(true, importe));
}

void EtiquetaNumero(const QString& nombre, double numero) {
    if (numero != 0)
        Etiqueta(nombre, FormatearNumero(numero));
}

void EtiquetaMarca(const QString& nombre, bool marca) {
    if (marca)
        Etiqueta(nombre, "X");
}

QString TextoPeriodo(int periodo, bool mensual) {
    if (mensual)
        return QString("%1").arg(periodo, 2, 10, QChar('0'));
    return QString::number(periodo) + "T";
}

QString LineaFecha(int fecha) {
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(fecha, dia, mes, ano);
    return QString::number(dia) + " de " + NombreMes(mes, false) + " de " + QString::number(ano);
}

QString LineaLugarFecha(const QString& poblacion, int fecha) {
    return poblacion + ", a " + LineaFecha(fecha);
}

