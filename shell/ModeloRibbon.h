#pragma once
// What the ribbon shows, decided without a screen: the entries of the
// menu-option file (or the hosted menu list) after the user's rights and the
// installation's removed, disabled and changed lists, followed by the fixed
// tabs "Procesos" and "Favoritos"; and the dispatch of an option number.

#include "app/MenuAcceso.h"
#include "app/OpcionesMenu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class TAplicacion;

// One call of CrearOpciondeMenu: Tipo 1 tab, 2 group, 3 large option,
// 23 small option.
struct TEntradaRibbon {
    int Tipo = 0;
    QString Titulo;
    int Numero = 0;
    int Grafico = 0;
    bool Desabilitado = false;
    QString TextoDesabilitado;
    bool operator==(const TEntradaRibbon&) const = default;
};

// One favourite slot of the "Favoritos" tab (option 0 = empty).
struct TFavorito {
    int Numero = 0;
    int Grafico = 0;
    QString Titulo;
    bool operator==(const TFavorito&) const = default;
};

// Everything the build reads from the application object.
struct TDatosRibbon {
    QString Programa = "QBXIMP";
    QString Producto = "QBXIMP";
    QList<TLineaMenu> Lineas;     // the option file, in file order
    QList<int> Prohibidas;        // options denied to the signed-in user
    TCambiosRibbon Cambios;       // removed, disabled and changed options
    QStringList LineasConfig;     // every line of the workstation key file
    bool HayQBXComun = false;
    int NumeroProgramas = 0;
    bool NoHacerCopias = false;
    int TipoBD = 0;
    bool VersionRemota = false;
    bool VersionCloud = false;
    bool Korvelia = false;
    int Tercero = 0;
    bool NoMenuProcesos = false;
};

// Fills the data from the application object: the option file of
// `programa` (empty = the product), the rights of the signed-in user and
// the workstation keys. Throws std::runtime_error when the option file is
// missing or unreadable.
TDatosRibbon DatosRibbon(const TAplicacion& a, const QString& programa);

// The product offset of a multi-program host (0 for this program).
int DesplazamientoProducto(const QString& producto, const QString& programa);

// The entries of the build in order, the fixed tabs included; the
// favourites tab ends with its fifteen buttons (see Favoritos).
QList<TEntradaRibbon> EntradasRibbon(const TDatosRibbon& d);

// The fifteen favourite slots: the workstation's keys "<program><n>" when
// there is at least one, otherwise the option file's default slots.
std::array<TFavorito, 15> FavoritosRibbon(const QString& programa, const QStringList& lineasConfig,
                                          const QList<TLineaMenu>& lineas);

// A caption split into the two lines of a large button: while line 1 is
// wider than `ancho` (at most five times) the text after its last blank
// moves to the front of line 2.
std::array<QString, 2> PartirTitulo(const QString& titulo, const std::function<int(const QString&)>& medir,
                                    int ancho = 60);

// Tabs, groups and options as the widget lays them out. Entries before the
// first tab and group have no place and are left out; a tab without
// options is not shown.
struct TOpcionRibbon {
    QString Titulo;
    int Numero = 0;
    int Grafico = 0;
    bool Pequena = false;
    bool Desabilitado = false;
    QString TextoDesabilitado;
};
struct TGrupoRibbon {
    QString Titulo;
    QList<TOpcionRibbon> Opciones;
};
struct TPestanaRibbon {
    QString Titulo;
    int Nivel1 = 0; // position of the tab in the source
    bool Desabilitada = false;
    QString TextoDesabilitado;
    QList<TGrupoRibbon> Grupos;
};
QList<TPestanaRibbon> PestanasRibbon(const QList<TEntradaRibbon>& entradas);

// The dispatch of a click on an option: 0 nothing; 901 the customer area
// (`areaClientes`); 902 to 999 the utility commands; any other number the
// option's window through the classic menu.
void PulsarOpcionRibbon(TAplicacion& a, int numero, const std::function<void()>& areaClientes = {});
