/*
 * Turns condition text into TCondicion trees and builds those trees for callers that hold the
 * parts already. Lector cuts an item into tokens with one token of lookahead; Analizador walks
 * them by recursive descent, OR over AND over single comparisons, and calls the TCondicion
 * builders. LeerCondiciones splits a text into items and hands each to LeerCondicion, while
 * LeerCondicionesIgualdad reads its narrower form straight from Lector. A refusal travels up as
 * nullopt with a message, and a list is returned only when every item was read.
 */
#include "data/Condiciones.h"

#include "platform/Cp1252.h"

namespace {

// A fresh Token is Fin, which is how leer reports the end of the text. Names, numbers and symbols
// are held in texto; the content of a quoted text goes only into valor, so 'AND' between
// apostrophes can't be taken for a keyword.
struct Token {
    enum Tipo { Fin, Nombre, Texto, Numero, Simbolo, Error } tipo = Fin;
    QString texto;
    QVariant valor;
};

// A small tokenizer for condition items. Keywords are names in upper case.
class Lector {
public:
    // Reads the first token at once, so actual() is valid before any avanzar. Past the end,
    // avanzar keeps giving Fin.
    explicit Lector(const QString& s) : s_(s) { avanzar(); }

    // The reference is to the one lookahead token, which avanzar overwrites: copy the token when
    // it is still needed after moving on.
    const Token& actual() const { return t_; }
    void avanzar() { t_ = leer(); }
    bool esSimbolo(const char* sim) const { return t_.tipo == Token::Simbolo && t_.texto == sim; }
    bool esPalabra(const char* p) const { return t_.tipo == Token::Nombre && t_.texto == p; }

private:
    // Only the blank is skipped between tokens; a tab or line break outside a quoted text ends as
    // Error.
    Token leer() {
        while (i_ < s_.size() && s_[i_] == ' ')
            ++i_;
        Token t;
        if (i_ >= s_.size())
            return t;
        const QChar c = s_[i_];
        // A name: letters of any alphabet, digits and "_", as the catalogue
        // holds them; it reaches SQL only as a field found in the catalogue.
        if (c.isLetter() || c == '_') {
            const qsizetype ini = i_;
            while (i_ < s_.size() && (s_[i_].isLetterOrNumber() || s_[i_] == '_'))
                ++i_;
            t.tipo = Token::Nombre;
            t.texto = s_.mid(ini, i_ - ini);
            return t;
        }
        // A sign belongs to the number only when a digit follows directly: "A=-5" gives A, "=" and
        // -5, while "- 5" is an Error.
        if (c.isDigit() || ((c == '-' || c == '+') && i_ + 1 < s_.size() && s_[i_ + 1].isDigit())) {
            const qsizetype ini = i_;
            ++i_;
            while (i_ < s_.size() && s_[i_].isDigit())
                ++i_;
            bool real = false;
            // The point is taken only with a digit after it. "2.50" becomes the double 2.5; in
            // "2." the point is left over and the test below refuses it.
            if (i_ + 1 < s_.size() && s_[i_] == '.' && s_[i_ + 1].isDigit()) {
                real = true;
                ++i_;
                while (i_ < s_.size() && s_[i_].isDigit())
                    ++i_;
            }
            // "12AB" or "1.2.3" is refused whole here; otherwise it would fall apart into a number
            // and a further token.
            if (i_ < s_.size() && (s_[i_].isLetter() || s_[i_] == '_' || s_[i_] == '.')) {
                t.tipo = Token::Error;
                return t;
            }
            t.tipo = Token::Numero;
            t.texto = s_.mid(ini, i_ - ini);
            bool ok = false;
            if (real)
                t.valor = t.texto.toDouble(&ok);
            else
                t.valor = t.texto.toLongLong(&ok);
            // Digits alone can still fail to convert: a whole number beyond 64 bits is refused,
            // not cut or rounded.
            if (!ok)
                t.tipo = Token::Error;
            return t;
        }
        if (c == '\'') {
            QString v;
            ++i_;
            while (true) {
                if (i_ >= s_.size()) {
                    t.tipo = Token::Error; // unterminated text
                    return t;
                }
                // A doubled apostrophe adds one and goes on; a single one closes the text. 'a''b'
                // gives a'b, and '' gives an empty text.
                if (s_[i_] == '\'') {
                    if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                        v += '\'';
                        i_ += 2;
                        continue;
                    }
                    ++i_;
                    break;
                }
                v += s_[i_++];
            }
            t.tipo = Token::Texto;
            t.valor = v;
            return t;
        }
        // The two-character operators come first because the first match wins: with "<" ahead,
        // "<=" would be read as "<" and "=".
        static const char* simbolos[] = {"<>", "<=", ">=", "=", "<", ">", "(", ")", ","};
        for (const char* sim : simbolos) {
            const QString ss = QString::fromLatin1(sim);
            if (s_.mid(i_, ss.size()) == ss) {
                i_ += ss.size();
                t.tipo = Token::Simbolo;
                t.texto = ss;
                return t;
            }
        }
        t.tipo = Token::Error;
        return t;
    }

