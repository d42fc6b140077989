/*
 * Holds the value of a path field, runs the chooser of its button and works out its layout. A
 * chosen path goes through SetValor, which checks its length, and reaches SetText, which updates
 * both the stored text and the edit.
 */
#include "controls/LogicaRuta.h"

TLogicaRuta::TLogicaRuta(QObject* parent) : TLogicaPanelEntrada(parent) {
    SetTitulo(QString::fromUtf8("Título"));
}

QString TLogicaRuta::AvisoLargo2() const {
    return QStringLiteral("Debe seleccionar una ruta que no supere los %1 caracteres").arg(LongitudEdit);
}

void TLogicaRuta::SetText(const QString& t) {
    if (t == text_)
        return;
    text_ = t;
    PonerEdicion(t);
    emit VistaCambiada();
}

void TLogicaRuta::ClickenBoton() {
    QString elegida;
    if (Tipo == TTipoRuta::ruArchivo) {
        if (ElegirArchivo)
            elegida = ElegirArchivo(FiltroArchivos);
    } else if (ElegirCarpeta) {
        elegida = ElegirCarpeta();
    }
    // A cancelled chooser and a path equal to the value both count as nothing taken, so the focus
    // stays in the field.
    const bool tomada = !elegida.isEmpty() && elegida != text_;
    if (tomada) {
        SetValor(elegida);
        MarcarCambiado();
    }
    if (OnTexto || !tomada)
        Foco();
    else
        emit PideSiguienteControl();
}

void TLogicaRuta::Pintar() {
    ColorCampoActivo = ColorRGB(192, 192, 192);
    ColorCampoNormal = ColorRGB(255, 255, 255);
    fuenteNegrita_ = false;
    const TAplicacion* a = ObtenerAplicacion();
    // Without an application object the panel is not white.
    panelBlanco_ = a && a->DisenoBlanco;
    emit VistaCambiada();
}

// With the default sizes and the title at the left, the edit starts at 50 and is 121 wide, the
// button starts at 50 + 121 + 1 = 172, and the panel measures 121 + 30 + 50 + 3 = 204.
TDisposicionRuta TLogicaRuta::Disponer() const {
    TDisposicionRuta d;
    const int alto = FontGrande ? 28 : 21;
    d.PuntosFuente = FontGrande ? 12 : 8;
    const int edicion = WidthEntrada == 1 ? 0 : WidthEntrada;
    const int boton = NoVisualizarBoton ? 0 : BotonPequeno ? 20 : 30;
    if (TituloPos == TTituloPos::Izquierda) {
        d.Etiqueta = QPoint(0, 3);
        d.Edicion = QRect(TituloEsp, 0, edicion, alto);
        d.Panel = QSize(edicion + boton + TituloEsp + 3, FontGrande ? 29 : 21);
    } else {
        d.Etiqueta = QPoint(0, 0);
        d.Edicion = QRect(0, 14, edicion, alto);
        d.Panel = QSize(edicion + boton + 3, 35);
    }
    d.Boton = QRect(d.Edicion.left() + edicion + 1, d.Edicion.top(), boton, 21);
    return d;
}
