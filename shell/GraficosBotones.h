#pragma once
// The button pictures "NUE1" to "NUE174" of the quick-access buttons and of
// the picture picker, drawn by this program: 29 pictograms (a document, a
// folder, a printer, ...) each on six colours of tile, so every number has
// a picture of its own.

#include <QPixmap>
#include <QString>

inline constexpr int kGraficosBotones = 174;

// Picture n (1 to 174) as a square of `lado` pixels; greyed for a disabled
// button. An empty picture for any other number.
QPixmap ImagenGraficoBoton(int n, int lado, bool gris = false);
// The same by its bitmap name ("NUE12"); empty for a name of no picture.
QPixmap ImagenBitmapBoton(const QString& nombre, int lado, bool gris = false);
// What picture n shows ("Documento", "Carpeta", ...), for its hint.
QString DescripcionGraficoBoton(int n);
