#pragma once
// The error list of an informative window's file panel as the user meets
// it: the panel clicked with "Confirme si desea visualizar una relación de
// los mismos" answered Yes and the file not kept, and the preview that came
// up read back.

#include "platform/Dialogos.h"
#include "returns/comun/tests/ListaErroresFichero.h"
#include "returns/withholding/tests/VentanaRetencionesPrueba.h"

namespace pruebas {

struct TListaErroresPanel {
    int Previas = 0;     // list previews opened
    QStringList Textos;  // the first one's page, in reading order
    QStringList Filas;   // what stands under the column heading asked for
};

inline TListaErroresPanel ListaErroresDelPanel(QWidget* panel, platform::DialogosGuion& dialogos,
                                               const QString& columna) {
    TListaErroresPanel l;
    CerrarListasPrevias();
    dialogos.responder({true, false});
    Pulsar(panel);
    QApplication::processEvents();
    for (QWidget* v : QApplication::topLevelWidgets())
        if (auto* p = qobject_cast<TVentanaPreview_2015*>(v); p && ++l.Previas == 1)
            LeerPagina(p->PaginaMostrada(), columna, l.Textos, l.Filas);
    CerrarListasPrevias();
    return l;
}

} // namespace pruebas
