#include "shell/VentanaAcercade.h"

#include "controls/EntradaQt.h"

#include "app/Aplicacion.h"
#include "data/Acceso.h"
#include "opening/Chequeo.h"
#include "platform/Dialogos.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel* etiqueta(QWidget* padre, const char* nombre, int puntos, bool negrita) {
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    QFont f = l->font();
    f.setPointSize(puntos);
    f.setBold(negrita);
    l->setFont(f);
    return l;
}

// A link label; the pointer over it turns it red, as the box has always done.
QLabel* enlace(QWidget* padre, const char* nombre, const QString& texto, const QString& url) {
    auto* l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nombre));
    l->setText(QStringLiteral("<a href=\"%1\" style=\"color:#0000ff\">%2</a>")
                   .arg(url.toHtmlEscaped(), texto.toHtmlEscaped()));
    l->setTextFormat(Qt::RichText);
    l->setOpenExternalLinks(false);
    l->setCursor(Qt::PointingHandCursor);
    QObject::connect(l, &QLabel::linkActivated, l, [](const QString& u) { QDesktopServices::openUrl(QUrl(u)); });
    return l;
}

// The plain emblem in the picture's place: the program's initial on a
// rounded square.
QLabel* emblema(QWidget* padre, const QString& nombre, const QColor& color) {
    QPixmap p(72, 72);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(color);
    g.drawRoundedRect(QRectF(2, 2, 68, 68), 12, 12);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(40);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRect(0, 0, 72, 72), Qt::AlignCenter, nombre.left(1));
    g.end();
    auto* l = new QLabel(padre);
    l->setObjectName(QStringLiteral("ImagenLogo"));
    l->setPixmap(p);
    l->setAlignment(Qt::AlignTop);
    return l;
}

} // namespace

TVentanaAcercade::TVentanaAcercade(TAcercaDe cual, const TTextosAcercade& t, const TContactoMarca& contacto,
                                   QWidget* parent)
    : QDialog(parent) {
    setObjectName(cual == TAcercaDe::Korvelia ? "VentanaAcercadeKorvelia"
                  : cual == TAcercaDe::Zavo   ? "VentanaAcercadeZavo"
                                              : "VentanaAcercade");
    setWindowTitle(QStringLiteral("Acerca de ..."));
    setModal(true);
    auto* exterior = new QVBoxLayout(this);
    exterior->setContentsMargins(20, 20, 20, 14);
    auto* arriba = new QHBoxLayout;
    arriba->setSpacing(18);
    exterior->addLayout(arriba);
    if (cual != TAcercaDe::Korvelia && t.Imagenes)
        arriba->addWidget(emblema(this, t.Nombre.isEmpty() ? QStringLiteral("?") : t.Nombre,
                                  cual == TAcercaDe::Zavo ? QColor(0x2e, 0x7d, 0x32) : QColor(0x1f, 0x5f, 0xae)),
                          0, Qt::AlignTop);
    auto* capa = new QVBoxLayout;
    capa->setSpacing(6);
    arriba->addLayout(capa, 1);
    NombrePrograma1 = etiqueta(this, cual == TAcercaDe::Korvelia ? "NombrePrograma" : "NombrePrograma1",
                               cual == TAcercaDe::Korvelia ? 13 : 18, true);
    NombrePrograma1->setText(t.Nombre);
    capa->addWidget(NombrePrograma1);
    if (cual != TAcercaDe::Korvelia) {
        NombrePrograma2 = etiqueta(this, "NombrePrograma2", 11, false);
        NombrePrograma2->setText(t.Descripcion);
        capa->addWidget(NombrePrograma2);
    }
    capa->addSpacing(8);
    Version = etiqueta(this, "Version", 10, false);
    Version->setText(t.Version);
    capa->addWidget(Version);
    if (cual != TAcercaDe::Korvelia) {
        Fecha = etiqueta(this, "Fecha", 10, false);
        Fecha->setText(t.Fecha);
        capa->addWidget(Fecha);
    } else {
        auto* otros = new QGroupBox(QStringLiteral("Otros datos"), this);
        otros->setObjectName("OtrosDatos");
        auto* g = new QGridLayout(otros);
        g->addWidget(new QLabel(QString::fromUtf8("Teléfono tarifa reducida"), otros), 0, 0);
        auto* tel = new QLabel(contacto.Telefono, otros);
        tel->setObjectName("Telefono");
        g->addWidget(tel, 0, 1);
        g->addWidget(new QLabel(QString::fromUtf8("Página Web"), otros), 1, 0);
        g->addWidget(enlace(otros, "PaginaWeb", contacto.Web, contacto.Web), 1, 1);
        g->addWidget(new QLabel(QStringLiteral("e-mail"), otros), 2, 0);
        g->addWidget(enlace(otros, "Correo", contacto.Correo, "mailto:" + contacto.Correo), 2, 1);
        g->setColumnStretch(1, 1);
        capa->addSpacing(6);
        capa->addWidget(otros);
    }
    capa->addStretch();
    auto* botones = new QDialogButtonBox(this);
    QPushButton* ok = botones->addButton(cual == TAcercaDe::Korvelia ? QStringLiteral("OK") : QStringLiteral("Aceptar"),
                                         QDialogButtonBox::AcceptRole);
    ok->setObjectName("BotonOK");
    ok->setDefault(true);
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    exterior->addWidget(botones);
    setMinimumWidth(400);
}

