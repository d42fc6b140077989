#pragma once
// The classic main menu MenuAcceso as plain data: a tree of options, each
// carrying its option number in Tag. The menu is built from the option file
// (TAplicacion::CargarMenuOpciones), adapted by the option operations
// (QuitarOpcionMenu and the others) and read by the dispatch
// (ClickenMenu, EntrarenOpcion). The window layer draws it and tells the
// application object which item was chosen; it redraws when Version() moves.

#include <QList>
#include <QString>

class QObject;

#include <functional>
#include <memory>
#include <vector>

// The handler of an item.
enum class TManejadorMenu { Ninguno, ClickenMenu, ClickenVentanas };

class TOpcionMenu {
public:
    QString Caption;
    QString Hint;          // the window title of the option
    QString Name;          // "xlaMenu" + running count (four digits) + picture number
    int Tag = 0;           // option number
    int HelpContext = 0;   // 1 = the option has a help page
    int Grafico = 0;       // picture number
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
    bool Personalizada = false; // drawn in grey (PersonalizarOpcionMenu)
    bool MenuVentanas = false;  // the "&Procesos" heading: lists the open windows
    TManejadorMenu OnClick = TManejadorMenu::Ninguno;

    TOpcionMenu* Padre() const { return padre_; }
    int Count() const { return int(items_.size()); }
    TOpcionMenu* Item(int i) const { return items_[size_t(i)].get(); }
    TOpcionMenu* Anadir(std::unique_ptr<TOpcionMenu> item);
    // Takes `item` out of this menu (and frees it).
    void Quitar(TOpcionMenu* item);
    void Limpiar() { items_.clear(); }

private:
    TOpcionMenu* padre_ = nullptr;
    std::vector<std::unique_ptr<TOpcionMenu>> items_;
};

// The root of the main menu: its items are the top-level headings.
class TMenuAcceso : public TOpcionMenu {
public:
    // Moves each time the tree or an item changes; AlCambiar (the window
    // layer's redraw) is told then.
    quint64 Version() const { return version_; }
    void Cambiado() {
        ++version_;
        if (AlCambiar)
            AlCambiar();
    }
    std::function<void()> AlCambiar;
    // True while `item` is an item of this menu.
    bool Contiene(const TOpcionMenu* item) const;

    // Search in pre-order down to four levels, headings included: the first
    // item whose Tag is `numero`.
    TOpcionMenu* BuscarOpcion(int numero) const;
    // Search as EntrarenOpcion does: headings (top-level items and items with
    // sub-items) are never compared.
    TOpcionMenu* BuscarOpcionFinal(int numero) const;
    // The option numbers of every item, in pre-order (for tests and lists).
    QList<int> Numeros() const;

private:
    quint64 version_ = 0;
};

// What the ribbon applies when it builds its buttons (each change list is
// kept in order of recording; nothing is ever dropped from them).
struct TCambiosRibbon {
    QList<int> OpcionesEliminadas;
    struct Desabilitada {
        int numero = 0;
        QString texto;
    };
    QList<Desabilitada> OpcionesDesabilitadas;
    struct Cambiada {
        int numero = 0;
        QString texto;
        int icono = 0;
        bool botonPequeno = false;
        bool botonGrande = false;
    };
    QList<Cambiada> OpcionesCambiadas;
    int NumeroBD = 0;
};

// The child windows of the main window, as the dispatch sees them
// (implemented by the window layer).
class TVentanasHijas {
public:
    virtual ~TVentanasHijas() = default;
    virtual int NumeroVentanas() const = 0;
    // The window's Tag (0 = none) and component name.
    virtual int TagVentana(int i) const = 0;
    virtual QString NombreVentana(int i) const = 0;
    // Brings the window to the front.
    virtual void MostrarVentana(int i) = 0;
    // Asks the window to close; false when it refused.
    virtual bool CerrarVentana(int i) = 0;
    // Closes the window that holds `ventana` once control is back in the
    // event loop (a window may ask this from its own handler).
    virtual void CerrarDiferido(QObject* ventana) = 0;
};

// Which about box command 911 shows.
enum class TAcercaDe { Propia, Zavo, Korvelia };

// The utility commands of "Procesos" (ClickenVentanas). Each one belongs to
// a later part of the program; the composition root installs an
// implementation that overrides those that exist. The defaults show a
// notice that the command is not available in this installation.
class TUtilidadesPrograma {
public:
    virtual ~TUtilidadesPrograma() = default;
    virtual void Favoritos();                           // 902
    virtual void PaginaWeb();                           // 903
    virtual void GeneradorInformes(bool version2015);   // 904
    virtual void InformacionBD();                       // 905
    virtual void FicheroNIF();                          // 906
    virtual void FicheroEmpresas();                     // 907
    virtual void CopiaSeguridad();                      // 908
    virtual void RestaurarCopia();                      // 909
    virtual void ConfigurarPuesto();                    // 910
    virtual void AcercaDe(TAcercaDe cual);              // 911
    virtual void Novedades(int programa);               // 912
    // 919: lets the user choose another database set, then leaves the open
    // one (child windows, access log, menu) and opens the chosen one.
    virtual void CambiarBaseDatos();

protected:
    // The notice of a command that this installation does not offer yet.
    static void NoDisponible(const QString& orden);
};
