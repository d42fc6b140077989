/*
 * Every display request goes through one process-wide function, which starts as one that returns
 * 0, and the paths in use sit in a process-wide set.
 */
#include "common/MostrarPDF.h"

#include "app/Aplicacion.h"

#include <QFileInfo>

namespace {

QSet<QString>& EnUso() {
    static QSet<QString> s;
    return s;
}

int NadieMuestra(const TDatosVisorPDF&) { return 0; }

TMostrarPDF& Mostrar() {
    static TMostrarPDF m = NadieMuestra;
    return m;
}

} // namespace

void InicializarDatosVisorPDF(TDatosVisorPDF& Datos) { Datos = TDatosVisorPDF(); }

bool UsaVisorExterno(const TDatosVisorPDF& d) {
    const TAplicacion* a = ObtenerAplicacion();
    return (a && a->PDFReader && d.TipoPreview != 9) || d.VisorExterno;
}

int VisualizarPDF(const TDatosVisorPDF& Datos) { return Mostrar()(Datos); }

TMostrarPDF InstalarMostrarPDF(TMostrarPDF f) {
    TMostrarPDF anterior = Mostrar();
    // Calling an empty std::function throws, so an empty `f` is stored as NadieMuestra.
    Mostrar() = f ? std::move(f) : TMostrarPDF(NadieMuestra);
    return anterior;
}

const QSet<QString>& FicherosPDFEnUso() { return EnUso(); }

void MarcarPDFEnUso(const QString& ruta, bool enUso) {
    // Marking and unmarking must build the same key, hence the absolute path for both.
    const QString clave = QFileInfo(ruta).absoluteFilePath();
    if (enUso)
        EnUso().insert(clave);
    else
        EnUso().remove(clave);
}
