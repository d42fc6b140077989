// The program's main block.

#include "app/FicheroClaves.h"
#include "app/Inicio.h"
#include "main/Captura.h"
#include "main/SecuenciaPrograma.h"
#include "shell/OrdenSegura.h"
#include "main/F00.h"
#include "main/Splash.h"
#include "opening/ConexionBaseDatos.h"
#include "bar/ServicioDialogosQt.h"
#include "output/CorreoPDF.h"
#include "shell/VentanaPuesto.h"
#include "output/ventanas/DialogoImpresion.h"
#include "output/ventanas/VisorPDF.h"
#include "reports/ControlModelos.h"
#include "reports/ImpresionAgenda.h"
#include "reports/ListadoEmpresas.h"
#include "reports/VentanaEMail.h"
#include "companies/VentanaAgenda.h"
#include "companies/VentanaEmpresas.h"
#include "companies/VentanaParametros.h"
#include "companies/VentanaSeleccionEmpresa.h"
#include "platform/Rutas.h"
#include "services/navegador/Navegador.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrinterInfo>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QToolTip>
#include <QTranslator>

namespace {

// "--captura=FILE.png": the screen is saved with the splash window shown
// (FILE-splash.png) and once the start-up has finished (FILE.png); FILE.txt
// gets the main caption, the open child windows and the notices of the run
// (TextoCaptura); then the program ends as a user closing the main window
// does. With "--menu=N" the N-th menu of the menu bar (from 1) is open on
// the picture. "--opcion=N" (with or without the capture) runs option N as
// the menus and the ribbon do (a window, or a utility from 901 to 999), a
// second after the start once the set is open. FILE.txt lists as well every other window of the
// program open at that moment (a dialog, a notice). For checking the program
// on a display without a person in front of it.
QString tomarArgumento(QStringList& args, const QString& clave) {
    QString valor;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i].startsWith(clave)) {
            valor = args[i].mid(clave.size());
            args.removeAt(i--);
        }
    }
    return valor;
}

