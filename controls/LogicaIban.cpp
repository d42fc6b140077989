#include "controls/LogicaIban.h"

#include "app/Mensajes.h"
#include "common/BusquedasReferencia.h"
#include "common/Identificadores.h"

#include <exception>

const QList<TBanco>& BancosExtranjeros() {
    static const QList<TBanco> tabla = [] {
        const char* filas[][3] = {
            {"AL", "Albania", "28"}, {"AD", "Andorra", "24"}, {"AT", "Austria", "20"},
            {"BE", "Belgica", "16"}, {"BA", "Bosnia Herzegovina", "20"}, {"BG", "Bulgaria", "22"},
            {"HR", "Croacia", "21"}, {"CY", "Chipre", "28"}, {"CZ", "Republica Checa", "24"},
            {"DK", "Dinamarca", "18"}, {"EE", "Estonia", "20"}, {"FO", "Islas Feroe", "18"},
            {"FI", "Finlandia", "18"}, {"FR", "Francia", "27"}, {"GE", "Georgia", "22"},
            {"DE", "Alemania", "22"}, {"GI", "Gibraltar", "23"}, {"GR", "Grecia", "27"},
            {"GL", "Groenlandia", "18"}, {"HU", "Hungria", "28"}, {"IS", "Islandia", "26"},
            {"IE", "Irlanda", "22"}, {"IL", "Israel", "23"}, {"IT", "Italia", "27"},
            {"KZ", "Kazajstan", "20"}, {"KW", "Kuwait", "30"}, {"LV", "Letonia", "21"},
            {"LB", "Líbano", "28"}, {"LI", "Liechtenstein", "21"}, {"LT", "Lituania", "20"},
            {"LU", "Luxemburgo", "20"}, {"MK", "Macedonia", "19"}, {"MT", "Malta", "31"},
            {"MR", "Mauritania", "27"}, {"MU", "Mauricio", "30"}, {"MC", "Monaco", "27"},
            {"ME", "Montenegro", "22"}, {"NL", "Holanda", "18"}, {"NO", "Noruega", "15"},
            {"PL", "Polonia", "28"}, {"PT", "Portugal", "25"}, {"RO", "Rumania", "24"},
            {"SM", "San Marino", "27"}, {"SA", "Arabia Saudi", "24"}, {"RS", "Serbia", "22"},
            {"SK", "República Eslovaca", "24"}, {"SI", "Eslovenia", "19"}, {"ES", "España", "24"},
            {"SE", "Suecia", "24"}, {"CH", "Suiza", "21"}, {"TN", "Tunez", "24"},
            {"TR", "Turquia", "26"}, {"GB", "Reino Unido", "22"},
        };
        QList<TBanco> t;
        for (const auto& f : filas)
            t.append({QString::fromLatin1(f[0]), QString::fromUtf8(f[1]), QString::fromLatin1(f[2]).toInt()});
        return t;
    }();
    return tabla;
}

const TBanco* BuscarPaisIban(const QString& codigo) {
    for (const TBanco& b : BancosExtranjeros())
        if (b.CodigoPais == codigo)
            return &b;
    return nullptr;
}

TLogicaIban::TLogicaIban(QObject* parent) : TLogicaPanelEntrada(parent) {
    SetTitulo(QStringLiteral("IBAN"));
    TituloEsp = 40;
    LongitudEdit = 24;
    Mayusculas = true;
    NombreBanco = [](int entidad) {
        try {
            return ::NombreBanco(entidad);
        } catch (const std::exception&) {
            return QString();
        }
    };
}

QString TLogicaIban::Normalizar(const QString& texto, int longitud) {
    QString t;
    for (QChar c : texto.toUpper())
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            t += c;
    return t.left(longitud).trimmed();
}

QString TLogicaIban::EnGrupos(const QString& texto) {
    QStringList g;
    for (qsizetype i = 0; i < texto.size(); i += 4)
        g << texto.mid(i, 4);
    return g.join(u' ');
}

QString TLogicaIban::AvisoLargo() const {
    return QStringLiteral("Iban incorrecto (maximo %1 caracteres)").arg(LongitudEdit);
}

QString TLogicaIban::Banco(const QString& entidad) const {
    bool ok = false;
    const int n = entidad.toInt(&ok);
    return ok && NombreBanco ? NombreBanco(n) : QString();
}

void TLogicaIban::SetText(const QString& t) {
    if (t == text_)
        return;
    text_ = t;
    Mostrar();
}

void TLogicaIban::PrepararEdicion() {
    if (text_.trimmed().isEmpty())
        return;
    text_ = Normalizar(text_, LongitudEdit);
    PonerEdicion(text_);
}

