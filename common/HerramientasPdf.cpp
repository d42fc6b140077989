#include "common/HerramientasPdf.h"

#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <list>
#include <memory>

bool ProgresoUnionPDF = false;

namespace {

// A name beside the target for the file being written.
QString Temporal(const QString& destino) {
    const QFileInfo i(destino);
    return QDir(i.absolutePath())
        .filePath("." + i.fileName() + "." + QString::number(QRandomGenerator::global()->generate64(), 16) + ".tmp");
}

// Puts the written file in place of the target in one step.
bool Reemplazar(const QString& temporal, const QString& destino) {
    return std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(destino).constData()) == 0;
}

} // namespace

bool EncriptarPDF(const QString& Fichero, const QString& Clave) {
    const QString temporal = Temporal(Fichero);
    bool bien = false;
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(QFile::encodeName(Fichero).constData());
        QPDFWriter w(pdf, QFile::encodeName(temporal).constData());
        // The owner password is random: nobody lifts the protection.
        const std::string propietario =
            QString::number(QRandomGenerator::system()->generate64(), 36).toStdString() +
            QString::number(QRandomGenerator::system()->generate64(), 36).toStdString();
        w.setR6EncryptionParameters(Clave.toUtf8().constData(), propietario.c_str(), true, true, true,
                                    true, true, true, qpdf_r3p_full, true);
        w.write();
        bien = Reemplazar(temporal, Fichero);
    } catch (const std::exception&) {
        bien = false;
    }
    QFile::remove(temporal);
    if (bien)
        return true;
    return platform::dialogos().confirmar("Error en la encriptación del documento adjunto",
                                          "Confirme si desea enviar el documento sin encriptar", false);
}

QStringList FicherosDeMascara(const QString& Mascara) {
    const QFileInfo i(QString(Mascara).replace('\\', '/'));
    QStringList r;
    const QDir carpeta(i.path());
    for (const QString& n : carpeta.entryList({i.fileName()}, QDir::Files, QDir::Name | QDir::IgnoreCase))
        r << carpeta.filePath(n);
    return r;
}

bool UnirFicherosPDF(const QString& Mascara, const QString& Salida, QString* error) {
    QStringList ficheros = FicherosDeMascara(Mascara);
    // The output never joins itself when the mask matches it.
    ficheros.removeAll(QDir(QFileInfo(Salida).absolutePath()).filePath(QFileInfo(Salida).fileName()));
    if (ficheros.isEmpty()) {
        if (error)
            *error = "No hay documentos que unir";
        return false;
    }
    if (ProgresoUnionPDF)
        platform::dialogos().abrirMensajeProceso("Generando documento PDF", false);
    const QString temporal = Temporal(Salida);
    bool bien = false;
    try {
        QPDF salida;
        salida.emptyPDF();
        QPDFPageDocumentHelper paginas(salida);
        std::list<std::unique_ptr<QPDF>> origenes; // alive until the output is written
        for (const QString& f : ficheros) {
            origenes.push_back(std::make_unique<QPDF>());
            origenes.back()->setSuppressWarnings(true);
            origenes.back()->processFile(QFile::encodeName(f).constData());
            for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(*origenes.back()).getAllPages())
                paginas.addPage(p, false);
        }
        QPDFWriter w(salida, QFile::encodeName(temporal).constData());
        w.write();
        bien = Reemplazar(temporal, Salida);
        if (!bien && error)
            *error = "No se puede escribir el fichero " + QFileInfo(Salida).fileName();
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
    }
    QFile::remove(temporal);
    if (ProgresoUnionPDF)
        platform::dialogos().cerrarMensajeProceso();
    return bien;
}
