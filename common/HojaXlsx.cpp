#include "common/HojaXlsx.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryFile>

#include <xlsxwriter.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Integers and reals become number cells (booleans, dates and texts do not).
bool esNumero(const QVariant& v) {
    static const QSet<int> numeros{QMetaType::Int,       QMetaType::UInt,   QMetaType::LongLong,
                                   QMetaType::ULongLong, QMetaType::Double, QMetaType::Float};
    return numeros.contains(v.typeId());
}

} // namespace

bool EscribirHojaXlsx(const QString& ruta, const QStringList& titulos, const QList<QVariantList>& filas,
                      QString* error) {
    auto fallo = [&](const QString& e) {
        if (error)
            *error = e;
        return false;
    };
    // Written beside the target under a temporary name, then put in place.
    const QFileInfo destino(ruta);
    QString temporal;
    {
        QTemporaryFile t(destino.absoluteDir().filePath(".qbx-XXXXXX.xlsx"));
        t.setAutoRemove(false);
        if (!t.open())
            return fallo("No se puede escribir en la carpeta " + QDir::toNativeSeparators(destino.absolutePath()));
        temporal = t.fileName();
    }
    const QByteArray nombre = QFile::encodeName(temporal);
    lxw_workbook* libro = workbook_new(nombre.constData());
    if (!libro) {
        QFile::remove(temporal);
        return fallo("No se puede crear el fichero " + QDir::toNativeSeparators(ruta));
    }
    lxw_worksheet* hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format* cabecera = workbook_add_format(libro);
    format_set_font_name(cabecera, "Times New Roman");
    format_set_font_size(cabecera, 10);
    format_set_font_color(cabecera, 0x0000FF);
    format_set_bold(cabecera);
    format_set_underline(cabecera, LXW_UNDERLINE_SINGLE);
    const auto columnas = lxw_col_t(titulos.size());
    std::vector<int> anchos(columnas, 0);
    auto medir = [&](lxw_col_t c, const QString& texto) { anchos[c] = std::max(anchos[c], int(texto.size())); };
    for (lxw_col_t c = 0; c < columnas; ++c) {
        worksheet_write_blank(hoja, 0, c, cabecera);
        worksheet_write_string(hoja, 1, c, titulos[int(c)].toUtf8().constData(), cabecera);
        medir(c, titulos[int(c)]);
    }
    lxw_row_t fila = 2;
    for (const QVariantList& valores : filas) {
        for (lxw_col_t c = 0; c < columnas && c < lxw_col_t(valores.size()); ++c) {
            const QVariant& v = valores[int(c)];
            if (v.isNull() || !v.isValid())
                continue;
            if (esNumero(v)) {
                worksheet_write_number(hoja, fila, c, v.toDouble(), nullptr);
                medir(c, v.toString());
            } else {
                const QString texto = v.toString();
                worksheet_write_string(hoja, fila, c, texto.toUtf8().constData(), nullptr);
                medir(c, texto);
            }
        }
        ++fila;
    }
    for (lxw_col_t c = 0; c < columnas; ++c)
        worksheet_set_column(hoja, c, c, std::min(anchos[c] + 2, 80), nullptr);
    worksheet_set_selection(hoja, 0, 0, 0, 0);
    const lxw_error e = workbook_close(libro);
    if (e != LXW_NO_ERROR) {
        QFile::remove(temporal);
        return fallo("No se puede crear el fichero " + QDir::toNativeSeparators(ruta) + ": " +
                     QString::fromUtf8(lxw_strerror(e)));
    }
    // A new file gets the usual permissions (the temporary one is private); a
    // replaced one keeps its own.
    QFile::setPermissions(temporal, destino.exists() ? QFile::permissions(destino.absoluteFilePath())
                                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                           QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(nombre.constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporal);
        return fallo("No se puede crear el fichero " + QDir::toNativeSeparators(ruta));
    }
    return true;
}

// ---------------------------------------------------------------- THojaCalc

#include "platform/ProgramaExterno.h"
#include "platform/Rutas.h"

#include <QDate>
#include <QHash>
#include <QXmlStreamReader>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <map>
#include <tuple>

namespace {

const QString kSinOffice = QStringLiteral("Error, puede que Office no este instalado");
// Rows of a sheet kept open to writes; an older one is written out.
constexpr int kFilasAbiertas = 64;

quint32 colorRgb(quint32 windows) {
    return ((windows & 0xFF) << 16) | (windows & 0xFF00) | ((windows >> 16) & 0xFF);
}

} // namespace

