#pragma once
// The output-option panel TPanelBarra ("Listados", "Fichero" ...) and the
// floating option bar TBarraConfigurable it opens under itself. One bar at
// most is open in the program; while it is, an application event filter
// closes it when the mouse moves or clicks outside the panel and the bar.

#include "shell/LogicaPanelBarra.h"

#include <QFrame>
#include <QPointer>

#include <functional>

class QLabel;
class TBarraConfigurable;

class TPanelBarra : public QFrame {
    Q_OBJECT
public:
    explicit TPanelBarra(QWidget* parent = nullptr);
    ~TPanelBarra() override;

    void setTitulo(const QString& t);
    QString Titulo() const { return titulo_; }
    void setTipoBarra(TTipoBarra t);
    TTipoBarra TipoBarra() const { return tipo_; }
    void setNumIcono(int n);
    int NumIcono() const { return numIcono_; }
    void setTitulo2Lineas(bool v);
    void setTituloPos(TTituloPos p);
    void setEstiloBoton(bool v);
    void setNoAutoSize(bool v);
    QLabel* Imagen() const { return imagen_; }
    void setTextoOpcion(int n, const QString& t);
    void setIconoOpcion(int n, int icono);
    void OcultarOpcionConfigurable(int n);
    void VisualizarOpcionConfigurable(int n);
    void DesactivarPanel();
    void ActivarPanel();

    // Hides that list output (NoPantalla .. NoMail, 1 to 5).
    std::array<bool, 5> Ocultas{};
    int Funcion = 0;
    // Asked before any action; setting the flag stops it.
    std::function<void(TPanelBarra*, bool& noSeguir)> OnChequear;
    // The action chosen: the function number (0 for a plain panel).
    std::function<void(TPanelBarra*, int funcion)> OnBotonPulsado;

    // The click on the panel itself.
    void PulsarPanel();
    // Opens the floating bar (list and configurable panels only).
    void AbrirBarraConfigurable();
    // Chooses option `indice` of the open bar.
    void PulsarOpcionBarra(int indice);

    QLabel* Etiqueta1() const { return etiqueta1_; }
    QLabel* Etiqueta2() const { return etiqueta2_; }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void colocarElementos();

    QString titulo_;
    TTipoBarra tipo_ = TTipoBarra::tbSinBarra;
    int numIcono_ = 0;
    bool dosLineas_ = false;
    TTituloPos pos_ = TTituloPos::Izquierda;
    bool estiloBoton_ = false;
    bool noAutoSize_ = false;
    std::array<TOpcionConfigurable, 5> opciones_{};
    QLabel* etiqueta1_;
    QLabel* etiqueta2_;
    QLabel* imagen_;
};

class TBarraConfigurable : public QFrame {
    Q_OBJECT
public:
    TBarraConfigurable(TPanelBarra* panel, QWidget* formulario);
    ~TBarraConfigurable() override;

    TPanelBarra* PanelBarra() const { return panel_; }
    // The options created (their number in Tag), in order.
    QList<QWidget*> Opciones() const { return opciones_; }
    int NOpciones = 0;

    void CrearOpciones(const QList<TOpcionBarra>& opciones);

    // The open bar of the program (null when none) and closing it.
    static TBarraConfigurable* Abierta();
    static void Cerrar();
    // While an option's action runs nothing closes the bar.
    static bool EnEjecucion();
    static void PonerEjecucion(bool v);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPointer<TPanelBarra> panel_;
    QList<QWidget*> opciones_;
};
