#include "returns/comun/Informativa.h"

#include "app/TablasMemoria.h"
#include "bar/LogicaBarra.h"
#include "data/Acceso.h"
#include "data/AccesoDatos.h"
#include "platform/Dialogos.h"
#include "platform/Rutas.h"
#include "reports/ListadoErrores.h"
#include "returns/comun/PanelesModelo.h"

#include <QFileInfo>

QString LetraDeclaracionInformativa(int tipo) {
    return tipo == kDeclaracionComplementaria           ? QStringLiteral("C")
           : tipo == kDeclaracionSustitutivaInformativa ? QStringLiteral("S")
                                                        : QString();
}

QString TituloDeclaracionInformativa(int tipo) {
    return tipo == kDeclaracionComplementaria           ? QString::fromUtf8("Declaración complementaria")
           : tipo == kDeclaracionSustitutivaInformativa ? QString::fromUtf8("Declaración sustitutiva")
                                                        : QString::fromUtf8("Declaración normal");
}

TCarpetaInformativa ComprobarCarpetaInformativa(const QString& carpeta) {
    if (carpeta.trimmed().isEmpty())
        return TCarpetaInformativa::SinConfigurar;
    if (!QFileInfo(platform::mapWindowsPath(carpeta)).isDir())
        return TCarpetaInformativa::NoExiste;
    return TCarpetaInformativa::Correcta;
}

QString AvisoCarpetaInformativa(TCarpetaInformativa c) {
    return c == TCarpetaInformativa::SinConfigurar
               ? QString::fromUtf8("Debe configurar la ruta en donde se grabará el fichero")
               : QStringLiteral("La ruta para grabar el fichero no existe");
}

bool SellarInformativa(int fichero, const QVariantList& claves, const QString& campo, int fecha) {
    return AccesoDatos().ModificarRegistroValores(fichero, claves, {campo}, {fecha});
}

bool ListarErroresInformativa(const QList<TErrorInformativa>& errores, const QString& tabla,
                              const QString& titulo, int tipo, const QString& rutaPdf,
                              const QStringList& cabecera) {
    // The tax number whole: an operator's of another member state, with its
    // country, takes seventeen characters.
    auto filas = CrearFicheroMemoria(tabla, "I_LIN*,S3_CLA,S17_NIF,S40_NOM,S200_TEX");
    if (!filas)
        return false;
    filas->Open();
    for (const TErrorInformativa& e : errores) {
        filas->Append();
        filas->FieldByName("LIN").SetValue(e.Linea);
        filas->FieldByName("CLA").SetValue(e.Clave);
        filas->FieldByName("NIF").SetValue(e.NIF);
        filas->FieldByName("NOM").SetValue(e.Nombre);
        filas->FieldByName("TEX").SetValue(e.Texto);
        filas->Post();
    }
    return ListarTablaErrores(*filas, titulo,
                              !cabecera.isEmpty()
                                  ? cabecera
                                  : QStringList{"{1}1{4}CLA{5}Clave{7}1{9}1", "{1}1{4}NIF{5}N.I.F.{7}60{9}1",
                                                "{1}1{4}NOM{5}Nombre{7}240{9}1", "{1}1{4}TEX{5}Error{7}500{9}11"},
                              7, tipo, rutaPdf);
}

bool DetenerPorErroresInformativa(const std::function<QList<TErrorInformativa>()>& validar,
                                  const std::function<void(const QList<TErrorInformativa>&)>& listar) {
    QList<TErrorInformativa> errores;
    ConMensajeProcesoModelo("Validando Fichero", [&] { errores = validar(); });
    if (errores.isEmpty())
        return false;
    return !SeguirConErroresInformativa([&] { listar(errores); });
}

bool SeguirConErroresInformativa(const std::function<void()>& listar) {
    platform::ServicioDialogos& dlg = platform::dialogos();
    if (dlg.confirmar(QString::fromUtf8("Se han detectado errores en la generación del fichero"),
                      "Confirme si desea visualizar una relación de los mismos", true))
        listar();
    return dlg.confirmar("Confirme si desea generar el fichero a pesar de los errores", QString(), false);
}

bool PreguntarCarpetaInformativa(const QString& carpeta, bool& indicar) {
    const TCarpetaInformativa c = ComprobarCarpetaInformativa(carpeta);
    if (c == TCarpetaInformativa::Correcta)
        return true;
    indicar = platform::dialogos().confirmar(AvisoCarpetaInformativa(c), "Confirme si desea indicarla", true);
    return false;
}

bool AvisarCarpetaInformativa(const QString& carpeta, const QString& apartado) {
    const TCarpetaInformativa c = ComprobarCarpetaInformativa(carpeta);
    if (c == TCarpetaInformativa::Correcta)
        return true;
    platform::dialogos().aviso(AvisoCarpetaInformativa(c),
                               c == TCarpetaInformativa::SinConfigurar ? apartado : QString());
    return false;
}

void GlifoBotonInformativa(TLogicaBarra& b, int boton, const QString& glifo) {
    // The entries of the icons follow the twenty of the numbers.
    const qsizetype i = 20 + boton - 1;
    if (boton < 1 || i >= b.Botones.size())
        return;
    const QString& entrada = b.Botones[i];
    const qsizetype estrella = entrada.indexOf(QLatin1Char('*'));
    b.Botones[i] = glifo + (estrella < 0 ? QString() : entrada.mid(estrella));
}
