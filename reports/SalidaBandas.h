#pragma once
// The band output of a list (the second report pack): the list template
// "Informe_0.fr3" of the installation's common files is loaded, its page,
// title block and page header are set for the list, the group bands, the
// column memos and their sums are added, and the document is prepared over
// the rows of the list; print-time handlers decide the bands through the
// list's events and write every value by its field type.

#include "platform/paginas/Bandas.h"
#include "reports/Informe.h"

#include <set>
#include <vector>

#include <QString>
#include <QVariant>

// Sets a property (a dotted path such as "Font.Size"; "TEXT" is the memo
// text) of the named object; nothing happens when the object or the
// property is missing.
void CambiarPropiedadfrx(platform::DocumentoBandas& ReportInformefrx, const QString& Objeto,
                         const QString& Propiedad, const QVariant& Valor);
// The one property that takes an object: "PARENT" (any case) makes it the
// named object's parent; any other name does nothing.
void CambiarPropiedadfrx(platform::DocumentoBandas& ReportInformefrx, const QString& Objeto,
                         const QString& Propiedad, platform::ObjetoBandas* Valor);
// The property's value; 0 when the object is missing.
QVariant LeerPropiedadfrx(const platform::DocumentoBandas& ReportInformefrx, const QString& Objeto,
                          const QString& Propiedad);

// The printed text of a value by field type in the band output.
//  tipo: item 9; longitud: item 8 (99 blanks zero values); decimales:
//  item 34; total: a sum (type 6 then prints nothing). *rojo is set when
//  the value is negative and the column asks for red (item 44).
QString TextoValorBandas(int tipo, int longitud, int decimales, bool rojoNegativos, bool total,
                         const QVariant& valor, bool* rojo,
                         const std::function<QString(int, int)>& textoOpcion = {});

// The template of the lists under the installation's root.
QString RutaPlantillaBandas();

class TFilasInforme;

class TSalidaBandas {
public:
    explicit TSalidaBandas(TInforme& informe) : inf_(informe) {}
    // Builds the document for the list and prepares it onto `destino`.
    // False with the reason in ErrorCreacion() (the template could not be
    // read) or in the list's error.
    bool Ejecutar(TFilasInforme& filas, platform::DestinoPaginas& destino);
    bool ErrorCreacion() const { return errorCreacion_; }
    QString Error() const { return error_; }
    platform::DocumentoBandas& Documento() { return doc_; }

    // What the document was built with (read by the tests).
    double HeightTitulo = 0;
    bool HayBandaTitulo = false;
    bool ReportAccesible = false;

private:
    using Objeto = platform::ObjetoBandas;
    bool Construir();
    void Pagina();
    void Titulo();
    void Grupos();
    void Textos();
    void Columnas();
    // `textos`: the titles of text columns whose values start at the
    // column's left (left-aligned): they may move right within their column.
    void SepararTitulos(std::vector<Objeto*> titulos, const std::set<Objeto*>& textos);
    void SepararEtiqueta(Objeto* banda, const QString& muestra);
    double AnchoEnLista(const QString& texto, bool negrita) const;
    void DobleCabecera();
    void AntesDeImprimir(Objeto& o);
    void DespuesDeImprimir(Objeto& o);
    Objeto* Memo(Objeto* padre, const QString& nombre, int tag, const TPosicionColumnas& p, double top);
    double Lee(const QString& objeto, const QString& propiedad) const;
    void Pon(const QString& objeto, const QString& propiedad, const QVariant& valor);
    const TPosicionColumnas* Posicion(int columna) const;
    int AlineacionPorTipo(int tipo) const;
    QString MarcaAcceso(int c) const;
    int OpcionAcceso(int c) const;
    void Enlazar(Objeto* texto, int c, const QString& marca);

    TInforme& inf_;
    platform::DocumentoBandas doc_;
    TFilasInforme* filas_ = nullptr;
    bool estirar_ = false;
    bool errorCreacion_ = false;
    QString error_;
    std::array<Objeto*, 5> grupos_{}, pies_{};
    Objeto* detalle_ = nullptr;
    // Type and length of each column, related columns included (1-based).
    QList<int> tipos_, longitudes_, decimales_;
    QList<bool> rojos_;
};
