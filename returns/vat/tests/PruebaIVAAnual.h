#pragma once
// What the tests of the windows of returns 308, 309 and 311 share: the
// installation's tables of the companies, of the control of returns, of
// the parameters and of the return on the test engine, company 15 (a
// natural person with its address, paying by a charge to its agency
// account) as the active company, the agency folder, and the window opened
// on a given day as the factory shows it, driven as a user does.

#include "app/Aplicacion.h"
#include "app/ParametrosActual.h"
#include "bar/BarraQt.h"
#include "bar/tests/CamposVentana.h"
#include "common/MostrarPDF.h"
#include "platform/testsupport/Pdf.h"
#include "shell/PanelBarra.h"
#include "companies/EmpresaActual.h"
#include "controls/EntradaQt.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "returns/comun/NucleoModeloAntiguo.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace pruebas::anual {

inline constexpr const char* kIBANIVA = "ES9121000418450200051332";
// The same account as the older designs file it, and as a page shows it.
inline constexpr const char* kCCCIVA = "21000418450200051332";
inline constexpr const char* kCCCIVAPuntos = "2100.0418.45.0200051332";

inline void Teclear(TEntrada* e, const QString& texto) {
    ASSERT_NE(e, nullptr);
    Enfocar(e);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr) << e->objectName().toStdString();
    ASSERT_TRUE(e->isAncestorOf(foco)) << e->objectName().toStdString();
    TeclearYSalir(foco, texto);
}

inline void Pulsar(QWidget* w) {
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    QApplication::processEvents();
}

// An option of a panel's bar, chosen with the mouse.
inline void ElegirEnPanel(QWidget* panel, const QString& opcion) {
    Pulsar(panel);
    TBarraConfigurable* barra = TBarraConfigurable::Abierta();
    ASSERT_NE(barra, nullptr);
    QWidget* elegida = nullptr;
    for (QWidget* o : barra->Opciones())
        if (o->isVisibleTo(barra))
            for (QLabel* l : o->findChildren<QLabel*>())
                if (l->text() == opcion)
                    elegida = o;
    ASSERT_NE(elegida, nullptr) << opcion.toStdString();
    Pulsar(elegida);
}

// The PDF files that `accion` shows, each kept in the temporary folder as
// `copia` (when given) to be looked at.
template <typename F> QStringList PdfMostrados(F&& accion, const QString& copia = {}) {
    QStringList mostrados;
    const TMostrarPDF visor = InstalarMostrarPDF([&](const TDatosVisorPDF& d) {
        mostrados << d.FicheroPDF;
        return 0;
    });
    accion();
    InstalarMostrarPDF(visor);
    if (!copia.isEmpty() && !mostrados.isEmpty()) {
        QFile::remove(QDir::temp().filePath(copia));
        QFile::copy(mostrados.first(), QDir::temp().filePath(copia));
    }
    return mostrados;
}

inline QByteArray Contenido(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

template <typename M, int Tabla> class TPruebaIVAAnual : public TPruebaMotor<M> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<M>::SetUp());
        for (int f : {kFicheroEmpresas, kFicheroControlModelos, 10, Tabla})
            ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(this->entorno.conexion(), f));
        ASSERT_TRUE(AccesoDatos().AltaRegistroValores(
            kFicheroEmpresas, {15},
            {"NIF", "COMPLE", "NOM", "PERFIS", "MODPAG", "CCC", "TIPEMP", "CODADM", "LET", "EMAIL", "VIA", "DIR",
             "NUM", "ESC", "PIS", "PUE", "POS", "POB", "PRO", "TEL", "NOMREP"},
            {"12345678Z", "GARCIA PEREZ, JUAN", "GARCIA PEREZ", "JUAN", kPagoAdeudo, kIBANIVA, 1, 46001, "GARC",
             "juan@example.com", "CL", "MAYOR", "12", "A", "3", "B", 46002, "VALENCIA", "VALENCIA", "961234567",
             "JUAN GARCIA"}));
        EmpresaGrabada(15);
        TAplicacion* a = ObtenerAplicacion();
        ASSERT_NE(a, nullptr);
        a->EmpresaActual = 15;
        a->DiscoPrograma = QBX_SOURCE_DIR;
        a->RutaRaiz = "/install";
        ASSERT_TRUE(carpeta.isValid());
        ParametrosActual().RutaFicherosAEAT = carpeta.path() + "/";
        ParametrosActual().AnoTrimestrales = 2016;
        ParametrosActual().AnoAnuales = 2016;
        ParametrosActual().AnoMensuales = 2016;
    }
    void TearDown() override {
        ParametrosActual().RutaFicherosAEAT.clear();
        ParametrosActual().AnoTrimestrales = 0;
        ParametrosActual().AnoAnuales = 0;
        ParametrosActual().AnoMensuales = 0;
        ParametrosActual().PasoParametros = 0;
        TPruebaMotor<M>::TearDown();
    }
    void Empresa(const QStringList& campos, const QVariantList& valores) {
        ASSERT_TRUE(AccesoDatos().ModificarRegistroValores(kFicheroEmpresas, {15}, campos, valores));
        EmpresaGrabada(15);
    }
    // The window on the day given, shown and active, its first activation
    // run; the options it opens go to `abiertas`.
    template <class W> std::unique_ptr<W> Abrir(QDate hoy = QDate(2016, 7, 18)) {
        auto w = std::make_unique<W>(nullptr, [hoy] { return hoy; });
        w->AbrirOpcion = [this](int o) { abiertas << o; };
        w->show();
        QApplication::setActiveWindow(w.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QApplication::processEvents();
        QApplication::processEvents();
        return w;
    }
    QStringList Ficheros() const { return QDir(carpeta.path()).entryList(QDir::Files); }
    QByteArray Escrito(const QString& nombre) const { return Contenido(QDir(carpeta.path()).filePath(nombre)); }
    QString Avisos() const { return dialogos.avisos().join('\n'); }

    QTemporaryDir carpeta;
    platform::DialogosGuion dialogos;
    QList<int> abiertas;
};

} // namespace pruebas::anual
