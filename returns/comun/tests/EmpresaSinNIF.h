#pragma once
// The older return windows with a company that lacks something, as the
// user meets them: a company whose N.I.F. is empty is read and its return
// saved like any other, and the file button lists the missing N.I.F. among
// the writer's errors; a company the window refuses (one dropped) is named
// again, with its reason, when the user presses the file button.

#include "returns/comun/VentanaModeloAntiguo.h"

#include "bar/BarraQt.h"
#include "bar/LogicaBarra.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "returns/instalments/tests/UsoVentanas.h"

#include <QDir>
#include <QToolButton>

#include <functional>
#include <memory>

namespace pruebas {

// One older window: how it is opened on its exercise, the keys the user
// types (none when the window reads the active company as it opens), and
// the stored row its return makes (table and keys).
struct TCasoAntiguo {
    const char* ventana;
    int numero;
    std::function<std::unique_ptr<TVentanaModeloAntiguo>()> abrir;
    std::function<void(TVentanaModeloAntiguo&)> claves;
    int fichero;
    QVariantList clave;
};

// Each window on a company whose N.I.F. the caller emptied, the dialogs
// taking their default answers (the return computed, the errors seen, the
// file not kept in spite of them).
inline void ComprobarSinNIF(const QList<TCasoAntiguo>& casos, platform::DialogosGuion& dialogos,
                            const QString& carpeta) {
    QStringList errores;
    // The writer's errors as the user would see them listed, whatever way
    // the cases end.
    struct TLista {
        TMostrarErroresModelo anterior = MostrarErroresModelo();
        ~TLista() { MostrarErroresModelo() = anterior; }
    } lista;
    MostrarErroresModelo() = [&errores](const QStringList& e, const QString&, const QString&) { errores << e; };
    for (const TCasoAntiguo& c : casos) {
        SCOPED_TRACE(c.ventana);
        dialogos.limpiar();
        errores.clear();
        auto w = c.abrir();
        ASSERT_NO_FATAL_FAILURE(c.claves(*w));
        EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
        EXPECT_FALSE(w->Barra1->Logica().LecturaErronea) << dialogos.avisos().join('\n').toStdString();
        EXPECT_TRUE(w->Barra1->Logica().Insertar);
        ASSERT_NO_FATAL_FAILURE(Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]));
        for (const QString& a : dialogos.avisos())
            EXPECT_FALSE(a.startsWith(kLecturaFallida) || a.contains("N.I.F.")) << a.toStdString();
        EXPECT_TRUE(errores.contains("No se ha indicado el N.I.F."))
            << errores.join('\n').toStdString() << "\n"
            << dialogos.avisos().join('\n').toStdString() << "\n"
            << dialogos.preguntas().join('\n').toStdString();
        EXPECT_FALSE(w->UltimoFichero().Generado);
        // The return typed is stored; the file refused is not kept.
        EXPECT_TRUE(AccesoDatos().BuscarClave(c.fichero, c.clave));
        EXPECT_TRUE(QDir(carpeta).entryList(QDir::Files).isEmpty());
        w->close();
    }
}

// Each window on a company the caller marked as dropped: refused as its
// keys are read, and named again by the file button, nothing stored.
inline void ComprobarRechazoRepetido(const QList<TCasoAntiguo>& casos, platform::DialogosGuion& dialogos) {
    for (const TCasoAntiguo& c : casos) {
        SCOPED_TRACE(c.ventana);
        auto w = c.abrir();
        ASSERT_NO_FATAL_FAILURE(c.claves(*w));
        EXPECT_TRUE(w->Barra1->Logica().LecturaErronea);
        dialogos.limpiar();
        ASSERT_NO_FATAL_FAILURE(Pulsar(w->Barra1->Iconos[TVentanaModeloAntiguo::kFuncionFicheroAntiguo]));
        EXPECT_EQ(dialogos.avisos().join('\n').toStdString(),
                  QStringLiteral("No corresponde realizar el modelo %1 solicitado|La empresa está dada de baja")
                      .arg(c.numero)
                      .toStdString());
        EXPECT_FALSE(AccesoDatos().BuscarClave(c.fichero, c.clave));
        w->close();
    }
}

} // namespace pruebas
