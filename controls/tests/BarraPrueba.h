#pragma once
// A small bar for the controls' tests: it implements what a control asks of
// its bar and writes every call into a shared list of events, so that a test
// can compare the order of a whole sequence.

#include "controls/BarraControles.h"

#include <QObject>
#include <QStringList>

class TBarraPrueba : public QObject, public TBarraControles {
public:
    TBarraPrueba(const QString& nombre, QStringList* registro, QObject* parent = nullptr)
        : QObject(parent), registro_(registro) {
        setObjectName(nombre);
    }

    bool Leyendo = false;
    bool SinEventos = false;
    bool ListadosAbierta = false;
    bool Atras = false;
    bool Modificada = false;
    QObject* Foco = nullptr;

    bool EstaLeyendo() const override { return Leyendo; }
    void PonerEstaLeyendo(bool l) override {
        Apuntar(QStringLiteral("EstaLeyendo=%1").arg(l));
        Leyendo = l;
    }
    bool DesactivarEventos() const override { return SinEventos; }
    void MarcarModificacion() override {
        Apuntar(QStringLiteral("HayModificacion"));
        Modificada = true;
    }
    bool BarraListadosAbierta() const override { return ListadosAbierta; }
    void CerrarBarraListados() override {
        Apuntar(QStringLiteral("CerrarBarraListados"));
        ListadosAbierta = false;
    }
    void RegistrarFoco(QObject* control) override {
        Apuntar(QStringLiteral("FComponenteFoco"));
        Foco = control;
    }
    bool CampoAtras() const override { return Atras; }
    void PonerCampoAtras(bool a) override {
        Apuntar(QStringLiteral("CampoAtras=%1").arg(a));
        Atras = a;
    }

private:
    void Apuntar(const QString& s) {
        if (registro_)
            *registro_ << objectName() + QStringLiteral(".") + s;
    }
    QStringList* registro_;
};
