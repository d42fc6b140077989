#pragma once
// A local SOAP server answering each operation (found by its SOAP action)
// with the result the test put for it; any other request gets a 404.

#include "services/tests/SoapPrueba.h"

#include <QMap>

#include <mutex>

class ServicioPrueba {
public:
    ServicioPrueba()
        : srv_([this](const PeticionPrueba& p) {
              std::lock_guard<std::mutex> g(m_);
              for (auto it = respuestas_.begin(); it != respuestas_.end(); ++it)
                  if (p.cabeceras.value("soapaction").endsWith("/" + it.key().toUtf8() + "\""))
                      return RespuestaPrueba{.cuerpo = SobrePrueba(it.key(), it.value())};
              return RespuestaPrueba{.estado = "404 Not Found"};
          }) {}
    void poner(const QString& op, const QByteArray& resultado) {
        std::lock_guard<std::mutex> g(m_);
        respuestas_[op] = resultado;
    }
    QString base() const { return srv_.base(); }
    // The parameters of the last request (below the operation's element).
    QStringList ultima() { return ElementosPrueba(srv_.peticiones().last().cuerpo).mid(2); }
    int peticiones() { return int(srv_.peticiones().size()); }

private:
    std::mutex m_;
    QMap<QString, QByteArray> respuestas_;
    ServidorSoapPrueba srv_;
};
