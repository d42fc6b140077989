// Saving and reading the box rows of a return 390 from 2014 with every box
// filled (529 rows) through its box store, against the same rows written in
// one transaction and read back with one query straight through the data
// layer, in the same run. Best of 11 rounds each, the two sides taking
// turns, so that a busy moment of a shared machine does not decide the
// ratio. The box file has the layout of the shipped catalogue. One size
// only: it runs in well under a second.

#include "returns/vat390/NucleoModelo390.h"

#include "bench/BancoSqlite.h"
#include "bench/CatalogoInstalado.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using bench::ms;

void Crear(QSqlDatabase& db) {
    Catalogo().Vaciar();
    if (!bench::AnadirFicheroInstalado(Catalogo(), "QBXIMP", kFicheroCasillas390)) {
        std::fprintf(stderr, "the shipped catalogue has no file %d\n", kFicheroCasillas390);
        std::exit(1);
    }
    TFichero f = *Catalogo().Definicion(kFicheroCasillas390);
    f.stNombre = QStringLiteral("001082");
    bench::CrearTabla(db, f);
}

TCasillas390 Llenas() {
    TCasillas390 c;
    for (const TCasilla390& k : CasillasModelo390()) {
        switch (k.Tipo) {
        case TTipoCasilla390::Texto:
            c.Textos[k.Numero] = CasillaMarca390(k.Numero) ? QStringLiteral("*") : QStringLiteral("TEXTO %1").arg(k.Numero);
            break;
        case TTipoCasilla390::Importe:
            c.Importes[k.Numero] = k.Numero * 10.25;
            break;
        case TTipoCasilla390::Fecha:
            c.Fechas[k.Numero] = 20150600 + k.Numero;
            break;
        case TTipoCasilla390::Entero:
            c.Enteros[k.Numero] = k.Numero;
            break;
        case TTipoCasilla390::Numero:
            c.Numeros[k.Numero] = k.Numero * 0.5;
            break;
        }
    }
    return c;
}

const char* Columna(int tip) {
    static const char* const columnas[] = {"", "TEX", "DUV", "FEC", "ENT", "NUMER"};
    return columnas[tip];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    bench::TBancoSqlite banco("bench_modelo390");
    QSqlDatabase db = banco.Base();
    Crear(db);
    const TCasillas390 c = Llenas();
    const TClaveCasillas390 clave{{"ANO", "TIPDEC", "EMP"}, {2015, 1, 12}};
    // The baseline's rows, prepared outside its timing: key, kind, number, value.
    struct TFila {
        int tip, num;
        QVariant valor;
    };
    QList<TFila> filas;
    for (auto it = c.Textos.cbegin(); it != c.Textos.cend(); ++it)
        filas << TFila{1, it.key(), it.value()};
    for (auto it = c.Importes.cbegin(); it != c.Importes.cend(); ++it)
        filas << TFila{2, it.key(), it.value()};
    for (auto it = c.Fechas.cbegin(); it != c.Fechas.cend(); ++it)
        filas << TFila{3, it.key(), it.value()};
    for (auto it = c.Numeros.cbegin(); it != c.Numeros.cend(); ++it)
        filas << TFila{5, it.key(), it.value()};

    double almacen = 1e300, directo = 1e300;
    int leidas = 0, leidasDirecto = 0;
    TAccesoDatos& a = AccesoDatos();
    for (int ronda = 0; ronda < 11; ++ronda) {
        {
            a.BorrarRegistrosCondicion(kFicheroCasillas390, {TCondicion::Igual("ANO", 2015)});
            QElapsedTimer t;
            t.start();
            GrabarCasillas390(kFicheroCasillas390, clave, c);
            const TCasillas390 l = LeerCasillas390(kFicheroCasillas390, clave);
            almacen = std::min(almacen, ms(t));
            leidas = l.NoVacias();
            if (!(l == c)) {
                std::fprintf(stderr, "the boxes read differ from those saved\n");
                return 1;
            }
        }
        {
            a.BorrarRegistrosCondicion(kFicheroCasillas390, {TCondicion::Igual("ANO", 2015)});
            QElapsedTimer t;
            t.start();
            {
                TTransaccion tr("bench_modelo390");
                for (const TFila& f : filas)
                    a.AltaRegistroValores(kFicheroCasillas390, {2015, 1, 12, f.tip, f.num}, {Columna(f.tip)}, {f.valor});
                tr.Confirmar();
            }
            auto q = AbrirConsulta(kFicheroCasillas390, "ANO,TIPDEC,EMP,TIP,NUM", "TIP,NUM,TEX,DUV,FEC,ENT,NUMER", 0,
                                   QList<TCondicion>{TCondicion::Igual("ANO", 2015), TCondicion::Igual("TIPDEC", 1),
                                                     TCondicion::Igual("EMP", 12)});
            leidasDirecto = 0;
            while (q->next()) {
                for (int i = 0; i < 7; ++i)
                    q->value(i);
                ++leidasDirecto;
            }
            directo = std::min(directo, ms(t));
        }
    }
    if (leidas != filas.size() || leidasDirecto != filas.size()) {
        std::fprintf(stderr, "rows read %d and %d of %d\n", leidas, leidasDirecto, int(filas.size()));
        return 1;
    }
    std::printf("return 390 with every box filled: %d box rows\n", int(filas.size()));
    std::printf("save and read of the boxes %.3f ms vs rows in one transaction and one query %.3f ms ... ratio %.2f (target 2)\n",
                almacen, directo, almacen / directo);
    return 0;
}
