// One suite of find, read, insert, update, next key and delete, run
// unchanged on the set's SQLite database (11), the working tables (10) and
// Firebird (12).

#include "data/tests/Motores.h"
#include "platform/Cp1252.h"

#include <QSqlRecord>

namespace {

using namespace pruebas;

template <typename M> class Acceso : public TPruebaMotor<M> {};

TYPED_TEST_SUITE(Acceso, MotoresTodos, NombresMotores);

TYPED_TEST(Acceso, AltaModificarBuscarYLeer) {
    EXPECT_TRUE(AltaRegistro(5, J({"2015", "3", "1T"})));
    EXPECT_TRUE(ModificarRegistro(5, J({"2015", "3", "1T"}), "NOM,IMP,FEC,ACT,OBS",
                                  J({"L'HOSPITALET", "100000000,07", "20150131", "*", "línea"})));
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    EXPECT_EQ(this->Leer(5, "NOM").toString(), "L'HOSPITALET");
    EXPECT_EQ(this->Leer(5, "IMP").toDouble(), 100000000.07);
    EXPECT_EQ(this->Leer(5, "FEC").toInt(), 20150131);
    EXPECT_EQ(this->Leer(5, "ACT").toString(), "*");
    EXPECT_EQ(this->Leer(5, "OBS").toString(), "línea");
    EXPECT_FALSE(BuscarClave3(5, 2015, 3, "2T"));
    EXPECT_FALSE(BuscarClave3(5, 2015, 4, "1T"));
}

TYPED_TEST(Acceso, AltaDeUnaClaveExistenteNoCambiaNada) {
    ASSERT_TRUE(AltaRegistro(1, "7"));
    ModificarRegistro(1, "7", "NOM", "Primera");
    // Kind 10 answers false when the record already exists, the others true.
    EXPECT_EQ(AltaRegistro(1, "7"), this->entorno.tipo() != 10);
    ASSERT_TRUE(BuscarClave1(1, 7));
    EXPECT_EQ(this->Leer(1, "NOM").toString(), "Primera");
    EXPECT_EQ(this->entorno.Contar("001001"), 1);
}

TYPED_TEST(Acceso, UnaModificacionSinRegistroNoEscribe) {
    EXPECT_TRUE(ModificarRegistro(1, "9", "NOM", "Nadie"));
    EXPECT_EQ(this->entorno.Contar("001001"), 0);
    EXPECT_FALSE(BuscarClave1(1, 9));
}

TYPED_TEST(Acceso, UnCampoUnicoTomaElTextoEnteroYVariosSeParten) {
    AltaRegistro(1, "1");
    ModificarRegistro(1, "1", "NOM", J({"x", "y"}));
    ASSERT_TRUE(BuscarClave1(1, 1));
    EXPECT_EQ(this->Leer(1, "NOM").toString(), J({"x", "y"}));
    ModificarRegistro(1, "1", "NOM,COMPLE", J({"x", "y"}));
    ASSERT_TRUE(BuscarClave1(1, 1));
    EXPECT_EQ(this->Leer(1, "NOM").toString(), "x");
    EXPECT_EQ(this->Leer(1, "COMPLE").toString(), "y");
}

// Texts with apostrophes, a typed NIF and text shaped like SQL are stored and
// found unchanged, and cannot alter a statement.
TYPED_TEST(Acceso, TextosPeligrososSeGuardanYEncuentranSinCambios) {
    const QStringList textos = {"L'HOSPITALET", "B12345678", "X' OR '1'='1", "a\"; DROP TABLE x; --",
                                "ÑANDÚ 50% _x_"};
    int cod = 1;
    for (const QString& t : textos) {
        AltaRegistro(1, QString::number(cod));
        ModificarRegistro(1, QString::number(cod), "NOM,NIF", J({t, t.left(14)}));
        ++cod;
    }
    EXPECT_EQ(this->entorno.Contar("001001"), textos.size());
    cod = 1;
    for (const QString& t : textos) {
        ASSERT_TRUE(BuscarCampos(1, "NOM", t)) << t.toStdString();
        EXPECT_EQ(this->Leer(1, "EMP").toInt(), cod);
        EXPECT_EQ(this->Leer(1, "NIF").toString(), t.left(14));
        ++cod;
    }
    EXPECT_FALSE(BuscarCampos(1, "NOM", "X"));
    // A text key with an apostrophe.
    EXPECT_TRUE(AltaRegistro(5, J({"2015", "1", "'T"})));
    EXPECT_TRUE(BuscarClave3(5, 2015, 1, "'T"));
    BorrarRegistro3(5, 2015, 1, "'T");
    EXPECT_FALSE(BuscarClave3(5, 2015, 1, "'T"));
}

TYPED_TEST(Acceso, LosImportesConservanLosCentimos) {
    const QList<double> importes = {0.01, 0.1 + 0.2, 1234.56, -1234567.89, 100000000.07,
                                    999999999.99, 12345678901.23, 99999999999.99,
                                    // Beyond the cents, and beyond fifteen digits.
                                    1.0 / 3, 0.125, 5e-9, 2.0 / 3 * 1e12, 123456789012.345678};
    int lin = 1;
    for (double imp : importes) {
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(8, {2020, 1, lin}, {"IMP"}, {imp}));
        ++lin;
    }
    lin = 1;
    for (double imp : importes) {
        ASSERT_TRUE(BuscarClave3(8, 2020, 1, lin));
        EXPECT_EQ(this->Leer(8, "IMP").toDouble(), QString::number(imp, 'g', 15).toDouble()) << imp;
        ++lin;
    }
    // A float's representation error does not reach the reader.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(8, {2020, 2, 1}, {"IMP"}, {1234.5600000000002}));
    ASSERT_TRUE(BuscarClave3(8, 2020, 2, 1));
    EXPECT_EQ(this->Leer(8, "IMP").toDouble(), 1234.56);
    {
        auto q = AbrirConsulta(8, "", "IMP", 0, {TCondicion::Igual("EMP", 2)});
        ASSERT_TRUE(q && q->next());
        QVariant v, b;
        ASSERT_TRUE(ValorCampo(*q, "IMP", v));
        ASSERT_TRUE(ValorCampoBasico(*q, "IMP", b));
        EXPECT_EQ(v.toDouble(), 1234.56);
        EXPECT_EQ(b.toDouble(), 1234.56);
        CerrarConsulta(q);
    }
    // Through the value texts of the Spanish workstation.
    AltaRegistro(8, J({"2021", "1", "1"}));
    ModificarRegistro(8, J({"2021", "1", "1"}), "IMP", "123.456.789,01");
    ASSERT_TRUE(BuscarClave3(8, 2021, 1, 1));
    EXPECT_EQ(this->Leer(8, "IMP").toDouble(), 123456789.01);
}

