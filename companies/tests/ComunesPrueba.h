#pragma once
// What the tests of the common set's windows share: a field typed as a
// user does (the field entered by Tab, its text replaced, Tab to leave)
// and a column of a row of a common file read straight from its table.

#include "controls/EntradaQt.h"
#include "data/Acceso.h"

#include <QApplication>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

namespace pruebas {

inline void Escribir(TEntrada* campo, const QString& texto) {
    ASSERT_NE(campo, nullptr);
    QLineEdit* ed = campo->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr) << campo->objectName().toStdString();
    ed->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ed->selectAll();
    QTest::keyClick(ed, Qt::Key_Backspace);
    QTest::keyClicks(ed, texto);
    QTest::keyClick(ed, Qt::Key_Tab);
    QApplication::processEvents();
}

inline QVariant ColumnaNIF(const QSqlDatabase& db, int fichero, const QString& nif, const QString& campo) {
    QSqlQuery q(db);
    q.prepare("SELECT " + db.driver()->escapeIdentifier(campo, QSqlDriver::FieldName) + " FROM " +
              db.driver()->escapeIdentifier(TablaFicheros().NombreTabla(fichero), QSqlDriver::TableName) +
              " WHERE \"NIF\" = ?");
    q.addBindValue(nif);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

} // namespace pruebas
