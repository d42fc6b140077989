#pragma once
// The folder where the spreadsheet output saves its workbooks (workstation
// key RUTAOFFICE of CONFIG.QBX), asked for by "Ruta grabación fichero
// Excel" when the setting GUARDAROFFICE is on and no usable folder is set.
// GuardarRutaOffice holds the check and the save (no screen needed).

#include <QDialog>
#include <QString>

class TRuta;

// Stores an existing folder as the workbooks' folder (key file and the
// application object); false, with the notice "No se puede acceder a la
// ruta indicada", when it is not a folder or cannot be stored.
bool GuardarRutaOffice(const QString& ruta);

class TVentanaRutaOffice : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaRutaOffice(QWidget* parent = nullptr);
    // The folder field with its folder chooser (its button).
    TRuta* Ruta = nullptr;
    bool Salida = false;
    // The OK button: stores the folder and closes, or says why not.
    void Aceptar();
};

// Shows the window modally; afterwards the caller reads the stored folder.
class TFormularioRutaOffice {
public:
    bool Execute(QWidget* parent = nullptr);
};
