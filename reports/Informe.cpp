#include "reports/Informe.h"

#include "app/Aplicacion.h"
#include "common/FormatoTexto.h"
#include "common/Numeros.h"
#include "data/Acceso.h"
#include "platform/Rutas.h"

#include <QDir>

#include <cmath>

namespace {

// Item codes by value type (1 text, 2 integer, 3 flag, 0 not readable).
int TipoItem(int codigo) {
    switch (codigo) {
    case 3: case 4: case 5: case 14: case 15: case 17: case 20: case 21: case 22: case 26:
    case 29: case 30: case 37: case 38: case 39: case 40: case 41: case 42:
        return 1;
    case 1: case 7: case 8: case 9: case 13: case 31: case 34: case 35: case 36: case 43:
        return 2;
    case 16: case 23: case 24: case 25: case 27: case 28: case 32: case 33: case 44:
        return 3;
    default:
        return 0;
    }
}

// The value of item `codigo` in a design line: the text after the first
// "{codigo}" up to the next "{"; *hay tells whether the item is there.
QString ValorItem(const QString& linea, int codigo, bool* hay = nullptr) {
    const QString marca = "{" + QString::number(codigo) + "}";
    const qsizetype p = linea.indexOf(marca);
    if (hay)
        *hay = p >= 0;
    if (p < 0)
        return {};
    const qsizetype desde = p + marca.size();
    const qsizetype hasta = linea.indexOf('{', desde);
    return linea.mid(desde, hasta < 0 ? -1 : hasta - desde);
}

QString QuitarItem(const QString& linea, int codigo) {
    const QString marca = "{" + QString::number(codigo) + "}";
    const qsizetype p = linea.indexOf(marca);
    if (p < 0)
        return linea;
    const qsizetype siguiente = linea.indexOf('{', p + marca.size());
    return siguiente < 0 ? linea.left(p) : linea.left(p) + linea.mid(siguiente);
}

int CodigoGrupo(int nivel) {
    static constexpr int codigos[] = {0, 3, 21, 22, 26};
    return nivel >= 1 && nivel <= 4 ? codigos[nivel] : 0;
}

} // namespace

TInforme::TInforme() = default;
TInforme::~TInforme() { platform::removeDocumentFolderOf(pdfCorreo_); }

void TInforme::SetTipoInforme(TTipoInforme t) {
    tipoInforme_ = t;
    if (t == tiQReport)
        tamanoPapel_ = tpA4;
}

void TInforme::SetTamanoPapel(TTamanoPapel t) {
    tamanoPapel_ = tipoInforme_ == tiQReport ? tpA4 : t;
}

void TInforme::Inicializar() {
    Filtrado.clear();
    Linea1.clear();
    Linea2.clear();
    Linea3.clear();
    Linea4.clear();
    TituloEmpresa.clear();
    TituloDireccion.clear();
    TituloPoblacion.clear();
    TituloProvincia.clear();
    TituloCIF.clear();
    NumLineas = 0;
    NumLineasGrupo.fill(0);
    SaltodePagina = false;
    EMail.clear();
    Asunto.clear();
    Mensaje.clear();
    FichaLineaAccesible = 0;
    for (QString& c : ClaveLineaAccesible)
        c.clear();
    VentanaCorreo = true;
    Moneda = MiDefecto;
    NoBotonesImpresion = false;
    DisenoListado = Cabecera;
}

void TInforme::tomarDiseno() {
    if (!Inicializado) {
        Inicializado = true;
        DisenoListado = Cabecera;
    }
}

QString TInforme::Item(int c, int Dato) const {
    if (c < 1 || c > DisenoListado.size())
        return {};
    return ValorItem(DisenoListado.at(c - 1), Dato);
}

