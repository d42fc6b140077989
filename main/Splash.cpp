/*
 * Picks a brand look from the marker file found in the program's folder and shows a frameless
 * splash window with a picture, a gauge and two progress lines. MarcaSplash gives the marker's
 * path, elegirAspecto turns its file name into a row of the look table, and that row sets size,
 * picture and colours. The look is chosen in the constructor and once more at the first show.
 * After that the open sequence drives the window through PonerProgreso and PonerTexto, which
 * repaint at once because the start-up work may keep the event loop from running.
 */
#include "main/Splash.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace {

// The brand picture of the plain installation, drawn.
QPixmap imagenMarca() {
    // The pixmap starts with undefined contents, so it is cleared to transparent first; the
    // corners outside the rounded square then let the background through when the picture is laid
    // over another or used as an icon.
    QPixmap p(120, 120);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, 120);
    fondo.setColorAt(0, QColor(70, 130, 210));
    fondo.setColorAt(1, QColor(20, 60, 140));
    g.setBrush(fondo);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(4, 4, 112, 112), 18, 18);
    QFont f("Arial");
    f.setPixelSize(40);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::white);
    g.drawText(QRectF(4, 4, 112, 112), Qt::AlignCenter, "QBX");
    return p;
}

// A brand picture drawn to fill the splash window: a light top with the
// name and a darker band below for the gauge and the progress lines.
QPixmap pintarFondo(QColor claro, QColor oscuro, const QString& nombre, const QString& lema, bool conMarca) {
    // The size matches the 493 x 288 rows of the look table, so the label shows the picture
    // unstretched. The dark band starts at 0.68 of the height, about y = 196, which keeps the
    // gauge (y = 216) and the two lines (239 and 254) of the smaller looks on the dark part.
    // Moving one means moving the other.
    const QSize tam(493, 288);
    QPixmap p(tam);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, tam.height());
    fondo.setColorAt(0, claro.lighter(115));
    fondo.setColorAt(0.62, claro);
    fondo.setColorAt(0.68, oscuro);
    fondo.setColorAt(1, oscuro.darker(130));
    g.fillRect(p.rect(), fondo);
    // The text starts at 40, or at 160 when the 100-pixel brand square takes the space from 40 to
    // 140. The name's box then measures 493 - 160 - 20 = 313 pixels instead of 433.
    int x = 40;
    if (conMarca) {
        g.drawPixmap(40, 48, imagenMarca().scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        x = 160;
    }
    QFont ft("Arial");
    ft.setPixelSize(28);
    ft.setBold(true);
    // Where Arial is replaced by a wider face the name shrinks to its box.
    while (ft.pixelSize() > 16 && QFontMetrics(ft).horizontalAdvance(nombre) > tam.width() - x - 20)
        ft.setPixelSize(ft.pixelSize() - 1);
    g.setFont(ft);
    g.setPen(oscuro.darker(150));
    g.drawText(QRect(x, 62, tam.width() - x - 20, 40), Qt::AlignLeft | Qt::AlignVCenter, nombre);
    QFont fs("Arial");
    fs.setPixelSize(15);
    g.setFont(fs);
    g.setPen(oscuro);
    g.drawText(QRect(x + 2, 106, tam.width() - x - 20, 24), Qt::AlignLeft | Qt::AlignVCenter, lema);
    return p;
}

// The colour numbers hold red in the lowest byte, then green, then blue, the reverse of the usual
// RRGGBB. 10311680 is 157 * 65536 + 88 * 256 + 0, so it gives red 0, green 88, blue 157.
QColor colorDe(qint32 c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The looks of the splash window, in the order their markers are looked for.
struct Aspecto {
    // File name of the marker. It serves both to look for the file and, compared exactly with
    // Marca, to find the row again.
    const char* marca;
    // Must equal the object name given to one of the labels in the constructor, since
    // elegirAspecto finds the label by this text and uses it without a null check.
    const char* imagen;    // the picture shown
    const char* fichero;   // loaded from the program's folder; null = drawn
    int ancho, alto;
    // A negative fondoBarra leaves the gauge in the default style, and barra is then not read.
    qint32 fondoBarra, barra; // -1 = as designed
    qint32 texto;
};

// The order is the priority: with both QBX.ICO and ZAVO.ICO in the folder, QBX.ICO wins because
// its row comes first.
constexpr Aspecto kAspectos[] = {
    {"KORVELIA.ICO", "ImagenKorvelia", "MOLTEA.jpg", 689, 443, -1, -1, 9409683},
    {"QBX.ICO", "ImagenQBX", nullptr, 493, 288, 14275532, 10311680, 8618883},
    {"SAAS.ICO", "ImagenSaaS", nullptr, 493, 288, 14211288, 8618883, 0},
    {"OSTREL.ICO", "ImagenOstrel", nullptr, 493, 288, 13816530, 46983, 8618883},
    {"ZAVO.ICO", "ImagenZavo", nullptr, 493, 288, 11237084, 6684869, 8618883},
    {"TERCERO.ICO", "ImagenTercero", "TERSPLASH.jpg", 493, 288, 14275532, 10311680, 8618883},
};
// The look when no marker is found. It is kept out of the table so that its empty name is not
// searched for as a file; it shares the picture and gauge colours of QBX.ICO but writes the lines
// in white.
constexpr Aspecto kSinMarca = {"", "ImagenQBX", nullptr, 493, 288, 14275532, 10311680, 16777215};

QString carpetaPrograma(const QString& carpeta) {
    return carpeta.isEmpty() ? QCoreApplication::applicationDirPath() : carpeta;
}

} // namespace

