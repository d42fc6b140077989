#include "reportgen/GeneradorAnterior.h"

#include "app/Aplicacion.h"
#include "common/HojaXlsx.h"
#include "common/Numeros.h"
#include "platform/Dialogos.h"
#include "reportgen/AlmacenInformes.h"
#include "reportgen/CartaRtf.h"
#include "reportgen/EjecucionInforme.h"
#include "reportgen/FuncionesGeneradorInformes.h"

#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>

namespace {

bool tipoTexto(int t) { return t == 1 || t == 5 || t == 7 || t == 11 || t == 16; }
bool tipoDecimal(int t) { return t == 3 || t == 13 || t == 14 || t == 15; }

// A definition with its catalogue, opened for the run.
RDatosInforme abierta(const RInformeAnterior& a, const TCatalogoInforme& cat) {
    RDatosInforme d;
    d.NombreAplicacion = a.APL;
    d.NumeroInforme = a.COD;
    d.DSFicheros = cat;
    CargarFicherosInforme(d);
    return d;
}

} // namespace

QString CondicionAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat) {
    static const char* const comparaciones[] = {"", "=", "<>", ">", ">=", "<", "<="};
    QString r;
    for (int n = 0; n < 4; ++n) {
        if (a.CAMINC[n].isEmpty())
            continue;
        r += "(" + a.CAMINC[n];
        if (a.COMP[n] >= 1 && a.COMP[n] <= 6)
            r += comparaciones[a.COMP[n]];
        const TFilaCampo* fc = cat.campo(a.FIC, a.CAMINC[n]);
        const int tip = fc ? fc->TIP : 1;
        r += ValorCondicionAnterior(tip, a.VAL[n]);
        if (n == 3) {
            r += ")";
            break;
        }
        if (a.REL[n] == 1)
            r += ") AND ";
        else if (a.REL[n] == 2)
            r += ") OR ";
        else {
            r += ")";
            break;
        }
    }
    // A relation that led nowhere leaves no dangling operator.
    for (const char* fin : {" AND ", " OR "})
        if (r.endsWith(fin))
            r.chop(int(strlen(fin)));
    return r;
}

bool DefinicionListadoAnterior(const RInformeAnterior& a, RDatosInforme& d, bool conCondiciones, QString* error) {
    RInformeAnterior sinFiltro = a;
    sinFiltro.LINSQL.clear();
    sinFiltro.CAMINC = {};
    ConvertirInformeAnterior(sinFiltro, d);
    // The older generator's letter sizes: 1 is 7 points, 3 is 10, any other 8.
    d.Propiedades.TamanoLetra = a.LET == 1 ? 2 : a.LET == 3 ? 5 : 3;
    d.Propiedades.Orientacion = a.ORI == 2 ? 2 : 1;
    d.Propiedades.Interlineado = a.LIN == 2 ? 2 : 1;
    AsignarTamanosInforme(d);
    const QString condicion = !a.LINSQL.trimmed().isEmpty() ? a.LINSQL
                              : conCondiciones             ? CondicionAnterior(a, d.DSFicheros)
                                                           : QString();
    if (!ConvertirFiltroSQL(d, condicion, error)) {
        if (error)
            *error = "La condición del listado no es válida: " + *error;
        return false;
    }
    return true;
}

bool ListarAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat, int Tipo, const QString& rutaPdf) {
    auto& dlg = platform::dialogos();
    if (a.FIC == 0) {
        dlg.aviso("Faltan datos para generar listado", {});
        return false;
    }
    RDatosInforme d = abierta(a, cat);
    QString error;
    if (!DefinicionListadoAnterior(a, d, true, &error)) {
        dlg.aviso(error, {});
        return false;
    }
    const int salida = Tipo == 6 ? 3 : Tipo;
    return salida == 26 ? EjecutarInforme(d, 26, rutaPdf) : EjecutarInforme(d, salida);
}

namespace {

// The rows of the list, one value per live column; a notice when they
// cannot be read.
bool filasAnterior(const RInformeAnterior& a, RDatosInforme& d, bool conCondiciones, QList<QVariantList>* filas) {
    auto& dlg = platform::dialogos();
    if (a.FIC == 0) {
        dlg.aviso("Faltan datos para generar listado", {});
        return false;
    }
    QString error;
    if (!DefinicionListadoAnterior(a, d, conCondiciones, &error) || !LeerFilasInforme(d, filas, &error)) {
        if (!d.NoSeguir)
            dlg.aviso("No se ha podido leer el listado", error);
        return false;
    }
    return true;
}

QString fechaPuntos(qint64 v) {
    if (v == 0)
        return {};
    return QString("%1.%2.%3").arg(v % 100, 2, 10, QChar('0')).arg(v / 100 % 100, 2, 10, QChar('0')).arg(v / 10000);
}

} // namespace

