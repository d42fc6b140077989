#pragma once
// What the pop-up calendar computes without a screen: the "ddmmyyyy" text it
// exchanges with the date fields and where it opens next to a field.

#include <QDate>
#include <QPoint>
#include <QSize>
#include <QString>

// Size of the calendar window on the screen.
inline constexpr int kAnchoCalendario = 181;
inline constexpr int kAltoCalendario = 235;

// "31122015" -> 31 December 2015; an invalid date for anything else.
QDate FechaDeDDMMAAAA(const QString& texto);
QString DDMMAAAA(const QDate& fecha);
// One point right of and below the button's lower-right corner, moved left
// and up so that the window stays on the screen.
QPoint PosicionCalendario(QPoint esquinaInferiorDerecha, QSize pantalla);
