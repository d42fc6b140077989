/*
 * Reads a filter text such as `CODIGO >= 10 AND NOMBRE LIKE 'A%'` into a tree and evaluates that
 * tree against one row at a time. Analizar runs Lector, a recursive-descent reader that turns
 * field names into indexes through a callback. Evaluar then walks the tree, fetches each field
 * value by index through a second callback, and reduces the result to true or false with
 * Verdadero. Evaluation does not change the tree, so one reading serves many rows. The row
 * callback must use the same field numbering as the name callback did.
 */
#include "platform/FiltroCDS.h"

#include "platform/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

// One node of the tree, with a single struct for all kinds: `tipo` decides which of the other
// members count. A node owns its children.
struct NodoFiltro {
    enum Tipo { Literal, Campo, Binario, No, Negativo, Nulo, Como, En, Funcion };
    Tipo tipo = Literal;
    QString op;        // operator or function name (upper case)
    QVariant valor;    // Literal
    int campo = -1;    // Campo
    bool negado = false; // IS NOT NULL, NOT LIKE, NOT IN
    bool parcial = false; // literal text ending in '*' on the right of = / <>
    int altura = 1;       // levels of the tree from this node down
    // The order carries meaning. For En, child 0 is the tested value and the rest are the list;
    // for Funcion they are the arguments in order; a Binario with AND or OR may hold more than
    // two.
    std::vector<std::unique_ptr<NodoFiltro>> hijos;

    // Add children through this method, and only once they are complete: altura is taken from the
    // child at this moment and is not updated if the child grows later.
    void Anadir(std::unique_ptr<NodoFiltro> h) {
        altura = std::max(altura, h->altura + 1);
        hijos.push_back(std::move(h));
    }
};

// Nesting allowed in a filter: the reader, the evaluation and the release of
// the tree recurse once per level, so a text nested deeper is refused long
// before any stack limit. AND and OR lists of any length are one level.
constexpr int kMaxNiveles = 200;

namespace {

// One token of the text. `texto` serves for comparing and for error messages, `valor` holds the
// typed value of numbers and quoted texts.
struct Simbolo {
    enum Tipo { Fin, Numero, Texto, Nombre, Op, AbreP, CierraP, Coma };
    Tipo tipo = Fin;
    QString texto;
    QVariant valor;
};

// Each grammar method starts with its first token already in actual_ and, on success, leaves there
// the first token it did not use. On failure it returns null with the reason in error_, and
// callers just pass the null up. The precedence runs, from loosest to tightest: O, Y, NoL,
// Comparacion, Suma, Producto, Unario, Primario.
class Lector {
public:
    Lector(const QString& t, const std::function<int(const QString&)>& indice)
        : t_(t), indice_(indice) {}

    std::unique_ptr<NodoFiltro> Leer(QString* error) {
        if (!Avanzar())
            return Error(error);
        auto n = O();
        // A complete expression followed by anything else is refused: in `A = 1 B` the reader
        // stops at B. The message is filled in only when no more specific one was set deeper down.
        if (!n || actual_.tipo != Simbolo::Fin) {
            if (error_.isEmpty())
                error_ = QStringLiteral("Texto inesperado en el filtro: \"%1\"").arg(actual_.texto);
            return Error(error);
        }
        return n;
    }

private:
    std::unique_ptr<NodoFiltro> Error(QString* error) {
        if (error)
            *error = error_;
        return nullptr;
    }

