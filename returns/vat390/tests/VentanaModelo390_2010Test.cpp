// The windows of return 390 for 2010-2011 (TF136) and 2012-2013 (TF138)
// offscreen, driven as a user does, on SQLite and Firebird: a year handed
// over by the routing, a new return calculated from the stored returns 303
// with the company's identification on the pages, a box typed and the
// totals following, the agency file of 2011 through a fake kit with its
// stamp and the agency's page, the kit's errors listed, the page-1 items of
// 2012 and 2013, the checks of 2012-2013 before the web form's file, and the
// draft of the stored return as a PDF.

#include "returns/vat390/VentanaModelo390_2010.h"
#include "returns/vat390/VentanaModelo390_2004.h"
#include "returns/vat390/VentanaModelo390.h"

#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "common/MostrarPDF.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "output/FicheroInformativo.h"
#include "output/KitModelo390.h"
#include "output/ventanas/FormularioDocumentos.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Pdf.h"
#include "returns/comun/Acarreos.h"
#include "returns/comun/NucleoModelo.h"
#include "returns/withholding/tests/TablasProducto.h"
#include "returns/comun/tests/RotulosCasillas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

using namespace pruebas;

QDate Hoy() { return QDate(2012, 1, 30); }

QByteArray LeerBytes(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Teclear(TEntrada* e, const QString& texto) {
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->isVisible()) << e->objectName().toStdString();
    Enfocar(e);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << e->objectName().toStdString();
    ASSERT_TRUE(e->isAncestorOf(foco)) << e->objectName().toStdString();
    TeclearYSalir(foco, texto);
}

// With QBX_CAPTURAS set, the window as the user sees it, into that folder.
void Capturar(QWidget* w, const QString& nombre) {
    if (const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS"); !carpeta.isEmpty())
        w->grab().save(QDir(carpeta).filePath(nombre + ".png"));
}

void Pulsar(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

template <typename M> class Ventana390_10 : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_TRUE(carpeta.isValid());
        QDir().mkpath(Salida());
        ASSERT_NO_FATAL_FAILURE(Empresa(1));
        for (int t : {kFicheroCasillas390Antiguo, kFicheroModelo303, 10})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), t));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(10, {1}, {"RUTINT", "TIEESP"}, {Salida(), 3}));
        ObtenerAplicacion()->EmpresaActual = 0;
        kits_ = AjustesKitsAEAT();
        AjustesKitsAEAT() = TAjustesKitsAEAT{};
        AjustesKitsAEAT().Carpeta = carpeta.filePath("VIRADI");
        AjustesKitsAEAT().Extension = ".sh";
        AjustesKitsAEAT().TiempoMaximoMs = 3000;
        ficheros_ = AjustesFicherosAEAT();
        AjustesFicherosAEAT().CarpetaTrabajo = carpeta.filePath("trabajo");
        errores_ = MostrarErroresModelo();
        validacion_ = MostrarErroresValidacion390();
    }
    void TearDown() override {
        ParametrosActual().AnoPaso390 = 0;
        AjustesKitsAEAT() = kits_;
        AjustesFicherosAEAT() = ficheros_;
        MostrarErroresModelo() = errores_;
        MostrarErroresValidacion390() = validacion_;
        qunsetenv("QBX_KIT_FALSO");
        TPruebaMotor<M>::TearDown();
    }
    // Company 12 of that type, with its activity and address.
    void Empresa(int tipo) {
        ASSERT_NO_FATAL_FAILURE(PrepararVentanaModelo(
            this->entorno.conexion(), kFicheroModelo390Antiguo,
            {"NIF", "COMPLE", "NOM", "PERFIS", "TIPEMP", "ACT", "EPI", "TIPACT", "TEL", "POB", "PRO", "POS", "VIA",
             "DIR", "NUM", "NIFREP", "NOMREP", "CODADM"},
            {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", tipo, "COMERCIO AL POR MENOR", "6521", 1,
             "934567890", "BARCELONA", "BARCELONA", 8001, "CL", "MAYOR", "5", "87654321X", "LOPEZ RUIZ, ANA", 8600},
            carpeta.path()));
    }
    QString Salida() const { return carpeta.filePath("salida") + "/"; }
    void Kit(int ano, const QByteArray& accion) {
        QDir().mkpath(ModelosPDF_XML::CarpetaKitModelo390(ano));
        const QString destino = ModelosPDF_XML::ProgramaKitModelo390(ano);
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QBX_SOURCE_DIR "/output/tests/data/kit390_falso.sh"), destino));
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("QBX_KIT_FALSO", accion);
    }
    static void Guardar303(int ano, int per, QList<QPair<const char*, double>> campos) {
        QStringList c;
        QVariantList v;
        for (auto [campo, valor] : campos) {
            c << campo;
            v << valor;
        }
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(kFicheroModelo303, {ano, per, 12}, c, v));
    }
    template <class W> std::unique_ptr<W> Abrir() {
        auto w = std::make_unique<W>(nullptr, [] { return Hoy(); });
        w->AbrirDocumento = [this](const QString& d) { abiertos << d; };
        // The lists of errors asked for are kept by the test.
        MostrarErroresModelo() = [this](const QStringList& l, const QString& t, const QString&) {
            listados << t + ": " + l.join('|');
        };
        MostrarErroresValidacion390() = [this](const QList<TErrorModelo390>& l, const QString& t) {
            QStringList lineas;
            for (const TErrorModelo390& e : l)
                lineas << QString::fromUtf8("Página %1: %2").arg(e.PAG).arg(e.TEX);
            listados << t + ": " + lineas.join('|');
        };
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }
    static QVariant Maestro(int ano, const char* campo) {
        EXPECT_TRUE(AccesoDatos().BuscarClave(kFicheroModelo390Antiguo, {ano, 12}));
        return LeerCampo(kFicheroModelo390Antiguo, campo);
    }
    int Filas(int fichero) {
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"001%1\"").arg(fichero, 3, 10, QChar('0'))));
        return q.next() ? q.value(0).toInt() : -1;
    }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
    QStringList abiertos, listados;
    TAjustesKitsAEAT kits_;
    TAjustesFicherosAEAT ficheros_;
    TMostrarErroresModelo errores_;
    TMostrarErrores390 validacion_;
};

