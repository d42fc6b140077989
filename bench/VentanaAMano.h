#pragma once
// The shell of a return window built by hand for one return alone, against
// which the benchmarks measure the shared return frame: what the frame's
// window shows around the form, made of plain widgets. The bar's five
// buttons with their pictures (save, delete, new, the period before and
// after); the three output panels, each a raised
// frame with its caption; the keys, each under its caption (a drop-down
// for the period and the declaration type); the company's name; the
// scrolled panel that holds the pages; and, for a return with payment,
// the payment fields under theirs (the form of payment, the account's code
// with its button and the bank's name, the NRC). Shown, the first box
// takes the keyboard, as in the frame.

#include "bar/BarraQt.h"
#include "bar/LogicaBarra.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "returns/comun/NucleoModelo.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollArea>
#include <QToolButton>

#include <functional>
#include <utility>

namespace bench {

struct TClaveAMano {
    QString Titulo;
    QStringList Opciones; // empty: a plain edit
};

class TVentanaAMano {
public:
    explicit TVentanaAMano(const QList<TClaveAMano>& claves) {
        const QStringList iconos{"Diskette", "Borrado", "Nuevo", "BAR9", "BAR10"};
        for (int i = 0; i < int(iconos.size()); ++i) {
            auto* b = new QToolButton(&w);
            b->setAutoRaise(true);
            b->setIcon(GlifoBarra(iconos[i]));
            b->setIconSize(QSize(24, 24));
            b->setGeometry(4 + 36 * i, 4, 32, 32);
        }
        int x = 200;
        for (const QString& t : {QStringLiteral("Fichero"), QStringLiteral("Listados"), QStringLiteral("Predeclaración")}) {
            auto* panel = new QFrame(&w);
            panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
            panel->setLineWidth(2);
            panel->setGeometry(x, 1, 123, 35);
            auto* rotulo = new QLabel(t, panel);
            rotulo->move(5, 12);
            x += 127;
        }
        for (int i = 0; i < claves.size(); ++i) {
            Rotulo(claves[i].Titulo, 10 + 150 * i, 42);
            QWidget* c = nullptr;
            if (claves[i].Opciones.isEmpty()) {
                c = new QLineEdit(&w);
            } else {
                auto* lista = new QComboBox(&w);
                lista->addItems(claves[i].Opciones);
                c = lista;
            }
            c->setGeometry(10 + 150 * i, 60, 140, 22);
            Claves << c;
        }
        Nombre = new QLabel(&w);
        Nombre->setGeometry(10 + 150 * int(claves.size()), 60, 300, 22);
        Contenedor = new QScrollArea(&w);
        Contenedor->setGeometry(10, 100, 780, 500);
        Tableros = new QWidget;
    }

    // The payment fields, right of the pages.
    void AnadirPago() {
        Rotulo(QStringLiteral("Forma de pago"), 800, 82);
        FormaPago = new QComboBox(&w);
        FormaPago->addItems({"Efectivo", "Adeudo en cuenta", QStringLiteral("Domiciliación")});
        FormaPago->setGeometry(800, 100, 180, 22);
        Rotulo(QStringLiteral("Cuenta de cargo"), 800, 126);
        Cuenta = new QLineEdit(&w);
        Cuenta->setGeometry(800, 144, 100, 22);
        (new QToolButton(&w))->setGeometry(902, 144, 30, 22);
        Banco = new QLineEdit(&w);
        Banco->setReadOnly(true);
        Banco->setGeometry(934, 144, 140, 22);
        Rotulo(QStringLiteral("N.R.C."), 800, 170);
        NRC = new QLineEdit(&w);
        NRC->setGeometry(800, 188, 180, 22);
    }

    // The text of a key: the edit's, or the list's current choice.
    void PonerClave(int i, const QVariant& v) {
        if (auto* lista = qobject_cast<QComboBox*>(Claves.value(i)))
            lista->setCurrentIndex(v.toInt() - 1);
        else if (auto* e = qobject_cast<QLineEdit*>(Claves.value(i)))
            e->setText(v.toString());
    }

    // Shown and painted, and the first box focused.
    void Mostrar(QWidget* primeraCaja) {
        Contenedor->setWidget(Tableros);
        w.resize(1080, 640);
        w.show();
        QApplication::processEvents();
        if (primeraCaja)
            primeraCaja->setFocus();
        QApplication::processEvents();
    }