    // Moves actual_ to the next token. The end of the text is not an error: it returns true and
    // leaves the Fin token set by the reset below. False means a malformed token, with error_ set.
    bool Avanzar() {
        while (p_ < t_.size() && t_[p_].isSpace())
            ++p_;
        actual_ = Simbolo();
        if (p_ >= t_.size())
            return true;
        const QChar c = t_[p_];
        if (c == '\'' || c == '"') {
            QString s;
            ++p_;
            while (true) {
                if (p_ >= t_.size()) {
                    error_ = QStringLiteral("Falta el cierre de un texto en el filtro");
                    return false;
                }
                // A doubled quote stands for one quote inside the text: 'D''Arc' gives D'Arc. Only
                // the quote that opened the text counts, so the other kind can appear inside it as
                // it is.
                if (t_[p_] == c) {
                    if (p_ + 1 < t_.size() && t_[p_ + 1] == c) {
                        s += c;
                        p_ += 2;
                        continue;
                    }
                    ++p_;
                    break;
                }
                s += t_[p_++];
            }
            actual_.tipo = Simbolo::Texto;
            actual_.texto = s;
            actual_.valor = s;
            return true;
        }
        // A number takes one decimal point at most, and may start with it, as in .5. Without a
        // point it is read as a 64-bit integer, with one as a double, and arithmetic keeps that
        // difference. A minus sign is not part of the number; Unario handles it.
        if (c.isDigit() || (c == '.' && p_ + 1 < t_.size() && t_[p_ + 1].isDigit())) {
            const int ini = p_;
            bool punto = false;
            while (p_ < t_.size() && (t_[p_].isDigit() || (t_[p_] == '.' && !punto))) {
                if (t_[p_] == '.')
                    punto = true;
                ++p_;
            }
            actual_.tipo = Simbolo::Numero;
            actual_.texto = t_.mid(ini, p_ - ini);
            if (punto)
                actual_.valor = actual_.texto.toDouble();
            else
                actual_.valor = actual_.texto.toLongLong();
            return true;
        }
        // Brackets allow field names with spaces or signs, as in [Fecha alta]. The name ends at
        // the first "]", so it cannot contain one.
        if (c == '[') {
            const int fin = t_.indexOf(']', p_);
            if (fin < 0) {
                error_ = QStringLiteral("Falta el cierre \"]\" de un nombre de campo en el filtro");
                return false;
            }
            actual_.tipo = Simbolo::Nombre;
            actual_.texto = t_.mid(p_ + 1, fin - p_ - 1);
            p_ = fin + 1;
            return true;
        }
        if (c.isLetter() || c == '_') {
            const int ini = p_;
            while (p_ < t_.size() && (t_[p_].isLetterOrNumber() || t_[p_] == '_'))
                ++p_;
            actual_.tipo = Simbolo::Nombre;
            actual_.texto = t_.mid(ini, p_ - ini);
            return true;
        }
        if (c == '(') {
            actual_.tipo = Simbolo::AbreP;
            actual_.texto = c;
            ++p_;
            return true;
        }
        if (c == ')') {
            actual_.tipo = Simbolo::CierraP;
            actual_.texto = c;
            ++p_;
            return true;
        }
        if (c == ',') {
            actual_.tipo = Simbolo::Coma;
            actual_.texto = c;
            ++p_;
            return true;
        }
        // Two-character operators must be tried before the single ones, or `<=` would be read as
        // `<` followed by `=`. "!=" is stored as "<>", the only spelling that the reader and the
        // evaluation test for.
        static const QString dobles[] = {"<>", "<=", ">=", "!="};
        for (const QString& d : dobles) {
            if (t_.mid(p_, 2) == d) {
                actual_.tipo = Simbolo::Op;
                actual_.texto = d == "!=" ? QStringLiteral("<>") : d;
                p_ += 2;
                return true;
            }
        }
        if (QStringLiteral("=<>+-*/").contains(c)) {
            actual_.tipo = Simbolo::Op;
            actual_.texto = c;
            ++p_;
            return true;
        }
        error_ = QStringLiteral("Carácter no válido en el filtro: \"%1\"").arg(c);
        return false;
    }

    // Keywords are not tokens of their own: they arrive as names and are recognised, in any letter
    // case, only where the grammar expects them.
    bool EsPalabra(const char* p) const {
        return actual_.tipo == Simbolo::Nombre &&
               actual_.texto.compare(QLatin1String(p), Qt::CaseInsensitive) == 0;
    }

    static std::unique_ptr<NodoFiltro> Binario(const QString& op, std::unique_ptr<NodoFiltro> a,
                                               std::unique_ptr<NodoFiltro> b) {
        auto n = std::make_unique<NodoFiltro>();
        n->tipo = NodoFiltro::Binario;
        n->op = op;
        n->Anadir(std::move(a));
        n->Anadir(std::move(b));
        return n;
    }

    // A node made of its children: refused when the tree grows too deep.
    std::unique_ptr<NodoFiltro> Comprobar(std::unique_ptr<NodoFiltro> n) {
        // niveles_ alone does not bound the tree. A chain such as `1 + 1 + 1` is read by a loop,
        // without recursion, but each operator puts the earlier result one level deeper: 200 plain
        // terms give height 200 and pass, 201 are refused.
        if (n && n->altura > kMaxNiveles) {
            error_ = QStringLiteral("El filtro anida demasiados niveles (más de %1)").arg(kMaxNiveles);
            return nullptr;
        }
        return n;
    }

