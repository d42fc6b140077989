// The detail lines of a master through the sample window, on the set's
// SQLite database and on Firebird: loaded with the master, edited,
// inserted, removed and renumbered in memory, and stored with the master's
// save in one transaction; memo fields no control shows survive the save;
// attachments follow their lines.

#include "bar/DetalleBarra.h"
#include "bar/LogicaBarra.h"
#include "bar/tests/ConjuntoComun.h"
#include "bar/tests/VentanaModelos.h"

#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

template <typename M> class Detalle : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(this->entorno.app(), this->entorno.conexion(), 4));
        // The lines of a period: client (looked up in file 1), amount and a
        // note that no control of the window shows.
        TCatalogo& c = Catalogo();
        AnadirLineasPeriodo(c, this->entorno.tipo() == 10);
        ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), c, 10));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {7}, {"NOM"}, {"BETA SA"}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {8}, {"NOM"}, {"GAMMA SL"}));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM"}, {"ALFA SL"}));
        for (int l = 1; l <= 3; ++l)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {2025, 3, "1T", l}, {"CLI", "IMP", "NOTA"},
                                                          {l == 3 ? 8 : 7, l * 10.0, QString("nota %1").arg(l)}));
        // Lines of another master stay out of every load and save.
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {2025, 3, "2T", 1}, {"IMP"}, {5.0}));
        detalle = std::make_unique<TDetalleLineas>(AccesoDatos(), 10, QStringList{"NOM_1_CLI"});
        ventana.barra.Detalles[0] = detalle.get();
        ventana.barra.Reloj = [] { return QDateTime(QDate(2025, 3, 3), QTime(9, 5, 40)); };
        ventana.barra.Inicializar();
    }

    void Abrir(const QString& per) {
        VentanaModelos::Teclear(ventana.ano, "2025");
        VentanaModelos::Teclear(ventana.emp, "3");
        VentanaModelos::Teclear(ventana.per, per);
    }

    // Attachment field IMG, its images and temporary folders.
    void Adjuntos(const QTemporaryDir& imagenes, const QTemporaryDir& temporales) {
        ASSERT_TRUE(imagenes.isValid() && temporales.isValid());
        detalle->CodigoSet = "001";
        detalle->CamposAdjunto = {"IMG"};
        detalle->RutaImagenes = imagenes.path();
        detalle->RutaTemporales = temporales.path();
    }

    // The lines in memory: "line client name amount note".
    QStringList EnMemoria() {
        QStringList s;
        auto& d = detalle->Lineas;
        for (d.First(); !d.Eof(); d.Next())
            s << QString("%1 %2 %3 %4 %5")
                     .arg(d.FieldByName("LIN").AsInteger())
                     .arg(d.FieldByName("CLI").AsInteger())
                     .arg(d.FieldByName("NOM_1_CLI").AsString())
                     .arg(d.FieldByName("IMP").AsFloat())
                     .arg(d.FieldByName("NOTA").AsString());
        return s;
    }

    // The stored lines of every master.
    QStringList Guardadas() {
        QStringList s;
        QSqlQuery q(this->entorno.db());
        q.exec("SELECT PER, LIN, CLI, IMP, NOTA FROM \"001010\" ORDER BY PER, LIN");
        while (q.next())
            s << QString("%1/%2 %3 %4 %5")
                     .arg(q.value(0).toString().trimmed())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toInt())
                     .arg(q.value(3).toDouble())
                     .arg(q.value(4).toString());
        return s;
    }

    platform::DialogosGuion dialogos;
    VentanaModelos ventana;
    std::unique_ptr<TDetalleLineas> detalle;
};
TYPED_TEST_SUITE(Detalle, MotoresTodos, NombresMotores);

