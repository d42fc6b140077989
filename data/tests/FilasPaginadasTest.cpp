// Rows read a page at a time on every engine: the pages follow each other
// by the values of the order (ties and nulls included, both directions),
// a page reached alone is read by its position, only a few pages are held,
// a row's position is asked of the engine, and no statement stays open.

#include "data/FilasPaginadas.h"
#include "data/tests/Motores.h"

#include <algorithm>

namespace {

using namespace pruebas;

constexpr int kRegistros = 250;

// Record NUM: TXT null every seventh, else "T" and its last digit (ties).
QVariant Texto(int num) { return num % 7 == 0 ? QVariant() : QVariant("T" + QString::number(num % 10)); }

template <typename M> class FilasPaginadas : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        TTransaccion t(this->entorno.conexion());
        for (int n = 1; n <= kRegistros; ++n)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(7, {n}, {"TXT"}, {Texto(n)}));
        t.Confirmar();
    }

    // The numbers in the order a request by TXT gives: a null first
    // ascending and last descending, ties by the key.
    static QList<int> Esperado(bool descendente) {
        QList<int> r;
        for (int n = 1; n <= kRegistros; ++n)
            r << n;
        auto menor = [](int a, int b) {
            const QVariant ta = Texto(a), tb = Texto(b);
            if (ta.isNull() != tb.isNull())
                return ta.isNull();
            if (ta != tb)
                return ta.toString() < tb.toString();
            return a < b;
        };
        std::sort(r.begin(), r.end(), menor);
        if (descendente)
            std::reverse(r.begin(), r.end());
        return r;
    }

    static TPeticionConsulta Peticion(bool descendente) {
        TPeticionConsulta p;
        p.campos = "NUM,TXT";
        p.orden = "TXT";
        p.opciones = descendente ? 1 : 0;
        return p;
    }
};

TYPED_TEST_SUITE(FilasPaginadas, MotoresTodos, NombresMotores);

} // namespace

TYPED_TEST(FilasPaginadas, LasPaginasSiguenElOrdenHaciaDelanteYHaciaAtras) {
    for (bool descendente : {false, true}) {
        SCOPED_TRACE(descendente);
        const QList<int> esperado = this->Esperado(descendente);
        // Forwards: each page after the one before it; backwards: each page
        // alone, by its position.
        for (bool adelante : {true, false}) {
            TFilasPaginadas filas(AccesoDatos(), 7, this->Peticion(descendente));
            ASSERT_EQ(filas.Numero(), kRegistros);
            EXPECT_LE(filas.FilasRetenidas(), TFilasPaginadas::kFilasPorPagina);
            QList<int> leidos(kRegistros);
            for (int k = 0; k < kRegistros; ++k) {
                const int i = adelante ? k : kRegistros - 1 - k;
                const QVariantList* f = filas.Fila(i);
                ASSERT_NE(f, nullptr) << i;
                leidos[i] = f->value(0).toInt();
                EXPECT_EQ(f->value(1).isNull(), Texto(leidos[i]).isNull()) << i;
            }
            EXPECT_EQ(leidos, esperado);
            EXPECT_EQ(filas.Fila(kRegistros), nullptr);
            EXPECT_LE(filas.FilasRetenidas(), TFilasPaginadas::kPaginasRetenidas * TFilasPaginadas::kFilasPorPagina);
        }
    }
}

TYPED_TEST(FilasPaginadas, LaPosicionDeUnRegistroSinLeerLasFilasDeAntes) {
    for (bool descendente : {false, true}) {
        SCOPED_TRACE(descendente);
        const QList<int> esperado = this->Esperado(descendente);
        TFilasPaginadas filas(AccesoDatos(), 7, this->Peticion(descendente));
        // A null text, a tie at either end of its run, the last row.
        for (int num : {7, 14, 1, 241, 250, esperado.last()}) {
            SCOPED_TRACE(num);
            EXPECT_EQ(filas.Posicion({"NUM"}, {num}), esperado.indexOf(num));
        }
        EXPECT_EQ(filas.FilasRetenidas(), TFilasPaginadas::kFilasPorPagina); // the first page only
        EXPECT_EQ(filas.Posicion({"NUM"}, {kRegistros + 1}), -1);
        EXPECT_EQ(filas.Posicion({"TXT"}, {"T3"}), esperado.indexOf(descendente ? 243 : 3));
    }
}

TYPED_TEST(FilasPaginadas, NingunaLecturaQuedaAbiertaEntrePaginas) {
    TFilasPaginadas filas(AccesoDatos(), 7, this->Peticion(false));
    ASSERT_NE(filas.Fila(150), nullptr);
    // A second workstation empties the table and commits at once (on
    // SQLite an open read would hold it back until its time-out).
    TSegundoPuesto otro(this->entorno, this->entorno.conexion() + "_otro");
    const QString e = TypeParam::tipo == 12
                          ? AbrirConexionFirebird(otro.app.ConexionPrincipal, this->entorno.firebird(), false)
                          : AbrirConexionSQLite(otro.app.ConexionPrincipal, this->entorno.db().databaseName());
    ASSERT_TRUE(e.isEmpty()) << e.toStdString();
    otro.app.ConexionTemporales = otro.app.ConexionPrincipal;
    try {
        TTransaccion t(otro.app.ConexionPrincipal);
        EXPECT_GT(otro.acceso.VaciarFichero(7), 0);
        t.Confirmar();
    } catch (const TErrorDatos& error) {
        ADD_FAILURE() << error.mensaje().toStdString();
    }
    otro.tabla.CerrarTodos();
    CerrarConexion(otro.app.ConexionPrincipal);
    // Rows that went away meanwhile are not there.
    EXPECT_EQ(filas.Fila(240), nullptr);
}