QVariant TInforme::LecturadeDefinicion(int NumerodeColumna, int Dato) const {
    if (Dato == 28)
        return DrillDown(NumerodeColumna);
    const int tipo = TipoItem(Dato);
    if (tipo == 0)
        return false;
    bool hay = false;
    const QString v = NumerodeColumna >= 1 && NumerodeColumna <= DisenoListado.size()
                          ? ValorItem(DisenoListado.at(NumerodeColumna - 1), Dato, &hay)
                          : QString();
    switch (tipo) {
    case 1:
        return v;
    case 2:
        return hay ? TextoaEntero(v) : 0;
    default:
        return hay && v == "*";
    }
}

void TInforme::QuitarMarca(int Columna, int Numero) {
    tomarDiseno();
    if (Columna < 0 || Columna >= DisenoListado.size())
        return;
    DisenoListado[Columna] = QuitarItem(DisenoListado[Columna], Numero);
}

void TInforme::PonerMarca(int Columna, int Numero, const QString& Valor) {
    tomarDiseno();
    if (Columna < 0 || Columna >= DisenoListado.size())
        return;
    QString valor = Valor;
    valor.remove('{'); // a value never holds the item marker
    DisenoListado[Columna] =
        QuitarItem(DisenoListado[Columna], Numero) + "{" + QString::number(Numero) + "}" + valor;
}

void TInforme::AsignarTitulo(int Columna, const QString& t) { PonerMarca(Columna, 5, t); }

void TInforme::AsignarCabecera(int Grupo, const QString& sinOrden, const QString& conOrden) {
    const int codigo = CodigoGrupo(Grupo);
    if (codigo == 0)
        return;
    tomarDiseno();
    const QStringList sin = sinOrden.isEmpty() ? QStringList() : sinOrden.split(',');
    const QStringList con = conOrden.isEmpty() ? QStringList() : conOrden.split(',');
    for (int i = 0; i < DisenoListado.size(); ++i)
        DisenoListado[i] = QuitarItem(DisenoListado[i], codigo);
    auto campoDe = [](const QString& linea, bool* hay) { return ValorItem(linea, 4, hay); };
    for (const QString& nombre : sin)
        for (int i = 0; i < DisenoListado.size(); ++i) {
            bool hay = false;
            if (campoDe(DisenoListado[i], &hay) == nombre.toUpper() && hay)
                PonerMarca(i, codigo, "0");
        }
    for (int k = 0; k < con.size(); ++k)
        for (int i = 0; i < DisenoListado.size(); ++i) {
            bool hay = false;
            if (!(campoDe(DisenoListado[i], &hay) == con[k].toUpper() && hay))
                continue;
            PonerMarca(i, codigo, QString::number(k + 1));
            if (k == con.size() - 1 && Grupo <= 3)
                PonerMarca(i, 7, QString::number(Grupo == 1 ? 1 : Grupo == 2 ? 30 : 60));
        }
}

void TInforme::AcotarCampo(const QString& NombreCampo, const QVariant& Desde, const QVariant& Hasta) {
    for (QString& linea : Cabecera) {
        bool hay = false;
        if (ValorItem(linea, 4, &hay) != NombreCampo || !hay)
            continue;
        linea = QuitarItem(linea, 11) + "{11}" + Desde.toString().remove('{');
        linea = QuitarItem(linea, 12) + "{12}" + Hasta.toString().remove('{');
        return;
    }
}

bool TInforme::AnadirFiltro(const QString& condicion, QString* error) {
    std::optional<TCondicion> c = LeerCondicion(condicion, error);
    if (!c)
        return false;
    Filtrado.append(*c);
    return true;
}

// ---------------------------------------------------------------- layout

