// The memo, bank-account and path fields of a detail line, and the
// attachment of a master record, in a window driven with the keyboard and
// the mouse (only in the tests): a line's memo, account and path are typed,
// stored with the line on leaving them and with the master on its save, and
// read back with the line; a stored account is shown as it is when the line
// is read. A record's attachment is chosen, written to the images folder only
// when the record is saved, shown and opened when the record is read again,
// and removed with the record.

#include "bar/BarraQt.h"
#include "bar/DetalleBarra.h"
#include "bar/tests/CamposVentana.h"
#include "bar/tests/ConjuntoComun.h"
#include "bar/tests/ListaBotones.h"
#include "controls/tests/Capturas.h"

#include "controls/IbanQt.h"
#include "controls/ImagenQt.h"
#include "controls/MemoriaQt.h"
#include "controls/RutaQt.h"
#include "controls/Tabla.h"
#include "data/AccesoDatos.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

constexpr const char* kIban = "ES9121000418450200051332";
constexpr const char* kIbanEnGrupos = "ES91 2100 0418 4502 0005 1332";

// The accounts of a period's lines (file 11, under the masters of file 5).
void AnadirCuentasPeriodo(TCatalogo& c, bool temporal) {
    c.AnadirFichero(11, temporal, "Cuentas del periodo");
    c.AnadirCampo(11, "ANO", 2, 0, true);
    c.AnadirCampo(11, "EMP", 2, 0, true);
    c.AnadirCampo(11, "PER", 1, 2, true);
    c.AnadirCampo(11, "LIN", 2, 0, true);
    c.AnadirCampo(11, "NOTA", 11, 0, false);
    c.AnadirCampo(11, "CTA", 1, 34, false);
    c.AnadirCampo(11, "RUT", 1, 200, false);
}

class VentanaCuentas : public QWidget {
public:
    TBarra *Barra1, *Barra2;
    TEntrada *Ano, *Emp, *Per, *Nom, *Lin;
    TImagen *Foto, *Doc;
    TMemoria* Nota;
    TIban* Cta;
    TRuta* Rut;
    TTabla* Tabla2;
    TDetalleLineas lineas;

