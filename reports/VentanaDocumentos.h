#pragma once
// The output-choice dialog "Generación de documentos": before a return
// window prints a draft or a certificate it asks where the document goes
// (screen, printer, PDF file, e-mail, Word, Excel), with the numbers of
// copies and the mail's address, subject and message. The layout and the
// click checks are plain functions; the window only shows them.

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class TAplicacion;

struct TOpcionesDocumentos {
    int CopiasFin = 0;
    bool NoPantalla = false, NoImpresora = false, NoPDF = false, NoMail = false, NoCopias = false;
    bool SIWord = false, SiExcel = false, SoloMail = false;
};

// Where the groups go. Index: 0 screen, 1 printer, 2 PDF, 3 Word, 4 Excel,
// 5 copies, 6 e-mail; a group not shown has visible false.
struct TDisposicionDocumentos {
    std::array<bool, 7> visible{};
    std::array<QRect, 7> caja{};
    QSize ventana;
    bool copiasEnFila = false;
    bool finiquitoOculto = false;
    // Tops of the copy entries (company, worker, settlement) and left of worker.
    int topEmpresa = 19, topTrabajador = 60, topFiniquito = 98, leftTrabajador = 0;
};
TDisposicionDocumentos DisposicionDocumentos(const TOpcionesDocumentos& o);

// The click on a choice (Tag 1..6): the choice, or 0 when the mail cannot
// go; *avisos gets the notices to show (each "line1|line2").
int PulsarDocumento(int tag, const QString& asunto, const TAplicacion* a, QStringList* avisos);

class TVentanaDocumentos : public QDialog {
    Q_OBJECT
public:
    TVentanaDocumentos(const TOpcionesDocumentos& o, QWidget* parent = nullptr);
    int TipoSalida = 0;
    QSpinBox *CopiasEmpresa = nullptr, *CopiasTrabajador = nullptr, *CopiasFiniquito = nullptr;
    QLineEdit *Mail = nullptr, *Asunto = nullptr;
    QPlainTextEdit* Mensaje = nullptr;
    // BotonPulsado with the picture of that Tag.
    void BotonPulsado(int tag);
    QGroupBox* Grupo(int indice) const { return grupos_[indice]; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::array<QGroupBox*, 7> grupos_{};
};

class TFormularioDocumentos {
public:
    int TipoSalida = 0;
    int CopiasFin = 0, CopiasEmp = 0, CopiasTra = 0;
    QString Mail, Asunto, Mensaje;
    bool NoPantalla = false, NoImpresora = false, NoPDF = false, NoMail = false, NoCopias = false;
    bool SIWord = false, SiExcel = false, SoloMail = false;
    // Shows the window modally; callers act on TipoSalida (0: no choice).
    // Tests pass a function that plays the user on the shown window.
    bool Execute(const std::function<void(TVentanaDocumentos&)>& usuario = {});
};