QString ProgramaHojaCalculo(const QString& valor) {
    const QString ajuste = valor.trimmed().isEmpty() ? qEnvironmentVariable("QBX_HOJACALCULO") : valor;
    if (!ajuste.trimmed().isEmpty()) {
        const QFileInfo f(ajuste);
        if (f.isAbsolute())
            return f.isFile() && f.isExecutable() ? f.absoluteFilePath() : QString();
        return QStandardPaths::findExecutable(ajuste);
    }
    for (const char* nombre : {"localc", "libreoffice", "soffice"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(nombre));
        if (!p.isEmpty())
            return p;
    }
    return {};
}

QString NombreHojaValido(const QString& nombre, int hojas) {
    QString n = nombre;
    for (QChar& ch : n)
        if (QStringLiteral(":/\\?*[]\"").contains(ch))
            ch = '_';
    if (n.trimmed().isEmpty())
        n = "Plan" + QString::number(hojas);
    return n.left(31);
}

QString LetraColumna(int columna) {
    QString s;
    for (int c = columna; c > 0; c = (c - 1) / 26)
        s.prepend(QChar('A' + (c - 1) % 26));
    return s;
}

struct THojaCalc::Celda {
    enum Clase { Nada, Texto, Numero, Formula } clase = Nada;
    QString texto; // as given (a formula with its "=")
    double numero = 0;
    bool hayResultado = false;
    bool negrita = false, cursiva = false, subrayado = false;
    double tamano = 0;
    qint64 color = -1, fondo = -1;
    int horizontal = -1, vertical = -1;
    QString formatoNumero;

    bool conFormato() const {
        return negrita || cursiva || subrayado || tamano > 0 || color >= 0 || fondo >= 0 || horizontal >= 0 ||
               vertical >= 0 || !formatoNumero.isEmpty();
    }
    auto claveFormato() const {
        return std::make_tuple(negrita, cursiva, subrayado, tamano, color, fondo, horizontal, vertical,
                               formatoNumero);
    }
};

struct THojaCalc::Libro {
    struct Hoja {
        QString nombre;
        lxw_worksheet* ws = nullptr;
        std::map<int, std::map<int, Celda>> filas; // the open rows
        int ultimaFinal = 0;
        std::map<int, double> anchos;
        int filaSeleccion = 1, columnaSeleccion = 1;
    };
    QString temporal;
    QString carpeta;
    lxw_workbook* wb = nullptr;
    std::vector<Hoja> hojas;
    int activa = 0;
    std::map<decltype(Celda().claveFormato()), lxw_format*> formatos;

    ~Libro() {
        if (wb)
            lxw_workbook_free(wb);
        if (!carpeta.isEmpty())
            QDir(carpeta).removeRecursively();
    }

    lxw_format* formato(const Celda& c) {
        if (!c.conFormato())
            return nullptr;
        const auto k = c.claveFormato();
        if (const auto it = formatos.find(k); it != formatos.end())
            return it->second;
        lxw_format* f = workbook_add_format(wb);
        if (c.negrita)
            format_set_bold(f);
        if (c.cursiva)
            format_set_italic(f);
        if (c.subrayado)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        if (c.tamano > 0)
            format_set_font_size(f, c.tamano);
        if (c.color >= 0)
            format_set_font_color(f, lxw_color_t(colorRgb(quint32(c.color))));
        if (c.fondo >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(colorRgb(quint32(c.fondo))));
        }
        static const uint8_t horizontales[] = {LXW_ALIGN_LEFT, LXW_ALIGN_CENTER, LXW_ALIGN_RIGHT};
        static const uint8_t verticales[] = {LXW_ALIGN_VERTICAL_TOP, LXW_ALIGN_VERTICAL_CENTER,
                                             LXW_ALIGN_VERTICAL_BOTTOM};
        if (c.horizontal >= 0)
            format_set_align(f, horizontales[c.horizontal]);
        if (c.vertical >= 0)
            format_set_align(f, verticales[c.vertical]);
        if (!c.formatoNumero.isEmpty())
            format_set_num_format(f, c.formatoNumero.toUtf8().constData());
        formatos.emplace(k, f);
        return f;
    }

    // The sheets up to i get their worksheets, in order.
    void materializar(int i) {
        for (int j = 0; j <= i; ++j) {
            Hoja& h = hojas[size_t(j)];
            if (h.ws)
                continue;
            h.ws = workbook_add_worksheet(wb, h.nombre.toUtf8().constData());
            if (!h.ws)
                throw EHojaCalc(QStringLiteral("No se puede crear la hoja \"%1\"").arg(h.nombre));
            for (const auto& [col, ancho] : h.anchos)
                worksheet_set_column(h.ws, lxw_col_t(col - 1), lxw_col_t(col - 1), ancho, nullptr);
        }
    }

    void escribirFila(int i, int fila, const std::map<int, Celda>& celdas) {
        Hoja& h = hojas[size_t(i)];
        materializar(i);
        const auto r = lxw_row_t(fila - 1);
        for (const auto& [col, c] : celdas) {
            const auto k = lxw_col_t(col - 1);
            lxw_format* f = formato(c);
            switch (c.clase) {
            case Celda::Nada:
                if (f)
                    worksheet_write_blank(h.ws, r, k, f);
                break;
            case Celda::Texto:
                worksheet_write_string(h.ws, r, k, c.texto.toUtf8().constData(), f);
                break;
            case Celda::Numero:
                worksheet_write_number(h.ws, r, k, c.numero, f);
                break;
            case Celda::Formula:
                worksheet_write_formula_num(h.ws, r, k, c.texto.mid(1).toUtf8().constData(), f,
                                            c.hayResultado ? c.numero : 0);
                break;
            }
        }
        h.ultimaFinal = fila;
    }

    void escribirAbiertas(int i, size_t quedan) {
        Hoja& h = hojas[size_t(i)];
        while (h.filas.size() > quedan) {
            auto it = h.filas.begin();
            const int fila = it->first;
            const std::map<int, Celda> celdas = std::move(it->second);
            h.filas.erase(it);
            escribirFila(i, fila, celdas);
        }
    }
};

