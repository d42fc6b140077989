#pragma once
// The "Acerca de ..." boxes (standard, family brand, sibling brand) and the
// window "Información de la base de datos". What they show is decided by
// TextosAcercade and TLogicaInformacion; the windows only show it.

#include "shell/LogicaAcercade.h"
#include "shell/LogicaInformacion.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QTableWidget;
class QToolButton;
class TEntrada;

class TVentanaAcercade : public QDialog {
    Q_OBJECT
public:
    // `contacto` is shown by the sibling-brand box only.
    TVentanaAcercade(TAcercaDe cual, const TTextosAcercade& textos, const TContactoMarca& contacto,
                     QWidget* parent = nullptr);
    QLabel* NombrePrograma1 = nullptr; // sibling brand: NombrePrograma
    QLabel* NombrePrograma2 = nullptr;
    QLabel* Version = nullptr;
    QLabel* Fecha = nullptr;
};

// Execute builds the box, fills it from the version file, shows it modally
// and frees it; true when it was closed with its button.
class TFormularioAcercade {
public:
    explicit TFormularioAcercade(TAplicacion& a, TAcercaDe cual = TAcercaDe::Propia) : a_(a), cual_(cual) {}
    bool Execute(QWidget* parent = nullptr);

private:
    TAplicacion& a_;
    TAcercaDe cual_;
};
class TFormularioAcercadeZavo : public TFormularioAcercade {
public:
    explicit TFormularioAcercadeZavo(TAplicacion& a) : TFormularioAcercade(a, TAcercaDe::Zavo) {}
};
class TFormularioAcercadeKorvelia : public TFormularioAcercade {
public:
    explicit TFormularioAcercadeKorvelia(TAplicacion& a) : TFormularioAcercade(a, TAcercaDe::Korvelia) {}
};

class TVentanaInformacion : public QDialog {
    Q_OBJECT
public:
    TVentanaInformacion(TAccesoDatos& acceso, const TCatalogo& catalogo, const QList<TFilaFichero>& ficheros,
                        QWidget* parent = nullptr);
    TLogicaInformacion& Logica() { return *logica_; }
    TEntrada* Codigo = nullptr;
    QTableWidget* Tabla1 = nullptr;
    QToolButton* Exportar = nullptr;
    // The file chosen (0 = none).
    int Elegido() const;
    // Bar function 1: the checks, the choice of the file to write (a save
    // dialog unless ElegirRuta is set), the sheet, and the sheet opened
    // (the desktop's program unless AbrirHoja is set; when none opens it a
    // notice names the file).
    void ExportarFichero();
    std::function<QString(const QString& nombre)> ElegirRuta;
    std::function<bool(const QString& ruta)> AbrirHoja; // false: not opened

private:
    std::unique_ptr<TLogicaInformacion> logica_;
};

// Execute lists the tables of the open set's catalogue and shows the window
// modally.
class TFormularioInformacion {
public:
    bool Execute(QWidget* parent = nullptr);
};
