#include "controls/CodigosGrid.h"

#include "data/AccesoDatos.h"
#include "data/Cursor.h"
#include "data/TablaFicheros.h"
#include "platform/NumeroEs.h"


#include <cmath>

int TCodigoColumna::NumeroCamCol() const {
    int n = 0;
    while (n < 5 && CamCol[size_t(n)] != 0)
        ++n;
    return n;
}

TCodigosGrid OrganizarColumnas(const QString& columnas) {
    TCodigosGrid r{};
    QString resto = columnas;
    while (resto.contains(QLatin1Char(','))) {
        const qsizetype coma = resto.indexOf(QLatin1Char(','));
        bool ok = false;
        int col = resto.left(coma).trimmed().toInt(&ok);
        if (!ok)
            col = 0;
        resto = resto.mid(coma + 1);
        const qsizetype fin = resto.indexOf(QLatin1Char(','));
        // A lookup code may hold "-" and "/" but no ",".
        const QString codigo = fin < 0 ? resto : resto.left(fin);
        resto = fin < 0 ? QString() : resto.mid(fin + 1);
        if (col < 0 || col >= kMaxColumnasGrid || codigo.isEmpty())
            continue;
        TCodigoColumna c;
        c.NumCol = true;
        c.TipCol = codigo[0].toUpper();
        const QString param = codigo.mid(1);
        if (param.startsWith(QLatin1Char('('))) {
            const qsizetype guion = param.indexOf(QLatin1Char('-'));
            if (guion > 0) {
                c.FicCol = param.mid(1, guion - 1).toInt();
                if (c.TipCol == QLatin1Char('R')) {
                    const qsizetype barra = param.indexOf(QLatin1Char('/'), guion);
                    const QString claves = param.mid(guion + 2, barra < 0 ? -1 : barra - guion - 2);
                    c.CsaCol = barra < 0 ? QString() : param.mid(barra + 2);
                    if (c.CsaCol.endsWith(QLatin1Char(')')))
                        c.CsaCol.chop(1);
                    int nc = 0, nv = 0;
                    for (const QString& item : claves.split(QLatin1Char('-'))) {
                        if (item.startsWith(QLatin1Char('V'))) {
                            if (nv < 5)
                                c.ValCol[size_t(nv++)] = item.mid(1);
                        } else if (nc < 5) {
                            c.CamCol[size_t(nc++)] = item.toInt();
                        }
                    }
                } else {
                    c.CsaCol = param.mid(guion + 1);
                    c.CsaCol.chop(1);
                }
            }
        } else {
            c.PosCol = param.toInt();
        }
        r[size_t(col)] = c;
    }
    return r;
}

bool AlineadoDerecha(const TCodigoColumna& c) {
    switch (c.TipCol.unicode()) {
    case 'A': case 'E': case 'M': case 'N': case 'P': return true;
    default: return false;
    }
}

namespace {
bool Vacio(const QVariant& v) { return !v.isValid() || v.isNull(); }
QString Dos(qint64 n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }
} // namespace

QString TextoCodigo(const TCodigoColumna& c, int columna, const QVariant& valor,
                    const TContextoCodigos& contexto) {
    const bool nulo = Vacio(valor);
    const qint64 n = nulo ? 0 : valor.toLongLong();
    switch (c.TipCol.unicode()) {
    case 'A':
        return nulo || n == 0 ? QString()
                              : Dos(n % 100) + '/' + QString::number(n / 100).rightJustified(4, '0');
    case 'P':
        return nulo || n == 0 ? QString() : Dos(n % 100) + '/' + Dos(n / 100);
    case 'F': {
        if (nulo || n == 0)
            return {};
        return Dos(n % 100) + '/' + Dos((n / 100) % 100) + '/' + QString::number(n / 10000);
    }
    case 'E':
        if (nulo || (c.PosCol == 0 && n == 0))
            return {};
        return c.PosCol == 0 ? QString::number(n)
                             : QString::number(n).rightJustified(c.PosCol, QLatin1Char('0'));
    case 'H': {
        if (nulo || n == 0)
            return {};
        const qint64 a = std::llabs(n);
        return (n < 0 ? QStringLiteral("-") : QString()) + Dos(a / 60) + ':' + Dos(a % 60) + 'h';
    }
    case 'M': {
        if (nulo)
            return c.PosCol == 1 ? QString() : QStringLiteral("0");
        const double v = valor.toDouble();
        if (c.PosCol == 1 && v == 0)
            return {};
        return platform::formatEs(v, contexto.Decimales);
    }
    case 'N': {
        if (nulo)
            return c.PosCol == 1 ? QString() : QStringLiteral("0");
        if (valor.typeId() == QMetaType::QString && valor.toString().trimmed().isEmpty())
            return {};
        bool ok = false;
        const double v = valor.typeId() == QMetaType::QString
                             ? platform::parseEs(valor.toString(), &ok)
                             : valor.toDouble(&ok);
        if (!ok || (c.PosCol == 1 && v == 0))
            return {};
        QString t = QString::number(v, 'g', 10);
        t.replace(QLatin1Char('.'), QLatin1Char(','));
        return t;
    }
    case 'O': {
        bool ok = false;
        const int item = valor.toInt(&ok);
        if (nulo || !ok || item < 1 || item > 24 || !contexto.Opcion)
            return {};
        return contexto.Opcion(c.PosCol, item);
    }
    case 'I': {
        if (nulo)
            return {};
        QString t = valor.toString().remove(QLatin1Char(' '));
        if (t.isEmpty())
            return {};
        QStringList bloques;
        for (qsizetype i = 0; i < t.size(); i += 4)
            bloques << t.mid(i, 4);
        return bloques.join(QLatin1Char(' '));
    }
    case 'X': {
        QString t = nulo ? QString() : valor.toString();
        if (contexto.OnEscritura)
            contexto.OnEscritura(columna, t);
        return t;
    }
    default:
        return {};
    }
}

