// A workstation that opens a set and runs its conversions, for the test
// that kills it at random moments while it converts.
//
//   qbx_opening_convertidor <kind 11|12> <database>
//
// Kind 11: the set's SQLite file; kind 12: the database's path on the test
// Firebird server (QBX_FB_*). Exits 0 when the conversions have run, 1 when
// the set cannot be opened, 2 when a conversion fails (its text on stderr).

#include "opening/Conversiones.h"
#include "opening/tests/ConjuntoConversiones.h"

#include "app/Aplicacion.h"
#include "data/Conexion.h"
#include "data/TablaFicheros.h"
#include "platform/testsupport/Firebird.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: qbx_opening_convertidor tipo base\n");
        return 1;
    }
    const int tipo = std::atoi(argv[1]);
    const QString base = QString::fromLocal8Bit(argv[2]);
    TAplicacion app;
    app.FBDatos = "001";
    app.Moneda = MoEuros;
    app.TipoBD = tipo == 12 ? kTipoBDFirebird : kTipoBDEscritorio;
    app.ConexionPrincipal = "convertidor";
    const QString error = tipo == 12 ? AbrirConexionFirebird("convertidor", pruebas::baseFirebird(base), false)
                                     : AbrirConexionSQLite("convertidor", base);
    QString catalogo;
    if (!error.isEmpty() || !pruebas::CatalogoConversiones(Catalogo(), &catalogo)) {
        std::fprintf(stderr, "%s%s\n", qPrintable(error), qPrintable(catalogo));
        return 1;
    }
    try {
        CambiosdeVersion(app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(app.MensajeProceso), e.what());
        return 2;
    }
    TablaFicheros().CerrarTodos();
    return 0;
}
