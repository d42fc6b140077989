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

#include <functional>

class TAplicacion;
class TMenuAcceso;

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

// One row of the temporary menu table (work file 99000): an option of the
// access menu. NOM, RAPDEF and GRADEF are the ribbon's items (2, 5, 6) in
// ribbon mode, the classic menu's (9, 10, 11) otherwise; NOMMEN is always
// the classic menu's caption, the text that tells apart the options of one
// return for different years (their ribbon captions and window titles are
// the same).
struct TFilaMenuTemporal {
    int COD = 0; // entry code (key)
    int NIV = 0;
    QString NOM;
    int PRO = 0;    // option number
    QString TIT;    // window title
    int RAPDEF = 0; // default slot
    int GRADEF = 0; // default picture
    QString TITFAV; // favourite caption
    QString NOMMEN; // menu caption
};

// Whether line i is a level-2 option with no level-3 lines under it: the
// ribbon shows such options as large buttons of a group named after their
// tab, the classic menu as items of the heading.
bool OpcionDeNivel2(const QList<TLineaMenu>& lineas, qsizetype i);

// The row of an option line, with the ribbon's or the classic menu's items.
TFilaMenuTemporal FilaMenuTemporal(const TLineaMenu& l, bool ribbon);

// The rows for the option file's lines: the option lines of level 3 and, in
// ribbon mode, the level-2 options the ribbon shows as buttons of their tab
// (a level-2 line with an option number and no level-3 lines under it), or
// the lines of levels 2, 3 and 4 in the classic menu; each only when
// `habilitada` accepts its option number (null: every one).
QList<TFilaMenuTemporal> FilasMenuFavoritos(const QList<TLineaMenu>& lineas, bool ribbon,
                                            const std::function<bool(int)>& habilitada = {});

// Whether the access menu offers option `numero`: an enabled, visible item
// without sub-items below the menu bar whose Tag is the number. Every
// option while the menu has not been built.
bool OpcionOfrecida(const TMenuAcceso& menu, int numero);

// The rows of the options the access menu offers (OpcionOfrecida).
QList<TFilaMenuTemporal> FilasMenuOfrecidas(const TAplicacion& a, const QList<TLineaMenu>& lineas,
                                            bool ribbon);

// What the work file 99000 holds, in order: in hosted mode for a product of
// the family, every entry of the hosted menu list that the access menu
// offers; otherwise the rows of the product's option file that it offers
// (FilasMenuOfrecidas), with the ribbon's items in ribbon mode. Throws
// std::runtime_error when the option file is missing or the structure
// service fails.
QList<TFilaMenuTemporal> FilasFicheroMenus(const TAplicacion& a);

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

// The lines of the option file of `programa` (empty = the product; the
// product's own menus come from the structure service in hosted mode).
// Throws std::runtime_error when the file is missing or unreadable.
QList<TLineaMenu> LineasMenuPrograma(const TAplicacion& a, const QString& programa);

// Reads a whole small file; false when it does not exist or cannot be read.
bool LeerFicheroOpciones(const QString& ruta, QByteArray* contenido);
// The program's own menu-option file (`menus` true) or option catalogue:
// in hosted mode from the structure service (a failed call throws
// std::runtime_error), otherwise the file at `ruta` as above.
bool LeerOpcionesPrograma(const TAplicacion& a, bool menus, const QString& ruta, QByteArray* contenido);
