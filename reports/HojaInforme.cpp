// The spreadsheet output of TInforme (kinds 4 and 25): the rows of the list
// written into a workbook (THojaCalc) with its header lines, title, a row of
// column titles, one row per detail line and a sum formula under every
// column that totals; the workbook is then shown in the spreadsheet program
// or saved into the workstation's spreadsheet folder.

#include "reports/Informe.h"
#include "reports/VentanaRutaOffice.h"

#include "app/Aplicacion.h"
#include "common/Fechas.h"
#include "common/FormatoTexto.h"
#include "common/HojaXlsx.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/FilasInforme.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

struct EntradaExcel {
    QString nombre;
    QVariant valor;
    int columna = 0; // 0: read, not written
    int tipo = 1;
    int diseno = 0;  // 0: an added entry
    int longitud = 0;
    bool total = false;
    int relFichero = 0;
    QString relClave, relCampo;
    int indice = -1; // in the rows
    double suma = 0;
};

// The values of the row being written: what CampoInforme answers while a
// spreadsheet is made.
std::vector<EntradaExcel> CamposLineaExcel;

QVariant ValorCampoExcel(const QString& nombre) {
    for (const EntradaExcel& e : CamposLineaExcel)
        if (e.nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return e.valor;
    return 0;
}

QString TextoValor(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return FormatearValor(99, QString(), false, 0, v.toDouble());
    return v.toString();
}

bool TipoTexto(int t) {
    return t == 1 || t == 5 || t == 11 || t == 16;
}
bool TipoReal(int t) {
    return t == 3 || t == 13 || t == 14 || t == 15;
}

QVariant LeerValor(const EntradaExcel& e, const QVariantList& fila) {
    const QVariant v = e.indice >= 0 && e.indice < fila.size() ? fila.at(e.indice) : QVariant();
    if (TipoTexto(e.tipo))
        return v.isNull() ? QString() : v.toString();
    if (e.tipo == 0 || e.tipo == 7 || e.tipo == 12)
        return {};
    if (TipoReal(e.tipo))
        return v.toDouble();
    return v.toInt();
}

} // namespace

