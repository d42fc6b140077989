#include "main/Splash.h"

#include <QCoreApplication>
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

} // namespace

QIcon IconoPrograma() {
    QIcon icono;
    const QPixmap marca = imagenMarca();
    for (int lado : {16, 24, 32, 48, 120})
        icono.addPixmap(lado == 120 ? marca : marca.scaled(lado, lado, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icono;
}

TFSplash::TFSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("FSplash");
    setFixedSize(520, 300);
    setAutoFillBackground(true);
    QPalette pal = palette();
    QLinearGradient fondo(0, 0, 0, 300);
    fondo.setColorAt(0, QColor(250, 252, 255));
    fondo.setColorAt(1, QColor(214, 228, 246));
    pal.setBrush(QPalette::Window, fondo);
    setPalette(pal);

    ImagenQBX = new QLabel(this);
    ImagenQBX->setObjectName("ImagenQBX");
    ImagenQBX->setPixmap(imagenMarca());
    ImagenQBX->setGeometry(30, 40, 120, 120);
    // The pictures of the other brands exist and stay hidden here.
    for (const char* n : {"ImagenZavo", "ImagenKorvelia", "ImagenOstrel", "ImagenSaaS", "ImagenTercero"}) {
        auto* l = new QLabel(this);
        l->setObjectName(n);
        l->setGeometry(30, 40, 120, 120);
        l->hide();
    }

    auto* titulo = new QLabel(QString::fromUtf8("Zadarera zo rovovizo"), this);
    titulo->setObjectName("LabelTitulo");
    QFont ft("Arial");
    ft.setPixelSize(28);
    ft.setBold(true);
    // Where Arial is replaced by a wider face the title shrinks to its box.
    while (ft.pixelSize() > 16 && QFontMetrics(ft).horizontalAdvance(titulo->text()) > 326)
        ft.setPixelSize(ft.pixelSize() - 1);
    titulo->setFont(ft);
    titulo->setStyleSheet("color: #143c8c;");
    titulo->setGeometry(170, 60, 330, 40);
    auto* sub = new QLabel(QString::fromUtf8("Modelos tributarios de la AEAT"), this);
    sub->setObjectName("LabelSubtitulo");
    QFont fs("Arial");
    fs.setPixelSize(15);
    sub->setFont(fs);
    sub->setStyleSheet("color: #3c5a8c;");
    sub->setGeometry(172, 104, 330, 24);

    QFont fl("Arial");
    fl.setPixelSize(13);
    LabelProceso1 = new QLabel(this);
    LabelProceso1->setObjectName("LabelProceso1");
    LabelProceso1->setFont(fl);
    LabelProceso1->setGeometry(30, 190, 460, 18);
    LabelProceso2 = new QLabel(this);
    LabelProceso2->setObjectName("LabelProceso2");
    LabelProceso2->setFont(fl);
    LabelProceso2->setGeometry(30, 210, 460, 18);
    Barra = new QProgressBar(this);
    Barra->setObjectName("Barra");
    Barra->setRange(0, 100);
    Barra->setValue(0);
    Barra->setTextVisible(false);
    Barra->setGeometry(30, 240, 460, 16);
}

void TFSplash::MostrarYPintar() {
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    repaint();
    QCoreApplication::processEvents();
}

void TFSplash::PonerProgreso(int cantidad) {
    Barra->setValue(qBound(0, cantidad, 100));
    Barra->repaint();
}

void TFSplash::RepintarImagenes() {
    for (const char* n : {"ImagenQBX", "ImagenZavo", "ImagenKorvelia", "ImagenOstrel", "ImagenSaaS"})
        if (auto* l = findChild<QLabel*>(n))
            l->repaint();
}

bool TFSplash::PonerTexto(int numeroLabel, const QString& texto) {
    QLabel* l = numeroLabel == 1 ? LabelProceso1 : numeroLabel == 2 ? LabelProceso2 : nullptr;
    if (!l)
        return false;
    l->setText(texto);
    l->repaint();
    return true;
}
