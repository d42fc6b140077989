#include "reportgen/InformesAnteriores.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "common/Numeros.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "reportgen/AlmacenInformes.h"
#include "reportgen/FuncionesGeneradorInformes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {

int entero(const QString& t) {
    bool ok = false;
    const int n = t.trimmed().toInt(&ok);
    return ok ? n : 0;
}

bool hayControl(const QString& t) {
    for (const QChar c : t)
        if (c.unicode() < 0x20 && c != '\t')
            return true;
    return false;
}

// The 68 values in file order, as text.
QStringList valores(const RInformeAnterior& r) {
    QStringList v{r.APL, r.COD, r.NOM, QString::number(r.FIC), r.TIT, QString::number(r.ORI),
                  QString::number(r.LET), QString::number(r.LIN), r.LINSQL};
    for (const QString& s : r.CAM)
        v << s;
    for (const QString& s : r.DES)
        v << s;
    for (int p : r.POS)
        v << QString::number(p);
    for (const QString& s : r.CAMREL)
        v << s;
    v << r.ORD << r.GRUA << r.TOTA << r.TOT;
    for (const QString& s : r.CAMINC)
        v << s;
    for (int c : r.COMP)
        v << QString::number(c);
    for (const QString& s : r.VAL)
        v << s;
    for (int c : r.REL)
        v << QString::number(c);
    return v;
}

bool menor(const RInformeAnterior& a, const RInformeAnterior& b) {
    const int c = a.APL.compare(b.APL, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a.COD.compare(b.COD, Qt::CaseInsensitive) < 0;
}

} // namespace

bool TextoValidoAnterior(const QString& t) {
    return !t.contains(platform::kSeparador) && !hayControl(t) && platform::isCp1252(t);
}

bool LeerLineaInformeAnterior(const QString& linea, RInformeAnterior* r, QString* error) {
    auto falla = [&](const QString& m) {
        if (error)
            *error = m;
        return false;
    };
    if (linea.size() > kLongitudMaximaLineaAnterior)
        return falla(QString("la línea tiene %1 caracteres (como mucho %2)")
                         .arg(linea.size())
                         .arg(kLongitudMaximaLineaAnterior));
    if (hayControl(linea))
        return falla("la línea contiene caracteres de control");
    const QStringList v = linea.split(platform::kSeparador);
    if (v.size() > kValoresInformeAnterior)
        return falla(QString("la línea tiene %1 valores (como mucho %2)").arg(v.size()).arg(kValoresInformeAnterior));
    auto t = [&](int i) { return i < v.size() ? v[i] : QString(); };
    RInformeAnterior a;
    a.APL = t(0).trimmed();
    a.COD = t(1).trimmed().toUpper();
    if (a.APL.isEmpty() || a.COD.isEmpty())
        return falla("la línea no tiene aplicación o código");
    a.NOM = t(2);
    a.FIC = entero(t(3));
    a.TIT = t(4);
    a.ORI = entero(t(5));
    a.LET = entero(t(6));
    a.LIN = entero(t(7));
    a.LINSQL = t(8);
    for (int i = 0; i < 10; ++i) {
        a.CAM[i] = t(9 + i).trimmed();
        a.DES[i] = t(19 + i);
        a.POS[i] = entero(t(29 + i));
        a.CAMREL[i] = t(39 + i).trimmed();
    }
    a.ORD = t(49);
    a.GRUA = t(50);
    a.TOTA = t(51);
    a.TOT = t(52);
    for (int i = 0; i < 4; ++i) {
        a.CAMINC[i] = t(53 + i).trimmed();
        a.COMP[i] = entero(t(57 + i));
        a.VAL[i] = t(61 + i);
    }
    for (int i = 0; i < 3; ++i)
        a.REL[i] = entero(t(65 + i));
    *r = a;
    return true;
}

QString EscribirLineaInformeAnterior(const RInformeAnterior& r) {
    return valores(r).join(platform::kSeparador);
}

