#pragma once
// What the widget tests of the withholding windows 111, 123 and 216 share:
// the window opened and activated as the factory shows it, a field typed
// into and left with Tab, a button clicked, an option of a panel chosen
// with the mouse, and the draft's PDF caught.

#include "returns/withholding/tests/PruebaRetenciones.h"

#include "bar/tests/CamposVentana.h"
#include "common/MostrarPDF.h"
#include "controls/EntradaQt.h"
#include "controls/tests/RatonCombo.h"
#include "platform/testsupport/Pdf.h"
#include "reports/VentanaPreview.h"
#include "returns/comun/VentanaModelo.h"
#include "shell/PanelBarra.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <memory>

namespace pruebas {

inline QDate HoyRetenciones() { return QDate(2016, 7, 18); }

// The user clicks into a field, types and leaves it with Tab.
inline void Teclear(TEntrada* e, const QString& texto) {
    ASSERT_NE(e, nullptr);
    Enfocar(e);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << e->objectName().toStdString();
    ASSERT_TRUE(e->isAncestorOf(foco)) << e->objectName().toStdString();
    TeclearYSalir(foco, texto);
}

inline void Pulsar(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // What the user's pointer would reach there: nothing may lie over it.
    QWidget* ventana = w->window();
    QWidget* encima = ventana->childAt(w->mapTo(ventana, w->rect().center()));
    ASSERT_TRUE(encima == w || w->isAncestorOf(encima))
        << w->objectName().toStdString() << " lies under " << (encima ? encima->objectName().toStdString() : "");
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

// Opened and made the active window; the keys are proposed and read on the
// first activation.
template <typename V> std::unique_ptr<V> AbrirVentana() {
    auto w = std::make_unique<V>(nullptr, [] { return HoyRetenciones(); });
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QApplication::processEvents();
    QApplication::processEvents();
    return w;
}

// An option of a panel's configurable bar, chosen with the mouse.
inline void ElegirEnPanel(QWidget* panel, const QString& opcion) {
    Pulsar(panel);
    TBarraConfigurable* barra = TBarraConfigurable::Abierta();
    ASSERT_NE(barra, nullptr);
    QWidget* elegida = nullptr;
    for (QWidget* o : barra->Opciones())
        if (o->isVisibleTo(barra))
            for (QLabel* l : o->findChildren<QLabel*>())
                if (l->text() == opcion)
                    elegida = o;
    ASSERT_NE(elegida, nullptr) << opcion.toStdString();
    Pulsar(elegida);
}

// The text of the draft's PDF that `accion` shows (empty when none was).
// The PDF is kept in the temporary folder as `copia` (when given).
template <typename F> QString TextoBorrador(F&& accion, const QString& copia = {}) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    accion();
    InstalarMostrarPDF(visor);
    EXPECT_EQ(mostrados.size(), 1);
    if (!copia.isEmpty() && !mostrados.isEmpty()) {
        QFile::remove(QDir::temp().filePath(copia));
        QFile::copy(mostrados.first(), QDir::temp().filePath(copia));
    }
    return mostrados.isEmpty() ? QString() : TextoPdf(mostrados.first());
}

inline void CerrarPrevias() {
    for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<TVentanaPreview_2015*>(v))
            v->close();
}

} // namespace pruebas
