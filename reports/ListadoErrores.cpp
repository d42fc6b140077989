#include "reports/ListadoErrores.h"

#include "app/TablasMemoria.h"
#include "platform/ClientDataSet.h"
#include "reports/Informe.h"

bool ListarTablaErrores(platform::TClientDataSet& filas, const QString& titulo,
                        const QStringList& cabecera, int tamanoLetra, int Tipo,
                        const QString& rutaPdf) {
    TInforme informe;
    informe.Nombre = filas.Name;
    informe.TipoLetra = "Arial";
    informe.TamanoLetra = tamanoLetra;
    informe.Cabecera = cabecera;
    informe.Inicializar();
    informe.Titulo = titulo;
    informe.FicheroDataSet = &filas;
    informe.RutaPDF = rutaPdf;
    return informe.Listar(Tipo, "LIN");
}

bool ListarFilasErrores(const QString& tabla, const QString& campos,
                        const QList<QVariantList>& filas, const QString& titulo,
                        const QStringList& cabecera, int tamanoLetra, int Tipo,
                        const QString& rutaPdf) {
    auto t = CrearFicheroMemoria(tabla, campos);
    if (!t)
        return false;
    t->Open();
    for (int i = 0; i < filas.size(); ++i) {
        t->Append();
        t->FieldByName("LIN").SetValue(i + 1);
        for (int c = 0; c < filas[i].size() && c + 1 < t->FieldDefs.size(); ++c)
            t->FieldByName(t->FieldDefs[c + 1].Name).SetValue(filas[i][c]);
        t->Post();
    }
    return ListarTablaErrores(*t, titulo, cabecera, tamanoLetra, Tipo, rutaPdf);
}

bool ListarErrores(const QStringList& errores, const QString& titulo, const QString& tabla,
                   int Tipo, const QString& rutaPdf) {
    if (errores.isEmpty())
        return true;
    QList<QVariantList> filas;
    for (const QString& e : errores)
        filas << QVariantList{e};
    return ListarFilasErrores(tabla, kCamposListaErrores, filas, titulo, {kColumnaListaErrores}, 8,
                              Tipo, rutaPdf);
}
