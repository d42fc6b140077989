/*
 * Reads a PKCS#12 file with OpenSSL and extracts the holder, issuer, serial number and validity
 * dates of its certificate. The reading goes in stages, each with its own failure result: open the
 * file, decode the container, check the password, take out the certificate. OpenSSL objects are
 * held by owning pointers, and its error queue is emptied before returning once decoding has
 * begun, so that old errors do not surface in later calls.
 */
#include "platform/CertificadoPkcs12.h"

#include <QFile>

#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>
#if OPENSSL_VERSION_NUMBER >= 0x30000000L
#include <openssl/provider.h>
#endif

#include <memory>

namespace platform {

namespace {

// Turns an OpenSSL release function into a deleter without state, so the pointers below are no
// larger than plain ones.
template <typename T, void (*F)(T*)> struct Liberar {
    void operator()(T* p) const { F(p); }
};
using PtrBio = std::unique_ptr<BIO, Liberar<BIO, BIO_free_all>>;
using PtrP12 = std::unique_ptr<PKCS12, Liberar<PKCS12, PKCS12_free>>;
using PtrX509 = std::unique_ptr<X509, Liberar<X509, X509_free>>;
using PtrClave = std::unique_ptr<EVP_PKEY, Liberar<EVP_PKEY, EVP_PKEY_free>>;

// Frees the stack together with the certificates in it; a null stack, left when the file brings no
// extra ones, is accepted.
void liberarPila(STACK_OF(X509) * p) { sk_X509_pop_free(p, X509_free); }

// Files exported by older systems are encrypted with the algorithms that
// OpenSSL 3 keeps in its legacy provider; it is loaded once when present.
void cargarProveedores() {
#if OPENSSL_VERSION_NUMBER >= 0x30000000L
    // The static initialiser runs once, even with several threads. The default provider is loaded
    // by name because loading another one explicitly stops OpenSSL from adding it by itself. A
    // missing legacy provider is tolerated, and its error is cleared.
    static const bool cargados = [] {
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
        ERR_clear_error();
        return true;
    }();
    (void)cargados;
#endif
}

// Prefers the common name; if there is none, or it cannot be converted to UTF-8, the whole name is
// given on one line.
QString nombreComun(const X509_NAME* nombre) {
    if (!nombre)
        return {};
    // The search begins after the position given, so -1 includes the first entry.
    const int i = X509_NAME_get_index_by_NID(nombre, NID_commonName, -1);
    if (i >= 0) {
        const ASN1_STRING* s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nombre, i));
        unsigned char* utf8 = nullptr;
        const int n = ASN1_STRING_to_UTF8(&utf8, s);
        if (n >= 0) {
            const QString t = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
            OPENSSL_free(utf8);
            return t;
        }
    }
    char linea[512];
    X509_NAME_oneline(nombre, linea, sizeof linea);
    return QString::fromUtf8(linea);
}

QDate fecha(const ASN1_TIME* t) {
    struct tm m {};
    if (!t || ASN1_TIME_to_tm(t, &m) != 1)
        return {};
    // The structure counts years from 1900 and months from 0: 125 and 2 mean March 2025.
    return QDate(m.tm_year + 1900, m.tm_mon + 1, m.tm_mday);
}

} // namespace

// datos may be null when only the result matters; it is written only once the certificate has been
// obtained.
LecturaCertificado LeerCertificadoPkcs12(const QString& ruta, const QString& clave, DatosCertificado* datos) {
    QFile f(ruta);
    if (ruta.isEmpty() || !f.open(QIODevice::ReadOnly))
        return LecturaCertificado::FicheroIlegible;
    const QByteArray contenido = f.readAll();
    cargarProveedores();
    // The BIO reads these bytes in place without copying them, so contenido must outlive it.
    PtrBio bio(BIO_new_mem_buf(contenido.constData(), int(contenido.size())));
    PtrP12 p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr);
    if (!p12) {
        ERR_clear_error();
        return LecturaCertificado::NoEsCertificado;
    }
    QByteArray c = clave.toUtf8();
    // The lambda gathers the different exits in one place, so that the password buffer is wiped
    // whichever way the reading ends.
    const LecturaCertificado r = [&] {
        // A file without an integrity code skips this check and its password is tried by the parse
        // below.
        if (PKCS12_mac_present(p12.get()) && !PKCS12_verify_mac(p12.get(), c.constData(), int(c.size())))
            return LecturaCertificado::ClaveIncorrecta;
        EVP_PKEY* k = nullptr;
        X509* x = nullptr;
        STACK_OF(X509)* ca = nullptr;
        if (!PKCS12_parse(p12.get(), c.constData(), &k, &x, &ca))
            return LecturaCertificado::ClaveIncorrecta;
        // The objects pass to owners at once, so later returns release them; the private key is
        // not used.
        PtrClave clavePrivada(k);
        PtrX509 certificado(x);
        liberarPila(ca);
        if (!certificado)
            return LecturaCertificado::NoEsCertificado;
        if (datos) {
            datos->titular = nombreComun(X509_get_subject_name(certificado.get()));
            datos->emisor = nombreComun(X509_get_issuer_name(certificado.get()));
            BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get0_serialNumber(certificado.get()), nullptr);
            if (bn) {
                char* hex = BN_bn2hex(bn);
                datos->numeroSerie = QString::fromLatin1(hex).toUpper();
                OPENSSL_free(hex);
                BN_free(bn);
            }
            datos->desde = fecha(X509_get0_notBefore(certificado.get()));
            datos->hasta = fecha(X509_get0_notAfter(certificado.get()));
        }
        return LecturaCertificado::Correcta;
    }();
    // The password leaves no copy behind.
    OPENSSL_cleanse(c.data(), size_t(c.size()));
    ERR_clear_error();
    return r;
}

QString TextoLecturaCertificado(LecturaCertificado r) {
    switch (r) {
    case LecturaCertificado::Correcta:
        return {};
    case LecturaCertificado::FicheroIlegible:
        return QString::fromUtf8("No se puede leer el fichero del certificado");
    case LecturaCertificado::NoEsCertificado:
        return QString::fromUtf8("El fichero no contiene un certificado digital (PKCS#12)");
    case LecturaCertificado::ClaveIncorrecta:
        return QString::fromUtf8("La contraseña del certificado no es correcta");
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace platform
