/*
 * Builds the field tree offered to the user, and works out which files, columns and keystrokes the
 * editor accepts. ArbolCampos descends recursively from a master file through relation fields and
 * detail files, sharing one path of visited files so that circular links end. CadenaNodo later
 * turns the way up that tree into the "|fffCAMPO|" chain from which the joins are built. The
 * typing functions treat "{reference}" as one unit, so that it is selected whole rather than
 * edited inside.
 */
#include "reportgen/EditorAvanzado.h"

#include "reportgen/FuncionesGeneradorInformes.h"

namespace {

bool numerico(int t) { return t == 2 || t == 3 || t == 13 || t == 14 || t == 15; }

constexpr int kProfundidadArbol = 4;

QString titulo(const TCatalogoInforme& cat, int f) { return cat.nombre(f); }

QList<const TFilaFichero*> detallesDe(const TCatalogoInforme& cat, int f) {
    QList<const TFilaFichero*> r;
    for (const TFilaFichero& x : cat.ficheros)
        if (x.DET == "*" && x.FICMAE == f && x.VIS == "*")
            r << &x;
    // The pointers refer to rows inside cat.ficheros, so they hold only while the catalogue is
    // unchanged. Files with equal titles keep their catalogue order.
    std::stable_sort(r.begin(), r.end(), [&](const TFilaFichero* a, const TFilaFichero* b) {
        return titulo(cat, a->COD) < titulo(cat, b->COD);
    });
    return r;
}

// The fields of file f under `nodo`; `camino` holds the files on the way.
void listar(const TCatalogoInforme& cat, int f, RNodoCampo& nodo, QList<int>& camino, bool soloNumericos,
            bool conDetalles) {
    // The master enters with an empty path and passes, as does a file four links away, which finds
    // four files on it; the fifth link is cut here.
    if (camino.size() > kProfundidadArbol)
        return;
    camino << f;
    for (const TFilaCampo& c : cat.camposDe(f)) {
        const bool relacion = c.FICENL != 0 && c.FICENL != f && cat.fichero(c.FICENL);
        if (soloNumericos && !numerico(c.TIP))
            continue;
        RNodoCampo n;
        n.Texto = c.BUS.trimmed().isEmpty() ? c.CAM : c.BUS;
        n.Fichero = f;
        n.Campo = c.CAM;
        // A link back to a file already on the path is not expanded: it stays an ordinary field
        // that can be picked. Linked files are listed without their own details.
        if (relacion && !soloNumericos && !camino.contains(c.FICENL)) {
            n.NoSel = true;
            listar(cat, c.FICENL, n, camino, false, false);
        }
        nodo.Hijos << n;
    }
    if (conDetalles)
        for (const TFilaFichero* d : detallesDe(cat, f)) {
            if (camino.contains(d->COD))
                continue;
            RNodoCampo n;
            n.Texto = titulo(cat, d->COD);
            n.Fichero = d->COD;
            n.NoSel = true;
            listar(cat, d->COD, n, camino, soloNumericos, true);
            if (!soloNumericos || !n.Hijos.isEmpty())
                nodo.Hijos << n;
        }
    // Undoes the push made on entry, so that a sibling branch may visit the same file again.
    camino.removeLast();
}

} // namespace

RNodoCampo ArbolCampos(const TCatalogoInforme& cat, int M, bool soloNumericos) {
    RNodoCampo raiz;
    raiz.Texto = titulo(cat, M);
    raiz.NoSel = true;
    QList<int> camino;
    listar(cat, M, raiz, camino, soloNumericos, true);
    return raiz;
}

QString CadenaNodo(const QList<const RNodoCampo*>& ancestros) {
    QString r;
    for (const RNodoCampo* n : ancestros) {
        // The root heading has file 0 and adds nothing. A relation field CLI of file 12 adds
        // "|012CLI|"; a detail heading of file 20 has no field and adds "|020|".
        if (n->Fichero <= 0)
            continue;
        const QString fff = "|" + QString("%1").arg(n->Fichero, 3, 10, QChar('0'));
        if (r.contains(fff))
            continue;
        r += fff + n->Campo + "|";
    }
    return r;
}

