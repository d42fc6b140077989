#pragma once
// The favourites editor without its widgets: the table of the program's
// menu options that may be chosen, the twenty slots (fifteen shown) loaded
// from the workstation keys or the option file's defaults, a choice, the
// restore of the defaults and the keys written when the editor closes.
// The keys are the ones the ribbon's "Favoritos" tab and the quick-access
// bar read: "<program><n>=<option>,<picture>,<caption>".

#include "app/OpcionesMenu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// One row of the temporary menu table: an option of the access menu.
struct TFilaFavorito {
    int COD = 0;     // entry code (key)
    int NIV = 0;
    QString NOM;
    int PRO = 0;     // option number
    QString TIT;     // window title
    int RAPDEF = 0;  // default slot
    int GRADEF = 0;  // default picture
    QString TITFAV;  // favourite caption
};

// The rows for the option file's lines: every option line (levels 2 and 3
// with an option number from 1 to 299) that `habilitada` accepts (null:
// every one). In ribbon mode the default slot and picture are the ribbon's
// items, otherwise the classic menu's.
QList<TFilaFavorito> FilasMenuFavoritos(const QList<TLineaMenu>& lineas, bool ribbon,
                                        const std::function<bool(int)>& habilitada = {});

class TLogicaFavoritos {
public:
    static constexpr int kSlots = 20;
    static constexpr int kVisibles = 15;

    // `programa` is the six-character code that begins the keys; `lineas`
    // the option file (its defaults).
    TLogicaFavoritos(const QString& programa, const QList<TFilaFavorito>& filas,
                     const QList<TLineaMenu>& lineas);

    // The slots from the workstation key lines (every line "key=value"):
    // the keys of the program when there is any, else the defaults. Clears
    // SehaCambiado and Personalizada.
    void Cargar(const QStringList& lineasConfig);
    // A slot (1..20) takes the row of entry code `cod` (0 empties it).
    void Elegir(int slot, int cod);
    // Every slot back to the option file's defaults.
    void Restablecer();

    // The entry code of a slot (0 = empty) and its row (null when empty).
    int Codigo(int slot) const;
    const TFilaFavorito* Fila(int slot) const;
    // The row of an entry code; null when the table has none.
    const TFilaFavorito* FilaCodigo(int cod) const;
    const QList<TFilaFavorito>& Filas() const { return filas_; }

    bool SehaCambiado = false;
    bool Personalizada = false;

    // What the close writes: the keys to remove (every slot key 1..20) and
    // the keys to write with their values (the chosen slots 1..15, only
    // while the slots hold the user's own choice). Nothing when nothing
    // changed.
    struct TGrabacion {
        bool Grabar = false;
        QStringList Quitar;
        QStringList Claves;
        QStringList Valores;
        // Writes it to the workstation file in one rewrite; true when
        // nothing had to be written or the file was written.
        bool Escribir() const;
    };
    TGrabacion Grabacion() const;
    // Writes the Grabacion to the workstation file in one rewrite; true
    // when nothing had to be written or the file was written.
    bool Guardar() const;

private:
    void limpiar();
    void ponerDefectos();
    void ponerOpcion(int slot, int pro);
    QString programa_;
    QList<TFilaFavorito> filas_;
    QList<TLineaMenu> lineas_;
    std::array<int, kSlots + 1> codigos_{};
};