// Lines pointing at many codes close together, some of them missing from
// the looked-up file: each line shows its own client's name, or none.
TYPED_TEST(Detalle, MuchosCodigosSeguidosDanCadaUnoSuNombre) {
    for (int c = 100; c < 140; c += 2)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {c}, {"NOM"}, {QString("CLIENTE %1").arg(c)}));
    // Beyond the codes asked: not a reason to show a name on any line.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(1, {141}, {"NOM"}, {"FUERA"}));
    for (int l = 1; l <= 40; ++l)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {2025, 3, "3T", l}, {"CLI", "IMP"}, {99 + l, 1.0}));
    this->Abrir("3T");
    auto& d = *this->detalle;
    ASSERT_EQ(d.Lineas.RecordCount(), 40);
    for (int l = 1; l <= 40; ++l) {
        const int cliente = 99 + l;
        EXPECT_EQ(d.Valor(l, "NOM_1_CLI").toString(),
                  cliente % 2 == 0 ? QString("CLIENTE %1").arg(cliente) : QString())
            << "line " << l;
    }
    EXPECT_EQ(d.ConsultasCarga(), 2);
}

TYPED_TEST(Detalle, LineasCargadasEditadasYGrabadasConElMaestro) {
    auto& d = *this->detalle;
    this->Abrir("1T");
    ASSERT_FALSE(this->ventana.barra.Insertar);
    // Loaded in line order with their lookup column: one statement for the
    // lines and one for the clients, however many lines there are.
    EXPECT_EQ(this->EnMemoria(), (QStringList{"1 7 BETA SA 10 nota 1", "2 7 BETA SA 20 nota 2",
                                              "3 8 GAMMA SL 30 nota 3"}));
    EXPECT_EQ(d.ConsultasCarga(), 2);
    EXPECT_EQ(d.SiguienteLinea(), 4);

    // Edited (a new client refreshes its name), inserted, removed.
    ASSERT_TRUE(d.ModificarLinea(2, {"CLI", "IMP"}, {8, 25.5}));
    EXPECT_EQ(d.Valor(2, "NOM_1_CLI").toString(), "GAMMA SL");
    EXPECT_FALSE(d.InsertarLinea(3)) << "line 3 exists";
    ASSERT_TRUE(d.InsertarLinea(d.SiguienteLinea(), {"CLI", "IMP"}, {7, 40.0}));
    EXPECT_EQ(d.Valor(4, "NOM_1_CLI").toString(), "BETA SA");
    ASSERT_TRUE(d.BorrarLinea(1));
    EXPECT_FALSE(d.BorrarLinea(1));
    EXPECT_FALSE(d.ModificarLinea(9, {"IMP"}, {1.0}));
    // Removing the highest line frees its number again.
    ASSERT_TRUE(d.InsertarLinea(5));
    ASSERT_TRUE(d.BorrarLinea(5));
    EXPECT_EQ(d.SiguienteLinea(), 5);
    d.Renumerar();
    EXPECT_EQ(this->EnMemoria(), (QStringList{"1 8 GAMMA SL 25.5 nota 2", "2 8 GAMMA SL 30 nota 3",
                                              "3 7 BETA SA 40 "}));

    // The save replaces the stored lines of this master only; the notes
    // that no control shows are kept.
    this->ventana.nom->SetValor("ALFA SL");
    ASSERT_TRUE(this->ventana.barra.Grabacion());
    EXPECT_EQ(this->Guardadas(), (QStringList{"1T/1 8 25.5 nota 2", "1T/2 8 30 nota 3", "1T/3 7 40 ",
                                              "2T/1 0 5 "}));
    // Read again: the lines as stored.
    this->Abrir("1T");
    EXPECT_EQ(this->EnMemoria(), (QStringList{"1 8 GAMMA SL 25.5 nota 2", "2 8 GAMMA SL 30 nota 3",
                                              "3 7 BETA SA 40 "}));
    // Every line removed: the save leaves the master without lines.
    for (int l : d.NumerosLinea())
        ASSERT_TRUE(d.BorrarLinea(l));
    ASSERT_TRUE(this->ventana.barra.Grabacion());
    EXPECT_EQ(this->Guardadas(), QStringList{"2T/1 0 5 "});
}

