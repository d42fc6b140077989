/*
 * Checks how a database set is chosen and how its password is asked for, first through the logic
 * alone and then through the windows built on it. Four sample sets go into the logic object, which
 * filters, sorts and searches them; the windows get the same list and must show the same rows. The
 * window test for the open set also depends on a live application object, from which the starting
 * row is taken. The password tests go from plain functions to a modal window driven by a timer.
 */
#include "app/Aplicacion.h"
#include "platform/Dialogos.h"
#include "shell/LogicaBD.h"
#include "shell/VentanaBD.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A set counts as active while its BAJ is empty, which is the default here; "*" makes it inactive.
TBaseDatosPrograma base(const QString& dat, const QString& emp, const QString& baj = {}) {
    TBaseDatosPrograma b;
    b.PRG = 13;
    b.DAT = dat;
    b.EMP = emp;
    b.BAJ = baj;
    return b;
}

// Codes are taken in row order, so a single comparison checks both which rows pass the filter and
// how they are sorted.
QStringList codigos(const TLogicaBD& l) {
    QStringList out;
    for (const TBaseDatosPrograma& b : l.Filas())
        out << b.DAT;
    return out;
}

// The list is out of code order on purpose, so sorting has work to do. "Asesoría" and "asesores"
// share six letters and differ in case, which puts case-blind sorting and searching to the test.
const QList<TBaseDatosPrograma> kBases{base("003", "Zapatería Luis"), base("001", "Asesoría Pérez"),
                                       base("002", "Bodegas Sur", "*"), base("004", "asesores unidos")};

} // namespace

TEST(EleccionBD, FiltrosDeActivasEInactivas) {
    TLogicaBD l(kBases, "QBXIMP", false, false, true);
    EXPECT_EQ(codigos(l), (QStringList{"001", "003", "004"}));
    // Changing the filter rebuilds the rows at once; the next line reads them without any other
    // call.
    l.PonerFiltro(TFiltroBD::NoActivas);
    EXPECT_EQ(codigos(l), QStringList{"002"});
    l.PonerFiltro(TFiltroBD::ActivasNoActivas);
    EXPECT_EQ(codigos(l), (QStringList{"001", "002", "003", "004"}));
    // This program hides the columns "Inactiva" and "Año"; the settings hide
    // the province.
    EXPECT_FALSE(l.Columnas()[5].visible);
    EXPECT_FALSE(l.Columnas()[6].visible);
    EXPECT_FALSE(l.Columnas()[4].visible);
    EXPECT_TRUE(l.Columnas()[2].visible);
}

TEST(EleccionBD, BusquedaAlTeclearSeOlvidaTrasUnSegundo) {
    TLogicaBD l(kBases, "QBXIMP", false, false, false);
    l.Ordenar(1); // by "Empresa"
    // The order ignores case: with a plain character comparison the lower-case "asesores unidos"
    // would come last. Set 002 is absent because the active-only filter still applies.
    EXPECT_EQ(codigos(l), (QStringList{"004", "001", "003"}));
    // The result is the row found, and the second argument is the time in milliseconds, passed in
    // so that the test needs no real waiting.
    EXPECT_EQ(l.Teclear('a', 0), 0);
    EXPECT_EQ(l.Teclear('s', 300), 0);
    EXPECT_EQ(l.Teclear('E', 600), 0);
    EXPECT_EQ(l.Teclear('S', 900), 0);
    // The typed text keeps its own case even though the match ignores it.
    EXPECT_EQ(l.Tecleado(), "asES");
    // The pause is counted from the previous key, not from the first: the keys at 1100 and 1200
    // still extend a search begun at 0.
    EXPECT_EQ(l.Teclear('o', 1000), 0);
    EXPECT_EQ(l.Teclear('r', 1100), 0);
    EXPECT_EQ(l.Teclear(QChar(0xED), 1200), 1); // "asesorí": Asesoría Pérez
    // More than a second later a new search starts.
    EXPECT_EQ(l.Teclear('z', 2500), 2);
    EXPECT_EQ(l.Tecleado(), "z");
    // "zq" begins no name, so the result is -1 instead of a row.
    EXPECT_EQ(l.Teclear('q', 2600), -1);
}

