// The lookup window and the code field over an in-memory table a window
// built and registered under a lent file number: the same column list, the
// sort, the incremental search, the text filters weighed on the values (no
// statement, no filter text), Enter and Esc; the code found, unknown or
// accepted outside the list; the number freed when the table is closed.

#include "controls/EntradaConsultaQt.h"
#include "controls/EntradaQt.h"
#include "controls/LogicaConsulta.h"
#include "controls/LogicaEntradaConsulta.h"
#include "controls/VentanaConsulta.h"
#include "controls/tests/Capturas.h"

#include "app/TablasMemoria.h"
#include "data/FicherosMemoria.h"
#include "data/TablaFicheros.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace {

using namespace pruebas;

class ConsultaMemoria : public TPruebaMotor<MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<MotorSet>::SetUp());
        anterior = platform::instalarDialogos(&dialogos);
        QString error;
        tabla = std::shared_ptr<TClientDataSet>(
            CrearFicheroMemoria("Cuentas", "I_COD*,S60_NOM,S10_SAL", &error).release());
        ASSERT_TRUE(tabla) << error.toStdString();
        ASSERT_TRUE(tabla->Open());
        const struct {
            int cod;
            const char* nom;
        } filas[] = {{3, "BANCO GAMMA"}, {1, "ALFA CAJA"}, {2, "O'NEIL BANK"}, {12, "ALBA RURAL"}};
        for (const auto& f : filas) {
            ASSERT_TRUE(tabla->Append());
            tabla->FieldByName("COD").SetValue(f.cod);
            tabla->FieldByName("NOM").SetValue(QString(f.nom));
            tabla->FieldByName("SAL").SetValue(QString("...%1").arg(f.cod));
            ASSERT_TRUE(tabla->Post());
        }
        numero = AbrirFicheroClientDataSet(tabla, 1);
        ASSERT_TRUE(TTablaFicheros::EsFicheroPrestado(numero)) << numero;
        reloj = [this] { return ahora; };
    }
    void TearDown() override {
        TFormularioConsulta::Guion = nullptr;
        CerrarFicheroClientDataSet(numero);
        platform::instalarDialogos(anterior);
        TPruebaMotor<MotorSet>::TearDown();
    }
    QStringList Columna(const TLogicaConsulta& l, int c) {
        QStringList r;
        for (int f = 0; f < l.NumeroFilas(); ++f)
            r << l.Texto(f, c);
        return r;
    }
    platform::DialogosGuion dialogos;
    platform::ServicioDialogos* anterior = nullptr;
    std::shared_ptr<TClientDataSet> tabla;
    int numero = 0;
    qint64 ahora = 1000;
    std::function<qint64()> reloj;
};

