#pragma once
// TRuta, the path field as a widget: caption, edit (bold) and the folder
// button "Boton"; and TFormularioRuta, the folder chooser it opens
// ("Selección de carpeta"). Everything the field does lives in TLogicaRuta.

#include "controls/LogicaRuta.h"
#include "controls/PanelEntradaQt.h"

#include <QDialog>

class QToolButton;
class QTreeView;
class QFileSystemModel;

// The folder chooser: a folder tree over a bottom panel with "Aceptar".
// Every folder the user goes to, clicked or reached with the keyboard,
// stores its path in RutaLeida.
class TVentanaRuta : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaRuta(QWidget* parent = nullptr);
    QTreeView* Carpetas;
    QString RutaLeida;

private:
    QFileSystemModel* modelo_;
};

class TFormularioRuta {
public:
    // Shows the chooser modally; true when closed with "Aceptar".
    bool Execute(QWidget* parent = nullptr);
    QString RutaLeida;
};

class TRuta : public TPanelEntradaQt {
    Q_OBJECT
public:
    explicit TRuta(QWidget* parent = nullptr);

    TLogicaRuta& Logica() { return logica_; }
    QToolButton* Boton = nullptr;

    void SetWidthEntrada(int w) { logica_.WidthEntrada = w; Refrescar(); }
    void SetLongitudEdit(int n) { logica_.LongitudEdit = n; }
    void SetFontGrande(bool g) { logica_.FontGrande = g; Refrescar(); }
    void SetNoVisualizarBoton(bool n) { logica_.NoVisualizarBoton = n; Refrescar(); }
    void SetBotonPequeno(bool p) { logica_.BotonPequeno = p; Refrescar(); }
    void Pintar() override { logica_.Pintar(); }

protected:
    void Disponer() override;

private:
    TLogicaRuta logica_;
};