    QString s_;
    qsizetype i_ = 0;
    Token t_;
};

// Matches upper case only, so "and" counts as a field name. A field named like one of these words
// can't be used in a text condition.
bool esPalabraClave(const QString& n) {
    return n == "AND" || n == "OR" || n == "NOT" || n == "IS" || n == "NULL" || n == "LIKE" ||
           n == "IN";
}

class Analizador {
public:
    explicit Analizador(const QString& s) : l_(s) {}

    // Without the test for Fin, "A=1 B=2" would be accepted as A=1 and the rest silently dropped.
    std::optional<TCondicion> todo() {
        auto c = disyuncion();
        if (c && l_.actual().tipo != Token::Fin)
            return fallo("texto sobrante");
        return c;
    }
    QString error;

private:
    // Keeps the first message, the one nearest the cause. The nullopt it returns converts to
    // whichever optional the caller gives back.
    std::nullopt_t fallo(const QString& e) {
        if (error.isEmpty())
            error = e;
        return std::nullopt;
    }

    // AND binds tighter because each part is a whole conjuncion: "A=1 OR B=2 AND C=3" gives O(A=1,
    // Y(B=2, C=3)). The second and later rounds first step over the OR. A single part is returned
    // as it is, without a group around it.
    std::optional<TCondicion> disyuncion() {
        QList<TCondicion> partes;
        do {
            if (!partes.isEmpty())
                l_.avanzar();
            auto c = conjuncion();
            if (!c)
                return std::nullopt;
            partes << *c;
        } while (l_.esPalabra("OR"));
        return partes.size() == 1 ? partes.first() : TCondicion::O(partes);
    }

    std::optional<TCondicion> conjuncion() {
        QList<TCondicion> partes;
        do {
            if (!partes.isEmpty())
                l_.avanzar();
            auto c = primario();
            if (!c)
                return std::nullopt;
            partes << *c;
        } while (l_.esPalabra("AND"));
        return partes.size() == 1 ? partes.first() : TCondicion::Y(partes);
    }

    // Returns nullopt without a message and without moving on; the caller words the refusal for
    // its own place.
    std::optional<QVariant> literal() {
        const Token t = l_.actual();
        if (t.tipo == Token::Texto || t.tipo == Token::Numero) {
            l_.avanzar();
            return t.valor;
        }
        return std::nullopt;
    }

