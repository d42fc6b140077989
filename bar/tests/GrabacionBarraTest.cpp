// The bar's save and delete through the sample window, on the set's SQLite
// database and on Firebird: the record, its lines and the audit row in one
// transaction, the events and vetoes, the rights checked inside both, values
// stored as typed, the re-read after a delete.

#include "bar/LogicaBarra.h"
#include "bar/tests/ConjuntoComun.h"
#include "bar/tests/VentanaModelos.h"
#include "bar/ModeloGrid.h"

#include "data/AuditoriaPendiente.h"
#include "data/Conexion.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"
#include "platform/testsupport/DialogosAlPreguntar.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace pruebas;

template <typename M> class Grabacion : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        ASSERT_NO_FATAL_FAILURE(PrepararConjuntoComun(this->entorno.app(), this->entorno.conexion(), 4));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 3, "1T"}, {"NOM", "IMP", "FEC", "ACT"},
                                                      {"ALFA SL", 1234.5, 20250115, "*"}));
        for (int l = 1; l <= 3; ++l)
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(8, {2025, 3, l}, {"IMP"}, {l * 10.0}));
        ventana.barra.Detalles[0] = &lineas;
        ventana.barra.Reloj = [] { return QDateTime(QDate(2025, 3, 3), QTime(9, 5, 40)); };
        ventana.barra.OnAntesdeGrabar = [this](bool&) { ventana.registro << "OnAntesdeGrabar"; };
        ventana.barra.OnOtrosProcesos = [this] { ventana.registro << "OnOtrosProcesos"; };
        ventana.barra.OnGrabar = [this] { ventana.registro << "OnGrabar"; };
        ventana.barra.OnDespuesdeGrabar = [this] { ventana.registro << "OnDespuesdeGrabar"; };
        ventana.barra.Inicializar();
    }

    void Abrir(const QString& per) { ventana.Abrir(per); }

    // The stored record, its lines and the audit rows, as one text.
    QString Estado() {
        QStringList s;
        QSqlQuery q(this->entorno.db());
        q.exec("SELECT ANO, EMP, PER, NOM, IMP, FEC, ACT FROM \"001005\" ORDER BY ANO, EMP, PER");
        while (q.next())
            s << QString("%1/%2/%3 %4 %5 %6 %7")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toInt())
                     .arg(q.value(2).toString().trimmed(), q.value(3).toString().trimmed())
                     .arg(q.value(4).toDouble(), 0, 'g', 17)
                     .arg(q.value(5).toInt())
                     .arg(q.value(6).toString().trimmed());
        q.exec("SELECT ANO, EMP, LIN, IMP FROM \"001008\" ORDER BY ANO, EMP, LIN");
        while (q.next())
            s << QString("L %1/%2/%3 %4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt()).arg(q.value(3).toDouble());
        s << Auditoria();
        return s.join("\n");
    }

    QStringList Auditoria() {
        QStringList s;
        QSqlQuery q(this->entorno.db());
        q.exec("SELECT COD, FEC, HOR, USU, BDAT, OPE, APL, FIC, CLA1, CLA2, CLA3, CLA4, CLA5, CLA6 FROM \"QBX015\" ORDER BY COD");
        while (q.next()) {
            QStringList f;
            for (int i = 0; i < 14; ++i)
                f << q.value(i).toString().trimmed();
            s << f.join(",");
        }
        return s;
    }

    platform::DialogosGuion dialogos;
    VentanaModelos ventana;
    TLineasPrueba lineas;
};
TYPED_TEST_SUITE(Grabacion, MotoresTodos, NombresMotores);

// What follows a save and may wait for the user (a return's file run) runs
// once the record is stored and its transaction ended, before the stored
// record is shown again; a failure there leaves the record stored and is
// said; a delete does not run it.
TYPED_TEST(Grabacion, LoQueSigueALaGrabacionCorreSinTransaccionYNoTrasBorrar) {
    auto& v = this->ventana;
    int veces = 0;
    bool abierta = true;
    auto contar = [&] {
        ++veces;
        abierta = TransaccionActiva(this->entorno.conexion());
        v.registro << "OnDespuesdeConfirmar";
    };
    v.barra.OnDespuesdeConfirmar = contar;
    this->Abrir("1T");
    v.nom->SetValor("BETA SL");
    ASSERT_TRUE(v.barra.Grabacion());
    EXPECT_EQ(veces, 1);
    EXPECT_FALSE(abierta);
    const auto grabar = v.registro.indexOf("OnGrabar"),
               despues = v.registro.indexOf("OnDespuesdeConfirmar");
    EXPECT_LT(grabar, despues);
    EXPECT_LT(despues, v.registro.indexOf("OnDespuesdeGrabar"));

    v.barra.OnDespuesdeConfirmar = [] {
        throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo forzado");
    };
    this->Abrir("1T");
    v.nom->SetValor("GAMMA SL");
    EXPECT_TRUE(v.barra.Grabacion());
    ASSERT_EQ(this->dialogos.avisos().size(), 1);
    EXPECT_EQ(this->dialogos.avisos()[0],
              QString::fromUtf8(kProcesoTrasGrabarFallido) + "|Fallo forzado");
    ASSERT_TRUE(AccesoDatos().BuscarClave(5, {2025, 3, "1T"}));
    EXPECT_EQ(this->Leer(5, "NOM").toString().trimmed(), "GAMMA SL");

    veces = 0;
    v.barra.OnDespuesdeConfirmar = contar;
    this->Abrir("1T");
    ASSERT_TRUE(v.barra.BorradoRegistro(false));
    EXPECT_FALSE(AccesoDatos().BuscarClave(5, {2025, 3, "1T"}));
    EXPECT_EQ(veces, 0);
    v.barra.OnDespuesdeConfirmar = nullptr;
}

