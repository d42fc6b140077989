#include "returns/withholding/VentanaRetenciones.h"

TVentanaRetenciones::TVentanaRetenciones(const TDefinicionModelo& def, QWidget* parent, TReloj reloj,
                                         const QString& panelListados)
    : TVentanaModelo(def, parent, std::move(reloj)) {
    PanelBarra1->setObjectName(panelListados);
}

void TVentanaRetenciones::RotularModelo() {
    const bool hay = datos_.Clave.Completa();
    Pagina->Rotular("EtiNegativa", hay && datos_.Importe("IMPING") == 0 ? "X" : QString());
    Pagina->Rotular("EtiEfectivo", hay && datos_.FormaPago == kPagoEfectivo ? "X" : QString());
    Pagina->Rotular("EtiAdeudo", hay && datos_.FormaPago == kPagoAdeudo ? "X" : QString());
}
