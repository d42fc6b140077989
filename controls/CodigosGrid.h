#pragma once
// The grid's display codes ("2,E0,3,O7,4,M1"), the texts they give, the
// lookup columns ("C(<file>-<field>)", "R(<file>-<c><keys>/<c><field>)")
// read a page at a time through a cache, and the multiple selection of rows
// by key values. Qt Core only: TTabla (Tabla.h) draws what these compute.

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <map>
#include <vector>

class TAccesoDatos;

struct TCodigoColumna {
    bool NumCol = false;
    QChar TipCol;
    int PosCol = 0;
    int FicCol = 0;
    QString CsaCol;
    std::array<int, 5> CamCol{};
    std::array<QString, 5> ValCol{};
    int NumeroCamCol() const;
};

constexpr int kMaxColumnasGrid = 61;
using TCodigosGrid = std::array<TCodigoColumna, kMaxColumnasGrid>;

// Parses a display-code text: pairs "<column>,<code>"; a column that is not
// a number counts as 0; columns beyond 60 are ignored.
TCodigosGrid OrganizarColumnas(const QString& columnas);

// How a code's text is aligned.
bool AlineadoDerecha(const TCodigoColumna& c);

// What the texts of codes need from outside.
struct TContextoCodigos {
    int Decimales = 2; // the currency's decimals
    // Item n of option table t (empty when none).
    std::function<QString(int tabla, int item)> Opcion;
    // Rewrites the text of an "X" column (OnEscritura).
    std::function<void(int columna, QString& texto)> OnEscritura;
};

// The text of a stored value under a code that needs no lookup (A, E, F, H,
// I, M, N, O, P, X); an empty text for "no text".
QString TextoCodigo(const TCodigoColumna& c, int columna, const QVariant& valor,
                    const TContextoCodigos& contexto);

// The lookup columns' values, read for many keys in one statement and kept:
// a page of rows costs one query per lookup column, not one per cell.
class TCacheBusquedas {
public:
    explicit TCacheBusquedas(TAccesoDatos& acceso) : acceso_(acceso) {}
    // Reads field `campo` of file `fichero` for every key tuple not yet
    // known (each tuple holds the leading key values then the last one).
    void Precargar(int fichero, const QString& campo, const std::vector<QVariantList>& claves);
    // The cached value; false when that key was never loaded.
    bool Buscar(int fichero, const QString& campo, const QVariantList& claves,
                QVariant& valor) const;
    // Statements run so far.
    int Consultas() const { return consultas_; }
    void Vaciar() { valores_.clear(); }

private:
    using TClave = std::pair<std::pair<int, QString>, QString>; // file, field, key text
    static QString textoClave(const QVariantList& claves);
    TAccesoDatos& acceso_;
    std::map<TClave, QVariant> valores_;
    int consultas_ = 0;
};

// The key tuple of an "R"/"C" code for a row: the leading keys from the
// grid columns (or literal keys) and the cell's value; empty when the cell
// shows nothing (Null, 0 or empty, or four leading keys or more).
QVariantList ClavesBusqueda(const TCodigoColumna& c, const QVariant& valor,
                            const std::function<QVariant(int columna)>& columnaFila);

// The multiple selection of rows by up to six key values.
class TMultiseleccion {
public:
    using TLinea = std::array<QVariant, 6>;
    bool SiMultiseleccion() const { return si_; }
    void SetSiMultiseleccion(bool si);
    QStringList CamposClave() const { return campos_; }
    void SetCamposClave(const QStringList& campos);
    int NClaves() const { return int(campos_.size()); }
    int NLineasSeleccionadas() const { return int(LineasSeleccionadas.size()); }
    std::vector<TLinea> LineasSeleccionadas;
    TLinea LineaInsercion;
    int NRegistroOrigen = 0;
    int NRegistroDestino = 0;

    void Inicializar();
    bool LineasIguales(const TLinea& a, const TLinea& b) const;
    void ActualizarLineasSeleccionadas(const TLinea& copiar);
    bool Seleccionada(const TLinea& linea) const;

    // A click on the row of record number `registro` (1-based) whose keys
    // are `linea`. lineaDe gives the keys of any record number (Shift range).
    enum class Tecla { Ninguna, Alt, Ctrl, Mayusculas };
    void Click(Tecla tecla, int registro, const TLinea& linea,
               const std::function<TLinea(int registro)>& lineaDe);

private:
    bool si_ = false;
    QStringList campos_;
};
