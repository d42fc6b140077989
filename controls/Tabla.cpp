#include "controls/Tabla.h"

#include "controls/ListaImagenes.h"
#include "controls/PanelEntradaQt.h"
#include "data/ErrorDatos.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

namespace {

class TDelegadoTabla : public QStyledItemDelegate {
public:
    explicit TDelegadoTabla(TTabla* t) : QStyledItemDelegate(t), tabla_(t) {}
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
        QStyleOptionViewItem op(o);
        initStyleOption(&op, i);
        const bool seleccionada = (op.state & QStyle::State_Selected) &&
                                  !tabla_->ConfigurarMultiseleccion.SiMultiseleccion();
        const TAspectoCelda a = tabla_->Aspecto(i);
        QColor fondo = seleccionada ? op.palette.highlight().color() : tabla_->Fondo(i);
        QColor texto = seleccionada ? op.palette.highlightedText().color() : QColor(Qt::black);
        if (!seleccionada && a.Fondo)
            fondo = ColorQt(*a.Fondo);
        if (!seleccionada && a.Texto)
            texto = ColorQt(*a.Texto);
        p->fillRect(op.rect, fondo);
        if (a.Imagen >= 0) {
            // A picture stands for the text.
            const QPixmap imagen =
                tabla_->ImagenesColumnas ? tabla_->ImagenesColumnas(a.Imagen) : QPixmap();
            if (!imagen.isNull())
                p->drawPixmap(op.rect.left() + (op.rect.width() - 16) / 2, op.rect.top(), imagen);
            return;
        }
        p->setPen(texto);
        // The grid's own font (bold as created; the bar's style makes it
        // regular), bold also under a bold rule.
        QFont f = op.font;
        f.setBold(f.bold() || a.Negrita);
        f.setItalic(a.Cursiva);
        p->setFont(f);
        const QRect r = op.rect.adjusted(2, 0, -3, 0);
        p->drawText(r, Qt::AlignVCenter | (tabla_->AlineadaDerecha(i.column()) ? Qt::AlignRight
                                                                                : Qt::AlignLeft),
                    tabla_->TextoCelda(i));
    }

private:
    TTabla* tabla_;
};

} // namespace

TTabla::TTabla(QWidget* parent) : QTableView(parent) {
    setObjectName("Tabla");
    setFocusPolicy(Qt::ClickFocus); // not a tab stop
    setItemDelegate(new TDelegadoTabla(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(17);
    setStyleSheet(QStringLiteral("QTableView { background: #C3E8E1; }"
                                 "QHeaderView::section { color: black; }"));
    // Titles in black Tahoma bold, cells bold.
    QFont titulos(QStringLiteral("Tahoma"));
    titulos.setPointSize(font().pointSize());
    titulos.setBold(true);
    horizontalHeader()->setFont(titulos);
    QFont celdas = font();
    celdas.setBold(true);
    setFont(celdas);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (OnTitulo)
            OnTitulo(c, DesactivarGrid);
        DesactivarGrid = false;
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& i) {
        ClickFila(i.row(), i.column(), QGuiApplication::keyboardModifiers());
    });
    SetLineas(10);
    // The pictures of the "G" rules: the main window's image list, when it
    // has one.
    if (TListaImagenes* lista = ListaImagenesPrincipal(QStringLiteral("Imagenes")))
        ImagenesColumnas = [lista = QPointer<TListaImagenes>(lista)](int indice) {
            return lista ? lista->Imagen(indice) : QPixmap();
        };
}

void TTabla::EstiloBarra() {
    QFont celdas(Tactil ? QStringLiteral("Arial Narrow") : QStringLiteral("Verdana"));
    celdas.setPointSize(Tactil ? 15 : 8);
    celdas.setBold(false);
    setFont(celdas);
    if (Tactil) {
        QFont titulos(QStringLiteral("Tahoma"));
        titulos.setPointSize(14);
        titulos.setBold(false);
        horizontalHeader()->setFont(titulos);
    }
}

void TTabla::SetLineas(int n) {
    lineas_ = n;
    setFixedHeight(AltoLineas(n));
}

const TCodigosGrid& TTabla::Codigos() {
    if (!SacarColumnas) {
        codigos_ = OrganizarColumnas(Columnas);
        disenio_ = ActualizarVariablesDisenioGrid(DisenioGrid);
        SacarColumnas = true;
    }
    return codigos_;
}

