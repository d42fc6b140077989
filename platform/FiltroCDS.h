#pragma once
// Filter expressions of the in-memory datasets: read once into a tree, then
// evaluated for each record. See TClientDataSet::SetFilter for the syntax.

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform {

struct NodoFiltro;

class ExpresionFiltro {
public:
    ExpresionFiltro();
    ~ExpresionFiltro();
    ExpresionFiltro(ExpresionFiltro&&) noexcept;
    ExpresionFiltro& operator=(ExpresionFiltro&&) noexcept;

    // Reads `texto`; `indiceCampo` gives the position of a field name (-1 when
    // there is none). An empty text gives an empty expression (every record).
    bool Analizar(const QString& texto, const std::function<int(const QString&)>& indiceCampo,
                  QString* error);
    bool Vacia() const { return !raiz_; }

    // `valor` gives the value of field i of the record; `opciones` are
    // TFilterOption flags.
    bool Evaluar(const std::function<QVariant(int)>& valor, int opciones) const;

private:
    std::unique_ptr<NodoFiltro> raiz_;
};

} // namespace platform