QList<RFicheroInforme> FicherosCalculados(const TCatalogoInforme& cat, int M) {
    QList<RFicheroInforme> r;
    QList<int> vistos;
    for (const TFilaCampo& c : cat.campos) {
        if (c.REL != "*" || c.FICENL != M || vistos.contains(c.FIC))
            continue;
        vistos << c.FIC;
        const TFilaFichero* f = cat.fichero(c.FIC);
        // A detail file is offered as its top master.
        for (int vueltas = 0; f && f->DET == "*" && vueltas < 10; ++vueltas)
            f = f->FICMAE ? cat.fichero(f->FICMAE) : nullptr;
        if (!f)
            continue;
        const int fic = f->COD;
        // Two details may climb to the same master, so the test is repeated on the file finally
        // reached.
        if (std::any_of(r.begin(), r.end(), [fic](const RFicheroInforme& x) { return x.FIC == fic; }))
            continue;
        r << RFicheroInforme{int(r.size() + 1), cat.nombre(fic), fic};
    }
    return r;
}

QList<const RCampos*> ColumnasOperacion(const RDatosInforme& d, int tipo) {
    QList<const RCampos*> r;
    for (const RCampos& c : d.Campos) {
        if (c.Borrado || c.TipoDato == 3)
            continue;
        if (tipo == 1 || (tipo == 2 && c.TipoCampo == 2) || ((tipo == 3 || tipo == 4) && numerico(c.TipoCampo)))
            r << &c;
    }
    return r;
}

int TipoCampoOperacion(int tipo) { return tipo == 1 ? 1 : tipo == 2 ? 2 : tipo == 3 ? 3 : tipo == 4 ? 14 : 0; }

RAccionTecla AccionTeclaReferencias(const QString& texto, int cursor, int tecla) {
    RAccionTecla r;
    // Braces are refused because a reference typed by hand would have no entry behind it in the
    // list of references.
    if (tecla == '\t' || tecla == '\r' || tecla == '{' || tecla == '}') {
        r.Descartar = true;
        return r;
    }
    if (tecla != '\b' && tecla != 127)
        return r;
    if (tecla == '\b' && cursor <= 0) {
        r.Descartar = true;
        return r;
    }
    // Inside a reference: scanning back from the caret meets "{" before "}".
    int abre = -1;
    for (int i = cursor - 1; i >= 0; --i) {
        if (texto[i] == '}')
            break;
        if (texto[i] == '{') {
            abre = i;
            break;
        }
    }
    // The caret may also touch a reference from outside. In "{A}+{B}", Backspace at 3 finds the
    // "{" at 0 and gives Desde 0, Hasta 3, Referencia "A"; Delete at 4 gives Desde 4, Hasta 7.
    if (abre < 0) {
        if (tecla == '\b' && cursor > 0 && texto[cursor - 1] == '}')
            abre = int(texto.lastIndexOf('{', cursor - 1));
        else if (tecla == 127 && cursor < texto.size() && texto[cursor] == '{')
            abre = cursor;
    }
    if (abre < 0)
        return r;
    const qsizetype cierra = texto.indexOf('}', abre);
    if (cierra < 0)
        return r;
    r.Desde = abre;
    r.Hasta = int(cierra + 1);
    r.Referencia = texto.mid(abre + 1, cierra - abre - 1);
    return r;
}

void BorrarReferencia(QList<RCamposFiltro>& refs, const QString& texto) {
    for (RCamposFiltro& r : refs)
        if (r.Texto == texto) {
            // Just the first match is emptied, so a second entry with the same text still serves
            // another occurrence in the condition.
            r = RCamposFiltro{};
            return;
        }
}
