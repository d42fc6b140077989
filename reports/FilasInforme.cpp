#include "reports/FilasInforme.h"

#include "platform/ClientDataSet.h"

#include "data/Cursor.h"

int TFilasInforme::Indice(const QString& nombre) const {
    return indices_.value(nombre.toUpper(), -1);
}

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
    fila_.resize(nombres_.size());
    for (int i = 0; i < nombres_.size(); ++i)
        fila_[i] = q_->value(i);
    return true;
}

TFilasDataSet::TFilasDataSet(TClientDataSet& ds) : ds_(ds) {
    for (int i = 0; i < ds.FieldCount(); ++i)
        nombres_.append(ds.FieldDefAt(i).Name);
    indexar();
}

bool TFilasDataSet::Siguiente() {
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
        fila_[i] = ds_.ValorCampo(i);
    return true;
}

int TFilasDataSet::Registros() const { return ds_.RecordCount(); }