TYPED_TEST(Detalle, UnFalloDejaLasLineasGuardadasComoEstaban) {
    auto fallo = [] { throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo forzado"); };
    this->ventana.barra.OnOtrosProcesos = fallo;
    this->Abrir("1T");
    const QStringList antes = this->Guardadas();
    auto& d = *this->detalle;
    ASSERT_TRUE(d.BorrarLinea(2));
    ASSERT_TRUE(d.ModificarLinea(1, {"IMP"}, {99.0}));
    ASSERT_TRUE(d.InsertarLinea(7, {"IMP"}, {1.0}));
    EXPECT_FALSE(this->ventana.barra.Grabacion());
    EXPECT_EQ(this->Guardadas(), antes);
    // The screen keeps the edited lines; a second try stores them.
    EXPECT_EQ(d.NumerosLinea(), (QList<int>{1, 3, 7}));
    this->ventana.barra.OnOtrosProcesos = nullptr;
    ASSERT_TRUE(this->ventana.barra.Grabacion());
    EXPECT_EQ(this->Guardadas(), (QStringList{"1T/1 7 99 nota 1", "1T/3 8 30 nota 3", "1T/7 0 1 ",
                                              "2T/1 0 5 "}));
}

// A line of the master changed by another workstation after the read (its
// master untouched): the save asks before replacing the stored lines.
TYPED_TEST(Detalle, UnaLineaCambiadaDesdeOtroPuestoSePreguntaAntesDeGrabar) {
    this->Abrir("1T");
    auto& d = *this->detalle;
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("UPDATE \"001010\" SET IMP = 77 WHERE PER = '1T' AND LIN = 2"));
    ASSERT_TRUE(d.ModificarLinea(1, {"IMP"}, {11.0}));
    this->dialogos.responder({false, false});
    EXPECT_FALSE(this->ventana.barra.Grabacion());
    EXPECT_EQ(this->dialogos.preguntas().value(0), QString::fromUtf8(kRegistroCambiado) + "|" +
                                                       QString::fromUtf8(kSobrescribirRegistro));
    EXPECT_EQ(this->Guardadas(), (QStringList{"1T/1 7 10 nota 1", "1T/2 7 77 nota 2",
                                              "1T/3 8 30 nota 3", "2T/1 0 5 "}));
    EXPECT_EQ(d.Valor(1, "IMP").toDouble(), 11.0) << "the window keeps its edit";
    // Written over when the user says so.
    this->dialogos.responder({true});
    ASSERT_TRUE(this->ventana.barra.Grabacion());
    EXPECT_EQ(this->Guardadas(), (QStringList{"1T/1 7 11 nota 1", "1T/2 7 20 nota 2",
                                              "1T/3 8 30 nota 3", "2T/1 0 5 "}));
}

