#include "services/navegador/Navegador.h"

#include "app/Aplicacion.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

#include <unistd.h>

std::function<void(TVentanaWebBrowser&)> TFormularioWebBrowser::Guion;

void PrepararNavegador() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

QSize TamanoVentanaWebBrowser(int alto, int ancho, int alturaPantalla) {
    if (alto != 0 && ancho != 0)
        return {ancho, alto};
    return {900, alturaPantalla > 1000 ? 840 : alturaPantalla > 800 ? 734 : 570};
}

TVentanaWebBrowser::TVentanaWebBrowser(QWidget* parent) : QDialog(parent) {
    setObjectName("VentanaWebBrowser");
    setWindowTitle("Documento Web");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QWebEngineView(this);
    WebBrowser->setObjectName("WebBrowser");
    l->addWidget(WebBrowser);
    WebBrowser->installEventFilter(this);
    for (QObject* hijo : WebBrowser->children())
        hijo->installEventFilter(this);
}

bool TVentanaWebBrowser::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::ChildAdded)
        static_cast<QChildEvent*>(e)->child()->installEventFilter(this);
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        if (e->type() == QEvent::KeyPress)
            reject();
        e->accept();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TVentanaWebBrowser::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFormularioWebBrowser::Execute(QWidget* parent) {
    TVentanaWebBrowser v(parent);
    const TAplicacion* a = ObtenerAplicacion();
    v.resize(TamanoVentanaWebBrowser(Alto, Ancho, a ? a->AlturaPantalla : 0));
    v.WebBrowser->setUrl(QUrl::fromUserInput(Pagina));
    if (Guion) {
        v.show();
        Guion(v);
        return v.result() == QDialog::Accepted;
    }
    return v.exec() == QDialog::Accepted;
}
