// The annual summary 180 walked as a user walks it: the window opened
// inside a main window, the program's own message windows answered by
// clicking their buttons, the keys typed and left with Tab, the
// declaration type chosen with the mouse on its list, a perceptor's line
// typed, F1, and the stored rows read back; the grid and the certificate as
// the user sees them.

#include "returns/withholding/VentanaModelo180.h"

#include "bar/BarraQt.h"
#include "bar/tests/UsoReal.h"
#include "app/OpcionesMenu.h"
#include "app/Plantilla.h"
#include "common/BusquedasReferencia.h"
#include "controls/Tabla.h"
#include "data/AccesoDatos.h"
#include "returns/informative/tests/CaminoInformativa.h"
#include "returns/withholding/tests/PruebaModelo180.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

using namespace pruebas;

std::string Unido(const QStringList& l) { return ("{" + l.join(", ") + "}").toStdString(); }
std::string Unido(const QVariantList& l) {
    QStringList t;
    for (const QVariant& v : l)
        t << v.toString();
    return Unido(t);
}

const QString kNoGrabado = QString::fromUtf8("El modelo no está grabado");
const QString kModificado = QString::fromUtf8("?El registro se ha modificado pero no se ha realizado la grabación");

template <typename M> class CaminoModelo180 : public TPruebaModelo180<M, 2016> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE((TPruebaModelo180<M, 2016>::SetUp()));
        // The option lists of the installation, converted as the
        // installation writes them and loaded as the main window loads them.
        QFile f(QBX_SOURCE_DIR "/install/QBXIMP/CONFIG/QBXIMP_O.QBX");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray instalado;
        QString error;
        ASSERT_TRUE(ConvertirFicheroPlantilla(f.readAll(), &instalado, &error)) << error.toStdString();
        opciones_ = ObtenerAplicacion()->Opciones;
        CargarCatalogoOpciones(instalado, ObtenerAplicacion()->Opciones);
        ASSERT_EQ(TextoOpcion(7, 2), "En especie");
    }
    void TearDown() override {
        ObtenerAplicacion()->Opciones = opciones_;
        TPruebaModelo180<M, 2016>::TearDown();
    }
    QVector<QString> opciones_;
    // Opened inside the main window, with the company a user has chosen in
    // the program (0: none).
    TFModelo180* Abrir(TPrincipalPrueba& principal, int empresaActiva) {
        ObtenerAplicacion()->EmpresaActual = empresaActiva;
        return principal.Abrir(new TFModelo180(nullptr, [] { return HoyRetenciones(); }));
    }
    // After a save the stored declaration is shown (the company typed
    // again when it is not on screen).
    static void Releer(TFModelo180* w) {
        if (w->Empresa->Logica().Ve() == 0) {
            ASSERT_NO_FATAL_FAILURE(Teclear(w->Empresa, "12"));
        }
        ASSERT_FALSE(w->Barra1->Logica().Insertar);
    }
    // A line of the grid clicked: it shows in the line's fields.
    static void ElegirFila(TFModelo180* w, int fila) {
        ASSERT_NE(w->Tabla1->model(), nullptr);
        ASSERT_GT(w->Tabla1->model()->rowCount(), fila);
        QTest::mouseClick(w->Tabla1->viewport(), Qt::LeftButton, {},
                          w->Tabla1->visualRect(w->Tabla1->model()->index(fila, 0)).center());
        QApplication::processEvents();
    }
    // A perceptor's line typed field by field.
    static void TeclearLinea(TFModelo180* w, const QString& nif, const QString& nombre, const QString& base) {
        ASSERT_NO_FATAL_FAILURE(Teclear(w->NIF, nif));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Entrada1, nombre));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Base, base));
        ASSERT_NO_FATAL_FAILURE(Teclear(w->Porcentaje, "19"));
    }
    // A perceptor's line typed, stored with F1 and clicked in the grid of
    // the declaration read again.
    static void LineaGrabadaElegida(TFModelo180* w) {
        ASSERT_NO_FATAL_FAILURE(TeclearLinea(w, "22222222J", "DOS ARRENDADOR", "2400"));
        PulsarF1();
        ASSERT_NO_FATAL_FAILURE(Releer(w));
        ASSERT_NO_FATAL_FAILURE(ElegirFila(w, 0));
        ASSERT_EQ(w->NIF->Text(), "22222222J");
    }
    // The declaration of `claves` read, the keyboard in its line: the line
    // typed there is stored under those keys with F1.
    void LineaGrabada(TFModelo180* w, const QVariantList& claves) {
        EXPECT_EQ(w->Barra1->Logica().ClavesLeidas(), claves) << Unido(w->Barra1->Logica().ClavesLeidas());
        QApplication::processEvents();
        EXPECT_TRUE(w->NIF->isAncestorOf(QApplication::focusWidget()))
            << QApplication::focusWidget()->parentWidget()->objectName().toStdString();
        ASSERT_NO_FATAL_FAILURE(this->TeclearLinea(w, "12345678z", "LOPEZ RUIZ ANA", "1000"));
        PulsarF1();
        QStringList k;
        for (const QVariant& v : claves)
            k << v.toString();
        EXPECT_EQ(this->Lineas(), QStringList{k.join('|') + "|12345678Z|1000"}) << Unido(this->Lineas());
    }
    // The stored lines, each "ANO|TIPDEC|EMP|NIF|BAS".
    QStringList Lineas() {
        QStringList filas;
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"ANO\", \"TIPDEC\", \"EMP\", \"NIF\", \"BAS\" FROM \"001417\" "
                           "ORDER BY \"ANO\", \"TIPDEC\", \"EMP\", \"LIN\""));
        while (q.next())
            filas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString().trimmed(), QString::number(q.value(4).toDouble())}
                         .join('|');
        return filas;
    }
    // The stored declarations, each "ANO|TIPDEC|EMP|FECEMI".
    QStringList Declaraciones() {
        QStringList filas;
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        EXPECT_TRUE(q.exec("SELECT \"ANO\", \"TIPDEC\", \"EMP\", \"FECEMI\" FROM \"001416\" "
                           "ORDER BY \"ANO\", \"TIPDEC\", \"EMP\""));
        while (q.next())
            filas << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString()}
                         .join('|');
        return filas;
    }
};

