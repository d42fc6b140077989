#pragma once
// Helpers of the web-service tests: reply envelopes and a reading of the
// request as (namespace, name) pairs.

#include "services/Soap.h"
#include "services/tests/ServidorSoapPrueba.h"

#include <QXmlStreamReader>

inline const QString kTnsPrueba = QStringLiteral("http://servicios.prueba.invalid/");
inline const QString kRaizPrueba = QStringLiteral("http://contratos.prueba.invalid");

inline void AjustesSoapPrueba(const QString& ca = {}) {
    TAjustesSoap a;
    a.espacioDestino = kTnsPrueba;
    a.raizContratos = kRaizPrueba;
    a.ficheroCA = ca;
    a.segundosConexion = 3;
    a.segundosTotal = 5;
    RegistrarAjustesSoap(a);
}

// A reply of `operacion` holding `interior`, in SOAP 1.1 or 1.2.
inline QByteArray SobrePrueba(const QString& operacion, const QByteArray& interior, bool soap12 = false) {
    const QByteArray env = soap12 ? "http://www.w3.org/2003/05/soap-envelope" : "http://schemas.xmlsoap.org/soap/envelope/";
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><s:Envelope xmlns:s=\"" + env +
           "\" xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\"><s:Body><" + operacion.toUtf8() +
           "Response xmlns=\"" + kTnsPrueba.toUtf8() + "\">" + interior + "</" + operacion.toUtf8() +
           "Response></s:Body></s:Envelope>";
}

inline QByteArray FalloPrueba(const QByteArray& texto) {
    return "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
           "<faultcode>s:Client</faultcode><faultstring>" +
           texto + "</faultstring></s:Fault></s:Body></s:Envelope>";
}

// The elements of a request in document order as "{namespace}name", each
// preceded by its depth ("3{ns}Usuario"), and with its text when it has one
// ("=text").
inline QStringList ElementosPrueba(const QByteArray& xml) {
    QStringList r;
    QXmlStreamReader x(xml);
    int prof = 0;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++prof;
            r << QString("%1{%2}%3").arg(prof).arg(x.namespaceUri().toString(), x.name().toString());
            if (x.attributes().hasAttribute("http://www.w3.org/2001/XMLSchema-instance", "nil"))
                r.last() += "[nil]";
        } else if (t == QXmlStreamReader::Characters && !x.isWhitespace()) {
            r.last() += "=" + x.text().toString();
        } else if (t == QXmlStreamReader::EndElement) {
            --prof;
        }
    }
    return r;
}
