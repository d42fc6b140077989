#include "shell/ModeloRibbon.h"

#include "app/Aplicacion.h"
#include "app/FicheroClaves.h"
#include "platform/Dialogos.h"
#include "shell/LogicaBotones.h"

#include <QSet>

namespace {

// Only the first 200 entries of each installation list and the first 500
// rights count.
constexpr int kMaxLista = 200;
constexpr int kMaxDerechos = 500;

QString sinAmpersand(QString t) { return t.remove('&'); }

// The option file of this program carries options at level 2 directly
// under a tab (the classic menu shows them as items of the heading). The
// ribbon shows such a run of options as large buttons of one group named
// after its tab; a level-2 line followed by level-3 lines stays a group.
QList<TLineaMenu> LineasRibbon(const QList<TLineaMenu>& lineas) {
    QList<TLineaMenu> out;
    QString pestana;
    bool enGrupoPropio = false;
    for (int i = 0; i < lineas.size(); ++i) {
        TLineaMenu l = lineas[i];
        if (l.NIV == 1) {
            pestana = sinAmpersand(l.NOMRibbon);
            enGrupoPropio = false;
        } else if (l.NIV == 2) {
            if (OpcionDeNivel2(lineas, i)) {
                if (!enGrupoPropio) {
                    TLineaMenu g;
                    g.NIV = 2;
                    g.NOMRibbon = pestana;
                    out << g;
                    enGrupoPropio = true;
                }
                l.NIV = 3;
            } else {
                enGrupoPropio = false;
            }
        } else if (l.NIV != 3) {
            continue; // utility commands (levels 10, 11) live in "Procesos"
        }
        out << l;
    }
    return out;
}

} // namespace

int DesplazamientoProducto(const QString& producto, const QString& programa) {
    if (producto != "DIDIZO")
        return 0;
    static const QList<std::pair<QString, int>> tabla{{"QBXNOM", 1000}, {"QBXCON", 8000},
                                                       {"QBXEST", 41000}, {"QBXREC", 5000},
                                                       {"VUDOVA", 21000}, {"QBXIMP", 13000}};
    for (const auto& [codigo, o] : tabla)
        if (codigo == programa)
            return o;
    return 0;
}

TDatosRibbon DatosRibbon(const TAplicacion& a, const QString& programa) {
    TDatosRibbon d;
    d.Producto = a.FAplicacion;
    d.Programa = programa.isEmpty() ? a.FAplicacion : programa;
    d.Lineas = LineasMenuPrograma(a, programa);
    if (a.NumeroUsuario > 0 && a.HayQBXComun && a.LeerOpcionesDenegadas)
        d.Prohibidas = a.LeerOpcionesDenegadas(a.NumeroUsuario, d.Programa);
    d.Cambios = a.CambiosRibbon;
    d.LineasConfig = LeerConfiguracion("CONFIG", QString());
    d.HayQBXComun = a.HayQBXComun;
    d.NumeroProgramas = a.NumeroProgramas;
    d.NoHacerCopias = a.NoHacerCopias;
    d.TipoBD = a.TipoBD;
    d.VersionRemota = a.VersionRemota;
    d.Korvelia = a.Korvelia;
    d.Tercero = a.Tercero;
    d.NoMenuProcesos = a.NoMenuProcesos;
    return d;
}

std::array<TFavorito, 15> FavoritosRibbon(const QString& programa, const QStringList& lineasConfig,
                                          const QList<TLineaMenu>& lineas) {
    std::array<TFavorito, 15> f{};
    const QList<TClaveRapida> claves = ClavesRapidas(programa, lineasConfig, false);
    for (const TClaveRapida& c : claves)
        if (c.Slot >= 1 && c.Slot <= 15)
            f[size_t(c.Slot - 1)] = {c.Numero, c.Grafico, c.Titulo};
    const bool hayClave = !claves.isEmpty();
    if (hayClave)
        return f;
    for (const TLineaMenu& l : lineas)
        if (l.RAPDEFRibbon >= 1 && l.RAPDEFRibbon <= 15)
            f[size_t(l.RAPDEFRibbon - 1)] = {l.PRO, l.GRADEFRibbon, l.TITFAV.trimmed()};
    return f;
}

