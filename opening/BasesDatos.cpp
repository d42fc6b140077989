#include "opening/BasesDatos.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "platform/Cp1252.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"

#include <QFileInfo>
#include <QMap>

namespace {

int entero(const QString& s) {
    bool ok = false;
    const int v = s.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString corte(const QString& s, int ancho) { return s.left(ancho); }

QString tituloBase(const TAplicacion& a) {
    if (a.Tercero == 30)
        return "QUARVO ERP";
    const QString codigo = a.AplicacionReal.isEmpty() ? a.FAplicacion : a.AplicacionReal;
    if (a.Zavo)
        return "ZAVO" + codigo.mid(3);
    return codigo;
}

} // namespace

TBaseDatosPrograma LeerLineaBaseDatos(int programa, const QString& clave, const QString& valor) {
    TBaseDatosPrograma b;
    b.PRG = programa;
    b.DAT = clave.mid(2);
    const QStringList it = valor.split(platform::kSeparador);
    auto item = [&it](int i) { return i < it.size() ? it[i] : QString(); };
    b.EMP = corte(item(0), 40);
    b.DIR = corte(item(1), 40);
    b.POS = entero(item(2));
    b.POB = corte(item(3), 30);
    b.PRO = corte(item(4), 25);
    b.CIF = corte(item(5), 14);
    b.CON = corte(item(6), 6);
    b.MON = entero(item(7));
    b.USU = corte(item(8), 250);
    b.EST = corte(item(9), 1);
    b.ANOREN = entero(item(10));
    b.BAJ = corte(item(11), 1);
    return b;
}

bool UsuarioPuedeAbrir(const QString& usu, int numeroUsuario) {
    if (numeroUsuario < 1)
        return true;
    const QStringList numeros = usu.split('_');
    if (numeros.size() < 2 && entero(usu) == 0)
        return true;
    for (const QString& n : numeros)
        if (!n.trimmed().isEmpty() && entero(n) == numeroUsuario)
            return true;
    return false;
}

QStringList CodigosDePrograma(const TAplicacion& a, int p) {
    auto lista = [](const std::array<QString, 41>& l, int n) {
        QStringList out;
        for (int i = 1; i <= n && i < int(l.size()); ++i)
            if (!l[i].isEmpty())
                out << l[i];
        return out;
    };
    switch (p) {
    case 2: return lista(a.SubAplicaciones2, a.NumeroSubAplicaciones2);
    case 3: return lista(a.SubAplicaciones3, a.NumeroSubAplicaciones3);
    case 7: return lista(a.SubAplicaciones7, a.NumeroSubAplicaciones7);
    case 21: return lista(a.SubAplicaciones21, a.NumeroSubAplicaciones21);
    default:
        if (p >= 1 && p < int(a.Aplicaciones.size()) && !a.Aplicaciones[p].isEmpty())
            return {a.Aplicaciones[p]};
        return {};
    }
}

namespace {

// The sets of program p its user may open; with `malas` also the keys of the
// lines whose code is not valid (whoever may open them), in file order.
void leerPrograma(const TAplicacion& a, int p, QMap<QPair<int, QString>, TBaseDatosPrograma>& filas,
                  QStringList* malas = nullptr) {
    for (const QString& codigo : CodigosDePrograma(a, p)) {
        if (!platform::isSafeName(codigo))
            continue;
        const QStringList lineas = LeerConfiguracionRuta(a.DiscoPrograma, a.RutaRaiz, codigo, QString(), "@BD");
        for (const QString& linea : lineas) {
            const TLineaClave l = AnalizarLineaClave(linea);
            if (!CodigoBaseDatosValido(l.clave.mid(2))) {
                if (malas)
                    *malas << l.clave;
                continue; // reported by LeerBasesdeDatos, the line stays as it is
            }
            const TBaseDatosPrograma b = LeerLineaBaseDatos(p, l.clave, l.valor);
            if (!UsuarioPuedeAbrir(b.USU, a.NumeroUsuario))
                continue;
            filas.insert(qMakePair(p, b.DAT), b);
        }
    }
}

} // namespace

QList<TBaseDatosPrograma> ConstruirFichero921(const TAplicacion& a) {
    QMap<QPair<int, QString>, TBaseDatosPrograma> filas;
    for (int p = 1; p <= a.NumeroAplicaciones && p < int(a.Aplicaciones.size()); ++p)
        leerPrograma(a, p, filas);
    return filas.values();
}

TBaseDatosPrograma BaseDatosDelPrograma(const TAplicacion& a, const QString& codigo) {
    QMap<QPair<int, QString>, TBaseDatosPrograma> filas;
    if (a.NumeroAplicacion921 > 0)
        leerPrograma(a, a.NumeroAplicacion921, filas);
    return filas.value(qMakePair(a.NumeroAplicacion921, codigo));
}

namespace {

// The rows of table 921 of this program alone: only its own key files are
// read (the rows of the other programs would be dropped all the same).
QList<TBaseDatosPrograma> basesDelPrograma(const TAplicacion& a, QStringList* malas) {
    QMap<QPair<int, QString>, TBaseDatosPrograma> filas;
    if (a.NumeroAplicacion921 >= 1 && a.NumeroAplicacion921 <= a.NumeroAplicaciones &&
        a.NumeroAplicacion921 < int(a.Aplicaciones.size()))
        leerPrograma(a, a.NumeroAplicacion921, filas, malas);
    return filas.values();
}

} // namespace

QList<TBaseDatosPrograma> BasesDatosDelPrograma(const TAplicacion& a) { return basesDelPrograma(a, nullptr); }

QString TituloAplicacion(const TAplicacion& a) { return tituloBase(a); }

QStringList CodigosBaseDatosNoValidos(const TAplicacion& a) {
    QStringList out;
    basesDelPrograma(a, &out);
    return out;
}

int LeerBasesdeDatos(TAplicacion& a, QString* titulo) {
    // The program's key file is read once for its sets and its bad lines.
    QStringList malas;
    const QList<TBaseDatosPrograma> propias = basesDelPrograma(a, &malas);
    if (!malas.isEmpty()) {
        // The notice names the codes the user typed, not the keys they sit under.
        QStringList codigos;
        for (const QString& clave : malas)
            codigos << QString::fromUtf8("«%1»").arg(clave.mid(2));
        platform::dialogos().aviso(
            QString::fromUtf8("No se abrirán las bases de datos de código no válido: ") +
                codigos.join(", "),
            QString::fromUtf8("El código tiene de 1 a 6 letras o cifras; sus líneas del fichero ") +
                a.FAplicacion + ".QBX se dejan como están");
    }
    a.NumeroBD = int(propias.size());
    if (titulo)
        *titulo = tituloBase(a);
    if (a.NumeroBD == 0) {
        if (a.VersionRemota) {
            a.NumeroBD = 1;
        } else if (const QString fichero = RutaFicheroClaves(a.DiscoPrograma, a.RutaRaiz, a.FAplicacion, false, false);
                   !QFileInfo::exists(fichero)) {
            // No key file of the program: no set was ever registered here.
            platform::dialogos().aviso(QString::fromUtf8("No hay ninguna Base de datos en la instalación ") +
                                           a.RaizPrograma(),
                                       "Falta el fichero " + fichero);
        } else {
            platform::dialogos().aviso("El usuario no tiene acceso a ninguna Base de datos", QString());
        }
    } else if (a.NumeroBD == 1) {
        a.FBDatos = propias.last().DAT;
    }
    return a.NumeroBD;
}

bool SalidaBasedeDatos(TAplicacion& a, const QString& bd, QString* titulo) {
    if (bd.isEmpty())
        return false;
    bool existe = false;
    for (const TBaseDatosPrograma& b : BasesDatosDelPrograma(a))
        if (b.DAT == bd)
            existe = true;
    if (!existe) {
        platform::dialogos().aviso("Base de datos inexistente", QString());
        return false;
    }
    a.FBDatos = bd;
    if (titulo)
        *titulo = a.Tercero == 30 ? tituloBase(a) : tituloBase(a) + " [" + bd + "]";
    return true;
}