    VentanaCuentas() : lineas(AccesoDatos(), 11) {
        setObjectName("FIMPCTA");
        resize(900, 520);
        Barra1 = new TBarra(1, this);
        Ano = CampoDeBarra(this, 1, "ANO", "Ejercicio", TEntradaTipo::Entero, {10, 50});
        Emp = CampoDeBarra(this, 1, "EMP", "Empresa", TEntradaTipo::Entero, {10, 78});
        Per = CampoDeBarra(this, 1, "PER", "Periodo", TEntradaTipo::Texto, {10, 106});
        Nom = CampoDeBarra(this, 1, "NOM", "Nombre", TEntradaTipo::Texto, {10, 134});
        Foto = new TImagen(this);
        Foto->setObjectName("Foto");
        Foto->Barra = 1;
        Foto->Logica().Field = "FOTO";
        Foto->setGeometry(300, 50, 120, 110);

        auto* panel = new QWidget(this);
        panel->setGeometry(0, 180, 900, 340);
        Barra2 = new TBarra(2, panel);
        Lin = CampoDeBarra(panel, 2, "LIN", "Línea", TEntradaTipo::Entero, {50, 10});
        Nota = new TMemoria(panel);
        Nota->setObjectName("Nota");
        Nota->Barra = 2;
        Nota->Field = "NOTA";
        Nota->setGeometry(50, 40, 380, 90);
        Cta = new TIban(panel);
        Cta->setObjectName("Cta");
        Cta->Logica().Barra = 2;
        Cta->Logica().Field = "CTA";
        Cta->SetLongitudEdit(34);
        Cta->move(50, 140);
        Rut = new TRuta(panel);
        Rut->setObjectName("Rut");
        Rut->Logica().Barra = 2;
        Rut->Logica().Field = "RUT";
        Rut->Logica().SetTitulo("Carpeta");
        Rut->Logica().UltimoDetalle = true;
        Rut->SetLongitudEdit(200);
        Rut->SetWidthEntrada(300);
        Rut->move(50, 170);
        Doc = new TImagen(panel);
        Doc->setObjectName("Doc");
        Doc->Barra = 2;
        Doc->Logica().Field = "DOC";
        Doc->setGeometry(50, 200, 80, 70);
        Tabla2 = new TTabla(panel);
        Tabla2->setObjectName("Tabla2");
        Tabla2->SetLineas(8);
        Tabla2->setGeometry(450, 10, 440, Tabla2->height());

        TLogicaBarra& m = Barra1->Logica();
        m.Fichero = 5;
        m.Botones = ListaBotones({"1*", "2*", "0*", "3*"}, {"Diskette*Grabar", "Borrado*Borrar",
                                                            "Nuevo*Inicializar pantalla"});
        Barra1->VincularCampos();
        m.SetCampoClave(1, &Ano->Logica());
        m.SetCampoClave(2, &Emp->Logica());
        m.SetCampoClave(3, &Per->Logica());
        m.CampoFoco = &Nom->Logica();

        TLogicaBarra& d = Barra2->Logica();
        d.Fichero = 11;
        d.Ultimo = true;
        d.ColumnasGrid = {"LIN", "CTA", "RUT"};
        d.TitulosGrid = {"Línea", "Cuenta", "Carpeta"};
        d.Botones =
            ListaBotones({"0*", "1*", "0*", "2*"}, {"Borrado*Borrar línea", "Nuevo*Nueva línea"});
        Barra2->SetTipoBarra(TiposdeBarra::Detalle1);
        m.RelacionarDetalle(1, &d, &lineas);
        Barra2->SetGrid(Tabla2);
        Barra2->VincularCampos();
        d.SetCampoClave(1, &Ano->Logica());
        d.SetCampoClave(2, &Emp->Logica());
        d.SetCampoClave(3, &Per->Logica());
        d.SetCampoClave(4, &Lin->Logica());
        d.CampoFoco = &Lin->Logica();
        Barra1->Construir();
        Barra2->Construir();
        m.Inicializar();
    }

    // The master's keys typed, field after field.
    void Abrir(const QString& periodo) {
        Enfocar(Ano);
        TeclearYSalir(Ano->Edicion, "2025");
        TeclearYSalir(Emp->Edicion, "3");
        TeclearYSalir(Per->Edicion, periodo);
    }
    void IrALinea(int n) {
        Enfocar(Lin);
        TeclearYSalir(Lin->Edicion, QString::number(n));
    }
    // From the line's number, Tab into the memo, type and Tab out of it.
    void EscribirNota(const QString& texto) {
        Enfocar(Lin);
        QTest::keyClick(Lin->Edicion, Qt::Key_Tab);
        QApplication::processEvents();
        ASSERT_TRUE(Nota->hasFocus());
        QTest::keyClicks(Nota, texto);
        QTest::keyClick(Nota, Qt::Key_Tab);
        QApplication::processEvents();
    }
    void Grabar() {
        ASSERT_TRUE(Barra1->Iconos[1]->isEnabled());
        QTest::mouseClick(Barra1->Iconos[1], Qt::LeftButton);
        QApplication::processEvents();
    }
    QStringList Rejilla() { return FilasDeTabla(Tabla2); }
};

template <typename M> class CamposDeLinea : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(
            PrepararConjuntoComun(this->entorno.app(), this->entorno.conexion(), 0));
        AnadirCuentasPeriodo(Catalogo(), this->entorno.tipo() == 10);
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), Catalogo(), 11));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM"}, {"ALFA SL"}));
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        platform::instalarDialogos(anterior);
        TPruebaMotor<M>::TearDown();
    }
    static void Activar(QWidget* w) { ASSERT_TRUE(MostrarActiva(w)); }
    // The stored lines: "line|note|account|path".
    QStringList Guardadas() {
        QStringList s;
        QSqlQuery q(this->entorno.db());
        q.exec("SELECT LIN, NOTA, CTA, RUT FROM \"001011\" ORDER BY LIN");
        while (q.next())
            s << QString("%1|%2|%3|%4")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toString(), q.value(2).toString().trimmed(),
                          q.value(3).toString().trimmed());
        return s;
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};
TYPED_TEST_SUITE(CamposDeLinea, MotoresTodos, NombresMotores);