QList<TEntradaRibbon> EntradasRibbon(const TDatosRibbon& d) {
    QList<TEntradaRibbon> out;
    const int O = DesplazamientoProducto(d.Producto, d.Programa);
    QSet<int> prohibidas;
    for (int i = 0; i < d.Prohibidas.size() && i < kMaxDerechos; ++i)
        prohibidas.insert(d.Prohibidas[i] + O);
    const QList<int> eliminadas = d.Cambios.OpcionesEliminadas.mid(0, kMaxLista);
    const auto desabilitadas = d.Cambios.OpcionesDesabilitadas.mid(0, kMaxLista);
    const auto cambiadas = d.Cambios.OpcionesCambiadas.mid(0, kMaxLista);

    int R = 0;
    for (const TLineaMenu& l : LineasRibbon(d.Lineas)) {
        TEntradaRibbon e;
        e.Titulo = l.NOMRibbon;
        e.Numero = l.PRO + O;
        e.Grafico = l.GRADEFRibbon;
        bool pequena = l.BotonPequeno;
        for (const auto& c : cambiadas) {
            if (c.numero != e.Numero)
                continue;
            if (!c.texto.isEmpty())
                e.Titulo = c.texto;
            if (c.icono != 0)
                e.Grafico = c.icono;
            if (c.botonPequeno)
                pequena = true;
            if (c.botonGrande)
                pequena = false;
        }
        // A removed (or denied) entry takes its whole subtree with it.
        if (R != 0 && R < l.NIV)
            continue;
        R = 0;
        if (eliminadas.contains(e.Numero) || (e.Numero != 0 && prohibidas.contains(e.Numero))) {
            R = l.NIV;
            continue;
        }
        for (const auto& x : desabilitadas)
            if (x.numero == e.Numero) {
                e.Desabilitado = true;
                e.TextoDesabilitado = x.texto;
                break;
            }
        e.Tipo = l.NIV == 3 && pequena ? 23 : l.NIV;
        if (l.NIV == 1)
            e.Titulo = sinAmpersand(e.Titulo);
        out << e;
    }

    auto anadir = [&](int tipo, const char* titulo, int grafico, int numero, bool condicion = true) {
        if (condicion)
            out << TEntradaRibbon{tipo, QString::fromUtf8(titulo), numero, grafico, false, {}};
    };
    if (!d.NoMenuProcesos && d.Producto != "DIDIZO") {
        const bool copias = !d.NoHacerCopias;
        anadir(1, "Procesos", 0, 0);
        anadir(2, "Utilidades del Sistema", 0, 0);
        anadir(3, "Informes", 54, 904);
        anadir(3, "Base Datos", 264, 905);
        anadir(3, "N.I.F.", 199, 906, d.HayQBXComun);
        anadir(3, "Empresas", 315, 907, d.NumeroProgramas > 1 && d.HayQBXComun);
        anadir(2, "Copias de Seguridad", 0, 0, copias);
        anadir(3, "Realizar", 259, 908, copias);
        anadir(3, "Restaurar", 89, 909, copias && d.TipoBD != 3 && d.TipoBD != 13);
        anadir(2, "CONFIGURACIÓN", 0, 0);
        anadir(3, "Puesto", 204, 910);
        anadir(3, "Favoritos", 205, 902);
        anadir(2, "INFORMACIÓN", 0, 0);
        anadir(3, "Página Web", 206, 903, d.VersionRemota || d.Korvelia);
        anadir(3, "Acerca de", 29, 911);
        anadir(3, "Versiones", 195, 912, !d.Korvelia);
        anadir(3, "Área Clientes", 28, 901, d.Korvelia && !d.VersionRemota && d.Tercero == 0);
    }
    if (!d.VersionCloud && d.Producto != "DIDIZO") {
        anadir(1, "Favoritos", 0, 0);
        anadir(2, "Favoritos", 0, 0);
        for (const TFavorito& f : FavoritosRibbon(d.Programa, d.LineasConfig, d.Lineas))
            out << TEntradaRibbon{3, f.Titulo, f.Numero, f.Grafico, false, {}};
    }
    return out;
}

std::array<QString, 2> PartirTitulo(const QString& titulo, const std::function<int(const QString&)>& medir,
                                    int ancho) {
    QString l1 = titulo;
    QString l2;
    for (int i = 0; i < 5 && medir(l1) > ancho; ++i) {
        const int blanco = l1.lastIndexOf(' ');
        if (blanco < 0)
            break;
        const QString resto = l1.mid(blanco + 1);
        l2 = l2.isEmpty() ? resto : resto + " " + l2;
        l1 = l1.left(blanco);
    }
    return {l1.trimmed(), l2};
}

QList<TPestanaRibbon> PestanasRibbon(const QList<TEntradaRibbon>& entradas) {
    QList<TPestanaRibbon> out;
    int nivel1 = 0;
    bool hayGrupo = false;
    for (const TEntradaRibbon& e : entradas) {
        const QString titulo = e.Titulo.startsWith('*') ? QString() : e.Titulo;
        if (e.Tipo == 1) {
            TPestanaRibbon p;
            p.Titulo = titulo;
            p.Nivel1 = ++nivel1;
            p.Desabilitada = e.Desabilitado;
            p.TextoDesabilitado = e.TextoDesabilitado;
            out << p;
            hayGrupo = false;
        } else if (e.Tipo == 2 && !out.isEmpty()) {
            out.last().Grupos << TGrupoRibbon{titulo, {}};
            hayGrupo = true;
        } else if ((e.Tipo == 3 || e.Tipo == 23) && hayGrupo) {
            out.last().Grupos.last().Opciones << TOpcionRibbon{titulo, e.Numero, e.Grafico, e.Tipo == 23,
                                                                e.Desabilitado, e.TextoDesabilitado};
        }
    }
    // Groups and tabs left empty (all their options removed) are not shown.
    for (TPestanaRibbon& p : out)
        p.Grupos.removeIf([](const TGrupoRibbon& g) { return g.Opciones.isEmpty(); });
    out.removeIf([](const TPestanaRibbon& p) { return p.Grupos.isEmpty(); });
    return out;
}

void PulsarOpcionRibbon(TAplicacion& a, int numero, const std::function<void()>& areaClientes) {
    if (numero == 0)
        return;
    if (numero == 901) {
        if (areaClientes)
            areaClientes();
        return;
    }
    if (numero >= 902 && numero <= 999) {
        a.ClickenVentanas(numero);
        return;
    }
    a.EntrarenOpcion(numero);
}