using SoloSet = ::testing::Types<MotorSet>;
TYPED_TEST_SUITE(CaminoModelo180, SoloSet, NombresMotores);

// A new exercise typed over a declaration keeps its type and its company:
// the declaration they name is read at once, the keyboard goes on into its
// line, and the line typed is stored under the new exercise.
TYPED_TEST(CaminoModelo180, ANewExerciseKeepsTheTypeAndTheCompany) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = this->Abrir(principal, 0);
    ASSERT_TRUE(w->Empresa->isAncestorOf(QApplication::focusWidget()));
    ASSERT_NO_FATAL_FAILURE(EscribirYSalir("12"));
    EXPECT_EQ(reales.Vistos, QStringList{kNoGrabado}) << Unido(reales.Vistos);
    ASSERT_EQ(w->Barra1->Logica().ClavesLeidas(), (QVariantList{2015, 1, 12}));

    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionOrdinaria);
    EXPECT_EQ(w->TipoDeclaracion->ComboBox()->currentText(), "Ordinaria");
    EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
    EXPECT_EQ(reales.Vistos, QStringList{kNoGrabado}) << Unido(reales.Vistos);
    ASSERT_NO_FATAL_FAILURE(this->LineaGrabada(w, {2014, 1, 12}));

    // The complementary declaration chosen, a new exercise keeps it too.
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    ASSERT_EQ(w->Barra1->Logica().ClavesLeidas(), (QVariantList{2014, 2, 12}));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    EXPECT_EQ(w->TipoDeclaracion->Logica().Ve(), kDeclaracionComplementaria);
    EXPECT_EQ(w->TipoDeclaracion->ComboBox()->currentText(), "Complementaria");
    EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
    EXPECT_EQ(w->Barra1->Logica().ClavesLeidas(), (QVariantList{2015, 2, 12}))
        << Unido(w->Barra1->Logica().ClavesLeidas());
}