TYPED_TEST(Grabacion, NuevoRegistroConSusLineasYSuAuditoria) {
    auto& v = this->ventana;
    this->Abrir("2T");
    ASSERT_TRUE(v.barra.Insertar);
    // Apostrophes, the separator character and a text as long as its
    // column are stored as typed; a real keeps every digit (a number
    // field here: an amount field keeps its cents).
    v.imp->SetTipo(TEntradaTipo::Numero);
    const QString nombre = QString::fromUtf8("O'Neill ÿ 'Hermanos' ") + QString(19, 'x');
    ASSERT_EQ(nombre.size(), 40);
    v.nom->SetValor(nombre);
    VentanaModelos::Teclear(v.imp, "1234567,891234");
    v.fec->SetValor(20250303);
    this->lineas.importes = {1.5, 2.25};
    ASSERT_TRUE(v.barra.Grabacion());
    EXPECT_EQ(v.registro,
              (QStringList{"OnAntesdeGrabar", "OnOtrosProcesos", "OnGrabar", "Foco PER", "OnDespuesdeGrabar"}));
    ASSERT_TRUE(AccesoDatos().BuscarClave(5, {2025, 3, "2T"}));
    EXPECT_EQ(this->Leer(5, "NOM").toString(), nombre);
    EXPECT_EQ(this->Leer(5, "IMP").toDouble(), 1234567.891234);
    EXPECT_EQ(this->Auditoria(), QStringList{"1,20250303,545,4,001,1,QBXIMP,5,2025,3,2T,,,"});
    EXPECT_TRUE(this->Estado().contains("L 2025/3/2 2.25"));
    EXPECT_FALSE(this->Estado().contains("L 2025/3/3"));
    // The window keeps year and company for the next record.
    EXPECT_EQ(v.ano->Valor().toInt(), 2025);
    EXPECT_EQ(v.emp->Valor().toInt(), 3);
    EXPECT_EQ(v.per->Text(), "");
    EXPECT_EQ(v.nom->Text(), "");
    EXPECT_TRUE(v.barra.Insertar);
    EXPECT_FALSE(v.barra.EstaLeyendo());

    // Read again, changed and saved: an update, and a second audit row.
    VentanaModelos::Teclear(v.per, "2T");
    ASSERT_FALSE(v.barra.Insertar);
    EXPECT_EQ(v.nom->Text(), nombre);
    v.nom->SetValor("D'Artagnan");
    v.barra.Reloj = [] { return QDateTime(QDate(2025, 3, 3), QTime(23, 59)); };
    ASSERT_TRUE(v.barra.Grabacion());
    ASSERT_TRUE(AccesoDatos().BuscarClave(5, {2025, 3, "2T"}));
    EXPECT_EQ(this->Leer(5, "NOM").toString(), "D'Artagnan");
    EXPECT_EQ(this->Auditoria().value(1), "2,20250303,1439,4,001,1,QBXIMP,5,2025,3,2T,,,");
}

TYPED_TEST(Grabacion, UnCampoNoGrabarQuedaFueraYLaClaveNoCambia) {
    auto& v = this->ventana;
    this->Abrir("1T");
    ASSERT_FALSE(v.barra.Insertar);
    v.nom->NoGrabar = true;
    v.nom->SetValor("OTRO NOMBRE");
    v.imp->SetValor(99.0);
    ASSERT_TRUE(v.barra.Grabacion());
    EXPECT_TRUE(this->Estado().startsWith("2025/3/1T ALFA SL 99 20250115 *\n"));
    // A new record leaves it out as well.
    this->Abrir("2T");
    v.nom->SetValor("NUEVO");
    v.imp->SetValor(5.0);
    ASSERT_TRUE(v.barra.Grabacion());
    EXPECT_TRUE(this->Estado().contains("2025/3/2T  5 0 \n"));
}

