/*
 * Holds the one dialog service in force and the scripted service that can stand in for it. Callers
 * reach the service through dialogos(), which reads the pointer kept in actual(); instalarDialogos
 * swaps that pointer and hands back the old one so it can be restored. DialogosGuion does this in
 * its constructor and destructor, and in between turns each dialog call into a Llamada record.
 */
#include "platform/Dialogos.h"

namespace platform {
namespace {

class DialogosMudos : public ServicioDialogos {
public:
    void abrirMensajeProceso(const QString&, bool) override {}
    bool actualizarMensajeProceso(const QString&) override { return false; }
    void cerrarMensajeProceso() override {}
    void aviso(const QString&, const QString&) override {}
    void ventanaInformacion(const QString&, int, int) override {}
    bool confirmar(const QString&, const QString&, bool) override { return false; }
};

// Returns a reference to the pointer itself, so instalarDialogos can assign through it. The
// function-local statics are built on first use, which makes a call during static initialisation
// of another unit valid.
ServicioDialogos*& actual() {
    static DialogosMudos mudos;
    static ServicioDialogos* s = &mudos;
    return s;
}

QString juntar(const QString& a, const QString& b) { return b.isEmpty() ? a : a + "|" + b; }

} // namespace

ServicioDialogos& dialogos() { return *actual(); }

ServicioDialogos* instalarDialogos(ServicioDialogos* s) {
    ServicioDialogos* prev = actual();
    // Null installs nothing: the call then only reports the service in force.
    if (s)
        actual() = s;
    return prev;
}

// The scripted service installs itself for its lifetime.
DialogosGuion::DialogosGuion() { anterior_ = instalarDialogos(this); }
DialogosGuion::~DialogosGuion() {
    // Restores the previous service only while this object is still in force; one installed later
    // stays.
    if (&dialogos() == this)
        instalarDialogos(anterior_);
}

void DialogosGuion::abrirMensajeProceso(const QString& mensaje, bool botonCancelar) {
    procesoAbierto_ = true;
    procesoConCancelar_ = botonCancelar;
    Llamada l;
    l.tipo = "proceso";
    l.linea1 = mensaje;
    l.cancelar = botonCancelar;
    llamadas_ << l;
}

bool DialogosGuion::actualizarMensajeProceso(const QString& mensaje) {
    Llamada l;
    l.tipo = "actualizar";
    l.linea2 = mensaje;
    llamadas_ << l;
    // Without an open window that has a cancel button, the update is recorded but the countdown
    // does not move.
    if (!procesoAbierto_ || !procesoConCancelar_)
        return false;
    if (cancelarEn_ < 0)
        return false;
    if (cancelarEn_ == 0)
        return true;
    // With cancelarEn_ at 2, the first update lowers it to 1 and returns false, the second reaches
    // 0 and returns true. It then stays at 0, so later updates also return true.
    --cancelarEn_;
    return cancelarEn_ == 0;
}

void DialogosGuion::cerrarMensajeProceso() {
    if (!procesoAbierto_)
        return;
    procesoAbierto_ = false;
    Llamada l;
    l.tipo = "cerrar";
    llamadas_ << l;
}

void DialogosGuion::aviso(const QString& linea1, const QString& linea2) {
    Llamada l;
    l.tipo = "aviso";
    l.linea1 = linea1;
    l.linea2 = linea2;
    llamadas_ << l;
}

void DialogosGuion::ventanaInformacion(const QString& texto, int ancho, int lineas) {
    Llamada l;
    l.tipo = "informacion";
    l.linea1 = texto;
    l.ancho = ancho;
    l.lineas = lineas;
    llamadas_ << l;
}

bool DialogosGuion::confirmar(const QString& linea1, const QString& linea2, bool defectoSi) {
    Llamada l;
    l.tipo = "confirmar";
    l.linea1 = linea1;
    l.linea2 = linea2;
    l.defectoSi = defectoSi;
    llamadas_ << l;
    // Queued answers are used up in order, one per question, and take precedence over defectoSi.
    if (!respuestas_.isEmpty())
        return respuestas_.takeFirst();
    return defectoSi;
}

void DialogosGuion::responder(std::initializer_list<bool> respuestas) {
    for (bool r : respuestas)
        respuestas_ << r;
}

QStringList DialogosGuion::avisos() const {
    QStringList out;
    for (const auto& l : llamadas_)
        if (l.tipo == "aviso")
            out << juntar(l.linea1, l.linea2);
    return out;
}

QStringList DialogosGuion::preguntas() const {
    QStringList out;
    for (const auto& l : llamadas_)
        if (l.tipo == "confirmar")
            out << juntar(l.linea1, l.linea2);
    return out;
}

} // namespace platform
