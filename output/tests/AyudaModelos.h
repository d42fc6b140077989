#pragma once
// Shared by the tests of the return writers: the golden-file run, the three
// ends of a run of the agency's print module and the run of a value that
// does not fit its field.

#include "Ayuda.h"

#include <QFileInfo>

#include <functional>
#include <vector>

namespace pruebas {

// One extreme input: what `poner` changes in the base record of `ejercicio`,
// and either the text expected from 1-based position `desde` of the design
// or the error that stops the file (naming its field).
template <class R> struct CasoExtremo {
    const char* que;
    int ejercicio;
    std::function<void(R&)> poner;
    int desde;
    QString esperado;
    const char* error; // nullptr: written
};

class FicherosModelo : public FicherosAEAT {
protected:
    template <class R> static std::string Texto(const R& r) {
        return ListaErrores(r).join(" / ").toStdString();
    }
    template <class R> static QString Fichero(const R& r) {
        return r.RutaInternet + r.NombreFichero;
    }

    // The writer succeeds and its file is, byte for byte, the golden file.
    template <class R, class G> void ComoPatron(R& r, G generar, const QString& patron) {
        generar(r);
        EXPECT_TRUE(r.Listado) << patron.toStdString() << ": " << Texto(r);
        EXPECT_EQ(r.NumeroErrores, 0);
        EsperarComoPatron(Fichero(r), patron);
    }

    // A value that does not fit: the writer fails with one error naming
    // `campo` and writes no file.
    template <class R, class G> void SinFichero(R r, G generar, const QString& campo) {
        QFile::remove(Fichero(r));
        generar(r);
        EXPECT_FALSE(r.Listado) << campo.toStdString();
        ASSERT_EQ(r.NumeroErrores, 1) << campo.toStdString() << ": " << Texto(r);
        EXPECT_TRUE(r.Errores[0].contains(campo))
            << r.Errores[0].toStdString() << " / " << campo.toStdString();
        EXPECT_FALSE(QFileInfo::exists(Fichero(r))) << campo.toStdString();
    }

    // Runs a table of extreme inputs. `base`(ejercicio) gives the record,
    // `desplazamiento`(ejercicio) what precedes the design's position 1 in the
    // file and `longitud`(ejercicio) the size of the file written.
    template <class R, class B, class G>
    void ValoresExtremos(const std::vector<CasoExtremo<R>>& casos, B base, G generar,
                         std::function<int(int)> desplazamiento, std::function<int(int)> longitud) {
        for (const auto& c : casos) {
            R r = base(c.ejercicio);
            c.poner(r);
            if (c.error) {
                SinFichero(r, generar, QString::fromUtf8(c.error));
                continue;
            }
            generar(r);
            EXPECT_TRUE(r.Listado) << c.que << ": " << Texto(r);
            const QByteArray escrito = LeerBytes(Fichero(r));
            const int desde = c.desde - 1 + desplazamiento(c.ejercicio);
            EXPECT_EQ(platform::fromCp1252(escrito.mid(desde, c.esperado.size())), c.esperado)
                << c.que;
            EXPECT_EQ(escrito.size(), longitud(c.ejercicio)) << c.que;
        }
    }

    // The listing road through the agency's print module: a good run, a
    // failed one and one that outlives the time-out. `base` gives a record
    // with `tpListado`; on a good run the module has read the line.
    template <class R, class G> void CaminoDelModulo(std::function<R()> base, G generar) {
        // An error file of an earlier run is no error of this one.
        ErroresDeUnaEjecucionAnterior();

        ModuloFalso("bien");
        R r = base();
        generar(r);
        EXPECT_TRUE(r.Listado) << Texto(r);
        EXPECT_EQ(r.NumeroErrores, 0);
        EXPECT_FALSE(QFileInfo::exists(Fichero(r)));
        EXPECT_EQ(LeerBytes(Registro() + ".entrada"), platform::toCp1252(r.LineaModelo) + "\r\n");
        ASSERT_FALSE(ArgumentosRecibidos().isEmpty());

        std::vector<FalloModulo> casos = FallosDelModulo();
        casos.push_back({"errores", 20000, "Casilla 01: importe incorrecto"});
        for (const auto& c : casos) {
            ModuloFalso(c.accion, c.tiempo);
            R s = base();
            generar(s);
            EXPECT_FALSE(s.Listado) << c.accion.constData();
            ASSERT_GE(s.NumeroErrores, 1) << c.accion.constData();
            EXPECT_EQ(s.Errores[0], QString::fromUtf8(c.error)) << c.accion.constData();
        }
    }

    // A kind that must not start the module: it is never run, even when set
    // to fail.
    template <class R, class G> void SinModulo(R r, G generar) {
        ModuloFalso("falla");
        QFile::remove(Registro());
        generar(r);
        EXPECT_FALSE(QFileInfo::exists(Registro())) << "the module was started";
    }
};

} // namespace pruebas
