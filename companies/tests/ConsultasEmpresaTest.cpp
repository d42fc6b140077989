// The companies window's code fields over the reference tables, without the
// window: the street types the installation ships, the administrations and
// activity headings (shipped empty, then from files of the test), the
// heading's list and name by activity type, and hostile codes.

#include "companies/ConsultasEmpresa.h"

#include "controls/LogicaEntrada.h"
#include "controls/LogicaEntradaConsulta.h"
#include "controls/VentanaConsulta.h"

#include "app/Plantilla.h"
#include "data/Acceso.h"
#include "data/tests/Motores.h"
#include "platform/ClientDataSet.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/Ficheros.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace pruebas;

// A heading line of FICN012.TXT: 56 items, the type, the heading and its
// name first.
QString LineaEpigrafe(int tipo, const QString& epigrafe, const QString& nombre) {
    QStringList l;
    for (int i = 0; i < 56; ++i)
        l << QString();
    l[0] = QString::number(tipo);
    l[1] = epigrafe;
    l[2] = nombre;
    return l.join(platform::kSeparador);
}

const QString kNombreLargo = QStringLiteral("SERVICIOS DE ASESORAMIENTO FISCAL, CONTABLE Y LABORAL A EMPRES");

class ConsultasEmpresa : public TPruebaMotor<MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<MotorSet>::SetUp());
        ASSERT_TRUE(raiz.isValid());
        ASSERT_TRUE(InstalarPlantilla(QString(QBX_SOURCE_DIR) + "/install", raiz.path() + "/raiz").instalada);
        entorno.app().DiscoPrograma = raiz.path();
        entorno.app().RutaRaiz = "/raiz";
        via.SetTitulo(QString::fromUtf8("Tipo de Vía"));
        via.LongitudEdit = 2;
        via.Mayusculas = true;
        adm.SetTitulo(QString::fromUtf8("Código de Administración"));
        adm.SetTipo(TEntradaTipo::Entero);
        adm.LongitudEdit = 5;
        adm.Ceros = true;
        epi.SetTitulo(QString::fromUtf8("Epígrafe"));
        epi.LongitudEdit = 6;
        epi.Mayusculas = true;
        tipo.SetTipo(TEntradaTipo::Entero);
        actividad.LongitudEdit = 50;
    }
    void TearDown() override {
        TFormularioConsulta::Guion = nullptr;
        consultas.reset();
        TPruebaMotor<MotorSet>::TearDown();
    }
    // The fields' lookups, once the reference files are in place.
    void Preparar() {
        cvia = std::make_unique<TLogicaEntradaConsulta>(via, AccesoDatos());
        cadm = std::make_unique<TLogicaEntradaConsulta>(adm, AccesoDatos());
        cepi = std::make_unique<TLogicaEntradaConsulta>(epi, AccesoDatos());
        consultas = std::make_unique<TConsultasEmpresa>(
            AccesoDatos(), TConsultasEmpresa::TCampos{*cvia, *cadm, *cepi, tipo, actividad});
    }
    // Administrations and headings of the test in place of the shipped
    // empty files.
    void FicherosDePrueba() {
        const QString carpeta = raiz.path() + "/raiz/QBXUTIL/FICHEROS/";
        EscribirCp1252(carpeta + "FICN011.TXT", QString::fromUtf8("28600,MADRID - ARGANZUELA\r\n"
                                                                  "41600,SEVILLA - NERVIÓN\r\n"));
        const QStringList lineas{
            LineaEpigrafe(1, "011", QString::fromUtf8("PRODUCCIÓN DE ENERGÍA ELÉCTRICA")),
            LineaEpigrafe(1, "651.2", "COMERCIO MENOR DE PRENDAS DE VESTIR"),
            LineaEpigrafe(2, "011", "INGENIEROS AGRONOMOS"),
            LineaEpigrafe(2, "731", "ABOGADOS"),
            LineaEpigrafe(2, "742", kNombreLargo),
        };
        EscribirCp1252(carpeta + "FICN012.TXT", lineas.join("\r\n") + "\r\n");
    }
    static void Teclear(TLogicaEntrada& c, const QString& texto) {
        c.Entrar();
        c.EdicionCambiada(texto);
        c.Salir();
    }
    // The activity type chosen and left.
    void ElegirTipo(int t) {
        tipo.Entrar();
        tipo.SetValor(t);
        if (tipo.OnSalidaconCambio)
            tipo.OnSalidaconCambio(&tipo);
        tipo.Salir();
    }
    // Runs the lookup window of `c`: keeps the listed codes (column 0) and
    // whether it said it is empty, then types `teclas` and Enter, or Esc
    // when there are none.
    void Ventana(TLogicaEntradaConsulta& c, const QString& teclas = {}) {
        listados.clear();
        titulos.clear();
        vacia.clear();
        TFormularioConsulta::Guion = [this, teclas](TVentanaConsulta& v) {
            QAbstractItemModel* m = v.TablaDatos->model();
            for (int f = 0; f < m->rowCount(); ++f)
                listados << m->index(f, 0).data().toString();
            for (int col = 0; col < m->columnCount(); ++col)
                if (!v.TablaDatos->isColumnHidden(col))
                    titulos << m->headerData(col, Qt::Horizontal).toString();
            vacia = v.Vacio->isHidden() ? QString() : v.Vacio->text();
            for (QChar ch : teclas)
                v.Tecla(0, QString(ch));
            v.Tecla(teclas.isEmpty() ? Qt::Key_Escape : Qt::Key_Return, {});
        };
        c.ClickenBoton();
    }

    platform::DialogosGuion dialogos;
    QTemporaryDir raiz;
    TLogicaEntrada via, adm, epi, tipo, actividad;
    std::unique_ptr<TLogicaEntradaConsulta> cvia, cadm, cepi;
    std::unique_ptr<TConsultasEmpresa> consultas;
    QStringList listados, titulos;
    QString vacia;
};

