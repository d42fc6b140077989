#pragma once
// In-memory datasets: the working tables of windows, lookups, reports and
// error lists. A TClientDataSet holds typed rows in memory with a unique
// primary key, named indexes over several fields (descending and
// case-insensitive fields), filters, bookmarks, locate and prefix search, and
// further cursors over the same rows (CloneCursor).
//
// Storage is column-wise; every index is an ordered tree of row ids whose
// comparator reads the columns (ordered walks, ranges, prefixes: logarithmic
// time) and an open-addressing hash of its full key (find by key and locate
// with every index field given: time flat with the table's size; an index
// over one text field keeps a compact copy of the texts for it). Rows live
// only in memory.
//
// TDataSet is the browse interface that other dataset kinds (query results of
// the data layer) can implement too; the record functions of the data layer
// that work "on any dataset" take a TDataSet.
//
// Errors: operations that can fail return false and leave the reason in
// UltimoError(); nothing throws. Locate and FindKey clear UltimoError first,
// so an empty error after false means "not found".

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

enum TFieldType {
    ftUnknown,
    ftString,     // text of at most Size characters (longer values are cut)
    ftWideString, // the same, wide
    ftFixedChar,
    ftSmallint,
    ftInteger,    // 32-bit
    ftLargeint,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftFMTBcd,
    ftDate,
    ftTime,
    ftDateTime,
    ftMemo,       // text of any length
    ftWideMemo,
    ftBlob,
};

// Kind of value a field type carries.
bool EsTipoTexto(TFieldType t);   // string, wide string, fixed char, memo, wide memo
bool EsTipoEntero(TFieldType t);  // smallint, integer, largeint
bool EsTipoReal(TFieldType t);    // float, currency, BCD, FMT-BCD
bool EsTipoMemo(TFieldType t);    // memo, wide memo

struct TFieldDef {
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0; // characters, for ftString / ftWideString / ftFixedChar
};

enum TIndexOption {
    ixPrimary = 1,
    ixUnique = 2,
    ixDescending = 4,      // every field descending
    ixCaseInsensitive = 8, // every text field without case
};

struct TIndexDef {
    QString Name;
    QString Fields;        // names joined by ";"
    int Options = 0;       // TIndexOption flags
    QString DescFields;    // fields descending on their own (";" list)
    QString CaseInsFields; // fields without case on their own (";" list)
};

enum TLocateOption { loCaseInsensitive = 1, loPartialKey = 2 };
enum TFilterOption { foCaseInsensitive = 1, foNoPartialCompare = 2 };

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

// A record's position; valid while the record exists in that dataset (and in
// the cursors that share its rows).
using TBookmark = QByteArray;

class TDataSet;

// One field of a dataset's current record (the edit buffer while editing).
class TField {
public:
    TField(TDataSet* ds, int indice) : ds_(ds), indice_(indice) {}

    const QString& FieldName() const;
    TFieldType DataType() const;
    int Size() const;
    int Index() const { return indice_; }
    TDataSet* DataSet() const { return ds_; }
    bool Valido() const { return ds_ != nullptr; }

    QVariant Value() const;
    bool IsNull() const;
    // Text form: reals with "," as decimal separator, dates dd/mm/yyyy.
    QString AsString() const;
    int AsInteger() const;       // 0 for null or text that is not a number
    qint64 AsLargeInt() const;
    double AsFloat() const;      // 0 for null
    bool AsBoolean() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;

    // Assigning needs the dataset in edit or insert state. A value converts to
    // the field's type (text to a number in the Spanish format); a value that
    // does not convert is refused (false, UltimoError of the dataset).
    bool SetValue(const QVariant& v);
    bool SetAsString(const QString& s);
    bool SetAsInteger(qint64 v) { return SetValue(v); }
    bool SetAsFloat(double v) { return SetValue(v); }
    bool Clear() { return SetValue(QVariant()); }

private:
    TDataSet* ds_;
    int indice_;
};

// The browse interface of a dataset.
class TDataSet {
public:
    TDataSet();
    virtual ~TDataSet();
    TDataSet(const TDataSet&) = delete;
    TDataSet& operator=(const TDataSet&) = delete;

    QString Name;

    virtual bool Active() const = 0;
    virtual TDataSetState State() const = 0;

    virtual int FieldCount() const = 0;
    virtual const TFieldDef& FieldDefAt(int i) const = 0;
    // Position of the field named `nombre` (case-insensitive), -1 if absent.
    virtual int IndiceCampo(const QString& nombre) const;

