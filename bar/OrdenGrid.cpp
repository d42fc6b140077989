#include "bar/OrdenGrid.h"

#include "bar/DetalleBarra.h"
#include "bar/LogicaBarra.h"
#include "bar/ModeloGrid.h"

#include "controls/VentanasBusqueda.h"
#include "data/AccesoDatos.h"
#include "data/Cursor.h"
#include "data/TablaFicheros.h"
#include "platform/Dialogos.h"


QList<int> ColumnasOrdenMultiple(const QString& ordenMultiple, int columna) {
    for (const QString& item : ordenMultiple.split(u'-', Qt::SkipEmptyParts)) {
        const qsizetype abre = item.indexOf(u'(');
        if (abre < 0 || item.left(abre).trimmed().toInt() != columna)
            continue;
        QString dentro = item.mid(abre + 1);
        dentro.remove(u')');
        QList<int> r;
        for (const QString& n : dentro.split(u',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int c = n.trimmed().toInt(&ok);
            if (ok)
                r << c;
        }
        if (!r.isEmpty())
            return r;
    }
    return {columna};
}

TOrdenGrid::TOrdenGrid(TLogicaBarra& barra) : barra_(barra), descendenteBase_(barra.Descendente) {}

void TOrdenGrid::ClickenTitulo(int columna, bool noActivarGrid) {
    if (barra_.BarraListadosAbierta())
        barra_.CerrarBarraListados();
    CerrarBarraConfigurable();
    if (columna < 0 || columna >= barra_.ColumnasGrid.size())
        return;
    const bool actual = columna == barra_.ColumnaOrdenacion - 1;
    if (actual && barra_.TipoBarra == TiposdeBarra::TbMaestro && !barra_.BarraConsulta)
        buscar(columna);
    else
        ordenar(columna, noActivarGrid);
}

void TOrdenGrid::ordenar(int columna, bool noActivarGrid) {
    const bool actual = columna == barra_.ColumnaOrdenacion - 1;
    bool descendente = descendenteBase_;
    if (!actual) {
        OrdenDescendenteColumnaF12 = false;
    } else if (barra_.BarraConsulta && !CambioColumna) {
        OrdenDescendenteColumnaF12 = !OrdenDescendenteColumnaF12;
        descendente = OrdenDescendenteColumnaF12;
    }
    const QList<int> columnas = ColumnasOrdenMultiple(OrdenMultiple, columna);
    QStringList orden;
    for (int c : columnas)
        if (c >= 0 && c < barra_.ColumnasGrid.size())
            orden << barra_.ColumnasGrid[c];
    // A detail grid shows the lines in memory: an index orders them.
    if (TDetalleLineas* d = barra_.LineasDetalle()) {
        const QString nombre = barra_.ColumnasGrid[columna];
        platform::TClientDataSet& lineas = d->Lineas;
        if (lineas.NombresIndices().contains(nombre))
            lineas.DeleteIndex(nombre);
        lineas.AddIndex(nombre, orden.join(u';'),
                        platform::ixCaseInsensitive | (barra_.Descendente ? platform::ixDescending : 0));
        lineas.SetIndexName(nombre);
        lineas.First();
        barra_.ColumnaOrdenacion = columna + 1;
        CambioColumna = false;
        barra_.RefrescarLineas();
        return;
    }
    barra_.OrdenGrid = orden.size() > 1 ? orden.join(u',') : QString();
    barra_.Descendente = descendente;
    barra_.ColumnaOrdenacion = columna + 1;
    CambioColumna = false;
    if (!noActivarGrid)
        barra_.ReabrirGrid();
    barra_.Descendente = descendenteBase_;
}

void TOrdenGrid::situar(int fila) {
    FilaSituada = fila;
    if (Situar)
        Situar(fila);
}

void TOrdenGrid::buscar(int columna) {
    const QStringList& columnas = barra_.ColumnasGrid;
    const TFicheroAbierto* f = barra_.Datos().Tabla().Fichero(barra_.Fichero);
    auto tipo = [&](const QString& campo) {
        if (f)
            for (const TCampo& c : f->definicion.Campos)
                if (c.Nombre == campo) {
                    switch (c.TipoCampo) {
                    case TiposDeCampos::tcEntero:
                    case TiposDeCampos::tcEnteroLargo: return QStringLiteral("1");
                    case TiposDeCampos::tcNumero:
                    case TiposDeCampos::tcImporte:
                    case TiposDeCampos::tcNumeroCorto: return QStringLiteral("3");
                    default: return QStringLiteral("2");
                    }
                }
        return QStringLiteral("2");
    };
    QStringList campos, titulos, tipos;
    for (int i = 0; i < columnas.size(); ++i) {
        if (campos.contains(columnas[i]))
            continue;
        campos << columnas[i];
        titulos << barra_.TitulosGrid.value(i, columnas[i]);
        tipos << tipo(columnas[i]);
    }
    TFormularioBusqueda prompt;
    prompt.Campo = columnas[columna];
    prompt.Campos = campos.join(u';');
    prompt.Columnas = titulos.join(u';');
    prompt.Tipos = tipos.join(u';');
    prompt.Execute();
    const QString texto = prompt.Busqueda.toUpper();
    if (texto.isEmpty())
        return;
    const QString campo = prompt.Campo.isEmpty() ? columnas[columna] : prompt.Campo;
    if (texto.startsWith(u'*')) {
        if (!campo.contains(u'_')) {
            BusquedaEncontrada.clear();
            BusquedaParcial = texto.mid(1);
            BuscarSiguiente(campo, BusquedaEncontrada, BusquedaParcial);
        }
        return;
    }
    TModeloGrid* m = barra_.ModeloGrid();
    const int fila = m ? m->Localizar({campo}, {texto}, true) : -1;
    if (fila < 0) {
        platform::dialogos().aviso(
            QStringLiteral("No existen registros que comiencen por esa cadena de caracteres"), {});
        return;
    }
    situar(fila);
}

bool TOrdenGrid::BuscarSiguiente(const QString& campo, const QString& encontrada,
                                 const QString& parcial) {
    TPeticionConsulta p;
    p.campos = campo;
    p.orden = campo;
    if (!encontrada.isEmpty()) // empty: from the start
        p.condiciones << TCondicion::Comparar(campo, TOperador::Mayor, encontrada);
    p.condiciones << FiltroConsulta;
    auto q = barra_.Datos().AbrirCursor(barra_.Fichero, p);
    if (!q)
        return false;
    while (q->next()) {
        const QVariant v = q->value(0);
        if (!v.toString().toUpper().contains(parcial.toUpper()))
            continue;
        BusquedaEncontrada = v.toString();
        BusquedaParcial = parcial;
        TModeloGrid* m = barra_.ModeloGrid();
        const int fila = m ? m->Localizar({campo}, {v}) : -1;
        if (fila >= 0 && m->Valor(fila, campo).toString() == v.toString())
            situar(fila);
        return true;
    }
    return false;
}
