#pragma once
// TIban without its widgets: the bank-account field. The user types a
// Spanish account code (CCC, 20 digits) or an IBAN; the field stores what
// was typed (letters and digits only, upper case), shows it as a grouped
// IBAN, checks it on leaving and describes it: the bank's name for Spanish
// accounts, "IBAN de <country>" for foreign IBANs.
//
// Spanish IBANs and CCCs are checked with the common checks (control digits
// of the CCC, ISO 13616 check digits) unless a record is being read. A
// foreign IBAN is checked against the country table (length) and its check
// digits, and kept as typed. A stored account is never cleared while a
// record is read: one that does not pass is shown as it is, marked as wrong
// (ErrorValor), so that saving the record keeps it.

#include "controls/LogicaPanelEntrada.h"

#include <QList>

struct TBanco {
    QString CodigoPais;
    QString NomPais;
    int Longitud = 0;
};

// The IBAN countries other than Spain's own checks use (53 rows, Spain
// included), with the names shown to the user.
const QList<TBanco>& BancosExtranjeros();
// The row of a country code; null when the table has none.
const TBanco* BuscarPaisIban(const QString& codigo);

inline constexpr const char* kFormatoIban24 = "Formato de IBAN incorrecto (24 caracteres)";
inline constexpr const char* kIbanIncorrecto = "El código IBAN es incorrecto";
inline constexpr const char* kMantenerDato = "Confirme si desea mantener el dato introducido";

enum class TTamanoIban { Estandar, Grande, Pequeno, Superpequeno };

struct TDisposicionIban {
    QPoint Etiqueta;
    QRect Edicion;
    QRect Salida;
    QSize Panel;
    int PuntosFuente = 8;
    bool SinBorde = false;
};

class TLogicaIban : public TLogicaPanelEntrada {
    Q_OBJECT
public:
    explicit TLogicaIban(QObject* parent = nullptr);

    int EdicionWidth = 185;
    int SalidaWidth = 135; // 1 hides the description
    TTamanoIban Tamano = TTamanoIban::Estandar;

    // The bank name of a four-digit entity code (reference file of banks by
    // default; an unreadable file gives no name).
    std::function<QString(int entidad)> NombreBanco;

    void SetText(const QString& t) override;
    // The description box.
    QString TextoSalida() const { return salida_; }
    // Why a stored account does not pass its checks (shown, not cleared).
    QString ErrorValor() const { return error_; }
    bool EtiquetaEnNegrita() const override { return EtiquetaNegrita; }

    // The colour scheme of the workstation.
    void Pintar();
    TDisposicionIban Disponer(int anchoTitulo) const;

    // Letters and digits of `texto`, upper case, cut to `longitud`.
    static QString Normalizar(const QString& texto, int longitud);
    // Groups of four separated by blanks (the last may be shorter).
    static QString EnGrupos(const QString& texto);

protected:
    void PrepararEdicion() override;
    void TomarEdicion(const QString& texto) override;
    QString AvisoLargo() const override;

private:
    // Shows the stored text, checking it unless a record is being read.
    void Mostrar();
    void Rechazar();
    QString Banco(const QString& entidad) const;

    QString salida_;
    QString error_;
};