THojaCalc::THojaCalc(TTipoHojaCalc MyTipo, bool MakeVisible, const QString& programa) {
    if (MyTipo == thcError) {
        Tipo = thcError;
        throw EHojaCalc(kSinOffice);
    }
    programa_ = ProgramaHojaCalculo(programa);
    auto l = std::make_unique<Libro>();
    l->carpeta = platform::makeDocumentFolder(platform::privateTempFolder());
    if (l->carpeta.isEmpty())
        throw EHojaCalc(QStringLiteral("No se puede crear la carpeta temporal del libro"));
    l->temporal = QDir(l->carpeta).filePath("libro.xlsx");
    const QByteArray nombre = QFile::encodeName(l->temporal);
    QByteArray carpeta = QFile::encodeName(l->carpeta);
    lxw_workbook_options opciones{};
    opciones.constant_memory = LXW_TRUE;
    opciones.tmpdir = carpeta.data();
    l->wb = workbook_new_opt(nombre.constData(), &opciones);
    if (!l->wb)
        throw EHojaCalc(kSinOffice);
    l->hojas.push_back({});
    l->hojas[0].nombre = "Hoja1";
    libro_ = std::move(l);
    Tipo = thcOpenOffice;
    if (MakeVisible)
        SetVisible(true);
}

THojaCalc::~THojaCalc() = default;

bool THojaCalc::DocLoaded() const {
    return libro_ && libro_->wb;
}

THojaCalc::Celda& THojaCalc::celda(int row, int col) {
    if (!DocLoaded())
        throw EHojaCalc(QStringLiteral("El libro ya está cerrado"));
    if (row < 1 || col < 1 || row > 1048576 || col > 16384)
        throw EHojaCalc(QStringLiteral("La celda (%1, %2) no existe").arg(row).arg(col));
    Libro::Hoja& h = libro_->hojas[size_t(libro_->activa)];
    if (!h.filas.count(row))
        libro_->escribirAbiertas(libro_->activa, kFilasAbiertas - 1);
    if (row <= h.ultimaFinal)
        throw EHojaCalc(QStringLiteral("La fila %1 de la hoja \"%2\" ya está escrita").arg(row).arg(h.nombre));
    return h.filas[row][col];
}

bool THojaCalc::SaveDoc() {
    return SaveDocAs(FileName);
}

