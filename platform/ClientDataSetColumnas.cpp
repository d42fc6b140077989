// The in-memory dataset: field types, conversions of values to and from the
// storage form of a column, fields and the browse interface every dataset kind
// shares.

#include "platform/ClientDataSetCursor.h"
#include "platform/NumeroEs.h"

#include <QTime>

#include <cmath>

namespace platform {

// Memo types count as text here as well as in EsTipoMemo. Booleans, dates, times and blobs belong
// to none of the four groups, so a caller has to handle them apart.
bool EsTipoTexto(TFieldType t) {
    return t == ftString || t == ftWideString || t == ftFixedChar || t == ftMemo || t == ftWideMemo;
}
bool EsTipoEntero(TFieldType t) { return t == ftSmallint || t == ftInteger || t == ftLargeint; }
bool EsTipoReal(TFieldType t) { return t == ftFloat || t == ftCurrency || t == ftBCD || t == ftFMTBcd; }
bool EsTipoMemo(TFieldType t) { return t == ftMemo || t == ftWideMemo; }

// ---------------------------------------------------------------------------
// Conversions

bool ACelda(const ColumnaCDS& c, const QVariant& v, Celda* out, QString* error) {
    *out = Celda();
    // The cell has just been reset, so leaving here with true stores a null. Blank text for a
    // number, boolean or date field leaves the same way. A refused value leaves the cell null too,
    // because each branch clears nulo only once its conversion has succeeded.
    if (!v.isValid() || v.isNull())
        return true;
    // Two classifications are at work: c.tipo says which member of the cell holds the value, t
    // what that value means. Booleans, dates and times share Almacenaje::Entero with the integers,
    // so only that case falls out of the switch to be told apart by t.
    const TFieldType t = c.def.DataType;
    const int id = v.typeId();
    const bool esTexto = id == QMetaType::QString || id == QMetaType::QByteArray ||
                         id == QMetaType::QChar;
    // Returns false so that a branch can refuse with a single return. It writes through error
    // unconditionally, so callers must pass a real pointer.
    auto mal = [&](const QString& que) {
        *error = QStringLiteral("\"%1\" no es %2 válido para el campo %3")
                     .arg(v.toString(), que, c.def.Name);
        return false;
    };
    switch (c.tipo) {
    case Almacenaje::Texto: {
        QString s;
        // Uses the same function as TField::AsString, so a real put into a text field reads the
        // same as one shown from a real field.
        if (id == QMetaType::Double || id == QMetaType::Float)
            s = TextoReal(v.toDouble());
        else if (id == QMetaType::QDate)
            s = v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        else
            s = v.toString();
        // Too long a text is shortened without an error: with Size 5, "ABCDEFG" is stored as
        // "ABCDE" and the call still succeeds.
        if (c.cortar && s.size() > c.def.Size)
            s.truncate(c.def.Size);
        out->s = s;
        // A text column does not tell empty from null: "" is stored as null and AVariante gives it
        // back as an invalid QVariant.
        out->nulo = s.isEmpty();
        return true;
    }
    case Almacenaje::Real: {
        if (esTexto) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return true;
            bool ok = false;
            const double d = parseEs(s, &ok);
            if (!ok)
                return mal(QStringLiteral("un número"));
            out->d = d;
        } else {
            bool ok = false;
            out->d = v.toDouble(&ok);
            if (!ok)
                return mal(QStringLiteral("un número"));
        }
        out->nulo = false;
        return true;
    }
    case Almacenaje::Bytes:
        // Text goes in as UTF-8. Unlike a text column, an empty byte array is kept as a value, not
        // as null.
        out->b = id == QMetaType::QString ? v.toString().toUtf8() : v.toByteArray();
        out->nulo = false;
        return true;
    case Almacenaje::Entero:
        break;
    }
    if (t == ftBoolean) {
        if (esTexto) {
            const QString s = v.toString().trimmed().toUpper();
            if (s.isEmpty())
                return true;
            // Text must be one of these words, in either case, or the value is refused. Numbers
            // take the other branch, where nonzero is true: the number 2 gives true, the text "2"
            // an error.
            if (s == "TRUE" || s == "S" || s == "SI" || s == "SÍ" || s == "1" || s == "*")
                out->i = 1;
            else if (s == "FALSE" || s == "N" || s == "NO" || s == "0")
                out->i = 0;
            else
                return mal(QStringLiteral("un valor lógico"));
        } else {
            out->i = v.toBool() ? 1 : 0;
        }
        out->nulo = false;
        return true;
    }
    if (t == ftDate || t == ftDateTime || t == ftTime) {
        QDateTime dt;
        QTime hora;
        if (id == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (id == QMetaType::QDateTime)
            dt = v.toDateTime();
        else if (id == QMetaType::QTime)
            hora = v.toTime();
        else if (esTexto) {
            const QString s = v.toString().trimmed();
            if (s.isEmpty())
                return true;
            // fromString must match the whole text, so a text that also carries a time fails here
            // and goes on to the next list. A bare date becomes midnight of that day.
            for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
                const QDate d = QDate::fromString(s, QLatin1String(f));
                if (d.isValid()) {
                    dt = QDateTime(d, QTime(0, 0));
                    break;
                }
            }
            if (!dt.isValid())
                for (const char* f : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "yyyy-MM-ddThh:mm:ss",
                                      "yyyy-MM-dd hh:mm:ss"}) {
                    dt = QDateTime::fromString(s, QLatin1String(f));
                    if (dt.isValid())
                        break;
                }
            // Bare times are tried only for a time field; "10:30" given to a date or date-time
            // field is refused.
            if (!dt.isValid() && t == ftTime)
                for (const char* f : {"hh:mm:ss", "hh:mm", "h:mm"}) {
                    hora = QTime::fromString(s, QLatin1String(f));
                    if (hora.isValid())
                        break;
                }
        }
        if (t == ftTime) {
            // A time field accepts a full date-time and keeps only its time of day; a bare date
            // therefore gives 00:00:00.
            if (!hora.isValid() && dt.isValid())
                hora = dt.time();
            if (!hora.isValid())
                return mal(QStringLiteral("una hora"));
            out->i = hora.msecsSinceStartOfDay();
        } else {
            // Values of other kinds, such as plain numbers or a QTime, have left dt invalid and
            // are refused here, so a number is not read as a day count.
            if (!dt.isValid())
                return mal(QStringLiteral("una fecha"));
            // The unit depends on the field type: a Julian day for ftDate (1 January 1970 is
            // 2440588), milliseconds since the epoch for ftDateTime, and milliseconds since
            // midnight for ftTime above. AVariante must decode with the same units, and raw values
            // of different date types cannot be compared.
            out->i = t == ftDate ? dt.date().toJulianDay() : dt.toMSecsSinceEpoch();
        }
        out->nulo = false;
        return true;
    }
    // Integers
    qint64 n = 0;
    // Text must be a whole number, while a real is rounded: "12,5" is refused but the double 12.5
    // is stored as 13.
    if (esTexto) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return true;
        bool ok = false;
        n = s.toLongLong(&ok);
        if (!ok)
            return mal(QStringLiteral("un valor entero"));
    } else if (id == QMetaType::Double || id == QMetaType::Float) {
        const double d = v.toDouble();
        // The limit lies just under the 64-bit maximum (about 9.22e18), so the rounding below
        // cannot overflow. NaN and infinities are refused first.
        if (!std::isfinite(d) || std::fabs(d) > 9.2e18)
            return mal(QStringLiteral("un valor entero"));
        n = qRound64(d);
    } else if (id == QMetaType::QDate) {
        return mal(QStringLiteral("un valor entero"));
    } else {
        bool ok = false;
        n = v.toLongLong(&ok);
        if (!ok)
            return mal(QStringLiteral("un valor entero"));
    }
    // Checked after rounding, so for a smallint 32767.4 fits as 32767 and 32767.5 is refused as
    // 32768. A largeint has no narrower limit to check.
    if ((t == ftInteger && (n < std::numeric_limits<qint32>::min() ||
                            n > std::numeric_limits<qint32>::max())) ||
        (t == ftSmallint && (n < -32768 || n > 32767))) {
        *error = QStringLiteral("%1 está fuera del rango del campo %2").arg(n).arg(c.def.Name);
        return false;
    }
    out->i = n;
    out->nulo = false;
    return true;
}

