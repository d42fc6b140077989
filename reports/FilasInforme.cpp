/*
 * Feeds a list row by row from a query or an in-memory dataset through one interface. Constructors
 * store the column names and index them; each Siguiente then refills the same row buffer,
 * converting memo markup to plain text.
 */
#include "reports/FilasInforme.h"

#include "platform/ClientDataSet.h"

#include "controls/LogicaMemoria.h"
#include "data/Cursor.h"

namespace {

// A memo prints and exports as its text, never as the markup that keeps its
// styling.
QVariant ValorListado(const QVariant& v) {
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString t = v.toString();
    const QString texto = TextoMemoria(t);
    // Returns the original value when there was no markup to remove.
    return texto == t ? v : QVariant(texto);
}

} // namespace

int TFilasInforme::Indice(const QString& nombre) const {
    return indices_.value(nombre.toUpper(), -1);
}

// Runs in the derived constructors once the names are filled, because Nombres() is virtual. With
// repeated names the first column wins.
void TFilasInforme::indexar() {
    indices_.clear();
    const QStringList n = Nombres();
    for (int i = 0; i < n.size(); ++i)
        if (!indices_.contains(n[i].toUpper()))
            indices_.insert(n[i].toUpper(), i);
}

TFilasConsulta::TFilasConsulta(std::unique_ptr<TCursor> q) : q_(std::move(q)) {
    for (int i = 0; i < q_->Columnas(); ++i)
        nombres_.append(q_->NombreColumna(i));
    indexar();
}

TFilasConsulta::~TFilasConsulta() = default;

bool TFilasConsulta::Siguiente() {
    if (!q_->next())
        return false;
    // The buffer is overwritten, so a reference from Fila() shows the new row after each call.
    fila_.resize(nombres_.size());
    for (int i = 0; i < nombres_.size(); ++i)
        fila_[i] = ValorListado(q_->value(i));
    return true;
}

TFilasDataSet::TFilasDataSet(TClientDataSet& ds) : ds_(ds) {
    for (int i = 0; i < ds.FieldCount(); ++i)
        nombres_.append(ds.FieldDefAt(i).Name);
    indexar();
}

bool TFilasDataSet::Siguiente() {
    // The first call rewinds the dataset, wherever its cursor was.
    if (!empezado_) {
        empezado_ = true;
        ds_.First();
    } else {
        ds_.Next();
    }
    if (ds_.Eof())
        return false;
    fila_.resize(nombres_.size());
    for (int i = 0; i < nombres_.size(); ++i)
        fila_[i] = ValorListado(ds_.ValorCampo(i));
    return true;
}

int TFilasDataSet::Registros() const { return ds_.RecordCount(); }
