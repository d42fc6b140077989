#pragma once
// A listening TCP socket on a free port of 127.0.0.1, for the small servers
// of the tests.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace pruebas {

// The socket; *puerto gets the port the system gave.
inline int EscucharLocal(int* puerto, int cola = 8) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    int uno = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&d), sizeof d);
    ::listen(s, cola);
    socklen_t l = sizeof d;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&d), &l);
    *puerto = ntohs(d.sin_port);
    return s;
}

} // namespace pruebas