TYPED_TEST(Grabacion, UnFalloEnCualquierPuntoDejaElRegistroComoEstaba) {
    struct Caso {
        const char* punto;
        std::function<void()> preparar;
    };
    auto fallo = [] { throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo forzado"); };
    const std::vector<Caso> casos = {
        {"primera línea", [this] { this->lineas.fallarTras = 0; }},
        {"a mitad de las líneas", [this] { this->lineas.fallarTras = 2; }},
        {"OnOtrosProcesos", [this, fallo] { this->ventana.barra.OnOtrosProcesos = fallo; }},
        {"OnGrabar", [this, fallo] { this->ventana.barra.OnGrabar = fallo; }},
        {"auditoría", [this] {
             QSqlQuery q(this->entorno.db());
             ASSERT_TRUE(q.exec("DROP TABLE \"QBX015\""));
             TablaFicheros().CerrarFichero(45015);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.punto);
        auto& v = this->ventana;
        v.barra.OnOtrosProcesos = nullptr;
        v.barra.OnGrabar = nullptr;
        this->lineas.fallarTras = -1;
        this->Abrir("1T");
        ASSERT_FALSE(v.barra.Insertar);
        const QString antes = this->Estado();
        v.nom->SetValor("CAMBIADO");
        v.imp->SetValor(99.99);
        this->lineas.importes = {7, 8, 9, 10};
        c.preparar();
        this->dialogos.limpiar();
        EXPECT_FALSE(v.barra.Grabacion());
        EXPECT_EQ(this->Estado(), antes);
        ASSERT_EQ(this->dialogos.avisos().size(), 1);
        EXPECT_TRUE(this->dialogos.avisos()[0].startsWith(kGrabacionFallida));
        // The screen keeps what was typed, and a second try can store it.
        EXPECT_EQ(v.nom->Text(), "CAMBIADO");
        EXPECT_FALSE(v.barra.Insertar);
        EXPECT_FALSE(v.barra.EstaLeyendo());
    }
}

TYPED_TEST(Grabacion, VetosCamposObligatoriosYClaveVacia) {
    auto& v = this->ventana;
    this->Abrir("1T");
    const QString antes = this->Estado();
    v.barra.OnAntesdeGrabar = [&](bool& no) { no = true; };
    v.nom->SetValor("VETADO");
    EXPECT_FALSE(v.barra.Grabacion());
    EXPECT_EQ(this->Estado(), antes);
    EXPECT_TRUE(this->dialogos.llamadas().isEmpty());
    EXPECT_EQ(v.nom->Text(), "VETADO");

    v.barra.OnAntesdeGrabar = nullptr;
    v.nom->Obligatorio = true;
    v.nom->SetValor("");
    v.registro.clear();
    EXPECT_FALSE(v.barra.Grabacion());
    EXPECT_EQ(this->dialogos.avisos(), QStringList{kFaltanDatos});
    EXPECT_EQ(v.registro, QStringList{"Foco NOM"});
    v.nom->Obligatorio = false;

    // The key of a new record is refused empty, with the focus on it.
    v.barra.Inicializar();
    VentanaModelos::Teclear(v.ano, "2025");
    v.nom->SetValor("SIN CLAVE");
    this->dialogos.limpiar();
    v.registro.clear();
    EXPECT_FALSE(v.barra.Grabacion());
    EXPECT_EQ(this->dialogos.avisos(), QStringList{QString::fromUtf8(kFaltaClave) + "|" + kEscribaClave});
    EXPECT_EQ(v.registro, QStringList{"Foco EMP"});
    EXPECT_EQ(this->Estado(), antes);
}

TYPED_TEST(Grabacion, BorrarPreguntaVetaYReleeLasClaves) {
    auto& v = this->ventana;
    QStringList eventos;
    v.barra.OnBorrar = [&] { eventos << "OnBorrar"; };
    v.barra.OnDespuesdeBorrar = [&] { eventos << "OnDespuesdeBorrar"; };
    this->Abrir("1T");
    const QString antes = this->Estado();
    this->dialogos.responder({false});
    EXPECT_FALSE(v.barra.BorradoMaestro(true));
    EXPECT_EQ(this->dialogos.preguntas(), QStringList{QString::fromUtf8(kConfirmarBorrado)});
    v.barra.OnAntesdeBorrar = [](bool& no) { no = true; };
    EXPECT_FALSE(v.barra.BorradoMaestro(false));
    EXPECT_EQ(this->Estado(), antes);
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_EQ(v.nom->Text(), "ALFA SL");

    v.barra.OnAntesdeBorrar = nullptr;
    this->dialogos.responder({true});
    ASSERT_TRUE(v.barra.BorradoMaestro(true));
    EXPECT_EQ(eventos, (QStringList{"OnBorrar", "OnDespuesdeBorrar"}));
    EXPECT_EQ(this->entorno.Contar("001005"), 0);
    EXPECT_EQ(this->entorno.Contar("001008"), 0);
    EXPECT_EQ(this->Auditoria(), QStringList{"1,20250303,545,4,001,2,QBXIMP,5,2025,3,1T,,,"});
    EXPECT_EQ(v.ano->Valor().toInt(), 2025);
    EXPECT_EQ(v.emp->Valor().toInt(), 3);
    EXPECT_EQ(v.per->Text(), "");
    EXPECT_TRUE(v.barra.Insertar);
    EXPECT_FALSE(v.barra.BorrarActivo);
}

TYPED_TEST(Grabacion, BorrarSinElMaestroYFalloDelBorrado) {
    auto& v = this->ventana;
    this->Abrir("1T");
    v.barra.NoBorrarMaestro = true;
    ASSERT_TRUE(v.barra.BorradoMaestro(false));
    EXPECT_EQ(this->entorno.Contar("001005"), 1);
    EXPECT_EQ(this->entorno.Contar("001008"), 0);
    EXPECT_EQ(this->Auditoria().size(), 1);

    // A failure after the record was deleted leaves it stored.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(8, {2025, 3, 1}, {"IMP"}, {5.0}));
    v.barra.NoBorrarMaestro = false;
    VentanaModelos::Teclear(v.per, "1T");
    const QString antes = this->Estado();
    v.barra.OnBorrar = [] { throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo forzado"); };
    EXPECT_FALSE(v.barra.BorradoMaestro(false));
    EXPECT_EQ(this->Estado(), antes);
    EXPECT_TRUE(this->dialogos.avisos().last().startsWith(kBorradoFallido));
    EXPECT_EQ(v.nom->Text(), "ALFA SL");
}

TYPED_TEST(Grabacion, DerechosDentroDeGrabarYBorrar) {
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(45013, {4, "QBXIMP", 5}, {"GRA", "BOR"}, {"*", "*"}));
    auto& v = this->ventana;
    this->Abrir("1T");
    const QString antes = this->Estado();
    // The buttons were built before the rights changed: the save and the
    // delete read them again themselves.
    v.nom->SetValor("SIN DERECHO");
    EXPECT_FALSE(v.barra.Grabacion());
    EXPECT_FALSE(v.barra.BorradoMaestro(false));
    EXPECT_EQ(this->dialogos.avisos(), (QStringList{kSinDerechoGrabar, kSinDerechoBorrar}));
    EXPECT_EQ(this->Estado(), antes);
    // Nobody signed in while users exist: nothing is allowed.
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(45002, {4}, {"NOM"}, {"ANA"}));
    this->entorno.app().NumeroUsuario = -1;
    EXPECT_FALSE(v.barra.Grabacion());
    EXPECT_EQ(this->Estado(), antes);
}

TYPED_TEST(Grabacion, LaTeclaDeBorrarEnUnaLineaBorraLaLinea) {
    auto& v = this->ventana;
    int borradosMaestro = 0;
    v.barra.BorradoMaestro = [&](bool) { return ++borradosMaestro > 0; };
    this->Abrir("1T");
    TLogicaBarra detalle{2};
    TLogicaEntrada lin;
    lin.Barra = 2;
    lin.Field = "LIN";
    lin.SetTipo(TEntradaTipo::Entero);
    lin.LocalizadorBarra = [&](int) -> TBarraControles* { return &detalle; };
    detalle.AnadirControl(&lin);
    detalle.SetCampoClave(1, &lin);
    detalle.TipoBarra = TiposdeBarra::Detalle1;
    detalle.BarraRelacionada1 = &v.barra;
    detalle.Botones = QStringList(36);
    detalle.Botones[0] = "1*";
    detalle.Botones[1] = "2*";
    detalle.Botones[20] = "Diskette*Grabar";
    detalle.Botones[21] = "Borrado*Borrar línea";
    detalle.ConstruirBarradeBotones();
    int lineasBorradas = 0;
    detalle.BorrarLinea = [&] { ++lineasBorradas; };
    v.barra.HayModificacion = false;
    EXPECT_TRUE(detalle.SetOnTeclado(kVkF1 + 1, false)); // the delete key (F2)
    EXPECT_EQ(lineasBorradas, 1);
    EXPECT_EQ(borradosMaestro, 0);
    EXPECT_TRUE(v.barra.HayModificacion);
    detalle.PulsarBoton(2);
    EXPECT_EQ(lineasBorradas, 2);
    EXPECT_EQ(borradosMaestro, 0);
    EXPECT_EQ(this->entorno.Contar("001005"), 1);
}

TYPED_TEST(Grabacion, DespuesDeGrabarElGridMuestraLasClavesYSeSitua) {
    auto& v = this->ventana;
    ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2025, 4, "1T"}, {"NOM"}, {"OTRA"}));
    v.barra.TieneGrid = true;
    v.barra.ColumnasGrid = {"PER", "NOM"};
    v.barra.Inicializado = false;
    v.barra.Inicializar();
    this->Abrir("3T");
    v.nom->SetValor("TERCERO");
    ASSERT_TRUE(v.barra.Grabacion());
    TModeloGrid* m = v.barra.ModeloGrid();
    ASSERT_EQ(m->rowCount(), 2); // company 3 only, ordered by the keys
    EXPECT_EQ(m->data(m->index(v.barra.FilaGrid, 0)).toString().trimmed(), "3T");
    EXPECT_EQ(m->data(m->index(v.barra.FilaGrid, 1)).toString().trimmed(), "TERCERO");
}

