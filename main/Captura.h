#pragma once
// What the screenshot run (--captura=FILE.png) writes beside the picture,
// into FILE.txt, for a check of what was on screen: the main window's
// caption, then one line per open child window ("ventana: " + its caption),
// one per other open window ("dialogo: " + its caption) and one per notice
// shown during the run ("aviso: " + its text). A check
// so tells a window that opened from a notice saying it is not available.

#include "platform/Dialogos.h"

#include <QString>
#include <QStringList>

class QMainWindow;
class QMdiArea;

// Passes every dialog on to `real` and keeps the text of each notice (its
// two lines joined by " / " when the second is not empty).
//
// With a capture file, a notice or question shown before the main window's
// own capture is set (ArmarCaptura: a notice of the start, the screen too
// narrow, a root that is a file) is on the picture and in FILE.txt 2.5 s
// later, and is then closed as a user closing its window would (a question
// then answers No), so that the start goes on or ends and the run always
// ends.
class TDialogosRegistrados : public platform::ServicioDialogos {
public:
    explicit TDialogosRegistrados(platform::ServicioDialogos& real, QString captura = QString())
        : real_(real), captura_(std::move(captura)) {}

    const QStringList& Avisos() const { return avisos_; }
    // The main window is up and its capture is set: from here its timers
    // end the run.
    void ArmarCaptura() { armada_ = true; }

    void abrirMensajeProceso(const QString& mensaje, bool botonCancelar) override;
    bool actualizarMensajeProceso(const QString& mensaje) override;
    void cerrarMensajeProceso() override;
    bool hayMensajeProceso() const override { return real_.hayMensajeProceso(); }
    void aviso(const QString& linea1, const QString& linea2) override;
    void ventanaInformacion(const QString& texto, int ancho, int lineas) override;
    bool confirmar(const QString& linea1, const QString& linea2, bool defectoSi) override;

private:
    // Before the main window's capture: the picture, FILE.txt and the close
    // of the dialog about to show.
    void cerrarTrasCaptura();

    platform::ServicioDialogos& real_;
    QString captura_;
    bool armada_ = false;
    bool capturada_ = false;
    QStringList avisos_;
};

// The text of FILE.txt: the caption of `ventana`, the captions of the child
// windows of `area` that are not hidden, in the area's order, one line
// "dialogo: " + caption for every other window of the program on screen (a
// dialog, a notice), and the notices; one item a line (line breaks inside an
// item become blanks).
// Without a main window (a notice of the start) the first line is empty.
QString TextoCaptura(const QMainWindow* ventana, const QMdiArea* area, const QStringList& avisos);
inline QString TextoCaptura(const QMainWindow& ventana, const QMdiArea* area, const QStringList& avisos) {
    return TextoCaptura(&ventana, area, avisos);
}