    // Counts the levels of the reader's own recursion.
    struct Nivel {
        // Counting in the constructor and destructor keeps niveles_ right through the many early
        // returns. The outermost O is level 1, so 199 nested parentheses are accepted and the
        // 200th is refused.
        explicit Nivel(Lector& l) : l_(l) { ++l_.niveles_; }
        ~Nivel() { --l_.niveles_; }
        bool Excedido() {
            if (l_.niveles_ <= kMaxNiveles)
                return false;
            l_.error_ = QStringLiteral("El filtro anida demasiados niveles (más de %1)").arg(kMaxNiveles);
            return true;
        }
        Lector& l_;
    };

    // An AND or OR list: one node whatever its length.
    static std::unique_ptr<NodoFiltro> Lista(const QString& op, std::unique_ptr<NodoFiltro> a,
                                             std::unique_ptr<NodoFiltro> b) {
        // `A AND B AND C` becomes one node with three children and not two nested ones. The list
        // on the left may be extended because it has no parent yet, so no stored height goes
        // stale.
        if (a->tipo == NodoFiltro::Binario && a->op == op) {
            a->Anadir(std::move(b));
            return a;
        }
        return Binario(op, std::move(a), std::move(b));
    }

    // Entry point for a whole expression, and also for parentheses and function arguments. AND
    // binds tighter because each operand is read by Y: `A OR B AND C` gives OR(A, AND(B, C)).
    std::unique_ptr<NodoFiltro> O() {
        Nivel nivel(*this);
        if (nivel.Excedido())
            return nullptr;
        auto a = Y();
        while (a && EsPalabra("OR")) {
            if (!Avanzar())
                return nullptr;
            auto b = Y();
            if (!b)
                return nullptr;
            a = Comprobar(Lista("OR", std::move(a), std::move(b)));
        }
        return a;
    }

    std::unique_ptr<NodoFiltro> Y() {
        auto a = NoL();
        while (a && EsPalabra("AND")) {
            if (!Avanzar())
                return nullptr;
            auto b = NoL();
            if (!b)
                return nullptr;
            a = Comprobar(Lista("AND", std::move(a), std::move(b)));
        }
        return a;
    }

    // NOT is looser than the comparisons, so `NOT A = 1` means NOT (A = 1). Repeated NOTs recurse
    // here and each one counts as a level.
    std::unique_ptr<NodoFiltro> NoL() {
        if (EsPalabra("NOT")) {
            Nivel nivel(*this);
            if (nivel.Excedido() || !Avanzar())
                return nullptr;
            auto a = NoL();
            if (!a)
                return nullptr;
            auto n = std::make_unique<NodoFiltro>();
            n->tipo = NodoFiltro::No;
            n->Anadir(std::move(a));
            return Comprobar(std::move(n));
        }
        return Comparacion();
    }