// The type chosen with the mouse leaves the keyboard where the user goes
// on: without a company, on the list, so that the next Tab reaches the
// company and the code typed there is the company's, never the date of
// issue; with the keys whole, in the line of the declaration read.
TYPED_TEST(CaminoModelo180, AfterTheTypeIsChosenTheTypingLandsWhereItIsMeant) {
    for (const int activa : {0, 12}) {
        SCOPED_TRACE(activa);
        TDialogosReales reales;
        TPrincipalPrueba principal;
        auto* w = this->Abrir(principal, activa);
        ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
        if (activa == 0) {
            PulsarTab();
            ASSERT_TRUE(w->Empresa->isAncestorOf(QApplication::focusWidget()))
                << QApplication::focusWidget()->parentWidget()->objectName().toStdString();
            ASSERT_NO_FATAL_FAILURE(EscribirYSalir("12"));
        }
        EXPECT_EQ(w->Empresa->Logica().Ve(), 12);
        EXPECT_EQ(w->Fecha->Logica().Vf(), 20160718); // today's, as a new declaration gets
        ASSERT_NO_FATAL_FAILURE(this->LineaGrabada(w, {2015, 2, 12}));
        EXPECT_EQ(this->Declaraciones(), QStringList{"2015|2|12|20160718"}) << Unido(this->Declaraciones());
        w->close();
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec("DELETE FROM \"001417\""));
        ASSERT_TRUE(q.exec("DELETE FROM \"001416\""));
    }
}

// The date of issue is a date: typed as eight digits it shows dd/mm/yyyy,
// an impossible one is refused with a notice, and it is stored yyyymmdd.
TYPED_TEST(CaminoModelo180, TheDateOfIssueIsADate) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = this->Abrir(principal, 12);
    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Fecha, "31022016"));
    ASSERT_EQ(reales.Textos.size(), 1) << reales.Textos.join('\n').toStdString();
    EXPECT_TRUE(reales.Textos[0].contains(QString::fromUtf8("El mes de Febrero tiene 29 días")))
        << reales.Textos[0].toStdString();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Fecha, "15032016"));
    EXPECT_EQ(w->Fecha->Text(), "15/03/2016");
    ASSERT_NO_FATAL_FAILURE(this->TeclearLinea(w, "12345678z", "LOPEZ RUIZ ANA", "1000"));
    PulsarF1();
    EXPECT_EQ(this->Declaraciones(), QStringList{"2015|1|12|20160315"}) << Unido(this->Declaraciones());
}

// A key changed over a line typed and not saved asks first, as closing the
// window does: declined, the key goes back and the line stays to be saved;
// accepted, the other declaration is read and the line is dropped.
TYPED_TEST(CaminoModelo180, AKeyChangedOverUnsavedLinesAsksFirst) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = this->Abrir(principal, 12);
    ASSERT_NO_FATAL_FAILURE(this->TeclearLinea(w, "12345678z", "LOPEZ RUIZ ANA", "1000"));
    reales.Limpiar();
    reales.Respuestas = {"No"};
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    EXPECT_EQ(reales.Vistos, QStringList{kModificado}) << Unido(reales.Vistos);
    EXPECT_EQ(w->Ejercicio->Logica().Ve(), 2015);
    EXPECT_EQ(w->TotalPerceptores->Logica().Ve(), 1);
    PulsarF1();
    EXPECT_EQ(this->Lineas(), QStringList{"2015|1|12|12345678Z|1000"}) << Unido(this->Lineas());

    // The declaration read again, its line changed and not saved.
    ASSERT_NO_FATAL_FAILURE(this->Releer(w));
    ASSERT_NO_FATAL_FAILURE(this->ElegirFila(w, 0));
    ASSERT_EQ(w->NIF->Text(), "12345678Z");
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Base, "2000"));
    reales.Limpiar();
    reales.Respuestas = {QString::fromUtf8("Sí")};
    ASSERT_TRUE(ElegirConRaton(w->TipoDeclaracion->ComboBox(), kDeclaracionComplementaria));
    EXPECT_EQ(reales.Vistos, (QStringList{kModificado, kNoGrabado})) << Unido(reales.Vistos);
    EXPECT_EQ(w->Barra1->Logica().ClavesLeidas(), (QVariantList{2015, 2, 12})) << Unido(w->Barra1->Logica().ClavesLeidas());
    EXPECT_EQ(this->Lineas(), QStringList{"2015|1|12|12345678Z|1000"}) << Unido(this->Lineas()); // the edit dropped was never stored
}