TAspectoCelda TTabla::Aspecto(const QModelIndex& i) {
    Codigos();
    if (disenio_.isEmpty() || !i.isValid())
        return {};
    const QAbstractItemModel* m = i.model();
    return AspectoCelda(disenio_, i.column(), [m, i](int columna) {
        return columna >= 0 && columna < m->columnCount()
                   ? m->index(i.row(), columna).data(Qt::EditRole)
                   : QVariant();
    });
}

bool TTabla::AlineadaDerecha(int columna) const {
    if (ColumnasIzquierda.contains(columna))
        return false;
    if (columna < 0 || columna >= kMaxColumnasGrid || !codigos_[size_t(columna)].NumCol) {
        const QVariant v = model() ? model()->index(0, columna).data(Qt::EditRole) : QVariant();
        const int t = v.typeId();
        return t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong;
    }
    return AlineadoDerecha(codigos_[size_t(columna)]);
}

void TTabla::precargarPagina(int columna, const TCodigoColumna& c) {
    // The rows on screen and the next page: one statement for all of them.
    const int primera = std::max(0, rowAt(0));
    const int ultima = std::min(model()->rowCount(), primera + std::max(lineas_, 50) * 2);
    std::vector<QVariantList> claves;
    for (int f = primera; f < ultima; ++f) {
        QVariantList k = ClavesBusqueda(c, model()->index(f, columna).data(Qt::EditRole), [&](int col) {
            return model()->index(f, col).data(Qt::EditRole);
        });
        if (!k.isEmpty())
            claves.push_back(std::move(k));
    }
    Cache->Precargar(c.FicCol, c.CsaCol, claves);
}

QString TTabla::TextoCelda(const QModelIndex& i) {
    const QString texto = TextoCodigoCelda(i);
    return TextoEscrito ? TextoEscrito(i, texto) : texto;
}

QString TTabla::TextoCodigoCelda(const QModelIndex& i) {
    const QVariant valor = i.data(Qt::EditRole);
    const TCodigosGrid& codigos = Codigos();
    if (i.column() >= kMaxColumnasGrid || !codigos[size_t(i.column())].NumCol)
        return valor.isNull() ? QString() : valor.toString();
    const TCodigoColumna& c = codigos[size_t(i.column())];
    if (c.TipCol == QLatin1Char('C') || c.TipCol == QLatin1Char('R')) {
        if (!Cache)
            return {};
        const QVariantList k = ClavesBusqueda(
            c, valor, [&](int col) { return model()->index(i.row(), col).data(Qt::EditRole); });
        if (k.isEmpty())
            return {};
        QVariant v;
        if (!Cache->Buscar(c.FicCol, c.CsaCol, k, v)) {
            try {
                precargarPagina(i.column(), c);
            } catch (const TErrorDatos&) {
                return {}; // a lookup the data layer refuses shows nothing
            }
            Cache->Buscar(c.FicCol, c.CsaCol, k, v);
        }
        return v.isNull() ? QString() : v.toString().trimmed();
    }
    return TextoCodigo(c, i.column(), valor, Contexto);
}

TMultiseleccion::TLinea TTabla::lineaDe(int fila) const {
    TMultiseleccion::TLinea l{};
    const QStringList campos = ConfigurarMultiseleccion.CamposClave();
    for (int k = 0; k < campos.size() && ValorCampo; ++k)
        l[size_t(k)] = ValorCampo(fila, campos[k]);
    return l;
}

QColor TTabla::Fondo(const QModelIndex& i) const {
    const TMultiseleccion& m = ConfigurarMultiseleccion;
    if (m.SiMultiseleccion() && m.NLineasSeleccionadas() > 0 && m.Seleccionada(lineaDe(i.row())))
        return QColor(0x00, 0xA0, 0xFF); // the selection colour
    return i.column() == ColumnaOrdenacion ? ColorGridOrden : ColorGrid;
}

void TTabla::ClickFila(int fila, int columna, Qt::KeyboardModifiers teclas) {
    if (OnEntrada)
        OnEntrada(columna);
    using T = TMultiseleccion::Tecla;
    const T t = teclas & Qt::AltModifier       ? T::Alt
                : teclas & Qt::ControlModifier ? T::Ctrl
                : teclas & Qt::ShiftModifier   ? T::Mayusculas
                                               : T::Ninguna;
    ConfigurarMultiseleccion.Click(t, fila + 1, lineaDe(fila),
                                   [this](int registro) { return lineaDe(registro - 1); });
    viewport()->update();
}

void TTabla::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)
        return; // the grid moves by rows only
    QTableView::keyPressEvent(e);
}