bool TInforme::GenerarExcel(const QString& Clave) {
    platform::ServicioDialogos& d = platform::dialogos();
    const TAplicacion* a = ObtenerAplicacion();
    const bool guardar = a && a->GuardarOffice;
    // 1. The folder of saved workbooks.
    // Without a usable one the user is asked for it ("Ruta grabación
    // fichero Excel"), and nothing is written when it is still missing.
    if (guardar && (a->RutaOffice.isEmpty() || !QFileInfo(a->RutaOffice).isDir())) {
        d.aviso(a->RutaOffice.isEmpty()
                    ? QString::fromUtf8("No se ha indicado la ruta de grabación de los ficheros excel")
                    : QString::fromUtf8("No se puede acceder a la carperta de grabación de los ficheros excel"),
                a->RutaOffice);
        TFormularioRutaOffice().Execute();
        if (a->RutaOffice.isEmpty() || !QFileInfo(a->RutaOffice).isDir())
            return false;
    }
    // 3. The workbook and the program that shows it.
    std::unique_ptr<THojaCalc> hoja;
    try {
        hoja = std::make_unique<THojaCalc>(a && a->OpenOffice ? thcOpenOffice : thcExcel, false);
    } catch (const EHojaCalc& e) {
        d.aviso(e.Mensaje(), QString());
        return false;
    }
    if (!guardar && hoja->Programa().isEmpty()) {
        d.aviso("No existe office instalado en su sistema", QString::fromUtf8("No se podrá generar la hoja de cálculo"));
        return false;
    }
    std::unique_ptr<TFilasInforme> filas = abrirFilas(Clave);
    if (!filas) {
        d.aviso(QString::fromUtf8("No se podrá generar la hoja de cálculo"), error_);
        return false;
    }
    // 4. The start of the list.
    bool imprime = true;
    if (OnInicioInforme)
        OnInicioInforme(imprime);
    d.abrirMensajeProceso(hoja->IsExcel() ? QString::fromUtf8("Generando hoja de cálculo Excel")
                                          : QString::fromUtf8("Generando hoja de cálculo Open Office"),
                          true);
    bool cancelado = false;
    bool bien = true;
    try {
        // 6. Sheet, header lines and title.
        hoja->ActivateSheetByIndex(1);
        hoja->SetActiveSheetName("Datos");
        int k = 0;
        for (const QString& l : {Linea1, Linea2, Linea3, Linea4})
            if (!l.isEmpty())
                hoja->SetCellText(++k, 6, "'" + l);
        hoja->SetCellText(k + 2, 1, "'" + Titulo);
        hoja->FontSize(k + 2, 1, 14);
        hoja->Bold(k + 2, 1);
        hoja->FontColor(k + 2, 1, 0xFF0000);
        const int filaTitulos = k + 4;

        // 7. Columns.
        CamposLineaExcel.clear();
        int columnas = 0;
        for (int c = 1; c <= NumeroColumnas(); ++c) {
            const int item7 = LecturadeDefinicion(c, 7).toInt();
            const bool item32 = LecturadeDefinicion(c, 32).toBool();
            EntradaExcel e;
            e.nombre = Campo(c);
            e.columna = item7 == 2000 || item32 ? 0 : ++columnas;
            e.tipo = TipoCampo(c);
            e.diseno = c;
            e.longitud = LecturadeDefinicion(c, 8).toInt();
            e.total = LecturadeDefinicion(c, 25).toBool() && e.columna != 0;
            int h = e.columna;
            CamposLineaExcel.push_back(e);
            const int relacionado = LecturadeDefinicion(c, 13).toInt();
            if (DrillDown(c) || relacionado != 0) {
                EntradaExcel r;
                r.tipo = 1;
                r.columna = item7 == 2000 ? 0 : ++columnas;
                if (DrillDown(c)) {
                    // The description that the source query selects with the row.
                    r.nombre = AliasDescripcion(c);
                    if (r.columna)
                        hoja->ColumnWidth(r.columna, 35);
                } else {
                    r.nombre = e.nombre;
                    r.relFichero = relacionado;
                    r.relClave = Item(c, 15);
                    r.relCampo = Item(c, 14);
                }
                if (item32)
                    h = r.columna;
                CamposLineaExcel.push_back(r);
            }
            if (h != 0) {
                hoja->SetCellText(filaTitulos, h, "'" + Item(c, 5));
                hoja->Bold(filaTitulos, h);
                hoja->Italic(filaTitulos, h);
                hoja->Underline(filaTitulos, h);
                hoja->FontColor(filaTitulos, h, 255);
                const int t = TipoCampo(c);
                if (t == 1 || t == 11)
                    hoja->ColumnWidth(h, 30);
                else if (t == 2)
                    hoja->ColumnWidth(h, 8);
                else if (t == 14)
                    hoja->ColumnWidth(h, 12);
            }
        }
        for (EntradaExcel& e : CamposLineaExcel)
            e.indice = filas->Indice(e.nombre);
        filaActual_ = [](const QString& campo) { return ValorCampoExcel(campo); };

        // 8, 9. Rows.
        const int primera = k + 6;
        int fila = k + 5;
        while (filas->Siguiente()) {
            const QVariantList& valores = filas->Fila();
            for (EntradaExcel& e : CamposLineaExcel)
                e.valor = LeerValor(e, valores);
            bool flag = true;
            if (OnChequeoLinea)
                OnChequeoLinea(flag);
            if (!flag)
                continue;
            ++fila;
            if (d.actualizarMensajeProceso(QString::fromUtf8("línea : ") + QString::number(fila))) {
                cancelado = true;
                break;
            }
            for (EntradaExcel& e : CamposLineaExcel)
                escribirValorExcel(*hoja, fila, &e - CamposLineaExcel.data());
        }

        // 10. Totals.
        if (!cancelado) {
            const int ultima = fila;
            for (const EntradaExcel& e : CamposLineaExcel) {
                if (!e.total)
                    continue;
                const QString L = LetraColumna(e.columna);
                const QString inicio = L + QString::number(primera), fin = L + QString::number(ultima);
                QString t = "0";
                if (OnListaTotales)
                    OnListaTotales(100 + e.diseno, t);
                if (t.startsWith('=')) {
                    t.replace("#NL#", QString::number(ultima + 2)).replace("#RI#", inicio).replace("#RF#", fin);
                    hoja->SetCellFormula(ultima + 2, e.columna, t);
                } else {
                    hoja->SetCellFormula(ultima + 2, e.columna, "=SUM(" + inicio + ":" + fin + ")", e.suma);
                }
                // An amount's total looks like its amounts.
                if (TipoReal(e.tipo)) {
                    hoja->NumberFormat(ultima + 2, e.columna, QStringLiteral("#,##0.00"));
                    hoja->HorizontalAlignment(ultima + 2, e.columna, halRight);
                }
            }
        }
    } catch (const EHojaCalc& e) {
        error_ = e.Mensaje();
        bien = false;
    } catch (const std::exception& e) {
        error_ = QString::fromUtf8(e.what());
        bien = false;
    }
    filaActual_ = nullptr;
    // 11. End.
    d.cerrarMensajeProceso();
    if (!bien) {
        d.aviso(QString::fromUtf8("No se podrá generar la hoja de cálculo"), error_);
        return false;
    }
    if (OnFinalInforme)
        OnFinalInforme();
    hoja->SelectedCell(1, 1);
    if (cancelado)
        return false; // the rows written so far go with the workbook
    if (!guardar) {
        try {
            hoja->FileName = RutaPdfTemporal(Titulo, ".xlsx");
            hoja->SetVisible(true);
            ultimaHoja_ = hoja->FileName;
        } catch (const EHojaCalc& e) {
            d.aviso(e.Mensaje(), QString());
            return false;
        }
        return true;
    }
    const QString nombre = IncluirBarra(a->RutaOffice) + Titulo + ".xlsx";
    if (!platform::isSafeName(Titulo) || !hoja->SaveDocAs(nombre)) {
        d.aviso("Se ha produccido un error al guardar el fichero excel", hoja->ErrorGrabacion());
        return false;
    }
    ultimaHoja_ = nombre;
    d.aviso("El fichero excel se ha guardado correctamente", QDir::toNativeSeparators(nombre));
    return true;
}

