#pragma once
// The output-choice dialog: before a draft or a certificate is printed the
// user picks where it goes (screen, printer, PDF, e-mail, Word, Excel), with
// the copies and the mail's address, subject and message.
// TFormularioDocumentos carries the options in and the choice out; its
// Execute shows the modal window TVentanaDocumentos ("Generación de
// documentos"). TDisposicionDocumentos (where each group sits, the window's
// size) and PulsarDocumentos (what a click chooses) are the window's core,
// used without a screen.

#include <QDialog>
#include <QMap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TAplicacion;

enum : int {
    kDocNinguno = 0,
    kDocPantalla = 1,
    kDocImpresora = 2,
    kDocPDF = 3,
    kDocMail = 4,
    kDocWord = 5,
    kDocExcel = 6,
};

struct TOpcionesDocumentos {
    bool NoPantalla = false, NoImpresora = false, NoPDF = false, NoMail = false, NoCopias = false;
    bool SIWord = false, SiExcel = false, SoloMail = false;
    int CopiasFin = 0;
};

// Places of the groups (design units) and of the copy entries.
struct TDisposicionDocumentos {
    QMap<QString, QRect> Grupos;          // visible groups by name
    QMap<QString, QRect> Copias;          // visible copy entries: "CopiasEmpresa", ...
    QSize Ventana;
    bool CopiasEnFila = false;

    static TDisposicionDocumentos Calcular(const TOpcionesDocumentos& o);
};

// The choice a click on the picture with that tag makes: the notices shown
// (in order) and the resulting choice (0 keeps the window open).
struct TPulsacionDocumentos {
    int TipoSalida = 0;
    QStringList Avisos; // "linea1|linea2" or "linea1"
};
TPulsacionDocumentos PulsarDocumentos(int tag, const QString& asunto, const TAplicacion* a);

class TVentanaDocumentos : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaDocumentos(QWidget* parent = nullptr);
    void Disponer(const TOpcionesDocumentos& o);
    // Click on a picture (by its tag).
    void BotonPulsado(int tag);

    int TipoSalida = 0;
    QLineEdit* CopiasEmpresa = nullptr;
    QLineEdit* CopiasTrabajador = nullptr;
    QLineEdit* CopiasFiniquito = nullptr;
    QLineEdit* Mail = nullptr;
    QLineEdit* Asunto = nullptr;
    QPlainTextEdit* Mensaje = nullptr;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QGroupBox* grupo(const QString& nombre) const;
};

class TFormularioDocumentos {
public:
    int TipoSalida = 0;
    int CopiasFin = 0, CopiasEmp = 0, CopiasTra = 0;
    QString Mail, Asunto, Mensaje;
    bool NoPantalla = false, NoImpresora = false, NoPDF = false, NoMail = false, NoCopias = false;
    bool SIWord = false, SiExcel = false, SoloMail = false;

    // Shows the window modally; TipoSalida 0 means no choice. The result is
    // true only for an accepted window, which no control gives: callers act
    // on TipoSalida.
    bool Execute(QWidget* parent = nullptr);
    // Called with the window laid out and filled, before it is shown (tests
    // script it there; it runs instead of the modal loop when set).
    std::function<void(TVentanaDocumentos&)> AlMostrar;
};
