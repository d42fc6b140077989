#include "shell/LogicaBotones.h"

QList<TClaveRapida> ClavesRapidas(const QString& programa, const QStringList& lineasConfig, bool conComa) {
    QList<TClaveRapida> out;
    for (const QString& linea : lineasConfig) {
        if (linea.size() < 7 || linea.left(6) != programa || linea[6] == '_')
            continue;
        const int igual = linea.indexOf('=');
        if (igual < 7)
            continue;
        bool ok = false;
        const int n = linea.mid(6, igual - 6).toInt(&ok);
        const QString valor = linea.mid(igual + 1);
        if (!ok || (conComa && !valor.contains(',')))
            continue;
        const QStringList items = valor.split(',');
        out << TClaveRapida{n, EnteroItem(items.value(0)), EnteroItem(items.value(1)), items.mid(2).join(',').trimmed()};
    }
    return out;
}

std::array<TBotonRapido, 28> AsignarBotones(const TDatosBotones& d) {
    std::array<TBotonRapido, 28> b{};
    for (int n = 1; n <= 20; ++n)
        b[size_t(n)].Left = n <= 17 ? (n - 1) * 46 + 2 : 780 + (n - 18) * 42;
    const int izquierdas[] = {906, 1020, 1062, 1104, 1146, 1188, 1230};
    const int glifos[] = {147, 1, 32, 13, 14, 31, 12};
    const char* hints[] = {"Cambiar Base de Datos", "Configurar parámetros de la aplicación", "",
                           "Calculadora", "Manual del programa", "Impresion de pantalla",
                           "Salida del programa"};
    for (int i = 0; i < 7; ++i) {
        TBotonRapido& x = b[size_t(21 + i)];
        x.Left = izquierdas[i];
        x.Grafico = glifos[i];
        x.Hint = QString::fromUtf8(hints[i]);
        x.Enabled = i != 0;
    }
    b[23].Hint = d.Zavo       ? QString::fromUtf8("Acceso a página Web ZAVO Software")
                 : d.Korvelia ? QString::fromUtf8("Acceso a página Web KORVELIA Profesional")
                              : QString::fromUtf8("Acceso a página Web QBX");
    b[21].Enabled = d.ConjuntosInstalacion >= 0 ? d.ConjuntosInstalacion > 1 : d.NumeroBD > 1;

    bool hayClave = false;
    for (const TClaveRapida& c : ClavesRapidas(d.Programa, d.LineasConfig, true)) {
        if (c.Slot < 1 || c.Slot > 20)
            continue;
        TBotonRapido& x = b[size_t(c.Slot)];
        x.Personalizado = true;
        x.Enabled = true;
        x.Numero = c.Numero;
        x.Grafico = c.Grafico;
        hayClave = true;
    }
    for (const TLineaMenu& l : d.Lineas) {
        if (hayClave)
            for (int n = 1; n <= 20; ++n)
                if (b[size_t(n)].Personalizado && b[size_t(n)].Numero == l.PRO)
                    b[size_t(n)].Hint = l.TIT;
        if (l.RAPDEF >= 1 && l.RAPDEF <= 20 && !b[size_t(l.RAPDEF)].Personalizado) {
            TBotonRapido& x = b[size_t(l.RAPDEF)];
            x.Enabled = true;
            x.Numero = l.PRO;
            x.Grafico = l.GRADEF;
            x.Hint = l.TIT;
        }
    }
    if (d.SinBotonWeb || d.Tercero != 0) {
        b[23].Enabled = false;
        b[23].Grafico = 0;
        b[23].Hint.clear();
    }
    if (d.SinBotonAyuda) {
        b[25].Enabled = false;
        b[25].Grafico = 0;
        b[25].Hint.clear();
    }
    if (d.AnchuraPantalla <= 800) {
        for (int n = 11; n <= 20; ++n)
            b[size_t(n)].Enabled = false;
        const int l[] = {462, 508, 554, 600, 646, 692, 751};
        for (int i = 0; i < 7; ++i)
            b[size_t(21 + i)].Left = l[i];
    } else if (d.AnchuraPantalla < 1280) {
        for (int n = 16; n <= 20; ++n)
            b[size_t(n)].Enabled = false;
        const int l[] = {692, 738, 784, 830, 876, 922, 978};
        for (int i = 0; i < 7; ++i)
            b[size_t(21 + i)].Left = l[i];
    }
    return b;
}
