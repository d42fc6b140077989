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
class TDialogosRegistrados : public platform::ServicioDialogos {
public:
    explicit TDialogosRegistrados(platform::ServicioDialogos& real) : real_(real) {}

    const QStringList& Avisos() const { return avisos_; }

    void abrirMensajeProceso(const QString& mensaje, bool botonCancelar) override;
    bool actualizarMensajeProceso(const QString& mensaje) override;
    void cerrarMensajeProceso() override;
    bool hayMensajeProceso() const override { return real_.hayMensajeProceso(); }
    void aviso(const QString& linea1, const QString& linea2) override;
    void ventanaInformacion(const QString& texto, int ancho, int lineas) override;
    bool confirmar(const QString& linea1, const QString& linea2, bool defectoSi) override;

private:
    platform::ServicioDialogos& real_;
    QStringList avisos_;
};

// The text of FILE.txt: the caption of `ventana`, the captions of the child
// windows of `area` that are not hidden, in the area's order, one line
// "dialogo: " + caption for every other window of the program on screen (a
// dialog, a notice), and the notices; one item a line (line breaks inside an
// item become blanks).
QString TextoCaptura(const QMainWindow& ventana, const QMdiArea* area, const QStringList& avisos);
