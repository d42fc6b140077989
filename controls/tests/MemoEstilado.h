#pragma once
// A memo value as a user leaves it styled: the lines typed into the real
// memo, all of them made bold through its properties dialog, and the value
// the memo then stores.

#include "controls/EntradaQt.h"
#include "controls/MemoriaQt.h"

#include <QApplication>
#include <QTest>
#include <QTextCursor>

namespace pruebas {

inline QString MemoEstilado(const QStringList& lineas) {
    QWidget ventana;
    ventana.resize(400, 200);
    auto* m = new TMemoria(&ventana);
    m->setGeometry(0, 0, 400, 200);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    m->setFocus();
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (i > 0)
            QTest::keyClick(m, Qt::Key_Return);
        QTest::keyClicks(m, lineas[i]);
    }
    QTest::keyClick(m, Qt::Key_A, Qt::ControlModifier);
    TForm_MemoriaPropiedades d(m->Estilo, m);
    d.show();
    QApplication::processEvents();
    d.Negrita->SetText("*");
    d.Aceptar();
    m->ModificarStilos();
    return m->Valor().toString();
}

} // namespace pruebas