TYPED_TEST_SUITE(Ventana390_10, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Ventana390_10, ANewReturnOf2011IsCalculatedSavedAndFiledThroughTheKit) {
    // Two quarters at 18 and 8, the carry of the fourth.
    ASSERT_NO_FATAL_FAILURE(this->Guardar303(2011, 1, {{"CAS1", 500}, {"CAS2", 18}, {"CAS3", 90}, {"IMPING", 90},
                                                       {"CAS41", 20}}));
    ASSERT_NO_FATAL_FAILURE(this->Guardar303(2011, 4, {{"CAS1", 200}, {"CAS2", 8}, {"CAS3", 16}, {"IMPCOM", 50},
                                                       {"CAS36", 3}}));
    ASSERT_NO_FATAL_FAILURE(this->Kit(2011, "bien"));
    ParametrosActual().AnoPaso390 = 2011;
    auto w = this->template Abrir<TF136>();
    EXPECT_EQ(w->objectName(), "F136");
    for (TPaginaModelo* p : w->Paginas)
        ASSERT_TRUE(p->Cargada()) << p->Error.toStdString();
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2011); // taken from the routing
    EXPECT_EQ(ParametrosActual().AnoPaso390, 0);
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{QString::fromUtf8("El modelo 390 no está calculado|¿Desea realizar el cálculo?")});
    // The activity and identification of page 1, the NIF and name of the
    // other pages.
    EXPECT_EQ(w->Texto(4)->Text(), "COMERCIO AL POR MENOR");
    EXPECT_EQ(w->Texto(10)->Text(), "1");
    EXPECT_EQ(w->Texto(16)->Text(), "6521");
    EXPECT_EQ(w->Etiqueta("Nif"), "12345678Z");
    EXPECT_EQ(w->Etiqueta("NIFFisicas"), "12345678Z");
    EXPECT_EQ(w->Etiqueta("PostalFisicas"), "08001");
    EXPECT_EQ(w->Etiqueta("NIFPagina8"), "12345678Z");
    EXPECT_EQ(w->Etiqueta("NombrePagina5b"), "GARCIA PEREZ, JUAN");
    EXPECT_FALSE(w->Texto(25)->isVisible());
    Capturar(w.get(), "F136_pagina1");
    // The import at each line's rate, and its totals.
    EXPECT_EQ(w->Importe(529)->Text(), "500,00");
    EXPECT_EQ(w->Importe(527)->Text(), "200,00");
    EXPECT_EQ(w->Importe(33)->Text(), "700,00");
    EXPECT_EQ(w->Importe(95)->Text(), "90,00");
    EXPECT_EQ(w->Importe(85)->Text(), "20,00");
    EXPECT_EQ(w->Importe(97)->Text(), "50,00");
    EXPECT_EQ(w->Importe(522)->Text(), "3,00"); // the pro-rata of the fourth quarter
    EXPECT_EQ(w->Importe(65)->Text(), "103,00");
    EXPECT_FALSE(w->Importe(33)->isEnabled());
    // Page 2: a typed box recomputes the totals.
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    EXPECT_EQ(w->Pagina(), 2);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "100"));
    EXPECT_EQ(w->Importe(33)->Text(), "800,00");
    EXPECT_EQ(w->Importe(99)->Text(), "800,00");
    Capturar(w.get(), "F136_pagina2");

    // The agency file: saved, the document through the kit, stamped, the
    // agency's page offered and opened.
    this->dialogos.limpiar();
    this->dialogos.responder({true});
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
    const QString xml = this->Salida() + "390_12_2011.XML";
    EXPECT_TRUE(QFile::exists(xml)) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->dialogos.preguntas(),
              QStringList{"Ficheros generados: " + xml +
                          QString::fromUtf8("|¿ Desea acceder a la página Web de la Agencia Tributaria ?")});
    EXPECT_EQ(this->abiertos.size(), 1);
    EXPECT_TRUE(this->abiertos.value(0).contains("390_12_2011.XML")) << this->abiertos.value(0).toStdString();
    EXPECT_EQ(this->Maestro(2011, "FIC390").toInt(), 20120130);
    EXPECT_EQ(this->Maestro(2011, "FEC390").toInt(), 20120130);
    const TCasillas390 g = LeerCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(2011, 12));
    EXPECT_EQ(this->Filas(kFicheroCasillas390Antiguo), g.NoVacias());
    EXPECT_DOUBLE_EQ(g.I(1), 100);
    EXPECT_DOUBLE_EQ(g.I(33), 800);
    const QByteArray b = LeerBytes(xml);
    EXPECT_TRUE(b.contains("<AEATIVA2011>")) << b.left(200).toStdString();
    EXPECT_TRUE(b.contains("<Tipo18>\r\n<BI>500.00</BI>\r\n<Cuota>90.00</Cuota>\r\n</Tipo18>"));
    EXPECT_TRUE(b.contains("<Ape1>GARCIA         </Ape1>\r\n<Ape2>PEREZ          </Ape2>"));

    // Read again: the stored boxes, no question, the long date.
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty());
    EXPECT_EQ(w->Importe(1)->Text(), "100,00");
    EXPECT_EQ(w->Etiqueta("FechaLarga"), "30 de Enero de 2012");
}

