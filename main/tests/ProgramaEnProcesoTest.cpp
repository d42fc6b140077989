// The program itself, started as a user starts it (its own process, on a
// root of the test's), alone or several at a time: what it says is read
// back from the text its screenshot run writes beside the picture.

#include "app/Aplicacion.h"
#include "app/Plantilla.h"
#include "opening/ConexionBaseDatos.h"
#include "platform/Rutas.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <memory>

namespace {

// One run of the program with --captura: its exit code and FILE.txt.
struct TRun {
    bool terminado = false;
    int codigo = -1;
    QString texto;   // FILE.txt
    QString salida;  // what it wrote to stderr and stdout
};

// An offscreen screen of the given size (the platform's own is 800 x 600).
QString pantalla(const QString& carpeta, int ancho, int alto) {
    // Written whole under its final name: a program started meanwhile reads
    // the earlier copy, never one half rewritten.
    const QString ruta = carpeta + QString("/pantalla%1x%2.json").arg(ancho).arg(alto);
    QSaveFile f(ruta);
    if (f.open(QIODevice::WriteOnly))
        f.write(QString(R"({"screens": [{"name": "s", "x": 0, "y": 0, "width": %1, "height": %2,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                    .arg(ancho)
                    .arg(alto)
                    .toUtf8());
    f.commit();
    return "offscreen:configfile=" + ruta;
}

class TPrograma {
public:
    TPrograma(const QString& raiz, const QString& captura, const QString& plataforma = {})
        : captura_(captura) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", plataforma.isEmpty() ? pantalla(QFileInfo(raiz).absolutePath(), 1280, 1024)
                                                           : plataforma);
        env.remove("QBX_ROOT");
        p_.setProcessEnvironment(env);
        p_.setProcessChannelMode(QProcess::MergedChannels);
        QStringList args{"--root", raiz};
        if (!captura.isEmpty())
            args << "--captura=" + captura;
        p_.start(QStringLiteral(QBX_PROGRAMA), args);
    }
    ~TPrograma() {
        if (p_.state() != QProcess::NotRunning) {
            p_.kill();
            p_.waitForFinished(5000);
        }
    }
    QProcess& proceso() { return p_; }
    TRun Esperar(int ms = 60000) {
        TRun r;
        r.terminado = p_.waitForFinished(ms);
        r.codigo = r.terminado && p_.exitStatus() == QProcess::NormalExit ? p_.exitCode() : -1;
        r.salida = QString::fromLocal8Bit(p_.readAll());
        QFile t(QString(captura_).replace(".png", ".txt"));
        if (t.open(QIODevice::ReadOnly))
            r.texto = QString::fromUtf8(t.readAll());
        return r;
    }

private:
    QString captura_;
    QProcess p_;
};

QStringList avisos(const QString& texto) {
    QStringList out;
    for (const QString& l : texto.split('\n'))
        if (l.startsWith("aviso: "))
            out << l.mid(7);
    return out;
}

QByteArray leer(const QString& ruta) {
    QByteArray b;
    platform::readWholeFile(ruta, &b);
    return b;
}

} // namespace

// Two programs started together on a root whose set is new (the root
// missing, or installed and never opened): both make the set's tables (one
// of them finds them made by the other) and open it.
TEST(ProgramaEnProceso, DosProgramasArrancadosALaVezSobreUnConjuntoNuevoLoAbrenAmbos) {
    QTemporaryDir dir;
    for (int ronda = 0; ronda < 4; ++ronda) {
        SCOPED_TRACE(ronda);
        const QString raiz = dir.path() + QString("/raiz%1").arg(ronda);
        if (ronda % 2 == 1)
            ASSERT_TRUE(InstalarPlantilla(":/plantilla", raiz).error.isEmpty());
        TPrograma uno(raiz, dir.path() + QString("/uno%1.png").arg(ronda));
        TPrograma dos(raiz, dir.path() + QString("/dos%1.png").arg(ronda));
        for (TPrograma* p : {&uno, &dos}) {
            const TRun r = p->Esperar();
            ASSERT_TRUE(r.terminado) << r.salida.toStdString();
            EXPECT_EQ(r.codigo, 0) << r.texto.toStdString() << r.salida.toStdString();
            EXPECT_TRUE(avisos(r.texto).isEmpty()) << r.texto.toStdString();
            EXPECT_TRUE(r.texto.startsWith("Zadarera zo Rovovizo")) << r.texto.toStdString();
        }
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "dos_programas");
        db.setDatabaseName(raiz + "/QBXIMP/DATOS/001/001.sqlite");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '001001'"));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
        q.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("dos_programas");
    }
}

// The screenshot run ends, picture and text written, when a notice comes
// before the main window: a root that is a file ends the start; a screen
// narrower than 1024 points is said and the start goes on.
TEST(ProgramaEnProceso, LaCapturaTerminaCuandoUnAvisoLlegaAntesDeLaVentanaPrincipal) {
    QTemporaryDir dir;
    const QString fichero = dir.path() + "/raiz-fichero";
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("no soy una carpeta");
    }
    struct Caso {
        const char* nombre;
        QString raiz;
        QString plataforma;
        int codigo;
        QString aviso;
        bool ventana;
    } casos[] = {
        {"raiz que es un fichero", fichero, {}, 1,
         QString::fromUtf8("La carpeta de la instalación ") + fichero + " es un fichero", false},
        {"pantalla estrecha", dir.path() + "/raiz", pantalla(dir.path(), 800, 600), 0, "1024", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString captura = dir.path() + "/" + QString(c.nombre).replace(' ', '_') + ".png";
        TPrograma p(c.raiz, captura, c.plataforma);
        const TRun r = p.Esperar(40000);
        ASSERT_TRUE(r.terminado) << r.salida.toStdString();
        EXPECT_EQ(r.codigo, c.codigo) << r.texto.toStdString() << r.salida.toStdString();
        EXPECT_TRUE(QFileInfo(captura).size() > 0);
        const QStringList a = avisos(r.texto);
        ASSERT_FALSE(a.isEmpty()) << r.texto.toStdString();
        EXPECT_TRUE(a[0].contains(c.aviso)) << a[0].toStdString();
        EXPECT_EQ(r.texto.startsWith("Zadarera zo Rovovizo"), c.ventana) << r.texto.toStdString();
    }
}