    // Takes one comparison at most. In `A = B = C` the second `=` is left over and the caller
    // rejects it. With no operator the operand is returned as it is, which lets a boolean field
    // stand alone as a condition.
    std::unique_ptr<NodoFiltro> Comparacion() {
        auto a = Suma();
        if (!a)
            return nullptr;
        if (actual_.tipo == Simbolo::Op &&
            (actual_.texto == "=" || actual_.texto == "<>" || actual_.texto == "<" ||
             actual_.texto == ">" || actual_.texto == "<=" || actual_.texto == ">=")) {
            const QString op = actual_.texto;
            if (!Avanzar())
                return nullptr;
            auto b = Suma();
            if (!b)
                return nullptr;
            // Computed before `b` is moved into the node. Only a literal text counts: a field
            // whose value happens to end in '*' is compared as it stands.
            const bool parcial = (op == "=" || op == "<>") && b->tipo == NodoFiltro::Literal &&
                                 b->valor.typeId() == QMetaType::QString &&
                                 b->valor.toString().endsWith('*');
            auto n = Binario(op, std::move(a), std::move(b));
            n->parcial = parcial;
            return Comprobar(std::move(n));
        }
        if (EsPalabra("IS")) {
            if (!Avanzar())
                return nullptr;
            bool negado = false;
            if (EsPalabra("NOT")) {
                negado = true;
                if (!Avanzar())
                    return nullptr;
            }
            if (!EsPalabra("NULL")) {
                error_ = QStringLiteral("Se esperaba NULL tras IS en el filtro");
                return nullptr;
            }
            if (!Avanzar())
                return nullptr;
            auto n = std::make_unique<NodoFiltro>();
            n->tipo = NodoFiltro::Nulo;
            n->negado = negado;
            n->Anadir(std::move(a));
            return Comprobar(std::move(n));
        }
        bool negado = false;
        if (EsPalabra("NOT")) {
            negado = true;
            if (!Avanzar())
                return nullptr;
            // After an operand NOT is only a prefix of LIKE or IN; the other form of NOT is read
            // by NoL, before the operand.
            if (!EsPalabra("LIKE") && !EsPalabra("IN")) {
                error_ = QStringLiteral("Se esperaba LIKE o IN tras NOT en el filtro");
                return nullptr;
            }
        }
        if (EsPalabra("LIKE")) {
            if (!Avanzar())
                return nullptr;
            auto b = Suma();
            if (!b)
                return nullptr;
            auto n = Binario("LIKE", std::move(a), std::move(b));
            // Binario is used just to attach the two operands; the change of type sends the node
            // to the LIKE branch of Evaluar.
            n->tipo = NodoFiltro::Como;
            n->negado = negado;
            return Comprobar(std::move(n));
        }
        if (EsPalabra("IN")) {
            if (!Avanzar())
                return nullptr;
            if (actual_.tipo != Simbolo::AbreP) {
                error_ = QStringLiteral("Se esperaba \"(\" tras IN en el filtro");
                return nullptr;
            }
            auto n = std::make_unique<NodoFiltro>();
            n->tipo = NodoFiltro::En;
            n->negado = negado;
            n->Anadir(std::move(a));
            if (!Avanzar())
                return nullptr;
            // Reads at least one element, so `IN ()` fails inside Primario. Elements are read with
            // Suma: arithmetic is allowed directly, while a comparison needs its own parentheses.
            while (true) {
                auto b = Suma();
                if (!b)
                    return nullptr;
                n->Anadir(std::move(b));
                if (actual_.tipo == Simbolo::Coma) {
                    if (!Avanzar())
                        return nullptr;
                    continue;
                }
                if (actual_.tipo != Simbolo::CierraP) {
                    error_ = QStringLiteral("Falta \")\" en la lista IN del filtro");
                    return nullptr;
                }
                if (!Avanzar())
                    return nullptr;
                break;
            }
            return Comprobar(std::move(n));
        }
        return a;
    }

    // The loop groups from the left: `10 - 3 - 2` is (10 - 3) - 2 = 5. Recursing on the right
    // operand would give 9.
    std::unique_ptr<NodoFiltro> Suma() {
        auto a = Producto();
        while (a && actual_.tipo == Simbolo::Op && (actual_.texto == "+" || actual_.texto == "-")) {
            const QString op = actual_.texto;
            if (!Avanzar())
                return nullptr;
            auto b = Producto();
            if (!b)
                return nullptr;
            a = Comprobar(Binario(op, std::move(a), std::move(b)));
        }
        return a;
    }

    std::unique_ptr<NodoFiltro> Producto() {
        auto a = Unario();
        while (a && actual_.tipo == Simbolo::Op && (actual_.texto == "*" || actual_.texto == "/")) {
            const QString op = actual_.texto;
            if (!Avanzar())
                return nullptr;
            auto b = Unario();
            if (!b)
                return nullptr;
            a = Comprobar(Binario(op, std::move(a), std::move(b)));
        }
        return a;
    }

    // The sign binds tighter than the products: `-A * B` is (-A) * B. A negative constant such as
    // -5 is a Negativo node over the literal 5.
    std::unique_ptr<NodoFiltro> Unario() {
        if (actual_.tipo == Simbolo::Op && actual_.texto == "-") {
            Nivel nivel(*this);
            if (nivel.Excedido() || !Avanzar())
                return nullptr;
            auto a = Unario();
            if (!a)
                return nullptr;
            auto n = std::make_unique<NodoFiltro>();
            n->tipo = NodoFiltro::Negativo;
            n->Anadir(std::move(a));
            return Comprobar(std::move(n));
        }
        return Primario();
    }

