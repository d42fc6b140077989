// Hostile texts reaching the data layer: names, join values and condition
// texts that try to change a statement.

#include "data/CopiasMemoria.h"
#include "data/ErrorDatos.h"
#include "data/tests/Motores.h"
#include "data/Esquema.h"
#include "data/Estructura.h"

#include <QSqlRecord>

namespace {

using namespace pruebas;

template <typename M> class Hostil : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_TRUE(AltaRegistro(1, "1"));
        ModificarRegistro(1, "1", "NOM", "SECRETO");
        ASSERT_TRUE(AltaRegistro(5, J({"2015", "1", "1T"})));
    }

    // The rows the request gives on file 5, or "rechazada" when the layer
    // refuses it.
    QStringList Filas(const TPeticionConsulta& p) {
        try {
            auto q = AccesoDatos().AbrirConsulta(5, p);
            QStringList r;
            while (q && q->next()) {
                QStringList f;
                for (int i = 0; i < q->record().count(); ++i)
                    f << q->value(i).toString();
                r << f.join('|');
            }
            return r;
        } catch (const TErrorDatos& e) {
            return {"rechazada"};
        }
    }
};

TYPED_TEST_SUITE(Hostil, MotoresTodos, NombresMotores);

} // namespace

// A joined item names its own column: a text that closes the name early
// would append a UNION over another table.
TYPED_TEST(Hostil, UnElementoEnlazadoNoCambiaLaSentencia) {
    const QString porCampos = R"(NOM_6_0x FROM "001005" LEFT JOIN "001006" ON "001006"."COD"=? )"
                              R"(UNION SELECT "NOM" FROM "001001" --")";
    TPeticionConsulta p;
    p.campos = porCampos;
    EXPECT_EQ(this->Filas(p), QStringList{"rechazada"});

    const QString porCondicion = R"(NOM_6_0x FROM "001005" LEFT JOIN "001006" ON "001006"."COD"=? )"
                                 R"(AND "001006"."NOM"=? UNION SELECT "NOM","NOM" FROM "001001" --")";
    TPeticionConsulta c;
    c.campos = "NOM";
    c.condiciones = {TCondicion::Igual(porCondicion, "x")};
    EXPECT_EQ(this->Filas(c), QStringList{"rechazada"});

    // Quotes, brackets, dots and blanks in an alias or a join value.
    for (const char* item : {"NOM_6_0x\"", "NOM_6_0[x]", "NOM_6_0a.b", "NOM_6_0a b", "NOM_6_1\"",
                             "NOM_6_0x AS \"y\"", "NOM_6_0x AS [y]", "NOM_6_0x AS a.b"}) {
        TPeticionConsulta h;
        h.campos = item;
        EXPECT_EQ(this->Filas(h), QStringList{"rechazada"}) << item;
    }
    // The plain forms still work.
    TPeticionConsulta bien;
    bien.campos = "NOM_1_EMP AS NOMBRE,PER";
    EXPECT_EQ(this->Filas(bien), QStringList{"SECRETO|1T"});
}

// On every engine a double-quoted name is a name: SQLite would otherwise read
// one that names no column as a text.
TYPED_TEST(Hostil, UnNombreEntreComillasNuncaEsUnTexto) {
    QSqlQuery q(this->entorno.db());
    EXPECT_FALSE(q.exec(R"(SELECT "NOM" FROM "001001" WHERE "NOM"<>"nada")"));
    EXPECT_TRUE(q.exec(R"(SELECT "NOM" FROM "001001" WHERE "NOM"<>'nada')"))
        << q.lastError().text().toStdString();
}

// The suites run on tables made as the program makes them: the open
// sequence's structure check finds nothing to change in any of them.
TYPED_TEST(Hostil, LasTablasDeLasPruebasSonLasDelPrograma) {
    const QHash<QString, TTablaExistente> tablas = LeerTablas(this->entorno.conexion());
    for (int n : Catalogo().Numeros()) {
        const QString nombre = QString("001%1").arg(n, 3, 10, QChar('0'));
        ASSERT_TRUE(tablas.contains(nombre)) << n;
        const TPlanEstructura plan = CompararEstructura(FilasDe(*Catalogo().Definicion(n)), tablas[nombre]);
        QStringList cambios;
        for (const TCambioColumna& c : plan.cambios)
            cambios << DescripcionCambio(c);
        EXPECT_TRUE(plan.vacio()) << nombre.toStdString() << ": " << cambios.join("; ").toStdString();
    }
}