void TInforme::InicializarVariablesTamano() {
    struct Fila { int letra, banda, numero, corto, fecha, entero, hora; };
    static constexpr Fila tabla[] = {
        {4, 10, 40, 20, 28, 27, 25}, {5, 11, 50, 30, 35, 34, 30}, {6, 13, 60, 40, 43, 40, 38},
        {7, 14, 68, 45, 48, 43, 40}, {8, 15, 75, 50, 55, 50, 45}, {9, 16, 85, 55, 62, 55, 52},
        {10, 19, 95, 60, 68, 60, 56},
    };
    for (const Fila& f : tabla)
        if (f.letra == TamanoLetra) {
            TamanoBanda = f.banda;
            TamanoNumero = f.numero;
            TamanoNumeroCorto = f.corto;
            TamanoFecha = f.fecha;
            TamanoEntero = f.entero;
            TamanoHora = f.hora;
        }
}

void TInforme::TamanosSalida() {
    struct Fila { int letra, banda, numero, corto; };
    // Size 9 has no row of its own: it takes the row of 8, which bounds it.
    static constexpr Fila tabla[] = {{4, 15, 60, 20}, {5, 15, 75, 30}, {6, 20, 90, 40},
                                     {7, 20, 100, 50}, {8, 25, 110, 60}, {9, 25, 110, 60},
                                     {10, 30, 120, 70}};
    for (const Fila& f : tabla)
        if (f.letra == TamanoLetra) {
            TamanoBanda = f.banda;
            TamanoNumero = f.numero;
            TamanoNumeroCorto = f.corto;
        }
}

bool TInforme::DrillDown(int c) const {
    if (LecturadeDefinicion(c, 33).toBool())
        return false;
    int n = LecturadeDefinicion(c, 13).toInt();
    const int bloque = Fichero / 1000;
    bool si = false;
    if (n >= 1 && n <= 500)
        si = true;
    else if (n > 1000)
        si = bloque != 0;
    if (!si || FicheroDataSet)
        return false;
    if (n > 0 && n < 700 && Fichero > 1000)
        n += bloque * 1000;
    return n / 1000 == bloque;
}

