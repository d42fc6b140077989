/*
 * Edits the menu code and picture of each quick-access button, with a second dialog that picks a
 * picture from a grid. The main window sends edits to the logic object and redraws the slot from
 * it, so nothing reaches the configuration while the user works. Closing is the moment of saving:
 * a code still being typed is entered, the user is asked, and the keys are written. The session
 * function prepares the rows and defaults beforehand, and calls the rebuild callback afterwards if
 * something was saved.
 */
#include "shell/VentanaParametros.h"
#include "controls/AjusteVentanas.h"
#include "shell/GraficosBotones.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "data/Acceso.h"
#include "platform/Dialogos.h"
#include "shell/ModeloRibbon.h"
#include "shell/RibbonQBX.h"
#include "shell/VentanaFavoritos.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

std::function<void(TVentanaParametros&)> TFormularioParametros::Guion;

namespace {

constexpr int kLado = 45;

// Picture n is the bitmap "NUE<n>".
QIcon iconoGrafico(int n) {
    // Zero or less means no picture and gives an empty icon, which leaves the button blank.
    return n > 0 ? QIcon(ImagenBitmapBoton("NUE" + QString::number(n), 40)) : QIcon();
}

} // namespace

// Activado starts as the current picture and changes only on a click, so a caller can read it
// without checking how the dialog ended.
TVentanaIconos::TVentanaIconos(int activado, QWidget* parent) : QDialog(parent), Activado(activado) {
    setObjectName("VentanaIconos");
    setWindowTitle(QString::fromUtf8("Gráficos disponibles"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(769, 498);
    // Sixteen pictures a row, 47 points apart.
    for (int n = 1; n <= TLogicaParametros::kGraficos; ++n) {
        auto* b = new QToolButton(this);
        b->setObjectName("Boton" + QString::number(n));
        b->setAutoRaise(true); // flat
        // The number is made zero-based before it is split into column and row. Picture 16 is the
        // last of the first row, at x 713; picture 17 starts the second row at x 8, y 52.
        b->setGeometry(8 + 47 * ((n - 1) % 16), 8 + 44 * ((n - 1) / 16), kLado, kLado - 2);
        b->setIcon(iconoGrafico(n));
        b->setIconSize(QSize(36, 36));
        b->setToolTip(QString::number(n) + " - " + DescripcionGraficoBoton(n));
        b->setCheckable(true);
        b->setChecked(n == activado);
        connect(b, &QToolButton::clicked, this, [this, n] {
            Activado = n;
            accept();
        });
        botones_[size_t(n)] = b;
    }
}

// Picture numbers start at 1; a number outside the range gives null.
QToolButton* TVentanaIconos::Boton(int n) const {
    return n >= 1 && n <= TLogicaParametros::kGraficos ? botones_[size_t(n)] : nullptr;
}

// Makes the widgets of every slot whatever the screen width, then hides the groups that do not
// fit. Hidden slots are still filled and keep their codes, because the loops over the slots assume
// that all the widgets exist.
TVentanaParametros::TVentanaParametros(TLogicaParametros& logica, int anchoPantalla, QWidget* parent)
    : QDialog(parent), logica_(logica) {
    setObjectName("VentanaParametros");
    setWindowTitle(QString::fromUtf8("Parámetros de la Aplicación"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    GroupBox1 = new QGroupBox(QString::fromUtf8("Botones de acceso rápido"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(8, 4, 682, 280);
    Panel1024 = new QGroupBox(this);
    Panel1024->setObjectName("Panel1024");
    Panel1024->setGeometry(8, 288, 682, 170);
    Panel1280 = new QGroupBox(this);
    Panel1280->setObjectName("Panel1280");
    Panel1280->setGeometry(8, 462, 682, 170);
    auto* validador = new QIntValidator(0, 999, this);
    for (int n = 1; n <= TLogicaParametros::kSlots; ++n) {
        QGroupBox* grupo = n <= 10 ? GroupBox1 : n <= 15 ? Panel1024 : Panel1280;
        // The position restarts at 0 in each group and fills two columns row by row. Slot 13 is
        // position 2 of the second group, so it stands at x 10, y 73; slot 12 is position 1, at x
        // 346, y 22.
        const int i = n <= 10 ? n - 1 : n <= 15 ? n - 11 : n - 16;
        const int x = 10 + 336 * (i % 2), y = 22 + 51 * (i / 2);
        auto* b = new QToolButton(grupo);
        b->setObjectName("Boton" + QString::number(n));
        b->setProperty("Tag", n);
        b->setGeometry(x, y, kLado, kLado);
        b->setIconSize(QSize(40, 40));
        b->setToolTip(QString::fromUtf8("Pulse para elegir el gráfico del botón"));
        connect(b, &QToolButton::clicked, this, [this, n] { PulsarGrafico(n); });
        auto* l = new QLabel(QString::number(n), grupo);
        l->setObjectName("Label" + QString::number(n));
        l->setGeometry(x + 50, y + 14, 20, 18);
        auto* cabecera = new QLabel(QString::fromUtf8("Opción de Menú"), grupo);
        cabecera->setGeometry(x + 74, y - 2, 200, 16);
        auto* e = new QLineEdit(grupo);
        e->setObjectName("OpcionMenu" + QString::number(n));
        e->setProperty("Tag", n);
        e->setValidator(validador);
        e->setMaxLength(3);
        e->setGeometry(x + 74, y + 14, 40, 22);
        // Fires when the field is left or Enter is pressed, not on each key, so half-typed codes
        // are not looked up.
        connect(e, &QLineEdit::editingFinished, this, [this, n] { SalidadelCampo(n); });
        auto* t = new QLabel(grupo);
        t->setObjectName("Titulo" + QString::number(n));
        t->setGeometry(x + 118, y + 14, 200, 22);
        t->setFrameShape(QFrame::StyledPanel);
        Boton[size_t(n)] = b;
        Etiqueta[size_t(n)] = l;
        OpcionMenu[size_t(n)] = e;
        Titulo[size_t(n)] = t;
    }
    BotonDefecto = new QPushButton(QString::fromUtf8("Valores por defecto"), this);
    BotonDefecto->setObjectName("Boton");
    QFont negrita = BotonDefecto->font();
    negrita.setBold(true);
    BotonDefecto->setFont(negrita);
    // Without this, Enter in a code field could press this button, since a dialog's push buttons
    // are automatic default buttons.
    BotonDefecto->setAutoDefault(false);
    connect(BotonDefecto, &QPushButton::clicked, this, [this] { BotonClick(); });
    int alto = 692, arriba = 640;
    // Up to 800 only the first group shows, from 801 to 1279 the second as well, and from 1280 all
    // three. At 1024 the second group ends at 458, so the button moves up to 466 and the window
    // shrinks to 526. A width of 0 gets the smallest layout.
    if (anchoPantalla <= 800) {
        alto = 358;
        arriba = 288 + 4;
        Panel1024->hide();
        Panel1280->hide();
    } else if (anchoPantalla <= 1279) {
        alto = 526;
        arriba = 466;
        Panel1280->hide();
    }
    BotonDefecto->setGeometry(259, arriba, 180, 28);
    setFixedSize(698, alto);
    for (int n = 1; n <= TLogicaParametros::kSlots; ++n)
        MostrarSlot(n);
}

// Takes the code and the row separately, so a code without a row still shows its number beside an
// empty title. Code 0 shows as an empty field. There is no range check: n must be from 1 to
// kSlots.
void TVentanaParametros::MostrarSlot(int n) {
    const TFilaFavorito* f = logica_.Fila(n);
    const int cod = logica_.Codigo(n);
    OpcionMenu[size_t(n)]->setText(cod ? QString::number(cod) : QString());
    Titulo[size_t(n)]->setText(f ? f->TIT : QString());
    Boton[size_t(n)]->setIcon(iconoGrafico(logica_.Grafico(n)));
}

void TVentanaParametros::SalidadelCampo(int n) {
    // Empty text converts to 0, the value of a slot without an option.
    const int cod = OpcionMenu[size_t(n)]->text().toInt();
    // Without this test, merely passing through a field would reach the logic as an edit.
    if (cod == logica_.Codigo(n))
        return; // left without a change
    logica_.SalidaCampo(n, cod);
    // The redraw shows what the logic now holds for the slot, title and picture included, not just
    // the typed number.
    MostrarSlot(n);
}

void TVentanaParametros::PulsarGrafico(int n) {
    TVentanaIconos picker(logica_.Grafico(n), this);
    picker.exec();
    // When the picker is closed without a click, this hands back the number that the slot already
    // had.
    logica_.PonerGrafico(n, picker.Activado);
    MostrarSlot(n);
}

void TVentanaParametros::BotonClick() {
    if (!platform::dialogos().confirmar(QString::fromUtf8("Confirme que desea restablecer los valores por defecto"),
                                        QString::fromUtf8("de los Botones de Acceso rápido"), true))
        return;
    // Changes the logic only; the defaults reach the configuration when the window closes and the
    // user confirms.
    logica_.Restablecer();
    for (int n = 1; n <= TLogicaParametros::kSlots; ++n)
        MostrarSlot(n);
}

// QDialog sends accept, reject and the title bar's close button through here, so the save question
// sits in one place. Escape can close the window while a code field still has the focus, before
// its editingFinished signal, which is why the focused field is entered by hand first.
void TVentanaParametros::done(int r) {
    // A code typed and not yet left counts as entered.
    if (QWidget* w = focusWidget())
        for (int n = 1; n <= TLogicaParametros::kSlots; ++n)
            if (w == OpcionMenu[size_t(n)])
                SalidadelCampo(n);
    // The question comes after the pending code is entered, so that code counts as a change too.
    // Without changes nothing is asked; if the user declines, the edits are dropped. The window
    // closes in each case.
    if (logica_.SehaCambiado &&
        platform::dialogos().confirmar(QString::fromUtf8("Se ha modificado la disposición de los botones de acceso rápido"),
                                       QString::fromUtf8("Confirme que desea grabar la nueva configuración"), true)) {
        if (logica_.Guardar())
            grabado_ = true;
        else
            platform::dialogos().aviso(QString::fromUtf8("No se pueden guardar los botones de acceso rápido"),
                                       QString::fromUtf8("No se puede escribir el fichero de configuración del puesto"));
    }
    QDialog::done(r);
}

bool TFormularioParametros::Execute(QWidget* parent) {
    const QList<TLineaMenu> lineas = LineasMenuPrograma(a_, a_.AplicacionActiva);
    // The options offered are the rows of the work file 99000, closed again
    // when the editor ends. The buttons' pictures are numbered as the
    // classic menu's (items 10 and 11 of the option file), the defaults
    // this editor restores, in either menu mode.
    const TFicheroMenusAbierto menus(AccesoDatos());
    // Holds pointers into lineas, which is const and outlives this table, so they stay valid. If
    // two lines share a code, the later one wins.
    QHash<int, const TLineaMenu*> porCodigo;
    for (const TLineaMenu& l : lineas)
        porCodigo.insert(l.COD, &l);
    // A local list: the defaults replaced below do not go back to the work file. Rows whose code
    // has no line in the option file keep their own.
    QList<TFilaFavorito> filas = menus.Filas();
    for (TFilaFavorito& f : filas)
        if (const TLineaMenu* l = porCodigo.value(f.COD)) {
            f.RAPDEF = l->RAPDEF;
            f.GRADEF = l->GRADEF;
        }
    TLogicaParametros logica(a_.AplicacionActiva, filas, lineas);
    logica.Cargar(LeerConfiguracion("CONFIG", QString()));
    // A width set in the application object wins. Otherwise the primary screen is measured, and
    // with no screen the value stays at 0 or less, which selects the smallest layout.
    int ancho = a_.AnchuraPantalla;
    if (ancho <= 0)
        if (const QScreen* s = QGuiApplication::primaryScreen())
            ancho = s->geometry().width();
    TVentanaParametros ventana(logica, ancho, parent);
    CentrarEnPantalla(&ventana);
    if (Guion)
        Guion(ventana);
    else
        ventana.exec();
    // Runs only after a successful write, so the rebuilt buttons can read the new keys. The
    // callback is optional.
    if (ventana.Grabado() && Reconstruir)
        Reconstruir();
    return false;
}