// Opens the n-th menu of the window's menu bar and, inside it, the first
// sub-menu.
void abrirMenu(QMainWindow& w, int n) {
    const QList<QAction*> menus = w.menuBar()->actions();
    if (n < 1 || n > menus.size())
        return;
    w.menuBar()->setActiveAction(menus[n - 1]);
    QTimer::singleShot(300, [m = menus[n - 1]->menu()] {
        if (!m)
            return;
        for (QAction* a : m->actions())
            if (a->menu() && a->isVisible()) {
                m->setActiveAction(a);
                a->menu()->popup(m->geometry().topRight() + QPoint(0, m->actionGeometry(a).top()));
                return;
            }
    });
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

// "--clave-firebird": the Firebird administrator's password, read as one
// line from the standard input, is stored scrambled in the installation file
// of the root (--root); nothing is shown. No window opens.
int grabarClaveFirebird(int argc, char** argv) {
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    args = platform::takeRootArgument(args);
    QTextStream entrada(stdin);
    const QString clave = entrada.readLine();
    QTextStream salida(stderr);
    if (clave.isEmpty()) {
        salida << "No se ha dado ninguna clave\n";
        return 1;
    }
    const QString raiz = platform::rootFolder();
    if (!QFileInfo(raiz + "/INSTALL.QBX").isFile()) {
        salida << "No hay ninguna instalación en " << raiz << ": arranque el programa una vez\n";
        return 1;
    }
    if (!GrabarClaveAdministradorFirebird(raiz, clave)) {
        salida << "No se puede escribir " << raiz << "/INSTALL.QBX\n";
        return 1;
    }
    salida << "Clave de SYSDBA guardada en " << raiz << "/INSTALL.QBX\n";
    return 0;
}

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--clave-firebird") == 0)
            return grabarClaveFirebird(argc, argv);
    PrepararNavegador();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("qbximp");
    // The toolkit's own dialogs (print, file choice) and buttons in Spanish,
    // like the rest of the program.
    QTranslator textosQt;
    if (textosQt.load(QLocale(QLocale::Spanish, QLocale::Spain), "qtbase", "_",
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&textosQt);

    TEntornoInicio entorno = TEntornoInicio::DelSistema(); // takes --root
    const QString captura = tomarArgumento(entorno.argumentos, "--captura=");
    const int menuAbierto = tomarArgumento(entorno.argumentos, "--menu=").toInt();
    const int opcionAbierta = tomarArgumento(entorno.argumentos, "--opcion=").toInt();
    entorno.impresoras = QPrinterInfo::availablePrinterNames();

    TServicioDialogosQt dialogos;
    // The screenshot run keeps the notices it shows for FILE.txt.
    TDialogosRegistrados registrados(dialogos, captura);
    platform::instalarDialogos(captura.isEmpty() ? static_cast<platform::ServicioDialogos*>(&dialogos)
                                                 : &registrados);
    estiloDeAyudas();
    // A draft sent to the printer goes through the print dialog: the
    // workstation's printers or a PDF file.
    InstalarImpresionRave(ImprimirConDialogo);
    // PDFs are shown by the desktop's reader or the viewer window.
    InstalarMostrarPDF(MostrarPDFEnVisor);
    // The PDF display and the drafts ask for address, subject and message
    // through the report windows' mail prompt.
    // So does the workstation's test mail.
    PreguntaCorreoPuesto() = [](QString& mail, QString& asunto, QString& mensaje) {
        return PreguntaCorreoPDF()(mail, asunto, mensaje);
    };
    PreguntaCorreoPDF() = [](QString& mail, QString& asunto, QString& mensaje) {
        TFormularioEMail_2015 f;
        f.Mail = mail;
        f.Asunto = asunto;
        f.Mensaje = mensaje;
        f.Execute();
        mail = f.Mail;
        asunto = f.Asunto;
        mensaje = f.Mensaje;
        return f.Enviar;
    };

    // The open sequence: sign-in, the database set, the connection and tables.
    TSecuenciaPrograma secuencia;
    secuencia.Chequeo.Aviso = [](const QString& texto, const QString& detalle) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TF00*>(w))
                f->AvisoEstado("AvisoActualizacion", texto, detalle);
    };
    secuencia.Chequeo.Terminar = [] { QCoreApplication::exit(0); };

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
    // The windows of the lower folders, by their class names.
    f00->Fabrica().Registrar("TF80", [](QWidget* propietario) { return new TF80(propietario); });
    f00->Fabrica().Registrar("TFIMP01", [](QWidget* propietario) { return new TFIMP01(propietario); });
    f00->Fabrica().Registrar("TFIMP20", [](QWidget* propietario) { return new TFIMP20(propietario); });
    f00->Fabrica().Registrar("TFIMP07", [](QWidget* propietario) { return new TFIMP07(propietario); });
    f00->Fabrica().Registrar("TFIMP11", [](QWidget* propietario) { return new TFIMP11(propietario); });
    f00->Fabrica().Registrar("TFIMP12", [](QWidget* propietario) { return new TFIMP12(propietario); });
    f00->Fabrica().Registrar("TFIMP02", [](QWidget* propietario) { return new TFIMP02(propietario); });
    f00->Fabrica().Registrar("TFIMP40", [](QWidget* propietario) { return new TFIMP40(propietario); });
    f00->Fabrica().Registrar("TF276", [](QWidget* propietario) { return new TF276(propietario); });
    TF276::Impresion() = [](TF276& agenda) { ImprimirAgenda(agenda); };
    if (opcionAbierta > 0)
        f00->EntrarOpcionInicial(opcionAbierta);
    if (!captura.isEmpty()) {
        registrados.ArmarCaptura();
        if (menuAbierto > 0)
            QTimer::singleShot(1500, [&] {
                if (f00)
                    abrirMenu(*f00, menuAbierto);
            });
        QTimer::singleShot(2500, [&] {
            if (QScreen* s = QGuiApplication::primaryScreen())
                s->grabWindow(0).save(captura, "PNG");
            // Without a window manager the captions are not on the picture:
            // they go beside it (FILE.txt), with the notices of the run.
            if (f00) {
                QFile t(QString(captura).replace(".png", ".txt"));
                if (t.open(QIODevice::WriteOnly))
                    t.write(TextoCaptura(*f00, f00->ImagenFondo, registrados.Avisos()).toUtf8());
            }
            // Leaves as a user closing the main window does; a question a
            // child window asks on its way out gets no answer here, so the
            // run ends all the same a moment later.
            QTimer::singleShot(2000, [] { QCoreApplication::exit(1); });
            if (f00)
                f00->close();
            QCoreApplication::exit(f00 && f00->Terminado() ? 1 : 0);
        });
    }
    const int codigo = app.exec();
    f00.reset();
    delete splash;
    EsperarEscriturasClaves();
    return codigo;
}
