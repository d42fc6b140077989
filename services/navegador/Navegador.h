#pragma once
// The embedded browser: the dialog component TFormularioWebBrowser shows
// the page `Pagina` modally in the window "Documento Web"
// (TVentanaWebBrowser), whose one browser control fills it; Esc closes it.

#include <QDialog>
#include <QSize>
#include <QString>

#include <functional>

class QWebEngineView;

// What a program that shows the browser does before its QApplication: the
// browser's shared GL contexts, and its sandbox off when the program runs
// as root (Chromium refuses to start sandboxed as root).
void PrepararNavegador();

// The window's size: `alto` and `ancho` when both are given, else 900 wide
// and 570 high, 734 on a screen above 800 points, 840 above 1000.
QSize TamanoVentanaWebBrowser(int alto, int ancho, int alturaPantalla);

class TVentanaWebBrowser : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaWebBrowser(QWidget* parent = nullptr);
    QWebEngineView* WebBrowser;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    // Esc reaches the window also from inside the page (the browser keeps
    // the keys it is given).
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TFormularioWebBrowser {
public:
    QString Pagina;
    int Alto = 0;
    int Ancho = 0;
    // Shows the page modally; true only when the window closed accepted (it
    // has no button that accepts it).
    bool Execute(QWidget* parent = nullptr);
    // Runs instead of the modal loop when set (tests drive the window).
    static std::function<void(TVentanaWebBrowser&)> Guion;
};
