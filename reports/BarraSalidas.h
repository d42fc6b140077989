#pragma once
// The bar of a list window: file 1, no record buttons, the five outputs
// "Listado por Pantalla", "Listado por Impresora", "Generación de Fichero
// PDF", "Generación de Fichero Excel" and "Envío por Correo Electrónico",
// which raise the bar's function event with 1 to 5.

#include <functional>

class TBarra;

void ConstruirBarraSalidas(TBarra& barra, std::function<void(int)> funcion);