TYPED_TEST(Acceso, UnRealQueNoEsNumeroEsUnError) {
    AltaRegistro(8, J({"2021", "1", "1"}));
    if (this->entorno.tipo() == 10) {
        // Working tables read it as 0, as they always did.
        ModificarRegistro(8, J({"2021", "1", "1"}), "IMP", "doce");
        ASSERT_TRUE(BuscarClave3(8, 2021, 1, 1));
        EXPECT_EQ(this->Leer(8, "IMP").toDouble(), 0.0);
    } else {
        EXPECT_THROW(ModificarRegistro(8, J({"2021", "1", "1"}), "IMP", "doce"), TErrorDatos);
    }
}

TYPED_TEST(Acceso, UnTextoLargoSeCortaALaAnchuraDeLaColumna) {
    AltaRegistro(5, J({"2015", "3", "1TXYZ"}));
    EXPECT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    ModificarRegistro(5, J({"2015", "3", "1T"}), "NOM", QString(60, 'A'));
    ASSERT_TRUE(BuscarClave3(5, 2015, 3, "1T"));
    EXPECT_EQ(this->Leer(5, "NOM").toString(), QString(40, 'A'));
}

TYPED_TEST(Acceso, UnCampoQueNoEstaEnElCatalogoSeRechaza) {
    AltaRegistro(1, "1");
    EXPECT_THROW(ModificarRegistro(1, "1", "NOM,\"EMP\"", J({"a", "b"})), TErrorDatos);
    EXPECT_THROW(ModificarRegistro(1, "1", "NOM=1;--", "a"), TErrorDatos);
    EXPECT_THROW(BuscarCampos(1, "NOMBRE", "a"), TErrorDatos);
    ASSERT_TRUE(BuscarClave1(1, 1));
    QVariant v = "sin tocar";
    EXPECT_THROW(LeerCampo(1, "XXX", v), TErrorDatos);
    EXPECT_EQ(v.toString(), "sin tocar");
}