bool THojaCalc::SaveDocAs(const QString& Name, bool) {
    error_.clear();
    if (!DocLoaded() || Name.isEmpty()) {
        error_ = QStringLiteral("No hay libro que guardar");
        return false;
    }
    try {
        for (int i = 0; i < int(libro_->hojas.size()); ++i) {
            libro_->materializar(i);
            libro_->escribirAbiertas(i, 0);
            const Libro::Hoja& h = libro_->hojas[size_t(i)];
            const auto r = lxw_row_t(h.filaSeleccion - 1);
            const auto c = lxw_col_t(h.columnaSeleccion - 1);
            worksheet_set_selection(h.ws, r, c, r, c);
        }
    } catch (const EHojaCalc& e) {
        error_ = e.Mensaje();
        return false;
    }
    worksheet_activate(libro_->hojas[size_t(libro_->activa)].ws);
    const lxw_error e = workbook_close(libro_->wb);
    libro_->wb = nullptr; // freed by workbook_close
    if (e != LXW_NO_ERROR) {
        error_ = "No se puede crear el fichero " + QDir::toNativeSeparators(Name) + ": " +
                 QString::fromUtf8(lxw_strerror(e));
        return false;
    }
    QFile origen(libro_->temporal);
    QSaveFile destino(Name);
    bool bien = origen.open(QIODevice::ReadOnly) && destino.open(QIODevice::WriteOnly);
    // One buffer of its own size for the whole copy, whatever the workbook's.
    QByteArray trozo(64 * 1024, Qt::Uninitialized);
    while (bien && !origen.atEnd()) {
        const qint64 n = origen.read(trozo.data(), trozo.size());
        bien = n > 0 && destino.write(trozo.constData(), n) == n;
    }
    if (!bien || !destino.commit()) {
        destino.cancelWriting();
        error_ = "No se puede crear el fichero " + QDir::toNativeSeparators(Name);
        return false;
    }
    FileName = Name;
    return true;
}

void THojaCalc::SetVisible(bool Value) {
    if (!Value || fVisible == Value || !libro_)
        return;
    if (!guardarParaPrograma())
        throw EHojaCalc(error_);
    if (!QProcess::startDetached(programa_, {FileName}))
        throw EHojaCalc(kSinOffice);
    // The file shown must outlive this object.
    if (FileName.startsWith(libro_->carpeta + '/'))
        libro_->carpeta.clear();
    fVisible = true;
}

int THojaCalc::CountSheets() const {
    return libro_ ? int(libro_->hojas.size()) : 0;
}

bool THojaCalc::ActivateSheetByIndex(int nIndex) {
    if (nIndex < 1)
        throw EHojaCalc(QStringLiteral("Can not activate sheet #%1").arg(nIndex));
    if (!DocLoaded())
        return false;
    while (CountSheets() < nIndex)
        AddNewSheet("Nueva hoja " + QString::number(CountSheets() + 1));
    libro_->activa = nIndex - 1;
    return true;
}

