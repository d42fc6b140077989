#include "shell/LogicaFavoritos.h"

#include "app/FicheroClaves.h"
#include "data/AccesoDatos.h"
#include "data/Cursor.h"
#include "data/FicheroTemporal.h"
#include "data/TablaFicheros.h"
#include "shell/LogicaBotones.h"

QList<TFilaFavorito> LeerFilasMenu(TAccesoDatos& acceso) {
    TPeticionConsulta p;
    p.campos = "COD,NIV,NOM,PRO,TIT,RAPDEF,GRADEF,TITFAV,NOMMEN";
    p.orden = "COD";
    p.condiciones = {TCondicion::Comparar("PRO", TOperador::Mayor, 0),
                     TCondicion::Comparar("PRO", TOperador::Menor, 300)};
    QList<TFilaFavorito> out;
    const std::unique_ptr<TCursor> c = acceso.AbrirCursor(kFicheroMenus, p);
    while (c && c->next())
        out << TFilaFavorito{c->value(0).toInt(), c->value(1).toInt(),    c->value(2).toString(),
                             c->value(3).toInt(), c->value(4).toString(), c->value(5).toInt(),
                             c->value(6).toInt(), c->value(7).toString(), c->value(8).toString()};
    return out;
}

TFicheroMenusAbierto::TFicheroMenusAbierto(TAccesoDatos& acceso) : acceso_(acceso) {
    try {
        acceso_.Tabla().AbrirFicheroAplicacion(kFicheroMenus);
        filas_ = LeerFilasMenu(acceso_);
    } catch (...) {
        acceso_.Tabla().CerrarFichero(kFicheroMenus);
        throw;
    }
}

TFicheroMenusAbierto::~TFicheroMenusAbierto() {
    acceso_.Tabla().CerrarFichero(kFicheroMenus);
}

TLogicaFavoritos::TLogicaFavoritos(const QString& programa, const QList<TFilaFavorito>& filas,
                                   const QList<TLineaMenu>& lineas)
    : programa_(programa), filas_(filas), lineas_(lineas) {}

void TLogicaFavoritos::limpiar() { codigos_.fill(0); }

// Every slot empty, then the options the menu places in the slots by default.
void TLogicaFavoritos::ponerDefectos() {
    limpiar();
    for (const TLineaMenu& l : lineas_)
        if (l.RAPDEFRibbon >= 1 && l.RAPDEFRibbon <= kSlots)
            ponerOpcion(l.RAPDEFRibbon, l.PRO);
}

// The first row of the option number; an option that is not in the table
// leaves the slot empty.
void TLogicaFavoritos::ponerOpcion(int slot, int pro) {
    if (slot < 1 || slot > kSlots)
        return;
    for (const TFilaFavorito& f : filas_)
        if (f.PRO == pro) {
            codigos_[size_t(slot)] = f.COD;
            return;
        }
}

void TLogicaFavoritos::Cargar(const QStringList& lineasConfig) {
    limpiar();
    const QList<TClaveRapida> claves = ClavesRapidas(programa_, lineasConfig, false);
    for (const TClaveRapida& c : claves)
        if (c.Slot >= 1 && c.Slot <= 19)
            ponerOpcion(c.Slot, c.Numero);
    if (claves.isEmpty())
        ponerDefectos();
    Personalizada = false;
    SehaCambiado = false;
}

void TLogicaFavoritos::Elegir(int slot, int cod) {
    if (slot < 1 || slot > kSlots || (cod != 0 && !FilaCodigo(cod)))
        return;
    codigos_[size_t(slot)] = cod;
    SehaCambiado = true;
    Personalizada = true;
}

void TLogicaFavoritos::Restablecer() {
    if (LeerDefectos)
        lineas_ = LeerDefectos();
    ponerDefectos();
    Personalizada = false;
    SehaCambiado = true;
}

int TLogicaFavoritos::Codigo(int slot) const {
    return slot >= 1 && slot <= kSlots ? codigos_[size_t(slot)] : 0;
}

const TFilaFavorito* TLogicaFavoritos::FilaCodigo(int cod) const {
    if (cod == 0)
        return nullptr;
    for (const TFilaFavorito& f : filas_)
        if (f.COD == cod)
            return &f;
    return nullptr;
}

const TFilaFavorito* TLogicaFavoritos::Fila(int slot) const { return FilaCodigo(Codigo(slot)); }

TLogicaFavoritos::TGrabacion TLogicaFavoritos::Grabacion() const {
    TGrabacion g;
    if (!SehaCambiado)
        return g;
    g.Grabar = true;
    for (int n = 1; n <= kSlots; ++n)
        g.Quitar << programa_ + QString::number(n);
    if (!Personalizada)
        return g;
    for (int n = 1; n <= kVisibles; ++n)
        if (const TFilaFavorito* f = Fila(n)) {
            g.Claves << programa_ + QString::number(n);
            // A caption never carries a line break into the key file.
            QString titulo = f->TITFAV;
            titulo.replace('\r', ' ').replace('\n', ' ');
            g.Valores << QString("%1,%2,%3").arg(f->PRO).arg(f->GRADEF).arg(titulo.trimmed());
        }
    return g;
}

bool TLogicaFavoritos::TGrabacion::Escribir() const {
    if (!Grabar)
        return true;
    return SustituirClavesConfiguracion("CONFIG", Quitar, Claves, Valores);
}

bool TLogicaFavoritos::Guardar() const { return Grabacion().Escribir(); }
