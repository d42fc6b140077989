// The output of TF134 and TF135: the return saved last, from its stored
// boxes, through the year's generator and kit or to its draft.

#include "returns/vat390/SalidaModelo390_2004.h"
#include "returns/vat390/VentanaModelo390_2004.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

TCasillas390 CasillasGuardadas(const TVentana390Antigua& v) {
    // Only the boxes of the window's design reach the file and the draft.
    return CasillasDelDiseno390(
        LeerCasillas390(kFicheroCasillas390Antiguo, ClaveCasillas390Antigua(v.EjercicioTemporal, v.EmpresaTemporal)),
        v.Diseno().Paginas);
}

void Procesar(TVentana390Antigua& v, const QDate& hoy) {
    TSalidaModelo390_2004 s;
    s.Ejercicio = v.EjercicioTemporal;
    s.Empresa = v.EmpresaTemporal;
    s.Fecha = v.FechaTemporal;
    s.Internet = v.ProcesoInternet;
    s.PDF = v.ProcesoPDF;
    s.AbrirDireccion = [&v](const QString& d) {
        if (v.AbrirDocumento)
            v.AbrirDocumento(d);
        else
            QDesktopServices::openUrl(QUrl(d));
    };
    s.Sellar = [&](bool fichero, bool hecho) { SellarModelo390Antiguo(s.Ejercicio, s.Empresa, fichero, hecho, hoy); };
    ProcesarModelo390_2004(s, CasillasGuardadas(v));
}

void BorradorGuardado(const TVentana390Antigua& v) {
    ImprimirBorrador390_2004(v.EjercicioTemporal, v.EmpresaTemporal, v.FechaTemporal, v.Formato, v.Mail, v.Asunto,
                             v.Mensaje, CasillasGuardadas(v));
}

} // namespace

void TF134::ProcesarModelo390() { Procesar(*this, reloj_()); }
void TF134::ImprimirBorrador() { BorradorGuardado(*this); }
void TF135::ProcesarModelo390() { Procesar(*this, reloj_()); }
void TF135::ImprimirBorrador() { BorradorGuardado(*this); }
