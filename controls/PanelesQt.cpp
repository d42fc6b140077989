#include "controls/PanelesQt.h"

#include "controls/Calendario.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QHBoxLayout>

TTablero::TTablero(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    if (parent)
        setGeometry(parent->rect());
}

TPanelQBX::TPanelQBX(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    EtiquetaTitulo = new QLabel(this);
    EtiquetaTitulo->setGeometry(6, 0, 173, 17);
    EtiquetaTitulo->setAutoFillBackground(true);
    QPalette p = EtiquetaTitulo->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Inactive, QPalette::Highlight).lighter(170));
    p.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x99));
    EtiquetaTitulo->setPalette(p);
    EtiquetaTitulo->setFont(QFont(QStringLiteral("Tahoma"), 9));
    EtiquetaTitulo->hide();
}

void TPanelQBX::SetTitulo(const QString& t) {
    if (t == titulo_)
        return;
    titulo_ = t;
    EtiquetaTitulo->setText(t);
    EtiquetaTitulo->setVisible(!t.isEmpty());
}

void TPanelQBX::SetWidth(int ancho) {
    resize(ancho, height());
    EtiquetaTitulo->resize(ancho - 12, EtiquetaTitulo->height());
}

TEditQBX::TEditQBX(QWidget* parent) : QLineEdit(parent) {}

void TEditQBX::SetAlineacion(TAlineacion a) {
    if (a == alineacion_)
        return;
    alineacion_ = a;
    setAlignment(a == TAlineacion::taRightJustify ? Qt::AlignRight | Qt::AlignVCenter
                 : a == TAlineacion::taCenter     ? Qt::AlignHCenter | Qt::AlignVCenter
                                                  : Qt::AlignLeft | Qt::AlignVCenter);
}

QChar CaracterTecleado(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Delete || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return {};
    if (e->key() == Qt::Key_Backspace)
        return QChar(8);
    if (!e->text().isEmpty() && e->text()[0].isPrint())
        return e->text()[0];
    return {};
}

void TEditQBX::keyPressEvent(QKeyEvent* e) {
    if (FiltroTeclas && FiltroTeclas(e))
        return;
    QLineEdit::keyPressEvent(e);
}

TBotonGrafico::TBotonGrafico(QWidget* parent) : QToolButton(parent) { setAutoRaise(true); }

void TBotonGrafico::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::RightButton && OnRightClick) {
        OnRightClick(this);
        return;
    }
    QToolButton::mousePressEvent(e);
}

// --- Calendar ---------------------------------------------------------------

std::function<QDate()> TVentanaCalendario::Hoy = [] { return QDate::currentDate(); };

namespace {

// A picture-like button of the calendar: plain, highlighted while the
// mouse is on it.
QToolButton* BotonCalendario(const QString& texto, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(texto);
    b->setFixedSize(78, 27);
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral(
        "QToolButton { border: 1px solid #9aa7b8; border-radius: 3px; background: #eef2f7; "
        "font: bold 8pt 'Verdana'; color: #1f3b63; }"
        "QToolButton:hover { background: #ffd27f; border-color: #d79a1e; }"));
    return b;
}

} // namespace

TVentanaCalendario::TVentanaCalendario(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
    setWindowTitle(QStringLiteral("Calendario"));
    auto* tablero = new TTablero(this);
    tablero->setObjectName(QStringLiteral("Tablero1"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->addWidget(tablero);
    auto* dentro = new QVBoxLayout(tablero);
    dentro->setContentsMargins(2, 2, 2, 4);
    dentro->setSpacing(4);
    Calendario = new QCalendarWidget(tablero);
    Calendario->setObjectName(QStringLiteral("Calendario"));
    Calendario->setGridVisible(false);
    Calendario->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    Calendario->setFirstDayOfWeek(Qt::Monday);
    Calendario->setLocale(QLocale(QLocale::Spanish, QLocale::Spain)); // month and day names only
    dentro->addWidget(Calendario);
    auto* fila = new QHBoxLayout;
    BotonHoy = BotonCalendario(QStringLiteral("Hoy"), tablero);
    BotonHoy->setObjectName(QStringLiteral("BotonHoy"));
    BotonCancelar = BotonCalendario(QStringLiteral("Cancelar"), tablero);
    BotonCancelar->setObjectName(QStringLiteral("BotonCancelar"));
    fila->addStretch();
    fila->addWidget(BotonHoy);
    fila->addWidget(BotonCancelar);
    fila->addStretch();
    dentro->addLayout(fila);
    // A click on a day of the grid takes that day.
    connect(Calendario, &QCalendarWidget::clicked, this, [this](QDate d) {
        Fecha = DDMMAAAA(d);
        accept();
    });
    connect(Calendario, &QCalendarWidget::activated, this, [this](QDate d) {
        Fecha = DDMMAAAA(d);
        accept();
    });
    connect(BotonHoy, &QToolButton::clicked, this, [this] {
        Fecha = DDMMAAAA(Hoy());
        accept();
    });
    connect(BotonCancelar, &QToolButton::clicked, this, &QDialog::reject);
}

bool TFormularioCalendario::Execute() {
    TVentanaCalendario v;
    const QDate inicial = Fecha.isEmpty() ? TVentanaCalendario::Hoy() : FechaDeDDMMAAAA(Fecha);
    if (inicial.isValid()) {
        v.Calendario->setSelectedDate(inicial);
        v.Calendario->setCurrentPage(inicial.year(), inicial.month());
    }
    MesActual = v.Calendario->monthShown();
    SiCambiadoDia = false;
    v.adjustSize();
    v.move(Left, Top);
    if (v.exec() != QDialog::Accepted)
        return false;
    Fecha = v.Fecha;
    return true;
}