TEST_F(ConsultaMemoria, ListaOrdenaBuscaYFiltraSobreLosValores) {
    TLogicaConsulta l(AccesoDatos());
    l.Fichero = numero;
    l.Campos = QString::fromUtf8("COD(40/Código),NOM(300/Entidad)");
    l.CampoClavePrimera = "COD";
    l.Reloj = reloj;
    ASSERT_TRUE(l.Abrir());
    ASSERT_EQ(l.Columnas().size(), 2);
    EXPECT_EQ(l.Columnas()[1].Titulo, "Entidad");
    // By the code, as numbers (12 after 3).
    EXPECT_EQ(Columna(l, 0), (QStringList{"1", "2", "3", "12"}));
    l.Ordenar(1);
    EXPECT_EQ(Columna(l, 1), (QStringList{"ALBA RURAL", "ALFA CAJA", "BANCO GAMMA", "O'NEIL BANK"}));
    // The incremental search on the sorted column, with its pause.
    EXPECT_TRUE(l.Tecla('a'));
    ahora += 300;
    EXPECT_TRUE(l.Tecla('l'));
    ahora += 300;
    EXPECT_TRUE(l.Tecla('f'));
    EXPECT_EQ(l.Texto(l.FilaActual(), 1), "ALFA CAJA");
    ahora += 2500;
    EXPECT_TRUE(l.Tecla('o'));
    EXPECT_EQ(l.Texto(l.FilaActual(), 1), "O'NEIL BANK");
    // Filters: the typed text is only compared, quotes included.
    ASSERT_TRUE(l.AnadirFiltro("'n", false));
    EXPECT_EQ(Columna(l, 1), QStringList{"O'NEIL BANK"});
    ASSERT_TRUE(l.QuitarFiltro());
    ASSERT_TRUE(l.AnadirFiltro("' OR 1=1 --", false));
    EXPECT_EQ(l.NumeroFilas(), 0);
    ASSERT_TRUE(l.QuitarFiltro());
    ASSERT_TRUE(l.AnadirFiltro("al", false));
    EXPECT_EQ(Columna(l, 1), (QStringList{"ALBA RURAL", "ALFA CAJA"}));
    // A base condition of the caller, by value.
    TLogicaConsulta b(AccesoDatos());
    b.Fichero = numero;
    b.Campos = "COD(40),NOM(300)";
    b.CampoClavePrimera = "COD";
    b.Filtro = {TCondicion::Comparar("COD", TOperador::MayorIgual, 3)};
    ASSERT_TRUE(b.Abrir());
    EXPECT_EQ(Columna(b, 0), (QStringList{"3", "12"}));
    // The table's own cursor never moved.
    EXPECT_EQ(tabla->RecordCount(), 4);
}

TEST_F(ConsultaMemoria, LaVentanaDiceCuandoNoHayFilas) {
    TLogicaConsulta l(AccesoDatos());
    l.Fichero = numero;
    l.Campos = QString::fromUtf8("COD(10/Código),NOM(300/Entidad)");
    l.CampoClavePrimera = "COD";
    ASSERT_TRUE(l.Abrir());
    TVentanaConsulta v(l);
    EXPECT_TRUE(v.Vacio->isHidden());
    // A column narrower than its title is widened to it.
    EXPECT_GT(v.TablaDatos->columnWidth(0), 10);
    EXPECT_EQ(v.TablaDatos->columnWidth(1), 300);
    EXPECT_GE(v.width(), v.TablaDatos->columnWidth(0) + 300 + 40);
    ASSERT_TRUE(l.AnadirFiltro("zzz", false));
    v.Refrescar();
    EXPECT_FALSE(v.Vacio->isHidden());
    EXPECT_EQ(v.Vacio->text(), QString::fromUtf8("Ningún registro cumple el filtro"));
    // A table without rows.
    tabla->EmptyDataSet();
    TLogicaConsulta vacia(AccesoDatos());
    vacia.Fichero = numero;
    vacia.Campos = "COD(40),NOM(300)";
    vacia.CampoClavePrimera = "COD";
    ASSERT_TRUE(vacia.Abrir());
    TVentanaConsulta w(vacia);
    EXPECT_EQ(vacia.NumeroFilas(), 0);
    EXPECT_FALSE(w.Vacio->isHidden());
    EXPECT_EQ(w.Vacio->text(), "No hay registros");
    EXPECT_FALSE(vacia.Aceptar(-1));
}

