#pragma once
// A proxy on 127.0.0.1 in front of the blob storage stand-in that passes each
// request on, or answers it itself, or cuts it after some bytes of its body:
// what a failing service or a dropped connection does to the client.

#include "platform/testsupport/EscuchaLocal.h"

#include <QByteArray>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

class ProxyPrueba {
public:
    struct Trato {
        enum Tipo { Pasar, Responder, Cortar } tipo = Pasar;
        QByteArray estado;     // Responder: "500 Internal Server Error"
        qint64 bytesCuerpo = 0; // Cortar: bytes of the body passed on first
    };
    // Decides each request by its first line ("PUT /cuenta/contenedor/blob HTTP/1.1").
    std::function<Trato(const QByteArray& linea)> Decidir = [](const QByteArray&) { return Trato{}; };

    explicit ProxyPrueba(int puertoDestino) : destino_(puertoDestino) {
        s_ = pruebas::EscucharLocal(&puerto_);
        hilo_ = std::thread([this] { atender(); });
    }
    ~ProxyPrueba() {
        fin_ = true;
        hilo_.join();
        ::close(s_);
    }
    int puerto() const { return puerto_; }

private:
    static sockaddr_in direccion(int puerto) {
        sockaddr_in d{};
        d.sin_family = AF_INET;
        d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        d.sin_port = htons(uint16_t(puerto));
        return d;
    }
    static bool enviar(int s, const QByteArray& b) {
        return ::send(s, b.constData(), size_t(b.size()), MSG_NOSIGNAL) == b.size();
    }
    void atender() {
        while (!fin_) {
            pollfd p{s_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int c = ::accept(s_, nullptr, nullptr);
            if (c >= 0)
                servir(c);
            if (c >= 0)
                ::close(c);
        }
    }
    void servir(int c) {
        QByteArray leido;
        char buf[65536];
        while (!leido.contains("\r\n\r\n")) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                return;
            leido.append(buf, n);
        }
        const qsizetype finCabecera = leido.indexOf("\r\n\r\n") + 4;
        qint64 largo = 0;
        for (const QByteArray& l : leido.left(finCabecera).split('\n'))
            if (l.toLower().startsWith("content-length:"))
                largo = l.mid(15).trimmed().toLongLong();
        const Trato t = Decidir(leido.left(leido.indexOf("\r\n")));
        if (t.tipo == Trato::Responder) {
            while (leido.size() - finCabecera < largo) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    return;
                leido.append(buf, n);
            }
            enviar(c, "HTTP/1.1 " + t.estado + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in d = direccion(destino_);
        if (::connect(s, reinterpret_cast<sockaddr*>(&d), sizeof d) != 0) {
            ::close(s);
            return;
        }
        qint64 cuerpoPasado = leido.size() - finCabecera;
        if (t.tipo == Trato::Cortar) {
            // The headers and part of the body reach the service; then both
            // sides lose the connection.
            while (cuerpoPasado < t.bytesCuerpo) {
                const ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0)
                    break;
                leido.append(buf, n);
                cuerpoPasado += n;
            }
            enviar(s, leido.left(finCabecera + t.bytesCuerpo));
            linger l{1, 0};
            ::setsockopt(s, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
            ::close(s);
            return;
        }
        enviar(s, leido);
        pollfd p[2] = {{c, POLLIN, 0}, {s, POLLIN, 0}};
        for (;;) {
            if (::poll(p, 2, 5000) <= 0)
                break;
            bool cerrado = false;
            for (int i = 0; i < 2; ++i)
                if (p[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                    const ssize_t n = ::recv(p[i].fd, buf, sizeof buf, 0);
                    if (n <= 0 || !enviar(p[1 - i].fd, QByteArray(buf, int(n))))
                        cerrado = true;
                }
            if (cerrado)
                break;
        }
        ::close(s);
    }

    int destino_;
    int s_ = -1;
    int puerto_ = 0;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
};
