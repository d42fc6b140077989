#pragma once
// A mail server for the tests that stops answering at one step of the
// exchange, on a free local port.

#include "platform/testsupport/EscuchaLocal.h"

#include <QByteArray>
#include <QList>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace pruebas {

// A mail server that stops answering at one step of the exchange: it
// greets and answers as told up to that step, then keeps the connection
// open and silent until the client leaves.
class ServidorSmtpCallado {
public:
    // `respuestas` are the lines given, in order, to the greeting and to the
    // client's commands; after the last one it says nothing more.
    explicit ServidorSmtpCallado(QList<QByteArray> respuestas) : respuestas_(std::move(respuestas)) {
        s_ = EscucharLocal(&puerto_);
        hilo_ = std::thread([this] { atender(); });
    }
    ~ServidorSmtpCallado() {
        fin_ = true;
        hilo_.join();
        ::close(s_);
    }
    int Puerto() const { return puerto_; }

private:
    void atender() {
        pollfd p{s_, POLLIN, 0};
        while (!fin_ && ::poll(&p, 1, 50) <= 0) {
        }
        if (fin_)
            return;
        const int c = ::accept(s_, nullptr, nullptr);
        int dadas = 0;
        auto responder = [&] {
            if (dadas < respuestas_.size()) {
                const QByteArray l = respuestas_[dadas++] + "\r\n";
                ::send(c, l.constData(), size_t(l.size()), MSG_NOSIGNAL);
            }
        };
        responder(); // the greeting
        QByteArray llegado;
        bool datos = false;
        char buf[4096];
        while (!fin_) {
            pollfd q{c, POLLIN, 0};
            if (::poll(&q, 1, 50) <= 0)
                continue;
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            llegado.append(buf, n);
            // Each command line (or the whole message after DATA) gets the
            // next answer.
            for (qsizetype fin; (fin = llegado.indexOf(datos ? "\r\n.\r\n" : "\r\n")) >= 0;) {
                const QByteArray orden = llegado.left(fin);
                llegado.remove(0, fin + (datos ? 5 : 2));
                datos = !datos && orden.toUpper() == "DATA";
                responder();
            }
        }
        ::close(c);
    }

    QList<QByteArray> respuestas_;
    int s_ = -1;
    int puerto_ = 0;
    std::atomic<bool> fin_{false};
    std::thread hilo_;
};

} // namespace pruebas
