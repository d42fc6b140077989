// The bar's grid: its request (columns, keys, key filter, extra filter and
// order), the narrowing to the leading keys and the click on a row.

#include "bar/LogicaBarra.h"
#include "bar/ModeloGrid.h"
#include "bar/ModeloLineas.h"

#include "app/Mensajes.h"
#include "common/Numeros.h"
#include "data/ErrorDatos.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "data/Cursor.h"
#include "data/FicherosMemoria.h"
#include "data/TablaFicheros.h"

namespace {

bool EsColumnaConsulta(const QString& campo) { return campo.contains(u'_'); }

// The plain name a lookup column travels under in the statement.
QString AliasColumna(int i) { return QStringLiteral("CONSULTA%1").arg(i + 1); }

} // namespace

QString TLogicaBarra::ConvertirColumnasMemoria() {
    QStringList codigos;
    for (int i = 0; i < ColumnasGrid.size(); ++i) {
        if (!EsColumnaConsulta(ColumnasGrid[i]))
            continue;
        const QStringList partes = ColumnasGrid[i].split(u'_');
        bool numero = false;
        const int fichero = partes.size() >= 3 ? partes[1].toInt(&numero) : 0;
        if (!numero || fichero < 900 || fichero > 950 || partes[2].isEmpty())
            continue;
        codigos << QStringLiteral("%1,C(%2-%3)").arg(i).arg(fichero).arg(partes[0]);
        ColumnasGrid[i] = partes[2];
    }
    return codigos.join(u',');
}

TPeticionConsulta TLogicaBarra::PeticionGrid(int claves) const {
    TPeticionConsulta p;
    QStringList items;
    for (const QString& c : ColumnasGrid)
        if (!EsColumnaConsulta(c) && !items.contains(c))
            items << c;
    // Every key is selected, shown or not, so that a row can be read back.
    for (int k = 1; k <= NumeroClaves(); ++k) {
        const QString& f = CampoClave(k)->Field;
        if (!f.isEmpty() && !items.contains(f))
            items << f;
    }
    for (int i = 0; i < ColumnasGrid.size(); ++i)
        if (EsColumnaConsulta(ColumnasGrid[i]))
            items << ColumnasGrid[i] + QStringLiteral(" AS ") + AliasColumna(i);
    p.campos = items.join(u',');
    if (ColumnaOrdenacion >= 1 && ColumnaOrdenacion <= ColumnasGrid.size())
        p.orden = ColumnasGrid[ColumnaOrdenacion - 1];
    if (!OrdenGrid.isEmpty())
        p.orden = OrdenGrid;
    p.opciones = Descendente ? 1 : 0;
    const int n = NumeroClaves();
    if (claves < 0) {
        // First form: a bar of several keys starts empty until its first key
        // is typed.
        if (n >= 2) {
            const TLogicaEntrada* c = CampoClave(1);
            const TEntradaTipo t = c->Tipo();
            if (t == TEntradaTipo::Texto || t == TEntradaTipo::NIF || t == TEntradaTipo::email)
                p.condiciones << TCondicion::Igual(c->Field, QString());
            else if (t == TEntradaTipo::Entero)
                p.condiciones << TCondicion::Igual(c->Field, 0);
        }
    } else if (!VisualizarTodos) {
        for (int k = 1; k <= claves && k < n && k <= 4; ++k) {
            const TLogicaEntrada* c = CampoClave(k);
            p.condiciones << TCondicion::Igual(c->Field, c->Valor());
        }
    }
    return p;
}

void TLogicaBarra::AbrirGrid(const QList<TCondicion>& filtroClaves) {
    filtroClaves_ = filtroClaves;
    TPeticionConsulta p = PeticionGrid(0);
    p.condiciones = filtroClaves_ + filtroExtra_;
    const TFicheroAbierto* f = Datos().Tabla().Fichero(Fichero);
    if (f && f->memoria) {
        // A table in memory: the grid shows its own rows, narrowed and
        // sorted on their values (lookup columns are not joined there).
        QStringList campos, orden;
        for (const QString& c : p.campos.split(u','))
            if (!c.contains(QLatin1String(" AS ")))
                campos << c;
        for (const QString& c : p.orden.split(u',', Qt::SkipEmptyParts))
            if (!EsColumnaConsulta(c))
                orden << c;
        modelo_->Abrir(std::make_unique<TFilasPaginadas>(
            campos, FilasMemoria(*f, campos, orden, Descendente, p.condiciones)));
    } else {
        modelo_->Abrir(std::make_unique<TFilasPaginadas>(Datos(), Fichero, p, false));
    }
    for (int i = 0; i < ColumnasGrid.size(); ++i)
        if (EsColumnaConsulta(ColumnasGrid[i]))
            modelo_->RenombrarCampo(AliasColumna(i), ColumnasGrid[i]);
    modelo_->PonerColumnas(ColumnasGrid, TitulosGrid);
}