TEST_F(ConsultasEmpresa, TiposDeViaDelFicheroInstalado) {
    Preparar();
    Teclear(via, "cl");
    EXPECT_EQ(via.Text(), "CL");
    EXPECT_EQ(cvia->ValorSalida(), "Calle");
    Teclear(via, "PZ");
    EXPECT_EQ(cvia->ValorSalida(), "Plaza");
    // A code the table lacks is refused and emptied.
    Teclear(via, "ZZ");
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Tipo de Vía inexistente")});
    EXPECT_EQ(via.Text(), "");
    EXPECT_EQ(cvia->ValorSalida(), "");
    // The lookup window lists the street types of type 1 and takes one.
    Ventana(*cvia, "av");
    EXPECT_EQ(titulos, (QStringList{"Clave", QString::fromUtf8("Tipo de vía")}));
    EXPECT_EQ(listados.size(), 34);
    EXPECT_TRUE(listados.contains("CL"));
    EXPECT_EQ(vacia, "");
    EXPECT_EQ(via.Text(), "AV");
    EXPECT_EQ(cvia->ValorSalida(), "Avenida");
}

TEST_F(ConsultasEmpresa, LasTablasQueSeInstalanVaciasNoRechazanElCodigo) {
    Preparar();
    Teclear(adm, "28600");
    EXPECT_EQ(adm.Text(), "28600");
    EXPECT_EQ(cadm->ValorSalida(), "");
    ElegirTipo(1);
    Teclear(epi, "651.2");
    EXPECT_EQ(epi.Text(), "651.2");
    EXPECT_EQ(actividad.Text(), "");
    EXPECT_TRUE(dialogos.avisos().isEmpty()) << dialogos.avisos().join('/').toStdString();
    // Their lookup windows open on no rows and say so; Esc keeps the code.
    Ventana(*cadm);
    EXPECT_TRUE(listados.isEmpty());
    EXPECT_EQ(vacia, "No hay registros");
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Código"), QString::fromUtf8("Administración")}));
    EXPECT_EQ(adm.Text(), "28600");
    Ventana(*cepi);
    EXPECT_TRUE(listados.isEmpty());
    EXPECT_EQ(vacia, "No hay registros");
    EXPECT_EQ(titulos, (QStringList{QString::fromUtf8("Epígrafe"), QString::fromUtf8("Descripción")}));
    EXPECT_EQ(epi.Text(), "651.2");
    EXPECT_TRUE(dialogos.avisos().isEmpty());
}

TEST_F(ConsultasEmpresa, UnFicheroIlegibleNoBloqueaElCodigo) {
    ASSERT_TRUE(QFile::remove(raiz.path() + "/raiz/QBXUTIL/FICHEROS/FICN011.TXT"));
    Preparar();
    Teclear(adm, "28600");
    EXPECT_EQ(adm.Text(), "28600");
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    // Its lookup tells why it cannot list.
    Ventana(*cadm);
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].startsWith("No se puede abrir la consulta|")) << dialogos.avisos()[0].toStdString();
    EXPECT_TRUE(dialogos.avisos()[0].contains("FICN011.TXT"));
    EXPECT_EQ(adm.Text(), "28600");
}

TEST_F(ConsultasEmpresa, AdministracionDeSuFichero) {
    FicherosDePrueba();
    Preparar();
    Teclear(adm, "41600");
    EXPECT_EQ(cadm->ValorSalida(), QString::fromUtf8("SEVILLA - NERVIÓN"));
    Teclear(adm, "600"); // shown as 00600, which the table lacks
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Código de Administración inexistente")});
    EXPECT_EQ(adm.Text(), "");
    Ventana(*cadm, "28");
    EXPECT_EQ(listados, (QStringList{"28600", "41600"}));
    EXPECT_EQ(adm.Valor().toInt(), 28600);
    EXPECT_EQ(cadm->ValorSalida(), "MADRID - ARGANZUELA");
}

