#pragma once
// The dialog service of the windows: the standard message dialogs behind
// platform::ServicioDialogos. The main block installs one for the whole run.

#include "platform/Dialogos.h"

#include <memory>

class TFormularioMensaje;

class TServicioDialogosQt : public platform::ServicioDialogos {
public:
    TServicioDialogosQt();
    ~TServicioDialogosQt() override;

    void abrirMensajeProceso(const QString& mensaje, bool botonCancelar) override;
    bool actualizarMensajeProceso(const QString& mensaje) override;
    void cerrarMensajeProceso() override;
    bool hayMensajeProceso() const override { return proceso_ != nullptr; }
    void aviso(const QString& linea1, const QString& linea2) override;
    void ventanaInformacion(const QString& texto, int ancho, int lineas) override;
    bool confirmar(const QString& linea1, const QString& linea2, bool defectoSi) override;

    // The open progress component (null when none is open).
    TFormularioMensaje* MensajeAbierto() const { return proceso_.get(); }

private:
    std::unique_ptr<TFormularioMensaje> proceso_;
};