// Inverse of ACelda. The declared type is looked at first because several types share the integer
// member; what remains is decided by the storage kind alone.
QVariant AVariante(const ColumnaCDS& c, const Celda& v) {
    if (v.nulo)
        return QVariant();
    switch (c.def.DataType) {
    case ftSmallint:
    case ftInteger:
        return int(v.i);
    case ftLargeint:
        return v.i;
    case ftBoolean:
        return v.i != 0;
    case ftDate:
        return QDate::fromJulianDay(v.i);
    case ftTime:
        return QTime::fromMSecsSinceStartOfDay(int(v.i));
    case ftDateTime:
        // The instant is preserved but not the time zone it was given in: the result is expressed
        // in local time.
        return QDateTime::fromMSecsSinceEpoch(v.i);
    default:
        break;
    }
    switch (c.tipo) {
    case Almacenaje::Real:
        return v.d;
    case Almacenaje::Texto:
        return v.s;
    case Almacenaje::Bytes:
        return v.b;
    case Almacenaje::Entero:
        return v.i;
    }
    return QVariant();
}

// ---------------------------------------------------------------------------
// TField

namespace {
// FieldName returns a reference, so an invalid field needs a string that outlives the call.
const QString kSinNombre;
}

const QString& TField::FieldName() const {
    return ds_ ? ds_->FieldDefAt(indice_).Name : kSinNombre;
}
TFieldType TField::DataType() const { return ds_ ? ds_->FieldDefAt(indice_).DataType : ftUnknown; }
int TField::Size() const { return ds_ ? ds_->FieldDefAt(indice_).Size : 0; }