void TInforme::CargarPosicionColumnas() {
    const int n = NumeroColumnas();
    QList<TPosicionColumnas> e;
    e.reserve(n * 2);
    for (int c = 1; c <= n; ++c) {
        TPosicionColumnas p;
        p.Columna = c;
        p.Left = LecturadeDefinicion(c, 7).toInt();
        p.Height = TamanoBanda - 2;
        for (int nivel = 1; nivel <= 4; ++nivel) {
            const QString g = Item(c, CodigoGrupo(nivel));
            if (!g.isEmpty() && g != " ")
                p.Cabecera = nivel;
        }
        const int tipo = TipoCampo(c);
        if (tipo == 1 || tipo == 5 || tipo == 11 || tipo == 12) {
            const int longitud = LecturadeDefinicion(c, 8).toInt();
            p.Tamano = longitud == 99 ? 0 : longitud;
        }
        e.append(p);
    }
    for (int c = 1; c <= n; ++c) {
        if (!DrillDown(c))
            continue;
        const TPosicionColumnas& pc = e[c - 1];
        TPosicionColumnas r;
        r.Columna = int(e.size()) + 1;
        r.Cabecera = pc.Cabecera;
        r.ColumnaRel = c;
        r.Height = TamanoBanda - 2;
        const int item7 = LecturadeDefinicion(c, 7).toInt();
        const int item31 = LecturadeDefinicion(c, 31).toInt();
        if (item7 == 2000 || LecturadeDefinicion(c, 32).toBool())
            r.Left = item7;
        else if (TipoCampo(c) == 1)
            r.Left = pc.Tamano != 0
                         ? (item31 != 0 ? pc.Left + item31 : pc.Left + AnchoLongitud(pc.Tamano) + 5)
                         : pc.Left + 85;
        else if (TipoCampo(c) == 2)
            r.Left = pc.Left + TamanoEntero + (item31 != 0 ? item31 : 5);
        e.append(r);
    }
    // Exchange sort by (Cabecera, Left), swapping only on strict order.
    auto antes = [](const TPosicionColumnas& a, const TPosicionColumnas& b) {
        return a.Cabecera != b.Cabecera ? a.Cabecera < b.Cabecera : a.Left < b.Left;
    };
    for (int i = 0; i < e.size(); ++i)
        for (int j = i + 1; j < e.size(); ++j)
            if (antes(e[j], e[i]))
                std::swap(e[i], e[j]);
    if (tipoInforme_ == tiQReport)
        RightMax = Horizontal ? 1500 : 1045;
    else if (tamanoPapel_ == tpA4)
        RightMax = Horizontal ? 1045 : 717;
    else
        RightMax = Horizontal ? 979 : 743;

    int d = -1;
    for (int i = 0; i < e.size(); ++i)
        if (e[i].Cabecera == 0 && e[i].Left < 2000 && (d < 0 || e[i].Left >= e[d].Left))
            d = i;
    if (d < 0)
        d = int(e.size()) - 1;
    const int margen = tipoInforme_ == tiQReport ? 5 : 3;
    for (int i = 0; i < e.size(); ++i) {
        // A column ends where the next one on its line begins: the first
        // later entry of its band that lies further right (entries at the
        // same place print over each other by design); none, the page's
        // right limit.
        int r = RightMax;
        for (int j = i + 1; j < e.size() && e[j].Cabecera == e[i].Cabecera; ++j)
            if (e[j].Left > e[i].Left) {
                r = e[j].Left;
                break;
            }
        if (r >= 2000 || i == d)
            r = RightMax;
        const int s = qMax(0, r - e[i].Left - margen);
        TPosicionColumnas& p = e[i];
        if (p.ColumnaRel != 0) {
            p.Width = s;
            continue;
        }
        switch (TipoCampo(p.Columna)) {
        case 1: case 5: case 11: case 12: {
            const int largo = p.Tamano != 0 ? AnchoLongitud(p.Tamano) : 0;
            p.Width = largo != 0 && largo < s ? largo : s;
            break;
        }
        case 2:
            p.Width = qMin(TamanoEntero, s);
            break;
        case 3: case 13: case 14:
            p.Width = qMin(TamanoNumero, s);
            break;
        case 4:
            p.Width = qMin(TamanoFecha, s);
            break;
        case 6:
            p.Width = s;
            break;
        case 8: case 9: case 10:
            p.Width = qMin(TamanoHora, s);
            break;
        case 15:
            p.Width = qMin(TamanoNumeroCorto, s);
            break;
        default:
            p.Width = 0;
        }
    }
    std::stable_sort(e.begin(), e.end(), [](const TPosicionColumnas& a, const TPosicionColumnas& b) {
        return a.Columna < b.Columna;
    });
    PosicionColumnas = e;
}

int TInforme::AnchoLongitud(int longitud) const {
    if (longitud <= 0 || longitud == 99)
        return 0;
    // A character of the font at its widest usual (capitals and digits take
    // about 0.7 of the font's size), so that a value of the full length fits.
    constexpr double kMmPorPunto = 25.4 / 72, kAnchoCaracter = 0.7;
    const int puntos = TamanoLetra > 0 ? TamanoLetra : 8;
    // The band output measures in its pack's units (96 to the inch).
    const double mmPorUnidad = tipoInforme_ == tiFastReport ? 25.4 / 96 : kMmPorUnidad;
    return int(std::ceil(longitud * puntos * kAnchoCaracter * kMmPorPunto / mmPorUnidad));
}

int TInforme::UltimaColumnaDetalle() const {
    int d = -1;
    for (int i = 0; i < PosicionColumnas.size(); ++i) {
        const TPosicionColumnas& p = PosicionColumnas[i];
        if (p.Cabecera == 0 && p.Left < 2000 && (d < 0 || p.Left >= PosicionColumnas[d].Left))
            d = i;
    }
    return d;
}

