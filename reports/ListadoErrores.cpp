#include "reports/ListadoErrores.h"

#include "platform/ClientDataSet.h"
#include "reports/Informe.h"

void PrepararListaErrores(TInforme& informe, platform::TClientDataSet& filas,
                          const QStringList& errores, const QString& titulo) {
    filas.FieldDefs = {{"NUM", platform::ftInteger, 0}, {"ERROR", platform::ftMemo, 0}};
    filas.CreateDataSet();
    for (int i = 0; i < errores.size(); ++i) {
        filas.Append();
        filas.FieldByName("NUM").SetValue(i + 1);
        filas.FieldByName("ERROR").SetValue(errores[i]);
        filas.Post();
    }
    informe.Titulo = titulo;
    informe.Cabecera = {"{1}1{4}NUM{5}Nº{7}1{9}2", "{1}1{4}ERROR{5}Error{7}60{9}11"};
    informe.Inicializar();
    informe.FicheroDataSet = &filas;
}

bool ListarErrores(const QStringList& errores, const QString& titulo, int Tipo, const QString& rutaPdf) {
    platform::TClientDataSet filas;
    TInforme informe;
    PrepararListaErrores(informe, filas, errores, titulo);
    informe.RutaPDF = rutaPdf;
    return informe.Listar(Tipo, QString());
}