TEST_F(ConsultaMemoria, CondicionesSobreFilas) {
    const TFicheroAbierto* f = TablaFicheros().Fichero(numero);
    ASSERT_TRUE(f && f->memoria);
    const QVariantList fila{7, QString("Caja Rural"), QVariant()};
    const struct {
        TCondicion c;
        bool cumple;
    } casos[] = {
        {TCondicion::Igual("COD", 7), true},
        {TCondicion::Igual("COD", "7"), true},
        {TCondicion::Comparar("COD", TOperador::Menor, 10), true},
        {TCondicion::Comparar("COD", TOperador::Mayor, 10), false},
        {TCondicion::Igual("NOM", "CAJA RURAL"), true}, // without case
        {TCondicion::Comparar("NOM", TOperador::Como, "%rur_l"), true},
        {TCondicion::Comparar("NOM", TOperador::Como, "rural"), false},
        {TCondicion::Comparar("NOM", TOperador::NoComo, "%.*%"), true}, // no pattern of ours
        {TCondicion::EsNulo("SAL"), true},
        {TCondicion::Igual("SAL", ""), false}, // NULL equals nothing
        {TCondicion::O({TCondicion::Igual("COD", 1), TCondicion::Igual("COD", 7)}), true},
        {TCondicion::Y({TCondicion::Igual("COD", 7), TCondicion::NoEsNulo("SAL")}), false},
        {TCondicion::EnLista("COD", {1, 2, 3}), false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CumpleCondiciones(*f, fila, {c.c}), c.cumple) << c.c.campo.toStdString();
    EXPECT_THROW(CumpleCondiciones(*f, fila, {TCondicion::Igual("OTRO", 1)}), TErrorDatos);
}

TEST_F(ConsultaMemoria, CampoDeCodigoYVentana) {
    TEntradaConsulta w(AccesoDatos());
    w.Entrada->SetTitulo("Cuenta de cargo");
    TLogicaEntradaConsulta& c = w.Logica();
    c.FicheroSalida = numero;
    c.CampoEntrada1 = "COD";
    c.CampoSalida1 = "SAL";
    c.CamposGrid = QString::fromUtf8("COD(40/Código),NOM(300/Entidad)");
    c.Codigo().SetValor(2);
    EXPECT_EQ(w.Salida->text(), "...2");
    // Unknown: refused with its notice, unless codes outside are accepted.
    c.Codigo().SetValor(9);
    EXPECT_EQ(c.Codigo().Text(), "");
    EXPECT_EQ(dialogos.avisos(), QStringList{"Cuenta de cargo inexistente"});
    c.NoExiste = true;
    c.Codigo().SetValor(9);
    EXPECT_EQ(c.Codigo().Text(), "9");
    EXPECT_EQ(w.Salida->text(), "");
    // The window: Esc keeps the code, Enter takes the row.
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) {
        v.Tecla('1', "1");
        v.Tecla(Qt::Key_Escape, {});
    };
    c.ClickenBoton();
    EXPECT_EQ(c.Codigo().Text(), "9");
    TFormularioConsulta::Guion = [](TVentanaConsulta& v) {
        v.Tecla('1', "1");
        v.Tecla('2', "2");
        GuardarCaptura(&v, "consulta_memoria");
        v.Tecla(Qt::Key_Return, {});
    };
    c.ClickenBoton();
    EXPECT_EQ(c.Codigo().Text(), "12");
    EXPECT_EQ(w.Salida->text(), "...12");
}

TEST_F(ConsultaMemoria, ElNumeroSeLiberaAlCerrar) {
    const int otro = AbrirFicheroClientDataSet(tabla, 1);
    EXPECT_NE(otro, numero);
    EXPECT_TRUE(AccesoDatos().BuscarClave(otro, {3}));
    // Its query is a copy of its rows, as for the reference tables.
    auto copia = AbrirConsultaMemoria(otro, "NOM", QString(), 0,
                                      {TCondicion::Comparar("COD", TOperador::Menor, 10)});
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->RecordCount(), 3);
    EXPECT_EQ(copia->FieldByName("NOM").AsString(), "ALFA CAJA");
    CerrarFicheroClientDataSet(otro);
    EXPECT_FALSE(AbrirConsultaMemoria(otro, "NOM", QString(), 0));
    // A closed number finds nothing; the table itself lives on with its owner.
    EXPECT_FALSE(AccesoDatos().BuscarClave(otro, {3}));
    EXPECT_EQ(tabla->RecordCount(), 4);
    // The slot is lent again.
    const int vuelta = AbrirFicheroClientDataSet(tabla, 1);
    EXPECT_EQ(vuelta, otro);
    CerrarFicheroClientDataSet(vuelta);
    // Numbers that are not lent are left alone.
    CerrarFicheroClientDataSet(1);
    EXPECT_EQ(AbrirFicheroClientDataSet(nullptr, 1), 0);
}

} // namespace
