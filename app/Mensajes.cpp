#include "app/Mensajes.h"

#include "platform/Dialogos.h"

void AbrirMensajeProceso(const QString& mensaje, bool botonCancelar) {
    platform::dialogos().abrirMensajeProceso(mensaje, botonCancelar);
}

bool ActualizarMensajeProceso(const QString& mensaje) {
    return platform::dialogos().actualizarMensajeProceso(mensaje);
}

void CerrarMensajeProceso() { platform::dialogos().cerrarMensajeProceso(); }

void Aviso(const QString& linea1, const QString& linea2) {
    platform::dialogos().aviso(linea1, linea2);
}

void VentanaInformacion(const QString& texto, int ancho, int lineas) {
    platform::dialogos().ventanaInformacion(texto, ancho, lineas);
}

bool Confirmar(const QString& linea1, const QString& linea2, bool defectoSi) {
    return platform::dialogos().confirmar(linea1, linea2, defectoSi);
}

TCambioAjeno PreguntarCambioAjeno(const QString& aviso, const QString& sobrescribir,
                                  const QString& releer) {
    if (Confirmar(aviso, sobrescribir, false))
        return TCambioAjeno::Sobrescribir;
    if (Confirmar(releer, QString::fromUtf8("Se perderán los cambios hechos en esta ventana"),
                  false))
        return TCambioAjeno::Releer;
    return TCambioAjeno::Ninguno;
}
