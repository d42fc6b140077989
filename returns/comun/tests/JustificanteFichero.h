#pragma once
// What a complementary return's file road does with the receipt of the
// declaration it completes, met as the user meets it in a return window
// on the shared frame: "Fichero" clicked without the receipt, with a short
// one and with the thirteen digits; the error list read, the folder and
// the stamp looked at.

#include "returns/comun/NucleoModelo.h"
#include "returns/comun/VentanaModelo.h"

#include "bar/tests/CamposVentana.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace pruebas {

// The user clicks into a field that holds a text, selects it all and
// types over it.
inline void Reescribir(TEntrada* e, const QString& texto) {
    Enfocar(e);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_TRUE(foco && e->isAncestorOf(foco)) << e->objectName().toStdString();
    QTest::keyClick(foco, Qt::Key_A, Qt::ControlModifier);
    TeclearYSalir(foco, texto);
}

// "Fichero" clicked, the error list asked for (the file not kept): what
// it listed. Nothing was made.
inline QStringList FicheroConErrores(TVentanaModelo& w, platform::DialogosGuion& dialogos) {
    QStringList errores;
    MostrarErroresModelo() = [&errores](const QStringList& e, const QString&, const QString&) { errores += e; };
    dialogos.limpiar();
    dialogos.responder({true});
    QTest::mouseClick(w.PanelFichero, Qt::LeftButton, {}, w.PanelFichero->rect().center());
    QApplication::processEvents();
    MostrarErroresModelo() = ListarErroresModeloDefecto;
    EXPECT_FALSE(w.UltimoFichero().Generado);
    EXPECT_FALSE(dialogos.preguntas().join('\n').contains("Ficheros generados"))
        << dialogos.preguntas().join('\n').toStdString();
    return errores;
}

// A complementary return shown in `w`, its boxes typed: without the
// receipt, and with a short one, the list says so and `carpeta` stays
// empty; with `justificante` the file is made, carries it after its mark
// and the return is stamped (`sello` reads the stored FECFIC).
inline void ComprobarJustificante(TVentanaModelo& w, platform::DialogosGuion& dialogos, const QString& carpeta,
                                  const QString& justificante, const std::function<int()>& sello) {
    auto ficheros = [&carpeta] { return QDir(carpeta).entryList(QDir::Files); };
    QStringList errores = FicheroConErrores(w, dialogos);
    EXPECT_TRUE(errores.contains(QString::fromUtf8("No se ha indicado el justificante de la declaración anterior")))
        << errores.join('\n').toStdString();
    EXPECT_TRUE(ficheros().isEmpty()) << ficheros().join(' ').toStdString();
    EXPECT_EQ(sello(), 0);

    const QString corto = justificante.left(8);
    ASSERT_NO_FATAL_FAILURE(Reescribir(w.CampoModelo("JUS"), corto));
    errores = FicheroConErrores(w, dialogos);
    EXPECT_TRUE(errores.contains(
        QString::fromUtf8("El valor del justificante de la declaración anterior (%1) debe tener 13 dígitos").arg(corto)))
        << errores.join('\n').toStdString();
    EXPECT_TRUE(ficheros().isEmpty()) << ficheros().join(' ').toStdString();

    ASSERT_NO_FATAL_FAILURE(Reescribir(w.CampoModelo("JUS"), justificante));
    dialogos.limpiar();
    dialogos.responder({false}); // the agency's page is not opened
    QTest::mouseClick(w.PanelFichero, Qt::LeftButton, {}, w.PanelFichero->rect().center());
    QApplication::processEvents();
    ASSERT_TRUE(w.UltimoFichero().Generado) << dialogos.preguntas().join('\n').toStdString()
                                            << dialogos.avisos().join('\n').toStdString();
    QFile f(w.UltimoFichero().Fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << w.UltimoFichero().Fichero.toStdString();
    const QByteArray texto = f.readAll();
    EXPECT_TRUE(texto.contains("X" + justificante.toLatin1())) << texto.toStdString();
    EXPECT_EQ(sello(), 20160718);
}

} // namespace pruebas
