#pragma once
// The installation template: the files a fresh machine needs below the
// installation root (key files, version file, catalogues, option and
// reference files). The repository keeps it under install/, mirroring the
// root's layout, with its text files in UTF-8; the program carries it as a
// resource (":/plantilla"). On a first start with an empty root it is laid
// down: text files converted to Windows-1252, other files copied as they
// are. An existing installation is never written over.

#include <QString>
#include <QStringList>

struct TResultadoPlantilla {
    bool instalada = false;  // the template was laid down now
    QString error;           // empty on success (also when nothing was to do)
    QStringList ficheros;    // relative paths laid down
};

// The relative paths of every file of a template folder, sorted.
QStringList FicherosPlantilla(const QString& origen);

// True when the root folder does not exist or holds nothing.
bool RaizVacia(const QString& raiz);

// The bytes a template file takes on disk: a text file (valid UTF-8 without
// NUL bytes) in Windows-1252 with CR LF line ends, any other file unchanged. False with *error
// when a text holds a character Windows-1252 lacks.
bool ConvertirFicheroPlantilla(const QByteArray& contenido, QByteArray* destino, QString* error);

// Lays the template `origen` down at `raiz` when the root is empty. The whole
// template is written to a sibling folder first and then moved into place,
// so a failure leaves the root as it was.
TResultadoPlantilla InstalarPlantilla(const QString& origen, const QString& raiz);
