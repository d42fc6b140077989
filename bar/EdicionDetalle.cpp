// The detail bars of a master: each edits, in its fields, one line of the
// lines its master holds for it (TDetalleLineas). Leaving the line's last
// key reads the line or prepares a new one; leaving any other of its fields
// stores the whole line in the lines, and leaving the field marked
// UltimoDetalle starts the next line. Nothing reaches the database until the
// master is saved.

#include "bar/DetalleBarra.h"
#include "bar/LogicaBarra.h"
#include "bar/ModeloLineas.h"

#include "app/Mensajes.h"
#include "common/Numeros.h"
#include "common/Textos.h"
#include "controls/LogicaImagen.h"
#include "platform/Cp1252.h"

void TLogicaBarra::RelacionarDetalle(int n, TLogicaBarra* detalle, TDetalleLineas* lineas) {
    if (n < 1 || n > 6 || !detalle)
        return;
    Detalles[size_t(n - 1)] = lineas;
    BarrasRelacionadas[size_t(n - 1)] = detalle;
    detalle->TipoBarra = TiposdeBarra(int(TiposdeBarra::Detalle1) + n - 1);
    detalle->BarraRelacionada1 = this;
    if (!detalle->Acceso)
        detalle->Acceso = Acceso;
    if (!detalle->modeloLineas_)
        detalle->modeloLineas_ = new TModeloLineas(detalle);
    detalle->modeloLineas_->Asignar(lineas ? &lineas->Lineas : nullptr);
    // The detail bar's Save saves the master with its lines; its Delete
    // removes the line on screen from the lines.
    detalle->Grabacion = [this] { return Grabacion ? Grabacion() : false; };
    detalle->BorrarLinea = [detalle] {
        TDetalleLineas* d = detalle->LineasDetalle();
        const int claves = detalle->NumeroClaves();
        if (d && claves > 0 && d->BorrarLinea(detalle->CampoClave(claves)->Valor().toInt()))
            detalle->RefrescarLineas();
    };
}

namespace {

// The lines of detail n (1..6) among a master's details; null for another
// number or a detail that holds no lines.
TDetalleLineas* Lineas(const std::array<TDetalleBarra*, 6>& detalles, int n) {
    return n >= 1 && n <= 6 ? dynamic_cast<TDetalleLineas*>(detalles[size_t(n - 1)]) : nullptr;
}

} // namespace

int TLogicaBarra::NumeroDetalle() const {
    const int t = int(TipoBarra) - int(TiposdeBarra::Detalle1) + 1;
    return t >= 1 && t <= 6 ? t : 0;
}

TDetalleLineas* TLogicaBarra::LineasDetalle() const {
    return BarraRelacionada1 ? Lineas(BarraRelacionada1->Detalles, NumeroDetalle()) : nullptr;
}

void TLogicaBarra::EnlazarCamposDetalle() {
    // The keys read the line when left; the other fields store it.
    for (TLogicaEntrada* c : controles_) {
        if (EsClave(c))
            continue;
        c->TipodeBarra = TiposdeAcceso::Detalle;
        c->OnSalidaDetalle = [this](QObject* sender, bool como) { SalidaCampoDetalle(sender, como); };
    }
    for (const TCampoMemo& m : memos_)
        if (m.Enlazado && m.EnlazarSalida)
            m.EnlazarSalida(
                [this](QObject* sender, bool como) { SalidaCampoDetalle(sender, como); });
    // The lines stage and store the attachments of the line's fields.
    TDetalleLineas* d = LineasDetalle();
    for (const TCampoAdjunto& a : adjuntos_) {
        TLogicaImagen* i = a.Logica();
        if (!d || !i)
            continue;
        if (!d->CamposAdjunto.contains(i->Field))
            d->CamposAdjunto << i->Field;
        if (d->RutaImagenes.isEmpty() && d->RutaTemporales.isEmpty()) {
            d->CodigoSet = i->BDatos;
            d->RutaImagenes = i->RutaImagenes;
            d->RutaTemporales = i->RutaTemporales;
        }
    }
}

