#pragma once
// The choice of database set ("Selección de Empresa") and the password
// prompt ("Contraseña"), decided without a screen: the filters of active and
// inactive sets, the sort column, the incremental search that forgets what
// was typed after a second, and the prompt's texts and outcome.

#include "opening/BasesDatos.h"

#include <QList>
#include <QString>
#include <QStringList>

enum class TFiltroBD { Activas, NoActivas, ActivasNoActivas };

struct TColumnaBD {
    QString campo;
    QString titulo;
    int ancho = 0;
    bool visible = true;
};

class TLogicaBD {
public:
    TLogicaBD(QList<TBaseDatosPrograma> bases, const QString& producto, bool noVerNIF, bool noVerPoblacion,
              bool noVerProvincia);

    const QList<TColumnaBD>& Columnas() const { return columnas_; }
    // The side panel of filters: only the products that mark sets inactive.
    bool PanelFiltros() const { return columnas_[5].visible; }
    QString Texto(const TBaseDatosPrograma& b, const QString& campo) const;

    void PonerFiltro(TFiltroBD f);
    TFiltroBD Filtro() const { return filtro_; }
    // Sorts by column `c` (index into Columnas).
    void Ordenar(int c);
    int Orden() const { return orden_; }
    // Keys 41 and 42 of the grid: sort by the previous / next visible column.
    void OrdenarAnterior();
    void OrdenarSiguiente();
    // Keys 31 and 34: ten rows back / forward from `fila`, within the rows.
    int DiezFilas(int fila, bool adelante) const;
    // The rows shown, filtered and sorted.
    const QList<TBaseDatosPrograma>& Filas() const { return filas_; }

    // A typed character at `ms` milliseconds: returns the row the grid
    // moves to (-1 when none begins with the text typed so far).
    int Teclear(QChar c, qint64 ms);
    QString Tecleado() const { return tecleado_; }
    static constexpr qint64 kOlvido = 1000;

    QString Codigo(int fila) const;

private:
    void recalcular();

    QList<TBaseDatosPrograma> bases_;
    QList<TBaseDatosPrograma> filas_;
    QList<TColumnaBD> columnas_;
    TFiltroBD filtro_ = TFiltroBD::Activas;
    int orden_ = 0;
    QString tecleado_;
    qint64 ultima_ = -1;
};

// The explanation of the password prompt by kind.
QString TextoContrasena(int tipo, const QString& textoEtiqueta = QString());

// The access password of a database set as it is kept and compared: in upper
// case, as the workstation settings field types it. The prompts of kinds 0
// (the set's password at start-up) and 2 (the previous one, to change it)
// compare both sides so.
QString ClaveConjunto(const QString& clave);

// What "Acceder" decides.
struct TResultadoContrasena {
    bool Valido = false;
    bool Cerrar = false;
    QString Linea2; // the second line of "La contraseña es incorrecta"; empty when accepted
};
TResultadoContrasena AccederContrasena(int tipo, const QString& esperada, const QString& tecleada);

// Whether `tecleada` is the expected password, in constant time.
bool ContrasenaCorrecta(const QString& contrasena, const QString& tecleada);
