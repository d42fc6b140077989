#pragma once
// The lists the list tests run: the companies list of the companies window
// and the error list of an agency file.

#include "reports/Informe.h"
#include "reports/tests/EntornoInforme.h"

#include "platform/ClientDataSet.h"

namespace pruebas {

inline const QStringList kProvincias = {"MADRID", "TOLEDO", "ÁVILA"};

inline void LlenarEmpresas(pruebas::TEntornoInforme& e, int n) {
    for (int i = 1; i <= n; ++i)
        ASSERT_NO_FATAL_FAILURE(e.Anadir({i, QString("B%1").arg(i, 8, 10, QChar('0')),
                                          QString("EMPRESA %1 S.L.").arg(i),
                                          QString("POBLACION %1").arg(i % 7),
                                          kProvincias[i % 3]}));
}

// The companies list of the companies window: by province, with the count
// of each province and of the whole list.
inline void ListaEmpresas(TInforme& i) {
    i.Fichero = 1;
    i.Titulo = "Listado de empresas";
    i.Cabecera = {"{1}1{4}PRO{5}Provincia{7}1{9}1{3}1",
                  "{1}1{4}COD{5}Código{7}1{8}5{9}2",
                  "{1}1{4}NIF{5}N.I.F.{7}70{9}1",
                  "{1}1{4}COMPLE{5}Nombre fiscal{7}200{9}1",
                  "{1}1{4}POB{5}Población{7}560{9}1"};
    i.SiLineasGrupos = true;
    i.Inicializar();
    i.Linea1 = "Empresas de la asesoría";
}

// An error list of an agency file, as an in-memory dataset.
inline void LlenarErrores(TClientDataSet& ds) {
    ds.FieldDefs = {{"MOD", platform::ftInteger, 0}, {"REG", platform::ftString, 20},
                    {"CAMPO", platform::ftString, 20}, {"MENSAJE", platform::ftString, 80},
                    {"IMPORTE", platform::ftFloat, 0}};
    ASSERT_TRUE(ds.CreateDataSet());
    struct Fila {
        int mod;
        const char* reg;
        const char* campo;
        const char* mensaje;
        double importe;
    };
    const Fila filas[] = {
        {303, "Registro 1", "Casilla 01", "Base imponible sin tipo", 1234.56},
        {303, "Registro 1", "Casilla 27", "Cuota negativa", -200.10},
        {303, "Registro 2", "IBAN", "Cuenta no válida", 0},
        {111, "Registro 1", "N.I.F.", "N.I.F. del perceptor no válido \"X'1\"", 950.00},
        {111, "Registro 3", "Casilla 03", "Retenciones mayores que la base", 10.5},
    };
    for (const Fila& f : filas) {
        ds.Append();
        ds.FieldByName("MOD").SetValue(f.mod);
        ds.FieldByName("REG").SetValue(QString::fromUtf8(f.reg));
        ds.FieldByName("CAMPO").SetValue(QString::fromUtf8(f.campo));
        ds.FieldByName("MENSAJE").SetValue(QString::fromUtf8(f.mensaje));
        ds.FieldByName("IMPORTE").SetValue(f.importe);
        ASSERT_TRUE(ds.Post());
    }
}

inline void ListaErrores(TInforme& i, TClientDataSet& ds) {
    i.FicheroDataSet = &ds;
    i.Titulo = "Errores del fichero";
    i.Horizontal = true;
    i.Cabecera = {"{1}1{4}MOD{5}Modelo{7}1{9}2{3}1",
                  "{1}1{4}REG{5}Registro{7}1{9}1",
                  "{1}1{4}CAMPO{5}Campo{7}200{9}1",
                  "{1}1{4}MENSAJE{5}Error{7}400{9}1",
                  "{1}1{4}IMPORTE{5}Importe{7}1200{9}14{16}*{25}*{44}*"};
    i.SiLineasGrupos = true;
    i.Inicializar();
}

// The line of a PDF's text that holds `que`.
inline QString LineaCon(const QString& texto, const QString& que) {
    for (const QString& l : texto.split('\n'))
        if (l.contains(que))
            return l;
    return {};
}

} // namespace pruebas