// Nothing is cached: each read asks the dataset, so one TField follows the cursor from record to
// record.
QVariant TField::Value() const { return ds_ ? ds_->ValorCampo(indice_) : QVariant(); }

// Empty text counts as null as well, which matters for datasets whose ValorCampo returns ""
// instead of an invalid value.
bool TField::IsNull() const {
    const QVariant v = Value();
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty());
}

// The date, time and boolean forms are among those ACelda reads, so they can be assigned back to a
// field of the same type; milliseconds are lost on the way.
QString TField::AsString() const {
    const QVariant v = Value();
    if (v.isNull())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TextoReal(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

int TField::AsInteger() const { return int(AsLargeInt()); }

qint64 TField::AsLargeInt() const {
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    // Reals are rounded, not truncated: 2.6 gives 3. Text such as "2,6" is not a whole number and
    // gives 0.
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    if (v.typeId() == QMetaType::QDate)
        return 0;
    bool ok = false;
    const qint64 n = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok)
                                                      : v.toLongLong(&ok);
    return ok ? n : 0;
}

double TField::AsFloat() const {
    const QVariant v = Value();
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = parseEs(v.toString(), &ok);
        return ok ? d : 0;
    }
    return v.toDouble();
}

bool TField::AsBoolean() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed().toUpper();
        return s == "TRUE" || s == "S" || s == "*" || s == "1";
    }
    return v.toBool();
}

QDate TField::AsDate() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return v.toDate();
}

