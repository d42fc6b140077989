#pragma once
// What every return window's test checks of its form pages: each box shown
// is named by a caption of the page (not only its number, nor a stand-in
// such as "Importe" or "Texto 3"), and every caption of a page shown is
// drawn whole, running into no other caption and no box.

#include "controls/EntradaQt.h"
#include "returns/comun/RotulosPagina.h"
#include "returns/comun/VentanaModelo.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

namespace pruebas {

// The captions the page draws now (those of a hidden group left out).
inline QStringList RotulosVisibles(const TPaginaModelo* p) {
    QStringList r;
    for (const platform::ComponenteMaqueta& c : p->Maqueta().componentes)
        if (c.visible && c.clase == platform::ComponenteMaqueta::Clase::Rotulo)
            r << c.texto;
    return r;
}

// The boxes of the page (in millimetres) that a field stands in.
inline QList<QRectF> CajasPagina(const TPaginaModelo* p) {
    QList<QRectF> r;
    const double k = TPaginaModelo::kPuntosPorMm;
    for (const TEntrada* e : p->findChildren<TEntrada*>(Qt::FindDirectChildrenOnly))
        if (!e->isHidden())
            r << QRectF(e->x() / k, e->y() / k, e->width() / k, e->height() / k);
    return r;
}

// The fields of the window's pages that no caption names: "page/field" each.
inline QStringList CasillasSinRotulo(const QWidget* ventana) {
    QStringList r;
    const double k = TPaginaModelo::kPuntosPorMm;
    for (const TPaginaModelo* p : ventana->findChildren<TPaginaModelo*>()) {
        const QList<QRectF> cajas = CajasPagina(p);
        for (const TEntrada* e : p->findChildren<TEntrada*>(Qt::FindDirectChildrenOnly)) {
            if (e->isHidden())
                continue;
            const QRectF caja(e->x() / k, e->y() / k, e->width() / k, e->height() / k);
            if (RotulosDeCaja(p->Maqueta(), caja, cajas).isEmpty())
                r << p->Maqueta().nombre + "/" + e->objectName();
        }
    }
    return r;
}

// The captions that name the field `nombre` of the window's pages, joined
// by " / "; empty when no page shows it or no caption names it.
inline QString RotulosCasilla(const QWidget* ventana, const QString& nombre) {
    const double k = TPaginaModelo::kPuntosPorMm;
    for (const TPaginaModelo* p : ventana->findChildren<TPaginaModelo*>())
        for (const TEntrada* e : p->findChildren<TEntrada*>(Qt::FindDirectChildrenOnly))
            if (e->objectName() == nombre)
                return RotulosDeCaja(p->Maqueta(), QRectF(e->x() / k, e->y() / k, e->width() / k, e->height() / k),
                                     CajasPagina(p))
                    .join(" / ");
    return {};
}

// The caption drawn just over the label `nombre` of the window's pages
// (the first page that has it); empty when none is.
inline QString RotuloSobreEtiqueta(const QWidget* ventana, const QString& nombre) {
    using C = platform::ComponenteMaqueta;
    for (const TPaginaModelo* p : ventana->findChildren<TPaginaModelo*>())
        if (const C* e = p->Maqueta().Buscar(nombre)) {
            for (const C& r : p->Maqueta().componentes)
                if (r.clase == C::Clase::Rotulo && std::abs(r.caja.bottom() - e->caja.top()) < 1 &&
                    r.caja.left() < e->caja.right() && r.caja.right() > e->caja.left())
                    return r.texto;
            return {};
        }
    return {};
}

// The captions of the window's pages not drawn whole: "page: text (reason)".
inline QStringList RotulosPaginaCortados(const QWidget* ventana) {
    QStringList r;
    for (const TPaginaModelo* p : ventana->findChildren<TPaginaModelo*>())
        for (const QString& t : RotulosCortadosPagina(p->Maqueta(), CajasPagina(p)))
            r << p->Maqueta().nombre + ": " + t;
    return r;
}

// Both checks over the window, as each window's test makes them. With
// QBX_CAPTURAS set, each page of the window is saved there as a picture
// ("<window>_<page>.png") to be looked at.
inline void ComprobarRotulosPaginas(const QWidget* ventana) {
    EXPECT_FALSE(ventana->findChildren<TPaginaModelo*>().isEmpty());
    if (const QString carpeta = qEnvironmentVariable("QBX_CAPTURAS"); !carpeta.isEmpty())
        for (TPaginaModelo* p : ventana->findChildren<TPaginaModelo*>())
            p->grab().save(QDir(carpeta).filePath(ventana->objectName() + "_" + p->Maqueta().nombre + ".png"));
    const QStringList sinRotulo = CasillasSinRotulo(ventana), cortados = RotulosPaginaCortados(ventana);
    EXPECT_TRUE(sinRotulo.isEmpty()) << "sin rótulo:\n" << sinRotulo.join('\n').toStdString();
    EXPECT_TRUE(cortados.isEmpty()) << "cortados:\n" << cortados.join('\n').toStdString();
}

} // namespace pruebas