// A return typed without its calculation, on each window whose date the
// user does not type (2009, 2010-2011, 2012-2013): saved, it reads back as
// saved, and a second save keeps its rows.
TYPED_TEST(Ventana390_10, AReturnSavedWithoutItsCalculationReadsBackAsSaved) {
    auto sinCalculo = [this](auto ventana, int ano) {
        using W = typename decltype(ventana)::type;
        SCOPED_TRACE(ano);
        ParametrosActual().AnoPaso390 = ano;
        auto w = this->template Abrir<W>();
        EXPECT_EQ(w->Ejercicio->Logica().Ve(), ano);
        this->dialogos.limpiar();
        this->dialogos.responder({false});
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
        ASSERT_EQ(this->dialogos.preguntas().size(), 1);
        Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(1), "100"));
        Pulsar(w->Barra1->Iconos[1]);
        EXPECT_EQ(this->Maestro(ano, "FEC390").toInt(), 20120130) << this->dialogos.avisos().join('\n').toStdString();
        const TClaveCasillas390 clave = ClaveCasillas390Antigua(ano, 12);
        EXPECT_DOUBLE_EQ(LeerCasillas390(kFicheroCasillas390Antiguo, clave).I(1), 100);

        this->dialogos.limpiar();
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
        EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
        EXPECT_EQ(w->Importe(1)->Text(), "100,00");
        Pulsar(w->Barra1->Iconos[1]);
        EXPECT_DOUBLE_EQ(LeerCasillas390(kFicheroCasillas390Antiguo, clave).I(1), 100);
        EXPECT_EQ(this->Maestro(ano, "FEC390").toInt(), 20120130);
    };
    sinCalculo(std::type_identity<TF135>{}, 2009);
    sinCalculo(std::type_identity<TF136>{}, 2010);
    sinCalculo(std::type_identity<TF138>{}, 2012);
}

