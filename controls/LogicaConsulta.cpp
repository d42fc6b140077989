#include "controls/LogicaConsulta.h"

#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/ErrorDatos.h"
#include "data/Fichero.h"
#include "data/FicherosMemoria.h"
#include "data/TablaFicheros.h"
#include "platform/Dialogos.h"
#include "platform/NumeroEs.h"

#include <QDate>
#include <QElapsedTimer>

#include <algorithm>

QList<TColumnaConsulta> LeerListaColumnas(const QString& lista) {
    QList<TColumnaConsulta> r;
    for (const QString& crudo : lista.split(QLatin1Char(','))) {
        const QString item = crudo.trimmed();
        TColumnaConsulta c;
        const qsizetype abre = item.indexOf(QLatin1Char('('));
        c.Campo = (abre < 0 ? item : item.left(abre)).trimmed();
        if (c.Campo.isEmpty())
            continue;
        if (abre >= 0) {
            QString dentro = item.mid(abre + 1);
            if (dentro.endsWith(QLatin1Char(')')))
                dentro.chop(1);
            QString anchura = dentro;
            const qsizetype barra = dentro.indexOf(QLatin1Char('/'));
            if (barra >= 0 && barra + 1 < dentro.size()) {
                anchura = dentro.left(barra);
                c.Titulo = dentro.mid(barra + 1);
            }
            bool ok = false;
            const int n = anchura.trimmed().toInt(&ok);
            c.Anchura = ok ? n : 0;
            if (c.Anchura < 0) {
                c.Oculta = true;
                c.Anchura = 0;
            }
        }
        r << c;
        if (r.size() == 20)
            break;
    }
    return r;
}

namespace {

int AnchuraTexto(int longitud) {
    if (longitud >= 1 && longitud <= 3)
        return 40;
    if (longitud >= 4 && longitud <= 10)
        return 100;
    if (longitud >= 11 && longitud <= 20)
        return 120;
    if (longitud >= 21 && longitud <= 30)
        return 200;
    if (longitud >= 31 && longitud <= 299)
        return 260;
    return 0;
}

} // namespace

void CompletarColumnas(QList<TColumnaConsulta>& columnas, const TFichero* definicion) {
    for (TColumnaConsulta& c : columnas) {
        const TCampo* campo = nullptr;
        if (definicion)
            for (const TCampo& k : definicion->Campos)
                if (k.Nombre.compare(c.Campo, Qt::CaseInsensitive) == 0)
                    campo = &k;
        if (!campo) {
            // No catalogue: exactly the item's width, none = hidden.
            c.TipoCodigo = 0;
            if (c.Anchura == 0)
                c.Oculta = true;
            continue;
        }
        if (c.Titulo.isEmpty())
            c.Titulo = campo->Descripcion.isEmpty() ? campo->Nombre : campo->Descripcion;
        c.TipoCodigo = int(campo->TipoCampo);
        int defecto = 0;
        switch (c.TipoCodigo) {
        case 1:
        case 16: // tax identifier: a text
            c.ClaseBusqueda = 1;
            defecto = AnchuraTexto(campo->Tamano);
            break;
        case 2:
        case 6: c.ClaseBusqueda = 2; defecto = 50; c.CentrarTitulo = true; break;
        case 15: // short number
        case 3: c.ClaseBusqueda = 3; defecto = 100; c.CentrarTitulo = true; break;
        case 4: c.ClaseBusqueda = 4; defecto = 100; c.CentrarTitulo = true; c.CodigoVista = "F"; break;
        case 5: c.ClaseBusqueda = 1; defecto = 40; break;
        case 13: c.ClaseBusqueda = 4; defecto = 100; c.CentrarTitulo = true; break;
        case 14: c.ClaseBusqueda = 5; defecto = 100; c.CentrarTitulo = true; c.CodigoVista = "M"; break;
        default: // password, time, year-month, month-day, memo, binary: hidden
            c.ClaseBusqueda = 0;
            c.Oculta = true;
            c.Anchura = 0;
            continue;
        }
        if (c.Anchura == 0 && !c.Oculta)
            c.Anchura = defecto;
        if (c.Anchura == 0)
            c.Oculta = true;
    }
}

TAlturaConsulta CalcularAlturaConsulta(int tipoBD, int registros, int alturaGrid,
                                       int alturaPantalla) {
    TAlturaConsulta r;
    const bool escritorio = tipoBD == 1 || tipoBD == 11;
    const int filas = escritorio ? registros : 0; // unknown on a server
    if (alturaGrid != 0 && alturaGrid != 1000) {
        r.Altura = alturaGrid;
    } else if (escritorio && filas <= 9 && alturaGrid != 1000) {
        r.Altura = 300;
        r.BarraVertical = false;
    } else {
        const int limite = alturaPantalla > 1000 ? 50 : alturaPantalla > 800 ? 35 : 25;
        r.Altura = alturaPantalla > 1000 ? 950 : alturaPantalla > 800 ? 694 : 532;
        if (filas > 0 && filas < limite && alturaGrid != 1000) {
            r.Altura = filas * 19 + 75;
            r.BarraVertical = false;
            r.Estrechar = 22;
        }
    }
    return r;
}