void TLogicaBarra::LeerAdjuntosLinea() {
    TDetalleLineas* d = LineasDetalle();
    const int n = NumeroClaves();
    if (!d || n == 0 || d->RutaTemporales.isEmpty())
        return;
    const int linea = CampoClave(n)->Valor().toInt();
    for (const TCampoAdjunto& a : adjuntos_)
        if (TLogicaImagen* i = a.Logica()) {
            i->ImgDetalle = true;
            i->tRuta = d->RutaTemporales;
            i->tFichero = linea > 0 ? d->NombreAdjunto(i->Field, linea) : QString();
            i->ClaveDetalle = i->tFichero;
            if (i->tFichero.isEmpty())
                i->Inicializar();
            else
                i->CargarImagen();
            if (a.Mostrar)
                a.Mostrar();
        }
}

void TLogicaBarra::RefrescarLineas() {
    if (modeloLineas_)
        modeloLineas_->Mostrar(ColumnasGrid, TitulosGrid);
    emit LineasCambiadas();
}

int TLogicaBarra::SiguienteLineaDetalle() {
    TDetalleLineas* d = LineasDetalle();
    return d ? d->SiguienteLinea() : 1;
}

void TLogicaBarra::LecturaDetalle() {
    bool noLeer = false;
    if (OnAntesdeLeer)
        OnAntesdeLeer(noLeer);
    if (noLeer)
        return;
    const QVariantList v = ValoresClave();
    const int n = NumeroClaves();
    TDetalleLineas* d = LineasDetalle();
    const int linea = n > 0 ? v.last().toInt() : 0;
    const bool encontrada = d && linea > 0 && d->ExisteLinea(linea);
    Insertar = !encontrada;
    if (!encontrada) {
        Inicializar(false, false);
        FilaGrid = -1;
        for (int k = 1; k <= n; ++k) {
            TLogicaEntrada* c = CampoClave(k);
            if (c->Barra != tag_)
                continue;
            if (c->Ceros && VarianteConValor(v[k - 1]))
                c->SetText(EnteroConCeros(v[k - 1].toInt(), c->LongitudEdit));
            else
                c->SetValor(v[k - 1]);
        }
        GrabarActivo = true;
    } else {
        // A stored account is shown as it is, not checked again.
        const bool desactivados = DesactivarEventosFlag, leyendo = EstaLeyendoFlag;
        DesactivarEventosFlag = EstaLeyendoFlag = true;
        LlenarControles([d, linea](const QString& campo) { return d->Valor(linea, campo); });
        DesactivarEventosFlag = desactivados;
        EstaLeyendoFlag = leyendo;
        GrabarActivo = BorrarActivo = true;
        if (modeloLineas_ && d)
            FilaGrid = modeloLineas_->Localizar(d->CampoLinea(), linea);
    }
    LeerAdjuntosLinea();
    if (CampoFoco)
        CampoFoco->Foco();
    if (OnDespuesdeLeer)
        OnDespuesdeLeer();
    emit EstadoCambiado();
}

void TLogicaBarra::SalidaCampoDetalle(QObject* sender, bool como) {
    // A line being read or cleared is not stored again.
    if (EstaLeyendoFlag || DesactivarEventosFlag)
        return;
    TDetalleLineas* d = LineasDetalle();
    const int n = NumeroClaves();
    if (!d || n == 0)
        return;
    for (int k = 1; k <= n; ++k)
        if (CampoClave(k)->Text().trimmed().isEmpty())
            return;
    if (ObligatorioVacio())
        return;
    bool noGrabar = false;
    if (OnAntesdeGrabar)
        OnAntesdeGrabar(noGrabar);
    if (noGrabar)
        return;
    const int linea = CampoClave(n)->Valor().toInt();
    if (linea <= 0)
        return;
    TLogicaEntrada* origen = nullptr;
    for (TLogicaEntrada* c : controles_)
        if (c->Emisor() == sender)
            origen = c;
    const TCampoMemo* otro = nullptr;
    for (const TCampoMemo& m : memos_)
        if (m.Emisor && m.Emisor == sender)
            otro = &m;
    const bool cambiado =
        origen ? origen->Cambiado() : !otro || !otro->Cambiado || otro->Cambiado();
    const bool ultimo =
        origen ? origen->UltimoDetalle : otro && otro->UltimoDetalle && otro->UltimoDetalle();
    // Passing through the fields of a new line without typing in them (or
    // clicking elsewhere) adds no empty line.
    const bool existe = d->ExisteLinea(linea);
    if (!existe && como && !cambiado)
        return;
    QStringList campos;
    QVariantList valores;
    ValoresGrabar(campos, valores);
    bool cambio = true;
    const bool hecho = existe ? d->ModificarLinea(linea, campos, valores, &cambio)
                              : d->InsertarLinea(linea, campos, valores);
    if (!hecho)
        return;
    // A new attachment of the line goes to its working copy.
    if (SalidaImagen)
        for (const TCampoAdjunto& a : adjuntos_)
            if (TLogicaImagen* i = a.Logica(); i && i->Modificado && !i->GrabarImagen())
                Aviso(QString::fromUtf8(kAdjuntoLineaNoGrabado), i->Fichero());
    Insertar = false;
    GrabarActivo = BorrarActivo = true;
    // A stored line left as it was (its field visited, the window's output
    // taking the focus) is no edit of the record: only a change asks later.
    if (cambio) {
        HayModificacion = true;
        if (BarraRelacionada1)
            BarraRelacionada1->HayModificacion = true;
    }
    RefrescarLineas();
    if (modeloLineas_)
        FilaGrid = modeloLineas_->Localizar(d->CampoLinea(), linea);
    emit EstadoCambiado();
    if (como && ultimo)
        NuevoDetalle(true);
}

