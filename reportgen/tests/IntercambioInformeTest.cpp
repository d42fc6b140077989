// The exchange file: a definition travels to a fresh installation and runs
// there with the same result; files that are not ours are refused and leave
// the definition as it was.
#include "reportgen/AlmacenInformes.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/IntercambioInforme.h"
#include "reportgen/tests/EntornoInformes.h"
#include "platform/Dialogos.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pruebas;

namespace {

QStringList filas() {
    QStringList r;
    {
        AbrirConexionSQLite("lectura_xml", RutaTrabajoInforme());
        QSqlQuery q(QSqlDatabase::database("lectura_xml"));
        q.exec("SELECT * FROM \"" + TablaTrabajoInforme() + "\" ORDER BY CLAINF");
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < q.record().count(); ++i)
                f << q.value(i).toString();
            r << f.join('|');
        }
    }
    CerrarConexion("lectura_xml");
    return r;
}

QStringList ejecutarGuardado(const QString& cod) {
    RDatosInforme l = DefinicionVacia(cod);
    AbrirInforme(l);
    CargarColumnasInforme(l);
    QString error;
    EXPECT_TRUE(CargarDatosInforme(l, &error)) << error.toStdString();
    return filas();
}

TEST(IntercambioInforme, ViajaAUnaInstalacionNuevaYDaLoMismo) {
    platform::DialogosGuion dlg;
    QTemporaryDir dir;
    QStringList antes;
    {
        TEntorno e(11);
        QTemporaryDir tmp;
        ASSERT_TRUE(AbrirEntornoInformes(e, tmp.path()).isEmpty());
        RDatosInforme d = DefinicionEmpresas("ORIG");
        ASSERT_TRUE(GuardarInforme(d, false));
        antes = ejecutarGuardado("ORIG");
        RDatosInforme l = DefinicionVacia("ORIG");
        AbrirInforme(l);
        CargarColumnasInforme(l);
        QString error;
        ASSERT_TRUE(ExportarInformeFichero(l, dir.filePath("inf.xml"), "QBXIMP", 2, &error));
        BorrarTemporalesInforme();
        e.Cerrar();
    }
    ASSERT_EQ(antes.size(), 3);
    TEntorno e(11);
    QTemporaryDir tmp;
    ASSERT_TRUE(AbrirEntornoInformes(e, tmp.path()).isEmpty());
    RDatosInforme n = DefinicionVacia("NUEVO");
    n.NombreInforme = "Recibido";
    QString error;
    ASSERT_TRUE(ImportarInformeFichero(dir.filePath("inf.xml"), n, "QBXIMP", 2, &error)) << error.toStdString();
    EXPECT_EQ(n.NombreInforme, "Recibido");
    EXPECT_EQ(n.Propiedades.Titulo, "Empresas y modelos");
    ASSERT_TRUE(GuardarInforme(n, false));
    EXPECT_EQ(ejecutarGuardado("NUEVO"), antes);
    BorrarTemporalesInforme();
}

TEST(IntercambioInforme, FicherosAjenosSeRechazanSinTocarLaDefinicion) {
    RDatosInforme d;
    d.NombreAplicacion = "QBXIMP";
    TFilaFichero empresas; // the one file the program offers here
    empresas.COD = 1;
    empresas.NOM = "Empresas";
    empresas.VIS = "*";
    d.DSFicheros.ficheros << empresas;
    d.FicheroInforme = 1;
    d.Propiedades.Titulo = "Original";
    d.Campos << RCampos{};
    d.Campos[0].Titulo = "Col";
    const QByteArray bueno = ExportarInformeXml(d, "QBXIMP", 2);
    const QString cabecera = "<?xml version=\"1.0\"?>";
    struct Caso {
        const char* nombre;
        QByteArray xml;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"otra raíz", "<Otro><Configuracion/></Otro>", "no es un informe valido"},
        {"sin configuración", "<Informe><Columnas/></Informe>", "No existe configuración"},
        {"truncado", bueno.left(bueno.size() / 2), "no es un XML correcto"},
        {"vacío", "", "no es un XML correcto"},
        {"otra aplicación", "<Informe><Configuracion><Aplicacion>qbximp</Aplicacion></Configuracion></Informe>",
         "no pertenede a esta aplicación"},
        {"generador superior",
         "<Informe><Configuracion><Aplicacion>QBXIMP</Aplicacion><Tipo_generador>3</Tipo_generador>"
         "</Configuracion></Informe>",
         "versión superior"},
        {"entidades que crecen",
         (cabecera + "<!DOCTYPE Informe [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                     "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><Informe><Configuracion><Aplicacion>QBXIMP"
                     "</Aplicacion><Titulo>&c;</Titulo></Configuracion></Informe>")
             .toUtf8(),
         "entidades"},
        {"entidad externa",
         (cabecera + "<!DOCTYPE Informe [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><Informe><Configuracion>"
                     "<Aplicacion>QBXIMP</Aplicacion><Titulo>&x;</Titulo></Configuracion></Informe>")
             .toUtf8(),
         "entidades"},
        {"tipo de columna desconocido",
         "<Informe><Configuracion><Aplicacion>QBXIMP</Aplicacion></Configuracion><Columnas><Columna>"
         "<Tipo_Dato>9</Tipo_Dato></Columna></Columnas></Informe>",
         "tipo desconocido"},
    };
    for (const Caso& c : casos) {
        RDatosInforme x = d;
        QString error;
        EXPECT_FALSE(ImportarInformeXml(c.xml, x, "QBXIMP", 2, &error)) << c.nombre;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.mensaje))) << c.nombre << ": " << error.toStdString();
        EXPECT_EQ(x.Propiedades.Titulo, "Original") << c.nombre;
        EXPECT_EQ(x.Campos.size(), 1) << c.nombre;
    }
    // The same generator or a lower one is accepted.
    RDatosInforme x = d;
    QString error;
    EXPECT_TRUE(ImportarInformeXml(ExportarInformeXml(d, "QBXIMP", 2), x, "QBXIMP", 3, &error)) << error.toStdString();
}

TEST(IntercambioInforme, SeccionesEnElOrdenYSinAtributos) {
    RDatosInforme d;
    const QString xml = QString::fromUtf8(ExportarInformeXml(d, "QBXIMP", 2));
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
    EXPECT_TRUE(xml.contains("<Informe xmlns=\"Informe\">"));
    int previo = -1;
    for (const char* s : {"<Configuracion>", "<Columnas/>", "<Filtros/>", "<Filtros_Detalle/>", "<Operaciones_Campos/>"}) {
        const int i = int(xml.indexOf(s));
        EXPECT_GT(i, previo) << s;
        previo = i;
    }
}

} // namespace
