#include "returns/comun/PanelesModelo.h"

#include "bar/DetalleBarra.h"
#include "bar/LogicaBarra.h"
#include "controls/EntradaQt.h"
#include "platform/Dialogos.h"
#include "shell/PanelBarra.h"

#include <QHeaderView>
#include <QLabel>
#include <QRect>
#include <QTableView>
#include <QTimer>

#include <algorithm>


QWidget* CrearPanelModelo(QWidget* barra, const QString& nombre, const QString& titulo,
                          const QStringList& opciones, const QList<int>& ocultas,
                          std::function<void(int funcion)> pulsado,
                          std::function<void(QWidget* panel, bool& noSeguir)> chequear) {
    auto* p = new TPanelBarra(barra);
    p->setObjectName(nombre);
    p->setTitulo(titulo);
    p->setEstiloBoton(true);
    for (int i = 0; i < opciones.size() && i < 5; ++i)
        p->setTextoOpcion(i + 1, opciones[i]);
    for (int n : ocultas)
        p->OcultarOpcionConfigurable(n);
    p->OnBotonPulsado = [pulsado = std::move(pulsado)](TPanelBarra*, int f) {
        if (pulsado)
            pulsado(f);
    };
    p->OnChequear = [chequear = std::move(chequear)](TPanelBarra* panel, bool& noSeguir) {
        if (chequear)
            chequear(panel, noSeguir);
    };
    return p;
}

QStringList BotonesBarraModelo(const QStringList& numeros, const QStringList& iconos) {
    QStringList b = numeros;
    while (b.size() < 20)
        b << QString();
    b << iconos;
    while (b.size() < 36)
        b << "*";
    return b;
}

void SinEventosBarra(TLogicaBarra& b, const std::function<void()>& f) {
    const bool leyendo = b.EstaLeyendoFlag;
    b.EstaLeyendoFlag = true;
    f();
    b.EstaLeyendoFlag = leyendo;
}

QWidget* PanelTituladoModelo(QWidget* padre, const QString& nombre, const QString& titulo, const QRect& r) {
    auto* p = new QWidget(padre);
    p->setObjectName(nombre);
    p->setGeometry(r);
    auto* t = new QLabel(titulo, p);
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    t->move(4, 0);
    return p;
}

void TitulosEnterosGrid(QTableView* tabla, int columna, int ancho) {
    QHeaderView* cabecera = tabla->horizontalHeader();
    const auto ajustar = [cabecera, columna, ancho] {
        for (int c = 0; c < cabecera->count(); ++c) {
            const int minimo = std::max(c == columna ? ancho : 0, cabecera->sectionSizeHint(c));
            if (cabecera->sectionSize(c) < minimo)
                cabecera->resizeSection(c, minimo);
        }
    };
    QObject::connect(cabecera, &QHeaderView::sectionCountChanged, tabla, ajustar);
    ajustar();
}

int AnchoCaracteresGrid(const QTableView* tabla, int caracteres) {
    QFont negrita = tabla->font();
    negrita.setBold(true);
    return QFontMetrics(negrita).horizontalAdvance(QString(caracteres, QLatin1Char('X'))) + 6;
}

void ColumnasEnterasGrid(QTableView* tabla, const QMap<int, int>& caracteres, int elastica) {
    QHeaderView* cabecera = tabla->horizontalHeader();
    const auto ajustar = [tabla, cabecera, caracteres, elastica] {
        for (int c = 0; c < cabecera->count(); ++c) {
            if (c == elastica) {
                cabecera->setSectionResizeMode(c, QHeaderView::Stretch);
                continue;
            }
            const int propio =
                caracteres.contains(c) ? AnchoCaracteresGrid(tabla, caracteres.value(c)) : 0;
            cabecera->resizeSection(c, std::max(propio, cabecera->sectionSizeHint(c)));
        }
    };
    QObject::connect(cabecera, &QHeaderView::sectionCountChanged, tabla, ajustar);
    ajustar();
}

TEntrada* CampoBarraModelo(QWidget* padre, int barra, const QString& field, const QString& nombre,
                           const QString& titulo, int tipo, int longitud, int x, int y, int ancho) {
    auto* e = new TEntrada(padre);
    e->setObjectName(nombre);
    e->SetTitulo(titulo);
    e->SetTipo(TEntradaTipo(tipo));
    e->Logica().Barra = barra;
    e->Logica().Field = field;
    if (tipo == int(TEntradaTipo::Importe))
        e->Logica().Decimales = 2;
    // A date takes dd/mm/yyyy as well as its eight digits.
    e->SetLongitudEdit(tipo == int(TEntradaTipo::Fecha) ? std::max(longitud, 10) : longitud);
    e->SetTituloPos(TTituloPos::Arriba);
    e->SetEdicionWidth(ancho);
    e->move(x, y);
    e->adjustSize();
    return e;
}

void PrimeraVezModelo(QObject* ventana, bool& hecho, std::function<void()> primera) {
    if (hecho)
        return;
    hecho = true;
    QTimer::singleShot(0, ventana, std::move(primera));
}

bool ChequearAnoFicheroModelo(int ano, int empresa, int primero, int ultimo) {
    QString aviso;
    if (ano == 0 || empresa == 0)
        aviso = "Debe indicar el ejercicio y la empresa para generar el fichero";
    else if (ano < primero || ano > ultimo)
        aviso = "El programa no permite generar modelos del ejercicio indicado";
    if (aviso.isEmpty())
        return true;
    platform::dialogos().aviso(aviso, QString());
    return false;
}

bool ChequearEjercicioClave(TEntrada& ejercicio, TLogicaBarra* b, int primero, int ultimo,
                            const QString& aviso) {
    const int ano = ejercicio.Logica().Ve();
    if (ano == 0 || (ano >= primero && (ultimo == 0 || ano <= ultimo)))
        return true;
    platform::dialogos().aviso(aviso, QString());
    if (b)
        SinEventosBarra(*b, [&] { ejercicio.SetValor(0); });
    else
        ejercicio.SetValor(0);
    ejercicio.Foco();
    return false;
}

bool GrabarBarraModelo(TLogicaBarra& b) { return b.Grabacion ? b.Grabacion() : false; }

void LineasEscritasModelo(TLogicaBarra& maestro, TLogicaBarra& lineas, TDetalleLineas& detalle) {
    maestro.HayModificacion = true;
    lineas.RefrescarLineas();
    detalle.Lineas.First();
    lineas.NuevoDetalle(false);
}

void ConMensajeProcesoModelo(const QString& mensaje, const std::function<void()>& f) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    dlg.abrirMensajeProceso(mensaje, false);
    try {
        f();
    } catch (...) {
        dlg.cerrarMensajeProceso();
        throw;
    }
    dlg.cerrarMensajeProceso();
}

void AbrirOpcionTrasGrabar(QObject* ventana, const std::function<void(int)>& abrir, int opcion) {
    QTimer::singleShot(0, ventana, [abrir, opcion] {
        if (abrir)
            abrir(opcion);
    });
}