TYPED_TEST(Acceso, BuscarCamposConvierteCadaValorPorSuCampo) {
    AltaRegistro(1, "5");
    ModificarRegistro(1, "5", "NOM,NIF", J({"Uno", "B12345678"}));
    EXPECT_TRUE(BuscarCampos(1, "EMP,NIF", J({"5", "B12345678"})));
    EXPECT_TRUE(BuscarCampos(1, "EMP;NIF", J({"5", "B12345678"})));
    EXPECT_FALSE(BuscarCampos(1, "EMP,NIF", J({"6", "B12345678"})));
    // One name: the whole text is its value, separator included.
    ModificarRegistro(1, "5", "COMPLE", J({"a", "b"}));
    EXPECT_TRUE(BuscarCampos(1, "COMPLE", J({"a", "b"})));
    // Fewer values than names: the rest compare with the empty value.
    EXPECT_FALSE(BuscarCamposSqlIte(1, "EMP,NOM", "5"));
    AltaRegistro(1, "6");
    ModificarRegistro(1, "6", "NOM", "");
    EXPECT_TRUE(BuscarCamposSqlIte(1, "EMP,NOM", "6"));
}

TYPED_TEST(Acceso, BuscarClaveSqlIteComparaSoloLosValoresDados) {
    AltaRegistro(5, J({"2015", "3", "1T"}));
    ModificarRegistro(5, J({"2015", "3", "1T"}), "NOM", "Tercera");
    EXPECT_TRUE(BuscarClaveSqlIte(5, {2015, QVariant(), "1T"}));
    EXPECT_EQ(this->Leer(5, "NOM").toString(), "Tercera");
    EXPECT_FALSE(BuscarClaveSqlIte(5, {2016, QVariant(), "1T"}));
    // A failed find leaves a working table's record as it was.
    if (this->entorno.tipo() == 10) {
        EXPECT_EQ(this->Leer(5, "NOM").toString(), "Tercera");
        EXPECT_EQ(this->Leer(5, "ANO").toInt(), 2015);
    }
}

TYPED_TEST(Acceso, SiguienteClaveNumerica) {
    EXPECT_EQ(SiguienteClave(7, "").toLongLong(), 1);
    for (int n : {1, 2, 7})
        AltaRegistro(7, QString::number(n));
    EXPECT_EQ(SiguienteClave(7, "").toLongLong(), 8);
    // A real key: the reserved 999999999999 is left out.
    for (const char* n : {"1", "2", "7", "999999999999"})
        AltaRegistro(9, n);
    EXPECT_EQ(SiguienteClave(9, "").toDouble(), 8.0);
}

TYPED_TEST(Acceso, UnEnteroQueNoCabeSeRechaza) {
    EXPECT_THROW(AccesoDatos().AltaRegistroValores(7, {999999999999LL}), TErrorDatos);
    EXPECT_EQ(this->entorno.Contar("001007"), 0);
}

TYPED_TEST(Acceso, SiguienteClaveDeTextoCuentaPorSuValorNumerico) {
    for (const char* c : {"0004", "0012", "zzzzzzzzzzzz"})
        AltaRegistro(6, c);
    EXPECT_EQ(SiguienteClave(6, "").toLongLong(), 13);
    VaciarFichero(6);
    // "9" and "10": the text maximum would give 10, which exists.
    AltaRegistro(6, "9");
    AltaRegistro(6, "10");
    const QVariant s = SiguienteClave(6, "");
    EXPECT_EQ(s.toLongLong(), 11);
    EXPECT_FALSE(BuscarClave1(6, s.toString()));
}

