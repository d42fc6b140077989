/*
 * Hands the protecting and joining of PDFs to the platform's PDF functions and adds what surrounds
 * them: the question to the user when protection fails, the expansion of a mask into files, and
 * the progress window.
 */
#include "output/ProteccionPDF.h"

#include "platform/Dialogos.h"
#include "platform/pdf/HerramientasPdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

bool ProgresoUnionPDF = false;

bool EncriptarPDF(const QString& Fichero, const QString& Clave) {
    QString error;
    if (platform::ProtegerPdf(Fichero, Fichero, Clave, &error))
        return true;
    return platform::dialogos().confirmar("Error en la encriptación del documento adjunto",
                                          "Confirme si desea enviar el documento sin encriptar",
                                          false);
}

QStringList FicherosMascara(const QString& Mascara) {
    const QFileInfo fi(Mascara);
    QDir dir = fi.dir();
    // A mask that ends in "/" has no name part and counts as "*".
    const QString patron = fi.fileName().isEmpty() ? "*" : fi.fileName();
    QStringList r;
    // The mask matches names in any case.
    const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(patron),
                                QRegularExpression::CaseInsensitiveOption);
    for (const QFileInfo& f : dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name))
        if (re.match(f.fileName()).hasMatch())
            r.append(f.absoluteFilePath());
    return r;
}

bool UnirFicherosPDF(const QString& Mascara, const QString& Salida) {
    QStringList entradas = FicherosMascara(Mascara);
    entradas.removeAll(QFileInfo(Salida).absoluteFilePath());
    if (entradas.isEmpty())
        return false;
    if (ProgresoUnionPDF)
        platform::dialogos().abrirMensajeProceso("Generando documento PDF", false);
    // Comes after the empty check, so a mask that matches nothing leaves an earlier output in
    // place.
    QFile::remove(Salida);
    QString error;
    const bool bien = platform::UnirPdf(entradas, Salida, &error);
    if (ProgresoUnionPDF)
        platform::dialogos().cerrarMensajeProceso();
    return bien;
}