QString MarcaSplash(const QString& carpeta) {
    const QDir d(carpetaPrograma(carpeta));
    // isFile() passes over a folder that happens to carry a marker's name.
    for (const Aspecto& a : kAspectos) {
        const QString ruta = d.filePath(QString::fromLatin1(a.marca));
        if (QFileInfo(ruta).isFile())
            return ruta;
    }
    return {};
}

QIcon IconoPrograma(const QString& carpeta) {
    if (const QString marca = MarcaSplash(carpeta); !marca.isEmpty()) {
        // QIcon accepts a path without reading a usable image from it, so the list of sizes tells
        // whether the file could be decoded. With no sizes, the drawn picture below takes over.
        const QIcon icono(marca);
        if (!icono.availableSizes().isEmpty())
            return icono;
    }
    QIcon icono;
    const QPixmap marca = imagenMarca();
    // Several sizes are stored so that small icons come from a smooth reduction made here; 120 is
    // the drawn size and goes in unscaled.
    for (int lado : {16, 24, 32, 48, 120})
        icono.addPixmap(lado == 120 ? marca : marca.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icono;
}

// The folder is resolved here, once, so that later marker and picture lookups use the same place.
// The widgets must all exist before the closing call to elegirAspecto, which places and styles
// every one of them.
TFSplash::TFSplash(QWidget* parent, const QString& carpeta)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      carpeta_(carpetaPrograma(carpeta)) {
    setObjectName("FSplash");
    setFixedSize(kSinMarca.ancho, kSinMarca.alto);

    auto* tablero = new QFrame(this);
    tablero->setObjectName("Tablero1");
    // Each label starts hidden under the name that the look table refers to; elegirAspecto later
    // shows the one chosen.
    auto imagen = [this](const char* nombre) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nombre));
        l->setScaledContents(true);
        l->hide();
        return l;
    };
    ImagenQBX = imagen("ImagenQBX");
    ImagenQBX->setPixmap(pintarFondo(QColor(214, 228, 246), QColor(20, 60, 140),
                                     QString::fromUtf8("Zadarera zo rovovizo"),
                                     QString::fromUtf8("Modelos tributarios de la AEAT"), true));
    ImagenSaaS = imagen("ImagenSaaS");
    ImagenSaaS->setPixmap(pintarFondo(QColor(236, 240, 244), QColor(176, 190, 204), QString::fromUtf8("SaaS"),
                                      QString::fromUtf8("Modelos tributarios en la nube"), true));
    ImagenOstrel = imagen("ImagenOstrel");
    ImagenOstrel->setPixmap(pintarFondo(QColor(236, 240, 226), QColor(40, 110, 40), QString::fromUtf8("Ostrel"),
                                        QString::fromUtf8("Modelos tributarios de la AEAT"), false));
    ImagenZavo = imagen("ImagenZavo");
    ImagenZavo->setPixmap(pintarFondo(QColor(220, 230, 245), QColor(150, 40, 60), QString::fromUtf8("Zavo"),
                                      QString::fromUtf8("Modelos tributarios de la AEAT"), false));
    // These two get no drawn picture: theirs is loaded from a file of the program's folder when
    // their look is chosen.
    ImagenTercero = imagen("ImagenTercero");
    ImagenKorvelia = imagen("ImagenKorvelia");

    LabelProceso1 = new QLabel(this);
    LabelProceso1->setObjectName("LabelProceso1");
    LabelProceso2 = new QLabel(this);
    LabelProceso2->setObjectName("LabelProceso2");
    Barra = new QProgressBar(this);
    Barra->setObjectName("Barra");
    Barra->setRange(0, 100);
    Barra->setValue(0);
    Barra->setTextVisible(false);
    elegirAspecto();
}