void TLogicaBarra::ReabrirGrid() {
    if (TieneGrid && Fichero != 0)
        AbrirGrid(filtroClaves_);
}

void TLogicaBarra::ActualizarGrid() {
    if (!TieneGrid || Fichero == 0)
        return;
    filtroExtra_.clear();
    AbrirGrid(PeticionGrid(NumeroClaves()).condiciones);
}

void TLogicaBarra::AnadirFiltroTabla(const QList<TCondicion>& filtro) {
    filtroExtra_ = filtro;
    if (TieneGrid && Fichero != 0)
        AbrirGrid(filtroClaves_);
}

void TLogicaBarra::AcotarFichero(int n) {
    if (n == 1 && VisualizarTodos) {
        filtroExtra_.clear();
        AbrirGrid({});
        return;
    }
    filtroExtra_.clear();
    AbrirGrid(PeticionGrid(n).condiciones);
}

void TLogicaBarra::EntradaenGrid(int fila) {
    CerrarBarrasFlotantes();
    const int n = NumeroClaves();
    if (n == 0) {
        Aviso(QStringLiteral("Error en el diseño del componente. No asignada propiedad CampoClavePrimera"));
        return;
    }
    // A detail bar's grid shows its lines: the line's number goes into its
    // key and the line is read; the master's keys are already there.
    auto valor = [&](const QString& campo) {
        return modeloLineas_ && NumeroDetalle() > 0 ? modeloLineas_->Valor(fila, campo) : modelo_->Valor(fila, campo);
    };
    const QVariant primera = valor(CampoClave(1)->Field);
    if (!primera.isValid() || primera.isNull())
        return;
    // Over unsaved edits the row of the record shown is already on screen
    // (reading it again would drop them), and any other row asks first.
    bool mismaFila = clavesLeidas_.size() == n;
    for (int k = 1; mismaFila && k <= n; ++k)
        mismaFila = valor(CampoClave(k)->Field).toString().trimmed() ==
                    clavesLeidas_[k - 1].toString().trimmed();
    if (mismaFila && HayModificacion.EnRegistro() && TipoBarra == TiposdeBarra::TbMaestro &&
        NumeroDetalle() == 0)
        return;
    if (!mismaFila && !ConfirmarPasoRegistro()) {
        // The grid goes back to the row of the record kept on screen.
        emit EstadoCambiado();
        return;
    }
    for (int k = 1; k <= n; ++k)
        if (NumeroDetalle() == 0 || CampoClave(k)->Barra == tag_)
            CampoClave(k)->SetValor(valor(CampoClave(k)->Field));
    SalidaCampoClave(n, this);
    if (CampoFoco)
        CampoFoco->Foco();
}

// --- Stepping through the file --------------------------------------------

void TLogicaBarra::PasarRegistro(bool siguiente) {
    TLogicaEntrada* clave = CampoClave(1);
    if (!clave || Fichero == 0 || clave->Field.isEmpty() || !ConfirmarPasoRegistro())
        return;
    TPeticionConsulta p;
    p.campos = clave->Field;
    p.orden = clave->Field;
    p.opciones = siguiente ? 0 : 1; // descending for the previous one
    const QVariant actual = clave->Valor();
    if (!clave->Text().isEmpty() && VarianteConValor(actual))
        p.condiciones = {TCondicion::Comparar(clave->Field, siguiente ? TOperador::Mayor : TOperador::Menor, actual)};
    QVariant valor;
    try {
        auto q = Datos().AbrirCursor(Fichero, p);
        if (!q || !q->next())
            return;
        valor = q->value(0);
    } catch (const TErrorDatos& e) {
        Aviso(kLecturaFallida, e.mensaje());
        return;
    }
    PonerClave(1, valor);
    SalidaCampoClave(1, this);
}

void TLogicaBarra::RegistroAnterior() { PasarRegistro(false); }
void TLogicaBarra::RegistroSiguiente() { PasarRegistro(true); }