TYPED_TEST(Grabacion, CodigoNumeradoDespuesDeGrabarPreparaElSiguiente) {
    // File 8: year, company and a numbered line.
    TLogicaBarra barra{1};
    TLogicaEntrada ano, emp, lin, imp;
    QStringList eventos;
    for (TLogicaEntrada* c : {&ano, &emp, &lin, &imp}) {
        c->Barra = 1;
        c->SetTipo(TEntradaTipo::Entero);
        c->LocalizadorBarra = [&](int) -> TBarraControles* { return &barra; };
        barra.AnadirControl(c);
    }
    imp.SetTipo(TEntradaTipo::Importe);
    ano.Field = "ANO";
    emp.Field = "EMP";
    lin.Field = "LIN";
    imp.Field = "IMP";
    barra.Fichero = 8;
    barra.Ultimo = true;
    barra.SetCampoClave(1, &ano);
    barra.SetCampoClave(2, &emp);
    barra.SetCampoClave(3, &lin);
    barra.OnDespuesdeLeer = [&] { eventos << "OnDespuesdeLeer"; };
    barra.OnDespuesdeGrabar = [&] { eventos << "OnDespuesdeGrabar"; };
    barra.Inicializar();
    VentanaModelos::Teclear(&ano, "2025");
    VentanaModelos::Teclear(&emp, "3");
    ASSERT_EQ(lin.Valor().toInt(), 4);
    imp.SetValor(12.5);
    eventos.clear();
    ASSERT_TRUE(barra.Grabacion());
    EXPECT_EQ(eventos, (QStringList{"OnDespuesdeLeer", "OnDespuesdeGrabar"}));
    EXPECT_EQ(ano.Valor().toInt(), 2025);
    EXPECT_EQ(emp.Valor().toInt(), 3);
    EXPECT_EQ(lin.Valor().toInt(), 5);
    EXPECT_TRUE(barra.Insertar);
    ASSERT_TRUE(AccesoDatos().BuscarClave(8, {2025, 3, 4}));
    EXPECT_EQ(this->Leer(8, "IMP").toDouble(), 12.5);
}

