#pragma once
// The quick-button editor "Parámetros de la Aplicación" without its
// widgets: the twenty option buttons of the quick-access bar, each an entry
// code of the program's menu options and a picture, loaded from the
// workstation keys "<program><n>=<option>,<picture>" and, for the slots
// without a key, from the option file's defaults; an option typed, a picture
// chosen, the restore of the defaults and the keys written on closing.

#include "shell/LogicaFavoritos.h"

#include <array>

class TLogicaParametros {
public:
    static constexpr int kSlots = 20;
    static constexpr int kGraficos = 174;

    // `filas`: the options that may be chosen (the temporary menu table);
    // `lineas`: the option file (its default slots and pictures).
    TLogicaParametros(const QString& programa, const QList<TFilaFavorito>& filas,
                      const QList<TLineaMenu>& lineas);

    // The slots from the workstation key lines; clears SehaCambiado. A key
    // whose option is not among the rows gives an empty slot with its
    // picture.
    void Cargar(const QStringList& lineasConfig);
    // An option typed into slot n: the row's default picture (none when 0),
    // or an empty slot when no row has the code.
    void SalidaCampo(int slot, int cod);
    // The picker's answer for slot n (its old picture when it was left with
    // Esc): a change all the same.
    void PonerGrafico(int slot, int grafico);
    // Every slot from the option file's defaults only.
    void Restablecer();

    int Codigo(int slot) const;
    int Grafico(int slot) const;
    const TFilaFavorito* Fila(int slot) const;

    bool SehaCambiado = false;
    bool Personalizada = false;

    // What the close writes: every slot key removed and, while the slots
    // hold the user's choice, "<option>,<picture>,<caption>" for each slot
    // with an option (the caption its key had, or its option's favourite
    // caption; none when it has neither). Nothing when nothing changed.
    TLogicaFavoritos::TGrabacion Grabacion() const;
    bool Guardar() const;

private:
    void limpiar();
    void ponerDefectos(const std::array<bool, kSlots + 1>& conClave);
    const TFilaFavorito* filaOpcion(int pro) const;
    const TFilaFavorito* filaCodigo(int cod) const;
    QString programa_;
    QList<TFilaFavorito> filas_;
    QList<TLineaMenu> lineas_;
    std::array<int, kSlots + 1> codigos_{};
    std::array<int, kSlots + 1> graficos_{};
    std::array<QString, kSlots + 1> titulos_{}; // the captions of the keys read
};