// F1 with nothing the window can save says why instead of doing nothing.
TYPED_TEST(CaminoModelo180, F1WithNothingToSaveSaysWhy) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = this->Abrir(principal, 0);
    ASSERT_EQ(w->Empresa->Logica().Ve(), 0);
    reales.Limpiar();
    PulsarF1();
    EXPECT_EQ(reales.Avisos(), QStringList{QString::fromUtf8(kFaltaClave)}) << Unido(reales.Avisos());
    EXPECT_TRUE(this->Declaraciones().isEmpty());
}

// The grid shows a field left empty as empty, not as "0"; the kind of
// payment by its name.
TYPED_TEST(CaminoModelo180, TheGridShowsEmptyFieldsEmpty) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = this->Abrir(principal, 12);
    ASSERT_NO_FATAL_FAILURE(this->TeclearLinea(w, "12345678z", "LOPEZ RUIZ ANA", "1000"));
    ASSERT_TRUE(ElegirConRaton(w->Campo("MOD")->ComboBox(), 2));
    const QStringList esperadas{"12345678Z", "LOPEZ RUIZ ANA", "", "En especie", "1.000,00", "19", "190,00", ""};
    auto celdas = [w] {
        QStringList l;
        QAbstractItemModel* m = w->Tabla1->model();
        for (int c = 0; m && m->rowCount() > 0 && c < m->columnCount(); ++c)
            l << w->Tabla1->TextoCelda(m->index(0, c));
        return l;
    };
    // As typed, and as stored and read again.
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Campo("DEV"), ""));
    EXPECT_EQ(celdas(), esperadas) << Unido(celdas());
    PulsarF1();
    ASSERT_EQ(this->Lineas(), QStringList{"2015|1|12|12345678Z|1000"});
    ASSERT_NO_FATAL_FAILURE(this->Releer(w));
    EXPECT_EQ(celdas(), esperadas) << Unido(celdas());
    w->grab().save(QDir::temp().filePath("qbx_camino180.png"));
}

// A payer without a postcode gets a certificate without one, not "00000";
// one with a postcode gets it with its five digits. A line without a kind
// of payment is certified as a money payment.
TYPED_TEST(CaminoModelo180, TheCertificateShowsNoPostcodeWhenThereIsNone) {
    for (const auto& [postal, esperado] : {std::pair{0, ""}, std::pair{8013, "08013"}}) {
        SCOPED_TRACE(postal);
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {kEmpresaTrimestral}, {"POS"}, {postal}));
        EmpresaGrabada(kEmpresaTrimestral);
        TDialogosReales reales;
        TPrincipalPrueba principal;
        auto* w = this->Abrir(principal, 12);
        ASSERT_NO_FATAL_FAILURE(this->LineaGrabadaElegida(w));
        const QString t = TextoBorrador([&] { Pulsar(w->PanelBarra1); },
                                        postal == 0 ? "qbx_certificado180_sin_postal.pdf" : "qbx_certificado180.pdf");
        ASSERT_TRUE(t.contains("DOS ARRENDADOR")) << t.toStdString();
        EXPECT_FALSE(t.contains("00000")) << t.toStdString();
        if (*esperado) {
            EXPECT_TRUE(t.contains(esperado)) << t.toStdString();
        }
        // The line typed without a kind of payment is a money payment, as
        // in the agency file.
        const auto c = CertificadosModelo180({2015, 1, kEmpresaTrimestral, 0, {}},
                                             CargarEmpresaModelo(kEmpresaTrimestral), 20160718, 0);
        ASSERT_EQ(c.size(), 1);
        EXPECT_DOUBLE_EQ(c[0].Dinerario, 2400);
        EXPECT_DOUBLE_EQ(c[0].Retenciones, 456);
        EXPECT_DOUBLE_EQ(c[0].EnEspecie, 0);
        EXPECT_DOUBLE_EQ(c[0].ACuenta, 0);
        w->close();
        QSqlQuery q(QSqlDatabase::database(this->entorno.conexion()));
        ASSERT_TRUE(q.exec("DELETE FROM \"001417\""));
        ASSERT_TRUE(q.exec("DELETE FROM \"001416\""));
    }
}