    // Reads one operand: a literal, a parenthesised expression, a function call or a field.
    std::unique_ptr<NodoFiltro> Primario() {
        auto n = std::make_unique<NodoFiltro>();
        switch (actual_.tipo) {
        case Simbolo::Numero:
        case Simbolo::Texto:
            n->tipo = NodoFiltro::Literal;
            n->valor = actual_.valor;
            if (!Avanzar())
                return nullptr;
            return n;
        case Simbolo::AbreP: {
            if (!Avanzar())
                return nullptr;
            // The inner node is returned directly, so parentheses add no height to the tree; the
            // reader's recursion is still counted by O.
            auto a = O();
            if (!a)
                return nullptr;
            if (actual_.tipo != Simbolo::CierraP) {
                error_ = QStringLiteral("Falta \")\" en el filtro");
                return nullptr;
            }
            if (!Avanzar())
                return nullptr;
            return a;
        }
        case Simbolo::Nombre: {
            // The name is copied because Avanzar replaces actual_, and only the token after the
            // name tells a function from a field.
            const QString nombre = actual_.texto;
            if (EsPalabra("NULL")) {
                // `valor` stays an invalid QVariant, which isNull() reports as null.
                n->tipo = NodoFiltro::Literal;
                if (!Avanzar())
                    return nullptr;
                return n;
            }
            if (EsPalabra("TRUE") || EsPalabra("FALSE")) {
                n->tipo = NodoFiltro::Literal;
                // Must be read before Avanzar, while actual_ still holds the word.
                n->valor = EsPalabra("TRUE");
                if (!Avanzar())
                    return nullptr;
                return n;
            }
            if (!Avanzar())
                return nullptr;
            // Only a following "(" makes a function. A field called YEAR or DAY can therefore be
            // used by its plain name.
            if (actual_.tipo == Simbolo::AbreP) {
                static const QStringList funciones = {"UPPER", "LOWER", "TRIM", "TRIMLEFT",
                                                      "TRIMRIGHT", "SUBSTRING", "YEAR", "MONTH",
                                                      "DAY"};
                // Stored in upper case because Evaluar compares op with exact text.
                const QString f = nombre.toUpper();
                if (!funciones.contains(f)) {
                    error_ = QStringLiteral("Función desconocida en el filtro: %1").arg(nombre);
                    return nullptr;
                }
                n->tipo = NodoFiltro::Funcion;
                n->op = f;
                if (!Avanzar())
                    return nullptr;
                if (actual_.tipo != Simbolo::CierraP) {
                    while (true) {
                        auto a = O();
                        if (!a)
                            return nullptr;
                        n->Anadir(std::move(a));
                        if (actual_.tipo == Simbolo::Coma) {
                            if (!Avanzar())
                                return nullptr;
                            continue;
                        }
                        break;
                    }
                }
                if (actual_.tipo != Simbolo::CierraP) {
                    error_ = QStringLiteral("Falta \")\" tras los argumentos de %1").arg(nombre);
                    return nullptr;
                }
                // SUBSTRING takes two or three arguments, the others exactly one. Evaluar relies
                // on this check when it indexes the children without testing their number.
                const int esperados = f == "SUBSTRING" ? -1 : 1;
                if ((esperados == 1 && n->hijos.size() != 1) ||
                    (esperados == -1 && (n->hijos.size() < 2 || n->hijos.size() > 3))) {
                    error_ = QStringLiteral("Número de argumentos incorrecto en %1").arg(nombre);
                    return nullptr;
                }
                if (!Avanzar())
                    return nullptr;
                return Comprobar(std::move(n));
            }
            // Fields are resolved once, while reading, so an unknown name is refused here and
            // evaluation works with indexes only. A negative index means that the field does not
            // exist.
            const int i = indice_(nombre);
            if (i < 0) {
                error_ = QStringLiteral("Campo desconocido en el filtro: %1").arg(nombre);
                return nullptr;
            }
            n->tipo = NodoFiltro::Campo;
            n->campo = i;
            return n;
        }
        default:
            if (error_.isEmpty())
                error_ = actual_.tipo == Simbolo::Fin
                             ? QStringLiteral("El filtro termina antes de tiempo")
                             : QStringLiteral("Texto inesperado en el filtro: \"%1\"")
                                   .arg(actual_.texto);
            return nullptr;
        }
    }