    // Reads a bracketed group or one comparison. NOT is accepted only in IS NOT NULL and NOT LIKE;
    // in front of a field or bracket it is refused as a keyword.
    std::optional<TCondicion> primario() {
        if (l_.esSimbolo("(")) {
            // Each bracket is one level of recursion here and when the
            // statement is written: a text nested deeper is refused.
            if (++niveles_ > kMaxNiveles)
                return fallo(QString("demasiados paréntesis anidados (más de %1)").arg(kMaxNiveles));
            l_.avanzar();
            auto c = disyuncion();
            // Leaving the bracket gives its level back, so the limit counts depth and not the
            // number of brackets: "(A=1) AND (B=2)" never goes beyond 1.
            --niveles_;
            if (!c)
                return std::nullopt;
            if (!l_.esSimbolo(")"))
                return fallo("falta \")\"");
            l_.avanzar();
            return c;
        }
        const Token campo = l_.actual();
        if (campo.tipo != Token::Nombre || esPalabraClave(campo.texto))
            return fallo("se esperaba un nombre de campo");
        l_.avanzar();
        if (l_.esPalabra("IS")) {
            l_.avanzar();
            bool no = false;
            if (l_.esPalabra("NOT")) {
                no = true;
                l_.avanzar();
            }
            if (!l_.esPalabra("NULL"))
                return fallo("se esperaba NULL");
            l_.avanzar();
            return no ? TCondicion::NoEsNulo(campo.texto) : TCondicion::EsNulo(campo.texto);
        }
        bool no = false;
        if (l_.esPalabra("NOT")) {
            no = true;
            l_.avanzar();
            if (!l_.esPalabra("LIKE"))
                return fallo("se esperaba LIKE");
        }
        if (l_.esPalabra("LIKE")) {
            l_.avanzar();
            if (l_.actual().tipo != Token::Texto)
                return fallo("LIKE admite solo un texto");
            // The token was just found to be a Texto, so literal always returns a value here.
            auto v = literal();
            return TCondicion::Comparar(campo.texto, no ? TOperador::NoComo : TOperador::Como, *v);
        }
        if (l_.esPalabra("IN")) {
            l_.avanzar();
            if (!l_.esSimbolo("("))
                return fallo("se esperaba \"(\"");
            QVariantList valores;
            // avanzar steps over the "(" in the first round and over a "," in the later ones. "IN
            // ()" and "IN (1,)" are refused, since ")" is no literal.
            do {
                l_.avanzar();
                auto v = literal();
                if (!v)
                    return fallo("IN admite solo valores");
                valores << *v;
            } while (l_.esSimbolo(","));
            if (!l_.esSimbolo(")"))
                return fallo("falta \")\"");
            l_.avanzar();
            return TCondicion::EnLista(campo.texto, valores);
        }
        TOperador op;
        // Any other kind of token leaves s empty and so ends in the refusal below.
        const QString s = l_.actual().tipo == Token::Simbolo ? l_.actual().texto : QString();
        if (s == "=")
            op = TOperador::Igual;
        else if (s == "<>")
            op = TOperador::Distinto;
        else if (s == "<")
            op = TOperador::Menor;
        else if (s == "<=")
            op = TOperador::MenorIgual;
        else if (s == ">")
            op = TOperador::Mayor;
        else if (s == ">=")
            op = TOperador::MayorIgual;
        else
            return fallo("operador no admitido");
        l_.avanzar();
        const Token derecho = l_.actual();
        // A keyword is kept out of the field branch, so "A = NULL" is refused as lacking a value;
        // IS NULL is the accepted form.
        if (derecho.tipo == Token::Nombre && !esPalabraClave(derecho.texto)) {
            l_.avanzar();
            return TCondicion::CompararCampos(campo.texto, op, derecho.texto);
        }
        auto v = literal();
        if (!v)
            return fallo("se esperaba un valor");
        return TCondicion::Comparar(campo.texto, op, *v);
    }

    static constexpr int kMaxNiveles = 100;
    Lector l_;
    int niveles_ = 0;
};

// Splits before any token is read, so a separator between apostrophes also ends the item. An empty
// text gives no items. Just one empty tail is dropped: an empty item elsewhere stays and is
// refused for lacking a field name.
QStringList items(const QString& texto) {
    QStringList r = texto.split(platform::kSeparador);
    if (!r.isEmpty() && r.last().isEmpty())
        r.removeLast(); // an empty tail after the last separator is no item
    return r;
}

} // namespace

