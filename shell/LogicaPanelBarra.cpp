#include "shell/LogicaPanelBarra.h"

#include <QList>

std::array<TOpcionBarra, 5> OpcionesListado(const std::array<bool, 5>& ocultas, bool openOffice) {
    std::array<TOpcionBarra, 5> o{{
        {1, "Pantalla", 389, true},
        {2, "Impresora", 387, true},
        {3, "Fichero PDF", 390, true},
        {4, openOffice ? "Fichero OpenOffice" : "Fichero Excel", openOffice ? 388 : 386, true},
        {5, QString::fromUtf8("Correo Electrónico"), 392, true},
    }};
    for (size_t i = 0; i < 5; ++i)
        o[i].Visible = !ocultas[i];
    return o;
}

QList<TOpcionBarra> OpcionesConfigurables(const std::array<TOpcionConfigurable, 5>& opciones) {
    QList<TOpcionBarra> out;
    for (const TOpcionConfigurable& o : opciones)
        if (o.NumIcono != 0 || !o.Texto.isEmpty())
            out << TOpcionBarra{int(out.size()) + 1, o.Texto, o.NumIcono, o.Visible};
    return out;
}

int FuncionOpcion(TTipoBarra tipo, int opcionActiva) {
    if (tipo == TTipoBarra::tbListados) {
        static const int funciones[] = {0, 21, 22, 23, 25, 24};
        return opcionActiva >= 1 && opcionActiva <= 5 ? funciones[opcionActiva] : 0;
    }
    if (tipo == TTipoBarra::tbConfigurable)
        return opcionActiva >= 1 && opcionActiva <= 5 ? 20 + opcionActiva : 0;
    return 0;
}

int IzquierdaBarra(int anchoFormulario, int anchoBarra, int izquierdaPanel) {
    return anchoFormulario < anchoBarra + izquierdaPanel ? anchoFormulario - anchoBarra : izquierdaPanel;
}

bool BarraSigueAbierta(const QRect& panel, const QRect& barra, const QPoint& m) {
    const QPoint P = panel.topLeft();
    const QPoint B = barra.topLeft();
    if (P.x() < m.x() && m.x() < P.x() + panel.width() && P.y() < m.y() && m.y() <= B.y())
        return true;
    return B.x() < m.x() && m.x() < B.x() + barra.width() && B.y() < m.y() && m.y() <= B.y() + barra.height();
}

std::array<QString, 2> LineasTitulo(const QString& titulo) {
    const int barra = titulo.indexOf('|');
    if (barra < 0)
        return {titulo, QString()};
    return {titulo.left(barra), titulo.mid(barra + 1)};
}
