#pragma once
// Shared by the tests of the VAT writers: the extreme amounts of a box of
// 13 positions (11 whole digits and 2 decimals, "N" for a negative amount).

#include "Ayuda.h"

#include <QFile>
#include <QFileInfo>

namespace pruebas {

// Zero, negative, the largest amount the box holds and one cent more, on
// both signs. `generar`(valor) runs the writer with the box at `valor` and
// returns its record; the box stands at 0-based `posicion` of LineaModelo,
// whose length `longitud` never changes. A value that does not fit is one
// error naming `casilla`, and no file.
template <class Generar>
void ComprobarImportesDe13(Generar generar, int posicion, int longitud, const QString& casilla) {
    const struct {
        double valor;
        const char* texto; // nullptr: does not fit
    } casos[] = {{0, "0000000000000"},
                 {-0.004, "0000000000000"},
                 {-1234.5, "N000000123450"},
                 {99999999999.99, "9999999999999"},
                 {-9999999999.99, "N999999999999"},
                 {100000000000.0, nullptr},
                 {-10000000000.0, nullptr}};
    for (const auto& c : casos) {
        const auto r = generar(c.valor);
        const QString ruta = r.RutaInternet + r.NombreFichero;
        EXPECT_EQ(r.LineaModelo.size(), longitud) << c.valor;
        if (c.texto) {
            EXPECT_TRUE(r.Listado) << c.valor;
            EXPECT_EQ(r.LineaModelo.mid(posicion, 13), QString(c.texto)) << c.valor;
            EXPECT_TRUE(QFileInfo::exists(ruta)) << c.valor;
        } else {
            EXPECT_FALSE(r.Listado) << c.valor;
            ASSERT_EQ(r.NumeroErrores, 1) << c.valor;
            EXPECT_TRUE(r.Errores[0].contains(casilla)) << r.Errores[0].toStdString();
            EXPECT_FALSE(QFileInfo::exists(ruta)) << c.valor;
        }
        QFile::remove(ruta);
    }
}

} // namespace pruebas