// The common set in a database of its own, as installed: the audit row
// has its transaction there, ended with the record's.
class GrabacionComunAparte : public Grabacion<MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Grabacion<MotorSet>::SetUp());
        ASSERT_TRUE(AbrirConexionSQLite("comun_aparte", entorno.ruta("QBX.sqlite")).isEmpty());
        for (int n : {45002, 45013, 45015})
            ASSERT_NO_FATAL_FAILURE(CrearTabla("comun_aparte", Catalogo(), n, "QBX"));
        TablaFicheros().CerrarTodos();
        entorno.app().ConexionQBX = "comun_aparte";
    }
    void TearDown() override {
        TablaFicheros().CerrarTodos();
        CerrarConexion("comun_aparte");
        Grabacion<MotorSet>::TearDown();
    }
    int FilasAuditoria() {
        QSqlQuery q(QSqlDatabase::database("comun_aparte"));
        return q.exec("SELECT COUNT(*) FROM \"QBX015\"") && q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_F(GrabacionComunAparte, LaAuditoriaVaALaBaseComunYSuFalloNoGrabaNada) {
    Abrir("1T");
    ventana.nom->SetValor("PRIMERO");
    ASSERT_TRUE(ventana.barra.Grabacion());
    EXPECT_EQ(FilasAuditoria(), 1);
    EXPECT_EQ(Auditoria(), QStringList{}); // none in the set's own database
    Abrir("1T");
    const QString antes = Estado();
    ventana.nom->SetValor("SEGUNDO");
    QSqlQuery q(QSqlDatabase::database("comun_aparte"));
    ASSERT_TRUE(q.exec("DROP TABLE \"QBX015\""));
    TablaFicheros().CerrarFichero(45015);
    EXPECT_FALSE(ventana.barra.Grabacion());
    EXPECT_EQ(Estado(), antes);
    EXPECT_TRUE(dialogos.avisos().last().startsWith(kGrabacionFallida));
}

// A window that writes its own rows (the returns) goes through the same
// transactions: the record and its audit row are stored together, and a
// write that fails leaves neither.
TEST_F(GrabacionComunAparte, LasEscriturasPropiasYSuAuditoriaVanJuntas) {
    const struct {
        bool falla;
        int filasAuditoria;
        bool grabado;
    } casos[] = {{false, 1, true}, {true, 0, false}};
    int lineas = 10;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.falla ? "falla" : "graba");
        QSqlQuery borrar(QSqlDatabase::database("comun_aparte"));
        ASSERT_TRUE(borrar.exec("DELETE FROM \"QBX015\""));
        ++lineas;
        bool lanzado = false;
        try {
            const QString sinAuditoria = ventana.barra.GrabarConAuditoria(1, 8, {"2025", "3", QString::number(lineas)}, [&] {
                ASSERT_TRUE(AccesoDatos().AltaRegistroValores(8, {2025, 3, lineas}, {"IMP"}, {5.0}));
                if (c.falla)
                    RechazarDatos(QStringLiteral("fallo de prueba"));
            });
            EXPECT_TRUE(sinAuditoria.isEmpty()) << sinAuditoria.toStdString();
        } catch (const TErrorDatos&) {
            lanzado = true;
        }
        EXPECT_EQ(lanzado, c.falla);
        EXPECT_EQ(FilasAuditoria(), c.filasAuditoria);
        EXPECT_EQ(Estado().contains(QString("L 2025/3/%1 5").arg(lineas)), c.grabado);
    }
}

// The common file is attached for the save only: a common file replaced
// afterwards (a restored backup) is never written through the old one.
TEST_F(GrabacionComunAparte, LaBaseComunSoloQuedaAdjuntaDuranteLaGrabacion) {
    auto adjuntas = [this] {
        QStringList r;
        QSqlQuery q(entorno.db());
        q.exec("PRAGMA database_list");
        while (q.next())
            r << q.value(1).toString();
        return r;
    };
    QStringList durante;
    ventana.barra.OnGrabar = [&] { durante = adjuntas(); };
    Abrir("1T");
    ventana.nom->SetValor("PRIMERO");
    ASSERT_TRUE(ventana.barra.Grabacion());
    EXPECT_TRUE(durante.contains("qbxcomun"));
    EXPECT_FALSE(adjuntas().contains("qbxcomun"));
    EXPECT_EQ(FilasAuditoria(), 1);
}