    // The text and the callback are held by reference and must outlive the reader, which Analizar
    // keeps as a local for a single reading.
    const QString& t_;
    const std::function<int(const QString&)>& indice_;
    int p_ = 0;
    Simbolo actual_;
    QString error_;
    int niveles_ = 0;
};

// Bool counts as a number, so a boolean field can be compared with 1 or 0 as well as with TRUE or
// FALSE.
bool EsNumero(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool EsFecha(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}

// Text to number for a comparison: C format first, then the Spanish one.
bool TextoANumero(const QString& s, double* d) {
    bool ok = false;
    const QString t = s.trimmed();
    *d = t.toDouble(&ok);
    if (ok)
        return true;
    // "12,5" fails in C format and is read as 12.5 on this second try. Thousands separators are
    // not removed: "1.234,5" becomes "1.234.5" and fails.
    QString u = t;
    u.replace(',', '.');
    *d = u.toDouble(&ok);
    return ok;
}

// Tries the date formats first, which give midnight, and then those with a time. With slashes the
// day comes first: "5/3/2024" is 5 March. The result is invalid when no format fits the whole
// trimmed text.
QDateTime TextoAFecha(const QString& s) {
    const QString t = s.trimmed();
    for (const char* f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "yyyyMMdd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0));
    }
    for (const char* f : {"dd/MM/yyyy hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    return QDateTime();
}

QDateTime AFechaHora(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    return TextoAFecha(v.toString());
}

// -1, 0, 1; `ok` false when the values cannot be compared (a null).
int Comparar(const QVariant& a, const QVariant& b, bool sinMayus, bool* ok) {
    *ok = true;
    // The 0 returned here does not mean equal: callers must look at `ok` before using the result.
    if (a.isNull() || b.isNull()) {
        *ok = false;
        return 0;
    }
    // One date is enough to try both sides as dates, so a date field equals the text '2024-03-05'
    // or the number 20240305 for that day. The time counts: a value at 10:00 is greater than its
    // own date, which stands for midnight. If either side cannot be read as a date, the tests
    // below decide.
    if (EsFecha(a) || EsFecha(b)) {
        const QDateTime x = AFechaHora(a), y = AFechaHora(b);
        if (x.isValid() && y.isValid())
            return x < y ? -1 : (y < x ? 1 : 0);
    }
    // One number makes the comparison numeric: '007' equals 7. Two texts skip this step even when
    // both look like numbers, so '10' sorts before '9'.
    if (EsNumero(a) || EsNumero(b)) {
        double x = 0, y = 0;
        const bool okx = EsNumero(a) ? (x = a.toDouble(), true) : TextoANumero(a.toString(), &x);
        const bool oky = EsNumero(b) ? (y = b.toDouble(), true) : TextoANumero(b.toString(), &y);
        if (okx && oky)
            return x < y ? -1 : (y < x ? 1 : 0);
    }
    const int c = QString::compare(a.toString(), b.toString(),
                                   sinMayus ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Turns any value into a condition. Null is false, numbers are true unless zero, and other values
// are true when their text is not empty, so the text '0' is true.
bool Verdadero(const QVariant& v) {
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (EsNumero(v))
        return v.toDouble() != 0;
    return !v.toString().isEmpty();
}

// Translates a LIKE pattern: `%` is any run of characters and `_` exactly one, so 'A_%' becomes
// `^A..*$`. The rest is escaped to lose its regular-expression meaning, and the anchors make the
// pattern cover the whole value and not just a part of it.
QRegularExpression PatronComo(const QString& patron, bool sinMayus) {
    QString re = QStringLiteral("^");
    for (QChar c : patron) {
        if (c == '%')
            re += QStringLiteral(".*");
        else if (c == '_')
            re += '.';
        else
            re += QRegularExpression::escape(QString(c));
    }
    re += '$';
    return QRegularExpression(re, (sinMayus ? QRegularExpression::CaseInsensitiveOption
                                            : QRegularExpression::NoPatternOption) |
                                      QRegularExpression::DotMatchesEverythingOption);
}

// Computes the value of a node from its children. Null passes through arithmetic and functions,
// and the comparisons turn it into false. Results are QVariants of varying type; only Verdadero
// gives them a truth value.
QVariant Evaluar(const NodoFiltro& n, const std::function<QVariant(int)>& valor, int opciones) {
    const bool sinMayus = (opciones & foCaseInsensitive) != 0;
    switch (n.tipo) {
    case NodoFiltro::Literal:
        return n.valor;
    case NodoFiltro::Campo:
        return valor(n.campo);
    case NodoFiltro::No:
        return !Verdadero(Evaluar(*n.hijos[0], valor, opciones));
    case NodoFiltro::Negativo: {
        const QVariant a = Evaluar(*n.hijos[0], valor, opciones);
        if (a.isNull())
            return QVariant();
        if (a.typeId() == QMetaType::Double)
            return -a.toDouble();
        return -a.toLongLong();
    }
    case NodoFiltro::Nulo: {
        const QVariant a = Evaluar(*n.hijos[0], valor, opciones);
        // Empty text counts as null here, so `IS NULL` is true for '' and `IS NOT NULL` is false.
        // The comparisons do not do this: there '' is an ordinary text.
        const bool nulo = a.isNull() || (a.typeId() == QMetaType::QString && a.toString().isEmpty());
        return n.negado ? !nulo : nulo;
    }
    case NodoFiltro::Como: {
        const QVariant a = Evaluar(*n.hijos[0], valor, opciones);
        const QVariant b = Evaluar(*n.hijos[1], valor, opciones);
        if (a.isNull() || b.isNull())
            return false;
        // The pattern is an operand like any other and may come from a field, so it is translated
        // for the current row.
        const bool r = PatronComo(b.toString(), sinMayus).match(a.toString()).hasMatch();
        return n.negado ? !r : r;
    }
    case NodoFiltro::En: {
        const QVariant a = Evaluar(*n.hijos[0], valor, opciones);
        bool r = false;
        for (size_t i = 1; i < n.hijos.size() && !r; ++i) {
            bool ok = false;
            // `ok` is needed because Comparar also returns 0 for nulls; && reads it only after the
            // call has set it. The loop stops at the first match.
            r = Comparar(a, Evaluar(*n.hijos[i], valor, opciones), sinMayus, &ok) == 0 && ok;
        }
        return n.negado ? !r : r;
    }
    case NodoFiltro::Funcion: {
        // The reader guarantees this first argument. A null here makes the whole call null,
        // whatever the other arguments are.
        const QVariant a = Evaluar(*n.hijos[0], valor, opciones);
        if (a.isNull())
            return QVariant();
        if (n.op == "UPPER")
            return a.toString().toUpper();
        if (n.op == "LOWER")
            return a.toString().toLower();
        if (n.op == "TRIM")
            return a.toString().trimmed();
        if (n.op == "TRIMLEFT") {
            QString s = a.toString();
            int i = 0;
            while (i < s.size() && s[i].isSpace())
                ++i;
            return s.mid(i);
        }
        if (n.op == "TRIMRIGHT") {
            QString s = a.toString();
            int i = s.size();
            while (i > 0 && s[i - 1].isSpace())
                --i;
            return s.left(i);
        }
        if (n.op == "SUBSTRING") {
            const int desde = int(Evaluar(*n.hijos[1], valor, opciones).toLongLong());
            const int largo = n.hijos.size() > 2
                                  ? int(Evaluar(*n.hijos[2], valor, opciones).toLongLong())
                                  : -1;
            // Positions count from 1 in the filter and from 0 in mid(): SUBSTRING('ABCDE', 2, 3)
            // calls mid(1, 3) and gives 'BCD'. A start of 0 or less is taken as the beginning, and
            // without a third argument the length -1 takes the rest.
            return a.toString().mid(qMax(0, desde - 1), largo);
        }
        // Only YEAR, MONTH and DAY get this far. Texts in one of the formats of TextoAFecha are
        // accepted too; anything that is not a date gives null.
        const QDateTime f = AFechaHora(a);
        if (!f.isValid())
            return QVariant();
        if (n.op == "YEAR")
            return qint64(f.date().year());
        if (n.op == "MONTH")
            return qint64(f.date().month());
        return qint64(f.date().day());
    }
    case NodoFiltro::Binario:
        break;
    }
    // AND and OR are handled before the two operands below are fetched because they may have any
    // number of children and stop at the first one that decides the result.
    if (n.op == "AND") {
        for (const auto& h : n.hijos)
            if (!Verdadero(Evaluar(*h, valor, opciones)))
                return false;
        return true;
    }
    if (n.op == "OR") {
        for (const auto& h : n.hijos)
            if (Verdadero(Evaluar(*h, valor, opciones)))
                return true;
        return false;
    }
    const QVariant a = Evaluar(*n.hijos[0], valor, opciones);
    const QVariant b = Evaluar(*n.hijos[1], valor, opciones);
    if (n.op == "+" || n.op == "-" || n.op == "*" || n.op == "/") {
        if (a.isNull() || b.isNull())
            return QVariant();
        // Plus joins only when neither side is a number: '2' + '3' is '23', but '2' + 3 goes on to
        // the arithmetic and gives 5.
        if (n.op == "+" && !EsNumero(a) && !EsNumero(b))
            return a.toString() + b.toString();
        // Integer operands keep 64-bit arithmetic, which is exact where a double would round large
        // values. Division is left out so that 7 / 2 gives 3.5 and not 3.
        const bool enteros = a.typeId() != QMetaType::Double && b.typeId() != QMetaType::Double &&
                             EsNumero(a) && EsNumero(b) && n.op != "/";
        if (enteros) {
            const qint64 x = a.toLongLong(), y = b.toLongLong();
            return n.op == "+" ? x + y : (n.op == "-" ? x - y : x * y);
        }
        double x = 0, y = 0;
        // A text operand takes part if it reads as a number, so '12,5' + 1 is 13.5; otherwise the
        // whole operation is null.
        if (!(EsNumero(a) ? (x = a.toDouble(), true) : TextoANumero(a.toString(), &x)) ||
            !(EsNumero(b) ? (y = b.toDouble(), true) : TextoANumero(b.toString(), &y)))
            return QVariant();
        // Division by zero gives null, not infinity, so a comparison with the result is false.
        if (n.op == "/")
            return y == 0 ? QVariant() : QVariant(x / y);
        return n.op == "+" ? x + y : (n.op == "-" ? x - y : x * y);
    }
    // Must come before the normal comparison, which would treat the '*' as a character of the
    // text. With foNoPartialCompare that is exactly what happens.
    if (n.parcial && !(opciones & foNoPartialCompare)) {
        if (a.isNull())
            return false;
        // Drops the final '*': for 'AB*' the prefix is "AB" and "ABEL" matches. The left side is
        // compared as text, so the number 123 matches '12*'.
        const QString prefijo = b.toString().chopped(1);
        const bool r = a.toString().startsWith(prefijo, sinMayus ? Qt::CaseInsensitive
                                                                 : Qt::CaseSensitive);
        return n.op == "=" ? r : !r;
    }
    bool ok = false;
    const int c = Comparar(a, b, sinMayus, &ok);
    // Every operator is false on a null, even `<>`: with A null, `A <> 5` rejects the row, while
    // `NOT (A = 5)` accepts it because NOT reverses the false.
    if (!ok)
        return false;
    if (n.op == "=")
        return c == 0;
    if (n.op == "<>")
        return c != 0;
    if (n.op == "<")
        return c < 0;
    if (n.op == ">")
        return c > 0;
    if (n.op == "<=")
        return c <= 0;
    return c >= 0;
}

} // namespace

// Defaulted here, where NodoFiltro is a complete type: destroying a unique_ptr to it needs the
// full definition.
ExpresionFiltro::ExpresionFiltro() = default;
ExpresionFiltro::~ExpresionFiltro() = default;
ExpresionFiltro::ExpresionFiltro(ExpresionFiltro&&) noexcept = default;
ExpresionFiltro& ExpresionFiltro::operator=(ExpresionFiltro&&) noexcept = default;

// A blank text removes the filter and succeeds. On failure the previous tree stays in force,
// because raiz_ is replaced only after a complete reading. `error` may be null and is written only
// on failure.
bool ExpresionFiltro::Analizar(const QString& texto,
                               const std::function<int(const QString&)>& indiceCampo,
                               QString* error) {
    if (texto.trimmed().isEmpty()) {
        raiz_.reset();
        return true;
    }
    Lector lector(texto, indiceCampo);
    auto raiz = lector.Leer(error);
    if (!raiz)
        return false;
    raiz_ = std::move(raiz);
    return true;
}

bool ExpresionFiltro::Evaluar(const std::function<QVariant(int)>& valor, int opciones) const {
    // With no filter every row is accepted.
    if (!raiz_)
        return true;
    // The qualifier is required: inside this method the plain name Evaluar finds the member and
    // hides the free function.
    return Verdadero(platform::Evaluar(*raiz_, valor, opciones));
}

} // namespace platform
