#pragma once
// TRuta without its widgets: the path field. The user types a folder or a
// file path, or picks one with the field's button (a folder chooser or a
// file-open dialog); a path longer than LongitudEdit is refused with a
// notice and the field emptied.

#include "controls/LogicaPanelEntrada.h"

#include <QRect>

enum class TTipoRuta { ruCarpeta, ruArchivo };

inline constexpr const char* kRutaDemasiadoLarga = "Ruta demasiado larga";

struct TDisposicionRuta {
    QPoint Etiqueta;
    QRect Edicion;
    QRect Boton;
    QSize Panel;
    int PuntosFuente = 8;
};

class TLogicaRuta : public TLogicaPanelEntrada {
    Q_OBJECT
public:
    explicit TLogicaRuta(QObject* parent = nullptr);

    int WidthEntrada = 121; // 1 hides the edit
    bool FontGrande = false;
    bool NoVisualizarBoton = false;
    bool BotonPequeno = false;
    TTipoRuta Tipo = TTipoRuta::ruCarpeta;
    QString FiltroArchivos;
    // The edit's font is bold until the colour scheme is applied (Pintar).
    bool FuenteNegrita() const { return fuenteNegrita_; }

    // The choosers of the button (the widget sets them): the path chosen,
    // empty when nothing was.
    std::function<QString()> ElegirCarpeta;
    std::function<QString(const QString& filtro)> ElegirArchivo;

    void SetText(const QString& t) override;
    // The button: the chooser of Tipo; a chosen path that differs from the
    // value becomes it (with the length check) and marks the field changed.
    // Then the field keeps the focus when it has OnTexto or nothing was
    // chosen; otherwise the focus moves to the next control.
    void ClickenBoton();

    void Pintar();
    TDisposicionRuta Disponer() const;

protected:
    QString AvisoLargo() const override { return QString::fromUtf8(kRutaDemasiadoLarga); }
    QString AvisoLargo2() const override;

private:
    bool fuenteNegrita_ = true;
};
