/*
 * Gives a bar its file number, captions and function callback through its logic object, and then
 * has the bar build itself; the build comes last, once the settings are in place.
 */
#include "reports/BarraSalidas.h"

#include "bar/BarraQt.h"
#include "bar/ListaBotonesBarra.h"

void ConstruirBarraSalidas(TBarra& barra, std::function<void(int)> funcion) {
    TLogicaBarra& b = barra.Logica();
    b.Fichero = 1;
    b.NoInicializar = true;
    b.Botones = ListaBotonesBarra({"0*", "0*", "0*", "0*"},
                                  {QStringLiteral("Pantalla*Listado por Pantalla"),
                                   QStringLiteral("Listado*Listado por Impresora"),
                                   QString::fromUtf8("Adobe*Generación de Fichero PDF"),
                                   QString::fromUtf8("Excel*Generación de Fichero Excel"),
                                   QString::fromUtf8("Mail*Envío por Correo Electrónico")});
    // The callback is moved, so funcion must not be used afterwards.
    b.OnFuncion = std::move(funcion);
    barra.Construir();
}
