#pragma once
// The program's option files, read as text: the menu-option file ("_R"),
// its help list ("_A") and the option catalogue of combo fields ("_O").
// Windows-1252 lines whose items are separated by U+00FF and counted from 0;
// an item beyond the end of a line is empty, an integer item that is not a
// number reads as 0.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

class TAplicacion;

// One line of the menu-option file.
struct TLineaMenu {
    int COD = 0;          // item 0: code of the line
    int NIV = 0;          // item 1: level 1 to 4, 10 and 11 for utility commands
    QString NOMRibbon;    // item 2: caption in the ribbon
    int PRO = 0;          // item 3: option number
    QString TIT;          // item 4: window title
    int RAPDEFRibbon = 0; // item 5: default favourite position, ribbon mode
    int GRADEFRibbon = 0; // item 6: picture number in the ribbon
    bool BotonPequeno = false; // item 7: "*" = small ribbon button
    QString TITFAV;       // item 8: title of the favourite button
    QString NOM;          // item 9: menu caption
    int RAPDEF = 0;       // item 10: default favourite position, classic mode
    int GRADEF = 0;       // item 11: picture number of the menu item
};

// An item as an integer: 0 when empty or not a number.
int EnteroItem(const QString& item);

TLineaMenu LeerLineaMenu(const QString& linea);
// The lines of a menu-option file in file order (empty lines skipped).
QList<TLineaMenu> LeerLineasMenu(const QByteArray& contenido);
// The option numbers of a help list, one per line.
QSet<int> LeerListaAyuda(const QByteArray& contenido);

// Suffix of the language of the menus and catalogues: empty for Idioma 1,
// Idioma - 1 otherwise ("1" for Portuguese).
QString SufijoIdioma(int idioma);
// <root>/<FAplicacion>/CONFIG/<programa><suffix>_R.QBX; an empty `programa`
// is FAplicacion. When the installation has no file in the language, the
// Spanish one.
QString RutaOpcionesMenu(const TAplicacion& a, const QString& programa);
// The help list beside a menu-option file: "_R.QBX" becomes "_A.QBX".
QString RutaListaAyuda(const QString& rutaOpcionesMenu);
// <root>/<FAplicacion>/CONFIG/<FAplicacion><suffix>_O.QBX, or the Spanish
// one as above.
QString RutaOpcionesCombos(const TAplicacion& a);

// Option catalogue: 100 lists of 24 texts; text j of list n goes to entry
// (n - 1) * 24 + j of `opciones` (index 0 unused). A line whose number lies
// outside 1..100 stores nothing; a later line for the same list overwrites
// the earlier one, its missing texts included. Returns the list number of
// the last line read (0 when there is none).
inline constexpr int kListasOpciones = 100;
inline constexpr int kTextosOpcion = 24;
int CargarCatalogoOpciones(const QByteArray& contenido, QVector<QString>& opciones);

// Reads a whole small file; false when it does not exist or cannot be read.
bool LeerFicheroOpciones(const QString& ruta, QByteArray* contenido);
// The program's own menu-option file (`menus` true) or option catalogue:
// in hosted mode from the structure service (a failed call throws
// std::runtime_error), otherwise the file at `ruta` as above.
bool LeerOpcionesPrograma(const TAplicacion& a, bool menus, const QString& ruta, QByteArray* contenido);