QString TextoOperador(TOperador op) {
    switch (op) {
    case TOperador::Igual:
        return "=";
    case TOperador::Distinto:
        return "<>";
    case TOperador::Menor:
        return "<";
    case TOperador::MenorIgual:
        return "<=";
    case TOperador::Mayor:
        return ">";
    case TOperador::MayorIgual:
        return ">=";
    case TOperador::Como:
        // The word operators carry their own blanks, so they can be set directly between two
        // operands like the symbols.
        return " LIKE ";
    case TOperador::NoComo:
        return " NOT LIKE ";
    }
    return "=";
}

TCondicion TCondicion::Igual(const QString& campo, const QVariant& valor) {
    return Comparar(campo, TOperador::Igual, valor);
}

// forma tells which members count; those that a form doesn't use keep their defaults.
TCondicion TCondicion::Comparar(const QString& campo, TOperador op, const QVariant& valor) {
    TCondicion c;
    c.forma = Forma::Valor;
    c.campo = campo;
    c.op = op;
    c.valor = valor;
    return c;
}

TCondicion TCondicion::CompararCampos(const QString& campo, TOperador op, const QString& otro) {
    TCondicion c;
    c.forma = Forma::Campo;
    c.campo = campo;
    c.op = op;
    c.otro = otro;
    return c;
}

TCondicion TCondicion::EsNulo(const QString& campo) {
    TCondicion c;
    c.forma = Forma::EsNulo;
    c.campo = campo;
    return c;
}

TCondicion TCondicion::NoEsNulo(const QString& campo) {
    TCondicion c;
    c.forma = Forma::NoEsNulo;
    c.campo = campo;
    return c;
}

// Values (1, 2) give O(A=1, A=2), a single value a plain "=". Repeated values are kept, and an
// empty list gives an O without parts.
TCondicion TCondicion::EnLista(const QString& campo, const QVariantList& valores) {
    QList<TCondicion> partes;
    for (const QVariant& v : valores)
        partes << Igual(campo, v);
    return partes.size() == 1 ? partes.first() : O(partes);
}

TCondicion TCondicion::O(const QList<TCondicion>& partes) {
    TCondicion c;
    c.forma = Forma::O;
    c.partes = partes;
    return c;
}

TCondicion TCondicion::Y(const QList<TCondicion>& partes) {
    TCondicion c;
    c.forma = Forma::Y;
    c.partes = partes;
    return c;
}

// Bypasses Analizador, so OR, brackets, IS NULL and a field on the right side are all refused. The
// first bad item discards those already read.
std::optional<QList<TCondicion>> LeerCondicionesIgualdad(const QString& texto, QString* error) {
    QList<TCondicion> r;
    for (const QString& item : items(texto)) {
        Lector l(item);
        const Token campo = l.actual();
        QString e;
        if (campo.tipo != Token::Nombre || esPalabraClave(campo.texto))
            e = "se esperaba un nombre de campo";
        else {
            l.avanzar();
            if (!l.esSimbolo("="))
                e = "solo se admite \"=\"";
            else {
                l.avanzar();
                const Token v = l.actual();
                if (v.tipo != Token::Texto && v.tipo != Token::Numero)
                    e = "se esperaba un valor";
                else {
                    l.avanzar();
                    // Stops "A=1 OR B=2" from passing as just A=1.
                    if (l.actual().tipo != Token::Fin)
                        e = "texto sobrante";
                    else
                        r << TCondicion::Igual(campo.texto, v.valor);
                }
            }
        }
        if (!e.isEmpty()) {
            if (error)
                *error = "Condición no admitida (" + e + "): " + item;
            return std::nullopt;
        }
    }
    return r;
}

// *error is written only on a refusal and keeps its old content on success.
std::optional<TCondicion> LeerCondicion(const QString& item, QString* error) {
    Analizador a(item);
    auto c = a.todo();
    if (!c && error)
        *error = "Condición no admitida (" + a.error + "): " + item;
    return c;
}

// Stops at the first refused item, whose message LeerCondicion has already put into *error.
std::optional<QList<TCondicion>> LeerCondiciones(const QString& texto, QString* error) {
    QList<TCondicion> r;
    for (const QString& item : items(texto)) {
        auto c = LeerCondicion(item, error);
        if (!c)
            return std::nullopt;
        r << *c;
    }
    return r;
}