TEST(EleccionBD, TeclasDeLaRejilla) {
    QList<TBaseDatosPrograma> muchas;
    for (int i = 1; i <= 25; ++i)
        muchas << base(QString("%1").arg(i, 3, 10, QChar('0')), "E" + QString::number(i));
    TLogicaBD l(muchas, "QBXIMP", true, false, false);
    // Rows run from 0 to 24. Ten down from 3 is 13; ten down from 20 would be 30 and stops at 24;
    // ten up from 3 stops at 0.
    EXPECT_EQ(l.DiezFilas(3, true), 13);
    EXPECT_EQ(l.DiezFilas(20, true), 24);
    EXPECT_EQ(l.DiezFilas(3, false), 0);
    // The next column skips the hidden "N.I.F.".
    l.Ordenar(1);
    l.OrdenarSiguiente();
    EXPECT_EQ(l.Orden(), 3);
    l.OrdenarAnterior();
    EXPECT_EQ(l.Orden(), 1);
    l.Ordenar(0);
    l.OrdenarAnterior();
    // There is no wrap-around: going back from the first column stays on it.
    EXPECT_EQ(l.Orden(), 0);
}

TEST(EleccionBD, VentanaDevuelveElCodigo) {
    TFormularioBD f;
    f.Bases = kBases;
    TVentanaBD v(kBases);
    EXPECT_EQ(v.windowTitle(), QString::fromUtf8("Selección de Empresa"));
    EXPECT_EQ(v.TablaBD()->rowCount(), 3);
    EXPECT_FALSE(v.Logica().PanelFiltros()); // this program lists only active sets
    // Checking the radio button refills the table through its signal, so the inactive set appears
    // without a further call.
    v.ActivasNoActivas->setChecked(true);
    EXPECT_EQ(v.TablaBD()->rowCount(), 4);
    // In code order row 1 is 002, the set that was hidden before.
    v.TablaBD()->selectRow(1);
    EXPECT_EQ(v.Elegida(), "002");
}

// On a change of set the row of the set open now is the chosen one.
TEST(EleccionBD, VentanaEmpiezaEnElConjuntoAbierto) {
    TAplicacion a;
    // The window receives only the list of sets, so the open one has to come from the registered
    // application; the rest of the test means nothing unless that is this object.
    ASSERT_EQ(ObtenerAplicacion(), &a);
    a.FAplicacion = "QBXIMP";
    a.FBDatos = "003";
    TVentanaBD v(kBases);
    EXPECT_EQ(v.Elegida(), "003");
    a.FBDatos = "009"; // a set no longer listed: the first row
    TVentanaBD w(kBases);
    EXPECT_EQ(w.Elegida(), "001");
}

TEST(Contrasena, TextosYResultadoPorTipo) {
    EXPECT_EQ(TextoContrasena(0), QString::fromUtf8("La Base de Datos está protegida con contraseña"));
    // An unknown type falls back to the text of type 0.
    EXPECT_EQ(TextoContrasena(99), TextoContrasena(0));
    EXPECT_EQ(TextoContrasena(10, "Otro texto"), "Otro texto");
    // The type decides the outcome: 3 accepts a password that does not match, 0 compares and lets
    // the user retry, 5 asks for the window to close after a mismatch.
    EXPECT_TRUE(AccederContrasena(3, "abc", "cualquiera").Valido);
    EXPECT_TRUE(AccederContrasena(0, "abc", "abc").Valido);
    const TResultadoContrasena mal = AccederContrasena(0, "abc", "abd");
    EXPECT_FALSE(mal.Valido);
    EXPECT_FALSE(mal.Cerrar);
    EXPECT_EQ(mal.Linea2, QString::fromUtf8("Inténtelo de nuevo"));
    EXPECT_TRUE(AccederContrasena(5, "abc", "x").Cerrar);
    EXPECT_FALSE(ContrasenaCorrecta("ABC123", "abc123"));
    EXPECT_FALSE(ContrasenaCorrecta("ABC123", ""));
}

TEST(Contrasena, UnaClaveMalaDejaLaVentanaAbiertaYEscLaCierra) {
    platform::DialogosGuion dialogos;
    TFormularioContrasena f;
    f.Contrasena = "SECRET";
    // Execute blocks in its own event loop, so the steps are queued beforehand and run once that
    // loop has started, when the window is the active modal one.
    QTimer::singleShot(0, [&] {
        auto* v = qobject_cast<TVentanaContrasena*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        v->CampoContrasena->setText("otra");
        v->Acceder();
        EXPECT_TRUE(v->isVisible());
        EXPECT_TRUE(v->CampoContrasena->text().isEmpty());
        // Esc reaches a dialog as reject. Without this call the loop would go on and Execute would
        // not return.
        v->reject();
    });
    EXPECT_FALSE(f.Execute());
    EXPECT_FALSE(f.Valido);
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("La contraseña es incorrecta|Inténtelo de nuevo")});
}
