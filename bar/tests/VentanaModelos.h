#pragma once
// The sample window of the bar's tests over file 5 of the test catalogue
// (year, company, period; name, amount, date, active flag), its detail
// lines in file 8 (year, company, line; amount) and the audit file of the
// common set.

#include "bar/LogicaBarra.h"

#include "controls/LogicaEntrada.h"
#include "data/AccesoDatos.h"
#include "data/Catalogo.h"
#include "data/ErrorDatos.h"

#include <QObject>

#include <memory>
#include <vector>

namespace pruebas {

// A sample window of file 5 (year, company, period; name, amount, date,
// active flag): its fields as the bar sees them.
struct VentanaModelos {
    VentanaModelos() { Montar(); }
    TLogicaBarra barra{1};
    std::vector<std::unique_ptr<TLogicaEntrada>> campos;
    TLogicaEntrada *ano, *emp, *per, *nom, *imp, *fec, *act;
    QStringList registro;

    TLogicaEntrada* Campo(const QString& field, TEntradaTipo tipo, TTipoEntrada te = TTipoEntrada::TeEdit) {
        auto c = std::make_unique<TLogicaEntrada>();
        c->Barra = 1;
        c->Field = field;
        c->SetTipoEntrada(te);
        c->SetTipo(tipo);
        c->LocalizadorBarra = [this](int n) -> TBarraControles* { return n == 1 ? &barra : nullptr; };
        QObject::connect(c.get(), &TLogicaEntrada::PideFoco, [this, field] { registro << "Foco " + field; });
        barra.AnadirControl(c.get());
        campos.push_back(std::move(c));
        return campos.back().get();
    }

    void Montar() {
        ano = Campo("ANO", TEntradaTipo::Entero);
        emp = Campo("EMP", TEntradaTipo::Entero);
        per = Campo("PER", TEntradaTipo::Texto);
        nom = Campo("NOM", TEntradaTipo::Texto);
        imp = Campo("IMP", TEntradaTipo::Importe);
        fec = Campo("FEC", TEntradaTipo::Fecha);
        act = Campo("ACT", TEntradaTipo::Texto, TTipoEntrada::TeCheck);
        barra.Fichero = 5;
        barra.SetCampoClave(1, ano);
        barra.SetCampoClave(2, emp);
        barra.SetCampoClave(3, per);
        barra.CampoFoco = nom;
        barra.OnAntesdeLeer = [this](bool&) { registro << "OnAntesdeLeer"; };
        barra.OnDespuesdeLeer = [this] { registro << "OnDespuesdeLeer"; };
        barra.OnNuevo = [this] { registro << "OnNuevo"; };
    }

    // The user types into a field and leaves it.
    static void Teclear(TLogicaEntrada* c, const QString& texto) {
        c->Entrar();
        c->EdicionCambiada(texto);
        c->Salir();
    }

    // The keys of year 2025, company 3 and period `per` typed, the record
    // read, the events logged so far forgotten.
    void Abrir(const QString& p) {
        Teclear(ano, "2025");
        Teclear(emp, "3");
        Teclear(per, p);
        registro.clear();
    }
};

// The lines of the master on screen as the save sees them: they replace
// the lines of file 8 stored under the master's year and company. Fallar
// makes the store throw after `fallarTras` lines were written.
struct TLineasPrueba : TDetalleBarra {
    QList<double> importes;
    int fallarTras = -1;
    void GrabarDetalle(TAccesoDatos& datos, const QVariantList& m) override {
        datos.BorrarRegistro(8, {m[0], m[1]});
        for (int i = 0; i < importes.size(); ++i) {
            if (i == fallarTras)
                throw TErrorDatos(TErrorDatos::Tipo::Motor, "Fallo forzado en las líneas");
            datos.AltaRegistroValores(8, {m[0], m[1], i + 1}, {"IMP"}, {importes[i]});
        }
    }
    void BorrarDetalle(TAccesoDatos& datos, const QVariantList& m) override {
        datos.BorrarRegistro(8, {m[0], m[1]});
    }
};

// The lines of a period (file 10) under the masters of file 5: client
// (looked up in file 1), kind (an option of a list), amount and a note that
// no control of the windows shows; a local working table when `temporal`.
inline void AnadirLineasPeriodo(TCatalogo& c, bool temporal = false) {
    c.AnadirFichero(10, temporal, "Lineas del periodo");
    c.AnadirCampo(10, "ANO", 2, 0, true);
    c.AnadirCampo(10, "EMP", 2, 0, true);
    c.AnadirCampo(10, "PER", 1, 2, true);
    c.AnadirCampo(10, "LIN", 2, 0, true);
    c.AnadirCampo(10, "CLI", 2, 0, false);
    c.AnadirCampo(10, "IMP", 14, 0, false);
    c.AnadirCampo(10, "NOTA", 11, 0, false);
    c.AnadirCampo(10, "TIP", 2, 0, false);
}

// The audit file of the common set, as the common catalogue defines it.
inline void AnadirFicheroAuditoria(TCatalogo& c) {
    c.AnadirFichero(45015, false, "Registro de operaciones");
    c.AnadirCampo(45015, "COD", 2, 0, true);
    c.AnadirCampo(45015, "FEC", 4, 0, false);
    c.AnadirCampo(45015, "HOR", 2, 0, false);
    c.AnadirCampo(45015, "USU", 2, 0, false);
    c.AnadirCampo(45015, "BDAT", 1, 6, false);
    c.AnadirCampo(45015, "OPE", 2, 0, false);
    c.AnadirCampo(45015, "APL", 1, 6, false);
    c.AnadirCampo(45015, "FIC", 2, 0, false);
    for (int k = 1; k <= 6; ++k)
        c.AnadirCampo(45015, QString("CLA%1").arg(k), 1, 40, false);
}

// The users and the per-file rights of the common set.
inline void AnadirFicherosDerechos(TCatalogo& c) {
    c.AnadirFichero(45002, false, "Usuarios");
    c.AnadirCampo(45002, "USU", 2, 0, true);
    c.AnadirCampo(45002, "NOM", 1, 40, false);
    c.AnadirFichero(45013, false, "Derechos por fichero");
    c.AnadirCampo(45013, "USU", 2, 0, true);
    c.AnadirCampo(45013, "PRO", 1, 6, true);
    c.AnadirCampo(45013, "FIC", 2, 0, true);
    c.AnadirCampo(45013, "GRA", 1, 1, false);
    c.AnadirCampo(45013, "BOR", 1, 1, false);
}

} // namespace pruebas
