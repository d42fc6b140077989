#pragma once
// The rows a list reads: a query on the listed file or an in-memory
// dataset, read forward once. Each row is a list of values in the order of
// Nombres(); names are compared in upper case.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class TCursor;
namespace platform {
class TClientDataSet;
}
using platform::TClientDataSet;

class TFilasInforme {
public:
    virtual ~TFilasInforme() = default;
    // Moves to the next row (the first one on the first call); false at the end.
    virtual bool Siguiente() = 0;
    // Values of the current row, in the order of Nombres().
    virtual const QVariantList& Fila() const = 0;
    virtual QStringList Nombres() const = 0;
    // -1 when the rows have no such field.
    int Indice(const QString& nombre) const;
    // Number of rows when known, else -1.
    virtual int Registros() const { return -1; }

protected:
    void indexar();

private:
    QHash<QString, int> indices_;
};

// Rows of an executed query (forward only: memory stays flat).
class TFilasConsulta : public TFilasInforme {
public:
    explicit TFilasConsulta(std::unique_ptr<TCursor> q);
    ~TFilasConsulta() override;
    bool Siguiente() override;
    const QVariantList& Fila() const override { return fila_; }
    QStringList Nombres() const override { return nombres_; }

private:
    std::unique_ptr<TCursor> q_;
    QStringList nombres_;
    QVariantList fila_;
};

// Rows of an in-memory dataset in its current order (the caller's: never
// closed here).
class TFilasDataSet : public TFilasInforme {
public:
    explicit TFilasDataSet(TClientDataSet& ds);
    bool Siguiente() override;
    const QVariantList& Fila() const override { return fila_; }
    QStringList Nombres() const override { return nombres_; }
    int Registros() const override;

private:
    TClientDataSet& ds_;
    QStringList nombres_;
    QVariantList fila_;
    bool empezado_ = false;
};
