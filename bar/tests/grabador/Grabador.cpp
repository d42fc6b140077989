// A workstation that saves through the sample window in a loop, for the
// tests that run several of them at once or kill one while it saves.
//
//   qbx_bar_grabador <kind 11|12> <database> <company> <saves, -1 endless> [common]
//
// Kind 11: the set's SQLite file; kind 12: the database's path on the test
// Firebird server (QBX_FB_*). Each save stores record 2025/<company>/"1T"
// as version n+1 of the version n it read: name "V<n+1>", amount n+1 and
// ten detail lines of amount n+1, with its audit row (user = company). With
// [common] the common set is that database of its own (as installed),
// otherwise the set's database holds it.
// Exits 0 after the saves, 2 when a save is refused (its notices on stderr).

#include "bar/tests/VentanaModelos.h"

#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication qa(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "uso: qbx_bar_grabador tipo base empresa veces\n");
        return 1;
    }
    const int tipo = std::atoi(argv[1]);
    const QString base = QString::fromLocal8Bit(argv[2]);
    const int empresa = std::atoi(argv[3]);
    const int veces = std::atoi(argv[4]);
    platform::DialogosGuion dialogos;
    TAplicacion app;
    app.FBDatos = "001";
    app.Moneda = MoEuros;
    app.NumeroUsuario = empresa;
    app.HayQBXComun = true;
    const QString comun = argc > 5 ? QString::fromLocal8Bit(argv[5]) : QString();
    app.TipoBD = tipo == 12 ? kTipoBDFirebird : kTipoBDEscritorio;
    auto abrir = [&](const QString& nombre, const QString& ruta) {
        const QString error = tipo == 12 ? AbrirConexionFirebird(nombre, pruebas::baseFirebird(ruta), false)
                                         : AbrirConexionSQLite(nombre, ruta);
        if (!error.isEmpty())
            std::fprintf(stderr, "%s\n", qPrintable(error));
        return error.isEmpty();
    };
    if (!abrir("grabador", base) || (!comun.isEmpty() && !abrir("grabador_comun", comun)))
        return 1;
    app.ConexionPrincipal = "grabador";
    app.ConexionQBX = comun.isEmpty() ? "grabador" : "grabador_comun";
    pruebas::LlenarCatalogo(Catalogo(), false);
    pruebas::AnadirFicheroAuditoria(Catalogo());
    pruebas::AnadirFicherosDerechos(Catalogo());

    pruebas::VentanaModelos v;
    pruebas::TLineasPrueba lineas;
    v.barra.Detalles[0] = &lineas;
    v.barra.Inicializar();
    // The caller times its kill from here: starting the process and
    // connecting take longer on a busy machine, and are not what is tested.
    std::printf("grabando\n");
    std::fflush(stdout);
    for (int i = 0; veces < 0 || i < veces; ++i) {
        pruebas::VentanaModelos::Teclear(v.ano, "2025");
        pruebas::VentanaModelos::Teclear(v.emp, QString::number(empresa));
        pruebas::VentanaModelos::Teclear(v.per, "1T");
        const int version = v.nom->Text().mid(1).toInt() + 1;
        v.nom->SetValor("V" + QString::number(version));
        v.imp->SetValor(double(version));
        lineas.importes = QList<double>(10, double(version));
        if (!v.barra.Grabacion()) {
            std::fprintf(stderr, "%s\n", qPrintable(dialogos.avisos().join("\n")));
            return 2;
        }
    }
    TablaFicheros().CerrarTodos();
    return 0;
}