// Certificates printed from a declaration read leave nothing to save: a
// line's certificate, then all of them to PDF, and another exercise is read
// without the question over unsaved changes.
TYPED_TEST(CaminoModelo180, TheCertificatesLeaveNothingToSave) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = this->Abrir(principal, 12);
    ASSERT_NO_FATAL_FAILURE(this->LineaGrabadaElegida(w));
    reales.Limpiar();
    const QString t = TextoBorrador([&] { Pulsar(w->PanelBarra1); });
    ASSERT_TRUE(t.contains("DOS ARRENDADOR")) << t.toStdString();
    principal.Activar();
    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    EXPECT_EQ(reales.Vistos, QStringList{kNoGrabado}) << Unido(reales.Vistos);
    EXPECT_EQ(w->Barra1->Logica().ClavesLeidas(), (QVariantList{2014, 1, 12}));

    // Back on the stored one, all the certificates in one PDF.
    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    ASSERT_TRUE(reales.Vistos.isEmpty()) << Unido(reales.Vistos);
    const QString todos = TextoBorrador([&] { ElegirEnPanel(w->PanelBarra4, "PDF"); });
    ASSERT_TRUE(todos.contains("DOS ARRENDADOR")) << todos.toStdString();
    principal.Activar();
    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    EXPECT_EQ(reales.Vistos, QStringList{kNoGrabado}) << Unido(reales.Vistos);
    EXPECT_EQ(this->Lineas(), QStringList{"2015|1|12|22222222J|2400"}) << Unido(this->Lineas());
}

// After a save the lines on screen are the stored ones: a line changed then
// is saved over its row, and a key changed afterwards asks nothing, reads
// the other declaration and, typed back, the lines as they were stored.
TYPED_TEST(CaminoModelo180, TheLinesShownAfterASaveAreTheStoredOnes) {
    TDialogosReales reales;
    TPrincipalPrueba principal;
    auto* w = this->Abrir(principal, 12);
    ASSERT_NO_FATAL_FAILURE(this->TeclearLinea(w, "12345678z", "LOPEZ RUIZ ANA", "1000"));
    PulsarF1();
    ASSERT_EQ(this->Lineas(), QStringList{"2015|1|12|12345678Z|1000"}) << Unido(this->Lineas());
    ASSERT_NO_FATAL_FAILURE(this->Releer(w));
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);

    ASSERT_NO_FATAL_FAILURE(this->ElegirFila(w, 0));
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Base, "2000"));
    PulsarF1();
    EXPECT_EQ(this->Lineas(), QStringList{"2015|1|12|12345678Z|2000"}) << Unido(this->Lineas());
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 1);
    EXPECT_EQ(w->TotalPerceptores->Logica().Ve(), 1);

    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2014"));
    EXPECT_EQ(reales.Vistos, QStringList{kNoGrabado}) << Unido(reales.Vistos);
    EXPECT_EQ(w->Tabla1->model()->rowCount(), 0);
    reales.Limpiar();
    ASSERT_NO_FATAL_FAILURE(Teclear(w->Ejercicio, "2015"));
    EXPECT_TRUE(reales.Vistos.isEmpty()) << Unido(reales.Vistos);
    ASSERT_EQ(w->Tabla1->model()->rowCount(), 1);
    EXPECT_EQ(w->Tabla1->TextoCelda(w->Tabla1->model()->index(0, 4)), "2.000,00");
    EXPECT_EQ(this->Lineas(), QStringList{"2015|1|12|12345678Z|2000"}) << Unido(this->Lineas());
}

} // namespace
