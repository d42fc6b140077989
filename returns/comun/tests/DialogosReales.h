#pragma once
// The program's own message windows while a test runs, answered as a user
// does: each notice is read and closed with a click on its OK button, each
// question with a click on "Sí" or "No" (the answers given, in order; the
// window's default when none is left).

#include "bar/ServicioDialogosQt.h"
#include "bar/VentanasMensaje.h"
#include "platform/Dialogos.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QTimer>

namespace pruebas {

class TDialogosReales {
public:
    TDialogosReales() : anterior_(platform::instalarDialogos(&real_)) {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Atender(); });
        reloj_.start(20);
    }
    ~TDialogosReales() {
        reloj_.stop();
        platform::instalarDialogos(anterior_);
    }
    TDialogosReales(const TDialogosReales&) = delete;
    TDialogosReales& operator=(const TDialogosReales&) = delete;

    // The notices read ("line 1|line 2") and the questions read.
    QStringList Avisos, Preguntas;
    // The answers to the next questions.
    QList<bool> Respuestas;

    void Limpiar() {
        Avisos.clear();
        Preguntas.clear();
    }

private:
    static QString Lineas(const QLabel* a, const QLabel* b) {
        return a->text().trimmed() + "|" + b->text().trimmed();
    }
    static void Pulsar(QWidget* boton) {
        QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
    }
    void Atender() {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* a = qobject_cast<TVentanaAviso2*>(m)) {
            Avisos << Lineas(a->EtiquetaMensaje1, a->EtiquetaMensaje2);
            Pulsar(a->BotonOK);
        } else if (auto* c = qobject_cast<TVentanaConfirmar*>(m)) {
            Preguntas << Lineas(c->EtiquetaMensaje1, c->EtiquetaMensaje2);
            const bool si = Respuestas.isEmpty() ? c->EsBotonSI() : Respuestas.takeFirst();
            TImagenBoton* b = si ? (c->BotonSI->isVisible() ? c->BotonSI : c->BotonSIActivo)
                                 : (c->BotonNo->isVisible() ? c->BotonNo : c->BotonNOActivo);
            Pulsar(b);
        }
    }

    TServicioDialogosQt real_;
    platform::ServicioDialogos* anterior_;
    QTimer reloj_;
};

} // namespace pruebas