// A table page of a used set damaged on the disk: the open says that the
// set's file is damaged and that a copy can be restored, and the file is
// left byte for byte as it was.
TEST(ProgramaEnProceso, UnaPaginaDanadaDelConjuntoSeNombraYElFicheroQuedaComoEstaba) {
    QTemporaryDir dir;
    const QString raiz = dir.path() + "/raiz";
    {
        TPrograma p(raiz, dir.path() + "/primera.png");
        const TRun r = p.Esperar();
        ASSERT_EQ(r.codigo, 0) << r.texto.toStdString() << r.salida.toStdString();
    }
    const QString fichero = raiz + "/QBXIMP/DATOS/001/001.sqlite";
    int raizTabla = 0;
    int pagina = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "pagina_danada");
        db.setDatabaseName(fichero);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("BEGIN"));
        ASSERT_TRUE(q.prepare("INSERT INTO \"001001\" (COD, COMPLE) VALUES (?, ?)"));
        for (int i = 1; i <= 400; ++i) {
            q.addBindValue(i);
            q.addBindValue(QString("EMPRESA NUMERO %1 DE LA PRUEBA").arg(i));
            ASSERT_TRUE(q.exec());
        }
        ASSERT_TRUE(q.exec("COMMIT"));
        ASSERT_TRUE(q.exec("SELECT rootpage FROM sqlite_master WHERE name = '001001'"));
        ASSERT_TRUE(q.next());
        raizTabla = q.value(0).toInt();
        ASSERT_TRUE(q.exec("PRAGMA page_size"));
        ASSERT_TRUE(q.next());
        pagina = q.value(0).toInt();
        q.finish();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase("pagina_danada");
    }
    ASSERT_GT(raizTabla, 1);
    {
        QFile f(fichero);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(qint64(raizTabla - 1) * pagina));
        f.write(QByteArray(pagina, char(0x5A)));
    }
    const QByteArray danado = leer(fichero);

    TPrograma p(raiz, dir.path() + "/danada.png");
    const TRun r = p.Esperar();
    ASSERT_TRUE(r.terminado);
    EXPECT_EQ(r.codigo, 1) << r.texto.toStdString();
    const QStringList a = avisos(r.texto);
    ASSERT_FALSE(a.isEmpty()) << r.texto.toStdString();
    EXPECT_TRUE(a[0].startsWith("Error en proceso: ")) << a[0].toStdString();
    EXPECT_TRUE(a[0].contains("El fichero de datos " + fichero + QString::fromUtf8(" está dañado")))
        << a[0].toStdString();
    EXPECT_TRUE(a[0].contains("Restaure la última copia de seguridad del conjunto de datos"))
        << a[0].toStdString();
    EXPECT_FALSE(a[0].contains("malformed")) << a[0].toStdString();
    EXPECT_EQ(leer(fichero), danado);
}

// A program killed with the set open leaves its mark in the set's data
// folder: the next program opens the set without a word, takes the mark
// away, and nobody is told that the dead one still has the set.
TEST(ProgramaEnProceso, LaMarcaDeUnProgramaMatadoNoEstorbaALaApertura) {
    QTemporaryDir dir;
    const QString raiz = dir.path() + "/raiz";
    const QString datos = raiz + "/QBXIMP/DATOS/001";
    QString marca;
    {
        TPrograma vivo(raiz, QString());
        const QString pid = QString::number(vivo.proceso().processId());
        QElapsedTimer reloj;
        reloj.start();
        while (marca.isEmpty() && reloj.elapsed() < 30000) {
            const QStringList m = QDir(datos).entryList({".ABIERTA_001_*_" + pid + ".LCK"}, QDir::Files | QDir::Hidden);
            if (!m.isEmpty())
                marca = datos + "/" + m[0];
            else
                QThread::msleep(100);
        }
        ASSERT_FALSE(marca.isEmpty());
        QThread::msleep(1500); // the start finished
        vivo.proceso().kill();
        ASSERT_TRUE(vivo.proceso().waitForFinished(5000));
    }
    ASSERT_TRUE(QFileInfo::exists(marca));
    // Nobody holds the set now.
    TAplicacion a;
    a.FBDatos = "001";
    a.RutaDatos = datos;
    EXPECT_EQ(OtroProgramaConConjunto(a), QString());

    TPrograma siguiente(raiz, dir.path() + "/siguiente.png");
    const TRun r = siguiente.Esperar();
    ASSERT_TRUE(r.terminado);
    EXPECT_EQ(r.codigo, 0) << r.texto.toStdString() << r.salida.toStdString();
    EXPECT_TRUE(avisos(r.texto).isEmpty()) << r.texto.toStdString();
    EXPECT_FALSE(QFileInfo::exists(marca));
    EXPECT_TRUE(QDir(datos).entryList({".ABIERTA_001_*"}, QDir::Files | QDir::Hidden).isEmpty());
}
