#include "shell/LogicaParametros.h"

#include "shell/LogicaBotones.h"

TLogicaParametros::TLogicaParametros(const QString& programa, const QList<TFilaFavorito>& filas,
                                     const QList<TLineaMenu>& lineas)
    : programa_(programa), filas_(filas), lineas_(lineas) {}

void TLogicaParametros::limpiar() {
    codigos_.fill(0);
    graficos_.fill(0);
    titulos_.fill(QString());
}

const TFilaFavorito* TLogicaParametros::filaOpcion(int pro) const {
    for (const TFilaFavorito& f : filas_)
        if (f.PRO == pro)
            return &f;
    return nullptr;
}

const TFilaFavorito* TLogicaParametros::filaCodigo(int cod) const {
    if (cod == 0)
        return nullptr;
    for (const TFilaFavorito& f : filas_)
        if (f.COD == cod)
            return &f;
    return nullptr;
}

// The option file's slot (item 10) and picture (item 11) of every line, for
// the slots that no key set.
void TLogicaParametros::ponerDefectos(const std::array<bool, kSlots + 1>& conClave) {
    for (const TLineaMenu& l : lineas_) {
        if (l.RAPDEF < 1 || l.RAPDEF > kSlots || conClave[size_t(l.RAPDEF)])
            continue;
        codigos_[size_t(l.RAPDEF)] = l.COD;
        graficos_[size_t(l.RAPDEF)] = l.GRADEF;
    }
}

void TLogicaParametros::Cargar(const QStringList& lineasConfig) {
    limpiar();
    Personalizada = false;
    std::array<bool, kSlots + 1> conClave{};
    for (const TClaveRapida& c : ClavesRapidas(programa_, lineasConfig, true)) {
        if (c.Slot < 1 || c.Slot > kSlots)
            continue;
        const TFilaFavorito* f = filaOpcion(c.Numero);
        codigos_[size_t(c.Slot)] = f ? f->COD : 0;
        graficos_[size_t(c.Slot)] = c.Grafico;
        titulos_[size_t(c.Slot)] = f ? c.Titulo : QString();
        conClave[size_t(c.Slot)] = true;
        Personalizada = true;
    }
    ponerDefectos(conClave);
    SehaCambiado = false;
}

void TLogicaParametros::SalidaCampo(int slot, int cod) {
    if (slot < 1 || slot > kSlots)
        return;
    const TFilaFavorito* f = filaCodigo(cod);
    if (codigos_[size_t(slot)] != (f ? cod : 0))
        titulos_[size_t(slot)].clear(); // another option: its own caption
    codigos_[size_t(slot)] = f ? cod : 0;
    graficos_[size_t(slot)] = f ? f->GRADEF : 0;
    SehaCambiado = true;
    Personalizada = true;
}

void TLogicaParametros::PonerGrafico(int slot, int grafico) {
    if (slot < 1 || slot > kSlots)
        return;
    graficos_[size_t(slot)] = grafico >= 0 && grafico <= kGraficos ? grafico : 0;
    SehaCambiado = true;
    Personalizada = true;
}

void TLogicaParametros::Restablecer() {
    limpiar();
    ponerDefectos({});
    Personalizada = false;
    SehaCambiado = true;
}

int TLogicaParametros::Codigo(int slot) const { return slot >= 1 && slot <= kSlots ? codigos_[size_t(slot)] : 0; }
int TLogicaParametros::Grafico(int slot) const { return slot >= 1 && slot <= kSlots ? graficos_[size_t(slot)] : 0; }
const TFilaFavorito* TLogicaParametros::Fila(int slot) const { return filaCodigo(Codigo(slot)); }

TLogicaFavoritos::TGrabacion TLogicaParametros::Grabacion() const {
    TLogicaFavoritos::TGrabacion g;
    if (!SehaCambiado)
        return g;
    g.Grabar = true;
    for (int n = 1; n <= kSlots; ++n)
        g.Quitar << programa_ + QString::number(n);
    if (!Personalizada)
        return g;
    // The favourites tab reads the caption after the picture: a slot keeps
    // the one its key had, a slot given another option takes that option's.
    for (int n = 1; n <= kSlots; ++n)
        if (const TFilaFavorito* f = Fila(n)) {
            g.Claves << programa_ + QString::number(n);
            QString titulo = titulos_[size_t(n)].isEmpty() ? f->TITFAV : titulos_[size_t(n)];
            titulo.replace('\r', ' ').replace('\n', ' ');
            titulo = titulo.trimmed();
            g.Valores << (titulo.isEmpty()
                              ? QString("%1,%2").arg(f->PRO).arg(Grafico(n))
                              : QString("%1,%2,%3").arg(f->PRO).arg(Grafico(n)).arg(titulo));
        }
    return g;
}

bool TLogicaParametros::Guardar() const { return Grabacion().Escribir(); }