bool TFormularioAcercade::Execute(QWidget* parent) {
    TVentanaAcercade v(cual_, TextosAcercade(cual_, a_), ContactoKorvelia(a_), parent);
    return v.exec() == QDialog::Accepted;
}

// ---------------------------------------------------------------------------

TVentanaInformacion::TVentanaInformacion(TAccesoDatos& acceso, const TCatalogo& catalogo,
                                         const QList<TFilaFichero>& ficheros, QWidget* parent)
    : QDialog(parent), logica_(std::make_unique<TLogicaInformacion>(acceso, catalogo, ficheros)) {
    setObjectName("VentanaInformacion");
    setWindowTitle(QString::fromUtf8("Información de la base de datos"));
    setModal(true);
    auto* capa = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    Codigo = new TEntrada(this);
    Codigo->setObjectName("Codigo");
    Codigo->SetTitulo(QStringLiteral("Fichero"));
    Codigo->SetTipo(TEntradaTipo::Entero);
    Codigo->SetLongitudEdit(3);
    Codigo->SetEdicionWidth(50);
    Codigo->SetTituloEsp(55);
    Exportar = new QToolButton(this);
    Exportar->setObjectName("Barra1Excel");
    Exportar->setText(QStringLiteral("Excel"));
    Exportar->setToolTip(QStringLiteral("Exportar fichero"));
    Exportar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    Exportar->setFocusPolicy(Qt::NoFocus);
    connect(Exportar, &QToolButton::clicked, this, &TVentanaInformacion::ExportarFichero);
    barra->addWidget(Codigo);
    barra->addStretch();
    barra->addWidget(Exportar);
    capa->addLayout(barra);

    Tabla1 = new QTableWidget(this);
    Tabla1->setObjectName("Tabla1");
    Tabla1->setColumnCount(3);
    Tabla1->setHorizontalHeaderLabels(
        {QStringLiteral("Fichero"), QStringLiteral("Nombre"), QString::fromUtf8("Nº Registros")});
    Tabla1->setColumnWidth(0, 55);
    Tabla1->setColumnWidth(1, 322);
    Tabla1->setColumnWidth(2, 76);
    Tabla1->horizontalHeader()->setStretchLastSection(true);
    Tabla1->verticalHeader()->hide();
    Tabla1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla1->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabla1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QList<TFilaFichero>& filas = logica_->Filas();
    Tabla1->setRowCount(int(filas.size()));
    for (int i = 0; i < filas.size(); ++i) {
        auto* cod = new QTableWidgetItem(QStringLiteral("%1").arg(filas[i].COD, 3, 10, QChar('0')));
        auto* nom = new QTableWidgetItem(filas[i].NOM);
        auto* reg = new QTableWidgetItem(logica_->TextoRegistros(filas[i].COD));
        reg->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Tabla1->setItem(i, 0, cod);
        Tabla1->setItem(i, 1, nom);
        Tabla1->setItem(i, 2, reg);
    }
    Tabla1->resizeRowsToContents();
    capa->addWidget(Tabla1);
    // The grid's row and the code field follow each other.
    connect(Tabla1, &QTableWidget::currentCellChanged, this, [this](int fila, int, int, int) {
        if (fila >= 0 && fila < logica_->Filas().size())
            Codigo->SetValor(logica_->Filas()[fila].COD);
    });
    Codigo->Logica().OnSalidaconCambio = [this](QObject*) {
        const int fila = logica_->FilaDe(Codigo->Logica().Ve());
        if (fila >= 0)
            Tabla1->selectRow(fila);
        else
            Tabla1->clearSelection();
    };
    resize(500, 420);
}

int TVentanaInformacion::Elegido() const {
    const int cod = Codigo->Valor().toInt();
    return logica_->FilaDe(cod) >= 0 ? cod : 0;
}

void TVentanaInformacion::ExportarFichero() {
    const int cod = Elegido();
    const QString aviso = logica_->Exportar(cod);
    if (!aviso.isEmpty()) {
        platform::dialogos().aviso(aviso, QString());
        return;
    }
    QString ruta = ElegirRuta ? ElegirRuta(logica_->NombreExcel(cod))
                              : QFileDialog::getSaveFileName(this, QStringLiteral("Exportar fichero"),
                                                             QDir::home().filePath(logica_->NombreExcel(cod)),
                                                             QStringLiteral("Libro de Excel (*.xlsx)"));
    if (ruta.isEmpty())
        return;
    if (!ruta.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        ruta += QStringLiteral(".xlsx");
    QString error;
    if (!logica_->ExportarExcel(cod, ruta, &error)) {
        platform::dialogos().aviso(QStringLiteral("No se ha podido generar el fichero Excel"), error);
        return;
    }
    // The sheet is shown in the desktop's spreadsheet program; without one
    // the user is told where it is.
    const bool abierta = AbrirHoja ? AbrirHoja(ruta) : QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
    if (!abierta)
        platform::dialogos().aviso(QStringLiteral("Se ha generado el fichero Excel"), QDir::toNativeSeparators(ruta));
}

bool TFormularioInformacion::Execute(QWidget* parent) {
    TVentanaInformacion v(AccesoDatos(), Catalogo(), CatalogosAbiertos().producto.ficheros, parent);
    v.exec();
    return true;
}