    QWidget w;
    QList<QWidget*> Claves;
    QLabel* Nombre = nullptr;
    QScrollArea* Contenedor = nullptr;
    QWidget* Tableros = nullptr;
    QComboBox* FormaPago = nullptr;
    QLineEdit *Cuenta = nullptr, *Banco = nullptr, *NRC = nullptr;

private:
    void Rotulo(const QString& texto, int x, int y) { (new QLabel(texto, &w))->move(x, y); }
};

// A box's value as a hand-built window shows it (an amount with two
// decimals, empty when zero), and the value read back from its text.
inline QString TextoCajaAMano(bool importe, const QVariant& v) {
    static const QLocale es(QLocale::Spanish, QLocale::Spain);
    return importe ? (v.toDouble() == 0 ? QString() : es.toString(v.toDouble(), 'f', 2)) : v.toString();
}

inline QVariant ValorCajaAMano(bool importe, bool entero, const QString& texto) {
    static const QLocale es(QLocale::Spanish, QLocale::Spain);
    return importe ? QVariant(es.toDouble(texto)) : entero ? QVariant(texto.toInt()) : QVariant(texto.trimmed());
}

// The edits over a return's boxes, filled from its values and read back.
using TCajasAMano = QList<std::pair<const TCasillaModelo*, QLineEdit*>>;

inline void MostrarCajasAMano(const TCajasAMano& cajas, const TDatosModelo& d) {
    for (const auto& [c, caja] : cajas)
        caja->setText(TextoCajaAMano(c->Valor == TValorCasilla::Importe, d.Valores.value(c->Campo)));
}

inline void RecogerCajasAMano(const TCajasAMano& cajas, TDatosModelo& d) {
    for (const auto& [c, caja] : cajas)
        d.Valores[c->Campo] =
            ValorCajaAMano(c->Valor == TValorCasilla::Importe, c->Valor == TValorCasilla::Entero, caja->text());
}

// The payment fields and the issue date, those the return's file has (the
// annual summaries have no payment).
inline void AnadirPagoYFecha(int fichero, const TDatosModelo& d, QStringList& campos, QVariantList& valores) {
    const TFichero* f = Catalogo().Definicion(fichero);
    const QList<std::pair<QString, QVariant>> pago{
        {"MODPAG", d.FormaPago}, {"NRC", d.NRC}, {"IBAN", d.IBAN}, {"FECEMI", d.FechaEmision}};
    for (const auto& [campo, valor] : pago)
        if (f && f->IndiceCampo(campo) >= 0) {
            campos << campo;
            valores << valor;
        }
}

// The save of a hand-built window with the data layer alone: the user's
// rights on the file (checked in the save itself), then the return's row
// with the payment fields and issue date its file has, `ademas`, its stamps
// and the audit row in one transaction (the bar's, which joins the common
// set when that is a database apart: the transaction a window's save
// opens), and the return read again.
inline bool GrabarAMano(TLogicaBarra& sinVentana, int fichero, const TTablaCasillas& t, TDatosModelo& d,
                        const QDate& hoy, const std::function<void()>& ademas,
                        const std::function<bool()>& leerOtraVez) {
    sinVentana.Fichero = fichero;
    sinVentana.LeerDerechos();
    if (!sinVentana.PuedeGrabar)
        return false;
    QStringList campos;
    QVariantList valores;
    for (const TCasillaModelo& c : t) {
        campos << c.Campo;
        valores << d.Valores.value(c.Campo);
    }
    AnadirPagoYFecha(fichero, d, campos, valores);
    QStringList claves;
    for (const QVariant& v : d.Clave.Valores())
        claves << v.toString();
    while (claves.size() < 6)
        claves << QString();
    const QString sinAuditoria = sinVentana.GrabarConAuditoria(1, fichero, claves, [&] {
        AccesoDatos().ModificarRegistroValores(fichero, d.Clave.Valores(), campos, valores);
        if (ademas)
            ademas();
        SellarModelo(fichero, d.Clave, TSalidaModelo::Ninguna, false, false, hoy);
    });
    return sinAuditoria.isEmpty() && leerOtraVez();
}

inline QList<TClaveAMano> ClavesPeriodicasAMano() {
    return {{QStringLiteral("Ejercicio"), {}},
            {QStringLiteral("Empresa"), {}},
            {QStringLiteral("Periodo"), {"1T - Trimestre 1", "2T - Trimestre 2", "3T - Trimestre 3", "4T - Trimestre 4"}},
            {QStringLiteral("Declaración"), {"Ordinaria", "Complementaria"}}};
}

} // namespace bench