TLogicaConsulta::TLogicaConsulta(TAccesoDatos& acceso) : acceso_(acceso) {
    Reloj = [] {
        static QElapsedTimer t = [] {
            QElapsedTimer e;
            e.start();
            return e;
        }();
        return t.elapsed();
    };
}

bool TLogicaConsulta::Abrir(QString* error) {
    columnas_ = LeerListaColumnas(Campos);
    const TFichero* definicion = nullptr;
    claves_.clear();
    try {
        if (TFicheroAbierto* f = acceso_.Tabla().Fichero(Fichero)) {
            definicion = &f->definicion;
            for (int i = 0; i < f->numeroClaves && i < 10; ++i)
                claves_ << f->definicion.Campos[i].Nombre;
        }
    } catch (const TErrorDatos& e) {
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    if (!definicion) {
        if (error)
            *error = QStringLiteral("Fichero %1 no disponible").arg(Fichero);
        return false;
    }
    // A table the catalogue does not describe (the work file 99000) gives its
    // columns only what the list says: no type, the item's width and title.
    const TCatalogo* catalogo = acceso_.Tabla().Catalogo();
    const bool catalogado = Fichero < 1000 || TTablaFicheros::EsFicheroPrestado(Fichero) ||
                            (catalogo && catalogo->Definicion(Fichero));
    CompletarColumnas(columnas_, catalogado ? definicion : nullptr);
    if (columnas_.isEmpty()) {
        if (error)
            *error = QStringLiteral("Sin columnas");
        return false;
    }
    for (const QString& k : {CampoClavePrimera, CampoClaveSegunda})
        if (!k.isEmpty() && !claves_.contains(k, Qt::CaseInsensitive))
            claves_ << k;
    camposConsulta_.clear();
    for (const TColumnaConsulta& c : columnas_)
        camposConsulta_ << c.Campo;
    // The key columns travel once: as a grid column, or appended.
    indicesClave_.clear();
    for (const QString& k : claves_) {
        qsizetype i = camposConsulta_.indexOf(k);
        if (i < 0) {
            i = camposConsulta_.size();
            camposConsulta_ << k;
        }
        indicesClave_ << int(i);
    }
    orden_ = Columna > 0 && Columna <= columnas_.size() ? Columna - 1 : 0;
    filtros_.clear();
    extra_.clear();
    cadena_.clear();
    aceptado_ = false;
    return leer(error);
}

QList<TCondicion> TLogicaConsulta::CondicionActual() const {
    QList<TCondicion> r = Filtro;
    if (!CampoClaveSegunda.isEmpty() && ValorPrimero.isValid() && !ValorPrimero.isNull())
        r << TCondicion::Igual(CampoClavePrimera, ValorPrimero);
    r << extra_;
    return r;
}

std::unique_ptr<TFilasPaginadas> TLogicaConsulta::leerFilas(const QList<TCondicion>& condiciones) const {
    TPeticionConsulta p;
    p.campos = camposConsulta_.join(QLatin1Char(','));
    QStringList orden{columnas_[orden_].Campo};
    for (const QString& k : claves_)
        if (!orden.contains(k, Qt::CaseInsensitive))
            orden << k;
    p.orden = orden.join(QLatin1Char(','));
    p.opciones = Descendente ? 1 : 0;
    p.condiciones = condiciones;
    // An in-memory table (a reference table, or one a window registered):
    // its rows are filtered and sorted on their values, with no statement.
    if (const TFicheroAbierto* f = acceso_.Tabla().Fichero(Fichero); f && f->memoria)
        return std::make_unique<TFilasPaginadas>(camposConsulta_,
                                                 FilasMemoria(*f, camposConsulta_, orden, Descendente, condiciones));
    return std::make_unique<TFilasPaginadas>(acceso_, Fichero, p);
}

const QVariantList* TLogicaConsulta::fila(int f) const {
    if (!filas_)
        return nullptr;
    try {
        return filas_->Fila(f);
    } catch (const TErrorDatos&) {
        return nullptr;
    }
}

bool TLogicaConsulta::leer(QString* error) {
    const QVariantList antes = actual_ >= 0 ? clavesFila(actual_) : QVariantList{};
    try {
        filas_ = leerFilas(CondicionActual());
    } catch (const TErrorDatos& e) {
        filas_.reset();
        actual_ = -1;
        if (error)
            *error = QString::fromUtf8(e.what());
        return false;
    }
    const int f = antes.isEmpty() ? -1 : buscarFila(antes);
    actual_ = f >= 0 ? f : (NumeroFilas() == 0 ? -1 : 0);
    return true;
}

QVariant TLogicaConsulta::Valor(int f, int columna) const {
    if (columna < 0 || columna >= columnas_.size())
        return {};
    const QVariantList* r = fila(f);
    return r ? r->value(columna) : QVariant{};
}

QString TLogicaConsulta::Texto(int fila, int columna) const { return textoDe(Valor(fila, columna), columna); }

QString TLogicaConsulta::textoDe(const QVariant& v, int columna) const {
    if (v.isNull() || !v.isValid())
        return {};
    const TColumnaConsulta& c = columnas_[columna];
    if (c.CodigoVista == QLatin1String("M"))
        return platform::formatEs(v.toDouble(), 2);
    if (c.CodigoVista == QLatin1String("F")) {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        const QString s = v.toString();
        if (s.size() == 8) // yyyymmdd
            return s.mid(6, 2) + '/' + s.mid(4, 2) + '/' + s.left(4);
        return s;
    }
    return v.toString().trimmed();
}

QVariant TLogicaConsulta::Clave(int f, int n) const {
    const QString& campo = n == 1 ? CampoClavePrimera : CampoClaveSegunda;
    const qsizetype k = campo.isEmpty() ? -1 : claves_.indexOf(campo);
    const QVariantList* r = k >= 0 ? fila(f) : nullptr;
    return r ? r->value(indicesClave_[k]) : QVariant{};
}

QVariantList TLogicaConsulta::clavesFila(int f) const {
    QVariantList r;
    const QVariantList* v = fila(f);
    if (!v)
        return r;
    for (int i : indicesClave_)
        r << v->value(i);
    return r;
}

int TLogicaConsulta::buscarFila(const QVariantList& claves) const {
    if (!filas_)
        return -1;
    try {
        return filas_->Posicion(claves_, claves);
    } catch (const TErrorDatos&) {
        return -1;
    }
}

void TLogicaConsulta::PonerFilaActual(int f) {
    if (f >= 0 && f < NumeroFilas())
        actual_ = f;
}

int TLogicaConsulta::AnchuraVentana() const {
    int a = 40;
    for (const TColumnaConsulta& c : columnas_)
        if (!c.Oculta)
            a += c.Anchura;
    return a;
}

void TLogicaConsulta::Ordenar(int columna) {
    if (columna < 0 || columna >= columnas_.size() || columnas_[columna].Oculta)
        return;
    orden_ = columna;
    cadena_.clear();
    leer(nullptr);
}

void TLogicaConsulta::OrdenarAnterior() {
    for (int c = orden_ - 1; c >= 0; --c)
        if (!columnas_[c].Oculta)
            return Ordenar(c);
}

void TLogicaConsulta::OrdenarSiguiente() {
    for (int c = orden_ + 1; c < columnas_.size(); ++c)
        if (!columnas_[c].Oculta)
            return Ordenar(c);
}

bool TLogicaConsulta::Tecla(QChar c) {
    const int clase = columnas_.isEmpty() ? 0 : columnas_[orden_].ClaseBusqueda;
    const bool busca = c == ' ' || c == '.' || c.toUpper() == QChar(0xD1) || c.unicode() >= '0';
    if (!busca)
        return false;
    const bool digito = c.isDigit();
    if (!(clase == 0 || clase == 1 || ((clase == 2 || clase == 5) && digito)))
        return false;
    const qint64 ahora = Reloj();
    if (!cadena_.isEmpty() && ahora - ultimaTecla_ > kPausaBusquedaMs)
        cadena_.clear();
    ultimaTecla_ = ahora;
    cadena_ += c;
    if (clase == 5) {
        // Amounts: the nearest row for the typed number.
        const double buscado = cadena_.toDouble();
        int mejor = -1;
        int f = 0;
        double distancia = 0;
        buscarEnFilas([&](const QVariantList& r) {
            const double d = std::abs(r.value(orden_).toDouble() - buscado);
            if (mejor < 0 || d < distancia) {
                mejor = f;
                distancia = d;
            }
            ++f;
            return false;
        });
        if (mejor >= 0)
            actual_ = mejor;
        return true;
    }
    const int f = buscarEnFilas([&](const QVariantList& r) {
        return textoDe(r.value(orden_), orden_).startsWith(cadena_, Qt::CaseInsensitive);
    });
    if (f >= 0)
        actual_ = f;
    return true;
}

int TLogicaConsulta::buscarEnFilas(const std::function<bool(const QVariantList&)>& pasa) const {
    if (!filas_)
        return -1;
    try {
        return filas_->Buscar(pasa);
    } catch (const TErrorDatos&) {
        return -1;
    }
}

bool TLogicaConsulta::pasa(const QVariantList& fila, const QList<TFiltro>& filtros) const {
    for (const TFiltro& t : filtros) {
        bool esta = false;
        for (int c = 0; c < columnas_.size() && !esta; ++c) {
            if (t.soloOrden && c != orden_)
                continue;
            esta = fila.value(c).toString().toUpper().contains(t.texto);
        }
        if (!esta)
            return false;
    }
    return true;
}

TCondicion TLogicaConsulta::condicionFiltros(const QList<TFiltro>& filtros) {
    // The passing records become an OR-list of their keys, each value bound.
    // The rows are read a page at a time and let go.
    QList<TCondicion> registros;
    bool demasiados = false;
    leerFilas(Filtro)->Buscar([&](const QVariantList& fila) {
        if (!pasa(fila, filtros))
            return false;
        if (registros.size() == kMaxRegistrosFiltro) {
            demasiados = true;
            return true;
        }
        QList<TCondicion> y;
        for (qsizetype i = 0; i < claves_.size(); ++i)
            y << TCondicion::Igual(claves_[i], fila.value(indicesClave_[i]));
        registros << TCondicion::Y(y);
        return false;
    });
    if (demasiados)
        platform::dialogos().aviso(QStringLiteral("Filtro demasiado genérico"),
                                   QStringLiteral("No se han incluido todos los registros"));
    if (registros.isEmpty()) {
        // A key value no record holds: the listing is empty.
        const TFicheroAbierto* f = acceso_.Tabla().Fichero(Fichero);
        const bool texto =
            f && !f->definicion.Campos.isEmpty() &&
            f->definicion.Campos[0].TipoCampo == TiposDeCampos::tcTexto;
        return TCondicion::Igual(claves_.value(0), texto ? QVariant(QString(QChar(0x9B)))
                                                         : QVariant(999999999));
    }
    return TCondicion::O(registros);
}

bool TLogicaConsulta::AnadirFiltro(const QString& texto, bool soloOrden) {
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty() || claves_.isEmpty())
        return false;
    QList<TFiltro> filtros = filtros_;
    TFiltro nuevo{t, soloOrden, {}};
    if (filtros.size() < kMaxFiltros)
        filtros << nuevo;
    try {
        const TCondicion c = condicionFiltros(filtros);
        if (filtros_.size() < kMaxFiltros) {
            nuevo.condicion = c;
            filtros_ << nuevo;
        } else {
            filtros_.last().condicion = c;
        }
        extra_ = {c};
    } catch (const TErrorDatos&) {
        return false;
    }
    cadena_.clear();
    leer(nullptr);
    return true;
}