TYPED_TEST(Ventana390_10, TheKitsErrorsAreListedAndThePrintStampedZero) {
    ASSERT_NO_FATAL_FAILURE(this->Kit(2010, "errores"));
    ParametrosActual().AnoPaso390 = 2010;
    auto w = this->template Abrir<TF136>();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionImprimir]);
    QStringList info;
    for (const auto& l : this->dialogos.llamadas())
        if (l.tipo == "informacion")
            info << l.linea1;
    ASSERT_EQ(info.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(info[0].startsWith(QString::fromUtf8("* NIF incorrecto\r* Casilla 86 errónea\r"))) << info[0].toStdString();
    EXPECT_EQ(this->Maestro(2010, "LIS390").toInt(), 0);
    EXPECT_EQ(this->Maestro(2010, "FEC390").toInt(), 20120130);
    EXPECT_TRUE(this->abiertos.isEmpty());
    // Without the kit's PDF the print is told and not opened.
    ASSERT_NO_FATAL_FAILURE(this->Kit(2010, "bien"));
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    QStringList impresos;
    w->ImprimirPDF = [&](const QString& pdf) { impresos << pdf; };
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionImprimir]);
    EXPECT_EQ(impresos, QStringList{ModelosPDF_XML::PDFKit390() + ".PDF"})
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->Maestro(2010, "LIS390").toInt(), 20120130);
}

