#pragma once
// The detail lines of the master record on screen: an in-memory copy of the
// stored lines (the dataset the detail grid shows and the line controls
// edit), loaded after every read of the master, edited line by line, and
// written back inside the master's save so that the stored lines are
// replaced all at once or not at all.
//
// The detail file's key is the master's key fields, in the master's order,
// followed by the line number. Lookup columns FIELD_nnn_V1[_V2] (field
// FIELD of file nnn found by the line's field V1, or by V1 and V2; a V1
// "0xyz" is the text "xyz") are computed when the lines are loaded, with one
// statement per looked-up file, and are never stored.
//
// Attachments of a line (one per attachment field) are named
// "<set>_<field>_<master keys>_<line>.<ext>": the stored copies live in the
// images folder, the working copies in the temporary folder while the
// master is on screen. A removed line loses its working copies at once and
// its stored copies with the save, so a new line under the same number never
// shows them.

#include "bar/LogicaBarra.h"

#include "platform/ClientDataSet.h"

#include <QStringList>
#include <QVariantList>

#include <functional>

class TDetalleLineas : public TDetalleBarra {
public:
    // `fichero`: the detail file; `columnasBusqueda`: the lookup columns of
    // the detail grid (names with "_"), added after the stored fields.
    TDetalleLineas(TAccesoDatos& datos, int fichero, const QStringList& columnasBusqueda = {});

    platform::TClientDataSet Lineas; // active index "Primario"
    int Fichero() const { return fichero_; }
    // Number of master key fields that lead the line's key.
    int ClavesMaestro() const { return clavesMaestro_; }
    // Name of the line-number field (the last key field).
    QString CampoLinea() const;

    // Attachments: the set's code, the fields of the attachment controls of
    // the lines, and the two folders. Empty folders: no attachments.
    QString CodigoSet;
    QStringList CamposAdjunto;
    QString RutaImagenes;
    QString RutaTemporales;
    static const QStringList& Extensiones();
    // The file name of a line's attachment without the extension.
    QString NombreAdjunto(const QString& campo, int linea) const;

    // Empties the lines and loads those stored under the master's keys (the
    // first ClavesMaestro values), ordered by line number; stages their
    // attachments in the temporary folder. Errors of the database throw.
    // With `huella` the rows are fingerprinted as they come (HuellaCargada),
    // as the master's read asks.
    void Cargar(const QVariantList& clavesMaestro, bool huella = false);
    // The master's key values the lines belong to (those of the last load).
    const QVariantList& Maestro() const { return maestro_; }
    // Statements run by the last load (the lines' and the lookups').
    int ConsultasCarga() const { return consultas_; }

    // --- Editing (the database is not touched) ------------------------------
    // The next free line number: the highest plus one (1 when none).
    int SiguienteLinea();
    // Adds line `linea` with the named fields; false when it exists. Its
    // lookup columns are computed.
    bool InsertarLinea(int linea, const QStringList& campos = {}, const QVariantList& valores = {});
    // Sets the named fields of line `linea` (lookup columns whose key field
    // changed are computed again); false when there is no such line.
    // `cambio`, when given, tells whether any value differed from the line's.
    bool ModificarLinea(int linea, const QStringList& campos, const QVariantList& valores,
                        bool* cambio = nullptr);
    // Removes line `linea` and its working attachments.
    bool BorrarLinea(int linea);
    // Numbers the lines 1, 2, 3 ... in their order, their working
    // attachments following them.
    void Renumerar();
    // The value of a field of line `linea` (null when there is none).
    QVariant Valor(int linea, const QString& campo);
    bool ExisteLinea(int linea) { return situar(linea); }
    // The same by a whole key (the master's key values, then the line
    // number; fewer values find the first line under them), for the lines
    // that windows build from their own data.
    bool InsertarClave(const QVariantList& clave);
    bool AsignarCampos(const QVariantList& clave, const QStringList& campos, const QVariantList& valores);
    bool BorrarClave(const QVariantList& clave);
    // A text converted by the type of field `campo`: texts as they are,
    // integers read as whole numbers (0 when not one), reals with a decimal
    // comma (`ok` false when a real does not read), memo fields as texts;
    // any other type is null.
    QVariant Convertir(int campo, const QString& texto, bool& ok) const;
    QList<int> NumerosLinea();
    // Forgets the lines (a new master or another one is read).
    void Vaciar() override;

    // --- The save and the delete of the master ------------------------------
    void CargarDetalle(TAccesoDatos& datos, const QVariantList& clavesMaestro) override;
    bool SigueGrabado(const QVariantList& clavesMaestro) override;
    void AnadirHuella(QCryptographicHash& h, TAccesoDatos& datos,
                      const QVariantList& clavesMaestro) override;
    QByteArray HuellaCargada(const QVariantList& clavesMaestro) const override;
    void GrabarDetalle(TAccesoDatos& datos, const QVariantList& clavesMaestro) override;
    void BorrarDetalle(TAccesoDatos& datos, const QVariantList& clavesMaestro) override;
    void DespuesDeConfirmar() override;
    void DespuesDeDeshacer() override;

private:
    void definir();
    bool situar(int linea);
    void calcularBusquedas(const QStringList& cambiados);
    // Option-text columns of the current line (those whose field is among
    // `cambiados`; all when empty).
    void calcularOpciones(const QStringList& cambiados);
    bool buscarClave(const QVariantList& clave);
    QVariant clavePrimera(const QStringList& partes);
    QString nombreAdjunto(const QVariantList& maestro, const QString& campo, int linea) const;
    void vaciarTemporales(int linea);

    TAccesoDatos& datos_;
    int fichero_;
    int clavesMaestro_ = 0;
    int numeroClaves_ = 0;
    QStringList busquedas_;
    QVariantList maestro_;
    int consultas_ = 0;
    // Stored line numbers of the last load (their stored attachments go when
    // the line is no longer there at the save) and the file work of a save,
    // done once the save is confirmed.
    QList<int> cargadas_;
    QByteArray huellaCargada_; // of the lines the last load read, for maestro_
    // Every line in memory was written for the master loaded and committed.
    bool grabadas_ = false;
    QList<std::function<void()>> pendientes_;
};