// Workstations in processes of their own (qbx_bar_grabador).
template <typename M> class Puestos : public Grabacion<M> {
protected:
    void TearDown() override {
        if (!comun_.ruta.isEmpty()) {
            TablaFicheros().CerrarTodos();
            CerrarConexion("puestos_comun");
            if (M::tipo == 12)
                platform::borrarBaseFirebird(comun_);
        }
        Grabacion<M>::TearDown();
    }

    QStringList Argumentos(int empresa, int veces) {
        const QString base = M::tipo == 12 ? this->entorno.firebird().ruta : this->entorno.ruta("001.sqlite");
        QStringList r{QString::number(M::tipo), base, QString::number(empresa), QString::number(veces)};
        if (!comun_.ruta.isEmpty())
            r << comun_.ruta;
        return r;
    }

    // The common set in a database of its own, as installed: the
    // workstations write their audit rows there.
    void ComunAparte() {
        comun_ = M::tipo == 12 ? baseNuevaFirebird("comun") : platform::ConexionFirebird{};
        if (M::tipo == 11)
            comun_.ruta = this->entorno.ruta("QBX.sqlite");
        const QString e = M::tipo == 12 ? AbrirConexionFirebird("puestos_comun", comun_, true)
                                        : AbrirConexionSQLite("puestos_comun", comun_.ruta);
        ASSERT_TRUE(e.isEmpty()) << e.toStdString();
        for (int n : {45002, 45013, 45015})
            ASSERT_NO_FATAL_FAILURE(CrearTabla("puestos_comun", Catalogo(), n, "QBX"));
        // This workstation too: what it moves or reads goes to that database.
        TablaFicheros().CerrarTodos();
        this->entorno.app().ConexionQBX = "puestos_comun";
    }

    // A killed workstation's attachments leave the server once the server
    // has ended their transactions: a commit it sent before it died has
    // landed by then, or never will. Until then the next round (or the
    // check) could read the record before that commit and write over it.
    void EsperarFinDelPuesto(qint64 pid) {
        if (M::tipo != 12)
            return;
        QStringList conexiones{this->entorno.conexion()};
        if (!comun_.ruta.isEmpty())
            conexiones << "puestos_comun";
        for (const QString& c : conexiones) {
            QElapsedTimer reloj;
            reloj.start();
            for (;;) {
                QSqlQuery q(QSqlDatabase::database(c));
                ASSERT_TRUE(q.exec("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$REMOTE_PID = " +
                                   QString::number(pid)))
                    << q.lastError().text().toStdString();
                ASSERT_TRUE(q.next());
                if (q.value(0).toInt() == 0)
                    break;
                ASSERT_LT(reloj.elapsed(), 60000) << "the killed workstation is still attached";
                QThread::msleep(20);
            }
        }
    }

    // The audit rows of user `usuario` in the common database apart.
    int AuditoriaAparte(int usuario) {
        QSqlQuery q(QSqlDatabase::database("puestos_comun"));
        return q.exec("SELECT COUNT(*) FROM \"QBX015\" WHERE USU = " + QString::number(usuario)) && q.next()
                   ? q.value(0).toInt()
                   : -1;
    }

    // Kills a workstation in the middle of its saves, round after round:
    // each time the record and its lines tell one version, never older than
    // the one before, with as many audit rows.
    void MatarMientrasGraba(int rondas) {
        int anterior = 0;
        int matados = 0;
        for (int ronda = 0; ronda < rondas; ++ronda) {
            QProcess p;
            p.start(QBX_GRABADOR, Argumentos(3, -1));
            ASSERT_TRUE(p.waitForStarted());
            const qint64 pid = p.processId();
            // Killed while it saves, not while it starts.
            while (p.state() == QProcess::Running && !p.canReadLine())
                p.waitForReadyRead(100);
            QThread::msleep(QRandomGenerator::global()->bounded(30, M::tipo == 12 ? 500 : 250));
            if (p.state() == QProcess::Running) {
                p.kill(); // SIGKILL
                ++matados;
            }
            ASSERT_TRUE(p.waitForFinished());
            ASSERT_EQ(p.exitStatus(), QProcess::CrashExit) << p.readAllStandardError().toStdString();
            ASSERT_NO_FATAL_FAILURE(EsperarFinDelPuesto(pid));
            SCOPED_TRACE(ronda);
            const int version = VersionEntera(3);
            ASSERT_GE(version, anterior);
            anterior = version;
        }
        EXPECT_EQ(matados, rondas);
        EXPECT_GT(anterior, 20); // the loop did save, many times
    }

    // The version of record 2025/<empresa>/"1T" read on a connection of its
    // own, as a workstation opening the set would: the name, the amount, the
    // ten lines and the audit rows must all tell the same version (0: the
    // record as the fixture stored it).
    int VersionEntera(int empresa) {
        const QString c = "comprobacion";
        const QString e = M::tipo == 12 ? AbrirConexionFirebird(c, this->entorno.firebird(), false)
                                        : AbrirConexionSQLite(c, this->entorno.ruta("001.sqlite"));
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        // The audit rows a killed save left in the set move to the common
        // set, as at the open of the set.
        if (!comun_.ruta.isEmpty()) {
            EXPECT_EQ(MoverAuditoriaPendiente(AccesoDatos()), "");
        }
        int version = -1;
        {
            // One snapshot for every read: a commit the server finishes
            // between two reads is not taken for a mix.
            QSqlDatabase db = QSqlDatabase::database(c);
            EXPECT_TRUE(db.transaction());
            QSqlQuery q(db);
            if (M::tipo == 11) {
                EXPECT_TRUE(q.exec("PRAGMA integrity_check") && q.next());
                EXPECT_EQ(q.value(0).toString(), "ok");
            }
            const QString emp = QString::number(empresa);
            EXPECT_TRUE(q.exec("SELECT NOM, IMP FROM \"001005\" WHERE ANO = 2025 AND EMP = " + emp));
            EXPECT_TRUE(q.next());
            const QString nom = q.value(0).toString().trimmed();
            const double imp = q.value(1).toDouble();
            QList<double> importes;
            q.exec("SELECT IMP FROM \"001008\" WHERE ANO = 2025 AND EMP = " + emp + " ORDER BY LIN");
            while (q.next())
                importes << q.value(0).toDouble();
            q.exec("SELECT COUNT(*) FROM \"QBX015\" WHERE USU = " + emp);
            q.next();
            const int auditoria = comun_.ruta.isEmpty() ? q.value(0).toInt() : AuditoriaAparte(empresa);
            if (TablasDeConexion(db).contains("001815")) {
                EXPECT_TRUE(q.exec("SELECT COUNT(*) FROM \"001815\""));
                EXPECT_TRUE(q.next());
                EXPECT_EQ(q.value(0).toInt(), 0) << "audit rows left pending";
            }
            if (nom == "ALFA SL") {
                EXPECT_EQ(imp, 1234.5);
                EXPECT_EQ(importes, (QList<double>{10, 20, 30}));
                EXPECT_EQ(auditoria, 0);
                version = 0;
            } else {
                version = nom.mid(1).toInt();
                EXPECT_EQ(nom, "V" + QString::number(version));
                EXPECT_EQ(imp, version) << nom.toStdString();
                EXPECT_EQ(importes, QList<double>(10, version)) << nom.toStdString();
                EXPECT_EQ(auditoria, version) << nom.toStdString();
            }
            q.finish();
            db.rollback();
        }
        CerrarConexion(c);
        return version;
    }

    platform::ConexionFirebird comun_; // ruta empty: the set's database holds the common set
};
TYPED_TEST_SUITE(Puestos, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(Puestos, MatadoMientrasGrabaDejaCadaRegistroViejoONuevo) { this->MatarMientrasGraba(100); }

// The common set in a database of its own: on SQLite the set's connection
// attaches it, on Firebird the audit row waits in the set's database; either
// way the record and its audit row are committed together.
template <typename M> class PuestosComunAparte : public Puestos<M> {};
TYPED_TEST_SUITE(PuestosComunAparte, MotoresSetYFirebird, NombresMotores);

TYPED_TEST(PuestosComunAparte, MatadoMientrasGrabaNoDejaRegistroSinAuditoria) {
    ASSERT_NO_FATAL_FAILURE(this->ComunAparte());
    this->MatarMientrasGraba(100);
}

// The common set in a Firebird database of its own, in this process: the
// audit row waits in the set's database until the common set takes it.
class AuditoriaPendienteFirebird : public Puestos<MotorFirebird> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Puestos<MotorFirebird>::SetUp());
        ASSERT_NO_FATAL_FAILURE(ComunAparte());
    }
    int Contar(const QString& conexion, const QString& tabla) {
        QSqlQuery q(QSqlDatabase::database(conexion));
        return q.exec("SELECT COUNT(*) FROM \"" + tabla + "\"") && q.next() ? q.value(0).toInt() : -1;
    }
    int Pendientes() { return Contar(entorno.conexion(), "001815"); }
    QStringList AuditoriaComun() {
        QStringList s;
        QSqlQuery q(QSqlDatabase::database("puestos_comun"));
        q.exec("SELECT COD, USU, OPE, CLA3 FROM \"QBX015\" ORDER BY COD");
        while (q.next())
            s << QString("%1,%2,%3,%4").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                     .arg(q.value(3).toString().trimmed());
        return s;
    }
    bool Grabar(const QString& per, const QString& nombre) {
        Abrir(per);
        ventana.nom->SetValor(nombre);
        return ventana.barra.Grabacion();
    }
};

