#include "bar/ServicioDialogosQt.h"

#include "bar/VentanasMensaje.h"

#include <QPointer>

namespace {

// An open progress window steps aside while a notice or a question is
// shown (it would stay behind it as if the process still ran), and comes
// back after, when the process goes on.
class TProcesoApartado {
public:
    explicit TProcesoApartado(TFormularioMensaje* proceso)
        : ventana_(proceso ? proceso->Ventana() : nullptr) {
        if (ventana_ && ventana_->isVisible())
            ventana_->hide();
        else
            ventana_ = nullptr;
    }
    ~TProcesoApartado() {
        if (ventana_)
            ventana_->show();
    }
    TProcesoApartado(const TProcesoApartado&) = delete;
    TProcesoApartado& operator=(const TProcesoApartado&) = delete;

private:
    QPointer<QWidget> ventana_;
};

} // namespace

TServicioDialogosQt::TServicioDialogosQt() = default;
TServicioDialogosQt::~TServicioDialogosQt() = default;

void TServicioDialogosQt::abrirMensajeProceso(const QString& mensaje, bool botonCancelar) {
    cerrarMensajeProceso(); // at most one progress window
    proceso_ = std::make_unique<TFormularioMensaje>();
    proceso_->Mensaje1 = mensaje;
    proceso_->BotonCancelar = botonCancelar;
    proceso_->Execute();
}

bool TServicioDialogosQt::actualizarMensajeProceso(const QString& mensaje) {
    if (!proceso_)
        return false;
    proceso_->Mensaje2 = mensaje;
    return proceso_->Actualizar();
}

void TServicioDialogosQt::cerrarMensajeProceso() {
    if (!proceso_)
        return;
    proceso_->Cerrar();
    proceso_.reset();
}

void TServicioDialogosQt::aviso(const QString& linea1, const QString& linea2) {
    const TProcesoApartado apartado(proceso_.get());
    TFormularioAviso2 f;
    f.Mensaje1 = linea1;
    f.Mensaje2 = linea2;
    f.Execute();
}

void TServicioDialogosQt::ventanaInformacion(const QString& texto, int ancho, int lineas) {
    TFormularioAyuda f;
    f.Mensaje = texto;
    f.Ancho = ancho;
    f.Lineas = lineas;
    f.Execute();
}

bool TServicioDialogosQt::confirmar(const QString& linea1, const QString& linea2, bool defectoSi) {
    const TProcesoApartado apartado(proceso_.get());
    TFormularioConfirmar f;
    f.Mensaje1 = linea1;
    f.Mensaje2 = linea2;
    f.EsBotonSI = defectoSi;
    f.Execute();
    return f.Salida;
}