bool THojaCalc::ActivateSheetByName(const QString& SheetName, bool CaseSensitive) {
    if (!DocLoaded())
        return false;
    for (int i = 0; i < CountSheets(); ++i)
        if (libro_->hojas[size_t(i)].nombre.compare(SheetName,
                                                    CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
            libro_->activa = i;
            return true;
        }
    return false;
}

QString THojaCalc::ActiveSheetName() const {
    return DocLoaded() ? libro_->hojas[size_t(libro_->activa)].nombre : QString();
}

void THojaCalc::SetActiveSheetName(const QString& nombre) {
    if (!DocLoaded())
        return;
    Libro::Hoja& h = libro_->hojas[size_t(libro_->activa)];
    const QString n = NombreHojaValido(nombre, CountSheets());
    if (n == h.nombre)
        return;
    if (h.ws)
        throw EHojaCalc(QStringLiteral("La hoja \"%1\" ya está escrita: no se puede renombrar").arg(h.nombre));
    for (const Libro::Hoja& o : libro_->hojas)
        if (o.nombre.compare(n, Qt::CaseInsensitive) == 0)
            throw EHojaCalc(QStringLiteral("Ya hay una hoja \"%1\"").arg(n));
    h.nombre = n;
}

void THojaCalc::AddNewSheet(const QString& NewName) {
    if (!DocLoaded())
        return;
    const QString n = NombreHojaValido(NewName, CountSheets());
    for (const Libro::Hoja& o : libro_->hojas)
        if (o.nombre.compare(n, Qt::CaseInsensitive) == 0)
            throw EHojaCalc(QStringLiteral("Ya hay una hoja \"%1\"").arg(n));
    libro_->hojas.push_back({});
    libro_->hojas.back().nombre = n;
    libro_->activa = CountSheets() - 1;
}

QString THojaCalc::GetCellText(int row, int col) const {
    if (!DocLoaded())
        return {};
    const Libro::Hoja& h = libro_->hojas[size_t(libro_->activa)];
    const auto f = h.filas.find(row);
    if (f == h.filas.end())
        return {};
    const auto c = f->second.find(col);
    if (c == f->second.end())
        return {};
    if (c->second.clase == Celda::Numero && c->second.texto.isEmpty())
        return QString::number(c->second.numero, 'g', 15);
    return c->second.texto;
}

void THojaCalc::SetCellText(int row, int col, const QString& Txt) {
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?$"));
    if (Txt.startsWith('=')) {
        SetCellFormula(row, col, Txt);
        return;
    }
    Celda& c = celda(row, col);
    c.texto = Txt;
    c.hayResultado = false;
    if (Txt.isEmpty()) {
        c.clase = Celda::Nada;
    } else if (Txt.startsWith('\'')) {
        c.clase = Celda::Texto;
        c.texto = Txt.mid(1);
    } else if (numero.match(Txt).hasMatch() && std::isfinite(Txt.toDouble())) {
        c.clase = Celda::Numero;
        c.numero = Txt.toDouble();
    } else {
        c.clase = Celda::Texto;
    }
}

void THojaCalc::SetCellFormula(int row, int col, const QString& Txt, std::optional<double> resultado) {
    Celda& c = celda(row, col);
    c.texto = Txt.startsWith('=') ? Txt : "=" + Txt;
    c.clase = Celda::Formula;
    c.hayResultado = resultado.has_value();
    c.numero = resultado.value_or(0);
}

namespace {
// "Hoja!B3" split into the sheet and the cell's row and column; false when
// the cell part is no cell name.
bool PartirRango(const QString& rango, QString& hoja, int& fila, int& columna) {
    static const QRegularExpression celda(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?(\\d+)"));
    const int admiracion = rango.lastIndexOf('!');
    hoja = admiracion >= 0 ? rango.left(admiracion) : QString();
    const QRegularExpressionMatch m = celda.match(rango.mid(admiracion + 1).left(999));
    if (!m.hasMatch())
        return false;
    columna = 0;
    for (const QChar ch : m.captured(1).toUpper())
        columna = columna * 26 + (ch.unicode() - 'A' + 1);
    fila = m.captured(2).toInt();
    return fila >= 1;
}
} // namespace

QString THojaCalc::GetCellTextByName(const QString& Range) {
    QString hoja;
    int fila = 0, columna = 0;
    if (!DocLoaded() || !PartirRango(Range, hoja, fila, columna))
        return {};
    const int antes = libro_->activa;
    if (!hoja.isEmpty() && !ActivateSheetByName(hoja, false))
        throw EHojaCalc(QStringLiteral("Sheet \"%1\" not present in the document.").arg(hoja));
    const QString t = GetCellText(fila, columna);
    libro_->activa = antes;
    return t;
}

void THojaCalc::SetCellTextByName(const QString& Range, const QString& Txt) {
    QString hoja;
    int fila = 0, columna = 0;
    if (!DocLoaded() || !PartirRango(Range, hoja, fila, columna))
        return;
    const int antes = libro_->activa;
    if (!hoja.isEmpty() && !ActivateSheetByName(hoja, false))
        throw EHojaCalc(QStringLiteral("Sheet \"%1\" not present in the document.").arg(hoja));
    try {
        SetCellText(fila, columna, Txt);
    } catch (...) {
        libro_->activa = antes;
        throw;
    }
    libro_->activa = antes;
}

void THojaCalc::SelectedCell(int row, int col) {
    if (!DocLoaded() || row < 1 || col < 1)
        return;
    Libro::Hoja& h = libro_->hojas[size_t(libro_->activa)];
    h.filaSeleccion = row;
    h.columnaSeleccion = col;
}

void THojaCalc::SendNumber(int row, int col, double v) {
    Celda& c = celda(row, col);
    c.clase = Celda::Numero;
    c.numero = std::round(v * 100) / 100;
    c.texto.clear();
}

void THojaCalc::SendMoney(int row, int col, double v, bool MoneyLetter) {
    Celda& c = celda(row, col);
    c.clase = Celda::Numero;
    c.numero = v;
    c.texto.clear();
    c.formatoNumero = MoneyLetter ? QString::fromUtf8("#,##0.00 \"€\"") : QStringLiteral("#,##0.00");
    c.horizontal = halRight;
}

void THojaCalc::SendDate(int row, int col, int v) {
    if (v == 0)
        return;
    const QDate d(v / 10000, v / 100 % 100, v % 100);
    if (!d.isValid())
        throw EHojaCalc(QStringLiteral("%1 no es una fecha").arg(v));
    Celda& c = celda(row, col);
    c.clase = Celda::Numero;
    c.numero = double(QDate(1899, 12, 30).daysTo(d));
    c.texto.clear();
    c.formatoNumero = QStringLiteral("dd/mm/yyyy");
}

void THojaCalc::BackgroundColor(int row, int col, quint32 color) {
    celda(row, col).fondo = color & 0xFFFFFF;
}
void THojaCalc::FontColor(int row, int col, quint32 color) {
    celda(row, col).color = color & 0xFFFFFF;
}
void THojaCalc::FontSize(int row, int col, double size) {
    celda(row, col).tamano = size;
}
void THojaCalc::Bold(int row, int col) {
    celda(row, col).negrita = true;
}
void THojaCalc::Italic(int row, int col) {
    celda(row, col).cursiva = true;
}
void THojaCalc::Underline(int row, int col) {
    celda(row, col).subrayado = true;
}
void THojaCalc::HorizontalAlignment(int row, int col, THorizontalAlignment Align) {
    celda(row, col).horizontal = int(Align);
}
void THojaCalc::VerticalAlignment(int row, int col, TVerticalAlignment Align) {
    celda(row, col).vertical = int(Align);
}

void THojaCalc::NumberFormat(int row, int col, const QString& codigo) {
    celda(row, col).formatoNumero = codigo;
}

void THojaCalc::ColumnWidth(int col, double width) {
    if (!DocLoaded() || col < 1)
        return;
    Libro::Hoja& h = libro_->hojas[size_t(libro_->activa)];
    h.anchos[col] = width;
    if (h.ws)
        worksheet_set_column(h.ws, lxw_col_t(col - 1), lxw_col_t(col - 1), width, nullptr);
}

// ---------------------------------------------------------------- reading

namespace {

// One member of the workbook's zip; empty when it is missing.
QByteArray miembro(zip_t* z, const QString& nombre) {
    const QByteArray n = nombre.toUtf8();
    zip_stat_t st;
    if (zip_stat(z, n.constData(), 0, &st) != 0 || st.size > 256u * 1024 * 1024)
        return {};
    zip_file_t* f = zip_fopen(z, n.constData(), 0);
    if (!f)
        return {};
    QByteArray r(qsizetype(st.size), '\0');
    const zip_int64_t leidos = zip_fread(f, r.data(), st.size);
    zip_fclose(f);
    return leidos == zip_int64_t(st.size) ? r : QByteArray();
}

// "B12" -> (12, 2); (0, 0) when it is no cell name.
std::pair<int, int> posicionCelda(const QString& r) {
    int col = 0, i = 0;
    while (i < r.size() && r[i].isLetter())
        col = col * 26 + (r[i++].toUpper().unicode() - 'A' + 1);
    bool ok = false;
    const int fila = r.mid(i).toInt(&ok);
    return ok && col > 0 ? std::pair{fila, col} : std::pair{0, 0};
}

struct CeldaLeida {
    QString tipo, valor, formula;
};

} // namespace

std::unique_ptr<THojaCalc> THojaCalc::AbrirLibro(const QString& Name, bool MakeVisible, const QString& programa) {
    const QString noSeLee = QStringLiteral("No se puede leer el libro \"%1\"").arg(Name);
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(Name).constData(), ZIP_RDONLY, &err);
    if (!z)
        throw EHojaCalc(noSeLee);
    const QByteArray libro = miembro(z, "xl/workbook.xml"), rels = miembro(z, "xl/_rels/workbook.xml.rels"),
                     comunes = miembro(z, "xl/sharedStrings.xml");
    // Sheets in order, with the member each one lives in.
    QHash<QString, QString> destino;
    for (QXmlStreamReader x(rels); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship")
            destino.insert(x.attributes().value("Id").toString(), x.attributes().value("Target").toString());
    QList<std::pair<QString, QString>> hojas;
    for (QXmlStreamReader x(libro); !x.atEnd();)
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet") {
            QString id;
            for (const QXmlStreamAttribute& a : x.attributes())
                if (a.name() == u"id")
                    id = a.value().toString();
            QString t = destino.value(id);
            if (t.startsWith('/'))
                t = t.mid(1);
            else
                t = "xl/" + t;
            hojas << std::pair{x.attributes().value("name").toString(), t};
        }
    QStringList textos;
    {
        QXmlStreamReader x(comunes);
        QString actual;
        bool dentro = false;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement && x.name() == u"si") {
                dentro = true;
                actual.clear();
            } else if (t == QXmlStreamReader::StartElement && x.name() == u"t" && dentro) {
                actual += x.readElementText();
            } else if (t == QXmlStreamReader::EndElement && x.name() == u"si") {
                textos << actual;
                dentro = false;
            }
        }
    }
    QList<std::map<int, std::map<int, CeldaLeida>>> contenido;
    for (const auto& [nombre, ruta] : hojas) {
        const QByteArray xml = miembro(z, ruta);
        std::map<int, std::map<int, CeldaLeida>> filas;
        QXmlStreamReader x(xml);
        std::pair<int, int> pos{0, 0};
        CeldaLeida c;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t == QXmlStreamReader::StartElement && x.name() == u"c") {
                pos = posicionCelda(x.attributes().value("r").toString());
                c = CeldaLeida{x.attributes().value("t").toString(), {}, {}};
            } else if (t == QXmlStreamReader::StartElement && x.name() == u"v") {
                c.valor = x.readElementText();
            } else if (t == QXmlStreamReader::StartElement && x.name() == u"f") {
                c.formula = x.readElementText();
            } else if (t == QXmlStreamReader::StartElement && x.name() == u"t") {
                c.valor += x.readElementText(); // an inline string
            } else if (t == QXmlStreamReader::EndElement && x.name() == u"c" && pos.first > 0) {
                filas[pos.first][pos.second] = c;
            }
        }
        if (x.hasError() || xml.isEmpty()) {
            zip_close(z);
            throw EHojaCalc(noSeLee);
        }
        contenido << filas;
    }
    zip_close(z);
    if (hojas.isEmpty() || libro.isEmpty())
        throw EHojaCalc(noSeLee);

    auto h = std::make_unique<THojaCalc>(thcOpenOffice, false, programa);
    for (qsizetype i = 0; i < hojas.size(); ++i) {
        if (i == 0)
            h->SetActiveSheetName(hojas[i].first);
        else
            h->AddNewSheet(hojas[i].first);
        for (const auto& [fila, celdas] : contenido[i])
            for (const auto& [col, c] : celdas) {
                if (!c.formula.isEmpty()) {
                    bool ok = false;
                    const double v = c.valor.toDouble(&ok);
                    h->SetCellFormula(fila, col, "=" + c.formula, ok ? std::optional<double>(v) : std::nullopt);
                } else if (c.tipo == "s") {
                    h->SetCellText(fila, col, "'" + textos.value(c.valor.toInt()));
                } else if (c.tipo == "str" || c.tipo == "inlineStr") {
                    h->SetCellText(fila, col, "'" + c.valor);
                } else if (!c.valor.isEmpty()) {
                    h->SetCellText(fila, col, c.valor); // a number, in the file's C format
                }
            }
    }
    h->ActivateSheetByIndex(1);
    h->FileName = Name;
    if (MakeVisible)
        h->SetVisible(true);
    return h;
}