TEST_F(AuditoriaPendienteFirebird, LaAuditoriaEsperaEnElConjuntoHastaQueLaBaseComunLaRecibe) {
    ASSERT_TRUE(Grabar("1T", "PRIMERO"));
    EXPECT_EQ(AuditoriaComun(), QStringList{"1,4,1,1T"});
    EXPECT_EQ(Pendientes(), 0);
    EXPECT_TRUE(dialogos.avisos().isEmpty());

    // A save that fails leaves neither the record nor its audit row.
    ventana.barra.OnGrabar = [] { throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo forzado"); };
    EXPECT_FALSE(Grabar("2T", "FALLIDO"));
    ventana.barra.OnGrabar = nullptr;
    EXPECT_FALSE(AccesoDatos().BuscarClave(5, {2025, 3, "2T"}));
    EXPECT_EQ(Pendientes(), 0);
    EXPECT_EQ(AuditoriaComun().size(), 1);

    // The common audit file unreachable: the record is stored and reported
    // as such, its audit row waits in the set.
    TablaFicheros().CerrarFichero(45015);
    {
        QSqlQuery q(QSqlDatabase::database("puestos_comun"));
        ASSERT_TRUE(q.exec("DROP TABLE \"QBX015\"")) << q.lastError().text().toStdString();
    }
    dialogos.limpiar();
    ASSERT_TRUE(Grabar("2T", "SEGUNDO"));
    ASSERT_EQ(dialogos.avisos().size(), 1);
    EXPECT_TRUE(dialogos.avisos()[0].startsWith(kAuditoriaNoAnotada));
    ASSERT_TRUE(AccesoDatos().BuscarClave(5, {2025, 3, "2T"}));
    EXPECT_EQ(Leer(5, "NOM").toString(), "SEGUNDO");
    EXPECT_EQ(Pendientes(), 1);

    // The next save moves it first, then its own.
    ASSERT_NO_FATAL_FAILURE(CrearTabla("puestos_comun", Catalogo(), 45015, "QBX"));
    TablaFicheros().CerrarFichero(45015);
    dialogos.limpiar();
    ASSERT_TRUE(Grabar("3T", "TERCERO"));
    EXPECT_TRUE(dialogos.avisos().isEmpty());
    EXPECT_EQ(AuditoriaComun(), (QStringList{"1,4,1,2T", "2,4,1,3T"}));
    EXPECT_EQ(Pendientes(), 0);
    EXPECT_EQ(Contar("puestos_comun", "QBX815"), 0);
}

// A move stopped after the common set's commit and before the row left the
// set is done again without writing the row twice.
TEST_F(AuditoriaPendienteFirebird, UnTrasladoInterrumpidoNoDuplicaLaFila) {
    struct Caso {
        const char* nombre;
        bool anotadaEnComun; // the move had committed the row there
        QStringList auditoria;
    };
    const std::vector<Caso> casos = {
        {"sin trasladar", false, {"1,4,1,1T", "2,4,1,9T"}},
        {"trasladada antes de la interrupción", true, {"1,4,1,1T", "2,4,1,9T"}},
    };
    ASSERT_TRUE(Grabar("1T", "PRIMERO")); // creates the tables
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        QSqlQuery comun(QSqlDatabase::database("puestos_comun"));
        ASSERT_TRUE(comun.exec("DELETE FROM \"QBX015\" WHERE COD > 1"));
        QSqlQuery set(entorno.db());
        ASSERT_TRUE(set.prepare("INSERT INTO \"001815\" (ID, FEC, HOR, USU, BDAT, OPE, APL, FIC, CLA1, CLA2, "
                                "CLA3) VALUES ('X1', '20250303', '545', '4', '001', '1', 'QBXIMP', '5', "
                                "'2025', '3', '9T')"));
        ASSERT_TRUE(set.exec()) << set.lastError().text().toStdString();
        if (c.anotadaEnComun) {
            ASSERT_TRUE(comun.exec("INSERT INTO \"QBX815\" (ID) VALUES ('X1')"));
            TablaFicheros().CerrarFichero(45015);
            ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
                45015, {2}, {"FEC", "HOR", "USU", "BDAT", "OPE", "APL", "FIC", "CLA1", "CLA2", "CLA3"},
                {20250303, 545, 4, "001", 1, "QBXIMP", 5, "2025", "3", "9T"}));
        }
        EXPECT_EQ(MoverAuditoriaPendiente(AccesoDatos()), "");
        EXPECT_EQ(AuditoriaComun(), c.auditoria);
        EXPECT_EQ(Pendientes(), 0);
        EXPECT_EQ(Contar("puestos_comun", "QBX815"), 0);
        // Nothing left: a second move changes nothing.
        EXPECT_EQ(MoverAuditoriaPendiente(AccesoDatos()), "");
        EXPECT_EQ(AuditoriaComun(), c.auditoria);
    }
}

