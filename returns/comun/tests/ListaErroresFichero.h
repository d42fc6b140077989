#pragma once
// The error list of an agency file as the user meets it: a return's file
// road whose writer reports errors is run with "Confirme si desea visualizar
// una relación de los mismos" answered Yes (and the file not kept), and what
// came up is read back: the previews of the list engine with the texts of
// their first page, top to bottom, and any long-text window.

#include "returns/comun/NucleoModelo.h"

#include "app/ParametrosActual.h"
#include "data/tests/Motores.h"
#include "platform/Dialogos.h"
#include "reports/VentanaPreview.h"
#include "returns/withholding/tests/TablasProducto.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace pruebas {

struct TErroresVistos {
    QStringList Escritor;    // what the writer reported
    int Previas = 0;         // list previews opened
    QStringList Informacion; // texts of the long-text windows shown
    QStringList Preguntas;   // the questions asked, "linea1|linea2"
    // The texts of the first preview's page, in reading order, and the
    // rows under the column heading "Error" (what lies below it, left
    // aligned with it).
    QStringList Textos;
    QStringList Filas;
};

inline int ListasPrevias() {
    int n = 0;
    for (QWidget* v : QApplication::topLevelWidgets())
        n += qobject_cast<TVentanaPreview_2015*>(v) != nullptr;
    return n;
}

inline void CerrarListasPrevias() {
    for (QWidget* v : QApplication::topLevelWidgets())
        if (qobject_cast<TVentanaPreview_2015*>(v))
            v->close();
    QApplication::processEvents();
}

// The texts of a page in reading order, and the values of the column
// headed `columna`.
inline void LeerPagina(const platform::Pagina& p, const QString& columna, QStringList& textos,
                       QStringList& filas) {
    QList<const platform::ElementoPagina*> e;
    for (const platform::ElementoPagina& x : p.elementos)
        if ((x.tipo == platform::ElementoPagina::Tipo::Texto ||
             x.tipo == platform::ElementoPagina::Tipo::Memo) &&
            !x.texto.isEmpty())
            e << &x;
    std::stable_sort(e.begin(), e.end(), [](auto* a, auto* b) {
        return qAbs(a->caja.top() - b->caja.top()) > 0.5 ? a->caja.top() < b->caja.top()
                                                         : a->caja.left() < b->caja.left();
    });
    const platform::ElementoPagina* titulo = nullptr;
    for (auto* x : e) {
        textos << x->texto;
        if (!titulo && x->texto == columna)
            titulo = x;
        else if (titulo && x->caja.top() > titulo->caja.bottom() &&
                 qAbs(x->caja.left() - titulo->caja.left()) < 1 && !x->texto.startsWith("Total"))
            filas << x->texto;
    }
}

// Runs the road into `carpeta` and reads back what the user saw.
inline TErroresVistos VerErroresFichero(TFicheroModelo f, const QString& carpeta) {
    TErroresVistos v;
    platform::DialogosGuion dlg;
    ParametrosActual().RutaFicherosAEAT = carpeta + "/";
    CerrarListasPrevias();
    const auto escribir = f.Escribir;
    f.Escribir = [&v, escribir](const QString& c) {
        v.Escritor = escribir ? escribir(c) : QStringList{};
        return v.Escritor;
    };
    dlg.responder({true, false});
    GenerarFicheroVentana(f, false);
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TVentanaPreview_2015*>(w)) {
            if (++v.Previas == 1)
                LeerPagina(p->PaginaMostrada(), "Error", v.Textos, v.Filas);
        }
    for (const auto& l : dlg.llamadas())
        if (l.tipo == "informacion")
            v.Informacion << l.linea1;
    v.Preguntas = dlg.preguntas();
    CerrarListasPrevias();
    ParametrosActual().RutaFicherosAEAT.clear();
    return v;
}

// The list a window shows: one preview titled as the window says, one
// column "Error" (no numbering column), a row per error in the writer's
// order, and no long-text window.
inline void EsLaListaDeLaVentana(const TErroresVistos& v, const QString& titulo) {
    ASSERT_FALSE(v.Escritor.isEmpty()) << "the writer reported no error";
    EXPECT_TRUE(v.Preguntas.contains(
        QString::fromUtf8("Se han detectado errores en la generación del fichero|"
                          "Confirme si desea visualizar una relación de los mismos")))
        << v.Preguntas.join('\n').toStdString();
    EXPECT_TRUE(v.Informacion.isEmpty()) << v.Informacion.join('\n').toStdString();
    ASSERT_EQ(v.Previas, 1);
    EXPECT_TRUE(v.Textos.contains(titulo)) << v.Textos.join(" / ").toStdString();
    EXPECT_EQ(v.Textos.count("Error"), 1) << v.Textos.join(" / ").toStdString();
    EXPECT_FALSE(v.Textos.contains(QString::fromUtf8("Nº"))) << v.Textos.join(" / ").toStdString();
    QStringList esperadas;
    for (const QString& e : v.Escritor)
        esperadas << e.left(200);
    EXPECT_EQ(v.Filas, esperadas) << v.Textos.join(" / ").toStdString();
}

// One window's file road: its exercise and period, the road the window's
// core builds for a return, its list's table and title.
struct TCasoListaErrores {
    const char* ventana;
    int ejercicio, periodo;
    std::function<TFicheroModelo(const TDatosModelo&, const TEmpresaModelo&)> fichero;
    QString tabla, titulo;
};

// A set of the test engine with the agency folder of the run.
class TPruebaListaErrores : public TPruebaMotor<MotorSet> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(TPruebaMotor<MotorSet>::SetUp());
        ASSERT_TRUE(carpeta.isValid());
        // The parameters some writers read.
        ASSERT_NO_FATAL_FAILURE(CrearTablaProducto(entorno.conexion(), 10));
    }
    // Each road on a return of company 12 with an amount to pay by a
    // charge to an account, of a company with no tax id nor account: the
    // writer refuses it, and the user sees the window's list.
    void ComprobarCasos(std::initializer_list<TCasoListaErrores> casos) {
        for (const TCasoListaErrores& c : casos) {
            SCOPED_TRACE(c.ventana);
            TDatosModelo d;
            d.Clave = {c.ejercicio, 12, 0, c.periodo, kDeclaracionOrdinaria};
            d.FormaPago = 2;
            for (const char* campo : {"IMPING", "ING", "DUV"})
                d.PonerImporte(campo, 100);
            TEmpresaModelo e;
            e.Codigo = 12;
            const TFicheroModelo f = c.fichero(d, e);
            EXPECT_EQ(f.TablaErrores, c.tabla);
            ASSERT_NO_FATAL_FAILURE(
                EsLaListaDeLaVentana(VerErroresFichero(f, carpeta.path()), c.titulo));
        }
    }
    QTemporaryDir carpeta;
};

} // namespace pruebas
