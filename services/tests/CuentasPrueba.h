/*
 * Turns a plain list of codes into the SOAP reply of CodigoBasesdeDatos, leaving the envelope to
 * SobrePrueba, so that a test states only the codes it cares about.
 */
#pragma once
// Answers of the accounts service for the hosted sign-in tests.

#include "services/tests/SoapPrueba.h"

#include <QStringList>

inline const QString kWebCuentas = kRaizPrueba + "/2004/07/ServicesZavo.DataCommon.WebClases";
inline const QString kArraysCuentas = QStringLiteral("http://schemas.microsoft.com/2003/10/Serialization/Arrays");

// CodigoBasesdeDatos answering these database codes ("Empresa <code>").
inline QByteArray BasesCuentaPrueba(const QStringList& codigos) {
    // Both lists grow in one loop, so the n-th name belongs to the n-th code: {"7"} gives code 7,
    // name "Empresa 7" and NumeroBD 1. Codes are inserted as they come and must hold no XML
    // markup.
    QByteArray c, n;
    for (const QString& k : codigos) {
        c += "<a:string>" + k.toUtf8() + "</a:string>";
        n += "<a:string>Empresa " + k.toUtf8() + "</a:string>";
    }
    return SobrePrueba("CodigoBasesdeDatos", "<CodigoBasesdeDatosResult xmlns:b=\"" + kWebCuentas.toUtf8() +
                                                 "\" xmlns:a=\"" + kArraysCuentas.toUtf8() + "\"><b:Codigos>" + c +
                                                 "</b:Codigos><b:Nombres>" + n + "</b:Nombres><b:NumeroBD>" +
                                                 QByteArray::number(codigos.size()) +
                                                 "</b:NumeroBD></CodigoBasesdeDatosResult>");
}