// One workstation leaves its grid half read (more rows than one page, only
// the first shown); another one's save goes through at once.
TYPED_TEST(Puestos, UnGridAMedioLeerNoDetieneLaGrabacionDeOtroPuesto) {
    for (int e = 100; e < 400; ++e)
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(5, {2024, e, "1T"}, {"NOM"}, {"OTRA"}));
    TLogicaBarra& barra = this->ventana.barra;
    barra.TieneGrid = true;
    barra.ColumnasGrid = {"EMP", "NOM"};
    barra.ColumnaOrdenacion = 1;
    barra.VisualizarTodos = true;
    barra.Inicializado = false;
    barra.Inicializar();
    barra.AcotarFichero(1);
    TModeloGrid* m = barra.ModeloGrid();
    ASSERT_EQ(m->rowCount(), TModeloGrid::kFilasPorBloque);
    ASSERT_TRUE(m->canFetchMore());
    EXPECT_EQ(m->data(m->index(0, 0)).toInt(), 3);
    QProcess p;
    p.start(QBX_GRABADOR, this->Argumentos(3, 1));
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(this->VersionEntera(3), 1);
    // The grid still reads on, past its first page.
    while (m->canFetchMore())
        m->fetchMore();
    ASSERT_EQ(m->rowCount(), 301);
    EXPECT_EQ(m->data(m->index(300, 0)).toInt(), 399);
}

TYPED_TEST(Puestos, LaAuditoriaDeDosPuestosALaVezNoSePisa) {
    QProcess a, b;
    a.start(QBX_GRABADOR, this->Argumentos(3, 30));
    b.start(QBX_GRABADOR, this->Argumentos(4, 30));
    for (QProcess* p : {&a, &b}) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
    }
    EXPECT_EQ(this->VersionEntera(3), 30);
    EXPECT_EQ(this->VersionEntera(4), 30);
    QSqlQuery q(this->entorno.db());
    ASSERT_TRUE(q.exec("SELECT COUNT(*), COUNT(DISTINCT COD), MIN(COD), MAX(COD) FROM \"QBX015\""));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 60);
    EXPECT_EQ(q.value(1).toInt(), 60);
    EXPECT_EQ(q.value(2).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 60);
}

// Another program saves the record this window shows; this window then
// changes the amount alone and saves. The save asks, with no transaction
// open (a third program saves meanwhile), and does what the user chose:
// writes this window's record over the other's, reads the stored one
// again, or keeps the window's changes without writing.
TYPED_TEST(Puestos, UnaGrabacionDeOtroProgramaNoSePierdeSinPreguntar) {
    struct Caso {
        const char* nombre;
        QList<bool> respuestas;
        bool grabado;
        QString nomGuardado, nomVentana;
        double impGuardado, impVentana;
    };
    const Caso casos[] = {
        {"sobrescribir", {true}, true, "ALFA SL", "", 99, 0},
        {"volver a leer", {false, true}, false, "V1", "V1", 1, 1},
        {"ninguna", {false, false}, false, "V1", "ALFA SL", 1, 99},
    };
    auto& v = this->ventana;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_EQ(AccesoDatos().ModificarRegistroValores(5, {2025, 3, "1T"}, {"NOM", "IMP"},
                                                         {"ALFA SL", 1234.5}),
                  1);
        v.barra.Inicializar();
        this->Abrir("1T");
        ASSERT_EQ(v.nom->Text(), "ALFA SL");
        QProcess otro;
        otro.start(QBX_GRABADOR, this->Argumentos(3, 1));
        ASSERT_TRUE(otro.waitForFinished(60000));
        ASSERT_EQ(otro.exitCode(), 0) << otro.readAllStandardError().toStdString();
        VentanaModelos::Teclear(v.imp, "99");

        pruebas::DialogosAlPreguntar preguntas_;
        for (bool r : c.respuestas)
            preguntas_.responder({r});
        int tercero = -1;
        QString errorTercero;
        preguntas_.alPreguntar = [&] {
            QProcess p;
            p.start(QBX_GRABADOR, this->Argumentos(4, 1));
            p.waitForFinished(60000);
            tercero = p.exitCode();
            errorTercero = QString::fromUtf8(p.readAllStandardError());
        };
        EXPECT_EQ(v.barra.Grabacion(), c.grabado);
        const QStringList preguntas = preguntas_.preguntas();
        ASSERT_EQ(preguntas.size(), c.respuestas.size());
        EXPECT_EQ(preguntas[0], QString::fromUtf8(kRegistroCambiado) + "|" +
                                    QString::fromUtf8(kSobrescribirRegistro));
        if (preguntas.size() > 1) {
            EXPECT_EQ(preguntas[1],
                      QString::fromUtf8(kReleerRegistro) + "|" +
                          QString::fromUtf8("Se perderán los cambios hechos en esta ventana"));
        }
        EXPECT_EQ(tercero, 0) << errorTercero.toStdString();
        ASSERT_TRUE(AccesoDatos().BuscarClave(5, {2025, 3, "1T"}));
        EXPECT_EQ(this->Leer(5, "NOM").toString().trimmed(), c.nomGuardado);
        EXPECT_EQ(this->Leer(5, "IMP").toDouble(), c.impGuardado);
        EXPECT_EQ(v.nom->Text(), c.nomVentana);
        EXPECT_EQ(v.imp->Valor().toDouble(), c.impVentana);
    }
}

} // namespace