int RFicheroInformesAnteriores::Buscar(const QString& apl, const QString& cod) const {
    for (qsizetype i = 0; i < Informes.size(); ++i)
        if (Informes[i].APL.compare(apl, Qt::CaseInsensitive) == 0 &&
            Informes[i].COD.compare(cod, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void RFicheroInformesAnteriores::Poner(const RInformeAnterior& r) {
    const int i = Buscar(r.APL, r.COD);
    if (i >= 0) {
        Informes[i] = r;
        return;
    }
    auto it = std::upper_bound(Informes.begin(), Informes.end(), r, menor);
    Informes.insert(it, r);
}

bool RFicheroInformesAnteriores::Quitar(const QString& apl, const QString& cod) {
    const int i = Buscar(apl, cod);
    if (i < 0)
        return false;
    Informes.removeAt(i);
    return true;
}

QList<RInformeAnterior> RFicheroInformesAnteriores::DeAplicacion(const QString& apl) const {
    QList<RInformeAnterior> r;
    for (const RInformeAnterior& a : Informes)
        if (a.APL.compare(apl, Qt::CaseInsensitive) == 0)
            r << a;
    return r;
}

QString RutaInformesAnteriores() {
    const TAplicacion* a = ObtenerAplicacion();
    if (!a)
        return {};
    const QString disco = a->DiscoDatos.isEmpty() ? a->DiscoPrograma : a->DiscoDatos;
    const QString app = a->FAplicacion;
    return QDir(disco + a->RutaRaiz).filePath(app + "/DATOS/" + app + "IF.QBX");
}

bool CargarFicheroInformes(const QString& ruta, RFicheroInformesAnteriores* f, QString* error) {
    *f = RFicheroInformesAnteriores();
    const QFileInfo info(ruta);
    if (!info.dir().exists() && !QDir().mkdir(info.dir().path())) {
        if (error)
            *error = "No se puede crear la carpeta " + info.dir().path();
        return false;
    }
    QFile fichero(ruta);
    if (!info.exists()) {
        if (!fichero.open(QIODevice::WriteOnly)) {
            if (error)
                *error = "No se puede crear el fichero " + ruta + ": " + fichero.errorString();
            return false;
        }
        return true;
    }
    if (!fichero.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "No se puede leer el fichero " + ruta + ": " + fichero.errorString();
        return false;
    }
    const QStringList lineas = platform::lineasCp1252(fichero.readAll());
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        if (lineas[i].trimmed().isEmpty())
            continue;
        RInformeAnterior r;
        QString e;
        if (!LeerLineaInformeAnterior(lineas[i], &r, &e)) {
            f->LineasDanadas << lineas[i];
            f->Avisos << QString("Línea %1: %2").arg(i + 1).arg(e);
            continue;
        }
        f->Poner(r); // a later line of the same key replaces an earlier one
    }
    return true;
}

bool GrabarFicheroInformes(const QString& ruta, const RFicheroInformesAnteriores& f, QString* error) {
    QByteArray datos;
    for (const RInformeAnterior& r : f.Informes) {
        for (const QString& v : valores(r))
            if (!TextoValidoAnterior(v)) {
                if (error)
                    *error = "El informe " + r.COD + " contiene un texto que no se puede grabar: " + v.left(40);
                return false;
            }
        bool ok = true;
        datos += platform::toCp1252(EscribirLineaInformeAnterior(r), &ok);
        datos += "\r\n";
    }
    for (const QString& l : f.LineasDanadas) {
        datos += platform::toCp1252(l);
        datos += "\r\n";
    }
    QSaveFile s(ruta);
    if (!s.open(QIODevice::WriteOnly) || s.write(datos) != datos.size() || !s.commit()) {
        if (error)
            *error = "No se puede grabar el fichero " + ruta + ": " + s.errorString();
        return false;
    }
    return true;
}

bool ActualizarFicheroInformes(const QString& ruta,
                               const std::function<void(RFicheroInformesAnteriores&)>& cambio,
                               RFicheroInformesAnteriores* f, QString* error) {
    const QFileInfo info(ruta);
    if (!info.dir().exists() && !QDir().mkdir(info.dir().path())) {
        if (error)
            *error = "No se puede crear la carpeta " + info.dir().path();
        return false;
    }
    QLockFile bloqueo(ruta + ".LCK");
    // A lock left by a program that died is taken over at once (its
    // process is gone); a live one is waited for.
    if (!bloqueo.tryLock(kEsperaBloqueoInformesMs)) {
        if (error)
            *error = bloqueo.error() == QLockFile::LockFailedError
                         ? "Otro puesto de trabajo está grabando el fichero " + ruta +
                               ". Inténtelo de nuevo"
                         : "No se puede bloquear el fichero " + ruta;
        return false;
    }
    RFicheroInformesAnteriores actual;
    if (!CargarFicheroInformes(ruta, &actual, error))
        return false;
    cambio(actual);
    if (!GrabarFicheroInformes(ruta, actual, error))
        return false;
    if (f)
        *f = std::move(actual);
    return true;
}

// --- Move into the store

QString ValorCondicionAnterior(int tip, const QString& v) {
    if (tip == 3 || tip == 13 || tip == 14 || tip == 15)
        return QString::number(TextoaReal(v), 'g', 15);
    if (tip == 2 || tip == 4 || tip == 6 || tip == 8 || tip == 9 || tip == 10)
        return QString::number(TextoaEntero(v));
    // Texts, tax ids and any other kind: quoted, as the older generator
    // compared them.
    return "'" + QString(v).replace("'", "''") + "'";
}

namespace {

QString textoCampo(const TCatalogoInforme& cat, const TFilaCampo& fc) {
    QString t = fc.BUS;
    if (const TFilaFichero* f = cat.fichero(fc.FIC))
        t += " (" + (f->TIT.trimmed().isEmpty() ? f->NOM : f->TIT) + ")";
    return t;
}


} // namespace

bool ConvertirInformeAnterior(const RInformeAnterior& a, RDatosInforme& d, QString* error) {
    const TCatalogoInforme& cat = d.DSFicheros;
    d.FicheroInforme = a.FIC;
    d.NombreInforme = a.NOM;
    d.Propiedades.Titulo = a.TIT;
    d.Propiedades.Orientacion = a.ORI;
    d.Propiedades.TamanoLetra = a.LET == 0 || a.LET == 1 ? 2 : a.LET == 2 ? 3 : a.LET == 3 ? 5 : a.LET;
    AsignarTamanosInforme(d);
    d.Campos.clear();
    d.NCampos = 0;
    for (int i = 0; i < 10; ++i) {
        if (a.CAM[i].isEmpty())
            continue;
        RCampos c;
        LimpiarColumna(c);
        c.TipoDato = 1;
        c.Fichero = a.FIC;
        c.Campo = a.CAM[i];
        c.Titulo = a.DES[i];
        c.Posicion = a.POS[i];
        if (c.Posicion > 0 && c.Posicion != 2000) {
            if (a.ORI == 0 || a.ORI == 1)
                c.Posicion = c.Posicion * 717 / 970;
            else if (a.ORI == 2)
                c.Posicion = c.Posicion * 1045 / 1500;
        }
        const int n = i + 1;
        if (RInformeAnterior::Marca(a.ORD, n))
            c.Orden = 1;
        if (RInformeAnterior::Marca(a.GRUA, n))
            c.Grupo[1] = "*";
        if (RInformeAnterior::Marca(a.TOT, n))
            c.Total[0] = "*";
        if (RInformeAnterior::Marca(a.TOTA, n))
            c.Total[1] = "*";
        if (!a.CAMREL[i].isEmpty()) {
            const TFilaCampo* enlace = cat.campo(c.Fichero, c.Campo);
            if (enlace && enlace->FICENL != 0) {
                c.CadenaFicheros = CadenaRelacion(c.Fichero, c.Campo, enlace->CAMEN1, enlace->CAMEN2);
                c.Fichero = enlace->FICENL;
                c.Campo = a.CAMREL[i];
            }
        }
        if (const TFilaCampo* fc = cat.campo(c.Fichero, c.Campo)) {
            c.TipoCampo = fc->TIP;
            c.Longitud = fc->LON;
            c.TxtCampo = textoCampo(cat, *fc);
        }
        AnadirColumna(d, c);
    }
    d.Filtros.clear();
    d.NFiltros = 0;
    if (!a.LINSQL.trimmed().isEmpty()) {
        if (ConvertirFiltroSQL(d, a.LINSQL, error))
            return true;
        for (int z = 0; z < 4; ++z)
            d.Filtros << RFiltro{{}, true, {}};
        d.NFiltros = 4;
        return false;
    }
    for (int z = 0; z < 4; ++z)
        d.Filtros << RFiltro{{}, false, {}};
    d.NFiltros = 4;
    for (int z = 0; z < 4; ++z) {
        // A condition after an "O" joins the text of the first condition of
        // its run of "O"s.
        int destino = z;
        QString prefijo;
        const bool une = z > 0 && a.REL[z - 1] == 2;
        if (une) {
            destino = z - 1;
            while (destino > 0 && a.REL[destino - 1] == 2)
                --destino;
            d.Filtros[z].Borrado = true;
        }
        RFiltro& t = d.Filtros[destino];
        if (a.CAMINC[z].isEmpty()) {
            if (!une)
                d.Filtros[z].Borrado = true;
            else if (a.VAL[z - 1].isEmpty())
                t = RFiltro{{}, true, {}};
            continue;
        }
        if (t.Borrado) {
            t.Texto.clear();
            continue;
        }
        if (une)
            prefijo = t.Texto + " OR ";
        RCamposFiltro ref;
        int tip = 1;
        if (const TFilaCampo* fc = cat.campo(d.FicheroInforme, a.CAMINC[z])) {
            ref.Campo = fc->CAM;
            ref.Fichero = fc->FIC;
            ref.Texto = textoCampo(cat, *fc);
            tip = fc->TIP;
        }
        t.DatosFiltro << ref;
        static const char* const comparaciones[] = {"", "=", "<>", ">", ">=", "<", "<="};
        QString texto = "{" + ref.Texto + "}";
        if (a.COMP[z] >= 1 && a.COMP[z] <= 6)
            texto += comparaciones[a.COMP[z]];
        texto += ValorCondicionAnterior(tip, a.VAL[z]);
        t.Texto = prefijo + texto;
    }
    return true;
}

bool ImportarInformesAnteriores(const TCatalogoInforme& catalogo, QStringList* avisos, QString* error) {
    TAplicacion* app = ObtenerAplicacion();
    if (!app)
        return false;
    // Without the key file the mark could not be written and every opening
    // would move the older definitions again over the ones edited since.
    const QString claves = RutaFicheroClaves(app->DiscoPrograma, app->RutaRaiz, app->FAplicacion, false, false);
    if (claves.isEmpty() || !QFileInfo::exists(claves) ||
        !LeerClaveConfiguracion(app->FAplicacion, "INFORMESPROCESADOS").isEmpty())
        return true;
    auto& dlg = platform::dialogos();
    dlg.abrirMensajeProceso("Importando definición de informes ...", false);
    RFicheroInformesAnteriores f;
    bool ok = CargarFicheroInformes(RutaInformesAnteriores(), &f, error);
    if (ok && avisos)
        *avisos << f.Avisos;
    for (const RInformeAnterior& a : ok ? f.Informes : QList<RInformeAnterior>()) {
        dlg.actualizarMensajeProceso("Informe: " + a.COD + " " + a.NOM);
        RDatosInforme d;
        d.NombreAplicacion = app->FAplicacion;
        d.NumeroInforme = a.COD;
        d.DSFicheros = catalogo;
        AbrirInforme(d);
        QString e;
        if (!ConvertirInformeAnterior(a, d, &e) && avisos)
            *avisos << "Informe " + a.COD + ": la condición no se ha importado (" + e + ")";
        d.Modificado = true;
        if (QString motivo; !ComprobarFicherosInforme(d, &motivo)) {
            if (avisos)
                *avisos << "Informe " + a.COD + " no importado: " + motivo;
            CerrarInforme(d);
            continue;
        }
        if (!GuardarInforme(d, false, error)) {
            ok = false;
            break;
        }
        CerrarInforme(d);
    }
    dlg.cerrarMensajeProceso();
    if (ok)
        AnadirClaveConfiguracion(app->FAplicacion, "INFORMESPROCESADOS", "*");
    return ok;
}
