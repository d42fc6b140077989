#pragma once
// TFIMP07, the parameters window ("Parámetros", option 7): row 1 of the
// parameters table (file 10) with the folder into which the agency
// presentation files are written ("Ruta1", field RUTINT). A save reloads the
// current parameters; opened by a return window that needs the folder
// (PasoParametros set), the window closes after the save.

#include <QWidget>

#include <functional>

class TBarra;
class TEntrada;
class TRuta;

class TFIMP07 : public QWidget {
public:
    explicit TFIMP07(QWidget* parent = nullptr);

    TBarra* Barra1;
    TEntrada* Codigo;
    TRuta* Ruta1;
    bool PrimerPaso = false;
    bool VieneModelo = false;

    // The first activation reads row 1; the hand-over of a return window.
    void FormActivate();
    void Barra1DespuesdeGrabar();
    // Called with the close request, later (the save runs inside the bar).
    std::function<void()> OnCerrar;

    QSize sizeHint() const override { return QSize(620, 150); }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void LeerFila1();
    TEntrada* rutaGrabada_;
};
