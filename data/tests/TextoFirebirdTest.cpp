// Texts on Firebird are stored in the database's character set (WIN1252):
// the bytes on disk are those other programs reading the database expect,
// and column widths count characters.

#include "data/tests/Motores.h"

#include <QSqlRecord>

namespace {

using namespace pruebas;

class TextoFirebird : public TPruebaMotor<MotorFirebird> {
protected:
    // The stored bytes of a text column of a record, as the server holds
    // them (read byte by byte on the server, so no conversion on the way).
    QByteArray Bytes(const QString& tabla, const QString& columna, const QString& clave, int valor) {
        const QString octetos = QString("CAST(\"%1\" AS VARCHAR(400) CHARACTER SET OCTETS)").arg(columna);
        const QString donde = QString(" FROM \"%1\" WHERE \"%2\"=%3").arg(tabla, clave).arg(valor);
        QSqlQuery q(entorno.db());
        EXPECT_TRUE(q.exec("SELECT OCTET_LENGTH(TRIM(TRAILING FROM " + octetos + "))" + donde))
            << q.lastError().text().toStdString();
        if (!q.next())
            return "(sin fila)";
        const int n = q.value(0).toInt();
        QByteArray r;
        for (int i = 1; i <= n; ++i) {
            EXPECT_TRUE(q.exec(QString("SELECT ASCII_VAL(SUBSTRING(%1 FROM %2 FOR 1))").arg(octetos).arg(i) + donde));
            r += q.next() ? char(q.value(0).toInt()) : '?';
        }
        return r;
    }
};

TEST_F(TextoFirebird, LosTextosSeGuardanEnWindows1252) {
    ASSERT_TRUE(AltaRegistro(1, "1"));
    ASSERT_TRUE(ModificarRegistro(1, "1", "NOM", QString::fromUtf8("ÿ Ñandú €")));
    EXPECT_EQ(Bytes("001001", "NOM", "EMP", 1).toHex(' '),
              QByteArray("\xFF \xD1" "and\xFA \x80", 9).toHex(' '));
    ASSERT_TRUE(BuscarClave1(1, 1));
    EXPECT_EQ(Leer(1, "NOM").toString(), QString::fromUtf8("ÿ Ñandú €"));
    ASSERT_TRUE(BuscarCampos(1, "NOM", QString::fromUtf8("ÿ Ñandú €")));
}

// A column of 20 takes 20 letters outside ASCII, one byte each.
TEST_F(TextoFirebird, LaAnchuraCuentaCaracteres) {
    const QString lleno(20, QChar(0xD1));
    ASSERT_TRUE(AltaRegistro(6, "A"));
    ASSERT_TRUE(ModificarRegistro(6, "A", "NOM", lleno + "X"));
    QSqlQuery q(entorno.db());
    ASSERT_TRUE(q.exec("SELECT OCTET_LENGTH(CAST(\"NOM\" AS VARCHAR(80) CHARACTER SET OCTETS)) FROM \"001006\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 20);
    ASSERT_TRUE(BuscarClave1(6, "A"));
    EXPECT_EQ(Leer(6, "NOM").toString().trimmed(), lleno);
}

// A text key (U+00FF separates key values) through the kept-prepared statements of finds and inserts.
TEST_F(TextoFirebird, UnaClaveDeTextoSeGuardaYEncuentraEnWindows1252) {
    const QString clave = QString::fromUtf8("Ñ€ú");
    ASSERT_TRUE(AltaRegistro(6, clave));
    ASSERT_TRUE(ModificarRegistro(6, clave, "NOM", QString::fromUtf8("ñ")));
    QSqlQuery q(entorno.db());
    ASSERT_TRUE(q.exec("SELECT OCTET_LENGTH(CAST(\"COD\" AS VARCHAR(40) CHARACTER SET OCTETS)), "
                       "ASCII_VAL(CAST(\"COD\" AS VARCHAR(40) CHARACTER SET OCTETS)) FROM \"001006\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toInt(), 0xD1);
    ASSERT_TRUE(BuscarClave1(6, clave));
    EXPECT_EQ(Leer(6, "NOM").toString(), QString::fromUtf8("ñ"));
    EXPECT_EQ(Leer(6, "COD").toString().trimmed(), clave);
}

// Qt's driver converts with UTF-8 only: the attachment says so, whatever the
// database's own set, so that the server converts (both the driver and the
// layer's kept-prepared statements send UTF-8).
TEST_F(TextoFirebird, LaConexionHablaUtf8YLaBaseEsWindows1252) {
    QSqlQuery q(entorno.db());
    ASSERT_TRUE(q.exec("SELECT TRIM(c.RDB$CHARACTER_SET_NAME) FROM MON$ATTACHMENTS a JOIN RDB$CHARACTER_SETS c "
                       "ON c.RDB$CHARACTER_SET_ID = a.MON$CHARACTER_SET_ID "
                       "WHERE a.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "UTF8");
    ASSERT_TRUE(q.exec("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM RDB$DATABASE"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "WIN1252");
}

// A memo (a text blob) is converted the same way.
TEST_F(TextoFirebird, UnMemoSeGuardaEnWindows1252) {
    ASSERT_TRUE(AltaRegistro(5, J({"2015", "3", "1T"})));
    ASSERT_TRUE(ModificarRegistro(5, J({"2015", "3", "1T"}), "OBS", QString::fromUtf8("Ñandú €")));
    EXPECT_EQ(Bytes("001005", "OBS", "EMP", 3).toHex(' '), QByteArray("\xD1" "and\xFA \x80", 7).toHex(' '));
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    EXPECT_EQ(Leer(5, "OBS").toString(), QString::fromUtf8("Ñandú €"));
}

// Column names outside ASCII come back under their own name.
TEST_F(TextoFirebird, LosNombresDeColumnaConÑSeLeenComoSon) {
    QSqlQuery q(entorno.db());
    ASSERT_TRUE(q.exec(QString::fromUtf8("SELECT 1 AS \"AÑO\" FROM RDB$DATABASE")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(NombreColumnaResultado(q, q.record(), 0), QString::fromUtf8("AÑO"));
    QVariant v;
    ASSERT_TRUE(ValorCampo(q, QString::fromUtf8("año"), v));
    EXPECT_EQ(v.toInt(), 1);
}

} // namespace
