#pragma once
// The dialog service: the four standard dialogs of the program (progress with
// cancel, notice, long text, yes/no) behind one interface. The windows live in
// bar/ (the standard message dialogs); tests install DialogosGuion, which
// records what was shown and answers as told. No code calls QMessageBox.

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

class ServicioDialogos {
public:
    virtual ~ServicioDialogos() = default;

    // Progress window; at most one is open. actualizar returns true once the
    // user has clicked "Cancelar".
    virtual void abrirMensajeProceso(const QString& mensaje, bool botonCancelar) = 0;
    virtual bool actualizarMensajeProceso(const QString& mensaje) = 0;
    virtual void cerrarMensajeProceso() = 0;
    // Whether a progress window is open (somebody else's process may hold it).
    virtual bool hayMensajeProceso() const { return false; }

    // Modal notice with one or two lines and "Ok".
    virtual void aviso(const QString& linea1, const QString& linea2) = 0;
    // Modal window with a long preformatted text; 0 keeps the designed size.
    virtual void ventanaInformacion(const QString& texto, int ancho, int lineas) = 0;
    // Modal yes/no question; true only when the answer is "Sí".
    virtual bool confirmar(const QString& linea1, const QString& linea2, bool defectoSi) = 0;
};

// The service in force. Until one is installed a silent one answers "No" to
// every question and records nothing, so core code never blocks.
ServicioDialogos& dialogos();
// Installs `s` (not owned) and returns the previous service.
ServicioDialogos* instalarDialogos(ServicioDialogos* s);

// Scripted dialogs for tests: records every call and answers questions from a
// queue (the default answer of the question when the queue is empty).
class DialogosGuion : public ServicioDialogos {
public:
    struct Llamada {
        QString tipo; // "proceso", "actualizar", "cerrar", "aviso", "informacion", "confirmar"
        QString linea1;
        QString linea2;
        int ancho = 0;
        int lineas = 0;
        bool defectoSi = false;
        bool cancelar = false;
    };

    DialogosGuion();
    ~DialogosGuion() override;

    void abrirMensajeProceso(const QString& mensaje, bool botonCancelar) override;
    bool actualizarMensajeProceso(const QString& mensaje) override;
    void cerrarMensajeProceso() override;
    bool hayMensajeProceso() const override { return procesoAbierto_; }
    void aviso(const QString& linea1, const QString& linea2) override;
    void ventanaInformacion(const QString& texto, int ancho, int lineas) override;
    bool confirmar(const QString& linea1, const QString& linea2, bool defectoSi) override;

    // Answers for the next questions, in order.
    void responder(std::initializer_list<bool> respuestas);
    // The progress window reports a cancel after `n` more updates (-1: never).
    void cancelarTrasActualizaciones(int n) { cancelarEn_ = n; }

    const QList<Llamada>& llamadas() const { return llamadas_; }
    // The notices shown, each as "linea1|linea2" (or "linea1" alone).
    QStringList avisos() const;
    QStringList preguntas() const;
    bool procesoAbierto() const { return procesoAbierto_; }
    void limpiar() { llamadas_.clear(); }

private:
    QList<Llamada> llamadas_;
    QList<bool> respuestas_;
    bool procesoAbierto_ = false;
    bool procesoConCancelar_ = false;
    int cancelarEn_ = -1;
    ServicioDialogos* anterior_ = nullptr;
};

} // namespace platform