    TField* FindField(const QString& nombre);
    // A missing field gives an invalid field (Valido() false) whose reads are
    // null and whose writes fail; the error names the field.
    TField& FieldByName(const QString& nombre);
    TField& Fields(int i);

    // Values of the current record (or of the edit buffer).
    virtual QVariant ValorCampo(int i) const = 0;
    virtual bool AsignarCampo(int i, const QVariant& v);

    virtual void First() = 0;
    virtual void Last() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual bool Eof() const = 0;
    virtual bool Bof() const = 0;
    virtual bool IsEmpty() const = 0;
    virtual int RecordCount() const = 0;

    virtual TBookmark GetBookmark() const = 0;
    virtual bool GotoBookmark(const TBookmark& b) = 0;
    virtual bool BookmarkValid(const TBookmark& b) const = 0;

    // Moves to the first record (in the current order) whose fields (";" list)
    // hold the values (one value, or a QVariantList with one per field).
    // Without loCaseInsensitive case counts; loPartialKey lets the last text
    // value match a prefix. Not found: the position does not change.
    // This default scans; TClientDataSet uses its indexes.
    virtual bool Locate(const QString& campos, const QVariant& valores, int opciones = 0);

    virtual bool Edit();
    virtual bool Insert();
    virtual bool Append();
    virtual bool Post();
    virtual void Cancel();
    virtual bool Delete();

    // Bound views skip repainting while controls are disabled (nested).
    void DisableControls() { ++controlesDesactivados_; }
    void EnableControls() {
        if (controlesDesactivados_ > 0)
            --controlesDesactivados_;
    }
    bool ControlsDisabled() const { return controlesDesactivados_ > 0; }

    const QString& UltimoError() const { return error_; }

protected:
    bool Fallo(const QString& texto) const;
    // Rebuilds the field objects after the field list changed.
    void ReconstruirCampos();

    mutable QString error_;

private:
    std::vector<std::unique_ptr<TField>> campos_;
    TField campoInvalido_{nullptr, -1};
    int controlesDesactivados_ = 0;
};

struct AlmacenCDS;
struct CursorCDS;
struct CdsInterno;
struct IndiceCDS;
struct HashIndice;

class TClientDataSet : public TDataSet {
public:
    TClientDataSet();
    ~TClientDataSet() override;

    // Definitions used by CreateDataSet.
    QList<TFieldDef> FieldDefs;
    QList<TIndexDef> IndexDefs;

    // Creates the (empty) storage from FieldDefs and IndexDefs and opens the
    // dataset. Fails on a duplicate or empty field name, an index over a
    // missing field or more than one primary index.
    bool CreateDataSet();
    // Close keeps the rows; Open shows them again (creating the storage from
    // the definitions when there is none yet).
    bool Open();
    void Close();
    bool Active() const override;
    TDataSetState State() const override;
    // Removes every row (for every cursor over the same rows).
    void EmptyDataSet();
    // Room for `filas` more rows in the columns and the indexes' hashes, for
    // a caller about to append a known number of them: the storage then
    // grows once instead of doubling (and moving every value) as it fills.
    void Reservar(int filas);

    // A second cursor over the rows of `origen`: same fields, rows and
    // indexes; its own position, filter and current index. With `reiniciar`
    // false it takes over the source's current index and filter.
    bool CloneCursor(TClientDataSet& origen, bool reiniciar = true);

    int FieldCount() const override;
    const TFieldDef& FieldDefAt(int i) const override;
    int IndiceCampo(const QString& nombre) const override;
    QVariant ValorCampo(int i) const override;
    bool AsignarCampo(int i, const QVariant& v) override;

    void First() override;
    void Last() override;
    void Next() override;
    void Prior() override;
    bool Eof() const override;
    bool Bof() const override;
    bool IsEmpty() const override;
    int RecordCount() const override;
    // 1-based position in the current order (0 when empty); SetRecNo moves to it.
    int RecNo() const;
    bool SetRecNo(int n);

    TBookmark GetBookmark() const override;
    bool GotoBookmark(const TBookmark& b) override;
    bool BookmarkValid(const TBookmark& b) const override;