TYPED_TEST(Acceso, SiguienteClaveDentroDeUnGrupoYValorSiguiente) {
    for (int lin : {1, 2, 5})
        AltaRegistro(8, J({"2015", "3", QString::number(lin)}));
    AltaRegistro(8, J({"2015", "4", "9"}));
    EXPECT_EQ(SiguienteClave(8, J({"2015", "3"})).toLongLong(), 6);
    EXPECT_EQ(SiguienteClave(8, J({"2015", "4"})).toLongLong(), 10);
    EXPECT_EQ(SiguienteClave(8, J({"2016", "3"})).toLongLong(), 1);
    // The whole key: the next stored value within the group, null after the last.
    EXPECT_EQ(SiguienteClave(8, J({"2015", "3", "2"})).toLongLong(), 5);
    EXPECT_TRUE(SiguienteClave(8, J({"2015", "3", "5"})).isNull());
}

TYPED_TEST(Acceso, BorrarPorClavesBorraElGrupo) {
    for (int lin : {1, 2, 3})
        AltaRegistro(8, J({"2015", "7", QString::number(lin)}));
    AltaRegistro(8, J({"2015", "8", "1"}));
    BorrarRegistro3(8, 2015, 7, 2);
    EXPECT_FALSE(BuscarClave3(8, 2015, 7, 2));
    EXPECT_TRUE(BuscarClave3(8, 2015, 7, 1));
    BorrarRegistro3(8, 2015, 7, 9); // no such record: nothing happens
    BorrarRegistro2(8, 2015, 7);
    EXPECT_FALSE(BuscarClave3(8, 2015, 7, 1));
    EXPECT_TRUE(BuscarClave3(8, 2015, 8, 1));
}

TYPED_TEST(Acceso, BorrarRegistroSqlIteBorraPorLosValoresDados) {
    for (const QStringList& k : {QStringList{"2015", "3", "1"}, {"2015", "3", "2"}, {"2015", "4", "1"}})
        AltaRegistro(8, J(k));
    const QVariant nulo;
    BorrarRegistroSqlIte(8, {2015, 3, nulo, nulo, nulo, nulo, nulo});
    EXPECT_EQ(this->entorno.Contar("001008"), 1);
    EXPECT_TRUE(BuscarClave3(8, 2015, 4, 1));
    // Without any value it would be every record: refused.
    EXPECT_THROW(BorrarRegistroSqlIte(8, {nulo, nulo}), TErrorDatos);
    EXPECT_EQ(this->entorno.Contar("001008"), 1);
}

TYPED_TEST(Acceso, BorrarPorCondicionesEstructuradas) {
    for (int emp : {3, 3, 4})
        AltaRegistro(8, J({"2015", QString::number(emp), QString::number(this->entorno.Contar("001008") + 1)}));
    BorrarRegistrosCondicion(8, J({"ANO=2015", "EMP= 3"}));
    EXPECT_EQ(this->entorno.Contar("001008"), 1);
    EXPECT_TRUE(BuscarClave2(8, 2015, 4));
}

TYPED_TEST(Acceso, UnBorradoOModificacionSinCondicionSeRechazaSalvoQueSePidan) {
    AltaRegistro(7, "1");
    AltaRegistro(7, "2");
    EXPECT_THROW(BorrarRegistrosCondicion(7, ""), TErrorDatos);
    EXPECT_THROW(ModificarRegistroParametros(7, "TXT", "x", ""), TErrorDatos);
    EXPECT_THROW(ModificarRegistro(7, "", "TXT", "x"), TErrorDatos);
    EXPECT_EQ(this->entorno.Contar("001007"), 2);
    EXPECT_EQ(ModificarRegistroParametros(7, "TXT", "x", "", true), 2);
    EXPECT_EQ(VaciarFichero(7), 2);
    EXPECT_EQ(this->entorno.Contar("001007"), 0);
}

TYPED_TEST(Acceso, LasCondicionesDeTextoSoloAdmitenIgualdades) {
    AltaRegistro(7, "1");
    AltaRegistro(7, "2");
    for (const char* c : {"NUM=1 OR 1=1", "NUM=1; DELETE FROM x", "NUM>0", "1=1", "NUM='1' OR 'a'='a'",
                          "XXX=1", "NUM=1--"})
        EXPECT_THROW(BorrarRegistrosCondicion(7, c), TErrorDatos) << c;
    EXPECT_EQ(this->entorno.Contar("001007"), 2);
    EXPECT_EQ(ModificarRegistroParametros(7, "TXT", "L'H", "NUM=2"), 1);
    ASSERT_TRUE(BuscarClave1(7, 2));
    EXPECT_EQ(this->Leer(7, "TXT").toString(), "L'H");
    BorrarRegistrosCondicion(7, "TXT='L''H'");
    EXPECT_EQ(this->entorno.Contar("001007"), 1);
}