TYPED_TEST(Ventana390_10, The2012ItemsOfPageOneAndAnEntitysButtons) {
    ASSERT_NO_FATAL_FAILURE(this->Empresa(2));
    ParametrosActual().AnoPaso390 = 2012;
    // The active company's return of 2012 is read: not calculated.
    this->dialogos.responder({false});
    auto w = this->template Abrir<TF138>();
    EXPECT_EQ(w->objectName(), "F138");
    for (TPaginaModelo* p : w->Paginas)
        ASSERT_TRUE(p->Cargada()) << p->Error.toStdString();
    EXPECT_EQ(w->Etiqueta("Acreedores1"), "Se ha declarado concurso de acreedores a partir del 31/10/2012");
    EXPECT_TRUE(w->Texto(34)->isVisible());
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2013"));
    EXPECT_EQ(w->Etiqueta("Acreedores1"), QString());
    EXPECT_FALSE(w->Texto(34)->isVisible());
    // Leaving the company filled in reads the return of 2013 (calculated);
    // it is not stored, and is left for 2012 once the user agrees.
    this->dialogos.responder({true, true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2012"));
    EXPECT_TRUE(w->Texto(34)->isVisible());
    // An entity: its town, the date of the return with it, its
    // representatives' boxes, and no paper predeclaration.
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_EQ(w->Etiqueta("PoblacionJuridicas"), "BARCELONA");
    EXPECT_EQ(w->Etiqueta("FechaJuridicas"), "30 de enero de 2012");
    EXPECT_EQ(w->Etiqueta("NIFFisicas"), QString());
    EXPECT_TRUE(w->Texto(25)->isVisible());
    EXPECT_FALSE(w->Barra1->Iconos[TVentana390Antigua::kFuncionPDF]->isEnabled());
    Capturar(w.get(), "F138_pagina1");
    EXPECT_EQ(w->Texto(10)->Text(), "1");
    EXPECT_EQ(w->Texto(16)->Text(), "6521");
}

// Page 1 as the user sees it: the top row (town, telephone, date of the
// return) filled; the mark T34 leaves with its number and caption in 2013;
// the legal representatives' section (frames and captions) only for an
// entity.
TYPED_TEST(Ventana390_10, PageOneDrawsOnlyWhatTheReturnHas) {
    const QString juridicas = QString::fromUtf8("Personas jurídicas: representantes legales");
    ParametrosActual().AnoPaso390 = 2012;
    auto w = this->template Abrir<TF138>();
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2012);
    this->dialogos.responder({true}); // calculated
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_EQ(w->Etiqueta("Poblacion"), "BARCELONA");
    EXPECT_EQ(w->Etiqueta("Telefono"), "934567890");
    EXPECT_EQ(w->Etiqueta("FechaDeclaracion"), "30/01/2012");
    EXPECT_TRUE(RotulosVisibles(w->Paginas[0]).contains("T34"));
    EXPECT_FALSE(RotulosVisibles(w->Paginas[0]).contains(juridicas)); // a natural person
    Capturar(w.get(), "F138_2012_persona");
    this->dialogos.responder({true, true}); // leave the calculated return; calculate 2013
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2013"));
    ASSERT_EQ(w->Ejercicio->Logica().Ve(), 2013);
    EXPECT_FALSE(RotulosVisibles(w->Paginas[0]).contains("T34"));
    EXPECT_FALSE(RotulosVisibles(w->Paginas[0]).contains("Concurso noviembre-diciembre"));
    QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE \"001001\" SET TIPEMP = 2 WHERE COD = 12")));
    EmpresaGrabada(12);
    this->dialogos.responder({true, true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2012"));
    EXPECT_TRUE(RotulosVisibles(w->Paginas[0]).contains(juridicas)); // an entity
    Capturar(w.get(), "F138_2012_entidad");
}

TYPED_TEST(Ventana390_10, TheChecksOf2013BeforeTheWebFormsFile) {
    ParametrosActual().AnoPaso390 = 2013;
    auto w = this->template Abrir<TF138>();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    EXPECT_EQ(w->Etiqueta("FechaFisicas"), "30 de enero de 2012");
    // No main activity and a key out of range: listed, the file declined.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(4), " "));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(10), "7"));
    this->dialogos.limpiar();
    this->dialogos.responder({true, false});
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
    EXPECT_EQ(this->listados,
              QStringList{QString::fromUtf8("Informe de errores: Página 1: Actividad principal obligatoria|Página 1: La "
                                            "clave de la Actividad principal debe estar comprendida entre 1 y 6")})
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(this->Salida() + "390_12_2013.XML"));
    EXPECT_TRUE(this->abiertos.isEmpty());
    EXPECT_EQ(this->Filas(kFicheroModelo390Antiguo), 1); // the save stands

    // Generated despite the errors: the file and the agency's page.
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    this->dialogos.responder({false, true, true});
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
    const QString xml = this->Salida() + "390_12_2013.XML";
    ASSERT_TRUE(QFile::exists(xml)) << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_TRUE(LeerBytes(xml).contains("<AEATIVA2013>"));
    ASSERT_EQ(this->abiertos.size(), 1);
    // The paper predeclaration opens the page for it after a notice.
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(4), "COMERCIO"));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Texto(10), "1"));
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPDF]);
    EXPECT_TRUE(this->dialogos.avisos().contains(
        QString::fromUtf8("Se va a acceder a la página Web de la Agencia Tributaria|para generar la predeclaración")))
        << this->dialogos.avisos().join('\n').toStdString();
    EXPECT_EQ(this->abiertos.size(), 2);
    // The web form's file has no stamps.
    EXPECT_EQ(this->Maestro(2013, "FIC390").toInt(), 0);
}

TYPED_TEST(Ventana390_10, WithoutItsFolderOrItsFileNoPageIsOffered) {
    ParametrosActual().AnoPaso390 = 2013;
    auto w = this->template Abrir<TF138>();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    // No folder for the agency files: told, nothing written.
    ASSERT_TRUE(AccesoDatos().ModificarRegistro(10, "1", "RUTINT", ""));
    this->dialogos.limpiar();
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8(
                  "Debe configurar la ruta en donde se grabará el fichero|Apartado <Gestión datos>, <Parámatros>")});
    // A file that cannot be written (its name taken by a folder): told, and
    // no page is offered for it.
    ASSERT_TRUE(AccesoDatos().ModificarRegistro(10, "1", "RUTINT", this->Salida()));
    ASSERT_TRUE(QDir().mkpath(this->Salida() + "390_12_2013.XML"));
    this->dialogos.limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionFichero390]);
    EXPECT_EQ(this->dialogos.avisos(),
              QStringList{QString::fromUtf8(
                  "Se ha producido un error en la creación del fichero XML|Revise la ruta de creación del fichero")});
    EXPECT_TRUE(this->dialogos.preguntas().isEmpty()) << this->dialogos.preguntas().join('\n').toStdString();
    EXPECT_TRUE(this->abiertos.isEmpty());
}