// The workbook saved where the spreadsheet program will read it (a file of
// the workbook's own folder when it has no name); raises when there is no
// program.
bool THojaCalc::guardarParaPrograma() {
    if (programa_.isEmpty())
        throw EHojaCalc(kSinOffice);
    if (!DocLoaded())
        return true;
    if (FileName.isEmpty())
        FileName = QDir(libro_->carpeta).filePath("Libro.xlsx");
    return SaveDocAs(FileName);
}

bool THojaCalc::PrintDoc() {
    if (!guardarParaPrograma())
        return false;
    if (FileName.isEmpty() || !QFileInfo::exists(FileName))
        return false;
    const platform::ProgramResult r = platform::runProgram(programa_, {"--headless", "-p", FileName}, {}, 180000);
    if (!r.succeeded())
        error_ = r.errorText.isEmpty() ? QStringLiteral("El programa de hoja de cálculo no ha podido imprimir el libro")
                                       : r.errorText;
    return r.succeeded();
}

namespace {

// A copy of a workbook we wrote that keeps only the sheets of `quedan`
// (0-based, in the workbook's order): the other sheets leave the workbook
// list, its relations, the content types and the zip; formats, widths and
// the kept sheets stay as written. False when the copy cannot be made.
bool CopiaConHojas(const QString& origen, const QString& destino, const QSet<int>& quedan) {
    if (!QFile::copy(origen, destino))
        return false;
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(destino).constData(), 0, &err);
    if (!z)
        return false;
    QString libro = QString::fromUtf8(miembro(z, "xl/workbook.xml"));
    QString rels = QString::fromUtf8(miembro(z, "xl/_rels/workbook.xml.rels"));
    QString tipos = QString::fromUtf8(miembro(z, "[Content_Types].xml"));
    if (libro.isEmpty() || rels.isEmpty() || tipos.isEmpty()) {
        zip_discard(z);
        return false;
    }
    static const QRegularExpression hoja(QStringLiteral("<sheet\\b[^>]*/>"));
    static const QRegularExpression id(QStringLiteral("\\br:id=\"([^\"]+)\""));
    QStringList fuera; // the members of the sheets that go
    int i = 0;
    QString nuevo;
    qsizetype desde = 0;
    for (auto it = hoja.globalMatch(libro); it.hasNext(); ++i) {
        const QRegularExpressionMatch m = it.next();
        nuevo += libro.mid(desde, m.capturedStart() - desde);
        desde = m.capturedEnd();
        if (quedan.contains(i)) {
            nuevo += m.captured();
            continue;
        }
        const QString rid = id.match(m.captured()).captured(1);
        const QRegularExpression relacion("<Relationship\\b[^>]*\\bId=\"" + QRegularExpression::escape(rid) +
                                          "\"[^>]*/>");
        const QRegularExpressionMatch r = relacion.match(rels);
        if (rid.isEmpty() || !r.hasMatch()) {
            zip_discard(z);
            return false;
        }
        static const QRegularExpression objetivo(QStringLiteral("\\bTarget=\"([^\"]+)\""));
        QString t = objetivo.match(r.captured()).captured(1);
        t = t.startsWith('/') ? t.mid(1) : "xl/" + t;
        fuera << t;
        rels.remove(r.capturedStart(), r.capturedLength());
    }
    nuevo += libro.mid(desde);
    // The first kept sheet is the one shown; no name may point at a sheet
    // that went (the workbook defines none of its own).
    static const QRegularExpression pestana(QStringLiteral("\\s(activeTab|firstSheet)=\"\\d+\""));
    static const QRegularExpression nombres(QStringLiteral("<definedNames>.*</definedNames>|<definedNames/>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    nuevo.remove(pestana);
    nuevo.remove(nombres);
    for (const QString& t : fuera) {
        tipos.remove(QRegularExpression("<Override\\b[^>]*\\bPartName=\"/" + QRegularExpression::escape(t) +
                                        "\"[^>]*/>"));
        const QByteArray n = t.toUtf8();
        const zip_int64_t k = zip_name_locate(z, n.constData(), 0);
        if (k < 0 || zip_delete(z, zip_uint64_t(k)) != 0) {
            zip_discard(z);
            return false;
        }
        const QString r = t.section('/', 0, -2) + "/_rels/" + t.section('/', -1) + ".rels";
        if (const zip_int64_t kr = zip_name_locate(z, r.toUtf8().constData(), 0); kr >= 0)
            zip_delete(z, zip_uint64_t(kr));
    }
    // The buffers live until the zip is written.
    const QByteArray datos[] = {nuevo.toUtf8(), rels.toUtf8(), tipos.toUtf8()};
    const char* miembros[] = {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "[Content_Types].xml"};
    for (int j = 0; j < 3; ++j) {
        zip_source_t* fuente = zip_source_buffer(z, datos[j].constData(), zip_uint64_t(datos[j].size()), 0);
        if (!fuente || zip_file_add(z, miembros[j], fuente, ZIP_FL_OVERWRITE) < 0) {
            if (fuente)
                zip_source_free(fuente);
            zip_discard(z);
            return false;
        }
    }
    return zip_close(z) == 0;
}

} // namespace

// The sheets of `quedan` printed: the workbook is saved, a copy of it with
// only those sheets goes to the spreadsheet program run headless, and the
// copy is removed after.
bool THojaCalc::imprimirHojas(const QSet<int>& quedan) {
    if (!guardarParaPrograma())
        return false;
    if (FileName.isEmpty() || !QFileInfo::exists(FileName))
        return false;
    const QString carpeta = platform::makeDocumentFolder(platform::privateTempFolder());
    if (carpeta.isEmpty()) {
        error_ = QStringLiteral("No se puede crear la carpeta temporal del libro");
        return false;
    }
    const QString copia = QDir(carpeta).filePath(QFileInfo(FileName).completeBaseName() + ".xlsx");
    bool bien = CopiaConHojas(FileName, copia, quedan);
    if (!bien) {
        error_ = QStringLiteral("No se puede preparar la impresión de las hojas del libro");
    } else {
        const platform::ProgramResult r = platform::runProgram(programa_, {"--headless", "-p", copia}, {}, 180000);
        bien = r.succeeded();
        if (!bien)
            error_ = r.errorText.isEmpty()
                         ? QStringLiteral("El programa de hoja de cálculo no ha podido imprimir el libro")
                         : r.errorText;
    }
    QDir(carpeta).removeRecursively();
    return bien;
}

bool THojaCalc::PrintActiveSheet() {
    if (programa_.isEmpty())
        throw EHojaCalc(kSinOffice);
    if (!DocLoaded())
        return false;
    return imprimirHojas({libro_->activa});
}

bool THojaCalc::PrintSheetsUntil(const QString& LastSheetName) {
    if (programa_.isEmpty())
        throw EHojaCalc(kSinOffice);
    if (!libro_ || CountSheets() < 2)
        return false;
    // The sheets before the first one, from the second on, of that name.
    for (int k = 1; k < CountSheets(); ++k)
        if (libro_->hojas[size_t(k)].nombre.compare(LastSheetName, Qt::CaseInsensitive) == 0) {
            QSet<int> antes;
            for (int j = 0; j < k; ++j)
                antes.insert(j);
            return imprimirHojas(antes);
        }
    return false;
}