TYPED_TEST(Detalle, LosAdjuntosSiguenASusLineas) {
    QTemporaryDir imagenes, temporales;
    ASSERT_NO_FATAL_FAILURE(this->Adjuntos(imagenes, temporales));
    auto& d = *this->detalle;
    auto escribir = [](const QString& ruta, const QByteArray& contenido) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    };
    auto leer = [](const QString& ruta) {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ninguno)");
    };
    const QDir img(imagenes.path()), tmp(temporales.path());
    for (int l = 1; l <= 3; ++l)
        ASSERT_NO_FATAL_FAILURE(escribir(img.filePath(QString("001_IMG_2025_3_1T_%1.JPG").arg(l)),
                                         QByteArray("linea ") + QByteArray::number(l)));
    this->Abrir("1T");
    EXPECT_EQ(d.NombreAdjunto("IMG", 2), "001_IMG_2025_3_1T_2");
    EXPECT_EQ(leer(tmp.filePath("001_IMG_2025_3_1T_2.JPG")), "linea 2");

    // Line 2 removed and a new line 2 given: the new one shows nothing.
    ASSERT_TRUE(d.BorrarLinea(2));
    EXPECT_FALSE(QFile::exists(tmp.filePath("001_IMG_2025_3_1T_2.JPG")));
    ASSERT_TRUE(d.BorrarLinea(3));
    ASSERT_TRUE(d.InsertarLinea(2, {"IMP"}, {1.0}));
    EXPECT_FALSE(QFile::exists(tmp.filePath("001_IMG_2025_3_1T_2.JPG")));

    // A failed save leaves the stored files alone.
    this->ventana.barra.OnOtrosProcesos = [] { throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo"); };
    EXPECT_FALSE(this->ventana.barra.Grabacion());
    EXPECT_EQ(leer(img.filePath("001_IMG_2025_3_1T_2.JPG")), "linea 2");
    EXPECT_EQ(leer(img.filePath("001_IMG_2025_3_1T_3.JPG")), "linea 3");

    // The save: line 1 keeps its file, removed lines lose theirs.
    this->ventana.barra.OnOtrosProcesos = nullptr;
    ASSERT_TRUE(this->ventana.barra.Grabacion());
    EXPECT_EQ(leer(img.filePath("001_IMG_2025_3_1T_1.JPG")), "linea 1");
    EXPECT_FALSE(QFile::exists(img.filePath("001_IMG_2025_3_1T_2.JPG")));
    EXPECT_FALSE(QFile::exists(img.filePath("001_IMG_2025_3_1T_3.JPG")));
}

