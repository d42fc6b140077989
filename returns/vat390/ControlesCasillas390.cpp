#include "returns/vat390/ControlesCasillas390.h"

#include "controls/EntradaQt.h"
#include "returns/vat390/NucleoModelo390.h"

#include <QRect>

TCasillas390 LeerControlesCasillas390(const TControlesCasillas390& controles) {
    TCasillas390 c;
    for (auto it = controles.cbegin(); it != controles.cend(); ++it) {
        TTipoCasilla390 tipo;
        int n = 0;
        LeerNombreCasilla390(it.key(), tipo, n);
        const QVariant v = it.value()->Logica().Valor();
        c.PonerValor(tipo, n, tipo == TTipoCasilla390::Texto ? QVariant(v.toString().trimmed()) : v);
    }
    return c;
}

void MostrarControlesCasillas390(const TControlesCasillas390& controles, const TCasillas390& c) {
    for (auto it = controles.cbegin(); it != controles.cend(); ++it) {
        TTipoCasilla390 tipo;
        int n = 0;
        LeerNombreCasilla390(it.key(), tipo, n);
        it.value()->SetValor(c.Valor(tipo, n));
    }
}

TEntrada* CrearControlCasilla390(QWidget* padre, const TCasilla390& c, const TFormaCasilla390& forma, const QRect& caja) {
    auto* e = new TEntrada(padre);
    e->setObjectName(NombreCasilla390(c.Tipo, c.Numero));
    e->Logica().Barra = 0;
    e->SetTituloEsp(0);
    switch (c.Tipo) {
    case TTipoCasilla390::Texto:
        e->SetTipo(TEntradaTipo::Texto);
        e->SetLongitudEdit(forma.LongitudTexto);
        e->SetMayusculas(true);
        if (forma.Marca)
            e->SetTipoEntrada(TTipoEntrada::TeCheck);
        break;
    case TTipoCasilla390::Importe:
        e->SetTipo(TEntradaTipo::Importe);
        e->Logica().Moneda = forma.Euros ? TMonedaEntrada::MEEuros : TMonedaEntrada::MEPesetas;
        e->Logica().Decimales = forma.Euros ? 2 : 0;
        e->SetLongitudEdit(18);
        break;
    case TTipoCasilla390::Fecha:
        e->SetTipo(TEntradaTipo::Fecha);
        break;
    case TTipoCasilla390::Entero:
        e->SetTipo(TEntradaTipo::Entero);
        break;
    case TTipoCasilla390::Numero:
        e->SetTipo(TEntradaTipo::NumeroCorto);
        e->SetLongitudEdit(12);
        break;
    }
    if (!caja.isEmpty()) {
        e->SetEdicionWidth(caja.width());
        e->setGeometry(caja);
    }
    return e;
}
