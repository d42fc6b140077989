/*
 * Forwards each dialog call to the real service, storing notice texts on the way, and builds the
 * text that describes what is on screen. Until the main capture is armed, each notice, information
 * window or question first starts a timer, which fires inside the dialog's own loop, saves picture
 * and text, and closes the dialog. TextoCaptura gathers that text from the live windows and the
 * stored notices.
 */
#include "main/Captura.h"

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>

void TDialogosRegistrados::abrirMensajeProceso(const QString& mensaje, bool botonCancelar) {
    real_.abrirMensajeProceso(mensaje, botonCancelar);
}

bool TDialogosRegistrados::actualizarMensajeProceso(const QString& mensaje) {
    return real_.actualizarMensajeProceso(mensaje);
}

void TDialogosRegistrados::cerrarMensajeProceso() { real_.cerrarMensajeProceso(); }

void TDialogosRegistrados::aviso(const QString& linea1, const QString& linea2) {
    // Kept before it shows: a notice still open when the picture is taken
    // counts.
    avisos_ << (linea2.isEmpty() ? linea1 : linea1 + " / " + linea2);
    cerrarTrasCaptura();
    real_.aviso(linea1, linea2);
}

// Only aviso stores its text; an information window or a question reaches the text file just as a
// "dialogo: " line with its caption.
void TDialogosRegistrados::ventanaInformacion(const QString& texto, int ancho, int lineas) {
    cerrarTrasCaptura();
    real_.ventanaInformacion(texto, ancho, lineas);
}

bool TDialogosRegistrados::confirmar(const QString& linea1, const QString& linea2, bool defectoSi) {
    cerrarTrasCaptura();
    return real_.confirmar(linea1, linea2, defectoSi);
}

void TDialogosRegistrados::cerrarTrasCaptura() {
    if (captura_.isEmpty() || armada_)
        return;
    // The dialog shows in a loop of its own, before the main loop runs:
    // only a timer reaches it.
    QTimer::singleShot(2500, [this] {
        QWidget* dialogo = QApplication::activeModalWidget();
        if (!dialogo)
            return;
        // The picture is of the first dialog caught; later ones are still closed but do not
        // replace it.
        if (!capturada_) {
            capturada_ = true;
            if (QScreen* s = QGuiApplication::primaryScreen())
                s->grabWindow(0).save(captura_, "PNG");
        }
        // Tested again because the capture may have been armed during the 2.5 s wait. Opening
        // truncates the file, so a second dialog rewrites it with the notices gathered so far.
        if (!armada_) {
            QFile t(QString(captura_).replace(".png", ".txt"));
            if (t.open(QIODevice::WriteOnly))
                t.write(TextoCaptura(nullptr, nullptr, avisos_).toUtf8());
        }
        dialogo->close();
    });
}

namespace {

QString enUnaLinea(QString t) {
    // The pair goes first so that "a\r\nb" becomes "a b" with one blank, not two.
    t.replace("\r\n", " ");
    t.replace('\n', ' ');
    t.replace('\r', ' ');
    return t;
}

} // namespace

QString TextoCaptura(const QMainWindow* ventana, const QMdiArea* area, const QStringList& avisos) {
    QString t = (ventana ? enUnaLinea(ventana->windowTitle()) : QString()) + "\n";
    if (area)
        for (const QMdiSubWindow* s : area->subWindowList())
            if (!s->isHidden())
                t += "ventana: " + enUnaLinea(s->widget() ? s->widget()->windowTitle() : s->windowTitle()) + "\n";
    // Every other window of the program on screen: a dialog, a notice, a
    // viewer (menus and tips aside).
    for (const QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType tipo = w->windowType();
        // With a null `ventana` the first test excludes nothing, so every visible window of the
        // other types is listed.
        if (w == ventana || !w->isVisible() || tipo == Qt::Popup || tipo == Qt::ToolTip ||
            tipo == Qt::SplashScreen || tipo == Qt::Desktop)
            continue;
        t += "dialogo: " + enUnaLinea(w->windowTitle()) + "\n";
    }
    for (const QString& a : avisos)
        t += "aviso: " + enUnaLinea(a) + "\n";
    return t;
}