QDateTime TField::AsDateTime() const {
    const QVariant v = Value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// The state check and the conversion belong to the dataset's AsignarCampo. An invalid field has no
// dataset, so it returns false without recording an error.
bool TField::SetValue(const QVariant& v) { return ds_ ? ds_->AsignarCampo(indice_, v) : false; }
bool TField::SetAsString(const QString& s) { return SetValue(s); }

// ---------------------------------------------------------------------------
// TDataSet

TDataSet::TDataSet() = default;
TDataSet::~TDataSet() = default;

// Always returns false, so a failing operation can record its reason and return in one statement.
// error_ is mutable so that const methods can do this too.
bool TDataSet::Fallo(const QString& texto) const {
    error_ = texto;
    return false;
}

int TDataSet::IndiceCampo(const QString& nombre) const {
    for (int i = 0; i < FieldCount(); ++i)
        if (FieldDefAt(i).Name.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Destroys the old TField objects: pointers and references obtained earlier from FindField,
// FieldByName or Fields dangle afterwards. It calls the virtual FieldCount, so the new field list
// must already be in place.
void TDataSet::ReconstruirCampos() {
    campos_.clear();
    const int n = FieldCount();
    campos_.reserve(n);
    for (int i = 0; i < n; ++i)
        campos_.push_back(std::make_unique<TField>(this, i));
}

TField* TDataSet::FindField(const QString& nombre) {
    const int i = IndiceCampo(nombre);
    // The position comes from the field definitions, which may be ahead of the field objects until
    // ReconstruirCampos runs. Unlike FieldByName, this sets no error.
    if (i < 0 || i >= int(campos_.size()))
        return nullptr;
    return campos_[i].get();
}

TField& TDataSet::FieldByName(const QString& nombre) {
    TField* f = FindField(nombre);
    if (!f) {
        Fallo(QStringLiteral("No existe el campo %1 en %2")
                  .arg(nombre, Name.isEmpty() ? QStringLiteral("la tabla") : Name));
        // Every failed lookup in this dataset shares this one object, so calls can be chained
        // without testing for null.
        return campoInvalido_;
    }
    return *f;
}

TField& TDataSet::Fields(int i) {
    if (i < 0 || i >= int(campos_.size())) {
        Fallo(QStringLiteral("No existe el campo número %1").arg(i));
        return campoInvalido_;
    }
    return *campos_[i];
}

// Read-only is the default: a dataset kind that only browses inherits these refusals, and one that
// edits overrides them.
bool TDataSet::AsignarCampo(int, const QVariant&) {
    return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura"));
}
bool TDataSet::Edit() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }
bool TDataSet::Insert() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }
bool TDataSet::Append() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }
bool TDataSet::Post() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }
// Needs no error: the base class never enters an edit state, so there is nothing to undo.
void TDataSet::Cancel() {}
bool TDataSet::Delete() { return Fallo(QStringLiteral("El conjunto de datos es de sólo lectura")); }

bool TDataSet::Locate(const QString& campos, const QVariant& valores, int opciones) {
    error_.clear();
    const QStringList nombres = PartirLista(campos);
    if (nombres.isEmpty())
        return Fallo(QStringLiteral("Locate sin campos"));
    QList<int> pos;
    for (const QString& n : nombres) {
        const int i = IndiceCampo(n);
        if (i < 0)
            return Fallo(QStringLiteral("No existe el campo %1").arg(n));
        pos << i;
    }
    QVariantList vals = valores.typeId() == QMetaType::QVariantList ? valores.toList()
                                                                    : QVariantList{valores};
    // Missing values are searched as null: fields "A;B" with the single value 5 look for A = 5 and
    // an empty B. Surplus values are ignored.
    while (vals.size() < pos.size())
        vals << QVariant();
    const Qt::CaseSensitivity cs = (opciones & loCaseInsensitive) ? Qt::CaseInsensitive
                                                                  : Qt::CaseSensitive;
    // Must be taken before First moves the cursor, since the scan walks the dataset itself.
    const TBookmark antes = GetBookmark();
    for (First(); !Eof(); Next()) {
        bool ok = true;
        for (int k = 0; k < pos.size() && ok; ++k) {
            const QVariant a = ValorCampo(pos[k]);
            const QVariant& b = vals[k];
            const bool ultimo = k + 1 == pos.size();
            // One text operand makes the comparison textual, so the number 12 matches "12", and
            // with loPartialKey on the last field also "1". A null turns into "" here and thus
            // equals empty text; as a prefix it matches everything.
            if (a.typeId() == QMetaType::QString || b.typeId() == QMetaType::QString) {
                const QString sa = a.toString(), sb = b.toString();
                ok = (ultimo && (opciones & loPartialKey)) ? sa.startsWith(sb, cs)
                                                           : sa.compare(sb, cs) == 0;
            } else if (a.isNull() || b.isNull()) {
                ok = a.isNull() && b.isNull();
            } else {
                // Numbers of different types compare by value, so an integer 2 matches 2.0; values
                // that cannot be ordered against each other do not match.
                ok = QVariant::compare(a, b) == QPartialOrdering::Equivalent;
            }
        }
        if (ok)
            return true;
    }
    if (!antes.isEmpty())
        GotoBookmark(antes);
    return false;
}

} // namespace platform