void TFSplash::showEvent(QShowEvent* e) {
    // The markers are looked for when the window is shown: one installed
    // since it was created counts.
    if (!elegido_)
        elegirAspecto();
    // Set at the first show, so hiding and showing the window again keeps the look without
    // searching the folder.
    elegido_ = true;
    QWidget::showEvent(e);
}

// Runs at least twice in a window that is shown, so every property set for one look has to be set
// or reset for the others as well.
void TFSplash::elegirAspecto() {
    const QString ruta = MarcaSplash(carpeta_);
    Marca = QFileInfo(ruta).fileName();
    // An empty Marca matches no row, which leaves the look without a marker in place.
    const Aspecto* a = &kSinMarca;
    for (const Aspecto& x : kAspectos)
        if (Marca == QString::fromLatin1(x.marca))
            a = &x;
    // The size comes first because the geometries below are taken from rect() and width().
    setFixedSize(a->ancho, a->alto);
    auto* tablero = findChild<QFrame*>("Tablero1");
    tablero->setGeometry(rect());
    const bool korvelia = Marca == "KORVELIA.ICO";
    // The board's bevels: lowered inside, raised outside.
    tablero->setFrameStyle(korvelia ? QFrame::Panel | QFrame::Raised : QFrame::NoFrame);
    tablero->setLineWidth(korvelia ? 2 : 0);
    for (QLabel* l : {ImagenQBX, ImagenZavo, ImagenOstrel, ImagenSaaS, ImagenTercero, ImagenKorvelia})
        l->setVisible(l->objectName() == QString::fromLatin1(a->imagen));
    QLabel* visible = findChild<QLabel*>(QString::fromLatin1(a->imagen));
    if (a->fichero)
        visible->setPixmap(QPixmap(QDir(carpeta_).filePath(QString::fromLatin1(a->fichero))));
    visible->setGeometry(rect());
    // The board is lowered after the picture and so ends at the very bottom, with the picture
    // above it and the gauge and lines on top.
    visible->lower();
    tablero->lower();
    if (!ruta.isEmpty())
        setWindowIcon(IconoPrograma(carpeta_));

    QFont fl("Arial");
    fl.setPixelSize(13);
    fl.setBold(korvelia);
    const QString color = colorDe(a->texto).name();
    for (QLabel* l : {LabelProceso1, LabelProceso2}) {
        l->setFont(fl);
        l->setStyleSheet(QString("color: %1; background: transparent;").arg(color));
    }
    const int x = korvelia ? 163 : 63;
    const int y = korvelia ? 48 : 216;
    // The rest of the width after the left and right margins: 689 - 163 - 30 = 496 for
    // KORVELIA.ICO, 493 - 63 - 63 = 367 for the others.
    const int ancho = width() - x - (korvelia ? 30 : 63);
    Barra->setGeometry(x, y, ancho, 16);
    LabelProceso1->setGeometry(x, korvelia ? 68 : 239, ancho, 15);
    LabelProceso2->setGeometry(x, korvelia ? 83 : 254, ancho, 15);
    if (a->fondoBarra >= 0)
        Barra->setStyleSheet(QString("QProgressBar { background: %1; border: 1px solid %2; }"
                                     " QProgressBar::chunk { background: %2; }")
                                 .arg(colorDe(a->fondoBarra).name(), colorDe(a->barra).name()));
    else
        Barra->setStyleSheet(QString());
    RepintarImagenes();
}

void TFSplash::MostrarYPintar() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        // The available area leaves out task bars and docks, so the window is centred in the part
        // of the screen that can be used.
        const QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    repaint();
    QCoreApplication::processEvents();
}

void TFSplash::PonerProgreso(int cantidad) {
    // QProgressBar ignores a value outside its range, so the amount is clamped first: 130 shows as
    // 100 and -5 as 0.
    Barra->setValue(qBound(0, cantidad, 100));
    Barra->repaint();
}

void TFSplash::RepintarImagenes() {
    // A label counts as visible once its window is shown too, so the call made from the
    // constructor paints nothing.
    for (QLabel* l : {ImagenQBX, ImagenZavo, ImagenOstrel, ImagenSaaS, ImagenTercero, ImagenKorvelia})
        if (l->isVisible())
            l->repaint();
}

bool TFSplash::PonerTexto(int numeroLabel, const QString& texto) {
    // Lines are numbered from 1; another number changes nothing and returns false.
    QLabel* l = numeroLabel == 1 ? LabelProceso1 : numeroLabel == 2 ? LabelProceso2 : nullptr;
    if (!l)
        return false;
    l->setText(texto);
    l->repaint();
    return true;
}