TYPED_TEST(CamposDeLinea, MemoCuentaYRutaDeUnaLineaTecleadosGrabadosYLeidos) {
    VentanaCuentas v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    v.Abrir("1T");
    EXPECT_EQ(v.Nom->Edicion->text(), "ALFA SL");
    ASSERT_EQ(v.Lin->Edicion->text(), "1");

    // Line 1: Tab from its number into the memo, then the account and the
    // path; leaving the path (the line's last field) starts line 2.
    ASSERT_NO_FATAL_FAILURE(v.EscribirNota("Cuenta de pagos"));
    ASSERT_TRUE(v.Cta->Edicion->hasFocus()) << "Tab leaves the memo";
    EXPECT_EQ(v.Rejilla(), QStringList{"1||"}) << "leaving the memo stored the line";
    TeclearYSalir(v.Cta->Edicion, kIban);
    EXPECT_EQ(v.Rejilla(), QStringList{QString("1|") + kIban + "|"});
    ASSERT_TRUE(v.Rut->Edicion->hasFocus());
    TeclearYSalir(v.Rut->Edicion, "/datos/pagos");
    EXPECT_EQ(v.Rejilla(), QStringList{QString("1|") + kIban + "|/datos/pagos"});
    EXPECT_EQ(v.Lin->Edicion->text(), "2");
    EXPECT_TRUE(v.Nota->toPlainText().isEmpty());
    EXPECT_TRUE(v.Cta->Edicion->text().isEmpty());
    EXPECT_TRUE(v.Rut->Edicion->text().isEmpty());

    // Passing through line 2's memo without typing adds no line.
    Enfocar(v.Lin);
    QTest::keyClick(v.Lin->Edicion, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(v.Rejilla().size(), 1);

    v.Grabar();
    EXPECT_EQ(this->Guardadas(),
              QStringList{QString("1|Cuenta de pagos|") + kIban + "|/datos/pagos"});
    EXPECT_TRUE(this->dialogos.avisos().isEmpty())
        << this->dialogos.avisos().join(" / ").toStdString();

    // Read again: the line shows what was typed, the account in groups.
    v.Abrir("1T");
    v.IrALinea(1);
    EXPECT_EQ(v.Nota->toPlainText(), "Cuenta de pagos");
    EXPECT_EQ(v.Cta->Edicion->text(), kIbanEnGrupos);
    EXPECT_EQ(v.Rut->Edicion->text(), "/datos/pagos");
    GuardarCaptura(&v, "ventana_cuentas_linea");

    // The memo edited with the keys and the master saved again.
    ASSERT_TRUE(v.Lin->Edicion->hasFocus());
    QTest::keyClick(v.Lin->Edicion, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(v.Nota->hasFocus());
    QTest::keyClick(v.Nota, Qt::Key_End);
    QTest::keyClicks(v.Nota, " y cobros");
    QTest::keyClick(v.Nota, Qt::Key_Tab);
    QApplication::processEvents();
    v.Grabar();
    EXPECT_EQ(this->Guardadas(),
              QStringList{QString("1|Cuenta de pagos y cobros|") + kIban + "|/datos/pagos"});
}

TYPED_TEST(CamposDeLinea, UnaCuentaGuardadaSeLeeSinComprobarla) {
    // A stored account whose check digits are wrong: reading the line asks
    // nothing and shows it; only typing over it is checked.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(11, {2025, 3, "1T", 1}, {"CTA"},
                                                  {"ES0021000418450200051332"}));
    VentanaCuentas v;
    ASSERT_NO_FATAL_FAILURE(this->Activar(&v));
    v.Abrir("1T");
    v.IrALinea(1);
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty())
        << this->dialogos.preguntas().join(" / ").toStdString();
    EXPECT_EQ(v.Cta->Edicion->text(), "ES00 2100 0418 4502 0005 1332");
    EXPECT_EQ(v.Cta->Logica().Valor().toString(), "ES0021000418450200051332");
}