bool HojaAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat, const QString& ruta) {
    auto& dlg = platform::dialogos();
    RDatosInforme d = abierta(a, cat);
    QList<QVariantList> filas;
    if (!filasAnterior(a, d, true, &filas))
        return false;
    const TAplicacion* app = ObtenerAplicacion();
    try {
        THojaCalc h(thcOpenOffice, false);
        if (ruta.isEmpty() && h.Programa().isEmpty()) {
            dlg.aviso("No está instalado el programa de hoja de cálculo en su ordenador", {});
            return false;
        }
        dlg.abrirMensajeProceso("Generando hoja de cálculo", false);
        h.ActivateSheetByIndex(1);
        h.SetActiveSheetName("Datos");
        h.SetCellText(1, 1, "'" + a.TIT);
        h.FontSize(1, 1, 12);
        h.Bold(1, 1);
        h.FontColor(1, 1, 16711680);
        QList<const RCampos*> columnas;
        for (const RCampos& c : d.Campos)
            if (!c.Borrado)
                columnas << &c;
        for (qsizetype i = 0; i < columnas.size(); ++i) {
            const int col = int(i + 1);
            const RCampos& c = *columnas[i];
            const bool relacionada = !c.CadenaFicheros.isEmpty();
            h.SetCellText(3, col, "'" + c.Titulo);
            h.Bold(3, col);
            h.FontColor(3, col, 255);
            h.Underline(3, col);
            const int t = relacionada ? 1 : c.TipoCampo;
            if (t == 1 || t == 11)
                h.ColumnWidth(col, 30);
            else if (t == 2)
                h.ColumnWidth(col, 8);
            else if (t == 14)
                h.ColumnWidth(col, 12);
        }
        int fila = 4;
        QList<double> sumas(columnas.size(), 0.0);
        for (const QVariantList& valores : filas) {
            ++fila;
            for (qsizetype i = 0; i < columnas.size(); ++i) {
                const int col = int(i + 1);
                const RCampos& c = *columnas[i];
                const QVariant& v = valores[i];
                const int t = c.CadenaFicheros.isEmpty() ? c.TipoCampo : 1;
                if (tipoTexto(t)) {
                    if (!v.toString().isEmpty())
                        h.SetCellText(fila, col, "'" + v.toString());
                } else if (t == 2 || t == 6 || t == 8 || t == 9 || t == 10) {
                    h.SetCellText(fila, col, QString::number(v.toLongLong()));
                    sumas[i] += v.toLongLong();
                } else if (tipoDecimal(t)) {
                    h.SetCellText(fila, col, QString::number(v.toDouble(), 'f', 2));
                    h.NumberFormat(fila, col, "#,##0.00");
                    h.HorizontalAlignment(fila, col, halRight);
                    sumas[i] += v.toDouble();
                } else if (t == 4) {
                    if (const QString f = fechaPuntos(v.toLongLong()); !f.isEmpty())
                        h.SetCellText(fila, col, "'" + f);
                }
            }
        }
        const int ultima = std::max(fila, 4);
        for (qsizetype i = 0; i < columnas.size(); ++i) {
            const RCampos& c = *columnas[i];
            if (c.Total[0] != "*" || !c.CadenaFicheros.isEmpty())
                continue;
            const QString L = LetraColumna(int(i + 1));
            h.SetCellFormula(ultima + 2, int(i + 1), "=SUM(" + L + "5:" + L + QString::number(ultima) + ")", sumas[i]);
        }
        dlg.cerrarMensajeProceso();
        if (!ruta.isEmpty()) {
            if (!h.SaveDocAs(ruta)) {
                dlg.aviso("No se ha podido grabar la hoja de cálculo", h.ErrorGrabacion());
                return false;
            }
            return true;
        }
        h.FileName = QDir(app ? app->RutaTemporales : QDir::tempPath()).filePath(a.COD + ".xlsx");
        h.SetVisible(true);
        return true;
    } catch (const EHojaCalc& e) {
        dlg.cerrarMensajeProceso();
        dlg.aviso("No se podrá generar la hoja de cálculo", e.Mensaje());
        return false;
    }
}

