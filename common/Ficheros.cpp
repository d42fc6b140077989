#include "common/Ficheros.h"

#include "common/Textos.h"
#include "platform/Rutas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTimer>

namespace {

// The folder as a local path: Windows-form folders map under the root.
QString CarpetaLocal(const QString& carpeta) {
    const QString mapeada = platform::mapWindowsPath(IncluirBarra(carpeta));
    return QDir::cleanPath(mapeada);
}

bool CopiarEntero(const QString& origen, const QString& destino) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly))
        return false;
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly))
        return false;
    char bloque[64 * 1024];
    for (;;) {
        const qint64 leidos = entrada.read(bloque, sizeof bloque);
        if (leidos < 0) {
            salida.cancelWriting();
            return false;
        }
        if (leidos == 0)
            break;
        if (salida.write(bloque, leidos) != leidos) {
            salida.cancelWriting();
            return false;
        }
    }
    return salida.commit();
}

void EsperarMilisegundos(int ms) {
    QEventLoop bucle;
    QTimer::singleShot(ms, &bucle, &QEventLoop::quit);
    bucle.exec();
}

} // namespace

int CopiarFichero(const QString& carpetaOrigen, const QString& nombre,
                  const QString& carpetaDestino, bool copiar, const QString& nombreDestino) {
    const QString origenDir = CarpetaLocal(carpetaOrigen);
    const QString destinoDir = CarpetaLocal(carpetaDestino);
    if (carpetaOrigen.isEmpty() || !QFileInfo(origenDir).isDir())
        return kCopiaSinCarpetaOrigen;
    if (carpetaDestino.isEmpty() || !QFileInfo(destinoDir).isDir())
        return kCopiaSinCarpetaDestino;
    if (!platform::isSafeName(nombre))
        return kCopiaSinFicheroOrigen;
    const QString origen = QDir(origenDir).filePath(nombre);
    if (!QFileInfo(origen).isFile())
        return kCopiaSinFicheroOrigen;
    if (!platform::isSafeName(nombreDestino))
        return kCopiaFallida;
    const QString destino = QDir(destinoDir).filePath(nombreDestino);

    const bool mismaCarpeta =
        QFileInfo(origenDir).canonicalFilePath() == QFileInfo(destinoDir).canonicalFilePath();
    bool hecho;
    if (mismaCarpeta && !copiar)
        hecho = QFile::rename(origen, destino);
    else if (mismaCarpeta && nombre == nombreDestino)
        hecho = true; // a file copied onto itself is already there
    else
        hecho = CopiarEntero(origen, destino);
    if (!hecho)
        return kCopiaFallida;

    QElapsedTimer reloj;
    reloj.start();
    while (!QFileInfo::exists(destino) && reloj.elapsed() < 30000)
        EsperarMilisegundos(50);
    return kCopiaHecha;
}

int Esperar(double segundos) {
    QElapsedTimer reloj;
    reloj.start();
    const qint64 limite = qint64(segundos * 1000);
    while (reloj.elapsed() <= limite) {
        const qint64 falta = limite - reloj.elapsed() + 1;
        EsperarMilisegundos(int(qBound(qint64(1), falta, qint64(50))));
    }
    return 0;
}