TYPED_TEST(Detalle, RenumerarLlevaLosAdjuntosConSusLineas) {
    QTemporaryDir imagenes, temporales;
    ASSERT_NO_FATAL_FAILURE(this->Adjuntos(imagenes, temporales));
    auto& d = *this->detalle;
    const QDir img(imagenes.path());
    {
        QFile f(img.filePath("001_IMG_2025_3_1T_3.PDF"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("tercera");
    }
    this->Abrir("1T");
    ASSERT_TRUE(d.BorrarLinea(1));
    d.Renumerar();
    EXPECT_EQ(d.NumerosLinea(), (QList<int>{1, 2}));
    ASSERT_TRUE(this->ventana.barra.Grabacion());
    QFile f(img.filePath("001_IMG_2025_3_1T_2.PDF"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "tercera");
    EXPECT_FALSE(QFile::exists(img.filePath("001_IMG_2025_3_1T_3.PDF")));
}

} // namespace

namespace {

using namespace pruebas;

// The lines changed by code through the master bar: composite keys and
// values joined by U+00FF, converted by the fields' types.
TYPED_TEST(Detalle, LineasPorCodigoConClavesCompuestas) {
    auto& b = this->ventana.barra;
    auto& d = *this->detalle;
    this->Abrir("1T");
    const QString s(QChar(0xFF));
    const QString linea5 = QStringList{"2025", "3", "1T", "5"}.join(s);
    ASSERT_TRUE(b.InsertarRegistroDetalle(1, linea5));
    EXPECT_FALSE(b.InsertarRegistroDetalle(1, QStringList{"2025", "3", "1T", "2"}.join(s)))
        << "line 2 exists";
    EXPECT_EQ(d.NumerosLinea(), (QList<int>{1, 2, 3, 5}));
    EXPECT_EQ(d.SiguienteLinea(), 6);
    // A text, then a real with a decimal comma.
    ASSERT_TRUE(b.AsignarCamposDetalle(1, linea5, "NOTA,IMP", "diez y medio" + s + "10,50"));
    EXPECT_EQ(d.Valor(5, "NOTA").toString(), "diez y medio");
    EXPECT_DOUBLE_EQ(d.Valor(5, "IMP").toDouble(), 10.5);
    // A missing line, or an amount that does not read, changes nothing.
    EXPECT_FALSE(b.AsignarCamposDetalle(1, QStringList{"2025", "3", "1T", "9"}.join(s), "IMP", "1"));
    EXPECT_FALSE(b.AsignarCamposDetalle(1, linea5, "IMP", "diez"));
    EXPECT_DOUBLE_EQ(d.Valor(5, "IMP").toDouble(), 10.5);
    ASSERT_TRUE(b.BorrarRegistroDetalle(1, linea5));
    EXPECT_FALSE(b.BorrarRegistroDetalle(1, linea5));
    EXPECT_EQ(d.SiguienteLinea(), 4);
    // Only details 1 to 6 are emptied.
    b.BorrarTemporal(7);
    EXPECT_EQ(d.NumerosLinea().size(), 3);
    b.BorrarTemporal(1);
    EXPECT_TRUE(d.NumerosLinea().isEmpty());
    EXPECT_EQ(d.SiguienteLinea(), 1);
}

// A master numbered by the bar (one key, Ultimo) has its lines from the
// code it proposes on: the detail bar waits for line 1, a value set by code
// stores the line, the save stores both.
TYPED_TEST(Detalle, UnMaestroNumeradoEmpiezaEnSuPrimeraLinea) {
    TCatalogo& c = Catalogo();
    c.AnadirFichero(11, this->entorno.tipo() == 10, "Lineas del registro");
    c.AnadirCampo(11, "NUM", 2, 0, true);
    c.AnadirCampo(11, "LIN", 2, 0, true);
    c.AnadirCampo(11, "IMP", 14, 0, false);
    ASSERT_NO_FATAL_FAILURE(CrearTabla(this->entorno.conexion(), c, 11));
    TLogicaBarra maestro(1), barraLineas(2);
    TLogicaEntrada num, lin, imp;
    for (auto [e, barra, campo] : {std::tuple{&num, 1, "NUM"}, {&lin, 2, "LIN"}, {&imp, 2, "IMP"}}) {
        e->Barra = barra;
        e->Field = campo;
        e->SetTipo(e == &imp ? TEntradaTipo::Importe : TEntradaTipo::Entero);
        e->LocalizadorBarra = [&](int n) -> TBarraControles* { return n == 1 ? &maestro : &barraLineas; };
    }
    maestro.Fichero = 7;
    maestro.Ultimo = true;
    maestro.AnadirControl(&num);
    maestro.SetCampoClave(1, &num);
    barraLineas.Fichero = 11;
    barraLineas.Ultimo = true;
    barraLineas.AnadirControl(&lin);
    barraLineas.AnadirControl(&imp);
    barraLineas.SetCampoClave(1, &num);
    barraLineas.SetCampoClave(2, &lin);
    TDetalleLineas lineas(AccesoDatos(), 11);
    maestro.RelacionarDetalle(1, &barraLineas, &lineas);
    maestro.Reloj = this->ventana.barra.Reloj;
    maestro.Inicializar();
    EXPECT_EQ(num.Valor().toInt(), 1);
    EXPECT_EQ(lin.Valor().toInt(), 1);
    imp.SetValor(12.5);
    EXPECT_EQ(lineas.NumerosLinea(), QList<int>{1});
    EXPECT_EQ(lin.Valor().toInt(), 1) << "a value set by code starts no line";
    ASSERT_TRUE(maestro.Grabacion());
    EXPECT_TRUE(AccesoDatos().BuscarClave(7, {1}));
    ASSERT_TRUE(AccesoDatos().BuscarClave(11, {1, 1}));
    EXPECT_DOUBLE_EQ(this->Leer(11, "IMP").toDouble(), 12.5);
    // The next record is proposed with an empty first line again.
    EXPECT_EQ(num.Valor().toInt(), 2);
    EXPECT_EQ(lin.Valor().toInt(), 1);
    EXPECT_TRUE(lineas.NumerosLinea().isEmpty());
}

} // namespace