bool DocumentosAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat, const QString& plantilla,
                        QPagedPaintDevice& destino) {
    QTextDocument cartas;
    int n = 0;
    if (!ComponerCartasAnterior(a, cat, plantilla, &cartas, &n))
        return false;
    if (n > 0)
        ImprimirCartas(cartas, destino);
    return true;
}

void ImprimirCartas(QTextDocument& cartas, QPagedPaintDevice& destino) {
    // The letters are laid out on A4 pages of their own (so no page numbers
    // are added), at 96 units an inch, with the letter's side margin.
    destino.setPageSize(QPageSize(QPageSize::A4));
    destino.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    const double unidades = 96.0 / 1440.0; // per twip
    cartas.setPageSize(QSizeF(kAnchoPaginaTwips * unidades, kAltoPaginaTwips * unidades));
    cartas.setDocumentMargin(kMargenLateralTwips * unidades);
    cartas.print(&destino);
}

bool ComponerCartasAnterior(const RInformeAnterior& a, const TCatalogoInforme& cat, const QString& plantilla,
                            QTextDocument* salida, int* n) {
    *n = 0;
    auto& dlg = platform::dialogos();
    QTextDocument modelo;
    QString error;
    if (!CargarCarta(plantilla, &modelo, &error)) {
        dlg.aviso("No se puede abrir la plantilla " + QFileInfo(plantilla).fileName(), error);
        return false;
    }
    const QByteArray rtf = EscribirRtf(modelo);
    RDatosInforme d = abierta(a, cat);
    QList<QVariantList> filas;
    if (!filasAnterior(a, d, false, &filas))
        return false;
    // The names a letter may use: prefix + "_" + a field of the data file
    // marked for letters that is a column of the list (its first one).
    QHash<QString, int> columnaDe;
    QList<const RCampos*> vivas;
    for (const RCampos& c : d.Campos)
        if (!c.Borrado)
            vivas << &c;
    for (const char* prefijo : {"009", "013", "025"})
        for (const TFilaCampo& fc : cat.camposDe(a.FIC)) {
            if (fc.CAR != "*")
                continue;
            for (qsizetype i = 0; i < vivas.size(); ++i)
                if (vivas[i]->Fichero == a.FIC && vivas[i]->Campo == fc.CAM && vivas[i]->CadenaFicheros.isEmpty()) {
                    columnaDe.insert(QString(prefijo) + "_" + fc.CAM, int(i));
                    break;
                }
        }
    dlg.abrirMensajeProceso("Generando documentos", false);
    QTextDocument& cartas = *salida;
    cartas.clear();
    QTextCursor cursor(&cartas);
    QStringList sinValor;
    for (qsizetype r = 0; r < filas.size(); ++r) {
        QTextDocument carta;
        LeerRtf(rtf, &carta);
        CombinarCarta(carta, [&](const QString& nombre) -> std::optional<QString> {
            const auto it = columnaDe.constFind(nombre);
            if (it == columnaDe.constEnd())
                return std::nullopt;
            return filas[r][*it].toString().trimmed();
        }, &sinValor);
        // Each letter on a page of its own, its pictures with it.
        for (QTextBlock b = carta.begin(); b.isValid(); b = b.next())
            for (auto f = b.begin(); !f.atEnd(); ++f)
                if (f.fragment().charFormat().isImageFormat()) {
                    const QString n = f.fragment().charFormat().toImageFormat().name();
                    cartas.addResource(QTextDocument::ImageResource, QUrl(n),
                                       carta.resource(QTextDocument::ImageResource, QUrl(n)));
                }
        if (r > 0) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertBlock();
            QTextBlockFormat salto;
            salto.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            cursor.setBlockFormat(salto);
        }
        cursor.insertFragment(QTextDocumentFragment(&carta));
    }
    dlg.cerrarMensajeProceso();
    if (!sinValor.isEmpty())
        dlg.aviso("Campos de la carta que no corresponden a ninguna columna del listado", sinValor.join(", "));
    if (filas.isEmpty())
        dlg.aviso("No hay ningún registro que cumpla las condiciones del listado", "No se ha generado ningún documento");
    *n = int(filas.size());
    return true;
}
