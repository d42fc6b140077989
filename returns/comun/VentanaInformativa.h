#pragma once
// The frame of the informative returns' windows: the declarant record on
// the master bar (its keys: exercise, declaration type, company and the
// return's own, the declarant's boxes) and its lines (a detail bar each,
// with its grid), every field declared as data in the window's field
// table; the output panels ("Fichero", "Listados", "Certificados"), the
// first activation, the read of the declaration (its notice when new, the
// date of issue of today), the save that reads the saved declaration again
// and the keys that guard unsaved lines. A window derives from it and
// gives its checks, its formulas and its outputs.

#include "common/Fechas.h"
#include "controls/TiposEntrada.h"
#include "returns/comun/NucleoModelo.h"

#include "bar/DetalleBarra.h"

#include <QHash>
#include <QList>
#include <QRect>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QTabWidget;
class TBarra;
class TEntrada;
class TTabla;

// A field of the declarant (Barra 1) or of a line (Barra 2, 3 ...: the
// lines of Lineas[Barra - 2]), by its stored field: made with
// CampoInformativa and its marks (ComoClave, ConOpciones ...).
struct TCampoInformativa {
    QString Field, Nombre, Titulo;
    TEntradaTipo Tipo = TEntradaTipo::Entero;
    int Longitud = 0;
    int X = 0, Y = 0, Ancho = 0;
    int Barra = 1;
    // The panel it sits in (the objectName of one of the window's panels);
    // empty: the window, or the page of its lines.
    QString Panel;
    // Its place among the declarant's keys (1 ..); 0: not a key.
    int Clave = 0;
    // A list of options (shown texts, stored 1 ..), or a check ("*").
    QStringList Opciones;
    int AnchoLista = 0; // the open list's width (0: the field's)
    bool Marca = false;
    // A check with its caption on its left, this wide, its box on the line
    // of the boxes with their caption above.
    int TituloIzquierda = 0;
    // A check the Tab stops at (Space marks it).
    bool Parada = false;
    bool Obligatorio = false;
    bool Mayusculas = false;
    bool Oculto = false;

    TCampoInformativa& ComoClave(int k) { Clave = k; return *this; }
    TCampoInformativa& ConOpciones(const QStringList& o, int anchoLista = 0) {
        Opciones = o;
        AnchoLista = anchoLista;
        return *this;
    }
    TCampoInformativa& ComoMarca(int tituloIzquierda = 0, bool parada = false) {
        Marca = true;
        TituloIzquierda = tituloIzquierda;
        Parada = parada;
        return *this;
    }
    TCampoInformativa& Requerido() { Obligatorio = true; return *this; }
    TCampoInformativa& EnMayusculas(bool m = true) { Mayusculas = m; return *this; }
    TCampoInformativa& Escondido() { Oculto = true; return *this; }
};

// A field `ancho` wide at (x, y) of bar `barra`, in panel `panel`.
inline TCampoInformativa CampoInformativa(const QString& field, const QString& nombre, const QString& titulo,
                                          TEntradaTipo tipo, int longitud, int x, int y, int ancho, int barra = 1,
                                          const QString& panel = {}) {
    TCampoInformativa c;
    c.Field = field;
    c.Nombre = nombre;
    c.Titulo = titulo;
    c.Tipo = tipo;
    c.Longitud = longitud;
    c.X = x;
    c.Y = y;
    c.Ancho = ancho;
    c.Barra = barra;
    c.Panel = panel;
    return c;
}

// The field of `c` made in `padre` (a window without a record bar makes its
// fields with `c.Barra` 0).
TEntrada* CrearCampoInformativa(QWidget* padre, const TCampoInformativa& c);

// A panel of fields with its bold caption, on the window (barra 1) or on
// the page of Lineas[barra - 2].
struct TPanelInformativa {
    TPanelInformativa(const QString& nombre, const QString& titulo, const QRect& sitio, int barra = 1,
                      bool oculto = false)
        : Nombre(nombre), Titulo(titulo), Sitio(sitio), Barra(barra), Oculto(oculto) {}
    QString Nombre, Titulo;
    QRect Sitio;
    int Barra = 1;
    bool Oculto = false;
};

