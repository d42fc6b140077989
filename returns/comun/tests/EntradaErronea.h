#pragma once
// Bad input in a return window, driven as a user does: each case prepares
// the stored data, opens the window, types with the keyboard and presses
// the bar's save button (or Esc); the window must show the notice of the
// cause, and nothing stored changes: every row of the return's table is as
// it was before the case.

#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"
#include "returns/comun/VentanaModelo.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <functional>
#include <memory>

namespace pruebas {

// Every row of a table, each as its values joined, in key order.
inline QStringList FilasTabla(const QString& conexion, const QString& tabla) {
    QStringList r;
    QSqlQuery q(QSqlDatabase::database(conexion));
    EXPECT_TRUE(q.exec("SELECT * FROM \"" + tabla + "\"")) << tabla.toStdString();
    while (q.next()) {
        QStringList v;
        for (int i = 0; i < q.record().count(); ++i)
            v << q.value(i).toString().trimmed();
        r << v.join(u'|');
    }
    r.sort();
    return r;
}

// The user clicks into a box, types and leaves it with Tab.
inline void TeclearCasilla(TVentanaModelo& w, TEntrada* e, const QString& texto) {
    ASSERT_NE(e, nullptr);
    Enfocar(e);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_TRUE(foco && e->isAncestorOf(foco)) << e->objectName().toStdString();
    TeclearYSalir(foco, texto);
    (void)w;
}

// The bar's save button, clicked.
inline void PulsarGrabar(TVentanaModelo& w) {
    QWidget* b = w.Barra1->Iconos[1];
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
    QApplication::processEvents();
}

struct TCasoErroneo {
    const char* nombre;
    // Before the window opens: the stored data of the case.
    std::function<void()> preparar;
    // In the open window: what the user types (and the answers scripted).
    std::function<void(TVentanaModelo&)> teclear;
    // The notice that must have been shown (line 1 | line 2).
    QString aviso;
    // Pressing Esc on the last box typed in place of the save.
    bool escape = false;
};

// Runs the cases one after the other on a fresh window each. `abrir`
// opens it as the factory does, `tabla` is the return's table.
inline void ComprobarEntradasErroneas(const QList<TCasoErroneo>& casos, platform::DialogosGuion& dialogos,
                                      const QString& conexion, const QString& tabla,
                                      const std::function<std::unique_ptr<TVentanaModelo>()>& abrir,
                                      const std::function<void()>& deshacer) {
    for (const TCasoErroneo& c : casos) {
        SCOPED_TRACE(c.nombre);
        if (c.preparar)
            c.preparar();
        const QStringList antes = FilasTabla(conexion, tabla);
        dialogos.limpiar();
        std::unique_ptr<TVentanaModelo> w = abrir();
        c.teclear(*w);
        if (c.escape) {
            // Esc closes the window, which asks before losing the boxes
            // typed: kept open first, then closed.
            dialogos.responder({false});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_TRUE(w->isVisible());
            dialogos.responder({true});
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::qWait(20);
            QApplication::processEvents();
            EXPECT_FALSE(w->isVisible());
            EXPECT_TRUE(dialogos.preguntas().join(u'\n').contains(
                QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación")))
                << dialogos.preguntas().join(u'\n').toStdString();
        } else {
            PulsarGrabar(*w);
            EXPECT_TRUE(dialogos.avisos().contains(c.aviso)) << dialogos.avisos().join(u'\n').toStdString();
        }
        EXPECT_EQ(FilasTabla(conexion, tabla), antes);
        w.reset();
        if (deshacer)
            deshacer();
    }
}

} // namespace pruebas
