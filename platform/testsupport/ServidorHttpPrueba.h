#pragma once
// A small HTTP server on 127.0.0.1 for the download tests: serves the
// files it was given by path (or the answer it was told to give there), 404
// for any other, one request at a time.

#include "platform/testsupport/EscuchaLocal.h"

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

class ServidorHttpPrueba {
public:
    ServidorHttpPrueba() {
        s_ = pruebas::EscucharLocal(&puerto_);
        hilo_ = std::thread([this] { atender(); });
    }
    ~ServidorHttpPrueba() {
        fin_ = true;
        hilo_.join();
        ::close(s_);
    }
    QString base() const { return QString("http://127.0.0.1:%1/DOWNLOAD").arg(puerto_); }
    void poner(const QString& ruta, const QByteArray& contenido) { responder(ruta, "200 OK", contenido); }
    // Any answer: the status line's code and text ("302 Found"), the body
    // and extra header lines (each ending in CR LF).
    void responder(const QString& ruta, const QByteArray& estado, const QByteArray& cuerpo,
                   const QByteArray& cabeceras = {}) {
        std::lock_guard<std::mutex> g(m_);
        respuestas_[ruta] = "HTTP/1.1 " + estado + "\r\n" + cabeceras + "Content-Length: " +
                            QByteArray::number(cuerpo.size()) + "\r\nConnection: close\r\n\r\n" + cuerpo;
    }
    // A whole answer as it is sent: status line, headers and body (one
    // without Content-Length ends its body with the connection).
    void responderCrudo(const QString& ruta, const QByteArray& respuesta) {
        std::lock_guard<std::mutex> g(m_);
        respuestas_[ruta] = respuesta;
    }
    QStringList pedidas() {
        std::lock_guard<std::mutex> g(m_);
        return pedidas_;
    }
    std::atomic<int> esperaMs{0}; // before answering

private:
    void atender() {
        while (!fin_) {
            pollfd p{s_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept(s_, nullptr, nullptr);
            if (c < 0)
                continue;
            QByteArray peticion;
            char buf[4096];
            while (!peticion.contains("\r\n\r\n")) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                peticion.append(buf, n);
            }
            const QString ruta = QString::fromLatin1(peticion.split(' ').value(1));
            QByteArray respuesta;
            {
                std::lock_guard<std::mutex> g(m_);
                pedidas_ << ruta;
                if (respuestas_.contains(ruta))
                    respuesta = respuestas_[ruta];
                else
                    respuesta = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            }
            for (int w = esperaMs; w > 0 && !fin_; w -= 20)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ::send(c, respuesta.constData(), size_t(respuesta.size()), MSG_NOSIGNAL);
            ::close(c);
        }
    }

    int s_ = -1;
    int puerto_ = 0;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
    std::mutex m_;
    QMap<QString, QByteArray> respuestas_;
    QStringList pedidas_;
};