using CamposDeLineaSet = CamposDeLinea<MotorSet>;

TEST_F(CamposDeLineaSet, CuentaYRutaObligatoriasDetienenLaLinea) {
    VentanaCuentas v;
    ASSERT_NO_FATAL_FAILURE(Activar(&v));
    v.Abrir("1T");
    ASSERT_EQ(v.Lin->Edicion->text(), "1");
    // A required account left empty: leaving the memo stores nothing.
    v.Cta->Logica().Obligatorio = true;
    ASSERT_NO_FATAL_FAILURE(v.EscribirNota("Pagos"));
    EXPECT_TRUE(v.Rejilla().isEmpty()) << v.Rejilla().join(" / ").toStdString();
    // Filled, the line is stored.
    ASSERT_TRUE(v.Cta->Edicion->hasFocus());
    TeclearYSalir(v.Cta->Edicion, kIban);
    EXPECT_EQ(v.Rejilla(), QStringList{QString("1|") + kIban + "|"});

    // A required path on line 2 stops it too; the path and the account as
    // a group: one of them filled is enough.
    v.Cta->Logica().Obligatorio = false;
    v.Rut->Logica().Obligatorio = true;
    v.IrALinea(2);
    ASSERT_NO_FATAL_FAILURE(v.EscribirNota("Cobros"));
    EXPECT_EQ(v.Rejilla().size(), 1);
    v.Rut->Logica().Obligatorio = false;
    v.Cta->Logica().ObligatorioCondicional = v.Rut->Logica().ObligatorioCondicional = true;
    ASSERT_NO_FATAL_FAILURE(v.EscribirNota(" y pagos"));
    EXPECT_EQ(v.Rejilla().size(), 1) << "neither of the group is filled";
    ASSERT_TRUE(v.Cta->Edicion->hasFocus());
    QTest::keyClick(v.Cta->Edicion, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(v.Rut->Edicion->hasFocus());
    TeclearYSalir(v.Rut->Edicion, "/datos/cobros");
    EXPECT_EQ(v.Rejilla(), (QStringList{QString("1|") + kIban + "|", "2||/datos/cobros"}));
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join(" / ").toStdString();
}

class AdjuntoDelMaestro : public TPruebaMotor<MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<MotorSet>::SetUp());
        ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(entorno.app(), entorno.conexion(), 0));
        AnadirCuentasPeriodo(Catalogo(), false);
        ASSERT_NO_FATAL_FAILURE(CrearTabla(entorno.conexion(), Catalogo(), 11));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM"}, {"ALFA SL"}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "2T"}, {"NOM"}, {"BETA SL"}));
        entorno.app().RutaImagenes = carpeta.filePath("IMAGENES");
        entorno.app().RutaTemporales = carpeta.filePath("TEMP");
        QDir().mkpath(entorno.app().RutaTemporales);
        documento = carpeta.filePath("contrato.pdf");
        QFile f(documento);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n% contrato\n");
        anterior = platform::instalarDialogos(&dialogos);
    }
    void TearDown() override {
        platform::instalarDialogos(anterior);
        TPruebaMotor<MotorSet>::TearDown();
    }
    // Where the window (named FIMP...) stores the attachment of a period.
    QString Guardado(const QString& periodo, const QString& extension) {
        return QDir(entorno.app().RutaImagenes)
            .filePath("QBXIMP/001_FOTO_2025_3_" + periodo + extension);
    }
    QTemporaryDir carpeta;
    QString documento;
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
};

