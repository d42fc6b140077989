#include "reportgen/IntercambioInforme.h"

#include "reportgen/FuncionesGeneradorInformes.h"

#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <memory>

namespace {

constexpr qint64 kTamanoMaximo = 16 * 1024 * 1024;
constexpr int kProfundidadMaxima = 16;

void elemento(QXmlStreamWriter& w, const QString& n, const QString& v) { w.writeTextElement(n, v); }
void elemento(QXmlStreamWriter& w, const QString& n, int v) { w.writeTextElement(n, QString::number(v)); }

void escribirColumnaFiltros(QXmlStreamWriter& w, int numero, const QList<RFiltro>& filtros) {
    w.writeStartElement("Columna");
    elemento(w, "Numero", numero);
    w.writeStartElement("Filtros");
    for (const RFiltro& f : filtros)
        elemento(w, "Filtro", f.Texto.trimmed());
    w.writeEndElement();
    w.writeEndElement();
}

void escribirColumnaDetalle(QXmlStreamWriter& w, int numero, const QList<RFiltro>& filtros) {
    w.writeStartElement("Columna");
    elemento(w, "Numero", numero);
    for (const RFiltro& f : filtros) {
        QList<RCamposFiltro> refs;
        for (const RCamposFiltro& r : f.DatosFiltro)
            if (!r.Texto.trimmed().isEmpty())
                refs << r;
        if (refs.isEmpty())
            continue;
        w.writeStartElement("Filtro");
        for (const RCamposFiltro& r : refs) {
            w.writeStartElement("N_Campo");
            elemento(w, "Texto_SQL", r.Texto);
            elemento(w, "Campo", r.Campo);
            elemento(w, "Fichero", r.Fichero);
            elemento(w, "Cadena_Ficheros", r.CadenaFicheros);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

QList<RFiltro> guardables(const QList<RFiltro>& l) {
    QList<RFiltro> r;
    for (const RFiltro& f : l)
        if (!f.Borrado && !f.Texto.trimmed().isEmpty())
            r << f;
    return r;
}

// A small element tree of the document.
struct Nodo {
    QString nombre;
    QString texto;
    QList<std::shared_ptr<Nodo>> hijos;
    const Nodo* hijo(const QString& n) const {
        for (const auto& h : hijos)
            if (h->nombre == n)
                return h.get();
        return nullptr;
    }
    QList<const Nodo*> todos(const QString& n) const {
        QList<const Nodo*> r;
        for (const auto& h : hijos)
            if (h->nombre == n)
                r << h.get();
        return r;
    }
    QString valor(const QString& n) const {
        const Nodo* h = hijo(n);
        return h ? h->texto : QString();
    }
    int entero(const QString& n) const { return valor(n).trimmed().toInt(); }
};

std::shared_ptr<Nodo> leerDocumento(const QByteArray& xml, QString* error) {
    QXmlStreamReader r(xml);
    r.setNamespaceProcessing(true);
    std::shared_ptr<Nodo> raiz;
    QList<Nodo*> pila;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        switch (t) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            *error = "El fichero contiene declaraciones o entidades que no se admiten";
            return nullptr;
        case QXmlStreamReader::StartElement: {
            if (pila.size() >= kProfundidadMaxima) {
                *error = "El fichero no es un informe valido";
                return nullptr;
            }
            auto n = std::make_shared<Nodo>();
            n->nombre = r.name().toString();
            if (pila.isEmpty()) {
                if (raiz) {
                    *error = "El fichero no es un informe valido";
                    return nullptr;
                }
                raiz = n;
            } else {
                pila.last()->hijos << n;
            }
            pila << n.get();
            break;
        }
        case QXmlStreamReader::EndElement:
            pila.removeLast();
            break;
        case QXmlStreamReader::Characters:
            if (!pila.isEmpty())
                pila.last()->texto += r.text();
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !raiz) {
        *error = "El fichero no es un XML correcto: " + (r.hasError() ? r.errorString() : QString("vacío"));
        return nullptr;
    }
    return raiz;
}

} // namespace

QByteArray ExportarInformeXml(const RDatosInforme& d, const QString& aplicacion, int tipoGenerador) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.writeStartDocument("1.0", true);
    w.writeDefaultNamespace("Informe");
    w.writeStartElement("Informe");
    w.writeStartElement("Configuracion");
    elemento(w, "Aplicacion", aplicacion);
    elemento(w, "Tipo_generador", tipoGenerador);
    elemento(w, "Nombre", d.NombreInforme);
    elemento(w, "Titulo", d.Propiedades.Titulo);
    elemento(w, "Fichero", d.FicheroInforme);
    elemento(w, "Orientacion", d.Propiedades.Orientacion);
    elemento(w, "Tamaño_letra", d.Propiedades.TamanoLetra);
    elemento(w, "Interlineado", d.Propiedades.Interlineado);
    w.writeEndElement();
    QList<const RCampos*> vivas;
    for (const RCampos& c : d.Campos)
        if (!c.Borrado)
            vivas << &c;
    w.writeStartElement("Columnas");
    for (const RCampos* c : vivas) {
        w.writeStartElement("Columna");
        elemento(w, "Tipo_Dato", c->TipoDato);
        elemento(w, "Fichero", c->Fichero);
        elemento(w, "Campo", c->Campo);
        elemento(w, "Tipo", c->TipoCampo);
        elemento(w, "Descripcion_Campo", c->TxtCampo);
        elemento(w, "Tamaño", c->Tamano);
        elemento(w, "Longitud", c->Longitud);
        elemento(w, "Titulo", c->Titulo);
        elemento(w, "Posicion", c->Posicion);
        elemento(w, "Orden", c->Orden);
        elemento(w, "Operacion", c->Operacion);
        elemento(w, "Fichero_Sel_CCalculado", c->FicheroSeleccion);
        w.writeStartElement("Agrupaciones");
        for (int g = 1; g <= 4; ++g)
            elemento(w, "Grupo_" + QString::number(g), c->Grupo[g]);
        w.writeEndElement();
        w.writeStartElement("Totalizados");
        for (int t = 0; t <= 4; ++t)
            elemento(w, "Total_" + QString::number(t), c->Total[t]);
        w.writeEndElement();
        elemento(w, "Texto_Operacion", c->TextoOpCampos);
        elemento(w, "ID", c->ID);
        elemento(w, "Cadena_Ficheros", c->CadenaFicheros);
        w.writeEndElement();
    }
    w.writeEndElement();
    const QList<RFiltro> propios = guardables(d.Filtros);
    w.writeStartElement("Filtros");
    if (!propios.isEmpty())
        escribirColumnaFiltros(w, 0, propios);
    for (qsizetype i = 0; i < vivas.size(); ++i)
        if (vivas[i]->TipoDato == 2 && !guardables(vivas[i]->Filtros).isEmpty())
            escribirColumnaFiltros(w, int(i + 1), guardables(vivas[i]->Filtros));
    w.writeEndElement();
    w.writeStartElement("Filtros_Detalle");
    if (!propios.isEmpty())
        escribirColumnaDetalle(w, 0, propios);
    for (qsizetype i = 0; i < vivas.size(); ++i)
        if (vivas[i]->TipoDato == 2 && !guardables(vivas[i]->Filtros).isEmpty())
            escribirColumnaDetalle(w, int(i + 1), guardables(vivas[i]->Filtros));
    w.writeEndElement();
    w.writeStartElement("Operaciones_Campos");
    for (qsizetype i = 0; i < vivas.size(); ++i) {
        if (vivas[i]->TipoDato != 3 || vivas[i]->DetalleIDOperacion.isEmpty())
            continue;
        w.writeStartElement("Columna");
        elemento(w, "Numero", int(i + 1));
        for (const RIDOperacion& o : vivas[i]->DetalleIDOperacion) {
            w.writeStartElement("Linea");
            elemento(w, "Texto", o.Texto);
            elemento(w, "ID", o.ID);
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool ImportarInformeXml(const QByteArray& xml, RDatosInforme& d, const QString& aplicacion,
                        int tipoGenerador, QString* error) {
    QString e;
    auto fallo = [&](const QString& m) {
        if (error)
            *error = m;
        return false;
    };
    const auto raiz = leerDocumento(xml, &e);
    if (!raiz)
        return fallo(e);
    if (raiz->nombre != "Informe")
        return fallo("El fichero no es un informe valido");
    const Nodo* conf = raiz->hijo("Configuracion");
    if (!conf)
        return fallo("No existe configuración del informe");
    if (conf->valor("Aplicacion") != aplicacion)
        return fallo("El informe seleccionado no pertenede a esta aplicación");
    if (tipoGenerador < conf->entero("Tipo_generador"))
        return fallo("El informe seleccionado no se puede importar. Es de una versión superior del generador de informes");

    RDatosInforme n = d; // the definition changes only when the whole file was read
    n.Propiedades.Titulo = conf->valor("Titulo");
    n.FicheroInforme = conf->entero("Fichero");
    n.Propiedades.Orientacion = conf->entero("Orientacion");
    n.Propiedades.TamanoLetra = conf->entero("Tamaño_letra");
    n.Propiedades.Interlineado = conf->entero("Interlineado");
    AsignarTamanosInforme(n);
    n.Campos.clear();
    n.NCampos = 0;
    n.Filtros.clear();
    n.NFiltros = 0;
    // Filter lines and their references by column number.
    QHash<int, QList<RFiltro>> filtros;
    if (const Nodo* s = raiz->hijo("Filtros"))
        for (const Nodo* col : s->todos("Columna")) {
            if (!col->hijo("Numero"))
                continue;
            QList<RFiltro>& l = filtros[col->entero("Numero")];
            if (const Nodo* f = col->hijo("Filtros"))
                for (const Nodo* x : f->todos("Filtro"))
                    l << RFiltro{x->texto, false, {}};
        }
    if (const Nodo* s = raiz->hijo("Filtros_Detalle"))
        for (const Nodo* col : s->todos("Columna")) {
            if (!col->hijo("Numero"))
                continue;
            QList<RFiltro>& l = filtros[col->entero("Numero")];
            int k = 0;
            for (const Nodo* f : col->todos("Filtro")) {
                if (k >= l.size())
                    return fallo("El fichero no es un informe valido: referencias sin filtro");
                for (const Nodo* c : f->todos("N_Campo"))
                    l[k].DatosFiltro << RCamposFiltro{c->valor("Texto_SQL"), c->valor("Campo"), c->entero("Fichero"),
                                                      c->valor("Cadena_Ficheros")};
                ++k;
            }
        }
    QHash<int, QList<RIDOperacion>> ops;
    if (const Nodo* s = raiz->hijo("Operaciones_Campos"))
        for (const Nodo* col : s->todos("Columna")) {
            const int num = col->entero("Numero");
            if (!col->hijo("Numero") || num == 0)
                continue;
            for (const Nodo* l : col->todos("Linea"))
                ops[num] << RIDOperacion{l->valor("Texto"), l->entero("ID")};
        }
    int numero = 0;
    if (const Nodo* s = raiz->hijo("Columnas"))
        for (const Nodo* x : s->todos("Columna")) {
            ++numero;
            RCampos c;
            c.TipoDato = x->entero("Tipo_Dato");
            c.Fichero = x->entero("Fichero");
            c.Campo = x->valor("Campo");
            c.TipoCampo = x->entero("Tipo");
            c.TxtCampo = x->valor("Descripcion_Campo");
            c.Tamano = x->entero("Tamaño");
            c.Longitud = x->entero("Longitud");
            c.Titulo = x->valor("Titulo");
            c.Posicion = x->entero("Posicion");
            c.Orden = x->entero("Orden");
            c.Operacion = x->entero("Operacion");
            c.FicheroSeleccion = x->entero("Fichero_Sel_CCalculado");
            if (const Nodo* g = x->hijo("Agrupaciones"))
                for (int k = 1; k <= 4; ++k)
                    c.Grupo[k] = g->valor("Grupo_" + QString::number(k)).trimmed();
            if (const Nodo* t = x->hijo("Totalizados"))
                for (int k = 0; k <= 4; ++k)
                    c.Total[k] = t->valor("Total_" + QString::number(k)).trimmed();
            c.TextoOpCampos = x->valor("Texto_Operacion");
            c.ID = x->entero("ID");
            c.CadenaFicheros = x->valor("Cadena_Ficheros");
            c.NColumna = numero;
            if (c.TipoDato < 1 || c.TipoDato > 3)
                return fallo(QString("El fichero no es un informe valido: columna %1 de tipo desconocido").arg(numero));
            c.Filtros = filtros.value(numero);
            c.DetalleIDOperacion = ops.value(numero);
            AnadirColumna(n, c);
        }
    for (const RFiltro& f : filtros.value(0))
        AnadirFiltro(n, f);
    // Only the files this program offers for reports (and their related
    // files) may be named: an exchange file is outside data.
    if (QString motivo; !ComprobarFicherosInforme(n, &motivo))
        return fallo("El informe no se ha importado. " + motivo);
    n.Modificado = true;
    d = n;
    return true;
}

bool ExportarInformeFichero(const RDatosInforme& d, const QString& ruta, const QString& aplicacion,
                            int tipoGenerador, QString* error) {
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(ExportarInformeXml(d, aplicacion, tipoGenerador)) < 0 ||
        !f.commit()) {
        if (error)
            *error = "No se puede escribir el fichero " + ruta + ": " + f.errorString();
        return false;
    }
    return true;
}

bool ImportarInformeFichero(const QString& ruta, RDatosInforme& d, const QString& aplicacion,
                            int tipoGenerador, QString* error) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error)
            *error = "No se puede leer el fichero " + ruta;
        return false;
    }
    if (f.size() > kTamanoMaximo) {
        if (error)
            *error = "El fichero no es un informe valido: demasiado grande";
        return false;
    }
    return ImportarInformeXml(f.readAll(), d, aplicacion, tipoGenerador, error);
}