void TInforme::escribirValorExcel(THojaCalc& hoja, int fila, std::ptrdiff_t i) {
    EntradaExcel& e = CamposLineaExcel[size_t(i)];
    // The value offered to the caller as text, and taken back from it.
    if (OnListaLinea && e.diseno != 0 && e.tipo != 0 && e.tipo != 7 && e.tipo != 12) {
        QString t = TextoValor(e.valor);
        OnListaLinea(e.diseno, t);
        if (TipoTexto(e.tipo))
            e.valor = t;
        else if (TipoReal(e.tipo))
            e.valor = TextoaReal(FormatearTexto(t, 9, 20));
        else
            e.valor = TextoaEntero(t);
    }
    if (e.columna == 0)
        return;
    const int c = e.columna;
    // The description of a code from its related file; empty when none.
    auto descripcion = [&](bool& encontrado) {
        encontrado = false;
        QVariantList claves;
        if (e.relClave.startsWith('_'))
            claves = {e.relClave.mid(1), e.valor};
        else if (!e.relClave.isEmpty())
            claves = {ValorCampoExcel(e.relClave), e.valor};
        else
            claves = {e.valor};
        QVariant v;
        try {
            encontrado = AccesoDatos().BuscarClave(e.relFichero, claves) &&
                         AccesoDatos().LeerCampo(e.relFichero, e.relCampo, v);
        } catch (...) {
            encontrado = false;
        }
        return TextoValor(v);
    };
    switch (e.tipo) {
    case 1:
    case 5:
    case 11:
    case 16:
    case 2:
    case 9:
    case 10: {
        const bool texto = TipoTexto(e.tipo);
        if (e.relFichero != 0) {
            hoja.ColumnWidth(c, 35);
            bool encontrado = false;
            const QString t = descripcion(encontrado);
            if (encontrado)
                hoja.SetCellText(fila, c, (texto && !e.relClave.isEmpty() && !e.relClave.startsWith('_') ? "'" : "") + t);
        } else {
            if (!texto)
                hoja.SetCellText(fila, c, QString::number(e.valor.toInt()));
            else if (!e.valor.toString().isEmpty())
                hoja.SetCellText(fila, c, "'" + e.valor.toString());
            if (!texto)
                e.suma += e.valor.toInt();
        }
        break;
    }
    case 4: {
        int v = e.valor.toInt();
        if (v < 10000000)
            v = 0;
        try {
            hoja.SendDate(fila, c, v);
        } catch (const EHojaCalc&) {
            hoja.SetCellText(fila, c, "'" + FechaaTexto(v));
        }
        break;
    }
    case 6: {
        const int v = e.valor.toInt();
        if (v != 0)
            hoja.SetCellText(fila, c, "'" + (TextoOpcion ? TextoOpcion(e.longitud, v) : QString::number(v)));
        break;
    }
    case 8: {
        const int v = e.valor.toInt();
        if (v != 0)
            hoja.SetCellText(fila, c, "'" + MinutosaHoras(v).chopped(1));
        break;
    }
    case 3:
    case 13:
    case 14:
    case 15: {
        const double v = e.valor.toDouble();
        hoja.SendMoney(fila, c, v, false);
        e.suma += v;
        break;
    }
    default:
        break;
    }
}