QVariantList ClavesBusqueda(const TCodigoColumna& c, const QVariant& valor,
                            const std::function<QVariant(int columna)>& columnaFila) {
    if (Vacio(valor) || valor.toString().trimmed().isEmpty())
        return {};
    if (c.TipCol == QLatin1Char('C'))
        return {valor};
    if (c.TipCol != QLatin1Char('R'))
        return {};
    if (valor.toString().trimmed() == QLatin1String("0"))
        return {};
    const int previas = c.NumeroCamCol();
    QVariantList r;
    if (previas <= 1) {
        if (previas == 1)
            r << columnaFila(c.CamCol[0]);
        else if (!c.ValCol[0].isEmpty())
            r << QVariant(c.ValCol[0]);
        else
            return {};
    } else if (previas <= 3) {
        for (int i = 0; i < previas; ++i)
            r << columnaFila(c.CamCol[size_t(i)]);
    } else {
        return {};
    }
    for (const QVariant& v : r)
        if (Vacio(v))
            return {};
    r << valor;
    return r;
}

QString TCacheBusquedas::textoClave(const QVariantList& claves) {
    if (claves.size() == 1)
        return claves[0].toString().trimmed();
    QStringList partes;
    for (const QVariant& v : claves)
        partes << v.toString().trimmed();
    return partes.join(QChar(0xFF));
}

namespace {

// True when every key asked is one whole number; gives the least and the
// greatest.
bool enteros(const std::map<QString, QVariantList>& pendientes, qint64& menor, qint64& mayor) {
    bool primero = true;
    for (const auto& par : pendientes) {
        const QVariantList& c = par.second;
        if (c.size() != 1)
            return false;
        switch (c[0].typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::Short:
            break;
        default:
            return false;
        }
        const qint64 v = c[0].toLongLong();
        menor = primero ? v : std::min(menor, v);
        mayor = primero ? v : std::max(mayor, v);
        primero = false;
    }
    return !primero;
}

} // namespace