void TInforme::CargarDatosGrupos() {
    DatosGrupos.fill({});
    for (int c = 1; c <= NumeroColumnas(); ++c) {
        for (int nivel = 1; nivel <= 4; ++nivel)
            if (Item(c, CodigoGrupo(nivel)) == "1")
                DatosGrupos[nivel].HayGrupo = true;
        static constexpr int totales[] = {0, 16, 23, 24, 27};
        for (int nivel = 1; nivel <= 4; ++nivel)
            if (LecturadeDefinicion(c, totales[nivel]).toBool())
                DatosGrupos[nivel].HayTotal = true;
    }
}

// ---------------------------------------------------------------- rows

TPeticionConsulta TInforme::PeticionInforme(const QString& Indice) const {
    QStringList campos;
    QStringList vistos;
    auto anadir = [&](const QString& item, const QString& clave) {
        if (vistos.contains(clave))
            return;
        vistos.append(clave);
        campos.append(item);
    };
    for (int c = 1; c <= NumeroColumnas(); ++c)
        if (LecturadeDefinicion(c, 1).toInt() == 1 && !Campo(c).isEmpty())
            anadir(Campo(c), Campo(c));
    // Sort items: every one is selected too (a related-file item under the
    // alias its file and field give).
    const QStringList orden = Indice.isEmpty() ? QStringList() : Indice.split(',');
    for (const QString& o : orden) {
        const QString item = o.trimmed();
        if (item.isEmpty())
            continue;
        anadir(item, item);
    }
    // Description columns: the related file's field under the alias
    // prefix + file in three digits + field.
    for (int c = 1; c <= NumeroColumnas(); ++c) {
        if (!DrillDown(c))
            continue;
        const int n = LecturadeDefinicion(c, 13).toInt() % 1000;
        const QString descripcion = Item(c, 14);
        const QString alias = AliasDescripcion(c);
        const QString enlace1 = Item(c, 15);
        QString enlace;
        if (enlace1.isEmpty())
            enlace = Campo(c);
        else if (enlace1.startsWith('_'))
            enlace = "0" + enlace1.mid(1) + "_" + Campo(c);
        else
            enlace = enlace1 + "_" + Campo(c);
        const QString item = QString("%1_%2_%3 AS %4")
                                 .arg(descripcion, QString("%1").arg(n, 3, 10, QChar('0')), enlace, alias);
        anadir(item, alias);
    }
    TPeticionConsulta p;
    p.campos = campos.join(',');
    p.orden = orden.join(',');
    p.condiciones = Filtrado;
    return p;
}

TSentencia TInforme::SentenciaInforme(const QString& Indice) const {
    return AccesoDatos().SentenciaConsulta(Fichero, PeticionInforme(Indice));
}

QVariant TInforme::CampoSQL(const QString& c) const {
    return filaActual_ ? filaActual_(c) : QVariant();
}

QString TInforme::AliasDescripcion(int c) const {
    const int n = LecturadeDefinicion(c, 13).toInt() % 1000;
    return "R" + QString("%1").arg(n, 3, 10, QChar('0')) + Item(c, 14);
}

QString TInforme::NombrePdfTemporal(const QString& sufijo) const {
    return RutaPdfTemporal(Titulo, sufijo);
}

QString RutaPdfTemporal(const QString& titulo, const QString& sufijo) {
    const TAplicacion* a = ObtenerAplicacion();
    const QString base = a && !a->RutaTemporales.isEmpty() ? a->RutaTemporales : QDir::tempPath();
    // The title names the file, digits included (a mailed control list
    // says its model and year): letters, digits, blanks and , . - _ only,
    // so that no separator or device name reaches the path.
    QString nombre;
    for (const QChar c : titulo)
        if (c.isLetterOrNumber() || c == ' ' || c == ',' || c == '.' || c == '-' || c == '_')
            nombre += c;
    nombre = nombre.simplified().left(40).trimmed();
    if (nombre.isEmpty() || nombre == "." || nombre == "..")
        nombre = "Listado";
    const QString carpeta = platform::makeDocumentFolder(base);
    if (carpeta.isEmpty())
        return {};
    return QDir(carpeta).filePath(nombre + sufijo);
}
