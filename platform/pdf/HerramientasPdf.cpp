#include "platform/pdf/HerramientasPdf.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <list>
#include <memory>

namespace platform {

namespace {

constexpr qint64 kMaximoPdf = 512LL * 1024 * 1024;

// A document read from memory: qpdf keeps reading from the bytes, so they
// live as long as the document.
struct PdfLeido {
    QByteArray bytes;
    QPDF pdf;
};

std::unique_ptr<PdfLeido> Abrir(const QString& ruta, const QString& clave, QString* error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QString("No se puede leer el documento %1").arg(QFileInfo(ruta).fileName());
        return nullptr;
    }
    if (f.size() > kMaximoPdf) {
        if (error)
            *error = QString("El documento %1 es demasiado grande").arg(QFileInfo(ruta).fileName());
        return nullptr;
    }
    auto d = std::make_unique<PdfLeido>();
    d->bytes = f.readAll();
    try {
        d->pdf.setSuppressWarnings(true);
        const QByteArray nombre = QFileInfo(ruta).fileName().toUtf8();
        const QByteArray c = clave.toUtf8();
        d->pdf.processMemoryFile(nombre.constData(), d->bytes.constData(), size_t(d->bytes.size()),
                                 clave.isEmpty() ? nullptr : c.constData());
    } catch (const std::exception& e) {
        if (error)
            *error = QString("El documento %1 no se puede abrir: %2")
                         .arg(QFileInfo(ruta).fileName(), QString::fromUtf8(e.what()));
        return nullptr;
    }
    return d;
}

// Writes the document whole through QSaveFile.
bool Escribir(QPDFWriter& w, const QString& salida, QString* error) {
    QByteArray datos;
    try {
        w.setOutputMemory();
        w.write();
        std::shared_ptr<Buffer> b = w.getBufferSharedPointer();
        datos = QByteArray(reinterpret_cast<const char*>(b->getBuffer()), qsizetype(b->getSize()));
    } catch (const std::exception& e) {
        if (error)
            *error = QString("No se puede generar el documento PDF: %1").arg(QString::fromUtf8(e.what()));
        return false;
    }
    QSaveFile f(salida);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit()) {
        if (error)
            *error = QString("No se puede escribir el fichero %1: %2")
                         .arg(QFileInfo(salida).fileName(), f.errorString());
        return false;
    }
    return true;
}

QByteArray ClaveAleatoria() {
    QByteArray r;
    const char* const letras = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < 32; ++i)
        r.append(letras[QRandomGenerator::system()->bounded(62)]);
    return r;
}

} // namespace

bool ProtegerPdf(const QString& entrada, const QString& salida, const QString& clave,
                 QString* error) {
    if (clave.isEmpty()) {
        if (error)
            *error = "No se ha indicado la contraseña del documento";
        return false;
    }
    std::unique_ptr<PdfLeido> d = Abrir(entrada, QString(), error);
    if (!d)
        return false;
    try {
        QPDFWriter w(d->pdf);
        const QByteArray usuario = clave.toUtf8();
        const QByteArray propietario = ClaveAleatoria();
        w.setR6EncryptionParameters(usuario.constData(), propietario.constData(), true, true, true,
                                    true, true, true, qpdf_r3p_full, true);
        return Escribir(w, salida, error);
    } catch (const std::exception& e) {
        if (error)
            *error = QString("No se puede proteger el documento: %1").arg(QString::fromUtf8(e.what()));
        return false;
    }
}

bool UnirPdf(const QStringList& entradas, const QString& salida, QString* error) {
    if (entradas.isEmpty()) {
        if (error)
            *error = "No hay documentos que unir";
        return false;
    }
    std::list<std::unique_ptr<PdfLeido>> leidos;
    try {
        QPDF unido;
        unido.emptyPDF();
        QPDFPageDocumentHelper destino(unido);
        for (const QString& e : entradas) {
            std::unique_ptr<PdfLeido> d = Abrir(e, QString(), error);
            if (!d)
                return false;
            for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(d->pdf).getAllPages())
                destino.addPage(p, false);
            leidos.push_back(std::move(d));
        }
        QPDFWriter w(unido);
        return Escribir(w, salida, error);
    } catch (const std::exception& ex) {
        if (error)
            *error = QString("No se pueden unir los documentos: %1").arg(QString::fromUtf8(ex.what()));
        return false;
    }
}

int PaginasPdfClave(const QString& ruta, const QString& clave, QString* error) {
    std::unique_ptr<PdfLeido> d = Abrir(ruta, clave, error);
    if (!d)
        return -1;
    try {
        return int(QPDFPageDocumentHelper(d->pdf).getAllPages().size());
    } catch (const std::exception& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return -1;
    }
}

bool PdfProtegido(const QString& ruta) {
    QString error;
    std::unique_ptr<PdfLeido> d = Abrir(ruta, QString(), &error);
    if (!d)
        return error.contains("password", Qt::CaseInsensitive);
    return d->pdf.isEncrypted();
}

} // namespace platform