void TCacheBusquedas::Precargar(int fichero, const QString& campo,
                                const std::vector<QVariantList>& claves) {
    if (claves.empty())
        return;
    // The file's key fields, in order: the tuples hold the leading ones.
    const TFicheroAbierto* f = acceso_.Tabla().Fichero(fichero);
    if (!f)
        return;
    QStringList nombres;
    for (int i = 0; i < f->numeroClaves; ++i)
        nombres << f->definicion.Campos[i].Nombre;
    std::map<QString, QVariantList> pendientes;
    for (const QVariantList& c : claves) {
        if (c.isEmpty() || c.size() > nombres.size())
            continue;
        const QString t = textoClave(c);
        if (valores_.count({{fichero, campo}, t}) == 0)
            pendientes.emplace(t, c);
    }
    if (pendientes.empty())
        return;
    if (f->memoria) {
        // A reference table built in memory: each key is found in it.
        ++consultas_;
        for (const auto& [t, c] : pendientes) {
            QVariant v;
            if (acceso_.BuscarClave(fichero, c) && acceso_.LeerCampo(fichero, campo, v))
                valores_[{{fichero, campo}, t}] = v;
            else
                valores_[{{fichero, campo}, t}] = QVariant();
        }
        return;
    }
    // One statement for the whole set: an OR-list of key tuples, bound.
    QList<TCondicion> tuplas;
    qsizetype usadas = 0;
    for (const auto& [t, c] : pendientes) {
        QList<TCondicion> y;
        for (qsizetype i = 0; i < c.size(); ++i)
            y << TCondicion::Igual(nombres[i], c[i]);
        tuplas << (y.size() == 1 ? y[0] : TCondicion::Y(y));
        usadas = std::max(usadas, c.size());
        valores_[{{fichero, campo}, t}] = QVariant(); // not found unless read
    }
    TPeticionConsulta p;
    p.campos = (nombres.mid(0, usadas) << campo).join(QLatin1Char(','));
    p.orden = nombres.first();
    p.condiciones = {TCondicion::O(tuplas)};
    // Many whole-number codes close together (the lines of a document point
    // at a few hundred codes of a file): the stretch between the least and
    // the greatest is read instead, without a value to bind per code. It
    // holds at most twice as many codes as asked; the others found on the
    // way are kept too, as they are stored.
    qint64 menor = 0, mayor = 0;
    if (pendientes.size() >= 16 && usadas == 1 && f->definicion.Campos[0].TipoDato == kDatoEntero &&
        enteros(pendientes, menor, mayor) && mayor - menor < 2 * qint64(pendientes.size()))
        p.condiciones = {TCondicion::Comparar(nombres.first(), TOperador::MayorIgual, menor),
                         TCondicion::Comparar(nombres.first(), TOperador::MenorIgual, mayor)};
    ++consultas_;
    auto q = acceso_.AbrirCursor(fichero, p);
    if (!q)
        return;
    while (q->next()) {
        QVariantList c;
        for (int i = 0; i < usadas; ++i)
            c << q->value(i);
        valores_[{{fichero, campo}, textoClave(c)}] = q->value(int(usadas));
    }
}

bool TCacheBusquedas::Buscar(int fichero, const QString& campo, const QVariantList& claves,
                             QVariant& valor) const {
    const auto i = valores_.find({{fichero, campo}, textoClave(claves)});
    if (i == valores_.end())
        return false;
    valor = i->second;
    return true;
}

void TMultiseleccion::SetSiMultiseleccion(bool si) {
    si_ = si;
    if (!si)
        campos_.clear();
}

void TMultiseleccion::SetCamposClave(const QStringList& campos) { campos_ = campos.mid(0, 6); }

void TMultiseleccion::Inicializar() {
    LineasSeleccionadas.clear();
    LineaInsercion = {};
}

bool TMultiseleccion::LineasIguales(const TLinea& a, const TLinea& b) const {
    for (int k = 0; k < NClaves(); ++k)
        if (a[size_t(k)] != b[size_t(k)])
            return false;
    return true;
}

bool TMultiseleccion::Seleccionada(const TLinea& linea) const {
    for (const TLinea& l : LineasSeleccionadas)
        if (LineasIguales(l, linea))
            return true;
    return false;
}

void TMultiseleccion::ActualizarLineasSeleccionadas(const TLinea& copiar) {
    for (auto i = LineasSeleccionadas.begin(); i != LineasSeleccionadas.end(); ++i)
        if (LineasIguales(*i, copiar)) {
            LineasSeleccionadas.erase(i);
            return;
        }
    TLinea nueva{};
    for (int k = 0; k < NClaves(); ++k)
        nueva[size_t(k)] = copiar[size_t(k)];
    LineasSeleccionadas.push_back(nueva);
}

void TMultiseleccion::Click(Tecla tecla, int registro, const TLinea& linea,
                            const std::function<TLinea(int registro)>& lineaDe) {
    if (!si_)
        return;
    switch (tecla) {
    case Tecla::Alt:
        LineaInsercion = linea;
        break;
    case Tecla::Ctrl:
        ActualizarLineasSeleccionadas(linea);
        if (NRegistroOrigen == 0)
            NRegistroOrigen = registro;
        NRegistroDestino = 0;
        break;
    case Tecla::Mayusculas: {
        LineasSeleccionadas.clear();
        NRegistroDestino = registro;
        if (NRegistroOrigen == 0)
            break; // no earlier click: nothing to span
        const int desde = std::min(NRegistroOrigen, NRegistroDestino);
        const int hasta = std::max(NRegistroOrigen, NRegistroDestino);
        for (int r = desde; r <= hasta; ++r)
            ActualizarLineasSeleccionadas(lineaDe(r));
        break;
    }
    case Tecla::Ninguna:
        LineasSeleccionadas.clear();
        NRegistroOrigen = registro;
        break;
    }
}
