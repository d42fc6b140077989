#pragma once
// TImagen, the attachment field as a widget: the record's picture, or an
// icon for an attached document, a click to choose a file and the menu to
// enlarge, scan, print or clear it. Its logic is TLogicaImagen (Logica()).

#include "controls/LogicaImagen.h"

#include <QLabel>
#include <QPagedPaintDevice>

#include <functional>
#include <memory>

class QMenu;

class QPagedPaintDevice;

// The icon standing for an attached document of kind `extension` (".PDF",
// ".DOC" ... ".XLSX").
QPixmap IconoDocumento(const QString& extension);

class TImagen : public QLabel {
    Q_OBJECT
public:
    explicit TImagen(QWidget* parent = nullptr);
    TLogicaImagen& Logica() { return logica_; }
    int Barra = 0;
    TLogicaImagen::TTipo TipoArchivo = TLogicaImagen::TTipo::Imagenes;
    // The file dialog's filter for TipoArchivo.
    QString Filtro() const;
    // Chooses the file (tests set it; the window asks with a file dialog).
    std::function<QString(const QString& filtro)> ElegirRuta;
    // Opens a document with the workstation's program for its kind
    // (MostrarDocumento); false when it could not be opened.
    std::function<bool(const QString& fichero)> AbrirDocumento;
    // Where "Imprimir imagen" prints: the workstation's printer (null, with
    // the notice said, when there is none); tests give a PDF writer.
    std::function<std::unique_ptr<QPagedPaintDevice>()> Impresora;
    // "Ampliar imagen": the picture the field holds, written as IMGTEMP.JPG
    // in the temporary folder, in a window of its own (680 high on a screen
    // of 1024 points, else 532); nothing on a field without a picture.
    void AmpliarImagen();
    // Prints the picture the field holds on one page; false, with the
    // notice said, when it could not be printed (nothing to print is true).
    bool ImprimirImagen();
    // The user chose a file or cleared the field (the bar marks the record
    // changed).
    std::function<void()> OnCambio;
    // A click: a document shown opens, otherwise a file is chosen.
    void Pulsar();
    // The menu items for what the field holds.
    QStringList ElementosMenu() const;
    void Refrescar();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    QImage ImagenTemporal() const;
    TLogicaImagen logica_;
};
