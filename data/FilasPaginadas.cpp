/*
 * Serves a query's rows by index, fetching them in pages of 100 with one statement each, or from a
 * list handed over in memory. The constructor settles the order, reads the first page and takes
 * the column names from it. Fila and Siguientes go through pagina, which holds what it reads in
 * paginas_, while Buscar reads pages without holding them. Posicion finds a row's index by
 * counting the rows before it. Call Siguientes before Ampliar, because Ampliar judges the end by
 * the page Siguientes left held.
 */
#include "data/FilasPaginadas.h"

#include "data/AccesoDatos.h"
#include "data/Conexion.h"
#include "data/TablaFicheros.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

// The field an order item stands for in a condition: "X AS Y" orders by Y.
QString ReferenciaOrden(const QString& item) {
    const qsizetype as = item.indexOf(QLatin1String(" AS "));
    return as >= 0 ? item.mid(as + 4) : item;
}

// Case is ignored, so a key already among the order items in another case is not added twice; -1
// when the name is absent.
int IndiceDe(const QStringList& nombres, const QString& nombre) {
    for (int i = 0; i < nombres.size(); ++i)
        if (nombres[i].compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

TFilasPaginadas::TFilasPaginadas(TAccesoDatos& datos, int fichero, const TPeticionConsulta& p, bool contar)
    : datos_(&datos), fichero_(fichero), peticion_(p) {
    const TFicheroAbierto* f = datos.Tabla().Fichero(fichero);
    // With datos_ null, numero_ stays 0 and completa_ true, so the other methods answer as for an
    // empty result.
    if (!f || f->memoria) {
        datos_ = nullptr;
        return;
    }
    for (const QString& item : p.orden.split(u',', Qt::SkipEmptyParts))
        orden_ << item;
    // DISTINCT rows are not rows of the table: no key makes them unique.
    const bool distintas = (p.opciones & 2) != 0;
    if (!distintas) {
        QStringList referencias;
        for (const QString& item : orden_)
            referencias << ReferenciaOrden(item);
        // The key is the first numeroClaves fields of the definition. Without it, two rows with
        // equal order values could be repeated or skipped where one page ends and the next begins.
        for (int k = 0; k < f->numeroClaves && k < f->definicion.Campos.size(); ++k) {
            const QString& clave = f->definicion.Campos[k].Nombre;
            if (IndiceDe(referencias, clave) < 0)
                orden_ << clave;
        }
    }
    peticion_.orden = orden_.join(u',');
    peticion_.limite = kFilasPorPagina;
    peticion_.saltar = 0;
    // Must come before the loop below: this read fills columnas_, in which the order items are
    // looked up.
    std::vector<QVariantList> primera = leer(peticion_, true);
    if (!distintas) {
        for (const QString& item : orden_) {
            const int c = IndiceDe(columnas_, ReferenciaOrden(item));
            // One order item missing from the result is enough to give up paging by values, since
            // lado needs the value of each of them; pages are then read by offset.
            if (c < 0) {
                columnasOrden_.clear();
                break;
            }
            columnasOrden_.push_back(c);
        }
    }
    numero_ = int(primera.size());
    // A first page of 99 rows is the whole result and needs no count; one of exactly 100 may have
    // more behind it.
    completa_ = numero_ < kFilasPorPagina;
    if (contar && !completa_) {
        numero_ = int(datos.ContarConsulta(fichero, peticion_));
        completa_ = true;
    }
    retener(0, std::move(primera));
}

TFilasPaginadas::TFilasPaginadas(const QStringList& columnas, std::vector<QVariantList> filas)
    : columnas_(columnas), numero_(int(filas.size())), enMemoria_(true), memoria_(std::move(filas)) {}

std::vector<QVariantList> TFilasPaginadas::leer(const TPeticionConsulta& p, bool nombres) {
    std::vector<QVariantList> filas;
    auto q = datos_->AbrirConsulta(fichero_, p);
    if (!q)
        return filas;
    const QSqlRecord r = q->record();
    const int n = r.count();
    if (nombres) {
        columnas_.clear();
        for (int i = 0; i < n; ++i)
            columnas_ << NombreColumnaResultado(*q, r, i);
    }
    while (q->next()) {
        QVariantList fila;
        fila.reserve(n);
        for (int i = 0; i < n; ++i)
            fila << q->value(i);
        filas.push_back(std::move(fila));
    }
    // Every row read: the statement ends here, not when the window closes.
    q.reset();
    return filas;
}

// Builds the condition for the rows on one side of a row. For order A,B ascending and the row
// (3,7), the rows after it are A > 3, or A = 3 and B > 7. Each further item adds one alternative,
// with the items before it held equal.
TCondicion TFilasPaginadas::lado(const QVariantList& fila, bool despues) const {
    // Ascending, a null comes first; descending, last (SQLite and Firebird).
    const bool mayor = despues != ((peticion_.opciones & 1) != 0);
    QList<TCondicion> alternativas;
    QList<TCondicion> iguales;
    for (size_t j = 0; j < columnasOrden_.size(); ++j) {
        const QString ref = ReferenciaOrden(orden_[int(j)]);
        const QVariant v = fila.value(columnasOrden_[j]);
        const bool nulo = !v.isValid() || v.isNull();
        std::optional<TCondicion> paso;
        // Nulls count as the lowest value. Above a null lies whatever is not null; below a value
        // lie the smaller ones and the nulls; below a null lies nothing, so that item adds no
        // alternative.
        if (mayor)
            paso = nulo ? TCondicion::NoEsNulo(ref) : TCondicion::Comparar(ref, TOperador::Mayor, v);
        else if (!nulo)
            paso = TCondicion::O({TCondicion::Comparar(ref, TOperador::Menor, v), TCondicion::EsNulo(ref)});
        if (paso)
            alternativas << (iguales.isEmpty() ? *paso : TCondicion::Y(iguales + QList<TCondicion>{*paso}));
        iguales << (nulo ? TCondicion::EsNulo(ref) : TCondicion::Igual(ref, v));
    }
    if (alternativas.isEmpty()) // nothing lies on that side: a condition no row meets
        return TCondicion::Y({TCondicion::EsNulo(ReferenciaOrden(orden_.value(0))),
                              TCondicion::NoEsNulo(ReferenciaOrden(orden_.value(0)))});
    return alternativas.size() == 1 ? alternativas.first() : TCondicion::O(alternativas);
}

// Reading by the previous row's values keeps the page in step when rows before it were added or
// deleted meanwhile, which an offset would not.
std::vector<QVariantList> TFilasPaginadas::leerPagina(int k, const QVariantList* anterior) {
    TPeticionConsulta p = peticion_;
    if (anterior && !columnasOrden_.empty())
        p.condiciones << lado(*anterior, true);
    else
        p.saltar = qint64(k) * kFilasPorPagina;
    return leer(p, false);
}

// Page k is at distance 0 and so is never the one dropped, which keeps the reference that pagina
// returns valid. Rows of other pages may go, so a pointer from Fila should not be kept across a
// later read.
void TFilasPaginadas::retener(int k, std::vector<QVariantList> filas) {
    paginas_[k].filas = std::move(filas);
    // The pages farthest from the one just read are let go.
    while (int(paginas_.size()) > kPaginasRetenidas) {
        auto lejos = paginas_.begin();
        for (auto it = paginas_.begin(); it != paginas_.end(); ++it)
            if (std::abs(it->first - k) > std::abs(lejos->first - k))
                lejos = it;
        paginas_.erase(lejos);
    }
}

const std::vector<QVariantList>& TFilasPaginadas::pagina(int k) {
    auto it = paginas_.find(k);
    if (it == paginas_.end()) {
        // A short previous page gives no starting row, and the page is read by offset instead.
        const auto previa = paginas_.find(k - 1);
        const QVariantList* anterior = previa != paginas_.end() && int(previa->second.filas.size()) == kFilasPorPagina
                                           ? &previa->second.filas.back()
                                           : nullptr;
        retener(k, leerPagina(k, anterior));
        it = paginas_.find(k);
    }
    return it->second.filas;
}

const QVariantList* TFilasPaginadas::Fila(int i) {
    if (enMemoria_)
        return i >= 0 && i < numero_ ? &memoria_[size_t(i)] : nullptr;
    if (!datos_ || i < 0 || i >= numero_)
        return nullptr;
    // Row 250 is entry 50 of page 2. The size check below covers a page that came back shorter
    // than numero_ promised.
    const std::vector<QVariantList>& filas = pagina(i / kFilasPorPagina);
    const size_t j = size_t(i % kFilasPorPagina);
    return j < filas.size() ? &filas[j] : nullptr;
}

int TFilasPaginadas::Siguientes() {
    if (completa_ || !datos_)
        return 0;
    const int k = numero_ / kFilasPorPagina;
    // With 100 rows known, page 1 holding 40 gives 40 new rows. With 250 known through Conocer, a
    // full page 2 gives 300 - 250 = 50.
    const int n = std::max(0, k * kFilasPorPagina + int(pagina(k).size()) - numero_);
    if (n == 0)
        completa_ = true;
    return n;
}

void TFilasPaginadas::Ampliar(int n) {
    // Taken before numero_ grows, so that it names the page Siguientes read: going from 100 to 140
    // rows looks at page 1, whose 40 rows show that the end is reached.
    const int k = numero_ / kFilasPorPagina;
    numero_ += n;
    if (const auto it = paginas_.find(k); it != paginas_.end() && int(it->second.filas.size()) < kFilasPorPagina)
        completa_ = true;
}

// Never lowers the number, and leaves completa_ as it is.
void TFilasPaginadas::Conocer(int n) { numero_ = std::max(numero_, n); }

int TFilasPaginadas::FilasRetenidas() const {
    if (enMemoria_)
        return numero_;
    int n = 0;
    for (const auto& [k, pagina] : paginas_)
        n += int(pagina.filas.size());
    return n;
}

int TFilasPaginadas::Posicion(const QStringList& campos, const QVariantList& valores) {
    if (enMemoria_) {
        QList<int> columnas;
        for (const QString& c : campos)
            columnas << IndiceDe(columnas_, c);
        return Buscar([&](const QVariantList& f) {
            for (int i = 0; i < columnas.size(); ++i)
                if (f.value(columnas[i]) != valores.value(i))
                    return false;
            return true;
        });
    }
    if (!datos_ || numero_ == 0)
        return -1;
    TPeticionConsulta p = peticion_;
    for (int i = 0; i < campos.size(); ++i) {
        const QVariant v = valores.value(i);
        // A null, or a value missing from a shorter list, is asked for with EsNulo, because in SQL
        // an equality with null matches no row.
        p.condiciones << (v.isValid() && !v.isNull() ? TCondicion::Igual(campos[i], v) : TCondicion::EsNulo(campos[i]));
    }
    p.limite = 1;
    const std::vector<QVariantList> fila = leer(p, false);
    if (fila.empty())
        return -1;
    if (columnasOrden_.empty()) // no order values to count by: the rows in turn
        return Buscar([&](const QVariantList& f) { return f == fila.front(); });
    // The number of rows before the one found is its index from 0: with 250 rows before it, the
    // answer is 250.
    TPeticionConsulta antes = peticion_;
    antes.condiciones << lado(fila.front(), false);
    return int(datos_->ContarConsulta(fichero_, antes));
}

int TFilasPaginadas::Buscar(const std::function<bool(const QVariantList&)>& pasa, int desde) {
    desde = std::max(desde, 0);
    if (enMemoria_) {
        for (int i = desde; i < numero_; ++i)
            if (pasa(memoria_[size_t(i)]))
                return i;
        return -1;
    }
    if (!datos_)
        return -1;
    std::vector<QVariantList> pagina;
    int k = desde / kFilasPorPagina;
    for (; qint64(k) * kFilasPorPagina < numero_; ++k) {
        // Held pages are copied and the others read outside paginas_, so a long search does not
        // push out the pages a window is showing.
        if (auto it = paginas_.find(k); it != paginas_.end())
            pagina = it->second.filas;
        else
            pagina = leerPagina(k, k > desde / kFilasPorPagina && int(pagina.size()) == kFilasPorPagina
                                       ? &pagina.back()
                                       : nullptr);
        for (size_t j = 0; j < pagina.size(); ++j) {
            const int fila = k * kFilasPorPagina + int(j);
            // The first page is read from its start, so its rows before `desde` are passed over.
            // The last page is tested whole, and the index returned can therefore reach numero_ or
            // more while the rows are not all known.
            if (fila >= desde && pasa(pagina[j]))
                return fila;
        }
        if (int(pagina.size()) < kFilasPorPagina)
            break;
    }
    return -1;
}
