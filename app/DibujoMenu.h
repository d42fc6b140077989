#pragma once
// The drawing of a menu option personalised by
// TAplicacion::PersonalizarOpcionMenu.

class QPainter;
class QRect;
class TOpcionMenu;

// Its caption in grey ($808080), 31 points right of and 3 below the
// top-left corner of `rect`; nothing else (no background, check mark or
// picture).
void DibujarOpcionPersonalizada(const TOpcionMenu& item, QPainter& canvas, const QRect& rect);