bool TLogicaConsulta::QuitarFiltro() {
    if (filtros_.isEmpty())
        return false;
    filtros_.removeLast();
    extra_.clear();
    if (!filtros_.isEmpty())
        extra_ << filtros_.last().condicion;
    leer(nullptr);
    return true;
}

bool TLogicaConsulta::Aceptar(int fila) {
    if (fila < 0 || fila >= NumeroFilas())
        return false;
    const QVariant codigo = Clave(fila, CampoClaveSegunda.isEmpty() ? 1 : 2);
    if (codigo.isNull() || codigo.toString().trimmed().isEmpty())
        return false;
    actual_ = fila;
    CodigoLeido = codigo;
    Codigo1 = Valor(fila, 0);
    Codigo2 = columnas_.size() > 1 ? Valor(fila, 1) : QVariant{};
    aceptado_ = true;
    return true;
}

QVariant TModeloConsulta::data(const QModelIndex& i, int role) const {
    if (!i.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return logica_.Texto(i.row(), i.column());
    if (role == Qt::TextAlignmentRole) {
        const TColumnaConsulta& c = logica_.Columnas()[i.column()];
        if (c.TipoCodigo == 5)
            return int(Qt::AlignCenter);
        if (c.CodigoVista == QLatin1String("M") || c.TipoCodigo == 3)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant TModeloConsulta::headerData(int s, Qt::Orientation o, int role) const {
    if (o != Qt::Horizontal || s < 0 || s >= logica_.Columnas().size())
        return {};
    const TColumnaConsulta& c = logica_.Columnas()[s];
    if (role == Qt::DisplayRole)
        return c.Titulo.isEmpty() ? c.Campo : c.Titulo;
    if (role == Qt::TextAlignmentRole)
        return int((c.CentrarTitulo ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}