TYPED_TEST(Ventana390_10, TheDraftPrintsTheStoredReturnAsAPdf) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    ParametrosActual().AnoPaso390 = 2012;
    auto w = this->template Abrir<TF138>();
    this->dialogos.responder({true});
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionPaginaSiguiente]);
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Importe(5), "1234,5"));
    QString asunto;
    w->AlMostrarDocumentos = [&](TVentanaDocumentos& v) {
        asunto = v.Asunto->text();
        v.BotonPulsado(kDocPDF);
    };
    Pulsar(w->Barra1->Iconos[TVentana390Antigua::kFuncionBorrador390]);
    InstalarMostrarPDF(visor);
    EXPECT_EQ(asunto, "Modelo 390. Ejercicio 2012");
    ASSERT_EQ(mostrados.size(), 1) << this->dialogos.avisos().join('\n').toStdString();
    const QString t = pruebas::TextoPdf(mostrados.first());
    for (const char* v : {"Borrador", "12345678Z", "GARCIA PEREZ, JUAN", "1.234,50", "COMERCIO AL POR MENOR",
                          "Diseño 2012-2013"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(v))) << v << "\n" << t.toStdString();
    const QString copia = QDir::temp().filePath("borrador390_ventana_2012.pdf");
    QFile::remove(copia);
    QFile::copy(mostrados.first(), copia);
}

// Every box of the form pages is named by a caption of the page, not only
// by its number nor by a stand-in, and every caption of the pages is drawn
// whole.
TYPED_TEST(Ventana390_10, EveryBoxOfThePageIsCaptionedAndNoCaptionIsCut) {
    const auto comprobar = [](const auto& w) {
        QApplication::processEvents();
        ComprobarRotulosPaginas(w.get());
    };
    comprobar(this->template Abrir<TF136>());
    comprobar(this->template Abrir<TF138>());
}

// The rows of each rate of 2012-2013 are named by their rate, as those of
// 2010-2011 are.
TYPED_TEST(Ventana390_10, TheRowsOfEachRateAreNamedByTheirRate) {
    const struct {
        int ano;
        const char* casilla;
        const char* rotulo;
    } casos[] = {{2012, "Importe190", "Interiores corrientes 4 %"},
                 {2012, "Importe603", "Interiores corrientes 10 %"},
                 {2012, "Importe605", "Interiores corrientes 21 %"},
                 {2012, "Importe595", "Adq. intracomunitarias de servicios 18 %"},
                 {2012, "Importe214", "Adq. intracomunitarias corrientes 4 %"},
                 {2011, "Importe557", "Interiores corrientes 18 %"},
                 {2011, "Importe192", "Interiores corrientes 7 %"}};
    for (const auto& k : casos) {
        ParametrosActual().AnoPaso390 = k.ano;
        auto w = k.ano >= 2012 ? std::unique_ptr<TVentana390Antigua>(this->template Abrir<TF138>())
                               : std::unique_ptr<TVentana390Antigua>(this->template Abrir<TF136>());
        const QString r = RotulosCasilla(w.get(), k.casilla);
        EXPECT_TRUE(r.contains(QString::fromUtf8(k.rotulo))) << k.casilla << ": " << r.toStdString();
    }
}

// The natural person's data on page 1 (the person's own, or a community's
// representative's) are captioned as such on the windows of 2009 to 2013.
TYPED_TEST(Ventana390_10, ANaturalPersonsDataAreCaptionedAsSuch) {
    const auto comprobar = [](TVentana390Antigua* w) {
        EXPECT_EQ(RotuloSobreEtiqueta(w, "EtiNIFFisicas"), QString::fromUtf8("Persona física: NIF"))
            << w->objectName().toStdString();
        EXPECT_EQ(RotuloSobreEtiqueta(w, "EtiNombreFisicas"), QString::fromUtf8("Persona física: apellidos y nombre"))
            << w->objectName().toStdString();
    };
    ParametrosActual().AnoPaso390 = 2009;
    comprobar(this->template Abrir<TF135>().get());
    ParametrosActual().AnoPaso390 = 2011;
    comprobar(this->template Abrir<TF136>().get());
    ParametrosActual().AnoPaso390 = 2012;
    comprobar(this->template Abrir<TF138>().get());
}

} // namespace
