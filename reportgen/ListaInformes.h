#pragma once
// The core of the report list: the stored definitions of a product, and
// creating, renaming, copying, deleting, exporting and importing them.
// Expected failures come back as false with a message for the user.

#include "reportgen/DatosInforme.h"

#include <QString>
#include <functional>

// The definition cod of apl, open and loaded over the catalogue.
RDatosInforme LeerInforme(const QString& apl, const QString& cod, const TCatalogoInforme& catalogo);

// An editor's save, with its notices. When another save changed the stored
// definition since it was read, the user is told and chooses: overwrite it
// with this one, or read the stored one again (recargar is called), or
// neither. True only when it was stored.
bool GuardarInformeEditado(RDatosInforme& d, const std::function<void()>& recargar);

class TListaInformes {
public:
    TListaInformes(QString aplicacion, TCatalogoInforme catalogo, int tipoGenerador = 2)
        : apl_(std::move(aplicacion)), catalogo_(std::move(catalogo)), tipoGenerador_(tipoGenerador) {}

    // A code as it is stored: upper case; empty when it is not a code (1 to
    // 10 letters, digits, "-" or "_").
    static QString CodigoValido(const QString& codigo);

    // Stores the header (a new code or a new name for an existing one).
    bool Grabar(const QString& codigo, const QString& nombre, QString* error);
    bool Existe(const QString& codigo) const;
    bool TieneDefinicion(const QString& codigo) const;
    void Borrar(const QString& codigo);
    // A copy of the whole definition under a new code and name.
    bool Copiar(const QString& origen, const QString& destino, const QString& nombre, QString* error);
    bool Exportar(const QString& codigo, const QString& ruta, QString* error);
    // Replaces the stored definition of codigo by the file's; the stored one
    // stays when the file is refused.
    bool Importar(const QString& codigo, const QString& ruta, QString* error);

    // The definition of codigo, open and loaded.
    RDatosInforme Cargar(const QString& codigo) const;
    const QString& Aplicacion() const { return apl_; }
    const TCatalogoInforme& Catalogo() const { return catalogo_; }
    // 2 the simple editor, 3 the advanced one.
    int TipoGenerador() const { return tipoGenerador_; }

private:
    QString apl_;
    TCatalogoInforme catalogo_;
    int tipoGenerador_;
};
