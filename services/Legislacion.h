#pragma once
// The legislation data of the maker's download server: the version file
// "IMPN000.TXT" (key lines; each "VERSION" line holds a version number, the
// separator U+00FF and a comma list of the changes it brings) and the list
// of the files that make up a product's legislation data.

#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr int kVersionLegislacionInicial = 100;
inline constexpr int kMaxLineasLegislacion = 30;

// The number of the last "VERSION" line of a version file; 100 when it has
// none.
int VersionLegislacion(const QByteArray& contenido);

// The changes newer than an installed version.
struct TNovedadesLegislacion {
    int version = kVersionLegislacionInicial; // number of the last "VERSION" line
    QStringList lineas;                         // at most 30, empty items skipped
};
TNovedadesLegislacion LeerNovedadesLegislacion(const QByteArray& contenido, int instalada);

// The text of the long-text window that lists the installed changes.
QString TextoNovedadesLegislacion(const QStringList& lineas);

// The legislation files of a product (empty for a product without any), and
// where each goes below the program root: its "_A.QBX" key file to
// <product>/CONFIG, every other file to QBXUTIL/FICHEROS.
QStringList FicherosLegislacion(const QString& producto);
QString CarpetaFicheroLegislacion(const QString& producto, const QString& fichero);