void TLogicaBarra::NuevoDetalle(bool colocarFoco) {
    const QVariantList v = ValoresClave();
    const int n = NumeroClaves();
    Inicializar(false, false);
    if (OnNuevo)
        OnNuevo();
    for (int k = 1; k < n; ++k)
        if (CampoClave(k)->Barra == tag_)
            PonerClave(k, v[k - 1]);
    if (Ultimo && n >= 1)
        ProponerCodigo(n);
    LeerAdjuntosLinea();
    GrabarActivo = n >= 1;
    FilaGrid = -1;
    emit EstadoCambiado();
    if (colocarFoco)
        SituarFoco();
}

// --- The lines by code ------------------------------------------------------------

namespace {

// The values of a composite text converted by the types of the lines'
// fields (`indice` gives the field of value i); false when a real does not
// read.
bool ConvertirValores(const TDetalleLineas& d, const QString& texto, const std::function<int(int)>& indice,
                      QVariantList& valores) {
    valores.clear();
    const QStringList partes = texto.split(platform::kSeparador);
    for (int i = 0; i < partes.size(); ++i) {
        bool ok = true;
        valores << d.Convertir(indice(i), partes[i], ok);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool TLogicaBarra::InsertarRegistroDetalle(int numeroDetalle, const QString& clave) {
    TDetalleLineas* d = Lineas(Detalles, numeroDetalle);
    QVariantList k;
    return d && ConvertirValores(*d, clave, [](int i) { return i; }, k) && d->InsertarClave(k);
}

bool TLogicaBarra::AsignarCamposDetalle(int numeroDetalle, const QString& clave, const QString& campos,
                                        const QString& valores) {
    TDetalleLineas* d = Lineas(Detalles, numeroDetalle);
    QVariantList k, v;
    QStringList nombres;
    for (const QString& c : campos.split(u','))
        nombres << c.trimmed();
    if (!d || !ConvertirValores(*d, clave, [](int i) { return i; }, k))
        return false;
    if (!ConvertirValores(*d, valores, [&](int i) { return d->Lineas.IndiceCampo(nombres.value(i)); }, v))
        return false;
    return d->AsignarCampos(k, nombres, v);
}

bool TLogicaBarra::BorrarRegistroDetalle(int numeroDetalle, const QString& clave) {
    TDetalleLineas* d = Lineas(Detalles, numeroDetalle);
    QVariantList k;
    return d && ConvertirValores(*d, clave, [](int i) { return i; }, k) && d->BorrarClave(k);
}

void TLogicaBarra::BorrarTemporal(int numeroDetalle) {
    if (numeroDetalle < 1 || numeroDetalle > 6)
        return;
    if (TDetalleBarra* d = Detalles[size_t(numeroDetalle - 1)])
        d->Vaciar();
    if (TLogicaBarra* b = BarrasRelacionadas[size_t(numeroDetalle - 1)])
        b->RefrescarLineas();
}