TEST_F(AdjuntoDelMaestro, ElegidoGrabadoLeidoAbiertoYBorradoConElRegistro) {
    VentanaCuentas v;
    QStringList abiertos;
    v.Foto->ElegirRuta = [this](const QString&) { return documento; };
    v.Foto->AbrirDocumento = [&abiertos](const QString& f) {
        abiertos << f;
        return true;
    };
    ASSERT_TRUE(MostrarActiva(&v));
    v.Abrir("1T");
    ASSERT_EQ(v.Nom->Edicion->text(), "ALFA SL");
    EXPECT_TRUE(v.Foto->Logica().Vacia);

    // A click chooses the document: the record is changed, nothing is
    // stored until it is saved.
    QTest::mouseClick(v.Foto, Qt::LeftButton);
    EXPECT_EQ(v.Foto->pixmap().toImage(), IconoDocumento(".PDF").toImage()); // the PDF icon
    EXPECT_TRUE(v.Barra1->Logica().HayModificacion);
    EXPECT_FALSE(QFile::exists(Guardado("1T", ".PDF")));
    v.Grabar();
    ASSERT_TRUE(QFile::exists(Guardado("1T", ".PDF")));
    QFile f(Guardado("1T", ".PDF"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "%PDF-1.4\n% contrato\n");
    EXPECT_TRUE(v.Foto->Logica().Vacia) << "the save cleared the screen";

    // Another record has none; the first shows its document again, and a
    // click opens it.
    v.Abrir("2T");
    ASSERT_EQ(v.Nom->Edicion->text(), "BETA SL");
    EXPECT_TRUE(v.Foto->Logica().Vacia);
    EXPECT_TRUE(v.Foto->pixmap().isNull() && v.Foto->text().isEmpty());
    v.Abrir("1T");
    EXPECT_FALSE(v.Foto->Logica().Vacia);
    EXPECT_EQ(v.Foto->pixmap().toImage(), IconoDocumento(".PDF").toImage()); // the PDF icon
    GuardarCaptura(&v, "ventana_cuentas_adjunto");
    QTest::mouseClick(v.Foto, Qt::LeftButton);
    EXPECT_EQ(abiertos, QStringList{Guardado("1T", ".PDF")});

    // The record deleted: its attachment goes with it.
    this->dialogos.responder({true});
    ASSERT_TRUE(v.Barra1->Iconos[2]->isEnabled());
    QTest::mouseClick(v.Barra1->Iconos[2], Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(AccesoDatos().BuscarClave(5, {2025, 3, "1T"}));
    EXPECT_FALSE(QFile::exists(Guardado("1T", ".PDF")));
}

TEST_F(AdjuntoDelMaestro, ElDocumentoDeUnaLineaSeGuardaConElMaestroYSeVuelveALeer) {
    VentanaCuentas v;
    QStringList abiertos;
    v.Doc->ElegirRuta = [this](const QString&) { return documento; };
    v.Doc->AbrirDocumento = [&abiertos](const QString& f) {
        abiertos << f;
        return true;
    };
    ASSERT_TRUE(MostrarActiva(&v));
    v.Abrir("1T");
    ASSERT_EQ(v.Lin->Edicion->text(), "1");
    EXPECT_TRUE(v.Doc->Logica().Vacia);
    // Choosing the document of the new line 1 stores the line.
    QTest::mouseClick(v.Doc, Qt::LeftButton);
    EXPECT_EQ(v.Doc->pixmap().toImage(), IconoDocumento(".PDF").toImage()); // the PDF icon
    EXPECT_EQ(v.Rejilla(), QStringList{"1||"});
    const QString guardado = QDir(entorno.app().RutaImagenes).filePath("001_DOC_2025_3_1T_1.PDF");
    EXPECT_FALSE(QFile::exists(guardado)) << "nothing is stored before the master's save";
    v.Grabar();
    ASSERT_TRUE(QFile::exists(guardado));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty())
        << this->dialogos.avisos().join(" / ").toStdString();

    // Read again: line 1 shows its document and a click opens it; a new
    // line shows none.
    v.Abrir("1T");
    EXPECT_EQ(v.Lin->Edicion->text(), "2");
    EXPECT_TRUE(v.Doc->Logica().Vacia);
    v.IrALinea(1);
    EXPECT_FALSE(v.Doc->Logica().Vacia);
    EXPECT_EQ(v.Doc->pixmap().toImage(), IconoDocumento(".PDF").toImage()); // the PDF icon
    QTest::mouseClick(v.Doc, Qt::LeftButton);
    ASSERT_EQ(abiertos.size(), 1);
    QFile f(abiertos[0]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "%PDF-1.4\n% contrato\n");
}

TEST_F(AdjuntoDelMaestro, UnaFotoDeUnRegistroNuevoTomaSusClaves) {
    VentanaCuentas v;
    const QString foto = carpeta.filePath("foto.bmp");
    QImage i(8, 8, QImage::Format_RGB32);
    i.fill(Qt::red);
    ASSERT_TRUE(i.save(foto, "BMP"));
    v.Foto->ElegirRuta = [foto](const QString&) { return foto; };
    ASSERT_TRUE(MostrarActiva(&v));
    v.Abrir("3T");
    EXPECT_TRUE(v.Barra1->Logica().Insertar);
    QTest::mouseClick(v.Foto, Qt::LeftButton);
    EXPECT_FALSE(v.Foto->pixmap().isNull());
    GuardarCaptura(&v, "ventana_cuentas_foto");
    Enfocar(v.Nom);
    TeclearYSalir(v.Nom->Edicion, "GAMMA SL");
    v.Grabar();
    EXPECT_TRUE(AccesoDatos().BuscarClave(5, {2025, 3, "3T"}));
    QImage guardada(Guardado("3T", ".JPG"), "JPG");
    ASSERT_FALSE(guardada.isNull()) << "a bitmap is stored as a JPEG";
    EXPECT_EQ(guardada.size(), QSize(8, 8));
    EXPECT_TRUE(this->dialogos.avisos().isEmpty())
        << this->dialogos.avisos().join(" / ").toStdString();
}

// The keys that move the cursor and Delete reach the field being edited in a
// master's window (the bar sees them first).
using TeclasDeEdicion = AdjuntoDelMaestro;

TEST_F(TeclasDeEdicion, LasFlechasInicioFinYSuprLleganAlCampo) {
    VentanaCuentas v;
    ASSERT_TRUE(MostrarActiva(&v));
    v.Abrir("1T");
    Enfocar(v.Nom);
    QTest::keyClick(v.Nom->Edicion, Qt::Key_End);
    QTest::keyClick(v.Nom->Edicion, Qt::Key_Left);
    QTest::keyClick(v.Nom->Edicion, Qt::Key_Delete);
    QTest::keyClicks(v.Nom->Edicion, "X");
    EXPECT_EQ(v.Nom->Edicion->text(), "ALFA SX");
    QTest::keyClick(v.Nom->Edicion, Qt::Key_Home);
    QTest::keyClick(v.Nom->Edicion, Qt::Key_Right);
    QTest::keyClicks(v.Nom->Edicion, "-");
    EXPECT_EQ(v.Nom->Edicion->text(), "A-LFA SX");
    // In a line's memo, Up and Down move between its lines.
    Enfocar(v.Lin);
    QTest::keyClick(v.Lin->Edicion, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(v.Nota->hasFocus());
    QTest::keyClicks(v.Nota, "uno");
    QTest::keyClick(v.Nota, Qt::Key_Return);
    QTest::keyClicks(v.Nota, "dos");
    QTest::keyClick(v.Nota, Qt::Key_Up);
    QTest::keyClick(v.Nota, Qt::Key_End);
    QTest::keyClicks(v.Nota, "!");
    EXPECT_EQ(v.Nota->toPlainText(), "uno!\ndos");
}

} // namespace
