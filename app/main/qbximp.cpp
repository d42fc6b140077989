// The program's main block.

#include "app/Inicio.h"
#include "app/SecuenciaApertura.h"
#include "app/main/F00.h"
#include "app/main/Splash.h"
#include "bar/ServicioDialogosQt.h"
#include "platform/Rutas.h"

#include <QApplication>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

namespace {

// "--captura=FILE.png": the screen is saved with the splash window shown
// (FILE-splash.png) and once the start-up has finished (FILE.png); then the
// program ends. For checking the program on a display
// without a person in front of it.
QString tomarCaptura(QStringList& args) {
    QString fichero;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].startsWith("--captura=")) {
            fichero = args[i].mid(10);
            args.removeAt(i--);
        }
    }
    return fichero;
}

// Hints: Arial 8 bold on light yellow.
void estiloDeAyudas() {
    QFont f("Arial", 8);
    f.setBold(true);
    QToolTip::setFont(f);
    QPalette p = QToolTip::palette();
    p.setColor(QPalette::ToolTipBase, QColor(0xFE, 0xFF, 0xC8));
    p.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(p);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("qbximp");

    TEntornoInicio entorno = TEntornoInicio::DelSistema(); // takes --root
    const QString captura = tomarCaptura(entorno.argumentos);
    entorno.impresoras = QPrinterInfo::availablePrinterNames();

    TServicioDialogosQt dialogos;
    platform::instalarDialogos(&dialogos);
    estiloDeAyudas();

    // The open sequence's steps of the other subsystems.
    TSecuenciaApertura secuencia;

    auto* splash = new TFSplash;
    if (!captura.isEmpty()) {
        splash->MostrarYPintar();
        if (QScreen* s = QGuiApplication::primaryScreen())
            s->grabWindow(0).save(QString(captura).replace(".png", "-splash.png"), "PNG");
    }
    std::unique_ptr<TF00> f00 = ArrancarPrograma(entorno, &secuencia, splash);
    if (!f00) {
        delete splash;
        return 1;
    }
    if (!captura.isEmpty()) {
        QTimer::singleShot(2500, [&] {
            if (QScreen* s = QGuiApplication::primaryScreen())
                s->grabWindow(0).save(captura, "PNG");
            QCoreApplication::exit(0);
        });
    }
    const int codigo = app.exec();
    f00.reset();
    delete splash;
    return codigo;
}
