#pragma once
// The letter editor: a rich-text editor of the letter template of a list
// ("DOC" + list code + ".RTF" in the product's DATOS folder) with bold,
// italic, underline, tables, pictures and merge fields picked from the list
// of fields offered. A template that cannot be read is not opened: the file
// stays as it is.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

class QComboBox;
class QTextEdit;

// The template of a letter code (DiscoDatos + RutaRaiz + "/" + app +
// "/DATOS/" + code + ".RTF").
QString RutaCarta(const QString& codigoCarta);

class TVentanaCartas : public QDialog {
    Q_OBJECT
public:
    // `campos`: the merge fields offered, name and description.
    TVentanaCartas(const QString& codigoCarta, const QString& nombreCarta, const QString& ruta,
                   const QList<QPair<QString, QString>>& campos, QWidget* parent = nullptr);
    // Reads the template; false (with a notice) when it is refused.
    bool Cargar();
    bool Grabar();
    bool HayModificacion() const;
    QTextEdit* Procesador() const { return procesador_; }
    // The picture chooser (tests answer it).
    std::function<QString(QWidget*)> ElegirImagen;

protected:
    void closeEvent(QCloseEvent* e) override;
    // Escape closes as the close button does (asking first).
    void reject() override { close(); }

private:
    void insertarDato();
    void insertarImagen();
    void insertarTabla();

    QString ruta_;
    QTextEdit* procesador_ = nullptr;
    QComboBox* campos_ = nullptr;
};

// Opens the editor modally on the letter; false when the template was
// refused (nothing was opened).
bool EditarCarta(const QString& codigoCarta, const QString& nombreCarta,
                 const QList<QPair<QString, QString>>& campos, QWidget* parent = nullptr);