// The lines of the declarant: a detail bar with its grid.
struct TLineasInformativa {
    int Fichero = 0;
    QString CampoLinea = QStringLiteral("LIN");
    // The field a new line starts in.
    QString PrimerCampo;
    QStringList Columnas, Titulos;
    QString ColumnasTabla; // the grid's column options (TTabla::Columnas)
    int Filas = 10;
    QRect Grid;           // its height follows the rows
    QRect SitioBarra{0, 0, 40, 120}; // the bar's place
    // The page of the notebook the lines are on ("Declarados"); empty: no
    // notebook, the lines on the window.
    QString Pagina;
    QStringList Botones;  // empty: delete and new line
    // Lookup columns of the grid (see TDetalleLineas).
    QStringList ColumnasBusqueda;
};

// An output panel on the master bar: a click (no options: function 0) or
// its options (function 20 + n), those numbered in `ocultas` hidden.
struct TSalidaInformativa {
    TSalidaInformativa(const QString& nombre, const QString& titulo, const QString& ayuda = {},
                       const QStringList& opciones = {}, const QList<int>& ocultas = {})
        : Nombre(nombre), Titulo(titulo), Ayuda(ayuda), Opciones(opciones), Ocultas(ocultas) {}
    QString Nombre, Titulo, Ayuda;
    QStringList Opciones;
    QList<int> Ocultas;
};

struct TDefinicionInformativa {
    int NumeroModelo = 0;
    int Fichero = 0;   // the declarant's table
    QString Nombre, Titulo;
    QSize Tamano{900, 620};
    // The exercises the key takes (UltimoAno 0: no limit).
    int PrimerAno = 0;
    std::function<int()> UltimoAno;
    // The stored fields of the frame's keys and of the date of issue.
    QString CampoEjercicio = QStringLiteral("ANO"), CampoTipo = QStringLiteral("TIP"),
            CampoEmpresa = QStringLiteral("EMP"), CampoFecha = QStringLiteral("FECEMI");
    // The field focused after a read: the declarant's first box, or the
    // first field of the lines.
    QString PrimerCampo;
    QList<TCampoInformativa> Campos;
    QList<TPanelInformativa> Paneles;
    QList<TLineasInformativa> Lineas;
    QList<TSalidaInformativa> Salidas;
    int XSalidas = 4 * 35 + 12; // where the first output panel starts on the bar
    QStringList Botones;   // the master bar's; empty: save, delete, new
    // The declarant's company name label.
    QRect SitioNombre;
    // The notebook of the lines on pages.
    QRect SitioCuaderno;
    // "El modelo no está grabado" after a read of a declaration not stored.
    bool AvisoNuevo = true;
    // After a delete the keys stay and their (now new) declaration is read.
    bool LeerTrasBorrar = false;
    // A field the window makes itself (a code with its lookup ...) under
    // `padre`, at its place and with its marks: its entry, which the frame
    // then binds as the table's other fields. Null (or no maker): the frame
    // makes it (CrearCampoInformativa).
    std::function<TEntrada*(QWidget* padre, const TCampoInformativa& c)> CrearCampo;
};

class TVentanaInformativa : public QWidget {
    Q_OBJECT
public:
    TVentanaInformativa(TDefinicionInformativa def, QWidget* parent, TReloj reloj);
    ~TVentanaInformativa() override;

    TBarra* Barra1;
    TEntrada *Ejercicio, *TipoDeclaracion, *Empresa, *FechaEmision;
    QLabel* NombreEmpresa;
    QTabWidget* Cuaderno = nullptr; // when the lines are on pages
    // A field of the declarant by its stored field; of the lines of bar
    // `barra` (2 ..).
    TEntrada* CampoDeclarante(const QString& field) const { return campos_.value(field); }
    TEntrada* CampoLinea(int barra, const QString& field) const;
    TBarra* BarraLineas(int barra) const;
    TTabla* TablaLineas(int barra) const;
    TDetalleLineas& DetalleLineas(int barra) const;
    TEntrada* NumeroLinea(int barra) const;
    QWidget* Panel(const QString& nombre) const { return paneles_.value(nombre); }
    QWidget* PanelSalida(const QString& nombre) const { return salidas_.value(nombre); }

