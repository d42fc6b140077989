#include "shell/LogicaBD.h"

#include <algorithm>

TLogicaBD::TLogicaBD(QList<TBaseDatosPrograma> bases, const QString& producto, bool noVerNIF,
                     bool noVerPoblacion, bool noVerProvincia)
    : bases_(std::move(bases)) {
    const bool conBaja = producto == "QBXCON" || producto == "ZIREDE" || producto == "ZADIRE";
    columnas_ = {{"DAT", QString::fromUtf8("Código"), 65, true},
                 {"EMP", "Empresa", 359, true},
                 {"CIF", "N.I.F.", 102, !noVerNIF},
                 {"POB", QString::fromUtf8("Población"), 186, !noVerPoblacion},
                 {"PRO", "Provincia", 120, !noVerProvincia},
                 {"BAJ", "Inactiva", 50, conBaja},
                 {"ANOREN", QString::fromUtf8("Año"), 40, producto == "QBXREN"}};
    std::stable_sort(bases_.begin(), bases_.end(),
                     [](const TBaseDatosPrograma& a, const TBaseDatosPrograma& b) { return a.DAT < b.DAT; });
    recalcular();
}

QString TLogicaBD::Texto(const TBaseDatosPrograma& b, const QString& c) const {
    if (c == "DAT") return b.DAT;
    if (c == "EMP") return b.EMP;
    if (c == "CIF") return b.CIF;
    if (c == "POB") return b.POB;
    if (c == "PRO") return b.PRO;
    if (c == "BAJ") return b.BAJ;
    if (c == "ANOREN") return b.ANOREN ? QString::number(b.ANOREN) : QString();
    return {};
}

void TLogicaBD::PonerFiltro(TFiltroBD f) {
    filtro_ = f;
    recalcular();
}

void TLogicaBD::Ordenar(int c) {
    if (c < 0 || c >= columnas_.size())
        return;
    orden_ = c;
    recalcular();
}

void TLogicaBD::OrdenarAnterior() {
    for (int c = orden_ - 1; c >= 0; --c)
        if (columnas_[c].visible)
            return Ordenar(c);
}

void TLogicaBD::OrdenarSiguiente() {
    for (int c = orden_ + 1; c < columnas_.size(); ++c)
        if (columnas_[c].visible)
            return Ordenar(c);
}

int TLogicaBD::DiezFilas(int fila, bool adelante) const {
    if (filas_.isEmpty())
        return -1;
    return qBound(0, fila + (adelante ? 10 : -10), int(filas_.size()) - 1);
}

void TLogicaBD::recalcular() {
    filas_.clear();
    for (const TBaseDatosPrograma& b : bases_) {
        const bool baja = b.BAJ.trimmed() == "*";
        if ((filtro_ == TFiltroBD::Activas && b.BAJ.trimmed().isEmpty()) ||
            (filtro_ == TFiltroBD::NoActivas && baja) || filtro_ == TFiltroBD::ActivasNoActivas)
            filas_ << b;
    }
    const QString campo = columnas_[orden_].campo;
    std::stable_sort(filas_.begin(), filas_.end(), [&](const TBaseDatosPrograma& a, const TBaseDatosPrograma& b) {
        if (campo == "ANOREN")
            return a.ANOREN < b.ANOREN;
        return Texto(a, campo).compare(Texto(b, campo), Qt::CaseInsensitive) < 0;
    });
}

int TLogicaBD::Teclear(QChar c, qint64 ms) {
    if (ultima_ < 0 || ms - ultima_ > kOlvido)
        tecleado_.clear();
    ultima_ = ms;
    tecleado_ += c;
    const QString campo = columnas_[orden_].campo;
    for (int i = 0; i < filas_.size(); ++i)
        if (Texto(filas_[i], campo).startsWith(tecleado_, Qt::CaseInsensitive))
            return i;
    return -1;
}

QString TLogicaBD::Codigo(int fila) const {
    return fila >= 0 && fila < filas_.size() ? filas_[fila].DAT : QString();
}

QString TextoContrasena(int tipo, const QString& textoEtiqueta) {
    switch (tipo) {
    case 1: return QString::fromUtf8("La Contabilidad \"D\" está protegida con contraseña");
    case 2: return QString::fromUtf8("Para cambiar la contraseña debe indicar la contraseña anterior");
    case 3: return QString::fromUtf8("La Base de Datos a recuperar está protegida con contraseña");
    case 4: return QString::fromUtf8("Para cambiar el nombre del administrador debe indicar la contraseña");
    case 5: return QString::fromUtf8("El trabajador está protegido por contraseña");
    case 6: return QString::fromUtf8("Existen trabajadores protegidos con contraseña en la empresa");
    case 7: return QString::fromUtf8("Operación protegida con contraseña");
    case 8: return QString::fromUtf8("Introduzca la contraseña para acceder a la ficha");
    case 10: return textoEtiqueta;
    default: return QString::fromUtf8("La Base de Datos está protegida con contraseña");
    }
}

QString ClaveConjunto(const QString& clave) { return clave.toUpper(); }

TResultadoContrasena AccederContrasena(int tipo, const QString& esperada, const QString& tecleada) {
    if (tipo == 3)
        return {true, true, {}};
    const bool delConjunto = tipo == 0 || tipo == 2;
    if (delConjunto ? ContrasenaCorrecta(ClaveConjunto(esperada), ClaveConjunto(tecleada))
                    : ContrasenaCorrecta(esperada, tecleada))
        return {true, true, {}};
    if (tipo == 5)
        return {false, true, "No se puede acceder al trabajador"};
    if (tipo == 6)
        return {false, true, QString::fromUtf8("Sólo se visualizarán los datos de los trabajadores no protegidos")};
    return {false, false, QString::fromUtf8("Inténtelo de nuevo")};
}

bool ContrasenaCorrecta(const QString& contrasena, const QString& tecleada) {
    const QByteArray a = contrasena.toUtf8();
    const QByteArray b = tecleada.toUtf8();
    const qsizetype n = qMax(a.size(), b.size());
    unsigned diferencia = a.size() == b.size() ? 0u : 1u;
    for (qsizetype i = 0; i < n; ++i)
        diferencia |= unsigned(uchar(i < a.size() ? a[i] : 0) ^ uchar(i < b.size() ? b[i] : 0));
    return diferencia == 0;
}