TEST_F(ConsultasEmpresa, LaActividadSaleDelEpigrafeDeSuTipo) {
    FicherosDePrueba();
    Preparar();
    ElegirTipo(1);
    Teclear(epi, "011");
    EXPECT_EQ(actividad.Text(), QString::fromUtf8("PRODUCCIÓN DE ENERGÍA ELÉCTRICA"));
    // The same heading of the other type names the other activity.
    ElegirTipo(2);
    Teclear(epi, "");
    Teclear(epi, "011");
    EXPECT_EQ(actividad.Text(), "INGENIEROS AGRONOMOS");
    // A heading of another type is unknown for this one: refused, and the
    // activity stays.
    ElegirTipo(1);
    Teclear(epi, "731");
    EXPECT_EQ(dialogos.avisos(), QStringList{QString::fromUtf8("Epígrafe inexistente")});
    EXPECT_EQ(epi.Text(), "");
    EXPECT_EQ(actividad.Text(), "INGENIEROS AGRONOMOS");
    // A name longer than the activity's 50 characters is cut to them.
    ElegirTipo(2);
    Teclear(epi, "742");
    EXPECT_EQ(actividad.Text(), kNombreLargo.left(50));
    // A type without headings (4, agricultural) checks nothing.
    ElegirTipo(4);
    Teclear(epi, "999");
    EXPECT_EQ(epi.Text(), "999");
    EXPECT_EQ(actividad.Text(), kNombreLargo.left(50));
    EXPECT_EQ(dialogos.avisos().size(), 1);
}

TEST_F(ConsultasEmpresa, LaListaDeEpigrafesSigueAlTipoDeActividad) {
    FicherosDePrueba();
    Preparar();
    ElegirTipo(2);
    ASSERT_EQ(cepi->SQLGrid.size(), 1);
    EXPECT_EQ(cepi->SQLGrid[0].campo, "TIPACT");
    EXPECT_EQ(cepi->SQLGrid[0].op, TOperador::Igual);
    EXPECT_EQ(cepi->SQLGrid[0].valor.toInt(), 2);
    // The window lists type 2's headings; the one chosen names the activity.
    Ventana(*cepi, "73");
    EXPECT_EQ(listados, (QStringList{"011", "731", "742"}));
    EXPECT_EQ(epi.Text(), "731");
    EXPECT_EQ(actividad.Text(), "ABOGADOS");
    ElegirTipo(1);
    EXPECT_EQ(cepi->SQLGrid[0].valor.toInt(), 1);
    Ventana(*cepi);
    EXPECT_EQ(listados, (QStringList{"011", "651.2"}));
    // A record shown with another type: the list follows it, not the last
    // type left.
    tipo.SetValor(2);
    consultas->RegistroMostrado();
    Ventana(*cepi);
    EXPECT_EQ(listados, (QStringList{"011", "731", "742"}));
}

TEST_F(ConsultasEmpresa, UnCodigoHostilNoEncuentraNada) {
    FicherosDePrueba();
    Preparar();
    ElegirTipo(2);
    const QString hostiles[] = {
        "' OR '1'='1", "CL' --", "\"; DROP TABLE \"001001\"; --", "%", "_L", "C%", "731\x01", "731\xff",
        QString(2000, 'A'),
    };
    for (const QString& h : hostiles) {
        for (TLogicaEntrada* c : {&via, &epi}) {
            dialogos.limpiar();
            Teclear(*c, h);
            EXPECT_EQ(c->Text(), "") << h.toStdString();
            EXPECT_EQ(dialogos.avisos().size(), 1) << h.toStdString();
        }
        EXPECT_EQ(actividad.Text(), "") << h.toStdString();
    }
    // The integer code takes no letters: nothing to find, nothing kept.
    Teclear(adm, "1 OR 1=1");
    EXPECT_NE(adm.Text(), "1 OR 1=1");
    // The street types are as they were.
    TFicheroAbierto* f = TablaFicheros().Fichero(kFicheroTiposVia);
    ASSERT_TRUE(f && f->memoria);
    // (the table holds other typed lists besides the street types, type 1)
    int calles = 0;
    for (f->memoria->First(); !f->memoria->Eof(); f->memoria->Next())
        calles += f->memoria->FieldByName("TIP").AsInteger() == 1 ? 1 : 0;
    EXPECT_EQ(calles, 34);
    Teclear(via, "CL");
    EXPECT_EQ(cvia->ValorSalida(), "Calle");
}

} // namespace