    // Answered by an index whose leading fields are the search fields (in
    // any order; a case-insensitive index also serves searches with case):
    // its hash when every field of the index is given with whole values, its
    // tree for fewer fields or a prefix. Without such an index it scans. The
    // record found is the first in the current order.
    bool Locate(const QString& campos, const QVariant& valores, int opciones = 0) override;
    // Find-key search on the current index (the primary index when no index
    // is chosen); fewer values than index fields search the leading fields.
    // Text compares without case where the index field is case-insensitive.
    // With every key field given (up to four), values of the kinds the
    // fields store (integers, reals, texts that fit) and nothing narrowing
    // the view, the index's hash answers without converting the values.
    bool FindKey(const QVariantList& valores);
    // The same search for one integer or one text, with a fast path for the
    // hit: on a unique index over that one field (an integer field for the
    // integer; for the text, a text field) with nothing narrowing the view
    // (no range, no filter) the hash answers straight away, a hit or a
    // miss; anything else goes the way of FindKey(QVariantList).
    bool FindKey(qint32 valor);
    bool FindKey(QStringView valor);
    // Moves to the first record whose leading index fields are >= the values
    // (the last record, with Eof, when there is none).
    void FindNearest(const QVariantList& valores);

    // Edit, Insert and Append post a pending change first. A new record takes
    // its place by the indexes; without an index it goes to the end (Insert
    // and Append are the same).
    bool Edit() override;
    bool Insert() override;
    bool Append() override;
    // Fails on a duplicate value of a unique index ("Violación de clave") and
    // stays in edit or insert state.
    bool Post() override;
    void Cancel() override;
    // The cursor stands on the next record afterwards (the previous one when
    // the last was deleted).
    bool Delete() override;

    // Indexes. AddIndex builds the index over the rows already present.
    bool AddIndex(const QString& nombre, const QString& campos, int opciones = 0,
                  const QString& camposDesc = QString(), const QString& camposSinMayus = QString());
    bool DeleteIndex(const QString& nombre);
    QStringList NombresIndices() const;
    // "" = the default order (the primary index, else the order of entry).
    const QString& IndexName() const;
    bool SetIndexName(const QString& nombre);
    // Orders by the fields (";" list) ascending, on an existing index with
    // exactly those fields or on one built for the purpose.
    QString IndexFieldNames() const;
    bool SetIndexFieldNames(const QString& campos);
    // Fields of the current index (";" list).
    QString CamposIndiceActual() const;

    // Filters: the expression syntax of the in-memory datasets (field
    // comparisons with = <> < > <= >=, AND, OR, NOT, parentheses, IS [NOT]
    // NULL, LIKE, IN (...), + - * /, Upper, Lower, Trim, Substring; text
    // between apostrophes; 'ABC*' matches a prefix unless foNoPartialCompare).
    // SetFilter checks the expression and refuses one it cannot read.
    bool SetFilter(const QString& expresion);
    const QString& Filter() const;
    void SetFiltered(bool activo);
    bool Filtered() const;
    void SetFilterOptions(int opciones);
    int FilterOptions() const;
    // Called for each candidate record, with the dataset standing on it, when
    // filtering is on; false hides the record.
    std::function<bool(TClientDataSet&)> OnFilterRecord;

    // Range on the current index: only the records whose leading index
    // fields lie between `inicio` and `fin` (both included; fewer values than
    // index fields compare the leading ones). Moves to the first record of
    // the range. Choosing another index cancels the range.
    bool SetRange(const QVariantList& inicio, const QVariantList& fin);
    void CancelRange();
    bool Rango() const;

    // Counter that changes with every change of the rows (for bound views).
    quint64 Version() const;

private:
    friend struct CdsInterno;
    void CancelarRangoSinMover();
    // The general forms of FindKey, kept apart from the hash paths so that
    // those stay short.
    bool FindKeyGeneral(const QVariantList& valores);
    bool FindKeyGeneral(qint32 valor);
    bool FindKeyGeneral(QStringView valor);
    bool FindKeyDirecto(const QVariantList& valores); // keys of up to four fields
    // A find answered by the hash: the cursor on row r (kNinguna: not found).
    bool Hallado(quint32 r);
    bool HalladoTrasError(quint32 r);
    std::shared_ptr<AlmacenCDS> almacen_;
    std::unique_ptr<CursorCDS> cursor_;
    // The index of the current order while nothing narrows what a find by
    // key may answer (browsing, no range, no filter); null otherwise. Kept by
    // every operation that changes the state, the order, the range, the
    // filter or the store's primary index, so that a find by key reaches the
    // hash without walking the cursor first.
    const IndiceCDS* atajo_ = nullptr;
    // Its hash, when that index answers FindKey(qint32) alone (unique, over
    // one integer field).
    const HashIndice* atajoEntero_ = nullptr;
};

} // namespace platform

using platform::TBookmark;
using platform::TClientDataSet;
using platform::TDataSet;
using platform::TField;
