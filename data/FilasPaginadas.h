#pragma once
// The rows of a request read a page at a time, for the windows that list a
// table (a bar's grid, the lookup window). Each page is one statement that
// is read to its end and finished at once: no read stays open between two
// user actions, so that other workstations can commit meanwhile (an open
// read holds the SQLite file's shared lock).
//
// The order is made total by the file's key fields (added after the
// request's order items), so that a page follows the one before it by the
// values of its last row (keyset paging); a page reached without the one
// before it is read by its position. Only a few pages are held. The number
// of rows is counted when the rows are opened, or (contar = false) known as
// far as the rows were reached: Ampliar reaches the next page.

#include "data/Sentencias.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <map>
#include <vector>

class TAccesoDatos;

class TFilasPaginadas {
public:
    static constexpr int kFilasPorPagina = 100;
    static constexpr int kPaginasRetenidas = 8;

    // No rows (a file that is not served).
    TFilasPaginadas() = default;
    // Rows already in memory (an in-memory table's), all held.
    TFilasPaginadas(const QStringList& columnas, std::vector<QVariantList> filas);
    // Reads the first page and, with contar, counts the rows. Throws
    // TErrorDatos.
    TFilasPaginadas(TAccesoDatos& datos, int fichero, const TPeticionConsulta& p, bool contar = true);

    // The rows known: all of them when counted or Completa.
    int Numero() const { return numero_; }
    bool Completa() const { return completa_; }
    // The rows the next page adds to Numero (read and held now, not yet
    // counted in Numero); 0 at the end, which makes the rows Completa.
    int Siguientes();
    // Counts n more rows in Numero (those Siguientes gave).
    void Ampliar(int n);
    // Knows that there are at least n rows (a position found beyond the
    // rows reached).
    void Conocer(int n);
    // The names of the result's columns.
    const QStringList& Columnas() const { return columnas_; }
    // Row i in column order, reading its page when it is not held; nullptr
    // beyond the rows (or when a row went away since the count). Throws
    // TErrorDatos when the engine fails.
    const QVariantList* Fila(int i);
    // The rows held now.
    int FilasRetenidas() const;

    // The position of the first row (in the order) whose fields equal the
    // values, asked of the engine (no row before it is read); -1 when none.
    int Posicion(const QStringList& campos, const QVariantList& valores);
    // The first row at or after `desde` for which `pasa` holds, reading the
    // pages in turn without keeping them; -1 when none.
    int Buscar(const std::function<bool(const QVariantList&)>& pasa, int desde = 0);

private:
    struct Pagina {
        std::vector<QVariantList> filas;
    };
    // The rows of page k (read by the values of page k - 1's last row when
    // that one is held).
    std::vector<QVariantList> leerPagina(int k, const QVariantList* anterior);
    std::vector<QVariantList> leer(const TPeticionConsulta& p, bool nombres);
    // The rows after (despues) or before the row whose order values are
    // `fila`, in the request's order.
    TCondicion lado(const QVariantList& fila, bool despues) const;
    void retener(int k, std::vector<QVariantList> filas);
    // Page k, read when it is not held.
    const std::vector<QVariantList>& pagina(int k);

    TAccesoDatos* datos_ = nullptr;
    int fichero_ = 0;
    TPeticionConsulta peticion_;
    QStringList orden_;          // order items: the request's and the keys
    std::vector<int> columnasOrden_; // their result columns; empty: by position only
    QStringList columnas_;
    int numero_ = 0;
    bool completa_ = true;
    std::map<int, Pagina> paginas_;
    bool enMemoria_ = false;
    std::vector<QVariantList> memoria_;
};