void TLogicaIban::TomarEdicion(const QString& texto) {
    // What the user typed, letters and digits only; shown (and checked) on
    // every exit, so that the edit shows the grouped form again.
    text_ = Normalizar(texto, std::max(LongitudEdit, int(texto.size())));
    Mostrar();
}

void TLogicaIban::Rechazar() {
    text_.clear();
    salida_.clear();
    error_.clear();
    PonerEdicion(QString());
    emit VistaCambiada();
    Foco();
}

void TLogicaIban::Mostrar() {
    const bool leyendo = Leyendo();
    const QString t = text_;
    error_.clear();
    if (t.trimmed().isEmpty()) {
        salida_.clear();
        PonerEdicion(QString());
        emit VistaCambiada();
        return;
    }
    const bool letra = t[0] >= u'A' && t[0] <= u'Z';
    if (letra && t.startsWith(QLatin1String("ES"))) {
        if (!leyendo) {
            if (t.size() != 24) {
                Aviso(QString::fromUtf8(kFormatoIban24));
                Rechazar();
                return;
            }
            const QString ccc = t.mid(4, 20);
            const bool bien = ComprobarCCC(ccc, false) && t.mid(2, 2) == QStringLiteral("%1").arg(DigitosControlIBAN(ccc), 2, 10, QChar(u'0'));
            if (!bien && !Confirmar(QString::fromUtf8(kIbanIncorrecto), QString::fromUtf8(kMantenerDato), false)) {
                Rechazar();
                return;
            }
        }
        PonerEdicion(EnGrupos(t));
        salida_ = Banco(t.mid(4, 4));
    } else if (letra) {
        const TBanco* pais = BuscarPaisIban(t.left(2));
        QString motivo;
        if (!pais)
            motivo = QStringLiteral("País de IBAN desconocido");
        else if (t.size() != pais->Longitud)
            motivo = QStringLiteral("Formato de IBAN incorrecto (%1 caracteres)").arg(pais->Longitud);
        if (leyendo) {
            // A stored account is kept whatever it holds: the user sees it,
            // and why it is wrong, and saving the record does not lose it.
            error_ = motivo;
        } else if (!pais) {
            Rechazar();
            return;
        } else if (!motivo.isEmpty()) {
            Aviso(motivo);
            Rechazar();
            return;
        } else if (!ComprobarIBAN(t) &&
                   !Confirmar(QString::fromUtf8(kIbanIncorrecto), QString::fromUtf8(kMantenerDato), false)) {
            Rechazar();
            return;
        }
        PonerEdicion(EnGrupos(t));
        salida_ = pais ? QStringLiteral("IBAN de ") + pais->NomPais : QString();
    } else {
        if (!leyendo && !ValidarCCC(t)) {
            Rechazar();
            return;
        }
        const QString ccc = t.left(20);
        const QString digitos = QStringLiteral("%1").arg(DigitosControlIBAN(ccc), 2, 10, QChar(u'0'));
        PonerEdicion(QStringLiteral("ES") + digitos + u' ' + EnGrupos(ccc));
        salida_ = Banco(t.left(4));
    }
    emit VistaCambiada();
}

void TLogicaIban::Pintar() {
    ColoresCampoEsquema(Tamano == TTamanoIban::Superpequeno, ColorCampoActivo, ColorCampoNormal);
    const TAplicacion* a = ObtenerAplicacion();
    panelBlanco_ = a && a->DisenoBlanco;
    emit VistaCambiada();
}

TDisposicionIban TLogicaIban::Disponer(int anchoTitulo) const {
    TDisposicionIban d;
    int alto = 21;
    int altoPanel = 21;
    switch (Tamano) {
    case TTamanoIban::Estandar:
        break;
    case TTamanoIban::Grande:
        d.PuntosFuente = 12;
        alto = 28;
        altoPanel = 29;
        break;
    case TTamanoIban::Pequeno:
        d.PuntosFuente = 7;
        alto = altoPanel = 19;
        break;
    case TTamanoIban::Superpequeno:
        d.PuntosFuente = 7;
        alto = altoPanel = 13;
        d.SinBorde = true;
        break;
    }
    const int salida = SalidaWidth == 1 ? 0 : SalidaWidth;
    if (TituloPos == TTituloPos::Izquierda) {
        d.Etiqueta = QPoint(0, 3);
        d.Edicion = QRect(TituloEsp, 0, EdicionWidth, alto);
        d.Panel = QSize(EdicionWidth + salida + TituloEsp + 2, altoPanel);
    } else {
        d.Etiqueta = QPoint(CentrarTitulo ? (EdicionWidth - anchoTitulo) / 2 : 0, 0);
        d.Edicion = QRect(0, 14, EdicionWidth, alto);
        d.Panel = QSize(EdicionWidth + salida + 2, 35);
    }
    d.Salida = QRect(d.Edicion.right() + 1 + 2, d.Edicion.top(), salida, alto);
    return d;
}
