#include "output/FicheroAEAT.h"

#include "Ayuda.h"

#include <QFileInfo>

using namespace pruebas;

namespace {

class FicheroAEAT : public FicherosAEAT {};

TEST_F(FicheroAEAT, ListaDeErroresDeCienComoMaximo) {
    int numero = 0;
    TErroresModelo errores;
    for (int i = 1; i <= 100; ++i)
        AnadirError(numero, errores, QString("E%1").arg(i));
    EXPECT_EQ(numero, 100);
    AnadirError(numero, errores, "E101");
    EXPECT_EQ(numero, 100);
    EXPECT_EQ(errores[98], "E99");
    EXPECT_EQ(errores[99], "E101"); // a check on a full list takes the last place
    const QStringList lista = ListaErrores(numero, errores);
    ASSERT_EQ(lista.size(), 100);
    EXPECT_EQ(lista.first(), "E1");
}

TEST_F(FicheroAEAT, CodigosDePeriodo) {
    EXPECT_EQ(CodigoPeriodo(1, tpTrimestral), "1T");
    EXPECT_EQ(CodigoPeriodo(4, tpTrimestral), "4T");
    EXPECT_EQ(CodigoPeriodo(3, tpMensual), "03");
    EXPECT_EQ(CodigoPeriodo(12, tpMensual), "12");
    TLineaAEAT l;
    l.Periodo(5, tpTrimestral).Periodo(13, tpMensual).Periodo(0, tpMensual).Periodo(11, tpMensual);
    EXPECT_EQ(l.Resultado(), "******11");
    EXPECT_EQ(l.Errores().size(), 3);
}

TEST_F(FicheroAEAT, BloqueAUX) {
    const QString aux = BloqueAUX();
    ASSERT_EQ(aux.size(), 328 - 17);
    EXPECT_TRUE(aux.startsWith("<AUX>" + QString(70, ' ') + "I162    B12345674"));
    EXPECT_TRUE(aux.endsWith(QString(213, ' ') + "</AUX>"));

    // The developer's tax id defaults to blanks; a short version keeps its width.
    AjustesFicherosAEAT().NIFDesarrollador.clear();
    app_->VersionPrograma = 7;
    const QString otro = BloqueAUX();
    ASSERT_EQ(otro.size(), 311);
    EXPECT_EQ(otro.mid(92 - 17, 4), "I7  ");
    EXPECT_EQ(otro.mid(100 - 17, 9), QString(9, ' '));
    EXPECT_EQ(TAjustesFicherosAEAT{}.NIFDesarrollador, QString());

    EXPECT_EQ(CabeceraSobre("130", 2015, "1T"), "<T130020151T0000>");
    EXPECT_EQ(CierreSobre("130", 2015, "1T"), "</T130020151T0000>");
}

TEST_F(FicheroAEAT, ComprobacionDeDatosBancarios) {
    struct Caso {
        TiposdeIngreso ingreso;
        double importe;
        const char* cuenta;
        bool falta;
    } casos[] = {
        {tiCuenta, 10, "", true},      {tiDomiciliacion, 10, "  ", true},
        {tiEfectivo, 10, "", false},   {tiCuenta, 0, "", false},
        {tiCuenta, 0.004, "", false},  {tiCuenta, -10, "", true},
        {tiCuenta, 10, "ES91", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FaltanDatosBancarios(c.ingreso, c.importe, c.cuenta), c.falta)
            << c.ingreso << " " << c.importe;
}

TEST_F(FicheroAEAT, ConstructorDeLineas) {
    TLineaAEAT l;
    l.En(1).Literal("130").Texto(QString::fromUtf8("Peña"), 1, 6).Entero(42, 4, "el campo");
    l.En(14).Importe(-1234.5, 11, "el importe").ImporteSigno(1500.25, 10, u'0', u'N', "el otro");
    EXPECT_EQ(l.Resultado(), QString::fromUtf8("130PEÑA  0042N000000123450000000150025"));
    EXPECT_TRUE(l.Errores().isEmpty());
    l.En(99); // a misplaced field is reported
    EXPECT_EQ(l.Errores().size(), 1);

    TLineaAEAT m;
    m.Entero(-1, 3, "la administración")
        .Importe(1e12, 11, "la casilla 01")
        .TextoSi(false, "x", 2, 4);
    EXPECT_EQ(m.Resultado(), "***" + QString(13, '*') + "    ");
    ASSERT_EQ(m.Errores().size(), 2);
    EXPECT_EQ(m.Errores()[1],
              "El valor de la casilla 01 (1.000.000.000.000,00) no cabe en las 13 posiciones de su "
              "campo");
}

TEST_F(FicheroAEAT, UnCaracterDeControlEnUnLiteralEsUnError) {
    QStringList errores;
    TLineaAEAT l;
    l.Literal("<T11501000>").Literal("\r\n");
    l.Terminar(&errores);
    EXPECT_TRUE(errores.isEmpty()); // the line ends of a design are no fault
    for (const char* malo : {"A\x01", "B\x7f", "\t"}) {
        TLineaAEAT m;
        m.Literal(malo);
        m.Terminar(&errores);
        EXPECT_EQ(errores.size(), 1) << malo;
    }
    // The same error and the misplaced fields after the first are listed once.
    TLineaAEAT n;
    n.Entero(123456, 4, "el ejercicio").Entero(123456, 4, "el ejercicio");
    n.Literal("X").En(5).En(7);
    n.Terminar(&errores);
    EXPECT_EQ(errores.size(), 2);
}

TEST_F(FicheroAEAT, EscrituraEnteraEnWindows1252) {
    ASSERT_TRUE(EscribirFicheroAEAT(Salida(), "a.txt", QString::fromUtf8("ÑÇ\r\n")));
    EXPECT_EQ(LeerBytes(Salida() + "a.txt"), QByteArray("\xD1\xC7\r\n"));
    // Without the trailing separator the name is joined all the same.
    ASSERT_TRUE(EscribirFicheroAEAT(dir_.filePath("salida"), "b.txt", "B"));
    EXPECT_EQ(LeerBytes(Salida() + "b.txt"), QByteArray("B"));

    // A failed write leaves the old file as it was.
    EXPECT_FALSE(EscribirFicheroAEAT(Salida(), "", "X"));
    EXPECT_FALSE(EscribirFicheroAEAT(Salida(), "../c.txt", "X"));
    EXPECT_FALSE(EscribirFicheroAEAT("", "c.txt", "X"));
    EXPECT_FALSE(EscribirFicheroAEAT(Salida() + "a.txt/", "d.txt", "X"));
    EXPECT_EQ(LeerBytes(Salida() + "a.txt"), QByteArray("\xD1\xC7\r\n"));
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("c.txt")));
    EXPECT_EQ(dialogos_.avisos().size(), 4);
    EXPECT_EQ(dialogos_.avisos().first(), "Se ha producido un error en el acceso a la ruta");
}

} // namespace