TYPED_TEST(Acceso, LosErroresDelMotorLleganAlLlamador) {
    AltaRegistro(7, "1");
    AltaRegistro(7, "2");
    // The engine refuses a key that another record has.
    try {
        AccesoDatos().ModificarRegistroValores(7, {2}, {"NUM"}, {1});
        FAIL() << "a duplicate key was reported as success";
    } catch (const TErrorDatos& e) {
        EXPECT_EQ(e.tipo(), TErrorDatos::Tipo::Motor);
        EXPECT_FALSE(e.sentencia().isEmpty());
    }
    EXPECT_TRUE(BuscarClave1(7, 2));
    // A lost connection: every operation fails, none answers "not found".
    this->entorno.db().close();
    EXPECT_THROW(AltaRegistro(7, "3"), TErrorDatos);
    EXPECT_THROW(BuscarClave1(7, 1), TErrorDatos);
    EXPECT_THROW(SiguienteClave(7, ""), TErrorDatos);
    EXPECT_THROW(BorrarRegistro1(7, 1), TErrorDatos);
    EXPECT_THROW(ModificarRegistro(7, "1", "TXT", "x"), TErrorDatos);
}

TYPED_TEST(Acceso, AltaNumeradaDaNumerosSeguidos) {
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(AccesoDatos().AltaRegistroNumerado(7, {}, {"TXT"}, {QString("fila %1").arg(i)}).toLongLong(), i);
    ASSERT_TRUE(BuscarClave1(7, 3));
    EXPECT_EQ(this->Leer(7, "TXT").toString(), "fila 3");
}

TYPED_TEST(Acceso, ConsultaConCamposEnlazadosCondicionesYOrdenDescendente) {
    for (int emp : {5, 6, 7}) {
        AltaRegistro(1, QString::number(emp));
        ModificarRegistro(1, QString::number(emp), "COMPLE", QString("Comp %1").arg(emp));
        AltaRegistro(5, J({"2015", QString::number(emp), "1T"}));
        ModificarRegistro(5, J({"2015", QString::number(emp), "1T"}), "NOM", QString("Decl %1").arg(emp));
    }
    auto q = AbrirConsulta(5, "EMP", "NOM,COMPLE_1_EMP", 1, "(EMP=5 OR EMP=6)");
    ASSERT_TRUE(q);
    QStringList filas;
    while (q->next()) {
        QVariant nom, comple;
        ValorCampo(*q, "NOM", nom);
        ValorCampo(*q, "COMPLE_1_EMP", comple);
        filas << nom.toString().trimmed() + "/" + comple.toString().trimmed();
    }
    EXPECT_EQ(filas, QStringList({"Decl 6/Comp 6", "Decl 5/Comp 5"}));
    CerrarConsulta(q);
    // A joined field in a condition takes its join.
    q = AbrirConsulta(5, "", "NOM", 0, {TCondicion::Igual("COMPLE_1_EMP", "Comp 7")});
    ASSERT_TRUE(q->next());
    QVariant nom;
    ValorCampo(*q, "NOM", nom);
    EXPECT_EQ(nom.toString(), "Decl 7");
    EXPECT_FALSE(q->next());
    EXPECT_THROW(AbrirConsulta(5, "", "NOM", 0, "EMP=5 OR 1=1; --"), TErrorDatos);
    EXPECT_THROW(AbrirConsulta(5, "", "NOM,SUM(IMP)", 0, QString()), TErrorDatos);
}

TYPED_TEST(Acceso, UnaTransaccionSinConfirmarNoDejaNada) {
    {
        TTransaccion t(this->entorno.conexion());
        AltaRegistro(7, "1");
        AltaRegistro(7, "2");
    }
    EXPECT_EQ(this->entorno.Contar("001007"), 0);
    {
        TTransaccion t(this->entorno.conexion());
        AltaRegistro(7, "1");
        t.Confirmar();
    }
    EXPECT_EQ(this->entorno.Contar("001007"), 1);
}

} // namespace