    // Every key holds a value the return can be made of.
    virtual bool ClavesCompletas() const;
    // The save of the master bar (false when nothing was saved).
    bool Grabar();

protected:
    // --- The window's part --------------------------------------------------
    // A key left changed by the user (after the frame's own steps: the
    // exercise checked, the company's name), before the declaration of the
    // keys is read.
    virtual void ClaveCambiada(TEntrada* /*clave*/) {}
    // The declaration of the keys was read (found or new) and shown.
    virtual void DeclaracionLeida() {}
    // The screen was cleared (a new declaration, a delete).
    virtual void DeclaracionLimpiada() {}
    // A line of bar `barra` was read, or a new one started.
    virtual void LineaLeida(int /*barra*/) {}
    virtual void LineaNueva(int /*barra*/) {}
    // The save's own steps: OtrosProcesos (the file run with its error
    // list and questions) once the declaration is stored and the save's
    // transaction ended.
    virtual void AntesdeGrabar(bool& /*noGrabar*/) {}
    virtual void OtrosProcesos() {}
    // After the save, once the saved declaration is shown again.
    virtual void DespuesdeGrabar() {}
    // An output panel: its check before any action (by default the keys
    // whole) and its action.
    virtual void ChequearSalida(const QString& panel, bool& noSeguir);
    virtual void Salida(const QString& /*panel*/, int /*funcion*/) {}
    // A button of the master bar beyond save, delete and new (its code).
    virtual void Funcion(int /*funcion*/) {}
    // The copy of the previous exercise, offered to a new declaration after
    // its notice ("Existen datos en el modelo del ejercicio anterior" with
    // PreguntaCopiaAnterior below): whether there is one to copy, and the
    // copy into the lines (under the progress window; a read error thrown
    // is told and leaves the declaration as it was read).
    virtual bool HayEjercicioAnterior() const { return false; }
    virtual void CopiarEjercicioAnterior() {}
    virtual QString PreguntaCopiaAnterior() const { return QStringLiteral("Confirme que desea copiar los datos"); }
    // The exercise proposed on opening.
    virtual int EjercicioInicial(const QDate& hoy) const { return hoy.year(); }
    // The keys proposed on opening (exercise, ordinary, the active
    // company); a window may propose its own afterwards.
    virtual void ProponerClaves();

    // Sets the last field of each line: the last shown of its fields in the
    // field table's order, so that leaving it starts the next line.
    void MarcarFinDeLinea();
    // Runs `f` with the master bar reading (no exit events, no edit).
    void Callado(const std::function<void()>& f);
    int AnoLimite() const { return def_.UltimoAno ? def_.UltimoAno() : 0; }
    // Stamps date field `campo` of the declarant row of the keys shown:
    // today's date when the output was made (`hecho`), 0 otherwise. False
    // when the row is not there.
    bool SellarDeclarante(const QString& campo, bool hecho = true);
    // The file written: "Ficheros generados: " + `generados` and, when the
    // user wishes, the agency's page for `fichero` of exercise `ejercicio`.
    void OfrecerPaginaAgencia(const QString& generados, int ejercicio, const QString& fichero);
    // The agency's page that makes the paper predeclaration, after its notice.
    void AbrirPredeclaracion(int ejercicio, const QString& fichero);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    TDefinicionInformativa def_;
    TReloj reloj_;

private:
    struct TLineas;
    TEntrada* NuevoCampo(const TCampoInformativa& c);
    void PrimeraActivacion();
    void SalidaClave(TEntrada* clave);
    // Whether the company typed exists (no code at all passes when
    // sinCodigo); when not, says so and keeps the focus in its field.
    bool EmpresaExistente(bool sinCodigo = true);
    void Leida();
    void Grabada();
    void OfrecerCopiaAnterior();
    void ReleerClaves();

    QHash<QString, TEntrada*> campos_;
    QHash<QString, QWidget*> paneles_, salidas_;
    QList<TEntrada*> claves_;
    std::vector<std::unique_ptr<TLineas>> lineas_;
    QVariantList guardadas_; // the keys of the declaration being saved
    bool primerPaso_ = false;
    // A key's exit in progress: the read it makes moves the focus, and the
    // key's own exit, left inside it, is not run again.
    bool enSalida_ = false;
};
