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

// One row of the temporary menu table (file 99000, built by the data
// layer): an option of the access menu.
using TFilaFavorito = TFilaMenuTemporal;

class TAccesoDatos;
// The rows of the work file 99000 that the editors offer (option numbers
// 1 to 299), by entry code; the file is opened (built) when it is not open.
// Throws TErrorDatos when it cannot be built or read.
QList<TFilaFavorito> LeerFilasMenu(TAccesoDatos& acceso);

// The work file 99000 open while an editor is: built afresh when made
// (throws TErrorDatos as LeerFilasMenu), closed when it goes.
class TFicheroMenusAbierto {
public:
    explicit TFicheroMenusAbierto(TAccesoDatos& acceso);
    ~TFicheroMenusAbierto();
    TFicheroMenusAbierto(const TFicheroMenusAbierto&) = delete;
    TFicheroMenusAbierto& operator=(const TFicheroMenusAbierto&) = delete;
    // The rows read when it was opened.
    const QList<TFilaFavorito>& Filas() const { return filas_; }

private:
    TAccesoDatos& acceso_;
    QList<TFilaFavorito> filas_;
};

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
    // Every slot back to the defaults, read again through LeerDefectos when
    // it is set. When that read throws (std::runtime_error) the slots and
    // the flags stay as they were and the error goes on to the caller.
    void Restablecer();

    // Reads the default lines again for a restore: the option file, or in
    // hosted mode the structure service's menu list. Null keeps the lines
    // given when made.
    std::function<QList<TLineaMenu>()> LeerDefectos;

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
